/*
 * Supplies the supplier debit note's definition and column names to the shared note consultation,
 * which does the reading and showing. The definition is obtained through definicion, both at
 * start-up registration and each time the screen is built, and it carries the posting call into
 * fdmcxp. The two column tables serve only the screen.
 */
#include "purchasing/notasdebito2.h"

#include "documents/definicion.h"
#include "purchasing/dmcxp.h"

#include <QDate>
#include <QSize>
#include <QString>

namespace notas_debito_proveedor {

namespace {

// The prefix "NDPR" and the table name must fit the column names listed further down, and the two
// class names are plain text that the compiler cannot check against the classes.
documentos::Definicion defina()
{
    documentos::Definicion d = cxpagar::definicion_cxp(51, "NOTAS_DEBITO_PROVEEDOR", "NDPR", "Tfnotasdebito2", "Tfimprnotadbp");
    d.sin_lineas = true;
    d.tamano_consulta = QSize(528, 409);
    // Posted later from the consultation, with the payables interface of its prefix.
    d.contable = {51, "CONTABIL_NOTADBPR", true, nullptr};
    d.contabilizacion_posterior = true;
    // Captures nothing and reads the global on each call; a null fdmcxp gives 0 instead of a
    // posting.
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmcxp ? fdmcxp->contabilice_notadb(id, interfaz, fecha) : 0; };
    d.relee_tras_imprimir = true;
    d.vocabulario.titulo = QStringLiteral("Consulta Cargos en Cuenta");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta Cargos en Cuenta");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró la nota indicada.");
    d.vocabulario.sustantivo = QStringLiteral("nota");
    return d;
}

}  // namespace

// Passes the function, not its result, so the registry decides when defina runs.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(51, defina); }

}  // namespace notas_debito_proveedor

namespace {

// The second and third entries are label texts, not columns. The last three are the discount's
// date, percentage and amount.
const TConsultaCxp::ColumnasCxp kMontosNotaDebito{"NDPR_MONTO",      "Valor:",          "Total:",          "NDPR_IVAPORC",
                                       "NDPR_IVAMONTO",   "NDPR_RTFTEPORC",  "NDPR_RTFTEMONTO", "NDPR_RTIVAPORC",
                                       "NDPR_RTIVAMONTO", "NDPR_RTICAPORC",  "NDPR_RTICAMONTO", "NDPR_RTCREE",
                                       "NDPR_RTCREEM",    "NDPR_DTOFECHA",   "NDPR_DTOFPORC",   "NDPR_DTOFMONTO"};

// The order of the entries is their meaning: a name put one place off would still compile and feed
// the wrong field.
const TConsultaNotaProveedor::ColumnasNota kColumnasNotaDebito{"NDPR_VENCE", "NDPR_NUMPROV", "NDPR_TRM",   "NDPR_PROY",   "NDPR_CENTRO",
                                                 "NDPR_SUBC",  "NDPR_TIPOAPL", "NDPR_NUMAPL", "NDPR_FACID", "NDPR_BASE0",
                                                 "NDPR_BASE1", "NDPR_IVA1",    "NDPR_BASE2", "NDPR_IVA2",   "NDPR_BASE3",
                                                 "NDPR_IVA3",  "NDPR_INALCM"};

}  // namespace

Tfnotasdebito2::Tfnotasdebito2(QWidget *parent)
    : TConsultaNotaProveedor(notas_debito_proveedor::definicion(), kMontosNotaDebito, kColumnasNotaDebito, parent)
{
}

Tfnotasdebito2::~Tfnotasdebito2() = default;
