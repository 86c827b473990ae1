/*
 * Prints a returned cheque by feeding the shared layout engine, impresor, in two stages.
 * Construction sets the drawing options, registers the keywords, and loads the annulled flag and
 * posting lines for the id waiting in fdmbnc. The print command then fetches the cheque's row,
 * takes the layout prefix and job title from it, and prints. Both stages meet in impresor, so its
 * id_documento has to be set before either load, and the row loaded before the prefix is read.
 */
#include "receivables/imprdevcheque.h"

#include "platform/ui/dialogs.h"
#include "receivables/dmbnc.h"
#include "shell/dm.h"

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QSize>

#include <exception>

// Named apart: the area's sources are compiled together.
namespace imprdevcheque_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;

// Ties each layout keyword (clave) to a result column (columna) and the way it is formatted
// (clase). A columna has to match a name in the select of lea_devolucion: PREF and NUMERO exist
// there only as aliases of PRBA_PREF and DVCH_NUMDOC, so renaming an alias means changing this
// table too.
const struct {
    const char *clave;
    Clase clase;
    const char *columna;
} kColumnasDevCheque[] = {
    {"PREFIJO", Clase::Texto, "PREF"},
    {"NUMERO", Clase::Texto, "NUMERO"},
    {"FECHA", Clase::Texto, "DVCH_FECHA"},
    // The date in the short format, as "FECHA".
    {"FECHA LETRAS", Clase::Texto, "DVCH_FECHA"},
    {"CONCEPTO", Clase::Texto, "DVCH_CONC"},
    {"MONTO", Clase::Numero, "DVCH_MONTO"},
    // The bank account's id, as the document keeps it.
    {"COD CUENTA", Clase::Texto, "CUBA_COD"},
    {"BANCO", Clase::Texto, "DVCH_BANCO"},
    {"NRO CHEQUE", Clase::Texto, "DVCH_NROCH"},
    {"CTA CHEQUE", Clase::Texto, "DVCH_CUENTA"},
    {"CARTERA", Clase::Texto, "DVCH_CARTERA"},
    {"COD BANCO", Clase::Texto, "BANC_COD"},
    {"NOMBRE BANCO", Clase::Texto, "BANC_NOMBRE"},
    {"NRO CUENTA", Clase::Texto, "CUBA_NUMERO"},
    {"TERCERO NIT", Clase::Texto, "TERC_NIT"},
    {"TERCERO NOMBRE", Clase::Texto, "TERC_NOM"},
};

}  // namespace imprdevcheque_cpp

using namespace imprdevcheque_cpp;

Tfimprdevcheque::Tfimprdevcheque(QWidget *parent) : TImpresionDocumento(77, QStringLiteral("Imprimir dev cheques"), parent)
{
    setObjectName(QStringLiteral("Tfimprdevcheque"));
    ofrece_general = false;
    LbTexto = ponga_ventana(QStringLiteral("Prepare la impresora y presione Imprimir para generar la devolución"), QSize(344, 176));
    // The buttons are found by object name, so this lookup has to follow ponga_ventana.
    BtImprimir = findChild<QPushButton *>(QStringLiteral("BtImprimir"));
    BtSalir = findChild<QPushButton *>(QStringLiteral("BtSalir"));
    if (BtImprimir)
        BtImprimir->setText(QStringLiteral("F2:Imprimir"));
    if (BtSalir)
        BtSalir->setText(QStringLiteral("Esc:Salir"));

    // The logo once, on the first page; one header pass on every page; the posting lines below their
    // items, a page holding FORM_NROITEMS - 1 of them.
    impresor->logo_aparte = true;
    impresor->encabezado_unico = true;
    impresor->imprime_filas = false;
    impresor->imprime_postings = true;
    impresor->contables_sin_totales = true;
    impresor->fila_contable_tras_salto = 1;
    agregue_vocabulario();

    bool ok = false;
    // With no fdmbnc, or text that is no whole number, ok ends false and the block below is
    // skipped; " 12 " reads as 12, while an empty slot fails.
    const int id = fdmbnc ? fdmbnc->id_devolucion_cheque.trimmed().toInt(&ok) : 0;
    if (ok && fdm) {
        impresor->id_documento = id;
        try {
            // Trimmed before comparing, so a padded "S " still counts as annulled; a null reads as
            // empty text and does not.
            impresor->anulado = fdm->Velquor
                                    .selectValue(QStringLiteral("select DVCH_ANULADO from DEVOLUCION_CHEQUES where DVCH_ID = ?"), {id})
                                    .toString()
                                    .trimmed() == QLatin1String("S");
        } catch (const std::exception &e) {
            // A failed lookup is reported and leaves anulado as it was; the posting lines are
            // still loaded afterwards.
            fdm->ENoManejada(e);
        }
        impresor->cargue_contabilizacion();
    }
    finishCreation();
}

void Tfimprdevcheque::agregue_vocabulario()
{
    // Every keyword goes to the page block, since imprime_filas is off and the document has a
    // single row.
    for (const auto &c : kColumnasDevCheque)
        impresor->agregue_columna(QString::fromLatin1(c.clave), Bloque::Pagina, c.clase, QString::fromLatin1(c.columna));
}

bool Tfimprdevcheque::lea_devolucion()
{
    if (impresor->id_documento <= 0) {
        // Clears the rows, so no column value can be read from an earlier load.
        impresor->ponga_filas({});
        return false;
    }
    // The document with its account, bank and third party, every value bound: a missing one leaves no row.
    impresor->cargue_documento(
        QStringLiteral("select d.DVCH_ID, d.CUBA_COD, d.PRBA_PREF, d.TERC_NIT, d.DVCH_FECHA, d.DVCH_NUMDOC, d.DVCH_CONC, "
                       "d.DVCH_BANCO, d.DVCH_CUENTA, d.DVCH_NROCH, d.DVCH_FECCH, d.DVCH_MONTO, d.DVCH_CARTERA, c.CUBA_CODCTA, "
                       "c.BANC_COD, c.CUBA_NUMERO, b.BANC_NOMBRE, t.TERC_NOM, d.PRBA_PREF PREF, d.DVCH_NUMDOC NUMERO "
                       "from DEVOLUCION_CHEQUES d join CUENTAS_BANCO c on c.CUBA_COD = d.CUBA_COD "
                       "join BANCOS b on b.BANC_COD = c.BANC_COD join TERCEROS t on t.TERC_NIT = d.TERC_NIT "
                       "where d.DVCH_ID = ?"),
        {impresor->id_documento});
    return !impresor->filas().isEmpty();
}

// The argument is ignored: this document has no general layout, hence the fixed false handed to
// the engine.
void Tfimprdevcheque::imprima(bool)
{
    if (lea_devolucion()) {
        // Prefix and number are joined without a separator: "DC" and "15" give "Devolución No.
        // DC15". The prefix alone also selects the layout.
        const QString prefijo = impresor->columna(QStringLiteral("PREF")).toString().trimmed();
        impresor->prefijo_formato = prefijo;
        impresor->titulo = QStringLiteral("Devolución No. ") + prefijo + impresor->columna(QStringLiteral("NUMERO")).toString().trimmed();
        ponga_impreso(impresor->imprima(false));
    } else {
        ui::dialogs().information(QStringLiteral("No se encontró el formato de impresión."));
        ponga_impreso(false);
    }
    accept();
}
