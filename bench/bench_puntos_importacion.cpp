// The import of initial points: 100,000 lines "NIT",points into the customers' ledger, as "F2: Importar"
// of the customers' points screen runs it. Target: at most twice the raw reference.
//
// Project: the screen's import (Tfptoscliente::importe): the file read byte by byte by the points
// reader with its progress steps, each line's values made and inserted through one prepared statement
// in one transaction. Its raw reference, measured by turns in the same run: the same rows inserted
// bare through the same prepared statement in one transaction, no file, no reader, no screen. The
// rows are dated after every row of the demo's ledgers, as a load of opening balances is; a second
// measure dates them before every row the customers have (the demo's and the first measure's), as an
// import of balances into a company with years of points is.

#include "veredicto.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "parties/dmter.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "routesales/loyalty/ptoscliente.h"
#include "shell/dm.h"
#include "support/location.h"

#include <QtGlobal>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::mediana;

// Small data (VELQUOR_BENCH_PEQUENA, the build's check that every benchmark runs to its end): 2,000 lines.
const int kLineas = qEnvironmentVariableIntValue("VELQUOR_BENCH_PEQUENA") > 0 ? 2000 : 100000;

std::vector<double> g_importar, g_importar_ref;

struct Entorno {
    TestLocation loc;
    QTemporaryDir carpeta;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    Tfdmter ter;
    db::Connection referencia{QStringLiteral("referencia")};
    QStringList nits;
    QString ruta;

    Entorno()
    {
        ui::setDialogs(&dialogs);
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("FACTURACION");
        dm.usuario_administrador = true;
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        referencia.params().database = loc.companyPath();
        referencia.params().user = QStringLiteral("ADMIN");
        referencia.params().role = Tfdm::rol_programa();
        referencia.open();
        for (const db::Row &r : referencia.select(QStringLiteral("select TERC_NIT from CLIENTES order by TERC_NIT")))
            nits << r.text(0).trimmed();
        // The customers of the demo in turn, each line a quoted NIT and its points.
        ruta = carpeta.filePath(QStringLiteral("iniciales.csv"));
        QFile f(ruta);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray datos;
        datos.reserve(kLineas * 20);
        for (int i = 0; i < kLineas; ++i)
            datos += '"' + nits.at(i % nits.size()).toLatin1() + "\"," + QByteArray::number(i % 500 + 1) + "\r\n";
        f.write(datos);
    }
    ~Entorno()
    {
        referencia.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    bool importe(const QDate &fecha)
    {
        ter.nit_consulta = nits.first();
        auto w = std::unique_ptr<Tfptoscliente>(ui::ScreenBase::create<Tfptoscliente>());
        w->show();
        w->PnImportar->show();
        w->DtFecha->setDate(fecha);
        w->EdArchivo->setText(ruta);
        return w->importe();
    }

    void inserte_crudo(const QDate &fecha)
    {
        db::Transaction tr(referencia);
        {
            db::Statement st(tr, QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, "
                                                "PTCL_DB, PTCL_CR, PTCL_SALDO) values (?, ?, ?, ?, ?, ?, ?, ?)"));
            const QVariant cero = QVariant::fromValue(db::Decimal());
            for (int i = 0; i < kLineas; ++i) {
                st.bindAll({0, nits.at(i % nits.size()), fecha, 31, 0, QVariant::fromValue(db::Decimal(i % 500 + 1)), cero,
                            cero});
                st.execute();
            }
        }
        tr.commit();
    }
};

std::unique_ptr<Entorno> g_entorno;
std::vector<double> g_atrasadas, g_atrasadas_ref;

// After every row of the ledgers, and before every one of them.
const QDate kDespues(2027, 6, 15);
const QDate kAntes(2019, 1, 10);

void mida(benchmark::State &state, const QDate &fecha, std::vector<double> &importar, std::vector<double> &ref)
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    Entorno &e = *g_entorno;
    e.dialogs.clear();
    bool bien = true;
    medida::por_turnos(state, [&] { bien &= e.importe(fecha); }, [&] { e.inserte_crudo(fecha); }, importar, ref);
    // Every line stored and nothing but the end's message said.
    const QStringList dichos = e.dialogs.texts();
    if (!bien || dichos.isEmpty() || dichos.count(QStringLiteral("Importación finalizada.")) != dichos.size())
        state.SkipWithError("the import did not store every line, or said something else");
}

void BM_ImportarPuntos(benchmark::State &state) { mida(state, kDespues, g_importar, g_importar_ref); }
BENCHMARK(BM_ImportarPuntos)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_ImportarPuntosAtrasados(benchmark::State &state) { mida(state, kAntes, g_atrasadas, g_atrasadas_ref); }
BENCHMARK(BM_ImportarPuntosAtrasados)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        std::printf("\nMedians, measured by turns in this run:\n");
        if (!g_importar.empty())
            veredicto::razon("100,000 lines of initial points imported", mediana(g_importar) * 1000,
                             "the same rows through one prepared insert, one transaction", mediana(g_importar_ref) * 1000, 2.0);
        if (!g_atrasadas.empty())
            veredicto::razon("100,000 lines dated before every ledger row", mediana(g_atrasadas) * 1000,
                             "the same rows through one prepared insert, one transaction", mediana(g_atrasadas_ref) * 1000, 2.0);
        g_entorno.reset();
    });
}
