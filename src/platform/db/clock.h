#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTimer>

namespace db {

// The program's one clock for "today" and "now". Tests fix it; the program reads the system's.
class Clock {
public:
    static QDate today();
    static QDateTime now();
    // An invalid moment returns to the system clock. Either way the running ClockTimers keep the
    // time they still had to run.
    static void fix(const QDateTime &moment);
    static bool isFixed();
    // Moves a fixed clock `ms` forward, stopping at each ClockTimer that falls due on the way (in the
    // order they fall due) to fire it. The system clock is not moved.
    static void advance(qint64 ms);
};

// A single-shot timer that counts on the program's clock. With the system clock it is a QTimer; with
// a fixed clock it fires only when the clock is advanced past its time, so a test decides when a
// warning is over instead of waiting for it.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(QObject *parent = nullptr);
    ~ClockTimer() override;

    void start(int ms);
    void stop();
    bool isActive() const { return active_; }
    int interval() const { return interval_; }
    qint64 remaining() const;   // milliseconds before it fires, 0 when it is not running

signals:
    void timeout();

private:
    friend class Clock;
    void follow(qint64 left);   // runs `left` more milliseconds on the clock as it is now
    void fire();

    QTimer timer_;
    QDateTime due_;   // on the fixed clock
    int interval_ = 0;
    bool active_ = false;
};

}  // namespace db
