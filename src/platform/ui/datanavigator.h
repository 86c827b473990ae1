#pragma once

// DataNavigator: the bar of buttons under a grid that moves through a ClientDataSet and inserts,
// deletes, edits, posts, cancels and refreshes its rows. The buttons never take the focus, so the
// grid keeps it. Each button is named after its job ("first", "prior", "next", "last", "insert",
// "delete", "edit", "post", "cancel", "refresh") and enabled only when it can act.
//
// Moving, inserting and posting apply the record set's rule for new rows left without a key
// (datagrid.h): such a row is dropped without a message instead of being posted. Deleting asks
// "¿Borrar registro?" first.

#include "platform/db/clientdataset.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace ui {

class DataNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button {
        First = 0x001, Prior = 0x002, Next = 0x004, Last = 0x008, Insert = 0x010, Delete = 0x020,
        Edit = 0x040, Post = 0x080, Cancel = 0x100, Refresh = 0x200,
        Moves = First | Prior | Next | Last,
        All = 0x3FF,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    explicit DataNavigator(QWidget *parent = nullptr);
    DataNavigator(db::ClientDataSet *dataSet, Buttons buttons, QWidget *parent = nullptr);

    void setDataSet(db::ClientDataSet *dataSet);
    db::ClientDataSet *dataSet() const { return dataSet_; }
    // The buttons shown.
    void setButtons(Buttons buttons);
    Buttons buttons() const { return shown_; }
    void setConfirmDelete(bool confirm) { confirmDelete_ = confirm; }

    QToolButton *button(Button which) const;
    // What a click on the button does; false when it did nothing.
    bool press(Button which);
    void updateButtons();

private:
    void addButton(Button which, const QString &name, const QString &text, const QString &hint);

    QPointer<db::ClientDataSet> dataSet_;
    QList<QMetaObject::Connection> connections_;
    QList<std::pair<Button, QToolButton *>> buttons_;
    Buttons shown_ = All;
    bool confirmDelete_ = true;
};

}  // namespace ui

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::DataNavigator::Buttons)
