#include "ensambles/ensamble_fixture.h"

#include "platform/db/database.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {

using ensamble_fixture::EnsambleTest;

// The pure pieces of the bill fill: a row's quantity in both modes and by percentage, and the unit weight.
TEST(Composicion, CantidadDeUnaFilaDeLaComposicion)
{
    const struct {
        const char *cant, *porc, *q, *factor;
        bool totales;
        const char *esperada;
    } casos[] = {
        {"2", "0", "10", "1", true, "20"},             // the whole quantity
        {"2", "0", "10", "1", false, "2"},             // one unit of product
        {"0", "12.5", "8", "1000", true, "1000"},      // a percentage row holds the total in both modes
        {"0", "12.5", "8", "1000", false, "1000"},
        {"0.3333", "0", "3", "1", true, "0.9999"},
        {"0.0001", "0", "0.5", "1", true, "0"},        // half the fourth place: to the even neighbour
        {"0.0003", "0", "0.5", "1", true, "0.0002"},
    };
    for (const auto &c : casos) {
        ensambles::FilaComposicion f;
        f.cantidad = dec(c.cant);
        f.porcentaje = dec(c.porc);
        EXPECT_EQ(ensambles::cantidad_componente(f, dec(c.q), dec(c.factor), c.totales), dec(c.esperada))
            << c.cant << " " << c.porc << " " << c.q << " " << c.totales;
    }
    EXPECT_EQ(ensambles::peso_unitario(QVariant()), db::Decimal(1));
    EXPECT_EQ(ensambles::peso_unitario(QVariant::fromValue(dec("0"))), db::Decimal(1));
    EXPECT_EQ(ensambles::peso_unitario(QVariant::fromValue(dec("500"))), dec("0.5"));
}

// Product 10 units, factor 1, bill row ARPR_CANT 2: with totals the line holds 20, without 2; the
// stock check asks for 20 in both (19 in stock is refused under "PROHIBIR", 20 passes), and the unit
// cost is twice the component's cost in both.
TEST_F(EnsambleTest, LaComposicionLlenaLasLineasEnLosDosModosYLaExistenciaSePideEntera)
{
    for (const bool totales : {true, false}) {
        for (const char *stock : {"19", "20"}) {
            SCOPED_TRACE(std::string(totales ? "totales " : "por unidad ") + stock);
            setConfigs({{"INVENTARIO", "ENSAMBLES", "FORMACIONES CON CANTIDADES TOTALES", totales ? "SI" : "NO"}});
            exec(QStringLiteral("delete from MOVIMIENTO_ARTICULO where ARTI_COD = 'ZC1'"));
            grabe(14, 921, "ZC1", "01", db::Clock::today().addDays(-5), stock, "100");
            dialogs.clear();
            const int antes = ensambles_registrados();
            Tfensambles *w = abra();
            producto(w, QStringLiteral("ZP1"));
            cantidad(w, QStringLiteral("10"));
            ASSERT_EQ(w->CDetalle->recordCount(), 1) << dialogs.texts().join(" | ").toStdString() << " prod="
                                                     << w->EdProducto->text().toStdString()
                                                     << " desc=" << w->EdDescProducto->text().toStdString();
            EXPECT_EQ(linea(w, 0, "ESDE_CANT"), totales ? dec("20") : dec("2"));
            const bool pasa = QLatin1String(stock) == QLatin1String("20");
            EXPECT_EQ(grabe(w), pasa) << dialogs.texts().join(" | ").toStdString();
            EXPECT_EQ(ensambles_registrados(), antes + (pasa ? 1 : 0));
            if (pasa) {
                const int id = value(QStringLiteral("select max(ENSA_ID) from ENSAMBLES")).toInt();
                EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select ENSA_COSTO from ENSAMBLES where ENSA_ID = ?"), {id})),
                          dec("200"));
                EXPECT_EQ(existencia("ZC1"), db::Decimal(0));
                EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where "
                                                                   "MVAR_TIPODOC = 15 and MVAR_IDREF = ? and ARTI_COD = 'ZP1'"),
                                                    {id})),
                          dec("10"));
                comprobante_cuadrado(15, id);
            } else {
                EXPECT_FALSE(infos().filter(QStringLiteral("ZC1")).isEmpty() && errors().isEmpty() && warnings().isEmpty())
                    << dialogs.texts().join(" | ").toStdString();
            }
            cierre_ventanas();
            exec(QStringLiteral("delete from ENSAMBLES"));
        }
    }
}

}  // namespace
