#pragma once

// The modify screen of a print layout `Tfmodformato` ("Definición de formatos documentos"): opens the
// layout (tipo_formato, prefijo_formato) handed by the list of layouts, with the header boxes and
// grids of the new-layout screen (shell/defformato.h). Keys: F2 "F2: Grabar" writes everything and
// closes; Esc "Esc: Cancelar" drops every change and closes without asking. Buttons "F5: Mover"
// (writes the changes, then opens the move dialog TFmoverforma over the layout) and "F8: Vista
// previa" (writes the changes, then prints the latest document of the layout's prefix).

#include "shell/defformato.h"

#include <functional>

class QPushButton;

// The print screens' document slot: the inventory area installs it to put the document id the
// preview prints into its slot (`id_entrada`, `id_salida`, ...) before its print screen opens.
extern std::function<void(const QString &ranura, qint64 id)> ponga_documento_vista_previa;

class Tfmodformato : public TEditorFormato {
    Q_OBJECT

public:
    explicit Tfmodformato(QWidget *parent = nullptr);

    bool abierto() const { return abierto_; }
    void mueva();           // "F5: Mover"
    void vista_previa();    // "F8: Vista previa"
    void leave() override;  // Esc: drops the changes, no question

    QPushButton *BtMover = nullptr, *BtVistaPrevia = nullptr;

private:
    QString tipo_, prefijo_;
    bool abierto_ = false;
};
