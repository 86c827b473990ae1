// The production order search: the list as it opens (newest first, its columns, "&Producto" chosen,
// the units produced and the material items pending), the choices of "Buscar por" anywhere or from the
// text on with the text bound, the user's branch, the states table (F6, F7, F8 and F9 refused outside
// "A" with their messages, and on an annulled order), the annulment refused while documents live on
// the order, the closing question with and without pending items, the closing that sets "C" and two
// closings of one order of which only one succeeds, and the cost report.

#include "produccion/busc_fixture.h"

#include "platform/print/document.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

namespace {

using busc_fixture::BuscProduccionTest;
using busc_fixture::BuscSustituta;

// Tests seed rows with the fixture's helpers, drive the real screen with clicks and keys, and then
// read back both what the grid shows and what the database holds. Messages and questions go
// through the fixture's dialogs object, so an expected answer has to be queued before the action
// that asks for it.
class BuscBusqueda : public BuscProduccionTest {
protected:
    // Three orders: 1 of 2026/12/05 (prefix OQ), 2 and 3 of 2026/12/08 (3 newer by id).
    void tres()
    {
        // The texts are chosen for the search cases: an accent in Éxito, a quote in O'Brien and a
        // percent sign in 50%. Orders 2 and 3 share a date, so the date alone cannot decide which
        // of them comes first.
        orden({1, "OQ", "000001", QDate(2026, 12, 5), "MESA DE COMEDOR", "Almacenes Éxito"});
        orden({2, "OP", "000002", QDate(2026, 12, 8), "SILLA RECLINABLE", "Muebles O'Brien"});
        orden({3, "OP", "000003", QDate(2026, 12, 8), "ARMARIO 50% ROBLE", "Carpintería Central"});
    }
    // Runs one search as a user would: option, check box, text, Return. It works on a window that
    // has already been searched, so every control is brought to the wanted state whatever the
    // previous call left in it.
    static void busque(Tfbuscordenpro *w, int opcion, bool cualquiera, const QString &texto)
    {
        // The button ids follow the order of the options: 0 number, 1 date, 2 product, 3 client.
        w->RgBuscar->button(opcion)->click();
        // A click toggles the box, so it is clicked only when its state differs from the one asked
        // for.
        if (w->CbCualquierPosicion->isChecked() != cualquiera)
            w->CbCualquierPosicion->click();
        w->EdBuscar->setFocus();
        // Selecting all and pressing Backspace empties the field even when texto is empty. Typing
        // an empty text sends no keys, and the text of the previous search would otherwise remain.
        w->EdBuscar->selectAll();
        QTest::keyClick(w->EdBuscar, Qt::Key_Backspace);
        QTest::keyClicks(w->EdBuscar, texto);
        QTest::keyClick(w->EdBuscar, Qt::Key_Return);
    }
};

TEST_F(BuscBusqueda, AbreConLasMasRecientesSusColumnasYElProductoElegido)
{
    tres();
    // Order 2: 30 base units produced on an order in a unit of factor 12, i.e. 2.5 of its units (one
    // live entry, one annulled); materials A (10 units, 4 taken out, 1 given back) and B (5, all taken out).
    exec(QStringLiteral("update PRODUCCION_ORDEN set PROR_FACTOR = 12 where PROR_ID = 2"));
    entrada(1, 2, "30");
    // This annulled entry has to stay out of the sum: only the 30 of the live entry, divided by
    // the factor 12, gives the 2.5 expected below.
    entrada(2, 2, "500", "1", "S");
    material(2, 1, material_a, "10");
    material(2, 2, material_b, "5");
    // The first argument tells an exit (false) from a return (true). For A, 10 - 4 + 1 = 7 units
    // are still to be delivered; for B, 5 - 5 = 0. Only A is pending, so the order counts 1 item.
    movimiento(false, 1, 2, material_a, "4", "400");
    movimiento(true, 1, 2, material_a, "1", "100");
    movimiento(false, 2, 2, material_b, "5", "500");
    // Order 3 took its materials out when it was registered: nothing pending.
    exec(QStringLiteral("update PRODUCCION_ORDEN set PROR_DESCARGA = 'S' where PROR_ID = 3"));
    material(3, 1, material_a, "10");
    // Order 1: two lines of one item still to be delivered are one item.
    material(1, 1, material_a, "2");
    material(1, 2, material_a, "3");
    // A line with quantity zero has nothing left to deliver, so B does not count and the order
    // stays at 1 pending item.
    material(1, 3, material_b, "0");

    Tfbuscordenpro *w = busqueda();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Búsqueda de ordenes de producción"));
    QStringList opciones;
    for (QAbstractButton *b : w->RgBuscar->buttons())
        opciones << b->text();
    EXPECT_EQ(opciones, (QStringList{"&Número", "&Fecha", "&Producto", "&Cliente"}));
    EXPECT_EQ(w->RgBuscar->checkedId(), 2);
    EXPECT_EQ(w->CbCualquierPosicion->text(), QStringLiteral("Buscar en cual&quier posición"));
    EXPECT_TRUE(w->CbCualquierPosicion->isChecked());
    // Order 3 goes before order 2 although both are of 2026/12/08: with equal dates the higher id
    // wins.
    EXPECT_EQ(lista(w), (QStringList{"OP000003", "OP000002", "OQ000001"}));
    QStringList titulos;
    // The titles are taken through the visible columns, so the check covers both which columns are
    // shown and their order.
    for (int c : w->GrDocumentos->visibleColumns())
        titulos << w->OrdenDocumentos->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Prefijo", "Número", "Fecha", "Producto", "Cliente", "Cant.Inicial", "Entradas", "Items pend.",
                                    "Estado", "Anul."}));
    EXPECT_TRUE(w->GrDocumentos->isCheckColumn(w->GrDocumentos->columnOf(QStringLiteral("PROR_ANULADO"))));
    EXPECT_TRUE(w->GrDocumentos->isLookupColumn(w->GrDocumentos->columnOf(QStringLiteral("PROR_SITUACION"))));
    EXPECT_EQ(w->GrDocumentos->exportName(), QStringLiteral("BuscProduccion"));
    for (const char *boton : {"F6:Entrada Prod.", "F7:Salida Material", "F8:Dev. Material", "F9: Cerrar", "F5:Documentos", "F11: Costos"}) {
        bool hay = false;
        // The ampersand only marks the shortcut letter, so it is removed before comparing. text()
        // returns a copy, and the button itself keeps its caption.
        for (QPushButton *b : w->findChildren<QPushButton *>())
            hay = hay || b->text().remove(QLatin1Char('&')) == QString::fromUtf8(boton);
        EXPECT_TRUE(hay) << boton;
    }
    // The product entry is part of the program: its button is alive.
    EXPECT_TRUE(w->BtEntrada->isEnabled());
    EXPECT_TRUE(w->BtCerrar->isEnabled());

    // Each row gives the order id, the units produced in the order's own unit, and the number of
    // distinct items pending, not their quantity.
    const struct {
        int id;
        const char *entradas;
        int pendientes;
    } casos[] = {{2, "2.5", 1}, {3, "0", 0}, {1, "0", 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(db::toDecimalOrZero(columna(w, c.id, "PROR_ENTRADAS")), dec(c.entradas));
        EXPECT_EQ(columna(w, c.id, "PROR_PENDIENTES").toInt(), c.pendientes);
    }
    // The letters are easy to mix up: "O" is Concluida, while "C" is Cerrada, as the states test
    // shows.
    EXPECT_EQ(produccion_busqueda::nombre_estado(QStringLiteral("O")), QStringLiteral("Concluida"));
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(BuscBusqueda, BuscaPorCadaOpcionConElTextoComoValor)
{
    tres();
    Tfbuscordenpro *w = busqueda();
    // With cualquiera false the text must begin the value: "s" finds SILLA RECLINABLE but not MESA
    // DE COMEDOR, which only contains the letter. The number works differently: "000002" also
    // brings 000003, so it means from that number on. Upper case and accents do not have to be
    // typed.
    const struct {
        const char *caso;
        int opcion;
        bool cualquiera;
        QString texto;
        QStringList espera;   // in the procedure's order: newest first
    } casos[] = {
        {"producto en cualquier posicion", 2, true, QStringLiteral("recli"), {"OP000002"}},
        {"producto sin mayusculas", 2, true, QStringLiteral("mesa"), {"OQ000001"}},
        {"producto desde el texto", 2, false, QStringLiteral("s"), {"OP000002"}},
        {"un signo de porcentaje es un signo", 2, true, QStringLiteral("50%"), {"OP000003"}},
        {"cliente con la tilde sin escribir", 3, true, QStringLiteral("exito"), {"OQ000001"}},
        {"una comilla encuentra la suya", 3, true, QStringLiteral("o'brien"), {"OP000002"}},
        {"comillas que cerrarian un literal", 3, true, QStringLiteral("x' or '1'='1"), {}},
        {"numero desde el texto", 0, false, QStringLiteral("000002"), {"OP000003", "OP000002"}},
        {"fecha", 1, true, QStringLiteral("2026/12/08"), {"OP000003", "OP000002"}},
        {"sin texto todas", 2, true, QString(), {"OP000003", "OP000002", "OQ000001"}},
    };
    // All the cases share one window, so each search must fully replace the option and text of the
    // one before. The last case, with no text, must bring back the whole list.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        busque(w, c.opcion, c.cualquiera, c.texto);
        EXPECT_EQ(lista(w), c.espera);
    }
    // The text never enters the statement.
    EXPECT_FALSE(w->CBusccomp->commandText().contains(QStringLiteral("brien"), Qt::CaseInsensitive));
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(BuscBusqueda, LaSucursalDelUsuarioPorElPrefijo)
{
    tres();
    // The oldest date of the four, so this order closes the list whenever its prefix is allowed.
    orden({4, "OR", "000004", QDate(2026, 12, 1)});
    // Branch 0 sees all the orders. Branch 1 sees OP and OQ but not OR, and branch 2 sees OP and
    // OR but not OQ; OP is therefore common to both.
    const struct {
        int agencia;
        QStringList espera;
    } casos[] = {{0, {"OP000003", "OP000002", "OQ000001", "OR000004"}},
                 {1, {"OP000003", "OP000002", "OQ000001"}},
                 {2, {"OP000003", "OP000002", "OR000004"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.agencia);
        // The branch is set before the search is opened, and each pass opens and closes its own
        // window, so no list read for another branch is reused.
        dm.agencia_usuario = c.agencia;
        Tfbuscordenpro *w = busqueda();
        EXPECT_EQ(lista(w), c.espera);
        w->close();
    }
    dm.agencia_usuario = 0;
}

// The states: outside "A" no entry, exit, return nor closing; an annulled order in "A" takes no
// document either, and its closing does nothing.
TEST_F(BuscBusqueda, LosEstadosDeLaOrden)
{
    // The ids stand for the four situations: concluded, closed, annulled and active. Order 3 has
    // state "A" together with the annulled mark "S", because the mark is kept apart from the
    // state.
    orden({1, "OP", "000001", QDate(2026, 12, 5), "CONCLUIDA", "C", "40", "1", "O"});
    orden({2, "OP", "000002", QDate(2026, 12, 6), "CERRADA", "C", "40", "1", "C"});
    orden({3, "OP", "000003", QDate(2026, 12, 7), "ANULADA", "C", "40", "1", "A", "S"});
    orden({4, "OP", "000004", QDate(2026, 12, 8), "ACTIVA", "C", "40", "1", "A"});
    QString recibido_ent, recibido_sal;
    bool sal_vacia = false;
    // The substitute takes the place of the entry screen and runs its callback when that screen is
    // asked for. The order id is copied right there because inv is shared between screens and may
    // change afterwards.
    BuscSustituta ent(QStringLiteral("Tfproduccionent"), [&] { recibido_ent = inv.id_orden_produccion; });
    BuscSustituta sal(QStringLiteral("Tfproduccionsal"), [&] {
        recibido_sal = inv.id_orden_produccion;
        sal_vacia = inv.id_salida_produccion.isEmpty();
    });
    // The return screen needs no recording: F8 is pressed here only on orders that must refuse it.
    BuscSustituta dev(QStringLiteral("Tfproducciondev"), [] {});
    Tfbuscordenpro *w = busqueda();
    ASSERT_NE(w, nullptr);
    // "Estado" as the list shows it: an annulled order is "Anulada", whatever state it was left in.
    const struct {
        int id;
        const char *estado;
    } vistos[] = {{1, "Concluida"}, {2, "Cerrada"}, {3, "Anulada"}, {4, "Activa"}};
    for (const auto &v : vistos) {
        SCOPED_TRACE(v.id);
        elija(w, v.id);
        // displayText gives what the user reads in the cell, not the stored value behind it. The
        // row comes from the order just chosen, and the column is looked up by name so that moving
        // columns does not break the check.
        const QModelIndex i = w->GrDocumentos->currentIndex();
        EXPECT_EQ(w->GrDocumentos->displayText(i.sibling(i.row(), w->GrDocumentos->columnOf(QStringLiteral("PROR_SITUACION")))),
                  QString::fromLatin1(v.estado));
    }
    const QString inactiva = QStringLiteral("No se pueden hacer %1 sobre una orden que no está activa.");
    const QString anulada = QStringLiteral("No se pueden hacer %1 sobre una orden anulada.");
    const QString cerrar = QStringLiteral("No se pueden cerrar una orden que no está activa.");
    // Orders 1 and 2 are refused for their state. Order 3 is in state "A", so its refusal must
    // come from the annulled mark and has its own message; F9 on it gives neither message nor
    // question.
    const struct {
        int id;
        Qt::Key tecla;
        QString espera;   // the message; empty: none
    } casos[] = {
        {1, Qt::Key_F6, inactiva.arg("entradas")},     {1, Qt::Key_F7, inactiva.arg("salidas")},
        {1, Qt::Key_F8, inactiva.arg("devoluciones")}, {1, Qt::Key_F9, cerrar},
        {2, Qt::Key_F6, inactiva.arg("entradas")},     {2, Qt::Key_F7, inactiva.arg("salidas")},
        {2, Qt::Key_F8, inactiva.arg("devoluciones")}, {2, Qt::Key_F9, cerrar},
        {3, Qt::Key_F6, anulada.arg("entradas")},      {3, Qt::Key_F7, anulada.arg("salidas")},
        {3, Qt::Key_F8, anulada.arg("devoluciones")},  {3, Qt::Key_F9, QString()},
    };
    for (const auto &c : casos) {
        // Qt numbers the function keys consecutively, so for F6 the difference with Key_F1 is 5,
        // and adding 1 gives the 6 shown in the trace.
        SCOPED_TRACE(QStringLiteral("orden %1 tecla F%2").arg(c.id).arg(c.tecla - Qt::Key_F1 + 1).toStdString());
        dialogs.clear();
        elija(w, c.id);
        tecla(c.tecla);
        // An empty espera means that no message may appear at all, which is an empty list and not
        // a list holding one empty text.
        EXPECT_EQ(infos(), c.espera.isEmpty() ? QStringList() : QStringList{c.espera});
        EXPECT_TRUE(preguntas().isEmpty());
        // The refusal has to come before the document's screen is opened, not after it.
        EXPECT_EQ(pantalla_visible("Tfproduccionent"), nullptr);
        EXPECT_EQ(pantalla_visible("Tfproduccionsal"), nullptr);
    }
    // After all the refused keys the states are as they were registered; F9 in particular has not
    // turned any of them into "C".
    EXPECT_EQ(estado(1), QStringLiteral("O"));
    EXPECT_EQ(estado(2), QStringLiteral("C"));
    EXPECT_EQ(estado(3), QStringLiteral("A"));

    // An active order: the entry gets the order, the exit a new exit of the order.
    dialogs.clear();
    // tecla() takes no window, so the search is made the active one before the key is pressed. The
    // same is done again after F6 has opened another screen.
    activate(w);
    elija(w, 4);
    tecla(Qt::Key_F6);
    EXPECT_EQ(recibido_ent, QStringLiteral("4"));
    activate(w);
    // An exit id left over from earlier work. F7 must empty it before opening the screen;
    // otherwise the exit would open with document 77 instead of starting a new one.
    inv.id_salida_produccion = QStringLiteral("77");
    elija(w, 4);
    tecla(Qt::Key_F7);
    EXPECT_EQ(recibido_sal, QStringLiteral("4"));
    EXPECT_TRUE(sal_vacia);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
}

TEST_F(BuscBusqueda, UnDocumentoVivoImpideAnularLaOrden)
{
    orden({1, "OP", "000001"});
    // The cases build on each other and must run in this order: each prepare annuls the document
    // of the previous case and registers the next kind, so just one live document explains each
    // message.
    const struct {
        const char *caso;
        std::function<void()> prepare;
        const char *mensaje;
    } casos[] = {
        {"entrada viva", [this] { entrada(1, 1, "5"); }, "Anule antes las entradas de producto registradas a esta orden."},
        {"salida viva",
         [this] {
             // The update has no condition because the only entry is the one of the previous case.
             // With it annulled, the exit is what stops the annulment.
             exec(QStringLiteral("update PRODUCCION_ENTRADA_ENC set PRDE_ANULADO = 'S'"));
             movimiento(false, 1, 1, material_a, "1", "10");
         },
         "Anule antes las salidas de materia prima registradas a esta orden."},
        {"devolucion viva",
         [this] {
             // Now the exit is annulled too, and the live return alone must be enough to refuse.
             exec(QStringLiteral("update PRODUCCION_SALIDA_ENC set PRSA_ANULADO = 'S'"));
             movimiento(true, 1, 1, material_a, "1", "10");
         },
         "Anule antes las devoluciones de materia prima registradas a esta orden."},
    };
    Tfbuscordenpro *w = busqueda();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepare();
        dialogs.clear();
        activate(w);
        elija(w, 1);
        tecla(Qt::Key_F3);
        EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
        // The documents are checked before asking: the user is not asked to confirm something that
        // will be refused.
        EXPECT_TRUE(preguntas().isEmpty());
        EXPECT_EQ(value(QStringLiteral("select PROR_ANULADO from PRODUCCION_ORDEN where PROR_ID = 1")).toString(), QStringLiteral("N"));
    }
    // Nothing alive any more: the question, and Yes annuls it with its user.
    exec(QStringLiteral("update PRODUCCION_DEVOLUCION set PRDD_ANULADO = 'S'"));
    // Another user's name is stored first, so finding the current user afterwards proves that the
    // annulment wrote it.
    exec(QStringLiteral("update PRODUCCION_ORDEN set PROR_USUARIO = 'OTRO'"));
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    activate(w);
    elija(w, 1);
    tecla(Qt::Key_F3);
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Esta seguro de anular la orden OP000001?")});
    // Mark and user are joined in one value, so a single comparison shows that both were written.
    EXPECT_EQ(value(QStringLiteral("select PROR_ANULADO || PROR_USUARIO from PRODUCCION_ORDEN where PROR_ID = 1")).toString(),
              QStringLiteral("S") + dm.usuario_actual);
    // The list must show the new mark too, without the test reading it again.
    EXPECT_EQ(columna(w, 1, "PROR_ANULADO").toString(), QStringLiteral("S"));
}

// An administrator deletes an annulled order whose documents were annulled: after the question (No by
// default, answered Yes) the order goes in one transaction with its annulled product entry, material
// exit (which had moved stock) and material return, each leaving its deletion in the audit; nothing is
// refused and no stock row of theirs stays behind.
TEST_F(BuscBusqueda, ElAdministradorBorraLaOrdenAnuladaConSusDocumentos)
{
    orden({1, "OP", "000001"});
    material(1, 1, material_a, "10");
    entrada(11, 1, "2");
    movimiento(false, 21, 1, material_a, "3", "30");
    exec(QStringLiteral("update PRODUCCION_SALIDA_ENC set PRSA_BODEGA = '01', PRSA_NUMOK = 'S' where PRSA_ID = 21"));
    // Makes sure that the exit really left a stock row. Without this, the count of 0 after the
    // deletion would prove nothing.
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 28 and MVAR_IDREF = 21")), 1);
    movimiento(true, 31, 1, material_a, "1", "10");
    exec(QStringLiteral("update PRODUCCION_ENTRADA_ENC set PRDE_ANULADO = 'S' where PRDE_ID = 11"));
    exec(QStringLiteral("update PRODUCCION_SALIDA_ENC set PRSA_ANULADO = 'S' where PRSA_ID = 21"));
    exec(QStringLiteral("update PRODUCCION_DEVOLUCION set PRDD_ANULADO = 'S' where PRDD_ID = 31"));
    exec(QStringLiteral("update PRODUCCION_ORDEN set PROR_ANULADO = 'S' where PROR_ID = 1"));
    // tipo is the document type, used both in the audit and in the stock movements. tabla holds
    // the table together with its condition, ready to go after "select count(*) from".
    const struct {
        int tipo, id;
        const char *tabla;
    } documentos[] = {{19, 1, "PRODUCCION_ORDEN where PROR_ID = 1"},
                      {20, 11, "PRODUCCION_ENTRADA_ENC where PRDE_ID = 11"},
                      {28, 21, "PRODUCCION_SALIDA_ENC where PRSA_ID = 21"},
                      {29, 31, "PRODUCCION_DEVOLUCION where PRDD_ID = 31"}};
    const QString borrados =
        QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = ? and AUDI_IDDOC = ? and AUDI_OPER = 'D'");
    // The deletions already in the audit are counted beforehand, so the check further down
    // measures only what this F3 adds: one for each document.
    QList<int> antes;
    for (const auto &d : documentos)
        antes << cuenta(borrados, {d.tipo, d.id});
    Tfbuscordenpro *w = busqueda();
    ASSERT_NE(w, nullptr);
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    activate(w);
    elija(w, 1);
    // F3 is the same key that annuls a live order. On one already annulled it asks to delete it
    // completely, hence the different question.
    tecla(Qt::Key_F3);
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Esta seguro de eliminar completamente la orden OP000001?")});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_ORDEN where PROR_ID = 1")), 0);
    for (int i = 0; i < int(std::size(documentos)); ++i) {
        const auto &d = documentos[i];
        SCOPED_TRACE(d.tipo);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ") + QString::fromLatin1(d.tabla)), 0);
        EXPECT_EQ(cuenta(borrados, {d.tipo, d.id}), antes[i] + 1) << "its deletion in the audit";
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ?"),
                         {d.tipo, d.id}),
                  0);
    }
    EXPECT_EQ(w->CBusccomp->recordCount(), 0) << "the list is read again";
}

TEST_F(BuscBusqueda, LaPreguntaDeCierreConYSinPendientes)
{
    orden({1, "OP", "000001"});
    orden({2, "OP", "000002"});
    entrada(1, 1, "12.5");
    material(2, 1, material_a, "3");
    material(2, 2, material_b, "4");
    Tfbuscordenpro *w = busqueda();
    // The units always carry two decimals, so 12.5 reads 12.50 and none reads 0.00. The pending
    // part counts items, not quantities: 3 of A and 4 of B are 2 components. With nothing pending
    // that part is left out.
    const struct {
        int id;
        const char *pregunta;
    } casos[] = {
        {1, "La orden OP000001 tiene 12.50 unidades producidas . Desea cerrarla?"},
        {2, "La orden OP000002 tiene 0.00 unidades producidas y 2 componentes pendientes por entregar al proceso. Desea cerrarla?"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        dialogs.clear();
        // The answer No must leave the order in "A", so this test checks the wording without
        // closing anything.
        dialogs.expectQuestion(ui::Answer::No);
        activate(w);
        elija(w, c.id);
        tecla(Qt::Key_F9);
        EXPECT_EQ(preguntas(), QStringList{QString::fromUtf8(c.pregunta)});
        EXPECT_EQ(estado(c.id), QStringLiteral("A"));
    }
}

// OK from the closing closes the order: its rows and state in one go.
TEST_F(BuscBusqueda, ElCierreAceptadoDejaLaOrdenCerrada)
{
    orden({1, "OP", "000001"});
    estandar_maquina("MQ-PRENSA", "1.5");
    Tfbuscordenpro *w = busqueda();
    elija(w, 1);
    dialogs.expectQuestion(ui::Answer::Yes);
    bool visto = false;
    // Registered before cierre() is called, because that call does not return until the modal
    // screen is finished. visto proves that the screen did appear and that the checks inside it
    // ran.
    cuando_aparezca_modal<Tfproduccioncie>([&](Tfproduccioncie *c) {
        visto = true;
        EXPECT_EQ(c->id_orden(), 1);
        QTest::keyClick(c, Qt::Key_F2);
    });
    EXPECT_TRUE(w->cierre());
    EXPECT_TRUE(visto);
    EXPECT_EQ(estado(1), QStringLiteral("C"));
    EXPECT_EQ(value(QStringLiteral("select PROR_USUARIO from PRODUCCION_ORDEN where PROR_ID = 1")).toString(), dm.usuario_actual);
    // The two-closings test, with the same order and machine standard, stores 60 minutes; the
    // total of 12000 is then 200 a minute, the same rate as in the cost report.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_ORDEN_MAQUINA where PROR_ID = 1 and PRMA_TOTAL = 12000")), 1);
    EXPECT_EQ(columna(w, 1, "PROR_ESTADO").toString(), QStringLiteral("C"));
    // The shared order id is emptied after the closing, so a screen opened later does not pick up
    // this order by accident.
    EXPECT_TRUE(inv.id_orden_produccion.isEmpty());

    // Cancelled closing: the order stays active and nothing is written.
    orden({2, "OP", "000002"});
    // Order 2 was registered after the list was opened, so the search is activated again before
    // choosing it.
    w->activar();
    elija(w, 2);
    // Two answers are queued, used in order: the first accepts the closing question, the second
    // confirms leaving the closing screen with Escape.
    dialogs.expectQuestion(ui::Answer::Yes).expectQuestion(ui::Answer::Yes);
    cuando_aparezca_modal<Tfproduccioncie>([](Tfproduccioncie *c) { QTest::keyClick(c, Qt::Key_Escape); });
    EXPECT_FALSE(w->cierre());
    EXPECT_EQ(estado(2), QStringLiteral("A"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_ORDEN_MAQUINA where PROR_ID = 2")), 0);
}

// Two users close the same order: the second finds it closed and writes nothing.
TEST_F(BuscBusqueda, DosCierresDeUnaOrdenNuncaTienenExitoAmbos)
{
    orden({1, "OP", "000001"});
    estandar_maquina("MQ-PRENSA", "1.5");
    estandar_operario(901, "0.5");
    // Both screens are opened before either saves, so both start from an active order. QPointer
    // turns null if a screen is destroyed, which the assertion below would catch.
    QPointer<Tfproduccioncie> primero = cierre(1);
    QPointer<Tfproduccioncie> segundo = cierre(1);
    ASSERT_TRUE(primero && segundo);
    // The second user changes the minutes before saving.
    segundo->CProdmaq->first();
    // 99 differs from the 60 minutes of the first screen, so the stored value tells which of the
    // two closings was written.
    segundo->CProdmaq->setValue(QStringLiteral("PRMA_MINUTOS"), QVariant::fromValue(dec("99")));
    segundo->CProdmaq->post();
    EXPECT_TRUE(primero->grabe());
    EXPECT_FALSE(segundo->grabe());
    EXPECT_EQ(infos(), QStringList{QStringLiteral(
                           "La orden ya no está activa: otro usuario la cerró, la concluyó o la anuló. No se grabó el cierre.")});
    // The result is a failure, set apart from a successful closing, so the caller can tell that
    // nothing was saved.
    EXPECT_EQ(segundo->property("resultadoModal").toInt(), int(Tfproduccioncie::Fallida));
    EXPECT_EQ(estado(1), QStringLiteral("C"));
    // One row and not two: the second closing neither added its own machine row nor replaced the
    // first one's minutes. The operators are checked the same way below.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_ORDEN_MAQUINA where PROR_ID = 1")), 1);
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select PRMA_MINUTOS from PRODUCCION_ORDEN_MAQUINA where PROR_ID = 1"))),
              dec("60"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_ORDEN_OPERARIOS where PROR_ID = 1")), 1);
    // The second screen keeps what was typed: leaving it asks.
    dialogs.expectQuestion(ui::Answer::Yes);
    segundo->close();
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?")});
}

TEST_F(BuscBusqueda, ElReporteDeCostos)
{
    // The order is for 10 units but only 4 are produced. The unit cost must divide by the 4: 4800
    // / 4 = 1200, where dividing by 10 would give 480.
    orden({1, "OP", "000001", QDate(2026, 12, 5), "MESA DE COMEDOR", "CLIENTE", "10"});
    entrada(1, 1, "4");
    movimiento(false, 1, 1, material_a, "10", "1000");
    movimiento(true, 1, 1, material_a, "2", "200");
    // The annulled exit of B, worth 50. If it counted, there would be a fourth row and the total
    // would be 4850.
    movimiento(false, 2, 1, material_b, "1", "50", "S");
    exec(QStringLiteral("insert into PRODUCCION_ORDEN_MAQUINA (PROR_ID, PRMA_ITEM, ACFJ_COD, PRMA_MINUTOS, PRMA_TOTAL) "
                        "values (1, 1, 'MQ-PRENSA', 15, 3000)"));
    exec(QStringLiteral("insert into PRODUCCION_ORDEN_OPERARIOS (PROR_ID, PROP_ITEM, PRRH_ID, PROP_MINUTOS, PROP_TOTAL) "
                        "values (1, 1, 901, 20, 1000)"));
    // The lambda is called on the spot so that the transaction ends once the rows are copied. The
    // positions used below follow the select: 0 type, 1 code, 2 quantity, 3 unit cost, 4 total
    // cost, 5 cost per unit produced, 6 units produced, 7 state.
    const QList<QVariantList> filas = [&] {
        QList<QVariantList> t;
        db::Transaction tr(admin);
        for (const db::Row &r : admin.select(QStringLiteral("select TIPO, CODIGO, CANT, COSTOUNIT, COSTOTOT, COSTOPROD, CANTENT, ESTADO "
                                                            "from REP_COSTOS_PRODUCCION(1)")))
            t << QVariantList{r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5), r.value(6), r.value(7)};
        return t;
    }();
    ASSERT_EQ(filas.size(), 3);
    // Materials: 8 units of A (10 out, 2 back) worth 800; the annulled exit of B does not count.
    EXPECT_EQ(filas[0][0].toString().trimmed(), QStringLiteral("MATERIALES"));
    EXPECT_EQ(filas[0][1].toString().trimmed(), material_a);
    EXPECT_EQ(db::toDecimalOrZero(filas[0][2]), dec("8"));
    EXPECT_EQ(db::toDecimalOrZero(filas[0][3]), dec("100"));
    EXPECT_EQ(db::toDecimalOrZero(filas[0][4]), dec("800"));
    EXPECT_EQ(filas[1][0].toString().trimmed(), QStringLiteral("MAQUINAS"));
    // 3000 for 15 minutes is 200 a minute.
    EXPECT_EQ(db::toDecimalOrZero(filas[1][3]), dec("200"));
    EXPECT_EQ(filas[2][0].toString().trimmed(), QStringLiteral("MANO DE OBRA"));
    // 800 + 3000 + 1000 over the 4 units produced.
    for (const QVariantList &f : filas) {
        // The cost per unit produced, the units and the state belong to the whole order, so they
        // are repeated on its three rows.
        EXPECT_EQ(db::toDecimalOrZero(f[5]), dec("1200"));
        EXPECT_EQ(db::toDecimalOrZero(f[6]), dec("4"));
        EXPECT_EQ(f[7].toString().trimmed(), QStringLiteral("Activa"));
    }

    std::shared_ptr<const print::Pages> paginas;
    // The hook receives the finished pages in place of the preview. Keeping the shared pointer
    // lets the test read them after the report call has returned.
    Tfbuscordenpro::setVistaPrevia([&](print::ReportJob &, std::shared_ptr<const print::Pages> p) { paginas = std::move(p); });
    Tfbuscordenpro *w = busqueda();
    elija(w, 1);
    // F11 is not the button's key.
    tecla(Qt::Key_F11);
    EXPECT_EQ(paginas, nullptr);
    w->BtCostos->click();
    ASSERT_NE(paginas, nullptr);
    ASSERT_GE(paginas->pageCount(), 1);
    // The report is checked by the texts recorded on its pages, joined into one. 1,200.00 is the
    // unit cost and 4,800.00 the total of materials, machines and labour.
    const QString texto = paginas->record().texts().join(u'\n');
    for (const char *t : {"Costos producción", "Orden de producción:", "OP 000001", "MATERIALES", "MAQUINAS", "MANO DE OBRA",
                          "Costo unitario:", "1,200.00", "4,800.00", "Impreso por:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

}  // namespace
