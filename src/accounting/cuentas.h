#pragma once

// The charts of accounts as maintenance screens and as account pickers: Tfcuentas ("Mantenimiento de
// cuentas", the local chart CUENTAS) and Tfcuentasniif ("Mantenimiento de cuentas NIIF", CUENTAS_NIIF,
// active accounts unless asked otherwise). A caller that wants a pick sets fdm->seleccion_modal, may
// put a code in fdmcnt->texto_busqueda_cuenta and shows the screen modally; Enter or a double click
// leaves the code in fdmcnt->cuenta_seleccionada with the modal result 1.

#include "platform/ui/screenbase.h"

class FilaFiltros;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class PlanCuentas : public ui::ScreenBase {
    Q_OBJECT

public:
    ~PlanCuentas() override;

    bool niif() const { return niif_; }
    bool seleccion_modal() const { return seleccion_modal_; }

    void busque();        // "&Buscar"
    void seleccione();    // Enter, double click
    void elimine();       // F3
    void modifique();     // F4
    void nueva();         // F5
    void refresque();     // every activation
    Q_INVOKABLE void oculte_botones();   // pickers hide Modify, New and Delete

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

    ui::DataGrid *DgCuentas = nullptr;
    db::ClientDataSet *QBusccuentas = nullptr;
    QLineEdit *EdBuscar = nullptr;
    QRadioButton *RbCodigo = nullptr, *RbNombre = nullptr;
    QCheckBox *CbCualquiera = nullptr;
    QCheckBox *CbInactivas = nullptr;   // NIIF only
    QCheckBox *CbFiltros = nullptr;     // NIIF only: "Habilitar filtros"
    QPushButton *BtBuscar = nullptr;
    QPushButton *BtEliminar = nullptr, *BtModificar = nullptr, *BtNueva = nullptr, *BtSeleccionar = nullptr,
                *BtSalir = nullptr;

protected:
    PlanCuentas(bool niif, QWidget *parent);

private:
    void abra(const QString &sql, const QVariantList &valores, const QString &posicion, bool exacta);
    QString tabla() const;

    bool niif_ = false;
    bool seleccion_modal_ = false;
    bool modo_consulta_ = false;
    bool primera_ = true;
    FilaFiltros *filtros_ = nullptr;
    QString consulta_;
    QVariantList valores_;
};

class Tfcuentas : public PlanCuentas {
    Q_OBJECT
public:
    explicit Tfcuentas(QWidget *parent = nullptr);
};

class Tfcuentasniif : public PlanCuentas {
    Q_OBJECT
public:
    explicit Tfcuentasniif(QWidget *parent = nullptr);
};
