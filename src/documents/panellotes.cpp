/*
 * Offers the lots of an item in a table and hands the chosen one back through two optional
 * callbacks. abra refills the table and shows the panel; both buttons and a double click end in
 * cierre, which hides it and then runs the callbacks. The item and warehouse are not kept, so the
 * owner must know which line the lot is for.
 */
#include "documents/panellotes.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "shell/dm.h"

#include <QAbstractItemView>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QList>
#include <QPushButton>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QVBoxLayout>

#include <exception>

namespace documentos {

PanelLotes::PanelLotes(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PnLotes"));
    setFrameShape(QFrame::StyledPanel);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    TbLotes = new QTableWidget(0, 3, this);
    TbLotes->setObjectName(QStringLiteral("TbLotes"));
    TbLotes->setHorizontalHeaderLabels({QStringLiteral("Lote"), QStringLiteral("Saldo"), QStringLiteral("Vence")});
    TbLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    TbLotes->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click chooses a lot, so it must not open a cell editor; the text of column 0 is
    // also the very value handed back.
    TbLotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TbLotes->horizontalHeader()->setStretchLastSection(true);
    TbLotes->verticalHeader()->hide();
    v->addWidget(TbLotes);
    auto *h = new QHBoxLayout;
    BtSelecciona = new QPushButton(QStringLiteral("Selecciona"), this);
    BtSelecciona->setObjectName(QStringLiteral("BtSelecciona"));
    BtCerrarLotes = new QPushButton(QStringLiteral("Cerrar"), this);
    BtCerrarLotes->setObjectName(QStringLiteral("BtCerrarLotes"));
    h->addStretch(1);
    h->addWidget(BtSelecciona);
    h->addWidget(BtCerrarLotes);
    v->addLayout(h);
    hide();
    connect(BtSelecciona, &QPushButton::clicked, this, [this] { cierre(true); });
    connect(BtCerrarLotes, &QPushButton::clicked, this, [this] { cierre(false); });
    connect(TbLotes, &QTableWidget::cellDoubleClicked, this, [this] { cierre(true); });
}

bool PanelLotes::abra(const QString &articulo, const QString &bodega)
{
    // Emptied before the query, so a failed read cannot leave another item's lots in the table.
    TbLotes->setRowCount(0);
    try {
        const QList<db::Row> filas =
            fdm->Velquor.select(QStringLiteral("select * from LISTA_LOTES (?, ?, 0)"), {articulo, bodega});
        for (const db::Row &r : filas) {
            const int i = TbLotes->rowCount();
            TbLotes->insertRow(i);
            // Columns are read by name because the statement selects all of them, whatever their
            // order. A missing date leaves the cell blank.
            const QDate vence = r.value(QStringLiteral("VENCE")).toDate();
            TbLotes->setItem(i, 0, new QTableWidgetItem(r.text(QStringLiteral("LOTE")).trimmed()));
            auto *saldo = new QTableWidgetItem(db::NumberFormat::fromPattern(QStringLiteral("#,###.00##"))
                                                   .format(db::toDecimalOrZero(r.value(QStringLiteral("SALDO")))));
            saldo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TbLotes->setItem(i, 1, saldo);
            TbLotes->setItem(i, 2, new QTableWidgetItem(vence.isValid() ? vence.toString(QStringLiteral("yyyy/MM/dd")) : QString()));
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        // Hidden directly and not through cierre, so neither callback runs after a failed read.
        hide();
        return false;
    }
    show();
    // Makes the first lot current, so "Selecciona" works at once. With no lots the panel still
    // opens and abra returns true.
    if (TbLotes->rowCount() > 0)
        TbLotes->selectRow(0);
    TbLotes->setFocus();
    return true;
}

void PanelLotes::cierre(bool elegir)
{
    // Keeps a second call from running the callbacks again once the panel is hidden.
    if (!isVisible())
        return;
    const int fila = TbLotes->currentRow();
    // The text is copied before any callback runs, since a callback that calls abra would delete
    // the table's items. No current row, or a blank lot, gives an empty string: al_elegir is then
    // skipped, but al_cerrar still runs.
    const QString lote = elegir && fila >= 0 && TbLotes->item(fila, 0) ? TbLotes->item(fila, 0)->text() : QString();
    hide();
    if (!lote.isEmpty() && al_elegir)
        al_elegir(lote);
    if (al_cerrar)
        al_cerrar();
}

}  // namespace documentos
