#pragma once

// Taking a value handed from one screen to another.
//
// A screen that opens another writes the value into a public field of a data module (the item
// searched, the id of the document to show, the NIT a picker chose, ...); the screen that receives
// it reads the field once and leaves it empty, so that the next screen opened does not see it again.
//
//   tome(ranura)        the value, the field left default-constructed (an empty text, 0, false, ...)
//   tome_texto(ranura)  the text without surrounding blanks, the field left empty
//   tome_id(ranura)     the text as a number (0 when empty or not a number), the field left empty

#include <QString>

#include <utility>

template <typename T>
T tome(T &ranura)
{
    return std::exchange(ranura, T{});
}

inline QString tome_texto(QString &ranura)
{
    return tome(ranura).trimmed();
}

inline qint64 tome_id(QString &ranura)
{
    return tome(ranura).trimmed().toLongLong();
}
