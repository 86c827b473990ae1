#pragma once

// The program's date box: a QDateEdit shown as "yyyy/MM/dd" with its calendar popup, typed as text.
//
// QDateEdit types into one section at a time and moves between sections by itself, so "2026/12/01"
// typed over a selected year lands as 2026/02/12. Here the first character typed (a digit or one of
// "/", "-", ".") starts a new text that the clerk writes whole; the text is read when the clerk
// presses Enter or Tab, or leaves the box, by ui::parseTypedDate below. A text that is no date (or is
// outside the box's range) is refused with a Spanish message, the date before it comes back and the
// cursor stays in the box. Esc on a screen closes it as everywhere, nothing typed being read; in a
// box outside a screen it puts the date before back. The arrows,
// the wheel and the calendar keep working on the date shown.
//
//     auto *fecha = new ui::DateBox(db::Clock::today(), this);   // yyyy/MM/dd, calendar popup
//     fecha->setObjectName("EdFecha");
//     connect(fecha, &QDateEdit::editingFinished, this, [this] { ... fecha->date() ... });

#include <QDate>
#include <QDateEdit>
#include <QString>

#include <optional>

class QFocusEvent;
class QKeyEvent;

namespace ui {

// The date a clerk meant by `text` (see docs/architecture.md, "The date box"), or nothing with the
// reason in *why. `today` gives the year (and month) a partial date leaves out.
//   "2026/12/01", "2026-12-01", "2026.12.01"  year, month, day (as the box shows)
//   "01/12/2026", "1-12-2026"                 day, month, year (four digits last)
//   "20261201"                                year, month, day; "01122026" day, month, year
//   "1/12"                                    day and month of today's year
//   "5"                                       day of today's month
// A two-digit year, a year first with no day, and any other shape are refused.
std::optional<QDate> parseTypedDate(const QString &text, const QDate &today, QString *why = nullptr);

class DateBox : public QDateEdit {
    Q_OBJECT

public:
    explicit DateBox(QWidget *parent = nullptr);   // 2000/01/01, as QDateEdit
    DateBox(const QDate &date, QWidget *parent = nullptr);

    // True while the clerk is writing a text not yet read.
    bool isTyping() const { return typing_; }
    // Reads the text being typed: true when there was none or it gave a date (now shown); false after
    // the message that refused it.
    bool commitTyped();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Tab and Shift+Tab leave the box: the date is one text, not three sections.
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    void showTyped();
    void stopTyping();

    bool typing_ = false;
    QString typed_;
};

}   // namespace ui
