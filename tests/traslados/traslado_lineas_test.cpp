// The lines of the transfer screen, typed with keys: the amounts in both taxes modes at the plain
// average, the origin lot against its balance with the destination lot following it, the checks at
// the origin, the destination's family and group filter, the post rules, and an origin change that
// runs every line's rules again at the new origin.

#include "traslado_fixture.h"

#include "shell/dm.h"

#include <QApplication>
#include <QDateEdit>
#include <QModelIndex>
#include <QTest>

namespace traslado_lineas {

using db::Decimal;
using traslado_fixture::TrasladoTest;

class LineasTraslado : public TrasladoTest {
protected:
    // A line of ZT1 in boxes of twelve.
    void cajas(Tftraslado *w, const QString &cantidad)
    {
        linea_nueva(w);
        en_celda(w, QStringLiteral("TRAS_CODBAR"), QStringLiteral("ZT1"));
        elija_unidad(w, QStringLiteral("CAJA"));
        en_celda(w, QStringLiteral("TRAS_CANT"), cantidad);
    }
    QString texto(Tftraslado *w, const char *campo) { return w->CDetalle->text(QString::fromLatin1(campo)).trimmed(); }
};

// c 2 at the average 1000, VAT 19 %: before taxes 2000 + 380; taxes included the total is 2000 and
// holds 319.33; a consumption tax of 50 comes off the amount the VAT is figured on and never reaches
// the total.
TEST_F(LineasTraslado, TheAmountsFollowTheTaxesModeAtThePlainAverage)
{
    struct Caso {
        const char *caso;
        const char *articulo;
        bool incluidos;
        const char *costo, *iva, *total;
    } casos[] = {
        {"before taxes", "ZT4", false, "1000", "380", "2380"},
        {"taxes included", "ZT4", true, "1000", "319.33", "2000"},
        {"consumption tax, before taxes", "ZT3", false, "1000", "361", "2361"},
        {"consumption tax, taxes included", "ZT3", true, "1000", "303.36", "2000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        Tftraslado *w = abra();
        destino(w, QStringLiteral("02"));
        w->CkImptos->setChecked(c.incluidos);
        digite_linea(w, QString::fromLatin1(c.articulo), QStringLiteral("2"));
        ASSERT_TRUE(poste_linea(w));
        // The cost is the average as it is, in both modes (never with the VAT added).
        EXPECT_EQ(valor(w, QStringLiteral("TRAS_COSTO")), dec(c.costo));
        EXPECT_EQ(valor(w, QStringLiteral("TRAS_IVAMONTO")).roundTo(2), dec(c.iva));
        EXPECT_EQ(valor(w, QStringLiteral("TRAS_TOTAL")).roundTo(2), dec(c.total));
        EXPECT_EQ(muestra(w, 0, QStringLiteral("TRAS_TOTAL")), db::formatNumber(dec(c.total), 2, db::displayStyle()));
        // The other mode: every line valued again.
        w->CkImptos->setChecked(!c.incluidos);
        const Decimal total = valor(w, QStringLiteral("TRAS_TOTAL"));
        EXPECT_NE(total.roundTo(2), dec(c.total));
        cierre_ventanas();
    }
}

// A lot of 30 base units, boxes of twelve, five boxes: the lot's balance is said and the quantity
// lowered to what it holds (2.5 boxes); the destination lot is the origin lot.
TEST_F(LineasTraslado, AShortLotLowersTheQuantityAndTheDestinationLotFollows)
{
    politica_existencias("");
    Tftraslado *w = abra();
    destino(w, QStringLiteral("02"));
    cajas(w, QStringLiteral("5"));
    EXPECT_EQ(valor(w, QStringLiteral("TRAS_FACTOR")), Decimal(12));
    en_celda(w, QStringLiteral("TRAS_LOTE"), QStringLiteral("L1"));
    EXPECT_EQ(infos_con(QStringLiteral("El saldo del lote es insuficiente. Disponible:")),
              (QStringList{QStringLiteral("El saldo del lote es insuficiente. Disponible:30.00")}));
    EXPECT_EQ(valor(w, QStringLiteral("TRAS_CANT")), dec("2.5"));
    EXPECT_EQ(texto(w, "TRAS_LOTE"), QStringLiteral("L1"));
    EXPECT_EQ(texto(w, "TRAS_LOTEDES"), QStringLiteral("L1"));
    ASSERT_TRUE(termine_linea(w));
    // Another lot typed over it: the destination lot follows again.
    w->CDetalle->setCurrentRow(0);
    en_celda(w, QStringLiteral("TRAS_LOTE"), QStringLiteral("L2"));
    EXPECT_EQ(texto(w, "TRAS_LOTE"), QStringLiteral("L2"));
    EXPECT_EQ(texto(w, "TRAS_LOTEDES"), QStringLiteral("L2"));
    // The destination lot is never typed.
    EXPECT_TRUE(w->CDetalle->field(w->CDetalle->fieldIndex(QStringLiteral("TRAS_LOTEDES"))).readOnly);
}

TEST_F(LineasTraslado, WithTheOldestLotMarkAShortLotEmptiesBothLots)
{
    politica_existencias("");
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR", "SI"}});
    Tftraslado *w = abra();
    ASSERT_TRUE(w->CkLoteAnt->isVisible());
    ASSERT_TRUE(w->CkLoteAnt->isChecked());
    destino(w, QStringLiteral("02"));
    // Two boxes (24) fit in L1: proposed, and followed.
    cajas(w, QStringLiteral("2"));
    EXPECT_EQ(texto(w, "TRAS_LOTE"), QStringLiteral("L1"));
    EXPECT_EQ(texto(w, "TRAS_LOTEDES"), QStringLiteral("L1"));
    // L2 (6) is short of them: said, and both lots emptied; the quantity stays.
    dialogs.clear();
    en_celda(w, QStringLiteral("TRAS_LOTE"), QStringLiteral("L2"));
    EXPECT_EQ(infos_con(QStringLiteral("El saldo del lote es insuficiente.")),
              (QStringList{QStringLiteral("El saldo del lote es insuficiente. Disponible:6.00")}));
    EXPECT_EQ(texto(w, "TRAS_LOTE"), QString());
    EXPECT_EQ(texto(w, "TRAS_LOTEDES"), QString());
    EXPECT_EQ(valor(w, QStringLiteral("TRAS_CANT")), Decimal(2));
}

TEST_F(LineasTraslado, TwoLinesOfOneLotTogetherMayNotExceedIt)
{
    politica_existencias("");
    Tftraslado *w = abra();
    destino(w, QStringLiteral("02"));
    cajas(w, QStringLiteral("2"));
    en_celda(w, QStringLiteral("TRAS_LOTE"), QStringLiteral("L1"));
    ASSERT_TRUE(termine_linea(w));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    // 24 of L1's 30 are taken by the first line: one box more is short, 0.5 is what is left.
    cajas(w, QStringLiteral("1"));
    en_celda(w, QStringLiteral("TRAS_LOTE"), QStringLiteral("L1"));
    EXPECT_EQ(infos_con(QStringLiteral("El saldo del lote es insuficiente.")),
              (QStringList{QStringLiteral("El saldo del lote es insuficiente. Disponible:6.00")}));
    EXPECT_EQ(valor(w, QStringLiteral("TRAS_CANT")), dec("0.5"));
}

TEST_F(LineasTraslado, AnItemWithoutLotsHasNoLotToTypeAndNoDestinationLot)
{
    Tftraslado *w = abra();
    destino(w, QStringLiteral("02"));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("3"));
    // A lot typed there is not taken.
    en_celda(w, QStringLiteral("TRAS_LOTE"), QStringLiteral("L1"));
    EXPECT_EQ(texto(w, "TRAS_LOTE"), QString());
    ASSERT_TRUE(termine_linea(w));
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_LOTE")), QStringList{""});
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_LOTEDES")), QStringList{""});
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_CODBAR")), QStringList{"ZT2"});
}

TEST_F(LineasTraslado, ThePostRulesOfALine)
{
    struct Caso {
        const char *caso;
        const char *articulo, *cantidad;
        bool negativas;
        const char *mensaje;   // null: posted
    } casos[] = {
        {"a negative quantity", "ZT2", "-1", false, "La cantidad no puede ser negativa."},
        {"a negative quantity where they are allowed", "ZT2", "-1", true, nullptr},
        {"a lot item without its lot", "ZT1", "1", false, "Debe indicar un número de lote para el artículo."},
        {"a quantity of zero is posted (F2 refuses it)", "ZT2", "0", false, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        setConfigs({{"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", c.negativas ? "SI" : "NO"}});
        dialogs.clear();
        Tftraslado *w = abra();
        destino(w, QStringLiteral("02"));
        digite_linea(w, QString::fromLatin1(c.articulo), QString::fromLatin1(c.cantidad));
        const bool posted = poste_linea(w);
        EXPECT_EQ(posted, c.mensaje == nullptr);
        if (c.mensaje) {
            EXPECT_TRUE(infos().contains(QString::fromUtf8(c.mensaje))) << infos().join(" | ").toStdString();
        }
        cierre_ventanas();
    }
}

TEST_F(LineasTraslado, TheStockIsCheckedAtTheOriginAndARefusalLeavesZero)
{
    Tftraslado *w = abra();
    destino(w, QStringLiteral("02"));
    // 16 of ZT2 where 15 are: refused under "PROHIBIR", the quantity 0.
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("16"));
    QApplication::processEvents();
    EXPECT_EQ(valor(w, QStringLiteral("TRAS_CANT")), Decimal(0));
    EXPECT_FALSE(infos().isEmpty());
    // 15 pass.
    dialogs.clear();
    en_celda(w, QStringLiteral("TRAS_CANT"), QStringLiteral("15"));
    EXPECT_EQ(valor(w, QStringLiteral("TRAS_CANT")), Decimal(15));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
}

TEST_F(LineasTraslado, AnOriginChangeRunsEveryLinesRulesAgainThere)
{
    Tftraslado *w = abra();
    destino(w, QStringLiteral("03"));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("5"));
    ASSERT_TRUE(poste_linea(w));
    cajas(w, QStringLiteral("1"));
    en_celda(w, QStringLiteral("TRAS_LOTE"), QStringLiteral("L1"));
    ASSERT_TRUE(termine_linea(w));
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_CANT")), (QStringList{"5", "1"}));
    // 02 holds nothing of either: both lines are refused there (no message about moving lines: they
    // have no warehouse of their own).
    dialogs.clear();
    origen(w, QStringLiteral("02"));
    EXPECT_FALSE(infos().contains(
        QStringLiteral("Hay artículos registrados en la bodega anterior, se actualizará el detalle a la nueva bodega")));
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_CANT")), (QStringList{"0", "0"}));
    // The lot's balance is the new origin's too: 02 holds ZT1, but none of it in L1.
    grabe(14, 920, "ZT1", "02", db::Clock::today().addDays(-4), "50", "1000", QStringLiteral("L9"), QDate(2032, 1, 31));
    w = nullptr;
    cierre_ventanas();
    Tftraslado *v = abra();
    destino(v, QStringLiteral("03"));
    cajas(v, QStringLiteral("1"));
    en_celda(v, QStringLiteral("TRAS_LOTE"), QStringLiteral("L1"));
    ASSERT_TRUE(termine_linea(v));
    dialogs.clear();
    origen(v, QStringLiteral("02"));
    EXPECT_EQ(infos_con(QStringLiteral("El saldo del lote es insuficiente.")),
              (QStringList{QStringLiteral("El saldo del lote es insuficiente. Disponible:0.00")}));
    EXPECT_EQ(columna(v, QStringLiteral("TRAS_CANT")), QStringList{"0"});
}

TEST_F(LineasTraslado, WithTheFamilyFilterTheItemMustBelongToTheDestination)
{
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR FAMILIA Y GRUPO DE INVENTARIO", "SI"}});
    exec(QStringLiteral("insert into BODEGAS_FAMILIA (BODE_COD, FAIN_COD, GRIN_COD) values ('02', 'ZZ', '001')"));
    Tftraslado *w = abra();
    // 03 keeps only families 60 and 70: ZT2 (ZZ) is refused there, and the line left without item.
    destino(w, QStringLiteral("03"));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("1"));
    EXPECT_TRUE(infos().contains(QStringLiteral("Artículo no válido en la bodega 03"))) << infos().join(" | ").toStdString();
    EXPECT_EQ(texto(w, "ARTI_COD"), QString());
    w->CDetalle->cancel();
    // 02 keeps ZZ/001.
    dialogs.clear();
    destino(w, QStringLiteral("02"));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("1"));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(texto(w, "ARTI_COD"), QStringLiteral("ZT2"));
    // Without the setting any item goes anywhere.
    cierre_ventanas();
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR FAMILIA Y GRUPO DE INVENTARIO", "NO"}});
    dialogs.clear();
    w = abra();
    destino(w, QStringLiteral("03"));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("1"));
    EXPECT_EQ(texto(w, "ARTI_COD"), QStringLiteral("ZT2"));
}

// F8 and the lot chooser look at the origin (the lines have no warehouse of their own), and the lot
// chosen comes back with the destination lot following it.
TEST_F(LineasTraslado, F8AndTheLotChooserLookAtTheOrigin)
{
    grabe(14, 925, "ZT1", "02", db::Clock::today().addDays(-4), "50", "1000", QStringLiteral("L9"), QDate(2032, 1, 31));
    traslado_fixture::Registro existencias(QStringLiteral("TFExistencias"));
    traslado_fixture::Registro listalotes(QStringLiteral("Tflistalotes"));
    Tftraslado *w = abra();
    origen(w, QStringLiteral("02"));
    destino(w, QStringLiteral("01"));
    cajas(w, QStringLiteral("1"));
    art.bodega_consulta.clear();
    w->DgDetalle->setFocus();
    tecla(w, Qt::Key_F8);
    EXPECT_EQ(dm.articulo_existencias, QStringLiteral("ZT1"));
    EXPECT_EQ(art.bodega_consulta, QStringLiteral("02"));
    cierre_ventanas_excepto(w);
    w->DgDetalle->setCurrentIndex(celda(w, 0, QStringLiteral("TRAS_LOTE")));
    QTest::mouseDClick(w->DgDetalle->viewport(), Qt::LeftButton, {},
                       w->DgDetalle->visualRect(celda(w, 0, QStringLiteral("TRAS_LOTE"))).center());
    EXPECT_EQ(dm.bodega_lotes, QStringLiteral("02"));
    cierre_ventanas_excepto(w);
    dm.lote_seleccionado = QStringLiteral("L9");
    w->active();
    EXPECT_EQ(texto(w, "TRAS_LOTE"), QStringLiteral("L9"));
    EXPECT_EQ(texto(w, "TRAS_LOTEDES"), QStringLiteral("L9"));
    EXPECT_TRUE(infos_con(QStringLiteral("El saldo del lote es insuficiente.")).isEmpty()) << infos().join(" | ").toStdString();
}

// The cost is the average at the document's date: another date values every line again.
TEST_F(LineasTraslado, ADateChangeValuesEveryLineAtThatDatesAverage)
{
    // ZT2: 15 at 100 ten days ago, 3 at 130 three days ago: 100 until then, 105 since.
    grabe(14, 930, "ZT2", "01", db::Clock::today().addDays(-3), "3", "130");
    Tftraslado *w = abra();
    destino(w, QStringLiteral("02"));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("2"));
    ASSERT_TRUE(poste_linea(w));
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_COSTO")), QStringList{"105"});
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_TOTAL")), QStringList{"210"});
    w->EdFecha->setFocus();
    w->EdFecha->setDate(db::Clock::today().addDays(-5));
    emit w->EdFecha->editingFinished();
    QApplication::processEvents();
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_COSTO")), QStringList{"100"});
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_TOTAL")), QStringList{"200"});
    EXPECT_EQ(w->CDetalle->recordCount(), 1);
}

TEST_F(LineasTraslado, AnInactiveItemIsSaidAndCleared)
{
    exec(QStringLiteral("update ARTICULO set ESAR_COD = 'I' where ARTI_COD = 'ZT2'"));
    Tftraslado *w = abra();
    destino(w, QStringLiteral("02"));
    linea_nueva(w);
    en_celda(w, QStringLiteral("TRAS_CODBAR"), QStringLiteral("ZT2"));
    EXPECT_TRUE(warning().endsWith(QStringLiteral("El artículo está inactivo."))) << warning().toStdString();
    EXPECT_EQ(texto(w, "ARTI_COD"), QString());
}

}  // namespace traslado_lineas
