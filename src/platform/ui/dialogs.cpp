/*
 * Holds the dialog implementation in use and the rules for filters, captions and buttons.
 * dialogs() returns the object given to setDialogs, or a QtDialogs built on first use while none
 * is set. The installed object is not owned, so it must be replaced before it is destroyed. A
 * separate counter adds up the messages reported through noteMessage.
 */
#include "platform/ui/dialogs.h"

#include <QGuiApplication>

namespace ui {

namespace {
Dialogs *installed = nullptr;
}

QString answerName(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QStringLiteral("Ok");
    case Answer::Cancel: return QStringLiteral("Cancel");
    case Answer::Yes: return QStringLiteral("Yes");
    case Answer::No: return QStringLiteral("No");
    }
    return QStringLiteral("?");
}

Dialogs::~Dialogs() = default;

QStringList Dialogs::filterList(const QString &filter)
{
    QStringList list;
    const QStringList entries = filter.split(QStringLiteral(";;"));
    for (const QString &entry : entries) {
        const QString type = entry.trimmed();
        if (!type.isEmpty())
            list << type;
    }
    return list;
}

int Dialogs::filterIndex(const QString &filter, const QString &selectedFilter)
{
    const QString wanted = selectedFilter.trimmed();
    if (wanted.isEmpty())
        return -1;
    // filterList drops blank entries before positions are counted: in "A;;;;B", B is at 1, not 2.
    return int(filterList(filter).indexOf(wanted));
}

QString Dialogs::captionOr(const QString &caption)
{
    if (!caption.isEmpty())
        return caption;
    // applicationDisplayName falls back to applicationName when the program has not set it.
    return QGuiApplication::applicationDisplayName();
}

Answer Dialogs::defaultButtonOf(Answers buttons, Answer wanted)
{
    if (!buttons)
        return Answer::Ok;
    if (buttons.testFlag(wanted))
        return wanted;
    for (Answer a : {Answer::Ok, Answer::Yes, Answer::No, Answer::Cancel})
        if (buttons.testFlag(a))
            return a;
    return Answer::Ok;
}

Answer Dialogs::escapeButtonOf(Answers buttons)
{
    if (buttons.testFlag(Answer::Cancel))
        return Answer::Cancel;
    if (buttons.testFlag(Answer::No))
        return Answer::No;
    // With neither Cancel nor No offered, Ok | Yes answers Ok and Yes alone answers Yes.
    return defaultButtonOf(buttons, Answer::Ok);
}

namespace {
int messages = 0;
}

int messagesShown() { return messages; }

void Dialogs::noteMessage() { ++messages; }

Dialogs &dialogs()
{
    if (installed)
        return *installed;
    static QtDialogs qt;
    return qt;
}

Dialogs *setDialogs(Dialogs *dialogs)
{
    Dialogs *previous = installed;
    installed = dialogs;
    return previous;
}

}  // namespace ui
