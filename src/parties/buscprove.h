#pragma once

// Tfbuscprove ("Búsqueda de Acreedores"): the suppliers, searched by NIT, name, code or contact. As a
// picker it hands the chosen NIT back in `nit_seleccionado`; as a browser (opened with `modo_consulta`)
// it is the hub over one supplier: new, modify, delete, its payables, movements, items, commitments and
// the profit panel of its year.
//
// The column searched comes from a fixed table and every text the user typed is a bound parameter.

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

#include <QStringList>
#include <QVariantList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class OrdenRejilla;
class FilaFiltros;

namespace ui {
class DataGrid;
}

class Tfbuscprove : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfbuscprove(QWidget *parent = nullptr);
    ~Tfbuscprove() override;

    struct Consulta {
        QString sql;
        QVariantList valores;
    };
    // The statement of a search: `inicial` is the name the screen was opened with (it stays), the
    // column by its "Buscar en:" index (0 NIT, 1 name, 2 code, 3 contact), the text anywhere in the
    // column or from that value onwards, without regard to case.
    static Consulta compone(const QString &inicial, bool inactivos, int columna, const QString &texto,
                            bool cualquierPosicion);

    void busque();
    void activar();
    void seleccione();
    void modifique();    // F4
    void nuevo();        // F5
    bool elimine();      // F3
    void cartera();      // F8
    void movimiento();   // F9
    void compromisos();  // "F6:Compromiso"
    void articulos();    // "F7:Artículos"
    void utilidad();     // "F11:Utilidad"
    void cierre_utilidad();
    QString nit_actual() const;
    bool modo_consulta() const { return consulta_; }

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

    QLineEdit *EdBuscar = nullptr;
    QButtonGroup *RgBuscar = nullptr;
    QCheckBox *CbCualquierPosicion = nullptr, *CbFiltros = nullptr, *CbInactivos = nullptr;
    QPushButton *BtBuscar = nullptr;
    QPushButton *BtNuevo = nullptr, *BtModificar = nullptr, *BtEliminar = nullptr, *BtCartera = nullptr,
                *BtMovimiento = nullptr, *BtCompromiso = nullptr, *BtArticulos = nullptr, *BtUtilidad = nullptr,
                *BtSeleccionar = nullptr, *BtSalir = nullptr;
    ui::DataGrid *GrProveedores = nullptr;
    FilaFiltros *FiltrosProveedores = nullptr;
    db::ClientDataSet *CProveedores = nullptr;
    OrdenRejilla *OrdenProveedores = nullptr;
    // The profit panel.
    QGroupBox *PnUtilidad = nullptr;
    ui::DataGrid *GrUtilidad = nullptr;
    db::ClientDataSet *CUtilidad = nullptr;
    QLabel *LbTotales = nullptr;
    QPushButton *BtSalirUtilidad = nullptr;

private:
    void cree_controles();
    void abra(const Consulta &consulta);
    void enfoque_lista();
    bool ubique(const QString &nit);
    void abra_con_nit(const QString &clase);

    bool consulta_ = false;
    bool seleccion_modal_ = false;
    bool primera_ = true;
    QString inicial_;
    Consulta ultima_;
};
