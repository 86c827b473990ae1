/*
 * Tests the two sides of the dialog interface: a recorder that answers from a script, and the Qt
 * boxes a user sees. The recorder tests queue answers, call through ui::dialogs() as a screen
 * would, then read the calls, the pending answers and the mismatches from the recorder itself.
 * What ui::dialogs() returns is shared by the whole program, so a ScopedDialogs installs the
 * recorder and puts the former one back. The Qt tests call their object directly and must arm
 * whenOpen() first, because a modal call does not return until something closes the dialog.
 */
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "ui/printing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

using ui::Answer;
using Kind = ui::RecordingDialogs::Kind;

namespace {

// The position in this list is the file type's index: 0 text, 1 CSV, 2 Excel; entries are parted
// by ";;".
const QString exportFilter = QStringLiteral("Texto (*.txt);;CSV (*.csv);;Libro de Excel (*.xlsx)");

class RecordingDialogsTest : public ::testing::Test {
protected:
    ui::RecordingDialogs dialogs;
    // Follows the recorder so that it is destroyed first, while the recorder it installed still
    // exists.
    ui::ScopedDialogs installed{dialogs};
};

TEST_F(RecordingDialogsTest, RecordsEveryMessageInOrderWithItsCaption)
{
    ui::dialogs().information("Documento grabado");
    ui::dialogs().warning("La bodega no existe", "Bodegas");
    ui::dialogs().error("No se pudo conectar");
    ui::dialogs().question("¿Desea salir?");

    ASSERT_EQ(dialogs.calls().size(), 4);
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Documento grabado", "La bodega no existe", "No se pudo conectar", "¿Desea salir?"}));
    EXPECT_EQ(dialogs.lastText(), "¿Desea salir?");

    const auto &calls = dialogs.calls();
    EXPECT_EQ(calls[0].kind, Kind::Information);
    EXPECT_EQ(calls[1].kind, Kind::Warning);
    EXPECT_EQ(calls[2].kind, Kind::Error);
    EXPECT_EQ(calls[3].kind, Kind::Question);
    // No caption given: the application name, as the real box shows.
    EXPECT_EQ(calls[0].caption, "Velquor Inventario");
    EXPECT_EQ(calls[1].caption, "Bodegas");

    EXPECT_EQ(dialogs.count(Kind::Error), 1);
    EXPECT_EQ(dialogs.texts(Kind::Warning), QStringList{"La bodega no existe"});

    dialogs.clear();
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(dialogs.lastText(), QString());
}

TEST_F(RecordingDialogsTest, AnswersFromTheScriptInOrder)
{
    // Six answers, taken in the order queued; each must meet a prompt of its own kind, as the
    // calls below do.
    dialogs.expectQuestion(Answer::No)
        .expectInput("0001")
        .expectQuestion(Answer::Cancel)
        .expectFile("/tmp/lista.csv", 1)
        .expectFiles({"/tmp/a.pdf", "/tmp/b.pdf"})
        .expectDirectory("/tmp/respaldo");
    EXPECT_EQ(dialogs.pending(), 6);

    ui::Dialogs &d = ui::dialogs();
    EXPECT_EQ(d.question("¿Anular?"), Answer::No);
    bool ok = false;
    // "0000" is the text the box would start with; the scripted answer replaces it, and the record
    // keeps it as value.
    EXPECT_EQ(d.inputText("Número", "Número del documento", "0000", &ok), "0001");
    EXPECT_TRUE(ok);
    EXPECT_EQ(d.question("¿Grabar los cambios?", {}, Answer::Yes | Answer::No | Answer::Cancel), Answer::Cancel);
    QString chosen;
    EXPECT_EQ(d.saveFileName("Exportar", "/tmp", exportFilter, &chosen), "/tmp/lista.csv");
    EXPECT_EQ(chosen, "CSV (*.csv)");
    EXPECT_EQ(d.openFileNames("Adjuntar"), QStringList({"/tmp/a.pdf", "/tmp/b.pdf"}));
    EXPECT_EQ(d.existingDirectory("Carpeta de respaldo"), "/tmp/respaldo");

    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(dialogs.mismatches().isEmpty()) << dialogs.mismatches().join("\n").toStdString();

    const auto &calls = dialogs.calls();
    ASSERT_EQ(calls.size(), 6);
    EXPECT_EQ(calls[1].kind, Kind::InputText);
    EXPECT_EQ(calls[1].text, "Número del documento");
    EXPECT_EQ(calls[1].value, "0000");
    EXPECT_EQ(calls[1].answer, "0001");
    EXPECT_EQ(calls[2].buttons, Answer::Yes | Answer::No | Answer::Cancel);
    EXPECT_EQ(calls[3].kind, Kind::SaveFile);
    // value holds the starting text of an input but the filter list of a file dialog.
    EXPECT_EQ(calls[3].value, exportFilter);
    EXPECT_EQ(calls[3].dir, "/tmp");
    EXPECT_EQ(calls[3].text, "Exportar");
}

TEST_F(RecordingDialogsTest, QuestionsWithoutScriptTakeTheirDefaultButton)
{
    struct Case {
        ui::Answers buttons;
        Answer defaultButton;
        Answer expected;
    };
    const Case cases[] = {
        {Answer::Yes | Answer::No, Answer::Yes, Answer::Yes},
        {Answer::Yes | Answer::No, Answer::No, Answer::No},
        {Answer::Yes | Answer::No | Answer::Cancel, Answer::Cancel, Answer::Cancel},
        {Answer::Ok | Answer::Cancel, Answer::Yes, Answer::Ok},   // the default is not offered: the first that is
        {Answer::No | Answer::Cancel, Answer::Yes, Answer::No},
        {{}, Answer::Yes, Answer::Ok},                              // no buttons: a plain OK box
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ui::dialogs().question("¿Seguro?", {}, c.buttons, c.defaultButton), c.expected)
            << "buttons " << int(c.buttons) << ", default " << ui::answerName(c.defaultButton).toStdString();
    }
}

TEST_F(RecordingDialogsTest, ConfiguredDefaultAnswerWhenOffered)
{
    // Three sources in falling rank: a scripted answer, this configured one if the question offers
    // it, then the question's own default.
    dialogs.setDefaultAnswer(Answer::No);
    EXPECT_EQ(ui::dialogs().question("¿Borrar?"), Answer::No);
    // Not offered: the question's own default.
    EXPECT_EQ(ui::dialogs().question("¿Continuar?", {}, Answer::Ok | Answer::Cancel, Answer::Ok), Answer::Ok);
    // A scripted answer comes first.
    dialogs.expectQuestion(Answer::Yes);
    EXPECT_EQ(ui::dialogs().question("¿Borrar?"), Answer::Yes);
    dialogs.clearDefaultAnswer();
    EXPECT_EQ(ui::dialogs().question("¿Borrar?", {}, Answer::Yes | Answer::No, Answer::Yes), Answer::Yes);
}

TEST_F(RecordingDialogsTest, InputsWithoutScriptAreCancelledUnlessADefaultIsSet)
{
    // Starts true so that false afterwards proves the call wrote it.
    bool ok = true;
    EXPECT_EQ(ui::dialogs().inputText("Clave", "Escriba el código", "ABC", &ok), QString());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(dialogs.lastCall().accepted);

    dialogs.setDefaultInput("XYZ");
    EXPECT_EQ(ui::dialogs().inputText("Clave", "Escriba el código", {}, &ok), "XYZ");
    EXPECT_TRUE(ok);

    // The text is empty both here and on cancelling, so the second argument says which is meant
    // and ok is what tells them apart.
    dialogs.setDefaultInput({}, true);   // the user accepts an empty box
    EXPECT_EQ(ui::dialogs().inputText("Clave", "Escriba el código", {}, &ok), QString());
    EXPECT_TRUE(ok);
}

TEST_F(RecordingDialogsTest, FileDialogsWithoutScriptAreCancelledUnlessADefaultIsSet)
{
    QString chosen = "Texto (*.txt)";
    EXPECT_EQ(ui::dialogs().openFileName("Importar", {}, exportFilter, &chosen), QString());
    EXPECT_EQ(chosen, "Texto (*.txt)");   // a cancelled dialog leaves the type alone
    EXPECT_TRUE(ui::dialogs().openFileNames("Adjuntar").isEmpty());
    EXPECT_EQ(ui::dialogs().existingDirectory("Carpeta"), QString());
    EXPECT_FALSE(dialogs.lastCall().accepted);

    // Index 2 is turned into the third filter's text in chosen, and filterIndex() leads back to 2.
    dialogs.setDefaultFile("/tmp/salida.xlsx", 2);
    EXPECT_EQ(ui::dialogs().saveFileName("Exportar", {}, exportFilter, &chosen), "/tmp/salida.xlsx");
    EXPECT_EQ(ui::Dialogs::filterIndex(exportFilter, chosen), 2);
}

TEST_F(RecordingDialogsTest, CancelFitsEveryPrompt)
{
    // One for each of the five prompts below; the same entry fits inputs, file dialogs and
    // questions.
    dialogs.expectCancel().expectCancel().expectCancel().expectCancel().expectCancel();
    bool ok = true;
    EXPECT_EQ(ui::dialogs().inputText("Clave", "Código", "A", &ok), QString());
    EXPECT_FALSE(ok);
    EXPECT_EQ(ui::dialogs().saveFileName("Exportar", {}, exportFilter), QString());
    EXPECT_EQ(ui::dialogs().existingDirectory("Carpeta"), QString());
    // A question closed without a button.
    EXPECT_EQ(ui::dialogs().question("¿Grabar?", {}, Answer::Yes | Answer::No | Answer::Cancel), Answer::Cancel);
    // Without Cancel among the buttons, closing counts as No.
    EXPECT_EQ(ui::dialogs().question("¿Grabar?", {}, Answer::Yes | Answer::No), Answer::No);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(dialogs.mismatches().isEmpty());
}

TEST_F(RecordingDialogsTest, AnAnswerThatDoesNotFitStaysAndIsReported)
{
    // The script holds a question's answer where an input comes first. The input counts as
    // unscripted and is cancelled, and the answer stays queued for the next question.
    dialogs.expectQuestion(Answer::No);
    bool ok = true;
    EXPECT_EQ(ui::dialogs().inputText("Cantidad", "Cantidad a despachar", {}, &ok), QString());
    EXPECT_FALSE(ok);
    ASSERT_EQ(dialogs.mismatches().size(), 1);
    EXPECT_TRUE(dialogs.mismatches().first().startsWith("inputText call 1"))
        << dialogs.mismatches().first().toStdString();
    EXPECT_EQ(dialogs.pending(), 1);

    EXPECT_EQ(ui::dialogs().question("¿Continuar?"), Answer::No);
    EXPECT_EQ(dialogs.pending(), 0);

    // A button the question does not offer is answered, and reported.
    dialogs.expectQuestion(Answer::Cancel);
    // The question's standard buttons do not include Cancel. The script still wins, and the second
    // mismatch joins the first, which a matched call does not erase.
    EXPECT_EQ(ui::dialogs().question("¿Continuar?"), Answer::Cancel);
    EXPECT_EQ(dialogs.mismatches().size(), 2);
}

TEST_F(RecordingDialogsTest, PasswordPromptsDoNotKeepTheTypedText)
{
    dialogs.expectInput("secreto");
    bool ok = false;
    EXPECT_EQ(ui::dialogs().inputPassword("Autorización", "Clave del supervisor", &ok), "secreto");
    EXPECT_TRUE(ok);
    const auto call = dialogs.lastCall();
    EXPECT_EQ(call.kind, Kind::InputPassword);
    EXPECT_EQ(call.text, "Clave del supervisor");
    // The caller got the password, but the record shows just that the prompt was accepted.
    EXPECT_EQ(call.answer, QString());
    EXPECT_TRUE(call.accepted);
}

TEST_F(RecordingDialogsTest, ChosenFileTypeFollowsTheScriptedIndex)
{
    for (int index = 0; index < 3; ++index) {
        dialogs.expectFile("/tmp/x", index);
        QString chosen;
        ui::dialogs().saveFileName("Exportar", {}, exportFilter, &chosen);
        EXPECT_EQ(ui::Dialogs::filterIndex(exportFilter, chosen), index);
    }
    // A type the filter does not have.
    dialogs.expectFile("/tmp/x", 7);
    // Preset to a real type, so the empty result shows that an index past the three types clears
    // it, unlike a cancelled dialog; the path is still returned.
    QString chosen = "CSV (*.csv)";
    EXPECT_EQ(ui::dialogs().saveFileName("Exportar", {}, exportFilter, &chosen), "/tmp/x");
    EXPECT_EQ(chosen, QString());
    EXPECT_EQ(dialogs.mismatches().size(), 1);
}

TEST(DialogsHelpers, FilterListAndIndex)
{
    EXPECT_EQ(ui::Dialogs::filterList(exportFilter),
              QStringList({"Texto (*.txt)", "CSV (*.csv)", "Libro de Excel (*.xlsx)"}));
    // Blanks around an entry are trimmed and the empty pieces between doubled separators dropped,
    // which leaves two entries.
    EXPECT_EQ(ui::Dialogs::filterList(" A (*.a) ;;;; B (*.b)"), QStringList({"A (*.a)", "B (*.b)"}));
    EXPECT_TRUE(ui::Dialogs::filterList({}).isEmpty());

    struct Case {
        QString selected;
        int expected;
    };
    // A text that is not in the list, the empty one included, gives -1.
    const Case cases[] = {
        {"Texto (*.txt)", 0}, {"CSV (*.csv)", 1}, {"Libro de Excel (*.xlsx)", 2}, {"PDF (*.pdf)", -1}, {"", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::Dialogs::filterIndex(exportFilter, c.selected), c.expected) << c.selected.toStdString();
}

TEST(DialogsHelpers, EscapeButtonOfAQuestion)
{
    struct Case {
        ui::Answers buttons;
        Answer expected;
    };
    // Cancel comes first, then No; a lone button is its own way out.
    const Case cases[] = {
        {Answer::Yes | Answer::No | Answer::Cancel, Answer::Cancel},
        {Answer::Yes | Answer::No, Answer::No},
        {Answer::Ok | Answer::Cancel, Answer::Cancel},
        {Answer::Ok, Answer::Ok},
        {Answer::Yes, Answer::Yes},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::Dialogs::escapeButtonOf(c.buttons), c.expected) << int(c.buttons);
}

TEST(DialogsAccessor, InstallsAndRestores)
{
    // Nothing installed: the Qt dialogs.
    EXPECT_NE(dynamic_cast<ui::QtDialogs *>(&ui::dialogs()), nullptr);

    ui::RecordingDialogs outer, inner;
    {
        ui::ScopedDialogs a(outer);
        EXPECT_EQ(&ui::dialogs(), &outer);
        {
            ui::ScopedDialogs b(inner);
            EXPECT_EQ(&ui::dialogs(), &inner);
        }
        // Leaving the inner scope brings back the recorder of the outer one, not the Qt dialogs.
        EXPECT_EQ(&ui::dialogs(), &outer);
    }
    EXPECT_NE(dynamic_cast<ui::QtDialogs *>(&ui::dialogs()), nullptr);

    // setDialogs() returns what was installed before, null when nothing was. The second call also
    // takes outer out before it is destroyed.
    EXPECT_EQ(ui::setDialogs(&outer), nullptr);
    EXPECT_EQ(ui::setDialogs(nullptr), &outer);
}

// The Qt dialogs, answered by a timer that finds the open modal dialog.
class QtDialogsTest : public ::testing::Test {
protected:
    // Runs `act` on the modal dialog once it is open. A dialog `act` failed to close is rejected, so that
    // a failing test does not wait for ever.
    void whenOpen(std::function<void(QWidget *)> act)
    {
        // The caller is about to block in the modal call, so the action has to run from the event
        // loop that the dialog itself spins; the timer looks for the dialog every 10 ms.
        auto *timer = new QTimer(qApp);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // Stopped before the action, which may run events of its own, so that it happens once;
            // deleteLater() because the timer is still emitting.
            timer->stop();
            timer->deleteLater();
            // Turns null if the action destroys the dialog, so the check below does not touch a
            // dead widget.
            QPointer<QWidget> open = modal;
            act(modal);
            if (open && open->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                if (auto *dialog = qobject_cast<QDialog *>(open.data()))
                    dialog->reject();
            }
        });
        timer->start();
    }

    ui::QtDialogs dialogs;
};

TEST_F(QtDialogsTest, QuestionShowsSpanishButtonsAndReturnsThePressedOne)
{
    QString caption, text;
    QStringList buttons;
    QString defaultText;
    // Capturing locals by reference works because question() does not return before the box
    // closes, by which time they are filled.
    whenOpen([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        // A failed ASSERT in here leaves just the lambda; whenOpen() then rejects the box and the
        // test goes on.
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        defaultText = box->defaultButton()->text();
        box->button(QMessageBox::No)->click();
    });
    const Answer answer =
        dialogs.question("¿Desea grabar?", {}, Answer::Yes | Answer::No | Answer::Cancel, Answer::No);
    EXPECT_EQ(answer, Answer::No);
    EXPECT_EQ(caption, "Velquor Inventario");
    EXPECT_EQ(text, "¿Desea grabar?");
    // The order of the buttons depends on the platform's style, so they are sorted; "&" comes
    // before letters.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"&No", "&Sí", "Cancelar"}));
    EXPECT_EQ(defaultText, "&No");
}

TEST_F(QtDialogsTest, EscapeAnswersCancelOrNo)
{
    for (const auto &[buttons, expected] : {std::pair{Answer::Yes | Answer::No | Answer::Cancel, Answer::Cancel},
                                            std::pair{Answer::Yes | Answer::No, Answer::No}}) {
        // Armed anew in each round, since one call answers one dialog.
        whenOpen([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
        EXPECT_EQ(dialogs.question("¿Salir?", "Salida", buttons), expected);
    }
}

TEST_F(QtDialogsTest, ErrorHasOneOkButton)
{
    QStringList buttons;
    QString caption;
    whenOpen([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        box->buttons().first()->click();
    });
    dialogs.error("No se pudo grabar", "Error");
    EXPECT_EQ(caption, "Error");
    EXPECT_EQ(buttons, QStringList{"Aceptar"});
}

TEST_F(QtDialogsTest, InputTextReturnsWhatWasTyped)
{
    // Starts at the other mode, so Password at the end must have been read from the dialog.
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    whenOpen([&](QWidget *w) {
        auto *input = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(input, nullptr);
        echo = input->textEchoMode();
        input->setTextValue("1234");
        input->accept();
    });
    bool ok = false;
    EXPECT_EQ(dialogs.inputPassword("Autorización", "Clave", &ok), "1234");
    EXPECT_TRUE(ok);
    EXPECT_EQ(echo, QLineEdit::Password);

    // Cancelling returns an empty text, not the 5 the box started with, and turns ok from true to
    // false.
    whenOpen([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    EXPECT_EQ(dialogs.inputText("Cantidad", "Cantidad", "5", &ok), QString());
    EXPECT_FALSE(ok);
}

TEST_F(QtDialogsTest, SaveFileNameReportsTheChosenType)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No such file exists yet in the fresh directory, so the dialog has no overwriting to ask
    // about.
    const QString target = dir.filePath("inventario.csv");
    whenOpen([&](QWidget *w) {
        auto *fd = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(fd, nullptr);
        fd->selectNameFilter("CSV (*.csv)");
        // Typed in the name box (selectFile() leaves the box alone while it has the focus).
        auto *name = fd->findChild<QLineEdit *>("fileNameEdit");
        // The object name belongs to Qt's own file dialog, so a native one would have no such box
        // and the action would stop here.
        ASSERT_NE(name, nullptr);
        name->setText("inventario.csv");
        // accept() is protected in QFileDialog and public in QDialog; the call is virtual, so
        // QFileDialog's own still runs.
        static_cast<QDialog *>(fd)->accept();   // QFileDialog checks the name, as its OK button does
    });
    QString chosen;
    EXPECT_EQ(dialogs.saveFileName("Exportar", dir.path(), exportFilter, &chosen), target);
    EXPECT_EQ(ui::Dialogs::filterIndex(exportFilter, chosen), 1);
}

}  // namespace
