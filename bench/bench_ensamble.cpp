// The bill of materials into the lines of the assembly screen (Tfensambles) on the large company: a
// product whose bill has 200 rows, its components items kept by warehouse taken at an even step over
// the whole catalogue (1 to 3 units of each a unit of product). The screen is opened as the main
// window opens it, with totals ("FORMACIONES CON CANTIDADES TOTALES" "SI"), its warehouse 01, and a
// clerk's keys are measured:
//   - the fill: the product's code typed into "Producto:" and the box left with Enter (the product
//     taken, then its 200 bill rows as lines: each item, unit, quantity, cost at the date and total);
//     the lines a former turn left are removed beforehand, outside the measure, as on a new document;
//   - the refill: a new quantity typed into "Cantidad :" and the box left (the lines again from the
//     bill, the former ones removed by the screen itself, within the measure).
// Target: each at most 5 times its raw reference.
//
// The raw reference, measured by turns in the same run: one bare select of the product's bill rows
// joined to their items, units and VAT rates, read to the end, in a read-only transaction of the
// program's user.
//
// Then the assembly's save: an assembly of 50 and one of 200 components saved as its F2 saves it
// (ensamble_banco.h: the family's steps from record sets, the stock check of every component, id, the
// write with the check again inside it, the ledger rows of the components and the product, both books,
// the pending posting), against the bare insert of its own rows (one ledger-shaped row a component and
// the product's, documento_banco.h), by turns in the same run. Target: at most 20 times, for either size,
// so that a line costs the same in a large assembly as in a small one. The components are items kept by
// warehouse with stock at the company's last day, at an even step over the catalogue, one unit each;
// the product another such item, into warehouse 01; the assemblies stay in the company. Where each save's
// time goes, step by step, goes to the standard error.
//
// The product (PB-ENSAMBLE) and its bill are made once and kept in the company (empresa_grande.h:
// generated once under the build folder, or VELQUOR_BENCH_EMPRESA); the bill is written again at every
// run. The assembly is never saved.

#include "accounting/dmcnt.h"
#include "assembly/ensamble.h"
#include "assembly/pantallas_ensambles.h"
#include "documento_banco.h"
#include "empresa_grande.h"
#include "ensamble_banco.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/engine.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"
#include "stock/pantallas_inventario.h"
#include "support/location.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kFilas = 200;
const QString kProducto = QStringLiteral("PB-ENSAMBLE");

struct Entorno {
    ui::RecordingDialogs dialogs;
    QString base;
    Tfdm dm;
    TfdmArt art;
    TfdmInv inv;
    Tfdmcnt cnt;
    Tfdmter ter;
    db::Connection referencia{QStringLiteral("referencia")};
    std::unique_ptr<Tfensambles> w;
    QStringList componentes;
    QList<int> cantidades;   // ARPR_CANT of each row
    int cantidad = 0;        // the product's quantity typed last (none yet)
    QString error;

    Entorno()
    {
        empresa_grande::Compania g = empresa_grande::prepare();
        base = db::DatabaseLocation{g.location}.companyPath(QStringLiteral("001"));
        prepare_datos();
        ui::setDialogs(&dialogs);
        pantalla_banco::entre(dm, base);
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        registrar_pantallas_ensambles();
        ensambles::registre_documento_ensamble();
        empresa_grande::abraComoPrograma(referencia, base);
    }
    ~Entorno()
    {
        if (w) {
            vacie();
            w->close();
            w.reset();
        }
        referencia.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // The product and its bill: 200 active items kept by warehouse at an even step over the catalogue, as
    // the item screen stores them (the code typed, the item, 1 to 3 of its base unit), and the
    // assembly's configuration as an administrator leaves it.
    void prepare_datos()
    {
        db::Connection admin(QStringLiteral("setup"));
        pantalla_banco::abra_dueno(admin, base);
        const pantalla_banco::Composicion k = pantalla_banco::composicion(admin, kFilas);
        componentes = k.componentes;
        cantidades = k.cantidades;
        if (componentes.isEmpty()) {
            admin.close();
            return;
        }
        pantalla_banco::cree_producto(admin, kProducto, QStringLiteral("PRODUCTO ENSAMBLADO DE PRUEBA"), componentes.first());
        pantalla_banco::escriba_composicion(admin, kProducto, k);
        pantalla_banco::configure(admin, "ENSAMBLES",
                                  {{"FORMACIONES CON CANTIDADES TOTALES", "SI"},
                                   {"PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", "NO"},
                                   {"OPERARIO Y MAQUINA OBLIGATORIOS", "NO"},
                                   {"ENSAMBLES CON UN ARTICULO PRINCIPAL COMO BASE", "NO"}});
        admin.close();
    }

    bool abra()
    {
        if (componentes.size() < kFilas && !empresa_grande::pequena()) {
            error = QStringLiteral("the company has too few items kept by warehouse");
            return false;
        }
        w.reset(ui::ScreenBase::create<Tfensambles>());
        w->resize(1000, 560);
        w->show();
        QApplication::processEvents();
        if (w->cerrando()) {
            error = QStringLiteral("the assembly screen closed as it opened: ") + dialogs.lastText();
            return false;
        }
        const int i = w->CbBodega->findData(QStringLiteral("01"));
        if (i < 0) {
            error = QStringLiteral("warehouse 01 is not offered");
            return false;
        }
        w->CbBodega->setFocus();
        w->CbBodega->setCurrentIndex(i);
        emit w->CbBodega->activated(i);
        QApplication::processEvents();
        if (!w->totales()) {
            error = QStringLiteral("the screen does not fill with totals");
            return false;
        }
        return true;
    }

    // The lines as the bill gives them for the quantity typed last.
    bool lineas_de_la_composicion()
    {
        if (w->CDetalle->recordCount() != int(componentes.size()) || w->CDetalle->state() != db::ClientDataSet::Browse) {
            error = QStringLiteral("%1 lines, not %2").arg(w->CDetalle->recordCount()).arg(componentes.size());
            return false;
        }
        const int fa = w->CDetalle->fieldIndex(QStringLiteral("ARTI_COD")), fq = w->CDetalle->fieldIndex(QStringLiteral("ESDE_CANT"));
        for (int i = 0; i < componentes.size(); ++i) {
            const QVariantList fila = w->CDetalle->rowValues(i);
            if (fila.value(fa).toString().trimmed() != componentes[i] ||
                db::toDecimalOrZero(fila.value(fq)) != db::Decimal(cantidades[i] * cantidad)) {
                error = QStringLiteral("line %1 is not the bill's row").arg(i + 1);
                return false;
            }
        }
        return true;
    }

    // The product typed and its box left: the lines from its bill.
    bool llene()
    {
        pantalla_banco::teclee(w->EdProducto, kProducto);
        return lineas_de_la_composicion();
    }

    // Another quantity typed and its box left: the lines again.
    bool rellene()
    {
        cantidad = cantidad == 2 ? 3 : 2;
        pantalla_banco::teclee(w->EdCantidad, QString::number(cantidad));
        return lineas_de_la_composicion();
    }

    // The lines go, outside the measure.
    void vacie()
    {
        if (w->CDetalle->state() != db::ClientDataSet::Browse)
            w->CDetalle->cancel();
        while (!w->CDetalle->isEmpty()) {
            w->CDetalle->last();
            if (!w->CDetalle->remove())
                break;
        }
        QApplication::processEvents();
    }

    void lea_crudo()
    {
        db::Transaction tr(referencia, db::Transaction::ReadOnly);
        db::Statement st(tr, QStringLiteral("select p.ARPR_ITEM, p.ARPR_CODBAR, p.ARPR_COMP, p.ARPR_CANT, p.ARPR_UNIDAD, p.ARPR_PORC, "
                                            "a.ARTI_DES, a.ARTI_UNIDAD, a.ARTI_EXIST, a.ESAR_COD, u.UNAR_FACCAN, t.TAIV_PORC "
                                            "from ARTICULOS_PRODUCTO p join ARTICULO a on a.ARTI_COD = p.ARPR_COMP "
                                            "left join UNIDAD_ARTICULO u on u.ARTI_COD = p.ARPR_COMP and u.UNAR_UNIDAD = p.ARPR_UNIDAD "
                                            "left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD "
                                            "where p.ARTI_COD = ? order by p.ARPR_ITEM"));
        st.bindAll({kProducto});
        st.execute();
        while (st.fetch()) {
        }
        tr.commit();
    }
};

std::unique_ptr<Entorno> g_entorno;
std::vector<double> g_llenado, g_rellenado, g_referencia;

void BM_ComposicionEnLineas(benchmark::State &state)
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    Entorno &e = *g_entorno;
    if (!e.abra()) {
        state.SkipWithError(qPrintable(e.error));
        return;
    }
    bool bien = true;
    int vuelta = 0;
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(vuelta++, {
            // The fill, on a document without lines.
            [&] {
                e.vacie();
                return cronometre([&] { bien = e.llene() && bien; });
            },
            // The refill over the lines there are.
            [&] { return cronometre([&] { bien = e.rellene() && bien; }); },
            [&] { return cronometre([&] { e.lea_crudo(); }); },
        });
        state.SetIterationTime(t[0]);
        g_llenado.push_back(t[0]);
        g_rellenado.push_back(t[1]);
        g_referencia.push_back(t[2]);
    }
    state.counters["fill ms"] = mediana(g_llenado) * 1e3;
    state.counters["refill ms"] = mediana(g_rellenado) * 1e3;
    state.counters["reference ms"] = mediana(g_referencia) * 1e3;
    if (!bien)
        state.SkipWithError(qPrintable(QStringLiteral("the lines are not the bill's: ") + e.error));
}
BENCHMARK(BM_ComposicionEnLineas)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The assembly's save against the bare insert of its rows, for `state.range(0)` components.
struct Grabaciones {
    std::vector<double> propio, desnudo, libro;
    int filas_libro = 0;
};
std::map<int, Grabaciones> g_grabaciones;
constexpr int kTurnosGrabacion = 7;

void BM_GrabacionEnsamble(benchmark::State &state)
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    Entorno &e = *g_entorno;
    const int n = int(state.range(0));
    const QDate fecha = empresa_grande::kHasta;
    db::Connection dueno(QStringLiteral("dueno"));
    pantalla_banco::abra_dueno(dueno, e.base);
    // Each size its own components, one unit each a turn.
    QSet<QString> ocupados(e.componentes.begin(), e.componentes.end());
    ocupados.insert(kProducto);
    std::vector<ensamble_banco::ArticuloEnsamble> componentes =
        ensamble_banco::componentes_ensamble(dueno, fecha, kTurnosGrabacion + 1, empresa_grande::pequena() ? n / 10 : 400, ocupados);
    if (n == 50 && componentes.size() > size_t(n))
        componentes.resize(size_t(n));
    else if (componentes.size() > size_t(n))
        componentes.erase(componentes.begin(), componentes.end() - n);
    for (const auto &c : componentes)
        ocupados.insert(c.arti);
    const ensamble_banco::ArticuloEnsamble producto = ensamble_banco::producto_ensamble(dueno, ocupados);
    if ((int(componentes.size()) < n && !empresa_grande::pequena()) || componentes.empty() || producto.arti.isEmpty()) {
        state.SkipWithError("too few items with stock for the assembly");
        return;
    }
    QStringList propias;
    for (const auto &c : componentes)
        propias << c.arti;
    propias << producto.arti;
    documento_banco::prepareReferencia(dueno);
    int numero = dueno.selectValue(QStringLiteral("select count(*) from ENSAMBLES")).toInt() + 600000 + n * 1000;
    auto libre = [&](int desde) {
        for (;; ++desde)
            if (dueno.selectOne(QStringLiteral("select first 1 1 from ENSAMBLES where PREF_PRE = '0000' and ENSA_NUMERO = ?"),
                                {QString::number(desde)})
                    .isEmpty())
                return desde;
    };
    Grabaciones &g = g_grabaciones[n];
    int vuelta = 0, idDesnudo = 900000 + n * 100, idLibro = 950000 + n * 100, ultimo = 0;
    bool bien = true;
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(vuelta++, {
            [&] {
                db::ClientDataSet cab(e.dm.Velquor, QStringLiteral("CEnsamble"));
                db::ClientDataSet det(e.dm.Velquor, QStringLiteral("CEnsambleDet"));
                numero = libre(numero + 1);
                ensamble_banco::prepare_ensamble(cab, det, QString::number(numero), fecha, producto, componentes);
                ensamble_banco::PasosEnsambleBanco pasos(ensambles::definicion(), &cab);
                documentos::GrabacionDocumento grabacion(pasos);
                QElapsedTimer reloj;
                QString tramos;
                documentos::Paso anterior = documentos::Paso::CierreLinea;
                grabacion.al_paso = [&](documentos::Paso p) {
                    if (reloj.isValid())
                        tramos += QStringLiteral(" %1 %2 ms;").arg(documentos::nombre_paso(anterior)).arg(reloj.nsecsElapsed() / 1e6, 0, 'f', 1);
                    reloj.start();
                    anterior = p;
                };
                documentos::ResultadoGrabacion hecho;
                const double s = cronometre([&] { hecho = grabacion.ejecute(); });
                tramos += QStringLiteral(" %1 %2 ms").arg(documentos::nombre_paso(anterior)).arg(reloj.nsecsElapsed() / 1e6, 0, 'f', 1);
                std::fprintf(stderr, "assembly of %d components, by step:%s\n", n, qPrintable(tramos));
                if (!hecho.grabada || hecho.idc == 0) {
                    std::fprintf(stderr, "the assembly's save stopped at %s: %s\n", qPrintable(documentos::nombre_paso(hecho.detenida)),
                                 qPrintable(e.dialogs.lastText()));
                    bien = false;
                }
                ultimo = hecho.id;
                return s;
            },
            [&] {
                const double s = documento_banco::insercionDesnuda(dueno, propias, ++idDesnudo, fecha);
                dueno.execute(QStringLiteral("delete from REFERENCIA_MOVIMIENTO"));
                return s;
            },
            // Where the floor lies: the same rows through the ledger's own procedure alone (each
            // component out at its average, the product in at a cost), one transaction of the owner,
            // taken back after, outside the time.
            [&] {
                const int id = ++idLibro;
                const double s = cronometre([&] {
                    db::Transaction tr(dueno);
                    db::Statement m(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(15, ?, ?, ?, ?, null, null, null, ?, ?, ?, "
                                                       "null, ?)"));
                    int item = 0;
                    for (const auto &c : componentes) {
                        m.bindAll({id, ++item, c.arti, c.bode, fecha, -1, QVariant(), QStringLiteral("P")});
                        m.execute();
                    }
                    m.bindAll({id, 0, producto.arti, producto.bode, fecha, 1, 1000, QStringLiteral("C")});
                    m.execute();
                    tr.commit();
                });
                dueno.execute(QStringLiteral("execute procedure BORRE_MOVIMIENTO(15, ?, null)"), {id});
                return s;
            },
        });
        state.SetIterationTime(t[0]);
        g.propio.push_back(t[0]);
        g.desnudo.push_back(t[1]);
        g.libro.push_back(t[2]);
    }
    g.filas_libro = dueno.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 15 and MVAR_IDREF = ? "
                                                     "and MVAR_ANULADO = 'N'"),
                                      {ultimo})
                        .toInt();
    if (g.filas_libro != int(componentes.size()) + 1)
        bien = false;
    state.counters["save ms"] = mediana(g.propio) * 1e3;
    state.counters["bare ms"] = mediana(g.desnudo) * 1e3;
    if (!bien)
        state.SkipWithError(qPrintable(QStringLiteral("the assembly was not saved whole: ") + e.dialogs.lastText()));
}
BENCHMARK(BM_GrabacionEnsamble)->Arg(50)->Arg(200)->UseManualTime()->Iterations(kTurnosGrabacion)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        if (!g_llenado.empty()) {
            const double f = mediana(g_llenado) * 1e3, r = mediana(g_rellenado) * 1e3, ref = mediana(g_referencia) * 1e3;
            const int n = g_entorno ? int(g_entorno->componentes.size()) : 0;
            std::printf("\nThe bill of materials of %d rows into the assembly's lines, large company, %zu turns\n", n, g_llenado.size());
            medida::linea("fill (product typed, box left)", 34, f, "reference (the bill joined, bare)", 34, ref, 5 * ref);
            medida::linea("refill (quantity typed, box left)", 34, r, "reference (the bill joined, bare)", 34, ref, 5 * ref);
            std::printf("  target: each at most 5 x the reference\n");
        }
        for (const auto &[n, g] : g_grabaciones) {
            if (g.propio.empty())
                continue;
            const double p = mediana(g.propio) * 1e3, d = mediana(g.desnudo) * 1e3;
            std::printf("\nAn assembly of %d components saved and posted as F2 does it (%d ledger rows), %zu turns: %.2f ms a line\n", n,
                        g.filas_libro, g.propio.size(), p / n);
            veredicto::razon("a " + std::to_string(n) + "-component assembly saved and posted as F2 does it", p,
                             "its " + std::to_string(n + 1) + " rows inserted bare", d, 20);
            const double l = mediana(g.libro) * 1e3;
            std::printf("  (the same rows through the stock ledger's procedure alone, GRABE_MOVIMIENTO in one transaction: "
                        "%.1f ms, %.1f x the bare insert; the save is %.2f x that)\n",
                        l, d > 0 ? l / d : 0.0, l > 0 ? p / l : 0.0);
        }
        g_entorno.reset();
    });
}
