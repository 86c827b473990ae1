#pragma once

// What the minimal item forms share (Tfnvoarticulo, Tfedtarticulo): one row of ARTICULO edited in
// the boxes "Código:", "Descripción:" and "Unidad:", with "F2: Grabar", "Esc: Cancelar" and "Salir".
// F2 posts the row, applies it and closes when nothing failed (the error handler reports failures
// and the form stays with the row); Esc is each form's own cancel. A saved item is copied at once
// to the companies that receive item changes (replication on and immediate), in the form's own way:
// the new-item form's first copy, the item card's update.

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"
#include "shell/replicador.h"

class QLineEdit;
class QPushButton;

// The record set of one item's row in ARTICULO (parameter COD), saved by its code; named TArticulo.
db::ClientDataSet *conjunto_ficha_articulo(QObject *padre);

class FichaArticulo : public ui::ScreenBase {
    Q_OBJECT

public:
    ~FichaArticulo() override;

    bool grabe();            // F2; true when the row reached the database
    virtual void cancele() = 0;

    bool functionKey(int key) override;
    void leave() override;   // Esc: cancels, the form stays

    QLineEdit *EdCodigo = nullptr;
    QLineEdit *EdDescripcion = nullptr;
    QLineEdit *EdUnidad = nullptr;
    QPushButton *BtGrabar = nullptr;
    QPushButton *BtCancelar = nullptr;
    QPushButton *BtSalir = nullptr;
    db::ClientDataSet *TArticulo = nullptr;

protected:
    FichaArticulo(const QString &nombre, const QString &titulo, QWidget *parent);
    // The boxes show the row; the row takes the boxes.
    void muestre();
    bool tome();
    // Copies the saved item to the other companies when their keys say so; shows what happened.
    void replique(const QString &codigo);

    replica::FormaArticulo forma_replica = replica::FormaArticulo::Actualizacion;
};
