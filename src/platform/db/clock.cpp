#include "platform/db/clock.h"

namespace db {

namespace {
QDateTime &fixedMoment()
{
    static QDateTime moment;
    return moment;
}
}  // namespace

QDate Clock::today() { return now().date(); }

QDateTime Clock::now()
{
    return fixedMoment().isValid() ? fixedMoment() : QDateTime::currentDateTime();
}

void Clock::fix(const QDateTime &moment) { fixedMoment() = moment; }

}  // namespace db
