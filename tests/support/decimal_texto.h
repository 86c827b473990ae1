#pragma once

// Exact numbers in the tests: how a failed expectation prints one, and one written as text.

#include "platform/db/decimal.h"

#include <QString>

#include <ostream>

inline void PrintTo(const db::Decimal &d, std::ostream *os) { *os << d.toPlainString().toStdString(); }

// A decimal written as text ("2500000", "0.7").
inline db::Decimal dec(const char *texto) { return *db::Decimal::parse(QString::fromLatin1(texto)); }
