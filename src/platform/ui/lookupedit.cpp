/*
 * Gives a line edit a list of codes that opens while typing or on a key. A Lookup object hangs on
 * the edit, asks the source for its entries at each opening, refills its model and lets a
 * QCompleter filter and show them. The completer is only attached as to a widget, not set as the
 * edit's own, so this code decides when it opens and writes the chosen code itself.
 */
#include "platform/ui/lookupedit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QStandardItem>
#include <QStandardItemModel>

#include <utility>

namespace ui {

namespace {

// Refills the completer's list from the source and opens it with `prefix`.
class Lookup : public QObject {
public:
    Lookup(QLineEdit *edit, std::function<QList<LookupEntry>()> source)
        : QObject(edit), edit_(edit), source_(std::move(source)), model_(new QStandardItemModel(this)),
          completer_(new QCompleter(model_, this))
    {
        // Matching and the activated signal use the bare code in this role, while the list shows
        // the display text with the name.
        completer_->setCompletionRole(Qt::UserRole);
        completer_->setCaseSensitivity(Qt::CaseInsensitive);
        completer_->setCompletionMode(QCompleter::PopupCompletion);
        completer_->setMaxVisibleItems(12);
        completer_->setWidget(edit);
        connect(completer_, qOverload<const QString &>(&QCompleter::activated), edit, [edit](const QString &code) {
            // setText() does not emit textEdited, so a choice does not open the list again.
            edit->setText(code);
            edit->setCursorPosition(code.size());
        });
        connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) {
            if (text.isEmpty()) {
                completer_->popup()->hide();
                return;
            }
            open(text);
        });
        edit->installEventFilter(this);
    }

    // The prefix is set after the refill, so it filters the new entries. With codes 12, 120 and
    // 34, the prefix "12" leaves two, and an empty prefix leaves all three. When nothing matches,
    // a list still open is hidden.
    void open(const QString &prefix)
    {
        model_->clear();
        for (const LookupEntry &e : source_()) {
            auto *item = new QStandardItem(e.name.isEmpty() ? e.code : e.code + QStringLiteral(" - ") + e.name);
            item->setData(e.code, Qt::UserRole);
            item->setEditable(false);
            model_->appendRow(item);
        }
        completer_->setCompletionPrefix(prefix);
        if (completer_->completionCount() == 0) {
            completer_->popup()->hide();
            return;
        }
        QAbstractItemView *popup = completer_->popup();
        popup->setMinimumWidth(std::max(edit_->width(), popup->sizeHintForColumn(0) + 32));
        completer_->complete();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == edit_ && event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const bool f4 = key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier;
            const bool altDown = key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier;
            if (f4 || altDown) {
                // The text in the box is ignored here, so the whole list is offered even when a
                // code is already typed. Returning true keeps the key from the edit.
                open(QString());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *edit_;
    std::function<QList<LookupEntry>()> source_;
    QStandardItemModel *model_;
    QCompleter *completer_;
};

}  // namespace

void attachLookup(QLineEdit *edit, std::function<QList<LookupEntry>()> source)
{
    // No pointer is kept: the edit owns the Lookup, which owns its model and completer, so all go
    // together.
    if (edit && source)
        new Lookup(edit, std::move(source));
}

}  // namespace ui
