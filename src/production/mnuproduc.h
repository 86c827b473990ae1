#pragma once

// Tfmnuproduc ("Producción"): the small child window behind the main window's "&Orden Producción"
// button, the door to production. "&Plan de producción" opens the production plan (Tfplanproduc) and
// "&Orden Producción" a new production order (Tfproduccion) and "Parámetros de &calidad" the quality
// parameters of the products (Tfcalidadprod), each as a child window of the main window: every click
// opens one more, independent of the others, and the menu stays open. A button
// whose screen is not part of the program is disabled. Neither tests an access right. Esc closes the
// menu. It stands in the lower left corner of the main window's client area.

#include "platform/ui/screenbase.h"

class QPushButton;
class QShowEvent;

class Tfmnuproduc : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfmnuproduc(QWidget *parent = nullptr);

    static constexpr int Ancho = 168, Alto = 138;

    QPushButton *BtPlan = nullptr;
    QPushButton *BtOrden = nullptr;
    QPushButton *BtCalidad = nullptr;

    // The screens the buttons open.
    void abra_plan();
    void abra_orden();
    void abra_calidad();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void habilite();
    bool colocado_ = false;
};
