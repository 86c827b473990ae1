#pragma once

// TFConsecut: "Registro de consecutivos", the prefixes of the inventory document types with their
// next numbers, cost centres, voucher types, branches and the users allowed to use each prefix.

#include "shell/pantallamaestra.h"

class QComboBox;
class QPushButton;
class QWidget;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class TFConsecut : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit TFConsecut(QWidget *parent = nullptr);

    static constexpr int Alto = 312;
    static constexpr int Ancho = 500;

    // Chooses a document type by its code, as choosing its long name does.
    void elija_tipo(int tipo);
    void muestre_usuarios(bool mostrar);   // "F8:Usuarios" / "F2:Aceptar"

    QComboBox *CbDocumento = nullptr;
    ui::DataGrid *DgPrefijos = nullptr;
    ui::DataGrid *DgUsuarios = nullptr;
    QWidget *PnUsuarios = nullptr;
    QPushButton *BtUsuarios = nullptr, *BtAceptar = nullptr, *BtGrabar = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *CTipodoc = nullptr;
    db::ClientDataSet *CPrefijo = nullptr;
    db::ClientDataSet *CPrefuser = nullptr;

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

    // The project, centre and sub-centre the cost-centre picker left, into the current prefix (put in
    // edit, or a new one when the current row has no prefix); taken when the screen is activated.
    void tome_centro();

protected:
    QPushButton *boton_emergente_f2() const override;
    bool event(QEvent *event) override;

private:
    void llene_listas();
    void llene_centros();
};

void registrar_pantallas_consecutivos();
