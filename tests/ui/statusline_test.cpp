/*
 * Puts messages on one status line widget and checks its text, the two ends of its gradient, its
 * timer and its beep count after each step. The fixture fixes the clock and shows the line, a test
 * then calls the line and moves the clock by hand, and teardown takes the fixed time away. What a
 * call may do depends on what is already on show and on the base colour. A warning leaves its red
 * base behind when it expires, and that leftover stops the fetch text but not a reminder.
 */
#include "platform/db/clock.h"
#include "platform/ui/statusline.h"
#include "ui/printing.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

namespace {

const QColor red(0xFF, 0, 0), maroon(0x80, 0, 0), navy(0, 0, 0x80), yellow(0xFF, 0xFF, 0);

// The line's display time runs on the program's clock, fixed here: time passes only when a test
// advances it, so nothing depends on how fast the machine is.
class StatusLineTest : public ::testing::Test {
protected:
    // The line is a member, built before this runs, so only what it does from here on sees the
    // fixed time.
    void SetUp() override
    {
        db::Clock::fix(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        line.resize(400, 22);
        line.show();
    }
    // The clock is shared by the whole process: a time left fixed here would reach the tests that
    // run afterwards.
    void TearDown() override { db::Clock::fix({}); }

    // Lets the display time run out.
    void expire()
    {
        // Moves the clock by the full interval, so it works at any point of the display time. The
        // ASSERT leaves only this helper, not the test that called it.
        db::Clock::advance(line.timerInterval());
        ASSERT_FALSE(line.isTimerActive());
    }

    ui::StatusLine line;
};

TEST_F(StatusLineTest, StartsIdle)
{
    EXPECT_EQ(line.text(), QString());
    EXPECT_EQ(line.baseColour(), line.idleColour());
    // The idle colour comes from the palette's Button role, not from a constant of its own.
    EXPECT_EQ(line.idleColour(), line.palette().color(QPalette::Button));
    EXPECT_EQ(line.gradientEndColour(), navy);
    EXPECT_NE(line.busyColour(), line.idleColour());
    EXPECT_FALSE(line.isTimerActive());
}

TEST_F(StatusLineTest, WarningIsRedToMaroonAndBeeps)
{
    line.showWarning("La factura no tiene detalle", 5000);
    EXPECT_EQ(line.text(), "Advertencia: La factura no tiene detalle");
    EXPECT_EQ(line.baseColour(), red);
    EXPECT_EQ(line.gradientEndColour(), maroon);
    EXPECT_TRUE(line.isTimerActive());
    EXPECT_EQ(line.timerInterval(), 5000);
    EXPECT_EQ(line.beeps(), 1);
}

TEST_F(StatusLineTest, ASecondWarningReplacesTheFirstAndRestartsTheTimer)
{
    line.showWarning("primera", 150);
    db::Clock::advance(100);
    EXPECT_EQ(line.text(), "Advertencia: primera");
    // The second warning starts at 100 ms and so ends at 250, not at the first one's 150. The
    // steps below stop at 200, 249 and 250.
    line.showWarning("segunda", 150);
    EXPECT_EQ(line.text(), "Advertencia: segunda");
    EXPECT_EQ(line.beeps(), 2);
    // Past the first warning's time, the second one is still on show, up to the last millisecond
    // of its own time.
    db::Clock::advance(100);
    EXPECT_EQ(line.text(), "Advertencia: segunda");
    EXPECT_TRUE(line.isTimerActive());
    db::Clock::advance(49);
    EXPECT_EQ(line.text(), "Advertencia: segunda");
    db::Clock::advance(1);
    EXPECT_EQ(line.text(), QString());
    EXPECT_FALSE(line.isTimerActive());
}

TEST_F(StatusLineTest, ExpiryResetsTheGradientEndButNotTheBaseColour)
{
    line.showWarning("Existencia insuficiente", 20);
    expire();
    EXPECT_EQ(line.text(), QString());
    EXPECT_EQ(line.gradientEndColour(), navy);
    EXPECT_EQ(line.baseColour(), red);
    EXPECT_FALSE(line.isTimerActive());
}

TEST_F(StatusLineTest, ReminderShownOnlyWhenIdle)
{
    line.showReminder("Cierre de mes pendiente", 5000);
    EXPECT_EQ(line.text(), "RECORDAR: Cierre de mes pendiente");
    EXPECT_EQ(line.gradientEndColour(), yellow);
    // Unlike a warning, a reminder changes only the gradient's end and leaves the base alone.
    EXPECT_EQ(line.baseColour(), line.idleColour());
    EXPECT_TRUE(line.isTimerActive());
    EXPECT_EQ(line.beeps(), 1);

    // Another reminder while one is on show is dropped (it still beeps).
    line.showReminder("Otro", 5000);
    EXPECT_EQ(line.text(), "RECORDAR: Cierre de mes pendiente");
    EXPECT_EQ(line.beeps(), 2);

    // A warning replaces a reminder.
    line.showWarning("Precio en cero", 5000);
    EXPECT_EQ(line.text(), "Advertencia: Precio en cero");
    EXPECT_EQ(line.gradientEndColour(), maroon);
}

TEST_F(StatusLineTest, ReminderDuringAWarningIsDropped)
{
    line.showWarning("Precio en cero", 30);
    line.showReminder("Cierre de mes pendiente", 5000);
    EXPECT_EQ(line.text(), "Advertencia: Precio en cero");
    EXPECT_EQ(line.gradientEndColour(), maroon);
    // Still 30 and not 5000: the dropped reminder must not stretch the warning's time.
    EXPECT_EQ(line.timerInterval(), 30);

    // Once the warning is over the line is idle again for reminders, on its red base.
    expire();
    line.showReminder("Cierre de mes pendiente", 5000);
    EXPECT_EQ(line.text(), "RECORDAR: Cierre de mes pendiente");
    EXPECT_EQ(line.gradientEndColour(), yellow);
    EXPECT_EQ(line.baseColour(), red);
}

TEST_F(StatusLineTest, AReminderIsOverWhenItsTimeIs)
{
    line.showReminder("Cierre de mes pendiente", 4000);
    db::Clock::advance(3999);
    EXPECT_EQ(line.text(), "RECORDAR: Cierre de mes pendiente");
    db::Clock::advance(1);
    EXPECT_EQ(line.text(), QString());
    EXPECT_EQ(line.gradientEndColour(), navy);
    // The reminder never touched the base, so after it the line is fully idle, which is not so
    // after a warning.
    EXPECT_EQ(line.baseColour(), line.idleColour());

    // Idle again: the next reminder shows.
    line.showReminder("Pagar servicios", 4000);
    EXPECT_EQ(line.text(), "RECORDAR: Pagar servicios");
}

TEST_F(StatusLineTest, FetchTextOnlyWhenIdleAndNotSuppressed)
{
    // True suppresses the text: neither the words nor the busy base appear.
    line.showFetchText(true);
    EXPECT_EQ(line.text(), QString());
    EXPECT_EQ(line.baseColour(), line.idleColour());

    line.showFetchText(false);
    EXPECT_EQ(line.text(), "Solicitando información. Espere un momento...");
    EXPECT_EQ(line.baseColour(), line.busyColour());

    // The busy base is what marks fetch text as on show, and clearing puts both text and base
    // back.
    line.clearFetchText();
    EXPECT_EQ(line.text(), QString());
    EXPECT_EQ(line.baseColour(), line.idleColour());
}

TEST_F(StatusLineTest, FetchTextNotOverAWarningNorItsLeftOverBase)
{
    line.showWarning("Precio en cero", 20);
    line.showFetchText(false);
    EXPECT_EQ(line.text(), "Advertencia: Precio en cero");
    EXPECT_EQ(line.baseColour(), red);

    // The base stays red after the warning, so no fetch text until the base is idle again.
    expire();
    line.showFetchText(false);
    EXPECT_EQ(line.text(), QString());
    EXPECT_EQ(line.baseColour(), red);
}

TEST_F(StatusLineTest, ClearFetchTextOnlyFromBusy)
{
    line.showWarning("Precio en cero", 5000);
    line.clearFetchText();
    EXPECT_EQ(line.text(), "Advertencia: Precio en cero");
    EXPECT_EQ(line.baseColour(), red);

    // A second line, because the first is busy with its warning. Its raw text sits on the idle
    // base, so clearing fetch text must leave the error readable.
    ui::StatusLine idle;
    idle.showText("Error de conexión");
    idle.clearFetchText();
    EXPECT_EQ(idle.text(), "Error de conexión");
}

TEST_F(StatusLineTest, RawTextKeepsTheColours)
{
    line.showText("lock conflict on no wait transaction");
    EXPECT_EQ(line.text(), "lock conflict on no wait transaction");
    EXPECT_EQ(line.baseColour(), line.idleColour());
    EXPECT_EQ(line.gradientEndColour(), navy);
    // No timer runs for raw text, so no display time will remove it.
    EXPECT_FALSE(line.isTimerActive());
    EXPECT_EQ(line.beeps(), 0);
}

TEST_F(StatusLineTest, PaintsTheGradient)
{
    // Renders the widget and reads its bottom row. Fraction 0 is the first column and 1 the last,
    // so only the exact end colours are compared, never a blended one.
    auto pixelAt = [this](double fraction) {
        const QImage image = line.grab().toImage();
        return image.pixelColor(int((image.width() - 1) * fraction), image.height() - 1);
    };
    // Idle: white to navy.
    EXPECT_EQ(pixelAt(0), QColor(Qt::white));
    // The idle left end is compared with white, not with idleColour(); under a warning the left
    // end is the red base itself.
    EXPECT_EQ(pixelAt(1), navy);
    line.showWarning("x", 5000);
    EXPECT_EQ(pixelAt(0), red);
    EXPECT_EQ(pixelAt(1), maroon);
}

}  // namespace
