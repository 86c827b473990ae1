#pragma once

// Tfordeninvart ("Ordenes por artículo"): the open orders of an item, one row per ordering line
// (ORDENES_ARTICULO_FECHA: exactly the lines whose quantities the ordered balance holds), newest first.
// Opened by the stock popup and the inventory query ("F9: Ordenes") with the item in
// fdm->articulo_existencias and their date in fdm->fecha_consulta (yyyy/MM/dd), both taken and cleared.
// A click on a column title sorts the rows in memory (again: the other way round); F4 ("F4: Consultar")
// or a double click opens the row's document: an inventory order in Tfedtordenmcia, a purchase order in
// Tfconsordencomp, each when it is part of the program. Esc closes.

#include "platform/ui/screenbase.h"

#include <QDate>
#include <QString>

class FilaFiltros;
class OrdenRejilla;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class Tfordeninvart : public ui::ScreenBase {
    Q_OBJECT
public:
    explicit Tfordeninvart(QWidget *parent = nullptr);
    ~Tfordeninvart() override;

    const QString &articulo() const { return articulo_; }
    const QDate &fecha() const { return fecha_; }

    db::ClientDataSet *QOrdenart = nullptr;
    OrdenRejilla *Orden = nullptr;
    ui::DataGrid *DgOrdenes = nullptr;
    FilaFiltros *Filtros = nullptr;
    QPushButton *BtConsultar = nullptr, *BtSalir = nullptr;

    // The row of QOrdenart behind the grid's current cell; -1 when there is none.
    int fila_actual() const;
    // "F4: Consultar": the document of the row in focus; the screen opened, or null when there is none
    // to open (no row, a type without a consultation, a consultation that is not part of the program).
    QWidget *consulte();

    bool functionKey(int key) override;

private:
    QString articulo_;
    QDate fecha_;
};
