#pragma once

// The automatic item code of a classification scheme (INVENTARIO/ARTICULOS "CODIFICAR CON NUMERACION
// CONSECUTIVA": FAMILIA, GRUPO, SUBGRUPO, MARCA, GRUPO-MARCA): the classification's codes followed by
// a running number of `ancho` digits, one past the highest code of the items of that classification.
// Shared by the new-item card and the inventory import.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace codificacion {

// Runs a select with bound values in the caller's transaction and answers the first column of its
// first row (null when there is none).
using Consulta = std::function<QVariant(const QString &sql, const QVariantList &valores)>;

struct Propuesta {
    QString codigo;
    // The highest code of the compared items does not end in a number: the caller shows "No se puede
    // usar la opción de codificación automática por usar códigos alfanuméricos" and the code ends in
    // zeros.
    bool alfanumerico = false;
};

// Whether the scheme numbers inside a classification.
bool por_clasificacion(const QString &esquema);

// The last `ancho` characters of `codigo` as a number; false when they are not all digits.
bool numero_final(const QString &codigo, int ancho, qint64 &numero);

// The code proposed for the classification given (unused codes empty). An empty classification code
// compares with items that have none. Codes beginning with "." never count, and a proposed code that
// an item already has (a code that only looks like the numbering's) moves on to the next free one.
// `prefijo_del_mayor`: under SUBGRUPO the prefix is taken from the highest code found (the card's
// way) instead of the family, group and subgroup codes.
Propuesta proponga(const Consulta &consulta, const QString &esquema, int ancho, const QString &familia,
                   const QString &grupo, const QString &subgrupo, const QString &marca, bool prefijo_del_mayor = false);

}  // namespace codificacion
