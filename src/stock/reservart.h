#pragma once

// Tfreservart ("Reservas por artículo"): the reservations that hold an item's stock now, one row per
// reserving line (RESERVAS_ARTICULO_FECHA: exactly the lines the stock check counts as reserved), newest
// first. Opened by the stock popup and the inventory query with the item in fdm->articulo_existencias and
// their date in fdm->fecha_consulta (yyyy/MM/dd), both taken and cleared. F4 ("F4: Consultar") or a double
// click opens the row's reservation (Tfedtreservas); Esc closes.

#include "platform/ui/screenbase.h"

#include <QDate>
#include <QString>

class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class Tfreservart : public ui::ScreenBase {
    Q_OBJECT
public:
    explicit Tfreservart(QWidget *parent = nullptr);
    ~Tfreservart() override;

    const QString &articulo() const { return articulo_; }
    const QDate &fecha() const { return fecha_; }

    db::ClientDataSet *QReservart = nullptr;
    ui::DataGrid *DgReservas = nullptr;
    QPushButton *BtConsultar = nullptr, *BtSalir = nullptr;

    // "F4: Consultar": the document of the row in focus; false when there is none to open.
    bool consulte();

    bool functionKey(int key) override;

private:
    QString articulo_;
    QDate fecha_;
};
