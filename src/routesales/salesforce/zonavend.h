#pragma once

// Tfzonavend ("Zonas vendedores"): the districts and zones covered by the seller current in the
// sellers master (Tfdmter::vendedor_seleccionado, read, not cleared), table VENDEDORES_ZONAS. "Zona"
// is the district, chosen by its name from ZONAS; "Subzona" one of that district's zones, chosen by
// its name (the list offers the zones of the row's district only; changing the district empties it).
// The rows added take the seller's code; one added without district is dropped without a message.
// F2 writes all or nothing and closes when nothing failed (a refusal leaves the rows as typed); Esc
// discards and closes. "F5: Salarios" (a click) opens the seller's salaries, Tfsalariovend.

#include "routesales/salesforce/maestrafuerza.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;

namespace db {
class ClientDataSet;
}

namespace ui {
class DataGrid;
}

class Tfzonavend : public TMaestraFuerza {
    Q_OBJECT

public:
    explicit Tfzonavend(QWidget *parent = nullptr);
    ~Tfzonavend() override;

    int vendedor() const { return vendedor_; }
    void salarios();

    db::ClientDataSet *CZonavend = nullptr;
    ui::DataGrid *DgZonavend = nullptr;
    QPushButton *BtSalarios = nullptr, *BtGrabar = nullptr, *BtCancelar = nullptr;

private:
    void cargue_zonas();
    // The zones offered are those of `zona`.
    void ofrezca_subzonas(const QString &zona);

    struct Subzona {
        QString zona, codigo, nombre;
    };
    QStringList zonas_;
    QList<Subzona> subzonas_;
    int vendedor_ = 0;
};
