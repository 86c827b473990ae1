// Access rights and the main window's menus, buttons, maintenance menu and minimum/maximum panel,
// driven through the real program.

#include "shell/bloqueo.h"
#include "shell/menumant.h"
#include "shell/minymax.h"
#include "reports/rngcompara.h"
#include "shell/pantallas.h"
#include "shell/reportes.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/statusline.h"
#include "support/programatest.h"

#include "platform/db/decimal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Screens of areas not in this build stand in as plain widgets named after their class.
const QStringList kPantallasDePrueba = {"Tfentrada", "Tfbuscentrada", "TFSalidas", "Tfbuscsalida", "Tftraslado",
                                        "Tfbusctraslado", "TFGrupinve", "TFMarcas"};

// Tests log in as a chosen user, trigger menu actions or buttons of the main window, and then
// check which screens opened and which messages were recorded. Screens come from a shared
// registry, where plain widgets are entered for each test and taken out after it, and a screen is
// recognised by its object name. Rights are rows in the company database, which a test writes
// before it logs in. The longest test stores its own stock, replaces the report display with a
// handler that keeps the rows, and compares them with a separate query. The keyboard tests show
// and activate the window first, because key presses depend on focus.
class MenuTest : public ProgramaTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the widgets are registered before a test body logs in,
        // so the menus find these classes when the window is built.
        ProgramaTest::SetUp();
        for (const QString &clase : kPantallasDePrueba)
            RegistroPantallas::instancia().registrar(clase, [clase](QWidget *parent) {
                // The lambda holds its own copy of the class name, because it runs long after the
                // loop variable has gone. The parent passed in takes ownership of the widget, as
                // usual in Qt.
                auto *w = new QWidget(parent);
                // abiertas() reports object names, so without this line an opened widget could not
                // be told from another.
                w->setObjectName(clase);
                return w;
            });
    }
    void TearDown() override
    {
        // The base class tears down first and the classes leave the registry afterwards. The
        // registry is a single shared instance, so entries left in it would be seen by later tests
        // in the same process.
        ProgramaTest::TearDown();
        for (const QString &clase : kPantallasDePrueba)
            RegistroPantallas::instancia().quitar(clase);
    }
    // Object names of the screens in the MDI area, in the order they were created, which is the
    // default order of subWindowList(). Tests can therefore compare whole lists. Hidden subwindows
    // are listed too, so a test that cares about visibility must check it separately.
    QStringList abiertas(Tfprincipal *w) const
    {
        QStringList nombres;
        for (QMdiSubWindow *s : w->mdi()->subWindowList())
            if (s->widget())
                nombres << s->widget()->objectName();
        return nombres;
    }
    // Sets one INVENTARIO right for a user, "S" to grant or "N" to refuse. The row is matched on
    // user, module and option, so a right the demo data already has is overwritten, not
    // duplicated.
    void derecho(const QString &usuario, int opcion, const char *si)
    {
        loc.exec(loc.companyPath(),
                 "update or insert into acceso_usuario (user_cod, acus_modulo, acus_opcion, acus_si) values (?, 'INVENTARIO', ?, ?) "
                 "matching (user_cod, acus_modulo, acus_opcion)",
                 {usuario, opcion, QString::fromLatin1(si)});
    }
};

TEST_F(MenuTest, ARefusedRegisterOpensItsSearchAndSaysWhy)
{
    // BODEGUERO has 11 (entry search) but not 10; 21 but 20 is "N"; neither 30 nor 31. A register he
    // may not use opens its search under the search's own right, and the status line says why.
    const struct {
        const char *accion;
        QStringList abiertas;
        // rechazos counts refusal dialogs and aviso says whether the status line carries the
        // notice. They exclude each other in this table: falling back to the search gives only the
        // notice, and a full refusal gives only the dialog.
        int rechazos;
        bool aviso;
    } casos[] = {
        {"RegistrarEntradas", {"Tfbuscentrada"}, 0, true},
        {"RegistrarSalidas", {"Tfbuscsalida"}, 0, true},
        {"RealizarTraslados", {}, 1, false},
        {"BusquedaEntradas", {"Tfbuscentrada"}, 0, false},
        {"ConsultarTraslado", {}, 1, false},
    };
    for (const auto &c : casos) {
        // Each case logs in again, and the expected values rely on starting clean: the fourth case
        // expects 0 refusals right after the third expects 1.
        Tfprincipal *w = login(QStringLiteral("BODEGUERO"));
        QAction *a = w->accion(QString::fromLatin1(c.accion));
        ASSERT_NE(a, nullptr) << c.accion;
        // The entry stays enabled even for a user without the right, since rights are checked when
        // it is triggered and not by greying the menu.
        EXPECT_TRUE(a->isEnabled()) << c.accion;
        a->trigger();
        EXPECT_EQ(abiertas(w), c.abiertas) << c.accion;
        EXPECT_EQ(informationTexts().count(kAccesoNoPermitido), c.rechazos) << c.accion;
        ASSERT_NE(w->statusLine(), nullptr);
        EXPECT_EQ(w->statusLine()->text().contains(kRegistroNoPermitido), c.aviso)
            << c.accion << ": " << w->statusLine()->text().toStdString();
        EXPECT_FALSE(w->cerrada()) << "a refusal leaves the main window as it was";
    }
}

TEST_F(MenuTest, ARefusingRowIsLikeAMissingRow)
{
    // Option 10 has no row for this user and 11 now says "N", so both the register and the search
    // it would fall back to are refused.
    derecho(QStringLiteral("BODEGUERO"), 11, "N");
    Tfprincipal *w = login(QStringLiteral("BODEGUERO"));
    w->accion(QStringLiteral("RegistrarEntradas"))->trigger();
    EXPECT_TRUE(abiertas(w).isEmpty()) << "neither the register nor its search";
    // Comparing the whole list also proves that the refusal is shown once, although neither of the
    // two screens could be opened.
    EXPECT_EQ(informationTexts(), QStringList{kAccesoNoPermitido});
    EXPECT_FALSE(fdm->valide_acceso(QStringLiteral("INVENTARIO"), 11));
    EXPECT_TRUE(fdm->valide_acceso(QStringLiteral("INVENTARIO"), 21));
    EXPECT_FALSE(fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 21)) << "rights are per module";
    // The session is BODEGUERO's in both calls. Option 21 is accepted with his own name and
    // refused with ADMIN's, so the answer depends on the user passed in and not only on the
    // session's right.
    EXPECT_TRUE(fdm->acceso_editacomproba(QStringLiteral("BODEGUERO"), QStringLiteral("INVENTARIO"), 21));
    EXPECT_FALSE(fdm->acceso_editacomproba(QStringLiteral("ADMIN"), QStringLiteral("INVENTARIO"), 21));
}

TEST_F(MenuTest, AdministratorWithoutRowsReachesEverything)
{
    // Precondition of the test: with no rows at all, whatever opens below is due to being
    // administrator and not to a granted right.
    ASSERT_EQ(loc.value(loc.companyPath(), "select count(*) from acceso_usuario where user_cod = 'ADMIN'").toInt(), 0);
    Tfprincipal *w = login();
    for (const char *a : {"RegistrarEntradas", "RegistrarSalidas", "RealizarTraslados"})
        w->accion(QString::fromLatin1(a))->trigger();
    // The registers themselves open, not their searches, and they are listed in the order they
    // were triggered.
    EXPECT_EQ(abiertas(w), (QStringList{"Tfentrada", "TFSalidas", "Tftraslado"}));
    w->accion(QStringLiteral("MantBloqueo"))->trigger();
    // trigger() has already returned while the modal dialog still exists, so the test can find it
    // among the window's children and close it with reject().
    auto *bloqueo = w->findChild<Tfbloqueo *>();
    ASSERT_NE(bloqueo, nullptr);
    EXPECT_TRUE(bloqueo->isModal());
    bloqueo->reject();
    EXPECT_TRUE(dialogs.calls().isEmpty());
    // Unlike BODEGUERO in the previous test, the administrator is accepted for another user's
    // name, and in another module.
    EXPECT_TRUE(fdm->acceso_editacomproba(QStringLiteral("BODEGUERO"), QStringLiteral("CONTABILIDAD"), 31));
}

TEST_F(MenuTest, InventoryLockIsForAdministratorsOnlyAndOthersGetNothing)
{
    Tfprincipal *w = login(QStringLiteral("BODEGUERO"));
    w->accion(QStringLiteral("MantBloqueo"))->trigger();
    // This refusal is silent: neither the dialog nor the usual access message appears.
    EXPECT_EQ(w->findChild<Tfbloqueo *>(), nullptr);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(MenuTest, EntriesOfScreensNotInTheProgramAreDisabledUntilTheyLand)
{
    Tfprincipal *w = login();
    QAction *comparativo = w->accion(QStringLiteral("InfComparativo"));
    ASSERT_NE(comparativo, nullptr);
    EXPECT_TRUE(comparativo->isEnabled());
    EXPECT_FALSE(w->accion(QStringLiteral("AyudaContenido"))->isEnabled());
    EXPECT_TRUE(w->accion(QStringLiteral("Salir"))->isEnabled());
    // A screen taken out of the program greys its entry; registered again, the entry comes alive.
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfrngcompara"));
    w->actualice_menus();
    EXPECT_FALSE(comparativo->isEnabled());
    // Registering it again also puts the shared registry back as it was for the tests that follow.
    registre_pantalla<Tfrngcompara>("Tfrngcompara");
    w->actualice_menus();
    EXPECT_TRUE(comparativo->isEnabled());
}

TEST_F(MenuTest, CaptionsShortcutsAndButtons)
{
    Tfprincipal *w = login();
    const struct {
        // An empty atajo means the action has no shortcut, because an empty key sequence converts
        // to an empty string. Captions hold accented letters and are read as UTF-8.
        const char *nombre, *titulo, *atajo;
    } casos[] = {
        {"Salir", "&Salir", "Ctrl+S"},
        {"BusquedaArticulos", "&Búsqueda artículos", "Ctrl+F2"},
        {"VerMovimiento", "&Ver movimiento", "Shift+F9"},
        {"BusquedaEntradas", "&Busqueda de entradas", "Shift+F1"},
        {"BusquedaReservas", "Busqueda &reservas", "Shift+F7"},
        {"RealizarAjustes", "Realizar aj&ustes a mercancia", ""},
        {"VentanaMensaje", "Mensaje", "Ctrl+M"},
        {"InfABC", "ABC del in&ventario", ""},
    };
    for (const auto &c : casos) {
        QAction *a = w->accion(QString::fromLatin1(c.nombre));
        ASSERT_NE(a, nullptr) << c.nombre;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(c.atajo)) << c.nombre;
    }
    const char *izquierdos[] = {"Artíc&ulos", "E&ntradas", "&Salidas", "Tras&lados", "A&justes", "&Ensambles",
                                "Desensam&bles", "Reser&vas", "&Orden Inventario", "&Cambiar costo",
                                "Orden &Producción", "&Mantenimiento ", "In&formes"};
    QStringList titulos;
    // The buttons are walked in the order of botones_panel_izquierdo(), so the comparison below
    // checks the number and order of the entries as well as each caption, including the trailing
    // space in "&Mantenimiento ".
    for (const OpcionMenu &o : botones_panel_izquierdo())
        titulos << w->boton(o.nombre)->text();
    QStringList esperados;
    for (const char *t : izquierdos)
        esperados << QString::fromUtf8(t);
    EXPECT_EQ(titulos, esperados);
}

TEST_F(MenuTest, ShortcutKeyOpensTheEntrySearch)
{
    Tfprincipal *w = login();
    w->show();
    w->activateWindow();
    // Qt delivers shortcuts only to the active window, so the key press has to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(abiertas(w), QStringList{"Tfbuscentrada"});
}

TEST_F(MenuTest, ExportIsUnderMaintenance)
{
    Tfprincipal *w = login();
    w->accion(QStringLiteral("MantExportar"))->trigger();
    // The administrator passes the rights check and so reaches the maintenance notice.
    EXPECT_EQ(informationTexts(), QStringList{kEnMantenimiento});
    // Without the right the refusal comes first.
    w = login(QStringLiteral("BODEGUERO"));
    w->accion(QStringLiteral("MantExportar"))->trigger();
    EXPECT_EQ(informationTexts(), QStringList{kAccesoNoPermitido});
}

TEST_F(MenuTest, MaintenanceMenuStaysOpenOnARefusal)
{
    // With this right BtGrupos opens its screen below, while BtMarcas is still refused, so one
    // login covers both outcomes.
    derecho(QStringLiteral("BODEGUERO"), 130, "S");
    Tfprincipal *w = login(QStringLiteral("BODEGUERO"));
    w->boton(QStringLiteral("BtMantenimiento"))->click();
    auto *menu = w->findChild<TFMenumant *>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->subWindow()->size(), QSize(TFMenumant::Ancho, TFMenumant::Alto));
    EXPECT_EQ(menu->subWindow()->x(), 1);
    // Granted: the screen opens and the menu stays.
    menu->boton(QStringLiteral("BtGrupos"))->click();
    EXPECT_TRUE(abiertas(w).contains(QStringLiteral("TFGrupinve")));
    EXPECT_TRUE(abiertas(w).contains(QStringLiteral("TFMenumant")));
    // Refused: the message, and the menu stays where the clerk was working.
    menu->boton(QStringLiteral("BtMarcas"))->click();
    // A widget closed with deleteLater() would still be found here, since no event loop has run.
    // Forcing the pending deletions shows that the menu really survives the refusal.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(informationTexts(), QStringList{kAccesoNoPermitido});
    EXPECT_TRUE(abiertas(w).contains(QStringLiteral("TFMenumant")));
    EXPECT_FALSE(menu->isHidden());
    // abiertas() also lists hidden subwindows, so the menu and its frame are each checked for
    // being hidden.
    EXPECT_FALSE(menu->subWindow()->isHidden());
    EXPECT_FALSE(abiertas(w).contains(QStringLiteral("TFMarcas")));
}

TEST_F(MenuTest, MinAndMaxCoversEverythingWhenTheBoxesAreEmpty)
{
    // The real stock procedure over the demo company, plus an item of a family of its own with a
    // known minimum and stock in two warehouses, and a family without items.
    const QString empresa = loc.companyPath();
    loc.exec(empresa, "update or insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values (?, ?) matching (FAIN_COD)",
             {QStringLiteral("05"), QStringLiteral("PRUEBA")});
    // Family 06 never gets an item; the last part of the test uses it to obtain an empty result.
    loc.exec(empresa, "update or insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values (?, ?) matching (FAIN_COD)",
             {QStringLiteral("06"), QStringLiteral("SIN ARTICULOS")});
    loc.exec(empresa, "update or insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values (?, ?, ?) "
                      "matching (FAIN_COD, GRIN_COD)",
             {QStringLiteral("05"), QStringLiteral("001"), QStringLiteral("PRUEBA")});
    loc.exec(empresa, "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ARTI_MIN, ARTI_MAX, ARTI_EXIST) "
                      "values (?, ?, 'UND', '05', '001', 10, 100, 'B')",
             {QStringLiteral("JAB05"), QStringLiteral("JABON DE PRUEBA")});
    int linea = 0;
    // One warehouse falls below the item's minimum of 10 and the other above its maximum of 100,
    // so shortage and excess are both exercised. The line number goes 1, 2 through the
    // pre-increment.
    for (const auto &[bodega, cantidad] : {std::pair{"02", 4}, std::pair{"03", 150}})
        loc.exec(empresa, "execute procedure GRABE_MOVIMIENTO 11, 990001, ?, 'JAB05', ?, null, null, null, ?, ?, 1000, 1000, 'C'",
                 {++linea, QString::fromLatin1(bodega), QDate(2026, 12, 1), cantidad});
    // What the procedure is to cover: every stock-controlled, active item in every warehouse where it
    // has a balance or a stand with a minimum or maximum, by family and warehouse range.
    auto esperadas = [&](const char *famDesde, const char *famHasta, const char *bodDesde, const char *bodHasta) {
        // The union drops duplicates, so an item with both a balance and a stand in the same
        // warehouse counts once. Null flags count as 'B' and 'A', which keeps those items in.
        return loc.value(empresa,
                         "select count(*) from (select ARTI_COD, BODE_COD from SALDOS_BODEGA union "
                         "select ARTI_COD, STAND_BODEGA from STANDS where STAND_MIN > 0 or STAND_MAX > 0) p "
                         "join ARTICULO a on a.ARTI_COD = p.ARTI_COD "
                         "where coalesce(a.ARTI_EXIST, 'B') <> 'N' and coalesce(a.ESAR_COD, 'A') <> 'I' "
                         "and a.FAIN_COD between ? and ? and p.BODE_COD between ? and ?",
                         {QString::fromLatin1(famDesde), QString::fromLatin1(famHasta), QString::fromLatin1(bodDesde),
                          QString::fromLatin1(bodHasta)})
            .toInt();
    };
    // Counted after families 05 and 06 are stored, so both are included.
    const int familias = loc.value(empresa, "select count(*) from FAMILIA_INVENTARIO").toInt();
    Tfprincipal *w = login();
    // The start installs the report's preview; the test keeps each report's rows instead (after it).
    int reportes = 0;
    QList<QVariantMap> filas;
    instale_reportes([&](print::ReportJob &, std::shared_ptr<const print::Pages> paginas, QWidget *, LecturaReporte *lectura) {
        ASSERT_NE(lectura, nullptr);
        // The rows are read in the background; waiting for the end makes rowCount() below cover
        // the whole report.
        lectura->espere_fin();
        ++reportes;
        // Only the latest report's rows are kept. A run that produces no report leaves the
        // previous rows in place, which is why reportes is counted separately.
        filas.clear();
        // The pages are taken back to their layout to reach the data rows instead of rendered
        // text.
        const auto *layout = dynamic_cast<const report::Layout *>(paginas.get());
        ASSERT_NE(layout, nullptr);
        const report::Report &r = layout->report();
        for (int i = 0; i < r.rowCount(); ++i) {
            QVariantMap fila;
            // Values are stored by column name, so the checks do not depend on column order.
            for (int c = 0; c < r.columns().size(); ++c)
                fila.insert(r.columns()[c], r.value(i, c));
            filas << fila;
        }
    });
    w->boton(QStringLiteral("BtMinyMax"))->click();
    PanelMinYMax *p = w->panelMinYMax();
    // isVisible() also requires the parent windows to be on screen, while isHidden() looks at the
    // panel's own state, so the second half holds even if the main window was never shown.
    ASSERT_TRUE(p->isVisible() || !p->isHidden());
    EXPECT_EQ(p->CbFamiliaDesde->count(), familias + 1);   // the empty choice and every family
    p->BtCalcular->click();
    // Empty boxes stand for the widest range, the same bounds that the title shows as 0...zz.
    ASSERT_EQ(filas.size(), esperadas("0", "zz", "00", "zz"));
    int propias = 0;
    for (const QVariantMap &f : filas) {
        if (f.value("CODIGO").toString() != QLatin1String("JAB05"))
            continue;
        ++propias;
        // Warehouse 02 holds 4, so 10 - 4 = 6 are missing and nothing is in excess. Warehouse 03
        // holds 150, so nothing is missing and 150 - 100 = 50 are in excess.
        const bool corta = f.value("CODBOD").toString() == QLatin1String("02");
        EXPECT_EQ(f.value("CANT").value<db::Decimal>(), db::Decimal(corta ? 4 : 150));
        EXPECT_EQ(f.value("FALTANTE").value<db::Decimal>(), db::Decimal(corta ? 6 : 0));
        EXPECT_EQ(f.value("EXCEDENTE").value<db::Decimal>(), db::Decimal(corta ? 0 : 50));
    }
    EXPECT_EQ(propias, 2);
    EXPECT_EQ(p->titulo, QStringLiteral("Mínimos y máximos, Fam: 0...zz Grp: 0...zz a:2026/12/12"));
    EXPECT_EQ(p->usuario_reporte, QStringLiteral("Impreso por:ADMIN"));
    EXPECT_EQ(p->version_reporte, QStringLiteral("Velquor versión 2013"));
    EXPECT_EQ(p->nombre_compania, QStringLiteral("DISTRIBUIDORA LA MONTAÑA S.A.S."));
    EXPECT_EQ(reportes, 1);
    EXPECT_TRUE(p->isHidden());

    // A family range and a warehouse range reach the procedure and the filter.
    w->boton(QStringLiteral("BtMinyMax"))->click();
    // The choice is found by the code stored with the entry, not by its visible text.
    p->CbFamiliaDesde->setCurrentIndex(p->CbFamiliaDesde->findData(QStringLiteral("05")));
    p->CbFamiliaHasta->setCurrentIndex(p->CbFamiliaHasta->findData(QStringLiteral("10")));
    p->CbBodegaDesde->setCurrentIndex(p->CbBodegaDesde->findData(QStringLiteral("02")));
    p->CbBodegaHasta->setCurrentIndex(p->CbBodegaHasta->findData(QStringLiteral("03")));
    p->BtCalcular->click();
    ASSERT_EQ(filas.size(), esperadas("05", "10", "02", "03"));
    ASSERT_FALSE(filas.isEmpty());
    EXPECT_EQ(filas[0].value("CODIGO").toString(), QStringLiteral("JAB05"));   // family 05 sorts first
    EXPECT_EQ(filas[0].value("CODBOD").toString(), QStringLiteral("02"));
    for (const QVariantMap &f : filas) {
        const QString bodega = f.value("CODBOD").toString();
        // Codes are compared as text, which follows numeric order here because they have two
        // digits.
        EXPECT_TRUE(bodega >= QLatin1String("02") && bodega <= QLatin1String("03")) << bodega.toStdString();
    }
    EXPECT_EQ(p->titulo, QStringLiteral("Mínimos y máximos, Fam: 05...10 Grp: 0...zz a:2026/12/12"));

    // No rows (a family without items): the message and no report; the panel stays with the
    // choices made, for the user to change them.
    w->boton(QStringLiteral("BtMinyMax"))->click();
    p->CbFamiliaDesde->setCurrentIndex(p->CbFamiliaDesde->findData(QStringLiteral("06")));
    p->CbFamiliaHasta->setCurrentIndex(p->CbFamiliaHasta->findData(QStringLiteral("06")));
    p->CbBodegaDesde->setCurrentIndex(p->CbBodegaDesde->findData(QStringLiteral("02")));
    p->BtCalcular->click();
    EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("No hay datos que cumplan con los rangos indicados.")});
    // Still 2, the count from the two earlier runs, so the empty result never reached the report
    // handler.
    EXPECT_EQ(reportes, 2);
    EXPECT_FALSE(p->isHidden());
    EXPECT_EQ(p->CbFamiliaDesde->currentData().toString(), QStringLiteral("06"));
    EXPECT_EQ(p->CbFamiliaHasta->currentData().toString(), QStringLiteral("06"));
    EXPECT_EQ(p->CbBodegaDesde->currentData().toString(), QStringLiteral("02"));
    EXPECT_TRUE(p->BtCalcular->isEnabled());
    p->BtCancelar->click();
    EXPECT_TRUE(p->isHidden());
    // The lambda given to instale_reportes refers to this test's local variables, so no static
    // handler may outlive the test holding it.
    PanelMinYMax::setMostrarReporte({});
    ui::DataGrid::setPrintHandler({});
}

TEST_F(MenuTest, MinAndMaxNeedsItsRight)
{
    derecho(QStringLiteral("BODEGUERO"), 142, "N");
    Tfprincipal *w = login(QStringLiteral("BODEGUERO"));
    w->boton(QStringLiteral("BtMinyMax"))->click();
    // The panel object exists even when access is refused; only its hidden state tells the
    // outcome.
    EXPECT_TRUE(w->panelMinYMax()->isHidden());
    EXPECT_EQ(informationTexts(), QStringList{kAccesoNoPermitido});
}

// The quick buttons carry no letter: with no screen open, Tab reaches them and Space presses one.
// A screen open keeps Tab among its own boxes.
TEST_F(MenuTest, TheQuickButtonsAreReachedByTab)
{
    Tfprincipal *w = login();
    QPushButton *minymax = w->boton(QStringLiteral("BtMinyMax"));
    ASSERT_NE(minymax, nullptr);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QWidget *foco = nullptr;
    // Tab is pressed until the button has focus, at most 8 times, so the exact tab order may
    // change a little without breaking the test.
    for (int i = 0; i < 8 && foco != minymax; ++i) {
        // With no focused widget the key goes to the main window, which lets the first Tab start
        // from nothing.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Tab);
        foco = QApplication::focusWidget();
    }
    ASSERT_EQ(foco, minymax);
    QTest::keyClick(minymax, Qt::Key_Space);
    EXPECT_FALSE(w->panelMinYMax()->isHidden());
    // The panel is closed first so that the second half starts with only the search screen open.
    w->panelMinYMax()->BtCancelar->click();

    QTest::keyClick(w, Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_EQ(abiertas(w), QStringList{"Tfbuscentrada"});
    QMdiSubWindow *busqueda = w->mdi()->subWindowList().value(0);
    ASSERT_TRUE(busqueda->isAncestorOf(QApplication::focusWidget()));
    // Focus is checked after every Tab, so leaving the screen is caught at once, even if a later
    // Tab would have brought it back.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(busqueda->isAncestorOf(QApplication::focusWidget())) << "Tab " << i + 1 << " left the screen";
    }
}

TEST_F(MenuTest, ConfigurationReloadOnCtrlF1)
{
    Tfprincipal *w = login();
    // The value is changed directly in the database, behind the loaded configuration. That is why
    // the next check still reads 2, and only Ctrl+F1 brings in the 9.
    loc.exec(loc.companyPath(), "update configuracion set conf_valor = '9' where conf_propiedad = 'DURACION DE LAS BUSQUEDAS'");
    EXPECT_EQ(fdm->configuracion("GENERAL", "GENERAL", "DURACION DE LAS BUSQUEDAS"), QStringLiteral("2"));
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(fdm->configuracion("GENERAL", "GENERAL", "DURACION DE LAS BUSQUEDAS"), QStringLiteral("9"));
    EXPECT_EQ(w->TmMensajes->interval(), 10000);
    // The reload must leave the message timer running as well as set its interval.
    EXPECT_TRUE(w->TmMensajes->isActive());
}

}  // namespace
