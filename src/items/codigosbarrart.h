#pragma once

// Tfcodigosbarrart ("Códigos de barras"): the bar codes of an item, each with the description and the
// unit it sells or counts (one of the item's units, chosen from a list) and whether it is in use.
//
// A code typed or scanned is checked at once: a bar code of another item ("El artículo <código> ya
// tiene ese código de barras.", active or not) or an item's own code ("El código ya está asignado como
// código principal del artículo <descripción>") is refused and the cell emptied. A new row takes the
// item's description, its first unit and "Activo". A scanned code goes into the current row when it
// has no code yet, else into a new row.

#include "items/subarticulo.h"

#include <QStringList>

class QPushButton;

class Tfcodigosbarrart : public SubpantallaArticulo {
    Q_OBJECT
public:
    explicit Tfcodigosbarrart(QWidget *parent = nullptr);
    ~Tfcodigosbarrart() override;

    // The check of a typed code: true when it may be used (otherwise its message was shown).
    bool codigo_valido(const QString &codigo);

    db::ClientDataSet *CBarras = nullptr;
    ui::DataGrid *DgBarras = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
    const QStringList &unidades() const { return unidades_; }

protected:
    void codigo_recibido(const QString &codigo) override;

private:
    QStringList unidades_;
    QString descripcion_;
};
