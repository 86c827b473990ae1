/*
 * Lets a date be typed freely in several shapes instead of section by section. While typing_ is
 * set, keyPressEvent gathers the characters in typed_ and showTyped displays them, with the date
 * itself unchanged. Enter, another key, Tab or loss of focus calls commitTyped, which has
 * parseTypedDate read the text and then either sets the date or warns and restores the old one.
 * Both ways end in stopTyping, which puts the text back in step with the date.
 */
#include "platform/ui/datebox.h"

#include "platform/db/clock.h"
#include "platform/ui/dialogs.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QVariant>

namespace ui {

namespace {

// Used for display and for the text stopTyping writes. Backspace starts typing from that text, so
// parseTypedDate must be able to read this format.
const QString kFormat = QStringLiteral("yyyy/MM/dd");
constexpr qsizetype kLongestText = 10;   // "2026/12/01", "01-12-2026"

bool isDateCharacter(QChar c)
{
    return c.isDigit() || c == u'/' || c == u'-' || c == u'.';
}

// Lets each failure be a single return statement. why may be null when the caller wants no
// message.
std::optional<QDate> refuse(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return std::nullopt;
}

// The date of the three numbers, or the message that there is none.
std::optional<QDate> dateOf(int year, int month, int day, const QString &typed, QString *why)
{
    // Tested before the QDate is built so that a wrong month gets its own message; 2026/02/30
    // passes here and fails below on the day.
    if (month < 1 || month > 12)
        return refuse(why, QStringLiteral("La fecha «%1» no es válida: el mes va de 1 a 12.").arg(typed));
    const QDate date(year, month, day);
    if (!date.isValid())
        return refuse(why, QStringLiteral("La fecha «%1» no existe: el mes %2 de %3 no tiene el día %4.")
                               .arg(typed)
                               .arg(month)
                               .arg(year)
                               .arg(day));
    return date;
}

// Appended to most refusals, so its examples must stay in step with the shapes parseTypedDate
// accepts.
const QString kShapes = QStringLiteral("Escriba la fecha como año/mes/día (2026/12/01), día/mes/año (01/12/2026), "
                                       "día/mes del año en curso (1/12) o con solo dígitos (20261201).");

}   // namespace

// Tries the shapes by the number of parts between separators: one, two or three. today supplies
// whatever the text leaves out, and dateOf has the last word on each reading.
std::optional<QDate> parseTypedDate(const QString &text, const QDate &today, QString *why)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return refuse(why, QStringLiteral("Escriba la fecha.\n") + kShapes);
    for (QChar c : typed)
        if (!isDateCharacter(c))
            return refuse(why, QStringLiteral("La fecha «%1» solo puede tener dígitos y los separadores / - .\n")
                                   .arg(typed) + kShapes);

    // Each separator counts alike and they may be mixed: 1/12-2026 gives three parts.
    static const QRegularExpression separators(QStringLiteral("[/.-]"));
    const QStringList parts = typed.split(separators);
    // Catches 1//12 and 1/, where split leaves an empty part.
    for (const QString &p : parts)
        if (p.isEmpty())
            return refuse(why, QStringLiteral("A la fecha «%1» le falta un número entre separadores.\n").arg(typed) +
                                   kShapes);

    if (parts.size() == 1) {
        const QString &d = parts.front();
        // With today at 2026/12/01, typing 5 gives 2026/12/05.
        if (d.size() <= 2)   // the day of this month
            return dateOf(today.year(), today.month(), d.toInt(), typed, why);
        if (d.size() == 8) {
            // Year first unless the first four digits cannot be a year and the last four can: the two
            // readings never both give a date (a year 19xx/20xx in the middle is no month).
            const int y = d.left(4).toInt(), m = d.mid(4, 2).toInt(), dd = d.right(2).toInt();
            // 20261201 has year 2026 and month 12, so it is read year first. 31122026 gives 3112
            // and month 20, so it falls to the other reading: day 31, month 12, year 2026.
            const bool yearFirst = y >= 1000 && m >= 1 && m <= 12;
            if (yearFirst)
                return dateOf(y, m, dd, typed, why);
            const int yLast = d.right(4).toInt();
            if (yLast >= 1000)
                return dateOf(yLast, d.mid(2, 2).toInt(), d.left(2).toInt(), typed, why);
            return dateOf(y, m, dd, typed, why);
        }
        return refuse(why, QStringLiteral("La fecha «%1» tiene %2 dígitos: con solo dígitos se escriben ocho "
                                          "(20261201) o el día del mes en curso (uno o dos).\n")
                               .arg(typed)
                               .arg(d.size()) +
                               kShapes);
    }
    if (parts.size() == 2) {
        // Refuses 2026/12, which has no day, rather than taking 2026 as a day.
        if (parts[0].size() > 2 || parts[1].size() > 2)
            return refuse(why, QStringLiteral("A la fecha «%1» le falta el día o el año.\n").arg(typed) + kShapes);
        // Day and month, as people write it here, of the current year.
        return dateOf(today.year(), parts[1].toInt(), parts[0].toInt(), typed, why);
    }
    if (parts.size() == 3) {
        const QString &a = parts[0], &b = parts[1], &c = parts[2];
        if (b.size() > 2)
            return refuse(why, QStringLiteral("La fecha «%1» no es válida: el mes va en medio, con uno o dos dígitos.\n")
                                   .arg(typed) + kShapes);
        // The four-digit end is the year, which settles the order of the other two. 01/12/26 has
        // no such end and is refused below.
        if (a.size() == 4 && c.size() <= 2)
            return dateOf(a.toInt(), b.toInt(), c.toInt(), typed, why);
        if (c.size() == 4 && a.size() <= 2)
            return dateOf(c.toInt(), b.toInt(), a.toInt(), typed, why);
        return refuse(why, QStringLiteral("La fecha «%1» no es válida: el año se escribe con cuatro dígitos, "
                                          "al principio o al final.\n")
                               .arg(typed) + kShapes);
    }
    // Reached with four parts or more, such as 1/2/3/4.
    return refuse(why, QStringLiteral("La fecha «%1» no es válida.\n").arg(typed) + kShapes);
}

// DateBox

DateBox::DateBox(QWidget *parent) : DateBox(QDate(2000, 1, 1), parent) {}

DateBox::DateBox(const QDate &date, QWidget *parent) : QDateEdit(date, parent)
{
    setDisplayFormat(kFormat);
    setCalendarPopup(true);
    // A date chosen in the calendar or stepped with the arrows ends what was being typed.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (typing_)
            stopTyping();
    });
}

void DateBox::showTyped()
{
    QLineEdit *edit = lineEdit();
    // setText would otherwise signal the spin box, which would try to interpret the text.
    const QSignalBlocker quiet(edit);   // the spin box must not read a half-written text
    edit->setText(typed_);
    edit->setCursorPosition(int(typed_.size()));
}

// Drops the typed text and shows the current date again, so it serves both to cancel and to finish
// a commit.
void DateBox::stopTyping()
{
    typing_ = false;
    typed_.clear();
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(date().toString(kFormat));
}

// True when nothing was being typed or the date was accepted. On false the warning has been shown,
// typing has ended and the box is back at its previous date.
bool DateBox::commitTyped()
{
    if (!typing_)
        return true;
    QString why;
    const std::optional<QDate> date = parseTypedDate(typed_, db::Clock::today(), &why);
    // A valid date can still lie outside the box's own limits; why then gets the message with
    // those limits.
    if (date && (*date < minimumDate() || *date > maximumDate())) {
        why = QStringLiteral("La fecha %1 está fuera de las permitidas aquí: de %2 a %3.")
                  .arg(date->toString(kFormat), minimumDate().toString(kFormat), maximumDate().toString(kFormat));
    } else if (date) {
        // Typing ends before setDate, so the dateChanged handler finds typing_ false and does
        // nothing, and validate is back to the normal rules.
        typing_ = false;
        typed_.clear();
        setDate(*date);
        stopTyping();   // the text shown is the date's even when it did not change
        return true;
    }
    // Must come before the warning: if the dialog takes the focus, focusOutEvent then finds
    // typing_ false and does not commit and warn a second time.
    stopTyping();
    dialogs().warning(why, QStringLiteral("Fecha"));
    return false;
}

QValidator::State DateBox::validate(QString &input, int &pos) const
{
    // Half-typed text such as 1/1 is neither rejected nor taken as final; commitTyped judges it.
    if (typing_)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void DateBox::fixup(QString &input) const
{
    if (!typing_)
        QDateEdit::fixup(input);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    // A read-only box shows its date: typing changes nothing (moving through it still works).
    if (isReadOnly()) {
        const QString text = event->text();
        if (text.size() == 1 && text.front().isPrint()) {
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
            event->accept();
            return;
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    // With Ctrl, Alt or Meta held, a key is not taken as date text.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString text = event->text();
    if (!held && text.size() == 1 && isDateCharacter(text.front())) {
        // The first character replaces the date shown instead of being inserted into it.
        if (!typing_) {
            typing_ = true;
            typed_.clear();
        }
        // Characters past the limit are swallowed without changing the text.
        if (typed_.size() < kLongestText)
            typed_ += text;
        showTyped();
        event->accept();
        return;
    }
    if (!held && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        if (!typing_) {   // correcting the date shown starts from its text
            typing_ = true;
            typed_ = lineEdit()->text();
        }
        // Both keys remove the last character: from 2026/12/01 the first press leaves 2026/12/0.
        // Emptying the text does not end typing, and committing it empty is refused.
        typed_.chop(1);
        showTyped();
        event->accept();
        return;
    }
    if (typing_) {
        switch (event->key()) {
        case Qt::Key_Escape:
            stopTyping();
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!commitTyped()) {
                selectAll();
                event->accept();
                return;
            }
            // Once accepted, Enter goes on to QDateEdit like any other key.
            break;
        default:
            // The typed text becomes the date before the key acts, so an arrow steps from the new
            // date and not the old one.
            if (!commitTyped()) {
                event->accept();
                return;
            }
            break;
        }
    } else if (!held && !text.isEmpty() && text.front().isPrint()) {
        event->accept();   // a letter has no place in a date
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool DateBox::focusNextPrevChild(bool next)
{
    if (typing_ && !commitTyped()) {
        selectAll();
        // Returning true tells Qt the Tab was handled, which keeps the focus here after a refusal.
        return true;
    }
    // Calls QWidget and not QDateEdit, whose version would move through year, month and day before
    // leaving the box.
    return QWidget::focusNextPrevChild(next);
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    if (typing_ && !commitTyped()) {
        // Back to the box that refused the text.
        QPointer<DateBox> self(this);
        // The focus is still moving during this event, so taking it back waits for the event loop.
        // By then the box may be hidden or gone, hence both tests.
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible()) {
                self->setFocus(Qt::OtherFocusReason);
                self->selectAll();
            }
        });
    }
    QDateEdit::focusOutEvent(event);
}

}   // namespace ui
