// The supervisor's password dialog that lifts a refused branch lock for one document.

#include "fixture.h"

#include "shell/claveblq.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Checks the dialog that asks for the supervisor's password, from typing to its result of
// Autorizado or Cancelado. The fixture stores this password in the settings, opens the dialog and
// puts the focus in the box, which matters because leaving a filled box is itself an attempt. A
// refusal empties the box and keeps the dialog open, so tests can type the next try straight away.
// Failures are counted in INTENTOS_CLAVE, and the fifth in a row locks the user out. After each
// test TearDown looks for the password in the places where it could leak.
const QString kClave = QStringLiteral("Sup3r-Clave");
// The same text is expected for a wrong password and for a missing or empty setting. It is
// compared letter for letter, so it must match the dialog's wording exactly.
const QString kIncorrecta =
    QStringLiteral("La clave de cierre proporcionada es incorrecta. Consulte son su administrador.");

// Holds one open dialog per test. Tests that try several ways of closing it put a new one in
// dialogo on each pass.
class ClaveTest : public LocksTest {
protected:
    void SetUp() override
    {
        LocksTest::SetUp();
        setConfig("FACTURACION", "DOCUMENTOS", "CLAVE PARA OMITIR BLOQUEO DE FECHA ADMINISTRATIVO", kClave);
        dialogo = std::make_unique<Tfclaveblq>();
        dialogo->open();
        // A failed ASSERT in SetUp keeps the test body from running, so no keys are sent to a
        // dialog that never became active.
        ASSERT_TRUE(activate(dialogo.get()));
        dialogo->EdClave->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), dialogo->EdClave);
    }
    // These checks run after every test here, whatever it was about. Where a test clears the
    // recorded dialogs, only those shown after the last clear are examined.
    void TearDown() override
    {
        // The password never reaches a dialog, the status line or the error log.
        for (const auto &c : dialogs.calls()) {
            EXPECT_FALSE(c.text.contains(kClave));
            EXPECT_FALSE(c.answer.contains(kClave));
        }
        EXPECT_FALSE(linea.text().contains(kClave));
        EXPECT_FALSE(loc.errorLog().contains(kClave));
        // The dialog goes before the base fixture it was opened under.
        dialogo.reset();
        LocksTest::TearDown();
    }
    // Adds to what the box holds and does not clear it. Repeated tries work because a refusal
    // leaves the box empty.
    void type(const QString &texto)
    {
        dialogo->EdClave->setFocus();
        QTest::keyClicks(dialogo->EdClave, texto);
    }
    bool open() const { return dialogo->isVisible(); }

    std::unique_ptr<Tfclaveblq> dialogo;
};

TEST_F(ClaveTest, LooksLikeTheAccessCheck)
{
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Clave bloqueo"));
    EXPECT_EQ(dialogo->GbAcceso->title(), QStringLiteral("Validación de acceso"));
    EXPECT_EQ(dialogo->LbClave->text(), QStringLiteral("Clave:"));
    EXPECT_EQ(dialogo->BtAutoriza->text(), QStringLiteral("Autoriza"));
    EXPECT_EQ(dialogo->BtCancela->text(), QStringLiteral("Cancela"));
    type(QStringLiteral("abc"));
    EXPECT_EQ(dialogo->EdClave->text(), QStringLiteral("abc"));
    // Three letters typed show as three asterisks, while text() still gives what was typed.
    EXPECT_EQ(dialogo->EdClave->displayText(), QStringLiteral("***"));
}

TEST_F(ClaveTest, WrongPasswordsAreRetriedUntilTheRightOne)
{
    // Case counts, and so does every character.
    const QString malas[] = {QStringLiteral("sup3r-clave"), QStringLiteral("Sup3r-Clave "), QStringLiteral("Sup3r"),
                             QStringLiteral("x")};
    // The wrong entries differ by case, by a trailing space, by missing characters or altogether.
    // There are four of them, one short of the five that would lock the user out before the right
    // password is tried.
    for (const QString &mala : malas) {
        SCOPED_TRACE(mala.toStdString());
        dialogs.clear();
        type(mala);
        QTest::keyClick(dialogo->EdClave, Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList{kIncorrecta});
        // If the refused text stayed, the next try would be typed onto the end of it.
        EXPECT_TRUE(dialogo->EdClave->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), dialogo->EdClave);
        EXPECT_TRUE(open());
    }
    dialogs.clear();
    type(kClave);
    QTest::keyClick(dialogo->EdClave, Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_FALSE(open());
    EXPECT_EQ(dialogo->result(), int(Tfclaveblq::Autorizado));
}

TEST_F(ClaveTest, FiveWrongPasswordsLockTheUserOutForAWhile)
{
    const QString bloqueo =
        QStringLiteral("Demasiados intentos fallidos con la clave del supervisor. Intente de nuevo en 5 minutos.");
    // The steps build on one another and cannot be reordered. Tries one to four get the ordinary
    // refusal and the fifth gets the lock-out message at once. The sixth is refused although its
    // password is right, and the seventh passes only because the end of the lock is moved first.
    const struct Paso {
        const char *que;
        QString clave;
        bool vencido;   // the owner moves the end of the lock into the past first
        QString mensaje;
        bool autoriza;
    } pasos[] = {
        {"a first wrong password", QStringLiteral("a"), false, kIncorrecta, false},
        {"a second", QStringLiteral("b"), false, kIncorrecta, false},
        {"a third", QStringLiteral("c"), false, kIncorrecta, false},
        {"a fourth", QStringLiteral("d"), false, kIncorrecta, false},
        {"the fifth locks the user out", QStringLiteral("e"), false, bloqueo, false},
        {"the right password while locked out", kClave, false, bloqueo, false},
        {"the right password once the lock is over", kClave, true, QString(), true},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.que);
        // Moving the end of the lock one second into the past replaces a wait of five minutes.
        if (p.vencido)
            exec(QStringLiteral("update INTENTOS_CLAVE set INCL_HASTA = dateadd(-1 second to current_timestamp)"));
        dialogs.clear();
        type(p.clave);
        QTest::keyClick(dialogo->EdClave, Qt::Key_F2);
        // An empty mensaje stands for no dialog at all, not for a dialog without text.
        EXPECT_EQ(dialogs.texts(), p.mensaje.isEmpty() ? QStringList{} : QStringList{p.mensaje});
        EXPECT_EQ(open(), !p.autoriza);
        if (!p.autoriza) {
            EXPECT_TRUE(dialogo->EdClave->text().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), dialogo->EdClave);
        }
    }
    EXPECT_EQ(dialogo->result(), int(Tfclaveblq::Autorizado));
    // Each failure is in the audit trail (the locked-out try was not compared, so it is not one).
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 197")), 5);
    // The right password resets the record instead of removing it: one row remains, with both
    // counters at 0 and no end time.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTENTOS_CLAVE where INCL_FALLIDOS = 0 and INCL_BLOQUEOS = 0 "
                                    "and INCL_HASTA is null")),
              1)
        << "the right password clears the count";
}

// Called on the class, so no lock-out has to be produced. It checks the singular for 1 minute and
// the plural for 10.
TEST_F(ClaveTest, TheLockOutMessageCountsTheMinutesLeft)
{
    EXPECT_EQ(Tfclaveblq::mensaje_bloqueo(1),
              QStringLiteral("Demasiados intentos fallidos con la clave del supervisor. Intente de nuevo en 1 minuto."));
    EXPECT_EQ(Tfclaveblq::mensaje_bloqueo(10),
              QStringLiteral("Demasiados intentos fallidos con la clave del supervisor. Intente de nuevo en 10 minutos."));
}

TEST_F(ClaveTest, EachWayOfAuthorising)
{
    const struct Case {
        const char *name;
        // The action receives the dialog as an argument because dialogo is replaced on each pass.
        std::function<void(Tfclaveblq &)> act;
    } cases[] = {
        {"F2", [](Tfclaveblq &d) { QTest::keyClick(d.EdClave, Qt::Key_F2); }},
        {"click on Autoriza", [](Tfclaveblq &d) { QTest::mouseClick(d.BtAutoriza, Qt::LeftButton); }},
        {"Enter leaves the box", [](Tfclaveblq &d) { QTest::keyClick(d.EdClave, Qt::Key_Return); }},
        {"Tab leaves the box", [](Tfclaveblq &d) { QTest::keyClick(d.EdClave, Qt::Key_Tab); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An authorised dialog is closed, so each way needs a new one. The first pass also
        // replaces the one from SetUp.
        dialogo = std::make_unique<Tfclaveblq>();
        dialogo->open();
        ASSERT_TRUE(activate(dialogo.get()));
        dialogs.clear();

        // First a wrong one the same way: refused, box empty, focus back in it.
        type(QStringLiteral("otra"));
        c.act(*dialogo);
        EXPECT_EQ(dialogs.texts(), QStringList{kIncorrecta});
        EXPECT_TRUE(open());
        EXPECT_TRUE(dialogo->EdClave->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), dialogo->EdClave);

        dialogs.clear();
        type(kClave);
        c.act(*dialogo);
        EXPECT_TRUE(dialogs.texts().isEmpty());
        EXPECT_FALSE(open());
        EXPECT_EQ(dialogo->result(), int(Tfclaveblq::Autorizado));
    }
}

// Enter in an empty box only moves the focus on to the Autoriza button. It is not an attempt, so
// there is no message, unlike F2 on an empty box, which does check.
TEST_F(ClaveTest, LeavingAnEmptyBoxChecksNothing)
{
    QTest::keyClick(dialogo->EdClave, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialogo->BtAutoriza);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(open());
}

TEST_F(ClaveTest, EachWayOfCancelling)
{
    // An empty typed sends no keys, so the box stays as it opened. The last case shows that Esc
    // cancels even when the box holds the right password.
    const struct Case {
        const char *name;
        const char *typed;
        std::function<void(Tfclaveblq &)> act;
    } cases[] = {
        {"Esc", "", [](Tfclaveblq &d) { QTest::keyClick(d.EdClave, Qt::Key_Escape); }},
        {"Esc with a wrong password typed", "otra", [](Tfclaveblq &d) { QTest::keyClick(d.EdClave, Qt::Key_Escape); }},
        {"click on Cancela", "", [](Tfclaveblq &d) { QTest::mouseClick(d.BtCancela, Qt::LeftButton); }},
        // The click does not check the password on its way out of the box.
        {"click on Cancela with a wrong password typed", "otra",
         [](Tfclaveblq &d) { QTest::mouseClick(d.BtCancela, Qt::LeftButton); }},
        {"Esc with the right password typed", "Sup3r-Clave",
         [](Tfclaveblq &d) { QTest::keyClick(d.EdClave, Qt::Key_Escape); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogo = std::make_unique<Tfclaveblq>();
        dialogo->open();
        ASSERT_TRUE(activate(dialogo.get()));
        dialogs.clear();
        type(QString::fromLatin1(c.typed));
        c.act(*dialogo);
        // No message means the typed text was not checked on the way out; a wrong one would have
        // brought up the refusal.
        EXPECT_TRUE(dialogs.texts().isEmpty());
        EXPECT_FALSE(open());
        EXPECT_EQ(dialogo->result(), int(Tfclaveblq::Cancelado));
    }
}

TEST_F(ClaveTest, KeysActOnlyWithoutShiftCtrlOrAlt)
{
    type(kClave);
    // The right password is already in the box, so a modified F2 that was taken for a plain one
    // would authorise and close the dialog.
    for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        QTest::keyClick(dialogo->EdClave, Qt::Key_F2, m);
        QTest::keyClick(dialogo->EdClave, Qt::Key_Escape, m);
    }
    EXPECT_TRUE(open());
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(dialogo->EdClave->text(), kClave);
    // The same text and key without a modifier do authorise, which proves that only the modifiers
    // held the earlier presses back.
    QTest::keyClick(dialogo->EdClave, Qt::Key_F2);
    EXPECT_EQ(dialogo->result(), int(Tfclaveblq::Autorizado));
}

TEST_F(ClaveTest, WithoutASupervisorPasswordNothingIsAuthorised)
{
    // Nothing in the program sets the password: an empty one must not open the lock to an empty box.
    setConfig("FACTURACION", "DOCUMENTOS", "CLAVE PARA OMITIR BLOQUEO DE FECHA ADMINISTRATIVO", QString());
    // The box and the stored password are both empty here, so a plain comparison would find them
    // equal. The answer must still be the ordinary refusal.
    QTest::keyClick(dialogo->EdClave, Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList{kIncorrecta});
    EXPECT_TRUE(open());

    dialogs.clear();
    // Now the setting is gone altogether, not just empty. Two messages are expected in this order:
    // the missing setting, then the refusal.
    borreConfig("FACTURACION", "DOCUMENTOS", "CLAVE PARA OMITIR BLOQUEO DE FECHA ADMINISTRATIVO");
    QTest::mouseClick(dialogo->BtAutoriza, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("No se encontró la configuración CLAVE PARA OMITIR BLOQUEO DE FECHA ADMINISTRATIVO"),
                           kIncorrecta}));
    EXPECT_TRUE(open());
    // With no password to match, cancelling must still work as the way out.
    QTest::keyClick(dialogo->EdClave, Qt::Key_Escape);
    EXPECT_EQ(dialogo->result(), int(Tfclaveblq::Cancelado));
}

}  // namespace
