#pragma once

// The report menus: "Informes" (Tfmnuinformes, behind the main window's "In&formes" button) and its four
// sub-menus "Catálogos", "Comprobantes", "Existencias" and "Movimientos". Each is a small child window of
// the main window with a column of buttons near the bottom of the main window, "Informes" at the left
// border and the sub-menus just right of it. A button opens one more window on every click: a sub-menu,
// or a range report once the user's right for the button's option of INVENTARIO was granted. Refused,
// "Acceso no permitido. comuníquese con el administrador del sistema." is shown and the menu closes,
// but for "Existencias", which stays open. Esc closes a menu; the windows it opened (its sub-menus and
// the reports opened from them) close with it. docs/menus_informes.md.

#include "platform/ui/screenbase.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

class QCloseEvent;
class QPushButton;
class QShowEvent;

namespace informes {

// A button of a menu: its caption, the option of INVENTARIO it asks for (kSinOpcion: none) and the
// screen it opens.
struct BotonMenu {
    QString texto;
    int opcion;
    QString pantalla;
    QString nombre;   // the button's object name
};

inline constexpr int kSinOpcion = -1;

// What differs between the menus.
struct Menu {
    QString clase, titulo;
    QSize tamano;            // width, height of the window, frame and caption included
    int izquierda;           // the left edge in the main window's client area
    QList<BotonMenu> botones;
    QList<int> tabulacion;   // the tab order as indices of `botones`; empty: top to bottom
    bool cierra_al_negar = true;
};

}  // namespace informes

class TMenuInformes : public ui::ScreenBase {
    Q_OBJECT

public:
    // The buttons, top to bottom.
    const QList<QPushButton *> &botones() const { return botones_; }
    // The button whose caption is `texto` (with its '&'), null when none.
    QPushButton *boton(const QString &texto) const;
    // The windows this menu opened and that are still open.
    QList<QWidget *> abiertas() const;

    // Runs button `i`: checks the right and opens the screen.
    void pulse(int i);

protected:
    TMenuInformes(informes::Menu menu, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void habilite();

    informes::Menu menu_;
    QList<QPushButton *> botones_;
    QList<QPointer<QWidget>> abiertas_;
    bool colocado_ = false;
};

class Tfmnuinformes : public TMenuInformes {
    Q_OBJECT
public:
    explicit Tfmnuinformes(QWidget *parent = nullptr);
};

class Tfmnucatalogos : public TMenuInformes {
    Q_OBJECT
public:
    explicit Tfmnucatalogos(QWidget *parent = nullptr);
};

class Tfmnucomproba : public TMenuInformes {
    Q_OBJECT
public:
    explicit Tfmnucomproba(QWidget *parent = nullptr);
};

class Tfmnuexisten : public TMenuInformes {
    Q_OBJECT
public:
    explicit Tfmnuexisten(QWidget *parent = nullptr);
};

class Tfmnumovimien : public TMenuInformes {
    Q_OBJECT
public:
    explicit Tfmnumovimien(QWidget *parent = nullptr);
};
