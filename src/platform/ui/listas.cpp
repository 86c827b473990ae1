/*
 * Widens the lists of combo boxes to their entries and works out the width a line edit needs for a
 * text. A single event filter, shared by the combo boxes, spots the clicks and keys that open a
 * list and has fitNow() measure it before the box handles the event. widthForText() stands apart
 * and keeps no state.
 */
#include "platform/ui/listas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

constexpr const char *kFitted = "velquorPopupFitted";

// Sets a minimum width, so the list may still be wider. With a widest entry of 300, a frame of 1,
// a scroll bar of 17 and a focus margin of 3, the extra is 2 + 17 + 12 + 16 = 47 and the list gets
// 347, or the screen's width if that is less.
void fitNow(QComboBox *combo)
{
    QAbstractItemView *view = combo->view();
    if (!view)
        return;
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    const int margins = 2 * view->frameWidth() + combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo) +
                        4 * combo->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, combo) + 16;
    const QScreen *screen = combo->screen() ? combo->screen() : QGuiApplication::primaryScreen();
    const int limit = screen ? screen->availableGeometry().width() : 1366;
    view->setMinimumWidth(std::min(widest + margins, limit));
}

// Measures a box's entries just before its list opens (a click on the box, F4, Alt+Down, Space): the
// entries are those of that moment, and a box never opened costs nothing (its list window is not
// even made).
class PopupFitter : public QObject {
public:
    static PopupFitter *instance()
    {
        // The application owns the filter. When it is destroyed the QPointer turns null, so a
        // later call makes a new one instead of using a dead pointer.
        static QPointer<PopupFitter> fitter;
        if (!fitter)
            fitter = new PopupFitter(QCoreApplication::instance());
        return fitter;
    }

protected:
    explicit PopupFitter(QObject *parent) : QObject(parent) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *combo = qobject_cast<QComboBox *>(watched);
        if (!combo)
            return false;
        bool opens = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            const bool alt = key->modifiers() & Qt::AltModifier;
            // In an editable box Space is a typed character, so it does not count as opening the
            // list.
            opens = key->key() == Qt::Key_F4 || (alt && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up))
                    || (key->key() == Qt::Key_Space && !combo->isEditable());
        }
        if (opens)
            fitNow(combo);
        // The event is not consumed, so the box goes on to open its list with the new width.
        return false;
    }
};

}  // namespace

void fitPopupToItems(QComboBox *combo)
{
    // The mark makes a repeated call return at once, so fitPopupsToItems() can be run again after
    // boxes are added to a screen.
    if (!combo || combo->property(kFitted).toBool() || !QCoreApplication::instance())
        return;
    combo->setProperty(kFitted, true);
    combo->installEventFilter(PopupFitter::instance());
}

void fitPopupsToItems(QWidget *screen)
{
    if (!screen)
        return;
    for (QComboBox *combo : screen->findChildren<QComboBox *>())
        fitPopupToItems(combo);
}

// `box` must not be null. A text 90 pixels wide without text margins gives contents of 98, to
// which the style adds its frame.
int widthForText(const QLineEdit *box, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QMargins margins = box->textMargins();
    // The line edit keeps a margin of its own on each side of the text besides the style's.
    const QSize contents(box->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 2 * 4,
                         box->fontMetrics().height());
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, box).width();
}

}  // namespace ui
