// The stock ledger: what GRABE_MOVIMIENTO, ANULE_MOVIMIENTO, BORRE_MOVIMIENTO and changes of ledger rows
// leave in the balances and the costs, checked against the rules written again in modelo.h.

#include "fixture.h"
#include "modelo.h"

#include "platform/db/retry.h"
#include "support/espera.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace {

using modelo::Efecto;

const QDate kInicio(2026, 1, 1);
const int kDias = 200;   // effects over seven months

class LibroTest : public StockTest {
protected:
    std::map<qint64, Efecto> efectos;                 // what this test wrote, by ledger number
    std::map<std::pair<int, int>, std::vector<qint64>> documentos;
    std::set<std::pair<QString, QString>> conFila;    // (item, warehouse) that ever counted an effect
    std::set<std::tuple<QString, QString, QString>> conLote;

    // The ledger's own procedures are closed to the program's role: these tests run them as the owner.
    LibroTest() : StockTest(true)
    {
        articulo(QStringLiteral("T1"));
        articulo(QStringLiteral("T2"));
        unidad(QStringLiteral("T2"), QStringLiteral("CAJA"), D("12"), D("11.5"));
        articulo(QStringLiteral("T3"), QStringLiteral("UND"), QStringLiteral("L"));
    }

    qint64 escriba(Efecto e, const QDate &vence = {})
    {
        QVariant costo = e.costeo == 'P' ? QVariant() : qd(e.costo);
        QVariant costoNiif = e.costeo == 'P' ? QVariant() : qd(e.costoNiif);
        Grabado g = grabe(e.tipo, e.id, e.item, e.arti, e.bode, e.fecha, e.cant, costo, QString(QChar(e.costeo)), e.lote,
                          vence, costoNiif);
        EXPECT_TRUE(g.cons.isValid());
        e.cons = g.cons.toLongLong();
        efectos[e.cons] = e;
        documentos[{e.tipo, e.id}].push_back(e.cons);
        conFila.insert({e.arti, e.bode});
        conLote.insert({e.arti, e.bode, e.lote});
        return e.cons;
    }

    // The rows of one item that count, as this test wrote them.
    std::vector<Efecto> deArticulo(const QString &arti) const
    {
        std::vector<Efecto> r;
        for (const auto &[cons, e] : efectos)
            if (e.arti == arti)
                r.push_back(e);
        return r;
    }

    void verifiqueSaldos()
    {
        std::map<std::pair<QString, QString>, Decimal> bodega;
        std::map<std::tuple<QString, QString, QString>, Decimal> lote;
        std::map<QString, Decimal> total;
        for (const auto &k : conFila)
            bodega[k] = Decimal();
        for (const auto &k : conLote)
            lote[k] = Decimal();
        for (const auto &[cons, e] : efectos) {
            total[e.arti];
            if (e.anulado)
                continue;
            bodega[{e.arti, e.bode}] += e.cant;
            lote[{e.arti, e.bode, e.lote}] += e.cant;
            total[e.arti] += e.cant;
        }
        for (const auto &[k, cant] : bodega)
            EXPECT_EQ(numero("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = ? and BODE_COD = ?", {k.first, k.second}), cant)
                << k.first.toStdString() << " " << k.second.toStdString();
        // The lots' balances, the empty lot (effects without a lot) being what the lots leave of the warehouse.
        for (const auto &[k, cant] : lote)
            EXPECT_EQ(numero("select SALO_CANT from SALDOS_LOTE_TODOS where ARTI_COD = ? and BODE_COD = ? and LOTE_NRO = ?",
                             {std::get<0>(k), std::get<1>(k), std::get<2>(k)}),
                      cant)
                << std::get<0>(k).toStdString() << " " << std::get<1>(k).toStdString() << " " << std::get<2>(k).toStdString();
        // Nothing that counts is dated after a warehouse's or a lot's latest date.
        for (const auto &[cons, e] : efectos) {
            if (e.anulado)
                continue;
            EXPECT_LE(e.fecha, c.selectValue("select SABO_FECHA from SALDOS_BODEGA where ARTI_COD = ? and BODE_COD = ?",
                                             {e.arti, e.bode}).toDate())
                << e.arti.toStdString() << " " << e.bode.toStdString();
            if (!e.lote.isEmpty()) {
                EXPECT_LE(e.fecha, c.selectValue("select SALO_FECHA from SALDOS_LOTE where ARTI_COD = ? and BODE_COD = ? "
                                                 "and LOTE_NRO = ?", {e.arti, e.bode, e.lote}).toDate());
            }
        }
        for (const auto &[arti, cant] : total)
            EXPECT_EQ(numero("select SAAR_CANT from SALDOS_ARTICULO where ARTI_COD = ?", {arti}), cant) << arti.toStdString();
        // No balance row of ours that this test did not cause.
        EXPECT_EQ(c.selectValue("select count(*) from SALDOS_BODEGA where ARTI_COD starting with 'T'").toInt(), int(bodega.size()));
        // Only lots have lot balance rows.
        int lotes = 0;
        for (const auto &[k, cant] : lote)
            lotes += std::get<2>(k).isEmpty() ? 0 : 1;
        EXPECT_EQ(c.selectValue("select count(*) from SALDOS_LOTE where ARTI_COD starting with 'T'").toInt(), lotes);
        // And the ledger holds exactly what was written, annulled where it was annulled.
        for (const db::Row &r : c.select("select MVAR_CONS, MVAR_CANT, MVAR_ANULADO, MVAR_FECHA from MOVIMIENTO_ARTICULO "
                                          "where ARTI_COD starting with 'T'")) {
            auto e = efectos.find(r.value(0).toLongLong());
            ASSERT_NE(e, efectos.end()) << r.value(0).toLongLong();
            EXPECT_EQ(dv(r.value(1)), e->second.cant);
            EXPECT_EQ(r.text(2) == QLatin1String("S"), e->second.anulado);
            EXPECT_EQ(r.value(3).toDate(), e->second.fecha);
        }
        EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where ARTI_COD starting with 'T'").toInt(), int(efectos.size()));
    }

    // The last day of the latest closed month.
    QDate cierre() { return c.selectValue("select CIERRE_HASTA() from RDB$DATABASE").toDate(); }

    // Every row valued as replaying the item's effects gives; the state at the end of every date with
    // rows, and the day before each, as COSTO_PROMEDIO answers it; the closing of every closed month
    // with rows kept in COSTOS_ARTICULO, and the state after the latest row in SALDOS_ARTICULO.
    void verifiqueCostos(const QString &arti)
    {
        modelo::Repaso r = modelo::repase(deArticulo(arti));
        int filas = 0;
        for (const db::Row &f : c.select("select CONS, COSTO, COSTONIIF, VALOR, VALORNIIF from MOVIMIENTO_VALORADO(?, null, null)",
                                          {arti})) {
            qint64 cons = f.value(0).toLongLong();
            ASSERT_TRUE(r.filas.count(cons)) << cons;
            const modelo::Valorado &v = r.filas[cons];
            EXPECT_EQ(dv(f.value(1)), v.costo) << arti.toStdString() << " row " << cons;
            EXPECT_EQ(dv(f.value(2)), v.costoNiif) << arti.toStdString() << " row " << cons;
            EXPECT_EQ(dv(f.value(3)), v.valor) << arti.toStdString() << " row " << cons;
            EXPECT_EQ(dv(f.value(4)), v.valorNiif) << arti.toStdString() << " row " << cons;
            ++filas;
        }
        EXPECT_EQ(filas, int(r.filas.size())) << arti.toStdString();
        auto compare = [&](const db::Row &f, const modelo::Estado &m, const QString &donde) {
            modelo::Estado e{dv(f.value(0)), dv(f.value(1)), dv(f.value(2)), dv(f.value(3)),
                             dv(f.value(4)), dv(f.value(5)), dv(f.value(6))};
            EXPECT_EQ(e, m) << arti.toStdString() << " " << donde.toStdString() << ": " << e.cant.toString().toStdString()
                            << " " << e.valor.toString().toStdString() << " " << e.promedio.toString().toStdString()
                            << " expected " << m.cant.toString().toStdString() << " " << m.valor.toString().toStdString()
                            << " " << m.promedio.toString().toStdString();
        };
        const char *estado = "select CANTIDAD, VALOR, VALORNIIF, COSTO, COSTONIIF, UCOSTO, UCOSTONIIF from COSTO_PROMEDIO(?, ?)";
        modelo::Estado antes;
        for (const auto &[fecha, m] : r.fechas) {
            compare(c.selectOne(estado, {arti, fecha}), m, fecha.toString(Qt::ISODate));
            compare(c.selectOne(estado, {arti, fecha.addDays(-1)}), modelo::estadoAl(r, fecha.addDays(-1)),
                    fecha.addDays(-1).toString(Qt::ISODate));
        }
        modelo::Estado final = r.fechas.empty() ? modelo::Estado() : r.fechas.rbegin()->second;
        compare(c.selectOne(estado, {arti, QVariant(QMetaType(QMetaType::QDate))}), final, QStringLiteral("now"));
        compare(c.selectOne("select SAAR_CANT, SAAR_VALOR, SAAR_VALORNIIF, SAAR_PROMEDIO, SAAR_PROMNIIF, SAAR_ULTIMO, SAAR_ULTNIIF "
                            "from SALDOS_ARTICULO where ARTI_COD = ?", {arti}),
                final, QStringLiteral("balance"));
        // Month closings: every closed month with rows, and no other.
        std::map<QDate, modelo::Estado> meses;
        const QDate hasta = cierre();
        for (const auto &[fecha, m] : r.fechas)
            if (QDate(fecha.year(), fecha.month(), fecha.daysInMonth()) <= hasta)
                meses[QDate(fecha.year(), fecha.month(), fecha.daysInMonth())] = m;
        QList<db::Row> cierres = c.select("select COST_FECHA, COST_CANT, COST_VALOR, COST_VALORNIIF, COST_PROMEDIO, COST_PROMNIIF, "
                                          "COST_ULTIMO, COST_ULTNIIF from COSTOS_ARTICULO where ARTI_COD = ? order by COST_FECHA",
                                          {arti});
        ASSERT_EQ(cierres.size(), int(meses.size())) << arti.toStdString();
        auto esperado = meses.begin();
        for (const db::Row &f : cierres) {
            EXPECT_EQ(f.value(0).toDate(), esperado->first);
            compare(c.selectOne("select COST_CANT, COST_VALOR, COST_VALORNIIF, COST_PROMEDIO, COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF "
                                "from COSTOS_ARTICULO where ARTI_COD = ? and COST_FECHA = ?", {arti, f.value(0)}),
                    esperado->second, esperado->first.toString(Qt::ISODate));
            ++esperado;
        }
    }

    // Each month closing of a lot is the sum of its effects up to the month's end, and every closed
    // month with effects has its closing.
    void verifiquePeriodos()
    {
        const QDate hasta = cierre();
        std::map<std::tuple<QString, QString, QString>, std::map<QDate, Decimal>> porMes;
        for (const auto &[cons, e] : efectos)
            if (!e.anulado)
                porMes[{e.arti, e.bode, e.lote}][QDate(e.fecha.year(), e.fecha.month(), e.fecha.daysInMonth())] += e.cant;
        std::map<std::tuple<QString, QString, QString, QDate>, Decimal> esperado;
        for (const auto &[k, meses] : porMes) {
            Decimal acumulado;
            for (auto it = meses.begin(); it != meses.end(); ++it) {
                acumulado += it->second;
                if (it->first <= hasta)
                    esperado[{std::get<0>(k), std::get<1>(k), std::get<2>(k), it->first}] = acumulado;
            }
        }
        for (const db::Row &f : c.select("select ARTI_COD, BODE_COD, LOTE_NRO, SAPE_MES, SAPE_CANT from SALDOS_PERIODO "
                                         "where ARTI_COD starting with 'T'")) {
            std::tuple<QString, QString, QString, QDate> k{f.text(0), f.text(1), f.text(2), f.value(3).toDate()};
            // A closing of a month left without effects may stay: it must still be the sum up to it.
            Decimal suma;
            for (const auto &[cons, e] : efectos)
                if (!e.anulado && e.arti == std::get<0>(k) && e.bode == std::get<1>(k) && e.lote == std::get<2>(k) &&
                    e.fecha <= std::get<3>(k))
                    suma += e.cant;
            EXPECT_EQ(dv(f.value(4)), suma) << f.text(0).toStdString() << " " << f.text(1).toStdString() << " "
                                            << f.text(2).toStdString() << " " << f.value(3).toDate().toString().toStdString();
            esperado.erase(k);
        }
        for (const auto &[k, cant] : esperado)
            ADD_FAILURE() << "no closing for " << std::get<0>(k).toStdString() << " " << std::get<1>(k).toStdString() << " "
                          << std::get<2>(k).toStdString() << " " << std::get<3>(k).toString().toStdString();
    }

    // Stock at the end of a date: the effects that count up to it.
    void verifiqueFechas()
    {
        for (int d = -1; d <= kDias + 5; d += 3) {
            QDate fecha = kInicio.addDays(d);
            std::map<std::pair<QString, QString>, Decimal> bodega;
            std::map<std::tuple<QString, QString, QString>, Decimal> lote;
            for (const auto &k : conFila)
                bodega[k] = Decimal();
            for (const auto &k : conLote)
                lote[k] = Decimal();
            for (const auto &[cons, e] : efectos)
                if (!e.anulado && e.fecha <= fecha) {
                    bodega[{e.arti, e.bode}] += e.cant;
                    lote[{e.arti, e.bode, e.lote}] += e.cant;
                }
            for (const auto &[k, cant] : bodega) {
                EXPECT_EQ(numero("select EXISTENCIA_FECHA(?, ?, ?) from RDB$DATABASE", {k.first, k.second, fecha}), cant)
                    << k.first.toStdString() << " " << k.second.toStdString() << " " << fecha.toString().toStdString();
                db::Row r = c.selectOne("select EXISTENCIA from EXISTENCIAS_UNIDAD_BOD(?, ?, ?, ?)",
                                        {k.first, fecha, k.first == QLatin1String("T2") ? QStringLiteral("CAJA") : QStringLiteral("UND"), k.second});
                ASSERT_FALSE(r.isEmpty());
                EXPECT_EQ(dv(r.value(0)), k.first == QLatin1String("T2") ? modelo::cociente_4(cant, D("12")) : cant);
            }
            // Every warehouse of an item added up, as the item search asks.
            for (const QString &arti : {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")}) {
                Decimal total;
                for (const auto &[k, cant] : bodega)
                    if (k.first == arti)
                        total += cant;
                EXPECT_EQ(numero("select EXISTENCIA_ARTICULO_FECHA(?, ?) from RDB$DATABASE", {arti, fecha}), total)
                    << arti.toStdString() << " " << fecha.toString().toStdString();
            }
            // Every warehouse of an item at once, as the stock popup asks.
            for (const QString &arti : {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")})
                for (const db::Row &r : c.select("select BODEGA, EXISTENCIA from EXISTENCIAS_UNIDAD(?, ?, 'UND')", {arti, fecha}))
                    EXPECT_EQ(dv(r.value(1)), (bodega[std::make_pair(arti, r.text(0))]))
                        << arti.toStdString() << " " << r.text(0).toStdString() << " " << fecha.toString().toStdString();
            for (const auto &[k, cant] : lote)
                EXPECT_EQ(numero("select EXISTENCIA_LOTE_FECHA(?, ?, ?, ?) from RDB$DATABASE",
                                 {std::get<0>(k), std::get<1>(k), std::get<2>(k), fecha}),
                          cant);
        }
    }
};

// Random documents over three items and three warehouses, many of them dated before others, with
// annulments, deletions, changes and reactivations of rows in between; then every balance, every
// valued row, every daily cost and the stock at many dates are what the rules give.
TEST_F(LibroTest, BalancesCostsAndStockAtDatesFollowARandomMixOfEffects)
{
    // Each seed with months closed up to a different point: every month of the effects closed (as a
    // new company starts, the months before today's closed), the first three, none. Then the months
    // up to May are closed in one pass and everything holds again.
    const std::map<unsigned, QDate> marcas{{7u, QDate()}, {2026u, QDate(2026, 3, 31)}, {99u, QDate(2025, 12, 31)}};
    for (const auto &[semilla, marca] : marcas) {
        SCOPED_TRACE(semilla);
        dueno().execute("delete from MOVIMIENTO_ARTICULO where ARTI_COD starting with 'T'");
        dueno().execute("delete from SALDOS_PERIODO where ARTI_COD starting with 'T'");
        dueno().execute("delete from COSTOS_ARTICULO where ARTI_COD starting with 'T'");
        dueno().execute("delete from SALDOS_LOTE where ARTI_COD starting with 'T'");
        dueno().execute("delete from SALDOS_BODEGA where ARTI_COD starting with 'T'");
        dueno().execute("update SALDOS_ARTICULO set SAAR_CANT = 0, SAAR_VALOR = 0, SAAR_VALORNIIF = 0, SAAR_PROMEDIO = 0, "
                        "SAAR_PROMNIIF = 0, SAAR_ULTIMO = 0, SAAR_ULTNIIF = 0, SAAR_FECHA = null where ARTI_COD starting with 'T'");
        efectos.clear();
        documentos.clear();
        conFila.clear();
        conLote.clear();
        if (marca.isValid())
            dueno().execute("update CIERRE_INVENTARIO set CIIN_HASTA = ?", {marca});
        std::mt19937 rng(semilla);
        auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
        const QStringList articulos{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")};
        const QStringList bodegas{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
        int siguienteId = int(semilla) * 1000;
        auto cantidad = [&] { return Decimal::fromRaw(qint64(entre(1, 400)) * 1250); };   // 0.125 .. 50
        auto costo = [&] { return Decimal::fromRaw(qint64(entre(5000, 99999)) * 100); };    // 50.00 .. 999.99
        for (int paso = 0; paso < 140; ++paso) {
            int r = entre(1, 100);
            QString arti = articulos[entre(0, 2)];
            QString lote = arti == QLatin1String("T3") ? QStringLiteral("L%1").arg(entre(1, 3)) : QString();
            QDate fecha = kInicio.addDays(entre(0, kDias));
            Efecto e;
            e.arti = arti;
            e.lote = lote;
            e.fecha = fecha;
            e.bode = bodegas[entre(0, 2)];
            e.item = 1;
            if (r <= 35) {
                e.tipo = 11;
                e.id = ++siguienteId;
                e.costeo = 'C';
                e.cant = cantidad();
                e.costo = costo();
                e.costoNiif = (e.costo * D("1.0725")).roundTo(2);
                escriba(e, lote.isEmpty() ? QDate() : fecha.addDays(180));
            } else if (r <= 68) {
                e.tipo = 12;
                e.id = ++siguienteId;
                e.cant = -cantidad();
                escriba(e);
            } else if (r <= 78) {
                e.tipo = 13;
                e.id = ++siguienteId;
                e.cant = -cantidad();
                escriba(e);
                e.item = 2;
                e.bode = bodegas[(bodegas.indexOf(e.bode) + 1) % 3];
                e.cant = -e.cant;
                escriba(e);
            } else if (r <= 81) {
                e.tipo = 10;
                e.id = ++siguienteId;
                e.costeo = 'V';
                e.cant = Decimal();
                e.costo = costo();
                e.costoNiif = e.costo;
                e.lote.clear();
                escriba(e);
            } else if (documentos.empty()) {
                continue;
            } else if (r <= 87) {
                // Annul a whole document or one of its lines.
                auto doc = std::next(documentos.begin(), entre(0, int(documentos.size()) - 1));
                bool linea = entre(0, 1) == 1;
                int item = efectos[doc->second.front()].item;
                c.execute("execute procedure ANULE_MOVIMIENTO(?, ?, ?)",
                          {doc->first.first, doc->first.second, linea ? QVariant(item) : QVariant()});
                for (qint64 cons : doc->second)
                    if (!linea || efectos[cons].item == item)
                        efectos[cons].anulado = true;
            } else if (r <= 92) {
                auto doc = std::next(documentos.begin(), entre(0, int(documentos.size()) - 1));
                bool linea = entre(0, 1) == 1;
                int item = efectos[doc->second.front()].item;
                c.execute("execute procedure BORRE_MOVIMIENTO(?, ?, ?)",
                          {doc->first.first, doc->first.second, linea ? QVariant(item) : QVariant()});
                std::vector<qint64> quedan;
                for (qint64 cons : doc->second)
                    if (!linea || efectos[cons].item == item)
                        efectos.erase(cons);
                    else
                        quedan.push_back(cons);
                if (quedan.empty())
                    documentos.erase(doc);
                else
                    doc->second = quedan;
            } else {
                // A line changed in place: its quantity and date, or its annulment undone.
                auto it = std::next(efectos.begin(), entre(0, int(efectos.size()) - 1));
                Efecto &f = it->second;
                if (f.anulado) {
                    dueno().execute("update MOVIMIENTO_ARTICULO set MVAR_ANULADO = 'N' where MVAR_CONS = ?", {it->first});
                    f.anulado = false;
                } else if (f.costeo != 'V') {
                    Decimal nueva = f.cant > Decimal() ? cantidad() : -cantidad();
                    dueno().execute("update MOVIMIENTO_ARTICULO set MVAR_CANT = ?, MVAR_FECHA = ? where MVAR_CONS = ?",
                              {qd(nueva), fecha, it->first});
                    f.cant = nueva;
                    f.fecha = fecha;
                }
            }
        }
        verifiqueSaldos();
        for (const QString &a : articulos)
            verifiqueCostos(a);
        verifiqueFechas();
        verifiquePeriodos();
        // The months up to May closed in one pass.
        c.execute("execute procedure CIERRE_MESES('2026-05-15')");
        EXPECT_EQ(cierre(), std::max(marca.isValid() ? marca : cierre(), QDate(2026, 5, 31)));
        verifiqueSaldos();
        for (const QString &a : articulos)
            verifiqueCostos(a);
        verifiqueFechas();
        verifiquePeriodos();
        // Built again from the ledger alone (the repair after a restore), everything is the same.
        dueno().execute("execute procedure REHAGA_SALDOS('T', 'TZZ')");
        verifiqueSaldos();
        for (const QString &a : articulos)
            verifiqueCostos(a);
        verifiqueFechas();
        verifiquePeriodos();
    }
}

// Worked example: an entry dated before a sale that was already valued changes that sale's cost,
// the item's later costs, and nothing of another item.
TEST_F(LibroTest, BackDatedEntryValuesLaterRowsOfItsItemAgain)
{
    grabe(11, 1, 1, "T1", "01", QDate(2026, 1, 10), D("10"), qd(D("100")));
    grabe(11, 2, 1, "T2", "01", QDate(2026, 1, 10), D("4"), qd(D("7.5")));
    Grabado venta = grabe(12, 1, 1, "T1", "02", QDate(2026, 1, 12), D("-4"));
    EXPECT_EQ(venta.costo, D("100"));
    EXPECT_EQ(venta.valor, D("-400"));
    QList<db::Row> otroAntes = c.select("select * from COSTOS_ARTICULO where ARTI_COD = 'T2'");

    Grabado compra = grabe(11, 3, 1, "T1", "01", QDate(2026, 1, 11), D("10"), qd(D("200")));
    EXPECT_EQ(compra.costo, D("200"));
    EXPECT_EQ(compra.valor, D("2000"));
    db::Row v = c.selectOne("select COSTO, VALOR from MOVIMIENTO_VALORADO('T1', null, null) where CONS = ?", {venta.cons});
    EXPECT_EQ(dv(v.value(0)), D("150"));
    EXPECT_EQ(dv(v.value(1)), D("-600"));
    // The sale keeps on its row what it was posted with.
    v = c.selectOne("select MVAR_COSTO, MVAR_VALOR from MOVIMIENTO_ARTICULO where MVAR_CONS = ?", {venta.cons});
    EXPECT_EQ(dv(v.value(0)), D("100"));
    EXPECT_EQ(dv(v.value(1)), D("-400"));

    struct Caso { QDate fecha; const char *promedio, *ultimo, *cantidad; };
    for (const Caso &k : {Caso{{2026, 1, 9}, "0", "0", "0"}, Caso{{2026, 1, 10}, "100", "100", "10"},
                          Caso{{2026, 1, 11}, "150", "200", "20"}, Caso{{2026, 1, 12}, "150", "200", "16"},
                          Caso{{2027, 1, 1}, "150", "200", "16"}}) {
        db::Row r = c.selectOne("select COSTO, UCOSTO, CANTIDAD from COSTO_PROMEDIO('T1', ?)", {k.fecha});
        EXPECT_EQ(dv(r.value(0)), D(k.promedio)) << k.fecha.toString().toStdString();
        EXPECT_EQ(dv(r.value(1)), D(k.ultimo)) << k.fecha.toString().toStdString();
        EXPECT_EQ(dv(r.value(2)), D(k.cantidad)) << k.fecha.toString().toStdString();
    }
    EXPECT_EQ(c.select("select * from COSTOS_ARTICULO where ARTI_COD = 'T2'").size(), otroAntes.size());
    EXPECT_EQ(numero("select SAAR_PROMEDIO from SALDOS_ARTICULO where ARTI_COD = 'T2'"), D("7.5"));
}

// The last units out take the value that is left, rounding and all, so no value stays without stock;
// an average with a remainder is rounded half to even.
TEST_F(LibroTest, LastUnitsOutTakeTheValueThatIsLeft)
{
    grabe(11, 1, 1, "T1", "01", kInicio, D("3"), qd(D("1")));
    grabe(11, 2, 1, "T1", "01", kInicio, D("1"), qd(D("2.0001")));
    EXPECT_EQ(numero("select COSTO from COSTO_PROMEDIO('T1', null)"), D("1.25"));   // 5.0001 / 4 = 1.250025
    Grabado una = grabe(12, 1, 1, "T1", "01", kInicio.addDays(1), D("-1"));
    EXPECT_EQ(una.valor, D("-1.25"));
    Grabado resto = grabe(12, 2, 1, "T1", "01", kInicio.addDays(2), D("-3"));
    EXPECT_EQ(resto.costo, D("1.25"));
    EXPECT_EQ(resto.valor, D("-3.7501"));
    db::Row r = c.selectOne("select CANTIDAD, VALOR, VALORNIIF, COSTO from COSTO_PROMEDIO('T1', null)");
    EXPECT_EQ(dv(r.value(0)), Decimal());
    EXPECT_EQ(dv(r.value(1)), Decimal());
    EXPECT_EQ(dv(r.value(2)), Decimal());
    EXPECT_EQ(dv(r.value(3)), D("1.25"));   // the average is kept while there is no stock
    EXPECT_EQ(numero("select sum(MVAR_VALOR) from MOVIMIENTO_ARTICULO where ARTI_COD = 'T1'"), Decimal());
}

// The two books run side by side with their own costs; a revaluation sets the unit cost from its
// date on, with the difference as its value.
TEST_F(LibroTest, BothBooksAndRevaluation)
{
    grabe(11, 1, 1, "T1", "01", kInicio, D("10"), qd(D("100")), "C", {}, {}, qd(D("90")));
    Grabado rev = grabe(10, 1, 1, "T1", "01", kInicio.addDays(5), Decimal(), qd(D("80")), "V", {}, {}, qd(D("85")));
    EXPECT_EQ(rev.valor, D("-200"));
    EXPECT_EQ(rev.valorNiif, D("-50"));
    Grabado venta = grabe(12, 1, 1, "T1", "02", kInicio.addDays(6), D("-2"));
    EXPECT_EQ(venta.costo, D("80"));
    EXPECT_EQ(venta.costoNiif, D("85"));
    EXPECT_EQ(venta.valor, D("-160"));
    EXPECT_EQ(venta.valorNiif, D("-170"));
    db::Row r = c.selectOne("select COSTO, COSTONIIF, UCOSTO, UCOSTONIIF from COSTO_PROMEDIO('T1', ?)", {kInicio.addDays(4)});
    EXPECT_EQ(dv(r.value(0)), D("100"));
    EXPECT_EQ(dv(r.value(1)), D("90"));
    EXPECT_EQ(dv(r.value(2)), D("100"));
    EXPECT_EQ(dv(r.value(3)), D("90"));
    // An entry at cost before the revaluation changes the revaluation's value, not its unit cost.
    grabe(11, 2, 1, "T1", "03", kInicio.addDays(2), D("10"), qd(D("120")));
    db::Row v = c.selectOne("select COSTO, VALOR from MOVIMIENTO_VALORADO('T1', ?, null) where CONS = ?", {kInicio.addDays(5), rev.cons});
    EXPECT_EQ(dv(v.value(0)), D("80"));
    EXPECT_EQ(dv(v.value(1)), D("-600"));   // 20 x 80 - 2200
}

// An annulled document stops counting from its own date on, and counts again when reactivated; the
// annulment of a document others were valued after values them again.
TEST_F(LibroTest, AnnulmentReversesAndReactivationRestores)
{
    grabe(11, 1, 1, "T1", "01", kInicio, D("10"), qd(D("10")));
    grabe(11, 2, 1, "T1", "01", kInicio.addDays(1), D("10"), qd(D("30")));
    grabe(11, 2, 2, "T1", "02", kInicio.addDays(1), D("5"), qd(D("30")));
    Grabado venta = grabe(12, 1, 1, "T1", "01", kInicio.addDays(2), D("-5"));
    EXPECT_EQ(venta.costo, D("22"));   // 550 / 25
    c.execute("execute procedure ANULE_MOVIMIENTO(11, 2, null)");
    EXPECT_EQ(numero("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = 'T1' and BODE_COD = '01'"), D("5"));
    EXPECT_EQ(numero("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = 'T1' and BODE_COD = '02'"), Decimal());
    EXPECT_EQ(numero("select COSTO from MOVIMIENTO_VALORADO('T1', null, null) where CONS = ?", {venta.cons}), D("10"));
    EXPECT_EQ(numero("select EXISTENCIA_FECHA('T1', '01', ?) from RDB$DATABASE", {kInicio.addDays(1)}), D("10"));
    dueno().execute("update MOVIMIENTO_ARTICULO set MVAR_ANULADO = 'N' where MVAR_TIPODOC = 11 and MVAR_IDREF = 2 and MVAR_ITEM = 1");
    EXPECT_EQ(numero("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = 'T1' and BODE_COD = '01'"), D("15"));
    EXPECT_EQ(numero("select COSTO from MOVIMIENTO_VALORADO('T1', null, null) where CONS = ?", {venta.cons}), D("20"));
    c.execute("execute procedure BORRE_MOVIMIENTO(12, 1, null)");
    EXPECT_EQ(numero("select SAAR_CANT from SALDOS_ARTICULO where ARTI_COD = 'T1'"), D("20"));
    // January and March are closed months: each keeps its closing while it has rows. Deleting March's
    // rows takes its closing with them, and the item's state is January's again.
    grabe(11, 3, 1, "T1", "01", kInicio.addMonths(2), D("10"), qd(D("40")));
    EXPECT_EQ(c.selectValue("select count(*) from COSTOS_ARTICULO where ARTI_COD = 'T1' and COST_FECHA = '2026-01-31'").toInt(), 1);
    EXPECT_EQ(c.selectValue("select count(*) from COSTOS_ARTICULO where ARTI_COD = 'T1' and COST_FECHA = '2026-03-31'").toInt(), 1);
    EXPECT_EQ(numero("select SAAR_PROMEDIO from SALDOS_ARTICULO where ARTI_COD = 'T1'"), D("26.6667"));   // 800 / 30
    c.execute("execute procedure BORRE_MOVIMIENTO(11, 3, null)");
    EXPECT_EQ(c.selectValue("select count(*) from COSTOS_ARTICULO where ARTI_COD = 'T1' and COST_FECHA = '2026-03-31'").toInt(), 0);
    EXPECT_EQ(c.selectValue("select count(*) from COSTOS_ARTICULO where ARTI_COD = 'T1'").toInt(), 1);
    db::Row s = c.selectOne("select SAAR_CANT, SAAR_VALOR, SAAR_PROMEDIO from SALDOS_ARTICULO where ARTI_COD = 'T1'");
    EXPECT_EQ(dv(s.value(0)), D("20"));
    EXPECT_EQ(dv(s.value(1)), D("400"));
    EXPECT_EQ(dv(s.value(2)), D("20"));
}

// What fails in a document's transaction leaves neither ledger rows nor balances nor costs behind.
TEST_F(LibroTest, RolledBackDocumentLeavesNothing)
{
    grabe(11, 1, 1, "T1", "01", kInicio, D("10"), qd(D("10")));
    {
        db::Transaction tr(c);
        db::Statement s(tr, "execute procedure GRABE_MOVIMIENTO(12, 5, ?, 'T1', '01', null, null, null, ?, ?, null, null, null)");
        for (int i = 1; i <= 3; ++i) {
            s.bindAll({i, kInicio.addDays(-i), qd(D("-2"))});
            s.execute();
        }
        tr.rollback();
    }
    EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where ARTI_COD = 'T1'").toInt(), 1);
    EXPECT_EQ(numero("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = 'T1' and BODE_COD = '01'"), D("10"));
    db::Row s = c.selectOne("select SAAR_CANT, SAAR_VALOR, SAAR_FECHA from SALDOS_ARTICULO where ARTI_COD = 'T1'");
    EXPECT_EQ(dv(s.value(0)), D("10"));
    EXPECT_EQ(dv(s.value(1)), D("100"));
    EXPECT_EQ(s.value(2).toDate(), kInicio);
}

TEST_F(LibroTest, WhatTheLedgerProcedureRefuses)
{
    struct Caso {
        const char *arti, *bode;
        const char *cant;
        QVariant costo;
        const char *costeo;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"NOEXISTE", "01", "1", qd(D("1")), "", "El artículo NOEXISTE no existe."},
        {"T1", "99", "1", qd(D("1")), "", "La bodega 99 no existe."},
        {"T1", "01", "1", QVariant(), "C", "Falta el costo del artículo T1."},
        {"T1", "01", "1", qd(D("-1")), "C", "El costo del artículo T1 no puede ser negativo."},
        {"T1", "01", "1", qd(D("5")), "V", "Una revaluación del artículo T1 no lleva cantidad."},
        {"T1", "01", "1", qd(D("5")), "X", "CK_MOVIMIENTO_ARTICULO_COSTEO"},
    };
    for (const Caso &k : casos) {
        QString mensaje;
        try {
            grabe(11, 1, 1, QString::fromLatin1(k.arti), QString::fromLatin1(k.bode), kInicio, D(k.cant), k.costo,
                  QString::fromLatin1(k.costeo));
        } catch (const db::DbError &e) {
            mensaje = e.message();
        }
        EXPECT_TRUE(mensaje.contains(QString::fromUtf8(k.mensaje))) << mensaje.toStdString();
    }
    EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where ARTI_COD = 'T1'").toInt(), 0);
    // An entry without a cost is valued at the average (0 for a new item); an item without stock
    // control has no effects at all.
    Grabado sinCosto = grabe(11, 2, 1, "T1", "01", kInicio, D("2"));
    EXPECT_EQ(sinCosto.costo, Decimal());
    // Nor does a row written or changed by hand escape the checks.
    EXPECT_TRUE(error(dueno(), "update MOVIMIENTO_ARTICULO set BODE_COD = '99' where MVAR_CONS = ?", {sinCosto.cons})
                    .contains(QStringLiteral("La bodega 99 no existe.")));
    EXPECT_TRUE(error(dueno(), "update MOVIMIENTO_ARTICULO set ARTI_COD = 'NADA' where MVAR_CONS = ?", {sinCosto.cons})
                    .contains(QString::fromUtf8("El artículo NADA no existe.")));
    EXPECT_TRUE(error(dueno(), "insert into MOVIMIENTO_ARTICULO (MVAR_TIPODOC, MVAR_IDREF, ARTI_COD, BODE_COD, MVAR_FECHA, MVAR_CANT) "
                      "values (11, 9, 'T1', '77', '2026-01-01', 1)")
                    .contains(QStringLiteral("La bodega 77 no existe.")));
    articulo("SERVICIO", "UND", "N");
    Grabado s = grabe(11, 3, 1, "SERVICIO", "01", kInicio, D("2"), qd(D("9")));
    EXPECT_FALSE(s.cons.isValid());
    EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where ARTI_COD = 'SERVICIO'").toInt(), 0);
}

// An item or a warehouse with stock effects keeps its rows and its code; without effects it goes, and
// its units, bar codes and leftover balance rows go with it.
TEST_F(LibroTest, ItemsAndWarehousesWithEffectsStay)
{
    grabe(11, 1, 1, "T1", "02", kInicio, D("1"), qd(D("1")));
    EXPECT_TRUE(error("delete from ARTICULO where ARTI_COD = 'T1'").contains(QString::fromUtf8("El artículo T1 tiene movimientos de inventario.")));
    EXPECT_TRUE(error("update ARTICULO set ARTI_COD = 'T9' where ARTI_COD = 'T1'").contains(QStringLiteral("movimientos")));
    EXPECT_TRUE(error("delete from BODEGA where BODE_COD = '02'").contains(QStringLiteral("La bodega 02 tiene movimientos de inventario.")));
    c.execute("execute procedure BORRE_MOVIMIENTO(11, 1, null)");
    c.execute("execute procedure APLIQUE_COMPROMETIDO('T2', '02', 3, 0)");
    c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values ('T2', '7700000000017')");
    EXPECT_EQ(error("delete from ARTICULO where ARTI_COD = 'T2'"), QString());
    EXPECT_EQ(c.selectValue("select count(*) from UNIDAD_ARTICULO where ARTI_COD = 'T2'").toInt(), 0);
    EXPECT_EQ(c.selectValue("select count(*) from BARRAS_ARTICULO where ARTI_COD = 'T2'").toInt(), 0);
    EXPECT_EQ(c.selectValue("select count(*) from SALDOS_BODEGA where ARTI_COD = 'T2'").toInt(), 0);
    c.execute("insert into BODEGA (BODE_COD, BODE_NOM) values ('09', 'TEMPORAL')");
    grabe(11, 2, 1, "T1", "09", kInicio, D("1"), qd(D("1")));
    c.execute("execute procedure BORRE_MOVIMIENTO(11, 2, null)");
    EXPECT_EQ(error("delete from BODEGA where BODE_COD = '09'"), QString());
    EXPECT_EQ(c.selectValue("select count(*) from SALDOS_BODEGA where BODE_COD = '09'").toInt(), 0);
}

// Two users writing the same item: the second waits for the first and is told of the conflict when
// it commits, so the item is never valued from a state the other is changing; its retry sees it.
TEST_F(LibroTest, TwoWritersOfOneItemWaitForEachOther)
{
    grabe(11, 1, 1, "T1", "01", kInicio, D("10"), qd(D("10")));
    db::Transaction t1(c);
    db::Statement s1(t1, "execute procedure GRABE_MOVIMIENTO(11, 2, 1, 'T1', '01', null, null, null, ?, 10, 30, null, null)");
    s1.bindAll({kInicio.addDays(1)});
    s1.execute();

    std::atomic<bool> termino{false};
    std::atomic<qint64> conexion{0};
    QList<int> codigos;
    Decimal costo;
    int intentos = 0;
    db::ConnectionParams params = c.params();
    std::thread otro([&] {
        db::Connection otra(QStringLiteral("otra"));
        otra.params() = params;
        otra.open();
        conexion = otra.selectValue("select current_connection from RDB$DATABASE").toLongLong();
        // The save as every document save runs it: the program's retry on a conflict.
        costo = db::retryOnConflict(otra, [&](db::Transaction &t2) {
            ++intentos;
            db::Statement s2(t2, "execute procedure GRABE_MOVIMIENTO(12, 1, 1, 'T1', '02', null, null, null, ?, -4, null, null, null)");
            s2.bindAll({kInicio.addDays(2)});
            try {
                s2.execute();
            } catch (const db::DbError &e) {
                codigos = e.codes();
                throw;
            }
            return dv(s2.value(QStringLiteral("COSTO_UNITARIO")));
        });
        termino = true;
    });
    // Wait until the other user's statement waits for the row this transaction holds.
    const bool esperando = espere_que_espere(c, [&] { return conexion.load(); }, 0, [&] { return termino.load(); });
    EXPECT_TRUE(esperando);
    EXPECT_FALSE(termino.load());
    t1.commit();
    otro.join();
    EXPECT_TRUE(codigos.contains(db::code::UpdateConflict) || codigos.contains(db::code::Deadlock)) << codigos.size();
    EXPECT_EQ(intentos, 2);
    EXPECT_EQ(costo, D("20"));
    EXPECT_EQ(numero("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = 'T1' and BODE_COD = '02'"), D("-4"));
}

// Two users at once, each saving many documents of a new item into new lots (the same lots for
// both): the first effect of the item and of each lot is made once, the second user waits or
// retries, and nothing is lost or counted twice.
// Months closing while a clerk posts into them: whichever holds the item first, the other waits, meets
// the conflict and runs again, and the month's closings hold the clerk's line.
TEST_F(LibroTest, AMonthClosingAndADocumentOfThatMonthWaitForEachOther)
{
    for (bool cierraPrimero : {false, true}) {
        SCOPED_TRACE(cierraPrimero);
        dueno().execute("update CIERRE_INVENTARIO set CIIN_HASTA = '2026-03-31'");
        const QDate abril(2026, 4, 10 + (cierraPrimero ? 1 : 0));
        const int id = cierraPrimero ? 2 : 1;
        grabe(11, 10 + id, 1, "T1", "01", QDate(2026, 3, 5), D("10"), qd(D("10")));
        db::Transaction t1(c);
        db::Statement s1(t1, cierraPrimero ? QStringLiteral("execute procedure CIERRE_MESES('2026-04-30')")
                                           : QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, ?, 1, 'T1', '01', null, null, "
                                                            "null, ?, 5, 20, null, null)"));
        if (!cierraPrimero)
            s1.bindAll({id, abril});
        s1.execute();

        std::atomic<bool> termino{false};
        std::atomic<qint64> conexion{0};
        int intentos = 0;
        db::ConnectionParams params = c.params();
        std::thread otro([&] {
            db::Connection otra(QStringLiteral("otra"));
            otra.params() = params;
            otra.open();
            conexion = otra.selectValue("select current_connection from RDB$DATABASE").toLongLong();
            db::retryOnConflict(otra, [&](db::Transaction &t2) {
                ++intentos;
                db::Statement s2(t2, cierraPrimero ? QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, ?, 1, 'T1', '01', null, "
                                                                    "null, null, ?, 5, 20, null, null)")
                                                   : QStringLiteral("execute procedure CIERRE_MESES('2026-04-30')"));
                if (cierraPrimero)
                    s2.bindAll({id, abril});
                s2.execute();
            });
            termino = true;
        });
        EXPECT_TRUE(espere_que_espere(c, [&] { return conexion.load(); }, 0, [&] { return termino.load(); }));
        EXPECT_FALSE(termino.load());
        t1.commit();
        otro.join();
        EXPECT_EQ(intentos, 2);
        EXPECT_EQ(c.selectValue("select CIERRE_HASTA() from RDB$DATABASE").toDate(), QDate(2026, 4, 30));
        // April's closings count the clerk's line (5 units, with those of earlier rounds).
        const Decimal marzo = numero("select SAPE_CANT from SALDOS_PERIODO where ARTI_COD = 'T1' and BODE_COD = '01' "
                                     "and LOTE_NRO = '' and SAPE_MES = '2026-03-31'");
        const Decimal enAbril = numero("select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where ARTI_COD = 'T1' "
                                       "and MVAR_FECHA between '2026-04-01' and '2026-04-30'");
        EXPECT_EQ(enAbril, cierraPrimero ? D("10") : D("5"));
        EXPECT_EQ(numero("select SAPE_CANT from SALDOS_PERIODO where ARTI_COD = 'T1' and BODE_COD = '01' and LOTE_NRO = '' "
                         "and SAPE_MES = '2026-04-30'"), marzo + enAbril);
        EXPECT_EQ(numero("select COST_CANT from COSTOS_ARTICULO where ARTI_COD = 'T1' and COST_FECHA = '2026-04-30'"),
                  numero("select COST_CANT from COSTOS_ARTICULO where ARTI_COD = 'T1' and COST_FECHA = '2026-03-31'") + enAbril);
        EXPECT_EQ(numero("select EXISTENCIA_FECHA('T1', '01', '2026-04-30') from RDB$DATABASE"), marzo + enAbril);
        // The next closing starts again from the April of this round.
        dueno().execute("delete from SALDOS_PERIODO where ARTI_COD = 'T1' and SAPE_MES = '2026-04-30'");
        dueno().execute("delete from COSTOS_ARTICULO where ARTI_COD = 'T1' and COST_FECHA = '2026-04-30'");
    }
}

TEST_F(LibroTest, TwoWritersOfANewItemAndNewLotsLoseNothing)
{
    articulo(QStringLiteral("NUEVO"), QStringLiteral("UND"), QStringLiteral("L"));
    constexpr int kDocumentos = 40;
    db::ConnectionParams params = c.params();
    std::atomic<int> fallas{0};
    auto usuario = [&](int quien) {
        db::Connection otra(QStringLiteral("usuario%1").arg(quien));
        otra.params() = params;
        otra.open();
        for (int i = 0; i < kDocumentos; ++i) {
            try {
                db::retryOnConflict(otra, [&](db::Transaction &t) {
                    db::Statement s(t, "execute procedure GRABE_MOVIMIENTO(11, ?, 1, 'NUEVO', ?, ?, '2027-01-31', null, ?, 2, 5, null, null)");
                    s.bindAll({quien * 1000 + i, quien == 1 ? QStringLiteral("01") : QStringLiteral("02"),
                               QStringLiteral("L%1").arg(i / 4), kInicio.addDays(i % 7)});
                    s.execute();
                    return 0;
                }, 100);   // two users doing nothing else: many turns may go to the other one
            } catch (const db::DbError &e) {
                ++fallas;
                ADD_FAILURE() << e.message().toStdString();
            }
        }
    };
    std::thread uno(usuario, 1), dos(usuario, 2);
    uno.join();
    dos.join();
    EXPECT_EQ(fallas.load(), 0);
    EXPECT_EQ(numero("select SAAR_CANT from SALDOS_ARTICULO where ARTI_COD = 'NUEVO'"), D("160"));
    EXPECT_EQ(numero("select sum(SABO_CANT) from SALDOS_BODEGA where ARTI_COD = 'NUEVO'"), D("160"));
    EXPECT_EQ(numero("select sum(SALO_CANT) from SALDOS_LOTE where ARTI_COD = 'NUEVO'"), D("160"));
    EXPECT_EQ(c.selectValue("select count(*) from LOTES where ARTI_COD = 'NUEVO'").toInt(), kDocumentos / 4);
    EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where ARTI_COD = 'NUEVO'").toInt(), 2 * kDocumentos);
    db::Row p = c.selectOne("select CANTIDAD, VALOR, COSTO from COSTO_PROMEDIO('NUEVO', null)");
    EXPECT_EQ(dv(p.value(0)), D("160"));
    EXPECT_EQ(dv(p.value(1)), D("800"));
    EXPECT_EQ(dv(p.value(2)), D("5"));
}

// Reserved quantities of a warehouse the item never moved in, by two users at once: one row, both
// quantities kept.
TEST_F(LibroTest, TwoUsersReserveInANewWarehouseRow)
{
    db::ConnectionParams params = c.params();
    auto usuario = [&](int quien) {
        db::Connection otra(QStringLiteral("reserva%1").arg(quien));
        otra.params() = params;
        otra.open();
        for (int i = 0; i < 20; ++i)
            db::retryOnConflict(otra, [&](db::Transaction &t) {
                db::Statement s(t, "execute procedure APLIQUE_COMPROMETIDO('T2', '03', 1, 2)");
                s.execute();
                return 0;
            }, 100);
    };
    std::thread uno(usuario, 1), dos(usuario, 2);
    uno.join();
    dos.join();
    db::Row r = c.selectOne("select SABO_RESERVADO, SABO_ORDENADO from SALDOS_BODEGA where ARTI_COD = 'T2' and BODE_COD = '03'");
    EXPECT_EQ(dv(r.value(0)), D("40"));
    EXPECT_EQ(dv(r.value(1)), D("80"));
}

// The bulk load is the database owner's: a program user who marks a transaction for it is still
// refused, and the owner's own transactions are only treated so when marked.
TEST_F(LibroTest, OnlyTheOwnerLoadsInBulk)
{
    const char *marca = "update or insert into MARCA_TRANSACCION (MARC_CLAVE, MARC_ID) values ('CARGA', 0) "
                        "matching (MARC_CLAVE, MARC_ID)";
    // Unmarked, nobody values rows in bulk: the answer is false, not unknown.
    for (db::Connection *quien : {&c, &dueno()}) {
        db::Transaction t(*quien);
        db::Statement s(t, "select coalesce(CARGA_MASIVA(), true) from RDB$DATABASE");
        s.execute();
        ASSERT_TRUE(s.fetch());
        EXPECT_FALSE(s.value(0).toBool());
        db::Statement v(t, "execute procedure VALORE_CARGA('', 'ZZZ')");
        EXPECT_THROW(v.execute(), db::DbError);
        t.rollback();
    }
    {
        // A program user can neither mark its transaction nor run the load's valuation.
        db::Connection usuario(QStringLiteral("usuario"));
        usuario.params() = c.params();
        usuario.params().user = QStringLiteral("ADMIN");
        usuario.params().role = QString::fromLatin1(db::ProgramRole);
        usuario.open();
        db::Transaction t(usuario);
        EXPECT_THROW(db::Statement(t, marca).execute(), db::DbError);
        db::Statement m(t, "select CARGA_MASIVA() from RDB$DATABASE");
        m.execute();
        ASSERT_TRUE(m.fetch());
        EXPECT_FALSE(m.value(0).toBool());
        m.closeCursor();
        EXPECT_THROW(db::Statement(t, "execute procedure VALORE_CARGA('', 'ZZZ')").execute(), db::DbError);
        t.rollback();
    }
    db::Transaction t(dueno());
    db::Statement s(t, "select CARGA_MASIVA() from RDB$DATABASE");
    s.execute();
    ASSERT_TRUE(s.fetch());
    EXPECT_FALSE(s.value(0).toBool());
    db::Statement(t, marca).execute();
    s.execute();
    ASSERT_TRUE(s.fetch());
    EXPECT_TRUE(s.value(0).toBool());
    t.rollback();
}

// Inside a transaction that wrote a back-dated row and then a later one, the stock at a date in
// between is still the sum of the rows up to it, before the commit values the item again.
TEST_F(LibroTest, StockAtADateInsideTheTransactionThatChangedIt)
{
    grabe(11, 1, 1, "T1", "01", kInicio, D("10"), qd(D("10")));
    grabe(11, 2, 1, "T1", "01", kInicio.addDays(40), D("5"), qd(D("10")));
    db::Transaction tr(c);
    db::Statement s(tr, "execute procedure GRABE_MOVIMIENTO(12, 1, ?, 'T1', '01', null, null, null, ?, ?, null, null, null)");
    s.bindAll({1, kInicio.addDays(10), qd(D("-3"))});
    s.execute();
    s.bindAll({2, kInicio.addDays(70), qd(D("-1"))});
    s.execute();
    struct Caso { int dias; const char *cant; };
    for (const Caso &k : {Caso{0, "10"}, Caso{10, "7"}, Caso{50, "12"}, Caso{69, "12"}, Caso{70, "11"}, Caso{400, "11"}}) {
        db::Statement q(tr, "select EXISTENCIA_ARTICULO_FECHA('T1', ?), EXISTENCIA_FECHA('T1', '01', ?) from RDB$DATABASE");
        q.bindAll({kInicio.addDays(k.dias), kInicio.addDays(k.dias)});
        q.execute();
        ASSERT_TRUE(q.fetch());
        EXPECT_EQ(dv(q.value(0)), D(k.cant)) << k.dias;
        EXPECT_EQ(dv(q.value(1)), D(k.cant)) << k.dias;
    }
    tr.commit();
    EXPECT_EQ(numero("select EXISTENCIA_ARTICULO_FECHA('T1', ?) from RDB$DATABASE", {kInicio.addDays(69)}), D("12"));
}

// --- the valuation deferred past the commit --------------------------------------------------------

// The cost state of an item as text: its balance row, then each monthly closing (what a valuation
// writes), to compare two items.
QStringList estado_costos(db::Connection &con, const QString &arti)
{
    auto texto = [](const db::Row &r) {
        QStringList t;
        for (int i = 0; i < r.count(); ++i) {
            const QVariant v = r.value(i);
            t << (v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString() : v.toString());
        }
        return t.join(u'|');
    };
    QStringList r;
    for (const db::Row &f : con.select("select SAAR_CANT, SAAR_VALOR, SAAR_VALORNIIF, SAAR_PROMEDIO, SAAR_PROMNIIF, SAAR_ULTIMO, "
                                       "SAAR_ULTNIIF, SAAR_FECHA from SALDOS_ARTICULO where ARTI_COD = ?",
                                       {arti}))
        r << texto(f);
    for (const db::Row &f : con.select("select COST_FECHA, COST_CANT, COST_VALOR, COST_VALORNIIF, COST_PROMEDIO, COST_PROMNIIF, "
                                       "COST_ULTIMO, COST_ULTNIIF from COSTOS_ARTICULO where ARTI_COD = ? order by COST_FECHA",
                                       {arti}))
        r << texto(f);
    return r;
}

// The quantity closings of an item as text (month, warehouse, lot, quantity).
QStringList cierres(db::Connection &con, const QString &arti)
{
    QStringList r;
    for (const db::Row &f : con.select("select SAPE_MES, BODE_COD, LOTE_NRO, SAPE_CANT from SALDOS_PERIODO where ARTI_COD = ? "
                                       "order by SAPE_MES, BODE_COD, LOTE_NRO",
                                       {arti}))
        r << QStringLiteral("%1 %2 %3 %4").arg(f.value(0).toString(), f.value(1).toString(), f.value(2).toString(),
                                              dv(f.value(3)).toString());
    return r;
}

// What a reader is answered for an item: its cost and stock at each date of a table (null: now),
// the stock of each warehouse as the item's screens and the stock reports read it, and its rows as
// valued now.
QStringList lecturas(db::Connection &con, const QString &arti)
{
    QStringList r;
    for (int dias : {-1, 0, 4, 5, 6, 31, 45, 50, 69, 70, 100, 130, 400}) {
        const QVariant fecha = dias < 0 ? QVariant() : QVariant(kInicio.addDays(dias));
        for (const char *bodega : {"01", "02"})
            r << QStringLiteral("%1 %2: %3").arg(dias).arg(QString::fromLatin1(bodega),
                                                    dv(con.selectValue("select EXISTENCIA_FECHA(?, ?, ?) from RDB$DATABASE",
                                                                       {arti, QString::fromLatin1(bodega), fecha}))
                                                        .toString());
        for (const db::Row &f : con.select("select BODEGA, EXISTENCIA from EXISTENCIAS_UNIDAD(?, ?, 'UND') order by BODEGA",
                                           {arti, fecha}))
            r << QStringLiteral("%1 unidad %2: %3").arg(dias).arg(f.value(0).toString(), dv(f.value(1)).toString());
        for (const db::Row &f : con.select("select CODBOD, CANT from EXISTENCIAS_MINYMAX(?, ?, ?, '0', 'zz', '0', 'zz', 'C', 'G', 'N') "
                                           "order by CODBOD",
                                           {fecha, arti, arti}))
            r << QStringLiteral("%1 minymax %2: %3").arg(dias).arg(f.value(0).toString(), dv(f.value(1)).toString());
        const db::Row k = con.selectOne("select COSTO, COSTONIIF, UCOSTO, UCOSTONIIF, CANTIDAD from COSTO_PROMEDIO(?, ?)",
                                        {arti, fecha});
        r << QStringLiteral("%1: %2 %3 %4 %5 %6 / %7")
                 .arg(dias)
                 .arg(dv(k.value(0)).toString(), dv(k.value(1)).toString(), dv(k.value(2)).toString(), dv(k.value(3)).toString(),
                      dv(k.value(4)).toString(),
                      dv(con.selectValue("select EXISTENCIA_ARTICULO_FECHA(?, ?) from RDB$DATABASE", {arti, fecha})).toString());
    }
    for (const db::Row &f : con.select("select FECHA, CANTIDAD, COSTO, VALOR, SALDO_CANT, SALDO_VALOR, PROMEDIO, PROMNIIF "
                                       "from MOVIMIENTO_VALORADO(?, null, null)",
                                       {arti}))
        r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                 .arg(f.value(0).toString(), dv(f.value(1)).toString(), dv(f.value(2)).toString(), dv(f.value(3)).toString(),
                      dv(f.value(4)).toString(), dv(f.value(5)).toString(), dv(f.value(6)).toString(), dv(f.value(7)).toString());
    return r;
}

class RecosteoTest : public LibroTest {
protected:
    RecosteoTest()
    {
        articulo(QStringLiteral("T4"));
        // In a family and group, so that the minimum and maximum report lists them.
        const db::Row g = c.selectOne("select first 1 FAIN_COD, GRIN_COD from GRUPO_INVENTARIO order by FAIN_COD, GRIN_COD");
        c.execute("update ARTICULO set FAIN_COD = ?, GRIN_COD = ? where ARTI_COD in ('T1', 'T4')", {g.value(0), g.value(1)});
        usuario.params().database = loc.companyPath();
        usuario.params().user = QStringLiteral("ADMIN");
        usuario.params().role = QString::fromLatin1(db::ProgramRole);
        usuario.open();
    }

    // The same first rows for an item: an entry, a sale and a later entry, each one valued at once.
    void historia(const QString &arti)
    {
        grabe(11, 1, 1, arti, "01", kInicio, D("10"), qd(D("100")));
        grabe(12, 1, 1, arti, "02", kInicio.addDays(40), D("-4"));
        grabe(11, 2, 1, arti, "01", kInicio.addDays(70), D("6"), qd(D("130")));
    }

    // A document of lines (days after kInicio, quantity, unit cost or empty: at the average) of one
    // item in one transaction of `con`; `diferida`: its valuation is left for after the commit, as a
    // document's save leaves it.
    struct Linea { int dias; const char *cant, *costo; };
    static void documento(db::Connection &con, int tipo, int id, const QString &arti, const QList<Linea> &lineas, bool diferida)
    {
        db::retryOnConflict(con, [&](db::Transaction &tr) {
            if (diferida) {
                db::Statement d(tr, "execute procedure DIFIERA_RECOSTEO");
                d.execute();
            }
            db::Statement s(tr, "execute procedure GRABE_MOVIMIENTO(?, ?, ?, ?, '01', null, null, null, ?, ?, ?, null, null)");
            int item = 0;
            for (const Linea &l : lineas) {
                s.bindAll({tipo, id, ++item, arti, kInicio.addDays(l.dias), qd(D(l.cant)),
                           *l.costo ? QVariant(qd(D(l.costo))) : QVariant()});
                s.execute();
            }
        });
    }
    int notas(const QString &arti) { return c.selectValue("select count(*) from RECOSTEO_PENDIENTE where ARTI_COD = ?", {arti}).toInt(); }

    db::Connection usuario{QStringLiteral("usuario")};
};

// A document's back-dated lines commit with their item noted and its costs not valued yet. Until it
// is valued, every reader (the program's user too) is answered what the valuation will write, and a
// later line of the item is valued from that, not from the stale state; then whichever clears the
// note (the valuation after the commit, a later write that values at its own commit, the rebuild)
// leaves the item exactly as the same lines valued at their commit.
TEST_F(RecosteoTest, ADeferredValuationIsReadAsIfDoneAndLeavesWhatValuingAtTheCommitLeaves)
{
    struct Caso {
        const char *nombre;
        std::function<void(db::Connection &dueno, db::Connection &usuario)> despeje;   // clears T1's note
    };
    const Caso casos[] = {
        {"the valuation after the commit, by a program user",
         [](db::Connection &, db::Connection &u) { u.execute("execute procedure VALORE_RECOSTEO('T1', 'T1')"); }},
        {"every noted item valued (the start of the program)",
         [](db::Connection &, db::Connection &u) { u.execute("execute procedure VALORE_RECOSTEO(null, null)"); }},
        // The sale of document 12/1 of both items, annulled in one transaction that values at its commit.
        {"a later write valued at its commit (an annulment)",
         [](db::Connection &d, db::Connection &) { d.execute("execute procedure ANULE_MOVIMIENTO(12, 1, null)"); }},
        {"the rebuild", [](db::Connection &d, db::Connection &) { d.execute("execute procedure REHAGA_SALDOS('T1', 'T1')"); }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        c.execute("delete from MOVIMIENTO_ARTICULO where ARTI_COD in ('T1', 'T4')");
        c.execute("execute procedure REHAGA_SALDOS('T1', 'T1')");
        c.execute("execute procedure REHAGA_SALDOS('T4', 'T4')");
        historia("T1");
        historia("T4");
        const QStringList antes = estado_costos(c, "T1");
        const QList<Linea> atrasadas{{5, "10", "200"}, {50, "-3", ""}, {45, "1", "90"}};
        documento(c, 13, 1, "T1", atrasadas, true);
        documento(c, 13, 1, "T4", atrasadas, false);
        EXPECT_EQ(notas("T1"), 1);
        EXPECT_EQ(notas("T4"), 0);
        EXPECT_EQ(estado_costos(c, "T1").mid(1), antes.mid(1)) << "the closings wait for the valuation";
        EXPECT_NE(estado_costos(c, "T1"), estado_costos(c, "T4"));
        EXPECT_NE(cierres(c, "T1"), cierres(c, "T4")) << "the quantity closings of the closed months wait too";
        EXPECT_EQ(c.selectValue("select REPE_CIERRES from RECOSTEO_PENDIENTE where ARTI_COD = 'T1'").toDate(), QDate(2026, 1, 31));
        // Read by another transaction, as the owner and as a program user.
        EXPECT_EQ(lecturas(c, "T1"), lecturas(c, "T4"));
        EXPECT_EQ(lecturas(usuario, "T1"), lecturas(usuario, "T4"));
        // A later line of the item, and one more back-dated, both deferred too.
        documento(c, 14, 1, "T1", {{100, "-2", ""}, {6, "-1", ""}}, true);
        documento(c, 14, 1, "T4", {{100, "-2", ""}, {6, "-1", ""}}, false);
        EXPECT_EQ(c.select("select MVAR_COSTO, MVAR_VALOR, MVAR_COSTONIIF, MVAR_VALORNIIF from MOVIMIENTO_ARTICULO "
                           "where ARTI_COD = 'T1' and MVAR_TIPODOC = 14 order by MVAR_ITEM").size(), 2);
        for (int item : {1, 2}) {
            const QString sql = QStringLiteral("select MVAR_COSTO, MVAR_VALOR from MOVIMIENTO_ARTICULO where ARTI_COD = ? and "
                                               "MVAR_TIPODOC = 14 and MVAR_ITEM = ?");
            const db::Row a = c.selectOne(sql, {"T1", item}), b = c.selectOne(sql, {"T4", item});
            EXPECT_EQ(dv(a.value(0)), dv(b.value(0))) << item;
            EXPECT_EQ(dv(a.value(1)), dv(b.value(1))) << item;
        }
        EXPECT_EQ(lecturas(usuario, "T1"), lecturas(usuario, "T4"));
        EXPECT_EQ(notas("T1"), 1);

        k.despeje(c, usuario);
        EXPECT_EQ(notas("T1"), 0);
        EXPECT_EQ(estado_costos(c, "T1"), estado_costos(c, "T4"));
        EXPECT_EQ(cierres(c, "T1"), cierres(c, "T4"));
        EXPECT_EQ(lecturas(c, "T1"), lecturas(c, "T4"));
    }
}

// An annulment and a deleted line in a transaction that defers its valuation (a document annulled or
// changed by its screen), in another warehouse than the entry's and in closed months: the readers are
// answered as if the closings had moved, and the valuation after leaves the closings and costs the
// same changes leave when valued at their commit.
TEST_F(RecosteoTest, AnAnnulmentAndADeletedLineDeferredReadAndEndAsValuedAtTheCommit)
{
    struct Caso {
        const char *nombre;
        const char *sql;
    };
    const Caso casos[] = {
        {"the sale annulled", "execute procedure ANULE_MOVIMIENTO(12, 1, ?)"},
        {"the later entry deleted", "execute procedure BORRE_MOVIMIENTO(11, 2, ?)"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        c.execute("delete from MOVIMIENTO_ARTICULO where ARTI_COD in ('T1', 'T4')");
        c.execute("execute procedure REHAGA_SALDOS('T1', 'T1')");
        c.execute("execute procedure REHAGA_SALDOS('T4', 'T4')");
        grabe(12, 1, 1, "T1", "02", kInicio.addDays(40), D("-4"));
        grabe(11, 2, 1, "T1", "01", kInicio.addDays(70), D("6"), qd(D("130")));
        grabe(11, 1, 1, "T1", "01", kInicio, D("10"), qd(D("100")));
        // Line 1 is T1's in each document, line 2 T4's.
        grabe(12, 1, 2, "T4", "02", kInicio.addDays(40), D("-4"));
        grabe(11, 2, 2, "T4", "01", kInicio.addDays(70), D("6"), qd(D("130")));
        grabe(11, 1, 2, "T4", "01", kInicio, D("10"), qd(D("100")));
        ASSERT_EQ(cierres(c, "T1"), cierres(c, "T4"));
        for (const bool diferida : {true, false}) {
            db::retryOnConflict(c, [&](db::Transaction &tr) {
                if (diferida) {
                    db::Statement d(tr, "execute procedure DIFIERA_RECOSTEO");
                    d.execute();
                }
                db::Statement s(tr, QString::fromLatin1(k.sql));
                s.bindAll({diferida ? 1 : 2});
                s.execute();
            });
        }
        EXPECT_EQ(notas("T1"), 1);
        EXPECT_NE(cierres(c, "T1"), cierres(c, "T4"));
        EXPECT_EQ(lecturas(usuario, "T1"), lecturas(usuario, "T4"));
        usuario.execute("execute procedure VALORE_RECOSTEO(null, null)");
        EXPECT_EQ(notas("T1"), 0);
        EXPECT_EQ(numero("select count(*) from CIERRE_PENDIENTE"), D("0"));
        EXPECT_EQ(cierres(c, "T1"), cierres(c, "T4"));
        EXPECT_EQ(estado_costos(c, "T1"), estado_costos(c, "T4"));
        EXPECT_EQ(lecturas(usuario, "T1"), lecturas(usuario, "T4"));
        // The monthly cost closings are those a rebuild writes: none left for a month whose rows are gone.
        const QStringList valorados = estado_costos(c, "T1").mid(1);
        c.execute("execute procedure REHAGA_SALDOS('T1', 'T1')");
        EXPECT_EQ(estado_costos(c, "T1").mid(1), valorados);
    }
}

// Two clerks post back-dated lines of one item at the same time, each valuing after its commit as a
// document's save does: the item ends with the costs the same documents leave posted one after the
// other.
TEST_F(RecosteoTest, TwoClerksPostingBackDatedLinesOfOneItemAtOnceLeaveTheCostsOfOneAfterTheOther)
{
    historia("T1");
    historia("T4");
    // Each clerk's documents: back-dated entries and exits, no two on the same date.
    const QList<QList<Linea>> primero{{{3, "5", "300"}}, {{33, "-2", ""}}, {{61, "4", "120"}}, {{20, "-1", ""}}};
    const QList<QList<Linea>> segundo{{{8, "2", "150"}}, {{47, "-3", ""}}, {{12, "7", "95"}}, {{66, "-1", ""}}};
    auto clerk = [](db::Connection &con, int tipo, const QString &arti, const QList<QList<Linea>> &docs) {
        int id = 0;
        for (const QList<Linea> &d : docs) {
            documento(con, tipo, ++id, arti, d, true);
            db::retryOnConflict(con, [&](db::Transaction &tr) {
                db::Statement v(tr, "execute procedure VALORE_RECOSTEO(?, ?)");
                v.bindAll({arti, arti});
                v.execute();
            });
        }
    };
    clerk(c, 21, "T4", primero);
    clerk(c, 22, "T4", segundo);

    QString falla;
    std::mutex m;
    auto hilo = [&](int tipo, const QList<QList<Linea>> &docs) {
        try {
            db::Connection otra(QStringLiteral("clerk%1").arg(tipo));
            otra.params() = c.params();
            otra.open();
            clerk(otra, tipo, "T1", docs);
        } catch (const std::exception &e) {
            std::lock_guard<std::mutex> l(m);
            falla = QString::fromUtf8(e.what());
        }
    };
    std::thread a(hilo, 21, primero), b(hilo, 22, segundo);
    a.join();
    b.join();
    EXPECT_TRUE(falla.isEmpty()) << falla.toStdString();
    EXPECT_EQ(notas("T1"), 0);
    EXPECT_EQ(estado_costos(c, "T1"), estado_costos(c, "T4"));
    EXPECT_EQ(cierres(c, "T1"), cierres(c, "T4"));
    EXPECT_EQ(lecturas(usuario, "T1"), lecturas(usuario, "T4"));
    EXPECT_EQ(numero("select SAAR_CANT from SALDOS_ARTICULO where ARTI_COD = 'T1'"),
              numero("select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where ARTI_COD = 'T1' and MVAR_ANULADO = 'N'"));
}


// What the engine counts for the transaction `tr` so far: rows read (in order and through an index)
// and rows updated.
struct Cuentas {
    qint64 lecturas = 0, actualizaciones = 0;
};
Cuentas cuentas_de(db::Transaction &tr)
{
    db::Statement s(tr, "select r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS, r.MON$RECORD_UPDATES from MON$TRANSACTIONS t "
                        "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$STAT_ID where t.MON$TRANSACTION_ID = current_transaction");
    s.execute();
    Cuentas k;
    if (s.fetch()) {
        k.lecturas = s.value(0).toLongLong();
        k.actualizaciones = s.value(1).toLongLong();
    }
    return k;
}

// What a document's save runs after its commit for its noted items (documentos::valore_recosteo): each
// item valued by a call of its own, in code order, in one transaction; answers what the engine counted.
Cuentas valore_como_el_documento(db::Connection &con, const QStringList &articulos)
{
    db::Transaction tr(con);
    db::Statement v(tr, "execute procedure VALORE_RECOSTEO(?, ?)");
    for (const QString &a : articulos) {
        v.bindAll({a, a});
        v.execute();
    }
    const Cuentas k = cuentas_de(tr);
    tr.commit();
    return k;
}

// A document of back-dated lines over many items values each item reading that item's note and rows
// only: the rows the engine reads for the valuation grow as the lines, so four times the lines read
// about four times the rows (each call reading every note of the document made it grow with the
// square of the lines: 4 times the lines read over 9 times the rows here).
TEST_F(RecosteoTest, ADocumentsValuationReadsInProportionToItsLines)
{
    auto documento_de = [&](int id, int n) {
        QStringList articulos;
        for (int i = 0; i < n; ++i)
            articulos << QStringLiteral("V%1%2").arg(id).arg(i, 3, 10, QLatin1Char('0'));
        for (const QString &a : articulos) {
            articulo(a);
            grabe(11, 900 + id, 1, a, "01", kInicio.addDays(60), D("10"), qd(D("100")));
        }
        db::Transaction tr(c);
        db::Statement d(tr, "execute procedure DIFIERA_RECOSTEO");
        d.execute();
        db::Statement s(tr, "execute procedure GRABE_MOVIMIENTO(11, ?, ?, ?, '01', null, null, null, ?, 5, 120, null, 'C')");
        int item = 0;
        for (const QString &a : articulos) {
            s.bindAll({950 + id, ++item, a, kInicio.addDays(5)});
            s.execute();
        }
        tr.commit();
        return articulos;
    };
    const QStringList pocos = documento_de(1, 25);
    ASSERT_EQ(numero("select count(*) from RECOSTEO_PENDIENTE"), D("25"));
    const Cuentas a = valore_como_el_documento(c, pocos);
    const QStringList muchos = documento_de(2, 100);
    ASSERT_EQ(numero("select count(*) from RECOSTEO_PENDIENTE"), D("100"));
    const Cuentas b = valore_como_el_documento(c, muchos);
    EXPECT_EQ(numero("select count(*) from RECOSTEO_PENDIENTE"), D("0"));
    ASSERT_GT(a.lecturas, 0);
    const double razon = double(b.lecturas) / double(a.lecturas);
    EXPECT_LE(razon, 4.4) << a.lecturas << " rows read for 25 lines, " << b.lecturas << " for 100";
    // And each item ends as valued at the commit.
    for (const QString &x : {pocos.first(), muchos.last()})
        EXPECT_EQ(numero("select SAAR_VALOR from SALDOS_ARTICULO where ARTI_COD = ?", {x}), D("1600"));
}

// A document's back-dated lines of one item in several closed months move each of the lot's quantity
// closings and each of the item's cost closings once: valuing them writes as many rows as lines of the
// same quantities in fewer months, and no more than the closings from the first month on. A month
// that had no closing gets one.
TEST_F(RecosteoTest, ABackDatedDocumentRewritesEachClosingOnce)
{
    ASSERT_GE(cierre(), QDate(2026, 5, 31));
    // The same history for both items: rows in January, February, April and May.
    for (const char *arti : {"T1", "T4"}) {
        grabe(11, 1, 1, arti, "01", kInicio.addDays(1), D("100"), qd(D("100")));
        for (int m : {1, 3, 4})
            grabe(12, m, 1, arti, "01", kInicio.addMonths(m).addDays(14), D("-5"));
    }
    // January, February and March; January and March.
    documento(c, 11, 7, "T1", {{5, "1", "90"}, {40, "1", "95"}, {68, "1", "80"}}, true);
    documento(c, 11, 7, "T4", {{5, "2", "92.5"}, {68, "1", "80"}}, true);
    ASSERT_EQ(numero("select count(*) from CIERRE_PENDIENTE where ARTI_COD = 'T1'"), D("3"));
    const Cuentas t1 = valore_como_el_documento(c, {"T1"});
    const Cuentas t4 = valore_como_el_documento(c, {"T4"});
    EXPECT_EQ(t1.actualizaciones, t4.actualizaciones);
    // The lot's four quantity closings and the item's four cost closings that were there (March's
    // are new), and the item's balance row (held first, then written).
    EXPECT_LE(t1.actualizaciones, 4 + 4 + 2);
    // Every closing is the sum of its lot's rows up to its month, March's included.
    EXPECT_EQ(numero("select count(*) from SALDOS_PERIODO p where ARTI_COD in ('T1', 'T4') and SAPE_CANT <> "
                     "(select coalesce(sum(m.MVAR_CANT), 0) from MOVIMIENTO_ARTICULO m where m.ARTI_COD = p.ARTI_COD and "
                     "m.BODE_COD = p.BODE_COD and m.MVAR_LOTE = p.LOTE_NRO and m.MVAR_FECHA <= p.SAPE_MES and m.MVAR_ANULADO = 'N')"),
              D("0"));
    for (const char *arti : {"T1", "T4"})
        EXPECT_EQ(numero("select count(*) from SALDOS_PERIODO where ARTI_COD = ?", {arti}), D("5")) << arti;
    EXPECT_EQ(cierres(c, "T1").mid(2), cierres(c, "T4").mid(2));
}

}  // namespace
