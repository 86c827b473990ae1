#pragma once

// The stock ledger checked after documents wrote it through their own triggers: the rows of an item,
// what a document moved, and the ledger's invariants (balances are the sums of the rows that count,
// every row is valued as the weighted average replayed gives). Shared by the tests of the documents the
// suite's other modules register (sales, purchases).

#include "stock/fixture.h"
#include "stock/modelo.h"

#include <QStringList>

#include <map>
#include <vector>

class LibroDocumentoTest : public StockTest {
protected:
    using StockTest::StockTest;

    // The rows of an item in the ledger, as the valuation reads them.
    std::vector<modelo::Efecto> efectos(const QString &arti)
    {
        std::vector<modelo::Efecto> r;
        for (const db::Row &f : c.select(QStringLiteral("select MVAR_CONS, MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM, BODE_COD, MVAR_LOTE, MVAR_FECHA, "
                                                        "MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_COSTONIIF, MVAR_ANULADO "
                                                        "from MOVIMIENTO_ARTICULO where ARTI_COD = ?"),
                                         {arti})) {
            modelo::Efecto e;
            e.cons = f.value(0).toLongLong();
            e.tipo = f.value(1).toInt();
            e.id = f.value(2).toInt();
            e.item = f.value(3).toInt();
            e.arti = arti;
            e.bode = f.text(4).trimmed();
            e.lote = f.text(5).trimmed();
            e.fecha = f.value(6).toDate();
            e.cant = dv(f.value(7));
            e.costeo = f.text(8).isEmpty() ? 'P' : f.text(8).at(0).toLatin1();
            e.costo = dv(f.value(9));
            e.costoNiif = dv(f.value(10));
            e.anulado = f.text(11) == QLatin1String("S");
            r.push_back(e);
        }
        return r;
    }

    // The stock invariants of the items named: per item, warehouse and lot the balance is the sum of the
    // rows that count, the item's total too; every row is valued as the weighted average replayed gives,
    // and the item's state after its latest row is its balance row's.
    void verifiqueLibro(const QStringList &articulos)
    {
        for (const QString &arti : articulos) {
            SCOPED_TRACE(arti.toStdString());
            const std::vector<modelo::Efecto> filas = efectos(arti);
            std::map<QString, Decimal> bodega;
            std::map<std::pair<QString, QString>, Decimal> lote;
            Decimal total;
            for (const modelo::Efecto &e : filas) {
                bodega[e.bode];
                lote[{e.bode, e.lote}];
                if (e.anulado)
                    continue;
                bodega[e.bode] += e.cant;
                lote[{e.bode, e.lote}] += e.cant;
                total += e.cant;
            }
            for (const auto &[b, cant] : bodega)
                EXPECT_EQ(numero("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = ? and BODE_COD = ?", {arti, b}), cant) << b.toStdString();
            for (const auto &[k, cant] : lote)
                EXPECT_EQ(numero("select SALO_CANT from SALDOS_LOTE_TODOS where ARTI_COD = ? and BODE_COD = ? and LOTE_NRO = ?",
                                 {arti, k.first, k.second}),
                          cant)
                    << k.second.toStdString();
            EXPECT_EQ(numero("select SAAR_CANT from SALDOS_ARTICULO where ARTI_COD = ?", {arti}), total);
            modelo::Repaso r = modelo::repase(filas);
            int valoradas = 0;
            for (const db::Row &f : c.select("select CONS, COSTO, VALOR, VALORNIIF from MOVIMIENTO_VALORADO(?, null, null)", {arti})) {
                const qint64 cons = f.value(0).toLongLong();
                ASSERT_TRUE(r.filas.count(cons)) << cons;
                EXPECT_EQ(dv(f.value(1)), r.filas[cons].costo) << cons;
                EXPECT_EQ(dv(f.value(2)), r.filas[cons].valor) << cons;
                EXPECT_EQ(dv(f.value(3)), r.filas[cons].valorNiif) << cons;
                ++valoradas;
            }
            EXPECT_EQ(valoradas, int(r.filas.size()));
            const modelo::Estado final = r.fechas.empty() ? modelo::Estado() : r.fechas.rbegin()->second;
            EXPECT_EQ(numero("select SAAR_VALOR from SALDOS_ARTICULO where ARTI_COD = ?", {arti}), final.valor);
        }
    }

    // The document's rows in the ledger that count: (item, quantity) summed.
    std::map<QString, Decimal> movido(int tipo, int documento)
    {
        std::map<QString, Decimal> r;
        for (const db::Row &f : c.select(QStringLiteral("select ARTI_COD, sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? "
                                                        "and MVAR_IDREF = ? and MVAR_ANULADO = 'N' group by 1"),
                                         {tipo, documento}))
            r[f.text(0).trimmed()] = dv(f.value(1));
        return r;
    }
};
