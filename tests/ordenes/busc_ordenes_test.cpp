// The search of inventory orders (Tfbuscordeninv) as a clerk uses it: the picker a stock document opens
// (one order handed back as prefix and number; the selected orders consolidated into pending lines),
// the approval and the annulment with their rights, questions and reasons, the branch a user sees, and
// summing orders into a new one (what the sum counts, and that a sum of nothing opens nothing).

#include "orden_fixture.h"

#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/menuprincipal.h"
#include "stock/buscordeninv.h"
#include "support/modal.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using orden_fixture::OrdenTest;

// Orders are written and read back through the database while the window is driven by keys, so
// most tests compare two things: what the list shows and what the tables hold. Rights, branch and
// settings are read from dm and the configuration, and the tests set them before they open the
// window.
class BuscOrdenesTest : public OrdenTest {
protected:
    void SetUp() override
    {
        OrdenTest::SetUp();
        // A failed ASSERT in the base SetUp() leaves only that function, so without this check the
        // statements below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // Both tables start empty, so the tests can count their rows without a filter and expect
        // zero.
        exec(QStringLiteral("delete from CONSOLIDADO_FALTANTES"));
        exec(QStringLiteral("delete from CONSOLIDE_FALTANTES"));
        // Starts from the restrictive value; the test of the branches changes it case by case.
        setConfigs({{"INVENTARIO", "TRASLADOS", "VER ORDENES DE INVENTARIO DE TODAS LAS AGENCIAS", "NO"}});
    }

    // A prefix of orders of a branch (0: of every branch).
    void busc_prefijo(const char *prefijo, int sucursal)
    {
        // An existing prefix is updated and not duplicated, which also puts its next number back
        // to 000001 and replaces its branch. Call it before setting a number of one's own.
        exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, "
                            "PREF_CENTRO, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (18, ?, '000001', 'N', 'N', '01', '01', ?, "
                            "'S', 'ADMIN') matching (TIDO_COD, PREF_PRE)"),
             {QString::fromLatin1(prefijo), sucursal});
    }

    // The program's user, with the inventory options given.
    void busc_usuario(const QString &codigo, bool administrador, const QList<int> &opciones)
    {
        // The old rights are deleted first, so the user ends up with exactly the options given and
        // with none left from the demo or an earlier call.
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = ?"), {codigo});
        for (int o : opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values (?, 'INVENTARIO', ?, 'S')"),
                 {codigo, o});
        // The user changes in dm and in the database connection together: the connection is closed
        // and opened again under the new code. Call this before opening the list, which would
        // otherwise have started as the former user.
        dm.usuario_actual = codigo;
        dm.usuario_administrador = administrador;
        dm.Velquor.close();
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), codigo, QStringLiteral("x"));
        dm.Velquor.open();
    }

    // The rows the list shows, in its order, as prefix + number.
    static QStringList busc_lista(Tfbuscordeninv *w)
    {
        // Rows come from OrdenDocumentos, the model in the order shown, and column positions from
        // CBusccomp by field name. The prefix is trimmed and the number kept whole: prefix 0000
        // with number 000003 gives "0000000003".
        QStringList t;
        const int pref = w->CBusccomp->columnOfField(QStringLiteral("PREF_PRE"));
        const int num = w->CBusccomp->columnOfField(QStringLiteral("ORIN_NUMERO"));
        for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r)
            t << w->OrdenDocumentos->index(r, pref).data().toString().trimmed() + w->OrdenDocumentos->index(r, num).data().toString();
        return t;
    }
    static void busc_elija(Tfbuscordeninv *w, qint64 id)
    {
        // A failed ASSERT returns from this helper but not from the test that called it. The focus
        // goes to the grid because the keys sent afterwards are meant for the list.
        ASSERT_TRUE(w->ubique(id));
        w->GrDocumentos->setFocus();
    }
    // Whether the list's check box of `campo` is checked on the row in focus.
    static bool busc_marcada(Tfbuscordeninv *w, const char *campo)
    {
        // The row is the grid's current one, so choose the order with busc_elija() first.
        return w->GrDocumentos->isChecked(w->OrdenDocumentos->index(w->GrDocumentos->currentIndex().row(),
                                                                    w->CBusccomp->columnOfField(QString::fromLatin1(campo))));
    }
    QString busc_columna(const char *columna, int id)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the id is
        // bound as usual.
        return value(QStringLiteral("select %1 from ORDENES_INVENTARIO where ORIN_ID = ?").arg(QString::fromLatin1(columna)), {id})
            .toString();
    }
    // The rows of a consolidation as "item|order|origin type|destination type".
    QStringList busc_consolidacion(int id)
    {
        QStringList filas;
        // A new transaction for each call, so that the rows are read as they stand now and not as
        // an earlier transaction saw them. "0|3|18|13" is item 0, order 3, from type 18 to type
        // 13.
        db::Transaction tr(admin, db::Transaction::ReadOnly);
        db::Statement s(tr, QStringLiteral("select CEFA_ITEM, CEFA_IDORI, CEFA_TIPOORI, CEFA_TIPODES from CONSOLIDE_FALTANTES "
                                           "where CEFA_ID = ? order by CEFA_ITEM"));
        s.bindAll({id});
        s.execute();
        while (s.fetch())
            filas << QStringLiteral("%1|%2|%3|%4").arg(s.value(0).toInt()).arg(s.value(1).toInt()).arg(s.value(2).toInt()).arg(s.value(3).toInt());
        return filas;
    }
    // The lines of an order as "item|warehouse|quantity|unit|factor".
    QStringList busc_lineas(qint64 id)
    {
        QStringList filas;
        db::Transaction tr(admin, db::Transaction::ReadOnly);
        // Ordered by item, so the result can be compared as a list. "ZO2|01|12|UND|1" means twelve
        // units of ZO2 from warehouse 01, with factor 1.
        db::Statement s(tr, QStringLiteral("select ARTI_COD, BODE_COD, ORID_CANT, ORID_UNIDAD, ORID_FACTOR from ORDENINVENTARIO_DETALLE "
                                           "where ORIN_ID = ? order by ORID_ITEM"));
        s.bindAll({id});
        s.execute();
        while (s.fetch())
            filas << QStringList{s.value(0).toString().trimmed(), s.value(1).toString().trimmed(),
                                 db::toDecimalOrZero(s.value(2)).toPlainString(), s.value(3).toString().trimmed(),
                                 db::toDecimalOrZero(s.value(4)).toPlainString()}
                         .join(u'|');
        return filas;
    }
    // The list of a picker once it has read its rows.
    static void busc_lea(Tfbuscordeninv *w)
    {
        // Reads the rows only if the window has not done so already, so it can be called at the
        // start of any callback.
        if (!w->CBusccomp->isActive())
            w->activar();
    }
};

// --- the picker ----------------------------------------------------------------------------------

TEST_F(BuscOrdenesTest, ThePickerHandsThePrefixAndNumberOfTheOrderInFocus)
{
    // The ids equal the numbers here, but the prefix OI makes the two forms differ: the id would
    // be handed back as "123", the selection as "OI000123".
    busc_prefijo("OI", 0);
    orden({.id = 123, .prefijo = "OI", .numero = "000123"}, {{"ZO1", "2"}});
    orden({.id = 124, .prefijo = "OI", .numero = "000124", .fecha = db::Clock::today().addDays(-1)}, {{"ZO1", "1"}});
    // A value left from before, so that the check after the call proves it was replaced.
    inv.id_orden_inventario = QStringLiteral("antes");

    // Enter on the list, from an exit (type 11): the order in focus comes back.
    bool visto = false;
    // Registered before seleccione_orden(), which does not return until the picker closes; the
    // checks inside run while it is open. If the picker never appeared they would be skipped
    // without a failure, which is what visto guards against.
    cuando_aparezca_modal<Tfbuscordeninv>([&](Tfbuscordeninv *w) {
        visto = true;
        busc_lea(w);
        EXPECT_TRUE(w->seleccion());
        EXPECT_EQ(w->tipo_destino(), 11);
        // The request in dm is already cleared while the window itself still knows that it is a
        // picker. If it stayed set, the next search opened from the menu would behave as a picker
        // too.
        EXPECT_FALSE(dm.seleccion_orden_inventario);
        EXPECT_TRUE(dm.tipo_documento_destino.isEmpty());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Búsqueda de ordenes de inventario"));
        // What the caller's document has no use for is hidden; the picker's keys show.
        for (QPushButton *b : {w->BtAnular, w->BtConsultar, w->BtCruces, w->BtInforme})
            EXPECT_TRUE(b->isHidden()) << b->text().toStdString();
        EXPECT_FALSE(w->BtSeleccionar->isHidden());
        EXPECT_FALSE(w->BtConsolidado->isHidden());
        EXPECT_EQ(w->BtSeleccionar->text(), QStringLiteral("Enter: Selecciona"));
        EXPECT_EQ(w->BtConsolidado->text(), QStringLiteral("F7:Consolidado"));
        busc_elija(w, 123);
        QTest::keyClick(w->GrDocumentos, Qt::Key_Return);
    });
    EXPECT_EQ(ordenes_inventario::seleccione_orden(nullptr, 11), ordenes_inventario::Seleccionada);
    EXPECT_TRUE(visto);
    EXPECT_EQ(inv.id_orden_inventario, QStringLiteral("OI000123"));
    // The prefix can arrive padded with blanks; they are removed before the number is joined to
    // it, or the caller would get "OI  000123".
    EXPECT_EQ(ordenes_inventario::texto_seleccion(QStringLiteral("OI  "), QStringLiteral("000123")), QStringLiteral("OI000123"));

    // A double click picks too.
    cuando_aparezca_modal<Tfbuscordeninv>([&](Tfbuscordeninv *w) {
        busc_lea(w);
        busc_elija(w, 124);
        // The signal is emitted directly, so the test does not depend on where the row is drawn.
        emit w->GrDocumentos->doubleClicked(w->GrDocumentos->currentIndex());
    });
    EXPECT_EQ(ordenes_inventario::seleccione_orden(nullptr, 13), ordenes_inventario::Seleccionada);
    EXPECT_EQ(inv.id_orden_inventario, QStringLiteral("OI000124"));

    // Closed without choosing: nothing handed, the caller's value stays.
    cuando_aparezca_modal<Tfbuscordeninv>([&](Tfbuscordeninv *w) {
        busc_lea(w);
        w->GrDocumentos->setFocus();
        QTest::keyClick(w->GrDocumentos, Qt::Key_Escape);
    });
    EXPECT_EQ(ordenes_inventario::seleccione_orden(nullptr, 11), ordenes_inventario::SinSeleccion);
    // Still the order of the second selection: closing with Esc neither clears nor replaces the
    // caller's value.
    EXPECT_EQ(inv.id_orden_inventario, QStringLiteral("OI000124"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(BuscOrdenesTest, FromTheMenuNothingIsPickedAndADoubleClickConsults)
{
    orden({.id = 5, .numero = "000005"}, {{"ZO1", "2"}});
    // Registered before the double click that has to open this screen; pantalla_visible() looks
    // for it under the same name.
    entrada_fixture::Registro consulta(QStringLiteral("Tfedtordenmcia"));
    // Held in a QPointer because the window may be deleted when it closes; the pointer then turns
    // null instead of dangling.
    QPointer<Tfbuscordeninv> w = abra_lista<Tfbuscordeninv>();
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->seleccion());
    EXPECT_TRUE(w->BtSeleccionar->isHidden());
    EXPECT_TRUE(w->BtConsolidado->isHidden());
    EXPECT_FALSE(w->BtAprobar->isHidden());
    EXPECT_FALSE(w->BtSumar->isHidden());
    busc_elija(w, 5);
    // F7 is no key here, Enter picks nothing.
    tecla(Qt::Key_F7);
    QTest::keyClick(w->GrDocumentos, Qt::Key_Return);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONSOLIDE_FALTANTES")), 0);
    EXPECT_TRUE(inv.id_orden_inventario.isEmpty());
    ASSERT_FALSE(w.isNull());
    emit w->GrDocumentos->doubleClicked(w->GrDocumentos->currentIndex());
    // Lets the pending events run, so that a screen opened after the signal has returned is there
    // to be found.
    QTest::qWait(0);
    EXPECT_NE(pantalla_visible("Tfedtordenmcia"), nullptr);
    // From the menu the field carries the order's id, "5", whereas the picker leaves prefix and
    // number there, which would be "0000000005". Code that reads it has to know which way the
    // search was opened.
    EXPECT_EQ(inv.id_orden_inventario, QStringLiteral("5"));
}

TEST_F(BuscOrdenesTest, F7ConsolidatesTheSelectedOrdersForTheCallersDocument)
{
    const QDate hoy = db::Clock::today();
    // Newest first in the list: 3, 2, 1, then 4.
    orden({.id = 1, .numero = "000001", .fecha = hoy.addDays(-2)}, {{"ZO1", "3"}, {"ZO2", "1", "12", "01", "CAJ"}});
    // Annulled, but selected together with its neighbours, to see that it adds no lines.
    orden({.id = 2, .numero = "000002", .fecha = hoy.addDays(-1), .anulado = "S"}, {{"ZO1", "5"}});
    orden({.id = 3, .numero = "000003", .fecha = hoy}, {{"ZO3", "4"}});
    orden({.id = 4, .numero = "000004", .fecha = hoy.addDays(-3)}, {{"ZO3", "9"}});
    // Put to zero so that a positive value afterwards can only come from this consolidation.
    dm.id_consolidacion = 0;

    cuando_aparezca_modal<Tfbuscordeninv>([&](Tfbuscordeninv *w) {
        busc_lea(w);
        EXPECT_EQ(busc_lista(w), (QStringList{"0000000003", "0000000002", "0000000001", "0000000004"}));
        // The first three rows, as a clerk marks them: the first, then Shift+Down twice.
        busc_elija(w, 3);
        QTest::keyClick(w->GrDocumentos, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(w->GrDocumentos, Qt::Key_Down, Qt::ShiftModifier);
        // The ids come in the order of the list, and that order decides the items of the
        // consolidation below.
        EXPECT_EQ(w->ids_seleccionados(), (QList<qint64>{3, 2, 1}));
        QTest::keyClick(w->GrDocumentos, Qt::Key_F7);
    });
    ASSERT_EQ(ordenes_inventario::seleccione_orden(nullptr, 13), ordenes_inventario::Consolidado);
    const int id = dm.id_consolidacion;
    ASSERT_GT(id, 0);
    // Items count from 0 in the order of selection, 18 is the type of the orders and 13 the type
    // passed by the caller. The annulled order 2 keeps its place here, although it gives no
    // pending lines.
    EXPECT_EQ(busc_consolidacion(id), (QStringList{"0|3|18|13", "1|2|18|13", "2|1|18|13"}));
    // The pending lines are ready for the caller: none of the annulled order.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONSOLIDADO_FALTANTES where COFA_ID = ?"), {id}), 3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONSOLIDADO_FALTANTES where COFA_ID = ? and COFA_IDORI = 2"), {id}), 0);
    QStringList articulos;
    {
        // The block ends this transaction before the second picker is opened.
        db::Transaction tr(admin, db::Transaction::ReadOnly);
        db::Statement s(tr, QStringLiteral("select ARTI_COD from CONSOLIDADO_FALTANTES where COFA_ID = ? order by COFA_ITEM"));
        s.bindAll({id});
        s.execute();
        while (s.fetch())
            articulos << s.value(0).toString().trimmed();
    }
    // The lines follow the selection, not the order ids: ZO3 of order 3 comes first, then the two
    // lines of order 1.
    EXPECT_EQ(articulos, (QStringList{"ZO3", "ZO1", "ZO2"}));
    // The orders themselves are as they were.
    EXPECT_EQ(busc_columna("ORIN_APROBADO", 1), QStringLiteral("N"));
    // Just the 3 of order 1: the 5 of the annulled order do not count, and consolidating has added
    // nothing.
    EXPECT_EQ(ordenado("ZO1"), dec("3"));

    // A second consolidation takes a fresh id.
    cuando_aparezca_modal<Tfbuscordeninv>([&](Tfbuscordeninv *w) {
        busc_lea(w);
        busc_elija(w, 4);
        QTest::keyClick(w->GrDocumentos, Qt::Key_F7);
    });
    ASSERT_EQ(ordenes_inventario::seleccione_orden(nullptr, 11), ordenes_inventario::Consolidado);
    EXPECT_NE(dm.id_consolidacion, id);
    // The items start at 0 again for the new id, and the destination is now the 11 of this call.
    EXPECT_EQ(busc_consolidacion(dm.id_consolidacion), QStringList{"0|4|18|11"});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(BuscOrdenesTest, F7WithNothingSelectedDoesNothingAndThePickerStaysOpen)
{
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3"}});
    dm.id_consolidacion = 0;
    bool abierta = false;
    cuando_aparezca_modal<Tfbuscordeninv>([&](Tfbuscordeninv *w) {
        busc_lea(w);
        busc_elija(w, 1);
        // Clearing the selection leaves the current row where it was. F7 goes by the selected
        // rows, so an order that merely has the focus is not consolidated.
        w->GrDocumentos->selectionModel()->clearSelection();
        EXPECT_TRUE(w->ids_seleccionados().isEmpty());
        QTest::keyClick(w->GrDocumentos, Qt::Key_F7);
        // Gives a close that was only queued the chance to happen before the window's state is
        // read.
        QApplication::processEvents();
        abierta = w->isVisible();
        // The picker has to be closed by hand, since seleccione_orden() returns only once it is
        // closed.
        w->close();
    });
    EXPECT_EQ(ordenes_inventario::seleccione_orden(nullptr, 11), ordenes_inventario::SinSeleccion);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(dm.id_consolidacion, 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONSOLIDE_FALTANTES")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONSOLIDADO_FALTANTES")), 0);
}

// Without a calling document's type the picker hands one order only: there is nothing to consolidate for.
TEST_F(BuscOrdenesTest, APickerWithoutADestinationTypeDoesNotConsolidate)
{
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3"}});
    cuando_aparezca_modal<Tfbuscordeninv>([&](Tfbuscordeninv *w) {
        busc_lea(w);
        EXPECT_TRUE(w->BtConsolidado->isHidden());
        EXPECT_FALSE(w->BtSeleccionar->isHidden());
        busc_elija(w, 1);
        // F7 comes first, while the window is open, so that the Enter after it also shows that the
        // picker still works.
        QTest::keyClick(w->GrDocumentos, Qt::Key_F7);
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(w->GrDocumentos, Qt::Key_Return);
    });
    EXPECT_EQ(ordenes_inventario::seleccione_orden(nullptr, 0), ordenes_inventario::Seleccionada);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONSOLIDE_FALTANTES")), 0);
    EXPECT_EQ(inv.id_orden_inventario, QStringLiteral("0000000001"));
}

// --- approval ------------------------------------------------------------------------------------

TEST_F(BuscOrdenesTest, F2ApprovesAnOpenOrderOnceAndTheListShowsItAtOnce)
{
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3"}});
    orden({.id = 2, .numero = "000002", .aprobado = "S"}, {{"ZO1", "1"}});
    orden({.id = 3, .numero = "000003", .anulado = "S"}, {{"ZO1", "1"}});
    QPointer<Tfbuscordeninv> w = abra_lista<Tfbuscordeninv>();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->BtAprobar->text(), QStringLiteral("F2:Aprobar"));

    // The cases run in sequence on one window and the same orders: "already approved" relies on
    // the case before it. An empty list of questions means that F2 must do nothing for that order.
    const struct {
        const char *que;
        int id;
        ui::Answer respuesta;
        QStringList preguntas;
        const char *aprobado;   // afterwards
    } casos[] = {
        {"declined", 1, ui::Answer::No, {QStringLiteral("Esta seguro de aprobar la orden de inventario 0000000001?")}, "N"},
        {"approved", 1, ui::Answer::Yes, {QStringLiteral("Esta seguro de aprobar la orden de inventario 0000000001?")}, "S"},
        {"already approved", 1, ui::Answer::Yes, {}, "S"},
        {"approved before", 2, ui::Answer::Yes, {}, "S"},
        {"annulled", 3, ui::Answer::Yes, {}, "N"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        // Drops the questions of the previous case, so that preguntas() below holds those of this
        // one alone.
        dialogs.clear();
        ASSERT_FALSE(w.isNull());
        busc_elija(w, c.id);
        // An answer is prepared only where a question is due.
        if (!c.preguntas.isEmpty())
            dialogs.expectQuestion(c.respuesta);
        tecla(Qt::Key_F2);
        EXPECT_EQ(preguntas(), c.preguntas);
        EXPECT_EQ(busc_columna("ORIN_APROBADO", c.id), QString::fromLatin1(c.aprobado));
        ASSERT_FALSE(w.isNull());
        // The list is read again after an approval, and the focus has to stay on the same order,
        // or the next key would act on another one.
        EXPECT_EQ(w->id_actual(), c.id);
        EXPECT_EQ(busc_marcada(w, "ORIN_APROBADO"), QLatin1String(c.aprobado) == QLatin1String("S"));
    }
    EXPECT_EQ(busc_columna("ORIN_USUARIO", 1), QStringLiteral("ADMIN"));
    // An approval orders nothing more or less.
    EXPECT_EQ(ordenado("ZO1"), dec("4"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(BuscOrdenesTest, AnOrderApprovedOrAnnulledMeanwhileIsNotApprovedOverIt)
{
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3"}});
    QPointer<Tfbuscordeninv> w = abra_lista<Tfbuscordeninv>();
    // The order is chosen before the update below, so the window goes on showing it as open.
    busc_elija(w, 1);
    // Another user annuls it while this list still shows it open.
    exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_ANULADO = 'S' where ORIN_ID = 1"));
    dialogs.expectQuestion(ui::Answer::Yes);
    // Called directly for its result: false means that nothing was approved. The state stored in
    // the database decides, not the row on the screen.
    EXPECT_FALSE(w->apruebe());
    EXPECT_EQ(busc_columna("ORIN_APROBADO", 1), QStringLiteral("N"));
    // The list read again shows what happened.
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(busc_marcada(w, "ORIN_ANULADO"));
}

TEST_F(BuscOrdenesTest, WithoutTheRightToApproveF2SaysSoAndTheSearchCloses)
{
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3"}});
    // The right to approve is not among these options. They are set before the list opens, as the
    // connection is replaced.
    busc_usuario(QStringLiteral("BODEGUERO"), false, {81, 82});
    QPointer<Tfbuscordeninv> w = abra_lista<Tfbuscordeninv>();
    ASSERT_FALSE(w.isNull());
    busc_elija(w, 1);
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    EXPECT_EQ(kAccesoNoPermitido, QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    EXPECT_TRUE(preguntas().isEmpty());
    // The window may close only after the key has been handled, so the pending events run first;
    // it may then be hidden or already deleted, and both are accepted.
    QTest::qWait(0);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(busc_columna("ORIN_APROBADO", 1), QStringLiteral("N"));
}

// --- annulment -----------------------------------------------------------------------------------

TEST_F(BuscOrdenesTest, F3AnnulsAndAnAdministratorsSecondF3DeletesTheAnnulledOrder)
{
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3"}});
    QPointer<Tfbuscordeninv> w = abra_lista<Tfbuscordeninv>();
    busc_elija(w, 1);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Esta seguro de anular la orden 0000000001?")});
    EXPECT_EQ(busc_columna("ORIN_ANULADO", 1), QStringLiteral("S"));
    // Annulling takes the order's 3 units off the quantity ordered, which returns to 0.
    EXPECT_EQ(ordenado("ZO1"), dec("0"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 18 and AUDI_IDDOC = 1 and AUDI_OPER = 'A'")), 1);

    dialogs.clear();
    ASSERT_FALSE(w.isNull());
    // Chosen again because the list was read anew after the annulment. The same key now asks about
    // deleting, since the order is already annulled.
    busc_elija(w, 1);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Esta seguro de eliminar completamente la orden 0000000001?")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ORDENES_INVENTARIO where ORIN_ID = 1")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ORDENINVENTARIO_DETALLE where ORIN_ID = 1")), 0);
    // The audit rows outlive the order: 'A' was written by the annulment and 'D' by the deletion.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 18 and AUDI_IDDOC = 1 and AUDI_OPER = 'D'")), 1);
    // Deleting must not take the quantity off a second time: the annulment had already done so,
    // and another 3 less would leave it at -3.
    EXPECT_EQ(ordenado("ZO1"), dec("0"));
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(busc_lista(w).isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(BuscOrdenesTest, AnnulmentRightsAndTheAnnulledOrderOfAUserWhoIsNoAdministrator)
{
    // One order annulled beforehand and one open, so that F3 can be tried on both with the same
    // rights.
    orden({.id = 1, .numero = "000001", .anulado = "S"}, {{"ZO1", "3"}});
    orden({.id = 2, .numero = "000002"}, {{"ZO1", "2"}});

    // With the annulment's right (82) but no administrator: the annulled order stays, nothing is asked.
    busc_usuario(QStringLiteral("BODEGUERO"), false, {81, 82});
    QPointer<Tfbuscordeninv> w = abra_lista<Tfbuscordeninv>();
    busc_elija(w, 1);
    tecla(Qt::Key_F3);
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ORDENES_INVENTARIO where ORIN_ID = 1")), 1);
    // An open one is annulled, in the user's name.
    ASSERT_FALSE(w.isNull());
    busc_elija(w, 2);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(busc_columna("ORIN_ANULADO", 2), QStringLiteral("S"));
    // The user stored is the one who annulled the order, which is why the connection was opened
    // again under that code.
    EXPECT_EQ(busc_columna("ORIN_USUARIO", 2), QStringLiteral("BODEGUERO"));
    ASSERT_FALSE(w.isNull());
    w->close();

    // Without it (72 is the reservations' right, not the orders'): the message, and the search closes.
    orden({.id = 3, .numero = "000003"}, {{"ZO1", "1"}});
    // Everything near it but 82, so the refusal must come from that option alone.
    busc_usuario(QStringLiteral("BODEGUERO"), false, {72, 81, 83});
    dialogs.clear();
    QPointer<Tfbuscordeninv> v = abra_lista<Tfbuscordeninv>();
    busc_elija(v, 3);
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    QTest::qWait(0);
    EXPECT_TRUE(v.isNull() || !v->isVisible());
    EXPECT_EQ(busc_columna("ORIN_ANULADO", 3), QStringLiteral("N"));
}

TEST_F(BuscOrdenesTest, WhenTheCompanyAsksWhyTheReasonIsRequiredAndGoesToTheAuditRow)
{
    // Set before the window opens. With it, F3 shows the panel for the reason instead of asking at
    // once.
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", QStringLiteral("SI"));
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3"}});
    QPointer<Tfbuscordeninv> w = abra_lista<Tfbuscordeninv>();
    busc_elija(w, 1);
    tecla(Qt::Key_F3);
    ASSERT_TRUE(w->panel_razon_visible());
    // No reason: the message, nothing annulled.
    tecla(Qt::Key_F5);
    EXPECT_EQ(infos(), QStringList{QStringLiteral(
                           "Debera ingresar una razon por la cual esta anulando/eliminando el documento. Intentelo de nuevo.")});
    EXPECT_EQ(busc_columna("ORIN_ANULADO", 1), QStringLiteral("N"));
    // A refused attempt also closes the panel, so the user has to choose the order and press F3
    // again, as the next lines do.
    EXPECT_FALSE(w->panel_razon_visible());

    busc_elija(w, 1);
    tecla(Qt::Key_F3);
    ASSERT_TRUE(w->panel_razon_visible());
    teclas(QStringLiteral("Pedido duplicado"));
    // The question comes after the reason has been accepted, so the answer is prepared just before
    // F5 and not before F3.
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(busc_columna("ORIN_ANULADO", 1), QStringLiteral("S"));
    EXPECT_EQ(value(QStringLiteral("select AUDI_RAZON from AUDITORIA where TIDO_COD = 18 and AUDI_IDDOC = 1 and AUDI_OPER = 'A'"))
                  .toString(),
              QStringLiteral("Pedido duplicado"));
    EXPECT_FALSE(w->panel_razon_visible());
}

// --- branches ------------------------------------------------------------------------------------

TEST_F(BuscOrdenesTest, ABranchUserSeesTheOrdersOfItsPrefixesOrOfItsOriginWarehouses)
{
    // Warehouse 01 is branch 1's, 02 branch 2's; MED is branch 1's prefix, ITA branch 2's, 0000 every branch's.
    exec(QStringLiteral("update BODEGA set SUCU_ID = 1 where BODE_COD = '01'"));
    // Orders 1 to 4 below are dated one to four days back, so the list shows them in the order of
    // their ids whatever the branch.
    exec(QStringLiteral("update BODEGA set SUCU_ID = 2 where BODE_COD = '02'"));
    busc_prefijo("MED", 1);
    busc_prefijo("ITA", 2);
    const QDate hoy = db::Clock::today();
    orden({.id = 1, .prefijo = "ITA", .numero = "000001", .fecha = hoy.addDays(-1), .origen = "01"}, {{"ZO1", "1"}});
    // The one order that branch 1 must not see: its prefix and its origin warehouse are branch
    // 2's, and only its destination, 01, is branch 1's.
    orden({.id = 2, .prefijo = "ITA", .numero = "000002", .fecha = hoy.addDays(-2), .origen = "02", .destino = "01"}, {{"ZO1", "1", "1", "02"}});
    orden({.id = 3, .prefijo = "MED", .numero = "000003", .fecha = hoy.addDays(-3), .origen = "02"}, {{"ZO1", "1", "1", "02"}});
    orden({.id = 4, .prefijo = "0000", .numero = "000004", .fecha = hoy.addDays(-4), .origen = "02"}, {{"ZO1", "1", "1", "02"}});

    // Branch 2 gets the same four by two ways: the ITA orders by their prefix and MED000003 by its
    // origin, warehouse 02. Branch 0 is not restricted at all.
    const QStringList todas{"ITA000001", "ITA000002", "MED000003", "0000000004"};
    const struct {
        int agencia;
        bool picker;
        const char *todas_agencias;
        QStringList espera;
    } casos[] = {
        // Another branch's prefix from this branch's warehouse is seen; a destination of the branch is not enough.
        {1, false, "NO", {"ITA000001", "MED000003", "0000000004"}},
        {2, false, "NO", {"ITA000001", "ITA000002", "MED000003", "0000000004"}},
        {0, false, "NO", todas},
        // The company's key lets a document's picker see every branch, never the menu's search.
        {1, false, "SI", {"ITA000001", "MED000003", "0000000004"}},
        {1, true, "NO", {"ITA000001", "MED000003", "0000000004"}},
        {1, true, "SI", todas},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("branch %1 picker %2 all %3").arg(c.agencia).arg(c.picker).arg(QLatin1String(c.todas_agencias)).toStdString());
        // The setting, the branch and the picker's mark are all in place before the list opens,
        // because the list is built from them.
        setConfig("INVENTARIO", "TRASLADOS", "VER ORDENES DE INVENTARIO DE TODAS LAS AGENCIAS", QString::fromLatin1(c.todas_agencias));
        dm.agencia_usuario = c.agencia;
        dm.seleccion_orden_inventario = c.picker;
        QPointer<Tfbuscordeninv> w = abra_lista<Tfbuscordeninv>();
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(busc_lista(w), c.espera);
        w->close();
    }
    dm.agencia_usuario = 0;
}

// --- summing -------------------------------------------------------------------------------------

TEST_F(BuscOrdenesTest, SummingAddsUpWhatTheOpenOrdersStillAskAndNeverAnAnnulledOne)
{
    const QDate hoy = db::Clock::today();
    busc_prefijo("OTRO", 0);
    // A known start for the numbering: the first two cases and the last sum take 000007, 000008
    // and 000009, which leaves 000010 at the end.
    exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000007' where TIDO_COD = 18 and PREF_PRE = '0000'"));
    // A line gives article, quantity, factor, warehouse, unit and cost. One box of ZO2 with factor
    // 12 is 12 units, and its cost of 60 is 5 a unit.
    orden({.id = 1, .numero = "000001", .fecha = hoy.addDays(-3), .destino = "02"}, {{"ZO1", "3", "1", "01", "UND", "100"}, {"ZO2", "1", "12", "01", "CAJ", "60"}});
    orden({.id = 2, .numero = "000002", .fecha = hoy.addDays(-2), .destino = "02", .anulado = "S"}, {{"ZO1", "50"}, {"ZO3", "50"}});
    orden({.id = 3, .numero = "000003", .fecha = hoy.addDays(-1), .destino = "03", .aprobado = "S"}, {{"ZO1", "4", "1", "01", "UND", "120"}, {"ZO3", "2"}});
    // Not summed: another prefix, a later date, another origin.
    orden({.id = 4, .prefijo = "OTRO", .numero = "000004", .fecha = hoy.addDays(-1)}, {{"ZO1", "70"}});
    orden({.id = 5, .numero = "000005", .fecha = hoy.addDays(1)}, {{"ZO1", "80"}});
    orden({.id = 6, .numero = "000006", .fecha = hoy.addDays(-1), .origen = "02"}, {{"ZO1", "90", "1", "02"}});
    // Half of order 1's ZO1 was delivered, and order 3's ZO3 line was annulled.
    exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_ENTREGAR = 1 where ORIN_ID = 1 and ARTI_COD = 'ZO1'"));
    exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_ANULADO = 'S' where ORIN_ID = 3 and ARTI_COD = 'ZO3'"));

    // For every destination ZO1 is (3 - 1) + 4 = 6, and for destination 02 just the 2 left of
    // order 1. ZO2 is 1 x 12 = 12 in both. ZO3 never appears, because its lines are annulled
    // either themselves or with their order.
    const struct {
        const char *que;
        const char *destino;
        bool descontar;
        QStringList lineas;   // of the new order; none: no order made
    } casos[] = {
        {"every destination", "", false, {"ZO1|01|6|UND|1", "ZO2|01|12|UND|1"}},
        {"one destination", "02", false, {"ZO1|01|2|UND|1", "ZO2|01|12|UND|1"}},
        // ZO1 has 10 in 01 and ZO2 100: the stock covers everything.
        {"less the origin's stock", "", true, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        const int antes = ordenes_registradas();
        // Read anew for each case, since a sum that makes an order uses up a number and deleting
        // that order does not bring it back.
        const QString siguiente = value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 18 and PREF_PRE = '0000'")).toString();
        const qint64 id = ordenes_inventario::sume_ordenes(hoy, QStringLiteral("0000"), QStringLiteral("01"),
                                                           QString::fromLatin1(c.destino), c.descontar);
        if (c.lineas.isEmpty()) {
            // An id of 0 is the answer for nothing to sum; it is no error, and no order is
            // written.
            EXPECT_EQ(id, 0);
            EXPECT_EQ(ordenes_registradas(), antes);
            continue;
        }
        ASSERT_GT(id, 0);
        EXPECT_EQ(busc_lineas(id), c.lineas);
        // Joins the fields into one text: the first case gives "0000" + "000007" + "01-" + "NN".
        // The coalesce is needed because a null destination would make the whole text null.
        EXPECT_EQ(value(QStringLiteral("select PREF_PRE || ORIN_NUMERO || BODE_COD || coalesce(trim(ORIN_BODDES), '-') || ORIN_ANULADO || "
                                       "ORIN_APROBADO from ORDENES_INVENTARIO where ORIN_ID = ?"),
                        {id})
                      .toString(),
                  QStringLiteral("0000%1%2NN")
                      .arg(siguiente)
                      .arg(QLatin1String(c.destino).isEmpty() ? QStringLiteral("01-") : QStringLiteral("0102")));
        // The newest cost asked of each item, per base unit.
        EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select ORIN_COSTO from ORDENINVENTARIO_DETALLE where ORIN_ID = ? "
                                                          "and ARTI_COD = 'ZO2'"),
                                            {id})),
                  dec("5"));
        // The new order is removed again so that the next case sums the same orders.
        exec(QStringLiteral("delete from ORDENES_INVENTARIO where ORIN_ID = ?"), {id});
    }
    // A summed order is registered under the prefix's next free number and orders what it asks, in the
    // summed lines' place: nothing is ordered twice.
    const db::Decimal zo1 = ordenado("ZO1"), zo2 = ordenado("ZO2");
    // The new order asks for the 6 and 12 that the summed lines had pending, and those lines stop
    // asking for them, so the totals read before the sum must not change.
    const qint64 id = ordenes_inventario::sume_ordenes(hoy, QStringLiteral("0000"), QStringLiteral("01"), {}, false);
    ASSERT_GT(id, 0);
    EXPECT_EQ(ordenado("ZO1"), zo1);
    EXPECT_EQ(ordenado("ZO2"), zo2);
    // Writes each line as order:item=delivered. Orders 1 and 3 are the ones that were summed.
    const QString entregado = QStringLiteral("select list(ORIN_ID || ':' || ORID_ITEM || '=' || cast(ORID_ENTREGAR as integer), ' ') from "
                                             "(select ORIN_ID, ORID_ITEM, ORID_ENTREGAR from ORDENINVENTARIO_DETALLE where ORIN_ID in (1, 3) "
                                             "order by ORIN_ID, ORID_ITEM)");
    EXPECT_EQ(value(entregado).toString(), QStringLiteral("1:1=3 1:2=1 3:1=4 3:2=0"));
    // A second sum finds nothing left of them.
    EXPECT_EQ(ordenes_inventario::sume_ordenes(hoy, QStringLiteral("0000"), QStringLiteral("01"), QStringLiteral("02"), false), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 18 and AUDI_IDDOC = ? and AUDI_OPER = 'I'"), {id}), 1);
    EXPECT_EQ(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 18 and PREF_PRE = '0000'")).toString(),
              QStringLiteral("000010"));
    // A prefix that is not of the orders is refused.
    EXPECT_ANY_THROW(ordenes_inventario::sume_ordenes(hoy, QStringLiteral("ZZZZ"), QStringLiteral("01"), {}, false));
    // Annulling the summed order gives the summed lines back what they gave.
    exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_ANULADO = 'S' where ORIN_ID = ?"), {id});
    // Back to the state before the sum: 1:1 returns to the 1 really delivered, not to 0, so just
    // the amounts taken by the sum are given back.
    EXPECT_EQ(value(entregado).toString(), QStringLiteral("1:1=1 1:2=0 3:1=0 3:2=0"));
    // The originals ask again for what the annulled order no longer does, so the totals stay the
    // same once more.
    EXPECT_EQ(ordenado("ZO1"), zo1);
    EXPECT_EQ(ordenado("ZO2"), zo2);
}

TEST_F(BuscOrdenesTest, ThePanelSumsFromTheOrderInFocusAndOpensTheNewOrderOrNothing)
{
    orden({.id = 1, .numero = "000001", .fecha = db::Clock::today().addDays(-1)}, {{"ZO1", "3"}});
    orden({.id = 2, .numero = "000002", .anulado = "S"}, {{"ZO3", "8"}});
    QString abierta;
    // The callback runs when the screen opens and keeps the id it was handed at that moment. It
    // writes to abierta by reference, so that variable is declared first.
    entrada_fixture::Registro nueva(QStringLiteral("Tfordenmcia"), [&] { abierta = inv.id_orden_consolidada; });
    QPointer<Tfbuscordeninv> w = abra_lista<Tfbuscordeninv>();
    busc_elija(w, 1);
    EXPECT_EQ(w->BtSumar->text(), QStringLiteral("F5:Sumar Ord"));
    tecla(Qt::Key_F5);
    ASSERT_TRUE(w->panel_suma_visible());
    // Prefix and origin warehouse are taken from the order in focus, while the date is today's and
    // not that of the order. An empty destination means all of them.
    EXPECT_EQ(w->EdFechaSuma->date(), db::Clock::today());
    EXPECT_EQ(w->EdPrefijoSuma->text(), QStringLiteral("0000"));
    EXPECT_EQ(w->EdBodegaSuma->text(), QStringLiteral("01"));
    EXPECT_TRUE(w->EdDestinoSuma->text().isEmpty());
    EXPECT_FALSE(w->CbDescontar->isChecked());
    EXPECT_EQ(w->CbDescontar->text(), QStringLiteral("Descontar existencia en bodega origen"));

    // Less the origin's stock nothing is left (ZO1 has 10): no order, nothing opens, the panel stays.
    w->CbDescontar->setChecked(true);
    const int antes = ordenes_registradas();
    // With the panel open F2 makes the sum; in the list the same key approves the order in focus.
    tecla(Qt::Key_F2);
    EXPECT_EQ(ordenes_registradas(), antes);
    EXPECT_TRUE(abierta.isEmpty());
    EXPECT_EQ(pantalla_visible("Tfordenmcia"), nullptr);
    EXPECT_TRUE(inv.id_orden_consolidada.isEmpty());
    EXPECT_TRUE(w->panel_suma_visible());
    // Without the stock taken off, the open order is summed (the annulled one's ZO3 is not) and the new
    // order opens on it; the list shows it.
    w->CbDescontar->setChecked(false);
    tecla(Qt::Key_F2);
    ASSERT_EQ(ordenes_registradas(), antes + 1);
    // The highest id is the new order's, since the check above found exactly one order more than
    // before.
    const qint64 nuevo = value(QStringLiteral("select max(ORIN_ID) from ORDENES_INVENTARIO")).toLongLong();
    EXPECT_EQ(abierta, QString::number(nuevo));
    EXPECT_EQ(busc_lineas(nuevo), QStringList{"ZO1|01|3|UND|1"});
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->panel_suma_visible());
    // The prefix's next number after orders 000001 and 000002, joined to the prefix 0000.
    EXPECT_TRUE(busc_lista(w).contains(QStringLiteral("0000000003")));
    // Esc hides the panel first, and closes the search then.
    w->EdPrefijoSuma->setFocus();
    // The focus is inside the panel, so this Esc is used up by hiding it and the window stays
    // open.
    tecla(Qt::Key_Escape);
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->panel_suma_visible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

}  // namespace
