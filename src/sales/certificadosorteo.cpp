/*
 * Prints what goes with a sales invoice, the withholding certificate and the raffle tickets,
 * through two layout engines owned by this object. The constructor reduces each engine's
 * vocabulary to the keyword tables below; after that a caller loads the data with one of the lea
 * methods and prints with the matching imprima method. Both prints end in corra, which records the
 * drawn jobs and tells a cancelled step from a finished one. The invoice's engine is only
 * consulted, for its number, customer name and PDF mode, and may be null.
 */
#include "sales/certificadosorteo.h"

#include "platform/db/database.h"
#include "platform/print/output.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <exception>
#include <iterator>

// Named apart: the area's sources are compiled together.
namespace certificadosorteo_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;

// Ties a layout keyword to the way its value is printed and the result column it comes from. The
// tables feed both agregue_columna and claves_de, so a row added to one is registered and also
// survives the pruning. Two keywords may share a column: RETEFUENTE MONTO and TOTAL LETRAS both
// read RTEFTEMONTO, once as a figure and once in words.
struct ColumnaAdicional {
    const char *clave;
    Clase clase;
    const char *columna;
};

// The certificate's keywords that print a column of its row (the common ones besides).
const ColumnaAdicional kCertificado[] = {
    {"NIT", Clase::Texto, "NIT"},
    {"DV", Clase::Texto, "DV"},
    {"TERCERO DIRECCION", Clase::Texto, "DIRECCION"},
    {"TERCERO CIUDAD", Clase::Texto, "CIUDAD"},
    {"TERCERO TELEFONO", Clase::Texto, "TELEFONO"},
    {"TERCERO CONTACTO", Clase::Texto, "CONTACTO"},
    {"TERCERO FAX", Clase::Texto, "FAX"},
    {"TERCERO CELULAR", Clase::Texto, "CEL"},
    {"SUBTOTAL", Clase::Moneda, "SUBTOTAL"},
    {"RETEFUENTE PORCENTAJE", Clase::Numero, "RTEFTEPORC"},
    {"RETEFUENTE MONTO", Clase::Moneda, "RTEFTEMONTO"},
    {"TOTAL LETRAS", Clase::MontoLetras, "RTEFTEMONTO"},
};

// The ticket's.
const ColumnaAdicional kSorteo[] = {
    {"NIT", Clase::Texto, "NIT"},
    {"PREMIO", Clase::Texto, "PREMIO"},
    {"TEXTO", Clase::Texto, "TEXTO"},
    {"FECHA FACTURA", Clase::Texto, "FECFAC"},
    {"HORA FACTURA", Clase::Texto, "HORAFAC"},
    {"NUMERO FACTURA", Clase::Texto, "NUMFAC"},
    {"TERCERO NOMBRE", Clase::Texto, "NOMTERCERO"},
    {"TERCERO DIRECCION", Clase::Texto, "DIRECCION"},
    {"TERCERO CIUDAD", Clase::Texto, "CIUDAD"},
    {"TERCERO TELEFONO", Clase::Texto, "TELEFONO"},
    {"TOTAL", Clase::Moneda, "MONTO"},
};

// What both print of the engine's common keywords: the document's prefix, number and date, who
// registered the invoice and when, and the company.
const char *const kComunesAdicionales[] = {"PREFIJO",          "NUMERO",          "FECHA",           "FECHA LETRAS",
                                "FECHA REGISTRO",   "HORA REGISTRO",   "USUARIO REGISTRO", "NOMBRE COMPANIA",
                                "DIR COMPANIA",     "TELS COMPANIA",   "NIT COMPANIA",    "ENCABEZA COMPANIA"};

// Builds the list of keywords to keep: the extras in `mas`, the common ones, then the table from
// `desde` up to but not including `hasta`. Order is irrelevant, since deje_solo only asks whether
// the list contains a key.
QStringList claves_de(const ColumnaAdicional *desde, const ColumnaAdicional *hasta, QStringList mas = {})
{
    for (const char *c : kComunesAdicionales)
        mas << QString::fromLatin1(c);
    for (const ColumnaAdicional *c = desde; c != hasta; ++c)
        mas << QString::fromLatin1(c->clave);
    return mas;
}

// How every sales print draws, on a single page.
void prepare_adicional(TImpresorFormato *impresor)
{
    impresor->solo_encabezado = true;
    impresor->imprime_filas = false;
    impresor->suprimir_ceros = true;
    impresor->cortar_palabras = true;
    // The registration keywords are the invoice's.
    impresor->tipo_auditoria = 31;
}

}  // namespace certificadosorteo_cpp

using namespace certificadosorteo_cpp;

// Both engines are children of this object, so Qt deletes them with it. The invoice's engine is
// borrowed and has to stay alive for as long as this object prints.
TCertificadoSorteo::TCertificadoSorteo(TImpresorFormato *factura, QObject *parent)
    : QObject(parent), certificado(new TImpresorFormato(82, this)), sorteo(new TImpresorFormato(84, this)), factura_(factura)
{
    prepare_adicional(certificado);
    prepare_adicional(sorteo);
    vocabulario_certificado();
    vocabulario_sorteo();
}

void TCertificadoSorteo::vocabulario_certificado()
{
    // The columns are registered before deje_solo runs, because it prunes the vocabulary as it
    // stands at that moment.
    for (const ColumnaAdicional &c : kCertificado)
        certificado->agregue_columna(QString::fromLatin1(c.clave), Bloque::Pagina, c.clase, QString::fromLatin1(c.columna));
    // The customer's name as the invoice prints it.
    certificado->agregue(QStringLiteral("TERCERO NOMBRE"), Bloque::Pagina, Clase::Texto,
                         [this] { return factura_ ? factura_->columna(QStringLiteral("NOMTERCERO")) : QVariant(); });
    // TERCERO NOMBRE is computed by a function and so is not in kCertificado; unless named here,
    // the pruning would drop it.
    deje_solo(certificado, claves_de(std::begin(kCertificado), std::end(kCertificado), {QStringLiteral("TERCERO NOMBRE")}));
}

void TCertificadoSorteo::vocabulario_sorteo()
{
    for (const ColumnaAdicional &c : kSorteo)
        sorteo->agregue_columna(QString::fromLatin1(c.clave), Bloque::Pagina, c.clase, QString::fromLatin1(c.columna));
    deje_solo(sorteo, claves_de(std::begin(kSorteo), std::end(kSorteo)));
}

void TCertificadoSorteo::deje_solo(TImpresorFormato *impresor, const QStringList &claves)
{
    QList<TImpresorFormato::Palabra> &v = impresor->vocabulario_formato;
    // remove_if moves the kept keywords to the front and erase cuts off the tail, changing the
    // engine's own list through the reference.
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](const TImpresorFormato::Palabra &p) {
                               // A keyword must pass both tests to stay: one with a wanted name
                               // but of another block is dropped too.
                               return p.bloque != Bloque::Pagina || !claves.contains(p.clave);
                           }),
            v.end());
}

// Joins prefix and number without a separator, so FV and 123 give FV123. Without an invoice engine
// the result is empty.
QString TCertificadoSorteo::numero_factura() const
{
    if (!factura_)
        return {};
    return factura_->columna(QStringLiteral("PREF")).toString().trimmed() +
           factura_->columna(QStringLiteral("NUMERO")).toString().trimmed();
}

void TCertificadoSorteo::lea_certificado(int id)
{
    certificado->id_documento = id;
    certificado->cargue_documento(QStringLiteral("select * from IMPR_CERTRETE(?)"), {id});
}

void TCertificadoSorteo::lea_boletas(int id, bool asignar)
{
    sorteo->id_documento = id;
    // A failed assignment is reported but does not stop the read below, which then loads whatever
    // tickets the procedure returns.
    if (asignar && fdm) {
        try {
            fdm->Velquor.execute(QStringLiteral("execute procedure ASIGNE_BOLETAS(?)"), {id});
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    sorteo->cargue_documento(QStringLiteral("select * from IMPR_SORTEO(?)"), {id});
    // The rows are copied out because imprima_boletas later replaces the engine's rows with one
    // ticket at a time.
    boletas_ = sorteo->filas();
    // Each read restarts the walk, while printing again without a new read goes on from where it
    // stopped.
    actual_ = 0;
}

TCertificadoSorteo::Resultado TCertificadoSorteo::corra(TImpresorFormato *impresor, bool pdf)
{
    impresor->salida_pdf = pdf;
    // Without printers the engine offers its options (the preview, the files), as for the invoice.
    const bool sin_impresoras = !pdf && !print::hasPrinters();
    // The counter, not the return value, tells whether something was drawn, so a job drawn but not
    // printed is still recorded, with impresa false.
    const int antes = impresor->corridas_dibujadas;
    const bool impresa = impresor->imprima(false);
    if (impresor->corridas_dibujadas > antes)
        corridas_ << TImpresionVenta::Corrida{impresor->trabajo(), impresor->documento(), false, impresa};
    // A false result counts as a cancel only on a machine without printers and outside PDF mode;
    // otherwise the step ends as Hecho and the caller can go on.
    return sin_impresoras && !impresa ? Resultado::Cancelado : Resultado::Hecho;
}

TCertificadoSorteo::Resultado TCertificadoSorteo::imprima_certificado()
{
    if (!fdm)
        return Resultado::Hecho;
    // The first layout of the certificates, whatever its prefix.
    QString prefijo;
    // Kept apart from prefijo because a layout whose prefix is empty is still a layout found.
    bool hay = false;
    try {
        const db::Row r = fdm->Velquor.selectOne(
            QStringLiteral("select first 1 PREF_PRE from FORMATOS where TIDO_COD = 82 order by PREF_PRE"));
        hay = !r.isEmpty();
        prefijo = r.text(0);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return Resultado::Hecho;
    }
    if (!hay) {
        ui::dialogs().information(QStringLiteral("No se encontró el formato de impresión del certificado."));
        return Resultado::Hecho;
    }
    certificado->prefijo_formato = prefijo;
    certificado->titulo = QStringLiteral("Certificado factura de venta No. ") + numero_factura();
    // A file of its own: the invoice's PDF stays the invoice's.
    certificado->titulo_archivo = QStringLiteral("Certificado factura de venta No ");
    const bool pdf = factura_ && factura_->salida_pdf;
    // Emptied before the run, so a print outside PDF mode does not leave the path of an earlier
    // one.
    archivo_certificado_.clear();
    const Resultado r = corra(certificado, pdf);
    if (pdf)
        archivo_certificado_ = certificado->archivo_salida();
    return r;
}

TCertificadoSorteo::Resultado TCertificadoSorteo::imprima_boletas()
{
    // The bound is tested before at(), which needs a valid index; a walk already finished
    // therefore ends here.
    if (actual_ >= boletas_.size() || boletas_.at(actual_).value(QStringLiteral("PREF")).toString().isEmpty())
        return Resultado::Hecho;
    sorteo->titulo = QStringLiteral("Sorteo factura de venta No. ") + numero_factura();
    // The loop advances the member itself, so the position outlives the call.
    for (; actual_ < boletas_.size(); ++actual_) {
        const TImpresorFormato::Fila &boleta = boletas_.at(actual_);
        const QString prefijo = boleta.value(QStringLiteral("PREF")).toString();
        bool hay = false;
        try {
            // A load that throws is reported and then handled as a missing layout: the ticket is
            // skipped and the walk continues.
            hay = sorteo->cargue_formato(prefijo);
        } catch (const std::exception &e) {
            if (fdm)
                fdm->ENoManejada(e);
        }
        if (!hay) {
            ui::dialogs().information(QStringLiteral("No se encontró el formato de impresión del sorteo con prefijo ") + prefijo);
            continue;
        }
        sorteo->ponga_filas({boleta});
        sorteo->prefijo_formato = prefijo;
        // Tickets go to the printer, also when the invoice goes out by e-mail.
        if (corra(sorteo, false) == Resultado::Cancelado) {
            // Leaving here skips the loop's own increment, so the cancelled ticket is stepped over
            // by hand. With three tickets, a cancel at index 1 leaves actual_ at 2.
            ++actual_;
            return Resultado::Cancelado;
        }
    }
    return Resultado::Hecho;
}
