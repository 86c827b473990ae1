// Stock documents filled from inventory orders and reservations, driven as the clerk does: an order typed
// in the entry's "Orden:" loads what it still asks for (an annulled one is refused, one delivered whole
// says so), the orders a picker consolidated come in one line per pending line or summed per item, what
// a saved entry, exit or transfer took is delivered to the order lines (and an annulment gives it back),
// and an exit tied to a reservation takes the reserved goods, keeps apart only what other reservations
// hold, and releases the reservation when saved.

#include "orden_fixture.h"

#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/buscordeninv.h"
#include "stock/dminv.h"
#include "stock/entrada.h"
#include "stock/pendientes.h"
#include "stock/salida.h"
#include "stock/traslado.h"
#include "support/modal.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using orden_fixture::OrdenTest;

// Runs the entry, exit and transfer screens against a real database: a test writes orders or
// reservations with SQL, types or picks them in a screen, saves with F2, and then reads the
// delivered, released and ordered quantities back from the tables. Messages gather in the shared
// dialogs object, so tests clear it just before the action whose messages they check. Settings are
// fixed in SetUp, and a test that needs another value changes it before opening the screen.
class pick_Documentos : public OrdenTest {
protected:
    void SetUp() override
    {
        OrdenTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the settings would be written on top of a failed setup.
        if (HasFatalFailure())
            return;
        // These values are the common ground of the tests: codes are not checked against the order
        // or reservation, pending quantities are not summed, and the transfer's order number is
        // optional. Expected lines and messages below depend on them.
        setConfigs({{"INVENTARIO", "DOCUMENTOS", "MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "ENTRADAS", "COSTO A SUGERIR EN ENTRADAS", "ULTIMO"},
                    {"INVENTARIO", "ENTRADAS", "ACCION A TOMAR SI EL COSTO ES CERO", "IGNORAR"},
                    {"INVENTARIO", "ENTRADAS", "VERIFICAR CODIGOS DE LA ORDEN", "NO"},
                    {"INVENTARIO", "SALIDAS", "VERIFICAR CODIGOS DE LA RESERVA", "NO"},
                    {"INVENTARIO", "SALIDAS", "REPLICAR COMO ENTRADA EN OTRA COMPAÑIA", "NO"},
                    {"INVENTARIO", "TRASLADOS", "VERIFICAR CODIGOS DE LA ORDEN", "NO"},
                    {"INVENTARIO", "TRASLADOS", "NUMERO DE ORDEN OBLIGATORIO", "NO"},
                    {"INVENTARIO", "TRASLADOS", "PERMITIR AGREGAR ITEMS ALA ORDEN DE SALIDA", "NO"},
                    {"INVENTARIO", "TRASLADOS", "ACTIVAR SIEMPRE LA ENTREGA CONFIRMADA EN TRASLADOS", ""},
                    {"INVENTARIO", "DOCUMENTOS", "SUMAR CANTIDADES PENDIENTES AL CONSOLIDAR DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI"},
                    {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR FAMILIA Y GRUPO DE INVENTARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR", "NO"},
                    {"FACTURACION", "DOCUMENTOS",
                     "FACTURAR ITEMS INDIVIDUALES DEL ENSAMBLE CON PRECIO COMO PORCENTAJE DEL PRECIO DEL ENSAMBLE", "NO"}});
        // The reserved balances are compared as exact totals, so reservations left from before
        // would shift them.
        exec(QStringLiteral("delete from RESERVAS"));
        // The documents' prints are not these tests' business.
        for (const char *clase : {"Tfimprentrada", "Tfimprsalida", "Tfimprtrasferen"})
            RegistroPantallas::instancia().quitar(QString::fromLatin1(clase));
    }

    // Types a header box's text and leaves it, as the clerk does.
    static void deje(QLineEdit *caja, const QString &texto)
    {
        // Selecting the whole text first makes the typing replace what the box held, which matters
        // when an order is typed a second time. The Tab then takes the focus away, and the events
        // are processed so that the loading is over before the caller checks.
        caja->setFocus();
        caja->selectAll();
        teclas(texto);
        tecla(Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The figure is in the order line's own unit, not in base units: 6 loose screws delivered to a
    // line of boxes of 12 read as 0.5.
    db::Decimal entregado(int orden, int item)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select ORID_ENTREGAR from ORDENINVENTARIO_DETALLE where ORIN_ID = ? and "
                                                        "ORID_ITEM = ?"),
                                         {orden, item}));
    }
    // What an exit has taken from a reservation line. It grows when the exit is saved and returns
    // to 0 when that exit is annulled.
    db::Decimal liberado(int reserva, int item)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select RSDE_LIBERAR from RESERVAS_DETALLE where RESE_ID = ? and "
                                                        "RSDE_ITEM = ?"),
                                         {reserva, item}));
    }
    // Adds up however many balance rows the item has in the warehouse, and coalesce turns the null
    // sum of no rows into 0.
    db::Decimal reservado(const char *arti, const char *bode = "01")
    {
        return db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(SABO_RESERVADO), 0) from SALDOS_BODEGA where "
                                                        "ARTI_COD = ? and BODE_COD = ?"),
                                         {QString::fromLatin1(arti), QString::fromLatin1(bode)}));
    }

    // A registered reservation of warehouse 01 (lines: item, quantity), annulled when asked.
    void reserva(int id, const char *numero, const QList<QPair<const char *, const char *>> &lineas, bool anulada = false)
    {
        // Header, lines and the optional annulment share one transaction, so they take effect
        // together at the commit and a failure on the way leaves no half reservation.
        db::Transaction tr(admin);
        db::Statement c(tr, QStringLiteral("insert into RESERVAS (RESE_ID, TIDO_COD, PREF_PRE, RESE_NUMERO, RESE_FECHA, RESE_VENCE, "
                                           "BODE_COD, RESE_NOMTERC, TERC_NIT, RESE_CONC, RESE_ANULADO, RESE_USUARIO) values "
                                           "(?, 17, 'RS', ?, ?, ?, '01', 'CLIENTE RESERVA', '890900123', 'Reserva', 'N', 'ADMIN')"));
        c.bindAll({id, QString::fromLatin1(numero), db::Clock::today(), db::Clock::today().addDays(30)});
        c.execute(&tr);
        int item = 0;
        for (const auto &l : lineas) {
            db::Statement d(tr, QStringLiteral("insert into RESERVAS_DETALLE (RESE_ID, RSDE_ITEM, RSDE_CODBAR, ARTI_COD, BODE_COD, "
                                               "RDSE_CANT, RSDE_UNIDAD, RSDE_FACTOR) values (?, ?, ?, ?, '01', ?, 'UND', 1)"));
            // The increment comes before the use, so the lines are numbered from 1, and
            // liberado(1, 1) means the first line. The item code also serves as the bar code.
            d.bindAll({id, ++item, QString::fromLatin1(l.first), QString::fromLatin1(l.first), QVariant::fromValue(dec(l.second))});
            d.execute(&tr);
        }
        // The reservation is first written in effect and then annulled by an update, so its lines
        // exist by the time the flag changes.
        if (anulada) {
            db::Statement a(tr, QStringLiteral("update RESERVAS set RESE_ANULADO = 'S' where RESE_ID = ?"));
            a.bindAll({id});
            a.execute(&tr);
        }
        tr.commit();
    }

    // A consolidation of `ordenes` for a document of type `tipo`, as the picker writes it.
    int consolide(const QList<int> &ordenes, int tipo)
    {
        // The procedure hands out a new id, one row per order is written under it, and
        // CONSOLIDE_PENDIENTES then works out the pending lines from those rows. The last call
        // must follow the inserts, since it reads them. The 18 is the origin type of an inventory
        // order, and `tipo` is 11 for an entry.
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_CONS")).toInt();
        int item = 0;
        for (int o : ordenes)
            exec(QStringLiteral("insert into CONSOLIDE_FALTANTES (CEFA_ID, CEFA_ITEM, CEFA_IDORI, CEFA_TIPOORI, CEFA_TIPODES) "
                                "values (?, ?, ?, 18, ?)"),
                 {id, item++, o, tipo});
        // Pending quantities are fixed at this moment. An order changed or annulled later does not
        // alter the rows already written, which one of the tests below relies on.
        exec(QStringLiteral("execute procedure CONSOLIDE_PENDIENTES(?)"), {id});
        return id;
    }

    // The lines on screen: item, quantity and unit of each.
    static QStringList lineas(TPantallaDocumento *w)
    {
        QStringList l;
        // The column names come from the screen's own definition, so the same helper reads
        // entries, exits and transfers although their detail columns are named differently.
        const auto &d = w->definicion().det;
        for (int i = 0; i < w->CDetalle->recordCount(); ++i) {
            const QVariantList f = w->CDetalle->rowValues(i);
            // The quantity without the zeros after its decimals ("29", "0.5").
            QString q = db::toDecimalOrZero(f.value(w->CDetalle->fieldIndex(d.cantidad))).toPlainString();
            // Zeros are cut only behind a decimal point, since otherwise "30" would turn into "3".
            // With one, "0.50" becomes "0.5", and "4.00" becomes "4." and then loses the point as
            // well.
            if (q.contains(u'.')) {
                while (q.endsWith(u'0'))
                    q.chop(1);
                if (q.endsWith(u'.'))
                    q.chop(1);
            }
            l << f.value(w->CDetalle->fieldIndex(d.articulo)).toString().trimmed() + u' ' + q + u' ' +
                     f.value(w->CDetalle->fieldIndex(d.unidad)).toString().trimmed();
        }
        return l;
    }
};

// --- the entry's order ------------------------------------------------------------------------------

TEST_F(pick_Documentos, AnOrderTypedInTheEntryLoadsWhatItStillAsksFor)
{
    // Warehouse 02 and the third party are set so that the test can tell the order's header data
    // from a screen's defaults. Of the three lines, the first is wholly pending, the second keeps
    // 2 - 1 = 1 box and the third 4 - 4 = 0, so it must not be loaded.
    orden({.id = 1, .numero = "000123", .origen = "02", .tercero = "PROVEEDOR ORDEN"},
          {{"ZO1", "3", "1", "02", "UND", "100"}, {"ZO2", "2", "12", "02", "CAJ", "60"}, {"ZO3", "4", "1", "02", "UND", "10"}});
    // The box of ZO2 was partly delivered already; ZO3 whole.
    exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_ENTREGAR = 1 where ORIN_ID = 1 and ORID_ITEM = 2"));
    exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_ENTREGAR = 4 where ORIN_ID = 1 and ORID_ITEM = 3"));

    Tfentrada *w = abra_pantalla<Tfentrada>();
    // A disabled or read-only box would swallow the typing and the test would fail later with a
    // less clear message, so it stops here.
    ASSERT_TRUE(w->EdOrden->isEnabled());
    ASSERT_FALSE(w->EdOrden->isReadOnly());
    dialogs.clear();
    // The last six characters are the order's number and what stands before them is its prefix,
    // here "0000" and "000123".
    deje(w->EdOrden, QStringLiteral("0000000123"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(lineas(w), (QStringList{QStringLiteral("ZO1 3 UND"), QStringLiteral("ZO2 1 CAJ")}));
    // The order's warehouse and third party, its cost per line.
    EXPECT_EQ(w->CbBodega->currentData().toString(), QStringLiteral("02"));
    EXPECT_EQ(w->EdTercero->text(), QStringLiteral("PROVEEDOR ORDEN"));
    EXPECT_EQ(w->CEncabezado->value(QStringLiteral("ENTR_ORDENID")).toInt(), 1);
    // Even a single typed order gets a consolidation of its own. The entry keeps its id, and the
    // row behind it names the order, the origin type 18 and the destination type 11.
    const int consolidacion = w->CEncabezado->value(QStringLiteral("ENTR_CONSOLIDA")).toInt();
    EXPECT_GT(consolidacion, 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONSOLIDE_FALTANTES where CEFA_ID = ? and CEFA_IDORI = 1 and "
                                    "CEFA_TIPODES = 11 and CEFA_TIPOORI = 18"),
                     {consolidacion}),
              1);
    // The cost asserted next is read from the current row, so the grid is first placed on ZO1,
    // whose order line carries 100.
    w->CDetalle->first();
    EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->value(QStringLiteral("ENDE_COSTO"))), dec("100"));

    // Typed again with lines there, "No" keeps them and the order's come after them.
    dialogs.clear();
    // "No" here refuses the replacement, not the loading: the 2 lines stay and the order's 2
    // pending lines are added, which makes 4. The picker's question, tested further down, treats
    // "No" differently.
    dialogs.setDefaultAnswer(ui::Answer::No);
    deje(w->EdOrden, QStringLiteral("0000000123"));
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Perderá los items actuales y se reemplazarán por los items de la orden")});
    EXPECT_EQ(w->CDetalle->recordCount(), 4);
}

TEST_F(pick_Documentos, WhatTheEntrysOrderFieldRefusesOrFindsNothingIn)
{
    orden({.id = 1, .numero = "000001", .anulado = "S"}, {{"ZO1", "3"}});
    orden({.id = 2, .numero = "000002"}, {{"ZO1", "3"}});
    // No line number is needed in the condition because order 2 has a single line, which this
    // delivers whole.
    exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_ENTREGAR = 3 where ORIN_ID = 2"));
    const struct {
        const char *texto;
        const char *mensaje;   // nullptr: nothing said
        // The order id the header must hold afterwards. An order delivered whole is still linked
        // although it loads nothing, while an annulled or unknown one leaves the link at 0.
        int orden_id;
    } casos[] = {
        {"0000000001", "Orden de mercancía previamente cancelada.", 0},
        {"0000000002", "Documento totalmente facturado.", 2},
        {"0000999999", nullptr, 0},
        {"000002", nullptr, 0},   // six characters: an empty prefix, no such order
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // A new screen per case keeps the link and text of one case out of the next.
        Tfentrada *w = abra_pantalla<Tfentrada>();
        dialogs.clear();
        deje(w->EdOrden, QString::fromLatin1(c.texto));
        EXPECT_EQ(infos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
        EXPECT_EQ(w->CDetalle->recordCount(), 0);
        EXPECT_EQ(w->CEncabezado->value(QStringLiteral("ENTR_ORDENID")).toInt(), c.orden_id);
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(pick_Documentos, CheckingCodesAgainstTheOrderLinksItLoadsNothingAndRefusesOtherItems)
{
    // With this setting on, the order is a list to check against and not a source of lines: the
    // clerk types the codes, and the link in the header is what they are compared with.
    setConfig("INVENTARIO", "ENTRADAS", "VERIFICAR CODIGOS DE LA ORDEN", QStringLiteral("SI"));
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3", "1", "01", "UND", "100"}, {"ZO2", "2", "12", "01", "CAJ", "60"}});
    Tfentrada *w = abra_pantalla<Tfentrada>();
    deje(w->EdOrden, QStringLiteral("0000000001"));
    EXPECT_EQ(w->CDetalle->recordCount(), 0);
    EXPECT_EQ(w->CEncabezado->value(QStringLiteral("ENTR_ORDENID")).toInt(), 1);
    dialogs.clear();
    linea_nueva(w);
    en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("ZO3"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El artículo indicado no fue ordenado.")});
    // The refused code does not stay on the line: its item is blank again, so the same line can
    // take the next code.
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed().isEmpty());
    en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("ZO2"));
    // An accepted code brings the order's pending quantity and unit with it, 2 boxes, rather than
    // one base unit.
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_CANT")), dec("2"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ENDE_UNIDAD")).trimmed(), QStringLiteral("CAJ"));
}

TEST_F(pick_Documentos, ThreeConsolidatedOrdersComeInPerLineOrSummedPerItem)
{
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3"}, {"ZO2", "2", "12", "01", "CAJ"}});
    orden({.id = 2, .numero = "000002"}, {{"ZO2", "5"}});
    orden({.id = 3, .numero = "000003"}, {{"ZO1", "1"}, {"ZO3", "4"}});
    // Unsummed, the five pending lines come in order by order, each in its own unit. Summed, ZO1
    // is 3 + 1 = 4 and ZO2 is 2 x 12 + 5 = 29 base units, so a box and loose units end up on one
    // line.
    const struct {
        const char *sumar;
        QStringList lineas;
        bool solo_lectura;
    } casos[] = {
        {"NO",
         {"ZO1 3 UND", "ZO2 2 CAJ", "ZO2 5 UND", "ZO1 1 UND", "ZO3 4 UND"},
         false},
        // Summed per item in base units, in the item's base unit.
        {"SI", {"ZO1 4 UND", "ZO2 29 UND", "ZO3 4 UND"}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sumar);
        setConfig("INVENTARIO", "DOCUMENTOS", "SUMAR CANTIDADES PENDIENTES AL CONSOLIDAR DOCUMENTOS", QString::fromLatin1(c.sumar));
        Tfentrada *w = abra_pantalla<Tfentrada>();
        // The id goes through the shared field and is cleared again before the call, so the lines
        // that appear can only be due to the argument passed to tome_consolidacion.
        fdm->id_consolidacion = consolide({1, 2, 3}, 11);
        const int id = fdm->id_consolidacion;
        fdm->id_consolidacion = 0;
        w->tome_consolidacion(id);
        EXPECT_EQ(lineas(w), c.lineas);
        // The list keeps its closing comma and space, which the expected text must include.
        EXPECT_EQ(w->EdOrden->text(), QStringLiteral("0000000001, 0000000002, 0000000003, "));
        EXPECT_EQ(w->CEncabezado->value(QStringLiteral("ENTR_CONSOLIDA")).toInt(), id);
        // A summed line stands for several order lines, so its quantity and unit are locked; lines
        // loaded one by one stay editable.
        for (const char *campo : {"ENDE_CANT", "ENDE_UNIDAD"})
            EXPECT_EQ(w->CDetalle->field(w->CDetalle->fieldIndex(QString::fromLatin1(campo))).readOnly, c.solo_lectura) << campo;
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(pick_Documentos, TheConsolidatedOrdersListIsCutAtSixtyCharacters)
{
    QList<int> ordenes;
    for (int i = 1; i <= 6; ++i) {
        // Pads the number to the six digits an order number has, so 1 becomes "000001".
        const QByteArray numero = QByteArray::number(i).rightJustified(6, '0');
        orden({.id = i, .numero = numero.constData()}, {{"ZO1", "1"}});
        ordenes << i;
    }
    Tfentrada *w = abra_pantalla<Tfentrada>();
    w->tome_consolidacion(consolide(ordenes, 11));
    // An order takes 10 characters plus a comma and a space, 12 in all. Five of them fill the 60
    // exactly, and the sixth would make 72. Only the text is cut: the lines of all six orders are
    // loaded, as the count after it shows.
    EXPECT_EQ(w->EdOrden->text(), QStringLiteral("0000000001, 0000000002, 0000000003, 0000000004, 0000000005, "));
    EXPECT_EQ(w->CDetalle->recordCount(), 6);

    // With lines there the picker's consolidation asks first; "No" changes nothing.
    dialogs.clear();
    // For a consolidation "No" gives up the whole load, so the count stays at 6. With a typed
    // order the same answer adds the new lines to the old ones.
    dialogs.setDefaultAnswer(ui::Answer::No);
    w->tome_consolidacion(consolide({1}, 11));
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Perderá los items previamente digitados, Continuar?")});
    EXPECT_EQ(w->CDetalle->recordCount(), 6);
}

TEST_F(pick_Documentos, AnEntrySavedFromAnOrderDeliversItAndItsAnnulmentGivesItBack)
{
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3", "1", "01", "UND", "100"}, {"ZO2", "2", "12", "01", "CAJ", "60"}});
    // Fixes the starting balances, 3 chairs and 2 x 12 = 24 screws, so that the falls and rises
    // checked later are due to the entry alone.
    ASSERT_EQ(ordenado("ZO1"), dec("3"));
    ASSERT_EQ(ordenado("ZO2"), dec("24"));

    Tfentrada *w = abra_pantalla<Tfentrada>();
    deje(w->EdOrden, QStringLiteral("0000000001"));
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    // The clerk receives 2 of the 3 chairs.
    w->CDetalle->first();
    // Lowering the loaded 3 to 2 makes a partial delivery, so the order keeps 1 chair pending
    // while its boxes are delivered whole.
    en_celda(w, QStringLiteral("ENDE_CANT"), QStringLiteral("2"));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // The saved entry is found by its link to the order. If the save failed, the maximum is null
    // and reads as 0, and the next assertion stops the test before the later checks use a wrong
    // id.
    const int id = value(QStringLiteral("select max(ENTR_ID) from ENTRADAS where ENTR_ORDENID = 1")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(entregado(1, 1), dec("2"));
    EXPECT_EQ(entregado(1, 2), dec("2"));
    // The ordered balance falls by what was delivered: 3 - 2 = 1 chair, and 24 - 2 x 12 = 0
    // screws.
    EXPECT_EQ(ordenado("ZO1"), dec("1"));
    EXPECT_EQ(ordenado("ZO2"), dec("0"));

    // A second consolidation of the order hands only what is left.
    const int segunda = consolide({1}, 11);
    // One row is left, the chair still pending; the boxes have nothing pending and get no row.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONSOLIDADO_FALTANTES where COFA_ID = ?"), {segunda}), 1);
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select COFA_CANT from CONSOLIDADO_FALTANTES where COFA_ID = ? and "
                                                       "ARTI_COD = 'ZO1'"),
                                        {segunda})),
              dec("1"));

    // The annulment (as the search annuls) gives it all back.
    exec(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = ?"), {id});
    // Annulling must bring the order back to exactly where it began, delivered 0 and ordered 3 and
    // 24, so that it can be received again.
    EXPECT_EQ(entregado(1, 1), dec("0"));
    EXPECT_EQ(entregado(1, 2), dec("0"));
    EXPECT_EQ(ordenado("ZO1"), dec("3"));
    EXPECT_EQ(ordenado("ZO2"), dec("24"));
    // ENTREGAS_ORIGEN holds what a document delivered to each origin line. Its rows must go with
    // the annulment, or the same goods could be given back twice.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTREGAS_ORIGEN where TIDO_COD = 11 and ENOR_IDDOC = ?"), {id}), 0);
}

// --- what the database delivers, whatever wrote the document ------------------------------------------

TEST_F(pick_Documentos, DeliveriesFollowTheDocumentsLines)
{
    // Two lines of the same item show how a delivery is shared out among them, and the box of 12
    // shows the conversion between the entry's unit and the order's.
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3"}, {"ZO1", "4"}, {"ZO2", "1", "12", "01", "CAJ"}});
    const int cons = consolide({1}, 11);
    // A registered entry written as the save leaves it, tied to the consolidation.
    exec(QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_ANULADO, "
                        "ENTR_USUARIO, ENTR_CONSOLIDA) values (9001, 11, '0000', '01', '900001', ?, 'N', 'ADMIN', ?)"),
         {db::Clock::today(), cons});
    // Inserts a line straight into the table, with no screen involved, so the deliveries checked
    // after it are the database's own work. The cost is fixed at 10 and the total follows from the
    // quantity. The steps below hold this lambda by reference and run while it is still in scope.
    auto linea = [this](int item, const char *arti, const char *cant, const char *factor) {
        exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ENDE_CODBAR, ARTI_COD, BODE_COD, ENDE_CANT, "
                            "ENDE_FACTOR, ENDE_COSTO, ENDE_TOTAL) values (9001, ?, ?, ?, '01', ?, ?, 10, ?)"),
             {item, QString::fromLatin1(arti), QString::fromLatin1(arti), QVariant::fromValue(dec(cant)),
              QVariant::fromValue(dec(factor)), QVariant::fromValue(dec(cant) * dec("10"))});
    };
    struct Paso {
        const char *que;
        std::function<void()> haga;
        const char *zo1a, *zo1b, *zo2;   // ORID_ENTREGAR of the three order lines after it
    };
    // Each step starts from what the one before it left. The 5 chairs fill line one with 3 and
    // line two with 2. Of the next 9 only 2 still fit, so line two reaches 4. Cutting that entry
    // line to 1 gives back 2 and delivers 1, which makes 3. Deleting the first entry line returns
    // its 3 and 2, leaving 0 and 1. The 6 screws are 6 / 12 = 0.5 box.
    const Paso pasos[] = {
        {"5 chairs: the first line whole, 2 of the second", [&] { linea(1, "ZO1", "5", "1"); }, "3", "2", "0"},
        {"6 screws of a box of 12: half the box", [&] { linea(2, "ZO2", "6", "1"); }, "3", "2", "0.5"},
        {"more chairs than asked for: the rest is the entry's own", [&] { linea(3, "ZO1", "9", "1"); }, "3", "4", "0.5"},
        {"a line changed gives back and delivers again",
         [&] { exec(QStringLiteral("update ENTRADAS_DETALLE set ENDE_CANT = 1, ENDE_TOTAL = 10 where ENTR_ID = 9001 and ENDE_ITEM = 3")); },
         "3", "3", "0.5"},
        {"a line deleted gives back",
         [&] { exec(QStringLiteral("delete from ENTRADAS_DETALLE where ENTR_ID = 9001 and ENDE_ITEM = 1")); }, "0", "1", "0.5"},
        {"the annulment gives back everything",
         [&] { exec(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = 9001")); }, "0", "0", "0"},
        {"the annulled entry deleted gives back nothing more",
         [&] { exec(QStringLiteral("delete from ENTRADAS where ENTR_ID = 9001")); }, "0", "0", "0"},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.que);
        // The change must run before the three reads, which compare the state after it.
        p.haga();
        EXPECT_EQ(entregado(1, 1), dec(p.zo1a));
        EXPECT_EQ(entregado(1, 2), dec(p.zo1b));
        EXPECT_EQ(entregado(1, 3), dec(p.zo2));
    }
    // With everything given back, the balances are those of the untouched order: 3 + 4 = 7 chairs
    // and 1 x 12 = 12 screws.
    EXPECT_EQ(ordenado("ZO1"), dec("7"));
    EXPECT_EQ(ordenado("ZO2"), dec("12"));
}

TEST_F(pick_Documentos, AnAnnulledOrderTakesNothingFromADocument)
{
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3"}});
    // The consolidation is made while the order is in effect, so it does list the 3 chairs.
    // Annulling afterwards shows that the order's state is looked at when the entry's line is
    // written, not just when the orders are consolidated.
    const int cons = consolide({1}, 11);
    exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_ANULADO = 'S' where ORIN_ID = 1"));
    exec(QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_ANULADO, "
                        "ENTR_USUARIO, ENTR_CONSOLIDA, ENTR_ORDENID) values (9002, 11, '0000', '01', '900002', ?, 'N', 'ADMIN', ?, 1)"),
         {db::Clock::today(), cons});
    // The line matches the order in item, warehouse and quantity, and its entry is tied to it by
    // both the consolidation and the order id, so the annulment is the one thing that can keep it
    // from being delivered.
    exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ENDE_CODBAR, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_FACTOR, "
                        "ENDE_COSTO, ENDE_TOTAL) values (9002, 1, 'ZO1', 'ZO1', '01', 3, 1, 10, 30)"));
    EXPECT_EQ(entregado(1, 1), dec("0"));
    // This counts the whole table, so it needs a start without deliveries from other documents.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTREGAS_ORIGEN")), 0);
}

// --- the exit's reservation ----------------------------------------------------------------------------

TEST_F(pick_Documentos, AnExitTiedToAReservationTakesItsGoodsAndReleasesItWhenSaved)
{
    // 10 chairs in stock: 6 reserved for this customer, 3 for another.
    reserva(1, "000045", {{"ZO1", "6"}});
    // Two reservations are needed to tell an exit's own goods from those of others: 6 + 3 = 9 of
    // the 10 chairs are held, and 1 is free.
    reserva(2, "000046", {{"ZO1", "3"}});
    ASSERT_EQ(reservado("ZO1"), dec("9"));

    // Without the reservation, 6 chairs are more than what is free (10 - 9).
    {
        TFSalidas *w = abra_pantalla<TFSalidas>();
        dialogs.clear();
        digite_linea(w, QStringLiteral("ZO1"), QStringLiteral("6"));
        // A quantity beyond the free stock is not cut down to what is available: it is set to 0
        // and a message is shown.
        EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), dec("0"));
        EXPECT_FALSE(infos().isEmpty());
        // Drops the line still being edited before closing, so this first screen leaves nothing
        // behind for the second.
        w->CDetalle->cancel();
        w->close();
        QApplication::processEvents();
    }

    TFSalidas *w = abra_pantalla<TFSalidas>();
    dialogs.clear();
    // As with orders, the last six characters are the number; the prefix in front is "RS", the one
    // the reserva helper writes.
    deje(w->EdReserva, QStringLiteral("RS000045"));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    // The reservation in use is kept as text, and "0" stands for none, as the refused reservation
    // in the next test shows.
    EXPECT_EQ(w->reserva_en_uso(), QStringLiteral("1"));
    EXPECT_EQ(w->CEncabezado->value(QStringLiteral("SALI_RESEID")).toInt(), 1);
    EXPECT_EQ(lineas(w), QStringList{QStringLiteral("ZO1 6 UND")});
    EXPECT_EQ(w->EdTercero->text(), QStringLiteral("CLIENTE RESERVA"));
    // Its own reservation does not hold the chairs apart from it; the other one still does: 8 > 10 - 3.
    w->CDetalle->first();
    dialogs.clear();
    // Tries the limit from both sides: with the other customer's 3 kept apart, 10 - 3 = 7 are
    // available, so 8 is refused and 7 is taken. The line then goes back to 6, the reserved
    // quantity, so that the exit releases the reservation exactly.
    en_celda(w, QStringLiteral("SADE_CANT"), QStringLiteral("8"));
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), dec("0"));
    EXPECT_FALSE(infos().isEmpty());
    en_celda(w, QStringLiteral("SADE_CANT"), QStringLiteral("7"));
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), dec("7"));
    en_celda(w, QStringLiteral("SADE_CANT"), QStringLiteral("6"));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // No stock refusal (the items of these tests have no accounts: the posting says so, the exit stands).
    for (const QString &m : infos())
        EXPECT_FALSE(m.contains(QStringLiteral("existencia"))) << m.toStdString();
    // Found by its link to the reservation; a failed save reads as 0 and stops at the assertion
    // below.
    const int id = value(QStringLiteral("select max(SALI_ID) from SALIDAS where SALI_RESEID = 1")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(value(QStringLiteral("select SALI_RESERVA from SALIDAS where SALI_ID = ?"), {id}).toString().trimmed(),
              QStringLiteral("RS000045"));
    // Saving releases the 6 taken, so the reserved balance falls from 9 to the 3 held for the
    // other customer.
    EXPECT_EQ(liberado(1, 1), dec("6"));
    EXPECT_EQ(reservado("ZO1"), dec("3"));

    // The annulment gives the reservation its goods back.
    exec(QStringLiteral("update SALIDAS set SALI_ANULADO = 'S' where SALI_ID = ?"), {id});
    // The released quantity returns to 0 and the 6 chairs are held again, 3 + 6 = 9.
    EXPECT_EQ(liberado(1, 1), dec("0"));
    EXPECT_EQ(reservado("ZO1"), dec("9"));
}

TEST_F(pick_Documentos, AnAnnulledReservationIsRefused)
{
    reserva(1, "000045", {{"ZO1", "6"}}, true);
    TFSalidas *w = abra_pantalla<TFSalidas>();
    dialogs.clear();
    deje(w->EdReserva, QStringLiteral("RS000045"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Reserva previamente cancelada.")});
    // A refused reservation must leave no trace: none in use, no link in the header and no lines
    // loaded, so the exit goes on as an ordinary one.
    EXPECT_EQ(w->reserva_en_uso(), QStringLiteral("0"));
    EXPECT_EQ(w->CEncabezado->value(QStringLiteral("SALI_RESEID")).toInt(), 0);
    EXPECT_EQ(w->CDetalle->recordCount(), 0);
}

TEST_F(pick_Documentos, CheckingCodesAgainstTheReservationLoadsNothingAndRefusesOtherItems)
{
    // The exit's counterpart of the entry's code check: the reservation is linked but loads
    // nothing, and the codes typed are compared with it.
    setConfig("INVENTARIO", "SALIDAS", "VERIFICAR CODIGOS DE LA RESERVA", QStringLiteral("SI"));
    reserva(1, "000045", {{"ZO1", "6"}});
    TFSalidas *w = abra_pantalla<TFSalidas>();
    deje(w->EdReserva, QStringLiteral("RS000045"));
    EXPECT_EQ(w->CDetalle->recordCount(), 0);
    EXPECT_EQ(w->reserva_en_uso(), QStringLiteral("1"));
    dialogs.clear();
    linea_nueva(w);
    en_celda(w, QStringLiteral("SADE_CODBAR"), QStringLiteral("ZO2"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El artículo indicado no fue reservado.")});
    en_celda(w, QStringLiteral("SADE_CODBAR"), QStringLiteral("ZO1"));
    // Typing a reserved code on the line where ZO2 was refused brings the reserved quantity, 6,
    // without the clerk entering it.
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), dec("6"));
}

TEST_F(pick_Documentos, AnExitTakesAnOrdersPendingLinesAndDeliversThem)
{
    orden({.id = 1, .numero = "000007"}, {{"ZO1", "4"}, {"ZO2", "1", "12", "01", "CAJ"}});
    // One of the 4 chairs is delivered beforehand, so the exit must load 3.
    exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_ENTREGAR = 1 where ORIN_ID = 1 and ORID_ITEM = 1"));
    TFSalidas *w = abra_pantalla<TFSalidas>();
    dialogs.clear();
    deje(w->EdOrden, QStringLiteral("0000000007"));
    EXPECT_EQ(lineas(w), (QStringList{QStringLiteral("ZO1 3 UND"), QStringLiteral("ZO2 1 CAJ")}));
    EXPECT_EQ(w->CEncabezado->value(QStringLiteral("SALI_ORDENID")).toInt(), 1);
    tecla(w, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // The exit adds to what was already delivered, 1 + 3 = 4, which completes the line, and the
    // box completes the other.
    EXPECT_EQ(entregado(1, 1), dec("4"));
    EXPECT_EQ(entregado(1, 2), dec("1"));
    EXPECT_EQ(ordenado("ZO1"), dec("0"));

    orden({.id = 2, .numero = "000008", .anulado = "S"}, {{"ZO1", "1"}});
    TFSalidas *otra = abra_pantalla<TFSalidas>();
    dialogs.clear();
    deje(otra->EdOrden, QStringLiteral("0000000008"));
    // The exit says "anulada" where the entry says "cancelada" for the same situation. The tests
    // compare the full text, so each screen has to keep its own wording.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Orden de mercancía previamente anulada.")});
    EXPECT_EQ(otra->CDetalle->recordCount(), 0);
}

// --- the transfer's order ------------------------------------------------------------------------------

TEST_F(pick_Documentos, ATransferTakesTheOrdersWarehousesAndLinesAndDeliversThem)
{
    // Origin and destination differ so that the test can see both warehouse boxes being filled
    // from the order.
    orden({.id = 1, .numero = "000009", .origen = "01", .destino = "02"}, {{"ZO1", "4"}, {"ZO2", "24"}});
    Tftraslado *w = abra_pantalla<Tftraslado>();
    dialogs.clear();
    deje(w->EdOrden, QStringLiteral("0000000009"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(lineas(w), (QStringList{QStringLiteral("ZO1 4 UND"), QStringLiteral("ZO2 24 UND")}));
    EXPECT_EQ(w->CbBodega->currentData().toString(), QStringLiteral("01"));
    EXPECT_EQ(w->CbBodegaDestino->currentData().toString(), QStringLiteral("02"));
    EXPECT_EQ(w->CEncabezado->value(QStringLiteral("TRAN_ORDENID")).toInt(), 1);
    EXPECT_GT(w->CEncabezado->value(QStringLiteral("TRAN_CONSOLIDA")).toInt(), 0);

    // More than the order asks for is refused as typed (the lines' own test below), and at F2 once the
    // order asks for less than the lines take (another user lowered it meanwhile).
    w->CDetalle->first();
    // The line is lowered to 3, which the order's 4 allows, and the order then drops to 2 behind
    // the screen's back. Only a fresh look at the order when F2 is pressed can find that 3 is now
    // too much.
    en_celda(w, QStringLiteral("TRAS_CANT"), QStringLiteral("3"));
    exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_CANT = 2 where ORIN_ID = 1 and ORID_ITEM = 1"));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La cantidad indicada es mayor a la ordenada.")});
    // The refusal must come before anything is registered, so no transfer with a positive id may
    // exist for this order yet.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS where TRAN_ORDENID = 1 and TRAN_ID > 0")), 0);
    // Puts the order back to 4. The refused transfer is still open with its lines, and the next F2
    // saves that same screen.
    exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_CANT = 4 where ORIN_ID = 1 and ORID_ITEM = 1"));

    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS where TRAN_ORDENID = 1 and TRAN_ID > 0")), 1);
    // What counts as delivered is the transfer's 3 and not the order's 4, so 1 chair stays
    // ordered.
    EXPECT_EQ(entregado(1, 1), dec("3"));
    EXPECT_EQ(entregado(1, 2), dec("24"));
    EXPECT_EQ(ordenado("ZO1"), dec("1"));
}

// While a linked order holds the lines, each line is held to it as it is typed: an item the order does
// not ask for is told when its code is typed and refused with any quantity, and a quantity beyond what
// the order asks for (base units, the transfer's other lines of the item counted) is refused; a refused
// quantity is left at 0. With "PERMITIR AGREGAR ITEMS ALA ORDEN DE SALIDA" the lines are free.
TEST_F(pick_Documentos, ATransfersLinesAreHeldToTheLinkedOrderAsTyped)
{
    orden({.id = 1, .numero = "000009", .origen = "01", .destino = "02"}, {{"ZO1", "4"}, {"ZO2", "30"}});
    // ZO3, which the order does not ask for, with stock of its own.
    grabe(14, 933, "ZO3", "01", db::Clock::today().addDays(-10), "10", "50");
    const QString no_pertenece = QStringLiteral("El artículo indicado no pertenece a la orden de inventario.");
    const QString mayor = QStringLiteral("La cantidad indicada es mayor a la ordenada.");
    // The lines of an item count together: a new line with 1 ZO1 makes 4 + 1 = 5 against the 4
    // ordered. Units are converted first, so 3 boxes are 36 against 30 and are refused, while 2
    // boxes are 24 and pass. With the setting at "SI" the same kinds of line are accepted without
    // a message.
    const struct {
        const char *permitir;
        int fila;               // a line the order loaded (0: ZO1 4, 1: ZO2 30); -1: a new line of `codigo`
        const char *codigo;
        const char *cantidad;
        const char *unidad;     // chosen after the quantity; empty: none
        // Messages are expected separately after the code and after the quantity or unit, because
        // an item outside the order is reported at both moments.
        QStringList al_codigo, al_final;
        const char *queda;      // the line's quantity at the end
    } casos[] = {
        {"NO", -1, "ZO3", "1", "", {no_pertenece}, {no_pertenece}, "0"},
        {"NO", 0, "", "5", "", {}, {mayor}, "0"},
        {"NO", 0, "", "3", "", {}, {}, "3"},
        {"NO", -1, "ZO1", "1", "", {}, {mayor}, "0"},   // the order's 4 are the loaded line's
        {"NO", 1, "", "3", "CAJ", {}, {mayor}, "0"},    // 3 CAJ of 12 are 36 base units
        {"NO", 1, "", "2", "CAJ", {}, {}, "2"},
        {"SI", -1, "ZO3", "1", "", {}, {}, "1"},
        {"SI", 0, "", "5", "", {}, {}, "5"},
        {"SI", -1, "ZO1", "1", "", {}, {}, "1"},
    };
    for (const auto &c : casos) {
        // Names the case in a failure message by its setting, row, code, quantity and unit, since
        // the cases have no title.
        SCOPED_TRACE(std::string(c.permitir) + " " + std::to_string(c.fila) + " " + c.codigo + " " + c.cantidad + " " + c.unidad);
        setConfig("INVENTARIO", "TRASLADOS", "PERMITIR AGREGAR ITEMS ALA ORDEN DE SALIDA", QString::fromLatin1(c.permitir));
        Tftraslado *w = abra_pantalla<Tftraslado>();
        deje(w->EdOrden, QStringLiteral("0000000009"));
        // The cases address the loaded lines by row number, so nothing after this would make sense
        // if they had come in otherwise.
        ASSERT_EQ(lineas(w), (QStringList{QStringLiteral("ZO1 4 UND"), QStringLiteral("ZO2 30 UND")}));
        dialogs.clear();
        if (c.fila < 0) {
            linea_nueva(w);
            en_celda(w, QStringLiteral("TRAS_CODBAR"), QString::fromLatin1(c.codigo));
            // Unlike the entry, which blanks a refused code, the transfer only reports the item
            // here and leaves it on the line; it is the quantity that gets refused.
            EXPECT_EQ(infos(), c.al_codigo);
            // The item stays on the line.
            EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed(), QString::fromLatin1(c.codigo));
        } else {
            w->CDetalle->setCurrentRow(c.fila);
        }
        // The row is remembered now because choosing a unit moves the grid, and the final quantity
        // has to be read from the line that was edited.
        const int fila = w->CDetalle->currentRow();
        dialogs.clear();
        // For the box cases the quantity goes in while the unit is still UND, and 3 is fine then.
        // It is the change to CAJ that makes it 36, so choosing a unit has to repeat the check.
        en_celda(w, QStringLiteral("TRAS_CANT"), QString::fromLatin1(c.cantidad));
        if (*c.unidad)
            elija_unidad(w, QString::fromLatin1(c.unidad));
        EXPECT_EQ(infos(), c.al_final);
        // (A unit taken moves the grid on, past the line's read-only cells.)
        EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->rowValues(fila).value(w->CDetalle->fieldIndex(QStringLiteral("TRAS_CANT")))),
                  dec(c.queda));
        // Whatever the screen asks on closing with unsaved lines is answered with Yes, so the next
        // case can open its own.
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(pick_Documentos, AMandatoryOrderNumberIsAskedAtF2)
{
    setConfig("INVENTARIO", "TRASLADOS", "NUMERO DE ORDEN OBLIGATORIO", QStringLiteral("SI"));
    orden({.id = 1, .numero = "000001", .anulado = "S"}, {{"ZO1", "1"}});
    // The three ways of having no valid order: none typed, one that is annulled, and one that does
    // not exist. The last two share a message.
    const struct {
        const char *orden;
        const char *mensaje;
    } casos[] = {
        {"", "Debe indicar el número de orden."},
        {"0000000001", "El número de órden no existe o está anulado."},
        {"0000777777", "El número de órden no existe o está anulado."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.orden);
        Tftraslado *w = abra_pantalla<Tftraslado>();
        const int destino = w->CbBodegaDestino->findData(QStringLiteral("02"));
        ASSERT_GE(destino, 0);
        w->CbBodegaDestino->setCurrentIndex(destino);
        // Setting the index from code does not send the combo box's activated signal, which Qt
        // keeps for a choice made by the user, so the test sends it itself to let the screen
        // react.
        emit w->CbBodegaDestino->activated(destino);
        if (*c.orden)
            deje(w->EdOrden, QString::fromLatin1(c.orden));
        digite_linea(w, QStringLiteral("ZO1"), QStringLiteral("1"));
        // Typing the order or the line may already have shown messages; clearing here leaves only
        // those of F2.
        dialogs.clear();
        tecla(w, Qt::Key_F2);
        EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
        // The transfer is looked for by its warehouses and date, not by order, because in these
        // cases there is no valid order it could be linked to.
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS where TRAN_ID > 0 and BODE_COD = '01' and "
                                        "TRAN_BODDES = '02' and TRAN_FECHA = ?"),
                         {db::Clock::today()}),
                  0);
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        w->close();
        QApplication::processEvents();
    }
}

// --- the picker ------------------------------------------------------------------------------------------

TEST_F(pick_Documentos, ThePickersResultsReachTheDocuments)
{
    // The dates are staggered so that the orders have a definite place in the picker: 3 is
    // today's, 2 yesterday's and 1 the oldest. Moving down from 3 therefore passes through 2 and
    // then 1.
    const QDate hoy = db::Clock::today();
    orden({.id = 1, .numero = "000001", .fecha = hoy.addDays(-2)}, {{"ZO1", "3"}});
    orden({.id = 2, .numero = "000002", .fecha = hoy.addDays(-1)}, {{"ZO1", "2"}, {"ZO2", "5"}});
    orden({.id = 3, .numero = "000003", .fecha = hoy}, {{"ZO3", "4"}});
    // Runs the picker's query if it is not active yet, so that the search for a row has rows to
    // look through.
    auto lea = [](Tfbuscordeninv *b) {
        if (!b->CBusccomp->isActive())
            b->activar();
    };

    // The entry's button: one order chosen with Enter comes into the field and loads.
    Tfentrada *w = abra_pantalla<Tfentrada>();
    ASSERT_TRUE(w->BtOrden->isEnabled());
    // The actions are set up before the button is clicked, because the click opens a modal dialog
    // and does not return until that dialog closes.
    cuando_aparezca_modal<Tfbuscordeninv>([&](Tfbuscordeninv *b) {
        lea(b);
        EXPECT_EQ(b->tipo_destino(), 11);
        // Opened from a document, the picker is only for choosing, so the buttons that annul,
        // consult, cross or report must be hidden.
        for (QPushButton *x : {b->BtAnular, b->BtConsultar, b->BtCruces, b->BtInforme})
            EXPECT_TRUE(x->isHidden()) << x->text().toStdString();
        ASSERT_TRUE(b->ubique(2));
        b->GrDocumentos->setFocus();
        QTest::keyClick(b->GrDocumentos, Qt::Key_Return);
    });
    w->BtOrden->click();
    EXPECT_EQ(w->EdOrden->text(), QStringLiteral("0000000002"));
    // The picker hands the chosen order over in this shared field. The entry empties it after
    // taking it, so that a later opening does not find an old choice.
    EXPECT_TRUE(inv.id_orden_inventario.isEmpty());
    EXPECT_EQ(lineas(w), (QStringList{QStringLiteral("ZO1 2 UND"), QStringLiteral("ZO2 5 UND")}));
    EXPECT_EQ(w->CEncabezado->value(QStringLiteral("ENTR_ORDENID")).toInt(), 2);

    // Three orders marked and F7: the lines are replaced (after the question) by their pending lines.
    dialogs.clear();
    // "Yes" lets the consolidation replace the two lines loaded by the first pick; with "No" they
    // would stay and nothing new would come in.
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    cuando_aparezca_modal<Tfbuscordeninv>([&](Tfbuscordeninv *b) {
        lea(b);
        ASSERT_TRUE(b->ubique(3));
        b->GrDocumentos->setFocus();
        // Starting on order 3, two Shift+Down presses extend the selection over 2 and 1, and F7
        // then consolidates the three.
        QTest::keyClick(b->GrDocumentos, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(b->GrDocumentos, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(b->GrDocumentos, Qt::Key_F7);
    });
    w->BtOrden->click();
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Perderá los items previamente digitados, Continuar?")});
    // The consolidation id is also handed over through shared state and must be back at 0, or the
    // next document could take it for its own.
    EXPECT_EQ(dm.id_consolidacion, 0);
    EXPECT_EQ(w->EdOrden->text(), QStringLiteral("0000000003, 0000000002, 0000000001, "));
    // The lines follow the marked orders, 3, 2, 1, and ZO1 appears twice because summing is off in
    // these settings. Its 2 comes from order 2 and its 3 from order 1.
    EXPECT_EQ(lineas(w), (QStringList{QStringLiteral("ZO3 4 UND"), QStringLiteral("ZO1 2 UND"), QStringLiteral("ZO2 5 UND"),
                                      QStringLiteral("ZO1 3 UND")}));
    EXPECT_GT(w->CEncabezado->value(QStringLiteral("ENTR_CONSOLIDA")).toInt(), 0);

    // The exit takes one order only: its consolidation is not the exit's.
    TFSalidas *s = abra_pantalla<TFSalidas>();
    cuando_aparezca_modal<Tfbuscordeninv>([&](Tfbuscordeninv *b) {
        lea(b);
        ASSERT_TRUE(b->ubique(1));
        b->GrDocumentos->setFocus();
        // F7 is pressed with a single order under the cursor, which Enter would have loaded into
        // the exit.
        QTest::keyClick(b->GrDocumentos, Qt::Key_F7);
    });
    s->BtOrden->click();
    // The exit loads nothing from the consolidation, yet the shared id is cleared all the same, so
    // it does not linger for an entry opened afterwards.
    EXPECT_EQ(dm.id_consolidacion, 0);
    EXPECT_EQ(s->CDetalle->recordCount(), 0);
}

}  // namespace
