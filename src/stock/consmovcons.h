#pragma once

// Tfconsmovcons ("Movimiento consolidado mensual"): item by item, the opening balance, what each kind
// of document moved in a period and the closing balance, in units for a branch and a warehouse
// (MOVIMIENTO_INVENTARIO_MES, F11) or in values of the whole company (KARDEX_INVENTARIO_MES, F12).
// Nothing loads until the user chooses units or values. From an item the user opens its movement in
// the same period (Tfmovarti) and its additional data. A child window of the main window, opened from
// the button "Mov. x articulo" and at start-up when the company asks for it; docs/stock.md, "The
// monthly consolidated movement".

#include "platform/ui/screenbase.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class FilaFiltros;
class OrdenRejilla;

namespace db {
class ClientDataSet;
}

namespace ui {
class DataGrid;
class DateBox;
class GridFooter;
}  // namespace ui

class Tfconsmovcons : public ui::ScreenBase {
    Q_OBJECT

public:
    enum class Modo { Unidades, Valores };

    explicit Tfconsmovcons(QWidget *parent = nullptr);
    ~Tfconsmovcons() override;

    // --- what the user does ----------------------------------------------------------------------
    void cargue(Modo modo);    // F11 units, F12 values
    void actualice();          // F5: the last load again, with its dates (nothing before the first)
    void detalle();            // F8, a double click: the item's movement in the period
    void datos_adicionales();  // Shift+F6

    // --- what it holds ---------------------------------------------------------------------------
    Modo modo() const { return modo_; }
    bool cargado() const { return cargado_; }
    // The branch sent to the units query, as text.
    QString sucursal() const { return sucursal_; }
    // The warehouse chosen ("0": all).
    QString bodega() const;
    QString articulo_actual() const;

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;
    // No key closes it: the window's own close button does.
    void leave() override {}

    // --- controls --------------------------------------------------------------------------------
    ui::DateBox *EDesde = nullptr, *EHasta = nullptr;
    QLabel *LbAgencia = nullptr, *LbBodega = nullptr;
    QComboBox *CbAgencia = nullptr, *CbBodega = nullptr;
    QPushButton *BtUnidades = nullptr, *BtValores = nullptr, *BtActualizar = nullptr, *BtDetalle = nullptr;
    QCheckBox *CkFiltros = nullptr;
    QLabel *PnEspera = nullptr;   // "Generando informe. espere un momento..."
    ui::DataGrid *GrMovimiento = nullptr;
    ui::GridFooter *PieMovimiento = nullptr;
    OrdenRejilla *OrdenMovimiento = nullptr;
    FilaFiltros *FiltrosMovimiento = nullptr;

    db::ClientDataSet *CMovimiento = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void cree_controles();
    void abra_agencias();
    void abra_bodegas();
    void ejecute(const QString &volver_a);
    void muestre_columnas();
    void activar();

    Modo modo_ = Modo::Unidades;
    bool cargado_ = false;
    bool cerrando_ = false;
    QString sucursal_ = QStringLiteral("0");
    // What the last load asked, for F5.
    QDate desde_, hasta_;
    QString sucursal_cargada_, bodega_cargada_;
};
