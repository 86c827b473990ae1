#pragma once

// Step 3 of the inventory import wizard: the column map of the kind chosen (the user may change the
// column of each datum and whether it is imported, for this import only), and the import itself with
// its progress. F2 imports; during the import Esc or "Esc:Cancelar" stops it after the line being
// imported, so no item is left half stored.

#include "platform/ui/screenbase.h"

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class Tfimportarinv3 : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfimportarinv3(QWidget *parent = nullptr);
    ~Tfimportarinv3() override;

    bool functionKey(int key) override;
    void leave() override;
    // F2: runs the import; at its end shows "Importación finalizada." and closes.
    void importe();
    bool importando() const { return importando_; }
    // Asks a running import to stop after its current line.
    void cancele();

    QLabel *LbTitulo = nullptr, *LbColumnas = nullptr, *LbProgreso = nullptr, *LbActual = nullptr;
    ui::DataGrid *GrMapa = nullptr;
    db::ClientDataSet *TMapa = nullptr;
    QProgressBar *PbProgreso = nullptr;
    QLineEdit *EdActual = nullptr;
    QPushButton *BtImportar = nullptr, *BtCancelar = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cargue_mapa();

    QString codificacion_;
    int digitos_ = 0;
    bool descripcion_corta_ = false;
    bool cantidades_negativas_ = false;   // INVENTARIO/DOCUMENTOS "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS" "SI"
    bool importando_ = false;
    bool cancelar_ = false;
};
