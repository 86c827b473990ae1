#pragma once

// Tfproduccioncie ("Cierre orden de producción"): the closing of a production order, shown modally by
// the order search for an active order that is not annulled. It records the machine time
// (PRODUCCION_ORDEN_MAQUINA) and the labour time (PRODUCCION_ORDEN_OPERARIOS) the order took, with
// their cost, and the closing date; the rows start from the product's standards (minutes per unit
// times the ordered quantity, at each machine's and profile's cost per minute) and the user changes,
// adds or deletes them. F2 writes the rows, the date and the state "C" in one transaction, only while
// the order is still active: the closing happens whole or not at all. docs/produccion.md, "The closing".

#include "platform/db/clientdataset.h"
#include "platform/db/decimal.h"
#include "platform/ui/screenbase.h"

#include <QString>

class QCloseEvent;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class DataNavigator;
class DateBox;
}

namespace produccion_cierre {

// The minutes of a row proposed from a standard: minutes per unit times the ordered quantity in the
// order's unit (its factor is not applied), rounded once to four decimals.
db::Decimal minutos(db::Decimal minutos_unidad, db::Decimal cantidad);
// The cost of `minutos` at `valor_minuto`: rounded once to four decimals, then to the two the rows
// store.
db::Decimal total(db::Decimal minutos, db::Decimal valor_minuto);

}  // namespace produccion_cierre

class Tfproduccioncie : public ui::ScreenBase {
    Q_OBJECT

public:
    // The modal results.
    enum Resultado {
        Cerrada = 1,   // the rows, the date and the state "C" were written
        Fallida = 2,   // the save failed: nothing was written
    };
    // Closing: the order named in fdmInv->id_orden_produccion (taken and cleared), its rows proposed
    // when it has none. Consultation: its stored rows, read-only, F2 disabled; with none stored, "No se
    // encontró el cierre de la orden." and the screen closes (cerrada_al_abrir()).
    enum class Modo { Cierre, Consulta };
    explicit Tfproduccioncie(QWidget *parent = nullptr);
    Tfproduccioncie(Modo modo, QWidget *parent = nullptr);
    ~Tfproduccioncie() override;

    // --- controls ------------------------------------------------------------------------------
    QLineEdit *EdNumero = nullptr, *EdNit = nullptr, *EdCliente = nullptr, *EdProducto = nullptr, *EdDescripcion = nullptr,
              *EdCantidad = nullptr, *EdUnidad = nullptr;
    ui::DateBox *EdFecha = nullptr;   // "Fecha cierre:"
    db::ClientDataSet *CProdmaq = nullptr;
    db::ClientDataSet *cProdOper = nullptr;
    ui::DataGrid *GrMaquinas = nullptr;
    ui::DataGrid *GrOperarios = nullptr;
    ui::DataNavigator *NavMaquinas = nullptr;
    ui::DataNavigator *NavOperarios = nullptr;
    QPushButton *BtGrabar = nullptr;    // "F2: Grabar"
    QPushButton *BtCancelar = nullptr;  // "ESC: Cancelar"

    qint64 id_orden() const { return id_; }
    bool solo_lectura() const { return solo_lectura_; }
    // Rows of either grid not yet written.
    bool cambios_pendientes() const;

    // F2: writes the rows, the date and the state "C"; true when the order was closed (modal result 1,
    // the screen closes). A failure leaves everything as it was in the database and on the screen
    // (modal result 2 stays set until a later save succeeds).
    bool grabe();

    bool functionKey(int key) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cree_controles();
    void abra(Modo modo);
    void abra_filas(db::ClientDataSet *filas, const QString &tabla);
    void proponga_maquinas(const QString &articulo, db::Decimal cantidad);
    void proponga_operarios(const QString &articulo, db::Decimal cantidad);
    // Posts the open row of a grid (a row without its machine or profile is dropped).
    void cierre_fila(db::ClientDataSet *filas);

    qint64 id_ = 0;
    bool solo_lectura_ = false;
    bool grabada_ = false;
    int item_maquina_ = 0;
    int item_operario_ = 0;
};
