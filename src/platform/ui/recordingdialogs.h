#pragma once

#include "platform/ui/dialogs.h"

#include <QList>
#include <deque>

namespace ui {

// The tests' dialogs: records every call in order and answers from a script, never blocking.
//
//     ui::RecordingDialogs dialogs;
//     ui::ScopedDialogs installed(dialogs);
//     dialogs.expectQuestion(ui::Answer::Yes).expectInput("0001");
//     screen.annul();
//     EXPECT_EQ(dialogs.lastText(), "Documento anulado");
//     EXPECT_EQ(dialogs.pending(), 0);
//
// The script is one queue. A call takes the answer at its head when that answer fits the call (a button
// for a question, a text for an input prompt, file names for a file dialog, a folder for a folder
// dialog; a cancel fits every prompt and dialog, and answers a question with its escape button).
// When it does not fit, the answer stays at the head, the call gets the default answer and the
// mismatch is noted in mismatches(). With the script empty, every call gets the default answer:
//   question    the button set with setDefaultAnswer() when offered, else the question's own default
//               button (what pressing Enter gives);
//   input       setDefaultInput(), at first cancelled with an empty text;
//   file/folder setDefaultFile(), at first cancelled (an empty name).
// Messages (information, warning, error) take nothing from the script.
class RecordingDialogs : public Dialogs {
public:
    enum class Kind {
        Information, Warning, Error, Question, InputText, InputPassword,
        OpenFile, OpenFiles, SaveFile, Directory
    };

    struct Call {
        Kind kind = Kind::Information;
        QString caption;     // as shown: the application name when the caller gave none
        QString text;        // the message, the question, the input prompt, or the file dialog's caption
        QString value;       // the default text of an input; the filter of a file dialog
        QString dir;         // the folder a file or folder dialog starts in
        Answers buttons;     // a question's buttons and default button
        Answer defaultButton = Answer::Ok;
        QString answer;      // what it answered: the button's name, the text, the file names joined by
                             // "\n", or "" when cancelled (the text of a password prompt is not kept)
        bool accepted = true;
    };

    RecordingDialogs() = default;

    // The script. Each call adds one answer at the end of the queue and returns *this to chain them.
    RecordingDialogs &expectQuestion(Answer answer);
    RecordingDialogs &expectInput(const QString &text);
    // A file dialog's answer: the name(s) and the position (from 0) of the chosen type in its filter.
    RecordingDialogs &expectFile(const QString &fileName, int filterIndex = 0);
    RecordingDialogs &expectFiles(const QStringList &fileNames, int filterIndex = 0);
    RecordingDialogs &expectDirectory(const QString &dir);
    RecordingDialogs &expectCancel();

    // Defaults once the script is empty.
    void setDefaultAnswer(Answer answer);
    void clearDefaultAnswer();   // back to each question's own default button
    void setDefaultInput(const QString &text, bool accepted = true);
    void setDefaultFile(const QString &fileName, int filterIndex = 0);

    // What was asked and shown.
    const QList<Call> &calls() const { return calls_; }
    QStringList texts() const;
    QStringList texts(Kind kind) const;
    QString lastText() const;
    Call lastCall() const;
    int count(Kind kind) const;
    // Forgets the calls; the script, the defaults and the mismatches stay.
    void clear() { calls_.clear(); }

    int pending() const { return int(script_.size()); }
    void clearScript() { script_.clear(); }
    const QStringList &mismatches() const { return mismatches_; }

    static QString kindName(Kind kind);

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

private:
    // What kind of call a scripted answer fits.
    enum class Fits { Question, Input, Files, Directory, Any };
    struct Scripted {
        Fits fits = Fits::Any;   // Any: a cancel
        Answer button = Answer::Ok;
        QStringList values;
        int filterIndex = 0;
    };

    // Takes the head of the script when it fits a call of `kind`; notes a mismatch otherwise.
    bool take(Fits fits, Kind kind, Scripted *answer);
    QStringList askFiles(Kind kind, const QString &caption, const QString &dir, const QString &filter,
                         QString *selectedFilter);
    void message(Kind kind, const QString &text, const QString &caption);

    std::deque<Scripted> script_;
    QList<Call> calls_;
    QStringList mismatches_;
    bool hasDefaultAnswer_ = false;
    Answer defaultAnswer_ = Answer::Ok;
    QString defaultInput_;
    bool defaultInputAccepted_ = false;
    QStringList defaultFiles_;
    int defaultFilterIndex_ = 0;
};

}  // namespace ui
