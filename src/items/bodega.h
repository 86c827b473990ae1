#pragma once

// TFBodega ("Bodegas"): the warehouses with their cost-centre coding, branch, lot control, flags and
// document-replication target, and for each warehouse the users allowed in it (F8, "Usuarios
// válidos") and the item groups it accepts (F7, "Grupos válidos"), written all or nothing in one
// save. Clicking a column title sorts the warehouses by that column, and the shared warehouse list
// of the item data module keeps that order for the rest of the run.

#include "shell/pantallamaestra.h"

class QGroupBox;
class QPushButton;

namespace db {
class ClientDataSet;
}

class TFBodega : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit TFBodega(QWidget *parent = nullptr);
    ~TFBodega() override;

    bool functionKey(int key) override;
    void leave() override;

    void muestre_usuarios();   // F8
    void muestre_grupos();     // F7
    // Sorts the warehouses by the field, descending when asked.
    void ordene(const QString &campo, bool descendente);
    // The statement of the warehouse list sorted by a field of the table (a fixed list); empty for
    // any other name.
    static QString consulta_ordenada(const QString &campo, bool descendente);

    bool usuarios_cambiados() const { return usuarios_cambiados_; }
    bool grupos_cambiados() const { return grupos_cambiados_; }

    db::ClientDataSet *CBodega = nullptr, *CUsuarios = nullptr, *CGrupos = nullptr;
    ui::DataGrid *DgBodegas = nullptr, *DgUsuarios = nullptr, *DgGrupos = nullptr;
    QGroupBox *PnUsuarios = nullptr, *PnGrupos = nullptr;
    QPushButton *BtUsuarios = nullptr, *BtGrupos = nullptr, *BtAceptarUsuarios = nullptr, *BtAceptarGrupos = nullptr,
                *BtGrabar = nullptr, *BtCancelar = nullptr;

protected:
    QPushButton *boton_emergente_f2() const override;

private:
    void llene_centros();
    void llene_grupos();
    void cierre_caja(QGroupBox *caja, bool aceptada);

    bool usuarios_cambiados_ = false, grupos_cambiados_ = false;
    QString orden_;   // the column the user sorted by (the list opens by name)
    bool descendente_ = false;
};
