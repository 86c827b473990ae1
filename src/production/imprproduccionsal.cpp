/*
 * Hands the base print screen a descriptor of the material exit and adds no behaviour of its own.
 * Documento is filled by position, so the values must keep the order of its fields.
 */
#include "production/imprproduccionsal.h"

#include "stock/dminv.h"

#include <QWidget>

Tfimprproduccionsal::Tfimprproduccionsal(QWidget *parent)
    : Tfimprproduccion(Documento{"Tfimprproduccionsal", "Imprimir salidas a producción",
                                 "Prepare la impresora y presione Imprimir para generar la salida", &TfdmInv::id_salida_produccion,
                                 "IMPR_PRODUCCION_SAL", "PRODUCCION_SALIDA_ENC", "PRSA_ID", "PRSA_ANULADO", 28,
                                 "Salida de materia prima No. ", "Salida de materia prima ", "ORDPREF", "ORDNUMERO"},
                       parent)
{
}
