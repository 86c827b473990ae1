#pragma once

// Payment lines: how a receipt was paid, one line per form of payment (cash, cheque, card...) with its
// bank, account, number, date, VAT and amount. Every screen that takes payments keeps them in a record
// set of its own tables; these helpers give them one behaviour: the forms offered by name, the amounts'
// format, a new line's values, a line that pays nothing dropped, the lines' sum.

#include "platform/db/decimal.h"
#include "platform/ui/datagrid.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class ClientDataSet;
class Transaction;
}

namespace documentos {

// The columns of a set of payment lines, as each kind's table names them.
struct ColumnasPago {
    QString item, forma, banco, cuenta, numero, fecha, iva, monto;
    // The marks a new line starts with "N" (none where empty).
    QString anulado, transmitido;
};

// The forms of payment (FORMAS_PAGO), by id, as a grid offers them.
QList<ui::DataGrid::ListItem> formas_pago(db::Transaction &tr);

// The grid of the payment lines: the form chosen by name from `formas`, VAT and amount as amounts, the
// spare width to the account; a new line left without an amount (or with 0), or without one of the
// columns `requeridas` (what the line pays: an invoice), is dropped, never posted.
void configure_pagos(ui::DataGrid &rejilla, db::ClientDataSet &pagos, const ColumnasPago &c,
                     const QList<ui::DataGrid::ListItem> &formas, const QStringList &requeridas = {});

// A new line's values: item `item`, cash (form 1), dated `fecha`, the marks "N".
void nueva_linea_pago(db::ClientDataSet &pagos, const ColumnasPago &c, int item, const QVariant &fecha);

// The next item of the lines: one past the highest, the row being added left out.
int siguiente_item_pago(const db::ClientDataSet &pagos, const ColumnasPago &c);

// The lines' amounts summed as they stand (the line being typed included).
db::Decimal suma_pagos(const db::ClientDataSet &pagos, const ColumnasPago &c);

}  // namespace documentos
