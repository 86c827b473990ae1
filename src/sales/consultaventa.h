#pragma once

// TConsultaVenta: what the consultations of the billing module's documents (an invoice, a remission)
// have in common over the document family's consultation: the boxes of the current line's detail (F5,
// a double click on the lines), the weight and volume of the lines (Shift+F8) and their profit
// (Shift+F11), which F5 and Esc close in turn, F2 held while the document's print is not part of the
// program, the header's read-only boxes and names looked up by code, the document's currency and rate,
// the figures of the totals, the footer's sums and the lines' export name, and the copies to other companies:
// "Replicar Inv." (the document's stock movement into the stock company, for a kind that declares its
// copy letter in its definition: "F" invoices, "R" remissions, "D" returns) and "Replicar Fac." (the
// invoice to the replica companies, for the kind that asks for the button).

#include "documents/pantalladocumento.h"

#include "platform/db/decimal.h"

#include <QList>
#include <QString>
#include <QVariant>

class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QTableWidget;
class QWidget;

namespace documentos {
struct Definicion;
}

class TConsultaVenta : public TPantallaDocumento {
    Q_OBJECT

public:
    // One line of the detail box: its label's object name, its caption ("Lote: ") and the line's column.
    struct DatoLinea {
        const char *objeto;
        const char *titulo;
        const char *campo;
    };
    // The sales line's columns the boxes read besides the family's (def.det): the worked-out net price,
    // the line's reference (".t" a text line, left out of the profit) and the header's "taxes included".
    struct ColumnasVenta {
        const char *neto;
        const char *referencia;
        const char *iva_incluido;
        // The line's description, shown under the lines for the current line (null: the kind shows it).
        const char *descripcion = nullptr;
    };

    TConsultaVenta(const documentos::Definicion &def, const ColumnasVenta &columnas, QWidget *parent = nullptr);
    ~TConsultaVenta() override;

    // The boxes F5 and Esc close in turn: weight and volume (Shift+F8), profit per line (Shift+F11),
    // and the line detail panel (F5, a double click on the lines).
    QFrame *PnPeso = nullptr;
    QLabel *LbPeso = nullptr, *LbVolumen = nullptr;
    QFrame *PnUtilidad = nullptr;
    QTableWidget *TbUtilidad = nullptr;
    QLabel *LbUtilidadTotal = nullptr;
    QFrame *PnDetalleLinea = nullptr;
    // The document's currency (def.moneda), built by the kind with cree_moneda: the currency's name
    // (EdMoneda), "TRM:" and the rate (EdTrm), read only, side by side in FiMoneda; LbMoneda "Moneda:".
    // The kind lays FiMoneda and LbMoneda and shows them as its setting says; they are filled from the
    // document read.
    QLineEdit *EdMoneda = nullptr, *EdTrm = nullptr;
    QWidget *FiMoneda = nullptr;
    QLabel *LbMoneda = nullptr;
    // "Ref:" under the lines (cree_referencia_linea): the current line's item by its first bar code, or
    // its short description when the company shows that instead (TfdmArt::barras_articulo).
    QLineEdit *EdRefLinea = nullptr;

    void muestre_peso();       // Shift+F8
    void muestre_utilidad();   // Shift+F11
    void muestre_detalle();    // F5, a double click on the lines
    // Esc and the cancel button: the weight box, else the profit box, else the screen closes.
    void leave() override;

    // "Replicar Inv.": with INVENTARIO/EXISTENCIAS "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE
    // EXISTENCIAS" = "SI", a document not annulled whose kind declares its copy letter and that moved
    // stock (a ledger row of its type and id) is copied into its warehouse's stock company as an exit
    // (an entry for a return), once however often it is asked for; an unreachable company keeps the
    // queue row of the letter with "No se pudo entablar la conexión con " + the path. Nothing, and no
    // message, otherwise. The button shows only when the copy applies (the family's rule).
    void replique_inventario();
    void replique() override { replique_inventario(); }
    // "Replicar Fac." (the kind creates it with habilite_replica_factura): the invoice to every company
    // of REPLICA_VENTAS of its prefix and point of sale (replica_ventas::replique_factura).
    QPushButton *BtReplicarFac = nullptr;
    void replique_factura();

protected:
    // Builds the three boxes below the totals, the detail box with the given lines; returns its labels
    // in the order given. Called by the kind's constructor after its own header and totals.
    QList<QLabel *> cree_paneles(const QList<DatoLinea> &detalle);
    // Adds "Replicar Fac." beside "Replicar Inv."; shown once the document is open and REPLICA_VENTAS's
    // first row has a code. Called by the kind's constructor after termine_creacion().
    void habilite_replica_factura();
    bool tecla_propia(int key) override;
    bool atajo_propio(int key, Qt::KeyboardModifiers modificadores) override;
    bool salida_propia() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // A double click on the lines, on the column of that field: the line's detail box unless the kind
    // answers it otherwise.
    virtual void doble_clic_linea(const QString &columna) { muestre_detalle(); }
    // The billing module's own "PERMITIR CAMBIAR BODEGA POR ITEM" (FACTURACION / DOCUMENTOS) shows the
    // lines' warehouse.
    bool bodega_en_lineas() const override;
    void linea_actual_propia() override;

    // The kind's choices among the shared boxes, set in its constructor before cree_paneles: Esc hides
    // the line detail box before it closes the screen; the kind has the weight and volume box (Shift+F8).
    bool esc_oculta_detalle_ = false;
    bool con_peso_ = true;
    // "Ref:" under the lines, kept on the current line's item; built by the kind's constructor.
    QLineEdit *cree_referencia_linea();

    // The currency's boxes above (the box at `estirar` in FiMoneda takes the room left; -1: none).
    void cree_moneda(int estirar = -1);
    // What the shared boxes show of the document read (the currency's name and its rate) and the name
    // the lines' export proposes; the kind's own muestre_encabezado_propio calls it first.
    void muestre_encabezado_propio() override;
    // The footer of a sales document: "Items: n   Cantidad: q   IVA: i   Consumo: k   Total: t", the
    // lines' sums of def.det's quantity, VAT and total and of `consumo`; with `cajas`, "Cajas: " and
    // its sum after the quantity.
    QString pie_venta(const char *consumo, const char *cajas = nullptr) const;
    static QLineEdit *caja_lectura(QWidget *padre, const QString &nombre);
    // Whether a billing setting holds "SI".
    static bool configurado(const char *modulo, const char *categoria, const char *propiedad);
    // Whether the customer withheld the CREE of this document: it is dated before CARTERA / SALDOS "FECHA
    // AUTORETENEDOR DE RETENCION CREE" (from that date on the company withholds it itself), or no date is
    // given. A value that is no date goes to the error handler and counts as none.
    bool cree_retenido() const;
    // A figure of the totals (right aligned, named `nombre`), and a figure with its caption as one piece
    // the configuration may hide whole (`titulo_lb`: the caption, for a kind that changes it).
    static QLabel *cifra(QWidget *padre, const char *nombre);
    static QWidget *pieza(QWidget *padre, const QString &titulo, QLabel *figura, QLabel **titulo_lb = nullptr);
    static QString monto(const db::Decimal &d);
    // A rate and the amount it gives ("2.50%  2,500.00"); the amount alone when the rate is 0.
    static QString porcentaje_y_monto(const db::Decimal &porcentaje, const db::Decimal &m);
    // The name a code stands for ("select X_NOMBRE from ... where X_COD = ?"), empty for an empty code.
    static QString nombre_de(const QString &sql, const QVariant &clave);

private:
    ColumnasVenta columnas_;
    bool bodega_item_ = false;
    QList<DatoLinea> detalle_;
    QList<QLabel *> etiquetas_detalle_;
};
