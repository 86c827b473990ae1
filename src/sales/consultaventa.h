#pragma once

// TConsultaVenta: what the consultations of the billing module's documents (an invoice, a remission)
// have in common over the family's consultation of a kind only consulted here (TConsultaDocumento: the
// current line's detail box, F2 held while the print is missing, "Replicar Inv." of a document that
// moved stock, the shared boxes and figures): the weight and volume of the lines (Shift+F8) and their
// profit (Shift+F11), which F5 and Esc close in turn before the detail box, the document's currency and
// rate, the billing module's warehouse column, the CREE date rule, "Ref:" under the lines and the copy
// of an invoice to the replica companies ("Replicar Fac.", for the kind that asks for the button).

#include "documents/consultadocumento.h"

#include "platform/db/decimal.h"

#include <QList>
#include <QString>
#include <QVariant>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace documentos {
struct Definicion;
}

class TConsultaVenta : public TConsultaDocumento {
    Q_OBJECT

public:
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
    // and then the line detail panel (F5, a double click on the lines; TConsultaDocumento).
    QFrame *PnPeso = nullptr;
    QLabel *LbPeso = nullptr, *LbVolumen = nullptr;
    QFrame *PnUtilidad = nullptr;
    QTableWidget *TbUtilidad = nullptr;
    QLabel *LbUtilidadTotal = nullptr;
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

    // "Replicar Fac." (the kind creates it with habilite_replica_factura): the invoice to every company
    // of REPLICA_VENTAS of its prefix and point of sale (replica_ventas::replique_factura).
    QPushButton *BtReplicarFac = nullptr;
    void replique_factura();

protected:
    // Builds the three boxes below the totals: weight, profit and the detail box with the given lines;
    // returns the detail's labels in the order given. Called by the kind's constructor after its own
    // header and totals.
    QList<QLabel *> cree_paneles(const QList<DatoLinea> &detalle);
    // Adds "Replicar Fac." beside "Replicar Inv."; shown once the document is open and REPLICA_VENTAS's
    // first row has a code. Called by the kind's constructor after termine_creacion().
    void habilite_replica_factura();
    bool tecla_propia(int key) override;
    bool atajo_propio(int key, Qt::KeyboardModifiers modificadores) override;
    bool salida_propia() override;
    // The billing module's own "PERMITIR CAMBIAR BODEGA POR ITEM" (FACTURACION / DOCUMENTOS) shows the
    // lines' warehouse.
    bool bodega_en_lineas() const override;
    void linea_actual_propia() override;

    // The kind's choice among the shared boxes, set in its constructor before cree_paneles: the kind has
    // the weight and volume box (Shift+F8).
    bool con_peso_ = true;
    // "Ref:" under the lines, kept on the current line's item; built by the kind's constructor.
    QLineEdit *cree_referencia_linea();

    // The currency's boxes above (the box at `estirar` in FiMoneda takes the room left; -1: none).
    void cree_moneda(int estirar = -1);
    // What the shared boxes show of the document read (the currency's name and its rate) and the name
    // the lines' export proposes; the kind's own muestre_encabezado_propio calls it first.
    void muestre_encabezado_propio() override;

private:
    ColumnasVenta columnas_;
    bool bodega_item_ = false;
};
