// The program's clock and the timers that count on it: fixed, time passes only when it is advanced;
// free, a timer runs on the system's time.

#include "platform/db/clock.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The half past nine start matters to the day change below: fifteen hours later it is 00:30 on the
// 13th.
const QDateTime kMoment(QDate(2026, 12, 12), QTime(9, 30));

class ClockTest : public ::testing::Test {
protected:
    // The clock is static and so shared by all the tests. A null QDateTime frees it, and gtest
    // runs TearDown after a failed assertion too, so a fixed moment does not leak into the next
    // test.
    void TearDown() override { db::Clock::fix({}); }
};

TEST_F(ClockTest, AFixedClockMovesOnlyWhenAdvanced)
{
    db::Clock::fix(kMoment);
    EXPECT_TRUE(db::Clock::isFixed());
    EXPECT_EQ(db::Clock::now(), kMoment);
    EXPECT_EQ(db::Clock::today(), QDate(2026, 12, 12));
    // The step is in milliseconds, 54,000,000 of them, and crosses midnight so that today() has to
    // follow now().
    db::Clock::advance(15 * 60 * 60 * 1000);
    EXPECT_EQ(db::Clock::now(), kMoment.addSecs(15 * 60 * 60));
    EXPECT_EQ(db::Clock::today(), QDate(2026, 12, 13));
    db::Clock::fix({});
    EXPECT_FALSE(db::Clock::isFixed());
    db::Clock::advance(60000);   // the system clock is not moved
    // The two readings are taken at slightly different moments, hence the tolerance. It stays well
    // under the 60,000 ms just asked for, so a clock that had moved would fail here.
    EXPECT_LE(qAbs(db::Clock::now().msecsTo(QDateTime::currentDateTime())), 5000);
}

TEST_F(ClockTest, ATimerOnAFixedClockFiresWhenItsTimeIsReached)
{
    db::Clock::fix(kMoment);
    db::ClockTimer timer;
    QSignalSpy fired(&timer, &db::ClockTimer::timeout);
    timer.start(300);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 300);
    EXPECT_EQ(timer.remaining(), 300);
    // One millisecond short of the 300: the timer must not fire early.
    db::Clock::advance(299);
    EXPECT_EQ(fired.count(), 0);
    EXPECT_EQ(timer.remaining(), 1);
    db::Clock::advance(1);
    EXPECT_EQ(fired.count(), 1);
    EXPECT_FALSE(timer.isActive());
    db::Clock::advance(1000);
    EXPECT_EQ(fired.count(), 1) << "a single shot";

    timer.start(100);
    timer.stop();
    db::Clock::advance(1000);
    EXPECT_EQ(fired.count(), 1) << "stopped before its time";
}

TEST_F(ClockTest, TimersFireInTheOrderTheyFallDueAndSeeTheirOwnMoment)
{
    db::Clock::fix(kMoment);
    db::ClockTimer a, b, c;
    QList<QPair<char, QDateTime>> order;
    QObject::connect(&a, &db::ClockTimer::timeout, [&] { order.append({'a', db::Clock::now()}); });
    // Started for 100 and then for 200 each time, b falls due at 100, 300 and 500; its next turn,
    // 700, lies beyond the advance of 600.
    QObject::connect(&b, &db::ClockTimer::timeout, [&] {
        order.append({'b', db::Clock::now()});
        b.start(200);   // again, from its own timeout
    });
    QObject::connect(&c, &db::ClockTimer::timeout, [&] { order.append({'c', db::Clock::now()}); });
    a.start(450);
    b.start(100);
    c.start(2000);
    // One advance passes through every due time on the way, so each handler reads its own moment
    // from now() and not the final 600.
    db::Clock::advance(600);
    ASSERT_EQ(order.size(), 4);
    EXPECT_EQ(order[0], qMakePair('b', kMoment.addMSecs(100)));
    EXPECT_EQ(order[1], qMakePair('b', kMoment.addMSecs(300)));
    EXPECT_EQ(order[2], qMakePair('a', kMoment.addMSecs(450)));
    EXPECT_EQ(order[3], qMakePair('b', kMoment.addMSecs(500)));
    EXPECT_EQ(db::Clock::now(), kMoment.addMSecs(600));
    EXPECT_TRUE(c.isActive());
    EXPECT_EQ(c.remaining(), 1400);
}

// If a restart for zero were served within the same advance, this handler would keep that advance
// from ever ending.
TEST_F(ClockTest, ATimerStartedAgainForNoTimeWaitsForTheNextAdvance)
{
    db::Clock::fix(kMoment);
    db::ClockTimer timer;
    int fired = 0;
    QObject::connect(&timer, &db::ClockTimer::timeout, [&] {
        ++fired;
        timer.start(0);
    });
    timer.start(10);
    db::Clock::advance(10);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(timer.isActive());
    db::Clock::advance(0);
    EXPECT_EQ(fired, 2);
}

TEST_F(ClockTest, OnTheSystemClockATimerRunsByItself)
{
    db::ClockTimer timer;
    QSignalSpy fired(&timer, &db::ClockTimer::timeout);
    timer.start(1);
    // wait() runs an event loop, which the system timer needs in order to fire. It returns at the
    // signal; 5000 is just the limit.
    EXPECT_TRUE(fired.wait(5000));
    EXPECT_FALSE(timer.isActive());
}

TEST_F(ClockTest, SwitchingClocksKeepsTheTimeLeft)
{
    // Started on the system clock, then the clock is fixed: it still has its time to run, now on
    // the fixed clock.
    db::ClockTimer timer;
    QSignalSpy fired(&timer, &db::ClockTimer::timeout);
    timer.start(60000);
    db::Clock::fix(kMoment);
    EXPECT_TRUE(timer.isActive());
    EXPECT_GT(timer.remaining(), 50000);
    // The time left is read back, not taken as 60000, because some real time may have passed
    // before the clock was fixed.
    db::Clock::advance(timer.remaining() - 1);
    EXPECT_EQ(fired.count(), 0);
    db::Clock::advance(1);
    EXPECT_EQ(fired.count(), 1);

    // Started on the fixed clock and freed: it runs out on the system clock.
    timer.start(400);
    db::Clock::advance(399);
    db::Clock::fix({});
    EXPECT_TRUE(timer.isActive());
    // At most 1 of the 400 is left, and real time may already have used it up.
    EXPECT_LE(timer.remaining(), 1);
    EXPECT_TRUE(fired.wait(5000));
    EXPECT_EQ(fired.count(), 2);
}

}  // namespace
