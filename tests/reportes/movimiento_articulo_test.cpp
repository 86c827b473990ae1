// The movement and kardex reports per item (REP_MOVIMIENTO_X_ARTICULO, REP_KARDEX_ARTICULO): their
// balances checked date by date against the ledger's own rows and its stock reader, their values
// against MOVIMIENTO_VALORADO and the cost readers, over closed and open months, an annulled row, a
// back-dated cost change and a change still waiting to be valued; branches, lots, bounds.

#include "reportes_fixture.h"

#include "platform/db/database.h"
#include "reports/movimiento_articulo.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

using db::Decimal;
using reportes_fixture::Asiento;

const QString kKardex = QStringLiteral("select * from REP_KARDEX_ARTICULO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kKardexSubgrupo = QStringLiteral("select * from REP_KARDEX_ARTICULO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kMovimiento = QStringLiteral("select * from REP_MOVIMIENTO_X_ARTICULO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kMovimientoBodegas =
    QStringLiteral("select * from REP_MOVIMIENTO_X_ARTICULO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

const QStringList kArticulos = {"#12", "ZM1", "ZM2", "ZZ-100", "zz9"};

class MovimientoTest : public reportes_fixture::ReporteTest {
protected:
    void SetUp() override
    {
        ReporteTest::SetUp();
        if (HasFatalFailure())
            return;
        familia();
        libro();
    }

    // ZM1 (by warehouse, 2.5 kg a unit, subgroup S1, manufacturer ZRM), ZM2 (by lots), and three codes
    // that sort outside "0" .. "zz": #12, ZZ-100, zz9. Written with every month from September open,
    // then September and October closed; then, dated back into the closed October, an exit and a cost
    // change of ZM1, which values its later rows again (their posted values stay on the rows).
    void libro()
    {
        articulo(QStringLiteral("ZM1"), "B", "S1", 0, "0", "0", "2.5", "ZRM");
        articulo(QStringLiteral("ZM2"), "L");
        articulo(QStringLiteral("#12"));
        articulo(QStringLiteral("ZZ-100"));
        articulo(QStringLiteral("zz9"));
        const QString m1 = QStringLiteral("ZM1"), m2 = QStringLiteral("ZM2");
        grabe(11, 1, 1, m1, "01", QDate(2026, 9, 5), "100", "1000", nullptr, {}, {}, nullptr, QStringLiteral("890900123"));
        grabe(12, 1, 1, m1, "01", QDate(2026, 9, 20), "-30");
        traslado(2, m1, "01", "02", QDate(2026, 10, 3), "20");
        grabe(11, 2, 1, m1, "02", QDate(2026, 10, 15), "50", "1200", nullptr, {}, {}, "1150");
        grabe(31, 1, 1, m1, "01", QDate(2026, 10, 28), "-10");
        grabe(12, 2, 1, m1, "02", QDate(2026, 11, 10), "-15");
        grabe(11, 3, 1, m1, "09", QDate(2026, 11, 25), "40", "1100");
        anulado = grabe(12, 3, 1, m1, "09", QDate(2026, 12, 2), "-5");
        exec(QStringLiteral("execute procedure ANULE_MOVIMIENTO(12, 3, null)"));
        grabe(31, 2, 1, m1, "01", QDate(2026, 12, 5), "-12");
        grabe(14, 1, 1, m2, "01", QDate(2026, 9, 10), "10", "500", nullptr, QStringLiteral("LA"), QDate(2027, 6, 30));
        grabe(14, 2, 1, m2, "01", QDate(2026, 9, 10), "6", "520", nullptr, QStringLiteral("LB"), QDate(2027, 8, 31));
        grabe(12, 5, 1, m2, "01", QDate(2026, 11, 5), "-4", nullptr, nullptr, QStringLiteral("LA"));
        grabe(12, 6, 1, m2, "01", QDate(2026, 12, 3), "-6", nullptr, nullptr, QStringLiteral("LB"));
        grabe(11, 4, 1, QStringLiteral("#12"), "01", QDate(2026, 9, 1), "5", "10");
        grabe(11, 5, 1, QStringLiteral("ZZ-100"), "02", QDate(2026, 11, 2), "3", "20");
        grabe(11, 6, 1, QStringLiteral("zz9"), "03", QDate(2026, 12, 1), "7", "30");
        exec(QStringLiteral("execute procedure CIERRE_MESES('2026-10-31')"));
        ASSERT_EQ(value(QStringLiteral("select CIIN_HASTA from CIERRE_INVENTARIO")).toDate(), QDate(2026, 10, 31));
        grabe(12, 4, 1, m1, "02", QDate(2026, 10, 20), "-3");
        grabe(10, 1, 1, m1, "01", QDate(2026, 10, 10), "0", "1300", "V");
    }
    // A transfer's two rows, the entering one following its partner.
    void traslado(int id, const QString &arti, const char *origen, const char *destino, const QDate &fecha, const char *cantidad)
    {
        db::Transaction tr(admin);
        for (int lado = 0; lado < 2; ++lado) {
            db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(13, ?, 1, ?, ?, null, null, null, ?, ?, null, null, ?)"));
            s.bindAll({id, arti, QString::fromLatin1(lado ? destino : origen), fecha,
                       QVariant::fromValue(lado ? dec(cantidad) : -dec(cantidad)), lado ? QVariant(QStringLiteral("T")) : QVariant()});
            s.execute(&tr);
        }
        tr.commit();
    }

    // The kardex of one item (or a range), with or without detail, in a book and a branch.
    QList<db::Row> kardex(const char *detalle, const QDate &desde, const QDate &hasta, const QVariant &de, const QVariant &a,
                          const char *niif = "N", int sucursal = 0)
    {
        return lea(kKardex, {QString::fromLatin1(detalle), desde, hasta, de, a, QVariant(), QVariant(), QVariant(), QVariant(),
                             QStringLiteral("G"), QStringLiteral("C"), QString::fromLatin1(niif), sucursal});
    }
    QList<db::Row> movimiento(const char *detalle, const QDate &desde, const QDate &hasta, const QVariant &de, const QVariant &a,
                              int sucursal = 0, const QVariant &bodeDesde = {}, const QVariant &bodeHasta = {})
    {
        return lea(kMovimientoBodegas, {QString::fromLatin1(detalle), desde, hasta, de, a, QVariant(), QVariant(), QVariant(),
                                        QVariant(), QStringLiteral("G"), QStringLiteral("C"), sucursal, bodeDesde, bodeHasta,
                                        QVariant(), QVariant()});
    }
    // The rows of MOVIMIENTO_VALORADO by ledger number.
    std::map<qint64, db::Row> valorado(const QString &arti, const QDate &desde, const QDate &hasta)
    {
        std::map<qint64, db::Row> r;
        for (const db::Row &f : admin.select(QStringLiteral("select * from MOVIMIENTO_VALORADO(?, ?, ?)"), {arti, desde, hasta}))
            r[f.value(QStringLiteral("CONS")).toLongLong()] = f;
        return r;
    }

    qint64 anulado = 0;
};

struct Periodo {
    QDate desde, hasta;
};
// Across a closed month and the open ones, from the middle of a closed month, and within one.
const Periodo kPeriodos[] = {{QDate(2026, 10, 1), QDate(2026, 12, 12)},
                             {QDate(2026, 10, 16), QDate(2026, 11, 30)},
                             {QDate(2026, 9, 1), QDate(2026, 9, 30)},
                             {QDate(2026, 11, 11), QDate(2026, 12, 31)}};

TEST_F(MovimientoTest, TheKardexRunningBalanceIsTheStockAndItsValueAtEveryDate)
{
    for (const Periodo &p : kPeriodos) {
        for (const QString &arti : kArticulos) {
            SCOPED_TRACE(arti.toStdString() + " " + p.desde.toString(Qt::ISODate).toStdString() + " .. " +
                         p.hasta.toString(Qt::ISODate).toStdString());
            const std::vector<Asiento> libro = asientos(arti);
            const QList<db::Row> filas = kardex("S", p.desde, p.hasta, arti, arti);
            const std::map<qint64, db::Row> vals = valorado(arti, p.desde, p.hasta);
            // The detail rows are MOVIMIENTO_VALORADO's rows, in its order, at its values; an item
            // without a row in the period shows one row of its balance, when it has one.
            QList<qint64> conses, esperados;
            for (const auto &[cons, f] : vals)
                esperados << cons;
            std::sort(esperados.begin(), esperados.end(), [&](qint64 x, qint64 y) {
                const QDate fx = vals.at(x).value(QStringLiteral("FECHA")).toDate(), fy = vals.at(y).value(QStringLiteral("FECHA")).toDate();
                return fx != fy ? fx < fy : x < y;
            });
            for (const db::Row &f : filas) {
                EXPECT_EQ(texto(f, "CODIGO"), arti);
                if (f.value(QStringLiteral("CONS")).isNull()) {
                    EXPECT_TRUE(vals.empty());
                    EXPECT_EQ(cifra(f, "SALDOINI"), cifra(f, "SALDOFIN"));
                    continue;
                }
                const qint64 cons = f.value(QStringLiteral("CONS")).toLongLong();
                conses << cons;
                ASSERT_TRUE(vals.count(cons));
                const db::Row &v = vals.at(cons);
                const Decimal cant = cifra(v, "CANTIDAD");
                EXPECT_EQ(f.value(QStringLiteral("FECHA")).toDate(), v.value(QStringLiteral("FECHA")).toDate());
                EXPECT_EQ(cifra(f, "ENTRADAS") - cifra(f, "SALIDAS"), cant);
                EXPECT_GE(cifra(f, "ENTRADAS"), Decimal());
                EXPECT_GE(cifra(f, "SALIDAS"), Decimal());
                EXPECT_EQ(cifra(f, "COSTOTOT"), cifra(v, "VALOR"));
                EXPECT_EQ(cant < Decimal() ? cifra(f, "COSTOSAL") : cifra(f, "COSTOENT"), cifra(v, "COSTO"));
                EXPECT_EQ(cifra(f, "SALDOFIN"), cifra(v, "SALDO_CANT"));
                EXPECT_EQ(cifra(f, "COSTOFIN"), cifra(v, "SALDO_VALOR"));
                EXPECT_EQ(cifra(f, "SALDOFIN"), cifra(f, "SALDOINI") + cant);
                EXPECT_EQ(cifra(f, "COSTOFIN"), cifra(f, "COSTOINI") + cifra(f, "COSTOTOT"));
                // Over every warehouse the card and the book agree: Dif is 0.
                EXPECT_EQ(cifra(f, "CANFINAL"), cifra(f, "SALDOFIN"));
                EXPECT_EQ(reportes::dif_kardex(f.value(QStringLiteral("COSTOFIN")), f.value(QStringLiteral("COSFINAL"))), Decimal());
            }
            EXPECT_EQ(conses, esperados);
            EXPECT_FALSE(conses.contains(anulado));
            if (filas.isEmpty()) {
                // Only an item with nothing before the end of the period and nothing in it goes unlisted.
                EXPECT_EQ(suma(libro, p.hasta), Decimal());
                EXPECT_EQ(suma(libro, p.desde.addDays(-1)), Decimal());
                continue;
            }
            // Day by day, the balance the card shows at the end of each date is the stock then, as the
            // ledger's rows add up and as its reader reads it; and its value the book's.
            for (QDate d = p.desde.addDays(-1); d <= p.hasta; d = d.addDays(1)) {
                Decimal cant = cifra(filas.first(), "SALDOINI"), val = cifra(filas.first(), "COSTOINI");
                for (const db::Row &f : filas)
                    if (!f.value(QStringLiteral("FECHA")).isNull() && f.value(QStringLiteral("FECHA")).toDate() <= d) {
                        cant = cifra(f, "SALDOFIN");
                        val = cifra(f, "COSTOFIN");
                    }
                ASSERT_EQ(cant, suma(libro, d)) << d.toString(Qt::ISODate).toStdString();
                ASSERT_EQ(cant, existencia(arti, {}, {}, d)) << d.toString(Qt::ISODate).toStdString();
                ASSERT_EQ(val, valor(arti, d)) << d.toString(Qt::ISODate).toStdString();
            }
        }
    }
}

TEST_F(MovimientoTest, TheKardexTakesTheValuesInForceNotThePostedOnes)
{
    // The cost change dated back into October values ZM1's later rows again: the exit of October 28th
    // posted at the old average, the card shows it at the one in force.
    const QDate desde(2026, 10, 1), hasta(2026, 12, 12);
    const std::map<qint64, db::Row> vals = valorado(QStringLiteral("ZM1"), desde, hasta);
    int distintos = 0;
    std::map<qint64, Decimal> kardexPorCons;
    for (const db::Row &f : kardex("S", desde, hasta, QStringLiteral("ZM1"), QStringLiteral("ZM1")))
        kardexPorCons[f.value(QStringLiteral("CONS")).toLongLong()] = cifra(f, "COSTOTOT");
    for (const Asiento &a : asientos(QStringLiteral("ZM1"))) {
        if (a.anulado || a.fecha < desde)
            continue;
        ASSERT_TRUE(vals.count(a.cons));
        const Decimal vigente = cifra(vals.at(a.cons), "VALOR");
        EXPECT_EQ(kardexPorCons[a.cons], vigente);
        if (a.valor != vigente)
            ++distintos;
    }
    EXPECT_GE(distintos, 3);
    // The revaluation itself is a row of the card: no quantity, its new cost, its value.
    const QList<db::Row> filas = kardex("S", QDate(2026, 10, 10), QDate(2026, 10, 10), QStringLiteral("ZM1"), QStringLiteral("ZM1"));
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(texto(filas[0], "TIPODOC"), value(QStringLiteral("select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 10")).toString().trimmed());
    EXPECT_EQ(cifra(filas[0], "ENTRADAS"), Decimal());
    EXPECT_EQ(cifra(filas[0], "SALIDAS"), Decimal());
    EXPECT_EQ(cifra(filas[0], "COSTOENT"), dec("1300"));
    EXPECT_EQ(cifra(filas[0], "COSTOFIN"), cifra(filas[0], "SALDOFIN").multiply(dec("1300"), db::Rounding::HalfEven));
}

TEST_F(MovimientoTest, TheKardexGivesOneRowPerItemWithItsPeriodsFigures)
{
    for (const Periodo &p : kPeriodos) {
        SCOPED_TRACE(p.desde.toString(Qt::ISODate).toStdString());
        const QDate antes = p.desde.addDays(-1);
        // Every item of the family, moved or not, with the bounds left open.
        std::map<QString, db::Row> porArticulo;
        for (const db::Row &f : kardex("N", p.desde, p.hasta, {}, {}))
            if (texto(f, "CODFAMI") == QLatin1String("ZR"))
                porArticulo[texto(f, "CODIGO")] = f;
        ASSERT_EQ(int(porArticulo.size()), kArticulos.size());
        for (const QString &arti : kArticulos) {
            SCOPED_TRACE(arti.toStdString());
            const db::Row &f = porArticulo[arti];
            const std::vector<Asiento> libro = asientos(arti);
            EXPECT_TRUE(f.value(QStringLiteral("CODBOD")).isNull());
            EXPECT_TRUE(f.value(QStringLiteral("CONS")).isNull());
            EXPECT_EQ(cifra(f, "SALDOINI"), existencia(arti, {}, {}, antes));
            EXPECT_EQ(cifra(f, "SALDOFIN"), existencia(arti, {}, {}, p.hasta));
            EXPECT_EQ(cifra(f, "ENTRADAS"), suma(libro, p.hasta, {}, nullptr, p.desde, 1));
            EXPECT_EQ(cifra(f, "SALIDAS"), suma(libro, p.hasta, {}, nullptr, p.desde, -1));
            EXPECT_EQ(cifra(f, "COSTOINI"), valor(arti, antes));
            EXPECT_EQ(cifra(f, "COSTOFIN"), valor(arti, p.hasta));
            EXPECT_EQ(cifra(f, "COSTOTOT"), cifra(f, "COSTOFIN") - cifra(f, "COSTOINI"));
            EXPECT_EQ(cifra(f, "CANFINAL"), cifra(f, "SALDOFIN"));
            EXPECT_EQ(reportes::dif_kardex(f.value(QStringLiteral("COSTOFIN")), f.value(QStringLiteral("COSFINAL"))), Decimal());
            // The unit costs of what came in and went out: their values over their quantities.
            Decimal vent, vsal;
            for (const auto &[cons, v] : valorado(arti, p.desde, p.hasta)) {
                const Decimal c = cifra(v, "CANTIDAD");
                (c > Decimal() ? vent : vsal) += c.isZero() ? Decimal() : cifra(v, "VALOR");
            }
            EXPECT_EQ(cifra(f, "COSTOENT"), cifra(f, "ENTRADAS").isZero() ? Decimal() : vent.divide(cifra(f, "ENTRADAS"), db::Rounding::HalfEven));
            EXPECT_EQ(cifra(f, "COSTOSAL"), cifra(f, "SALIDAS").isZero() ? Decimal() : (-vsal).divide(cifra(f, "SALIDAS"), db::Rounding::HalfEven));
        }
    }
    // The figures of ZM1 from October on, by hand: 70 at the start of October; in 20 (transfer) + 50;
    // out 20 (transfer) + 10 + 3 + 15 + 12 (the annulled 5 never counts) plus 40 in on November 25th.
    const QList<db::Row> zm1 = kardex("N", QDate(2026, 10, 1), QDate(2026, 12, 12), QStringLiteral("ZM1"), QStringLiteral("ZM1"));
    ASSERT_EQ(zm1.size(), 1);
    EXPECT_EQ(cifra(zm1[0], "SALDOINI"), dec("70"));
    EXPECT_EQ(cifra(zm1[0], "ENTRADAS"), dec("110"));
    EXPECT_EQ(cifra(zm1[0], "SALIDAS"), dec("60"));
    EXPECT_EQ(cifra(zm1[0], "SALDOFIN"), dec("120"));
    EXPECT_EQ(cifra(zm1[0], "COSTOINI"), dec("70000"));
}

TEST_F(MovimientoTest, ABranchsKardexReportsItsWarehousesAtTheItemsAverage)
{
    // Branch 1 keeps 01 and 03, and 09 belongs to no branch; branch 2 keeps 02 (and 09).
    struct Caso {
        int sucursal;
        QStringList bodegas, articulos;
    };
    // ZM2 never was in a warehouse of branch 2.
    const Caso casos[] = {{1, {"01", "03", "09"}, {"ZM1", "ZM2"}}, {2, {"02", "09"}, {"ZM1"}}};
    const QDate desde(2026, 10, 1), hasta(2026, 12, 12);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sucursal);
        for (const QString &arti : c.articulos) {
            SCOPED_TRACE(arti.toStdString());
            const std::vector<Asiento> libro = asientos(arti);
            const QList<db::Row> filas = kardex("S", desde, hasta, arti, arti, "N", c.sucursal);
            ASSERT_FALSE(filas.isEmpty());
            const std::map<qint64, db::Row> vals = valorado(arti, desde, hasta);
            int deOtras = 0;
            for (const auto &[cons, v] : vals)
                for (const Asiento &a : libro)
                    if (a.cons == cons && !c.bodegas.contains(a.bodega))
                        ++deOtras;
            int conDocumento = 0;
            for (const db::Row &f : filas) {
                if (f.value(QStringLiteral("CONS")).isNull())
                    continue;
                ++conDocumento;
                EXPECT_TRUE(c.bodegas.contains(texto(f, "CODBOD"))) << texto(f, "CODBOD").toStdString();
                const db::Row &v = vals.at(f.value(QStringLiteral("CONS")).toLongLong());
                EXPECT_EQ(cifra(f, "COSTOTOT"), cifra(v, "VALOR"));
                // The branch's stock after the row, at the item's average then.
                EXPECT_EQ(cifra(f, "CANFINAL"), cifra(f, "SALDOFIN"));
                EXPECT_EQ(cifra(f, "COSFINAL"), cifra(f, "SALDOFIN").multiply(cifra(v, "PROMEDIO"), db::Rounding::HalfEven));
            }
            EXPECT_EQ(conDocumento + deOtras, int(vals.size()));
            for (QDate d = desde.addDays(-1); d <= hasta; d = d.addDays(1)) {
                Decimal cant = cifra(filas.first(), "SALDOINI");
                for (const db::Row &f : filas)
                    if (!f.value(QStringLiteral("FECHA")).isNull() && f.value(QStringLiteral("FECHA")).toDate() <= d)
                        cant = cifra(f, "SALDOFIN");
                Decimal lector;
                for (const QString &b : c.bodegas)
                    lector += existencia(arti, b, {}, d);
                ASSERT_EQ(cant, suma(libro, d, c.bodegas)) << d.toString(Qt::ISODate).toStdString();
                ASSERT_EQ(cant, lector) << d.toString(Qt::ISODate).toStdString();
            }
            // The branch opens at its stock valued at the average of the day before.
            const Decimal promedio = db::toDecimalOrZero(value(QStringLiteral("select COSTO from COSTO_PROMEDIO(?, ?)"), {arti, desde.addDays(-1)}));
            EXPECT_EQ(cifra(filas.first(), "COSTOINI"), cifra(filas.first(), "SALDOINI").multiply(promedio, db::Rounding::HalfEven));
            // One row per item: the same opening and closing.
            const QList<db::Row> una = kardex("N", desde, hasta, arti, arti, "N", c.sucursal);
            ASSERT_EQ(una.size(), 1);
            EXPECT_EQ(cifra(una[0], "SALDOINI"), suma(libro, desde.addDays(-1), c.bodegas));
            EXPECT_EQ(cifra(una[0], "SALDOFIN"), suma(libro, hasta, c.bodegas));
            EXPECT_EQ(cifra(una[0], "COSTOFIN"), cifra(filas.last(), "COSTOFIN"));
            EXPECT_EQ(cifra(una[0], "COSFINAL"), cifra(filas.last(), "COSFINAL"));
        }
        EXPECT_TRUE(kardex("S", desde, hasta, QStringLiteral("ZM2"), QStringLiteral("ZM2"), "N", 2).isEmpty() || c.sucursal != 2);
    }
}

TEST_F(MovimientoTest, TheKardexInTheNiifBook)
{
    // The entry of October 15th cost 1,200 in the local book and 1,150 in the NIIF one.
    const QDate desde(2026, 10, 1), hasta(2026, 12, 12);
    const std::map<qint64, db::Row> vals = valorado(QStringLiteral("ZM1"), desde, hasta);
    const QList<db::Row> filas = kardex("S", desde, hasta, QStringLiteral("ZM1"), QStringLiteral("ZM1"), "S");
    ASSERT_EQ(filas.size(), int(vals.size()));
    int distintos = 0;
    for (const db::Row &f : filas) {
        const db::Row &v = vals.at(f.value(QStringLiteral("CONS")).toLongLong());
        EXPECT_EQ(cifra(f, "COSTOTOT"), cifra(v, "VALORNIIF"));
        EXPECT_EQ(cifra(f, "COSTOFIN"), cifra(v, "SALDO_VALORNIIF"));
        if (cifra(v, "VALORNIIF") != cifra(v, "VALOR"))
            ++distintos;
    }
    EXPECT_GT(distintos, 0);
    const QList<db::Row> una = kardex("N", desde, hasta, QStringLiteral("ZM1"), QStringLiteral("ZM1"), "S");
    ASSERT_EQ(una.size(), 1);
    EXPECT_EQ(cifra(una[0], "COSTOINI"), valor(QStringLiteral("ZM1"), desde.addDays(-1), true));
    EXPECT_EQ(cifra(una[0], "COSTOFIN"), valor(QStringLiteral("ZM1"), hasta, true));
    EXPECT_NE(cifra(una[0], "COSTOFIN"), valor(QStringLiteral("ZM1"), hasta));
}

TEST_F(MovimientoTest, AChangeStillWaitingToBeValuedShowsAsTheReadersShowIt)
{
    // A back-dated entry into the closed September whose valuation waits for after the commit, as a
    // document's save leaves it: its quantity closings and costs wait in the note.
    {
        db::Transaction tr(admin);
        db::Statement d(tr, QStringLiteral("execute procedure DIFIERA_RECOSTEO"));
        d.execute(&tr);
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, 990, 1, 'ZM1', '03', null, null, null, ?, 8, 900, null, null)"));
        s.bindAll({QDate(2026, 9, 25)});
        s.execute(&tr);
        tr.commit();
    }
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from RECOSTEO_PENDIENTE where ARTI_COD = 'ZM1'")), 1);
    for (int paso = 0; paso < 2; ++paso) {
        SCOPED_TRACE(paso ? "valued" : "waiting");
        const QDate desde(2026, 10, 1), hasta(2026, 12, 12);
        const std::vector<Asiento> libro = asientos(QStringLiteral("ZM1"));
        const std::map<qint64, db::Row> vals = valorado(QStringLiteral("ZM1"), desde, hasta);
        const QList<db::Row> filas = kardex("S", desde, hasta, QStringLiteral("ZM1"), QStringLiteral("ZM1"));
        ASSERT_EQ(filas.size(), int(vals.size()));
        EXPECT_EQ(cifra(filas.first(), "SALDOINI"), suma(libro, desde.addDays(-1)));
        EXPECT_EQ(cifra(filas.first(), "COSTOINI"), valor(QStringLiteral("ZM1"), desde.addDays(-1)));
        for (const db::Row &f : filas)
            EXPECT_EQ(cifra(f, "COSTOFIN"), cifra(vals.at(f.value(QStringLiteral("CONS")).toLongLong()), "SALDO_VALOR"));
        const QList<db::Row> mov = movimiento("N", desde, hasta, QStringLiteral("ZM1"), QStringLiteral("ZM1"));
        Decimal ini;
        for (const db::Row &f : mov) {
            EXPECT_EQ(cifra(f, "SALDOINI"), suma(libro, desde.addDays(-1), {texto(f, "CODBOD")})) << texto(f, "CODBOD").toStdString();
            ini += cifra(f, "SALDOINI");
        }
        EXPECT_EQ(ini, suma(libro, desde.addDays(-1)));
        exec(QStringLiteral("execute procedure VALORE_RECOSTEO(null, null)"));
        ASSERT_EQ(cuenta(QStringLiteral("select count(*) from RECOSTEO_PENDIENTE where ARTI_COD = 'ZM1'")), 0);
    }
}

TEST_F(MovimientoTest, EachWarehouseOpensAndClosesAtItsStockAndTheItemsTotalsAddUp)
{
    for (const Periodo &p : kPeriodos) {
        SCOPED_TRACE(p.desde.toString(Qt::ISODate).toStdString());
        const QDate antes = p.desde.addDays(-1);
        std::map<QString, Decimal> ini, ent, sal, fin;
        std::set<std::pair<QString, QString>> vistos;
        for (const db::Row &f : movimiento("N", p.desde, p.hasta, {}, {})) {
            const QString arti = texto(f, "CODIGO"), bode = texto(f, "CODBOD");
            if (!kArticulos.contains(arti))
                continue;
            SCOPED_TRACE(arti.toStdString() + " " + bode.toStdString());
            EXPECT_TRUE(vistos.insert({arti, bode}).second);
            const std::vector<Asiento> libro = asientos(arti);
            EXPECT_EQ(cifra(f, "SALDOINI"), existencia(arti, bode, {}, antes));
            EXPECT_EQ(cifra(f, "SALDOFIN"), existencia(arti, bode, {}, p.hasta));
            EXPECT_EQ(cifra(f, "SALDOFIN"), suma(libro, p.hasta, {bode}));
            EXPECT_EQ(cifra(f, "ENTRADAS"), suma(libro, p.hasta, {bode}, nullptr, p.desde, 1));
            EXPECT_EQ(cifra(f, "SALIDAS"), suma(libro, p.hasta, {bode}, nullptr, p.desde, -1));
            EXPECT_EQ(cifra(f, "PESOTOT"), cifra(f, "SALDOFIN").multiply(cifra(f, "PESOUNI"), db::Rounding::HalfEven));
            EXPECT_TRUE(f.value(QStringLiteral("CONS")).isNull());
            EXPECT_FALSE(cifra(f, "SALDOINI").isZero() && cifra(f, "SALDOFIN").isZero() && cifra(f, "ENTRADAS").isZero() &&
                         cifra(f, "SALIDAS").isZero());
            ini[arti] += cifra(f, "SALDOINI");
            ent[arti] += cifra(f, "ENTRADAS");
            sal[arti] += cifra(f, "SALIDAS");
            fin[arti] += cifra(f, "SALDOFIN");
        }
        // Item by item the warehouses add up to the item's own figures (a transfer is both).
        for (const QString &arti : kArticulos) {
            SCOPED_TRACE(arti.toStdString());
            const std::vector<Asiento> libro = asientos(arti);
            EXPECT_EQ(ini[arti], existencia(arti, {}, {}, antes));
            EXPECT_EQ(fin[arti], existencia(arti, {}, {}, p.hasta));
            EXPECT_EQ(ent[arti], suma(libro, p.hasta, {}, nullptr, p.desde, 1));
            EXPECT_EQ(sal[arti], suma(libro, p.hasta, {}, nullptr, p.desde, -1));
            EXPECT_EQ(ini[arti] + ent[arti] - sal[arti], fin[arti]);
        }
    }
    // ZM1 from October on, by hand: 01 opens at 70, 20 out to 02, 10 and 12 sold: 28 (2.5 kg each: 70);
    // 02 gets 20 and 50, loses 3 and 15: 52; 09 gets 40 (its exit of 5 was annulled).
    QStringList filas;
    for (const db::Row &f : movimiento("N", QDate(2026, 10, 1), QDate(2026, 12, 12), QStringLiteral("ZM1"), QStringLiteral("ZM1")))
        filas << texto(f, "CODBOD") + u' ' + texto(f, "NOMBOD") + u' ' + cifra(f, "SALDOINI").toPlainString() + u' ' +
                     cifra(f, "ENTRADAS").toPlainString() + u' ' + cifra(f, "SALIDAS").toPlainString() + u' ' +
                     cifra(f, "SALDOFIN").toPlainString() + u' ' + cifra(f, "PESOTOT").toPlainString();
    EXPECT_EQ(filas, (QStringList{"01 ALMACEN PRINCIPAL 70 0 42 28 70", "02 BODEGA ITAGUI 0 70 18 52 130",
                                  "09 BODEGA SIN AGENCIA 0 40 0 40 100"}));
}

TEST_F(MovimientoTest, DocumentLinesRunEachWarehousesBalance)
{
    for (const Periodo &p : kPeriodos) {
        SCOPED_TRACE(p.desde.toString(Qt::ISODate).toStdString());
        std::map<std::pair<QString, QString>, QList<db::Row>> porBodega;
        for (const db::Row &f : movimiento("B", p.desde, p.hasta, {}, {}))
            if (kArticulos.contains(texto(f, "CODIGO")))
                porBodega[{texto(f, "CODIGO"), texto(f, "CODBOD")}] << f;
        ASSERT_FALSE(porBodega.empty());
        for (const auto &[clave, filas] : porBodega) {
            const auto &[arti, bode] = clave;
            SCOPED_TRACE(arti.toStdString() + " " + bode.toStdString());
            const std::vector<Asiento> libro = asientos(arti);
            std::set<qint64> enLibro;
            for (const Asiento &a : libro)
                if (!a.anulado && a.bodega == bode && a.fecha >= p.desde && a.fecha <= p.hasta && !a.cant.isZero())
                    enLibro.insert(a.cons);
            std::set<qint64> listadas;
            for (const db::Row &f : filas)
                if (!f.value(QStringLiteral("CONS")).isNull())
                    listadas.insert(f.value(QStringLiteral("CONS")).toLongLong());
            EXPECT_EQ(listadas, enLibro);
            EXPECT_FALSE(listadas.count(anulado));
            for (QDate d = p.desde.addDays(-1); d <= p.hasta; d = d.addDays(1)) {
                Decimal cant = cifra(filas.first(), "SALDOINI");
                for (const db::Row &f : filas)
                    if (!f.value(QStringLiteral("FECHA")).isNull() && f.value(QStringLiteral("FECHA")).toDate() <= d)
                        cant = cifra(f, "SALDOFIN");
                ASSERT_EQ(cant, suma(libro, d, {bode})) << d.toString(Qt::ISODate).toStdString();
                ASSERT_EQ(cant, existencia(arti, bode, {}, d)) << d.toString(Qt::ISODate).toStdString();
            }
        }
    }
    // A line's document: its kind, third party and lot; a warehouse with stock but no line in the
    // period shows its balance without a document.
    const QList<db::Row> filas = movimiento("B", QDate(2026, 9, 1), QDate(2026, 9, 30), QStringLiteral("ZM1"), QStringLiteral("ZM2"));
    QStringList t;
    for (const db::Row &f : filas)
        t << QStringList{texto(f, "CODIGO"), texto(f, "CODBOD"), texto(f, "TIPODOC"), f.value(QStringLiteral("FECHA")).toDate().toString(Qt::ISODate),
                         texto(f, "NIT"), texto(f, "NOMTERC"), texto(f, "LOTE"), f.value(QStringLiteral("LO_VENCE")).toDate().toString(Qt::ISODate),
                         cifra(f, "SALDOINI").toPlainString(), cifra(f, "ENTRADAS").toPlainString(), cifra(f, "SALIDAS").toPlainString(),
                         cifra(f, "SALDOFIN").toPlainString()}
                 .join(u'|');
    auto nombre = [&](int tipo) {
        return value(QStringLiteral("select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = ?"), {tipo}).toString().trimmed();
    };
    EXPECT_EQ(t, (QStringList{"ZM1|01|" + nombre(11) + "|2026-09-05|890900123|QUIMICOS DEL VALLE DE ABURRA S.A.|||0|100|0|100",
                              "ZM1|01|" + nombre(12) + "|2026-09-20|||||100|0|30|70",
                              "ZM2|01|" + nombre(14) + "|2026-09-10|||LA|2027-06-30|0|10|0|10",
                              "ZM2|01|" + nombre(14) + "|2026-09-10|||LB|2027-08-31|10|6|0|16"}));
    const QList<db::Row> quieto = movimiento("B", QDate(2026, 10, 1), QDate(2026, 12, 12), QStringLiteral("#12"), QStringLiteral("#12"));
    ASSERT_EQ(quieto.size(), 1);
    EXPECT_TRUE(quieto[0].value(QStringLiteral("CONS")).isNull());
    EXPECT_EQ(cifra(quieto[0], "SALDOINI"), dec("5"));
    EXPECT_EQ(cifra(quieto[0], "SALDOFIN"), dec("5"));
}

TEST_F(MovimientoTest, LotsOpenAndCloseAtTheirStock)
{
    for (const Periodo &p : kPeriodos) {
        SCOPED_TRACE(p.desde.toString(Qt::ISODate).toStdString());
        const std::vector<Asiento> libro = asientos(QStringLiteral("ZM2"));
        QStringList lotes;
        for (const db::Row &f : movimiento("L", p.desde, p.hasta, QStringLiteral("ZM2"), QStringLiteral("ZM2"))) {
            const QString bode = texto(f, "CODBOD"), lote = texto(f, "LOTE");
            lotes << lote;
            EXPECT_EQ(cifra(f, "SALDOINI"), existencia(QStringLiteral("ZM2"), bode, lote, p.desde.addDays(-1))) << lote.toStdString();
            EXPECT_EQ(cifra(f, "SALDOFIN"), existencia(QStringLiteral("ZM2"), bode, lote, p.hasta)) << lote.toStdString();
            EXPECT_EQ(cifra(f, "ENTRADAS"), suma(libro, p.hasta, {bode}, &lote, p.desde, 1));
            EXPECT_EQ(cifra(f, "SALIDAS"), suma(libro, p.hasta, {bode}, &lote, p.desde, -1));
            EXPECT_EQ(f.value(QStringLiteral("LO_VENCE")).toDate(), lote == QLatin1String("LA") ? QDate(2027, 6, 30) : QDate(2027, 8, 31));
        }
        // LB is used up on December 3rd: from then on it has nothing to show.
        EXPECT_EQ(lotes, p.desde > QDate(2026, 12, 3) ? QStringList{"LA"} : (QStringList{"LA", "LB"}));
    }
    // An item without lots shows its effects as the empty lot.
    const QList<db::Row> sinLote = movimiento("L", QDate(2026, 10, 1), QDate(2026, 12, 12), QStringLiteral("ZM1"), QStringLiteral("ZM1"));
    ASSERT_EQ(sinLote.size(), 3);
    for (const db::Row &f : sinLote)
        EXPECT_EQ(texto(f, "LOTE"), QString());
}

TEST_F(MovimientoTest, BranchesAndWarehouseBounds)
{
    struct Caso {
        const char *que;
        int sucursal;
        QVariant desde, hasta;
        QStringList bodegas;
    };
    const Caso casos[] = {
        {"every warehouse", 0, {}, {}, {"01", "02", "09"}},
        {"branch 1 and the warehouses of no branch", 1, {}, {}, {"01", "09"}},
        {"branch 2 and the warehouses of no branch", 2, {}, {}, {"02", "09"}},
        {"from 02 on", 0, QStringLiteral("02"), {}, {"02", "09"}},
        {"up to 02", 0, {}, QStringLiteral("02"), {"01", "02"}},
        {"branch 1 from 02 to 09", 1, QStringLiteral("02"), QStringLiteral("09"), {"09"}},
        {"a warehouse that does not exist", 0, QStringLiteral("05"), QStringLiteral("08"), {}},
        {"a quote in a bound", 0, QStringLiteral("0'"), QStringLiteral("0'"), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        QStringList bodegas;
        for (const db::Row &f : movimiento("N", QDate(2026, 10, 1), QDate(2026, 12, 12), QStringLiteral("ZM1"), QStringLiteral("ZM1"),
                                           c.sucursal, c.desde, c.hasta))
            bodegas << texto(f, "CODBOD");
        EXPECT_EQ(bodegas, c.bodegas);
    }
}

// The item bounds of both reports: left open they list every code, whatever it sorts like; a bound
// given is compared as it stands; a quote finds nothing and breaks nothing.
TEST_F(MovimientoTest, OpenBoundsListEveryCodeAndAQuoteFindsNothing)
{
    struct Caso {
        const char *que;
        QVariant de, a, famDe, famA, subDe, subA;
        const char *agrupa;
        QStringList codigos;
    };
    const QVariant nulo;
    const Caso casos[] = {
        {"no bound", nulo, nulo, nulo, nulo, nulo, nulo, "G", kArticulos},
        {"the old defaults 0 .. zz", QStringLiteral("0"), QStringLiteral("zz"), nulo, nulo, nulo, nulo, "G", {"ZM1", "ZM2", "ZZ-100"}},
        {"one item", QStringLiteral("ZM1"), QStringLiteral("ZM1"), nulo, nulo, nulo, nulo, "G", {"ZM1"}},
        {"only a from", QStringLiteral("ZM2"), nulo, nulo, nulo, nulo, nulo, "G", {"ZM2", "ZZ-100", "zz9"}},
        {"only a to", nulo, QStringLiteral("ZM1"), nulo, nulo, nulo, nulo, "G", {"#12", "ZM1"}},
        {"a quote in the item", QStringLiteral("ZM'1"), QStringLiteral("ZM'1"), nulo, nulo, nulo, nulo, "G", {}},
        {"a quote and a comment in the family", nulo, nulo, QStringLiteral("Z'--"), QStringLiteral("Z'--"), nulo, nulo, "G", {}},
        {"the family", nulo, nulo, QStringLiteral("ZR"), QStringLiteral("ZR"), nulo, nulo, "G", kArticulos},
        {"a family to cleared", nulo, nulo, QStringLiteral("ZR"), QString(), nulo, nulo, "G", {}},
        {"the subgroup S1", nulo, nulo, nulo, nulo, QStringLiteral("S1"), QStringLiteral("S1"), "G", {"ZM1"}},
        {"the manufacturer", nulo, nulo, QStringLiteral("ZRM"), QStringLiteral("ZRM"), nulo, nulo, "M", {"ZM1"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        for (const char *proc : {"kardex", "movimiento"}) {
            SCOPED_TRACE(proc);
            const bool esKardex = proc[0] == 'k';
            const QVariantList params =
                esKardex ? QVariantList{QStringLiteral("N"), QDate(2026, 9, 1), QDate(2026, 12, 12), c.de, c.a, c.famDe, c.famA, nulo, nulo,
                                        QString::fromLatin1(c.agrupa), QStringLiteral("C"), QStringLiteral("N"), 0, c.subDe, c.subA}
                         : QVariantList{QStringLiteral("N"), QDate(2026, 9, 1), QDate(2026, 12, 12), c.de, c.a, c.famDe, c.famA, nulo, nulo,
                                        QString::fromLatin1(c.agrupa), QStringLiteral("C"), 0, nulo, nulo, c.subDe, c.subA};
            QStringList codigos;
            for (const db::Row &f : lea(esKardex ? kKardexSubgrupo : kMovimientoBodegas, params)) {
                const QString cod = texto(f, "CODIGO");
                if (texto(f, "CODFAMI") == QLatin1String("ZR") && (codigos.isEmpty() || codigos.last() != cod))
                    codigos << cod;
            }
            std::sort(codigos.begin(), codigos.end());
            QStringList esperados = c.codigos;
            std::sort(esperados.begin(), esperados.end());
            EXPECT_EQ(codigos, esperados);
        }
    }
    // The twelve and thirteen arguments of the screens' calls, the later ones left to their defaults.
    EXPECT_EQ(lea(kMovimiento, {QStringLiteral("N"), QDate(2026, 9, 1), QDate(2026, 12, 12), QStringLiteral("ZM1"), QStringLiteral("ZM1"),
                                QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("G"), QStringLiteral("D"), 0})
                  .size(),
              3);
    EXPECT_EQ(lea(kKardex, {QStringLiteral("N"), QDate(2026, 9, 1), QDate(2026, 12, 12), QStringLiteral("ZM1"), QStringLiteral("ZM1"),
                            QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("N"), 0})
                  .size(),
              1);
    // A period whose start lies after its end answers nothing.
    EXPECT_TRUE(kardex("N", QDate(2026, 12, 1), QDate(2026, 11, 1), {}, {}).isEmpty());
    EXPECT_TRUE(movimiento("N", QDate(2026, 12, 1), QDate(2026, 11, 1), {}, {}).isEmpty());
}

// The kardex of one item reads that item's rows once, through its index, besides a few rows of the
// catalogue and the document's header: what the engine counts as read grows with the item's own rows
// (never twice each: once to value it, again for its warehouse and document) and not at all with
// the rows of other items, however many share its days and its document kind.
TEST_F(MovimientoTest, TheKardexOfAnItemReadsItsOwnRowsOnce)
{
    articulo(QStringLiteral("ZK1"));
    articulo(QStringLiteral("ZK2"));
    const QDate desde(2026, 11, 1), hasta(2026, 11, 30);
    const int n = 120;
    for (int i = 1; i <= n; ++i)
        grabe(11, 70, i, QStringLiteral("ZK1"), i % 2 ? "01" : "02", desde.addDays(i % 28), "2", "100");
    // The rows the report gives for ZK1, and the records the engine read for it in its transaction.
    struct Lectura {
        int filas = 0;
        qint64 registros = 0;
    };
    auto lea_kardex = [&] {
        db::Transaction tr(dm.Velquor);
        const QString cuenta = QStringLiteral(
            "select r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS from MON$TRANSACTIONS t "
            "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$STAT_ID where t.MON$TRANSACTION_ID = current_transaction");
        Lectura l;
        db::Statement k(tr, kKardex);
        k.bindAll({QStringLiteral("S"), desde, hasta, QStringLiteral("ZK1"), QStringLiteral("ZK1"), QVariant(), QVariant(), QVariant(),
                   QVariant(), QStringLiteral("G"), QStringLiteral("C"), QStringLiteral("N"), 0});
        k.execute();
        while (k.fetch())
            ++l.filas;
        // The monitoring tables are read once in a transaction (later reads see the same snapshot):
        // counted at its end, they hold the report's reads and the few of the count itself.
        db::Statement s(tr, cuenta);
        s.execute();
        l.registros = s.fetch() ? s.value(0).toLongLong() : -1;
        tr.commit();
        return l;
    };
    // The first read in a connection also reads the definitions of the procedures it calls.
    lea_kardex();
    const Lectura solo = lea_kardex();
    ASSERT_EQ(solo.filas, n);
    EXPECT_GE(solo.registros, n);
    // Each row once; the item, its balance, its closing, the kinds' names and the header: a few more.
    EXPECT_LE(solo.registros, n + 30);
    for (int i = 1; i <= 3 * n; ++i)
        grabe(11, 71, i, QStringLiteral("ZK2"), i % 2 ? "01" : "02", desde.addDays(i % 28), "1", "50");
    const Lectura otros = lea_kardex();
    EXPECT_EQ(otros.filas, n);
    EXPECT_EQ(otros.registros, solo.registros);
}

// The kardex's computed column: COSTOFIN - COSFINAL, exact at four decimals.
TEST(DifKardex, DifferenceOfTheTwoClosingCostsExactly)
{
    struct Caso {
        QVariant costofin, cosfinal;
        const char *dif;
    };
    const Caso casos[] = {
        {QVariant::fromValue(dec("1500.50")), QVariant::fromValue(dec("1500.25")), "0.25"},
        {QVariant::fromValue(dec("1500.25")), QVariant::fromValue(dec("1500.25")), "0"},
        {QVariant::fromValue(dec("1500.25")), QVariant::fromValue(dec("1500.50")), "-0.25"},
        {QVariant::fromValue(dec("0.0001")), QVariant::fromValue(dec("0")), "0.0001"},
        {QVariant::fromValue(dec("1234567.8912")), QVariant::fromValue(dec("1234567.8911")), "0.0001"},
        {QVariant(1500.5), QVariant(QStringLiteral("1500.25")), "0.25"},
        {QVariant(0.1), QVariant(0.3), "-0.2"},
        {QVariant(), QVariant::fromValue(dec("10")), "-10"},
        {QVariant::fromValue(dec("10")), QVariant(), "10"},
        {QVariant(QStringLiteral("")), QVariant(QStringLiteral("abc")), "0"},
        {QVariant(1500.123456), QVariant(0), "1500.1235"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(reportes::dif_kardex(c.costofin, c.cosfinal), dec(c.dif)) << c.costofin.toString().toStdString() << " - "
                                                                              << c.cosfinal.toString().toStdString();
}

}  // namespace
