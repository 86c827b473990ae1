#pragma once

// TConsultaDocumento: the consultation of a kind another module of the suite registers and this program
// only consults (Definicion::solo_consulta: the billing module's invoices, remissions, orders and
// returns, the purchasing module's invoices, supplier remissions and returns), over the family's
// read-only consultation. What those consultations share besides the family's own:
//   - the current line's detail box (F5, a double click on the lines; the kind names its captions and
//     columns), hidden again when it loses the focus, by Esc when the kind asks it, and by F2 when the
//     kind asks it (the key then goes back to the lines instead of printing);
//   - F2 held while the document's print is not part of the program;
//   - "Replicar Inv." only for a document that moved stock (a ledger row of its type and id);
//   - the name the lines' "Guardar selección" proposes: the kind's word, the prefix and the number;
//   - the footer of the lines' count and sums of quantity, VAT, consumption tax and total;
//   - read-only boxes and figures, a rate with its amount, the name a code stands for, a setting that
//     holds "SI".

#include "documents/pantalladocumento.h"

#include "platform/db/decimal.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class QEvent;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace db {
class ClientDataSet;
}
namespace documentos {
struct Definicion;
}
namespace ui {
class DataGrid;
class GridFooter;
}

class TConsultaDocumento : public TPantallaDocumento {
    Q_OBJECT

public:
    // One line of the detail box: its label's object name, its caption ("Lote: ") and the line's column.
    struct DatoLinea {
        const char *objeto;
        const char *titulo;
        const char *campo;
    };

    explicit TConsultaDocumento(const documentos::Definicion &def, QWidget *parent = nullptr);
    ~TConsultaDocumento() override;

    // "Proveedor:" the supplier's NIT and name (cree_proveedor; null for a kind without supplier).
    QLineEdit *EdNit = nullptr;
    QLineEdit *EdProveedor = nullptr;

    // One column of a set of rows besides the lines (def.filas_consulta) shown in a grid: the column,
    // its caption, and whether it is an amount (shown "#,###.00" and summed under the grid).
    struct ColumnaFilas {
        const char *campo;
        const char *titulo;
        bool monto = false;
    };

    // The current line's detail box (cree_detalle), hidden until F5 or a double click.
    QFrame *PnDetalleLinea = nullptr;
    void muestre_detalle();   // F5, a double click on the lines
    // Esc and the cancel button: what the kind closes first (salida_propia), else the screen closes.
    void leave() override;

    // "Replicar Inv.": the family's copy into the stock company, for a document not annulled that moved
    // stock (a ledger row of its type and id); nothing, and no message, otherwise.
    void replique() override;

protected:
    // Builds the detail box with the given lines under the lines' grid and returns its labels in the
    // order given. Called by the kind's constructor after its own header and totals.
    QList<QLabel *> cree_detalle(const QList<DatoLinea> &detalle);
    // "Proveedor:" (or the kind's caption: a customer's "Cliente:") with the third party's NIT (at most
    // `ancho_nit` pixels wide) and name at (fila, columna) of the header; muestre_proveedor fills them
    // from the header's TERC_NIT, the name of a third party that is a supplier (`solo_proveedores`) or
    // of any active one.
    void cree_proveedor(int fila, int columna, int ancho_nit, const QString &titulo = QStringLiteral("Proveedor:"));
    void muestre_proveedor(bool solo_proveedores);
    // A read-only grid (named `nombre`) of the rows def.filas_consulta[i]: the columns given, in that
    // order and with those captions (the set's other columns hidden once its rows are read), and, when
    // some column is an amount, a footer (named `nombre` + "Pie") with their sums under them. The kind
    // lays both where it wants.
    std::pair<ui::DataGrid *, ui::GridFooter *> rejilla_filas(int i, const char *nombre, const QList<ColumnaFilas> &columnas);
    // The consultation of this base takes the family's place in the main window's area, whatever its
    // kind (a cash receipt is also stored here by the quick receipt of an invoice).
    bool consulta_en_cascada() const override { return true; }
    bool tecla_propia(int key) override;
    bool salida_propia() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // A double click on the lines, on the column of that field: the line's detail box unless the kind
    // answers it otherwise.
    virtual void doble_clic_linea(const QString &columna) { muestre_detalle(); }
    // The name the lines' export proposes; the kind's own muestre_encabezado_propio calls it first.
    void muestre_encabezado_propio() override;

    // The kind's choices, set in its constructor: Esc hides the line detail box before it closes the
    // screen; F2 while the box shows hides it and goes back to the lines instead of printing.
    bool esc_oculta_detalle_ = false;
    bool f2_oculta_detalle_ = false;

    // The footer: "Items: n   Cantidad: q   IVA: i   Consumo: k   Total: t", the lines' sums of def.det's
    // quantity, VAT and total and of `consumo`; with `cajas`, "Cajas: " and its sum after the quantity.
    QString pie_lineas(const char *consumo, const char *cajas = nullptr) const;
    static QLineEdit *caja_lectura(QWidget *padre, const QString &nombre);
    // A read-only box of a date: never narrower than the date it shows, whatever its row gives it.
    static QLineEdit *caja_fecha(QWidget *padre, const QString &nombre);
    // Whether a setting holds "SI".
    static bool configurado(const char *modulo, const char *categoria, const char *propiedad);
    // A figure of the totals (right aligned, named `nombre`), and a figure with its caption as one piece
    // the configuration may hide whole (`titulo_lb`: the caption, for a kind that changes it).
    static QLabel *cifra(QWidget *padre, const char *nombre);
    static QWidget *pieza(QWidget *padre, const QString &titulo, QLabel *figura, QLabel **titulo_lb = nullptr);
    // A figure with its caption (cifra and pieza) laid at (fila, columna) of a grid of figures whose
    // widgets live in `padre`; `pieza_out` answers the piece (for a kind that hides it whole).
    static QLabel *cifra_en(QGridLayout *rejilla, QWidget *padre, const char *nombre, const QString &titulo, int fila, int columna,
                            QWidget **pieza_out = nullptr);
    static QString monto(const db::Decimal &d);
    // The text of a header column, trimmed; a date as "yyyy/mm/dd" (empty for a column the kind has not).
    QString texto_cabeza(const char *columna) const;
    // A header amount (0 for a column the kind has not, or empty).
    db::Decimal monto_cabeza(const char *columna) const;
    // A rate and the amount it gives ("2.50%  2,500.00"); the amount alone when the rate is 0.
    static QString porcentaje_y_monto(const db::Decimal &porcentaje, const db::Decimal &m);
    // The name a code stands for ("select X_NOMBRE from ... where X_COD = ?"), empty for an empty code.
    static QString nombre_de(const QString &sql, const QVariant &clave);
    // Whether the third party withheld the CREE of this document (the customer of a sale, the company
    // itself on a supplier's note): it is dated before CARTERA / SALDOS "FECHA AUTORETENEDOR DE RETENCION
    // CREE" (from that date on the company withholds it itself), or no date is given. A value that is no
    // date goes to the error handler and counts as none.
    bool cree_retenido() const;

private:
    struct RejillaFilas {
        db::ClientDataSet *filas;
        ui::DataGrid *rejilla;
        QList<ColumnaFilas> columnas;
    };
    QList<RejillaFilas> rejillas_filas_;
    // Each grid of rows besides the lines shows its columns as the kind gave them (after every reading).
    void muestre_columnas_filas();
    QList<DatoLinea> detalle_;
    QList<QLabel *> etiquetas_detalle_;
};
