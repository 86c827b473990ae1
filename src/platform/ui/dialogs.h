#pragma once

// Every message, warning, error, confirmation, input prompt and file dialog of the program goes
// through ui::dialogs(). No screen calls QMessageBox, QInputDialog or QFileDialog itself: the program
// installs QtDialogs (below) at start, the tests install RecordingDialogs (recordingdialogs.h) and read what the user would have seen.
//
//     if (ui::dialogs().question("¿Desea anular el documento?") != ui::Answer::Yes)
//         return;
//     QString filter;
//     const QString file = ui::dialogs().saveFileName("Exportar", {}, "Texto (*.txt);;CSV (*.csv)", &filter);
//     switch (ui::Dialogs::filterIndex("Texto (*.txt);;CSV (*.csv)", filter)) { ... }

#include <QFlags>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

// The buttons a question offers and the one the user chose.
enum class Answer { Ok = 0x01, Cancel = 0x02, Yes = 0x04, No = 0x08 };
Q_DECLARE_FLAGS(Answers, Answer)
Q_DECLARE_OPERATORS_FOR_FLAGS(Answers)

// "Ok", "Cancel", "Yes", "No": for test output and logs.
QString answerName(Answer answer);

class Dialogs {
public:
    virtual ~Dialogs();

    // A message with one OK button. An empty caption shows the application name.
    virtual void information(const QString &text, const QString &caption = {}) = 0;
    virtual void warning(const QString &text, const QString &caption = {}) = 0;
    // An error message: one OK button, and the program beeps.
    virtual void error(const QString &text, const QString &caption = {}) = 0;

    // Asks and returns the button pressed. Closing the box without a button answers Cancel when it is
    // offered, else No, else the only button.
    virtual Answer question(const QString &text, const QString &caption = {},
                            Answers buttons = Answer::Yes | Answer::No, Answer defaultButton = Answer::Yes) = 0;

    // A line of text. *ok (when given) tells whether the user accepted; a cancelled prompt returns "".
    virtual QString inputText(const QString &caption, const QString &prompt, const QString &defaultText = {},
                              bool *ok = nullptr, bool password = false) = 0;
    QString inputPassword(const QString &caption, const QString &prompt, bool *ok = nullptr)
    {
        return inputText(caption, prompt, {}, ok, true);
    }

    // File dialogs. `filter` lists the types separated by ";;" ("Texto (*.txt);;CSV (*.csv)");
    // *selectedFilter comes in as the type shown first and goes out as the type the user chose (see
    // filterIndex). A cancelled dialog returns an empty name (an empty list, for openFileNames).
    virtual QString openFileName(const QString &caption = {}, const QString &dir = {}, const QString &filter = {},
                                 QString *selectedFilter = nullptr) = 0;
    virtual QStringList openFileNames(const QString &caption = {}, const QString &dir = {},
                                      const QString &filter = {}, QString *selectedFilter = nullptr) = 0;
    virtual QString saveFileName(const QString &caption = {}, const QString &dir = {}, const QString &filter = {},
                                 QString *selectedFilter = nullptr) = 0;
    virtual QString existingDirectory(const QString &caption = {}, const QString &dir = {}) = 0;

    // The types of a filter string, in order.
    static QStringList filterList(const QString &filter);
    // Position (from 0) of `selectedFilter` among the types of `filter`; -1 when it is not one of them.
    static int filterIndex(const QString &filter, const QString &selectedFilter);
    // The caption a dialog shows: `caption`, or the application name when it is empty.
    static QString captionOr(const QString &caption);
    // The button a question takes as its default: `wanted` when offered, else the first offered of
    // Ok, Yes, No, Cancel. No buttons at all means Ok alone.
    static Answer defaultButtonOf(Answers buttons, Answer wanted);
    // The answer of a question closed without pressing a button.
    static Answer escapeButtonOf(Answers buttons);

protected:
    // Every implementation calls it for each message it shows (see messagesShown()).
    static void noteMessage();
};

// The program's dialogs: Qt's message boxes, input dialog and file dialogs, with the buttons in Spanish.
// Each dialog belongs to `parent` when one was given, else to the active window.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget *parent = nullptr);

    void information(const QString &text, const QString &caption = {}) override;
    void warning(const QString &text, const QString &caption = {}) override;
    void error(const QString &text, const QString &caption = {}) override;
    Answer question(const QString &text, const QString &caption = {},
                    Answers buttons = Answer::Yes | Answer::No, Answer defaultButton = Answer::Yes) override;
    QString inputText(const QString &caption, const QString &prompt, const QString &defaultText = {},
                      bool *ok = nullptr, bool password = false) override;
    QString openFileName(const QString &caption = {}, const QString &dir = {}, const QString &filter = {},
                         QString *selectedFilter = nullptr) override;
    QStringList openFileNames(const QString &caption = {}, const QString &dir = {}, const QString &filter = {},
                              QString *selectedFilter = nullptr) override;
    QString saveFileName(const QString &caption = {}, const QString &dir = {}, const QString &filter = {},
                         QString *selectedFilter = nullptr) override;
    QString existingDirectory(const QString &caption = {}, const QString &dir = {}) override;

    // The texts of the buttons: "Aceptar", "Cancelar", "&Sí", "&No".
    static QString buttonText(Answer answer);

private:
    QWidget *parentWidget() const;

    QPointer<QWidget> parent_;
};

// The implementation every caller uses. Until the program installs one, the Qt dialogs.
Dialogs &dialogs();
// How many messages (information, warning, error) the program has shown since it started, whatever
// implementation showed them: a caller compares the figure before and after a step to know whether
// the step told the user something (the grid puts the cursor back on the cell whose value raised a
// message). Questions, prompts and file dialogs are choices the step goes on with, and do not count.
int messagesShown();
// Installs `dialogs` (not owned; nullptr goes back to the Qt dialogs) and returns the previous one.
Dialogs *setDialogs(Dialogs *dialogs);

// Installs a Dialogs for the life of the object and puts the previous one back.
class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs &dialogs) : previous_(setDialogs(&dialogs)) {}
    ~ScopedDialogs() { setDialogs(previous_); }
    ScopedDialogs(const ScopedDialogs &) = delete;
    ScopedDialogs &operator=(const ScopedDialogs &) = delete;

private:
    Dialogs *previous_;
};

}  // namespace ui
