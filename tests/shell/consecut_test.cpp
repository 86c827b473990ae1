// The prefixes screen, opened from the main menu and driven with keys.

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/consecut.h"
#include "support/programatest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the prefixes screen through the main window and checks what ends up in the company
// database. The tests log in, open the screen with abra, and edit through its datasets (CPrefijo,
// CPrefuser) or by keys sent to its grids. F2 or the save button then stores the work, while Esc
// drops it. Stored rows are read back by separate SQL on the company database, not from the
// screen's datasets, so those checks only mean something after the key or click that ends the
// edit.
class ConsecutTest : public ProgramaTest {
protected:
    // Waits for the window to become active because keyboard focus, on which the key tests depend,
    // is only given inside an active window. A failed check here does not stop the test, since
    // gtest's ASSERT macros cannot be used in a function that returns a value; callers therefore
    // assert that the pointer is not null before using it.
    TFConsecut *abra(Tfprincipal *w)
    {
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->accion(QStringLiteral("MantNumeracion"))->trigger();
        auto *s = w->findChild<TFConsecut *>();
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Types a value into a cell of the prefixes grid, as the user does.
    void escriba(TFConsecut *s, const char *campo, const QString &texto)
    {
        int col = s->CPrefijo->columnOfField(QString::fromLatin1(campo));
        // Leaves only this helper; the calling test goes on.
        ASSERT_GE(col, 0) << campo;
        // The row is the dataset's current one, so a row just appended is the one typed into.
        s->DgPrefijos->setCurrentIndex(s->CPrefijo->index(s->CPrefijo->currentRow(), col));
        s->DgPrefijos->setFocus();
        // The first key opens the cell's editor; the others go where the cursor then is.
        for (const QChar ch : texto)
            QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : s->DgPrefijos, QString(ch));
        // Tab goes to whichever widget has focus by then, normally the open editor, so leaving the
        // cell is what submits the text.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : s->DgPrefijos, Qt::Key_Tab);
    }
    // The column list is pasted into the SQL, so it may be an expression such as a concatenation,
    // while type and prefix are bound as parameters. The result is empty when no row matches,
    // which is how tests prove that a prefix was not stored.
    QString prefijo(int tipo, const char *pre, const char *columnas)
    {
        return loc.value(loc.companyPath(),
                         QStringLiteral("select %1 from prefijos where tido_cod = ? and pref_pre = ?").arg(QString::fromLatin1(columnas)),
                         {tipo, QString::fromLatin1(pre)})
            .toString();
    }
};

TEST_F(ConsecutTest, OpensCentredOnTheFirstInventoryType)
{
    Tfprincipal *w = login();
    TFConsecut *s = abra(w);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Registro de consecutivos"));
    EXPECT_EQ(s->DgPrefijos->exportName(), QStringLiteral("Consecut"));
    // Types of the inventory ordered by their long names; the first is chosen.
    QString primero = loc.value(loc.companyPath(),
                                "select first 1 tido_nomlargo from tipo_documento where tido_modulo = 'INVENTARIO' "
                                "and tido_inve = 'S' order by tido_nomlargo")
                          .toString();
    EXPECT_EQ(s->CbDocumento->currentText(), primero);
    EXPECT_TRUE(s->PnUsuarios->isHidden());
    const int col = s->CPrefijo->columnOfField(QStringLiteral("PREF_ACTUAL"));
    EXPECT_EQ(s->CPrefijo->headerData(col, Qt::Horizontal).toString(), QStringLiteral("Num. Actual"));
    // A field that is not a column of the grid gives -1.
    EXPECT_EQ(s->CPrefijo->columnOfField(QStringLiteral("TIDO_COD")), -1);
}

TEST_F(ConsecutTest, NewPrefixGetsItsDefaultsAndAnIncompleteRowIsDropped)
{
    Tfprincipal *w = login();
    TFConsecut *s = abra(w);
    ASSERT_NE(s, nullptr);
    s->elija_tipo(11);
    // Counted first so the check does not depend on how many prefixes the type already has.
    int antes = s->CPrefijo->recordCount();
    ASSERT_TRUE(s->CPrefijo->append());
    s->CPrefijo->setValue("PREF_PRE", QStringLiteral("NV01"));
    s->CPrefijo->setValue("PREF_ACTUAL", QStringLiteral("000010"));
    ASSERT_TRUE(s->CPrefijo->post());
    EXPECT_EQ(s->CPrefijo->recordCount(), antes + 1);
    // A second new row with a prefix but no number is not kept.
    ASSERT_TRUE(s->CPrefijo->append());
    s->CPrefijo->setValue("PREF_PRE", QStringLiteral("NV02"));
    s->DgPrefijos->setFocus();
    QTest::keyClick(s->DgPrefijos, Qt::Key_F2);
    // The order matters: if the screen has been destroyed, the first half is true and s is not
    // dereferenced.
    EXPECT_TRUE(w->findChild<TFConsecut *>() == nullptr || !s->isVisible());
    // Only 000010 was entered; the S, N and S after it are the defaults of pref_auto, pref_ivainc
    // and pref_activo. A null in one of them would make the whole concatenation null and fail the
    // comparison.
    EXPECT_EQ(prefijo(11, "NV01", "pref_actual || pref_auto || pref_ivainc || pref_activo"), QStringLiteral("000010SNS"));
    EXPECT_TRUE(prefijo(11, "NV02", "pref_pre").isEmpty());
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
}

// A prefix longer than its column is refused in its cell: the message names the column by its caption
// and says what fits, the cursor stays on that cell, and the row keeps no such prefix.
TEST_F(ConsecutTest, APrefixTooLongForItsCellIsToldByItsCaptionAndTheCursorStays)
{
    Tfprincipal *w = login();
    TFConsecut *s = abra(w);
    ASSERT_NE(s, nullptr);
    s->elija_tipo(11);
    ASSERT_TRUE(s->CPrefijo->append());
    escriba(s, "PREF_PRE", QStringLiteral("LARGO"));
    EXPECT_EQ(errorTexts(),
              QStringList{QStringLiteral("El texto es demasiado largo para el campo Prefijo: tiene 5 caracteres y caben 4.")});
    EXPECT_EQ(s->DgPrefijos->currentIndex().column(), s->CPrefijo->columnOfField(QStringLiteral("PREF_PRE")))
        << "the cursor stays on the prefix";
    EXPECT_NE(s->CPrefijo->text(QStringLiteral("PREF_PRE")), QStringLiteral("LARGO"));
    // What fits is taken.
    escriba(s, "PREF_PRE", QStringLiteral("LARG"));
    EXPECT_EQ(s->CPrefijo->text(QStringLiteral("PREF_PRE")), QStringLiteral("LARG"));
    // Still the single message from LARGO: the four letters of LARG fit and add none.
    EXPECT_EQ(errorTexts().size(), 1);
}

TEST_F(ConsecutTest, DuplicatePrefixIsReportedAndTheScreenStillCloses)
{
    Tfprincipal *w = login();
    TFConsecut *s = abra(w);
    ASSERT_NE(s, nullptr);
    s->elija_tipo(11);
    // Proves that MED already exists for this type, so the row appended next is a real duplicate.
    ASSERT_TRUE(s->CPrefijo->locate("PREF_PRE", QStringLiteral("MED")));
    ASSERT_TRUE(s->CPrefijo->append());
    s->CPrefijo->setValue("PREF_PRE", QStringLiteral("MED"));
    s->CPrefijo->setValue("PREF_ACTUAL", QStringLiteral("000001"));
    // Posting the duplicate succeeds; the clash is only reported once the save button is clicked.
    ASSERT_TRUE(s->CPrefijo->post());
    // Becomes null if the screen is destroyed, so the last check can tell a deleted screen from a
    // hidden one without touching freed memory.
    QPointer<TFConsecut> vivo(s);
    s->BtGrabar->click();
    // Carries out pending deleteLater calls now, as the test does not return to the event loop
    // that would normally do so.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Ya existe el registro en la tabla Prefijo")});
    EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
}

TEST_F(ConsecutTest, UsersOfAPrefixAreSavedWithIt)
{
    Tfprincipal *w = login();
    TFConsecut *s = abra(w);
    ASSERT_NE(s, nullptr);
    s->elija_tipo(11);
    // Makes MED the current prefix, the one whose users F8 then shows.
    ASSERT_TRUE(s->CPrefijo->locate("PREF_PRE", QStringLiteral("MED")));
    s->DgPrefijos->setFocus();
    QTest::keyClick(s->DgPrefijos, Qt::Key_F8);
    ASSERT_FALSE(s->PnUsuarios->isHidden());
    ASSERT_TRUE(s->CPrefuser->append());
    s->CPrefuser->setValue("USER_COD", QStringLiteral("ADMIN"));
    ASSERT_TRUE(s->CPrefuser->post());
    // While the users box is shown, F2 is its "F2:Aceptar".
    QTest::keyClick(s->DgUsuarios, Qt::Key_F2);
    EXPECT_TRUE(s->PnUsuarios->isHidden());
    EXPECT_TRUE(s->isVisible());
    // With the users box closed, F2 now saves the screen, and the new user goes in with its
    // prefix.
    QTest::keyClick(s->DgPrefijos, Qt::Key_F2);
    EXPECT_EQ(loc.value(loc.companyPath(),
                        "select count(*) from prefijos_usuario where tido_cod = 11 and pref_pre = 'MED' and user_cod = 'ADMIN'")
                  .toInt(),
              1);
}

TEST_F(ConsecutTest, EscDiscardsAndShiftF12GoesToTheDocumentType)
{
    Tfprincipal *w = login();
    TFConsecut *s = abra(w);
    ASSERT_NE(s, nullptr);
    s->DgPrefijos->setFocus();
    QTest::keyClick(s->DgPrefijos, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_TRUE(s->CbDocumento->hasFocus());
    s->elija_tipo(12);
    // This row gets both prefix and number, unlike the incomplete NV02 above, so its absence
    // afterwards is due to Esc and not to a missing value.
    ASSERT_TRUE(s->CPrefijo->append());
    s->CPrefijo->setValue("PREF_PRE", QStringLiteral("ESC1"));
    s->CPrefijo->setValue("PREF_ACTUAL", QStringLiteral("000001"));
    s->DgPrefijos->setFocus();
    QTest::keyClick(s->DgPrefijos, Qt::Key_Escape);
    EXPECT_TRUE(prefijo(12, "ESC1", "pref_pre").isEmpty());
}

}  // namespace
