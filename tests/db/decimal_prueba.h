#pragma once

// What the Decimal tests share: failures show the number, not its bytes, and numbers are written
// as text.

#include "platform/db/decimal.h"

#include <ostream>
#include <stdexcept>
#include <string>

namespace db {
inline void PrintTo(const Decimal &d, std::ostream *os) { *os << d.toString().toStdString(); }
}  // namespace db

inline db::Decimal dec(const char *text)
{
    const auto d = db::Decimal::parse(QString::fromLatin1(text));
    if (!d)
        throw std::invalid_argument(std::string("not a test number: ") + text);
    return *d;
}
