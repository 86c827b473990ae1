// The lines of the stock exit screen, typed with keys: the lot against its balance (the document's
// other lines counted), the kit replaced by its components, the stock check of each line, the line's
// warehouse, the valuation at the average cost in the three tax modes, and the post rules.

#include "salida_fixture.h"

#include "shell/dm.h"

namespace salida_lineas {

using db::Decimal;
using salida_fixture::Registro;
using salida_fixture::SalidaTest;

class LineasSalida : public SalidaTest {
protected:
    // A line of ZS1 in boxes of five.
    void cajas(TFSalidas *w, const QString &cantidad)
    {
        linea_nueva(w);
        en_celda(w, QStringLiteral("SADE_CODBAR"), QStringLiteral("ZS1"));
        elija_unidad(w, QStringLiteral("CAJA"));
        en_celda(w, QStringLiteral("SADE_CANT"), cantidad);
    }
};

TEST_F(LineasSalida, ALotShortOfTheLineLowersTheQuantityToItsBalance)
{
    TFSalidas *w = abra();
    w->CkLoteAnt->setChecked(false);
    cajas(w, QStringLiteral("3"));
    EXPECT_EQ(valor(w, QStringLiteral("SADE_FACTOR")), Decimal(5));
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), Decimal(3));
    en_celda(w, QStringLiteral("SADE_LOTE"), QStringLiteral("L1"));
    EXPECT_EQ(infos_con(QStringLiteral("El saldo del lote es insuficiente. Disponible:")),
              (QStringList{QStringLiteral("El saldo del lote es insuficiente. Disponible:10.00")}));
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), Decimal(2));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("SADE_LOTE")), QStringLiteral("L1"));
    ASSERT_TRUE(termine_linea(w));
    EXPECT_EQ(w->CDetalle->rowValues(0).value(w->CDetalle->fieldIndex(QStringLiteral("VLOTE"))).toDate(), QDate(2030, 1, 31));
    // A lot with enough for the line says nothing.
    dialogs.clear();
    cajas(w, QStringLiteral("3"));
    en_celda(w, QStringLiteral("SADE_LOTE"), QStringLiteral("L2"));
    ASSERT_TRUE(termine_linea(w));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(columna(w, QStringLiteral("SADE_CANT")), (QStringList{"2", "3"}));
}

TEST_F(LineasSalida, WithTheOldestLotMarkAShortLotTypedIsCleared)
{
    TFSalidas *w = abra();
    ASSERT_TRUE(w->CkLoteAnt->isVisible());
    ASSERT_TRUE(w->CkLoteAnt->isChecked());
    // Three boxes (15) fit only in L2: the mark proposes it.
    cajas(w, QStringLiteral("3"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("SADE_LOTE")), QStringLiteral("L2"));
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), Decimal(3));
    // The clerk types L1 instead: short, said, and the lot is cleared (the quantity stays).
    en_celda(w, QStringLiteral("SADE_LOTE"), QStringLiteral("L1"));
    EXPECT_EQ(infos_con(QStringLiteral("El saldo del lote es insuficiente. Disponible:")),
              (QStringList{QStringLiteral("El saldo del lote es insuficiente. Disponible:10.00")}));
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("SADE_LOTE")).isEmpty());
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), Decimal(3));
    // A lot item without its lot is not posted.
    dialogs.clear();
    EXPECT_FALSE(poste_linea(w));
    EXPECT_EQ(infos(), (QStringList{QStringLiteral("Debe indicar un número de lote para el artículo.")}));
}

// Two lines of one lot: the second sees what the first already takes.
TEST_F(LineasSalida, TheLotRuleCountsTheDocumentsOtherLinesOfThatLot)
{
    TFSalidas *w = abra();
    w->CkLoteAnt->setChecked(false);
    cajas(w, QStringLiteral("1"));
    en_celda(w, QStringLiteral("SADE_LOTE"), QStringLiteral("L1"));
    ASSERT_TRUE(termine_linea(w));
    EXPECT_TRUE(infos().isEmpty());
    // 5 of L1 taken: two more boxes (10) find 5.
    cajas(w, QStringLiteral("2"));
    en_celda(w, QStringLiteral("SADE_LOTE"), QStringLiteral("L1"));
    EXPECT_EQ(infos_con(QStringLiteral("El saldo del lote es insuficiente.")),
              (QStringList{QStringLiteral("El saldo del lote es insuficiente. Disponible:5.00")}));
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), Decimal(1));
    // Changing the quantity of a line with its lot checks the lot again.
    dialogs.clear();
    en_celda(w, QStringLiteral("SADE_CANT"), QStringLiteral("4"));
    EXPECT_EQ(infos_con(QStringLiteral("El saldo del lote es insuficiente.")).size(), 1);
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), Decimal(1));
}

TEST_F(LineasSalida, AKitWhoseSharesMakeAHundredIsReplacedByItsComponents)
{
    TFSalidas *w = abra();
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("1"));
    ASSERT_TRUE(poste_linea(w));
    // Shares of 99.99: the kit stays a line of its own.
    digite_linea(w, QStringLiteral("ZK2"), QStringLiteral("1"));
    ASSERT_TRUE(poste_linea(w));
    EXPECT_EQ(columna(w, QStringLiteral("ARTI_COD")), (QStringList{"ZN1", "ZK2"}));
    // Shares of 100: two kits become their three components, numbered after the lines there are.
    digite_linea(w, QStringLiteral("ZK1"), QStringLiteral("2"));
    ASSERT_TRUE(poste_linea(w));
    EXPECT_EQ(columna(w, QStringLiteral("ARTI_COD")), (QStringList{"ZN1", "ZK2", "ZC1", "ZC2", "ZC3"}));
    EXPECT_EQ(columna(w, QStringLiteral("SADE_KIT")), (QStringList{"N", "N", "S", "S", "S"}));
    EXPECT_EQ(columna(w, QStringLiteral("SADE_CANT")), (QStringList{"1", "1", "4", "2", "6"}));
    EXPECT_EQ(columna(w, QStringLiteral("SADE_UNIDAD")), (QStringList{"UND", "UND", "UND", "UND", "UND"}));
    EXPECT_EQ(columna(w, QStringLiteral("SADE_ITEM")), (QStringList{"1", "2", "4", "5", "6"}));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    // A component is not the clerk's to change: the change is undone.
    w->DgDetalle->setCurrentIndex(celda(w, 3, QStringLiteral("SADE_CANT")));
    w->CDetalle->setCurrentRow(3);
    en_celda(w, QStringLiteral("SADE_CANT"), QStringLiteral("9"));
    poste_linea(w);
    EXPECT_EQ(infos(), (QStringList{QStringLiteral("No puede modificar un componente de un ensamble.")}));
    EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Browse);
    EXPECT_EQ(columna(w, QStringLiteral("SADE_CANT")), (QStringList{"1", "1", "4", "2", "6"}));
    // ... but it can be deleted.
    w->CDetalle->setCurrentRow(3);
    EXPECT_TRUE(w->CDetalle->remove());
    EXPECT_EQ(columna(w, QStringLiteral("ARTI_COD")), (QStringList{"ZN1", "ZK2", "ZC1", "ZC3"}));
}

TEST_F(LineasSalida, AComponentWithASalesUnitIsCountedInIt)
{
    // ZC3 is sold by the pair: three units a kit, two kits, six units, three pairs.
    exec(QStringLiteral("update UNIDAD_ARTICULO set UNAR_VENTA = 'N' where ARTI_COD = 'ZC3'"));
    exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                        "values ('ZC3', 'PAR', 2, 2, 'S')"));
    TFSalidas *w = abra();
    digite_linea(w, QStringLiteral("ZK1"), QStringLiteral("2"));
    ASSERT_TRUE(poste_linea(w));
    EXPECT_EQ(columna(w, QStringLiteral("ARTI_COD")), (QStringList{"ZC1", "ZC2", "ZC3"}));
    EXPECT_EQ(columna(w, QStringLiteral("SADE_UNIDAD")).last(), QStringLiteral("PAR"));
    EXPECT_EQ(columna(w, QStringLiteral("SADE_CANT")).last(), QStringLiteral("3"));
    EXPECT_EQ(columna(w, QStringLiteral("SADE_FACTOR")).last(), QStringLiteral("2"));
    EXPECT_EQ(w->cantidad_en_documento(QStringLiteral("ZC3"), QStringLiteral("01")), Decimal(6));
}

TEST_F(LineasSalida, AComponentRefusedHalfwayBringsTheKitLineBack)
{
    // The second component is kept by lots and has no lot in the warehouse: its line is refused.
    exec(QStringLiteral("update ARTICULO set ARTI_EXIST = 'L' where ARTI_COD = 'ZC2'"));
    TFSalidas *w = abra();
    w->CkLoteAnt->setChecked(false);
    digite_linea(w, QStringLiteral("ZK1"), QStringLiteral("2"));
    poste_linea(w);
    EXPECT_EQ(columna(w, QStringLiteral("ARTI_COD")), (QStringList{"ZK1"}));
    EXPECT_EQ(columna(w, QStringLiteral("SADE_CANT")), (QStringList{"2"}));
    EXPECT_EQ(columna(w, QStringLiteral("SADE_KIT")), (QStringList{"N"}));
    EXPECT_EQ(infos(), (QStringList{QStringLiteral("Debe indicar un número de lote para el artículo."),
                                    QStringLiteral("No se pudo descomponer el ensamble ZK1.")}));
}

TEST_F(LineasSalida, WithoutTheSettingAKitLeavesAsItself)
{
    setConfigs({{"FACTURACION", "DOCUMENTOS",
                 "FACTURAR ITEMS INDIVIDUALES DEL ENSAMBLE CON PRECIO COMO PORCENTAJE DEL PRECIO DEL ENSAMBLE", "NO"}});
    TFSalidas *w = abra();
    digite_linea(w, QStringLiteral("ZK1"), QStringLiteral("2"));
    ASSERT_TRUE(poste_linea(w));
    EXPECT_EQ(columna(w, QStringLiteral("ARTI_COD")), (QStringList{"ZK1"}));
}

// Each line's stock check counts what the document's other lines already take of the item there.
TEST_F(LineasSalida, TheLineStockCheckCountsTheOtherLinesAndZeroesTheQuantity)
{
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", "PROHIBIR"}});
    TFSalidas *w = abra();
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("5"));
    ASSERT_TRUE(poste_linea(w));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("3"));
    ASSERT_EQ(infos().size(), 1) << infos().join(" | ").toStdString();
    EXPECT_TRUE(infos().value(0).startsWith(
        QStringLiteral("la existencia del artículo ZN1 es insuficiente en la bodega 01\nDisponible: ")));
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), Decimal(0));
    dialogs.clear();
    en_celda(w, QStringLiteral("SADE_CANT"), QStringLiteral("2"));
    EXPECT_TRUE(infos().isEmpty());
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), Decimal(2));
}

TEST_F(LineasSalida, ALineWarehouseMustBeOneOfTheUsersAndTheHeadersChangeRunsItsRule)
{
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", "PROHIBIR"}});
    TFSalidas *w = abra();
    const QString cabecera = w->CbBodega->currentData().toString();
    ASSERT_EQ(cabecera, QStringLiteral("01"));
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("5"));
    en_celda(w, QStringLiteral("BODE_COD"), QStringLiteral("X9"));
    EXPECT_EQ(infos(), (QStringList{QStringLiteral("La bodega indicada no existe o no esta disponible para el usuario.")}));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("BODE_COD")).trimmed(), cabecera);
    ASSERT_TRUE(poste_linea(w));
    // The header's warehouse moves the line to 02, where ZN1 has nothing: the line's rule zeroes it.
    dialogs.clear();
    const int b = w->CbBodega->findData(QStringLiteral("02"));
    ASSERT_GE(b, 0);
    w->CbBodega->setCurrentIndex(b);
    emit w->CbBodega->activated(b);
    EXPECT_EQ(infos().value(0),
              QStringLiteral("Hay artículos registrados en la bodega anterior, se actualizará el detalle a la nueva bodega"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("BODE_COD")).trimmed(), QStringLiteral("02"));
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), Decimal(0));
    EXPECT_EQ(infos().size(), 2) << infos().join(" | ").toStdString();
}

// The line is valued at the average cost at the date (ZS1: 1000 a unit) in the header's tax mode.
TEST_F(LineasSalida, TheLineIsValuedAtTheAverageInTheThreeTaxModes)
{
    struct Caso {
        const char *caso;
        bool incluidos, consumo_en_base;
        const char *consumo, *costo, *iva, *total;
    } casos[] = {
        {"costs before taxes", false, false, "0", "5000", "1900", "11900"},
        {"costs before taxes, consumption tax by base unit", false, false, "10", "5000", "1900", "12000"},
        {"taxes included", true, false, "0", "5950", "1900", "11900"},
        {"taxes included, consumption tax added by line unit", true, false, "10", "5950", "1900", "11920"},
        {"taxes included, consumption inside the cost", true, true, "10", "6000", "1900", "12000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        setConfigs({{"FACTURACION", "ARTICULOS", "IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA",
                     c.consumo_en_base ? "SI" : "NO"}});
        exec(QStringLiteral("update ARTICULO set ARTI_CONSUMO = ? where ARTI_COD = 'ZS1'"), {QVariant::fromValue(dec(c.consumo))});
        TFSalidas *w = abra();
        w->CkLoteAnt->setChecked(false);
        w->CkImptos->setChecked(c.incluidos);
        cajas(w, QStringLiteral("2"));
        EXPECT_EQ(valor(w, QStringLiteral("SADE_COSTO")), dec(c.costo));
        EXPECT_EQ(valor(w, QStringLiteral("SADE_IVAMONTO")), dec(c.iva));
        EXPECT_EQ(valor(w, QStringLiteral("SADE_TOTAL")), dec(c.total));
        w->CDetalle->cancel();
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(LineasSalida, TheTaxesIncludedBoxValuesEveryLineAgain)
{
    TFSalidas *w = abra();
    w->CkLoteAnt->setChecked(false);
    cajas(w, QStringLiteral("1"));
    en_celda(w, QStringLiteral("SADE_LOTE"), QStringLiteral("L1"));
    ASSERT_TRUE(termine_linea(w));
    w->CDetalle->setCurrentRow(0);
    EXPECT_EQ(valor(w, QStringLiteral("SADE_TOTAL")), Decimal(5950));
    w->CkImptos->setChecked(true);
    EXPECT_EQ(valor(w, QStringLiteral("SADE_COSTO")), Decimal(5950));
    EXPECT_EQ(valor(w, QStringLiteral("SADE_IVAMONTO")), Decimal(950));
    EXPECT_EQ(valor(w, QStringLiteral("SADE_TOTAL")), Decimal(5950));
    EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Browse);
    EXPECT_TRUE(w->LbPie->text().contains(QStringLiteral("Total: ") + db::formatNumber(Decimal(5950), 2, db::displayStyle())))
        << w->LbPie->text().toStdString();
}

TEST_F(LineasSalida, ThePostRulesRefuseWithTheirMessages)
{
    TFSalidas *w = abra();
    // A negative quantity, only with the setting.
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("-1"));
    EXPECT_FALSE(poste_linea(w));
    EXPECT_EQ(infos(), (QStringList{QStringLiteral("La cantidad no puede ser negativa.")}));
    w->CDetalle->cancel();
    // An unknown code leaves the cell empty; an inactive item says so and leaves it empty too.
    dialogs.clear();
    linea_nueva(w);
    en_celda(w, QStringLiteral("SADE_CODBAR"), QStringLiteral("NOEXISTE"));
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("ARTI_COD")).isEmpty());
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("SADE_CODBAR")).isEmpty());
    w->CDetalle->cancel();
    exec(QStringLiteral("update ARTICULO set ESAR_COD = 'I' where ARTI_COD = 'ZN1'"));
    linea_nueva(w);
    en_celda(w, QStringLiteral("SADE_CODBAR"), QStringLiteral("ZN1"));
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("ARTI_COD")).isEmpty());
    w->CDetalle->cancel();
    w->close();
    QApplication::processEvents();

    setConfigs({{"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", "SI"}});
    exec(QStringLiteral("update ARTICULO set ESAR_COD = 'A' where ARTI_COD = 'ZN1'"));
    dialogs.clear();
    w = abra();
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("-1"));
    EXPECT_TRUE(poste_linea(w));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
}

// The lot chosen in the lot chooser comes back to the line it was opened on, with the lot's rule.
TEST_F(LineasSalida, TheLotChosenInTheChooserComesBackToTheLine)
{
    Registro listalotes(QStringLiteral("Tflistalotes"));
    TFSalidas *w = abra();
    w->CkLoteAnt->setChecked(false);
    cajas(w, QStringLiteral("3"));
    // A double click on the lot opens the chooser for the line's item and warehouse.
    w->DgDetalle->setCurrentIndex(celda(w, 0, QStringLiteral("SADE_LOTE")));
    QTest::mouseDClick(w->DgDetalle->viewport(), Qt::LeftButton, {},
                       w->DgDetalle->visualRect(celda(w, 0, QStringLiteral("SADE_LOTE"))).center());
    EXPECT_EQ(dm.articulo_existencias, QStringLiteral("ZS1"));
    EXPECT_EQ(dm.bodega_lotes, QStringLiteral("01"));
    cierre_ventanas_excepto(w);
    dm.lote_seleccionado = QStringLiteral("L1");
    w->active();
    EXPECT_TRUE(dm.lote_seleccionado.isEmpty());
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("SADE_LOTE")), QStringLiteral("L1"));
    EXPECT_EQ(infos_con(QStringLiteral("El saldo del lote es insuficiente.")).size(), 1);
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), Decimal(2));
}

}  // namespace salida_lineas
