#pragma once

// Tfconceptos ("Conceptos"): the categories voucher lines carry in their "Categoría" column
// (CONCEPTO_CONTABLE), kept in a grid and saved in one step, and the picker of one: Enter (or a
// double click, unless the screen was opened to browse) hands the current code back in
// Tfdmcnt::concepto_seleccionado and closes. A new row left without a code is dropped without a
// word. A save the database refuses keeps the screen open with every row as typed (nothing of it
// stored); Esc discards whatever was not saved.

#include "shell/pantallamaestra.h"

class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
}

class Tfconceptos : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfconceptos(QWidget *parent = nullptr);
    ~Tfconceptos() override;

    static constexpr int Ancho = 270, Alto = 201;

    bool modo_consulta() const { return modo_consulta_; }
    void seleccione();   // Enter; a double click outside browse mode

    ui::DataGrid *DgConceptos = nullptr;
    ui::DataNavigator *NvConceptos = nullptr;
    QPushButton *BtGrabar = nullptr, *BtSeleccionar = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *CConceptos = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool modo_consulta_ = false;
};
