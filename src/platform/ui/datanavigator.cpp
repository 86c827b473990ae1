/*
 * Builds a row of tool buttons and ties it to one record set. A click goes through press, which
 * carries out the action and then calls updateButtons. That method reads the record set's state,
 * current row and record count to decide which buttons are enabled. setDataSet also connects the
 * record set's own signals to updateButtons, so changes made elsewhere, such as in a grid, reach
 * the bar too. Visibility is separate: setButtons picks the buttons shown, whatever their enabled
 * state.
 */
#include "platform/ui/datanavigator.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace ui {

DataNavigator::DataNavigator(QWidget *parent) : QWidget(parent)
{
    // The layout must exist before the first addButton call, which adds to it through layout().
    // Buttons appear in the order of the calls.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    addButton(First, QStringLiteral("first"), QStringLiteral("|◀"), QStringLiteral("Primer registro"));
    addButton(Prior, QStringLiteral("prior"), QStringLiteral("◀"), QStringLiteral("Registro anterior"));
    addButton(Next, QStringLiteral("next"), QStringLiteral("▶"), QStringLiteral("Siguiente registro"));
    addButton(Last, QStringLiteral("last"), QStringLiteral("▶|"), QStringLiteral("Último registro"));
    addButton(Insert, QStringLiteral("insert"), QStringLiteral("+"), QStringLiteral("Insertar registro"));
    addButton(Delete, QStringLiteral("delete"), QStringLiteral("−"), QStringLiteral("Borrar registro"));
    addButton(Edit, QStringLiteral("edit"), QStringLiteral("▲"), QStringLiteral("Editar registro"));
    addButton(Post, QStringLiteral("post"), QStringLiteral("✓"), QStringLiteral("Grabar edición"));
    addButton(Cancel, QStringLiteral("cancel"), QStringLiteral("✗"), QStringLiteral("Cancelar edición"));
    addButton(Refresh, QStringLiteral("refresh"), QStringLiteral("↻"), QStringLiteral("Refrescar datos"));
    // The stretch takes the spare width, keeping the buttons together at the start of the bar.
    layout->addStretch(1);
    updateButtons();
}

// The delegated constructor has already created the buttons, so setButtons has something to show
// or hide.
DataNavigator::DataNavigator(db::ClientDataSet *dataSet, Buttons buttons, QWidget *parent) : DataNavigator(parent)
{
    setButtons(buttons);
    setDataSet(dataSet);
}

void DataNavigator::addButton(Button which, const QString &name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    // press finds the grid by its focus, so a click must not move the focus to the button.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [this, which] { press(which); });
    layout()->addWidget(b);
    buttons_.append({which, b});
}

QToolButton *DataNavigator::button(Button which) const
{
    for (const auto &[w, b] : buttons_)
        if (w == which)
            return b;
    // Null for a value that is no single button, such as Moves or All.
    return nullptr;
}

void DataNavigator::setButtons(Buttons buttons)
{
    shown_ = buttons;
    for (const auto &[w, b] : buttons_)
        b->setVisible(buttons.testFlag(w));
}

void DataNavigator::setDataSet(db::ClientDataSet *dataSet)
{
    // Only the connections made here are cut. Without this, a record set that was replaced would
    // go on refreshing the bar, and setting the same one twice would double each update.
    for (const QMetaObject::Connection &c : std::as_const(connections_))
        disconnect(c);
    connections_.clear();
    dataSet_ = dataSet;
    if (dataSet) {
        auto update = [this] { updateButtons(); };
        connections_ << connect(dataSet, &db::ClientDataSet::currentRowChanged, this, update);
        connections_ << connect(dataSet, &db::ClientDataSet::stateChanged, this, update);
        connections_ << connect(dataSet, &QAbstractItemModel::rowsInserted, this, update);
        connections_ << connect(dataSet, &QAbstractItemModel::rowsRemoved, this, update);
        connections_ << connect(dataSet, &QAbstractItemModel::modelReset, this, update);
        connections_ << connect(dataSet, &QAbstractItemModel::dataChanged, this, update);
    }
    updateButtons();
}

void DataNavigator::updateButtons()
{
    db::ClientDataSet *ds = dataSet_;
    // With no record set, or an inactive one, every test below comes out false and all the buttons
    // are disabled.
    const bool active = ds && ds->isActive();
    const bool editing = active && (ds->state() == db::ClientDataSet::Edit || ds->state() == db::ClientDataSet::Insert);
    const bool writable = active && !ds->isReadOnly();
    const int row = active ? ds->currentRow() : -1;
    const int count = active ? ds->recordCount() : 0;
    // Rows not fetched yet count as more. On row 4 of 5 loaded, 5 < 5 is false, so Next and Last
    // stay enabled only if further rows can be fetched.
    const bool more = active && (row + 1 < count || ds->canFetchMoreRows());
    for (const auto &[w, b] : buttons_) {
        bool on = false;
        switch (w) {
        case First: case Prior: on = row > 0; break;
        case Next: case Last: on = more; break;
        case Insert: on = writable; break;
        case Delete: on = writable && count > 0; break;
        case Edit: on = writable && !editing && count > 0; break;
        case Post: case Cancel: on = editing; break;
        // Refresh waits until no row is being edited and no changes are pending.
        case Refresh: on = active && !editing && ds->changeCount() == 0; break;
        default: break;
        }
        b->setEnabled(on);
    }
}

bool DataNavigator::press(Button which)
{
    db::ClientDataSet *ds = dataSet_;
    if (!ds || !ds->isActive())
        return false;
    // A cell being typed belongs to the row: it is committed before the row moves or is posted.
    if (DataGrid *grid = DataGrid::focusedGrid(); grid && grid->dataSet() == ds)
        grid->commitEditor();
    bool done = false;
    switch (which) {
    case First: dropNewRowsWithoutKey(*ds); done = ds->first(); break;
    case Prior: dropNewRowsWithoutKey(*ds); done = ds->prior(); break;
    case Next: dropNewRowsWithoutKey(*ds); done = ds->next(); break;
    case Last: dropNewRowsWithoutKey(*ds); done = ds->last(); break;
    case Insert: dropNewRowsWithoutKey(*ds); done = ds->insert(); break;
    case Delete:
        if (ds->isEmpty())
            break;
        // Any answer but Ok leaves done false and the row in place.
        if (confirmDelete_ &&
            dialogs().question(QStringLiteral("¿Borrar registro?"), {}, Answer::Ok | Answer::Cancel, Answer::Ok) != Answer::Ok)
            break;
        done = ds->remove();
        break;
    case Edit: done = ds->edit(); break;
    // When a keyless new row was dropped there is nothing left to post, so the drop itself counts
    // as success and post is skipped.
    case Post: done = dropNewRowsWithoutKey(*ds) || ds->post(); break;
    case Cancel: ds->cancel(); done = true; break;
    case Refresh: done = ds->refresh(); break;
    default: break;
    }
    // Runs after failed or declined actions too, so the buttons match the state whatever happened.
    updateButtons();
    return done;
}

}  // namespace ui
