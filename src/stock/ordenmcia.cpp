/*
 * Describes document type 18 to the shared document code: its screens, tables, field names,
 * search, rights and messages, all gathered in one Definicion. The order's screen passes
 * definicion() to its base class and then reaches most columns through def.cab and def.det instead
 * of by name. Two calculations that screen relies on stand beside it: the arrival date proposed
 * for an order, and the number of whole packages a kit's component asks for.
 */
#include "stock/ordenmcia.h"

#include "documents/existencias.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "stock/dminv.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVariant>

namespace ordenes_inventario {

namespace {

// A column renamed in the database is changed here and also in the screen's source, which writes
// some names out itself, such as ORIN_FECLLEGA, ORIN_IMPTOS and ORID_DTOPORC.
documentos::Definicion defina()
{
    documentos::Definicion d;
    // The same number is given to definicion_registrada() and to the date check below; the three
    // must agree.
    d.tipo = 18;
    d.clase_nuevo = QStringLiteral("Tfordenmcia");
    d.clase_consulta = QStringLiteral("Tfedtordenmcia");
    d.clase_busqueda = QStringLiteral("Tfbuscordeninv");
    d.clase_impresion = QStringLiteral("Tfimprordeninv");
    d.tabla = QStringLiteral("ORDENES_INVENTARIO");
    d.tabla_detalle = QStringLiteral("ORDENINVENTARIO_DETALLE");
    d.conjunto = QStringLiteral("CEntrada");
    d.conjunto_detalle = QStringLiteral("CEntradaDe");
    d.proveedor = QStringLiteral("TOrdenes");
    d.proveedor_detalle = QStringLiteral("TOrddetalle");
    d.proveedor_busqueda = QStringLiteral("QBuscorden");
    d.cab.id = QStringLiteral("ORIN_ID");
    d.cab.numero = QStringLiteral("ORIN_NUMERO");
    d.cab.fecha = QStringLiteral("ORIN_FECHA");
    d.cab.usuario = QStringLiteral("ORIN_USUARIO");
    d.cab.anulado = QStringLiteral("ORIN_ANULADO");
    d.cab.transmitido = QStringLiteral("ORIN_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.bodega_destino = QStringLiteral("ORIN_BODDES");
    d.cab.concepto = QStringLiteral("ORIN_CONC");
    d.cab.referencia = QStringLiteral("ORIN_REFER");
    d.cab.tercero = QStringLiteral("ORIN_NOMTERC");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.observaciones = QStringLiteral("ORIN_OBS");
    d.det.item = QStringLiteral("ORID_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("ORID_CODBAR");
    // The header's origin warehouse has this same column name. The two are told apart only by the
    // dataset they are read from, CEncabezado or CDetalle.
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("ORID_CANT");
    d.det.descripcion = QStringLiteral("ORID_DESC");
    d.det.anulado = QStringLiteral("ORID_ANULADO");
    d.det.transmitido = QStringLiteral("ORID_TRANSMIT");
    d.det.factor = QStringLiteral("ORID_FACTOR");
    d.det.unidad = QStringLiteral("ORID_UNIDAD");
    d.det.iva_porc = QStringLiteral("ORID_IVAPORC");
    d.det.consumo = QStringLiteral("ORID_CONSUMO");
    // The line's cost starts with ORIN_ although it belongs to the detail, unlike the ORID_
    // columns around it.
    d.det.costo = QStringLiteral("ORIN_COSTO");
    d.det.iva_monto = QStringLiteral("ORID_IVAMONTO");
    d.det.total = QStringLiteral("ORID_TOTAL");
    // The first eight are the columns configure_campos() gives a title, in the same order. It
    // hides the ones after them, except ORID_DESC, which it does not mention.
    d.columnas_detalle = {QStringLiteral("ORID_CODBAR"),   QStringLiteral("ORID_CANT"),    QStringLiteral("ORID_UNIDAD"),
                          QStringLiteral("BODE_COD"),      QStringLiteral("ORIN_COSTO"),   QStringLiteral("ORID_DTOPORC"),
                          QStringLiteral("ORID_IVAMONTO"), QStringLiteral("ORID_TOTAL"),   QStringLiteral("ORIN_ID"),
                          QStringLiteral("ORID_ITEM"),     QStringLiteral("ARTI_COD"),     QStringLiteral("ORID_DESC"),
                          QStringLiteral("ORID_FACTOR"),   QStringLiteral("ORID_IVAPORC"), QStringLiteral("ORID_CONSUMO"),
                          QStringLiteral("ORID_ENTREGAR"), QStringLiteral("ORID_DTOMONTO"), QStringLiteral("ORID_ANULADO"),
                          QStringLiteral("ORID_TRANSMIT"), QStringLiteral("ORID_OBS"),     QStringLiteral("ORID_LOTE")};
    d.montos_dos_decimales = {QStringLiteral("ORIN_COSTO"), QStringLiteral("ORID_IVAMONTO"), QStringLiteral("ORID_TOTAL")};
    d.columnas_borrador = {QStringLiteral("BODE_COD"),     QStringLiteral("ORIN_BODDES"),  QStringLiteral("ORIN_FECHA"),
                           QStringLiteral("ORIN_FECLLEGA"), QStringLiteral("ORIN_CONC"),   QStringLiteral("ORIN_REFER"),
                           QStringLiteral("TERC_NIT"),     QStringLiteral("ORIN_NOMTERC"), QStringLiteral("ORIN_IMPTOS"),
                           QStringLiteral("ORIN_OBS")};
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("ORIN_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("ORIN_FECHA")},
                           {QStringLiteral("Conce&pto"), QStringLiteral("ORIN_CONC")},
                           {QStringLiteral("&Tercero"), QStringLiteral("ORIN_NOMTERC")}};
    d.opcion_busqueda_inicial = 2;
    d.columnas_busqueda = {{QStringLiteral("ORIN_APROBADO"), QStringLiteral("Aprobado"), documentos::ColumnaBusqueda::Clase::Marca, 1}};
    d.orden_busqueda = {QStringLiteral("PREF_PRE"),   QStringLiteral("ORIN_NUMERO"),  QStringLiteral("ORIN_FECHA"),
                        QStringLiteral("ORIN_CONC"),  QStringLiteral("BODE_COD"),     QStringLiteral("ORIN_BODDES"),
                        QStringLiteral("ORIN_NOMTERC"), QStringLiteral("ORIN_ANULADO"), QStringLiteral("ORIN_APROBADO")};
    // A branch user sees the orders whose prefix or whose origin warehouse is of its branch (or of none).
    d.bodega_agencia = QStringLiteral("BODE_COD");
    d.cambie_id = "CAMBIE_ID_ORDENMCIA";
    // No posting procedure: an order asks no interface and is never posted.
    // A header alone is an order: F2 asks for no line.
    d.lineas_opcionales = true;
    // Any active warehouse is asked (origin, and each line's), for one of the user's branch; the
    // destination may stay empty, and may be the origin.
    d.bodegas_origen = documentos::ListaBodegas::Todas;
    d.bodegas_destino = documentos::ListaBodegas::Sucursal;
    d.destino_opcional = true;
    d.bodega_sin_elegir = true;
    d.bodega_por_linea = true;
    d.acceso.nuevo = 80;
    d.acceso.consultar = 0;   // the consultation checks no right (the orders of an item open it too)
    d.acceso.anular = 82;
    d.vocabulario.titulo = QStringLiteral("Ordenes de mercancia");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de ordenes de mercancía");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de ordenes de inventario");
    d.vocabulario.sin_lineas = QStringLiteral("Debe indicar los artículos a ordenar.");
    d.vocabulario.borrador = QStringLiteral(
        "Se encontró una orden previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra la orden solicitada");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular la orden ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente la orden ");
    d.vocabulario.exportacion = QStringLiteral("OrdenMerc");
    d.vocabulario.exportacion_consulta = QStringLiteral("OrdenMerc");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscOrdenInv");
    d.vocabulario.sustantivo = QStringLiteral("orden");
    d.vocabulario.titulo_bodega = QStringLiteral("Bod.");
    d.vocabulario.titulo_destino = QStringLiteral("Bod.Des.");
    d.vocabulario.titulo_anulado = QStringLiteral("Anulado");
    d.vocabulario.etiqueta_bodega = QStringLiteral("Origen:");
    d.vocabulario.etiqueta_destino = QStringLiteral("Destino:");
    // Answers a reference, so the caller can write the slot as well as read it. fdmInv is looked
    // up at each call, not when the definition is built, and must exist by then. In consultation,
    // Tfordenmcia saves this slot before creation and puts it back afterwards, because the print
    // reads it too.
    d.ranura = []() -> QString & { return fdmInv->id_orden_inventario; };
    // The date is taken by reference, so a correction made during the check can reach the caller.
    d.valide_fecha_bloqueo = [](QDate &fecha, const QString &prefijo) { return fdmInv->valide_fecha_inv(fecha, 18, prefijo); };
    return d;
}

}  // namespace

// Hands over the same number and builder as definicion() and drops the answer.
void registre_documento_orden() { documentos::definicion_registrada(18, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(18, defina); }

// Counts calendar days, not a month: 2024-01-31 gives 2024-03-01. An invalid date stays invalid,
// so the caller never gets an arrival worked out from nothing.
QDate llegada(const QDate &fecha) { return fecha.isValid() ? fecha.addDays(30) : QDate(); }

// For 25 base units in packages of 12 the raw values are 250000 and 120000: the quotient is 2 with
// 10000 left over, so 3 packages. For 24 nothing is left over and the answer is 2. A package of
// zero or less counts as 1, which also keeps the division from having a zero divisor.
db::Decimal paquetes(const db::Decimal &necesario, const db::Decimal &paquete)
{
    // Both hold four decimals: their quotient rounded up is exact on their raw values.
    const int64_t p = paquete > db::Decimal(0) ? paquete.raw() : db::Decimal(1).raw();
    const int64_t n = necesario.raw();
    // Nothing needed, or a negative need, orders no package; componente() then cancels the line
    // because its quantity is zero.
    if (n <= 0)
        return db::Decimal(0);
    // One is added only when there is a remainder, so no sum is made before dividing that could
    // overflow. The scales cancel in the division, leaving a plain count, which is why it enters
    // as a whole number: taken as a raw value, 3 packages would become 0.0003.
    return db::Decimal(static_cast<long long>(n / p + (n % p != 0 ? 1 : 0)));
}

}  // namespace ordenes_inventario
