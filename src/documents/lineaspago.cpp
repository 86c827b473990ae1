/*
 * Reads the forms of payment, sets up the grid that edits payment lines, and computes over those
 * lines, reaching every column through the names in ColumnasPago so that tables with different
 * names share the code. Nothing is kept between calls: the caller passes the item number, which
 * siguiente_item_pago can work out from the rows already there.
 */
#include "documents/lineaspago.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"

namespace documentos {

namespace {

const QString kFormatoMonto = QStringLiteral("#,###.00");

}  // namespace

QList<ui::DataGrid::ListItem> formas_pago(db::Transaction &tr)
{
    QList<ui::DataGrid::ListItem> formas;
    db::Statement s(tr, QStringLiteral("select FOPA_ID, FOPA_NOM from FORMAS_PAGO order by FOPA_ID"));
    s.execute();
    while (s.fetch())
        formas << ui::DataGrid::ListItem{s.row().text(0).trimmed(), s.row().text(1).trimmed()};
    return formas;
}

void configure_pagos(ui::DataGrid &rejilla, db::ClientDataSet &pagos, const ColumnasPago &c, const QList<ui::DataGrid::ListItem> &formas,
                     const QStringList &requeridas)
{
    rejilla.setLookupList(c.forma, formas);
    // The VAT column is optional: an empty name is skipped, as is an empty account or mark name
    // elsewhere.
    for (const QString &monto : {c.iva, c.monto})
        if (!monto.isEmpty())
            rejilla.setNumberFormat(monto, kFormatoMonto);
    if (!c.cuenta.isEmpty())
        rejilla.setStretchColumn(c.cuenta);
    ui::setDropNewRowWithoutKey(pagos, QStringList{c.monto} + requeridas, true, true);
}

void nueva_linea_pago(db::ClientDataSet &pagos, const ColumnasPago &c, int item, const QVariant &fecha)
{
    pagos.setValue(c.item, item);
    pagos.setValue(c.forma, 1);
    pagos.setValue(c.fecha, fecha);
    for (const QString &marca : {c.anulado, c.transmitido})
        if (!marca.isEmpty())
            pagos.setValue(marca, QStringLiteral("N"));
}

int siguiente_item_pago(const db::ClientDataSet &pagos, const ColumnasPago &c)
{
    // Gaps are not reused: items 1, 2 and 4 give 5. No rows, or an unknown column, give 1.
    const int f = pagos.fieldIndex(c.item);
    // While inserting, the current row is the new line itself; counting its own item would push
    // the number up at each call.
    const bool agregando = pagos.state() == db::ClientDataSet::Insert;
    int item = 0;
    for (int r = 0; f >= 0 && r < pagos.recordCount(); ++r)
        if (!agregando || r != pagos.currentRow())
            item = qMax(item, pagos.rowValue(r, f).toInt());
    return item + 1;
}

db::Decimal suma_pagos(const db::ClientDataSet &pagos, const ColumnasPago &c) { return db::columnSum(pagos, c.monto); }

}  // namespace documentos
