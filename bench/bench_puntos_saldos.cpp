// The customers' points as the ledger screen, the redemption and the points report read them, on a
// company of 100,000 customers with five years of points. Targets: CONSULTA_PUNTOS_CLIENTE of the
// busiest customer within 2 ms whatever the length of its ledger (its balance is kept, never summed over
// its rows); REPORTE_PUNTOS over all customers within 2x one grouped sum of PUNTOS_CLIENTE by customer.
//
// Both sides are read through the program's database layer in a read-only transaction of their own, by
// turns: the procedure's one row against the plain sum of the busiest customer's rows (printed beside
// it), and every row of the report against every row of the grouped sum.
//
// The company is the demo company plus the generated customers, each with an entry every three to six
// weeks for five years and, one in three, a redemption every six months; the busiest has a movement
// every few hours (about 10,000 rows). The rows are loaded as the owner's bulk load writes them (the
// ledger's own triggers set aside) and the kept balances are then made from them in two grouped
// statements and each customer's months' expiry in one pass over them, as the triggers would have left
// them. Made once under the build folder
// (bench-data/puntos-<n>) and brought to the current schema when the scripts change; deleting the
// folder makes it again. VELQUOR_BENCH_PUNTOS changes the number (VELQUOR_BENCH_PEQUENA: 2,000),
// VELQUOR_BENCH_EMPRESA_PUNTOS the folder.

#include "comun.h"
#include "medida.h"
#include "veredicto.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

const char *const kDisparadores[] = {"PUNTOS_CLIENTE_BIUD"};

QString el_mas_activo() { return QStringLiteral("PT00000000"); }

void genere_puntos(const QString &ubicacion, int cuantos, int del_mas_activo)
{
    db::Connection c(QStringLiteral("carga"));
    comun::cree_compania(ubicacion, c);
    c.executeImmediate(QStringLiteral("alter trigger TERCEROS_AUDITORIA inactive"));
    {
        db::Transaction tr(c);
        db::Statement t(tr, QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_DV, TERC_TIPOID, TERC_NOM, TERC_CLIE, TERC_ESTADO, TERC_DIR, "
                                           "TERC_TEL, TERC_USUARIO) values (?, '1', 'C', ?, 'S', 'S', ?, ?, 'ADMIN')"));
        comun::Azar azar(20261217);
        for (int i = 0; i < cuantos; ++i) {
            t.bindAll({QStringLiteral("PT%1").arg(i, 8, 10, QLatin1Char('0')),
                       QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(comun::kApellidos[azar.hasta(21)]),
                                                       QString::fromUtf8(comun::kNombres[azar.hasta(20)])).arg(i),
                       QStringLiteral("Calle %1 # %2-%3").arg(1 + azar.hasta(120)).arg(1 + azar.hasta(90)).arg(1 + azar.hasta(99)),
                       QStringLiteral("604 %1").arg(2000000 + azar.hasta(7999999))});
            t.execute();
        }
        tr.commit();
    }
    c.executeImmediate(QStringLiteral("alter trigger TERCEROS_AUDITORIA active"));
    for (const char *d : kDisparadores)
        c.executeImmediate(QStringLiteral("alter trigger %1 inactive").arg(QString::fromLatin1(d)));
    // Five years of entries, and the redemptions; the busiest customer's rows on top.
    c.execute(QStringLiteral(
        "execute block (MAS integer = ?) as "
        "declare NIT varchar(20); declare K integer = 0; declare D date; declare DESDE date; declare I integer; "
        "begin "
        "  DESDE = dateadd(-1826 day to current_date); "
        "  for select TERC_NIT from TERCEROS where TERC_NIT starting with 'PT' order by TERC_NIT into :NIT do "
        "  begin "
        "    K = K + 1; D = DESDE + mod(K, 17); "
        "    while (D <= current_date) do "
        "    begin "
        "      insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR, PTCL_SALDO) "
        "        values (gen_id(GEN_PUNTOS_CLIENTE, 1), :NIT, :D, 31, :K, 1 + mod(:K + extract(day from :D), 40), 0, 0); "
        "      if (mod(K, 3) = 0 and mod(extract(month from D), 6) = 0 and extract(day from D) <= 21) then "
        "        insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR, PTCL_SALDO) "
        "          values (gen_id(GEN_PUNTOS_CLIENTE, 1), :NIT, :D, 81, :K, 0, 20, 0); "
        "      D = D + 21 + mod(K, 22); "
        "    end "
        "  end "
        "  I = 0; "
        "  while (I < MAS) do "
        "  begin "
        "    insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR, PTCL_SALDO) "
        "      values (gen_id(GEN_PUNTOS_CLIENTE, 1), 'PT00000000', dateadd(-(:I * 1826 / :MAS) day to current_date), 31, :I, 3, 0, 0); "
        "    I = I + 1; "
        "  end "
        "end"),
              {del_mas_activo});
    // The kept balances as the ledger's triggers leave them.
    c.execute(QStringLiteral("insert into PUNTOS_MES (PTME_CLASE, PTME_COD, PTME_MES, PTME_DB, PTME_CR, PTME_ULTIMA) "
                             "select 'C', PTCL_NIT, extract(year from PTCL_FECHA) * 100 + extract(month from PTCL_FECHA), "
                             "sum(PTCL_DB), sum(PTCL_CR), max(PTCL_FECHA) from PUNTOS_CLIENTE where PTCL_NIT starting with 'PT' "
                             "group by 2, 3"));
    c.execute(QStringLiteral("insert into PUNTOS_SALDO (PTSA_CLASE, PTSA_COD, PTSA_DB, PTSA_CR, PTSA_ULTIMA) "
                             "select 'C', PTCL_NIT, sum(PTCL_DB), sum(PTCL_CR), max(PTCL_FECHA) from PUNTOS_CLIENTE "
                             "where PTCL_NIT starting with 'PT' group by 2"));
    for (const char *d : kDisparadores)
        c.executeImmediate(QStringLiteral("alter trigger %1 active").arg(QString::fromLatin1(d)));
    // What each month would expire, worked out once per customer as its ledger's writes keep it.
    c.execute(QStringLiteral("execute block as declare COD varchar(20); begin "
                             "for select PTSA_COD from PUNTOS_SALDO where PTSA_CLASE = 'C' and PTSA_COD starting with 'PT' into :COD do "
                             "execute procedure PUNTOS_REHAGA_VENCE('C', :COD); end"));
    c.close();
}

QString preparada()
{
    const bool pequena = qEnvironmentVariableIsSet("VELQUOR_BENCH_PEQUENA");
    int cuantos = qEnvironmentVariableIntValue("VELQUOR_BENCH_PUNTOS");
    if (cuantos <= 0)
        cuantos = pequena ? 2000 : 100000;
    const int mas = pequena ? 2000 : 10000;
    QString ubicacion = qEnvironmentVariable("VELQUOR_BENCH_EMPRESA_PUNTOS");
    if (ubicacion.isEmpty())
        ubicacion = QStringLiteral(VELQUOR_BINARY_DIR "/bench-data/puntos-%1").arg(cuantos);
    return comun::compania_guardada(ubicacion, QStringLiteral("%1 customers with five years of points").arg(cuantos),
                                    [&] { genere_puntos(ubicacion, cuantos, mas); });
}

struct Entorno {
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    Entorno()
    {
        ui::setDialogs(&dialogs);
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("FACTURACION");
        dm.usuario_administrador = true;
        dm.prepare_conexion(dm.Velquor, preparada(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
    }
    ~Entorno()
    {
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }
};

std::unique_ptr<Entorno> g_entorno;
Entorno &entorno()
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    return *g_entorno;
}

std::vector<double> g_consulta, g_consulta_ref, g_reporte, g_reporte_ref;
qint64 g_filas_mas_activo = 0;

void BM_ConsultaDelMasActivo(benchmark::State &state)
{
    Entorno &e = entorno();
    const QVariantList params = {el_mas_activo(), QDate::currentDate()};
    g_filas_mas_activo = e.dm.Velquor.selectValue(QStringLiteral("select count(*) from PUNTOS_CLIENTE where PTCL_NIT = ?"), {el_mas_activo()})
                             .toLongLong();
    medida::por_turnos(
        state,
        [&] { comun::lea_todo(e.dm.Velquor, QStringLiteral("select PTACUM, PTVENCER from CONSULTA_PUNTOS_CLIENTE(0, ?, ?)"), params); },
        [&] {
            comun::lea_todo(e.dm.Velquor,
                            QStringLiteral("select sum(PTCL_DB - PTCL_CR) from PUNTOS_CLIENTE where PTCL_NIT = ? and PTCL_FECHA <= ?"), params);
        },
        g_consulta, g_consulta_ref);
    state.counters["ledger rows"] = double(g_filas_mas_activo);
}
BENCHMARK(BM_ConsultaDelMasActivo)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_ReporteDeTodos(benchmark::State &state)
{
    Entorno &e = entorno();
    qint64 filas = 0, grupos = 0;
    medida::por_turnos(
        state,
        [&] {
            filas = comun::lea_todo(e.dm.Velquor, QStringLiteral("select * from REPORTE_PUNTOS('0', 'zz', ?, 'N')"), {QDate::currentDate()});
        },
        [&] {
            grupos = comun::lea_todo(e.dm.Velquor,
                                     QStringLiteral("select PTCL_NIT, sum(PTCL_DB - PTCL_CR) from PUNTOS_CLIENTE group by PTCL_NIT"), {});
        },
        g_reporte, g_reporte_ref);
    state.counters["report rows"] = double(filas);
    state.counters["customers"] = double(grupos);
}
BENCHMARK(BM_ReporteDeTodos)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void imprima_resumen()
{
    std::printf("\nCustomers' points:\n");
    veredicto::tiempo("CONSULTA_PUNTOS_CLIENTE of the busiest customer (" + std::to_string(g_filas_mas_activo) + " ledger rows)",
                      mediana(g_consulta) * 1e3, 2.0, "sum of its ledger rows", mediana(g_consulta_ref) * 1e3);
    veredicto::razon("REPORTE_PUNTOS of every customer", mediana(g_reporte) * 1e3, "one grouped sum of PUNTOS_CLIENTE",
                     mediana(g_reporte_ref) * 1e3, 2.0);
}

}  // namespace

int main(int argc, char **argv)
{
    return comun::principal(argc, argv, [] {
        imprima_resumen();
        g_entorno.reset();
    });
}
