#pragma once

// What the stock entry, exit and transfer take from the inventory orders and the reservations: an order
// or a reservation named by its prefix followed by its six-character number, the consolidation of one
// order into its pending lines, the reading of a consolidation's pending lines (one per pending order
// line, or summed per item in base units), the text listing a consolidation's orders, and the order
// picker opened modally for a document. What the saved documents deliver of them is the database's
// (db/company/64_entregas_documentos.sql; docs/ordenes_inventario.md).

#include "platform/db/decimal.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace db {
class Row;
}

namespace pendientes {

// An inventory order as the documents read it.
struct Orden {
    qint64 id = 0;
    bool anulada = false;
    QString bodega;    // the warehouse the goods are asked of (BODE_COD)
    QString destino;   // the warehouse that asked (ORIN_BODDES)
    QString tercero, nit;
};

// A reservation as the exit reads it.
struct Reserva {
    qint64 id = 0;
    bool anulada = false;
    QString bodega, tercero, nit;
};

// The order (reservation) named `texto`: prefix (every character but the last six) followed by its
// number (the last six). None when there is no such document; a text of six characters or fewer has an
// empty prefix. Values bound.
std::optional<Orden> lea_orden(const QString &texto);
std::optional<Reserva> lea_reserva(const QString &texto);
// The same for a screen: a database error is told (fdm->ENoManejada) and answers false.
bool lea_orden(const QString &texto, std::optional<Orden> &orden);
// The order (reservation) typed in a document's box, when it can be taken: none when there is no such
// document, on a database error (told) and when it is annulled (told: `anulada`; the reservation's
// "Reserva previamente cancelada.").
std::optional<Orden> orden_en_efecto(const QString &texto, const QString &anulada);
std::optional<Reserva> reserva_en_efecto(const QString &texto);

// A consolidation of one order for a document of type `tipo_destino`: its id taken, its one row written
// and its pending lines made (CAMBIE_ID_CONS, CONSOLIDE_FALTANTES, CONSOLIDE_PENDIENTES), in one
// transaction. Throws on a database error.
qint64 consolide_orden(qint64 orden, int tipo_destino);

// One pending line of a consolidation.
struct LineaPendiente {
    QString articulo, codigo, bodega, unidad, lote, descripcion, observaciones;
    db::Decimal cantidad, costo, descuento;
};

// What a document brings of order `orden` typed in its box: the order consolidated for a document of
// type `tipo_destino` (consolide_orden), the consolidation handed to `consolidada` as soon as it is made,
// then its pending lines one per order line into `lineas`. False when there is nothing to load: a
// database error (told) or no pending line ("Documento totalmente facturado.").
bool pendientes_de_orden(qint64 orden, int tipo_destino, const std::function<void(qint64)> &consolidada,
                         QList<LineaPendiente> &lineas);

// What a document brings of consolidation `id` from the picker: the list of its orders handed to
// `ordenes` when there is one (ordenes_consolidadas), then its pending lines into `lineas`
// (lineas_consolidadas). False on a database error (told).
bool pendientes_de_consolidacion(qint64 id, bool sumadas, const std::function<void(const QString &)> &ordenes,
                                 QList<LineaPendiente> &lineas);

// Whether the company has a consolidation's pending quantities summed per item (read when used: the
// setting matters only to a consolidation).
bool sumar_pendientes();

// The pending lines of consolidation `id`: one per pending order line in the consolidation's order, or,
// `sumadas`, one per item with the quantities summed in base units (unit, warehouse and lot left empty,
// the cost the summed value, unused by the documents). Throws on a database error.
QList<LineaPendiente> lineas_consolidadas(qint64 id, bool sumadas);

// The orders of consolidation `id`, each as prefix + number + ", ", in its order, cut at 60 characters.
QString ordenes_consolidadas(qint64 id);

// The quantities of reservation `reserva` that still hold item `articulo` in warehouse `bodega` apart,
// in base units (0 when the reservation is no longer in effect).
db::Decimal reservado_en_reserva(qint64 reserva, const QString &articulo, const QString &bodega);

// The lines of the source (order `orden` or reservation `reserva`) of an item: none, one (its quantity
// and unit) or several.
struct LineaOrigen {
    QString articulo, unidad;
    db::Decimal cantidad;
};
QList<LineaOrigen> lineas_de_orden(qint64 orden, const QString &articulo);
QList<LineaOrigen> lineas_de_reserva(qint64 reserva, const QString &articulo);

// The modal results of the order picker.
enum ResultadoSeleccion {
    SinSeleccion = 0,   // closed without choosing (or the picker is not part of the program)
    Consolidado = 1,    // fdm->id_consolidacion holds the consolidation of the selected orders
    Seleccionada = 2,   // fdmInv->id_orden_inventario holds the chosen order (prefix + number)
};

// Opens the order search as the picker of a document of type `tipo_destino` (11 an entry or an exit, 13
// a transfer), modally, with its annulment, consultation, crossings and report hidden
// (ordenes_inventario::seleccione_orden); answers its modal result. `padre` is activated again after it.
int seleccione_orden(QWidget *padre, int tipo_destino);

// The picker opened for a document (seleccione_orden) and what was chosen handed on: the consolidation
// of several orders to `consolidada` (fdm->id_consolidacion taken and cleared; none given: left to the
// caller), one order, prefix + number, to `elegida` (fdmInv->id_orden_inventario taken and cleared).
void elija_orden(QWidget *padre, int tipo_destino, const std::function<void(qint64)> &consolidada,
                 const std::function<void(const QString &)> &elegida);

// What a picker left in its hand-off slot (fdmInv->id_orden_inventario, fdmInv->id_reserva); the slot
// is cleared, so that it is taken once.
QString tome_elegida(QString &ranura);

}  // namespace pendientes
