// Copying one item with its units, bar codes and prices to two other company databases (embedded
// engine), as the item card does on saving. Target: under 50 ms.
//
// The project's figure is the whole master protocol: the copy read from the company, and for each
// target its queue row written, the target attached, the copy run in one transaction and committed,
// the target let go and the queue row removed. The raw reference, measured by turns in the same run,
// does the same work bare: for each target a queue row inserted and deleted with prepared statements,
// an attach, the same writes as prepared statements in one transaction, commit, detach. The summary
// prints both medians and their ratio.

#include "comun.h"
#include "medida.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "shell/replicador.h"
#include "support/location.h"
#include "veredicto.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

struct Entorno {
    TestLocation loc;
    QTemporaryDir secretos;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    db::Connection referencia{QStringLiteral("referencia")};

    Entorno()
    {
        comun::copie_companias(loc, secretos.path());
        ui::setDialogs(&dialogs);
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.usuario_administrador = true;
        {
            db::Connection a(QStringLiteral("setup"));
            a.params().database = loc.companyPath();
            a.params().user = QStringLiteral("SYSDBA");
            a.open();
            a.execute(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                                     "values ('INVENTARIO', 'ARTICULOS', 'NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS', 'ADMIN') "
                                     "matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"));
            comun::registre_companias(a, loc.location());
            a.execute(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                                     "ARTI_EXIST, TAIV_COD, ARTI_PRECIO) values ('ZR1', 'JABON REPLICADO', 'JABON', 'UND', '10', '001', "
                                     "'A', 'B', 0, 2500)"));
            a.execute(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values ('ZR1', 'PACA', 12, 11.5)"));
            a.execute(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values ('ZR1', 'CAJA', 24, 23)"));
            a.execute(QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) values ('ZR1', '7701', 'UND', 'UND')"));
            a.execute(QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) values ('ZR1', '7702', 'PACA', 'PACA')"));
            a.execute(QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) values (1, 'ZR1', 2500, 'N')"));
            a.execute(QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) values (2, 'ZR1', 2100, 'N')"));
        }
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        // The first copy makes the item on both targets; every turn after it is the card's update.
        TReplicador r(dm.Velquor, dm.ConReplica);
        r.replique_maestro(u'A', QStringLiteral("ZR1"), replica::copia_articulo(dm.Velquor, QStringLiteral("ZR1"), replica::FormaArticulo::Reintento));
    }
    ~Entorno()
    {
        dm.ConReplica.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    bool proyecto()
    {
        TReplicador r(dm.Velquor, dm.ConReplica);
        const TReplicador::Resultado res = r.replique_maestro(
            u'A', QStringLiteral("ZR1"), replica::copia_articulo(dm.Velquor, QStringLiteral("ZR1"), replica::FormaArticulo::Actualizacion));
        return res.replicadas.size() == 2 && res.mensajes.isEmpty();
    }

    // The same writes, bare: the queue rows inserted together, each company attached, written in one
    // transaction and let go, the queue rows deleted together.
    void crudo()
    {
        {
            db::Transaction tr(dm.Velquor);
            comun::encole_copias(tr, QStringLiteral("ZR1"), QStringLiteral("a"));
            tr.commit();
        }
        comun::escriba_en_companias(referencia, loc, [&](db::Transaction &tr) {
            db::Statement art(tr, QStringLiteral("update ARTICULO set ARTI_DES = ?, FAIN_COD = ?, ARTI_DESVAR = ?, ARTI_TIPO = ?, "
                                                 "ARTI_EXIST = ?, ARTI_FECHA = ?, ARTI_UNIDAD = ?, TAIV_COD = ?, ARTI_PRECIO = ?, "
                                                 "GRIN_COD = ?, ARTI_DESCORTA = ?, ESAR_COD = ? where ARTI_COD = ?"));
            art.bindAll({QStringLiteral("JABON REPLICADO"), QStringLiteral("10"), QStringLiteral("N"), QStringLiteral("A"),
                         QStringLiteral("B"), QVariant(), QStringLiteral("UND"), 0, 2500, QStringLiteral("001"),
                         QStringLiteral("JABON"), QStringLiteral("A"), QStringLiteral("ZR1")});
            art.execute();
            db::Statement uni(tr, QStringLiteral("update UNIDAD_ARTICULO set UNAR_FACCAN = ?, UNAR_FACPRE = ? where ARTI_COD = ? "
                                                 "and UNAR_UNIDAD = ?"));
            for (const auto &[u, c, p] : {std::tuple{"PACA", 12, 11.5}, std::tuple{"CAJA", 24, 23.0}}) {
                uni.bindAll({c, p, QStringLiteral("ZR1"), QString::fromLatin1(u)});
                uni.execute();
            }
            db::Statement db1(tr, QStringLiteral("delete from BARRAS_ARTICULO where ARTI_COD = ?"));
            db1.bindAll({QStringLiteral("ZR1")});
            db1.execute();
            db::Statement ib(tr, QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) values (?, ?, ?, ?)"));
            for (const char *b : {"7701", "7702"}) {
                ib.bindAll({QStringLiteral("ZR1"), QString::fromLatin1(b), QStringLiteral("UND"), QStringLiteral("UND")});
                ib.execute();
            }
            db::Statement dp(tr, QStringLiteral("delete from PRECIOS_ARTICULO where ARTI_COD = ?"));
            dp.bindAll({QStringLiteral("ZR1")});
            dp.execute();
            db::Statement ip(tr, QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) values (?, ?, ?, 'N')"));
            for (int l : {1, 2}) {
                ip.bindAll({l, QStringLiteral("ZR1"), 2000 + l});
                ip.execute();
            }
        });
        dm.Velquor.execute(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO where RPAE_TIPO = 'a'"));
    }
};

std::unique_ptr<Entorno> g_entorno;

std::vector<double> g_propio, g_ref;

void BM_CopiaArticulo(benchmark::State &state)
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    Entorno &e = *g_entorno;
    bool bien = true;
    medida::por_turnos(state, [&] { bien &= e.proyecto(); }, [&] { e.crudo(); }, g_propio, g_ref);
    if (!bien)
        state.SkipWithError("a copy did not reach both companies");
}
BENCHMARK(BM_CopiaArticulo)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return comun::principal(argc, argv, [] {
        if (!g_propio.empty()) {
            std::printf("\nMedians, measured by turns in this run:\n");
            veredicto::tiempo("item with 2 units, 2 bar codes, 2 prices copied to 2 companies (replique_maestro)",
                              mediana(g_propio) * 1000, 50.0, "bare prepared writes and attach per company, queue rows",
                              mediana(g_ref) * 1000);
        }
        g_entorno.reset();
    });
}
