// A 200-line disassembly on the disassembly screen (Tfdesensambles) of the large company: a product
// whose bill has 200 rows, its components items kept by warehouse taken at an even step over the
// whole catalogue (1 to 3 units of each a unit of product), with stock of its own in warehouse 01. The
// screen is opened as the main window opens it, with totals ("FORMACIONES CON CANTIDADES TOTALES"
// "SI"), its warehouse 01, and a clerk's keys are measured:
//   - the product: its code typed into "Producto:" and the box left (no quantity yet: no lines);
//   - the fill: a quantity typed into "Cantidad :" and the box left (the product's stock checked, then
//     its 200 bill rows as lines: each item, unit, quantity, cost at the date and total), as the
//     assembly's refill;
//   - the save: F2 on those lines (the product's stock once more, the lots, the spread of the
//     product's value over the lines, the interface, the id, header and lines written with their 201
//     stock rows, the posting in both books and the voucher). The print is not part of the program
//     here, so the save ends with the next document.
// Targets: the product and the fill at most 5 times their raw reference, as the assembly's; the save at
// most 2 times its own.
//
// The raw references, measured by turns in the same run, in transactions of the program's user:
//   - of the fill (the assembly's): one bare select of the product's bill rows joined to their items,
//     units and VAT rates, read to the end, read only;
//   - of the save: the same document written by hand in one transaction, as bare statements (its id
//     from CAMBIE_ID_DESENSAMBLE, the header, 200 prepared line inserts, the header completed, which
//     writes the stock rows), then posted in both books and its voucher written, as the save posts: the
//     database's own work of a save, without the screen.
//
// The product (PB-DESENSAMBLE), its bill and its stock are made once and kept in the company
// (empresa_grande.h: generated once under the build folder, or VELQUOR_BENCH_EMPRESA); the bill is
// written again at every run. Each turn stores two disassemblies of one unit.

#include "accounting/dmcnt.h"
#include "assembly/desensamble.h"
#include "assembly/pantallas_ensambles.h"
#include "empresa_grande.h"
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
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "stock/pantallas_inventario.h"
#include "support/location.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kFilas = 200;
const QString kProducto = QStringLiteral("PB-DESENSAMBLE");
const QString kPrefijoCrudo = QStringLiteral("BDRC");

struct Entorno {
    ui::RecordingDialogs dialogs;
    QString base;
    Tfdm dm;
    TfdmArt art;
    TfdmInv inv;
    Tfdmcnt cnt;
    Tfdmter ter;
    db::Connection referencia{QStringLiteral("referencia")};
    std::unique_ptr<Tfdesensambles> w;
    QStringList componentes, unidades;
    QList<int> cantidades;   // ARPR_CANT of each row
    int interfaz = 0;
    int crudos = 0;          // the raw reference's documents written so far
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
        // The save ends with the next document: no print window to wait for.
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprdesensamble"));
        empresa_grande::abraComoPrograma(referencia, base);
    }
    ~Entorno()
    {
        if (w) {
            w->close();
            w.reset();
        }
        referencia.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // The product, its stock, its bill (200 active items kept by warehouse at an even step over the
    // catalogue, 1 to 3 of their base unit), the raw reference's prefix and the configuration.
    void prepare_datos()
    {
        db::Connection admin(QStringLiteral("setup"));
        pantalla_banco::abra_dueno(admin, base);
        const pantalla_banco::Composicion k = pantalla_banco::composicion(admin, kFilas);
        componentes = k.componentes;
        unidades = k.unidades;
        cantidades = k.cantidades;
        if (componentes.isEmpty()) {
            admin.close();
            return;
        }
        if (pantalla_banco::cree_producto(admin, kProducto, QStringLiteral("PRODUCTO PARA DESENSAMBLAR"), componentes.first())) {
            // Stock for every turn, a year back, at 1000 a unit.
            db::Transaction tr(admin);
            db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(14, 990001, 1, ?, '01', null, null, null, ?, "
                                               "100000, 1000, null, null)"));
            s.bindAll({kProducto, empresa_grande::kHasta.addYears(-1)});
            s.execute(&tr);
            tr.commit();
        }
        pantalla_banco::escriba_composicion(admin, kProducto, k);
        // The raw reference's prefix, as the disassemblies' own.
        admin.execute(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, "
                                     "PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) "
                                     "select 16, ?, '000001', 'N', PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, "
                                     "SUCU_ID, 'N', PREF_USUARIO from PREFIJOS where TIDO_COD = 16 and PREF_PRE = '0000' "
                                     "and not exists (select 1 from PREFIJOS where TIDO_COD = 16 and PREF_PRE = ?)"),
                      {kPrefijoCrudo, kPrefijoCrudo});
        // A run goes on from the numbers former runs took.
        crudos = admin.selectValue(QStringLiteral("select count(*) from DESENSAMBLES where TIDO_COD = 16 and PREF_PRE = ?"),
                                   {kPrefijoCrudo})
                     .toInt();
        interfaz = admin.selectValue(QStringLiteral("select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 16 "
                                                    "and PREF_PRE = '0000' order by ININ_ID"))
                       .toInt();
        pantalla_banco::configure(admin, "ENSAMBLES", {{"FORMACIONES CON CANTIDADES TOTALES", "SI"}});
        admin.close();
    }

    bool abra()
    {
        if (componentes.size() < kFilas && !empresa_grande::pequena()) {
            error = QStringLiteral("the company has too few items kept by warehouse");
            return false;
        }
        if (interfaz == 0) {
            error = QStringLiteral("the company has no accounting interface for disassemblies");
            return false;
        }
        w.reset(ui::ScreenBase::create<Tfdesensambles>());
        w->resize(1000, 560);
        w->show();
        QApplication::processEvents();
        if (w->cerrando()) {
            error = QStringLiteral("the disassembly screen closed as it opened: ") + dialogs.lastText();
            return false;
        }
        return bodega();
    }

    bool bodega()
    {
        const int i = w->CbBodega->findData(QStringLiteral("01"));
        if (i < 0) {
            error = QStringLiteral("warehouse 01 is not offered");
            return false;
        }
        w->CbBodega->setFocus();
        w->CbBodega->setCurrentIndex(i);
        emit w->CbBodega->activated(i);
        QApplication::processEvents();
        return true;
    }

    // The product typed (no quantity yet: no lines).
    bool producto()
    {
        pantalla_banco::teclee(w->EdProducto, kProducto);
        if (w->EdDescProducto->text().isEmpty()) {
            error = QStringLiteral("the product was not taken: ") + dialogs.lastText();
            return false;
        }
        return true;
    }

    // One unit typed: the product's stock, then the lines from its bill.
    bool llene()
    {
        pantalla_banco::teclee(w->EdCantidad, QStringLiteral("1"));
        if (w->CDetalle->recordCount() != int(componentes.size())) {
            error = QStringLiteral("%1 lines, not %2: %3").arg(w->CDetalle->recordCount()).arg(componentes.size())
                        .arg(dialogs.lastText());
            return false;
        }
        return true;
    }

    // F2: stored, posted, and the next document on screen.
    bool grabe()
    {
        dialogs.clear();
        QTest::keyClick(w.get(), Qt::Key_F2);
        QApplication::processEvents();
        if (!w->ultima_grabacion().grabada) {
            error = QStringLiteral("the save did not store the disassembly: ") + dialogs.texts().join(QStringLiteral(" | "));
            return false;
        }
        return bodega();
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

    // The same disassembly written and posted by bare statements.
    bool grabe_crudo()
    {
        const QString numero = QStringLiteral("%1").arg(++crudos, 6, 10, QChar(u'0'));
        const QDate fecha = empresa_grande::kHasta;
        int id = 0, idc = 0;
        {
            db::Transaction tr(referencia);
            {
                db::Statement s(tr, QStringLiteral("execute procedure CAMBIE_ID_DESENSAMBLE"));
                s.execute();
                id = s.value(QStringLiteral("ID")).toInt();
            }
            db::Statement h(tr, QStringLiteral("insert into DESENSAMBLES (DESE_ID, TIDO_COD, PREF_PRE, BODE_COD, DESE_NUMERO, "
                                               "DESE_FECHA, DESE_CONC, DESE_CANT, DESE_UNIDAD, DESE_FACTOR, DESE_CODBAR, ARTI_COD, "
                                               "NUMOK, DESE_USUARIO) values (?, 16, ?, '01', ?, ?, 'REFERENCIA', 1, ?, 1, ?, ?, "
                                               "'N', 'ADMIN')"));
            h.bindAll({id, kPrefijoCrudo, numero, fecha, unidades.first(), kProducto, kProducto});
            h.execute();
            db::Statement l(tr, QStringLiteral("insert into DESENSAMBLES_DETALLE (DESE_ID, DESE_ITEM, ARTI_COD, BODE_COD, DEDE_CANT, "
                                               "DEDE_UNIDAD, DEDE_FACTOR, DEDE_COSTO, DEDE_TOTAL, DEDE_CODBAR) "
                                               "values (?, ?, ?, '01', ?, ?, 1, 5, ?, ?)"));
            for (int i = 0; i < componentes.size(); ++i) {
                l.bindAll({id, i + 1, componentes[i], cantidades[i], unidades[i], 5 * cantidades[i], componentes[i]});
                l.execute();
            }
            db::Statement c(tr, QStringLiteral("update DESENSAMBLES set NUMOK = 'S' where DESE_ID = ?"));
            c.bindAll({id});
            c.execute();
            tr.commit();
        }
        {
            db::Transaction tr(referencia);
            db::Statement p(tr, QStringLiteral("select ERROR, VER, IDC from CONTABIL_DESENSAMBLE(?, ?)"));
            p.bindAll({id, interfaz});
            p.execute();
            p.fetch();
            idc = p.value(2).toInt();
            p.closeCursor();
            if (idc != 0) {
                db::Statement n(tr, QStringLiteral("select ERROR from CONTABIL_DESENSAMBLE_NIIF(?, ?, ?)"));
                n.bindAll({id, interfaz, idc});
                n.execute();
                n.fetch();
                n.closeCursor();
                db::Statement v(tr, QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"));
                v.bindAll({idc});
                v.execute(&tr);
            }
            tr.commit();
        }
        return idc != 0;
    }
};

std::unique_ptr<Entorno> g_entorno;
std::vector<double> g_producto, g_llenado, g_grabado, g_referencia, g_referencia_grabado;

void BM_DesensambleDe200Lineas(benchmark::State &state)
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
        double producto = 0, llenado = 0, grabado = 0;
        const std::vector<double> t = medida::turno(vuelta++, {
            // The product, the fill and the save, in one step of the turn (each needs the one before).
            [&] {
                producto = cronometre([&] { bien = e.producto() && bien; });
                llenado = cronometre([&] { bien = e.llene() && bien; });
                grabado = cronometre([&] { bien = e.grabe() && bien; });
                return producto + llenado + grabado;
            },
            [&] { return cronometre([&] { e.lea_crudo(); }); },
            [&] { return cronometre([&] { bien = e.grabe_crudo() && bien; }); },
        });
        state.SetIterationTime(t[0]);
        g_producto.push_back(producto);
        g_llenado.push_back(llenado);
        g_grabado.push_back(grabado);
        g_referencia.push_back(t[1]);
        g_referencia_grabado.push_back(t[2]);
        if (!bien)
            break;
    }
    state.counters["product ms"] = mediana(g_producto) * 1e3;
    state.counters["fill ms"] = mediana(g_llenado) * 1e3;
    state.counters["save ms"] = mediana(g_grabado) * 1e3;
    state.counters["reference ms"] = mediana(g_referencia) * 1e3;
    state.counters["raw save ms"] = mediana(g_referencia_grabado) * 1e3;
    if (!bien)
        state.SkipWithError(qPrintable(e.error));
}
BENCHMARK(BM_DesensambleDe200Lineas)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        if (!g_llenado.empty()) {
            const double f = mediana(g_llenado) * 1e3, s = mediana(g_grabado) * 1e3, ref = mediana(g_referencia) * 1e3,
                         refs = mediana(g_referencia_grabado) * 1e3;
            const int n = g_entorno ? int(g_entorno->componentes.size()) : 0;
            std::printf("\nA disassembly of %d lines, large company, %zu turns\n", n, g_llenado.size());
            medida::linea("product typed (no lines yet)", 34, mediana(g_producto) * 1e3, "reference (the bill joined, bare)", 34, ref,
                          5 * ref);
            medida::linea("fill (quantity typed: the lines)", 34, f, "reference (the bill joined, bare)", 34, ref, 5 * ref);
            medida::linea("save and posting (F2)", 34, s, "reference (written and posted, bare)", 34, refs, 2 * refs);
            std::printf("  target: the product and the fill at most 5 x their reference, the save at most 2 x its own\n");
        }
        g_entorno.reset();
    });
}
