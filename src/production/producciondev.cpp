#include "production/producciondev.h"

#include "items/dmart.h"
#include "production/documentosorden.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QModelIndex>
#include <QVariant>

#include <exception>

namespace producciondev {

const char *const kNoUsado = "El artículo indicado no ha sido usado en la orden.";
const char *const kExcedeEntregado = "No puede devolver más mercancía de la entregada.";

namespace {

documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 29;
    d.clase_nuevo = QStringLiteral("Tfproducciondev");
    d.clase_consulta = QStringLiteral("Tfedtproducciondev");
    // The return has no print and no search of its own: the production documents search lists it.
    d.tabla = QStringLiteral("PRODUCCION_DEVOLUCION");
    d.tabla_detalle = QStringLiteral("PRODUCCION_DEVOLUCION_DET");
    d.conjunto = QStringLiteral("CProduccion");
    d.conjunto_detalle = QStringLiteral("CProddevdet");
    d.proveedor = QStringLiteral("TProddevol");
    d.proveedor_detalle = QStringLiteral("TProddevdet");
    d.proveedor_busqueda = QStringLiteral("QBuscproddev");
    d.cab.id = QStringLiteral("PRDD_ID");
    d.cab.prefijo = QStringLiteral("PRDD_PREF");
    d.cab.numero = QStringLiteral("PRDD_NUMERO");
    d.cab.fecha = QStringLiteral("PRDD_FECHA");
    d.cab.usuario = QStringLiteral("PRDD_USUARIO");
    d.cab.anulado = QStringLiteral("PRDD_ANULADO");
    d.cab.transmitido = QStringLiteral("PRDD_TRANSMIT");
    d.cab.bodega = QStringLiteral("PRDD_BODEGA");
    // The lines reach the ledger together once the write has them all (PRODUCCION_DEVOLUCION_AU).
    d.cab.completo = QStringLiteral("PRDD_NUMOK");
    d.det.item = QStringLiteral("PRDD_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("PRDD_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("PRDD_CANT");
    d.det.descripcion = QStringLiteral("PRDD_DESC");
    d.det.anulado = QStringLiteral("PRDD_ANULADO");
    d.det.transmitido = QStringLiteral("PRDD_TRANSMIT");
    d.det.factor = QStringLiteral("PRDD_FACTOR");
    d.det.lote = QStringLiteral("PRDD_LOTE");
    d.det.unidad = QStringLiteral("PRDD_UNIDAD");
    d.det.costo = QStringLiteral("PRDD_COSTO");
    d.det.total = QStringLiteral("PRDD_TOTAL");
    d.columnas_detalle = {QStringLiteral("PRDD_CODBAR"), QStringLiteral("BODE_COD"),     QStringLiteral("PRDD_CANT"),
                          QStringLiteral("PRDD_UNIDAD"), QStringLiteral("PRDD_LOTE"),    QStringLiteral("PRDD_COSTO"),
                          QStringLiteral("PRDD_TOTAL"),  QStringLiteral("PRDD_PESO"),    QStringLiteral("PRDD_ID"),
                          QStringLiteral("PRDD_ITEM"),   QStringLiteral("ARTI_COD"),     QStringLiteral("PRDD_FACTOR"),
                          QStringLiteral("PRDD_DESC"),   QStringLiteral("PRDD_ANULADO"), QStringLiteral("PRDD_TRANSMIT")};
    d.montos_dos_decimales = {QStringLiteral("PRDD_COSTO"), QStringLiteral("PRDD_TOTAL")};
    d.columnas_borrador = {QStringLiteral("PRDD_BODEGA"), QStringLiteral("PRDD_FECHA"), QStringLiteral("PRDD_SUPERVISOR")};
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("PRDD_NUMERO"), {}},
                           {QStringLiteral("&Fecha"), QStringLiteral("PRDD_FECHA"), {}}};
    d.cambie_id = "CAMBIE_ID_PRODDEV";
    d.contable = {29, "CONTABIL_PRODUCCION_DEV", true, "CONTABIL_PRODDEV_NIIF"};
    d.interfaz = ModuloInterfaz::Inventario;
    d.acceso.modulo = QStringLiteral("INVENTARIO");
    d.acceso.anular = 52;
    // The screen closes once the return is stored: the order search opens the next one.
    d.cierre_tras_grabar = true;
    // Every active prefix of the return's type of the user's branch, whatever the user filter says.
    d.prefijos_por_usuario = false;
    d.vocabulario.titulo = QStringLiteral("Devolución materiales de producción");
    d.vocabulario.titulo_consulta = QStringLiteral("Devolución materiales de producción");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de devoluciones de materiales");
    d.vocabulario.sin_lineas = QStringLiteral("Debe incluir al menos un item en la devolución.");
    d.vocabulario.borrador = QStringLiteral(
        "Se encontró una devolución previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró el documento de devolución.");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular la devolución ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente la devolución ");
    d.vocabulario.exportacion = QStringLiteral("DevProduccion");
    d.vocabulario.exportacion_consulta = QStringLiteral("DevProduccion");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscDevProduccion");
    d.vocabulario.etiqueta_descripcion = QStringLiteral("Componente:");
    d.vocabulario.sustantivo = QStringLiteral("devolución");
    d.ranura = []() -> QString & { return fdmInv->id_devolucion_produccion; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmInv->abre_interfaz(29, prefijo, elegir); };
    // Material comes into stock: the branch's inventory lock holds, as for the order that discharges.
    d.valide_fecha_bloqueo = [](QDate &fecha, const QString &prefijo) { return fdmInv->valide_fecha_inv(fecha, 29, prefijo); };
    return d;
}

}  // namespace

void registre_documento_devolucion() { documentos::definicion_registrada(29, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(29, defina); }

bool articulo_usado(qint64 orden, const QString &articulo)
{
    if (orden <= 0 || articulo.isEmpty())
        return false;
    return fdm->Velquor
               .selectValue(QStringLiteral("select iif(PRODDEV_ARTICULO_USADO(?, ?), 1, 0) from RDB$DATABASE"), {orden, articulo})
               .toInt() == 1;
}

db::Decimal disponible(qint64 orden, const QString &articulo, qint64 excepto)
{
    return db::toDecimalOrZero(fdm->Velquor.selectValue(QStringLiteral("select DISPONIBLE from PRODDEV_DISPONIBLE(?, ?, ?)"),
                                                        {orden, articulo, excepto}));
}

}  // namespace producciondev

// === creation ====================================================================================

Tfproducciondev::Tfproducciondev(QWidget *parent)
    : Tfproducciondev(fdmInv ? modo_pedido(fdmInv->consulta_produccion) : Modo::Nuevo, parent)
{
}

Tfproducciondev::Tfproducciondev(Modo modo, QWidget *parent) : TPantallaDocumento(producciondev::definicion(), modo, parent)
{
    if (!consulta() && fdmInv)
        orden_ = fdmInv->id_orden_produccion.trimmed().toLongLong();
    cree_controles();
    termine_creacion();
}

Tfproducciondev::~Tfproducciondev() = default;

Tfedtproducciondev::Tfedtproducciondev(QWidget *parent) : Tfproducciondev(Modo::Consulta, parent) {}

void Tfproducciondev::cree_controles()
{
    EdOrden = caja(QStringLiteral("EdOrden"), 0, true);
    EdNit = caja(QStringLiteral("EdNit"), 0, true);
    EdNomCliente = caja(QStringLiteral("EdNomCliente"), 0, true);
    EdProducto = caja(QStringLiteral("EdProducto"), 0, true);
    EdDescProducto = caja(QStringLiteral("EdDescProducto"), 0, true);
    EdCantidad = caja(QStringLiteral("EdCantidad"), 0, true);
    EdUnidad = caja(QStringLiteral("EdUnidad"), 0, true);
    EdNit->setMaximumWidth(120);
    EdProducto->setMaximumWidth(120);
    EdCantidad->setMaximumWidth(100);
    EdUnidad->setMaximumWidth(80);
    const ListaMaestra &supervisores =
        lista_maestra(QStringLiteral("CbSupervisor"), QString::fromLatin1(produccion::kConsultaSupervisores),
                      QStringLiteral("PRDD_SUPERVISOR"), QString::fromLatin1(produccion::kPantallaSupervisores),
                      QStringLiteral("Supervisores"));
    CbSupervisor = supervisores.lista;
    CbSupervisor->setMinimumWidth(180);
    BtSupervisor = supervisores.boton;
    QGridLayout *g = rejilla_encabezado();
    g->addWidget(etiqueta(QStringLiteral("Orden:")), 1, 0);
    g->addWidget(EdOrden, 1, 1);
    g->addWidget(etiqueta(QStringLiteral("Supervisor:")), 1, 2);
    g->addWidget(supervisores.fila, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("Cliente:")), 2, 0);
    g->addWidget(en_fila({EdNit, EdNomCliente}, 1), 2, 1);
    g->addWidget(etiqueta(QStringLiteral("Producto:")), 2, 2);
    g->addWidget(en_fila({EdProducto, EdDescProducto}, 1), 2, 3);
    g->addWidget(etiqueta(QStringLiteral("Cantidad :")), 3, 0);
    g->addWidget(en_fila({EdCantidad, etiqueta(QStringLiteral("Unidad:")), EdUnidad}, -1), 3, 1, Qt::AlignLeft);
    QWidget::setTabOrder(CbBodega, CbSupervisor);
}

// The order's fields shown read only.
void Tfproducciondev::lea_orden()
{
    datos_orden_ = produccion::lea_orden(orden_);
    produccion::CamposOrden{EdOrden, EdNit, EdNomCliente, EdProducto, EdDescProducto, EdCantidad, EdUnidad}.muestre(datos_orden_);
}

// --- the header ----------------------------------------------------------------------------------

void Tfproducciondev::nuevo_encabezado_propio()
{
    CEncabezado->setValue(QStringLiteral("PRDD_NUMOK"), QStringLiteral("N"));
    // Opened without an order the return stays empty: no item is one the order used, so no line is
    // taken and nothing can be saved.
    CEncabezado->setRequired(QStringLiteral("PROR_ID"), false);
    if (orden_ > 0) {
        CEncabezado->setValue(QStringLiteral("PROR_ID"), orden_);
        // The material comes back to the order's warehouse unless the user says otherwise.
        if (datos_orden_.id != orden_)
            datos_orden_ = produccion::lea_orden(orden_);
        if (!datos_orden_.bodega.isEmpty())
            CEncabezado->setValue(def.cab.bodega, datos_orden_.bodega);
    }
    if (fdmArt)
        fdmArt->validar_reservas = true;
}

void Tfproducciondev::muestre_encabezado_propio()
{
    // A consulted return shows its own order. A draft taken up again was given the order the return is
    // made on now (nuevo_encabezado_propio); its lines are checked against it when posted and at the save.
    if (consulta())
        orden_ = CEncabezado->value(QStringLiteral("PROR_ID")).toLongLong();
    lea_orden();
}

void Tfproducciondev::escriba_encabezado_propio()
{
    if (orden_ > 0)
        CEncabezado->setValue(QStringLiteral("PROR_ID"), orden_);
}

// --- the lines -----------------------------------------------------------------------------------

void Tfproducciondev::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"PRDD_CODBAR", "Artículo"}, {"BODE_COD", "Bod."},   {"PRDD_CANT", "Cantidad"},
                              {"PRDD_UNIDAD", "Unidad"},   {"PRDD_LOTE", "Lote"},  {"PRDD_COSTO", "Costo"},
                              {"PRDD_TOTAL", "Total"},     {"PRDD_PESO", "Peso"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    for (const char *oculto : {"PRDD_ID", "PRDD_ITEM", "ARTI_COD", "PRDD_FACTOR", "PRDD_ANULADO", "PRDD_TRANSMIT"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
}

void Tfproducciondev::configure_rejilla()
{
    const documentos::ColumnasDetalle &d = def.det;
    DgDetalle->setNumberFormat(d.cantidad, QStringLiteral("#,###.00##"));
    DgDetalle->setNumberFormat(QStringLiteral("PRDD_COSTO"), QStringLiteral("#,###.00"));
    DgDetalle->setNumberFormat(QStringLiteral("PRDD_TOTAL"), QStringLiteral("#,###.00"));
    DgDetalle->setNumberFormat(QStringLiteral("PRDD_PESO"), QStringLiteral("#,###.00##"));
    DgDetalle->setFixedColumnWidth(d.codigo, 80);
    DgDetalle->setFixedColumnWidth(d.bodega, 30);
    DgDetalle->setFixedColumnWidth(d.cantidad, 70);
    DgDetalle->setFixedColumnWidth(d.unidad, 70);
    DgDetalle->setFixedColumnWidth(QStringLiteral("PRDD_LOTE"), 70);
    DgDetalle->setFixedColumnWidth(QStringLiteral("PRDD_COSTO"), 80);
    DgDetalle->setFixedColumnWidth(QStringLiteral("PRDD_TOTAL"), 80);
    DgDetalle->setFixedColumnWidth(QStringLiteral("PRDD_PESO"), 80);
    if (consulta())
        return;
    CeldasLinea celdas;
    celdas.cantidad = [this] { cantidad_cambiada(); };
    celdas.unidad = [this] { unidad_cambiada(); };
    celdas.bodega = [] {};
    celdas.existencias_en_bodega = true;
    ponga_celdas_linea(celdas);
    // The cost typed gives the line's total (which the user may still type over).
    DgDetalle->setCellCheck(QStringLiteral("PRDD_COSTO"), [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        if (!ponga_y_verifique(QStringLiteral("PRDD_COSTO"), v))
            return false;
        calcule_total();
        v = CDetalle->value(QStringLiteral("PRDD_COSTO"));
        return true;
    });
}

// A new line: nothing returned yet, factor 1 until a unit is chosen, no units yet.
void Tfproducciondev::nueva_linea(db::ClientDataSet &ds)
{
    ds.setValue(def.det.cantidad, 0);
    ds.setValue(def.det.factor, 1);
    ds.setValue(QStringLiteral("PRDD_COSTO"), 0);
    ds.setValue(QStringLiteral("PRDD_TOTAL"), 0);
    ds.setValue(QStringLiteral("PRDD_PESO"), 0);
    unidades_.clear();
    DgDetalle->setPickList(def.det.unidad, unidades_);
    EdDescripcion->clear();
}

// Before a line with an item is posted: an item the order used (a draft taken up on another order may
// hold one it did not), a quantity, its warehouse, and what may still come back.
bool Tfproducciondev::acepte_linea(db::ClientDataSet &ds)
{
    const QString articulo = ds.text(def.det.articulo).trimmed();
    if (articulo.isEmpty())
        return true;
    if (!producciondev::articulo_usado(orden_, articulo)) {
        ui::dialogs().information(QString::fromUtf8(producciondev::kNoUsado));
        celda_del_mensaje(def.det.codigo);
        return false;
    }
    if (!linea_con_cantidad_y_bodega(ds))
        return false;
    if (!linea_dentro_del_limite())
        return false;
    return true;
}

QString Tfproducciondev::texto_pie() const
{
    return QStringLiteral("Items: %1   Cantidad: %2   Total: %3")
        .arg(CDetalle->recordCount())
        .arg(db::formatNumber(suma(def.det.cantidad), 2, db::displayStyle()))
        .arg(db::formatNumber(suma(QStringLiteral("PRDD_TOTAL")), 2, db::displayStyle()));
}

// A code typed: the item (the exit's rules: "?" search, unknown or inactive items cleared, the unit pick
// list), then the order must have used it.
bool Tfproducciondev::codigo_digitado(QString codigo)
{
    if (!tome_articulo(codigo))
        return false;
    const QString articulo = texto(def.det.articulo);
    if (!producciondev::articulo_usado(orden_, articulo)) {
        ui::dialogs().information(QString::fromUtf8(producciondev::kNoUsado));
        ponga(def.det.codigo, QVariant());
        limpie_articulo();
        return false;
    }
    fdmArt->mostrar_alerta_articulo(articulo, fecha_encabezado());
    // A quantity typed before the item is checked now.
    if (!valor(def.det.cantidad).isZero())
        cantidad_cambiada();
    return true;
}

// The unit chosen gives the line its factor (two boxes of 12 come back as 24 units), and the quantity
// is checked again in it.
void Tfproducciondev::unidad_cambiada()
{
    if (!tome_unidad())
        return;
    calcule_peso();
    if (!valor(def.det.cantidad).isZero())
        linea_dentro_del_limite();
}

void Tfproducciondev::cantidad_cambiada()
{
    if (cambiando_ || texto(def.det.articulo).isEmpty())
        return;
    cambiando_ = true;
    if (!valor(def.det.cantidad).isZero() && linea_dentro_del_limite()) {
        calcule_total();
        calcule_peso();
    }
    cambiando_ = false;
}

void Tfproducciondev::calcule_total()
{
    const db::Decimal costo = valor(QStringLiteral("PRDD_COSTO"));
    if (costo.isZero())
        return;
    ponga(QStringLiteral("PRDD_TOTAL"), QVariant::fromValue((valor(def.det.cantidad) * costo).roundTo(2)));
}

// The weight of what comes back, from the item's unit weight (grams): quantity × factor × weight / 1000.
void Tfproducciondev::calcule_peso()
{
    const QString articulo = texto(def.det.articulo);
    if (!articulo.isEmpty())
        ponga(QStringLiteral("PRDD_PESO"), QVariant::fromValue(peso_linea(articulo, cantidad_base_linea())));
}

db::Decimal Tfproducciondev::otras_lineas(const QString &articulo) const
{
    db::Decimal suma;
    const int actual = CDetalle->currentRow();
    const int fa = CDetalle->fieldIndex(def.det.articulo);
    const int fc = CDetalle->fieldIndex(def.det.cantidad);
    const int ff = CDetalle->fieldIndex(def.det.factor);
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        if (i == actual)
            continue;
        const QVariantList r = CDetalle->rowValues(i);
        if (r.value(fa).toString().trimmed() != articulo)
            continue;
        const db::Decimal factor = r.value(ff).isNull() ? db::Decimal(1) : db::toDecimalOrZero(r.value(ff));
        suma += (db::toDecimalOrZero(r.value(fc)) * (factor.isZero() ? db::Decimal(1) : factor)).roundTo(4);
    }
    return suma;
}

// Each line is compared in base units with what the order's live exits delivered, less what its other
// live returns and this return's other lines bring back.
bool Tfproducciondev::linea_dentro_del_limite()
{
    const QString articulo = texto(def.det.articulo);
    if (articulo.isEmpty() || valor(def.det.cantidad).isZero())
        return true;
    db::Decimal queda;
    try {
        queda = producciondev::disponible(orden_, articulo, CEncabezado->value(def.cab.id).toLongLong()) - otras_lineas(articulo);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    if (cantidad_base_linea().roundTo(4) <= queda)
        return true;
    ui::dialogs().information(QString::fromUtf8(producciondev::kExcedeEntregado));
    const bool antes = cambiando_;
    cambiando_ = true;
    ponga(def.det.cantidad, 0);
    ponga(QStringLiteral("PRDD_TOTAL"), 0);
    cambiando_ = antes;
    QMetaObject::invokeMethod(this, [this] { celda_del_mensaje(def.det.cantidad); }, Qt::QueuedConnection);
    return false;
}

bool Tfproducciondev::tecla_propia(int key)
{
    // A consulted return is never saved from here.
    return consulta() && key == Qt::Key_F2;
}

// --- the save ------------------------------------------------------------------------------------

// Inside the write: the order's row held, then every item of the return used by the order and within
// what its live exits delivered less its other live returns, with the totals as they stand now.
QString Tfproducciondev::verifique_en_escritura(db::Transaction &tr)
{
    item_rechazado_ = 0;
    db::Statement s(tr, QStringLiteral("select ARTICULO, ITEM, MENSAJE from VERIFIQUE_DEVOLUCION_PRODUCCION(?)"));
    s.bindAll({CEncabezado->value(def.cab.id)});
    s.execute(&tr);
    if (!s.fetch())
        return {};
    item_rechazado_ = s.value(1).toInt();
    const QString mensaje = s.value(2).toString().trimmed();
    while (s.fetch()) {
    }
    return mensaje;
}

// The refusal from inside the write: the grid on the item's first line, then the text.
void Tfproducciondev::rechazo_en_escritura(const QString &mensaje)
{
    const int fi = CDetalle->fieldIndex(def.det.item);
    for (int i = 0; i < CDetalle->recordCount(); ++i)
        if (CDetalle->rowValues(i).value(fi).toInt() == item_rechazado_) {
            CDetalle->setCurrentRow(i);
            break;
        }
    ui::dialogs().information(mensaje);
}

// The id of the stored return, for whoever opened the screen.
void Tfproducciondev::despues_de_escribir(int id)
{
    if (fdmInv)
        fdmInv->id_devolucion_produccion = QString::number(id);
}
