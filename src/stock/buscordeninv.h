#pragma once

// Tfbuscordeninv ("Búsqueda de ordenes de inventario"): the list of the inventory orders (document type
// 18). From the menu it finds, consults, approves ("F2:Aprobar"), annuls ("F3: Anular"; an administrator
// deletes an annulled order), sums orders into a new one ("F5:Sumar Ord", CONSOLIDE_ORDENESINV) and shows
// an order's crossings. Opened by a stock entry, exit or transfer it is their picker: it hands one
// order back as its prefix followed by its number, or consolidates the selected orders into the pending
// lines of the calling document ("F7:Consolidado"). docs/ordenes_inventario.md tells what the database
// does with each.

#include "documents/busquedadocumento.h"

#include <QDate>
#include <QList>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DateBox;
}

namespace ordenes_inventario {

// The modal results of the picker.
enum ResultadoSeleccion {
    SinSeleccion = 0,   // closed without choosing
    Consolidado = 1,    // fdm->id_consolidacion holds the consolidation: its pending lines are ready
    Seleccionada = 2,   // fdmInv->id_orden_inventario holds the chosen order (texto_seleccion)
};

// Opens the order search modally as the picker of a document of type `tipo_destino` (11 an entry or an
// exit, 13 a transfer; 0: choosing one order only, no consolidation). Its consultation, annulment,
// crossings and report keys are hidden. Answers the modal result (ResultadoSeleccion). The caller takes
// fdm->id_consolidacion (and resets it to 0) on Consolidado, fdmInv->id_orden_inventario on
// Seleccionada; on SinSeleccion neither was touched.
int seleccione_orden(QWidget *padre, int tipo_destino);

// The consolidation of orders `ids` (in that order) for a document of type `tipo_destino`: a fresh id of
// CAMBIE_ID_CONS, one CONSOLIDE_FALTANTES row per order and the pending lines of CONSOLIDE_PENDIENTES, in
// one transaction. The id, or 0 when nothing was written (errors go to the program's handler).
int consolide_ordenes(const QList<qint64> &ids, int tipo_destino);

// What a picked order hands back: its prefix as stored followed directly by its six-character number
// ("OI" and "000123" hand "OI000123").
QString texto_seleccion(const QString &prefijo, const QString &numero);

// The procedure behind "F5:Sumar Ord": sums the open orders of prefix `prefijo` from warehouse `bodega`
// (to `destino` when given) up to `fecha` into a new order, less the stock of the origin when
// `descontar`. The new order's id, 0 when nothing was left to order.
qint64 sume_ordenes(const QDate &fecha, const QString &prefijo, const QString &bodega, const QString &destino,
                    bool descontar);

}  // namespace ordenes_inventario

class Tfbuscordeninv : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbuscordeninv(QWidget *parent = nullptr);
    ~Tfbuscordeninv() override;

    QPushButton *BtSeleccionar = nullptr;   // "Enter: Selecciona"
    QPushButton *BtConsolidado = nullptr;   // "F7:Consolidado"
    QPushButton *BtInforme = nullptr;       // "F11: Informe"
    QPushButton *BtCruces = nullptr;        // "F8: cruces"
    QPushButton *BtAprobar = nullptr;       // "F2:Aprobar"
    QPushButton *BtSumar = nullptr;         // "F5:Sumar Ord"

    // The summing panel.
    QGroupBox *PnSumar = nullptr;
    ui::DateBox *EdFechaSuma = nullptr;     // "Fecha:"
    QLineEdit *EdPrefijoSuma = nullptr;     // "Prefijo:"
    QLineEdit *EdBodegaSuma = nullptr;      // "Bodega origen:"
    QLineEdit *EdDestinoSuma = nullptr;     // "Bodega destino:"
    QCheckBox *CbDescontar = nullptr;       // "Descontar existencia en bodega origen"
    QPushButton *BtAprobarSuma = nullptr;   // the panel's "F2:Aprobar"
    QPushButton *BtSalirSuma = nullptr;     // the panel's "Esc: Salir"

    bool seleccion() const { return seleccion_; }
    int tipo_destino() const { return tipo_destino_; }

    // --- what the user does --------------------------------------------------------------------
    // "Enter: Selecciona": the order in focus handed back; false without one.
    bool seleccione();
    // "F7:Consolidado": the selected orders consolidated for the caller; false when nothing was done.
    bool consolide();
    // "F2:Aprobar": the order in focus approved after the question; false when nothing was done.
    bool apruebe();
    // "F11: Informe".
    void informe();
    // "F5:Sumar Ord": the summing panel, filled from the order in focus.
    void muestre_suma();
    bool panel_suma_visible() const;
    // The panel's "F2:Aprobar": the new order's id (0: none was made).
    qint64 sume();

    bool functionKey(int key) override;
    void leave() override;
    // Enter on the list picks the order in focus (picker only).
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void doble_clic() override;
    // The user's branch, or every branch for a document's picker when the company lets it see them all.
    int agencia() const override;

private:
    void cree_controles();
    void cree_panel_suma();

    bool seleccion_ = false;
    int tipo_destino_ = 0;
    bool todas_agencias_ = false;
};
