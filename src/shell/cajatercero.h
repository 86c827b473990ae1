#pragma once

// The third-party box of a screen: a text box (and a button) tied to the third-party picker
// "Tfterceros". A "?" followed by a text opens the picker searching that text as a name; the button
// opens it as it is; when the screen is active again, the NIT and name the picker chose are taken
// (and cleared) and handed to the screen.
//
// The shell does not link the parties area, which owns the picker and the third parties: what the
// picker hands over, and the few questions a box asks about a NIT, pass through EnlaceTerceros,
// which the parties data module installs when it is created.

#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QLineEdit;

struct TerceroElegido {
    QString nit;
    QString nombre;
};

class EnlaceTerceros {
public:
    virtual ~EnlaceTerceros();
    // The text the picker opens searching for.
    virtual void busque(const QString &texto) = 0;
    // What the picker chose, left as it is; and taking it, the hand-off fields left empty.
    virtual TerceroElegido elegido() const = 0;
    virtual TerceroElegido tome() = 0;
    // The name of an active third party; empty when there is none.
    virtual QString nombre(const QString &nit) = 0;
    // The NIT the screen that creates a third party starts with.
    virtual void nit_nuevo(const QString &nit) = 0;
};

EnlaceTerceros *enlace_terceros();
// Installs the link (not owned; nullptr removes it) and returns the previous one.
EnlaceTerceros *instale_enlace_terceros(EnlaceTerceros *enlace);

// The name of an active third party; empty when there is none or the parties area is not there.
QString nombre_tercero(const QString &nit);
// Opens the screen that creates a third party ("Tfnvotercero") with the NIT typed.
void cree_tercero(const QString &nit);

class CajaTercero : public QObject {
    Q_OBJECT

public:
    using AlElegir = std::function<void(const TerceroElegido &)>;

    // Ties `caja` and `boton` (either may be null) to the picker; `al_elegir` receives what the
    // picker chose. The button is enabled while the picker is registered.
    CajaTercero(QLineEdit *caja, QAbstractButton *boton, AlElegir al_elegir, QObject *parent = nullptr);

    // By default the box reads "?"+text itself when its editing finishes; a screen that reads what
    // is typed in its own way turns this off and calls pregunte().
    void setLecturaPropia(bool propia) { lectura_propia_ = propia; }
    // By default a pick is taken only with its NIT and its name; with this, a NIT alone is enough.
    void setBastaNit(bool basta) { basta_nit_ = basta; }

    // "?" followed by a text: clears the box and opens the picker searching the text. False (and
    // nothing done) for any other text.
    bool pregunte(const QString &texto);
    // Opens the picker (as a picker, not as a browser).
    void abra();
    // Opens it searching `texto`.
    void busque(const QString &texto);
    // Called from the screen's activation: takes (and clears) what the picker chose and hands it to
    // the screen (to `al_elegir` when given, else to the box's own). False when there was nothing to
    // take.
    bool tome();
    bool tome(const AlElegir &al_elegir);

private:
    QLineEdit *caja_;
    AlElegir al_elegir_;
    bool lectura_propia_ = false;
    bool basta_nit_ = false;
};
