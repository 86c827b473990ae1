/*
 * Runs a caller's function on a widget's double clicks through an event filter that the widget
 * owns as its child.
 */
#include "platform/ui/doubleclick.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace ui {

namespace {

class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QWidget *widget, std::function<void()> action) : QObject(widget), action_(std::move(action))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Presses and releases still reach the widget; the double click alone is swallowed.
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

}  // namespace

void onDoubleClick(QWidget *widget, std::function<void()> action)
{
    if (widget && action)
        new DoubleClickFilter(widget, std::move(action));
}

}  // namespace ui
