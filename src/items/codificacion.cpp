/*
 * Proposes the next item code within a classification. proponga() turns the scheme into a
 * null-aware filter and a prefix, asks the caller's query function for the highest matching code,
 * reads its final number and steps forward to a code no item has. The queries go through the
 * function passed in, and nothing is reserved or written here, so the proposal holds only until
 * another item takes it.
 */
#include "items/codificacion.h"

#include "shell/dm.h"

#include <QStringList>

namespace codificacion {

// The match is exact, including case. For another scheme proponga() returns an empty code without
// running a query.
bool por_clasificacion(const QString &esquema)
{
    static const QStringList e{QStringLiteral("MARCA"), QStringLiteral("GRUPO-MARCA"), QStringLiteral("FAMILIA"),
                               QStringLiteral("GRUPO"), QStringLiteral("SUBGRUPO")};
    return e.contains(esquema);
}

// A code shorter than `ancho` is read whole. Up to 18 digits fit in a qint64, so longer tails are
// refused instead of overflowing; digits outside ASCII are refused too. `numero` is left untouched
// on false.
bool numero_final(const QString &codigo, int ancho, qint64 &numero)
{
    const QString cola = codigo.right(ancho);
    if (cola.isEmpty() || cola.size() > 18)
        return false;
    for (const QChar c : cola)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    numero = cola.toLongLong();
    return true;
}

Propuesta proponga(const Consulta &consulta, const QString &esquema, int ancho, const QString &familia,
                   const QString &grupo, const QString &subgrupo, const QString &marca, bool prefijo_del_mayor)
{
    Propuesta p;
    if (!por_clasificacion(esquema))
        return p;
    QString donde, prefijo;
    QVariantList valores;
    // Adds one column to the filter, its bound value and the prefix together, so the three stay in
    // step. Each condition ends in "and " because the select always adds its own test after them.
    auto compare = [&](const char *columna, const QString &valor) {
        // An item without the code keeps it null: an empty code compares with those.
        donde += QStringLiteral("%1 is not distinct from ? and ").arg(QString::fromLatin1(columna));
        valores << (valor.isEmpty() ? QVariant() : QVariant(valor));
        prefijo += valor;
    };
    if (esquema == QLatin1String("MARCA")) {
        compare("MARC_COD", marca);
    } else if (esquema == QLatin1String("GRUPO-MARCA")) {
        // The prefix is the family followed by the brand.
        compare("FAIN_COD", familia);
        compare("MARC_COD", marca);
    } else {
        compare("FAIN_COD", familia);
        // The levels accumulate: FAMILIA compares the family alone, GRUPO adds the group, and
        // SUBGRUPO adds both group and subgroup.
        if (esquema != QLatin1String("FAMILIA"))
            compare("GRIN_COD", grupo);
        if (esquema == QLatin1String("SUBGRUPO"))
            compare("SGIN_COD", subgrupo);
    }
    // The highest code of the compared items: the longest first, then the last in text order, so that
    // a shorter code typed by hand does not pass for the highest of a numbering.
    const QVariant mayor = consulta(QStringLiteral("select first 1 ARTI_COD from ARTICULO where %1left(ARTI_COD, 1) <> '.' "
                                                   "order by char_length(ARTI_COD) desc, ARTI_COD desc")
                                        .arg(donde),
                                    valores);
    // Tries the number given and then the following ones, up to 1000 steps, while an item has the
    // code. The check covers the whole table, since an item of another classification may hold it.
    auto libre = [&](const QString &inicio, qint64 numero) {
        QString codigo = inicio + Tfdm::complete_numero_n(QString::number(numero), ancho);
        for (int i = 0; i < 1000 && !consulta(QStringLiteral("select ARTI_COD from ARTICULO where ARTI_COD = ?"), {codigo}).isNull(); ++i)
            codigo = inicio + Tfdm::complete_numero_n(QString::number(++numero), ancho);
        return codigo;
    };
    const QString alto = mayor.isNull() ? QString() : mayor.toString().trimmed();
    // Nothing to continue from, so the numbering starts at 1: prefix "01" with `ancho` 4 gives
    // "010001" if it is free.
    if (alto.isEmpty()) {
        p.codigo = libre(prefijo, 1);
        return p;
    }
    // Takes what precedes the final number: "AB0017" with `ancho` 4 leaves "AB". A code no longer
    // than `ancho` leaves an empty prefix.
    if (prefijo_del_mayor && esquema == QLatin1String("SUBGRUPO"))
        prefijo = alto.left(qMax(0, alto.size() - ancho));
    qint64 n = 0;
    // With no number to add one to, the code gets zeros and is not checked against existing items;
    // the flag tells the caller that it is no real proposal.
    if (!numero_final(alto, ancho, n)) {
        p.alfanumerico = true;
        p.codigo = prefijo + Tfdm::complete_numero_n(QStringLiteral("0"), ancho);
        return p;
    }
    // Prefix "0102", `ancho` 4 and highest code "01020017" give n = 17 and the proposal
    // "01020018", or "01020019" if that one is taken.
    p.codigo = libre(prefijo, n + 1);
    return p;
}

}  // namespace codificacion
