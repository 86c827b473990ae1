// The production documents of an order on the large company, against their raw references measured by
// turns in the same run. Targets:
//   - the exit's proposal: at most 2 times its reference;
//   - each document's save: per line at most 1.2 times the stock entry's save per line.
//
// The company does not discharge the raw material when an order is opened (INVENTARIO / ENSAMBLES
// "DESCARGAR MATERIA PRIMA AL ABRIR LA ORDEN DE PRODUCCION" "NO"): what an order needs reaches it
// through material exits. The product (PB-PRODDOCS) has a bill of 200 rows, items kept by warehouse
// with stock in warehouse 01 at an even step over the whole catalogue, one unit of each a unit of
// product. Every turn works on an order of its own, registered as the order's save leaves it, of 2
// units of the product (its 200 lines, 2 units of each material from warehouse 01), with an earlier
// live exit of 1 unit of each material (written as the exit's save leaves it: the stock out), so that
// what is pending (1 of each) is a real difference of the order's lines and its exits' lines.
//
// Every step below runs once a turn, the first one changing from turn to turn (medida::turno):
//   - the proposal: the exit screen (Tfproduccionsal) opened on the order as "F7:Salida Material"
//     opens it (which proposes once, outside the time), its lines dropped, and the proposal run again:
//     PRODUCCION_PENDIENTE(order) read and its 200 rows made lines through the rules of a typed line
//     (item, unit, stock warning, cost at the date, total, weight), as the screen proposes;
//     its reference: the order's lines (PRODUCCION_ORDEN_DETALLE) and its exits' lines
//     (PRODUCCION_SALIDA_ENC joined to PRODUCCION_SALIDA_DET) read to the end by plain selects, read
//     only, in a transaction of the program's user; beside them, PRODUCCION_PENDIENTE(order) alone read
//     to the end the same way, and the statements the proposal issues, for where its time goes;
//   - the exit's save: F2 on those 200 proposed lines (the family's steps: the stock tally per item and
//     warehouse, the interface, the id, the write with the order's row held and the stock checked again
//     inside it, the stock rows, the posting of both books, the pending posting; commits included);
//     the exit's print is not part of the program here, so the screen closes after the save;
//   - the return's save: a return of one unit of each material on the same order, its 200 lines taken
//     through the screen's line rules (outside the time), then F2 (the check inside the write with the
//     order's row held, the stock rows, the posting of both books, the pending posting);
//   - the product entry's save: an entry of 200 lines of one unit of the product each on an order of
//     its own of 250 units (so that neither the excess limit nor the completion question is reached),
//     each line the screen's new line (the product, its warehouse, unit, cost and stand as the line's
//     defaults) with its good units and cost typed (outside the time), then F2 (the excess checked
//     again inside the write with the order's row held, the stock rows, the posting of both books,
//     the pending posting);
//   - the reference of the saves: a stock entry of 500 lines spread over the catalogue saved and
//     posted as its F2 does it, through the same family steps from record sets (bench_entrada's figure).
//
// Runs on the large company (empresa_grande.h: generated once under the build folder, or
// VELQUOR_BENCH_EMPRESA, which should point at a copy); the orders, exits and entries stay in it.

#include "comun.h"
#include "veredicto.h"
#include "accounting/dmcnt.h"
#include "documento_banco.h"
#include "documents/definicion.h"
#include "documents/grabacion.h"
#include "documents/pantalladocumento.h"
#include "empresa_grande.h"
#include "entrada_banco.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/engine.h"
#include "platform/db/statementcount.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "production/pantallas_produccion.h"
#include "production/producciondev.h"
#include "production/produccionent.h"
#include "production/produccionsal.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "stock/entrada.h"
#include "stock/pantallas_inventario.h"
#include "support/location.h"

#include <QApplication>
#include <QHash>
#include <QDate>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kMateriales = 200;
constexpr int kLineasEntrada = 500;
constexpr int kVueltas = 15;
// The product entry: lines of one unit each, on an order of more units than the lines.
constexpr int kLineasProducto = 200;
constexpr int kUnidadesEntrada = 250;
const QString kProducto = QStringLiteral("PB-PRODDOCS");

// A material of the bill: the item, its base unit and description.
struct Material {
    QString arti, unidad, descripcion;
};

// Items kept by warehouse (no lots), active, none of `ocupados`, with stock in warehouse 01, taken at an
// even step over the catalogue; one whose stock there is under `necesario` units gets them by a stock
// entry row dated `fecha` (the small company runs out after a few runs; the large one seldom needs it).
std::vector<Material> materiales(db::Connection &c, const QDate &fecha, int necesario, int cuantos, const QSet<QString> &ocupados)
{
    std::vector<Material> todos;
    std::vector<double> saldos;
    for (const db::Row &r : c.select(QStringLiteral("select s.ARTI_COD, a.ARTI_UNIDAD, a.ARTI_DES, s.SABO_CANT from SALDOS_BODEGA s "
                                                    "join ARTICULO a on a.ARTI_COD = s.ARTI_COD where a.ARTI_EXIST = 'B' and "
                                                    "a.ARTI_COD starting with 'G' and a.ESAR_COD is distinct from 'I' and "
                                                    "s.BODE_COD = '01' and s.SABO_CANT > 0 order by s.ARTI_COD"))) {
        const QString a = r.text(0).trimmed();
        if (!ocupados.contains(a)) {
            todos.push_back({a, r.text(1).trimmed(), r.text(2).trimmed()});
            saldos.push_back(r.value(3).toDouble());
        }
    }
    std::vector<Material> elegidos;
    int item = c.selectValue(QStringLiteral("select coalesce(max(MVAR_ITEM), 0) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and "
                                            "MVAR_IDREF = 990002")).toInt();
    const size_t paso = todos.size() <= size_t(cuantos) ? 1 : todos.size() / size_t(cuantos);
    for (size_t i = 0; i < todos.size() && elegidos.size() < size_t(cuantos); i += paso) {
        if (saldos[i] < necesario) {
            db::Transaction tr(c);
            db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(14, 990002, ?, ?, '01', null, null, null, ?, ?, "
                                               "1000, null, null)"));
            s.bindAll({++item, todos[i].arti, fecha, necesario});
            s.execute(&tr);
            tr.commit();
        }
        elegidos.push_back(todos[i]);
    }
    return elegidos;
}

// The prefix "0000" of document type `tipo` (automatic, of every branch) and its accounting interface
// to the manufactured products' account, when the company has none, as an administrator leaves them.
void prepare_tipo(db::Connection &admin, int tipo, const QString &nombre)
{
    if (admin.selectOne(QStringLiteral("select first 1 1 from PREFIJOS where TIDO_COD = ? and PREF_PRE = '0000'"), {tipo}).isEmpty())
        admin.execute(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, "
                                     "PREF_CENTRO, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (?, '0000', ?, 'S', 'N', '01', "
                                     "'01', 'PR', 0, 'S', 'ADMIN')"),
                      {tipo, QStringLiteral("000001")});
    if (admin.selectOne(QStringLiteral("select first 1 1 from INTERFAZ_INVENTARIO where TIDO_COD = ? and PREF_PRE = '0000'"), {tipo})
            .isEmpty()) {
        const int id = admin.selectValue(QStringLiteral("select coalesce(max(ININ_ID), 0) + 1 from INTERFAZ_INVENTARIO")).toInt();
        admin.execute(QStringLiteral("insert into INTERFAZ_INVENTARIO (ININ_ID, TIDO_COD, PREF_PRE, ININ_NOMBRE, TICO_COD, PRCO_PREF, "
                                     "ININ_CONFIRMAR, ININ_BASE, ININ_IVAV, ININ_CONSUMO, ININ_TOTAL, ININ_CTACIERRE, ININ_CENTRO, "
                                     "ININ_USUARIO) values (?, ?, '0000', ?, 'PR', '0000', 'S', 'A', 'N', 'N', 'K', ?, 'P', 'ADMIN')"),
                      {id, tipo, nombre, QStringLiteral("143005")});
        admin.execute(QStringLiteral("insert into INTERFAZ_INVENTARIO_NIIF (ININ_ID, ININ_BASE, ININ_IVAV, ININ_CONSUMO, ININ_TOTAL, "
                                     "ININ_CTACIERRE) values (?, 'A', 'N', 'N', 'K', ?)"),
                      {id, QStringLiteral("143005")});
    }
}

// The company as an administrator leaves it for orders that do not discharge, the documents' prefixes
// and interfaces, a supervisor; the product and its bill.
void prepare_produccion(db::Connection &admin, const std::vector<Material> &ms)
{
    pantalla_banco::configure(admin, "ENSAMBLES", {{"DESCARGAR MATERIA PRIMA AL ABRIR LA ORDEN DE PRODUCCION", "NO"}});
    prepare_tipo(admin, 19, QStringLiteral("ORDEN DE PRODUCCION"));
    prepare_tipo(admin, 20, QStringLiteral("ENTRADA DE PRODUCTOS"));
    prepare_tipo(admin, 28, QStringLiteral("SALIDA DE MATERIALES"));
    prepare_tipo(admin, 29, QStringLiteral("DEVOLUCION DE MATERIALES"));
    if (admin.selectOne(QStringLiteral("select first 1 1 from SUPERVISOR")).isEmpty())
        admin.execute(QStringLiteral("insert into SUPERVISOR (SUPE_ID, SUPE_NOM) values (1, ?)"), {QStringLiteral("SUPERVISOR DE PLANTA")});
    if (ms.empty())
        return;
    pantalla_banco::cree_producto(admin, kProducto, QStringLiteral("PRODUCTO DE DOCUMENTOS DE PRUEBA"), ms.front().arti);
    pantalla_banco::Composicion k;
    for (const Material &m : ms) {
        k.componentes << m.arti;
        k.unidades << m.unidad;
        k.cantidades << 1;
    }
    pantalla_banco::escriba_composicion(admin, kProducto, k);
}

// An order of `unidades` units of the product in warehouse 01, as its save leaves it without the
// discharge (registered, complete, active, nothing out of stock), dated `fecha`. Answers its id.
int cree_orden(db::Connection &admin, const QString &numero, const QDate &fecha, int unidades, const std::vector<Material> &ms)
{
    db::Transaction tr(admin);
    db::Statement id(tr, QStringLiteral("execute procedure CAMBIE_ID_ORDENPROD"));
    id.execute();
    const int orden = id.value(QStringLiteral("ID")).toInt();
    db::Statement cab(tr, QStringLiteral("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, PROR_NOMCLIENTE, "
                                         "PROR_PRODUCTO, ARTI_COD, PROR_DESC, PROR_CANT, PROR_UNIDAD, PROR_FACTOR, PROR_BODEGA, "
                                         "PROR_PRIORIDAD, PROR_FECHAENT, PROR_ESTADO, PROR_ANULADO, PROR_TRANSMIT, PROR_NUMOK, "
                                         "PROR_USUARIO, PROR_DESCARGA) select ?, '0000', ?, ?, ?, ARTI_COD, ARTI_COD, ARTI_DES, ?, "
                                         "ARTI_UNIDAD, 1, '01', 1, ?, 'A', 'N', 'N', 'N', 'ADMIN', 'N' from ARTICULO where ARTI_COD = ?"));
    cab.bindAll({orden, numero, fecha, QStringLiteral("CLIENTE DE PRUEBA"), unidades, fecha.addDays(5), kProducto});
    cab.execute(&tr);
    db::Statement det(tr, QStringLiteral("insert into PRODUCCION_ORDEN_DETALLE (PROR_ID, PODE_ITEM, PODE_CODBAR, ARTI_COD, PODE_DESC, "
                                         "PODE_CANT, PODE_UNIDAD, PODE_FACTOR, PODE_BODEGA, PODE_COSTO, PODE_TOTAL, PODE_PESO, "
                                         "PODE_IVAPORC, PODE_IVAMONTO, PODE_ANULADO, PODE_TRANSMIT) values (?, ?, ?, ?, ?, ?, ?, 1, "
                                         "'01', 0, 0, 0, 0, 0, 'N', 'N')"));
    for (size_t i = 0; i < ms.size(); ++i) {
        det.bindAll({orden, int(i) + 1, ms[i].arti, ms[i].arti, ms[i].descripcion.left(60), unidades, ms[i].unidad});
        det.execute(&tr);
    }
    db::Statement completa(tr, QStringLiteral("update PRODUCCION_ORDEN set PROR_NUMOK = 'S' where PROR_ID = ?"));
    completa.bindAll({orden});
    completa.execute(&tr);
    tr.commit();
    return orden;
}

// An exit of one unit of each material on the order, confirmed, as the exit's save leaves it (header
// with its id and the prefix's number, lines at the average, then complete: the stock out).
void cree_salida_previa(db::Connection &admin, int orden, const QDate &fecha, const std::vector<Material> &ms)
{
    db::Transaction tr(admin);
    db::Statement id(tr, QStringLiteral("execute procedure CAMBIE_ID_PRODSAL"));
    id.execute();
    const int salida = id.value(QStringLiteral("ID")).toInt();
    db::Statement cab(tr, QStringLiteral("insert into PRODUCCION_SALIDA_ENC (PRSA_ID, PROR_ID, PRSA_PRODUCTO, PRSA_PREF, PRSA_NUMERO, "
                                         "PRSA_FECHA, PRSA_SUPERVISOR, PRSA_ANULADO, PRSA_TRANSMIT, PRSA_NUMOK, PRSA_USUARIO, "
                                         "PRSA_BODEGA, PRSA_CONFIRMA) select ?, ?, ?, '0000', PREF_ACTUAL, ?, (select min(SUPE_ID) from "
                                         "SUPERVISOR), 'N', 'N', 'N', 'ADMIN', '01', 'S' from PREFIJOS where TIDO_COD = 28 and "
                                         "PREF_PRE = '0000'"));
    cab.bindAll({salida, orden, kProducto, fecha});
    cab.execute(&tr);
    db::Statement det(tr, QStringLiteral("insert into PRODUCCION_SALIDA_DET (PRSA_ID, PRSA_ITEM, PRSA_CODBAR, BODE_COD, PRSA_CANT, "
                                         "PRSA_UNIDAD, PRSA_FACTOR, ARTI_COD, PRSA_COSTO, PRSA_DESC, PRSA_ANULADO, PRSA_TRANSMIT, "
                                         "PRSA_TOTAL, PRSA_PESO) select ?, ?, ?, '01', 1, ?, 1, ?, coalesce((select round(COSTO, 2) from "
                                         "COSTO_PROMEDIO_UNIDAD(?, ?, ?)), 0), ?, 'N', 'N', coalesce((select round(COSTO, 2) from "
                                         "COSTO_PROMEDIO_UNIDAD(?, ?, ?)), 0), 0 from RDB$DATABASE"));
    for (size_t i = 0; i < ms.size(); ++i) {
        const Material &m = ms[i];
        det.bindAll({salida, int(i) + 1, m.arti, m.unidad, m.arti, m.arti, fecha, m.unidad, m.descripcion.left(60), m.arti, fecha,
                     m.unidad});
        det.execute(&tr);
    }
    db::Statement completa(tr, QStringLiteral("update PRODUCCION_SALIDA_ENC set PRSA_NUMOK = 'S' where PRSA_ID = ?"));
    completa.bindAll({salida});
    completa.execute(&tr);
    tr.commit();
}

// The reference of the proposal: the order's lines and its exits' lines read to the end.
void lea_lineas(db::Connection &c, int orden)
{
    db::Transaction tr(c, db::Transaction::ReadOnly);
    db::Statement o(tr, QStringLiteral("select PODE_ITEM, ARTI_COD, PODE_CANT, PODE_UNIDAD, PODE_FACTOR from PRODUCCION_ORDEN_DETALLE "
                                       "where PROR_ID = ?"));
    o.bindAll({orden});
    o.execute();
    while (o.fetch()) {
    }
    db::Statement s(tr, QStringLiteral("select d.ARTI_COD, d.PRSA_CANT, d.PRSA_UNIDAD, d.PRSA_FACTOR from PRODUCCION_SALIDA_ENC e "
                                       "join PRODUCCION_SALIDA_DET d on d.PRSA_ID = e.PRSA_ID where e.PROR_ID = ?"));
    s.bindAll({orden});
    s.execute();
    while (s.fetch()) {
    }
    tr.commit();
}


// The floor of the proposal's work: the order's pending rows with their items' description, unit,
// weight, average cost and stock in the exit's warehouse at the exit's date, in one plain statement
// (nothing of the materials is dated after the exit's date here, so those are their balance rows). The
// rows lead the joins (a left join: the engine reads the procedure first and each item by its key).
void lea_piso(db::Connection &c, int orden, const QString &bodega)
{
    comun::lea_todo(c,
                    QStringLiteral("select p.ARTICULO, p.CANT, p.UNIDAD, a.ARTI_DES, a.ARTI_UNIDAD, a.ARTI_PESO, s.SAAR_PROMEDIO, "
                                   "b.SABO_CANT, b.SABO_RESERVADO from PRODUCCION_PENDIENTE(?) p left join ARTICULO a on a.ARTI_COD = "
                                   "p.ARTICULO left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD left join SALDOS_BODEGA b on "
                                   "b.ARTI_COD = a.ARTI_COD and b.BODE_COD = ?"),
                    {orden, bodega});
}

// Lines appended to a document screen's record set as its grid takes them: each new row gets the
// screen's defaults (item number, warehouse, the kind's own), then the values, and its post runs the
// kind's line rules (a refused line is cancelled). Answers the lines taken.
int llene_lineas(TPantallaDocumento &w, const std::vector<QHash<QString, QVariant>> &filas)
{
    for (const QHash<QString, QVariant> &f : filas) {
        if (!w.CDetalle->append())
            break;
        for (auto it = f.constBegin(); it != f.constEnd(); ++it)
            w.CDetalle->setValue(it.key(), it.value());
        if (!w.CDetalle->post())
            w.CDetalle->cancel();
    }
    return w.CDetalle->recordCount();
}

// F2 on a screen that closes after its save; the seconds it took, and whether a new row of `tabla`
// (its id column `id`) was stored.
double grabe_con_f2(db::Connection &admin, QWidget *w, const char *tabla, const char *id, bool &grabada, int &ultimo)
{
    const QString sql = QStringLiteral("select coalesce(max(%1), 0) from %2").arg(QLatin1String(id), QLatin1String(tabla));
    const int antes = admin.selectValue(sql).toInt();
    const double s = cronometre([&] {
        QTest::keyClick(w, Qt::Key_F2);
        QApplication::processEvents();
    });
    ultimo = admin.selectValue(sql).toInt();
    grabada = ultimo > antes;
    return s;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    db::useEmbeddedEngine();
    QApplication app(argc, argv);
    isolateSettings();
    ui::RecordingDialogs dialogs;
    ui::setDialogs(&dialogs);

    const empresa_grande::Compania g = empresa_grande::prepare();
    const QString base = db::DatabaseLocation{g.location}.companyPath(g.op.compania);
    const QDate fechaOrden = empresa_grande::kHasta.addDays(1);
    const int vueltas = empresa_grande::pequena() ? 2 : kVueltas;

    db::Connection admin(QStringLiteral("setup"));
    pantalla_banco::abra_dueno(admin, base);
    // The entry's 500 items spread over the catalogue, as bench_entrada's first document.
    const QStringList deEntrada = documento_banco::articulos(admin, documento_banco::Forma::Dispersa);
    if (deEntrada.size() < kLineasEntrada && !empresa_grande::pequena()) {
        std::fprintf(stderr, "only %lld items kept by warehouse for the entry\n", qlonglong(deEntrada.size()));
        return 1;
    }
    const std::vector<entrada_banco::Linea> entrada = entrada_banco::lineas(deEntrada, kLineasEntrada);
    // A company made before the demo's entry interface posted the document's taxes would refuse to post
    // the entry: its interface is set as the demo's is now (as bench_entrada does).
    const int interfazEntrada = admin.selectValue(QStringLiteral("select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 11 "
                                                                 "and PREF_PRE = '0000' order by ININ_ID"))
                                    .toInt();
    for (const char *tabla : {"INTERFAZ_INVENTARIO", "INTERFAZ_INVENTARIO_NIIF"})
        admin.execute(QStringLiteral("update %1 set ININ_IVAV = 'K', ININ_CTAIVA = ?, ININ_CONSUMO = 'K', ININ_CTACONSUMO = ? "
                                     "where ININ_ID = ? and ININ_IVAV = 'N'")
                          .arg(QLatin1String(tabla)),
                      {QStringLiteral("240810"), QStringLiteral("243605"), interfazEntrada});
    // The materials: none of the entry's items, each with stock in 01 for every turn's two exits.
    const QSet<QString> ocupados(deEntrada.begin(), deEntrada.end());
    const std::vector<Material> ms = materiales(admin, empresa_grande::kHasta, 2 * vueltas + 2, kMateriales, ocupados);
    if ((ms.size() < size_t(kMateriales) && !empresa_grande::pequena()) || ms.empty()) {
        std::fprintf(stderr, "only %lld items with stock in warehouse 01 for the materials\n", qlonglong(ms.size()));
        return 1;
    }
    prepare_produccion(admin, ms);

    Tfdm dm;
    Tfdmcnt cnt;
    TfdmInv inv;
    TfdmArt art;
    Tfdmter ter;
    pantalla_banco::entre(dm, base);
    registrar_pantallas_articulos();
    registrar_pantallas_inventario();
    registrar_pantallas_produccion();
    // The save ends with the screen closed: no print window to wait for.
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprproduccionsal"));
    db::Connection referencia(QStringLiteral("referencia"));
    empresa_grande::abraComoPrograma(referencia, base);

    // Numbers nobody took, looked for outside the time.
    auto libre = [&](const char *tabla, const char *columna, int desde, bool relleno) {
        const QString sql = QStringLiteral("select first 1 1 from %1 where PREF_PRE = '0000' and %2 = ?")
                                .arg(QLatin1String(tabla), QLatin1String(columna));
        for (;; ++desde)
            if (admin.selectOne(sql, {relleno ? QStringLiteral("%1").arg(desde, 6, 10, QLatin1Char('0')) : QString::number(desde)})
                    .isEmpty())
                return desde;
    };
    int numeroEntrada = admin.selectValue(QStringLiteral("select count(*) from ENTRADAS")).toInt() + 600000;
    int numeroOrden = admin.selectValue(QStringLiteral("select count(*) from PRODUCCION_ORDEN")).toInt() + 700000;

    std::vector<double> propuesta, lectura, salidaF2, devolucionF2, productoF2, entradaF2;
    qint64 sentenciasPropuesta = 0;
    std::vector<double> pendiente, piso;
    int lineasPropuestas = -1, ultimaSalida = 0, ultimaDevolucion = 0, ultimaEntradaProducto = 0;
    bool fallo = false;
    for (int v = 0; v < vueltas && !fallo; ++v) {
        // The turn's order, its earlier exit, and the exit screen opened on it (outside the time).
        numeroOrden = libre("PRODUCCION_ORDEN", "PROR_NUMERO", numeroOrden + 1, true);
        const int orden = cree_orden(admin, QStringLiteral("%1").arg(numeroOrden, 6, 10, QLatin1Char('0')), fechaOrden, 2, ms);
        cree_salida_previa(admin, orden, fechaOrden.addDays(1), ms);
        inv.id_orden_produccion = QString::number(orden);
        inv.id_salida_produccion.clear();
        dialogs.clear();
        QPointer<Tfproduccionsal> w(ui::ScreenBase::create<Tfproduccionsal>());
        w->resize(1000, 560);
        w->show();
        QApplication::processEvents();
        if (w.isNull() || w->cerrando() || w->CDetalle->recordCount() != int(ms.size())) {
            std::fprintf(stderr, "the exit screen proposed %d lines, not %lld: %s\n", w.isNull() ? -1 : w->CDetalle->recordCount(),
                         qlonglong(ms.size()), qPrintable(dialogs.texts().join(QStringLiteral(" | "))));
            delete w.data();
            return 1;
        }
        // The references read the turn's rows once too, outside the time, as the screen's opening
        // proposal read them: each attachment has its own page cache, and the first read after the
        // turn's writes (another attachment's) waits for the pages they changed.
        lea_lineas(referencia, orden);
        lea_piso(referencia, orden, QStringLiteral("01"));
        comun::lea_todo(referencia, QStringLiteral("select ARTICULO, CANT, UNIDAD from PRODUCCION_PENDIENTE(?)"), {orden});
        const std::vector<double> t = medida::turno(
            v, {
                   // The proposal, again on the same screen, once its lines are dropped.
                   [&] {
                       w->CDetalle->removeRows(0, w->CDetalle->recordCount());
                       const qint64 antes = db::statementsExecuted();
                       const double f = cronometre([&] { w->proponga_pendientes(); });
                       sentenciasPropuesta = db::statementsExecuted() - antes;
                       lineasPropuestas = w->CDetalle->recordCount();
                       return f;
                   },
                   // Its reference: the order's and its exits' lines by plain selects.
                   [&] { return cronometre([&] { lea_lineas(referencia, orden); }); },
                   // The floor of its work: the pending rows with their items' cost and stock, one read.
                   [&] { return cronometre([&] { lea_piso(referencia, orden, QStringLiteral("01")); }); },
                   // Where the proposal's time goes: its statement alone, read to the end.
                   [&] {
                       return cronometre([&] {
                           comun::lea_todo(referencia, QStringLiteral("select ARTICULO, CANT, UNIDAD from PRODUCCION_PENDIENTE(?)"),
                                           {orden});
                       });
                   },
                   // The reference of the saves: the 500-line entry as F2 saves and posts it.
                   [&] {
                       db::ClientDataSet cab(dm.Velquor, QStringLiteral("CEntrada"));
                       db::ClientDataSet det(dm.Velquor, QStringLiteral("CEntradaDet"));
                       numeroEntrada = libre("ENTRADAS", "ENTR_NUMERO", numeroEntrada + 1, false);
                       entrada_banco::prepare_documento(cab, det, QString::number(numeroEntrada), empresa_grande::kHasta, entrada);
                       entrada_banco::PasosBanco pasos(entradas::definicion(), &cab);
                       documentos::GrabacionDocumento grabacion(pasos);
                       documentos::ResultadoGrabacion hecho;
                       const double f = cronometre([&] { hecho = grabacion.ejecute(); });
                       if (!hecho.grabada || hecho.idc == 0) {
                           std::fprintf(stderr, "the entry's save stopped at %s: %s\n", qPrintable(documentos::nombre_paso(hecho.detenida)),
                                        qPrintable(dialogs.lastText()));
                           fallo = true;
                       }
                       return f;
                   },
               });
        if (lineasPropuestas != int(ms.size())) {
            std::fprintf(stderr, "the proposal gave %d lines, not %lld\n", lineasPropuestas, qlonglong(ms.size()));
            fallo = true;
        }
        // The exit's save, on the proposed lines; it runs after the proposal every turn (it needs its
        // lines), its place among the references changing with the turn's order above.
        double s = 0, d = 0;
        if (!fallo) {
            dialogs.clear();
            bool grabada = false;
            s = grabe_con_f2(admin, w.data(), "PRODUCCION_SALIDA_ENC", "PRSA_ID", grabada, ultimaSalida);
            if (!grabada) {
                std::fprintf(stderr, "the exit's save did not store it: %s\n", qPrintable(dialogs.texts().join(QStringLiteral(" | "))));
                fallo = true;
            }
        }
        delete w.data();
        // The return of one unit of each material the two exits delivered, typed into its screen's
        // lines (the line rules: the item used by the order, what may still come back), then F2.
        if (!fallo) {
            dialogs.clear();
            inv.id_orden_produccion = QString::number(orden);
            inv.id_devolucion_produccion.clear();
            QPointer<Tfproducciondev> r(ui::ScreenBase::create<Tfproducciondev>());
            r->resize(1000, 560);
            r->show();
            QApplication::processEvents();
            std::vector<QHash<QString, QVariant>> filas;
            for (size_t i = 0; i < ms.size(); ++i) {
                const db::Decimal costo(int(1000 + i));
                filas.push_back({{QStringLiteral("PRDD_CODBAR"), ms[i].arti},
                                 {QStringLiteral("ARTI_COD"), ms[i].arti},
                                 {QStringLiteral("PRDD_DESC"), ms[i].descripcion.left(60)},
                                 {QStringLiteral("PRDD_UNIDAD"), ms[i].unidad},
                                 {QStringLiteral("PRDD_FACTOR"), 1},
                                 {QStringLiteral("BODE_COD"), QStringLiteral("01")},
                                 {QStringLiteral("PRDD_CANT"), 1},
                                 {QStringLiteral("PRDD_COSTO"), QVariant::fromValue(costo)},
                                 {QStringLiteral("PRDD_TOTAL"), QVariant::fromValue(costo)}});
            }
            const int tomadas = r.isNull() ? -1 : llene_lineas(*r, filas);
            if (tomadas != int(ms.size())) {
                std::fprintf(stderr, "the return took %d lines, not %lld: %s\n", tomadas, qlonglong(ms.size()),
                             qPrintable(dialogs.texts().join(QStringLiteral(" | "))));
                fallo = true;
            } else {
                dialogs.clear();
                bool grabada = false;
                d = grabe_con_f2(admin, r.data(), "PRODUCCION_DEVOLUCION", "PRDD_ID", grabada, ultimaDevolucion);
                if (!grabada) {
                    std::fprintf(stderr, "the return's save did not store it: %s\n",
                                 qPrintable(dialogs.texts().join(QStringLiteral(" | "))));
                    fallo = true;
                }
            }
            delete r.data();
        }
        // The product entry: 200 lines of one unit of the product on an order of 250 units of its own,
        // each line as the screen makes a new one (the product's defaults) with its units and cost
        // typed, then F2.
        double ep = 0;
        if (!fallo) {
            numeroOrden = libre("PRODUCCION_ORDEN", "PROR_NUMERO", numeroOrden + 1, true);
            const int ordenEntrada =
                cree_orden(admin, QStringLiteral("%1").arg(numeroOrden, 6, 10, QLatin1Char('0')), fechaOrden, kUnidadesEntrada, ms);
            dialogs.clear();
            inv.consulta_produccion = false;
            inv.id_orden_produccion = QString::number(ordenEntrada);
            inv.id_entrada_produccion.clear();
            QPointer<Tfproduccionent> p(ui::ScreenBase::create<Tfproduccionent>());
            if (!p.isNull()) {
                p->resize(1100, 600);
                p->show();
                QApplication::processEvents();
            }
            std::vector<QHash<QString, QVariant>> filas;
            for (int i = 0; i < kLineasProducto; ++i) {
                const db::Decimal costo(int(20000 + i));
                filas.push_back({{QStringLiteral("PREN_CANTOK"), 1}, {QStringLiteral("PREN_COSTO"), QVariant::fromValue(costo)}});
            }
            const int tomadas = p.isNull() || p->cerrando() ? -1 : llene_lineas(*p, filas);
            if (tomadas != kLineasProducto) {
                std::fprintf(stderr, "the product entry took %d lines, not %d: %s\n", tomadas, kLineasProducto,
                             qPrintable(dialogs.texts().join(QStringLiteral(" | "))));
                fallo = true;
            } else {
                dialogs.clear();
                bool grabada = false;
                ep = grabe_con_f2(admin, p.data(), "PRODUCCION_ENTRADA_ENC", "PRDE_ID", grabada, ultimaEntradaProducto);
                if (!grabada || !dialogs.texts().isEmpty()) {
                    std::fprintf(stderr, "the product entry's save %s: %s\n", grabada ? "said something" : "did not store it",
                                 qPrintable(dialogs.texts().join(QStringLiteral(" | "))));
                    fallo = true;
                }
            }
            delete p.data();
        }
        propuesta.push_back(t[0] * 1000);
        lectura.push_back(t[1] * 1000);
        piso.push_back(t[2] * 1000);
        pendiente.push_back(t[3] * 1000);
        entradaF2.push_back(t[4] * 1000);
        salidaF2.push_back(s * 1000);
        devolucionF2.push_back(d * 1000);
        productoF2.push_back(ep * 1000);
    }
    if (fallo)
        return 1;
    // The last exit and return in the ledger: each material out, and back, nothing else.
    auto filas_de = [&](int tipo, int id) {
        return admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ? "
                                                "and MVAR_ANULADO = 'N'"),
                                 {tipo, id})
            .toInt();
    };
    const int filas = filas_de(28, ultimaSalida), filasDev = filas_de(29, ultimaDevolucion),
              filasEnt = filas_de(20, ultimaEntradaProducto);
    const double n = double(ms.size());
    const double p = mediana(propuesta), l = mediana(lectura), e = mediana(entradaF2);
    const double entradaLinea = e / kLineasEntrada;
    std::printf("\n%s company, %d turns, %lld materials, orders of 2 units with an earlier exit of 1 of each\n",
                empresa_grande::pequena() ? "small" : "large", vueltas, qlonglong(ms.size()));
    veredicto::razon("the exit's proposal (PRODUCCION_PENDIENTE and its " + std::to_string(ms.size()) +
                         " lines as the screen makes them)",
                     p, "the order's and its exits' lines by plain selects, same turns", l, 2);
    veredicto::razon("the exit's proposal against the floor of its work",
                     p, "the pending rows with their items' cost and stock at the date in one plain read, same turns", mediana(piso),
                     2);
    std::printf("  (the proposal issued %lld statements; PRODUCCION_PENDIENTE alone, read to the end: %.2f ms)\n", sentenciasPropuesta,
                mediana(pendiente));
    std::printf("the entry of %d lines saved as F2 does it (the reference of the saves): median %.1f ms, %.3f ms a line\n", kLineasEntrada,
                e, entradaLinea);
    auto guardado = [&](const char *que, const std::vector<double> &v, int filasLibro, double lineas) {
        const double m = mediana(v), linea = m / lineas;
        veredicto::razon(std::string("the ") + que + " of " + std::to_string(int(lineas)) + " lines saved as F2 does it (" +
                             std::to_string(filasLibro) + " ledger rows), per line",
                         linea, "the entry as F2 does it, per line, same turns", entradaLinea, 1.2);
    };
    guardado("exit", salidaF2, filas, n);
    guardado("return", devolucionF2, filasDev, n);
    guardado("product entry", productoF2, filasEnt, kLineasProducto);
    std::printf("\n");
    std::fflush(stdout);
    referencia.close();
    admin.close();
    dm.cierre_conexiones();
    ui::setDialogs(nullptr);
    if (filas != int(ms.size()) || filasDev != int(ms.size()) || filasEnt != kLineasProducto) {
        std::fprintf(stderr, "the exit wrote %d ledger rows, the return %d, the product entry %d, not %lld\n", filas, filasDev, filasEnt,
                     qlonglong(ms.size()));
        return 1;
    }
    return veredicto::estado();
}
