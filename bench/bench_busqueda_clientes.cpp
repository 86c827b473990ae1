// The customer search's first packet on a company of 100,000 customers: what the user waits for
// between "&Buscar" and the first rows in the grid. Target: within 2.5x of a plain select of the
// customers with the same filter.
//
// Both sides are read the way the search screen reads them, through the program's database layer in a
// read-only transaction of their own, by turns: the project's side is the screen's own statement
// (Tfbuscclie::compone: BUSQUEDA_CLIENTES with the words bound, in browse mode) and its first packet of
// 1000 rows; the reference is a plain select of TERCEROS joined with CLIENTES with the same words on
// the same column, the same state filter and no order, and its first 1000 rows; beside it the same
// plain select ordered by the column searched (the order the search gives its rows in). Words: a common one
// on the name (found in about a third of the customers), two common words with any of them, and a
// common word on the NIT.
//
// The company is the demo company plus the generated customers, made once under the build folder
// (bench-data/clientes-<n>) and brought to the current schema when the scripts change; deleting the
// folder makes it again. VELQUOR_BENCH_CLIENTES changes the number (VELQUOR_BENCH_PEQUENA: 3,000),
// VELQUOR_BENCH_EMPRESA_CLIENTES the folder.

#include "veredicto.h"
#include "comun.h"
#include "medida.h"
#include "parties/buscclie.h"
#include "parties/dmter.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"

#include <QDate>
#include <QList>
#include <QPair>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

// Customers as a company has them: two people for each business, spread over the demo's districts,
// zones, channels, portfolio groups, sellers and branches; one in forty inactive, one in thirty "do
// not sell".
void genere_clientes(const QString &ubicacion, int cuantos)
{
    db::Connection c(QStringLiteral("carga"));
    comun::cree_compania(ubicacion, c);
    const auto &apellidos = comun::kApellidos;
    const auto &nombres = comun::kNombres;
    const char *const negocios[] = {"TIENDA",      "DISTRIBUIDORA", "FERRETERIA", "DROGUERIA", "SUPERMERCADO",
                                    "MINIMERCADO", "PANADERIA",     "RESTAURANTE", "HOTEL",    "CAFETERIA"};
    const auto &marcas = comun::kMarcas;
    const char *const ciudades[][2] = {{"05001", "MEDELLIN"}, {"11001", "BOGOTA D.C."}, {"76001", "CALI"},
                                       {"05360", "ITAGUI"},   {"05266", "ENVIGADO"},   {"05088", "BELLO"}};
    // The demo's classification, as its catalogues have it.
    QList<QPair<QString, QString>> zonas;
    for (const db::Row &r : c.select(QStringLiteral("select ZONA_ID, SUBZ_COD from SUBZONA")))
        zonas << qMakePair(r.text(0), r.text(1));
    QList<QPair<int, int>> canales;
    for (const db::Row &r : c.select(QStringLiteral("select CANA_COD, SUBC_COD from SUBCANAL")))
        canales << qMakePair(r.value(0).toInt(), r.value(1).toInt());
    QList<int> grupos;
    for (const db::Row &r : c.select(QStringLiteral("select GRCA_COD from GRUPO_CARTERA")))
        grupos << r.value(0).toInt();
    comun::Azar azar(20261213);
    c.executeImmediate(QStringLiteral("alter trigger TERCEROS_AUDITORIA inactive"));
    db::Transaction tr(c);
    db::Statement t(tr, QStringLiteral(
        "insert into TERCEROS (TERC_NIT, TERC_DV, TERC_TIPOID, TERC_APELLIDO1, TERC_APELLIDO2, TERC_NOMBRE1, TERC_NOMBRE2, "
        "TERC_NOM, TERC_CLIE, TERC_ESTADO, TERC_DIR, CIUD_COD, TERC_CIU, PAIS_ID, TERC_TEL, TERC_CEL, TERC_CONTACTO, "
        "TERC_USUARIO) values (?, ?, ?, ?, ?, ?, ?, ?, 'S', 'S', ?, ?, ?, '169', ?, ?, ?, 'ADMIN')"));
    db::Statement cl(tr, QStringLiteral(
        "insert into CLIENTES (TERC_NIT, CLIE_COD, CLIE_ESTADO, VEND_COD, COBR_COD, CLIE_CUPO, ZONA_ID, SUBZ_COD, "
        "CLIE_CANAL, CLIE_SUBCANAL, GRCA_COD, SUCU_ID, CLIE_ULTVTA, CLIE_BARRIO, CLIE_RTEFTE, CLIE_RTEIVA, CLIE_RTEICA) "
        "values (?, ?, ?, ?, 1, 2000000, ?, ?, ?, ?, ?, ?, ?, ?, 2.5, 15, 0.7)"));
    const auto nulo = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    for (int i = 0; i < cuantos; ++i) {
        const bool empresa = i % 3 == 0;
        const QString nit = empresa ? QString::number(800000000 + qint64(i) * 7) : QString::number(1100000000 + qint64(i) * 13);
        QString a1, a2, n1, n2, nombre, contacto;
        if (empresa) {
            nombre = QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(negocios[azar.hasta(10)]),
                                                   QString::fromUtf8(marcas[azar.hasta(12)])).arg(i);
            contacto = QString::fromLatin1(nombres[azar.hasta(20)]) + u' ' + QString::fromLatin1(apellidos[azar.hasta(21)]);
        } else {
            a1 = QString::fromLatin1(apellidos[azar.hasta(21)]);
            a2 = QString::fromLatin1(apellidos[azar.hasta(21)]);
            n1 = QString::fromLatin1(nombres[azar.hasta(20)]);
            n2 = azar.hasta(2) ? QString::fromLatin1(nombres[azar.hasta(20)]) : QString();
            nombre = (a1 + u' ' + a2 + u' ' + n1 + u' ' + n2).trimmed();
            contacto = QStringLiteral("TIENDA ") + QString::fromLatin1(nombres[azar.hasta(20)]);
        }
        const int ciudad = azar.hasta(6);
        t.bindAll({nit, QString::number(Tfdmter::dv(nit)), empresa ? QStringLiteral("J") : QStringLiteral("C"), nulo(a1),
                   nulo(a2), nulo(n1), nulo(n2), nombre,
                   QStringLiteral("Calle %1 # %2-%3").arg(1 + azar.hasta(120)).arg(1 + azar.hasta(90)).arg(1 + azar.hasta(99)),
                   QString::fromLatin1(ciudades[ciudad][0]), QString::fromLatin1(ciudades[ciudad][1]),
                   QStringLiteral("604 %1").arg(2000000 + azar.hasta(7999999)),
                   QStringLiteral("3%1").arg(100000000 + azar.hasta(99999999)), contacto});
        t.execute();
        const auto zona = zonas.isEmpty() ? qMakePair(QString(), QString()) : zonas[azar.hasta(int(zonas.size()))];
        const auto canal = canales.isEmpty() ? qMakePair(0, 0) : canales[azar.hasta(int(canales.size()))];
        cl.bindAll({nit, QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')),
                    i % 40 == 1 ? QStringLiteral("I") : i % 30 == 2 ? QStringLiteral("N") : QStringLiteral("A"),
                    1 + azar.hasta(3), nulo(zona.first), nulo(zona.second), canales.isEmpty() ? QVariant() : QVariant(canal.first),
                    canales.isEmpty() ? QVariant() : QVariant(canal.second),
                    grupos.isEmpty() ? QVariant() : QVariant(grupos[azar.hasta(int(grupos.size()))]), 1 + azar.hasta(2),
                    QDate(2026, 1, 1).addDays(azar.hasta(340)), QStringLiteral("BARRIO %1").arg(azar.hasta(200))});
        cl.execute();
    }
    tr.commit();
    c.executeImmediate(QStringLiteral("alter trigger TERCEROS_AUDITORIA active"));
    c.close();
}

QString preparada()
{
    int cuantos = qEnvironmentVariableIntValue("VELQUOR_BENCH_CLIENTES");
    if (cuantos <= 0)
        cuantos = qEnvironmentVariableIsSet("VELQUOR_BENCH_PEQUENA") ? 3000 : 100000;
    QString ubicacion = qEnvironmentVariable("VELQUOR_BENCH_EMPRESA_CLIENTES");
    if (ubicacion.isEmpty())
        ubicacion = QStringLiteral(VELQUOR_BINARY_DIR "/bench-data/clientes-%1").arg(cuantos);
    return comun::compania_guardada(ubicacion, QStringLiteral("%1 customers").arg(cuantos),
                                    [&] { genere_clientes(ubicacion, cuantos); });
}

// What the plain select compares, by "Buscar en:" column: the same columns the procedure compares.
const char *const kComparaPlana[] = {"t.TERC_NIT collate WIN1252_CI_AI", "t.TERC_NOM collate WIN1252_CI_AI",
                                     "coalesce(t.TERC_CONTACTO, '') collate WIN1252_CI_AI",
                                     "coalesce(c.CLIE_COD, '') collate WIN1252_CI_AI"};

struct Entorno {
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    Entorno()
    {
        ui::setDialogs(&dialogs);
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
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

void BM_PrimerPaquete(benchmark::State &state, const char *texto, int columna, const char *nombre)
{
    Entorno &e = entorno();
    figuras().push_back({nombre, {}, {}, {}});
    Figura &f = figuras().back();
    const Tfbuscclie::Consulta q = Tfbuscclie::compone(false, 0, QString::fromUtf8(texto), false, columna, true);
    // The plain select: the same non-empty words on the same column, any of them, the same state.
    const QStringList palabras = Tfbuscclie::palabras(QString::fromUtf8(texto));
    QStringList condiciones;
    QVariantList valores;
    for (const QString &p : palabras)
        if (!p.isEmpty()) {
            condiciones << QString::fromLatin1(kComparaPlana[columna]) + QStringLiteral(" like cast(? as varchar(100)) escape '\\'");
            valores << p;
        }
    const QString plana =
        QStringLiteral("select t.TERC_NIT, c.CLIE_COD, t.TERC_NOM, t.TERC_CONTACTO, t.TERC_DIR, coalesce(c.CLIE_BARRIO, t.TERC_BARRIO), "
                       "t.TERC_CIU, t.TERC_TEL, t.TERC_CEL, c.SUCU_ID, c.ZONA_ID, c.SUBZ_COD, c.CLIE_CANAL, c.CLIE_SUBCANAL, "
                       "c.VEND_COD, c.COBR_COD, c.GRCA_COD, c.CLIE_ULTVTA, c.CLIE_ESTADO, c.CLIE_ANIV "
                       "from TERCEROS t join CLIENTES c on c.TERC_NIT = t.TERC_NIT where coalesce(c.CLIE_ESTADO, 'A') <> 'I'") +
        (condiciones.isEmpty() ? QString() : QStringLiteral(" and (") + condiciones.join(QStringLiteral(" or ")) + u')');
    // The same plain select in the order the search hands its rows (by the column searched): what
    // the first packet costs when it has to be the first rows of that order.
    const char *const orden[] = {"t.TERC_NIT", "t.TERC_NOM", "t.TERC_CONTACTO", "c.CLIE_COD"};
    const QString ordenada = plana + QStringLiteral(" order by ") + QString::fromLatin1(orden[columna]);
    db::Transaction tr(e.dm.Velquor, db::Transaction::ReadOnly);
    db::Statement propio(tr, q.sql);
    for (int i = 0; i < q.nombres.size(); ++i)
        propio.bind(q.nombres[i], q.valores[i]);
    db::Statement ref(tr, plana);
    ref.bindAll(valores);
    db::Statement refOrdenada(tr, ordenada);
    refOrdenada.bindAll(valores);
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
BENCHMARK_CAPTURE(BM_PrimerPaquete, nombre_comun, "gomez", 1, "name, a common word (gomez)")
    ->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrimerPaquete, dos_palabras, "tienda maria", 1, "name, two common words (tienda maria)")
    ->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrimerPaquete, nit_comun, "11", 0, "NIT, a common piece (11)")
    ->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void imprima_resumen()
{
    std::printf("\nCustomer search, first packet of 1000:\n");
    for (const Figura &f : figuras()) {
        const double p = mediana(f.propio) * 1e3, r = mediana(f.ref) * 1e3, o = mediana(f.ordenada) * 1e3;
        veredicto::razon(f.nombre, p, "plain select, same filter", r, 2.5);
        std::printf("    (the plain select in the column's order %.2f ms, ratio %.2f)\n", o, o > 0 ? p / o : 0.0);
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
