/*
 * Overloads of gtest's PrintTo hook, found by argument-dependent lookup because they share the
 * global namespace with the Qt types.
 */
#pragma once

// Readable gtest output for Qt values.

#include <QColor>
#include <QDate>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{';
    // The comma goes before each element but the first, so an empty list prints {}.
    for (int i = 0; i < l.size(); ++i)
        *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
    *os << '}';
}

inline void PrintTo(const QDate &d, std::ostream *os) { *os << d.toString(Qt::ISODate).toStdString(); }

inline void PrintTo(const QVariant &v, std::ostream *os)
{
    // A valid variant shows its type first, so int(1) and QString(1) read differently.
    if (!v.isValid())
        *os << "NULL";
    else
        *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}

// name() leaves out the alpha, so colours differing only in opacity print alike.
inline void PrintTo(const QColor &c, std::ostream *os) { *os << c.name().toStdString(); }

inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

inline void PrintTo(const QPoint &p, std::ostream *os) { *os << "QPoint(" << p.x() << ", " << p.y() << ")"; }
