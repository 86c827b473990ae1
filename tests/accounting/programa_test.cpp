// The accounting screens inside the running program: the cost-centre picker opened from the prefixes
// screen hands its triple back to the prefix being edited.

#include "accounting/centros.h"
#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/consecut.h"
#include "support/programatest.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

using ProgramaContable = ProgramaTest;

// Runs the whole hand-over in one sitting: a double click on the project cell opens the picker, F7
// on its subcentre grid chooses and closes it, and F2 on the prefixes grid saves. Each step works
// on what the one before it left.
TEST_F(ProgramaContable, ElSelectorDeCentrosDelRegistroDeConsecutivosDevuelveSusTresValores)
{
    Tfprincipal *w = login();
    ASSERT_NE(w, nullptr);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->accion(QStringLiteral("MantNumeracion"))->trigger();
    auto *s = w->findChild<TFConsecut *>();
    // The type is chosen before the prefix is looked up, and the final query reads the saved row
    // by the same 11.
    ASSERT_NE(s, nullptr);
    // The entries' prefix MED, on its project column.
    s->elija_tipo(11);
    ASSERT_TRUE(s->CPrefijo->locate(QStringLiteral("PREF_PRE"), QStringLiteral("MED")));
    const int col = s->CPrefijo->columnOfField(QStringLiteral("PREF_PROY"));
    const QModelIndex celda = s->CPrefijo->index(s->CPrefijo->currentRow(), col);
    // visualRect only gives a point that can be clicked when the cell is inside the viewport, so
    // the grid is scrolled first.
    s->DgPrefijos->scrollTo(celda);
    const QRect r = s->DgPrefijos->visualRect(celda);
    QTest::mouseDClick(s->DgPrefijos->viewport(), Qt::LeftButton, {}, r.center());

    // The QPointer turns null when the picker is destroyed, which is how the wait after F7 knows
    // it has gone.
    QPointer<Tfcentros> c;
    QTRY_VERIFY((c = w->findChild<Tfcentros *>()) != nullptr);
    ASSERT_TRUE(c->CProyectos->locate(QStringLiteral("PROY_COD"), QStringLiteral("01")));
    // The centre is 02 while project and subcentre are 01, so a centre written into a neighbouring
    // field fails the comparisons below.
    ASSERT_TRUE(c->CCentros->locate(QStringLiteral("CENT_COD"), QStringLiteral("02")));
    ASSERT_TRUE(c->CSubcentros->locate(QStringLiteral("SUBC_COD"), QStringLiteral("01")));
    c->DgSubcentros->setFocus();
    QTest::keyClick(c->DgSubcentros, Qt::Key_F7);
    QTRY_VERIFY(c.isNull());

    // Back on the prefixes screen, the row has the triple and the picker's fields are empty.
    if (QMdiSubWindow *sub = s->subWindow())
        sub->mdiArea()->setActiveSubWindow(sub);
    // Polled because the triple may arrive after the picker has gone; the plain checks that follow
    // rely on this wait.
    QTRY_COMPARE(s->CPrefijo->text(QStringLiteral("PREF_CENTRO")), QStringLiteral("02"));
    EXPECT_EQ(s->CPrefijo->text(QStringLiteral("PREF_PRE")), QStringLiteral("MED"));
    EXPECT_EQ(s->CPrefijo->text(QStringLiteral("PREF_PROY")), QStringLiteral("01"));
    EXPECT_EQ(s->CPrefijo->text(QStringLiteral("PREF_SUBC")), QStringLiteral("01"));
    ASSERT_NE(fdmcnt, nullptr);
    EXPECT_TRUE(fdmcnt->proyecto_seleccionado.isEmpty());
    EXPECT_TRUE(fdmcnt->subcentro_seleccionado.isEmpty());
    // Saved with F2 it reaches the database.
    QTest::keyClick(s->DgPrefijos, Qt::Key_F2);
    // Read through a query and not from CPrefijo, so a value held only in the screen's dataset
    // would not pass.
    EXPECT_EQ(loc.value(loc.companyPath(), QStringLiteral("select PREF_CENTRO from PREFIJOS where TIDO_COD = 11 and PREF_PRE = 'MED'"))
                  .toString(),
              QStringLiteral("02"));
}

TEST_F(ProgramaContable, AlEntrarElPeriodoDeTrabajoEsElGuardadoConElUsuario)
{
    // Written before login, since the period is expected to be taken from the user's row on
    // entering.
    loc.exec(loc.companyPath(), QStringLiteral("update USUARIO set USER_ANOCNT = '2026', USER_PERCNT = 10 where USER_COD = 'ADMIN'"));
    Tfprincipal *w = login();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(fdmcnt, nullptr);
    EXPECT_EQ(fdmcnt->ano_contable, QStringLiteral("2026"));
    EXPECT_EQ(fdmcnt->periodo_contable, 10);
    QString fecha;
    fdmcnt->compone_fecha(31, fecha);
    // Period 10 of 2026 is expected to give month 11, and day 31 comes down to 30, November's last
    // day.
    EXPECT_EQ(fecha, QStringLiteral("20261130"));
}

}  // namespace
