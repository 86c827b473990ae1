#include "stock/ajuste.h"

#include "accounting/contabilizacion.h"
#include "stock/dminv.h"

#include <QDate>
#include <QString>

namespace ajustes {

namespace {

documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 14;
    d.clase_nuevo = QStringLiteral("Tfajustes");
    d.clase_consulta = QStringLiteral("Tfedtajuste");
    d.clase_busqueda = QStringLiteral("Tfbuscajuste");
    d.clase_impresion = QStringLiteral("Tfimprajuste");
    d.tabla = QStringLiteral("AJUSTES");
    d.tabla_detalle = QStringLiteral("AJUSTES_DETALLE");
    d.conjunto = QStringLiteral("CAjustes");
    d.conjunto_detalle = QStringLiteral("CAjusteDet");
    d.proveedor = QStringLiteral("TAjuste");
    d.proveedor_detalle = QStringLiteral("TAjusteDet");
    d.proveedor_busqueda = QStringLiteral("CBusccomp");
    // An adjustment has no reference and no third party in its header.
    d.cab.id = QStringLiteral("AJUS_ID");
    d.cab.numero = QStringLiteral("AJUS_NUMERO");
    d.cab.fecha = QStringLiteral("AJUS_FECHA");
    d.cab.usuario = QStringLiteral("AJUS_USUARIO");
    d.cab.anulado = QStringLiteral("AJUS_ANULADO");
    d.cab.transmitido = QStringLiteral("AJUS_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.sin_efecto = QStringLiteral("AJUS_NOAJUSTAR");
    d.cab.concepto = QStringLiteral("AJUS_CONC");
    d.cab.observaciones = QStringLiteral("AJUS_OBS");
    // AJUS_EXNUE is the count in the line's unit; AJUS_EXANT (the book stock) is the kind's own.
    d.det.item = QStringLiteral("AJUS_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("AJUS_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("AJUS_EXNUE");
    d.det.descripcion = QStringLiteral("AJDE_DESC");
    d.det.anulado = QStringLiteral("AJDE_ANULADO");
    d.det.transmitido = QStringLiteral("AJDE_TRANSMIT");
    d.det.factor = QStringLiteral("AJUS_FACTOR");
    d.det.lote = QStringLiteral("AJUS_LOTE");
    d.det.unidad = QStringLiteral("AJUS_UNIDAD");
    // The grid's columns in the order shown; the rest are hidden.
    d.columnas_detalle = {QStringLiteral("AJUS_CODBAR"),  QStringLiteral("AJDE_DESC"),     QStringLiteral("BODE_COD"),
                          QStringLiteral("AJUS_UNIDAD"),  QStringLiteral("AJUS_EXANT"),    QStringLiteral("AJUS_EXNUE"),
                          QStringLiteral("AJUS_LOTE"),    QStringLiteral("TERC_NIT"),      QStringLiteral("AJUS_ID"),
                          QStringLiteral("AJUS_ITEM"),    QStringLiteral("ARTI_COD"),      QStringLiteral("AJUS_FACTOR"),
                          QStringLiteral("AJDE_COSTO"),   QStringLiteral("AJDE_OBS"),      QStringLiteral("AJDE_ANULADO"),
                          QStringLiteral("AJDE_TRANSMIT")};
    d.columnas_borrador = {QStringLiteral("BODE_COD"),   QStringLiteral("AJUS_FECHA"),  QStringLiteral("AJUS_CONC"),
                           QStringLiteral("AJUS_STAND"), QStringLiteral("AJUS_PASADA"), QStringLiteral("AJUS_NOAJUSTAR"),
                           QStringLiteral("AJUS_OBS")};
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("AJUS_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("AJUS_FECHA")},
                           {QStringLiteral("&Concepto"), QStringLiteral("AJUS_CONC")},
                           {QStringLiteral("&Stand/Zona"), QStringLiteral("AJUS_STAND")}};
    d.opcion_busqueda_inicial = 2;
    // The search lists the stand or zone, the pass and whether the adjustment is in effect.
    d.columnas_busqueda = {{QStringLiteral("AJUS_STAND"), QStringLiteral("Stand/Zona"), documentos::ColumnaBusqueda::Clase::Texto, 15},
                           {QStringLiteral("AJUS_PASADA"), QStringLiteral("Pasada"), documentos::ColumnaBusqueda::Clase::Numero},
                           {QStringLiteral("AJUS_NOAJUSTAR"), QStringLiteral("Ajustado"), documentos::ColumnaBusqueda::Clase::Marca, 1,
                            QStringLiteral("N")}};
    d.cambie_id = "CAMBIE_ID_AJUSTEINV";
    d.contable = {14, "CONTABIL_AJUSTE"};
    d.interfaz = ModuloInterfaz::Inventario;
    d.replica = u'J';
    d.acceso.nuevo = 40;
    d.acceso.consultar = 41;
    d.acceso.anular = 42;
    d.acceso.confirmar = 43;
    d.vocabulario.titulo = QStringLiteral("Ajuste de existencias");
    d.vocabulario.titulo_consulta = QStringLiteral("Ajuste de existencias");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de ajustes al inventario");
    d.vocabulario.sin_lineas = QStringLiteral("Debe indicar los artículos a ajustar.");
    d.vocabulario.borrador = QStringLiteral(
        "Se encontró un ajuste previo que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra el ajuste solicitado");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular el ajuste ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente el ajuste ");
    d.vocabulario.exportacion = QStringLiteral("Ajuste Exis");
    d.vocabulario.exportacion_consulta = QStringLiteral("AjsuteExis");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscAjustInv");
    d.vocabulario.documento_copia = QStringLiteral("Ajuste No.");
    d.vocabulario.sustantivo = QStringLiteral("ajuste");
    d.vocabulario.titulo_bodega = QStringLiteral("Bodega");
    d.vocabulario.titulo_anulado = QStringLiteral("Anulado");
    d.vocabulario.no_confirmable = QStringLiteral("El ajuste ya no puede confirmarse: otro usuario lo confirmó o lo anuló.");
    d.ranura = []() -> QString & { return fdmInv->id_ajuste; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmInv->abre_interfaz(14, prefijo, elegir); };
    d.valide_fecha_bloqueo = [](QDate &fecha, const QString &prefijo) { return fdmInv->valide_fecha_inv(fecha, 14, prefijo); };
    return d;
}

}  // namespace

void registre_documento_ajuste() { documentos::definicion_registrada(14, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(14, defina); }

}  // namespace ajustes
