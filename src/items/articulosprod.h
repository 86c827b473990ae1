#pragma once

// The composition of a product: Tfarticulosprod ("Composición producto") edits the components and
// quantities that make one unit of a product, its assembly steps with their minutes, and its production
// settings kept with the item (weight of the components equal to the quantity produced, automatic
// assembly on an exit, cycle, waste, leftover material and its percentage). Tfconsartixprod shows the
// components read only from the item search.
//
// A component is typed as an item code or one of its bar codes ("?" plus text, F9 or a double click
// open the item search; an item picked there or scanned goes into a new row): the row keeps what was
// typed and the item it names, takes the item's unit and offers the item's units. A product is never
// its own component. A new component starts with the product's waste. The production fields and the
// assembly steps are shown only when INVENTARIO/ENSAMBLES "HABILITAR EL CONTROL DE ORDENES DE
// PRODUCCION" is "SI"; the settings are read from the item whether or not it has components.
//
// F2 (option 0 of the running module) checks the production fields, then saves the components, the
// assembly steps and the settings; whatever the database refuses is reported and the screen stays
// open with what was typed.

#include "items/subarticulo.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;

class Tfarticulosprod : public SubpantallaArticulo {
    Q_OBJECT
public:
    explicit Tfarticulosprod(QWidget *parent = nullptr);
    ~Tfarticulosprod() override;

    bool grabe_articulo() override;
    void muestre_montaje();   // F8
    void busque_articulo();   // F9
    bool produccion_habilitada() const { return produccion_; }
    bool functionKey(int key) override;

    QLineEdit *EdProducto = nullptr, *EdDescripcion = nullptr;
    QCheckBox *CbPesoTotal = nullptr, *CbEnsamble = nullptr;
    QLineEdit *EdCiclo = nullptr, *EdMerma = nullptr, *EdSobrante = nullptr, *EdPorcSobrante = nullptr;
    db::ClientDataSet *CComponentes = nullptr, *CMontaje = nullptr;
    ui::DataGrid *DgComponentes = nullptr, *DgMontaje = nullptr;
    QFrame *PnMontaje = nullptr;
    QLabel *LbTotalMinutos = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr, *BtMontaje = nullptr, *BtContinuar = nullptr;

protected:
    void codigo_recibido(const QString &codigo) override;

private:
    void lea_ajustes();
    void unidades_de_fila();
    void sume_minutos();
    bool resuelva_componente(QVariant &valor);
    void pegue(ui::DataGrid &rejilla);

    int ultimo_componente_ = 0, ultimo_paso_ = 0;
    bool produccion_ = false;
    QList<QWidget *> campos_produccion_;
};

class Tfconsartixprod : public ui::ScreenBase {
    Q_OBJECT
public:
    explicit Tfconsartixprod(QWidget *parent = nullptr);
    ~Tfconsartixprod() override;

    QLineEdit *EdProducto = nullptr, *EdDescripcion = nullptr;
    db::ClientDataSet *QComponentes = nullptr;
    ui::DataGrid *DgComponentes = nullptr;
};
