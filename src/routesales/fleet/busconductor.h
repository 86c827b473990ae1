#pragma once

// Tfbusconductor ("Búsqueda de Conductores"): the drivers, third parties marked as drivers, searched by
// NIT, name or telephone. As a picker (the route sheets, the vehicle forms) it lists the active ones and
// hands the chosen NIT back in Tfdmter::nit_seleccionado; browsing (opened with Tfdm::modo_consulta) it
// lists them all and is the entry to their maintenance. Creating a driver asks FACTURACION 147; so does
// F3, which takes the driver's mark off the third party (its documents and route sheets keep it) and
// closes the search when refused.
//
// The column searched comes from a fixed table and the text the user typed is a bound parameter.

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"
#include "shell/busqueda.h"

#include <QVariantList>

class FilaFiltros;
class OrdenRejilla;
class QButtonGroup;
class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
}

class Tfbusconductor : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfbusconductor(QWidget *parent = nullptr);
    ~Tfbusconductor() override;

    using Consulta = busqueda::Consulta;
    // The statement of a search: the column by its "Buscar en:" index (0 NIT, 1 name, 2 telephone), the
    // text anywhere in it or from it onwards; a picker lists active drivers only.
    static Consulta compone(bool seleccion, int columna, const QString &texto, bool cualquierPosicion);

    void busque();
    void activar();
    void seleccione();   // "Enter:Seleccionar"
    void modifique();    // F4
    void nuevo();        // F5
    bool elimine();      // F3
    QString nit_actual() const;
    bool ubique(const QString &nit);
    bool modo_consulta() const { return consulta_; }

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

    QLineEdit *EdBuscar = nullptr;
    QButtonGroup *RgBuscar = nullptr;
    QCheckBox *CbCualquierPosicion = nullptr, *CbFiltros = nullptr;
    QPushButton *BtBuscar = nullptr, *BtNuevo = nullptr, *BtModificar = nullptr, *BtEliminar = nullptr,
                *BtSeleccionar = nullptr, *BtSalir = nullptr;
    ui::DataGrid *GrConductores = nullptr;
    FilaFiltros *FiltrosConductores = nullptr;
    OrdenRejilla *OrdenConductores = nullptr;
    db::ClientDataSet *CConductores = nullptr;

private:
    void cree_controles();
    void abra(const Consulta &consulta);
    void enfoque_lista();

    bool consulta_ = false;
    bool seleccion_modal_ = false;
    bool primera_ = true;
    Consulta ultima_;
};
