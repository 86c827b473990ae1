#include "routesales/routesheets/rutero.h"

#include "sales/dmfact.h"

namespace ruteros {

namespace {

documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = kTipo;
    // One screen in both modes: the slot holding "0" asks for a new sheet, an id for its consultation.
    d.clase_nuevo = QStringLiteral("Tfruteros");
    d.clase_consulta = QStringLiteral("Tfruteros");
    d.clase_busqueda = QStringLiteral("Tfbuscrutero");
    d.clase_impresion = QStringLiteral("Tfimprutero");
    d.tabla = QStringLiteral("RUTERO");
    d.tabla_detalle = QStringLiteral("RUTERO_DETALLE");
    d.conjunto = QStringLiteral("CRutero");
    d.conjunto_detalle = QStringLiteral("CRuterodet");
    d.proveedor = QStringLiteral("TRutero");
    d.proveedor_detalle = QStringLiteral("TRuterodet");
    d.proveedor_busqueda = QStringLiteral("QBuscrutero");
    // No warehouse, concept, third party, reference or remarks: vehicle, driver and route are the kind's.
    d.cab.id = QStringLiteral("RUTE_ID");
    d.cab.numero = QStringLiteral("RUTE_NUMERO");
    d.cab.fecha = QStringLiteral("RUTE_FECHA");
    d.cab.usuario = QStringLiteral("RUTE_USUARIO");
    d.cab.anulado = QStringLiteral("RUTE_ANULADO");
    d.cab.transmitido = QStringLiteral("RUTE_TRANSMIT");
    // Lines name an invoice, not an item: a line without its invoice is never kept.
    d.det.item = QStringLiteral("RUTD_ITEM");
    d.det.clave = QStringLiteral("RUTD_FACTID");
    d.det.anulado = QStringLiteral("RUTD_ANULADO");
    d.det.transmitido = QStringLiteral("RUTD_TRANSMIT");
    d.columnas_detalle = {QStringLiteral("RUTD_PREF"),   QStringLiteral("RUTD_NUMERO"),    QStringLiteral("RUTD_NIT"),
                          QStringLiteral("RUTD_NOMCLI"), QStringLiteral("RUTD_CONTACTO"),  QStringLiteral("RUTD_VEND"),
                          QStringLiteral("RUTD_ZONA"),
                          // The zone of the customer's branch and the invoice's weight: shown, never stored.
                          QStringLiteral("(select s.SUBZ_COD from FACTURAS f join CLIENTE_SUCURSALES s on s.TERC_NIT = f.TERC_NIT "
                                         "and s.CLCU_COD = f.FACT_SUCURSAL where f.FACT_ID = RUTERO_DETALLE.RUTD_FACTID) SUBZONA"),
                          QStringLiteral("RUTD_VALOR"),     QStringLiteral("RUTD_CAJAS"),
                          // PESO_FACTURA's sum, written here: a procedure called per line costs a fifth more.
                          QStringLiteral("(select cast(coalesce(sum(cast(x.FADE_CANT as double precision) * coalesce(x.FADE_FACTOR, 1) * "
                                         "coalesce(a.ARTI_PESO, 0) / 1000), 0) as numeric(18,4)) "
                                         "from FACTURAS_DETALLE x left join ARTICULO a on a.ARTI_COD = x.ARTI_COD "
                                         "where x.FACT_ID = RUTERO_DETALLE.RUTD_FACTID and x.FADE_ANULADO = 'N') PESO"),
                          QStringLiteral("RUTE_ID"),     QStringLiteral("RUTD_ITEM"),      QStringLiteral("RUTD_FACTID"),
                          QStringLiteral("RUTD_FECENT"), QStringLiteral("RUTD_HORAENT"),   QStringLiteral("RUTD_DEVCAJAS"),
                          QStringLiteral("RUTD_OBS"),    QStringLiteral("RUTD_ANULADO"),   QStringLiteral("RUTD_TRANSMIT"),
                          QStringLiteral("RUTD_ENTREGADO"), QStringLiteral("RUTD_DEVID"),  QStringLiteral("RUTD_RECID"),
                          QStringLiteral("RUTF_PREFRDC"), QStringLiteral("RUTD_VRRECIBO"), QStringLiteral("RUTD_VRDEV"),
                          QStringLiteral("RUTD_PREFDEV"), QStringLiteral("RUTD_DSCTO"),    QStringLiteral("RUTD_EXEDENTE"),
                          QStringLiteral("RUTD_RTFTE"),  QStringLiteral("RUTD_RTIVA"),     QStringLiteral("RUTD_RTICA")};
    d.columnas_borrador = {QStringLiteral("RUTE_FECHA"),     QStringLiteral("RUTE_RUTA"),      QStringLiteral("RUTE_VEHICULO"),
                           QStringLiteral("RUTE_CONDUCTOR"), QStringLiteral("RUTE_NOMCOND"),   QStringLiteral("RUTE_ASEGURA"),
                           QStringLiteral("RUTE_HORA"),      QStringLiteral("RUTE_AUXILIAR1"), QStringLiteral("RUTE_AUXILIAR2"),
                           QStringLiteral("RUTE_ZONA"),      QStringLiteral("RUTE_CANAL")};
    // The user's own unfinished sheet (never another user's): discarded, it is kept annulled under an id.
    d.borrador_anulado = true;
    // A stored sheet stays open to its editor until it is confirmed (the boxes "Confirmado" and "Cerrado").
    d.consulta_editable = true;
    d.cab.abierto = QStringLiteral("RUTE_CONFIMADO");
    d.cab.valor_abierto = QStringLiteral("N");
    // Confirmed, it is still written by its legalisation until it is closed.
    d.cab.cerrado = QStringLiteral("RUTE_CERRADO");
    d.usuario_conservado = true;
    // Every active prefix of route sheets of the user's branch, whatever the user filter says.
    d.prefijos_por_usuario = false;
    // The search (Tfbuscrutero) lists BUSQUEDA_RUTEROS, by default by driver.
    using Columna = documentos::ColumnaBusqueda;
    d.procedimiento_busqueda = QStringLiteral("BUSQUEDA_RUTEROS");
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("RUTE_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("RUTE_FECHA")},
                           {QStringLiteral("&Conductor"), QStringLiteral("RUTE_NOMCOND")},
                           {QStringLiteral("&Vehículo"), QStringLiteral("RUTE_VEHICULO")}};
    d.opcion_busqueda_inicial = 2;
    d.columnas_busqueda = {{QStringLiteral("RUTE_NOMCOND"), QStringLiteral("Conductor"), Columna::Clase::Texto, 60},
                           {QStringLiteral("RUTA_NOM"), QStringLiteral("Ruta"), Columna::Clase::Texto, 60},
                           {QStringLiteral("RUTE_VEHICULO"), QStringLiteral("Vehículo"), Columna::Clase::Texto, 8},
                           {QStringLiteral("RUTE_TOTAL"), QStringLiteral("Total"), Columna::Clase::Decimal, 0, QStringLiteral("S"),
                            QString(), QStringLiteral("#,###.00")},
                           {QStringLiteral("RUTE_CONFIMADO"), QStringLiteral("Confirm."), Columna::Clase::Marca, 1},
                           {QStringLiteral("RUTE_CERRADO"), QStringLiteral("Cerrado"), Columna::Clase::Marca, 1}};
    d.orden_busqueda = {QStringLiteral("PREF_PRE"),      QStringLiteral("RUTE_NUMERO"),    QStringLiteral("RUTE_FECHA"),
                        QStringLiteral("RUTE_NOMCOND"),  QStringLiteral("RUTA_NOM"),       QStringLiteral("RUTE_VEHICULO"),
                        QStringLiteral("RUTE_TOTAL"),    QStringLiteral("RUTE_CONFIMADO"), QStringLiteral("RUTE_CERRADO"),
                        QStringLiteral("RUTE_ANULADO")};
    d.cambie_id = "CAMBIE_ID_RUTERO";
    // It moves no stock and posts nothing.
    d.acceso.modulo = QStringLiteral("FACTURACION");
    d.acceso.nuevo = 141;
    d.acceso.consultar = 141;
    d.acceso.anular = 142;
    d.vocabulario.titulo = QStringLiteral("Rutero");
    d.vocabulario.titulo_consulta = QStringLiteral("Rutero");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de ruteros");
    d.vocabulario.sin_lineas = QStringLiteral("Debe incluir al menos una factura en el rutero.");
    d.vocabulario.borrador =
        QStringLiteral("Se encontró un rutero previo que no está correctamente registrado. Desea Eliminar o Recuperar?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró el rutero a consultar");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular el rutero ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente el rutero ");
    d.vocabulario.exportacion = QStringLiteral("Rutero");
    d.vocabulario.exportacion_consulta = QStringLiteral("Rutero");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscRutero");
    d.vocabulario.documento_copia = QStringLiteral("Rutero No.");
    d.vocabulario.sustantivo = QStringLiteral("rutero");
    d.vocabulario.titulo_prefijo = QStringLiteral("Pref.");
    d.vocabulario.titulo_anulado = QStringLiteral("Anul");
    d.vocabulario.buscar_cualquier_posicion = QStringLiteral("Buscar e&n cualquier posición");
    d.ranura = []() -> QString & { return fdmfact->id_rutero; };
    d.ranura_impresion = []() -> QString & { return fdmfact->id_rutero_impresion; };
    return d;
}

}  // namespace

void registre_documento_rutero() { documentos::definicion_registrada(kTipo, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(kTipo, defina); }

}  // namespace ruteros
