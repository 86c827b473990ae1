// What a document line waits for when the user types a NIT. Target: under 1 ms for the lookup of a
// third party (and for the lookups a purchase line makes of its supplier), on the demo company and
// on a company of 100,000 third parties.
//
// Every figure is measured by turns with its raw reference in the same run, on the same database and
// for the same NIT: the reference is a bare prepared select of TERCEROS by its key, run in a
// read-only transaction kept for it. The summary prints the project's median, the reference's
// median and their ratio.
//
// The large company is generated once under the build folder (bench-data/terceros-<n>: the demo
// company plus n generated third parties, a third of them customers and a tenth suppliers) and
// brought to the current schema when the scripts change; deleting the folder generates it again.
// VELQUOR_BENCH_TERCEROS changes the number, VELQUOR_BENCH_EMPRESA_TERCEROS the folder.

#include "comun.h"
#include "medida.h"
#include "parties/dmter.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "support/location.h"
#include "veredicto.h"

#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

// --- the large company ---------------------------------------------------------------------------

// The same company on every machine.
constexpr quint64 kSemilla = 20261212;

void genereTerceros(const QString &ubicacion, int cuantos)
{
    db::Connection c(QStringLiteral("carga"));
    comun::cree_compania(ubicacion, c);
    const auto &apellidos = comun::kApellidos;
    const auto &nombres = comun::kNombres;
    const char *const negocios[] = {"DISTRIBUIDORA", "COMERCIALIZADORA", "FERRETERIA", "DROGUERIA", "SUPERMERCADO",
                                    "TIENDA",        "INVERSIONES",      "LAVANDERIA", "RESTAURANTE", "HOTEL"};
    const auto &marcas = comun::kMarcas;
    const char *const ciudades[][2] = {{"05001", "MEDELLIN"}, {"11001", "BOGOTA D.C."}, {"76001", "CALI"},
                                       {"08001", "BARRANQUILLA"}, {"68001", "BUCARAMANGA"}, {"66001", "PEREIRA"},
                                       {"05360", "ITAGUI"}, {"13001", "CARTAGENA"}};
    comun::Azar azar(kSemilla);
    // The load is the owner's: the audit rows of a load are no one's changes.
    c.executeImmediate(QStringLiteral("alter trigger TERCEROS_AUDITORIA inactive"));
    db::Transaction tr(c);
    db::Statement t(tr, QStringLiteral(
        "insert into TERCEROS (TERC_NIT, TERC_DV, TERC_TIPOID, TERC_APELLIDO1, TERC_APELLIDO2, TERC_NOMBRE1, TERC_NOMBRE2, "
        "TERC_NOM, TERC_CLIE, TERC_PROV, TERC_ESTADO, TERC_DIR, CIUD_COD, TERC_CIU, PAIS_ID, TERC_TEL, TERC_USUARIO) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '169', ?, 'ADMIN')"));
    db::Statement cl(tr, QStringLiteral("insert into CLIENTES (TERC_NIT, CLIE_COD, CLIE_ESTADO, VEND_COD, COBR_COD, CLIE_CUPO, "
                                        "CLIE_RTEFTE, CLIE_RTEIVA, CLIE_RTEICA) values (?, ?, ?, ?, 1, 1000000, 2.5, 15, 0.7)"));
    db::Statement pr(tr, QStringLiteral("insert into PROVEEDORES (TERC_NIT, PROV_COD, GRPR_COD, PROV_SIMPLIFICADO, "
                                        "PROV_RETEFTE, PROV_RTEIVA, PROV_RTEICA, PROV_RTFTEBASE) values (?, ?, ?, ?, 2.5, 15, 0.7, 1065000)"));
    for (int i = 0; i < cuantos; ++i) {
        const bool empresa = i % 3 == 0;
        // Companies of nine digits from 700000000, people's identity numbers of ten from 1000000000.
        const QString nit = empresa ? QString::number(700000000 + qint64(i) * 7) : QString::number(1000000000 + qint64(i) * 13);
        QString a1, a2, n1, n2, nombre;
        if (empresa) {
            nombre = QStringLiteral("%1 %2 %3 S.A.S.")
                         .arg(QString::fromUtf8(negocios[azar.hasta(10)]), QString::fromUtf8(marcas[azar.hasta(12)]))
                         .arg(i);
        } else {
            a1 = QString::fromLatin1(apellidos[azar.hasta(21)]);
            a2 = QString::fromLatin1(apellidos[azar.hasta(21)]);
            n1 = QString::fromLatin1(nombres[azar.hasta(20)]);
            n2 = azar.hasta(2) ? QString::fromLatin1(nombres[azar.hasta(20)]) : QString();
            nombre = a1 + u' ' + a2 + u' ' + n1 + u' ' + n2;
        }
        const bool cliente = i % 3 != 2;
        const bool proveedor = i % 10 == 0;
        const int ciudad = azar.hasta(8);
        auto nulo = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        t.bindAll({nit, QString::number(Tfdmter::dv(nit)), empresa ? QStringLiteral("J") : QStringLiteral("C"), nulo(a1),
                   nulo(a2), nulo(n1), nulo(n2), nombre, cliente ? QStringLiteral("S") : QStringLiteral("N"),
                   proveedor ? QStringLiteral("S") : QStringLiteral("N"), i % 50 == 0 ? QStringLiteral("N") : QStringLiteral("S"),
                   QStringLiteral("Calle %1 # %2-%3").arg(1 + azar.hasta(120)).arg(1 + azar.hasta(90)).arg(1 + azar.hasta(99)),
                   QString::fromLatin1(ciudades[ciudad][0]), QString::fromLatin1(ciudades[ciudad][1]),
                   QStringLiteral("604 %1").arg(2000000 + azar.hasta(7999999))});
        t.execute();
        if (cliente) {
            cl.bindAll({nit, nit, i % 40 == 1 ? QStringLiteral("I") : QStringLiteral("A"), 1 + azar.hasta(3)});
            cl.execute();
        }
        if (proveedor) {
            pr.bindAll({nit, nit, i % 20 == 0 ? QStringLiteral("01") : QStringLiteral("02"),
                        i % 30 == 0 ? QStringLiteral("S") : QStringLiteral("N")});
            pr.execute();
        }
    }
    tr.commit();
    c.executeImmediate(QStringLiteral("alter trigger TERCEROS_AUDITORIA active"));
    c.close();
}

QString preparada()
{
    const int cuantos = qMax(1, qEnvironmentVariableIntValue("VELQUOR_BENCH_TERCEROS") > 0
                                    ? qEnvironmentVariableIntValue("VELQUOR_BENCH_TERCEROS")
                                    : 100000);
    QString ubicacion = qEnvironmentVariable("VELQUOR_BENCH_EMPRESA_TERCEROS");
    if (ubicacion.isEmpty())
        ubicacion = QStringLiteral(VELQUOR_BINARY_DIR "/bench-data/terceros-%1").arg(cuantos);
    return comun::compania_guardada(ubicacion, QStringLiteral("%1 third parties").arg(cuantos),
                                    [&] { genereTerceros(ubicacion, cuantos); });
}

// --- what is measured ----------------------------------------------------------------------------

// The program connected to one company: the main and third parties data modules as the program has
// them, and the raw reference on the same connection.
struct Empresa {
    Tfdm &dm;
    std::unique_ptr<Tfdmter> ter;
    std::vector<QString> nits;        // every third party, to ask about in turn
    std::vector<QString> proveedores; // every supplier
    std::unique_ptr<db::Transaction> trRef;
    std::unique_ptr<db::Statement> ref;
    std::unique_ptr<db::Statement> refProveedor;

    Empresa(Tfdm &modulo, const QString &base) : dm(modulo)
    {
        dm.cierre_conexiones();
        dm.prepare_conexion(dm.Velquor, base, QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        ter = std::make_unique<Tfdmter>();
        for (const db::Row &r : dm.Velquor.select(QStringLiteral("select TERC_NIT from TERCEROS")))
            nits.push_back(r.text(0));
        for (const db::Row &r : dm.Velquor.select(QStringLiteral("select TERC_NIT from PROVEEDORES")))
            proveedores.push_back(r.text(0));
        // Shuffled the same way every run: no two turns in a row ask about neighbouring keys.
        comun::Azar azar(kSemilla);
        for (std::size_t i = nits.size(); i > 1; --i)
            std::swap(nits[i - 1], nits[azar.hasta(int(i))]);
        trRef = std::make_unique<db::Transaction>(dm.Velquor, db::Transaction::ReadOnly);
        ref = std::make_unique<db::Statement>(*trRef, QStringLiteral("select TERC_NIT, TERC_NOM from TERCEROS where TERC_NIT = ?"));
        refProveedor = std::make_unique<db::Statement>(
            *trRef, QStringLiteral("select t.TERC_NIT, TERC_NOM, PROV_RETEFTE, PROV_RTEIVA, PROV_RTEICA, PROV_RTFTEBASE, "
                                   "PROV_SIMPLIFICADO, PROV_RTCREE from TERCEROS t join PROVEEDORES p on p.TERC_NIT = t.TERC_NIT "
                                   "where t.TERC_NIT = ?"));
    }
    ~Empresa()
    {
        ref.reset();
        refProveedor.reset();
        trRef.reset();
        ter.reset();
    }
    // The bare read of one row by key: execute, fetch, close.
    static QString lea(db::Statement &s, const QString &nit)
    {
        s.bindAll({nit});
        s.execute();
        QString nombre;
        if (s.fetch())
            nombre = s.row().text(1);
        s.closeCursor();
        return nombre;
    }
};

struct Entorno {
    std::unique_ptr<TestLocation> loc;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    std::unique_ptr<Empresa> demo, grande;

    Entorno()
    {
        ui::setDialogs(&dialogs);
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.usuario_administrador = true;
    }
    ~Entorno()
    {
        demo.reset();
        grande.reset();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }
    Empresa &empresa(bool deGrande)
    {
        std::unique_ptr<Empresa> &e = deGrande ? grande : demo;
        if (!e) {
            // One company connected at a time: the other lets its connection go.
            demo.reset();
            grande.reset();
            if (deGrande) {
                e = std::make_unique<Empresa>(dm, preparada());
            } else {
                loc = std::make_unique<TestLocation>();
                e = std::make_unique<Empresa>(dm, loc->companyPath());
            }
        }
        return *e;
    }
};

// Made on first use and taken down before the application object goes.
std::unique_ptr<Entorno> g_entorno;

Entorno &entorno()
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    return *g_entorno;
}

struct Figura {
    std::string nombre, referencia;
    std::vector<double> propio, ref;
};

std::vector<Figura> &figuras()
{
    static std::vector<Figura> f;
    return f;
}

Figura &figura(const std::string &nombre, const std::string &referencia)
{
    for (Figura &f : figuras())
        if (f.nombre == nombre)
            return f;
    figuras().push_back({nombre, referencia, {}, {}});
    return figuras().back();
}

// The name of a typed NIT (the lookup of every document: nom_tercero), against the bare select.
void BM_NombreTercero(benchmark::State &state, bool grande)
{
    Empresa &e = entorno().empresa(grande);
    Figura &f = figura(std::string("NIT typed on a document line: nom_tercero, ") + (grande ? "100,000 third parties" : "demo"),
                       "bare prepared select of TERCEROS by key");
    std::size_t i = 0;
    bool bien = true;
    for (auto _ : state) {
        const QString &nit = e.nits[i++ % e.nits.size()];
        QString nombre, nombreRef;
        // Each goes first every other turn: the second finds the key's pages warm.
        double propio = 0, ref = 0;
        if (i % 2) {
            propio = cronometre([&] { e.ter->nom_tercero(nit, nombre); });
            ref = cronometre([&] { nombreRef = Empresa::lea(*e.ref, nit); });
        } else {
            ref = cronometre([&] { nombreRef = Empresa::lea(*e.ref, nit); });
            propio = cronometre([&] { e.ter->nom_tercero(nit, nombre); });
        }
        // An inactive third party has no name for documents; the bare select reads it anyway.
        bien &= nombre.isEmpty() || nombre == nombreRef;
        state.SetIterationTime(propio);
        f.propio.push_back(propio);
        f.ref.push_back(ref);
    }
    if (!bien)
        state.SkipWithError("the lookup did not answer the name of the key");
    state.counters["project us"] = mediana(f.propio) * 1e6;
    state.counters["reference us"] = mediana(f.ref) * 1e6;
}
BENCHMARK_CAPTURE(BM_NombreTercero, demo, false)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NombreTercero, grande, true)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

// A purchase line's supplier: its name as a supplier and its withholdings, against the bare select
// of the supplier's row.
void BM_ProveedorLinea(benchmark::State &state, bool grande)
{
    Empresa &e = entorno().empresa(grande);
    Figura &f = figura(std::string("supplier of a purchase line: nombre_proveedor + valide_proveedor_ret, ") +
                           (grande ? "100,000 third parties" : "demo"),
                       "bare prepared select of the supplier row, twice");
    std::size_t i = 0;
    for (auto _ : state) {
        const QString &nit = e.proveedores[i++ % e.proveedores.size()];
        auto proyecto = [&] {
            QString nombre, simplificado;
            e.ter->nombre_proveedor(nit, nombre);
            db::Decimal a, b, c, d;
            e.ter->valide_proveedor_ret(nit, a, b, c, d, simplificado, nombre);
        };
        auto referencia = [&] {
            benchmark::DoNotOptimize(Empresa::lea(*e.refProveedor, nit));
            benchmark::DoNotOptimize(Empresa::lea(*e.refProveedor, nit));
        };
        double propio = 0, ref = 0;
        if (i % 2) {
            propio = cronometre(proyecto);
            ref = cronometre(referencia);
        } else {
            ref = cronometre(referencia);
            propio = cronometre(proyecto);
        }
        state.SetIterationTime(propio);
        f.propio.push_back(propio);
        f.ref.push_back(ref);
    }
    entorno().dialogs.clear();
    state.counters["project us"] = mediana(f.propio) * 1e6;
    state.counters["reference us"] = mediana(f.ref) * 1e6;
}
BENCHMARK_CAPTURE(BM_ProveedorLinea, demo, false)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ProveedorLinea, grande, true)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

void imprimaResumen()
{
    if (figuras().empty())
        return;
    std::printf("\nMedians, each figure and its reference measured by turns in this run:\n");
    for (const Figura &f : figuras())
        veredicto::tiempo(f.nombre, mediana(f.propio) * 1e6, 1000.0, f.referencia, mediana(f.ref) * 1e6, "us");
}

}  // namespace

int main(int argc, char **argv)
{
    return comun::principal(argc, argv, [] {
        imprimaResumen();
        g_entorno.reset();
    });
}
