#pragma once

#include <QDate>
#include <QDateTime>

namespace db {

// The program's one clock for "today" and "now". Tests fix it; the program reads the system's.
class Clock {
public:
    static QDate today();
    static QDateTime now();
    static void fix(const QDateTime &moment);   // an invalid moment returns to the system clock
};

}  // namespace db
