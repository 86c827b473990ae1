#pragma once

// Tfvehiculos ("Vehículos"): the vehicle search. As a picker (the route sheets, the delivery routes) it
// lists the active vehicles and hands the chosen plate back in Tfdmter::vehiculo_seleccionado; browsing
// (opened with Tfdm::modo_consulta) it lists every vehicle and is the entry to their maintenance: new,
// modify and delete. Opened with Tfdmter::tipo_vehiculo_filtro it lists one type of vehicle, with
// Tfdmter::nit_consulta one owner's vehicles (both taken); with vehiculo_seleccionado it starts on that
// plate.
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

class Tfvehiculos : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfvehiculos(QWidget *parent = nullptr);
    ~Tfvehiculos() override;

    using Consulta = busqueda::Consulta;
    // The statement of a search: the column by its "Buscar en:" index (0 plate, 1 owner's NIT, 2 owner's
    // name, 3 internal number), the text anywhere in it or from it onwards; a picker lists active
    // vehicles only; `tipo` (not 0) and `propietario` (not empty) restrict the rows, the owner replacing
    // the type.
    static Consulta compone(bool seleccion, int columna, const QString &texto, bool cualquierPosicion, int tipo,
                            const QString &propietario);

    void busque();
    void activar();
    void seleccione();   // F10
    void modifique();    // F4
    void nuevo();        // F5
    bool elimine();      // F3
    QString placa_actual() const;
    bool ubique(const QString &placa);
    bool modo_consulta() const { return consulta_; }

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

    QLineEdit *EdBuscar = nullptr;
    QButtonGroup *RgBuscar = nullptr;
    QCheckBox *CbCualquierPosicion = nullptr, *CbFiltros = nullptr;
    QPushButton *BtBuscar = nullptr, *BtNuevo = nullptr, *BtModificar = nullptr, *BtEliminar = nullptr,
                *BtSeleccionar = nullptr, *BtMovimiento = nullptr, *BtSalir = nullptr;
    ui::DataGrid *GrVehiculos = nullptr;
    FilaFiltros *FiltrosVehiculos = nullptr;
    OrdenRejilla *OrdenVehiculos = nullptr;
    db::ClientDataSet *CVehiculos = nullptr;

private:
    void cree_controles();
    void abra(const Consulta &consulta);
    void enfoque_lista();

    bool consulta_ = false;
    bool seleccion_modal_ = false;
    bool primera_ = true;
    int tipo_ = 0;
    QString propietario_;
    Consulta ultima_;
};
