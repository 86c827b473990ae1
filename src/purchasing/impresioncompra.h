#pragma once

// TImpresionCompra: what the print screens of the purchase documents share: the purchase invoice's
// (Tfimprfacturac, type 21), the supplier remission's (Tfimprremisionc, type 22), the purchase
// return's (Tfimprdevolucionc, type 24) and the purchase order's (Tfimprorden, type 23), and those of
// the supplier account's documents: the debit note's (Tfimprnotadbp, 51), the credit note's
// (Tfimprnotacrp, 52), the application's (Tfimpraplicacionp, 53) and the advance's (Tfimpranticipoprv,
// 55), which the payables data module's slots hand their id to (docs/impresion_cxpagar.md). Each is a small modal window over the layout engine
// TImpresorFormato that the document's consultation opens with F2, after writing the document's id
// into its print slot of Tfdmcmp (the screen takes it and clears it):
//
//     fdmcmp->id_factura_compra_impresion = QString::number(id);
//     abra_pantalla(QStringLiteral("Tfimprfacturac"), true);
//
// The screen reads the document through its print procedure (IMPR_FACTCOMP, IMPR_REMIPROV,
// IMPR_DEVOLPROV: one row per line, the header columns repeated on every row), its annulled flag and,
// for the kinds that print them, the lines of the voucher that posted it (none while it is not
// posted). It offers the one purchase vocabulary (below), each kind the keywords its rows carry, and
// prints on F2 or Enter on the layout of the document's type and prefix; Esc leaves. One print run
// (or the message that there is no layout) closes the screen. docs/compras.md lists the keywords.

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "purchasing/dmcxp.h"
#include "shell/impresorformato.h"

#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <map>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

class TImpresionCompra : public TImpresionDocumento {
    Q_OBJECT

public:
    // The kinds of the family, as flags of the vocabulary's table.
    enum Clase_compra : unsigned {
        Factura = 1, Remision = 2, Devolucion = 4, Orden = 8,
        // The supplier account's documents.
        NotaDebito = 16, NotaCredito = 32, Aplicacion = 64, Anticipo = 128,
    };
    // The supplier account's kinds print the payables' way: the options by the "CXPAGAR" setting, the
    // logo on the first page only, no "PASAN", F4 leaves too.
    static constexpr unsigned kCxpagar = NotaDebito | NotaCredito | Aplicacion | Anticipo;
    bool de_cxpagar() const { return clase_ & kCxpagar; }

    // The window of the family: `caption` as its title, `texto` as its one line of text, the buttons
    // "F2: Imprimir" and "ESC: Salir"; fixed at `tamano` and centred on the main window's client area.
    TImpresionCompra(int tipo, Clase_compra clase, const QString &caption, const QString &texto, QWidget *parent = nullptr,
                     QSize tamano = QSize(324, 140));

    // A supplier account document's print as its screen describes it: the window, the slot of Tfdmcxp
    // its consultation writes the id into, what it reads and how its report is named.
    struct DocumentoCxpagar {
        int tipo;
        Clase_compra clase;
        const char *caption;      // the window's title (UTF-8)
        const char *documento;    // the words after "Prepare la impresora y presione Imprimir para generar "
        QSize tamano;
        QString Tfdmcxp::*ranura;
        const char *procedimiento, *tabla, *clave, *columna_anulado;
        bool contabilizacion;
        // The job's title in the print options, the drawn report's (each + prefix + number), the
        // captions of the print options and of the preview window.
        const char *titulo, *titulo_dibujo, *opciones, *vista;
    };
    // The whole window of such a print, its document read.
    explicit TImpresionCompra(const DocumentoCxpagar &d, QWidget *parent = nullptr);

    QLabel *LbTexto = nullptr;
    QPushButton *BtImprimir = nullptr;
    QPushButton *BtSalir = nullptr;

    // The document's id as its slot held it ("" when there was none).
    QString id_documento;
    int id() const { return impresor->id_documento; }
    bool anulado() const { return impresor->anulado; }

    // Sums over every print row of the document (empty when no row has a figure there).
    std::optional<db::Decimal> SumCant() const { return suma(QStringLiteral("CANT")); }
    std::optional<db::Decimal> SumPeso() const { return suma(QStringLiteral("PESO")); }
    std::optional<db::Decimal> suma(const QString &columna) const;

    // The price list of "PRECIO VENTA": COMPRAS / DOCUMENTOS "CODIGO DE LISTA DE PRECIOS A IMPRIMIR EN
    // DOCUMENTOS" as a whole number; empty when the setting is empty or no whole number.
    static std::optional<int> lista_precio_venta();

    bool functionKey(int key) override;

protected:
    // A value of the print rows as text: trimmed, empty for NULL.
    static QString texto_de(const QVariant &v);

    // Takes the id from the kind's slot (clearing it: a stale id would print the wrong document
    // later), then reads the document: "select * from <procedimiento>(id)" for its rows, the annulled
    // flag (`columna_anulado` = "S" in `tabla` at `clave` = id) and, when `contabilizacion`, the lines
    // of the voucher that posted it. The report is named `titulo` + prefix + number. An id that is not
    // a whole number reads nothing: no row, no prefix, so F2 finds no layout.
    void lea_documento(QString &ranura, const char *procedimiento, const char *tabla, const char *clave,
                       const char *columna_anulado, bool contabilizacion, const QString &titulo);

    // The first column of the first row of a look-up, its values bound; null when there is no row or
    // the answer is blank. Each statement is prepared once for the screen; a database error goes to
    // the error handler and reads as null.
    QVariant consulta(const QString &sql, const QVariantList &valores);

private:
    void agregue_vocabulario();
    // The same look-up by a column of the current print row (null when the column is empty).
    QVariant consulta_por(const char *columna, const char *sql);
    // A user's phone or e-mail in the company's USUARIO table (null for no user or a blank value).
    QVariant dato_usuario(const char *columna, const QString &usuario);
    QString usuario_registro();

    Clase_compra clase_;
    bool lista_leida_ = false;
    std::optional<int> lista_venta_;
    std::map<QString, std::unique_ptr<db::CachedQuery>> sentencias_;
};
