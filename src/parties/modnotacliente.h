#pragma once

// Tfmodnotacliente ("Notas de clientes"): the change of one note about a customer: its message,
// reminder date and date (its type shown, its document not). The opener writes the note's id to
// Tfdmter::id_nota_cliente (taken); the screen resets notas_cartera and clears nit_consulta. An id
// that names no note: "No se encontró la nota de cliente." and the screen closes.

#include "platform/ui/screenbase.h"

#include <QString>

class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DateBox;
}

class Tfmodnotacliente : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfmodnotacliente(QWidget *parent = nullptr);
    ~Tfmodnotacliente() override;

    bool hallada() const { return hallada_; }
    // F2: the changes written; the screen closes when the database took them.
    bool grabe();
    void activar();

    bool functionKey(int key) override;

    QLineEdit *EdTipo = nullptr, *EdNit = nullptr, *EdNombre = nullptr, *EdMensaje = nullptr;
    ui::DateBox *DtRecordar = nullptr, *DtFecha = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *TNota = nullptr;

private:
    void cree_controles();

    bool hallada_ = false;
    bool avisado_ = false;
    bool grabada_ = false;
};
