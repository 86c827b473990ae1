// Saving and posting a production order of 200 materials with the discharge on, against the stock
// entry's save, per line. Target: the order's median per line at most 1.2 times the entry's per line.
//
// The company discharges the raw material when an order is opened (INVENTARIO / ENSAMBLES "DESCARGAR
// MATERIA PRIMA AL ABRIR LA ORDEN DE PRODUCCION" "SI"): registering the order takes every material out
// of its warehouse at the item's average and posts both books. The product (PB-PRODUCCION) has a bill
// of 200 rows, items kept by warehouse with stock at the date spread over the whole catalogue, one unit
// of each a unit of product; each material leaves the first warehouse whose stock covers every order of
// the run. The product has two set-up processes, which the order writes with it.
//
// Every step below runs once a turn, the first one changing from turn to turn (medida::turno):
//   - the project: one unit of the product ordered, its 200 lines as the bill fills them, saved as the
//     order screen's F2 saves it, through the family's steps from record sets: the stock check of every
//     material, id, write (the lines, then the header marked complete, which writes the materials'
//     ledger rows; the check again inside it, and the set-up rows), the posting of both books
//     (CONTABIL_PRODUCCION and CONTABIL_PRODUCCION_NIIF), the pending posting; commits included;
//   - the reference: a stock entry of 500 lines spread over the catalogue saved and posted as its F2
//     does it, through the same family steps from record sets (bench_entrada's figure);
//   - the bare: the order's 200 rows inserted bare, with one prepared statement, into a table of the
//     lines' shape (same columns, key and index) without triggers, in one transaction with its commit.
//
// Runs on the large company (empresa_grande.h: generated once under the build folder, or
// VELQUOR_BENCH_EMPRESA, which should point at a copy); the orders and entries stay in the company.

#include "registros_banco.h"
#include "veredicto.h"
#include "accounting/dmcnt.h"
#include "documento_banco.h"
#include "entrada_banco.h"
#include "documents/definicion.h"
#include "ensamble_banco.h"
#include "documents/existencias.h"
#include "documents/grabacion.h"
#include "empresa_grande.h"
#include "items/dmart.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "production/produccion.h"
#include "shell/dm.h"
#include "stock/dminv.h"
#include "stock/entrada.h"
#include "support/location.h"

#include <QApplication>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kMateriales = 200;
constexpr int kLineasEntrada = 500;
constexpr int kVueltas = 15;
const QString kProducto = QStringLiteral("PB-PRODUCCION");

// --- the entry, as bench_entrada saves it through the family's steps (entrada_banco.h) ---------------

using LineaEntrada = entrada_banco::Linea;
using PasosEntradaBanco = entrada_banco::PasosBanco;

std::vector<LineaEntrada> lineas_entrada(const QStringList &articulos) { return entrada_banco::lineas(articulos, kLineasEntrada); }

void prepare_entrada(db::ClientDataSet &cab, db::ClientDataSet &det, const QString &numero, const QDate &fecha,
                     const std::vector<LineaEntrada> &ls)
{
    entrada_banco::prepare_documento(cab, det, numero, fecha, ls);
}

// --- the order ---------------------------------------------------------------------------------

// A material of the bill: the item, the warehouse it leaves, its base unit and description (chosen as
// an assembly's components are).
using Material = ensamble_banco::ArticuloEnsamble;

// The set-up process of the product: its name and planned minutes.
struct Proceso {
    QString nombre;
    int minutos = 0;
};
const std::vector<Proceso> kProcesos = {{QStringLiteral("ALISTAMIENTO DE LINEA"), 20}, {QStringLiteral("CALIBRACION"), 15}};

// The order's steps as its screen runs F2 with the discharge (Tfproduccion), less the screen's own:
// after the family's check, the stock of every material and warehouse in one statement; inside the
// write the same check with the order's rows in, then its set-up rows; no print screen, no next
// document. The order takes effect (moves stock, posts) because it discharges.
class PasosOrdenBanco : public documentos::PasosGrabacion {
public:
    using documentos::PasosGrabacion::PasosGrabacion;
    bool verifique_lineas() override
    {
        return documentos::PasosGrabacion::verifique_lineas() &&
               documentos::existencias_documento(definicion(), detalle(), fecha_documento(), true, true, bodega()).permitida;
    }
    bool en_efecto() const override { return encabezado().text(QStringLiteral("PROR_DESCARGA")).trimmed() == QLatin1String("S"); }
    QString verifique_en_escritura(db::Transaction &tr) override
    {
        const QString rechazo =
            documentos::existencias_en_escritura(tr, definicion(), detalle(), fecha_documento(), true, bodega()).mensaje;
        if (!rechazo.isEmpty())
            return rechazo;
        const QVariant id = encabezado().value(definicion().cab.id);
        db::Statement borre(tr, QStringLiteral("delete from PRODUCCION_MONTAJE where PROR_ID = ?"));
        borre.bindAll({id});
        borre.execute(&tr);
        db::Statement inserte(tr, QStringLiteral("insert into PRODUCCION_MONTAJE (PROR_ID, PRMO_ITEM, PRMO_PROCESO, PRMO_MINUTOS, "
                                                 "PRMO_MINUTOSR, PRMO_ANULADO, PRMO_TRANSMIT) values (?, ?, ?, ?, ?, ?, ?)"));
        for (size_t i = 0; i < kProcesos.size(); ++i) {
            inserte.bindAll({id, int(i) + 1, kProcesos[i].nombre, kProcesos[i].minutos, 0, QStringLiteral("N"), QStringLiteral("N")});
            inserte.execute(&tr);
        }
        return {};
    }
    void imprima(int) override {}

private:
    QString bodega() const { return encabezado().text(definicion().cab.bodega).trimmed(); }
};

// The cost of material `i` (near 1,000) as the fill leaves it.
db::Decimal costo_material(size_t i) { return db::Decimal(int(1000 + i)); }

// A new order of one unit of the product with the lines its bill gives (one unit of each material),
// in record sets as the order screen holds it when F2 is pressed with the discharge on.
void prepare_orden(db::ClientDataSet &cab, db::ClientDataSet &det, const QString &numero, const QDate &fecha,
                   const Material &producto, const std::vector<Material> &materiales)
{
    const documentos::Definicion &def = produccion::definicion();
    registros_banco::abra_nuevo(def, cab, det,
                                {def.cab.id, def.cab.numero, def.cab.anulado, def.cab.completo, QStringLiteral("PREF_PRE"),
                                 QStringLiteral("PROR_ESTADO"), QStringLiteral("PROR_DESCARGA"), def.cab.bodega, def.cab.fecha});
    cab.append();
    const QStringList campos = {def.cab.id,          QStringLiteral("PREF_PRE"),     def.cab.numero,
                                def.cab.fecha,       QStringLiteral("PROR_PRODUCTO"), QStringLiteral("ARTI_COD"),
                                QStringLiteral("PROR_DESC"),     QStringLiteral("PROR_CANT"),    QStringLiteral("PROR_UNIDAD"),
                                QStringLiteral("PROR_FACTOR"),   def.cab.bodega,                 QStringLiteral("PROR_PESO"),
                                QStringLiteral("PROR_PRIORIDAD"), QStringLiteral("PROR_FECHAENT"), QStringLiteral("PROR_ESTADO"),
                                def.cab.anulado,     def.cab.transmitido,            def.cab.completo,
                                def.cab.usuario,     QStringLiteral("PROR_DESCARGA")};
    const QVariantList valores = {0,
                                  QStringLiteral("0000"),
                                  numero,
                                  fecha,
                                  producto.arti,
                                  producto.arti,
                                  producto.descripcion.left(60),
                                  1,
                                  producto.unidad,
                                  1,
                                  QStringLiteral("01"),
                                  0,
                                  1,
                                  fecha.addDays(1),
                                  QStringLiteral("A"),
                                  QStringLiteral("N"),
                                  QStringLiteral("N"),
                                  QStringLiteral("N"),
                                  QStringLiteral("ADMIN"),
                                  QStringLiteral("S")};
    for (int i = 0; i < campos.size(); ++i)
        cab.setValue(campos[i], valores[i]);
    cab.post();
    for (size_t i = 0; i < materiales.size(); ++i) {
        const Material &m = materiales[i];
        const QVariant costo = QVariant::fromValue(costo_material(i));
        det.append();
        det.setValue(def.det.item, int(i) + 1);
        det.setValue(def.cab.id, 0);
        det.setValue(QStringLiteral("PODE_CODBAR"), m.arti);
        det.setValue(QStringLiteral("ARTI_COD"), m.arti);
        det.setValue(QStringLiteral("PODE_BODEGA"), m.bode);
        det.setValue(QStringLiteral("PODE_CANT"), 1);
        det.setValue(QStringLiteral("PODE_UNIDAD"), m.unidad);
        det.setValue(QStringLiteral("PODE_FACTOR"), 1);
        det.setValue(QStringLiteral("PODE_COSTO"), costo);
        det.setValue(QStringLiteral("PODE_TOTAL"), costo);
        det.setValue(QStringLiteral("PODE_PESO"), 0);
        det.setValue(QStringLiteral("PODE_IVAPORC"), 0);
        det.setValue(QStringLiteral("PODE_IVAMONTO"), 0);
        det.setValue(QStringLiteral("PODE_DESC"), m.descripcion.left(60));
        det.setValue(QStringLiteral("PODE_ANULADO"), QStringLiteral("N"));
        det.setValue(QStringLiteral("PODE_TRANSMIT"), QStringLiteral("N"));
        det.post();
    }
}

// The materials on the large company: as an assembly's components (ensamble_banco.h).
std::vector<Material> materiales_orden(db::Connection &c, const QDate &fecha, int necesario, int cuantos, const QSet<QString> &ocupados)
{
    return ensamble_banco::componentes_ensamble(c, fecha, necesario, cuantos, ocupados);
}

// The company as an administrator leaves it for orders that discharge: the key, the order's prefix
// (automatic, of every branch) and its accounting interface (the materials to the manufactured
// products' account) when it has none; the product, its bill and set-up. Answers the product.
Material prepare_produccion(db::Connection &admin, const std::vector<Material> &materiales)
{
    pantalla_banco::configure(admin, "ENSAMBLES", {{"DESCARGAR MATERIA PRIMA AL ABRIR LA ORDEN DE PRODUCCION", "SI"}});
    if (admin.selectOne(QStringLiteral("select first 1 1 from PREFIJOS where TIDO_COD = 19 and PREF_PRE = '0000'")).isEmpty())
        admin.execute(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, "
                                     "PREF_CENTRO, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (19, '0000', ?, 'S', 'N', '01', '01', 0, "
                                     "'S', 'ADMIN')"),
                      {QStringLiteral("000001")});
    if (admin.selectOne(QStringLiteral("select first 1 1 from INTERFAZ_INVENTARIO where TIDO_COD = 19 and PREF_PRE = '0000'")).isEmpty()) {
        const int id = admin.selectValue(QStringLiteral("select coalesce(max(ININ_ID), 0) + 1 from INTERFAZ_INVENTARIO")).toInt();
        admin.execute(QStringLiteral("insert into INTERFAZ_INVENTARIO (ININ_ID, TIDO_COD, PREF_PRE, ININ_NOMBRE, TICO_COD, PRCO_PREF, "
                                     "ININ_CONFIRMAR, ININ_BASE, ININ_IVAV, ININ_CONSUMO, ININ_TOTAL, ININ_CTACIERRE, ININ_CENTRO, "
                                     "ININ_USUARIO) values (?, 19, '0000', ?, ?, '0000', 'S', 'A', 'N', 'N', 'K', ?, 'P', 'ADMIN')"),
                      {id, QStringLiteral("ORDEN DE PRODUCCION"), QStringLiteral("EN"), QStringLiteral("143005")});
        admin.execute(QStringLiteral("insert into INTERFAZ_INVENTARIO_NIIF (ININ_ID, ININ_BASE, ININ_IVAV, ININ_CONSUMO, ININ_TOTAL, "
                                     "ININ_CTACIERRE) values (?, 'A', 'N', 'N', 'K', ?)"),
                      {id, QStringLiteral("143005")});
    }
    if (materiales.empty())
        return {};
    Material producto{kProducto, QStringLiteral("01"), {}, QStringLiteral("PRODUCTO FABRICADO DE PRUEBA")};
    pantalla_banco::cree_producto(admin, producto.arti, producto.descripcion, materiales.front().arti);
    producto.unidad = admin.selectValue(QStringLiteral("select ARTI_UNIDAD from ARTICULO where ARTI_COD = ?"), {producto.arti})
                          .toString()
                          .trimmed();
    pantalla_banco::Composicion k;
    for (const Material &m : materiales) {
        k.componentes << m.arti;
        k.unidades << m.unidad;
        k.cantidades << 1;
    }
    pantalla_banco::escriba_composicion(admin, producto.arti, k);
    for (size_t i = 0; i < kProcesos.size(); ++i)
        admin.execute(QStringLiteral("update or insert into PRODUCTO_MONTAJE (ARTI_COD, PRMO_ITEM, PRMO_PROCESO, PRMO_MINUTOS) "
                                     "values (?, ?, ?, ?) matching (ARTI_COD, PRMO_ITEM)"),
                      {producto.arti, int(i) + 1, kProcesos[i].nombre, kProcesos[i].minutos});
    return producto;
}

// The bill's rows as the order screen fills its lines from them (the product's rows in order, each
// with the warehouse chosen for it).
std::vector<Material> lineas_de_la_composicion(db::Connection &admin, const QString &producto, const std::vector<Material> &materiales)
{
    std::vector<Material> r;
    QHash<QString, const Material *> por_codigo;
    for (const Material &m : materiales)
        por_codigo.insert(m.arti, &m);
    for (const db::Row &f : admin.select(QStringLiteral("select ARPR_COMP from ARTICULOS_PRODUCTO where ARTI_COD = ? order by ARPR_ITEM"),
                                         {producto}))
        if (const Material *m = por_codigo.value(f.text(0).trimmed()))
            r.push_back(*m);
    return r;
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
    const QDate fecha = empresa_grande::kHasta;
    const int vueltas = empresa_grande::pequena() ? 2 : kVueltas;

    db::Connection admin(QStringLiteral("setup"));
    pantalla_banco::abra_dueno(admin, base);
    // The entry's 500 items spread over the catalogue, as bench_entrada's first document.
    const QStringList deEntrada = documento_banco::articulos(admin, documento_banco::Forma::Dispersa);
    if (deEntrada.size() < kLineasEntrada && !empresa_grande::pequena()) {
        std::fprintf(stderr, "only %lld items kept by warehouse for the entry\n", qlonglong(deEntrada.size()));
        return 1;
    }
    const std::vector<LineaEntrada> entrada = lineas_entrada(deEntrada);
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
    // The materials: none of the entry's items, each with stock for every order of the run.
    QSet<QString> ocupados(deEntrada.begin(), deEntrada.end());
    const std::vector<Material> materiales = materiales_orden(admin, fecha, vueltas + 1, kMateriales, ocupados);
    if ((materiales.size() < size_t(kMateriales) && !empresa_grande::pequena()) || materiales.empty()) {
        std::fprintf(stderr, "only %lld items with stock for the order's materials\n", qlonglong(materiales.size()));
        return 1;
    }
    const Material producto = prepare_produccion(admin, materiales);
    const std::vector<Material> lineas = lineas_de_la_composicion(admin, producto.arti, materiales);
    if (lineas.size() != materiales.size()) {
        std::fprintf(stderr, "the bill has %lld rows, not %lld\n", qlonglong(lineas.size()), qlonglong(materiales.size()));
        return 1;
    }
    // The bare reference's table: the order lines' shape, key and index, no triggers.
    admin.execute(QStringLiteral("recreate table PROD_ORDEN_DET_BANCO (PROR_ID integer not null, PODE_ITEM integer not null, "
                                 "PODE_CODBAR varchar(15), ARTI_COD varchar(15) not null, PODE_DESC varchar(60), "
                                 "PODE_CANT numeric(15,4) default 0, PODE_UNIDAD varchar(8), PODE_FACTOR numeric(15,4) default 1, "
                                 "PODE_BODEGA char(2), PODE_LOTE varchar(15), PODE_COSTO numeric(15,2) default 0, "
                                 "PODE_TOTAL numeric(15,2) default 0, PODE_PESO numeric(15,4) default 0, "
                                 "PODE_IVAPORC numeric(15,2) default 0, PODE_IVAMONTO numeric(15,2) default 0, "
                                 "PODE_OBS blob sub_type text, PODE_ANULADO char(1) default 'N', PODE_TRANSMIT char(1) default 'N', "
                                 "constraint PK_PROD_ORDEN_DET_BANCO primary key (PROR_ID, PODE_ITEM))"));
    admin.execute(QStringLiteral("create index IX_PROD_ORDEN_DET_BANCO_ART on PROD_ORDEN_DET_BANCO (ARTI_COD)"));
    admin.execute(QStringLiteral("grant all on PROD_ORDEN_DET_BANCO to role VELQUOR_USUARIO"));

    Tfdm dm;
    Tfdmcnt cnt;
    TfdmInv inv;
    TfdmArt art;
    produccion::registre_documento_produccion();
    pantalla_banco::entre(dm, base);
    if (!produccion::descarga_al_abrir()) {
        std::fprintf(stderr, "the company does not discharge the materials when an order is opened\n");
        return 1;
    }

    // The number typed: one nobody took, looked for right before the save (outside its time); an
    // automatic prefix gives the next one itself.
    auto numero_orden = [](int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); };
    auto libre = [&](const char *tabla, const char *columna, int desde, bool relleno) {
        const QString sql = QStringLiteral("select first 1 1 from %1 where PREF_PRE = '0000' and %2 = ?")
                                .arg(QLatin1String(tabla), QLatin1String(columna));
        for (;; ++desde)
            if (admin.selectOne(sql, {relleno ? numero_orden(desde) : QString::number(desde)}).isEmpty())
                return desde;
    };
    int numeroEntrada = admin.selectValue(QStringLiteral("select count(*) from ENTRADAS")).toInt() + 600000;
    int numeroOrden = admin.selectValue(QStringLiteral("select count(*) from PRODUCCION_ORDEN")).toInt() + 1;
    int idBanco = admin.selectValue(QStringLiteral("select coalesce(max(PROR_ID), 0) from PROD_ORDEN_DET_BANCO")).toInt();
    std::vector<double> orden, entradaF2, bare;
    int ultimaOrden = 0;
    bool fallo = false;
    for (int v = 0; v < vueltas && !fallo; ++v) {
        const std::vector<double> t = medida::turno(
            v, {
                   // The project: the order of 200 materials as F2 saves and posts it.
                   [&] {
                       db::ClientDataSet cab(dm.Velquor, QStringLiteral("CProduccion"));
                       db::ClientDataSet det(dm.Velquor, QStringLiteral("CProddetalle"));
                       numeroOrden = libre("PRODUCCION_ORDEN", "PROR_NUMERO", numeroOrden + 1, true);
                       prepare_orden(cab, det, numero_orden(numeroOrden), fecha, producto, lineas);
                       PasosOrdenBanco pasos(produccion::definicion(), &cab);
                       documentos::GrabacionDocumento grabacion(pasos);
                       documentos::ResultadoGrabacion hecho;
                       const double f = cronometre([&] { hecho = grabacion.ejecute(); });
                       if (!hecho.grabada || hecho.idc == 0) {
                           std::fprintf(stderr, "the order's save stopped at %s: %s\n", qPrintable(documentos::nombre_paso(hecho.detenida)),
                                        qPrintable(dialogs.lastText()));
                           fallo = true;
                       }
                       ultimaOrden = hecho.id;
                       return f;
                   },
                   // The reference: the 500-line entry as F2 saves and posts it.
                   [&] {
                       db::ClientDataSet cab(dm.Velquor, QStringLiteral("CEntrada"));
                       db::ClientDataSet det(dm.Velquor, QStringLiteral("CEntradaDet"));
                       numeroEntrada = libre("ENTRADAS", "ENTR_NUMERO", numeroEntrada + 1, false);
                       prepare_entrada(cab, det, QString::number(numeroEntrada), fecha, entrada);
                       PasosEntradaBanco pasos(entradas::definicion(), &cab);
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
                   // The bare: the order's rows into a table of their shape without triggers.
                   [&] {
                       const int id = ++idBanco;
                       return cronometre([&] {
                           db::Transaction tr(dm.Velquor);
                           db::Statement s(tr, QStringLiteral("insert into PROD_ORDEN_DET_BANCO (PROR_ID, PODE_ITEM, PODE_CODBAR, "
                                                              "ARTI_COD, PODE_DESC, PODE_CANT, PODE_UNIDAD, PODE_FACTOR, PODE_BODEGA, "
                                                              "PODE_COSTO, PODE_TOTAL, PODE_PESO, PODE_IVAPORC, PODE_IVAMONTO, "
                                                              "PODE_ANULADO, PODE_TRANSMIT) values (?, ?, ?, ?, ?, 1, ?, 1, ?, ?, ?, 0, 0, "
                                                              "0, 'N', 'N')"));
                           for (size_t i = 0; i < lineas.size(); ++i) {
                               const Material &m = lineas[i];
                               const QVariant costo = QVariant::fromValue(costo_material(i));
                               s.bindAll({id, int(i) + 1, m.arti, m.arti, m.descripcion.left(60), m.unidad, m.bode, costo, costo});
                               s.execute();
                           }
                           tr.commit();
                       });
                   },
               });
        orden.push_back(t[0] * 1000);
        entradaF2.push_back(t[1] * 1000);
        bare.push_back(t[2] * 1000);
    }
    if (fallo)
        return 1;
    // The last order in the ledger: each material out, nothing else.
    const int filas = admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 19 and "
                                                       "MVAR_IDREF = ? and MVAR_ANULADO = 'N'"),
                                        {ultimaOrden})
                          .toInt();
    const double o = mediana(orden), e = mediana(entradaF2), b = mediana(bare);
    const double n = double(lineas.size());
    const double porLinea = o / n, entradaLinea = e / kLineasEntrada;
    std::printf("\n%s company, %d turns\n", empresa_grande::pequena() ? "small" : "large", vueltas);
    const std::string queOrden = "a production order of " + std::to_string(lineas.size()) + " materials with the discharge (" +
                              std::to_string(filas) + " ledger rows) saved and posted as F2 does it";
    veredicto::razon(queOrden, o, "the order's rows inserted bare, same turns", b, 20);
    veredicto::razon("the same order, per line", porLinea,
                     "the " + std::to_string(kLineasEntrada) + "-line entry as F2 does it, per line, same turns", entradaLinea, 1.2);
    std::fflush(stdout);
    admin.close();
    dm.cierre_conexiones();
    ui::setDialogs(nullptr);
    if (filas != int(lineas.size())) {
        std::fprintf(stderr, "the order wrote %d ledger rows, not %lld\n", filas, qlonglong(lineas.size()));
        return 1;
    }
    return veredicto::estado();
}
