#pragma once

// The modify screen of a print layout `Tfmodformato` ("Definición de formatos documentos"): opens the
// layout the list of layouts handed in the main data module (`tipo_formato`, `prefijo_formato`), with
// the header boxes and grids of the new-layout screen (shell/defformato.h). Keys: F2 "F2: Grabar"
// writes everything and closes; Esc "Esc: Cancelar" drops every change and closes without asking.
// Buttons "F5: Mover" (writes the changes, then opens the move dialog TFmoverforma over the layout)
// and "F8: Vista previa" (writes the changes, then opens the print screen of the layout's type with
// the latest document of its prefix (for the comparison of counts, 1400: the newest first pass of the
// prefix that has a second pass), handed in `tipo_documento_vista_previa` and
// `id_documento_vista_previa`). The keys F5 and F8 act as the buttons. Each button is disabled while
// what it opens is not part of the program (the preview also while the layout's documents have no
// table yet), and comes alive when it is; the preview of a type without a print screen only saves.

#include "shell/defformato.h"

class QPushButton;

class Tfmodformato : public TEditorFormato {
    Q_OBJECT

public:
    explicit Tfmodformato(QWidget *parent = nullptr);

    bool abierto() const { return abierto_; }
    void mueva();           // "F5: Mover"
    void vista_previa();    // "F8: Vista previa"
    void leave() override;  // Esc: drops the changes, no question
    // F5 and F8 act as their buttons, and do nothing while the button is disabled.
    bool functionKey(int key) override;
    // Whether "F8: Vista previa" can do its work: false while the layout's type has a print screen
    // that is not registered yet, or its documents' table does not exist yet. A type without a print
    // screen (labels) can: the preview then only saves.
    bool hay_vista_previa() const;

    QPushButton *BtMover = nullptr, *BtVistaPrevia = nullptr;

private:
    int tipo_ = 0;
    QString prefijo_;
    bool abierto_ = false;
};
