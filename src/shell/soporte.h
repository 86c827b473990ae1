#pragma once

// Tfsoporte ("Nuevo evento de soporte"): records one event of the maker's support visit (adviser,
// module, option, topic, diagnosis, answer, state, what the customer still has to do). F2 or
// "Aceptar" saves and closes; Esc or "Cancelar" drops the event and closes. docs/mantenimiento.md.

#include "platform/ui/screenbase.h"

class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
namespace db {
class ClientDataSet;
}

class Tfsoporte : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfsoporte(QWidget *parent = nullptr);

    db::ClientDataSet *CSoporte = nullptr;
    QDateEdit *DtFecha = nullptr;
    QTimeEdit *TmHora = nullptr;
    QComboBox *CbAsesor = nullptr;
    QComboBox *CbModulo = nullptr;
    QComboBox *CbOpcion = nullptr;
    QLineEdit *EdTema = nullptr;
    QPlainTextEdit *MmDiagnostico = nullptr;
    QPlainTextEdit *MmRespuesta = nullptr;
    QRadioButton *RbResuelto = nullptr;
    QRadioButton *RbPendiente = nullptr;
    QPlainTextEdit *MmPendiente = nullptr;
    QPushButton *BtAceptar = nullptr;
    QPushButton *BtCancelar = nullptr;

    // The options of the module chosen.
    void llene_opciones();
    // Saves the event and closes; false when the topic is missing or the database refused it.
    bool grabe();
    void cancele();

    bool functionKey(int key) override;
    void leave() override;

private:
    bool grabado_ = false;
};
