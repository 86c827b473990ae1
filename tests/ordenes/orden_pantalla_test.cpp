// The inventory order as a clerk types it (Tfordenmcia): the arrival that follows the date, the kit
// explosion under the company's key, the line amounts in both tax modes, the suggested order (F7), F2's
// tally of the lines per item and warehouse, a header saved alone, a summed order handed by the search
// and saved under a new number; the consultation (Tfedtordenmcia); and the screen's procedures.

#include "orden_fixture.h"

#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "stock/ordenmcia.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

using orden_fixture::OrdenTest;

const QString ord_kCero = QStringLiteral("No puede dejar la cantidad en cero.");
const QString ord_kSinBodega = QStringLiteral("Debe indicar una bodega para el movimiento.");
const QString ord_kPerdera = QStringLiteral("Perderá los items previamente digitados, Continuar?");

class ord_Pantalla : public OrdenTest {
protected:
    // The print a save opens is closed at once (its own tests print).
    entrada_fixture::CierreVentanas cierre_impresion{QStringLiteral("Tfimprordeninv")};

    Tfordenmcia *abra() { return abra_pantalla<Tfordenmcia>(); }

    static void elija(QComboBox *caja, const QString &dato)
    {
        const int i = caja->findData(dato);
        ASSERT_GE(i, 0) << dato.toStdString();
        caja->setFocus();
        caja->setCurrentIndex(i);
        emit caja->activated(i);
        QApplication::processEvents();
    }
    static void fecha(QDateEdit *caja, const QDate &d)
    {
        caja->setFocus();
        caja->setDate(d);
        QTest::keyClick(caja, Qt::Key_Return);
        QApplication::processEvents();
    }
    using OrdenTest::grabe;   // a stock effect through the ledger
    static bool grabe(Tfordenmcia *w)
    {
        tecla(w, Qt::Key_F2);
        QApplication::processEvents();
        return w->ultima_grabacion().grabada;
    }
    // The lines as (item, quantity, unit, factor) texts, in their order.
    static QStringList lineas(Tfordenmcia *w)
    {
        QStringList r;
        const db::ClientDataSet &d = *w->CDetalle;
        for (int i = 0; i < d.recordCount(); ++i) {
            const QVariantList f = d.rowValues(i);
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(f.value(d.fieldIndex(QStringLiteral("ARTI_COD"))).toString().trimmed(),
                          db::toDecimalOrZero(f.value(d.fieldIndex(QStringLiteral("ORID_CANT")))).toPlainString(),
                          f.value(d.fieldIndex(QStringLiteral("ORID_UNIDAD"))).toString().trimmed(),
                          db::toDecimalOrZero(f.value(d.fieldIndex(QStringLiteral("ORID_FACTOR")))).toPlainString());
        }
        return r;
    }
    // A new empty line the grid started after the last one is dropped.
    static void suelte_vacia(Tfordenmcia *w)
    {
        w->DgDetalle->commitEditor();
        if (w->CDetalle->state() == db::ClientDataSet::Insert && w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed().isEmpty())
            w->CDetalle->cancel();
        else
            w->CDetalle->post();
    }
    int lineas_registradas() { return cuenta(QStringLiteral("select count(*) from ORDENINVENTARIO_DETALLE where ORIN_ID > 0")); }

    // A kit ZOK whose bill gives ZO4 (sold in packages SIX of 6) and ZO5 (no sale unit), with the two
    // shares given.
    void kit(const char *porc4, const char *porc5)
    {
        auto articulo = [this](const char *cod, const char *des, const char *ensamble) {
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                                "ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values (?, ?, ?, 'UND', 'ZO', '001', 'A', 'B', ?, 0)"),
                 {QString::fromLatin1(cod), QString::fromLatin1(des), QString::fromLatin1(des).left(20), QString::fromLatin1(ensamble)});
        };
        articulo("ZOK", "JUEGO DE COMEDOR", "S");
        articulo("ZO4", "TORNILLO EN SIXPACK", "N");
        articulo("ZO5", "TABLA SUELTA", "N");
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                            "values ('ZO4', 'SIX', 6, 6, 'S')"));
        exec(QStringLiteral("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD, ARPR_PORC) "
                            "values ('ZOK', 1, 'ZO4', 3.5, 'UND', ?)"),
             {QVariant::fromValue(dec(porc4))});
        exec(QStringLiteral("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD, ARPR_PORC) "
                            "values ('ZOK', 2, 'ZO5', 1.25, 'UND', ?)"),
             {QVariant::fromValue(dec(porc5))});
    }
};

// --- the header ----------------------------------------------------------------------------------

TEST_F(ord_Pantalla, ANewOrderArrivesThirtyDaysLaterAndATypedDateMovesTheArrival)
{
    Tfordenmcia *w = abra();
    ASSERT_NE(w, nullptr);
    const QDate hoy = db::Clock::today();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ordenes de mercancia"));
    EXPECT_EQ(w->EdFecha->date(), hoy);
    EXPECT_EQ(w->EdLlega->date(), hoy.addDays(30));
    // The warehouses wait for the clerk.
    EXPECT_TRUE(w->CbBodega->currentData().toString().isEmpty());
    ASSERT_NE(w->CbBodegaDestino, nullptr);
    EXPECT_TRUE(w->CbBodegaDestino->currentData().toString().isEmpty());
    EXPECT_FALSE(w->EdFecha->isReadOnly());

    for (const int dias : {-3, 7}) {
        SCOPED_TRACE(dias);
        const QDate otra = hoy.addDays(dias);
        fecha(w->EdFecha, otra);
        EXPECT_EQ(w->EdLlega->date(), otra.addDays(30));
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// The origin lists every active warehouse; the destination those of the user's branch and of none.
TEST_F(ord_Pantalla, TheOriginListsEveryActiveWarehouseAndTheDestinationTheUsersBranch)
{
    exec(QStringLiteral("insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE) values (77, 'SUCURSAL LEJANA')"));
    exec(QStringLiteral("update BODEGA set SUCU_ID = 77 where BODE_COD = '02'"));
    exec(QStringLiteral("update BODEGA set BODE_ACTIVA = 'N' where BODE_COD = '03'"));
    const int antes = dm.agencia_usuario;
    dm.agencia_usuario = 1;
    Tfordenmcia *w = abra();
    dm.agencia_usuario = antes;
    ASSERT_NE(w, nullptr);
    EXPECT_GE(w->CbBodega->findData(QStringLiteral("01")), 0);
    EXPECT_GE(w->CbBodega->findData(QStringLiteral("02")), 0);
    EXPECT_LT(w->CbBodega->findData(QStringLiteral("03")), 0);
    EXPECT_GE(w->CbBodegaDestino->findData(QStringLiteral("01")), 0);
    EXPECT_LT(w->CbBodegaDestino->findData(QStringLiteral("02")), 0);
    EXPECT_LT(w->CbBodegaDestino->findData(QStringLiteral("03")), 0);
}

// --- the lines -----------------------------------------------------------------------------------

// The line's VAT and total before taxes and with taxes included, and every line again when the box
// changes.
TEST_F(ord_Pantalla, TheTaxesIncludedBoxRecomputesEveryLine)
{
    exec(QStringLiteral("update ARTICULO set TAIV_COD = 2 where ARTI_COD in ('ZO1', 'ZO2')"));
    Tfordenmcia *w = abra();
    ASSERT_NE(w, nullptr);
    elija(w->CbBodega, QStringLiteral("01"));
    ASSERT_FALSE(w->CkImptos->isChecked());
    digite_linea(w, QStringLiteral("ZO1"), QStringLiteral("2"), QStringLiteral("100"));
    // The discount is the last column typed: Enter there posts the line.
    en_celda(w, QStringLiteral("ORID_DTOPORC"), QStringLiteral("10"));
    suelte_vacia(w);
    digite_linea(w, QStringLiteral("ZO2"), QStringLiteral("1"), QStringLiteral("50"));
    ASSERT_TRUE(poste_linea(w));
    ASSERT_EQ(w->CDetalle->recordCount(), 2) << infos().join(" | ").toStdString();

    struct Caso {
        bool incluidos;
        const char *iva1, *total1, *iva2, *total2;
    };
    // 2 × 100 less 10 % = 180; 1 × 50 = 50; VAT 19 %.
    const Caso casos[] = {
        {false, "34.2", "214.2", "9.5", "59.5"},
        {true, "28.74", "180", "7.98", "50"},
        {false, "34.2", "214.2", "9.5", "59.5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.incluidos);
        w->CkImptos->setChecked(c.incluidos);
        QApplication::processEvents();
        const QVariantList a = w->CDetalle->rowValues(0), b = w->CDetalle->rowValues(1);
        const int fi = w->CDetalle->fieldIndex(QStringLiteral("ORID_IVAMONTO")), ft = w->CDetalle->fieldIndex(QStringLiteral("ORID_TOTAL"));
        // As the table keeps them: two decimals.
        EXPECT_EQ(db::toDecimalOrZero(a.value(fi)).roundTo(2), dec(c.iva1));
        EXPECT_EQ(db::toDecimalOrZero(a.value(ft)).roundTo(2), dec(c.total1));
        EXPECT_EQ(db::toDecimalOrZero(b.value(fi)).roundTo(2), dec(c.iva2));
        EXPECT_EQ(db::toDecimalOrZero(b.value(ft)).roundTo(2), dec(c.total2));
        EXPECT_TRUE(w->LbPie->text().startsWith(QStringLiteral("Items: 2"))) << w->LbPie->text().toStdString();
    }
    // Saved with the box on: the amounts as the table keeps them (two decimals).
    w->CkImptos->setChecked(true);
    QApplication::processEvents();
    ASSERT_TRUE(grabe(w)) << infos().join(" | ").toStdString();
    EXPECT_EQ(value(QStringLiteral("select ORIN_IMPTOS from ORDENES_INVENTARIO where ORIN_ID > 0")).toString(), QStringLiteral("S"));
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(ORID_IVAMONTO) from ORDENINVENTARIO_DETALLE where ORIN_ID > 0"))),
              dec("36.72"));
}

// With "VALIDAR EXISTENCIAS EN LA BODEGA A SOLICITAR" a quantity above the stock of the line's
// warehouse is refused as typed (left at 0) under "PROHIBIR"; without it nothing is checked.
TEST_F(ord_Pantalla, ALineAboveTheStockIsRefusedOnlyWhenTheCompanyAsks)
{
    struct Caso {
        const char *validar;
        bool rechazada;
    };
    for (const Caso &c : {Caso{"SI", true}, Caso{"NO", false}}) {
        SCOPED_TRACE(c.validar);
        setConfig("INVENTARIO", "ORDENES", "VALIDAR EXISTENCIAS EN LA BODEGA A SOLICITAR", QString::fromLatin1(c.validar));
        dialogs.clear();
        QPointer<Tfordenmcia> w = abra();
        ASSERT_FALSE(w.isNull());
        elija(w->CbBodega, QStringLiteral("01"));
        digite_linea(w, QStringLiteral("ZO1"), QStringLiteral("15"));
        QTest::qWait(0);
        if (c.rechazada) {
            EXPECT_TRUE(valor(w, QStringLiteral("ORID_CANT")).isZero());
            EXPECT_EQ(infos().size(), 1) << infos().join(" | ").toStdString();
            dialogs.clear();
            EXPECT_FALSE(poste_linea(w));
            EXPECT_EQ(infos(), QStringList{ord_kCero});
        } else {
            EXPECT_EQ(valor(w, QStringLiteral("ORID_CANT")), db::Decimal(15));
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            EXPECT_TRUE(poste_linea(w));
        }
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        w->close();
        QApplication::processEvents();
    }
}

// The kit explosion, case by case: the key, the bill's shares, the components' packages.
TEST_F(ord_Pantalla, AKitIsOrderedByItsComponentsOnlyWhenItsBillMakesExactlyAHundred)
{
    struct Caso {
        const char *nombre;
        const char *clave;
        const char *porc4, *porc5;
        QStringList esperadas;   // item, quantity, unit, factor
    };
    // Two kits: ZO4 needs 2 × 3.5 = 7 base units, in packages of 6: 2 SIX (12 units); ZO5 needs 2 × 1.25
    // = 2.5, without a sale unit: 3 in its base unit.
    const Caso casos[] = {
        {"99.99 keeps the kit", "SI", "60", "39.99", {QStringLiteral("ZOK 2 UND 1")}},
        {"100 gives the components", "SI", "60", "40", {QStringLiteral("ZO4 2 SIX 6"), QStringLiteral("ZO5 3 UND 1")}},
        {"100.01 keeps the kit", "SI", "60", "40.01", {QStringLiteral("ZOK 2 UND 1")}},
        {"without the key", "NO", "60", "40", {QStringLiteral("ZOK 2 UND 1")}},
    };
    kit("60", "40");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        setConfig("INVENTARIO", "ORDENES", "TRAER ITEMS INDIVIDUALES DEL ENSAMBLE AL ORDENAR", QString::fromLatin1(c.clave));
        exec(QStringLiteral("update ARTICULOS_PRODUCTO set ARPR_PORC = ? where ARTI_COD = 'ZOK' and ARPR_ITEM = 1"),
             {QVariant::fromValue(dec(c.porc4))});
        exec(QStringLiteral("update ARTICULOS_PRODUCTO set ARPR_PORC = ? where ARTI_COD = 'ZOK' and ARPR_ITEM = 2"),
             {QVariant::fromValue(dec(c.porc5))});
        dialogs.clear();
        QPointer<Tfordenmcia> w = abra();
        ASSERT_FALSE(w.isNull());
        elija(w->CbBodega, QStringLiteral("01"));
        digite_linea(w, QStringLiteral("ZOK"), QStringLiteral("2"));
        ASSERT_TRUE(poste_linea(w));
        EXPECT_EQ(lineas(w), c.esperadas);
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        // Saved, each component orders its base units in the kit's warehouse.
        if (c.esperadas.size() == 2) {
            ASSERT_TRUE(grabe(w)) << infos().join(" | ").toStdString();
            EXPECT_EQ(ordenado("ZO4"), db::Decimal(12));
            EXPECT_EQ(ordenado("ZO5"), db::Decimal(3));
            EXPECT_EQ(ordenado("ZOK"), db::Decimal(0));
            exec(QStringLiteral("delete from ORDENES_INVENTARIO"));
        }
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(ord_Pantalla, ThePackagesOfAComponentAreRoundedUp)
{
    struct Caso {
        const char *necesario, *paquete, *paquetes;
    };
    const Caso casos[] = {{"7", "6", "2"}, {"12", "6", "2"}, {"12.0001", "6", "3"}, {"2.5", "1", "3"},
                          {"3", "1", "3"},  {"0", "6", "0"},  {"0.0001", "12", "1"}, {"5", "0", "5"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.necesario) + " / " + c.paquete);
        EXPECT_EQ(ordenes_inventario::paquetes(dec(c.necesario), dec(c.paquete)), dec(c.paquetes));
    }
}

// --- F7 ------------------------------------------------------------------------------------------

// The suggestion of the origin warehouse: No keeps what was typed; Yes replaces it by what the
// warehouse lacks.
TEST_F(ord_Pantalla, TheSuggestedOrderAsksBeforeItReplacesTheLines)
{
    // ZO1: 10 in 01, minimum 20, maximum 30: 20 lack. ZO2: 100, above its minimum.
    exec(QStringLiteral("update ARTICULO set ARTI_MIN = 20, ARTI_MAX = 30 where ARTI_COD = 'ZO1'"));
    exec(QStringLiteral("update ARTICULO set ARTI_MIN = 5, ARTI_MAX = 50 where ARTI_COD = 'ZO2'"));
    // The supplier of both (the demo's own items below their minimum are other suppliers' business).
    const QString nit = value(QStringLiteral("select first 1 TERC_NIT from TERCEROS order by TERC_NIT")).toString().trimmed();
    ASSERT_FALSE(nit.isEmpty());
    for (const char *a : {"ZO1", "ZO2"})
        exec(QStringLiteral("insert into PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COSTO) values (?, ?, 0)"), {nit, QString::fromLatin1(a)});
    Tfordenmcia *w = abra();
    ASSERT_NE(w, nullptr);
    elija(w->CbBodega, QStringLiteral("01"));
    w->CEncabezado->setValue(QStringLiteral("TERC_NIT"), nit);
    w->CEncabezado->post();
    digite_linea(w, QStringLiteral("ZO3"), QStringLiteral("4"));
    ASSERT_TRUE(poste_linea(w));
    dialogs.expectQuestion(ui::Answer::No);
    tecla(w, Qt::Key_F7);
    QApplication::processEvents();
    EXPECT_EQ(preguntas(), QStringList{ord_kPerdera});
    EXPECT_EQ(lineas(w), QStringList{QStringLiteral("ZO3 4 UND 1")});

    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(w, Qt::Key_F7);
    QApplication::processEvents();
    EXPECT_EQ(preguntas(), QStringList{ord_kPerdera});
    EXPECT_EQ(lineas(w), QStringList{QStringLiteral("ZO1 20 UND 1")});
    ASSERT_TRUE(grabe(w)) << infos().join(" | ").toStdString();
    EXPECT_EQ(ordenado("ZO1"), db::Decimal(20));
    // What is ordered now counts: nothing lacks any more.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ORDEN_SUGERIDA_BOD(?, '01', current_date)"), {nit}), 0);
}

// --- F2 ------------------------------------------------------------------------------------------

// The lines of one item and warehouse are checked on their sum, each warehouse apart; a refused save
// corrected and saved again counts nothing twice.
TEST_F(ord_Pantalla, TheSaveChecksEachItemAndWarehouseOnceOnItsLinesSum)
{
    setConfig("INVENTARIO", "ORDENES", "VALIDAR EXISTENCIAS EN LA BODEGA A SOLICITAR", "SI");
    grabe(14, 933, "ZO1", "02", db::Clock::today().addDays(-10), "5", "100");
    Tfordenmcia *w = abra();
    ASSERT_NE(w, nullptr);
    elija(w->CbBodega, QStringLiteral("01"));
    // 6 + 4 of ZO1 in 01 (10 in stock), 5 in 02 (5 there): each pair within its stock as typed.
    digite_linea(w, QStringLiteral("ZO1"), QStringLiteral("6"));
    ASSERT_TRUE(poste_linea(w));
    digite_linea(w, QStringLiteral("ZO1"), QStringLiteral("4"));
    ASSERT_TRUE(poste_linea(w));
    linea_nueva(w);
    en_celda(w, QStringLiteral("ORID_CODBAR"), QStringLiteral("ZO1"));
    en_celda(w, QStringLiteral("BODE_COD"), QStringLiteral("02"));
    en_celda(w, QStringLiteral("ORID_CANT"), QStringLiteral("5"));
    ASSERT_TRUE(poste_linea(w));
    ASSERT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    // Meanwhile 2 of 01 leave: the sum of 01's lines (10) is now above its stock (8).
    grabe(12, 934, "ZO1", "01", db::Clock::today().addDays(-1), "-2", "100");
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(2, 0));
    EXPECT_FALSE(grabe(w));
    ASSERT_EQ(infos().size(), 1) << infos().join(" | ").toStdString();
    EXPECT_TRUE(infos().first().contains(QStringLiteral("ZO1"))) << infos().first().toStdString();
    EXPECT_EQ(w->CDetalle->currentRow(), 0);
    EXPECT_EQ(ordenes_registradas(), 0);
    EXPECT_EQ(ordenado("ZO1"), db::Decimal(0));

    // The second line lowered to 2: 8 in 01, 5 in 02.
    dialogs.clear();
    w->CDetalle->setCurrentRow(1);
    en_celda(w, QStringLiteral("ORID_CANT"), QStringLiteral("2"));
    ASSERT_TRUE(poste_linea(w));
    ASSERT_TRUE(grabe(w)) << infos().join(" | ").toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(ordenes_registradas(), 1);
    EXPECT_EQ(lineas_registradas(), 3);
    EXPECT_EQ(ordenado("ZO1"), db::Decimal(8));
    EXPECT_EQ(ordenado("ZO1", "02"), db::Decimal(5));
    // No stock moved, nothing posted.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 18")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 18")), 0);
    // The next order.
    EXPECT_EQ(w->numero(), QStringLiteral("000002"));
    EXPECT_TRUE(w->CDetalle->isEmpty());
}

// A header alone is an order; without its origin warehouse it is not saved.
TEST_F(ord_Pantalla, AHeaderWithoutLinesIsSavedOnceItHasItsOrigin)
{
    Tfordenmcia *w = abra();
    ASSERT_NE(w, nullptr);
    w->EdConcepto->setText(QStringLiteral("Pedido de la sede norte"));
    EXPECT_FALSE(grabe(w));
    EXPECT_EQ(infos(), QStringList{ord_kSinBodega});
    EXPECT_EQ(ordenes_registradas(), 0);
    dialogs.clear();
    elija(w->CbBodega, QStringLiteral("01"));
    elija(w->CbBodegaDestino, QStringLiteral("02"));
    ASSERT_TRUE(grabe(w)) << infos().join(" | ").toStdString();
    EXPECT_EQ(ordenes_registradas(), 1);
    EXPECT_EQ(lineas_registradas(), 0);
    const db::Row r = admin.selectOne(QStringLiteral("select PREF_PRE, ORIN_NUMERO, BODE_COD, ORIN_BODDES, ORIN_CONC, ORIN_FECLLEGA, "
                                                     "ORIN_APROBADO, ORIN_ANULADO, ORIN_USUARIO from ORDENES_INVENTARIO where ORIN_ID > 0"));
    EXPECT_EQ(r.text(0).trimmed() + r.text(1), QStringLiteral("0000000001"));
    EXPECT_EQ(r.text(2).trimmed(), QStringLiteral("01"));
    EXPECT_EQ(r.text(3).trimmed(), QStringLiteral("02"));
    EXPECT_EQ(r.text(4), QStringLiteral("Pedido de la sede norte"));
    EXPECT_EQ(r.value(5).toDate(), db::Clock::today().addDays(30));
    EXPECT_EQ(r.text(6), QStringLiteral("N"));
    EXPECT_EQ(r.text(7), QStringLiteral("N"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 18 and AUDI_OPER = 'I'")), 1);
    // The next order leaves its warehouses to the clerk again.
    EXPECT_TRUE(w->CbBodega->currentData().toString().isEmpty());
}

// A summed order the search made is opened through id_orden_consolidada, without the draft question, and
// saved over itself under the first prefix's next number.
TEST_F(ord_Pantalla, ASummedOrderIsSavedUnderANewNumberOfTheFirstPrefix)
{
    orden({.id = 40, .numero = "000040"}, {{"ZO1", "3"}, {"ZO2", "1", "12", "01", "CAJ"}});
    exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_TOMAR = 'S' where ORIN_ID = 40"));   // as the sum leaves it
    orden({.id = 0, .numero = "000099"}, {{"ZO1", "1"}});   // the user's own draft stays where it is
    exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_USUARIO = ? where ORIN_ID = 0"), {dm.usuario_actual});
    exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000007' where TIDO_COD = 18"));
    inv.id_orden_consolidada = QStringLiteral("40");
    Tfordenmcia *w = abra();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(inv.id_orden_consolidada.isEmpty());
    EXPECT_TRUE(preguntas().isEmpty()) << preguntas().join(" | ").toStdString();
    EXPECT_EQ(w->orden_entregada(), 40);
    EXPECT_EQ(w->numero(), QStringLiteral("000007"));
    EXPECT_EQ(w->CDetalle->recordCount(), 2);
    // One more line.
    digite_linea(w, QStringLiteral("ZO1"), QStringLiteral("2"));
    ASSERT_TRUE(poste_linea(w));
    ASSERT_TRUE(grabe(w)) << infos().join(" | ").toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    const db::Row r = admin.selectOne(QStringLiteral("select PREF_PRE, ORIN_NUMERO from ORDENES_INVENTARIO where ORIN_ID = 40"));
    EXPECT_EQ(r.text(0).trimmed() + r.text(1), QStringLiteral("0000000007"));
    // Saved, it is a stored order like any other: nobody writes it again but by its paths.
    EXPECT_EQ(value(QStringLiteral("select ORIN_TOMAR from ORDENES_INVENTARIO where ORIN_ID = 40")).toString(), QStringLiteral("N"));
    EXPECT_EQ(ordenes_registradas(), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ORDENINVENTARIO_DETALLE where ORIN_ID = 40")), 3);
    EXPECT_EQ(ordenado("ZO1"), db::Decimal(5));
    EXPECT_EQ(ordenado("ZO2"), db::Decimal(12));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ORDENES_INVENTARIO where ORIN_ID = 0")), 1);
    EXPECT_EQ(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 18 and PREF_PRE = '0000'")).toString().trimmed(),
              QStringLiteral("000008"));
}

// --- the consultation ----------------------------------------------------------------------------

TEST_F(ord_Pantalla, TheConsultationShowsTheStoredOrderAndItsAnnulment)
{
    orden({.id = 41, .numero = "000041", .destino = "02"}, {{"ZO1", "3", "1", "01", "UND", "100"}, {"ZO2", "2", "12", "01", "CAJ", "60"}});
    orden({.id = 42, .numero = "000042", .anulado = "S"}, {{"ZO1", "1"}});
    struct Caso {
        int id;
        bool anulada;
    };
    for (const Caso &c : {Caso{41, false}, Caso{42, true}}) {
        SCOPED_TRACE(c.id);
        inv.id_orden_inventario = QString::number(c.id);
        QPointer<Tfedtordenmcia> w = abra_pantalla<Tfedtordenmcia>();
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta de ordenes de mercancía"));
        EXPECT_TRUE(w->abierta());
        // The slot stays for the print.
        EXPECT_EQ(inv.id_orden_inventario, QString::number(c.id));
        EXPECT_EQ(w->numero(), QStringLiteral("0000%1").arg(c.id));
        EXPECT_EQ(w->anulada(), c.anulada);
        EXPECT_EQ(w->PnAnulado->isVisibleTo(w), c.anulada);
        EXPECT_TRUE(w->EdLlega->isReadOnly());
        EXPECT_FALSE(w->CkImptos->isEnabled());
        EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: "))) << w->LbAuditoria->text().toStdString();
        if (c.id == 41) {
            EXPECT_EQ(w->CDetalle->recordCount(), 2);
            EXPECT_EQ(w->CbBodegaDestino->currentData().toString(), QStringLiteral("02"));
        }
        w->close();
        QApplication::processEvents();
    }
    // An order that is not there: said, and the screen closes itself.
    dialogs.clear();
    inv.id_orden_inventario = QStringLiteral("999");
    QPointer<Tfedtordenmcia> w = ui::ScreenBase::create<Tfedtordenmcia>();
    ASSERT_FALSE(w.isNull());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QTest::qWait(20);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encuentra la orden solicitada")});
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// --- the procedures ------------------------------------------------------------------------------

// The warehouse proposed for an item: the one asked when it can serve, else the branch's with most.
TEST_F(ord_Pantalla, TheWarehouseWithStockIsTheOneAskedFirst)
{
    grabe(14, 935, "ZO1", "02", db::Clock::today().addDays(-10), "30", "100");
    struct Caso {
        const char *bodega;
        const char *cantidad;
        const char *esperada;   // null: no row
    };
    const Caso casos[] = {
        {"01", "5", "01"},       // 01 holds 10
        {"01", "12", "02"},      // 02 holds 30
        {"", "0", "02"},         // none asked: the one with most
        {"01", "40", nullptr},   // nobody can
        {"03", "1", "02"},       // 03 never had it
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.bodega) + " " + c.cantidad);
        const QList<db::Row> filas = admin.select(QStringLiteral("select BODE_COD from BODEGA_FACTURACION('ZO1', current_date, 0, ?, ?)"),
                                                  {QString::fromLatin1(c.bodega), QVariant::fromValue(dec(c.cantidad))});
        if (!c.esperada) {
            EXPECT_TRUE(filas.isEmpty());
            continue;
        }
        ASSERT_EQ(filas.size(), 1);
        EXPECT_EQ(filas.first().text(0).trimmed(), QString::fromLatin1(c.esperada));
    }
    // A reservation takes its part: 01 then holds 2 free.
    exec(QStringLiteral("update SALDOS_BODEGA set SABO_RESERVADO = 8 where ARTI_COD = 'ZO1' and BODE_COD = '01'"));
    EXPECT_EQ(admin.selectOne(QStringLiteral("select BODE_COD from BODEGA_FACTURACION('ZO1', current_date, 0, '01', 3)")).text(0).trimmed(),
              QStringLiteral("02"));

    // On the screen, with the company's key: an item typed in a line of 03 goes to the warehouse with
    // stock.
    exec(QStringLiteral("update SALDOS_BODEGA set SABO_RESERVADO = 0 where ARTI_COD = 'ZO1' and BODE_COD = '01'"));
    setConfig("FACTURACION", "DOCUMENTOS", "ASIGNAR BODEGA CON EXISTENCIA AUTOMATICAMENTE AL FACTURAR CADA ARTICULO", "SI");
    Tfordenmcia *w = abra();
    ASSERT_NE(w, nullptr);
    elija(w->CbBodega, QStringLiteral("03"));
    digite_linea(w, QStringLiteral("ZO1"), QStringLiteral("1"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("BODE_COD")).trimmed(), QStringLiteral("02"));
}

TEST_F(ord_Pantalla, TheKitsBillIsExplodedInItsOrder)
{
    kit("60", "40");
    const QList<db::Row> filas = admin.select(QStringLiteral("select ARPR_COMP, ARPR_CANT, ARPR_UNIDAD, ARPR_PORC from EXPLOSION_MATERIALES('ZOK')"));
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].text(0), QStringLiteral("ZO4"));
    EXPECT_EQ(db::toDecimalOrZero(filas[0].value(1)), dec("3.5"));
    EXPECT_EQ(filas[1].text(0), QStringLiteral("ZO5"));
    EXPECT_EQ(db::toDecimalOrZero(filas[1].value(3)), db::Decimal(40));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from EXPLOSION_MATERIALES('ZO1')")), 0);
}

}  // namespace

namespace {

// The description takes the lines' spare width from the first line on, while that line is still empty
// and after its code is typed (with equal empty columns the code's used to take it).
TEST_F(ord_Pantalla, TheDescriptionTakesTheSpareWidthFromTheFirstLine)
{
    Tfordenmcia *w = abra();
    ASSERT_NE(w, nullptr);
    elija(w->CbBodega, QStringLiteral("01"));
    auto ancho = [w](const QString &campo) { return w->DgDetalle->columnWidth(w->DgDetalle->columnOf(campo)); };
    const QString codigo = w->definicion().det.codigo, descripcion = w->definicion().det.descripcion;
    linea_nueva(w);
    EXPECT_GT(ancho(descripcion), 2 * ancho(codigo));
    en_celda(w, codigo, QStringLiteral("ZO1"));
    EXPECT_GT(ancho(descripcion), 2 * ancho(codigo));
}

}  // namespace
