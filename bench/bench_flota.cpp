// The first packet of the driver and vehicle searches on a company of 100,000 third parties: what the
// user waits for between "&Buscar" and the first rows in the grid. Target: within 2x of a plain select
// of the same rows with the same filter.
//
// Both sides are read the way the search screens read them, through the program's database layer in a
// read-only transaction of their own, by turns: the project's side is the screen's own statement
// (Tfbusconductor::compone, Tfvehiculos::compone: picking, a common word anywhere in the name, the
// text bound) and its first packet of 1000 rows; the reference is a plain select of the same columns of
// the tables with the same condition on the same column and the same state filter, in the order the
// search gives its rows (by name), and its first 1000 rows: the same rows the user sees first. Beside
// it the plain select without an order, whose first 1000 rows are any 1000 of those found.
//
// The company is the demo company plus the generated third parties (one person in three a driver) and
// 30,000 vehicles owned by the businesses and driven by the drivers, made once under the build folder
// (bench-data/flota-<n>) and brought to the current schema when the scripts change; deleting the folder
// makes it again. VELQUOR_BENCH_TERCEROS_FLOTA changes the number (VELQUOR_BENCH_PEQUENA: 3,000),
// VELQUOR_BENCH_EMPRESA_FLOTA the folder.

#include "veredicto.h"
#include "comun.h"
#include "medida.h"
#include "parties/dmter.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "routesales/fleet/busconductor.h"
#include "routesales/fleet/vehiculos.h"
#include "shell/busqueda.h"
#include "shell/dm.h"

#include <QList>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

// Third parties as a company has them: one business for every two people, one person in three a
// driver, one in forty inactive; the vehicles belong to the businesses, one in twenty retired.
void genere_flota(const QString &ubicacion, int cuantos)
{
    db::Connection c(QStringLiteral("carga"));
    comun::cree_compania(ubicacion, c);
    const auto &apellidos = comun::kApellidos;
    const auto &nombres = comun::kNombres;
    const auto &marcas = comun::kMarcas;
    const char *const negocios[] = {"TRANSPORTES", "DISTRIBUIDORA", "LOGISTICA", "ACARREOS", "MUDANZAS"};
    comun::Azar azar(20261217);
    c.executeImmediate(QStringLiteral("alter trigger TERCEROS_AUDITORIA inactive"));
    db::Transaction tr(c);
    db::Statement t(tr, QStringLiteral(
        "insert into TERCEROS (TERC_NIT, TERC_DV, TERC_TIPOID, TERC_APELLIDO1, TERC_APELLIDO2, TERC_NOMBRE1, TERC_NOMBRE2, "
        "TERC_NOM, TERC_CONDUCTOR, TERC_ESTADO, TERC_DIR, CIUD_COD, TERC_CIU, PAIS_ID, TERC_TEL, TERC_CATEGORIA, TERC_USUARIO) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '05001', 'MEDELLIN', '169', ?, ?, 'ADMIN')"));
    const auto nulo = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    QStringList empresas, conductores;
    for (int i = 0; i < cuantos; ++i) {
        const bool empresa = i % 3 == 0;
        const QString nit = empresa ? QString::number(800000000 + qint64(i) * 7) : QString::number(1100000000 + qint64(i) * 13);
        QString a1, a2, n1, n2, nombre;
        if (empresa) {
            nombre = QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(negocios[azar.hasta(5)]),
                                                   QString::fromUtf8(marcas[azar.hasta(12)])).arg(i);
            empresas << nit;
        } else {
            a1 = QString::fromLatin1(apellidos[azar.hasta(21)]);
            a2 = QString::fromLatin1(apellidos[azar.hasta(21)]);
            n1 = QString::fromLatin1(nombres[azar.hasta(20)]);
            n2 = azar.hasta(2) ? QString::fromLatin1(nombres[azar.hasta(20)]) : QString();
            nombre = a1 + u' ' + a2 + u' ' + n1 + u' ' + n2;
        }
        const bool conductor = !empresa && i % 3 == 1;
        if (conductor)
            conductores << nit;
        t.bindAll({nit, QString::number(Tfdmter::dv(nit)), empresa ? QStringLiteral("J") : QStringLiteral("C"), nulo(a1),
                   nulo(a2), nulo(n1), nulo(n2), nombre.left(60), conductor ? QStringLiteral("S") : QStringLiteral("N"),
                   i % 40 == 1 ? QStringLiteral("N") : QStringLiteral("S"),
                   QStringLiteral("Calle %1 # %2-%3").arg(1 + azar.hasta(120)).arg(1 + azar.hasta(90)).arg(1 + azar.hasta(99)),
                   QStringLiteral("604 %1").arg(2000000 + azar.hasta(7999999)),
                   conductor ? QVariant(QStringLiteral("C%1").arg(1 + azar.hasta(3))) : QVariant()});
        t.execute();
    }
    db::Statement v(tr, QStringLiteral(
        "insert into VEHICULOS (VEHI_COD, TERC_NIT, VEHI_NUMERO, VEHI_TIPO, VEHI_CONDUCTOR, VEHI_CAPACIDAD, VEHI_ACTIVO) "
        "values (?, ?, ?, ?, ?, ?, ?)"));
    const int vehiculos = qMax(300, cuantos * 3 / 10);
    for (int i = 0; i < vehiculos && !empresas.isEmpty() && !conductores.isEmpty(); ++i) {
        const QString placa = QStringLiteral("%1%2%3%4")
                                  .arg(QChar(u'A' + azar.hasta(26)))
                                  .arg(QChar(u'A' + azar.hasta(26)))
                                  .arg(QChar(u'A' + i % 26))
                                  .arg(i, 5, 10, QLatin1Char('0'));
        v.bindAll({placa, empresas[azar.hasta(int(empresas.size()))], QString::number(i), 1 + azar.hasta(3),
                   conductores[azar.hasta(int(conductores.size()))], 1000 + azar.hasta(9000),
                   i % 20 == 3 ? QStringLiteral("N") : QStringLiteral("S")});
        v.execute();
    }
    tr.commit();
    c.executeImmediate(QStringLiteral("alter trigger TERCEROS_AUDITORIA active"));
    c.close();
}

QString preparada()
{
    int cuantos = qEnvironmentVariableIntValue("VELQUOR_BENCH_TERCEROS_FLOTA");
    if (cuantos <= 0)
        cuantos = qEnvironmentVariableIsSet("VELQUOR_BENCH_PEQUENA") ? 3000 : 100000;
    QString ubicacion = qEnvironmentVariable("VELQUOR_BENCH_EMPRESA_FLOTA");
    if (ubicacion.isEmpty())
        ubicacion = QStringLiteral(VELQUOR_BINARY_DIR "/bench-data/flota-%1").arg(cuantos);
    return comun::compania_guardada(ubicacion, QStringLiteral("%1 third parties with drivers and vehicles").arg(cuantos),
                                    [&] { genere_flota(ubicacion, cuantos); });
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

struct Figura {
    std::string nombre;
    std::vector<double> propio, ref, ordenada;
};
std::vector<Figura> &figuras()
{
    static std::vector<Figura> f;
    return f;
}

// The first `n` rows of a prepared statement: execute, fetch, close. Answers the rows read.
int primeras(db::Statement &s, int n)
{
    s.execute();
    int filas = 0;
    while (filas < n && s.fetch())
        ++filas;
    s.closeCursor();
    return filas;
}

// One search against its plain select: `propio` the screen's statement with its values bound as :P1..;
// `plana` the plain select (one "?", the pattern) and `orden` what orders it as the search does.
void mida(benchmark::State &state, const char *nombre, const QString &sql, const QVariantList &valores, const QString &plana,
          const QString &orden, const QVariant &patron)
{
    Entorno &e = entorno();
    figuras().push_back({nombre, {}, {}, {}});
    Figura &f = figuras().back();
    db::Transaction tr(e.dm.Velquor, db::Transaction::ReadOnly);
    db::Statement propio(tr, sql);
    for (int i = 0; i < valores.size(); ++i)
        propio.bind(QStringLiteral("P%1").arg(i + 1), valores[i]);
    db::Statement ref(tr, plana);
    ref.bind(0, patron);
    db::Statement refOrdenada(tr, plana + QStringLiteral(" order by ") + orden);
    refOrdenada.bind(0, patron);
    int filasPropio = 0, filasRef = 0, filasOrdenada = 0;
    int vuelta = 0;
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(vuelta++, {
            [&] { return cronometre([&] { filasPropio = primeras(propio, 1000); }); },
            [&] { return cronometre([&] { filasRef = primeras(ref, 1000); }); },
            [&] { return cronometre([&] { filasOrdenada = primeras(refOrdenada, 1000); }); },
        });
        state.SetIterationTime(t[0]);
        f.propio.push_back(t[0]);
        f.ref.push_back(t[1]);
        f.ordenada.push_back(t[2]);
    }
    state.counters["project ms"] = mediana(f.propio) * 1e3;
    state.counters["reference ms"] = mediana(f.ref) * 1e3;
    state.counters["ordered ms"] = mediana(f.ordenada) * 1e3;
    if (filasPropio != filasRef || filasPropio != filasOrdenada)
        state.SkipWithError("the search and the plain select found a different number of rows");
    state.counters["rows"] = filasPropio;
}

void BM_Conductores(benchmark::State &state, const char *texto, const char *nombre)
{
    const Tfbusconductor::Consulta q = Tfbusconductor::compone(true, 1, QString::fromUtf8(texto), true);
    const busqueda::Condicion cond =
        busqueda::condicion(QStringLiteral("TERC_NOM"), QString::fromUtf8(texto), busqueda::Posicion::Cualquiera);
    const QString plana = QStringLiteral(
        "select TERC_NIT, TERC_NOM, TERC_CIU, TERC_TEL, TERC_DIR, TERC_CONTACTO, TERC_ESTADO from TERCEROS "
        "where TERC_CONDUCTOR = 'S' and TERC_ESTADO = 'S' and TERC_NOM collate WIN1252_CI_AI like ? escape '\\'");
    mida(state, nombre, q.sql, q.valores, plana, QStringLiteral("TERC_NOM collate WIN1252_CI_AI"), cond.valor);
}

void BM_Vehiculos(benchmark::State &state, const char *texto, const char *nombre)
{
    const Tfvehiculos::Consulta q = Tfvehiculos::compone(true, 2, QString::fromUtf8(texto), true, 0, QString());
    const busqueda::Condicion cond =
        busqueda::condicion(QStringLiteral("TERC_NOM"), QString::fromUtf8(texto), busqueda::Posicion::Cualquiera);
    const QString plana = QStringLiteral(
        "select V.VEHI_COD, V.TERC_NIT, P.TERC_NOM, V.VEHI_NUMERO, T.TICH_NOM, V.VEHI_ACTIVO, V.VEHI_TIPO, C.TERC_NOM "
        "from VEHICULOS V join TERCEROS P on P.TERC_NIT = V.TERC_NIT "
        "left join TIPO_VEHICULO T on T.TIVH_COD = V.VEHI_TIPO left join TERCEROS C on C.TERC_NIT = V.VEHI_CONDUCTOR "
        "where V.VEHI_ACTIVO = 'S' and P.TERC_NOM collate WIN1252_CI_AI like ? escape '\\'");
    mida(state, nombre, q.sql, q.valores, plana, QStringLiteral("P.TERC_NOM collate WIN1252_CI_AI, V.VEHI_COD"), cond.valor);
}

BENCHMARK_CAPTURE(BM_Conductores, apellido_comun, "gomez", "drivers, a common surname (gomez)")
    ->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Conductores, nombre_comun, "maria", "drivers, a common name (maria)")
    ->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Vehiculos, propietario_comun, "transportes", "vehicles, a common owner's word (transportes)")
    ->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Vehiculos, marca_comun, "andina", "vehicles, a common owner's name (andina)")
    ->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void imprima_resumen()
{
    std::printf("\nDriver and vehicle searches, first packet of 1000:\n");
    for (const Figura &f : figuras()) {
        const double p = mediana(f.propio) * 1e3, r = mediana(f.ref) * 1e3, o = mediana(f.ordenada) * 1e3;
        veredicto::razon(f.nombre, p, "plain select, same filter and order", o, 2.0);
        std::printf("    (the plain select without an order %.2f ms, ratio %.2f)\n", r, r > 0 ? p / r : 0.0);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    return comun::principal(argc, argv, [] {
        imprima_resumen();
        g_entorno.reset();
    });
}
