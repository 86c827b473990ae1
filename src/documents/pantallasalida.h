#pragma once

// TPantallaSalidaStock: the document screen of the kinds whose lines take goods out of a warehouse
// (the stock exit, the transfer between warehouses). What such a line is, is the same for all of
// them, and lives here once:
//   - a typed code becomes the line's item (the base's tome_articulo), its lots listed in the line's
//     warehouse, its amounts figured, the item's alert shown;
//   - the unit and the quantity are checked against the stock of the line's warehouse, together with
//     what the document's other lines take of the item there; a refusal leaves the quantity at 0;
//   - lots: the lots of the warehouse for what the line takes, "Traer lote más antiguo" proposing one
//     (which may lower the quantity), the lot's balance at the document's date (SALDO_LOTE_FECHA) less
//     what the other lines take of it, the lot chooser's answer, the lot's expiry shown;
//   - a line's warehouse typed or moved by the header: one of the user's, and the stock check there;
//   - the checks of a line before it is posted (negative quantity, lot missing, warehouse);
//   - a kind that moves the goods into another warehouse (det.lote_destino): the lot the line enters
//     is the lot it leaves, after every change of it;
//   - F2: the quantity left at zero and the stock of every item and warehouse in one statement, and
//     the same stock check again inside the write.
// The column names come from the kind's definition (documentos::Definicion::det). What differs
// between the kinds comes through the hooks below: the line's unit cost and its amounts, whether the
// taxes are included, whether the oldest lot is proposed, and whether the stock checks hold what is
// reserved apart.

#include "documents/montos.h"
#include "documents/pantalladocumento.h"
#include "platform/db/decimal.h"

#include <QString>
#include <QStringList>

namespace db {
class ClientDataSet;
class Row;
class Transaction;
}

class TPantallaSalidaStock : public TPantallaDocumento {
    Q_OBJECT

public:
    ~TPantallaSalidaStock() override;

protected:
    TPantallaSalidaStock(const documentos::Definicion &definicion, Modo modo, QWidget *parent);

    // --- what each kind decides ------------------------------------------------------------------
    // The unit cost of the current line's item (in the line's unit, at the document's date).
    virtual db::Decimal costo_linea(const QString &articulo) = 0;
    // The amounts of the current line for that cost.
    virtual documentos::MontosLinea montos_linea(const db::Decimal &costo) = 0;
    // The header's "Imptos incluídos" and "Traer lote más antiguo".
    virtual bool impuestos_incluidos() const = 0;
    virtual bool lote_antiguo() const = 0;
    // Whether the stock checks hold what is reserved apart. False while the document takes the goods
    // of a reservation: the line's check is then left out, and F2's counts the reserved stock as free.
    virtual bool reservado_aparte() const { return true; }
    // What the reservation whose goods the document takes holds apart of `articulo` in `bodega` (base
    // units): the stock checks keep apart only what the other reservations hold. 0 by default.
    virtual db::Decimal reservado_propio(const QString &articulo, const QString &bodega) { return {}; }
    // Whether F2 refuses an item whose lines together move nothing (+5 and −5) as a line left without
    // quantity ("No puede dejar la cantidad en cero.").
    virtual bool cero_por_articulo() const { return false; }
    // Whether a line's stock is checked as it is typed (its unit, quantity or warehouse changed). False:
    // only F2 checks the document's stock (an assembly, whose quantities follow its product's).
    virtual bool existencia_al_digitar() const { return true; }
    bool carga_con_existencias() const override { return existencia_al_digitar(); }
    // Whether a lot typed or chosen in a line is checked against its balance at the date. False for a
    // kind whose lines bring the goods in (a disassembly's components): a lot may be new there.
    virtual bool saldo_lote_al_digitar() const { return true; }
    // Every line valued again (the taxes mode changed); the kind may wrap it (its own moves).
    virtual void valore_todas();
    // The kind's own check of the current line's item once the shared ones passed (a transfer's
    // destination family and group); a refusal has told the user and cleared the item.
    virtual bool articulo_admitido() { return true; }
    // The kind's own check of the current line's quantity, run when a unit or a quantity is typed (a
    // transfer's linked order: no more than it asks for). A refusal has told the user; the line's
    // quantity is then left at 0.
    virtual bool cantidad_admitida() { return true; }

    // --- the base's leaves, shared by the stock-out kinds ----------------------------------------
    void lea_configuracion() override;
    // Number formats of the amount columns, the cell checks and double clicks of the lines.
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    bool acepte_linea(db::ClientDataSet &ds) override;
    QString texto_pie() const override;
    bool codigo_digitado(QString codigo) override;
    void limpie_articulo() override;
    void bodega_de_linea_movida(const QString &bodega) override;
    void lote_elegido(const QString &lote) override;
    void revalide_linea() override;
    void carga_terminada() override;

    // --- the line rules --------------------------------------------------------------------------
    // The stock check of the line: what it takes plus what the document's other lines take of the
    // item in its warehouse, in the line's unit. False: the line may not keep its quantity.
    bool linea_con_existencia();
    void unidad_cambiada();
    void cantidad_cambiada();
    // What a source's single line of the item (an order's, a reservation's) gives the current line:
    // its unit, when it has one other than the line's, taken as if typed, then its quantity.
    void ponga_unidad_y_cantidad(const QString &unidad, const db::Decimal &cantidad);
    void proponga_lote();
    void lote_cambiado();
    void ponga_vence();
    bool bodega_linea_cambiada(const QString &bodega);
    // The line's amounts, and its destination lot (a transfer's) following its lot.
    void calcule_linea();
    // The line being typed is posted, then every line is valued again.
    void recalcule_lineas();
    // A row of a warehouse's stock (columns: item code, quantity, unit, lot) becomes a new line, as if
    // typed: the item, the unit when it is not the item's own, the quantity, the lot, the amounts,
    // then posted. Under a load (carga()) the item's data come from its set read, the stock check
    // decides over the values read there, and a lot whose whole stock the row takes, and which no
    // other line takes, is not read again. False when the line was refused (it stays, with its
    // message, and the load stops); a row whose item is not taken is dropped and the load goes on.
    bool linea_de_existencias(const db::Row &fila);
    // The same row, on a line already inserted, through the rules of a typed line (the kind's own item
    // rules included), each reading for itself.
    bool linea_de_existencias_por_reglas(const db::Row &fila);
    // Whether the configuration allows negative quantities.
    bool negativas() const { return negativas_; }

    // --- the save's steps ------------------------------------------------------------------------
    bool verifique_lineas() override;
    QString verifique_en_escritura(db::Transaction &tr) override;
    void rechazo_en_escritura(const QString &mensaje) override;
    // The grid on line `fila`, cell `campo`, with the focus.
    void vaya_a_linea(int fila, const QString &campo);

    QStringList lotes_lista_;   // the lots of the current line's item (its pick list)

private:
    bool negativas_ = false;
    bool calculando_ = false;
    bool cambiando_cantidad_ = false;
    int fila_rechazada_ = -1;
};
