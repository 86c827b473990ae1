// The detailed chronological list of the inventory documents (REP_COMPROBANTES_INV, every kind, one row
// per line with the stock before it) for one month of the large company (empresa_grande.h), read to its
// last row as the screen reads it (its order included), against a raw reference read the same way in the
// same run, by turns (medida::turno): a UNION ALL select of the same document lines of the month (each
// kind's header joined to its lines and to the names the list shows), in the same order. Target 2.
//
// The generated company has its documents with their lines (velquor-db generate writes an entry's, an
// exit's, a transfer's and an adjustment's lines with their ledger rows).

#include "comun.h"
#include "empresa_grande.h"
#include "medida.h"
#include "veredicto.h"

#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "support/location.h"

#include <QApplication>
#include <QDate>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using comun::lea_todo;
using empresa_grande::kHasta;
using medida::cronometre;
using medida::mediana;

// The list as the screen asks it: every kind, with lines, no annulled, every branch, every prefix.
const char kLista[] = "select * from REP_COMPROBANTES_INV(255, 'S', ?, ?, '', 'N', 0, null, null, null) "
                      "order by FECHA, TIPO, PREF, NUMERO, ID, ITEM";

// The same lines, straight from the tables.
const char kUnion[] =
    "select * from ("
    "select 11 TIPO, h.ENTR_ID ID, h.PREF_PRE PREF, h.ENTR_NUMERO NUMERO, h.ENTR_FECHA FECHA, h.ENTR_CONC CONCEPTO, h.BODE_COD, "
    "bo.BODE_NOM, t.TERC_NOM, d.ENDE_ITEM ITEM, d.ARTI_COD, a.ARTI_DES, d.ENDE_CANT CANT, d.ENDE_COSTO COSTO, d.ENDE_TOTAL TOTAL "
    "from ENTRADAS h join ENTRADAS_DETALLE d on d.ENTR_ID = h.ENTR_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join TERCEROS t on t.TERC_NIT = h.TERC_NIT left join ARTICULO a on a.ARTI_COD = d.ARTI_COD "
    "where h.ENTR_FECHA between ? and ? and h.ENTR_ANULADO = 'N' "
    "union all select 12, h.SALI_ID, h.PREF_PRE, h.SALI_NUMERO, h.SALI_FECHA, h.SALI_CONC, h.BODE_COD, bo.BODE_NOM, t.TERC_NOM, "
    "d.SADE_ITEM, d.ARTI_COD, a.ARTI_DES, d.SADE_CANT, d.SADE_COSTO, d.SADE_TOTAL "
    "from SALIDAS h join SALIDAS_DETALLE d on d.SALI_ID = h.SALI_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join TERCEROS t on t.TERC_NIT = h.TERC_NIT left join ARTICULO a on a.ARTI_COD = d.ARTI_COD "
    "where h.SALI_FECHA between ? and ? and h.SALI_ANULADO = 'N' "
    "union all select 13, h.TRAN_ID, h.PREF_PRE, h.TRAN_NUMERO, h.TRAN_FECHA, h.TRAN_CONC, h.BODE_COD, bo.BODE_NOM, t.TERC_NOM, "
    "d.TRAS_ITEM, d.ARTI_COD, a.ARTI_DES, d.TRAS_CANT, d.TRAS_COSTO, d.TRAS_TOTAL "
    "from TRASFERENCIAS h join TRASFERENCIAS_DETALLE d on d.TRAN_ID = h.TRAN_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join TERCEROS t on t.TERC_NIT = h.TERC_NIT left join ARTICULO a on a.ARTI_COD = d.ARTI_COD "
    "where h.TRAN_FECHA between ? and ? and h.TRAN_ANULADO = 'N' "
    "union all select 14, h.AJUS_ID, h.PREF_PRE, h.AJUS_NUMERO, h.AJUS_FECHA, h.AJUS_CONC, h.BODE_COD, bo.BODE_NOM, null, "
    "d.AJUS_ITEM, d.ARTI_COD, a.ARTI_DES, d.AJUS_EXNUE, d.AJDE_COSTO, null "
    "from AJUSTES h join AJUSTES_DETALLE d on d.AJUS_ID = h.AJUS_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join ARTICULO a on a.ARTI_COD = d.ARTI_COD where h.AJUS_FECHA between ? and ? and h.AJUS_ANULADO = 'N' "
    "union all select 15, h.ENSA_ID, h.PREF_PRE, h.ENSA_NUMERO, h.ENSA_FECHA, h.ENSA_CONC, h.BODE_COD, bo.BODE_NOM, null, "
    "d.ESDE_ITEM, d.ARTI_COD, a.ARTI_DES, d.ESDE_CANT, d.ESDE_COSTO, d.ESDE_TOTAL "
    "from ENSAMBLES h join ENSAMBLES_DETALLE d on d.ENSA_ID = h.ENSA_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join ARTICULO a on a.ARTI_COD = d.ARTI_COD where h.ENSA_FECHA between ? and ? and h.ENSA_ANULADO = 'N' "
    "union all select 16, h.DESE_ID, h.PREF_PRE, h.DESE_NUMERO, h.DESE_FECHA, h.DESE_CONC, h.BODE_COD, bo.BODE_NOM, null, "
    "d.DESE_ITEM, d.ARTI_COD, a.ARTI_DES, d.DEDE_CANT, d.DEDE_COSTO, d.DEDE_TOTAL "
    "from DESENSAMBLES h join DESENSAMBLES_DETALLE d on d.DESE_ID = h.DESE_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join ARTICULO a on a.ARTI_COD = d.ARTI_COD where h.DESE_FECHA between ? and ? and h.DESE_ANULADO = 'N' "
    "union all select 17, h.RESE_ID, h.PREF_PRE, h.RESE_NUMERO, h.RESE_FECHA, h.RESE_CONC, h.BODE_COD, bo.BODE_NOM, h.RESE_NOMTERC, "
    "d.RSDE_ITEM, d.ARTI_COD, a.ARTI_DES, d.RDSE_CANT, null, null "
    "from RESERVAS h join RESERVAS_DETALLE d on d.RESE_ID = h.RESE_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join ARTICULO a on a.ARTI_COD = d.ARTI_COD where h.RESE_FECHA between ? and ? and h.RESE_ANULADO = 'N' "
    "union all select 18, h.ORIN_ID, h.PREF_PRE, h.ORIN_NUMERO, h.ORIN_FECHA, h.ORIN_CONC, h.BODE_COD, bo.BODE_NOM, h.ORIN_NOMTERC, "
    "d.ORID_ITEM, d.ARTI_COD, a.ARTI_DES, d.ORID_CANT, d.ORIN_COSTO, d.ORID_TOTAL "
    "from ORDENES_INVENTARIO h join ORDENINVENTARIO_DETALLE d on d.ORIN_ID = h.ORIN_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join ARTICULO a on a.ARTI_COD = d.ARTI_COD where h.ORIN_FECHA between ? and ? and h.ORIN_ANULADO = 'N'"
    ") order by FECHA, TIPO, PREF, NUMERO, ID, ITEM";

// The month before kHasta's, whole.
QDate mesAnterior() { return QDate(kHasta.year(), kHasta.month(), 1).addMonths(-1); }

struct Base {
    db::Connection c{QStringLiteral("Velquor")}, dueno{QStringLiteral("dueno")};

    Base()
    {
        const empresa_grande::Compania g = empresa_grande::prepare();
        empresa_grande::conecte(db::DatabaseLocation{g.location}.companyPath(g.op.compania), c, dueno);
    }
};

Base &base()
{
    static Base b;
    return b;
}

struct Figura {
    std::vector<double> propio, ref;
    qint64 filas = 0, filasRef = 0;
};

Figura &figura()
{
    static Figura f;
    return f;
}

void BM_ComprobantesMesDetalle(benchmark::State &state)
{
    Base &b = base();
    const QDate desde = mesAnterior(), hasta = desde.addMonths(1).addDays(-1);
    Figura &f = figura();
    QVariantList fechas;
    for (int i = 0; i < 8; ++i)
        fechas << desde << hasta;
    int vuelta = 0;
    const std::vector<std::function<double()>> pasos{
        [&] { return cronometre([&] { f.filas = lea_todo(b.c, QString::fromLatin1(kLista), {desde, hasta}); }); },
        [&] { return cronometre([&] { f.filasRef = lea_todo(b.c, QString::fromLatin1(kUnion), fechas); }); }};
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(vuelta++, pasos);
        f.propio.push_back(t[0]);
        f.ref.push_back(t[1]);
        state.SetIterationTime(t[0]);
    }
    state.counters["rows"] = double(f.filas);
    state.counters["reference rows"] = double(f.filasRef);
    state.counters["project ms"] = mediana(f.propio) * 1e3;
    state.counters["reference ms"] = mediana(f.ref) * 1e3;
    state.counters["ratio"] = mediana(f.propio) / std::max(mediana(f.ref), 1e-9);
}
BENCHMARK(BM_ComprobantesMesDetalle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void imprimaResumen()
{
    const Figura &f = figura();
    if (f.propio.empty())
        return;
    const double p = mediana(f.propio) * 1000, r = mediana(f.ref) * 1000;
    std::printf("\nMedians, measured by turns in this run:\n");
    veredicto::razon("detailed chronological list, every kind, last whole month (" + std::to_string(f.filas) + " rows)", p,
                     "UNION ALL select of the same lines (" + std::to_string(f.filasRef) + " rows)", r, 2);
}

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    isolateSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    imprimaResumen();
    benchmark::Shutdown();
    return veredicto::estado();
}
