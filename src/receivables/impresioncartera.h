#pragma once

// TImpresionCartera: what the print screens of the customer account's documents share: the debit
// note's (Tfimprimenotadebitocar, type 41), the credit note's (Tfimprimenotacreditocar, 42), the
// application's (Tfimprimeplicacion, 43) and the advance's (Tfimprimeanticiposcar, 45). Each is a
// small modal window over the layout engine TImpresorFormato that the document's consultation opens
// with F2, after writing the document's id into its slot of Tfdmcar (the screen takes it and clears
// it):
//
//     fdmcar->id_nota_debito_cliente = QString::number(id);
//     abra_pantalla(QStringLiteral("Tfimprimenotadebitocar"), true);
//
// The screen reads the document through its print procedure (IMPR_NOTADBCL, IMPR_NOTACRCL,
// IMPR_APLICLIE, IMPR_ANTICLIE), its annulled flag and, for a note, the lines of the voucher that posted
// it. F2 or Enter prints on the layout of the document's type and prefix; a note offers F10 (the
// general layout "0000") and the box "Imprimir factura en moneda extranjera" (the layout "EXTR", the
// row in the note's currency), hidden when the note's exchange rate is exactly 1; the notes and the
// application send their PDF to the customer ("F12:Email"); Esc and F4 leave. One print run, one
// e-mail or the message that there is no layout closes the screen. The keywords and the passes:
// docs/impresion_cartera.md.

#include "platform/db/database.h"
#include "receivables/dmcar.h"
#include "shell/impresorformato.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <map>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

class TImpresionCartera : public TImpresionDocumento {
    Q_OBJECT

public:
    // The kinds of the family, as flags of the vocabulary's table.
    enum Clase_cartera : unsigned { NotaDebito = 1, NotaCredito = 2, Aplicacion = 4, Anticipo = 8 };

    // A customer account document's print as its screen describes it.
    struct DocumentoCartera {
        int tipo;
        Clase_cartera clase;
        const char *caption;          // the window's title (UTF-8)
        const char *documento;        // the words after "Prepare la impresora y presione Imprimir para generar "
        QSize tamano;
        QString Tfdmcar::*ranura;     // the slot its consultation writes the id into
        const char *procedimiento;    // its print rows: select * from <procedimiento>(id[, currency flag])
        const char *tabla, *clave, *columna_anulado;
        const char *columna_trm;      // the note's exchange rate (null: no currency choice)
        const char *titulo;           // the job's title, before prefix and number (UTF-8)
        const char *titulo_dibujo;    // the drawn report's title, before prefix and number (UTF-8)
        // The e-mail (null archivo: none): the PDF's name before prefix and number, the subject after
        // the company's name, the body (UTF-8).
        const char *archivo, *asunto, *cuerpo;
    };
    explicit TImpresionCartera(const DocumentoCartera &d, QWidget *parent = nullptr);

    QLabel *LbTexto = nullptr;
    QPushButton *BtImprimir = nullptr;
    QPushButton *BtEmail = nullptr;                 // null for the advance
    QPushButton *BtSalir = nullptr;
    QCheckBox *CbMonedaExtranjera = nullptr;        // null but for the notes

    // The document's id as its slot held it ("" when there was none).
    QString id_documento;
    int id() const { return impresor->id_documento; }
    bool anulado() const { return impresor->anulado; }
    // Whether the box "Imprimir factura en moneda extranjera" is offered (a note whose rate is not 1).
    bool ofrece_moneda() const;
    bool moneda_extranjera() const;
    // Whether the print command running is the e-mail's.
    bool en_correo() const { return en_correo_; }

    bool functionKey(int key) override;
    void imprima(bool general) override;
    // "F12:Email": the document's PDF (in the installation folder) to its customer through
    // Tfenviocorreo::envie_documento_correo. True when sent.
    bool envie_correo();

    // The text of a print row's value: trimmed, empty for null.
    static QString texto_de(const QVariant &v);

protected:
    // The first column of the first row of a look-up, its values bound; null when there is no row. A
    // database error goes to the error handler and reads as null.
    QVariant consulta(const QString &sql, const QVariantList &valores);

private:
    void lea_documento(const DocumentoCartera &d);
    // The print rows (a note's in the currency the box says) and the report's titles.
    void cargue_filas();
    void agregue_vocabulario();

    const DocumentoCartera &doc_;
    bool en_correo_ = false;
    bool cierre_pendiente_ = false;
    bool moneda_ofrecida_ = false;
    bool id_valido_ = false;
    std::map<QString, std::unique_ptr<db::CachedQuery>> sentencias_;
};
