#pragma once

// Tfconsinven ("Consulta de Inventario"): the stock of every item at the close of a cut date, for one
// warehouse or for all, with its reserved and ordered quantities, unit, average and last cost and
// value, local or NIIF (EXISTENCIAS_DESDE_HASTA). Nothing loads until "F2:Calcula" is clicked. From an
// item the user opens its movement in the cut date's month (Tfmovarti), its lots with their movement
// (Tfmovlote), its reservations and inventory orders and its additional data, each through the
// screen registry. A child window of the main window; docs/stock.md, "The inventory query".

#include "platform/ui/screenbase.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QPushButton;
class FilaFiltros;
class OrdenRejilla;

namespace db {
class ClientDataSet;
}

namespace ui {
class DataGrid;
class DataNavigator;
class DateBox;
class GridFooter;
class PanelFlotante;
}  // namespace ui

class Tfconsinven : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfconsinven(QWidget *parent = nullptr);
    ~Tfconsinven() override;

    // --- what the user does ----------------------------------------------------------------------
    void calcule();            // "F2:Calcula"
    void actualice();          // F5: the last calculation again (nothing before the first)
    void movimiento();         // F8, a double click: the item's movement in the cut date's month
    bool abra_lotes();         // F12: the lots panel of the current item
    void cierre_lotes();       // "Cerrar"
    void movimiento_lote();    // "&Movimiento" of the lots panel
    void reservas();           // "F8:Reservas"
    void ordenes();            // "F9: Ordenes"
    void datos_adicionales();  // Shift+F6

    // --- what it holds ---------------------------------------------------------------------------
    // The warehouse chosen ("0": all of them; empty: none chosen yet).
    QString bodega() const;
    // The eighteen arguments of the last calculation, in order; empty before the first.
    QVariantList argumentos() const { return argumentos_; }
    bool calculado() const { return !argumentos_.isEmpty(); }
    // The item of the current row (empty without rows).
    QString articulo_actual() const;

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;
    // Esc closes nothing here: "Esc:Salir" is a click, F11 the key.
    void leave() override {}

    // --- controls --------------------------------------------------------------------------------
    ui::DateBox *ECorte = nullptr;
    QComboBox *CbBodega = nullptr;
    QPushButton *BtCalcula = nullptr;
    QCheckBox *CkFiltros = nullptr, *CkCeros = nullptr, *CkNiif = nullptr;
    ui::DataGrid *GrInventario = nullptr;
    ui::GridFooter *PieInventario = nullptr;
    OrdenRejilla *OrdenInventario = nullptr;
    FilaFiltros *FiltrosInventario = nullptr;
    QPushButton *BtActualizar = nullptr, *BtMovimiento = nullptr, *BtLotes = nullptr, *BtReservas = nullptr,
                *BtOrdenes = nullptr, *BtSalir = nullptr;
    // Lots panel ("Detalle lotes").
    ui::PanelFlotante *PnLotes = nullptr;
    ui::DataGrid *GrLotes = nullptr;
    ui::DataNavigator *NavLotes = nullptr;
    QPushButton *BtMovLote = nullptr, *BtCerrarLotes = nullptr;

    db::ClientDataSet *CInventario = nullptr;   // the stock rows
    db::ClientDataSet *CLotes = nullptr;        // LISTA_LOTES of the current item

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cree_controles();
    void abra_bodegas();
    void ejecute(const QString &volver_a);
    void abra(const QString &clase);
    void activar();

    QVariantList argumentos_;
    bool ceros_ = false;
    bool cerrando_ = false;
};
