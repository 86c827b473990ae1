#include "platform/db/clock.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <climits>

namespace db {

namespace {

QDateTime &fixedMoment()
{
    static QDateTime moment;
    return moment;
}

// Every timer in existence; they live in the thread of the program's windows, as the clock's
// changes come from there.
QList<ClockTimer *> &timers()
{
    static QList<ClockTimer *> all;
    return all;
}

}  // namespace

QDate Clock::today() { return now().date(); }

QDateTime Clock::now()
{
    return fixedMoment().isValid() ? fixedMoment() : QDateTime::currentDateTime();
}

bool Clock::isFixed() { return fixedMoment().isValid(); }

void Clock::fix(const QDateTime &moment)
{
    QList<std::pair<ClockTimer *, qint64>> running;
    for (ClockTimer *t : std::as_const(timers()))
        if (t->isActive())
            running.append({t, t->remaining()});
    fixedMoment() = moment;
    for (const auto &[t, left] : running)
        t->follow(left);
}

void Clock::advance(qint64 ms)
{
    if (!isFixed() || ms < 0)
        return;
    const QDateTime target = fixedMoment().addMSecs(ms);
    // A timer started again from its own timeout fires again when its new time comes on the way;
    // one started again for no time at all waits for the next advance, so the walk always ends.
    QHash<ClockTimer *, QDateTime> firedAt;
    for (int fired = 0; fired < 1000000; ++fired) {
        ClockTimer *next = nullptr;
        for (ClockTimer *t : std::as_const(timers())) {
            if (!t->isActive() || t->due_ > target)
                continue;
            auto seen = firedAt.constFind(t);
            if (seen != firedAt.constEnd() && t->due_ <= *seen)
                continue;
            if (!next || t->due_ < next->due_)
                next = t;
        }
        if (!next)
            break;
        fixedMoment() = std::max(fixedMoment(), next->due_);
        firedAt.insert(next, fixedMoment());
        next->fire();
        if (!isFixed())
            return;   // a timeout went back to the system clock
    }
    fixedMoment() = target;
}

ClockTimer::ClockTimer(QObject *parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ClockTimer::fire);
    timers().append(this);
}

ClockTimer::~ClockTimer() { timers().removeOne(this); }

void ClockTimer::start(int ms)
{
    interval_ = std::max(0, ms);
    active_ = true;
    follow(interval_);
}

void ClockTimer::stop()
{
    active_ = false;
    timer_.stop();
}

qint64 ClockTimer::remaining() const
{
    if (!active_)
        return 0;
    if (Clock::isFixed())
        return std::max<qint64>(0, Clock::now().msecsTo(due_));
    return std::max(0, timer_.remainingTime());
}

void ClockTimer::follow(qint64 left)
{
    if (Clock::isFixed()) {
        timer_.stop();
        due_ = Clock::now().addMSecs(left);
    } else {
        due_ = QDateTime();
        timer_.start(int(std::min<qint64>(left, INT_MAX)));
    }
}

void ClockTimer::fire()
{
    active_ = false;
    timer_.stop();
    emit timeout();
}

}  // namespace db
