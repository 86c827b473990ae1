// The item card (TFEditararti) with an item of 50 units, 50 bar codes and 50 prices. Targets: the
// card opened on the item under 150 ms; a change saved (F2) and copied to two other company
// databases (embedded engine) under 100 ms.
//
// Opening: the card made, shown and drawn on the item handed over, as the item search opens it, then
// closed. Its raw reference, measured by turns in the same run: the same reads bare (the code
// checked by VALIDE_ARTICULO, the item row, the family, group, sub-group, brand, sub-brand and VAT
// lists, the latest audit row and the movement check) as prepared statements in one read-only
// transaction.
//
// Saving: a new description typed and F2 pressed: the row applied to the company, then the master
// protocol to the two companies (a queue row each, the copy of the item with its units, bar codes,
// prices and accounts in one transaction on each target, the queue rows removed). Its raw reference:
// the same writes bare: the item updated in the company, and for each target a queue row inserted
// and deleted, an attach, the item, its 50 units, its bar codes and prices replaced, commit, detach.

#include "items/dmart.h"
#include "items/editararti.h"
#include "items/pantallas_articulos.h"
#include "comun.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "support/location.h"
#include "veredicto.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

// Sets how many units, bar codes and prices the item gets, and how many the bare save writes back.
// The constructor and grabe_crudo loop over the same 1 to 50, so both have to use this constant.
// The label printed in main has its 50 written out by hand.
constexpr int kFilas = 50;
const QString kCodigo = QStringLiteral("ZB1");

// Both benchmarks share one of these. Members are destroyed in reverse order, so loc, declared
// first, outlives the connections opened on its files, and dialogs outlives the data modules.
struct Entorno {
    TestLocation loc;
    QTemporaryDir secretos;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;
    // The bare side's own connection, so its transactions stay apart from those the card runs
    // through dm.
    db::Connection referencia{QStringLiteral("referencia")};
    // Counted up by grabe_ficha and grabe_crudo alike, so no two saves write the same description.
    int vuelta = 0;

    // The order matters: the company is filled first, then its file is copied for the other
    // companies, and only then does the data module open it and load its configuration.
    Entorno()
    {
        ui::setDialogs(&dialogs);
        {
            // Lives only in this block, so the setup connection is gone before the company file is
            // copied.
            db::Connection a(QStringLiteral("setup"));
            a.params().database = loc.companyPath();
            a.params().user = QStringLiteral("SYSDBA");
            a.open();
            // Matches on module, category and property, so a setting that already has a row is
            // overwritten instead of added twice.
            auto conf = [&](const char *cat, const char *prop, const char *valor) {
                a.execute(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                                         "values ('INVENTARIO', ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
                          {QString::fromUtf8(cat), QString::fromUtf8(prop), QString::fromUtf8(valor)});
            };
            // These rows have to be in place before cargue_configuracion runs further down.
            // BM_GrabarFicha expects an empty queue right after its last save, which fits copying
            // at once and not at intervals.
            conf("ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "SI");
            conf("ARTICULOS", "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS", "INMEDIATA");
            conf("ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "ADMIN");
            // Family 10, group 001, sub-group 001, brand LCA and VAT rate 2 are written again as
            // literals in lea_crudo and grabe_crudo. A change here has to be made there too, or
            // the bare side works on other rows.
            a.execute(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, "
                                     "MARC_COD, ESAR_COD, ARTI_EXIST, TAIV_COD, ARTI_PRECIO) values (?, 'JABON DE LA FICHA', 'JABON', "
                                     "'UND', '10', '001', '001', 'LCA', 'A', 'B', 2, 2500)"),
                      {kCodigo});
            // For i = 1 this gives unit U1 with factors 2 and 1, bar code 77099000001 and price
            // 2001 on list 901. For i = 50 it gives U50 with 51 and 50, 77099000050 and 2050 on
            // list 950.
            for (int i = 1; i <= kFilas; ++i) {
                a.execute(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values (?, ?, ?, ?)"),
                          {kCodigo, QStringLiteral("U%1").arg(i), i + 1, i});
                a.execute(QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) values (?, ?, ?, ?)"),
                          {kCodigo, QStringLiteral("77099%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("BARRA %1").arg(i),
                           QStringLiteral("U%1").arg(i)});
                // The list goes in before the price row that refers to it.
                a.execute(QStringLiteral("insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM) values (?, ?)"),
                          {900 + i, QStringLiteral("LISTA %1").arg(i)});
                a.execute(QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) values (?, ?, ?, 'N')"),
                          {900 + i, kCodigo, 2000 + i});
            }
            comun::registre_companias(a, loc.location());
        }
        // The other companies: this one's file (the item, its lists and its units already there).
        comun::copie_companias(loc, secretos.path());
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.usuario_administrador = true;
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        registrar_pantallas_articulos();
        comun::abra_como_programa(referencia, loc.companyPath());
    }
    // The connections are closed here, before the members and the temporary folders go. The
    // dialogs pointer is cleared because it points at a member about to be destroyed.
    ~Entorno()
    {
        referencia.close();
        dm.ConReplica.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // --- opening -------------------------------------------------------------------------------
    bool abra_ficha()
    {
        // Has to be set before the card is created, since this is how the card learns which item
        // to open.
        dm.articulo_buscado = kCodigo;
        std::unique_ptr<TFEditararti> f(ui::ScreenBase::create<TFEditararti>());
        f->show();
        // Lets the pending show and paint events run, so drawing is part of what this call costs.
        QApplication::processEvents();
        // Guards the figure: a card that came up blank or on another item would be quick but would
        // prove nothing.
        const bool bien = f->codigo_actual() == kCodigo;
        f->close();
        return bien;
    }
    void lea_crudo()
    {
        db::Transaction tr(referencia, db::Transaction::ReadOnly);
        // Each call prepares its own statement and drops it on return, so preparing is paid on
        // every pass and no statement is left when the transaction commits.
        auto lea = [&](const QString &sql, const QVariantList &valores) {
            db::Statement s(tr, sql);
            s.bindAll(valores);
            s.execute();
            // The empty body is intended: every row is fetched so that its reading is counted, and
            // the values are not needed.
            while (s.fetch()) {
            }
        };
        lea(QStringLiteral("select TIPO, ID from VALIDE_ARTICULO(?)"), {kCodigo});
        lea(QStringLiteral("select * from ARTICULO where ARTI_COD = ?"), {kCodigo});
        lea(QStringLiteral("select FAIN_COD, FAIN_NOM from FAMILIA_INVENTARIO order by FAIN_COD"), {});
        lea(QStringLiteral("select MARC_COD, MARC_NOM from MARCAS order by MARC_NOM"), {});
        lea(QStringLiteral("select TAIV_COD, TAIV_PORC from TARIFA_IVA order by TAIV_COD"), {});
        lea(QStringLiteral("select GRIN_COD, GRIN_NOM from GRUPO_INVENTARIO where FAIN_COD = ? order by GRIN_COD"), {QStringLiteral("10")});
        lea(QStringLiteral("select SGIN_COD, SGIN_NOM from SUBGRUPO_INVENTARIO where FAIN_COD = ? and GRIN_COD = ? order by SGIN_COD"),
            {QStringLiteral("10"), QStringLiteral("001")});
        lea(QStringLiteral("select SUBM_COD, SUBM_NOM from SUBMARCA where MARC_COD = ? order by SUBM_COD"), {QStringLiteral("LCA")});
        lea(QStringLiteral("select first 1 AUDI_FECHA, AUDI_HORA, AUDI_USUARIO from AUDITORIA where TIDO_COD = 101 and AUDI_OPER in "
                           "('U', 'I') and AUDI_COD = ? order by AUDI_FECHA desc, AUDI_HORA desc"),
            {kCodigo});
        // Gives the item's row only if it has at least one movement, and no row otherwise.
        lea(QStringLiteral("select ARTI_COD from ARTICULO where ARTI_COD = ? and exists (select MVAR_CONS from MOVIMIENTO_ARTICULO "
                           "where ARTI_COD = ARTICULO.ARTI_COD)"),
            {kCodigo});
        tr.commit();
    }

    // --- saving --------------------------------------------------------------------------------
    std::unique_ptr<TFEditararti> ficha;
    // Opens the card once, ahead of the measured turns, so that opening it does not weigh on the
    // saves.
    void prepare_ficha()
    {
        dm.articulo_buscado = kCodigo;
        ficha.reset(ui::ScreenBase::create<TFEditararti>());
        ficha->show();
        // Qt matches window shortcuts only in the active window, so the card is activated before
        // any key is sent to it.
        QApplication::setActiveWindow(ficha.get());
        QApplication::processEvents();
    }
    bool grabe_ficha()
    {
        ++vuelta;
        // The number makes the text differ from the stored one each time, so there is always a
        // change to save.
        ficha->EdDescripcion->setText(QStringLiteral("JABON DE LA FICHA %1").arg(vuelta));
        QTest::keyClick(ficha->EdDescripcion, Qt::Key_F2);
        // Any recorded dialog counts as a failure. The list is not emptied here, so one message
        // makes every later save answer false as well.
        return dialogs.calls().isEmpty();
    }
    void grabe_crudo()
    {
        ++vuelta;
        const QString des = QStringLiteral("JABON CRUDO %1").arg(vuelta);
        {
            // The item's update and the queue rows commit together, before any other company is
            // written.
            db::Transaction tr(referencia);
            db::Statement u(tr, QStringLiteral("update ARTICULO set ARTI_DES = ? where ARTI_COD = ?"));
            u.bindAll({des, kCodigo});
            u.execute();
            comun::encole_copias(tr, kCodigo, QStringLiteral("a"));
            tr.commit();
        }
        // Made anew on each pass, so connecting is part of the bare cost.
        db::Connection destino(QStringLiteral("destino"));
        comun::escriba_en_companias(destino, loc, [&](db::Transaction &tr) {
            // An update is enough, because the other companies started as copies of this file and
            // already hold the item.
            db::Statement art(tr, QStringLiteral("update ARTICULO set ARTI_DES = ?, FAIN_COD = ?, ARTI_DESVAR = ?, ARTI_TIPO = ?, "
                                                 "ARTI_EXIST = ?, ARTI_UNIDAD = ?, TAIV_COD = ?, ARTI_PRECIO = ?, GRIN_COD = ?, "
                                                 "SGIN_COD = ?, MARC_COD = ?, ARTI_DESCORTA = ?, ESAR_COD = ? where ARTI_COD = ?"));
            art.bindAll({des, QStringLiteral("10"), QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("B"),
                         QStringLiteral("UND"), 2, 2500, QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("LCA"),
                         QStringLiteral("JABON"), QStringLiteral("A"), kCodigo});
            art.execute();
            // Units are updated in place by item and unit name, while bar codes and prices are
            // deleted and inserted again.
            db::Statement uni(tr, QStringLiteral("update UNIDAD_ARTICULO set UNAR_FACCAN = ?, UNAR_FACPRE = ?, UNAR_ACTIVA = ?, "
                                                 "UNAR_COMPRA = ? where ARTI_COD = ? and UNAR_UNIDAD = ?"));
            // Must run before the loop, which inserts the same 50 codes again on every pass; the
            // price delete below is there for the same reason.
            db::Statement db1(tr, QStringLiteral("delete from BARRAS_ARTICULO where ARTI_COD = ?"));
            db1.bindAll({kCodigo});
            db1.execute();
            db::Statement ib(tr, QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) values (?, ?, ?, ?)"));
            db::Statement dp(tr, QStringLiteral("delete from PRECIOS_ARTICULO where ARTI_COD = ?"));
            dp.bindAll({kCodigo});
            dp.execute();
            db::Statement ip(tr, QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) values (?, ?, ?, 'N')"));
            // The three statements are prepared once and bound again for each row, which makes 150
            // executions per company.
            for (int i = 1; i <= kFilas; ++i) {
                uni.bindAll({i + 1, i, QStringLiteral("S"), QStringLiteral("S"), kCodigo, QStringLiteral("U%1").arg(i)});
                uni.execute();
                ib.bindAll({kCodigo, QStringLiteral("77099%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("BARRA %1").arg(i),
                            QStringLiteral("U%1").arg(i)});
                ib.execute();
                ip.bindAll({900 + i, kCodigo, 2000 + i});
                ip.execute();
            }
        });
        // Runs after both copies are written. Rows left here would be counted by the queue check
        // at the end of BM_GrabarFicha, which would then report an error.
        referencia.execute(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO where RPAE_TIPO = 'a'"));
    }
};

// Held by pointer so that main can destroy it at a chosen moment instead of leaving it to static
// destruction.
std::unique_ptr<Entorno> g_entorno;
// Times in seconds, one vector per side of each benchmark; main multiplies their medians by 1e3 to
// get milliseconds.
std::vector<double> g_abrir, g_abrir_ref, g_grabar, g_grabar_ref;

// Builds the environment on first use, so the setup happens once, and not at all if no benchmark
// runs.
Entorno &entorno()
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    return *g_entorno;
}

void BM_AbrirFicha(benchmark::State &state)
{
    Entorno &e = entorno();
    bool bien = true;
    // The &= keeps a single failed opening in mind until the check after the loop.
    medida::por_turnos(state, [&] { bien &= e.abra_ficha(); }, [&] { e.lea_crudo(); }, g_abrir, g_abrir_ref);
    if (!bien)
        state.SkipWithError("the card did not show the item");
}
// With manual time the reported figure is the one handed over by the benchmark body, so the bare
// turns need not be counted in it.
BENCHMARK(BM_AbrirFicha)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_GrabarFicha(benchmark::State &state)
{
    Entorno &e = entorno();
    e.prepare_ficha();
    bool bien = true;
    medida::por_turnos(state, [&] { bien &= e.grabe_ficha(); }, [&] { e.grabe_crudo(); }, g_grabar, g_grabar_ref);
    // Read once after all the turns: any row still queued means that a copy did not reach its
    // company.
    const bool en_cola = e.dm.Velquor.selectOne(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")).value(0).toInt() > 0;
    if (!bien || en_cola)
        state.SkipWithError("a save said something or left a copy pending");
    // The card goes while the connections are still open; the destructor of Entorno closes them
    // before its members are destroyed.
    e.ficha.reset();
}
BENCHMARK(BM_GrabarFicha)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        std::printf("\nMedians, measured by turns in this run:\n");
        // A benchmark left out by a filter leaves its vector empty, and then no verdict is printed
        // for it.
        if (!g_abrir.empty())
            veredicto::tiempo("item card opened on an item of 50 units, bar codes, prices", mediana(g_abrir) * 1e3, 150.0,
                              "the card's reads bare, one read-only transaction", mediana(g_abrir_ref) * 1e3);
        if (!g_grabar.empty())
            veredicto::tiempo("change saved (F2) and copied to 2 companies", mediana(g_grabar) * 1e3, 100.0,
                              "the update and the copies' writes bare, attach per company", mediana(g_grabar_ref) * 1e3);
        // Comes last, once the figures are printed, and closes the connections and removes the
        // dialogs before main returns.
        g_entorno.reset();
    });
}
