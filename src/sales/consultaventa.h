#pragma once

// TConsultaVenta: what the consultations of the billing module's documents (an invoice, a remission)
// have in common over the document family's consultation: the boxes of the current line's detail (F5,
// a double click on the lines), the weight and volume of the lines (Shift+F8) and their profit
// (Shift+F11), which F5 and Esc close in turn, F2 held while the document's print is not part of the
// program, the header's read-only boxes and names looked up by code, and the copies to other companies:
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

    static QLineEdit *caja_lectura(QWidget *padre, const QString &nombre);
    static QString monto(const db::Decimal &d);
    // The name a code stands for ("select X_NOMBRE from ... where X_COD = ?"), empty for an empty code.
    static QString nombre_de(const QString &sql, const QVariant &clave);

private:
    ColumnasVenta columnas_;
    QList<DatoLinea> detalle_;
    QList<QLabel *> etiquetas_detalle_;
};
