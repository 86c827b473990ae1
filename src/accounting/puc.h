#pragma once

// Tfpuc ("Plan Unico de Cuentas"): the official chart of the kind of company the configuration names
// (CONTABILIDAD / GENERAL "TIPO DE PUC A UTILIZAR"), shown modally. Enter selects the current row
// (modal result 1; the caller reads it with fila()); "Crear Seleccionadas" (F11) creates a local
// account for every marked row through CREE_CUENTA_PUC and closes without a selection.

#include "platform/ui/screenbase.h"

#include <QVariantMap>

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

class Tfpuc : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfpuc(QWidget *parent = nullptr);
    ~Tfpuc() override;

    static constexpr int Ancho = 615, Alto = 375;

    // The kind of chart a configuration value names: COMERCIAL 1, OFICIAL 2, COOPERATIVO 3,
    // SERVICIOSP 4, anything else 5.
    static int tipo_puc(const QString &valor);
    int tipo() const { return tipo_; }

    void busque(const QString &orden = {});   // "&Buscar", or a click on a title
    void seleccione();                        // Enter
    void cree_seleccionadas();                // F11

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

signals:
    // The row chosen with Enter, each column by its name, sent before the screen closes.
    void seleccionada(const QVariantMap &fila);

public:
    ui::DataGrid *DgPuc = nullptr;
    db::ClientDataSet *CPuc = nullptr;
    QLineEdit *EdBuscar = nullptr;
    QRadioButton *RbCodigo = nullptr, *RbNombre = nullptr;
    QCheckBox *CbCualquiera = nullptr;
    QPushButton *BtBuscar = nullptr, *BtSeleccionar = nullptr, *BtCrear = nullptr, *BtSalir = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    int tipo_ = 5;
};
