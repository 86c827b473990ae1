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
#include <optional>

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
    // A NIT as people write it ("900.888.777-1", "900888777"), read as every NIT box reads it:
    // the bare NIT, or nothing with the Spanish reason in *por_que (a check digit that is not the
    // NIT's, sixteen digits or more, anything else in the text).
    virtual std::optional<QString> lea_nit(const QString &texto, QString *por_que) = 0;
};

EnlaceTerceros *enlace_terceros();
// Installs the link (not owned; nullptr removes it) and returns the previous one.
EnlaceTerceros *instale_enlace_terceros(EnlaceTerceros *enlace);

// The name of an active third party; empty when there is none or the parties area is not there.
QString nombre_tercero(const QString &nit);
// Opens the screen that creates a third party ("Tfnvotercero") with the NIT typed.
void cree_tercero(const QString &nit);
// A NIT typed into a third-party box, read through the link (see EnlaceTerceros::lea_nit); without
// the parties area the text trimmed.
std::optional<QString> lea_nit_tercero(const QString &texto, QString *por_que = nullptr);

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
    // With this, a text typed that starts with a digit is a NIT to look up when editing finishes
    // (busque_nit).
    void setBuscaNit(bool busca) { busca_nit_ = busca; }

    // What a NIT typed came to.
    enum class Nit {
        NoEsNit,       // empty, or not starting with a digit: left to the screen
        Rechazado,     // not a NIT (the reason was shown); the box keeps it and the cursor
        Encontrado,    // an active third party: handed to the screen as if picked
        NoEncontrado,  // no such third party and none created: the box is emptied
        Creacion,      // the creation screen was opened with the bare NIT
    };
    // Reads `texto` as a NIT ("900.888.777-1" or "900888777") and looks the third party up; an
    // unknown one asks "Tercero no encontrado. Desea crearlo?" and opens the creation screen with the
    // bare NIT.
    Nit busque_nit(const QString &texto);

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
    bool busca_nit_ = false;
};
