// Saving and posting a stock entry of 500 lines, against the raw cost of storing its lines.
// Target: at most 35 times the reference for items spread over the catalogue, 12 for consecutive ones
// (the demo's own 500 are consecutive). Every verdict goes through veredicto.h; the run fails when one
// fails on the large company (--grande without VELQUOR_BENCH_PEQUENA).
//
// On the large company the entry is measured twice: with 500 items spread over the catalogue, as a
// real purchase touches it, and with 500 consecutive items (documento_banco.h); on the demo, with its
// 500 items of its own. Every step below runs once a turn, the first one changing from turn to turn.
//
// The project, timed as the entry screen's save runs it: the header and its 500 lines inserted in one
// transaction and committed (the database hands every line to the stock ledger), then the posting of
// both books through TfdmInv::contabilice_entrada (CONTABIL_ENTRADA and CONTABIL_ENTRADA_NIIF in one
// transaction) and complete_contabilizacion (CONTABILIZA_PENDIENTE, which writes the voucher).
//
// The reference, measured by turns with the project in the same run and on the same database: the same
// 500 rows inserted bare, with the same prepared statement, into a table of the lines' shape (same
// columns, key and index) without triggers, in one transaction with its commit. And the floor: the same
// ledger and balance rows written by bare statements of the owner (documento_banco::piso), undone after.
//
// Runs on a fresh demo company with 500 items of its own; with --grande on the large company of
// bench_stock (empresa_grande.h: generated once under the build folder, or VELQUOR_BENCH_EMPRESA),
// on 500 of its items kept by warehouse. The entries are left in the company.
//
// With the first document (spread items on the large company, the demo's own items) a stock exit of
// 500 lines runs in the same turns, through the same road as the entry's F2 figure: the exit's steps
// as its screen runs them (the whole document's stock check in one EXISTENCIAS_PEDIDAS statement, the
// write with the check again inside its transaction, both books, the pending posting). Target: the
// exit's median at most 1.3 times the entry's. Its items have stock at the date, spread over the
// catalogue; each line takes 1 or 2 units, within what the item's warehouse holds for every turn of
// the run; the exits are left in the company, as the entries are. Its reference is the bare insert of
// its own rows (one ledger-shaped row a line into a plain table, documento_banco.h), in the same
// turns: target 35 (it is also printed against the entry's F2, target 1.3). The same for a transfer
// of 500 lines (two rows a line, both bare): target 35 (1.8 against the entry). And the stock check
// alone over the same lines, timed and its statements counted (one): target 50 ms.
//
// In the same turns, an assembly of 200 components as its F2 saves it (Tfensambles), through the
// family's steps from record sets: the stock check of every component, id, write (the lines, then the
// header marked complete in the same transaction, which writes the components' ledger rows and the
// product's; the check again inside it), the posting of both books (CONTABIL_ENSAMBLE and
// CONTABIL_ENSAMBLE_NIIF), the pending posting. Its components are items kept by warehouse with stock
// at the date, spread over the catalogue, none an item of the exits or transfers, each in its own
// warehouse: one unit each a turn, within what they hold for every turn of the run; the product is
// another item kept by warehouse, one unit into warehouse 01 (on the demo, 200 components and a
// product of their own). Target: at most 20 times the bare insert of its own rows (a row per component
// and the product's), and its median per line at most 1.2 times the 500-line entry's per line. The
// assemblies stay in the company.

#include "registros_banco.h"
#include "medida.h"
#include "documento_banco.h"
#include "ensamble_banco.h"
#include "entrada_banco.h"
#include "empresa_grande.h"
#include "veredicto.h"
#include "accounting/contabilizacion.h"
#include "assembly/ensamble.h"
#include "accounting/dmcnt.h"
#include "documents/definicion.h"
#include "documents/existencias.h"
#include "documents/grabacion.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "stock/entrada.h"
#include "stock/salida.h"
#include "stock/traslado.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/engine.h"
#include "platform/db/statementcount.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"
#include "support/location.h"

#include <QApplication>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kLineas = 500;
constexpr int kVueltas = 15;

const char *const kColumnas =
    "(ENTR_ID, ENDE_ITEM, ENDE_CODBAR, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_FACTOR, ENDE_COSTO, ENDE_DTOPORC, "
    "ENDE_DTOMONTO, ENDE_IVAPORC, ENDE_IVAMONTO, ENDE_CONSUMO, ENDE_TOTAL, ENDE_COSTON, ENDE_TOTALN, ENDE_LOTE, LOTE_VENCE, "
    "ENDE_STAND, ENDE_DESC, ENDE_ANULADO, ENDE_TRANSMIT) values (?, ?, ?, ?, '01', ?, 'UND', 1, ?, 0, 0, 19, ?, 0, ?, 0, 0, "
    "null, null, null, ?, 'N', 'N')";

using entrada_banco::Linea;
using entrada_banco::PasosBanco;
using entrada_banco::prepare_documento;

// The lines of every entry: 500 items.
std::vector<Linea> lineas(const QStringList &articulos) { return entrada_banco::lineas(articulos, kLineas); }

void inserte(db::Statement &s, int id, const std::vector<Linea> &ls)
{
    for (int i = 0; i < kLineas; ++i) {
        const Linea &l = ls[size_t(i)];
        s.bindAll({id, i + 1, l.arti, l.arti, l.cant, l.costo, l.iva, l.total, QStringLiteral("ARTICULO DE PRUEBA")});
        s.execute();
    }
}

// The exit's steps as its screen runs F2 (TFSalidas), less the screen's own: after the family's
// check, the stock of every item and warehouse in one statement; inside the write, the same check
// with the exit's rows in; no print screen, no next document. Reserved stock counts, as on the screen
// while no reservation is in use.
class PasosSalidaBanco : public documentos::PasosGrabacion {
public:
    using documentos::PasosGrabacion::PasosGrabacion;
    bool verifique_lineas() override
    {
        return documentos::PasosGrabacion::verifique_lineas() &&
               documentos::existencias_documento(definicion(), detalle(), fecha_documento(), true).permitida;
    }
    QString verifique_en_escritura(db::Transaction &tr) override
    {
        return documentos::existencias_en_escritura(tr, definicion(), detalle(), fecha_documento(), true).mensaje;
    }
    void imprima(int) override {}
};

// A line of the exits: an item, the warehouse it leaves from, 1 or 2 units at a cost near 1,000.
struct LineaSalida {
    QString arti, bode;
    QVariant cant, costo, iva, total;
};

std::vector<LineaSalida> lineas_salida(const std::vector<std::pair<QString, QString>> &pares)
{
    std::vector<LineaSalida> r;
    for (size_t i = 0; i < pares.size(); ++i) {
        const qint64 cant = 1 + qint64(i % 2), costo = 1000 + qint64(i);
        const qint64 base = cant * costo;
        const db::Decimal iva = *db::Decimal::parse(QString::number(base * 19 / 100.0, 'f', 2));
        r.push_back({pares[i].first, pares[i].second, QVariant::fromValue(*db::Decimal::parse(QString::number(cant))),
                     QVariant::fromValue(*db::Decimal::parse(QString::number(costo))), QVariant::fromValue(iva),
                     QVariant::fromValue(*db::Decimal::parse(QString::number(base)) + iva)});
    }
    return r;
}

// The (item, warehouse) pairs of the exits on the large company: items kept by warehouse (no lots)
// whose stock in a warehouse, with nothing of theirs dated after `fecha`, covers `necesario` units,
// the first such warehouse of each item, taken at an even step over the catalogue in code order.
std::vector<std::pair<QString, QString>> pares_salida(db::Connection &c, const QDate &fecha, int necesario, int cuantos)
{
    std::vector<std::pair<QString, QString>> todos;
    for (const db::Row &r : c.select(QStringLiteral("select s.ARTI_COD, s.BODE_COD from SALDOS_BODEGA s join ARTICULO a on "
                                                    "a.ARTI_COD = s.ARTI_COD where a.ARTI_EXIST = 'B' and a.ARTI_COD starting with 'G' "
                                                    "and s.SABO_CANT >= ? and (s.SABO_FECHA is null or s.SABO_FECHA <= ?) "
                                                    "order by s.ARTI_COD, s.BODE_COD"),
                                     {necesario, fecha}))
        if (todos.empty() || todos.back().first != r.text(0))
            todos.emplace_back(r.text(0), r.text(1).trimmed());
    if (todos.size() <= size_t(cuantos))
        return todos;
    std::vector<std::pair<QString, QString>> r;
    const size_t paso = todos.size() / size_t(cuantos);
    for (size_t i = 0; i < size_t(cuantos); ++i)
        r.push_back(todos[i * paso]);
    return r;
}

// A new exit with the lines in record sets, as the exit screen holds it when F2 is pressed.
void prepare_salida(db::ClientDataSet &cab, db::ClientDataSet &det, const QString &numero, const QDate &fecha,
                    const std::vector<LineaSalida> &ls)
{
    const documentos::Definicion &def = salidas::definicion();
    cab.setCommandText(QStringLiteral("select * from SALIDAS where SALI_ID = :ID"));
    cab.setUpdateTable(def.tabla);
    cab.setKeyFields({def.cab.id});
    det.setCommandText(QStringLiteral("select ") + def.columnas_detalle.join(QStringLiteral(", ")) +
                       QStringLiteral(" from SALIDAS_DETALLE where SALI_ID = :SALI_ID"));
    det.setUpdateTable(def.tabla_detalle);
    det.setKeyFields({def.cab.id, def.det.item});
    cab.addDetail(&det, {def.cab.id});
    cab.setParam(QStringLiteral("ID"), 0);
    cab.open();
    for (const QString &c : {def.cab.id, def.cab.numero, def.cab.anulado, QStringLiteral("PREF_PRE"), QStringLiteral("TIDO_COD"),
                             def.cab.bodega, def.cab.fecha})
        cab.setRequired(c, false);
    cab.append();
    const QVariantList valores = {12, 0, QStringLiteral("0000"), numero, fecha, QStringLiteral("01"), QStringLiteral("ADMIN"),
                                  QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("890900123"),
                                  QStringLiteral("QUIMICOS DEL VALLE"), QStringLiteral("VENTA")};
    const QStringList campos = {QStringLiteral("TIDO_COD"), def.cab.id, QStringLiteral("PREF_PRE"), def.cab.numero, def.cab.fecha,
                                def.cab.bodega, def.cab.usuario, def.cab.anulado, QStringLiteral("SALI_IMPTOS"), def.cab.nit,
                                def.cab.tercero, def.cab.concepto};
    for (int i = 0; i < campos.size(); ++i)
        cab.setValue(campos[i], valores[i]);
    cab.post();
    for (size_t i = 0; i < ls.size(); ++i) {
        const LineaSalida &l = ls[i];
        det.append();
        det.setValue(def.det.item, int(i) + 1);
        det.setValue(def.cab.id, 0);
        det.setValue(def.det.codigo, l.arti);
        det.setValue(def.det.articulo, l.arti);
        det.setValue(def.det.bodega, l.bode);
        det.setValue(def.det.cantidad, l.cant);
        det.setValue(QStringLiteral("SADE_UNIDAD"), QStringLiteral("UND"));
        det.setValue(QStringLiteral("SADE_FACTOR"), 1);
        det.setValue(QStringLiteral("SADE_COSTO"), l.costo);
        det.setValue(QStringLiteral("SADE_IVAPORC"), 19);
        det.setValue(QStringLiteral("SADE_IVAMONTO"), l.iva);
        det.setValue(QStringLiteral("SADE_TOTAL"), l.total);
        det.setValue(def.det.descripcion, QStringLiteral("ARTICULO DE PRUEBA"));
        det.setValue(def.det.anulado, QStringLiteral("N"));
        det.setValue(def.det.transmitido, QStringLiteral("N"));
        det.post();
    }
}

// The transfer's steps as its screen runs F2 (Tftraslado), less the screen's own: the stock of every
// item at the origin in one statement (an item whose lines move nothing refused), the same check
// inside the write; no print screen, no next document.
class PasosTrasladoBanco : public documentos::PasosGrabacion {
public:
    PasosTrasladoBanco(const documentos::Definicion &def, db::ClientDataSet *cab, QString origen)
        : documentos::PasosGrabacion(def, cab), origen_(std::move(origen))
    {
    }
    bool verifique_lineas() override
    {
        return documentos::PasosGrabacion::verifique_lineas() &&
               documentos::existencias_documento(definicion(), detalle(), fecha_documento(), true, true, origen_, true).permitida;
    }
    QString verifique_en_escritura(db::Transaction &tr) override
    {
        return documentos::existencias_en_escritura(tr, definicion(), detalle(), fecha_documento(), true, origen_).mensaje;
    }
    void imprima(int) override {}

private:
    QString origen_;
};

// The items of the transfers on the large company: items kept by warehouse (no lots) whose stock in
// `origen`, with nothing of theirs dated after `fecha`, covers `necesario` units, taken at an even
// step over the catalogue in code order.
QStringList articulos_traslado(db::Connection &c, const QString &origen, const QDate &fecha, int necesario, int cuantos)
{
    QStringList todos;
    for (const db::Row &r : c.select(QStringLiteral("select s.ARTI_COD from SALDOS_BODEGA s join ARTICULO a on a.ARTI_COD = s.ARTI_COD "
                                                    "where a.ARTI_EXIST = 'B' and a.ARTI_COD starting with 'G' and s.BODE_COD = ? "
                                                    "and s.SABO_CANT >= ? and (s.SABO_FECHA is null or s.SABO_FECHA <= ?) "
                                                    "order by s.ARTI_COD"),
                                     {origen, necesario, fecha}))
        todos << r.text(0);
    if (todos.size() <= cuantos)
        return todos;
    QStringList r;
    const qsizetype paso = todos.size() / cuantos;
    for (int i = 0; i < cuantos; ++i)
        r << todos[i * paso];
    return r;
}

// A new transfer from `origen` to `destino` with one unit of each item, in record sets as the
// transfer screen holds it when F2 is pressed: valued at a cost near 1,000, VAT 19% on top.
void prepare_traslado(db::ClientDataSet &cab, db::ClientDataSet &det, const QString &numero, const QDate &fecha,
                      const QString &origen, const QString &destino, const QStringList &articulos)
{
    const documentos::Definicion &def = traslados::definicion();
    registros_banco::abra_nuevo(def, cab, det,
                                {def.cab.id, def.cab.numero, def.cab.anulado, def.cab.confirmado, QStringLiteral("PREF_PRE"),
                                 QStringLiteral("TIDO_COD"), def.cab.bodega, def.cab.fecha});
    cab.append();
    const QVariantList valores = {13, 0, QStringLiteral("0000"), numero, fecha, origen, destino, QStringLiteral("ADMIN"),
                                  QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("REPOSICION")};
    const QStringList campos = {QStringLiteral("TIDO_COD"), def.cab.id, QStringLiteral("PREF_PRE"), def.cab.numero, def.cab.fecha,
                                def.cab.bodega, def.cab.bodega_destino, def.cab.usuario, def.cab.anulado, def.cab.confirmado,
                                QStringLiteral("TRAN_IMPTOS"), def.cab.concepto};
    for (int i = 0; i < campos.size(); ++i)
        cab.setValue(campos[i], valores[i]);
    cab.post();
    for (int i = 0; i < articulos.size(); ++i) {
        const qint64 costo = 1000 + i;
        const db::Decimal iva = *db::Decimal::parse(QString::number(costo * 19 / 100.0, 'f', 2));
        det.append();
        det.setValue(def.det.item, i + 1);
        det.setValue(def.cab.id, 0);
        det.setValue(def.det.codigo, articulos[i]);
        det.setValue(def.det.articulo, articulos[i]);
        det.setValue(def.det.cantidad, 1);
        det.setValue(def.det.unidad, QStringLiteral("UND"));
        det.setValue(def.det.factor, 1);
        det.setValue(def.det.costo, QVariant::fromValue(*db::Decimal::parse(QString::number(costo))));
        det.setValue(def.det.iva_porc, 19);
        det.setValue(def.det.iva_monto, QVariant::fromValue(iva));
        det.setValue(def.det.total, QVariant::fromValue(*db::Decimal::parse(QString::number(costo)) + iva));
        det.setValue(def.det.descripcion, QStringLiteral("ARTICULO DE PRUEBA"));
        det.setValue(def.det.confirmado, QStringLiteral("N"));
        det.setValue(def.det.anulado, QStringLiteral("N"));
        det.setValue(def.det.transmitido, QStringLiteral("N"));
        det.post();
    }
}

constexpr int kComponentes = 200;

}  // namespace

using ensamble_banco::ArticuloEnsamble;
using ensamble_banco::PasosEnsambleBanco;
using ensamble_banco::componentes_ensamble;
using ensamble_banco::prepare_ensamble;
using ensamble_banco::producto_ensamble;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    db::useEmbeddedEngine();
    QApplication app(argc, argv);
    ui::RecordingDialogs dialogs;
    ui::setDialogs(&dialogs);
    const bool grande = argc > 1 && std::strcmp(argv[1], "--grande") == 0;
    // Only the large company's figures count: the demo's 500 items are no company's.
    veredicto::cuenta(grande && !empresa_grande::pequena());

    std::unique_ptr<TestLocation> demo;
    QString base;
    QDate fecha = QDate::currentDate();
    if (grande) {
        empresa_grande::Compania g = empresa_grande::prepare();
        base = db::DatabaseLocation{g.location}.companyPath(QStringLiteral("001"));
        fecha = empresa_grande::kHasta;
    } else {
        demo = std::make_unique<TestLocation>();
        base = demo->companyPath();
    }
    db::Connection admin(QStringLiteral("setup"));
    admin.params().database = base;
    admin.params().user = QStringLiteral("SYSDBA");
    admin.open();
    if (!grande) {
        // 500 items with a history: an opening stock each, and their balance rows written afresh as
        // after any load of many items (docs/stock.md, "Rows that grow").
        admin.execute(QStringLiteral(
            "execute block as declare i integer = 1; declare c bigint; declare u numeric(18,4); begin while (i <= 500) do begin "
            "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, TAIV_COD, ARTI_EXIST) "
            "select 'BE' || lpad(:i, 5, '0'), 'ARTICULO DE PRUEBA', 'UND', FAIN_COD, GRIN_COD, TAIV_COD, 'B' "
            "from ARTICULO where ARTI_COD = '100101'; "
            "execute procedure GRABE_MOVIMIENTO(14, 900001, :i, 'BE' || lpad(:i, 5, '0'), '01', null, null, null, "
            "dateadd(-30 day to current_date), 10, 900, null, 'C') returning_values :c, :u, :u, :u, :u; i = i + 1; end end"));
        admin.execute(QStringLiteral("execute procedure REHAGA_SALDOS('BE', 'BEZZZZZ')"));
        // The assembly's own: 200 components with 100 units each in 01, and its product.
        admin.execute(QStringLiteral(
            "execute block as declare i integer = 1; declare c bigint; declare u numeric(18,4); begin while (i <= 200) do begin "
            "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, TAIV_COD, ARTI_EXIST) "
            "select 'BN' || lpad(:i, 5, '0'), 'COMPONENTE DE PRUEBA', 'UND', FAIN_COD, GRIN_COD, TAIV_COD, 'B' "
            "from ARTICULO where ARTI_COD = '100101'; "
            "execute procedure GRABE_MOVIMIENTO(14, 900002, :i, 'BN' || lpad(:i, 5, '0'), '01', null, null, null, "
            "dateadd(-30 day to current_date), 100, 700, null, 'C') returning_values :c, :u, :u, :u, :u; i = i + 1; end "
            "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, TAIV_COD, ARTI_EXIST) "
            "select 'BP00001', 'PRODUCTO DE PRUEBA', 'UND', FAIN_COD, GRIN_COD, TAIV_COD, 'B' from ARTICULO where ARTI_COD = '100101'; "
            "end"));
        admin.execute(QStringLiteral("execute procedure REHAGA_SALDOS('BN', 'BNZZZZZ')"));
    }
    // The documents: on the large company spread and consecutive items, on the demo its own 500.
    struct Documento {
        documento_banco::Forma forma;
        QStringList articulos;
    };
    std::vector<Documento> pruebas;
    if (grande) {
        for (documento_banco::Forma f : {documento_banco::Forma::Dispersa, documento_banco::Forma::Consecutiva})
            pruebas.push_back({f, documento_banco::articulos(admin, f)});
    } else {
        QStringList propios;
        for (const db::Row &r : admin.select(QStringLiteral("select first 500 ARTI_COD from ARTICULO where ARTI_EXIST = 'B' and "
                                                            "ARTI_COD starting with 'BE' order by ARTI_COD")))
            propios << r.text(0);
        pruebas.push_back({documento_banco::Forma::Consecutiva, propios});
    }
    for (const Documento &d : pruebas) {
        if (d.articulos.size() < kLineas) {
            std::fprintf(stderr, "only %lld items kept by warehouse\n", qlonglong(d.articulos.size()));
            return 1;
        }
        documento_banco::guardeLineas(admin, int(d.forma), d.articulos);
    }
    // The reference's table: the lines' shape, key and index, no triggers.
    admin.execute(QStringLiteral("recreate table ENTRADAS_DETALLE_BANCO (ENTR_ID integer not null, ENDE_ITEM integer not null, "
                                 "ENDE_CODBAR varchar(15), ARTI_COD varchar(15) not null, BODE_COD char(2) not null, "
                                 "ENDE_CANT numeric(18,4) default 0, ENDE_UNIDAD varchar(8), ENDE_FACTOR numeric(18,4) default 1, "
                                 "ENDE_COSTO numeric(15,2) default 0, ENDE_DTOPORC numeric(15,2) default 0, "
                                 "ENDE_DTOMONTO numeric(15,2) default 0, ENDE_IVAPORC numeric(15,2) default 0, "
                                 "ENDE_IVAMONTO numeric(15,2) default 0, ENDE_CONSUMO numeric(15,2) default 0, "
                                 "ENDE_TOTAL numeric(15,2) default 0, ENDE_COSTON numeric(15,2) default 0, "
                                 "ENDE_TOTALN numeric(15,2) default 0, ENDE_LOTE varchar(15), LOTE_VENCE date, ENDE_STAND varchar(15), "
                                 "ENDE_DESC varchar(255), ENDE_OBS blob sub_type text, ENDE_ANULADO char(1) default 'N' not null, "
                                 "ENDE_TRANSMIT char(1) default 'N', constraint PK_ENTRADAS_DETALLE_BANCO primary key (ENTR_ID, ENDE_ITEM))"));
    admin.execute(QStringLiteral("create index IX_ENTRADAS_DETALLE_BANCO_ARTI on ENTRADAS_DETALLE_BANCO (ARTI_COD)"));
    admin.execute(QStringLiteral("grant all on ENTRADAS_DETALLE_BANCO to role VELQUOR_USUARIO"));
    const int interfaz = admin.selectValue(QStringLiteral("select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 11 and "
                                                          "PREF_PRE = '0000' order by ININ_ID"))
                             .toInt();
    // A company made before the demo's entry interface posted the document's taxes would refuse to post
    // the entry: its interface is set as the demo's is now (VAT and consumption tax to their accounts).
    for (const char *tabla : {"INTERFAZ_INVENTARIO", "INTERFAZ_INVENTARIO_NIIF"})
        admin.execute(QStringLiteral("update %1 set ININ_IVAV = 'K', ININ_CTAIVA = ?, ININ_CONSUMO = 'K', ININ_CTACONSUMO = ? "
                                     "where ININ_ID = ? and ININ_IVAV = 'N'")
                          .arg(QLatin1String(tabla)),
                      {QStringLiteral("240810"), QStringLiteral("243605"), interfaz});
    const int numero0 = admin.selectValue(QStringLiteral("select count(*) from ENTRADAS")).toInt() + 500000;

    Tfdm dm;
    Tfdmcnt cnt;
    TfdmInv inv;
    TfdmArt art;
    salidas::registre_documento_salida();
    traslados::registre_documento_traslado();
    ensambles::registre_documento_ensamble();
    dm.usuario_actual = QStringLiteral("ADMIN");
    dm.usuario_administrador = true;
    dm.prepare_conexion(dm.Velquor, base, QStringLiteral("ADMIN"), QStringLiteral("x"));
    dm.Velquor.open();
    dm.cargue_configuracion();

    // Small data (VELQUOR_BENCH_PEQUENA): two turns, enough to run every step to its end.
    const int vueltas = empresa_grande::pequena() ? 2 : kVueltas;
    // The exits, measured by turns with the first document: on the large company 500 items with stock
    // at the date spread over the catalogue, each from a warehouse whose stock covers every exit of the
    // run (the exits stay in the company, as the entries do: 1 or 2 units a line and turn); on the demo
    // the entry's own items, to which each turn's entry gives at least the units its exit takes.
    std::vector<std::pair<QString, QString>> pares;
    if (grande)
        pares = pares_salida(admin, fecha, 2 * (vueltas + 1), kLineas);
    else
        for (const QString &a : pruebas.front().articulos)
            pares.emplace_back(a, QStringLiteral("01"));
    if (pares.size() < size_t(kLineas) && !empresa_grande::pequena()) {
        std::fprintf(stderr, "only %lld items with stock for the exits\n", qlonglong(pares.size()));
        return 1;
    }
    const std::vector<LineaSalida> salida = lineas_salida(pares);
    const int numeroSalida0 = admin.selectValue(QStringLiteral("select count(*) from SALIDAS")).toInt() + 500000;
    int numeroSalida = numeroSalida0;
    auto salida_libre = [&](int desde) {
        for (;; ++desde)
            if (admin.selectOne(QStringLiteral("select first 1 1 from SALIDAS where PREF_PRE = '0000' and SALI_NUMERO = ?"),
                                {QString::number(desde)})
                    .isEmpty())
                return desde;
    };
    // The transfers, measured by turns with the exit: on the large company 500 items with stock in
    // warehouse 01 spread over the catalogue, one unit each from 01 to 02 a turn (the transfers stay in
    // the company); on the demo the entry's own items, which each turn's entry gives stock in 01.
    const QString origen = QStringLiteral("01"), destino = QStringLiteral("02");
    const QStringList deTraslado =
        grande ? articulos_traslado(admin, origen, fecha, 3 * (vueltas + 1), kLineas) : pruebas.front().articulos.mid(0, kLineas);
    if (deTraslado.size() < kLineas && !empresa_grande::pequena()) {
        std::fprintf(stderr, "only %lld items with stock in %s for the transfers\n", qlonglong(deTraslado.size()), qPrintable(origen));
        return 1;
    }
    int numeroTraslado = admin.selectValue(QStringLiteral("select count(*) from TRASFERENCIAS")).toInt() + 500000;
    auto traslado_libre = [&](int desde) {
        for (;; ++desde)
            if (admin.selectOne(QStringLiteral("select first 1 1 from TRASFERENCIAS where PREF_PRE = '0000' and TRAN_NUMERO = ?"),
                                {QString::number(desde)})
                    .isEmpty())
                return desde;
    };
    // The assemblies, measured by turns with the exit: 200 components and a product (above).
    std::vector<ArticuloEnsamble> componentes;
    ArticuloEnsamble producto;
    if (grande) {
        QSet<QString> ocupados;
        for (const auto &p : pares)
            ocupados.insert(p.first);
        for (const QString &a : deTraslado)
            ocupados.insert(a);
        componentes = componentes_ensamble(admin, fecha, vueltas + 1, kComponentes, ocupados);
        for (const ArticuloEnsamble &c : componentes)
            ocupados.insert(c.arti);
        producto = producto_ensamble(admin, ocupados);
    } else {
        for (const db::Row &r : admin.select(QStringLiteral("select ARTI_COD, ARTI_UNIDAD, ARTI_DES from ARTICULO where "
                                                            "ARTI_COD starting with 'BN' order by ARTI_COD")))
            componentes.push_back({r.text(0).trimmed(), QStringLiteral("01"), r.text(1).trimmed(), r.text(2).trimmed()});
        producto = {QStringLiteral("BP00001"), QStringLiteral("01"), QStringLiteral("UND"), QStringLiteral("PRODUCTO DE PRUEBA")};
    }
    if ((componentes.size() < size_t(kComponentes) && !empresa_grande::pequena()) || componentes.empty() || producto.arti.isEmpty()) {
        std::fprintf(stderr, "only %lld items with stock for the assemblies\n", qlonglong(componentes.size()));
        return 1;
    }
    int numeroEnsamble = admin.selectValue(QStringLiteral("select count(*) from ENSAMBLES")).toInt() + 500000;
    auto ensamble_libre = [&](int desde) {
        for (;; ++desde)
            if (admin.selectOne(QStringLiteral("select first 1 1 from ENSAMBLES where PREF_PRE = '0000' and ENSA_NUMERO = ?"),
                                {QString::number(desde)})
                    .isEmpty())
                return desde;
    };
    int ultimoEnsamble = 0;
    std::vector<double> salidaF2, entradaF2, verificacion, trasladoF2, ensambleF2, referenciaPrimera;
    // Each new document's own rows inserted bare into a plain table of the ledger's shape, in the same
    // turns: the exit's (a row a line), the transfer's (two a line) and the assembly's (a row a component
    // and the product's).
    std::vector<double> salidaBare, trasladoBare, ensambleBare;
    documento_banco::prepareReferencia(admin);
    QStringList propiasSalida, propiasTraslado, propiasEnsamble;
    for (const auto &p : pares)
        propiasSalida << p.first;
    for (const QString &a : deTraslado)
        propiasTraslado << a << a;
    for (const ArticuloEnsamble &c : componentes)
        propiasEnsamble << c.arti;
    propiasEnsamble << producto.arti;
    int idBare = 0;
    auto bare = [&](const QStringList &filas) {
        const double t = documento_banco::insercionDesnuda(admin, filas, ++idBare, fecha);
        admin.execute(QStringLiteral("delete from REFERENCIA_MOVIMIENTO"));
        return t;
    };
    qint64 sentenciasVerificacion = -1;
    int numero = numero0, documentoBanco = 0, documentoLibro = 800000, documentoPiso = 850000;
    auto libre = [&](int desde) {
        for (;; ++desde)
            if (admin.selectOne(QStringLiteral("select first 1 1 from ENTRADAS where PREF_PRE = '0000' and ENTR_NUMERO = ?"),
                                {QString::number(desde)})
                    .isEmpty())
                return desde;
    };
    for (const Documento &d : pruebas) {
        const std::vector<Linea> ls = lineas(d.articulos);
        const int doc = int(d.forma);
        std::vector<double> proyecto, guardar, contabilizar, referencia, piso, libro, familia;
        const bool conSalida = &d == &pruebas.front();
        bool fallo = false;
        for (int v = 0; v < vueltas && !fallo; ++v) {
            // The project types a number nobody took, looked for right before its save (outside its time):
            // the family's save takes the prefix's next free number itself, which may be the next one.
            const int numFamilia = numero + 1000, idBanco = ++documentoBanco;
            const int idLibro = ++documentoLibro, idPiso = ++documentoPiso;
            int id = 0;
            const std::vector<std::function<double()>> etapas = {
                // The project: the save, then the posting.
                [&] {
                    const int num = numero = libre(numero + 1);
                    const double g = cronometre([&] {
                        db::Transaction tr(dm.Velquor);
                        db::Statement sp(tr, QStringLiteral("execute procedure CAMBIE_ID_ENTRADA"));
                        sp.execute();
                        id = sp.value(0).toInt();
                        db::Statement h(tr, QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, "
                                                           "ENTR_FECHA, ENTR_CONC, ENTR_IMPTOS, ENTR_NOMTERC, TERC_NIT, ENTR_ANULADO, "
                                                           "ENTR_TRANSMIT, NUMOK, ENTR_USUARIO) values (?, 11, '0000', '01', ?, ?, 'COMPRA', "
                                                           "'N', 'QUIMICOS DEL VALLE', '890900123', 'N', 'N', 'N', 'ADMIN')"));
                        h.bindAll({id, QString::number(num), fecha});
                        h.execute();
                        db::Statement l(tr, QStringLiteral("insert into ENTRADAS_DETALLE ") + QLatin1String(kColumnas));
                        inserte(l, id, ls);
                        tr.commit();
                    });
                    int idc = 0;
                    const double c = cronometre([&] {
                        idc = inv.contabilice_entrada(id, interfaz, fecha);
                        complete_contabilizacion(11, id, idc);
                    });
                    if (idc == 0) {
                        std::fprintf(stderr, "the posting failed: %s\n", qPrintable(dialogs.lastText()));
                        fallo = true;
                    }
                    guardar.push_back(g * 1000);
                    contabilizar.push_back(c * 1000);
                    return g + c;
                },
                // The reference: the same rows, bare.
                [&] {
                    return cronometre([&] {
                        db::Transaction tr(dm.Velquor);
                        db::Statement l(tr, QStringLiteral("insert into ENTRADAS_DETALLE_BANCO ") + QLatin1String(kColumnas));
                        inserte(l, idBanco, ls);
                        tr.commit();
                    });
                },
                // The floor: the ledger and balance rows of the same lines written bare, undone after.
                [&] {
                    const double t = cronometre([&] { documento_banco::escribaPiso(admin, doc, idPiso, fecha, false); });
                    documento_banco::deshagaPiso(admin, doc, idPiso, fecha, false);
                    return t;
                },
                // Where the save's time goes: the stock ledger alone, the same 500 rows through
                // GRABE_MOVIMIENTO. The ledger's procedure is the database's own, run here as its owner.
                [&] {
                    return cronometre([&] {
                        db::Transaction tr(admin);
                        db::Statement g(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(14, ?, ?, ?, '01', null, null, "
                                                           "'890900123', ?, ?, ?, null, 'C')"));
                        for (int i = 0; i < kLineas; ++i) {
                            const Linea &l = ls[size_t(i)];
                            g.bindAll({idLibro, i + 1, l.arti, fecha, l.cant, l.costo});
                            g.execute();
                        }
                        tr.commit();
                    });
                },
                // The same entry through the document family's steps, from record sets as the screen
                // holds it: id, write, posting of both books, pending posting.
                [&] {
                    db::ClientDataSet cab(dm.Velquor, QStringLiteral("CEntrada"));
                    db::ClientDataSet det(dm.Velquor, QStringLiteral("CEntradaDet"));
                    prepare_documento(cab, det, QString::number(numFamilia), fecha, ls);
                    PasosBanco pasos(entradas::definicion(), &cab);
                    documentos::GrabacionDocumento grabacion(pasos);
                    documentos::ResultadoGrabacion hecho;
                    const double f = cronometre([&] { hecho = grabacion.ejecute(); });
                    if (!hecho.grabada || hecho.idc == 0) {
                        std::fprintf(stderr, "the family's save stopped at %s: %s\n", qPrintable(documentos::nombre_paso(hecho.detenida)),
                                     qPrintable(dialogs.lastText()));
                        fallo = true;
                    }
                    return f;
                },
            };
            std::vector<std::function<double()>> pasos = etapas;
            if (conSalida) {
                // The 500-line exit as F2 does it, the same road as the entry's above: the whole
                // document's stock check, id, write (with the check again inside it), the posting of
                // both books, the pending posting. It stays in the company.
                pasos.push_back([&] {
                    db::ClientDataSet cab(dm.Velquor, QStringLiteral("CEntrada"));
                    db::ClientDataSet det(dm.Velquor, QStringLiteral("CEntradaDet"));
                    numeroSalida = salida_libre(numeroSalida + 1);
                    prepare_salida(cab, det, QString::number(numeroSalida), fecha, salida);
                    PasosSalidaBanco pasosSalida(salidas::definicion(), &cab);
                    documentos::GrabacionDocumento grabacion(pasosSalida);
                    documentos::ResultadoGrabacion hecho;
                    const double f = cronometre([&] { hecho = grabacion.ejecute(); });
                    if (!hecho.grabada || hecho.idc == 0) {
                        std::fprintf(stderr, "the exit's save stopped at %s: %s\n", qPrintable(documentos::nombre_paso(hecho.detenida)),
                                     qPrintable(dialogs.lastText()));
                        fallo = true;
                    }
                    return f;
                });
                // The 500-line transfer as F2 does it: the stock check at the origin, id, write (two
                // ledger rows a line, with the check again inside it), the posting of both sides in
                // both books, the pending posting. It stays in the company.
                pasos.push_back([&] {
                    db::ClientDataSet cab(dm.Velquor, QStringLiteral("CEntrada"));
                    db::ClientDataSet det(dm.Velquor, QStringLiteral("CEntradaDet"));
                    numeroTraslado = traslado_libre(numeroTraslado + 1);
                    prepare_traslado(cab, det, QString::number(numeroTraslado), fecha, origen, destino, deTraslado);
                    PasosTrasladoBanco pasosTraslado(traslados::definicion(), &cab, origen);
                    documentos::GrabacionDocumento grabacion(pasosTraslado);
                    documentos::ResultadoGrabacion hecho;
                    const double f = cronometre([&] { hecho = grabacion.ejecute(); });
                    if (!hecho.grabada || hecho.idc == 0) {
                        std::fprintf(stderr, "the transfer's save stopped at %s: %s\n", qPrintable(documentos::nombre_paso(hecho.detenida)),
                                     qPrintable(dialogs.lastText()));
                        fallo = true;
                    }
                    return f;
                });
                // The stock check alone, over the same lines as the screen holds them: one statement.
                pasos.push_back([&] {
                    db::ClientDataSet cab(dm.Velquor, QStringLiteral("CEntrada"));
                    db::ClientDataSet det(dm.Velquor, QStringLiteral("CEntradaDet"));
                    prepare_salida(cab, det, QStringLiteral("0"), fecha, salida);
                    documentos::ResultadoExistencias r;
                    const qint64 antes = db::statementsExecuted();
                    const double f = cronometre([&] {
                        r = documentos::existencias_documento(salidas::definicion(), det, fecha, true);
                    });
                    sentenciasVerificacion = std::max(sentenciasVerificacion, db::statementsExecuted() - antes);
                    if (!r.permitida) {
                        std::fprintf(stderr, "the stock check refused %s in %s: %s\n", qPrintable(r.articulo), qPrintable(r.bodega),
                                     qPrintable(r.mensaje));
                        fallo = true;
                    }
                    cab.cancel();
                    return f;
                });
                // The 200-component assembly as F2 does it: the stock check of every component, id,
                // write (the lines, then the header marked complete: the ledger rows of the components
                // and the product; the check again inside it), both books, the pending posting.
                pasos.push_back([&] {
                    db::ClientDataSet cab(dm.Velquor, QStringLiteral("CEnsamble"));
                    db::ClientDataSet det(dm.Velquor, QStringLiteral("CEnsambleDet"));
                    numeroEnsamble = ensamble_libre(numeroEnsamble + 1);
                    prepare_ensamble(cab, det, QString::number(numeroEnsamble), fecha, producto, componentes);
                    PasosEnsambleBanco pasosEnsamble(ensambles::definicion(), &cab);
                    documentos::GrabacionDocumento grabacion(pasosEnsamble);
                    documentos::ResultadoGrabacion hecho;
                    const double f = cronometre([&] { hecho = grabacion.ejecute(); });
                    if (!hecho.grabada || hecho.idc == 0) {
                        std::fprintf(stderr, "the assembly's save stopped at %s: %s\n", qPrintable(documentos::nombre_paso(hecho.detenida)),
                                     qPrintable(dialogs.lastText()));
                        fallo = true;
                    }
                    ultimoEnsamble = hecho.id;
                    return f;
                });
                pasos.push_back([&] { return bare(propiasSalida); });
                pasos.push_back([&] { return bare(propiasTraslado); });
                pasos.push_back([&] { return bare(propiasEnsamble); });
            }
            const std::vector<double> t = medida::turno(v, pasos);
            proyecto.push_back(t[0] * 1000);
            referencia.push_back(t[1] * 1000);
            piso.push_back(t[2] * 1000);
            libro.push_back(t[3] * 1000);
            familia.push_back(t[4] * 1000);
            if (conSalida) {
                entradaF2.push_back(t[4] * 1000);
                salidaF2.push_back(t[5] * 1000);
                trasladoF2.push_back(t[6] * 1000);
                verificacion.push_back(t[7] * 1000);
                ensambleF2.push_back(t[8] * 1000);
                referenciaPrimera.push_back(t[1] * 1000);
                salidaBare.push_back(t[9] * 1000);
                trasladoBare.push_back(t[10] * 1000);
                ensambleBare.push_back(t[11] * 1000);
            }
        }
        if (fallo)
            return 1;
        const int filas = admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO")).toInt();
        const double p = mediana(proyecto), r = mediana(referencia), s = mediana(piso);
        std::printf("%s company (%d ledger rows at the end), %s items, %d turns\n", grande ? "large" : "demo", filas,
                    documento_banco::nombre(d.forma), vueltas);
        std::printf("saving and posting a %d-line entry (save %.1f ms + posting %.1f ms, medians)\n", kLineas, mediana(guardar),
                    mediana(contabilizar));
        veredicto::razon(std::string("a ") + std::to_string(kLineas) + "-line entry saved and posted, " +
                             documento_banco::nombre(d.forma) + " items",
                         p, "the same rows inserted bare, one transaction", r, d.forma == documento_banco::Forma::Dispersa ? 35 : 12);
        std::printf("  floor     median %.1f ms (the same ledger and balance rows written bare: %.2f x the reference)\n"
                    "  ratio to the floor %.2f\n",
                    s, r > 0 ? s / r : 0.0, s > 0 ? p / s : 0.0);
        std::printf("  (the stock ledger alone, the same 500 rows through GRABE_MOVIMIENTO in one transaction: median %.1f ms)\n",
                    mediana(libro));
        const double fam = mediana(familia);
        std::printf("the same entry saved and posted as F2 does it, from the screen's record sets through the document steps\n"
                    "  project   median %.1f ms\n  reference median %.1f ms (as above)\n  ratio %.2f\n\n",
                    fam, r, r > 0 ? fam / r : 0.0);
        if (conSalida) {
            const double sal = mediana(salidaF2), ent = mediana(entradaF2);
            const std::string n = std::to_string(salida.size());
            veredicto::razon("a " + n + "-line exit saved and posted as F2 does it (stock check, save with the check again "
                             "inside it, both books)",
                             sal, "its " + n + " rows inserted bare", mediana(salidaBare), 35);
            veredicto::razon("the same exit", sal, "the " + std::to_string(kLineas) + "-line entry as F2 does it, same turns", ent,
                             1.3);
            const double tra = mediana(trasladoF2);
            const std::string t = std::to_string(deTraslado.size());
            veredicto::razon("a " + t + "-line transfer saved and posted as F2 does it (stock check at the origin, both sides "
                             "in both books)",
                             tra, "its " + std::to_string(2 * deTraslado.size()) + " rows inserted bare", mediana(trasladoBare), 35);
            veredicto::razon("the same transfer", tra, "the " + std::to_string(kLineas) + "-line entry as F2 does it, same turns",
                             ent, 1.8);
            veredicto::tiempo("the exit's stock check alone (existencias_documento, " + n + " items and warehouses, " +
                                  std::to_string(sentenciasVerificacion) + " statement(s))",
                              mediana(verificacion), 50);
            // The last assembly in the ledger: each component out, the product in.
            const int filasEnsamble = admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 15 "
                                                                       "and MVAR_IDREF = ? and MVAR_ANULADO = 'N'"),
                                                        {ultimoEnsamble})
                                          .toInt();
            const double ens = mediana(ensambleF2);
            const double nEns = double(componentes.size());
            const std::string c = std::to_string(componentes.size());
            veredicto::razon("a " + c + "-component assembly (" + std::to_string(filasEnsamble) +
                                 " ledger rows) saved and posted as F2 does it",
                             ens, "its " + std::to_string(propiasEnsamble.size()) + " rows inserted bare", mediana(ensambleBare), 20);
            veredicto::razon("the same assembly, per line", ens / nEns,
                             "the " + std::to_string(kLineas) + "-line entry as F2 does it, per line", ent / kLineas, 1.2);
            if (filasEnsamble != int(componentes.size()) + 1) {
                std::fprintf(stderr, "the assembly wrote %d ledger rows, not %lld\n", filasEnsamble, qlonglong(componentes.size()) + 1);
                return 1;
            }
            if (sentenciasVerificacion != 1) {
                std::fprintf(stderr, "the stock check issued %lld statements, not one\n", qlonglong(sentenciasVerificacion));
                return 1;
            }
        }
    }
    ui::setDialogs(nullptr);
    return veredicto::estado();
}
