#pragma once

// TImpresionCaja: what the print screens of the cash documents share: the cash receipt's
// (Tfimprrecicaja, type 61), the provisional receipt's (Tfimprreciprov, 65) and the disbursement's
// (Tfimpregreso, 62, whose own choice of layout and extra cheque are docs/impresion_egresos.md). Each is a small modal
// window over the layout engine TImpresorFormato that the document's consultation opens with F2, after
// writing the document's id into its print slot of Tfdmcja (the screen takes it and clears it):
//
//     fdmcja->id_recibo_impresion = QString::number(id);
//     abra_pantalla(QStringLiteral("Tfimprrecicaja"), true);
//
// The screen reads the document through its print procedure (one row per paid document, the
// receipt's columns repeated on every row), its payment lines (IMPR_FORMAPAGO), its annulled flag and,
// for a kind that prints them, the payables it crossed (IMPR_CRUCES) and the lines of the voucher that
// posted it. F2 or Enter prints on the layout of the document's type and prefix, F10 (a kind that
// offers it) on the general layout "0000", which then stays chosen; F12 (a kind that offers it) sends
// the document's PDF to its customer; Esc leaves. After a print or an e-mail the screen closes, unless
// CAJA / DOCUMENTOS "ESPERAR PARA IMPRIMIR VARIAS COPIAS DEL DOCUMENTO" is "SI". The keywords and the
// blocks: docs/impresion_caja.md.

#include "platform/db/database.h"
#include "receivables/dmcja.h"
#include "shell/impresorformato.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <map>
#include <memory>

class QLabel;
class QPushButton;
class QWidget;

class TImpresionCaja : public TImpresionDocumento {
    Q_OBJECT

public:
    // A cash document's print as its screen describes it.
    struct DocumentoCaja {
        int tipo;
        const char *caption;            // the window's title (UTF-8)
        QString Tfdmcja::*ranura;       // the print slot its consultation writes the id into
        const char *procedimiento;      // its print rows: select * from <procedimiento>(id)
        const char *tabla, *clave, *columna_anulado;
        const char *titulo;             // the job's title, before prefix and number
        // The cash receipt's whole print: F10 and F12, its own keywords ("FECHA APLICACION",
        // "EXCEDENTE", "TOTAL CARTERA", "CAMBIO", "DOCUMENTO TOTAL ABONO"), the payment lines counted
        // apart, the crossed payables and the posting lines. Otherwise (the provisional receipt) the
        // payment lines count on the detail rows' counter and nothing else follows them.
        bool completo;
        // The disbursement's print (with `completo`): its own keywords, and its paid documents, payment
        // lines, posting lines and crossings drawn side by side, row i of each on the same line.
        bool egreso = false;
        const char *palabra = "el recibo";                // the window's text ends with it
        const char *archivo = "Recibo de caja No ";       // the e-mail's PDF, before prefix and number
        const char *asunto = "-RECIBO DE CAJA No ";       // the e-mail's subject, after the company's name
        const char *cuerpo = "Adjunto recibo de caja expedido a su nombre.";
    };
    explicit TImpresionCaja(const DocumentoCaja &d, QWidget *parent = nullptr);

    QLabel *LbTexto = nullptr;
    QPushButton *BtImprimir = nullptr;
    QPushButton *BtEmail = nullptr;   // null for a kind without e-mail
    QPushButton *BtSalir = nullptr;

    // The document's id as its slot held it ("" when there was none).
    QString id_documento;
    int id() const { return impresor->id_documento; }
    bool anulado() const { return impresor->anulado; }
    // Whether F10 chose the general layout "0000" (it stays chosen).
    bool formato_general() const { return general_; }
    // Whether the print command running is the e-mail's.
    bool en_correo() const { return en_correo_; }

    bool functionKey(int key) override;
    void imprima(bool general) override;
    // F12: the document's PDF ("Recibo de caja No " + prefix + number, in the installation folder) to
    // its customer through Tfenviocorreo::envie_documento_correo. True when sent.
    bool envie_correo();

    // The text of a print row's value: trimmed, empty for null.
    static QString texto_de(const QVariant &v);

    // The bank movement the payment lines carry (the same on every line): the first line's columns. A
    // document paid through its bank alone answers one line of bank columns and no payment: it is kept
    // here and is no payment line.
    TImpresorFormato::Fila movimiento_banco;

protected:
    // The print run of one print command; false when nothing was printed. A kind that chooses its
    // layout or prints more per command (the disbursement's cheque) puts it here.
    virtual bool corra(bool general);
    // The first column of the first row of a look-up, its values bound; null when there is no row. A
    // database error goes to the error handler and reads as null.
    QVariant consulta(const QString &sql, const QVariantList &valores);

private:
    void lea_documento(const DocumentoCaja &d);
    QList<TImpresorFormato::Fila> lea_filas(const QString &sql, const QVariantList &valores);
    void agregue_vocabulario(unsigned clase);
    void cierre();

    DocumentoCaja documento_;
    bool completo_ = false;
    bool general_ = false;
    bool en_correo_ = false;
    bool cierre_pendiente_ = false;
    std::map<QString, std::unique_ptr<db::CachedQuery>> sentencias_;
};
