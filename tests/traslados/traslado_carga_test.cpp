// "S+F7: Traer Exist." of the transfer screen against the lines typed by keys: a loaded line holds,
// column for column, what the same item, unit, lot and quantity typed hold (in both taxes modes); the
// lines there before the load are replaced or kept, and then count in the stock and lot checks of the
// loaded lines; a row refused stops the load with the lines before it kept; the destination's family
// filter drops the items it refuses; an origin with nothing is said.

#include "traslado_fixture.h"

#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/ui/dialogs.h"

#include <QDate>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

namespace traslado_carga {

using traslado_fixture::TrasladoTest;

class CargaTraslado : public TrasladoTest {
protected:
    void SetUp() override
    {
        TrasladoTest::SetUp();
        if (HasFatalFailure())
            return;
        // Warehouse 98 holds only these tests' stock: ZT1 in two lots, ZT2, ZT3 (with its consumption
        // tax) and ZT4, at different averages, two days ago.
        exec(QStringLiteral("insert into BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, SUCU_ID) values ('98', 'BODEGA DE PRUEBAS', 'S', 0)"));
        const QDate d = db::Clock::today().addDays(-2);
        grabe(14, 920, "ZT1", "98", d, "12", "1100", QStringLiteral("L1"), QDate(2030, 1, 31));
        grabe(14, 921, "ZT1", "98", d, "5", "1000", QStringLiteral("L2"), QDate(2031, 1, 31));
        grabe(14, 922, "ZT2", "98", d, "4.5", "133.3333");
        grabe(14, 923, "ZT3", "98", d, "3", "1000");
        grabe(14, 924, "ZT4", "98", d, "7", "999.99");
    }

    // Shift+F7 with the answers given (the load's question first).
    void cargue(Tftraslado *w, std::initializer_list<ui::Answer> respuestas)
    {
        dialogs.clear();
        for (ui::Answer r : respuestas)
            dialogs.expectQuestion(r);
        tecla(w, Qt::Key_F7, Qt::ShiftModifier);
        QApplication::processEvents();
    }
    Tftraslado *abra_en(const QString &origen_, bool impuestos = false)
    {
        Tftraslado *w = abra();
        origen(w, origen_);
        destino(w, QStringLiteral("02"));
        w->CkImptos->setChecked(impuestos);
        return w;
    }
    // Every column of line `fila` but its number and its header's id.
    static QMap<QString, QString> linea(Tftraslado *w, int fila)
    {
        QMap<QString, QString> m;
        const QVariantList v = w->CDetalle->rowValues(fila);
        const QStringList campos = w->CDetalle->fieldNames();
        for (int i = 0; i < campos.size(); ++i)
            if (campos[i] != QLatin1String("TRAS_ITEM") && campos[i] != QLatin1String("TRAN_ID"))
                m.insert(campos[i], v.value(i).isNull() ? QStringLiteral("<null>") : v.value(i).toString().trimmed());
        return m;
    }
    // The loaded line of an item and lot.
    static int fila_de(Tftraslado *w, const QString &articulo, const QString &lote)
    {
        const QStringList a = columna(w, QStringLiteral("ARTI_COD")), l = columna(w, QStringLiteral("TRAS_LOTE"));
        for (int i = 0; i < a.size(); ++i)
            if (a[i] == articulo && l[i] == lote)
                return i;
        return -1;
    }
    static QStringList pares(Tftraslado *w)
    {
        QStringList t;
        const QStringList a = columna(w, QStringLiteral("ARTI_COD")), l = columna(w, QStringLiteral("TRAS_LOTE")),
                          q = columna(w, QStringLiteral("TRAS_CANT"));
        for (int i = 0; i < a.size(); ++i)
            t << a[i] + u'/' + l[i] + u'/' + q[i];
        return t;
    }
};

// Each loaded line against the same line typed alone in a new transfer: description, unit, factor,
// quantity, lot and destination lot, the average cost, the tax rates, the VAT, the consumption tax
// and the total.
TEST_F(CargaTraslado, ALoadedLineHoldsWhatTheSameLineTypedHolds)
{
    struct Fila {
        const char *articulo, *lote, *cantidad;
    } filas[] = {{"ZT1", "L1", "12"}, {"ZT1", "L2", "5"}, {"ZT2", "", "4.5"}, {"ZT3", "", "3"}, {"ZT4", "", "7"}};
    for (bool impuestos : {false, true}) {
        SCOPED_TRACE(impuestos ? "taxes included" : "before taxes");
        Tftraslado *w = abra_en(QStringLiteral("98"), impuestos);
        cargue(w, {ui::Answer::Yes});
        ASSERT_EQ(pares(w), (QStringList{"ZT1/L1/12", "ZT1/L2/5", "ZT2//4.5", "ZT3//3", "ZT4//7"}));
        EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Browse);
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        QList<QMap<QString, QString>> cargadas;
        for (const Fila &f : filas)
            cargadas << linea(w, fila_de(w, QString::fromLatin1(f.articulo), QString::fromLatin1(f.lote)));
        // The footer counts what was loaded.
        EXPECT_TRUE(w->LbPie->text().startsWith(QStringLiteral("Items: 5 "))) << w->LbPie->text().toStdString();
        cierre_ventanas();
        for (int i = 0; i < int(std::size(filas)); ++i) {
            const Fila &f = filas[i];
            SCOPED_TRACE(f.articulo + std::string("/") + f.lote);
            dialogs.clear();
            dialogs.expectQuestion(ui::Answer::No);   // the draft the load left is not taken up
            Tftraslado *t = abra_en(QStringLiteral("98"), impuestos);
            digite_linea(t, QString::fromLatin1(f.articulo), QString::fromLatin1(f.cantidad));
            if (*f.lote)
                en_celda(t, QStringLiteral("TRAS_LOTE"), QString::fromLatin1(f.lote));
            ASSERT_TRUE(termine_linea(t));
            ASSERT_EQ(t->CDetalle->recordCount(), 1);
            EXPECT_EQ(cargadas[i], linea(t, 0));
            EXPECT_EQ(cargadas[i].value(QStringLiteral("TRAS_DESC")).isEmpty(), false);
            cierre_ventanas();
        }
    }
}

// Lines typed before the load: "Yes" to replacing leaves only the stock; "No" keeps them, and what
// they take counts in the loaded lines' checks (the item's stock under "PROHIBIR", the lot's
// balance).
TEST_F(CargaTraslado, TheLinesThereAreReplacedOrKeptAndCountInTheChecks)
{
    Tftraslado *w = abra_en(QStringLiteral("98"));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("1"));
    ASSERT_TRUE(termine_linea(w));
    digite_linea(w, QStringLiteral("ZT1"), QStringLiteral("2"));
    en_celda(w, QStringLiteral("TRAS_LOTE"), QStringLiteral("L1"));
    ASSERT_TRUE(termine_linea(w));
    ASSERT_EQ(pares(w), (QStringList{"ZT2//1", "ZT1/L1/2"}));

    // Kept: L1's 12 with 2 already taken leaves 10; ZT2's 4.5 with 1 taken is refused and left at 0;
    // ZT1 as a whole (2 + 10 + 5 of 17) passes.
    cargue(w, {ui::Answer::Yes, ui::Answer::No});
    EXPECT_EQ(preguntas(), (QStringList{QStringLiteral("Desea traer las existencias totales de la bodega 98?"),
                                        QStringLiteral("Perderá los items actuales y se reemplazarán por las existencias a la fecha")}));
    EXPECT_EQ(pares(w), (QStringList{"ZT2//1", "ZT1/L1/2", "ZT1/L1/10", "ZT1/L2/5", "ZT2//0", "ZT3//3", "ZT4//7"}));
    EXPECT_EQ(infos_con(QStringLiteral("El saldo del lote es insuficiente.")),
              (QStringList{QStringLiteral("El saldo del lote es insuficiente. Disponible:10.00")}));
    EXPECT_EQ(infos_con(QStringLiteral("la existencia del artículo ZT2")),
              (QStringList{QStringLiteral("la existencia del artículo ZT2 es insuficiente en la bodega 98\nDisponible: 4.50")}));
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_LOTEDES")), (QStringList{"", "L1", "L1", "L2", "", "", ""}));
    EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Browse);
    EXPECT_TRUE(w->LbPie->text().startsWith(QStringLiteral("Items: 7 "))) << w->LbPie->text().toStdString();

    // Replaced: only the stock, as a load into an empty transfer.
    cargue(w, {ui::Answer::Yes, ui::Answer::Yes});
    EXPECT_EQ(pares(w), (QStringList{"ZT1/L1/12", "ZT1/L2/5", "ZT2//4.5", "ZT3//3", "ZT4//7"}));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_TRUE(w->LbPie->text().startsWith(QStringLiteral("Items: 5 "))) << w->LbPie->text().toStdString();
    // The lines are the document's: F2 writes them.
    traslado_fixture::CierreVentanas cierre(QStringLiteral("Tfimprtrasferen"));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    cierre.detenga();
    ASSERT_TRUE(w->ultima_grabacion().grabada) << infos().join(" | ").toStdString();
    EXPECT_EQ(filas(QStringLiteral("select d.ARTI_COD, d.TRAS_LOTE, d.TRAS_CANT, d.TRAS_LOTEDES from TRASFERENCIAS_DETALLE d "
                                   "join TRASFERENCIAS t on t.TRAN_ID = d.TRAN_ID where t.TRAN_ID > 0 order by d.TRAS_ITEM")),
              (QStringList{"ZT1|L1|12|L1", "ZT1|L2|5|L2", "ZT2||4.5|", "ZT3||3|", "ZT4||7|"}));
}

// A row the line's checks refuse stops the load there: the lines before it stay, the refused one
// stays open with its message, the rows after it are not loaded.
TEST_F(CargaTraslado, ARefusedRowStopsTheLoadWithTheEarlierLinesKept)
{
    // ZT0, plain, comes first; then ZT1 holds a quantity without a lot, which no line of a lot item may.
    exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, ARTI_EXIST, "
                        "ARTI_ENSAMBLE, TAIV_COD) values ('ZT0', 'CLAVO TRASLADO', 'UND', 'ZZ', '001', 'A', 'B', 'N', 0)"));
    const QDate d = db::Clock::today().addDays(-2);
    grabe(14, 930, "ZT0", "98", d, "8", "10");
    grabe(14, 931, "ZT1", "98", d, "2", "1000");
    Tftraslado *w = abra_en(QStringLiteral("98"));
    cargue(w, {ui::Answer::Yes});
    EXPECT_EQ(infos_con(QStringLiteral("Debe indicar")),
              (QStringList{QStringLiteral("Debe indicar un número de lote para el artículo.")}));
    EXPECT_NE(w->CDetalle->state(), db::ClientDataSet::Browse);
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed(), QStringLiteral("ZT1"));
    const QStringList articulos = columna(w, QStringLiteral("ARTI_COD"));
    EXPECT_EQ(articulos.value(0), QStringLiteral("ZT0"));
    EXPECT_FALSE(articulos.contains(QStringLiteral("ZT2")));
    EXPECT_EQ(w->CDetalle->rowValues(0).value(w->CDetalle->fieldIndex(QStringLiteral("TRAS_CANT"))).toString(),
              QStringLiteral("8"));
}

// With the family filter, the items the destination does not keep are said and left out; the others
// load.
TEST_F(CargaTraslado, TheDestinationsFamilyFilterLeavesOutWhatItRefuses)
{
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR FAMILIA Y GRUPO DE INVENTARIO", "SI"}});
    exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZY', 'OTRA FAMILIA')"));
    exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZY', '001', 'OTRO')"));
    exec(QStringLiteral("update ARTICULO set FAIN_COD = 'ZY' where ARTI_COD in ('ZT2', 'ZT4')"));
    exec(QStringLiteral("delete from BODEGAS_FAMILIA where BODE_COD = '02'"));
    exec(QStringLiteral("insert into BODEGAS_FAMILIA (BODE_COD, FAIN_COD, GRIN_COD) values ('02', 'ZZ', '001')"));
    Tftraslado *w = abra_en(QStringLiteral("98"));
    cargue(w, {ui::Answer::Yes});
    EXPECT_EQ(pares(w), (QStringList{"ZT1/L1/12", "ZT1/L2/5", "ZT3//3"}));
    EXPECT_EQ(infos_con(QStringLiteral("Artículo no válido")),
              (QStringList{QStringLiteral("Artículo no válido en la bodega 02"), QStringLiteral("Artículo no válido en la bodega 02")}));
}

// The stock check of a loaded line holds the reserve and the minimum as a typed one does: ZT2 has 2
// of its 4.5 reserved ("PROHIBIR": refused, left at 0, said in the box); ZT4 left at 0 under its
// minimum of 10 is warned on the status line, and keeps its quantity.
TEST_F(CargaTraslado, TheReserveAndTheMinimumAreCheckedAsWhenTyped)
{
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", "PROHIBIR"},
                {"INVENTARIO", "EXISTENCIAS", "AVISAR SI EXISTENCIA BAJO MINIMO", "SI"}});
    exec(QStringLiteral("update SALDOS_BODEGA set SABO_RESERVADO = 2 where ARTI_COD = 'ZT2' and BODE_COD = '98'"));
    exec(QStringLiteral("update ARTICULO set ARTI_MIN = 10 where ARTI_COD = 'ZT4'"));
    const QString reservada = QStringLiteral("La existencia del artículo ZT2 está reservada.\nDisponible: 2.50");
    const QString minimo = QStringLiteral("La existencia quedará bajo el mínimo.");

    Tftraslado *w = abra_en(QStringLiteral("98"));
    cargue(w, {ui::Answer::Yes});
    EXPECT_EQ(pares(w), (QStringList{"ZT1/L1/12", "ZT1/L2/5", "ZT2//0", "ZT3//3", "ZT4//7"}));
    EXPECT_EQ(infos(), QStringList{reservada});
    // ZT4 is the last line: the status line shows its warning.
    EXPECT_TRUE(warning().endsWith(minimo)) << warning().toStdString();
    cierre_ventanas();

    struct Tecleada {
        const char *articulo, *cantidad, *queda;
        bool en_caja;
    } tecleadas[] = {{"ZT2", "4.5", "0", true}, {"ZT4", "7", "7", false}};
    for (const Tecleada &t : tecleadas) {
        SCOPED_TRACE(t.articulo);
        dialogs.clear();
        dialogs.expectQuestion(ui::Answer::No);
        Tftraslado *v = abra_en(QStringLiteral("98"));
        dialogs.clear();
        digite_linea(v, QString::fromLatin1(t.articulo), QString::fromLatin1(t.cantidad));
        ASSERT_TRUE(termine_linea(v));
        EXPECT_EQ(columna(v, QStringLiteral("TRAS_CANT")), QStringList{QString::fromLatin1(t.queda)});
        EXPECT_EQ(infos(), t.en_caja ? QStringList{reservada} : QStringList{});
        if (!t.en_caja)
            EXPECT_TRUE(warning().endsWith(minimo)) << warning().toStdString();
        cierre_ventanas();
    }
}

// Nothing at the origin at the document's date: said, and the lines stay as they were.
TEST_F(CargaTraslado, AnOriginWithNothingAtTheDateIsSaid)
{
    struct Caso {
        const char *caso;
        const char *origen;
        int dias;   // the document's date from today
    } casos[] = {{"an empty warehouse", "03", 0}, {"before the stock came in", "98", -3}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        Tftraslado *w = abra_en(QString::fromLatin1(c.origen));
        if (c.dias) {
            w->EdFecha->setFocus();
            w->EdFecha->setDate(db::Clock::today().addDays(c.dias));
            emit w->EdFecha->editingFinished();
            QApplication::processEvents();
        }
        ASSERT_EQ(w->EdFecha->date(), db::Clock::today().addDays(c.dias));
        // A line typed (its stock check at the origin leaves it at 0 there): it stays as it is.
        digite_linea(w, QStringLiteral("ZT4"), QStringLiteral("1"));
        ASSERT_TRUE(termine_linea(w));
        const QStringList antes = pares(w);
        cargue(w, {ui::Answer::Yes, ui::Answer::No});
        EXPECT_TRUE(infos().contains(QStringLiteral("No hay artículos en la bodega a esa fecha.")))
            << infos().join(" | ").toStdString() << " / " << preguntas().join(" | ").toStdString();
        EXPECT_EQ(pares(w), antes);
        EXPECT_EQ(columna(w, QStringLiteral("ARTI_COD")), QStringList{QStringLiteral("ZT4")});
        cierre_ventanas();
    }
}

}  // namespace traslado_carga
