/*
 * Draws a one-line message strip that keeps its state in its colours: base_ tells idle, busy or
 * warned, and end_ tells whether a timed message is running. The show and clear methods compare
 * these colours to decide whether they may act, then set the text and colours and ask for a
 * repaint. The timer ends timed messages through expire(), and paintEvent() just reads the shared
 * members.
 */
#include "platform/ui/statusline.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace ui {

const QString &StatusLine::warningPrefix()
{
    static const QString s = QStringLiteral("Advertencia: ");
    return s;
}

const QString &StatusLine::reminderPrefix()
{
    static const QString s = QStringLiteral("RECORDAR: ");
    return s;
}

const QString &StatusLine::fetchText()
{
    static const QString s = QStringLiteral("Solicitando información. Espere un momento...");
    return s;
}

StatusLine::StatusLine(QWidget *parent) : QWidget(parent)
{
    // Runs first, since base_ is copied from idle_ below.
    updateIdleColours();
    base_ = idle_;
    end_ = idleEndColour();
    connect(&timer_, &db::ClockTimer::timeout, this, &StatusLine::expire);
}

void StatusLine::updateIdleColours()
{
    idle_ = palette().color(QPalette::Button);
    busy_ = QColor(0xA6, 0xCA, 0xF0);   // sky blue
    // The two colours must differ, because base_ is compared with them to tell idle from busy. If
    // the palette's button colour is this same blue, a pale green serves as busy.
    if (busy_ == idle_)
        busy_ = QColor(0xC0, 0xDC, 0xC0);
}

void StatusLine::beep()
{
    ++beeps_;
    QApplication::beep();
}

void StatusLine::showWarning(const QString &message, int durationMs)
{
    beep();
    text_ = warningPrefix() + message;
    base_ = warningColour();
    end_ = warningEndColour();
    timer_.start(durationMs);
    update();
}

void StatusLine::showReminder(const QString &message, int durationMs)
{
    // Sounds before the test below, so a dropped reminder is still heard and counted.
    beep();
    if (end_ != idleEndColour())
        return;   // a warning or another reminder is on show
    text_ = reminderPrefix() + message;
    end_ = reminderEndColour();
    timer_.start(durationMs);
    update();
}

void StatusLine::expire()
{
    // The base colour stays: a warning leaves the line red to navy until something else sets it.
    end_ = idleEndColour();
    text_.clear();
    timer_.stop();
    update();
}

void StatusLine::showFetchText(bool suppressed)
{
    if (suppressed || base_ != idle_)
        return;
    text_ = fetchText();
    base_ = busy_;
    repaint();   // the fetch that follows keeps the event loop busy
}

void StatusLine::clearFetchText()
{
    if (base_ != busy_)
        return;
    base_ = idle_;
    text_.clear();
    repaint();
}

void StatusLine::showText(const QString &text)
{
    text_ = text;
    update();
}

QSize StatusLine::sizeHint() const
{
    return QSize(400, fontMetrics().height() + 8);
}

QSize StatusLine::minimumSizeHint() const
{
    return QSize(50, fontMetrics().height() + 4);
}

void StatusLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Idle is painted white to navy.
    const QColor start = base_ == idle_ ? QColor(Qt::white) : base_;
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end_);
    painter.fillRect(rect(), gradient);
    if (text_.isEmpty())
        return;
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    // The text colour follows the left end, where the text starts: sky blue has lightness (166 +
    // 240) / 2 = 203, so it gets black.
    painter.setPen(start.lightness() < 128 ? Qt::white : Qt::black);
    painter.drawText(rect().adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

void StatusLine::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange) {
        // The old colours are kept so that base_ can move with the palette. Otherwise an idle line
        // would no longer equal idle_ and would refuse the fetch text. A base colour that matches
        // neither stays as it is.
        const QColor oldIdle = idle_;
        const QColor oldBusy = busy_;
        updateIdleColours();
        if (base_ == oldIdle)
            base_ = idle_;
        else if (base_ == oldBusy)
            base_ = busy_;
    }
    QWidget::changeEvent(event);
}

}  // namespace ui
