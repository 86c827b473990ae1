#pragma once

// Tfactivos ("Activos fijos"): the register of the company's fixed assets and the door to everything
// about them (the card, the value tests, the depreciation runs and disposals, the vouchers of an
// asset, the catalogue). It is also the asset picker: Enter or a double click hands the row's code
// back in fdmcnt->activo_seleccionado and closes (an empty list hands an empty code). The voucher
// editor opens it from a line's asset box. docs/activos.md tells the rules.
//
// The list is ACTIVOS_FIJOS searched by code or description from the text on, or with the text
// anywhere; the column comes from a fixed pair and the text is always a bound value.

#include "platform/ui/screenbase.h"

#include <QString>
#include <QVariantList>

class FilaFiltros;
class OrdenRejilla;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
}

// True when the asset has postings of its own (depreciation, value tests, a disposal:
// ACTIVO_CON_MOVIMIENTO). Errors reach the caller.
bool activo_con_movimiento(const QString &codigo);
// Whether the user may change or delete the asset: one with postings needs the right that saves
// vouchers (CONTABILIDAD 30). Without it says "Acceso no permitido..." and answers false; a database
// error goes to the error handler and answers false too.
bool puede_cambiar_activo(const QString &codigo);

class Tfactivos : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfactivos(QWidget *parent = nullptr);
    ~Tfactivos() override;

    void busque();        // "&Buscar"
    void seleccione();    // Enter, double click: the row's code handed back, the register closed
    void nuevo();         // F5
    void modifique();     // F4: the card of the row's asset
    bool elimine();       // F3
    void refresque();     // every activation after the first
    // The buttons that open another screen on the row's asset (or none): by class name.
    void abra_con_activo(const QString &clase, bool con_activo);
    // The code of the row under the cursor; empty without rows.
    QString codigo_actual() const;

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

    QLineEdit *EdBuscar = nullptr;
    QRadioButton *RbCodigo = nullptr, *RbDescripcion = nullptr;
    QCheckBox *CbCualquierOrden = nullptr, *CbFiltros = nullptr;
    QPushButton *BtBuscar = nullptr;
    QPushButton *BtNuevo = nullptr, *BtModificar = nullptr, *BtEliminar = nullptr, *BtSeleccionar = nullptr,
                *BtSalir = nullptr, *BtDeterioro = nullptr, *BtBaja = nullptr, *BtDepreciar = nullptr,
                *BtMovimiento = nullptr, *BtReporte = nullptr;
    ui::DataGrid *DgActivos = nullptr;
    ui::DataNavigator *NvActivos = nullptr;
    db::ClientDataSet *QActivos = nullptr;
    OrdenRejilla *OrdenActivos = nullptr;
    FilaFiltros *FiltrosActivos = nullptr;

private:
    void abra(const QString &sql, const QVariantList &valores);
    bool ubique(const QString &codigo);

    QString consulta_;
    QVariantList valores_;
    bool primera_ = true;
};
