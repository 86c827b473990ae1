#pragma once

// Tflistart ("Listas de artículos"): the named lists of items that the balance recalculation and the
// item discounts work on, and the items of each list, in two linked grids written in one save that
// keeps what succeeds. "F5: Agregar" opens the range box, which adds to the current list in one step
// every item inside ranges of code, family, group, sub-group, brand and sub-brand. A new list starts
// with the next id of the database as its code; one whose code is emptied, or left without a name,
// is dropped.

#include "shell/pantallamaestra.h"

#include <QStringList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}

class Tflistart : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tflistart(QWidget *parent = nullptr);
    ~Tflistart() override;

    bool functionKey(int key) override;
    void leave() override;

    // "F5: Agregar": the range box, when the current list has a code.
    void muestre_rango();
    // "F2: Agregar": the items inside every range go into the current list; the number added.
    int agregue_rango();
    // The condition of the ranges as a statement and its values (every value bound).
    struct Consulta {
        QString sql;
        QVariantList valores;
    };
    Consulta consulta_rango() const;
    // The screen active again: the item picked in the search (or read by the scanner) is added.
    void activar();

    db::ClientDataSet *CListas = nullptr, *CDetalle = nullptr;
    ui::DataGrid *DgListas = nullptr, *DgDetalle = nullptr;
    QPushButton *BtGrabar = nullptr, *BtSalir = nullptr, *BtAgregar = nullptr;
    QGroupBox *PnRango = nullptr;
    QLineEdit *EdArticuloDesde = nullptr, *EdArticuloHasta = nullptr;
    QComboBox *CbFamiliaDesde = nullptr, *CbFamiliaHasta = nullptr, *CbGrupoDesde = nullptr, *CbGrupoHasta = nullptr,
              *CbSubgrupoDesde = nullptr, *CbSubgrupoHasta = nullptr, *CbMarcaDesde = nullptr, *CbMarcaHasta = nullptr,
              *CbSubmarcaDesde = nullptr, *CbSubmarcaHasta = nullptr;
    QPushButton *BtAgregarRango = nullptr, *BtSalirRango = nullptr;

protected:
    QPushButton *boton_emergente_f2() const override;

private:
    void llene_grupos();
    void llene_subgrupos();
    void llene_submarcas();
};
