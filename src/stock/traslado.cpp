#include "stock/traslado.h"

#include "accounting/contabilizacion.h"
#include "stock/dminv.h"

#include <QDate>
#include <QString>

namespace traslados {

namespace {

documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 13;
    d.clase_nuevo = QStringLiteral("Tftraslado");
    d.clase_consulta = QStringLiteral("Tfedttraslado");
    d.clase_busqueda = QStringLiteral("Tfbusctraslado");
    d.clase_impresion = QStringLiteral("Tfimprtrasferen");
    d.tabla = QStringLiteral("TRASFERENCIAS");
    d.tabla_detalle = QStringLiteral("TRASFERENCIAS_DETALLE");
    // The record sets keep the names the program's providers know them by.
    d.conjunto = QStringLiteral("CEntrada");
    d.conjunto_detalle = QStringLiteral("CEntradaDet");
    d.proveedor = QStringLiteral("TTransfer");
    d.proveedor_detalle = QStringLiteral("TTrandetalle");
    d.proveedor_busqueda = QStringLiteral("QBusctrasl");
    // The transfer keeps no typed third-party name: the name shown comes from TERC_NIT.
    d.cab.id = QStringLiteral("TRAN_ID");
    d.cab.numero = QStringLiteral("TRAN_NUMERO");
    d.cab.fecha = QStringLiteral("TRAN_FECHA");
    d.cab.usuario = QStringLiteral("TRAN_USUARIO");
    d.cab.anulado = QStringLiteral("TRAN_ANULADO");
    d.cab.transmitido = QStringLiteral("TRAN_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.bodega_destino = QStringLiteral("TRAN_BODDES");
    d.cab.confirmado = QStringLiteral("TRAN_CONFIRMA");
    d.cab.concepto = QStringLiteral("TRAN_CONC");
    d.cab.referencia = QStringLiteral("TRAN_REFER");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.observaciones = QStringLiteral("TRAN_OBS");
    // No line warehouse: every line leaves the origin and enters the destination.
    d.det.item = QStringLiteral("TRAS_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("TRAS_CODBAR");
    d.det.cantidad = QStringLiteral("TRAS_CANT");
    d.det.descripcion = QStringLiteral("TRAS_DESC");
    d.det.anulado = QStringLiteral("TRAS_ANULADO");
    d.det.transmitido = QStringLiteral("TRAS_TRANSMIT");
    d.det.factor = QStringLiteral("TRAS_FACTOR");
    d.det.lote = QStringLiteral("TRAS_LOTE");
    d.det.lote_destino = QStringLiteral("TRAS_LOTEDES");
    d.det.confirmado = QStringLiteral("TRAS_CONFIRMA");
    d.det.unidad = QStringLiteral("TRAS_UNIDAD");
    d.det.iva_porc = QStringLiteral("TRAS_IVAPORC");
    d.det.consumo = QStringLiteral("TRAS_CONSUMO");
    d.det.costo = QStringLiteral("TRAS_COSTO");
    d.det.iva_monto = QStringLiteral("TRAS_IVAMONTO");
    d.det.total = QStringLiteral("TRAS_TOTAL");
    // The grid's columns in the order shown; the rest are hidden.
    d.columnas_detalle = {QStringLiteral("TRAS_CODBAR"),   QStringLiteral("TRAS_CANT"),     QStringLiteral("TRAS_UNIDAD"),
                          QStringLiteral("TRAS_LOTE"),     QStringLiteral("TRAS_LOTEDES"),  QStringLiteral("TRAS_COSTO"),
                          QStringLiteral("TRAS_IVAMONTO"), QStringLiteral("TRAS_CONSUMO"),  QStringLiteral("TRAS_TOTAL"),
                          QStringLiteral("TRAN_ID"),       QStringLiteral("TRAS_ITEM"),     QStringLiteral("ARTI_COD"),
                          QStringLiteral("TRAS_FACTOR"),   QStringLiteral("TRAS_IVAPORC"),  QStringLiteral("TRAS_DESC"),
                          QStringLiteral("TRAS_OBS"),      QStringLiteral("TRAS_ANULADO"),  QStringLiteral("TRAS_TRANSMIT"),
                          QStringLiteral("TRAS_CONFIRMA")};
    d.montos_dos_decimales = kMontosDosDecimales;
    d.columnas_borrador = {QStringLiteral("BODE_COD"),     QStringLiteral("TRAN_BODDES"),  QStringLiteral("TRAN_FECHA"),
                           QStringLiteral("TRAN_CONC"),    QStringLiteral("TRAN_REFER"),   QStringLiteral("TRAN_IMPTOS"),
                           QStringLiteral("TERC_NIT"),     QStringLiteral("TRAN_OBS"),     QStringLiteral("TRAN_LOTEANT"),
                           QStringLiteral("TRAN_CONFIRMA"), QStringLiteral("TRAN_ORDEN"),  QStringLiteral("TRAN_ORDENID")};
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("TRAN_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("TRAN_FECHA")},
                           {QStringLiteral("Conce&pto"), QStringLiteral("TRAN_CONC")},
                           {QStringLiteral("&Referencia"), QStringLiteral("TRAN_REFER")}};
    d.opcion_busqueda_inicial = 2;
    d.cambie_id = "CAMBIE_ID_TRANSFER";
    d.contable = {13, "CONTABIL_TRASLAMERCANCIA", true, "CONTABIL_TRASMERC_NIIF"};
    d.interfaz = ModuloInterfaz::Inventario;
    d.replica = u'T';
    d.acceso.nuevo = 30;
    d.acceso.consultar = 31;
    d.acceso.anular = 32;
    d.acceso.confirmar = 33;
    d.vocabulario.titulo = QStringLiteral("Traslados de mercancía");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de traslados de mercancía");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de traslados");
    // The transfer's F2 with no line says what the entry's says.
    d.vocabulario.sin_lineas = QStringLiteral("Debe incluir al menos un item en la entrada.");
    d.vocabulario.borrador = QStringLiteral(
        "Se encontró un traslado previo que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra el traslado solicitado");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular la traslado ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente el traslado ");
    d.vocabulario.exportacion = QStringLiteral("TrasladosMerc");
    d.vocabulario.exportacion_consulta = QStringLiteral("TrasladoMerc");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscTrasl");
    d.vocabulario.documento_copia = QStringLiteral("Traslado No.");
    d.vocabulario.sustantivo = QStringLiteral("traslado");
    d.vocabulario.titulo_bodega = QStringLiteral("Origen");
    d.vocabulario.titulo_destino = QStringLiteral("Destino");
    d.vocabulario.titulo_confirmado = QStringLiteral("Confirmado");
    d.vocabulario.misma_bodega = QStringLiteral("La Bodega de destino no puede ser la misma de origen.");
    d.vocabulario.sin_destino = QStringLiteral("Debe indicar la bodega de destino.");
    d.vocabulario.no_confirmable = QStringLiteral("El traslado ya no puede confirmarse: otro usuario lo confirmó o lo anuló.");
    d.ranura = []() -> QString & { return fdmInv->id_traslado; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmInv->abre_interfaz(13, prefijo, elegir); };
    d.valide_fecha_bloqueo = [](QDate &fecha, const QString &prefijo) { return fdmInv->valide_fecha_inv(fecha, 13, prefijo); };
    return d;
}

}  // namespace

const QStringList kMontosDosDecimales = {QStringLiteral("TRAS_COSTO"), QStringLiteral("TRAS_IVAPORC"),
                                         QStringLiteral("TRAS_IVAMONTO"), QStringLiteral("TRAS_CONSUMO"),
                                         QStringLiteral("TRAS_TOTAL")};

void registre_documento_traslado() { documentos::definicion_registrada(13, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(13, defina); }

}  // namespace traslados
