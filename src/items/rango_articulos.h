#pragma once

// The box " Rango de artículos" of the bulk change of the price lists screen and of the formula
// screen: "Desde:" / "Hasta:" bounds for the items (free text) and drop-downs of code and name for the
// families, groups, sub-groups, brands and sub-brands. The group drop-downs list the groups of the
// family chosen last, the sub-group drop-downs the sub-groups of the group chosen last, the sub-brand
// drop-downs the sub-brands of the brand chosen last. rangos() answers the bounds as typed (not
// normalised).

#include "items/operaciones_precios.h"

#include <QGroupBox>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace db {
class Connection;
}

class CajaRangoArticulos : public QGroupBox {
    Q_OBJECT

public:
    // `marcas` and `submarcas` are the captions of the brand rows ("Marcas:" / "Submarcas:" in the bulk
    // change, "Fabricantes:" / "Marcas:" in the formula).
    CajaRangoArticulos(const QString &marcas, const QString &submarcas, QWidget *parent = nullptr);

    // Reads the families and the brands (their children are read when a parent is chosen).
    void cargue(db::Connection &empresa);
    precios::Rangos rangos() const;
    void limpie();
    // The manufacturer and brand rows in the place of the family, group and subgroup rows (true), or
    // the reverse; the rows hidden keep their values.
    void muestre_fabricantes(bool fabricantes);
    // The caption beside a row's "from" box.
    QLabel *etiqueta(QWidget *desde) const;

    // A double click on an item box (the formula opens the item search with it).
    std::function<void(QLineEdit *caja)> doble_clic_articulo;

    QLineEdit *EdArtDesde = nullptr, *EdArtHasta = nullptr;
    QComboBox *CbFamDesde = nullptr, *CbFamHasta = nullptr;
    QComboBox *CbGrpDesde = nullptr, *CbGrpHasta = nullptr;
    QComboBox *CbSubDesde = nullptr, *CbSubHasta = nullptr;
    QComboBox *CbMarDesde = nullptr, *CbMarHasta = nullptr;
    QComboBox *CbSbmDesde = nullptr, *CbSbmHasta = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void llene(QComboBox *caja, const QString &sql, const QVariantList &valores);
    void familia_elegida(QComboBox *caja);
    void grupo_elegido(QComboBox *caja);
    void marca_elegida(QComboBox *caja);

    db::Connection *empresa_ = nullptr;
    QString familia_;
};
