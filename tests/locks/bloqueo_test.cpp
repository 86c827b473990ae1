// The inventory lock of each branch.

#include "fixture.h"

#include "shell/bloqueo.h"
#include "shell/pantallas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

// Works the branch lock dialog by keyboard and mouse and checks the date it leaves in
// SUCURSALES.SUCU_CIERREINV. Tests set locks directly in the table, open the dialog with abra(),
// type a date and then lock or leave. cierre() reads the result past the dialog. The dialog
// deletes itself on closing, so freed() is how a test tells that it closed, and it should be
// called before abra() replaces the pointer.
class BloqueoTest : public LocksTest {
protected:
    // The day is fixed at 2024-07-10, the date the picker shows when no branch has a lock.
    void SetUp() override
    {
        LocksTest::SetUp();
        today({2024, 7, 10});
    }
    void TearDown() override
    {
        // The pointer is already null if the dialog closed and was freed during the test. One that
        // is still open is deleted here, before the base fixture is taken down.
        if (pantalla)
            delete pantalla.data();
        LocksTest::TearDown();
    }

    // Uses EXPECT because the ASSERT macros of GoogleTest return without a value and cannot be
    // used in a function that returns one.
    Tfbloqueo *abra()
    {
        pantalla = new Tfbloqueo;
        pantalla->open();
        EXPECT_TRUE(activate(pantalla));
        return pantalla;
    }
    // The dialog closes and frees itself.
    bool freed()
    {
        // Closing only posts the deletion, and no event loop runs here to carry it out. Without
        // this call the pointer would still be set after a proper close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return pantalla.isNull();
    }
    // Gives a null value for a branch without a lock, which the tests use to show that nothing was
    // written to it.
    QVariant cierre(int sucursal) const
    {
        return loc.value(loc.companyPath(), "select SUCU_CIERREINV from SUCURSALES where SUCU_ID = ?", {sucursal});
    }
    // Writes past the screen. A dialog that is already open shows the new date only when its
    // branch is selected again.
    void setCierre(int sucursal, const QVariant &fecha)
    {
        loc.exec(loc.companyPath(), "update SUCURSALES set SUCU_CIERREINV = ? where SUCU_ID = ?", {fecha, sucursal});
    }
    // Types a date into the picker as the keyboard would: the whole text, read when the box is left.
    void typeDate(const QString &digitos)
    {
        pantalla->DtFecha->setFocus();
        // The text runs year, month, day, so typing starts at the year.
        pantalla->DtFecha->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(pantalla->DtFecha, digitos);
    }

    // Becomes null by itself when the dialog is deleted; both freed() and TearDown depend on that.
    QPointer<Tfbloqueo> pantalla;
};

TEST_F(BloqueoTest, OpensCentredWithTheFirstBranchAndItsLock)
{
    // The two branches get different dates, so a picker that failed to follow the branch would
    // show.
    setCierre(1, QDate(2024, 1, 15));
    setCierre(2, QDate(2023, 12, 31));
    Tfbloqueo *p = abra();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Bloqueo invetario"));
    EXPECT_EQ(p->size(), QSize(436, 165));
    EXPECT_TRUE(p->testAttribute(Qt::WA_DeleteOnClose));
    // The available area may not begin at 0,0, so its origin is added. With an area of 1920 by
    // 1040 at 0,0 the dialog goes to x (1920 - 436) / 2 = 742 and y (1040 - 165) / 2 = 437,
    // rounded down.
    const QRect escritorio = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(p->pos(), QPoint(escritorio.x() + (escritorio.width() - 436) / 2,
                               escritorio.y() + (escritorio.height() - 165) / 2));
    EXPECT_EQ(p->LbExplicacion->text(),
              QStringLiteral("Presione F2 para no permitir ningún documento de ventas anterior a la fecha indicada"));
    EXPECT_EQ(p->LbAgencia->text(), QStringLiteral("Agencia:"));
    EXPECT_EQ(p->LbFecha->text(), QStringLiteral("Fecha:"));
    EXPECT_EQ(p->BtBloquear->text(), QStringLiteral("F2: Bloquear"));
    EXPECT_EQ(p->BtSalir->text(), QStringLiteral("ESC: Salir"));

    ASSERT_EQ(p->CbAgencia->count(), 2);
    EXPECT_EQ(p->CbAgencia->itemText(0), QStringLiteral("PRINCIPAL MEDELLIN"));
    EXPECT_EQ(p->CbAgencia->itemText(1), QStringLiteral("SUCURSAL ITAGUI"));
    EXPECT_EQ(p->CbAgencia->currentText(), QStringLiteral("PRINCIPAL MEDELLIN"));
    EXPECT_EQ(p->agencia(), 1);
    EXPECT_EQ(p->DtFecha->text(), QStringLiteral("2024/01/15"));

    // Changing the branch with the keyboard shows its lock.
    p->CbAgencia->setFocus();
    QTest::keyClick(p->CbAgencia, Qt::Key_Down);
    EXPECT_EQ(p->agencia(), 2);
    EXPECT_EQ(p->DtFecha->text(), QStringLiteral("2023/12/31"));
    QTest::keyClick(p->CbAgencia, Qt::Key_Up);
    EXPECT_EQ(p->agencia(), 1);
    EXPECT_EQ(p->DtFecha->text(), QStringLiteral("2024/01/15"));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(BloqueoTest, BranchWithoutLockKeepsThePickersDate)
{
    Tfbloqueo *p = abra();
    EXPECT_EQ(p->DtFecha->date(), QDate(2024, 7, 10));   // today: neither branch is locked
    // The lock is written while the dialog is open, so showing it proves that the date is read
    // when the branch is chosen and not once at the start.
    setCierre(2, QDate(2024, 2, 29));
    p->CbAgencia->setCurrentIndex(1);
    EXPECT_EQ(p->DtFecha->date(), QDate(2024, 2, 29));
    p->CbAgencia->setCurrentIndex(0);
    // Branch 1 has no lock to show, so the picker keeps 2024-02-29 from branch 2 and does not
    // return to today.
    EXPECT_EQ(p->DtFecha->date(), QDate(2024, 2, 29));
}

TEST_F(BloqueoTest, F2LocksTheBranchAndReopeningShowsTheLock)
{
    Tfbloqueo *p = abra();
    typeDate(QStringLiteral("20240630"));
    // The text stays as typed until it is read: F2 reads it before it saves.
    ASSERT_EQ(p->DtFecha->text(), QStringLiteral("20240630"));
    QTest::keyClick(p->DtFecha, Qt::Key_F2);
    EXPECT_TRUE(freed());
    EXPECT_EQ(cierre(1).toDate(), QDate(2024, 6, 30));
    // Only the chosen branch may be locked, so the other one must still be null.
    EXPECT_TRUE(cierre(2).isNull());

    p = abra();
    EXPECT_EQ(p->agencia(), 1);
    EXPECT_EQ(p->DtFecha->text(), QStringLiteral("2024/06/30"));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(BloqueoTest, ButtonLocksTheBranchChosen)
{
    // The quotes and the SQL comment mark in the name must make no difference: the branch is
    // listed and locked like the others.
    loc.exec(loc.companyPath(), "insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE) values (3, ?)",
             {QStringLiteral("LA 'ESQUINA'; --")});
    Tfbloqueo *p = abra();
    ASSERT_EQ(p->CbAgencia->count(), 3);
    p->CbAgencia->setCurrentIndex(2);
    // The third entry has index 2 but id 3, so this tells the branch id apart from the position in
    // the list.
    EXPECT_EQ(p->agencia(), 3);
    typeDate(QStringLiteral("20231130"));
    QTest::mouseClick(p->BtBloquear, Qt::LeftButton);
    EXPECT_TRUE(freed());
    EXPECT_EQ(cierre(3).toDate(), QDate(2023, 11, 30));
    EXPECT_TRUE(cierre(1).isNull());
    EXPECT_TRUE(cierre(2).isNull());
}

// A date other than the stored one is typed before leaving, so a save by mistake would show. The
// click on Salir is tried as well as Esc because it also takes the focus out of the date box.
TEST_F(BloqueoTest, EscAndSalirCloseWithoutSaving)
{
    setCierre(1, QDate(2024, 1, 15));
    for (bool boton : {false, true}) {
        SCOPED_TRACE(boton ? "ESC: Salir" : "Esc");
        Tfbloqueo *p = abra();
        typeDate(QStringLiteral("20240630"));
        if (boton)
            QTest::mouseClick(p->BtSalir, Qt::LeftButton);
        else
            QTest::keyClick(p->DtFecha, Qt::Key_Escape);
        EXPECT_TRUE(freed());
        EXPECT_EQ(cierre(1).toDate(), QDate(2024, 1, 15));
    }
}

TEST_F(BloqueoTest, F2WithModifiersDoesNothing)
{
    Tfbloqueo *p = abra();
    p->DtFecha->setFocus();
    // The same F2 that saves when pressed alone must neither close the dialog nor write a lock
    // when Shift, Ctrl or Alt is held.
    for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        QTest::keyClick(p->DtFecha, Qt::Key_F2, m);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(cierre(1).isNull());
}

TEST_F(BloqueoTest, AFailedWriteIsReportedAndTheScreenStays)
{
    // A rule of the database refuses the date.
    loc.exec(loc.companyPath(), "create exception TEST_BLOQUEO 'cierre rechazado'");
    // Lets the user the program connects as raise the exception from the trigger.
    loc.exec(loc.companyPath(), "grant usage on exception TEST_BLOQUEO to public");
    loc.exec(loc.companyPath(),
             "create or alter trigger TEST_SUCURSALES_BU for SUCURSALES before update as "
             "begin if (new.SUCU_CIERREINV > '2030-01-01') then exception TEST_BLOQUEO; end");
    Tfbloqueo *p = abra();
    p->DtFecha->setFocus();
    // 2031-01-01 is later than the 2030-01-01 limit in the trigger, so the update fails inside the
    // database and not in the dialog.
    p->DtFecha->setDate(QDate(2031, 1, 1));
    QTest::keyClick(p->DtFecha, Qt::Key_F2);
    // The dialog must not even have asked for its own deletion, so the user can correct the date
    // and try again.
    EXPECT_FALSE(freed());
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Error), 1);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("cierre rechazado"))) << dialogs.lastText().toStdString();
    EXPECT_TRUE(cierre(1).isNull());
}

TEST_F(BloqueoTest, RegisteredForTheMaintenanceMenu)
{
    // The screen has to be registered before the registry can create it by name.
    registrar_pantallas_bloqueos();
    QWidget *w = RegistroPantallas::instancia().crear(QStringLiteral("Tfbloqueo"));
    // The cast gives null if the registry built another kind of widget. Keeping the result in
    // pantalla leaves its deletion to TearDown.
    pantalla = qobject_cast<Tfbloqueo *>(w);
    ASSERT_TRUE(pantalla);
    EXPECT_TRUE(pantalla->isModal());
    EXPECT_TRUE(pantalla->isCreationFinished());
}

}  // namespace
