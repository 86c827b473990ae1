#pragma once

// Tfbloqueo: the inventory lock of each branch. An administrator picks a branch and a date; F2 keeps
// that date as the branch's lock, so that no document of the branch may be dated on or before it.
// Modal, centred on the desktop, freed when closed.

#include "platform/ui/screenbase.h"

#include <QList>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

class Tfbloqueo : public ui::DialogBase {
    Q_OBJECT

public:
    explicit Tfbloqueo(QWidget *parent = nullptr);
    ~Tfbloqueo() override;

    static constexpr int Ancho = 436;
    static constexpr int Alto = 165;

    QLabel *LbExplicacion = nullptr;
    QLabel *LbAgencia = nullptr;
    QComboBox *CbAgencia = nullptr;
    QLabel *LbFecha = nullptr;
    QDateEdit *DtFecha = nullptr;
    QPushButton *BtBloquear = nullptr;
    QPushButton *BtSalir = nullptr;

    // The id of the branch chosen; 0 when there is none.
    int agencia() const { return agencia_; }
    // Shows the lock of the branch chosen (the picker keeps its date when the branch has none).
    void cambie_agencia();
    // Keeps the picked date as the chosen branch's lock and closes.
    void bloquee();

    bool functionKey(int key) override;

private:
    void cargue_agencias();

    QList<int> ids_;
    int agencia_ = 0;
};

// Registers Tfbloqueo in the screen registry.
void registrar_pantallas_bloqueos();

// The company-lock check on a document's date picker: the corrected date goes back to the picker.
void valide_fecha(QDateEdit *campo);
