/*
 * Describes the supplier advance as document type 55 and opens its consultation. The definition
 * starts from the common payables one and changes only what differs, and the screen hands it to
 * the base class with a table of amount columns.
 */
#include "purchasing/consanticipocxp.h"

#include "documents/definicion.h"

#include <QSize>
#include <QString>

namespace anticipos_proveedor {

namespace {

documentos::Definicion defina()
{
    documentos::Definicion d = cxpagar::definicion_cxp(55, "ANTICIPOS_PROVEEDOR", "ANPR", "Tfconsanticipocxp", "Tfimpranticipoprv");
    // An advance has a header only, so no detail table or line columns are described.
    d.sin_lineas = true;
    d.tamano_consulta = QSize(493, 347);
    // This is an access option, numbered apart from document type 55.
    d.acceso.consultar = 51;
    d.relee_tras_imprimir = true;
    d.vocabulario.titulo = QStringLiteral("Consulta Anticipos");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta Anticipos");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró el anticipo indicado.");
    d.vocabulario.sustantivo = QStringLiteral("anticipo");
    return d;
}

}  // namespace

// The builder is passed as a function, not called here; the 55 must equal the type set inside it.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(55, defina); }

}  // namespace anticipos_proveedor

namespace {

// Entries count by position, so a missing amount keeps its place as nullptr instead of being left
// out.
const TConsultaCxp::ColumnasCxp kMontos{"ANPR_BASE",       "Base:",           "Total",           "ANPR_IVAPORC",
                                       "ANPR_IVAMONTO",   "ANPR_RTFTEPORC",  "ANPR_RTFTEMONTO", "ANPR_RTIVAPORC",
                                       "ANPR_RTIVAMONTO", "ANPR_RTICAPORC",  "ANPR_RTICAMONTO", nullptr,
                                       nullptr,           "ANPR_DTOFECHA",   "ANPR_DTOFPORC",   "ANPR_DTOFMONTO"};

}  // namespace

Tfconsanticipocxp::Tfconsanticipocxp(QWidget *parent) : TConsultaCxp(anticipos_proveedor::definicion(), kMontos, parent)
{
    cree_cxp();
    termine_creacion();
}

Tfconsanticipocxp::~Tfconsanticipocxp() = default;
