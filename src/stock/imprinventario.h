#pragma once

// TImpresionInventario: what the print screens of the stock documents share (entries, exits,
// transfers, adjustments and cost changes). Each is a small modal window over the layout engine
// TImpresorFormato: it takes the document's id from its found-id slot of TfdmInv (or from the layout
// editor's preview), reads the document through the document's print procedure (one row per line,
// the document's own columns repeated on every row), its annulled flag and, for the documents that
// are posted and print them, the lines of the voucher that posted it; it then offers its keywords and
// prints on F2 or Enter (the layout of the document's prefix) or F10 (the general layout "0000", for
// the kinds that offer it), and closes after one print run. docs/impresion_inventario.md tells the
// family.
//
//     class Tfimprsalida : public TImpresionInventario {
//     public:
//         explicit Tfimprsalida(QWidget *parent = nullptr)
//             : TImpresionInventario(12, QStringLiteral("Imprimir salida"),
//                                    QStringLiteral("Prepare la impresora y presione Imprimir para generar la salida"), parent)
//         {
//             tome_id(fdmInv->id_salida);
//             lea_documento(QStringLiteral("IMPR_SALIDA"), QStringLiteral("SALIDAS"), QStringLiteral("SALI_ID"),
//                           QStringLiteral("SALI_ANULADO"), true);
//             impresor->titulo = ...;
//             ...the keywords...
//             finishCreation();
//         }
//     };

#include "platform/db/decimal.h"
#include "shell/impresorformato.h"

#include <QString>
#include <QVariant>

#include <cstddef>

class QLabel;
class QPushButton;
class TfdmInv;

class TImpresionInventario : public TImpresionDocumento {
    Q_OBJECT

public:
    // The window of the family: `caption` as its title, `texto` as its one line of text, the buttons
    // "F2: Imprimir" and "ESC: Salir"; fixed at 324 × 140 and centred on the main window's client
    // area.
    TImpresionInventario(int tipo, const QString &caption, const QString &texto, QWidget *parent = nullptr,
                         QSize tamano = QSize(324, 140));

    // The document being printed: its id as the slot held it ("" when there was none).
    QString id_documento;
    // Whether the document is annulled (the stamp goes over every page).
    bool anulado() const { return impresor->anulado; }

    // A keyword that prints a column of the document's rows as it stands.
    struct Columna {
        const char *clave;
        TImpresorFormato::Bloque bloque;
        TImpresorFormato::Clase clase;
        const char *columna;
    };

    QLabel *LbTexto = nullptr;
    QPushButton *BtImprimir = nullptr;
    QPushButton *BtSalir = nullptr;

    // The sum of a column over every row of the document (0 for a column with no number in it).
    db::Decimal suma(const QString &columna) const;

    // The two item look-ups of the detail keywords, for the current row: the item's first active bar
    // code of the row's unit ("ARTICULO BARRAS") and the item's additional description ("ARTICULO
    // DESC. ADICIONAL"). Empty when there is none.
    QVariant barras_articulo() const;
    QVariant descripcion_adicional() const;

    // Worked out over every row of the document (not the page's): the lines' VAT, and the document's
    // total plus it.
    db::Decimal SumIva() const { return SumIva_; }
    db::Decimal Totconimp() const;

protected:
    // Takes the id of the document to print and clears the slot: the document the layout editor's
    // preview handed for this document type when it did (the hand-off is cleared), the slot's
    // otherwise.
    void tome_id(QString &slot);
    // The same, from the inventory data module's slot (none when the module is not there).
    void tome_id(QString TfdmInv::*ranura);
    // The document's prefix and number as printed ("0000000123").
    QString numero_impreso() const;
    // The kind's column keywords, then the family's own: "IVA TOTAL", "TOTAL MAS IVA", "ARTICULO BARRAS"
    // and "ARTICULO DESC. ADICIONAL", as the options below say. Called once the document is read
    // (SumIva_ taken from its rows).
    template <std::size_t N>
    void agregue_vocabulario(const Columna (&columnas)[N])
    {
        agregue_vocabulario(columnas, N);
    }
    void agregue_vocabulario(const Columna *columnas, std::size_t n);

    // What the family's own keywords are for a kind, set before agregue_vocabulario. By default (entries,
    // exits) "IVA TOTAL" is SumIva_, the sum of the rows' VAT, "TOTAL MAS IVA" is offered and so is the
    // engine's "FECHA LETRAS".
    struct OpcionesVocabulario {
        // A column of the rows that "IVA TOTAL" prints instead of SumIva_ (the document's own VAT,
        // repeated on every row). Empty: the sum.
        QString columna_iva_total;
        // Whether the kind offers "TOTAL MAS IVA" (TOTALDOC + SumIva_): a kind whose document total
        // already holds its VAT has none.
        bool total_mas_iva = true;
        // Whether the kind offers the date in words "FECHA LETRAS" of the engine's common keywords.
        bool fecha_letras = true;
        // Whether the kind offers "IVA TOTAL" at all (a kind without taxes, the adjustment, has none).
        bool iva_total = true;
        // The column of the rows whose unit "ARTICULO BARRAS" looks the bar code up in.
        QString columna_unidad = QStringLiteral("UNIDAD");
    };
    OpcionesVocabulario opciones_vocabulario;

    db::Decimal SumIva_{0};
    // Reads the document: "select * from <procedimiento>(id)" for its rows, the annulled flag
    // (`columna_anulado` = "S" in `tabla` at `clave` = id) and, when `contabilizacion`, the local lines
    // of the voucher that posted it. An id that is not a whole number reads nothing: the screen then
    // has no document, and F2 finds no layout for it.
    void lea_documento(const QString &procedimiento, const QString &tabla, const QString &clave,
                       const QString &columna_anulado, bool contabilizacion);
    // Reads rows that are no single document's (the comparison of two counts): `sql` with its values
    // bound, and the layout is then the one of the screen's layout type and the prefix that the first
    // row holds in `columna_prefijo` (not the "PREF" of the documents), whatever the other rows say.
    void lea_filas(const QString &sql, const QVariantList &params, const QString &columna_prefijo);

private:
    QVariant consulta(const QString &sql, const QVariantList &params) const;
};
