/*
 * Asks the user through Qt's modal dialogs and turns the outcome into an Answer, a text or file
 * names. Messages and questions run through showBox(), which maps answers to standard buttons and
 * back; text input builds its own dialog, and file choices use QFileDialog's static functions.
 * parentWidget() picks the parent anew for each call. exec() runs a nested event loop in which
 * widgets can be destroyed, so the message and input dialogs are held in a QPointer and tested
 * afterwards.
 */
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace ui {

namespace {

QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    // Reached only by a value that is none of the four answers, such as a combination of flags.
    return QMessageBox::Ok;
}

// The order here does not set the order on screen: QMessageBox arranges its buttons by role, after
// the platform's style.
constexpr Answer allAnswers[] = {Answer::Yes, Answer::No, Answer::Ok, Answer::Cancel};

// A message box with the given buttons (Ok alone when none) labelled in Spanish; returns the answer.
Answer showBox(QWidget *parent, QMessageBox::Icon icon, const QString &text, const QString &caption,
               Answers buttons, Answer defaultButton)
{
    if (!buttons)
        buttons = Answer::Ok;
    // On the heap and watched: the window the box belongs to may close and free itself while the
    // box waits (a splash screen on its timer), taking the box with it.
    QPointer<QMessageBox> box = new QMessageBox(icon, Dialogs::captionOr(caption), text, QMessageBox::NoButton, parent);
    for (Answer a : allAnswers) {
        if (buttons.testFlag(a))
            box->addButton(standardButton(a))->setText(QtDialogs::buttonText(a));
    }
    // The default and escape buttons can be set only now, since both are looked up among the
    // buttons already added.
    box->setDefaultButton(standardButton(Dialogs::defaultButtonOf(buttons, defaultButton)));
    box->setEscapeButton(box->button(standardButton(Dialogs::escapeButtonOf(buttons))));
    box->exec();
    // When the box was destroyed during exec(), the caller gets the answer Escape would have given
    // and the box is not touched again.
    if (!box)
        return Dialogs::escapeButtonOf(buttons);
    QAbstractButton *clicked = box->clickedButton();
    Answer answer = Dialogs::escapeButtonOf(buttons);
    for (Answer a : allAnswers) {
        // The flag is tested first because button() returns null for a button that was not added,
        // and a null clicked button would equal it.
        if (buttons.testFlag(a) && clicked == box->button(standardButton(a)))
            answer = a;
    }
    // A box with a parent would otherwise stay in memory until the parent is destroyed.
    delete box.data();
    return answer;
}

}  // namespace

QtDialogs::QtDialogs(QWidget *parent) : parent_(parent) {}

QString QtDialogs::buttonText(Answer answer)
{
    // The ampersand marks the letter that works as the button's keyboard shortcut.
    switch (answer) {
    case Answer::Ok: return QStringLiteral("Aceptar");
    case Answer::Cancel: return QStringLiteral("Cancelar");
    case Answer::Yes: return QStringLiteral("&Sí");
    case Answer::No: return QStringLiteral("&No");
    }
    return {};
}

QWidget *QtDialogs::parentWidget() const
{
    // A parent given at construction wins over the active window. A null result makes the dialog a
    // top-level window without an owner.
    if (parent_)
        return parent_;
    // A splash screen owns nothing: it closes on its own timer.
    QWidget *active = QApplication::activeWindow();
    if (active && active->windowType() == Qt::SplashScreen)
        return nullptr;
    return active;
}

void QtDialogs::information(const QString &text, const QString &caption)
{
    noteMessage();
    showBox(parentWidget(), QMessageBox::Information, text, caption, Answer::Ok, Answer::Ok);
}

void QtDialogs::warning(const QString &text, const QString &caption)
{
    noteMessage();
    showBox(parentWidget(), QMessageBox::Warning, text, caption, Answer::Ok, Answer::Ok);
}

void QtDialogs::error(const QString &text, const QString &caption)
{
    QApplication::beep();
    noteMessage();
    showBox(parentWidget(), QMessageBox::Critical, text, caption, Answer::Ok, Answer::Ok);
}

Answer QtDialogs::question(const QString &text, const QString &caption, Answers buttons, Answer defaultButton)
{
    return showBox(parentWidget(), QMessageBox::Question, text, caption, buttons, defaultButton);
}

QString QtDialogs::inputText(const QString &caption, const QString &prompt, const QString &defaultText, bool *ok,
                             bool password)
{
    QPointer<QInputDialog> dialog = new QInputDialog(parentWidget());
    dialog->setWindowTitle(captionOr(caption));
    dialog->setLabelText(prompt);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dialog->setTextValue(defaultText);
    dialog->setOkButtonText(buttonText(Answer::Ok));
    dialog->setCancelButtonText(buttonText(Answer::Cancel));
    // The pointer is tested after exec() returns, so a dialog destroyed while it waited counts as
    // cancelled and its text is not read.
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    const QString value = accepted ? dialog->textValue() : QString();
    delete dialog.data();
    // The returned text is empty both after a cancel and after accepting an empty box; only this
    // flag tells them apart. It may be null when the caller does not care.
    if (ok)
        *ok = accepted;
    return value;
}

QString QtDialogs::openFileName(const QString &caption, const QString &dir, const QString &filter,
                                QString *selectedFilter)
{
    // QFileDialog returns an empty string when the user cancels, and the same holds for the save
    // and folder dialogs below; openFileNames() gets an empty list.
    return QFileDialog::getOpenFileName(parentWidget(), captionOr(caption), dir, filter, selectedFilter);
}

QStringList QtDialogs::openFileNames(const QString &caption, const QString &dir, const QString &filter,
                                     QString *selectedFilter)
{
    return QFileDialog::getOpenFileNames(parentWidget(), captionOr(caption), dir, filter, selectedFilter);
}

QString QtDialogs::saveFileName(const QString &caption, const QString &dir, const QString &filter,
                                QString *selectedFilter)
{
    return QFileDialog::getSaveFileName(parentWidget(), captionOr(caption), dir, filter, selectedFilter);
}

QString QtDialogs::existingDirectory(const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parentWidget(), captionOr(caption), dir);
}

}  // namespace ui
