// The shared date box typed as a clerk types: whole texts read on Enter, Tab or leaving the box,
// never another date than the one meant.

#include "platform/db/clock.h"
#include "platform/ui/datebox.h"
#include "platform/ui/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest/QTest>

namespace {

// The clock is held on this day, and short texts are completed from it: "1/12" takes the year
// 2026, "7" takes December 2026.
const QDate kToday(2026, 12, 12);
// Lies in another month than kToday, so "7" landing on 2026/12/07 and not 2026/11/07 shows that
// the month comes from the clock, not from the date in the box.
const QDate kBefore(2026, 11, 20);

// Puts the box beside a plain line edit in an active window and catches its messages in a
// recorder, so a refusal can be checked without a modal box stopping the test.
class DateBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the box is built, so that nothing in a test depends on the day it runs.
        db::Clock::fix(QDateTime(kToday, QTime(9, 30)));
        auto *l = new QVBoxLayout(&window);
        box = new ui::DateBox(kBefore, &window);
        next = new QLineEdit(&window);
        l->addWidget(box);
        l->addWidget(next);
        window.show();
        // Focus needs an active window; without one hasFocus() stays false and the checks on where
        // the cursor is would fail.
        QApplication::setActiveWindow(&window);
        box->setFocus();
        QApplication::processEvents();
    }
    // The fixed time is static state of the clock and would otherwise outlast the fixture.
    void TearDown() override { db::Clock::fix({}); }

    // The box starts on kBefore with its first section selected, as after Tab into it.
    void type(const QString &text)
    {
        // Undoes what the case before left in the box; the recorder is emptied below, after the
        // focus has moved, so messages() tells of this text alone.
        box->setDate(kBefore);
        box->setFocus();
        box->setSelectedSection(QDateTimeEdit::YearSection);
        dialogs.clear();
        QTest::keyClicks(box, text);
    }
    QStringList messages() const
    {
        QStringList m;
        for (const auto &c : dialogs.calls())
            m << c.text;
        return m;
    }

    // Declared before the installer and the window: members go in reverse order, so the recorder
    // outlives the box and is uninstalled before it is destroyed.
    ui::RecordingDialogs dialogs;
    ui::ScopedDialogs installed{dialogs};
    QWidget window;
    ui::DateBox *box = nullptr;
    QLineEdit *next = nullptr;
};

struct Caso {
    const char *typed;
    QDate date;   // invalid: refused, the date before stays
    const char *why;
};

// Eight digits fit one reading at most here: "20261125" day first would have month 26, "01122026"
// year first would have month 20, and "20261301" fails both ways, with month 13 or 26.
const Caso casos[] = {
    {"2026/12/01", QDate(2026, 12, 1), "as shown"},
    {"2026/11/05", QDate(2026, 11, 5), "as shown, a day below ten"},
    {"2027/02/10", QDate(2027, 2, 10), "as shown, another year"},
    {"2026-12-01", QDate(2026, 12, 1), "dashes"},
    {"2026.12.1", QDate(2026, 12, 1), "dots, one-digit day"},
    {"20261125", QDate(2026, 11, 25), "eight digits, year first"},
    {"01122026", QDate(2026, 12, 1), "eight digits, day first"},
    {"01/12/2026", QDate(2026, 12, 1), "day, month, year"},
    {"5-1-2027", QDate(2027, 1, 5), "day, month, year with dashes and single digits"},
    {"1/12", QDate(2026, 12, 1), "day and month of this year"},
    {"25/3", QDate(2026, 3, 25), "day and month of this year, back in the year"},
    {"7", QDate(2026, 12, 7), "day of this month"},
    {"2026/02/30", QDate(), "no such day"},
    {"2026/13/01", QDate(), "no such month"},
    {"20261301", QDate(), "eight digits, no such month"},
    {"1/12/26", QDate(), "two-digit year"},
    {"261201", QDate(), "six digits"},
    {"2026/12", QDate(), "year and month without a day"},
    {"12/2026", QDate(), "month and year without a day"},
    {"2026//01", QDate(), "a missing number"},
    {"32", QDate(), "no such day of this month"},
};

TEST_F(DateBoxTest, TypedTextsLandOnTheDateMeantOrAreRefusedWithAMessage)
{
    for (const Caso &c : casos) {
        // Enter by itself moves no focus and Tab does, so both ways of ending the text are tried
        // on every row.
        for (const auto key : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(c.typed) + " — " + c.why + (key == Qt::Key_Tab ? " (Tab)" : " (Enter)"));
            type(QString::fromLatin1(c.typed));
            EXPECT_TRUE(box->isTyping());
            EXPECT_EQ(box->date(), kBefore) << "nothing changes while the text is typed";
            QTest::keyClick(box, key);
            QApplication::processEvents();
            if (c.date.isValid()) {
                EXPECT_EQ(box->date(), c.date);
                EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
                // An accepted text is rewritten in the format shown, so "7" reads "2026/12/07"
                // afterwards.
                EXPECT_EQ(box->text(), c.date.toString(QStringLiteral("yyyy/MM/dd")));
            } else {
                EXPECT_EQ(box->date(), kBefore) << "a refused text never becomes another date";
                // Stops here when there is no message, since front() on an empty list is not
                // allowed.
                ASSERT_EQ(messages().size(), 1);
                EXPECT_TRUE(messages().front().startsWith(QStringLiteral("La fecha")) ||
                            messages().front().startsWith(QStringLiteral("A la fecha")))
                    << messages().front().toStdString();
                EXPECT_EQ(box->text(), QStringLiteral("2026/11/20"));
                EXPECT_TRUE(box->hasFocus()) << "the cursor stays in the box that refused the text";
            }
            EXPECT_FALSE(box->isTyping());
        }
    }
}

TEST_F(DateBoxTest, LeavingTheBoxReadsTheTextAndARefusalBringsTheCursorBack)
{
    type(QStringLiteral("2026/12/01"));
    next->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(box->date(), QDate(2026, 12, 1));
    EXPECT_TRUE(next->hasFocus());

    type(QStringLiteral("2026/02/30"));
    next->setFocus();
    QApplication::processEvents();
    // The second round handles events posted during the first, leaving room for the focus to come
    // back after the refusal.
    QApplication::processEvents();
    EXPECT_EQ(box->date(), kBefore);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(box->hasFocus());
}

TEST_F(DateBoxTest, EscBackspaceAndTheArrowsWhileTyping)
{
    // Esc drops what was typed without a message.
    type(QStringLiteral("2027/0"));
    // The text is unfinished, and reading it would bring a refusal; no message shows that it was
    // dropped unread.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isTyping());
    EXPECT_EQ(box->date(), kBefore);
    EXPECT_EQ(box->text(), QStringLiteral("2026/11/20"));
    EXPECT_TRUE(messages().isEmpty());

    // Backspace corrects the text being typed.
    type(QStringLiteral("2026/12/09"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("8"));
    EXPECT_EQ(box->text(), QStringLiteral("2026/12/08"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->date(), QDate(2026, 12, 8));

    // Backspace on the date shown starts from its text.
    box->setDate(kBefore);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("2026/11/2"));
    QTest::keyClicks(box, QStringLiteral("8"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->date(), QDate(2026, 11, 28));

    // Letters never reach the box; the arrows still step the date shown.
    type(QStringLiteral("x"));
    EXPECT_FALSE(box->isTyping());
    EXPECT_EQ(box->text(), QStringLiteral("2026/11/20"));
    // type() leaves the year selected, where Up would step to 2027; the day must be selected for
    // 20 to become 21.
    box->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->date(), QDate(2026, 11, 21));

    // A text longer than any date is not taken past ten characters.
    type(QStringLiteral("2026/12/011"));
    EXPECT_EQ(box->text(), QStringLiteral("2026/12/01"));
}

TEST_F(DateBoxTest, ADateOutsideTheBoxRangeIsRefused)
{
    // kBefore is inside this range, so type() can still set it; the text lies one day below the
    // minimum.
    box->setMinimumDate(QDate(2026, 1, 1));
    type(QStringLiteral("2025/12/31"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->date(), kBefore);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains(QStringLiteral("fuera de las permitidas"))) << messages().front().toStdString();
}

TEST_F(DateBoxTest, ShowsYearMonthDayWithItsCalendar)
{
    EXPECT_EQ(box->displayFormat(), QStringLiteral("yyyy/MM/dd"));
    EXPECT_TRUE(box->calendarPopup());
    EXPECT_EQ(ui::DateBox().date(), QDate(2000, 1, 1));
}

}   // namespace

namespace {

// A read-only box (a stored document's date in its consultation) keeps its date whatever is typed,
// and Tab still leaves it.
TEST_F(DateBoxTest, AReadOnlyBoxKeepsItsDateWhateverIsTyped)
{
    box->setReadOnly(true);
    // An editable box would take three of these texts, so it is the read-only state that stops
    // them; "hoy" adds plain letters.
    for (const char *texto : {"1", "20261201", "hoy", "31/12/2026"}) {
        type(QString::fromLatin1(texto));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->date(), kBefore) << texto;
        EXPECT_EQ(box->text(), kBefore.toString(box->displayFormat())) << texto;
    }
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
}

}  // namespace
