#pragma once

// The stock check of a whole document, made by F2 before anything is written and again inside the
// write: the document's lines summed per item and warehouse in base units, the database asked once
// for all of them (EXISTENCIAS_PEDIDAS), and the company's stock policy applied to each pair as the
// line's own check applies it (TfdmArt::decida_existencia: same decision, same texts).

#include "items/dmart.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace db {
class ClientDataSet;
class Transaction;
}

namespace documentos {

struct Definicion;

// What F2 says of a line left without a quantity.
inline const QString kCantidadEnCero = QStringLiteral("No puede dejar la cantidad en cero.");

// One item and warehouse of a document: its lines' quantities × factors (base units).
struct PedidoExistencia {
    QString articulo, bodega;
    db::Decimal cantidad;
    int fila = -1;   // the first line of the pair (row of the lines' record set)
};

// The pairs of the document's lines, in item-code order then warehouse order. Lines without an item
// and annulled lines do not count; a line without factor counts its quantity as is. A kind whose lines
// carry no warehouse column (a transfer) moves every line in the header's warehouse: `bodega_cabecera`.
// `multiplicador`: the base units one unit of a line stands for beyond its factor (an assembly whose
// lines hold the quantities of one unit of product: the product's base quantity); each line's base
// quantity is multiplied by it, rounded to four places.
QList<PedidoExistencia> pedidos_documento(const Definicion &definicion, const db::ClientDataSet &lineas,
                                          const QString &bodega_cabecera = {},
                                          const db::Decimal &multiplicador = db::Decimal(1));

// The first line, visiting them in item-code order (then as they stand), whose quantity is zero or
// empty; -1 when none.
int linea_sin_cantidad(const Definicion &definicion, const db::ClientDataSet &lineas);

// The first line, visiting the pairs in item-code order, of a pair whose lines together move nothing
// (+5 and −5 of one item); -1 when none.
int pedido_en_cero(const QList<PedidoExistencia> &pedidos);

// The list EXISTENCIAS_PEDIDAS takes: "item;warehouse;quantity" per pair, a line feed after each,
// the quantity in base units with a point before its decimals.
QByteArray lista_pedidos(const QList<PedidoExistencia> &pedidos);

// What the database holds of each pair (one statement for the whole document), in the pairs' order:
// on the company's connection, or on a transaction of its own (the write's).
QList<DatosExistencia> lea_existencias(const QList<PedidoExistencia> &pedidos, const QDate &fecha);
QList<DatosExistencia> lea_existencias(db::Transaction &tr, const QList<PedidoExistencia> &pedidos, const QDate &fecha);

struct ResultadoExistencias {
    bool permitida = true;
    QString articulo, bodega;   // the pair refused
    int fila = -1;              // the line the screen goes to
    QString mensaje;            // the refusal's text
};

// F2's check, before anything is written: a line without quantity first ("No puede dejar la
// cantidad en cero." with that line), then every pair in item-code order under the company's
// policy; each warning is shown as it comes (the status line, the box of "AVISARG") and the first
// refusal is shown and stops the check. `validar_reservado`: the reserved stock counts too. A
// database error reaches the handler and refuses (with no text).
// `cero_por_articulo`: a pair whose lines together move nothing is refused as a line without quantity
// is (a kind whose F2 sums each item before checking it: the transfer).
// `reservado_propio`: what the document's own reservation holds apart of a pair (base units), which the
// check does not keep apart from the document that takes those goods.
ResultadoExistencias existencias_documento(const Definicion &definicion, const db::ClientDataSet &lineas, const QDate &fecha,
                                           bool validar_reservado, bool mostrar = true, const QString &bodega_cabecera = {},
                                           bool cero_por_articulo = false,
                                           const db::Decimal &multiplicador = db::Decimal(1),
                                           const std::function<db::Decimal(const PedidoExistencia &)> &reservado_propio = {});

// The same check inside the write, with the document's rows in (and any other user's it waited
// for): a pair is refused when its stock at the date fell below 0 (or below what is reserved, with
// `validar_reservado`) and the policy refuses such a quantity ("PROHIBIR"); the text is the one F2
// would show now ("Disponible:" the stock without this document). Shows nothing; database errors
// go to the caller (a conflict is the write's to retry).
ResultadoExistencias existencias_en_escritura(db::Transaction &tr, const Definicion &definicion,
                                              const db::ClientDataSet &lineas, const QDate &fecha, bool validar_reservado,
                                              const QString &bodega_cabecera = {},
                                              const db::Decimal &multiplicador = db::Decimal(1));

}  // namespace documentos
