#pragma once

// The scanner and the scale of the main window. On a good start the main window opens them (scanner
// first) from the profiles the configuration names (FACTURACION/POS); a device that cannot be
// opened or claimed only shows a warning and the program goes on without it. A code read by the
// scanner goes to `articulo_buscado` and to the active child window: the item search gets it in its
// search box, any other screen runs its activation handler at once, as when it becomes active after
// the item search. Closing the main window releases both, scanner first. docs/dispositivos.md.

#include "platform/devices/scale.h"
#include "platform/devices/scanner.h"

#include <QObject>
#include <QString>

class Tfprincipal;

class Dispositivos : public QObject {
    Q_OBJECT
public:
    explicit Dispositivos(Tfprincipal &principal);
    ~Dispositivos() override;

    // Reads the two profiles into the main window and opens the devices (Tfprincipal::abra_dispositivos).
    void abra();
    // Disables, releases and closes the devices that are enabled (Tfprincipal::libere_dispositivos).
    void libere();

    devices::Scanner scanner;
    devices::Scale balanza;
    bool scanner_habilitado() const { return scanner.deviceEnabled(); }
    bool balanza_habilitada() const { return balanza.deviceEnabled(); }

    // A code read by the scanner (the data event).
    void lectura_scanner(const QString &codigo);

private:
    Tfprincipal &principal_;
};

// Creates the devices of the main window and installs its hooks; the program body calls it once the
// window exists. The file of profiles is "dispositivos.ini" of the installation folder.
void instale_dispositivos(Tfprincipal &principal);
// The devices of the main window, or null.
Dispositivos *dispositivos();
