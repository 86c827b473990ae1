#pragma once

// The status line of the main window's bottom panel: warnings, reminders and the fetch text. The main
// data module drives it; tests read its text and colours.
//
// It paints a horizontal gradient from the base colour to the gradient end colour with the text on it.
// Idle it is white to navy with no text (the idle base colour, the palette's button face, is painted
// as white).
//
//   showWarning    always shown, replacing what is shown: red to maroon, "Advertencia: …", for the
//                  given time.
//   showReminder   shown only while idle (gradient end navy): yellow end, "RECORDAR: …", for the given
//                  time; dropped otherwise.
//   time out       gradient end back to navy, text cleared. The base colour stays as it is: after a
//                  warning the line stays red to navy until something sets it again. The time runs
//                  on the program's clock (db::ClockTimer): when a test fixes the clock, the line
//                  times out as the test advances it.
//   showFetchText  while the base colour is idle: the busy colour and the fetch text, painted at once.
//   clearFetchText while busy: back to idle, text cleared, painted at once.

#include "platform/db/clock.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace ui {

class StatusLine : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget *parent = nullptr);

    static const QString &warningPrefix();   // "Advertencia: "
    static const QString &reminderPrefix();  // "RECORDAR: "
    static const QString &fetchText();       // "Solicitando información. Espere un momento..."

    static QColor warningColour() { return QColor(0xFF, 0x00, 0x00); }      // red
    static QColor warningEndColour() { return QColor(0x80, 0x00, 0x00); }   // maroon
    static QColor idleEndColour() { return QColor(0x00, 0x00, 0x80); }      // navy
    static QColor reminderEndColour() { return QColor(0xFF, 0xFF, 0x00); }  // yellow

    // Beeps and shows "Advertencia: " + message for durationMs, replacing whatever is shown.
    void showWarning(const QString &message, int durationMs);
    // Beeps; shows "RECORDAR: " + message for durationMs only when nothing else is shown.
    void showReminder(const QString &message, int durationMs);
    // Shows the fetch text unless suppressed or the line is not idle.
    void showFetchText(bool suppressed = false);
    // Takes the fetch text away, only while it is shown.
    void clearFetchText();
    // Raw text, colours untouched (the error handler writes the database's message here).
    void showText(const QString &text);

    QString text() const { return text_; }
    QColor baseColour() const { return base_; }
    QColor gradientEndColour() const { return end_; }
    bool isTimerActive() const { return timer_.isActive(); }
    int timerInterval() const { return timer_.interval(); }
    // The idle base colour (the palette's button face) and the busy one.
    QColor idleColour() const { return idle_; }
    QColor busyColour() const { return busy_; }
    // How many times it has beeped.
    int beeps() const { return beeps_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void expire();
    void beep();
    void updateIdleColours();

    QString text_;
    QColor idle_;
    QColor busy_;
    QColor base_;
    QColor end_;
    db::ClockTimer timer_;
    int beeps_ = 0;
};

}  // namespace ui
