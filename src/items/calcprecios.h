#pragma once

// Tfcalcprecios ("Cálculo de precios"): one list computed from another by a formula over ranges of
// items (operator and value, VAT added or not, rounding), through FORMULA_PRECIOS; the same formula
// is copied to the other companies when items are replicated at once. Opened by the price lists
// screen (F8). A double click on an item bound opens the item search; its pick lands in that box when
// the screen is active again. Its two buttons, "F2: Grabar" and "ESC:Cancelar", answer to clicks
// only: the keys F2 and Esc do nothing here, so a formula over a whole list is never run, nor the
// typed ranges dropped, by a key pressed out of habit.

#include "platform/ui/screenbase.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class CajaRangoArticulos;

class Tfcalcprecios : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfcalcprecios(QWidget *parent = nullptr);
    ~Tfcalcprecios() override;

    // "F2: Grabar": true when the formula ran (the screen then closes).
    bool grabe();
    // Esc: nothing ("ESC:Cancelar" closes by click).
    void leave() override;
    void activar();

    QComboBox *CbListaCalcular = nullptr, *CbListaBase = nullptr, *CbOperacion = nullptr, *CbSumarIva = nullptr;
    QLineEdit *EdValor = nullptr, *EdRedondeo = nullptr;
    CajaRangoArticulos *GbRango = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

protected:
    bool event(QEvent *event) override;

private:
    QLineEdit *caja_busqueda_ = nullptr;
    bool permitido_ = true;
    bool colocada_ = false;
};
