/*
 * Describes the supplier credit note as data for the shared note consultation. defina builds the
 * kind's definition, definicion hands out the registered one, and the constructor passes it to
 * TConsultaNotaProveedor with two tables of column names. The screen adds no behaviour of its own,
 * so a change here is a change of data.
 */
#include "purchasing/notascredito2.h"

#include "documents/definicion.h"
#include "purchasing/dmcxp.h"

#include <QDate>
#include <QSize>
#include <QString>

namespace notas_credito_proveedor {

namespace {

// Starts from the definition common to the supplier account documents and then sets what differs.
// The type 52 given here, in contable and in definicion has to stay the same.
documentos::Definicion defina()
{
    documentos::Definicion d = cxpagar::definicion_cxp(52, "NOTAS_CREDITO_PROVEEDOR", "NCPR", "Tfnotascredito2", "Tfimprnotacrp");
    d.sin_lineas = true;
    d.tamano_consulta = QSize(534, 375);
    // Posted later from the consultation, with the payables interface of its prefix.
    d.contable = {52, "CONTABIL_NOTACRPR", true, nullptr};
    d.contabilizacion_posterior = true;
    // fdmcxp is looked up when a note is posted, not when the kind is registered, so registration
    // can come before the module exists. Without the module the result is 0.
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmcxp ? fdmcxp->contabilice_notacr(id, interfaz, fecha) : 0; };
    d.relee_tras_imprimir = true;
    d.vocabulario.titulo = QStringLiteral("Consulta Descuentos en Cuenta");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta Descuentos en Cuenta");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró la nota indicada.");
    d.vocabulario.sustantivo = QStringLiteral("nota");
    return d;
}

}  // namespace

const documentos::Definicion &definicion() { return documentos::definicion_registrada(52, defina); }

}  // namespace notas_credito_proveedor

namespace {

// The credit note keeps no discount, due date, cost centre or document it applies to.
const TConsultaCxp::ColumnasCxp kMontosNotaCredito{"NCPR_MONTO",      "Valor:",          "Total:",          "NCPR_IVAPORC",
                                       "NCPR_IVAMONTO",   "NCPR_RTFTEPORC",  "NCPR_RTFTEMONTO", "NCPR_RTIVAPORC",
                                       "NCPR_RTIVAMONTO", "NCPR_RTICAPORC",  "NCPR_RTICAMONTO", "NCPR_RTCREE",
                                       "NCPR_RTCREEM",    nullptr,           nullptr,           nullptr};

// Entries are matched by position, so each null holds the place of a column this note lacks.
// Compared with the debit note's table, the six nulls stand where that one has VENCE, PROY,
// CENTRO, SUBC, TIPOAPL and NUMAPL.
const TConsultaNotaProveedor::ColumnasNota kColumnasNotaCredito{nullptr,      "NCPR_NUMPROV", "NCPR_TRM",  nullptr,     nullptr,
                                                 nullptr,      nullptr,        nullptr,     "NCPR_FACID", "NCPR_BASE0",
                                                 "NCPR_BASE1", "NCPR_IVA1",    "NCPR_BASE2", "NCPR_IVA2", "NCPR_BASE3",
                                                 "NCPR_IVA3",  "NCPR_INALCM"};

}  // namespace

Tfnotascredito2::Tfnotascredito2(QWidget *parent)
    : TConsultaNotaProveedor(notas_credito_proveedor::definicion(), kMontosNotaCredito, kColumnasNotaCredito, parent)
{
}

Tfnotascredito2::~Tfnotascredito2() = default;
