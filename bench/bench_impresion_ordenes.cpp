// The purchase order's print on the large company, with a 300-line order whose lines go to ten
// warehouses (as many as the company has, at most ten), written once and kept (its quotation
// "BANCO300"), printed on a layout of its own prefix "BO":
//   1. IMPR_ORDENCMP of the whole order read to its last row: at most 2 times a bare select of its lines
//      joined to their items and the items' classification, read whole;
//   2. the order printed split by warehouse to one PDF (the e-mail's run: ten complete documents): at
//      most 1.5 times the same order printed unsplit to its PDF.
// Each pair is measured by turns in the same run (the project first in odd turns, the reference first
// in even ones).

#include "comun.h"
#include "empresa_grande.h"
#include "items/dmart.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "purchasing/dmcmp.h"
#include "purchasing/improrden.h"
#include "purchasing/pantallas_impresion_compras.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "veredicto.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

// An upper bound, not a promise: a catalogue with fewer items of existence 'B' gives a shorter
// order, so the checks compare with the lines counted in the table and not with this number.
constexpr int kLineas = 300;
constexpr int kBodegas = 10;
// Stored in ORDC_COTIZACION and searched there by escriba. An order already carrying this mark is
// reused as it stands, so a change to the lines escriba writes does not reach a database that has
// one.
const char *const kMarca = "BANCO300";

// Called from the BENCHMARK registrations while the program's globals are initialized, before
// main, so the variable has to be in the environment when the process starts.
int vueltas() { return int(empresa_grande::entorno("VELQUOR_BENCH_VUELTAS", empresa_grande::pequena() ? 2 : 11)); }

// Holds what both benchmarks share: the database, the order and its layout, and the data modules
// the print screen works with. The constructor's order matters, since each step uses what the
// earlier ones left.
struct Entorno {
    empresa_grande::Compania g;
    QString base;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;
    Tfdmcmp cmp;
    // Writes the order and the layout and counts the lines; the timed selects go through
    // referencia instead, so the procedure and its bare select are read over the same connection.
    db::Connection dueno{QStringLiteral("dueno")};
    db::Connection referencia{QStringLiteral("referencia")};
    int orden = 0;
    int lineas = 0;
    int bodegas = 0;

    Entorno()
    {
        g = empresa_grande::prepare();
        // The connections below are all opened on this path, so the order dueno commits is the one
        // referencia reads and the screen prints.
        base = db::DatabaseLocation{g.location}.companyPath(g.op.compania);
        ui::setDialogs(&dialogs);
        empresa_grande::comoElPrograma(dueno.params());
        pantalla_banco::abra_dueno(dueno, base);
        pantalla_banco::entre(dm, base);
        registrar_impresiones_compras();
        empresa_grande::abraComoPrograma(referencia, base);
        // Written before cargue_configuracion is called, so that the configuration loaded there
        // can already hold it.
        pantalla_banco::configure(dueno, "GENERAL", {{"PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"}});
        dm.cargue_configuracion();
        orden = escriba();
        // Unlike the order, the layout is deleted and written again at each start, so an edit to
        // formato takes effect on the next run.
        formato();
        // Counted from the table because the order may come from an earlier run, in which case
        // escriba answers only its id.
        lineas = dueno.selectValue(QStringLiteral("select count(*) from ORDENES_COMPRA_DETALLE where ORDC_ID = ?"), {orden}).toInt();
        bodegas = dueno.selectValue(QStringLiteral("select count(distinct BODE_COD) from ORDENES_COMPRA_DETALLE where ORDC_ID = ?"),
                                    {orden})
                      .toInt();
    }
    ~Entorno()
    {
        referencia.close();
        dueno.close();
        dm.cierre_conexiones();
        // The dialogs object is a member and dies with this Entorno, so the global pointer to it
        // must be dropped first.
        ui::setDialogs(nullptr);
    }

    // The 300-line order, written once: a supplier, one line per item at an even step over the
    // catalogue, the warehouses in turns, each line with VAT and a little consumption tax.
    int escriba()
    {
        // An aggregate without groups answers one row even when nothing matches, with a null in
        // it; hence the isNull test. If several orders carry the mark, the highest id is taken.
        const QVariant hay =
            dueno.selectValue(QStringLiteral("select max(ORDC_ID) from ORDENES_COMPRA where ORDC_COTIZACION = ?"), {QString::fromLatin1(kMarca)});
        if (!hay.isNull() && hay.toInt() > 0)
            return hay.toInt();
        const QString nit = dueno.selectValue(QStringLiteral("select first 1 TERC_NIT from PROVEEDORES order by TERC_NIT")).toString();
        QStringList articulos, almacenes;
        for (const db::Row &r : dueno.select(QStringLiteral("select ARTI_COD from ARTICULO where ARTI_EXIST = 'B' order by ARTI_COD")))
            articulos << r.text(0).trimmed();
        for (const db::Row &r : dueno.select(QStringLiteral("select first 10 BODE_COD from BODEGA order by BODE_COD")))
            almacenes << r.text(0).trimmed();
        // Whole division, never below 1. With 1,000 items the step is 3 and the lines take items
        // 0, 3, 6 up to 897; with 200 items the step is 1 and the order ends at 200 lines.
        const int paso = std::max(1, int(articulos.size()) / kLineas);
        const int id = dueno.selectValue(QStringLiteral("execute procedure CAMBIE_ID_ORDENCOMP")).toInt();
        // Header, lines and total share one transaction committed at the end, so a run broken
        // halfway does not leave a marked order with part of its lines for the next run to reuse.
        db::Transaction tr(dueno);
        {
            db::Statement cab(tr, QStringLiteral("insert into ORDENES_COMPRA (ORDC_ID, PREF_PRE, ORDC_NUMERO, TERC_NIT, ORDC_FECHA, BODE_COD, "
                                                 "ORDC_COTIZACION, ORDC_USUARIO, ORDC_CONDENTREGA, ORDC_TERMPAGO, ORDC_DESPACHO, ORDC_TOTAL) "
                                                 "values (?, 'BO', ?, ?, ?, ?, ?, 'ADMIN', 'En bodega', 'Pago a 30 dias', 'Dos despachos', 0)"));
            // The number keeps the last six digits of the id, padded with zeros: 42 gives 000042
            // and 1234567 gives 234567. The total goes in as 0 and is updated once the lines are
            // counted.
            cab.bindAll({id, QStringLiteral("%1").arg(id % 1000000, 6, 10, QLatin1Char('0')), nit, QDate::currentDate(),
                         almacenes.value(0), QString::fromLatin1(kMarca)});
            cab.execute();
        }
        // Unit and description are copied from the item's own row. The fixed amounts agree with
        // each other: 3 at 1000 make 3000, 19% VAT adds 570 and the consumption tax 30, which
        // gives 3600. Change one and the others, and the header's totals below, must follow.
        db::Statement lin(tr, QStringLiteral("insert into ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, OCDE_CODBAR, ARTI_COD, BODE_COD, "
                                             "OCDE_CANT, OCDE_UNIDAD, OCDE_FACTOR, OCDE_PRUNIT, OCDE_IVAPORC, OCDE_IVAMONTO, OCDE_CONSUMO, "
                                             "OCDE_TOTAL, OCDE_DESC) select ?, ?, ARTI_COD, ARTI_COD, ?, 3, ARTI_UNIDAD, 1, 1000, 19, 570, "
                                             "30, 3600, ARTI_DES from ARTICULO where ARTI_COD = ?"));
        int item = 0;
        for (int i = 0; i < articulos.size() && item < kLineas; i += paso) {
            lin.bindAll({id, item + 1, almacenes.value(item % std::max(1, int(std::min<qsizetype>(almacenes.size(), kBodegas)))),
                         articulos.at(i)});
            lin.execute();
            ++item;
        }
        db::Statement total(tr, QStringLiteral("update ORDENES_COMPRA set ORDC_TOTAL = ?, ORDC_IVAMONTO = ? where ORDC_ID = ?"));
        // Uses the lines really inserted: 300 of them give a total of 1,080,000 and a VAT of
        // 171,000.
        total.bindAll({QVariant::fromValue(db::Decimal(3600) * db::Decimal(item)), QVariant::fromValue(db::Decimal(570) * db::Decimal(item)), id});
        total.execute();
        tr.commit();
        return id;
    }

    // The layout of prefix BO: the header, eight items a row, the totals; 30 rows a page.
    void formato()
    {
        db::Transaction tr(dueno);
        // The table name is put into the text because a statement parameter can only stand for a
        // value. Deleting and inserting in the same transaction keeps repeated runs from piling up
        // duplicate rows.
        for (const char *tabla : {"FORMATO_DATOS", "FORMATO_LINEAS", "FORMATOS"}) {
            db::Statement s(tr, QStringLiteral("delete from %1 where TIDO_COD = 23 and PREF_PRE = 'BO'").arg(QString::fromLatin1(tabla)));
            s.execute();
        }
        db::Statement f(tr, QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, "
                                           "FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) values (23, 'BO', '', 30, 'S', 35, 'Arial', 8, "
                                           "8.5, 11)"));
        f.execute();
        const struct {
            const char *dato;
            int x, y, lon;
            const char *repite, *formato, *liquida;
        } datos[] = {
            {"NOMBRE COMPANIA", 80, 60, 45, "N", "", "N"},     {"PREFIJO", 1050, 100, 4, "N", "", "N"},
            {"NUMERO", 1130, 100, 6, "N", "", "N"},            {"NUMERO PAGINA", 1400, 100, 3, "N", "", "N"},
            {"TERCERO NOMBRE", 200, 200, 40, "N", "", "N"},    {"NOMBRE BODEGA", 200, 240, 30, "N", "", "N"},
            {"ENTREGA", 200, 280, 40, "N", "", "N"},           {"TERMINOS ENTREGA", 800, 280, 40, "N", "", "N"},
            {"NUMERO ITEM", 80, 400, 4, "S", "", "N"},         {"ARTICULO CODIGO", 150, 400, 10, "S", "", "N"},
            {"ARTICULO DESCRIPCION", 320, 400, 30, "S", "", "N"}, {"BODEGA ITEM", 800, 400, 2, "S", "", "N"},
            {"CANTIDAD", 960, 400, 10, "S", "2", "N"},         {"PRECIO UNITARIO", 1150, 400, 14, "S", "2", "N"},
            {"IVA ITEM PORCENTAJE", 1250, 400, 6, "S", "0", "N"}, {"TOTAL ITEM", 1410, 400, 16, "S", "2", "N"},
            {"SUMA CANTIDADES", 960, 1500, 12, "N", "2", "S"}, {"PESO TOTAL", 1150, 1500, 12, "N", "2", "S"},
            {"TOTAL CONSUMO", 1410, 1500, 16, "N", "2", "S"},  {"TOTAL FACTURA", 1410, 1540, 16, "N", "2", "S"},
        };
        db::Statement d(tr, QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, "
                                           "DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, "
                                           "DAFO_POSYVAR, DAFO_PAGINA) values (23, 'BO', ?, ?, 'S', ?, ?, 1, ?, ?, ?, 'Arial', 8, ?, 'N', 1)"));
        int n = 0;
        for (const auto &x : datos) {
            // The values follow the insert's columns, not the struct's fields: formato is bound
            // before repite, though the struct declares them the other way round. Swapping them
            // would still bind, as both are text.
            d.bindAll({++n, QString::fromLatin1(x.dato), x.x, x.y, x.lon, QString::fromLatin1(x.formato), QString::fromLatin1(x.repite),
                       QString::fromLatin1(x.liquida)});
            d.execute();
        }
        tr.commit();
    }

    // The print procedure read whole; answers its rows.
    double procedimiento(qint64 &filas)
    {
        // The time is returned and the row count goes out through filas, which the benchmark
        // compares with the order's lines to be sure that the fixed arguments left none out.
        return cronometre([&] {
            filas = comun::lea_todo(referencia, QStringLiteral("select * from IMPR_ORDENCMP(?, '0', 'zz')"), {orden});
        });
    }
    // The order's lines with their items and classification, one plain select read whole.
    double lineas_desnudas()
    {
        // Left joins keep a line whose item lacks a brand, group or other classification, so the
        // reference does not get cheaper by losing rows.
        return cronometre([&] {
            comun::lea_todo(referencia,
                            QStringLiteral("select D.*, A.ARTI_DES, A.FAIN_COD, A.GRIN_COD, A.SGIN_COD, A.MARC_COD, A.ARTI_SUBM, "
                                           "A.ARTI_PESO, A.ARTI_ANCHO, A.ARTI_ALTO, A.ARTI_LARGO, FA.FAIN_NOM, GR.GRIN_NOM, SG.SGIN_NOM, "
                                           "MA.MARC_NOM, SM.SUBM_NOM from ORDENES_COMPRA_DETALLE D "
                                           "left join ARTICULO A on A.ARTI_COD = D.ARTI_COD "
                                           "left join FAMILIA_INVENTARIO FA on FA.FAIN_COD = A.FAIN_COD "
                                           "left join GRUPO_INVENTARIO GR on GR.FAIN_COD = A.FAIN_COD and GR.GRIN_COD = A.GRIN_COD "
                                           "left join SUBGRUPO_INVENTARIO SG on SG.FAIN_COD = A.FAIN_COD and SG.GRIN_COD = A.GRIN_COD "
                                           "and SG.SGIN_COD = A.SGIN_COD "
                                           "left join MARCAS MA on MA.MARC_COD = A.MARC_COD "
                                           "left join SUBMARCA SM on SM.MARC_COD = A.MARC_COD and SM.SUBM_COD = A.ARTI_SUBM "
                                           "where D.ORDC_ID = ? order by D.OCDE_ITEM"),
                            {orden});
        });
    }

    // The order's print as the consultation opens it, its run to the PDF (split by warehouse or not)
    // timed until the screen has closed; answers the pages drawn (0: nothing printed).
    double imprima(bool por_bodega, int &paginas)
    {
        // Cleared first so that an early return, or a print that fails, does not leave the
        // previous turn's pages behind.
        paginas = 0;
        cmp.id_orden_compra_impresion = QString::number(orden);
        // The registry can create the screen only after registrar_impresiones_compras has run.
        // QPointer turns null if the screen is destroyed while events are processed, which the
        // page count and the delete below rely on.
        QPointer<Tfimprorden> w = qobject_cast<Tfimprorden *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprorden"), nullptr));
        if (!w)
            return 0;
        w->impresor->salida_pdf = true;
        w->ckpagina->setChecked(por_bodega);
        w->show();
        QApplication::processEvents();
        // Only the print and the events it leaves pending are timed; creating and showing the
        // screen, counting pages and deleting it stay outside.
        const double s = cronometre([&] {
            w->imprima(false);
            QApplication::processEvents();
        });
        if (w && w->impreso())
            for (const print::Document &d : w->documentos())
                paginas += d.pageCount;
        delete w.data();
        // Objects waiting on deleteLater are destroyed here, outside the timing, so that they do
        // not build up from one turn to the next.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return s;
    }
};

// A pointer rather than a static object, so that it is built on first use and main can destroy it
// at a chosen moment.
std::unique_ptr<Entorno> g_entorno;
Entorno &entorno()
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    return *g_entorno;
}

// Seconds, one value per turn. A vector left empty tells main that its benchmark did not run, for
// instance because a filter excluded it.
std::vector<double> g_proc, g_desnudo, g_partida, g_entera;
qint64 g_filas = 0;
int g_paginas_partida = 0, g_paginas_entera = 0;

void BM_ImprOrdencmp(benchmark::State &state)
{
    Entorno &e = entorno();
    // Once each before the measure: the connection's first call of a procedure loads it.
    e.procedimiento(g_filas);
    e.lineas_desnudas();
    // The lambdas drop the seconds their methods answer; por_turnos does the timing that fills
    // both vectors.
    medida::por_turnos(
        state, [&] { e.procedimiento(g_filas); }, [&] { e.lineas_desnudas(); }, g_proc, g_desnudo);
    state.counters["rows"] = double(g_filas);
    // A procedure that answered too few rows would look fast, so a count other than the table's,
    // or an empty order, fails the benchmark.
    if (g_filas != e.lineas || e.lineas == 0)
        state.SkipWithError("IMPR_ORDENCMP did not answer the order's lines");
}
BENCHMARK(BM_ImprOrdencmp)->UseManualTime()->Iterations(vueltas())->Unit(benchmark::kMillisecond);

// Runs its own loop instead of por_turnos because imprima already answers a time that leaves out
// opening and closing the screen.
void BM_ImpresionOrdenPorBodega(benchmark::State &state)
{
    Entorno &e = entorno();
    // Once before the measure: the first print builds what every later one reuses (fonts, the PDF
    // writer).
    int nada = 0;
    e.imprima(false, nada);
    int vuelta = 0;
    for (auto _ : state) {
        double p = 0, r = 0;
        // The first turn is odd, so the split print opens it; alternating keeps either print from
        // always profiting from what the other has just warmed up.
        if (++vuelta % 2) {
            p = e.imprima(true, g_paginas_partida);
            r = e.imprima(false, g_paginas_entera);
        } else {
            r = e.imprima(false, g_paginas_entera);
            p = e.imprima(true, g_paginas_partida);
        }
        g_partida.push_back(p);
        g_entera.push_back(r);
        // The reported iteration time is the split print's alone; the whole print's time reaches
        // only the final ratio.
        state.SetIterationTime(p);
    }
    state.counters["pages split"] = g_paginas_partida;
    state.counters["pages whole"] = g_paginas_entera;
    state.counters["warehouses"] = e.bodegas;
    // Both counters hold the last turn's pages, so this looks at that turn; the last recorded
    // dialog is added as the likely reason.
    if (g_paginas_partida == 0 || g_paginas_entera == 0)
        state.SkipWithError(("the order did not print: " + e.dialogs.lastText().toStdString()).c_str());
}
BENCHMARK(BM_ImpresionOrdenPorBodega)->UseManualTime()->Iterations(vueltas())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // The lambda prints the verdicts: medians turned from seconds into milliseconds, with 2 and
    // 1.5 as the highest ratios allowed.
    return pantalla_banco::principal(argc, argv, [] {
        std::printf("\n");
        if (!g_proc.empty())
            veredicto::razon("IMPR_ORDENCMP of a " + std::to_string(g_filas) + "-line purchase order, read whole", mediana(g_proc) * 1e3,
                             "a bare select of its lines joined to items and classification", mediana(g_desnudo) * 1e3, 2);
        if (!g_partida.empty())
            veredicto::razon("the order printed to PDF split by warehouse (" + std::to_string(g_entorno ? g_entorno->bodegas : 0) +
                                 " documents, " + std::to_string(g_paginas_partida) + " pages)",
                             mediana(g_partida) * 1e3,
                             "the same order printed unsplit to PDF (" + std::to_string(g_paginas_entera) + " pages)",
                             mediana(g_entera) * 1e3, 1.5);
        // Comes after the verdicts because the warehouse count is read from this object.
        g_entorno.reset();
    });
}
