// The reservations and orders reports on the large company (empresa_grande.h: 20,000 items, 10
// warehouses, 2 million ledger rows over 5 years): RESERVAS_ARTICULO and ORDENES_ARTICULO for the whole
// catalogue at the company's last day, one row per item, as the screens ask them (every range open,
// ordered by code), read to the last row through the program's database layer, against the raw
// reference measured by turns in the same run: a plain select of the same open document lines joined
// to their items (ARTICULO), read to its end. Target: 2 for each. The same with "Incluir detalle" (one
// row per line) is printed too.
//
// The company has no reservations or orders of its own: the setup writes, as their saves leave them
// (header and lines, the database reserving and ordering as they are written), reservations and orders
// whose lines fall on one item in three of the catalogue, ten lines a document, dated over the two
// months before the last day, in the warehouses in turn; they are taken away again at the end of the
// run (prefix "BREP" and "BORD").

#include "comun.h"
#include "empresa_grande.h"
#include "medida.h"
#include "veredicto.h"

#include "platform/db/database.h"
#include "support/location.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using comun::lea_todo;
using empresa_grande::kHasta;
using medida::mediana;

// The screens' statements with every range open (ordered by code without subtotals: the procedure's own order).
const char kReservas[] = "select * from RESERVAS_ARTICULO(?, ?)";
const char kOrdenes[] = "select * from ORDENES_ARTICULO(?, ?)";

// The open lines joined to their items: what any report of them reads at the least.
const char kLineasReserva[] =
    "select d.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD, a.ARTI_SUBM, d.RDSE_CANT, "
    "d.RSDE_LIBERAR, d.RSDE_FACTOR, r.PREF_PRE, r.RESE_NUMERO, r.RESE_FECHA, r.RESE_NOMTERC "
    "from RESERVAS r join RESERVAS_DETALLE d on d.RESE_ID = r.RESE_ID join ARTICULO a on a.ARTI_COD = d.ARTI_COD "
    "where r.RESE_ID > 0 and r.RESE_ANULADO = 'N' and r.RESE_LIBERADA = 'N' and d.RSDE_ANULADO = 'N' "
    "and d.RDSE_CANT > d.RSDE_LIBERAR";
const char kLineasOrden[] =
    "select d.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD, a.ARTI_SUBM, d.ORID_CANT, "
    "d.ORID_ENTREGAR, d.ORID_FACTOR, o.PREF_PRE, o.ORIN_NUMERO, o.ORIN_FECHA, o.ORIN_NOMTERC "
    "from ORDENES_INVENTARIO o join ORDENINVENTARIO_DETALLE d on d.ORIN_ID = o.ORIN_ID join ARTICULO a on a.ARTI_COD = d.ARTI_COD "
    "where o.ORIN_ID > 0 and o.ORIN_ANULADO = 'N' and d.ORID_ANULADO = 'N' and d.ORID_CANT > d.ORID_ENTREGAR";

// Reservations (TIPO 17) or orders (18) over one item in three, ten lines a document, written in one
// transaction by the owner.
QString documentos(bool reservas)
{
    const QString cabeza =
        reservas ? QStringLiteral("insert into RESERVAS (RESE_ID, TIDO_COD, PREF_PRE, RESE_NUMERO, RESE_FECHA, RESE_VENCE, BODE_COD, "
                                  "RESE_NOMTERC, RESE_CONC, RESE_ANULADO, RESE_USUARIO) values (:ID, 17, 'BREP', :NUMERO, :FECHA, null, "
                                  ":BODE, 'CLIENTE ' || :NUMERO, 'Reserva de carga', 'N', 'ADMIN');")
                 : QStringLiteral("insert into ORDENES_INVENTARIO (ORIN_ID, TIDO_COD, PREF_PRE, ORIN_NUMERO, ORIN_FECHA, ORIN_FECLLEGA, "
                                  "BODE_COD, ORIN_BODDES, ORIN_NOMTERC, ORIN_CONC, ORIN_ANULADO, ORIN_APROBADO, ORIN_USUARIO) values "
                                  "(:ID, 18, 'BORD', :NUMERO, :FECHA, :FECHA + 30, :BODE, :BODE, 'SEDE ' || :NUMERO, "
                                  "'Orden de carga', 'N', 'N', 'ADMIN');");
    const QString linea =
        reservas ? QStringLiteral("insert into RESERVAS_DETALLE (RESE_ID, RSDE_ITEM, RSDE_CODBAR, ARTI_COD, BODE_COD, RDSE_CANT, "
                                  "RSDE_UNIDAD, RSDE_FACTOR, RSDE_LIBERAR, RSDE_ANULADO) values (:ID, :ITEM, :ARTI, :ARTI, :BODE, "
                                  "1 + mod(:I, 7), :UNIDAD, 1, 0, 'N');")
                 : QStringLiteral("insert into ORDENINVENTARIO_DETALLE (ORIN_ID, ORID_ITEM, ORID_CODBAR, ARTI_COD, BODE_COD, ORID_CANT, "
                                  "ORID_UNIDAD, ORID_FACTOR, ORID_ENTREGAR, ORID_ANULADO) values (:ID, :ITEM, :ARTI, :ARTI, :BODE, "
                                  "2 + mod(:I, 9), :UNIDAD, 1, mod(:I, 2), 'N');");
    const QString tabla = reservas ? QStringLiteral("RESERVAS") : QStringLiteral("ORDENES_INVENTARIO");
    const QString id = reservas ? QStringLiteral("RESE_ID") : QStringLiteral("ORIN_ID");
    return QStringLiteral("execute block (HASTA date = ?) as "
                          "declare I integer = 0; declare N integer = 0; declare ID integer; declare ITEM integer = 0; "
                          "declare ARTI varchar(15); declare UNIDAD varchar(8); declare BODE char(2); declare FECHA date; "
                          "declare NUMERO varchar(6); declare BODEGAS integer; "
                          "begin "
                          "  BODEGAS = (select count(*) from BODEGA); "
                          "  ID = coalesce((select max(") +
           id + QStringLiteral(") from ") + tabla +
           QStringLiteral("), 0); "
                          "  for select ARTI_COD, ARTI_UNIDAD from ARTICULO order by ARTI_COD into :ARTI, :UNIDAD do "
                          "  begin "
                          "    I = I + 1; "
                          "    if (mod(I, 3) = 0) then "
                          "    begin "
                          "      if (mod(N, 10) = 0) then "
                          "      begin "
                          "        ID = ID + 1; ITEM = 0; "
                          "        NUMERO = lpad(cast(N / 10 + 1 as varchar(6)), 6, '0'); "
                          "        FECHA = HASTA - mod(N / 10, 60); "
                          "        select first 1 skip (mod(:N / 10, :BODEGAS)) BODE_COD from BODEGA order by BODE_COD into :BODE; ") +
           cabeza +
           QStringLiteral("      end "
                          "      N = N + 1; ITEM = ITEM + 1; ") +
           linea +
           QStringLiteral("    end "
                          "  end "
                          "end");
}

// The owner's attachment, the documents written when the company has none open, taken away at the end.
struct Documentos {
    db::Connection dueno{QStringLiteral("dueno")};
    int reservas = 0, ordenes = 0;   // open lines

    Documentos()
    {
        const empresa_grande::Compania g = empresa_grande::prepare();
        dueno.params().database = db::DatabaseLocation{g.location}.companyPath(g.op.compania);
        dueno.params().user = QStringLiteral("SYSDBA");
        empresa_grande::comoElPrograma(dueno.params());
        dueno.open();
        quite();
        for (const bool r : {true, false}) {
            db::Transaction tr(dueno);
            db::Statement s(tr, documentos(r));
            s.bindAll({kHasta});
            s.execute();
            tr.commit();
        }
        reservas = dueno.selectValue(QStringLiteral("select count(*) from (") + QString::fromLatin1(kLineasReserva) + u')').toInt();
        ordenes = dueno.selectValue(QStringLiteral("select count(*) from (") + QString::fromLatin1(kLineasOrden) + u')').toInt();
        std::fprintf(stderr, "open lines: %d of reservations, %d of orders\n", reservas, ordenes);
    }
    ~Documentos()
    {
        quite();
        dueno.close();
    }
    void quite()
    {
        dueno.execute(QStringLiteral("delete from RESERVAS where PREF_PRE = 'BREP'"));
        dueno.execute(QStringLiteral("delete from ORDENES_INVENTARIO where PREF_PRE = 'BORD'"));
    }
};

Documentos *g_documentos = nullptr;

struct Figura {
    std::string nombre, meta;
    double objetivo;
    std::vector<double> propio, ref;
    qint64 filas = 0, lineas = 0;
};

std::vector<Figura> &figuras()
{
    static std::vector<Figura> f;
    return f;
}

void mida(benchmark::State &state, const char *nombre, const char *meta, double objetivo, const char *reporte, const char *detalle,
          const char *referencia)
{
    if (!g_documentos)
        g_documentos = new Documentos;
    empresa_grande::Empresa &e = empresa_grande::empresa();
    figuras().push_back({nombre, meta, objetivo, {}, {}});
    Figura &f = figuras().back();
    int vuelta = 0;
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(
            vuelta++, {[&] {
                           return medida::cronometre([&] {
                               f.filas = lea_todo(e.c, QString::fromLatin1(reporte), {kHasta, QString::fromLatin1(detalle)});
                           });
                       },
                       [&] { return medida::cronometre([&] { f.lineas = lea_todo(e.c, QString::fromLatin1(referencia), {}); }); }});
        f.propio.push_back(t[0]);
        f.ref.push_back(t[1]);
        state.SetIterationTime(t[0]);
    }
    state.counters["rows"] = double(f.filas);
    state.counters["reference rows"] = double(f.lineas);
    state.counters["project ms"] = mediana(f.propio) * 1e3;
    state.counters["reference ms"] = mediana(f.ref) * 1e3;
    state.counters["ratio"] = mediana(f.propio) / std::max(mediana(f.ref), 1e-9);
    if (f.lineas == 0 || f.filas == 0)
        state.SkipWithError("no open lines to report");
}

void BM_Reservas(benchmark::State &state)
{
    mida(state, "reservations report, whole catalogue, by item", "<= 2", 2, kReservas, "N", kLineasReserva);
}
BENCHMARK(BM_Reservas)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
void BM_Ordenes(benchmark::State &state)
{
    mida(state, "orders report, whole catalogue, by item", "<= 2", 2, kOrdenes, "N", kLineasOrden);
}
BENCHMARK(BM_Ordenes)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
void BM_ReservasDetalle(benchmark::State &state)
{
    mida(state, "the reservations with the detail (a row per line)", "<= 2", 2, kReservas, "S", kLineasReserva);
}
BENCHMARK(BM_ReservasDetalle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
void BM_OrdenesDetalle(benchmark::State &state)
{
    mida(state, "the orders with the detail (a row per line)", "<= 2", 2, kOrdenes, "S", kLineasOrden);
}
BENCHMARK(BM_OrdenesDetalle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void imprimaResumen()
{
    if (!figuras().empty()) {
        std::printf("\nMedians, each report and the plain select of its open lines joined to ARTICULO, by turns in this run");
        if (g_documentos)
            std::printf(" (%d open reservation lines, %d open order lines)", g_documentos->reservas, g_documentos->ordenes);
        std::printf(":\n");
        for (const Figura &f : figuras()) {
            const double p = mediana(f.propio) * 1000, r = mediana(f.ref) * 1000;
            veredicto::razon(f.nombre + " (" + std::to_string(f.filas) + " rows)", p,
                             "plain select of its " + std::to_string(f.lineas) + " open lines joined to ARTICULO", r, f.objetivo);
        }
    }
    delete g_documentos;
    g_documentos = nullptr;
}

}  // namespace

int main(int argc, char **argv)
{
    return comun::principal(argc, argv, imprimaResumen);
}
