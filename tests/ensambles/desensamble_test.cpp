#include "ensambles/desensamble_fixture.h"
#include "documents/panellotes.h"

#include "documents/grabacion.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QtTest/QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using desensamble_fixture::DesensambleTest;

// A bill row's quantity: by percentage of the product's weight (S the sum of the bill's percentages),
// by quantity with and without totals, the waste on top; a product without weight or a bill whose
// percentages add up to 0 divides nothing and counts the row by its quantity.
TEST(ComposicionDesensamble, CantidadDeUnaFila)
{
    const struct {
        const char *cant, *porc, *merma, *q, *factor, *peso, *suma;
        bool totales;
        const char *esperada;
    } casos[] = {
        {"0", "30", "0", "2", "1", "50", "100", true, "30"},      // 2 × 1 × 50 × 30 / 100
        {"0", "70", "0", "2", "1", "50", "100", true, "70"},
        {"0", "30", "10", "2", "1", "50", "100", true, "33"},     // the waste: × 110 / 100
        {"0", "30", "0", "2", "1", "50", "100", false, "30"},     // a percentage row in both modes
        {"0", "30", "0", "1", "12", "1", "60", true, "6"},        // the unit's factor counts
        {"0", "1", "0", "1", "1", "1", "3", true, "0.3333"},      // one rounding to four places
        {"2", "0", "0", "3", "1", "50", "100", true, "6"},        // a quantity row, with totals
        {"2", "0", "0", "3", "1", "50", "100", false, "2"},       // without totals: one unit's
        {"2", "0", "50", "3", "1", "50", "100", true, "9"},
        {"2", "30", "0", "3", "1", "0", "100", true, "6"},        // no weight: no division, the quantity rule
        {"2", "30", "0", "3", "1", "50", "0", true, "6"},         // percentages adding up to 0: likewise
    };
    for (const auto &c : casos) {
        desensambles::FilaComposicion f;
        f.cantidad = dec(c.cant);
        f.porcentaje = dec(c.porc);
        f.merma = dec(c.merma);
        EXPECT_EQ(desensambles::cantidad_componente(f, dec(c.q), dec(c.factor), dec(c.peso), dec(c.suma), c.totales),
                  dec(c.esperada))
            << c.cant << " " << c.porc << " " << c.merma << " " << c.q << " " << c.peso << " " << c.suma;
    }
}

// The spread of the product's value: shares by the lines' totals to cents, the last line with a
// quantity takes the rest, so the lines add up to the value exactly; all totals 0 changes nothing.
TEST(RepartoDesensamble, ElValorSeRepartePorLosTotales)
{
    struct Caso {
        const char *valor;
        std::vector<const char *> cantidades, totales, esperados, costos;
    };
    const Caso casos[] = {
        {"100", {"30", "70"}, {"30", "70"}, {"30", "70"}, {"1", "1"}},
        {"200", {"30", "70"}, {"3000", "3500"}, {"92.31", "107.69"}, {"3.08", "1.54"}},
        {"100", {"1", "1", "1"}, {"5", "5", "5"}, {"33.33", "33.33", "33.34"}, {"33.33", "33.33", "33.34"}},
        // A line without quantity keeps its total; the rest goes to the last line with a quantity.
        {"100", {"1", "1", "0"}, {"10", "10", "7"}, {"50", "50", "7"}, {"50", "50", "0"}},
        {"10.005", {"3"}, {"1"}, {"10.00"}, {"3.33"}},   // the value to cents, half to even
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        QList<db::Decimal> q, t;
        for (const char *x : c.cantidades)
            q << dec(x);
        for (const char *x : c.totales)
            t << dec(x);
        const QList<desensambles::Reparto> r = desensambles::reparta_valor(dec(c.valor), q, t);
        ASSERT_EQ(r.size(), int(c.esperados.size()));
        db::Decimal suma;
        for (int i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].total, dec(c.esperados[i])) << i;
            EXPECT_EQ(r[i].costo, dec(c.costos[i])) << i;
            if (!q[i].isZero())
                suma = suma + r[i].total;
        }
        EXPECT_EQ(suma, dec(c.valor).roundTo(2, db::Rounding::HalfEven));
    }
    EXPECT_TRUE(desensambles::reparta_valor(dec("100"), {dec("1"), dec("2")}, {dec("0"), dec("0")}).isEmpty());
    EXPECT_TRUE(desensambles::reparta_valor(dec("100"), {dec("0")}, {dec("5")}).isEmpty());
}

// The bill fill on the screen, typed as the clerk does: the product, then the quantity.
TEST_F(DesensambleTest, LaComposicionLlenaLasLineasPorPorcentajePesoYMerma)
{
    const struct {
        const char *producto, *cantidad;
        std::vector<const char *> esperadas;
    } casos[] = {
        {"ZD1", "2", {"30", "70"}},
        {"ZD2", "2", {"33", "70"}},
        {"ZD1", "1", {"15", "35"}},
        // No weight: the percentage row counts by its quantity (0), the quantity row 2 a unit.
        {"ZD7", "3", {"0", "6"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.producto) + " x " + c.cantidad);
        dialogs.clear();
        Tfdesensambles *w = abra_desensamble();
        producto(w, QString::fromLatin1(c.producto));
        EXPECT_EQ(w->CDetalle->recordCount(), 0) << "no quantity yet: no lines";
        cantidad(w, QString::fromLatin1(c.cantidad));
        if (QLatin1String(c.producto) == QLatin1String("ZD7")) {
            // The line left at zero is refused as the bill fills it: the fill stops there.
            EXPECT_EQ(infos(), QStringList{QStringLiteral("No puede dejar la cantidad en cero.")});
            cierre_ventanas();
            continue;
        }
        ASSERT_EQ(w->CDetalle->recordCount(), int(c.esperadas.size())) << dialogs.texts().join(" | ").toStdString();
        for (int i = 0; i < w->CDetalle->recordCount(); ++i)
            EXPECT_EQ(linea(w, i, "DEDE_CANT"), dec(c.esperadas[i])) << i;
        // While typing, each line's cost is its component's average and the total follows.
        EXPECT_EQ(linea(w, 0, "DEDE_COSTO"), dec("100"));
        EXPECT_EQ(linea(w, 0, "DEDE_TOTAL"), dec(c.esperadas[0]) * dec("100"));
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        cierre_ventanas();
    }
}

// The same quantity typed again refills nothing (a hand edit stays); a new one refills; a new unit
// too. The product's box left again with a quantity in place fills the lines again.
TEST_F(DesensambleTest, SoloUnCambioRealDeCantidadVuelveALlenar)
{
    Tfdesensambles *w = abra_desensamble();
    producto(w, QStringLiteral("ZD1"));
    cantidad(w, QStringLiteral("2"));
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    // A hand edit of the first line's quantity.
    w->CDetalle->setCurrentRow(0);
    en_celda(w, QStringLiteral("DEDE_CANT"), QStringLiteral("31"));
    ASSERT_TRUE(poste_linea(w));
    ASSERT_EQ(linea(w, 0, "DEDE_CANT"), dec("31"));
    cantidad(w, QStringLiteral("2"));
    EXPECT_EQ(linea(w, 0, "DEDE_CANT"), dec("31")) << "the same quantity refills nothing";
    cantidad(w, QStringLiteral("2.00"));
    EXPECT_EQ(linea(w, 0, "DEDE_CANT"), dec("31")) << "nor the same value written otherwise";
    cantidad(w, QStringLiteral("3"));
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(linea(w, 0, "DEDE_CANT"), dec("45"));
    EXPECT_EQ(linea(w, 1, "DEDE_CANT"), dec("105"));
    w->CDetalle->setCurrentRow(0);
    en_celda(w, QStringLiteral("DEDE_CANT"), QStringLiteral("44"));
    ASSERT_TRUE(poste_linea(w));
    producto(w, QStringLiteral("ZD1"));
    EXPECT_EQ(linea(w, 0, "DEDE_CANT"), dec("45")) << "the product taken again rebuilds the lines";
    cierre_ventanas();
}

// A lot of the product chosen before the lines are filled reaches every line, with the lot's expiry.
TEST_F(DesensambleTest, ElLoteDelProductoLlegaACadaLineaConSuVencimiento)
{
    Tfdesensambles *w = abra_desensamble();
    producto(w, QStringLiteral("ZD3"));
    ASSERT_TRUE(w->CbLote->isEnabled());
    w->CbLote->setFocus();
    w->CbLote->setEditText(QStringLiteral("P1"));
    cantidad(w, QStringLiteral("2"));
    ASSERT_EQ(w->CDetalle->recordCount(), 2) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(w->CbLote->currentText(), QStringLiteral("P1"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(linea_valor(w, i, "DEDE_LOTE").toString().trimmed(), QStringLiteral("P1")) << i;
        EXPECT_EQ(linea_valor(w, i, "DEDE_LVENCE").toDate(), QDate(2031, 6, 30)) << i;
    }
    // A product that is not kept by lots has no lot box to give.
    producto(w, QStringLiteral("ZD1"));
    EXPECT_FALSE(w->CbLote->isEnabled());
    cierre_ventanas();
}

// The product's stock is checked on a real change of quantity (refused: the quantity back to 0, no
// lines), and once more at F2: a warehouse changed after the quantity does not slip past it.
TEST_F(DesensambleTest, LaExistenciaDelProductoSeRevisaAlCambiarYAlGrabar)
{
    {
        Tfdesensambles *w = abra_desensamble();
        producto(w, QStringLiteral("ZD1"));
        dialogs.clear();
        cantidad(w, QStringLiteral("11"));
        EXPECT_FALSE(dialogs.texts().isEmpty()) << "the stock refusal is told";
        EXPECT_TRUE(w->EdCantidad->text().isEmpty());
        EXPECT_EQ(w->CDetalle->recordCount(), 0);
        cierre_ventanas();
    }
    {
        Tfdesensambles *w = abra_desensamble();
        producto(w, QStringLiteral("ZD1"));
        cantidad(w, QStringLiteral("2"));
        ASSERT_EQ(w->CDetalle->recordCount(), 2);
        // Another warehouse, where the product never was.
        const int i = w->CbBodega->findData(QStringLiteral("02"));
        ASSERT_GE(i, 0);
        w->CbBodega->setCurrentIndex(i);
        const int antes = registrados();
        dialogs.clear();
        EXPECT_FALSE(grabe(w));
        EXPECT_FALSE(dialogs.texts().isEmpty());
        EXPECT_EQ(registrados(), antes);
        EXPECT_EQ(movimientos_desensamble(), 0);
        cierre_ventanas();
    }
}

// Two clerks take the product's last units at once: another document takes 9 of the 10 between this
// F2's check and its write. Inside the write, with both in, the product is short: refused once with
// the policy's box, nothing of this disassembly written; lowered to what is left, it saves.
TEST_F(DesensambleTest, DosUsuariosNoSacanAmbosLasUltimasUnidadesDelProducto)
{
    Tfdesensambles *w = abra_desensamble();
    producto(w, QStringLiteral("ZD1"));
    cantidad(w, QStringLiteral("2"));
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    bool otro = false;
    w->grabacion().al_paso = [this, &otro](documentos::Paso p) {
        if (p != documentos::Paso::Escritura || otro)
            return;
        otro = true;
        grabe(12, 9901, "ZD1", "01", db::Clock::today().addDays(-1), "-9");
    };
    dialogs.clear();
    EXPECT_FALSE(grabe(w));
    w->grabacion().al_paso = nullptr;
    ASSERT_TRUE(otro);
    EXPECT_EQ(infos().size(), 1) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Escritura);
    EXPECT_EQ(registrados(), 0);
    EXPECT_EQ(movimientos_desensamble(), 0);
    EXPECT_EQ(comprobantes_desensamble(), 0);
    EXPECT_EQ(existencia("ZD1"), dec("1"));
    cantidad(w, QStringLiteral("1"));
    dialogs.clear();
    EXPECT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(registrados(), 1);
    EXPECT_EQ(existencia("ZD1"), db::Decimal());
    cierre_ventanas();
}

// Each refusal of F2 says its words once and writes nothing.
TEST_F(DesensambleTest, LasNegativasDeF2NoEscribenNada)
{
    struct Caso {
        const char *nombre;
        std::function<void(DesensambleTest &, Tfdesensambles *)> prepare;
        QString mensaje;
    };
    const Caso casos[] = {
        {"sin composicion",
         [](DesensambleTest &t, Tfdesensambles *w) {
             t.sql(QStringLiteral("delete from ARTICULOS_PRODUCTO where ARTI_COD = 'ZD7'"));
             producto(w, QStringLiteral("ZD7"));
             cantidad(w, QStringLiteral("2"));
         },
         QStringLiteral("Debe indicar la composición del producto.")},
        {"lote del componente",
         [](DesensambleTest &, Tfdesensambles *w) {
             producto(w, QStringLiteral("ZD4"));
             cantidad(w, QStringLiteral("1"));
         },
         QStringLiteral("Debe indicar un número de lote para el artículo ZL1")},
        {"vencimiento del lote",
         [](DesensambleTest &, Tfdesensambles *w) {
             producto(w, QStringLiteral("ZD4"));
             cantidad(w, QStringLiteral("1"));
             w->CDetalle->setCurrentRow(0);
             en_celda(w, QStringLiteral("DEDE_LOTE"), QStringLiteral("NUEVO9"));
         },
         QStringLiteral("Debe indicar la fecha de vencimiento del lote NUEVO9 del artículo ZL1")},
        {"sin cantidad",
         [](DesensambleTest &, Tfdesensambles *w) {
             producto(w, QStringLiteral("ZD1"));
             cantidad(w, QStringLiteral("2"));
             // The quantity emptied afterwards: the lines stay, the header is refused at F2.
             w->EdCantidad->setFocus();
             w->EdCantidad->selectAll();
             tecla(Qt::Key_Backspace);
             tecla(Qt::Key_Return);
             ASSERT_EQ(w->CDetalle->recordCount(), 2);
         },
         QStringLiteral("Debe especificar el código de producto y la cantidad a desensamblar.")},
        {"linea en cero",
         [](DesensambleTest &, Tfdesensambles *w) {
             producto(w, QStringLiteral("ZD1"));
             cantidad(w, QStringLiteral("2"));
             digite_linea(w, QStringLiteral("ZC3"), QStringLiteral("0"));
         },
         QStringLiteral("No puede dejar la cantidad en cero.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Tfdesensambles *w = abra_desensamble();
        c.prepare(*this, w);
        dialogs.clear();
        EXPECT_FALSE(grabe(w));
        EXPECT_EQ(infos(), QStringList{c.mensaje}) << dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(registrados(), 0);
        EXPECT_EQ(lineas_registradas(), 0);
        EXPECT_EQ(movimientos_desensamble(), 0);
        EXPECT_EQ(comprobantes_desensamble(), 0);
        cierre_ventanas();
    }
}

// A good save: the product's value (1 unit at 100) spread over the lines (totals 30 and 70 carry 30
// and 70 and add up to 100), the product out of its warehouse, the components in at their shares, one
// balanced voucher in each book. An annulment in SQL as the search makes it (the state it showed)
// takes back stock and voucher and writes its audit row; the posting then refuses the annulled one.
TEST_F(DesensambleTest, UnaGrabacionRepartePostaYUnaAnulacionLoDevuelve)
{
    Tfdesensambles *w = abra_desensamble();
    producto(w, QStringLiteral("ZD5"));
    cantidad(w, QStringLiteral("1"));
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(linea(w, 0, "DEDE_TOTAL"), dec("30"));
    EXPECT_EQ(linea(w, 1, "DEDE_TOTAL"), dec("70"));
    const db::Decimal zd5 = existencia("ZD5"), zc3 = existencia("ZC3"), zc4 = existencia("ZC4");
    ASSERT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
    const int id = ultimo();
    ASSERT_GT(id, 0);
    const QList<db::Row> lineas = admin.select(
        QStringLiteral("select DEDE_COSTO, DEDE_TOTAL from DESENSAMBLES_DETALLE where DESE_ID = ? order by DESE_ITEM"), {id});
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(db::toDecimalOrZero(lineas[0].value(1)), dec("30"));
    EXPECT_EQ(db::toDecimalOrZero(lineas[1].value(1)), dec("70"));
    EXPECT_EQ(db::toDecimalOrZero(lineas[0].value(0)), dec("1"));
    EXPECT_EQ(existencia("ZD5"), zd5 - dec("1"));
    EXPECT_EQ(existencia("ZC3"), zc3 + dec("30"));
    EXPECT_EQ(existencia("ZC4"), zc4 + dec("70"));
    // The ledger: the product out at 100, the components in with exactly that value.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(MVAR_VALOR) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 16 "
                                                       "and MVAR_IDREF = ? and MVAR_ITEM = 0"),
                                        {id})),
              dec("-100"));
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(MVAR_VALOR) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 16 "
                                                       "and MVAR_IDREF = ?"),
                                        {id})),
              db::Decimal());
    comprobante_cuadrado(16, id);
    EXPECT_EQ(comprobantes_desensamble(), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 16 and AUDI_IDDOC = ? and AUDI_OPER = 'I'"),
                     {id}),
              1);
    cierre_ventanas();

    // The annulment, guarded by the state the list showed.
    exec(QStringLiteral("update DESENSAMBLES set DESE_ANULADO = 'S', DESE_USUARIO = 'ADMIN' where DESE_ID = ? and DESE_ANULADO = 'N'"),
         {id});
    EXPECT_EQ(existencia("ZD5"), zd5);
    EXPECT_EQ(existencia("ZC3"), zc3);
    EXPECT_EQ(existencia("ZC4"), zc4);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 16 and MVAR_IDREF = ? "
                                    "and MVAR_ANULADO = 'N'"),
                     {id}),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO e join COMPROBANTE_DETALLE d on "
                                    "d.ENCO_CONSEC = e.ENCO_CONSEC where e.ENCO_TIPOREF = 16 and e.ENCO_IDREF = ?"),
                     {id}),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 16 and AUDI_IDDOC = ? and AUDI_OPER = 'A'"),
                     {id}),
              1);
    // Never undone, never posted again.
    EXPECT_ANY_THROW(exec(QStringLiteral("update DESENSAMBLES set DESE_ANULADO = 'N' where DESE_ID = ?"), {id}));
    const int inter = value(QStringLiteral("select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 16")).toInt();
    EXPECT_EQ(value(QStringLiteral("select ERROR from CONTABIL_DESENSAMBLE(?, ?)"), {id, inter}).toInt(), 1);
    EXPECT_GE(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC = 16 and ERRO_IDDOC = ?"), {id}), 1);
    EXPECT_EQ(value(QStringLiteral("select ERROR from CONTABIL_DESENSAMBLE_NIIF(?, ?, 0)"), {id, inter}).toInt(), 1);
    // The administrator's deletion removes the rest.
    exec(QStringLiteral("delete from DESENSAMBLES where DESE_ID = ? and DESE_ANULADO = 'S'"), {id});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 16 and MVAR_IDREF = ?"), {id}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from DESENSAMBLES_DETALLE where DESE_ID = ?"), {id}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 16 and AUDI_IDDOC = ? and AUDI_OPER = 'D'"),
                     {id}),
              1);
}

// Lines whose totals are all 0 keep their costs; the ledger still gives the product's value to the
// components (by their quantities), so the voucher balances.
TEST_F(DesensambleTest, LineasSinValorConservanSuCosto)
{
    Tfdesensambles *w = abra_desensamble();
    producto(w, QStringLiteral("ZD6"));
    cantidad(w, QStringLiteral("1"));
    ASSERT_EQ(w->CDetalle->recordCount(), 1);
    ASSERT_EQ(linea(w, 0, "DEDE_TOTAL"), db::Decimal());
    ASSERT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
    const int id = ultimo();
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select DEDE_COSTO from DESENSAMBLES_DETALLE where DESE_ID = ?"), {id})),
              db::Decimal());
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(MVAR_VALOR) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 16 "
                                                       "and MVAR_IDREF = ? and ARTI_COD = 'ZC5'"),
                                        {id})),
              dec("100"));
    comprobante_cuadrado(16, id);
    cierre_ventanas();
}

// F7 opens the lot panel of the current line: the lots of its item in its warehouse; "Selecciona"
// writes the chosen lot (and its expiry) into the line; "Cerrar" and Esc hide the panel.
TEST_F(DesensambleTest, ElPanelDeLotesEligeElLoteDeLaLinea)
{
    Tfdesensambles *w = abra_desensamble();
    producto(w, QStringLiteral("ZD4"));
    cantidad(w, QStringLiteral("1"));
    ASSERT_EQ(w->CDetalle->recordCount(), 1);
    w->CDetalle->setCurrentRow(0);
    w->DgDetalle->setFocus();
    EXPECT_FALSE(w->PnLotes->isVisible());
    tecla(w, Qt::Key_F7);
    ASSERT_TRUE(w->PnLotes->isVisible());
    ASSERT_EQ(w->PnLotes->TbLotes->rowCount(), 1);
    EXPECT_EQ(w->PnLotes->TbLotes->item(0, 0)->text(), QStringLiteral("L1"));
    tecla(w, Qt::Key_Escape);
    EXPECT_FALSE(w->PnLotes->isVisible());
    EXPECT_TRUE(linea_valor(w, 0, "DEDE_LOTE").toString().trimmed().isEmpty());
    tecla(w, Qt::Key_F7);
    ASSERT_TRUE(w->PnLotes->isVisible());
    w->PnLotes->TbLotes->selectRow(0);
    QTest::mouseClick(w->PnLotes->BtSelecciona, Qt::LeftButton);
    EXPECT_FALSE(w->PnLotes->isVisible());
    w->DgDetalle->commitEditor();
    w->CDetalle->post();
    EXPECT_EQ(linea_valor(w, 0, "DEDE_LOTE").toString().trimmed(), QStringLiteral("L1"));
    EXPECT_EQ(linea_valor(w, 0, "DEDE_LVENCE").toDate(), QDate(2031, 1, 31));
    // With its lot and expiry the line enters that lot.
    const db::Decimal antes = db::toDecimalOrZero(value(QStringLiteral(
        "select coalesce(sum(SALO_CANT), 0) from SALDOS_LOTE where ARTI_COD = 'ZL1' and BODE_COD = '01' and LOTE_NRO = 'L1'")));
    ASSERT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral(
                  "select coalesce(sum(SALO_CANT), 0) from SALDOS_LOTE where ARTI_COD = 'ZL1' and BODE_COD = '01' and LOTE_NRO = 'L1'"))),
              antes + dec("100"));
    cierre_ventanas();
}

}  // namespace

namespace {

using DemoDesensambles = entrada_fixture::DocumentoTest;

// The demo's disassemblies were saved as the program saves them: the ones in effect carry their stock
// rows and a balanced voucher in each book; the annulled one moves nothing, has no voucher and keeps
// its reason in its audit row.
TEST_F(DemoDesensambles, LosDesensamblesDeLaDemostracionTienenMovimientosYComprobantes)
{
    const QList<db::Row> filas =
        admin.select(QStringLiteral("select DESE_ID, DESE_ANULADO from DESENSAMBLES where DESE_ID > 1000 order by DESE_ID"));
    ASSERT_GE(filas.size(), 2);
    int anulados = 0;
    for (const db::Row &f : filas) {
        const int id = f.value(0).toInt();
        SCOPED_TRACE(id);
        const int vivos = cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 16 and "
                                                "MVAR_IDREF = ? and MVAR_ANULADO = 'N'"),
                                 {id});
        if (f.text(1).trimmed() == QLatin1String("S")) {
            ++anulados;
            EXPECT_EQ(vivos, 0);
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 16 and ENCO_IDREF = ?"),
                             {id}),
                      0);
            EXPECT_FALSE(value(QStringLiteral("select AUDI_RAZON from AUDITORIA where TIDO_COD = 16 and AUDI_IDDOC = ? and "
                                              "AUDI_OPER = 'A'"),
                               {id})
                             .toString()
                             .trimmed()
                             .isEmpty());
            continue;
        }
        EXPECT_EQ(vivos, 4) << "the kit out, its three components in";
        comprobante_cuadrado(16, id);
    }
    EXPECT_EQ(anulados, 1);
}

}  // namespace
