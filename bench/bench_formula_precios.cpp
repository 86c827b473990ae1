// One price list computed from another by the formula, over the whole catalogue of the large company
// (20,000 items), against a bare update of the same price rows.
//
// Measured by turns in one run (medida::turno), each step first equally often:
// - the project: the formula screen's F2 as it runs on the company (precios::aplique_formula): the
//   replication switches of the price lists read, turned off, FORMULA_PRECIOS from the base list into
//   the list to calculate over open ranges (every item), the switches put back, committed;
// - the reference: one statement that changes the price of every row of the list to calculate
//   (update ... set PRAR_FIJO = PRAR_FIJO + 1 where LIPR_COD = the list), committed.
// Target: the project at most 3 times the reference.
//
// The lists are the generator's, priced item by item as the catalogue was made: the base list holds a
// price for every item, and the list to calculate gets a row for each item it lacks before the first
// turn (outside the time). Each turn's formula uses another value, so every price really changes.
// VELQUOR_BENCH_EMPRESA names a copy of the large company to work on (never the original: the run
// writes prices and brings it to the current schema); VELQUOR_BENCH_PEQUENA: the small company, two
// turns.

#include "veredicto.h"
#include "empresa_grande.h"
#include "medida.h"

#include "items/operaciones_precios.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"

#include <QApplication>
#include <QString>
#include <QVariant>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kVueltas = 7;

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    db::useEmbeddedEngine();
    QApplication app(argc, argv);
    ui::RecordingDialogs dialogs;
    ui::setDialogs(&dialogs);

    const empresa_grande::Compania g = empresa_grande::prepare();
    const QString base = db::DatabaseLocation{g.location}.companyPath(QStringLiteral("001"));
    db::Connection programa(QStringLiteral("Velquor")), dueno(QStringLiteral("setup"));
    empresa_grande::conecte(base, programa, dueno);

    // The base list: the one with the most prices; the list to calculate: the next one.
    const QList<db::Row> listas = dueno.select(QStringLiteral(
        "select L.LIPR_COD, (select count(*) from PRECIOS_ARTICULO P where P.LIPR_COD = L.LIPR_COD and P.PRAR_FIJO is not null) "
        "from LISTA_PRECIOS L order by 2 desc, 1"));
    if (listas.size() < 2) {
        std::fprintf(stderr, "the company needs two price lists\n");
        return 1;
    }
    const int origen = listas.at(0).value(0).toInt();
    const int destino = listas.at(1).value(0).toInt();
    // Every item priced in the base list has its row in the list to calculate.
    dueno.execute(QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_MARGEN, PRAR_AUTO, PRAR_CANTMIN, "
                                 "PRAR_REDON) select ?, O.ARTI_COD, O.PRAR_FIJO, O.PRAR_MARGEN, 'N', 0, 2 from PRECIOS_ARTICULO O "
                                 "where O.LIPR_COD = ? and O.PRAR_FIJO is not null and not exists (select 1 from "
                                 "PRECIOS_ARTICULO D where D.LIPR_COD = ? and D.ARTI_COD = O.ARTI_COD)"),
                  {destino, origen, destino});
    // The switches as an installation with two other companies keeps them.
    dueno.execute(QStringLiteral("update or insert into REPLICACION_CONFIGURA (REPC_TIPO, REPC_COMPANIA, REPC_REPLICA) values "
                                 "(126, '002', 'S') matching (REPC_TIPO, REPC_COMPANIA)"));
    dueno.execute(QStringLiteral("update or insert into REPLICACION_CONFIGURA (REPC_TIPO, REPC_COMPANIA, REPC_REPLICA) values "
                                 "(126, '003', 'S') matching (REPC_TIPO, REPC_COMPANIA)"));
    const qint64 filas = dueno.selectValue(QStringLiteral("select count(*) from PRECIOS_ARTICULO where LIPR_COD = ?"), {destino}).toLongLong();
    const qint64 base_filas = listas.at(0).value(1).toLongLong();

    const int vueltas = empresa_grande::pequena() ? 2 : int(empresa_grande::entorno("VELQUOR_BENCH_VUELTAS", kVueltas));
    std::vector<double> proyecto, referencia;
    for (int v = 0; v < vueltas; ++v) {
        const std::vector<double> t = medida::turno(
            v, {[&] {
                    precios::Formula f;
                    f.origen = origen;
                    f.destino = destino;
                    f.operacion = QStringLiteral("*");
                    f.valor = *db::Decimal::parse(QStringLiteral("1.%1").arg(10 + v, 2, 10, QLatin1Char('0')));
                    f.decimales = 0;
                    f.iva = QStringLiteral("NO");
                    f.rangos.normalice();
                    return cronometre([&] { precios::aplique_formula(programa, f); });
                },
                [&] {
                    return cronometre([&] {
                        db::Transaction tr(programa);
                        db::Statement s(tr, QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = PRAR_FIJO + ? where LIPR_COD = ?"));
                        s.bindAll({v % 2 ? 1 : -1, destino});
                        s.execute();
                        tr.commit();
                    });
                }});
        proyecto.push_back(t[0]);
        referencia.push_back(t[1]);
    }
    if (dueno.selectValue(QStringLiteral("select count(*) from REPLICACION_CONFIGURA where REPC_TIPO = 126 and REPC_REPLICA <> 'S'")).toInt() != 0) {
        std::fprintf(stderr, "the formula left a replication switch off\n");
        return 1;
    }

    const double p = mediana(proyecto) * 1e3, r = mediana(referencia) * 1e3;
    std::printf("large company: list %d computed from list %d (%lld prices) over every item, %lld price rows, %d turns\n", destino,
                origen, base_filas, filas, vueltas);
    veredicto::razon("the formula screen's F2 on the company (switches off and back, FORMULA_PRECIOS), committed", p,
                     "one bare update of those " + std::to_string(filas) + " price rows, committed", r, 3);
    ui::setDialogs(nullptr);
    return veredicto::estado();
}
