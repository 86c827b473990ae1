#pragma once

// Tfarticulos ("Artículos del inventario"): a plain list of items (code, description, unit) with a
// code or description search, reached from the accounting screens. It creates an item with
// Tfnvoarticulo, changes code, description and unit with Tfedtarticulo, and deletes an item. Enter
// hands the current code back in `articulo_seleccionado`.

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class OrdenRejilla;
class FilaFiltros;

namespace ui {
class DataGrid;
}

class Tfarticulos : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfarticulos(QWidget *parent = nullptr);
    ~Tfarticulos() override;

    // The list's statement for the current choices: the column comes from a fixed table and the
    // text is the one parameter :TEXTO, given in `parametros` (none when the search box is empty).
    QString sentencia(QVariantList &parametros) const;
    void busque();        // "&Buscar"
    void activar();       // every activation reads the list again
    void seleccione();    // Enter
    bool elimine();       // F3
    QString codigo_actual() const;

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

    QButtonGroup *RgBuscar = nullptr;     // 0 "Códig&o", 1 "Descri&pción"
    QLineEdit *EdBuscar = nullptr;
    QCheckBox *CbCualquierOrden = nullptr;   // "Buscar en &cualquier orden"
    QCheckBox *CbFiltros = nullptr;
    QPushButton *BtBuscar = nullptr;
    QPushButton *BtNuevo = nullptr, *BtModificar = nullptr, *BtEliminar = nullptr, *BtSeleccionar = nullptr,
                *BtSaldos = nullptr;
    ui::DataGrid *GrArticulos = nullptr;
    FilaFiltros *FiltrosArticulos = nullptr;
    db::ClientDataSet *CArticulo = nullptr;
    OrdenRejilla *OrdenArticulos = nullptr;

private:
    void abra(const QString &sql, const QVariantList &parametros);

    QString sql_;
    QVariantList parametros_;
    bool seleccion_modal_ = false;
    bool primera_ = true;
};
