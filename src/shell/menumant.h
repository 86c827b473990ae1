#pragma once

// TFMenumant: the maintenance menu, a small child window at the bottom left of the main window with
// one button per maintenance screen.

#include "platform/ui/screenbase.h"

class QMdiSubWindow;
class QPushButton;

class TFMenumant : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit TFMenumant(QWidget *parent = nullptr);
    static constexpr int Ancho = 194;
    static constexpr int Alto = 353;
    // Left edge one pixel in, bottom 120 pixels above the bottom of the main window's client area.
    void coloque(QMdiSubWindow *ventana);
    QPushButton *boton(const QString &nombre) const;
};
