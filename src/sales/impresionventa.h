#pragma once

// TImpresionVenta: what the print screens of the sales documents share (the invoice's today; the
// order's, the remission's and the return's are built on it the same way). Each is a small modal
// window over the layout engine TImpresorFormato: the opener writes the document's id into its print
// slot of Tfdmfact and shows the screen; the screen reads the document through its print procedure,
// offers its keywords and prints on F2 or Enter (the layout of the document's prefix, or one the kind
// chooses), F10 (the general layout "0000", which then stays chosen for the life of the screen) and
// sends it by e-mail on F12. docs/impresion_ventas.md tells the family.
//
//     class Tfimprpedido : public TImpresionVenta {
//     public:
//         explicit Tfimprpedido(QWidget *parent = nullptr)
//             : TImpresionVenta(34, QStringLiteral("Imprimir pedido"),
//                               QStringLiteral("Prepare la impresora y presione Imprimir para generar el pedido"), parent)
//         {
//             tome_id(fdmfact->id_pedido_impresion);
//             categoria_segunda_impresora = QStringLiteral("PEDIDOS");
//             tipo_copias = 34;
//             ...read the rows, the keywords...
//             finishCreation();
//         }
//     };
//
// Every sales print draws the same way: numbers print nothing when they are zero unless FACTURACION /
// DOCUMENTOS "IMPRIMIR CANTIDADES Y PRECIOS EN CERO" is "SI"; amounts in the currency format; texts cut
// at words as the layout says; the header's observations and the lines' notes go on on new pages
// (a line's note starting on its own line, breaking pages whatever FORM_PAGINAS says); a full page
// ends with "PASAN" 100 units left of the "TOTAL FACTURA" and "TOTAL A PAGAR" items; the layout's
// further pages (its greatest DAFO_PAGINA, else FOLI_PAGINA) print after the document with the same
// page number; an annulled document gets the stamp on every page. A print command:
//   1. the job of the document (prepare_corrida first, which reads the rows again);
//   2. when the layout was found and the job is not a PDF for an e-mail: a second copy on the logical
//      printer FACTURACION / <categoria_segunda_impresora> "CODIGO DE LA SEGUNDA IMPRESORA" names, when
//      it names one other than "Predeterminada" (nothing set: no second copy);
//   3. after every job that printed, with FACTURACION / DOCUMENTOS "LLEVAR CONTROL DEL NUMERO DE VECES
//      QUE SE IMPRIME UN DOCUMENTO." = "SI", INCREMENTE_NROCOPIA (tipo_copias, id);
//   4. the kind's own steps after the document (despues_de_imprimir) when the layout was found;
//   5. the screen closes, unless FACTURACION / DOCUMENTOS "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS
//      DOCUMENTOS" is "SI" and Tfdmfact::cerrar_al_imprimir is not set: then it waits for further copies.

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "shell/impresorformato.h"

#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

class TImpresionVenta : public TImpresionDocumento {
    Q_OBJECT

public:
    // The window of the family: `caption` as its title, `texto` as its line of text, the buttons
    // "F2: Imprimir", "F12:Email" and "ESC: Salir"; fixed at `tamano`, centred on the main window's
    // client area.
    TImpresionVenta(int tipo, const QString &caption, const QString &texto, QWidget *parent = nullptr,
                    QSize tamano = QSize(340, 160));

    QLabel *LbTexto = nullptr;
    QPushButton *BtImprimir = nullptr;
    QPushButton *BtEmail = nullptr;
    QPushButton *BtSalir = nullptr;

    // A keyword printing a column of the document's rows as it stands.
    struct ColumnaVenta {
        const char *clave;
        TImpresorFormato::Bloque bloque;
        TImpresorFormato::Clase clase;
        const char *columna;
    };

    // The document's id as its slot held it ("" when there was none).
    QString id_documento;
    int id() const { return impresor->id_documento; }

    // F2 prints, F10 prints on the general layout (and keeps it), F12 is the e-mail's; nothing of it
    // while printing is refused.
    bool functionKey(int key) override;
    void imprima(bool general) override;

    // F12: the document as a PDF to its customer (Tfenviocorreo::envie_documento_correo): the print
    // command in e-mail mode (the layout chosen as for F2, no second copy, the kind's further files
    // beside the document's), the subject asunto_correo + prefix + number, the body cuerpo_correo. The
    // screen then closes or waits for copies as after F2, whatever the e-mail's outcome. True when sent.
    bool envie_correo();
    // Whether the print command running is the e-mail's.
    bool en_correo() const { return en_correo_; }

    // Printing refused for the life of the screen (the document cannot be printed): the message is
    // said, the print and e-mail buttons and keys do nothing; Esc still closes.
    void rehuse(const QString &mensaje);
    bool rehusada() const { return rehusada_; }
    // Whether F10 chose the general layout "0000" (it stays chosen).
    bool formato_general() const { return formato_general_; }

    // One job of a print command, as it went.
    struct Corrida {
        print::ReportJob trabajo;
        print::Document documento;
        bool segunda = false;   // the copy of the second printer
        bool impresa = false;   // it reached its printer, preview or file
    };
    // Every job of the screen's print commands, in order.
    const QList<Corrida> &corridas() const { return corridas_; }

    // The sum of a column over every row of the document (empty when there are no rows).
    std::optional<db::Decimal> suma(const QString &columna) const;

protected:
    // Takes the id of the document and clears its slot: a stale id would print the wrong document later.
    void tome_id(QString &ranura);
    // FACTURACION / <this> "CODIGO DE LA SEGUNDA IMPRESORA" names the second printer of the kind; empty:
    // the kind prints one copy and asks for no second printer.
    QString categoria_segunda_impresora = QStringLiteral("FACTURAS");
    // The document type whose copies INCREMENTE_NROCOPIA counts (0: the kind keeps no count).
    int tipo_copias = 0;
    // Whether Tfdmfact::cerrar_al_imprimir closes the screen that waits for copies (a kind that always
    // waits, when the company says so, clears it).
    bool cierra_con_dmfact = true;

    // The e-mail's subject after the company's name (before prefix and number) and its body line.
    QString asunto_correo;
    QString cuerpo_correo;
    // The files the kind wrote beside the document's PDF in e-mail mode, attached after it.
    virtual QStringList adjuntos_correo() const { return {}; }
    // The screen closes after a print command; in e-mail mode, once the e-mail is done.
    void cierre();

    // Before every job: the kind reads its rows again and chooses its layout's prefix.
    virtual void prepare_corrida() {}
    // After the document's jobs, when its layout was found (certificates, vouchers...).
    virtual void despues_de_imprimir() {}

    // The first column of the first row of a look-up made while drawing, its values bound; asked once
    // per print command (the same look-up again answers from memory). Null when there is no row; a
    // database error is reported once and reads as null.
    QVariant consulta(const QString &sql, const QVariantList &valores);
    // A figure of a row (empty when null or no number), and the same with 0 for empty.
    static std::optional<db::Decimal> numero(const TImpresorFormato::Fila &f, const char *columna);
    static db::Decimal cero_si_vacio(const TImpresorFormato::Fila &f, const char *columna);
    // A look-up by the customer's NIT (column NIT), by the item of the current line (column ARTICULO):
    // its answer trimmed, null for nothing or no code.
    QVariant tercero(const char *sql) { return consulta_por("NIT", sql); }
    QVariant articulo(const char *sql) { return consulta_por("ARTICULO", sql); }
    // consulta's answer as trimmed text, null when empty.
    QVariant consulta_texto(const QString &sql, const QVariantList &valores);

    template <std::size_t N>
    void agregue_columnas(const ColumnaVenta (&tabla)[N])
    {
        for (const ColumnaVenta &c : tabla)
            impresor->agregue_columna(QString::fromLatin1(c.clave), c.bloque, c.clase, QString::fromLatin1(c.columna));
    }
    // The look-ups every sales document's layout may name, each bound: the customer's ("TERCERO PAIS",
    // "TERCERO EMAIL", "TERCERO DIRECCION PRINCIPAL", "CLIENTE CANAL", "CLIENTE LISTA" by NIT and SUCUR),
    // the seller's ("VENDEDOR TELEFONOS", "VENDEDOR EMAIL" by VENDEDOR), the item's of a line
    // ("ARTICULO DESCRIPCION ESTANDAR", "ARTICULO CODIGO PROVEEDOR", "ARTICULO BARRAS", "ARTICULO DESC.
    // ADICIONAL" by ARTICULO and UNIDAD), "FACTOR CANTIDAD" (" x " and FACTOR) and "USUARIO REGISTRO",
    // the registering user's name looked up quietly (a user the program does not know prints nothing).
    void agregue_consultas_venta();
    // "NUMERO DE ITEMS": `sql` counts the document's lines, the id bound.
    void agregue_numero_items(const QString &sql);
    // A look-up by the current row's column `columna` (nothing when the column is empty).
    QVariant consulta_por(const char *columna, const char *sql);
    // The computed column NETOMASIVA of every row: IVAITMONTO / CANT + PRNETO, PRNETO without a quantity.
    void calcule_netomasiva();

private:
    bool corra(bool general, bool segunda);

    bool rehusada_ = false;
    bool en_correo_ = false;
    bool cierre_pendiente_ = false;
    bool formato_general_ = false;
    QList<Corrida> corridas_;
    QHash<QString, QVariant> consultas_;
    // The look-ups' statements by their text, prepared on first use.
    std::map<QString, std::unique_ptr<db::CachedQuery>> sentencias_;
};
