// Opening the stock entry screen (Tfentrada) on the demo company, as the main window opens it: the
// screen made, its configuration read, the user's draft looked for, the prefixes and warehouses
// listed, the first prefix's next number proposed and checked, the date checked against the
// company's and the branch's locks, the prefix's accounting interface looked up, then shown and
// drawn; then closed. Target: under 150 ms.
//
// Its raw reference, measured by turns in the same run: the same reads bare as prepared statements in
// one read-only transaction (the draft, the prefixes, the warehouses, the number's check, the branch's
// closing date and the interfaces of the prefix).

#include "veredicto.h"
#include "accounting/dmcnt.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "parties/dmter.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"
#include "stock/entrada.h"
#include "stock/pantallas_inventario.h"
#include "support/location.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

struct Entorno {
    TestLocation loc;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;
    TfdmInv inv;
    Tfdmcnt cnt;
    Tfdmter ter;
    db::Connection referencia{QStringLiteral("referencia")};

    Entorno()
    {
        ui::setDialogs(&dialogs);
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.usuario_administrador = true;
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        referencia.params().database = loc.companyPath();
        referencia.params().user = QStringLiteral("ADMIN");
        referencia.params().role = Tfdm::rol_programa();
        referencia.open();
    }
    ~Entorno()
    {
        referencia.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    bool abra_pantalla()
    {
        std::unique_ptr<Tfentrada> w(ui::ScreenBase::create<Tfentrada>());
        w->resize(1000, 560);
        w->show();
        QApplication::processEvents();
        const bool bien = !w->cerrando() && w->EdNumero->text().size() == 6;
        w->close();
        QApplication::processEvents();
        return bien;
    }

    void lea_crudo()
    {
        db::Transaction tr(referencia, db::Transaction::ReadOnly);
        auto lea = [&](const QString &sql, const QVariantList &valores) {
            db::Statement st(tr, sql);
            st.bindAll(valores);
            st.execute();
            while (st.fetch()) {
            }
        };
        lea(QStringLiteral("select * from ENTRADAS where ENTR_ID <= 0 and ENTR_USUARIO = ?"), {QStringLiteral("ADMIN")});
        lea(QStringLiteral("select P.TIDO_COD, P.PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, "
                           "PREF_ACTIVO, PREF_USUARIO, TICO_COD, SUCU_ID, PREF_SUBC from PREFIJOS P "
                           "where P.TIDO_COD = ? and PREF_ACTIVO = 'S'"),
            {11});
        lea(QStringLiteral("select BODE_COD, BODE_NOM, BODE_PROY, BODE_CENTRO, SUCU_ID from BODEGA where BODE_ACTIVA = 'S'"), {});
        lea(QStringLiteral("select ENTR_ID from ENTRADAS where PREF_PRE = ? and ENTR_NUMERO = ?"),
            {QStringLiteral("0000"), QStringLiteral("000001")});
        lea(QStringLiteral("select s.SUCU_CIERREINV from SUCURSALES s, PREFIJOS p where s.SUCU_ID = p.SUCU_ID "
                           "and p.TIDO_COD = ? and p.PREF_PRE = ?"),
            {11, QStringLiteral("0000")});
        lea(QStringLiteral("select ININ_ID, ININ_NOMBRE from INTERFAZ_INVENTARIO where TIDO_COD = ? and PREF_PRE = ?"),
            {11, QStringLiteral("0000")});
        tr.commit();
    }
};

std::unique_ptr<Entorno> g_entorno;
std::vector<double> g_abrir, g_abrir_ref;

Entorno &entorno()
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    return *g_entorno;
}

void BM_AbrirEntrada(benchmark::State &state)
{
    Entorno &e = entorno();
    bool bien = e.abra_pantalla();   // the first opening prepares what every later one reuses
    medida::por_turnos(state, [&] { bien &= e.abra_pantalla(); }, [&] { e.lea_crudo(); }, g_abrir, g_abrir_ref);
    if (!bien)
        state.SkipWithError("the screen did not open on a proposed number");
}
BENCHMARK(BM_AbrirEntrada)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        if (!g_abrir.empty()) {
            const double p = mediana(g_abrir) * 1e3, r = mediana(g_abrir_ref) * 1e3;
            std::printf("\n");
            veredicto::tiempo("opening the entry screen", p, 150, "its reads bare", r);
        }
        g_entorno.reset();
    });
}
