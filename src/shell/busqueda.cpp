/*
 * Turns typed search text into SQL conditions and runs the finished query. The text travels as a
 * parameter value, not inside the SQL, and patterns are escaped so that wildcards typed by the
 * user match themselves. condicion builds one comparison out of valor and comparado, palabras
 * makes one pattern per word, and abra loads a query with its values into a dataset.
 */
#include "shell/busqueda.h"

#include "platform/db/clientdataset.h"
#include "shell/dm.h"

#include <exception>

namespace busqueda {

QString literal(const QString &texto)
{
    QString t;
    t.reserve(texto.size() + 8);
    for (const QChar c : texto) {
        // The backslash is escaped as well because it is the escape character: 10%_a becomes
        // 10\%\_a.
        if (c == u'\\' || c == u'%' || c == u'_')
            t += u'\\';
        t += c;
    }
    return t;
}

QString valor(const QString &texto, Posicion posicion, int largo)
{
    // Cut before escaping, so largo counts typed characters and no escape pair is split. Desde
    // returns the text unescaped because >= would compare the backslashes as ordinary characters.
    const QString t = texto.left(largo);
    switch (posicion) {
    case Posicion::Cualquiera: return u'%' + literal(t) + u'%';
    case Posicion::Inicio: return literal(t) + u'%';
    case Posicion::Desde: break;
    }
    return t;
}

QStringList palabras(const QString &texto, int largo)
{
    const int cabe = largo - 2;   // the two percent signs
    QStringList palabras;
    if (!texto.isEmpty()) {
        // Two spaces in a row give an empty piece, which becomes a bare %% and uses one of the
        // five places.
        for (const QString &pieza : texto.split(u' ')) {
            if (palabras.size() == 5)
                break;
            QString palabra = pieza.left(cabe);
            QString patron = literal(palabra);
            // Shortens the word, not the pattern, so no lone backslash is left at the end. With
            // largo 6, ab%d escapes to five characters where four fit; dropping the d leaves ab\%,
            // which fits.
            while (patron.size() > cabe) {
                palabra.chop(1);
                patron = literal(palabra);
            }
            palabras << u'%' + patron + u'%';
        }
    }
    // The result has five entries whatever the text; unused ones are null strings.
    while (palabras.size() < 5)
        palabras << QString();
    return palabras;
}

QString comparado(const QString &columna, Cotejo cotejo)
{
    if (cotejo == Cotejo::DeLaColumna)
        return columna;
    return columna + QStringLiteral(" collate ") + kCollation;
}

Condicion condicion(const QString &columna, const QString &texto, Posicion posicion, const QString &parametro,
                    Cotejo cotejo, int largo)
{
    Condicion c;
    c.parametro = parametro;
    // Empty text returns before sql is filled, so the caller has no condition to add.
    if (texto.isEmpty())
        return c;
    c.valor = valor(texto, posicion, largo);
    // The parameter is cast wide enough for the pattern of the longest text (every character escaped,
    // and the two "%") and given the collation: a cast alone compares in the character set's plain order.
    const QString parametroComparado = posicion == Posicion::Desde
                                           ? QStringLiteral("cast(:%1 as varchar(%2)) collate %3").arg(parametro).arg(largo).arg(kCollation)
                                           : QStringLiteral("cast(:%1 as varchar(%2)) collate %3").arg(parametro).arg(2 * largo + 2).arg(kCollation);
    if (posicion == Posicion::Desde)
        c.sql = comparado(columna, cotejo) + QStringLiteral(" >= ") + parametroComparado;
    else
        c.sql = comparado(columna, cotejo) + QStringLiteral(" like ") + parametroComparado + QStringLiteral(" escape '\\'");
    return c;
}

void abra(db::ClientDataSet &conjunto, const Consulta &consulta)
{
    try {
        conjunto.close();
        conjunto.setCommandText(consulta.sql);
        conjunto.clearParams();
        // Values are bound by position: the first goes to P1, the second to P2, so the SQL must
        // number its parameters in that order.
        for (int i = 0; i < consulta.valores.size(); ++i)
            conjunto.setParam(QStringLiteral("P%1").arg(i + 1), consulta.valores[i]);
        conjunto.open();
    } catch (const std::exception &e) {
        // The error is reported and not passed on, so a normal return does not prove that the
        // dataset opened.
        if (fdm)
            fdm->ENoManejada(e);
    }
}

}  // namespace busqueda
