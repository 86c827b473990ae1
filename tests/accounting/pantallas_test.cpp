// The chart screens and pickers (local and NIIF) and the cost-centre tree, driven with keys.

#include "fixture.h"

#include "accounting/centros.h"
#include "accounting/cuentas.h"
#include "accounting/pantallas_contabilidad.h"
#include "accounting/puc.h"
#include "parties/gruprov.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/pantallamaestra.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Opens the account charts, the cost-centre tree and the supplier groups' grid as real windows,
// sends them keys and clicks, and checks what the user would see and what the database holds
// afterwards. Values travel through the shared `cnt` and `dm` objects, so a test fills a search
// text, a right or the modal flag before the step that reads it. Answers and picker handlers are
// also queued before the key or call that needs them. Windows delete themselves on closing, so the
// tests hold them in a QPointer and accept either a null pointer or a hidden window as closed.
class PantallasContables : public PantallasContabilidadTest {
protected:
    // A user without the administrator's pass, with the accounting options given.
    void sin_administrador(const QList<int> &opciones)
    {
        // Rights are only added here. A row granted by an earlier call stays, so passing an empty
        // list after {1} would not take option 1 away. The matching clause lets {1, 2} follow {1}
        // without a duplicate row.
        dm.usuario_administrador = false;
        for (int o : opciones)
            exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                                "values ('ADMIN', 'CONTABILIDAD', ?, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
                 {o});
    }
    // Shows a new screen and waits until its window is active, because key and focus checks need
    // that. The returned object dies after close(), so keep it in a QPointer.
    template <typename T>
    T *abra(bool modal = false)
    {
        // Written on each call, before the screen is created, so a selector opened with true does
        // not pass its mode on to the next plain opening.
        dm.seleccion_modal = modal;
        T *w = ui::ScreenBase::create<T>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QApplication::setActiveWindow(w);
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    static QString actual(PlanCuentas *p) { return p->QBusccuentas->text(QStringLiteral("CUEN_COD")); }
    static QStringList codigos(PlanCuentas *p)
    {
        // Keeps the order of the data set, which the tests rely on when they look at first() or
        // compare whole lists.
        QStringList c;
        for (int i = 0; i < p->QBusccuentas->recordCount(); ++i)
            c << p->QBusccuentas->rowValues(i).value(p->QBusccuentas->fieldIndex(QStringLiteral("CUEN_COD"))).toString();
        return c;
    }
};

TEST_F(PantallasContables, ElPlanLocalSeAbrePosicionadoEnElCodigoDado)
{
    // Must be set before the screen is created. The opening consumes it, as the check for an empty
    // text below shows.
    cnt.texto_busqueda_cuenta = QStringLiteral("1105");
    QPointer<Tfcuentas> p = abra<Tfcuentas>();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Mantenimiento de cuentas"));
    EXPECT_EQ(actual(p), QStringLiteral("1105"));
    EXPECT_TRUE(cnt.texto_busqueda_cuenta.isEmpty());
    // A beginning of a code positions on the first code from it on.
    p->close();
    cnt.texto_busqueda_cuenta = QStringLiteral("14350");
    p = abra<Tfcuentas>();
    EXPECT_EQ(actual(p), QStringLiteral("143505"));
}

TEST_F(PantallasContables, LaBusquedaDelPlanLocalUsaElCampoYLaPosicionElegidos)
{
    QPointer<Tfcuentas> p = abra<Tfcuentas>();
    // By name from "CAJA" on, ordered by name.
    QTest::keyClicks(p->EdBuscar, QStringLiteral("CAJA"));
    p->BtBuscar->click();
    QStringList c = codigos(p);
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c.first(), QStringLiteral("1105"));
    EXPECT_FALSE(c.contains(QStringLiteral("1")));   // "ACTIVO" sorts before "CAJA"
    // Anywhere in the name.
    p->CbCualquiera->setChecked(true);
    p->EdBuscar->setText(QStringLiteral("INVENTARIO"));
    p->BtBuscar->click();
    c = codigos(p);
    EXPECT_TRUE(c.contains(QStringLiteral("1465")));
    EXPECT_TRUE(c.contains(QStringLiteral("529905")));
    EXPECT_FALSE(c.contains(QStringLiteral("1105")));
    // A quote is a character to look for, not SQL.
    p->EdBuscar->setText(QStringLiteral("' or 1=1 --"));
    p->BtBuscar->click();
    // Both checks are needed: text spliced into the SQL could bring back every account or raise a
    // syntax error, and an empty list with no error rules out the two.
    EXPECT_TRUE(codigos(p).isEmpty());
    EXPECT_TRUE(errors().isEmpty());
    // Neither case nor accents count: "cája" finds what "CAJA" finds.
    QStringList caja;
    // The expected codes come straight from the table in name order, so the comparison below
    // covers the order of the rows as well as which ones are found.
    for (const db::Row &r : admin.select(QStringLiteral("select CUEN_COD from CUENTAS where CUEN_NOM like '%CAJA%' order by CUEN_NOM")))
        caja << r.text(0);
    // Makes sure the expected list is not empty; otherwise a search that finds nothing would pass
    // the comparison.
    ASSERT_TRUE(caja.contains(QStringLiteral("1105")));
    p->EdBuscar->setText(QStringLiteral("cája"));
    p->BtBuscar->click();
    EXPECT_EQ(codigos(p), caja);
    // "%" and "_" are characters to look for, which no account name holds.
    for (const QString &comodin : {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("CAJ_")}) {
        // As a pattern "%" would match each name and "CAJ_" would match "CAJA", so an empty result
        // shows that they were taken literally.
        p->EdBuscar->setText(comodin);
        p->BtBuscar->click();
        EXPECT_TRUE(codigos(p).isEmpty()) << comodin.toStdString();
    }
    EXPECT_TRUE(errors().isEmpty());
    // By code from 5 on.
    p->RbCodigo->setChecked(true);
    // Still checked from the searches above. Left on, "5" would also match codes such as 1105,
    // which sorts before "5".
    p->CbCualquiera->setChecked(false);
    p->EdBuscar->setText(QStringLiteral("5"));
    p->BtBuscar->click();
    EXPECT_EQ(codigos(p).first(), QStringLiteral("5"));
}

TEST_F(PantallasContables, ComoSelectorDevuelveLaCuentaConEnterYNadaConEsc)
{
    // Esc: no choice, the hand-off field as it was.
    cnt.cuenta_seleccionada = QStringLiteral("previa");
    // The handler is registered first because seleccione_cuenta does not return until the picker
    // has been answered; nothing after the call could press a key in it.
    cuando_aparezca<Tfcuentas>([](Tfcuentas *p) { QTest::keyClick(p->DgCuentas, Qt::Key_Escape); });
    QString cuenta;
    EXPECT_FALSE(validador_cuentas()->seleccione_cuenta(false, QStringLiteral("2205"), cuenta, true));
    EXPECT_EQ(cnt.cuenta_seleccionada, QStringLiteral("previa"));
    cnt.cuenta_seleccionada.clear();

    // Enter on the account the picker opened on; the buttons the caller hid stay hidden.
    bool ocultos = false;
    cuando_aparezca<Tfcuentas>([&](Tfcuentas *p) {
        // Read while the picker is open, since it is gone once the call returns. As `ocultos`
        // starts false, the later check also proves that this handler ran.
        ocultos = p->BtModificar->isHidden() && p->BtNueva->isHidden() && p->BtEliminar->isHidden();
        // The picker opens on 2205 and Down moves to the next code, 220505, which is the one Enter
        // hands back.
        QTest::keyClick(p->DgCuentas, Qt::Key_Down);
        QTest::keyClick(p->DgCuentas, Qt::Key_Return);
    });
    EXPECT_TRUE(validador_cuentas()->seleccione_cuenta(false, QStringLiteral("2205"), cuenta, true));
    EXPECT_EQ(cuenta, QStringLiteral("220505"));
    EXPECT_TRUE(ocultos);
    // The chosen code comes back through the `cuenta` argument, and the hand-off field is left
    // empty after a successful choice.
    EXPECT_TRUE(cnt.cuenta_seleccionada.isEmpty());
}

TEST_F(PantallasContables, UnaCuentaConMovimientosNoSeBorraYLasDemasSiConPermiso)
{
    // A consecutive far from the generator's, and a number of its own: the demo's vouchers take the first ones.
    exec(QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) values "
                        "(900001, 'CG', '0000', '900001', '20261201')"));
    // A single detail line on 110505 is enough for the deletion to be refused, with a message and
    // no question.
    exec(QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO) values (900001, 1, '110505', 10)"));
    cnt.texto_busqueda_cuenta = QStringLiteral("110505");
    QPointer<Tfcuentas> p = abra<Tfcuentas>();
    QTest::keyClick(p->DgCuentas, Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La cuenta '110505' ya tiene movimientos y no puede ser eliminada.")});
    // The next one, answered Yes, goes.
    QTest::keyClick(p->DgCuentas, Qt::Key_Down);
    // An ASSERT, because the next F3 deletes whichever account is current; the test must stop if
    // Down landed elsewhere.
    ASSERT_EQ(actual(p), QStringLiteral("110510"));
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(p->DgCuentas, Qt::Key_F3);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Desea borrar definitivamente la cuenta 110510 ?"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CUENTAS where CUEN_COD = '110510'")), 0);
    // The row must leave the open list too, not only the table.
    EXPECT_FALSE(codigos(p).contains(QStringLiteral("110510")));
    // Without the chart's option nothing is asked and nothing goes.
    sin_administrador({});
    // infos() is compared as a whole list, so the earlier refusal has to be dropped before the
    // next one is checked.
    dialogs.clear();
    p->QBusccuentas->locate(QStringLiteral("CUEN_COD"), QStringLiteral("1110"));
    QTest::keyClick(p->DgCuentas, Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CUENTAS where CUEN_COD = '1110'")), 1);
}

TEST_F(PantallasContables, ElPlanNiifMuestraLasActivasYSePosicionaEnElCodigoExacto)
{
    exec(QStringLiteral("update CUENTAS_NIIF set CUEN_ACTIVA = 'N' where CUEN_COD = '110505'"));
    cnt.texto_busqueda_cuenta = QStringLiteral("1105");
    QPointer<Tfcuentasniif> p = abra<Tfcuentasniif>();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Mantenimiento de cuentas NIIF"));
    EXPECT_FALSE(codigos(p).contains(QStringLiteral("110505")));
    EXPECT_EQ(actual(p), QStringLiteral("1105"));
    p->close();
    // Only an exact code positions.
    cnt.texto_busqueda_cuenta = QStringLiteral("14350");
    p = abra<Tfcuentasniif>();
    // No account has the code 14350, so the screen stays on its first row, 1. The local chart
    // given the same text moves on to 143505.
    EXPECT_EQ(actual(p), QStringLiteral("1"));
    // Searching ignores letter case and, unless asked, leaves the inactive ones out.
    p->CbCualquiera->setChecked(true);
    p->EdBuscar->setText(QStringLiteral("caja"));
    p->BtBuscar->click();
    EXPECT_EQ(codigos(p), QStringList{QStringLiteral("1105")});
    // The click alone runs the search again; BtBuscar is not pressed. That adds 110505, made
    // inactive at the start of the test.
    p->CbInactivas->click();
    EXPECT_EQ(codigos(p), (QStringList{QStringLiteral("1105"), QStringLiteral("110505")}));
    // The inactive account in red; an account code of four digits in size 8, its name bold.
    QAbstractItemModel *m = p->DgCuentas->model();
    ASSERT_EQ(m->rowCount(), 2);
    const int nombre = p->DgCuentas->columnOf(QStringLiteral("CUEN_NOM"));
    for (int f = 0; f < 2; ++f) {
        const bool inactiva = m->index(f, 0).data().toString() == QLatin1String("110505");
        // Comparing the two booleans checks both directions: 110505 must be red and 1105 must not
        // be.
        EXPECT_EQ(m->index(f, 0).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red), inactiva);
        const QFont letra = m->index(f, 0).data(Qt::FontRole).value<QFont>();
        EXPECT_EQ(letra.pointSize(), 8);
        EXPECT_FALSE(letra.bold());
        EXPECT_TRUE(m->index(f, nombre).data(Qt::FontRole).value<QFont>().bold());
    }
    // "Habilitar filtros" shows the filter row.
    p->CbFiltros->setChecked(true);
    EXPECT_TRUE(p->findChild<FilaFiltros *>()->isVisible());
}

TEST_F(PantallasContables, ElPlanNiifPideSusOpciones)
{
    sin_administrador({});
    // Opened without abra, which expects the window to become active, while this one closes by
    // itself when the right is lacking.
    QPointer<Tfcuentasniif> p = ui::ScreenBase::create<Tfcuentasniif>();
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->show();
    QTRY_VERIFY(p.isNull() || !p->isVisible());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    // With option 1 it opens; deleting needs option 2.
    sin_administrador({1});
    dialogs.clear();
    p = abra<Tfcuentasniif>();
    // Gives the event loop time for a delayed refusal, which would close the window, so that the
    // checks below do not pass too early.
    QTest::qWait(20);
    ASSERT_FALSE(p.isNull());
    EXPECT_TRUE(p->isVisible());
    QTest::keyClick(p->DgCuentas, Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    // Granted while the screen is open, and the next F3 obeys it: the right is looked up at the
    // time of deleting, not kept from the opening.
    sin_administrador({1, 2});
    dialogs.clear();
    p->QBusccuentas->locate(QStringLiteral("CUEN_COD"), QStringLiteral("425050"));
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(p->DgCuentas, Qt::Key_F3);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Desea borrar definitivamente la cuenta NIIF 425050 ?"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CUENTAS_NIIF where CUEN_COD = '425050'")), 0);
}

TEST_F(PantallasContables, ElSelectorDeCentrosDevuelveLosTresCodigos)
{
    QPointer<Tfcentros> c = abra<Tfcentros>(true);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Registro de centros de costo"));
    // Project 01 is already current on opening, so only the centre and then its sub-centre are
    // located, from the top of the tree down.
    ASSERT_TRUE(c->CCentros->locate(QStringLiteral("CENT_COD"), QStringLiteral("01")));
    ASSERT_TRUE(c->CSubcentros->locate(QStringLiteral("SUBC_COD"), QStringLiteral("02")));
    c->DgSubcentros->setFocus();
    QTest::keyClick(c->DgSubcentros, Qt::Key_F7);
    EXPECT_EQ(cnt.proyecto_seleccionado, QStringLiteral("01"));
    EXPECT_EQ(cnt.centro_seleccionado, QStringLiteral("01"));
    EXPECT_EQ(cnt.subcentro_seleccionado, QStringLiteral("02"));
    QTRY_VERIFY(c.isNull() || !c->isVisible());

    // A centre without sub-centres gives three empty codes.
    exec(QStringLiteral("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('02', '09', 'SIN SUBCENTROS')"));
    c = abra<Tfcentros>(true);
    ASSERT_TRUE(c->CProyectos->locate(QStringLiteral("PROY_COD"), QStringLiteral("02")));
    ASSERT_TRUE(c->CCentros->locate(QStringLiteral("CENT_COD"), QStringLiteral("09")));
    QTest::keyClick(c->DgProyectos, Qt::Key_F7);
    // The first choice left 01 and 02 in these fields, so finding them empty shows that the second
    // one cleared them.
    EXPECT_TRUE(cnt.proyecto_seleccionado.isEmpty());
    EXPECT_TRUE(cnt.subcentro_seleccionado.isEmpty());
}

TEST_F(PantallasContables, LosCentrosSeGrabanSoloConPermiso)
{
    QPointer<Tfcentros> c = abra<Tfcentros>();
    // F12 moves between the projects and the centres, not from the sub-centres.
    c->DgProyectos->setFocus();
    QTest::keyClick(c->DgProyectos, Qt::Key_F12);
    EXPECT_TRUE(c->DgCentros->hasFocus());
    QTest::keyClick(c->DgCentros, Qt::Key_F12);
    EXPECT_TRUE(c->DgProyectos->hasFocus());
    c->DgSubcentros->setFocus();
    QTest::keyClick(c->DgSubcentros, Qt::Key_F12);
    EXPECT_TRUE(c->DgSubcentros->hasFocus());

    sin_administrador({});
    // The change is left unposted, and editing itself is allowed without the right; the refusal
    // comes only when F2 tries to store.
    ASSERT_TRUE(c->CProyectos->edit());
    c->CProyectos->setValue(QStringLiteral("PROY_NOM"), QStringLiteral("CAMBIADO"));
    QTest::keyClick(c->DgProyectos, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    QTRY_VERIFY(c.isNull() || !c->isVisible());
    EXPECT_EQ(value(QStringLiteral("select PROY_NOM from PROYECTOS where PROY_COD = '01'")).toString(),
              QStringLiteral("OPERACION COMERCIAL"));

    // Option 20 is what lets F2 store the changes.
    sin_administrador({20});
    c = abra<Tfcentros>();
    ASSERT_TRUE(c->CCentros->locate(QStringLiteral("CENT_COD"), QStringLiteral("02")));
    // Only the code and the name are typed. The project and centre codes, the active mark S and
    // the branch 0 read back below are filled in without the user.
    ASSERT_TRUE(c->CSubcentros->append());
    c->CSubcentros->setValue(QStringLiteral("SUBC_COD"), QStringLiteral("05"));
    c->CSubcentros->setValue(QStringLiteral("SUBC_NOM"), QStringLiteral("BODEGA DE DEVOLUCIONES"));
    ASSERT_TRUE(c->CSubcentros->post());
    QTest::keyClick(c->DgProyectos, Qt::Key_F2);
    QTRY_VERIFY(c.isNull() || !c->isVisible());
    const db::Row r = admin.selectOne(QStringLiteral("select SUBC_NOM, SUBC_ACTIVO, SUCU_ID from SUBCENTROS where PROY_COD = '01' "
                                                     "and CENT_COD = '02' and SUBC_COD = '05'"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.text(0), QStringLiteral("BODEGA DE DEVOLUCIONES"));
    EXPECT_EQ(r.text(1), QStringLiteral("S"));
    EXPECT_EQ(r.value(2).toInt(), 0);
}

TEST_F(PantallasContables, ElPlanUnicoEsElDelTipoDeCompaniaConfigurado)
{
    // Three names have a number of their own; so does SERVICIOSP, and anything else, the empty
    // text included, falls to 5.
    const QList<QPair<QString, int>> tipos = {{"COMERCIAL", 1}, {"OFICIAL", 2}, {"COOPERATIVO", 3}, {"SERVICIOSP", 4},
                                              {"", 5}, {"GENERAL", 5}, {"otro", 5}};
    for (const auto &t : tipos)
        EXPECT_EQ(Tfpuc::tipo_puc(t.first), t.second) << t.first.toStdString();
    // The only row of type 1, so a count of 1 below shows that the screen filters by the
    // configured type.
    exec(QStringLiteral("insert into PUC (TIPU_COD, PUC_COD, PUC_NOM) values (1, '9', 'CUENTAS DE ORDEN')"));
    setConfig("CONTABILIDAD", "GENERAL", "TIPO DE PUC A UTILIZAR", QStringLiteral("COMERCIAL"));
    QPointer<Tfpuc> p = abra<Tfpuc>();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Plan Unico de Cuentas"));
    EXPECT_EQ(p->CPuc->recordCount(), 1);
    p->close();
    setConfig("CONTABILIDAD", "GENERAL", "TIPO DE PUC A UTILIZAR", QStringLiteral("GENERAL"));
    p = abra<Tfpuc>();
    EXPECT_EQ(p->CPuc->text(QStringLiteral("PUC_COD")), QStringLiteral("1"));
    // By name anywhere, the text bound as a value.
    p->CbCualquiera->setChecked(true);
    p->EdBuscar->setText(QStringLiteral("CAJA"));
    p->BtBuscar->click();
    EXPECT_EQ(p->CPuc->recordCount(), 3);   // CAJA, CAJA GENERAL, CAJAS MENORES
    // The same without regard to case or accents; "%" is a character, not every account.
    p->EdBuscar->setText(QStringLiteral("cajá"));
    p->BtBuscar->click();
    EXPECT_EQ(p->CPuc->recordCount(), 3);
    p->EdBuscar->setText(QStringLiteral("%"));
    p->BtBuscar->click();
    EXPECT_EQ(p->CPuc->recordCount(), 0);
    // The "%" search left the list empty, and Enter needs a current row to choose.
    p->EdBuscar->setText(QStringLiteral("CAJA"));
    p->BtBuscar->click();
    ASSERT_EQ(p->CPuc->recordCount(), 3);
    // Enter selects the current row.
    QTest::keyClick(p->DgPuc, Qt::Key_Return);
    QTRY_VERIFY(p.isNull() || !p->isVisible());
    // The window may already be deleted, so its result is read only if it still exists. 1 stands
    // for a row chosen with Enter.
    if (p)
        EXPECT_EQ(p->property("resultadoModal").toInt(), 1);
}

TEST_F(PantallasContables, CrearSeleccionadasCreaUnaCuentaPorFilaMarcada)
{
    const QList<QPair<QString, QString>> filas = {{"17", "DIFERIDOS"}, {"1705", "GASTOS PAGADOS POR ANTICIPADO"},
                                                  {"170520", "SEGUROS Y FIANZAS"}, {"170525", "ARRENDAMIENTOS"},
                                                  {"170530", "MANTENIMIENTO"}};
    // Type 5 is the one tipo_puc gives for an empty or unlisted text; this test configures no type
    // of its own.
    for (const auto &f : filas)
        exec(QStringLiteral("insert into PUC (TIPU_COD, PUC_COD, PUC_NOM) values (5, ?, ?)"), {f.first, f.second});
    QPointer<Tfpuc> p = abra<Tfpuc>();
    p->RbCodigo->setChecked(true);
    p->EdBuscar->setText(QStringLiteral("1705"));
    p->BtBuscar->click();
    // By code from 1705 on, the first rows are 1705, 170520, 170525 and 170530, while 17 sorts
    // before them. Later codes may follow, hence "at least".
    ASSERT_GE(p->CPuc->recordCount(), 4);
    // Marks 170520, 170525 and 170530 (rows 1 to 3 after 1705).
    QItemSelectionModel *sel = p->DgPuc->selectionModel();
    // Drops any row selected on opening, so that only the three marked below count.
    sel->clearSelection();
    for (int f = 1; f <= 3; ++f)
        sel->select(p->CPuc->index(f, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(p->DgPuc, Qt::Key_F11);
    QTRY_VERIFY(p.isNull() || !p->isVisible());
    // Five accounts from three marked rows: 17 and 1705, the levels above them, must be in the
    // chart as well although they were not marked.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CUENTAS where CUEN_COD in ('17', '1705', '170520', '170525', '170530')")), 5);
    if (p)
        EXPECT_NE(p->property("resultadoModal").toInt(), 1);
    EXPECT_TRUE(errors().isEmpty());
}

// The account cells of the shared grids check through the accounting module: the supplier groups'
// accounts, typed as a user does.
TEST_F(PantallasContables, LasCeldasDeCuentaDeLasRejillasSeValidan)
{
    QPointer<Tfgruprov> g = abra<Tfgruprov>();
    // A new group: its account cells start empty.
    ASSERT_TRUE(g->CGruposprv->append());
    const int col = g->CGruposprv->columnOfField(QStringLiteral("GRPR_CTAPROV"));
    ASSERT_GE(col, 0);
    // Types a code into the account cell of the current row and leaves with Tab, which commits it
    // and sets off the check. For "1105" the grid gets "1" and the editor "105".
    auto escriba = [&](const QString &texto) {
        g->DgGrupos->setCurrentIndex(g->CGruposprv->index(g->CGruposprv->currentRow(), col));
        g->DgGrupos->setFocus();
        // The first key opens the cell's editor; the rest go to it.
        QTest::keyClicks(g->DgGrupos, texto.left(1));
        QApplication::processEvents();
        // Once the events are processed the open editor has the focus; the grid is only the
        // fallback when no widget has it.
        QWidget *editor = QApplication::focusWidget() ? QApplication::focusWidget() : g->DgGrupos;
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Tab);
    };
    // Notes each code it is asked to check and passes the call on to the real validator, so the
    // outcome is the real one and the number of checks can be counted.
    struct Espia : ValidadorCuentas {
        ValidadorCuentas *real = nullptr;
        QStringList vistas;
        bool valide_cuenta(const QString &c) override { vistas << c; return real->valide_cuenta(c); }
        bool valide_cuenta_niif(const QString &c) override { vistas << c; return real->valide_cuenta_niif(c); }
        bool seleccione_cuenta(bool n, const QString &t, QString &c, bool o) override { return real->seleccione_cuenta(n, t, c, o); }
    } espia;
    // Installing returns the validator that was in place, which the spy needs before any cell is
    // typed.
    espia.real = instale_validador_cuentas(&espia);
    escriba(QStringLiteral("1105"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La cuenta indicada tiene auxiliares definidos.")});
    EXPECT_TRUE(g->CGruposprv->text(QStringLiteral("GRPR_CTAPROV")).isEmpty());
    dialogs.clear();
    escriba(QStringLiteral("220505"));
    // The spy is a local, so the real validator must be back before the test ends. Only EXPECTs
    // stand in between, since an ASSERT could return early and leave a dangling pointer installed.
    instale_validador_cuentas(espia.real);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    // Two codes typed, two checks: neither the refused 1105 nor the accepted 220505 is validated
    // twice.
    EXPECT_EQ(espia.vistas, (QStringList{QStringLiteral("1105"), QStringLiteral("220505")}));
    EXPECT_EQ(g->CGruposprv->text(QStringLiteral("GRPR_CTAPROV")), QStringLiteral("220505"));
}

}  // namespace
