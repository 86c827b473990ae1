#pragma once

// The one rule every search of a list follows (pickers, search screens, the document search): the
// text the user types is compared through the collation WIN1252_CI_AI, so case and accents do not
// count ("azúcar", "AZUCAR" and "Azucar" find the same), and it is always literal: "%", "_" and "\"
// typed are characters to find, escaped with "\" in the pattern, never wildcards. The text is always a
// bound parameter; the column is the caller's fixed text. docs/architecture.md, "Searches ignore case
// and accents".

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace db {
class ClientDataSet;
}

namespace busqueda {

// Where the text is looked for in the column.
enum class Posicion {
    Cualquiera,   // anywhere in it
    Inicio,       // at its start
    Desde,        // the column from the text on (>=), in the collation's order
};

// Who gives the column the collation. A column of a search domain (D_BUSQUEDA_60/30) has it as its
// own and stays bare, so its index serves the comparison; any other (a code, a name of a plain type)
// is given it in the statement.
enum class Cotejo { EnSentencia, DeLaColumna };

// The longest text a list searches by default: its widest search column.
inline constexpr int kLargoTexto = 60;

// A condition of a search: its text, to be joined with "and", and the one value it binds.
struct Condicion {
    QString sql;         // empty when there is nothing to search (no text)
    QString parametro;   // the name the value is bound to (":" + parametro in `sql`)
    QVariant valor;
    bool vacia() const { return sql.isEmpty(); }
};

// The collation's name.
inline const QString kCollation = QStringLiteral("WIN1252_CI_AI");

// The text with "\", "%" and "_" escaped with "\": found literally by a LIKE with escape '\'.
QString literal(const QString &texto);

// The value bound for `texto` (cut at `largo` characters): a LIKE pattern of the literal text for
// Cualquiera ("%t%") and Inicio ("t%"), the text itself for Desde.
QString valor(const QString &texto, Posicion posicion, int largo = kLargoTexto);

// The column as the search compares it (and as a list ordered by it is ordered):
// "<columna> collate WIN1252_CI_AI", or the bare column when the collation is its own.
QString comparado(const QString &columna, Cotejo cotejo = Cotejo::EnSentencia);

// The condition of `texto` on `columna` (fixed text of the caller):
//   <col> collate WIN1252_CI_AI like cast(:P as varchar(2·largo+2)) collate WIN1252_CI_AI escape '\'
//   <col> collate WIN1252_CI_AI >= cast(:P as varchar(largo)) collate WIN1252_CI_AI         (Desde)
// An empty text gives an empty condition.
Condicion condicion(const QString &columna, const QString &texto, Posicion posicion,
                    const QString &parametro = QStringLiteral("TEXTO"), Cotejo cotejo = Cotejo::EnSentencia,
                    int largo = kLargoTexto);

// The five words of a search by words (the procedures that take P1..P5 or PALABRA1..5): the text cut
// at every blank, each piece "%" + its literal text + "%", at most `largo` characters with the
// percent signs (a long piece is cut before its escaping, never inside an escape), the pieces after
// the fifth dropped and empty words up to five. An empty text gives five empty words.
QStringList palabras(const QString &texto, int largo);

// Anywhere or from the text on, as the "Buscar en cualquier posición" boxes choose.
inline Posicion posicion(bool cualquiera) { return cualquiera ? Posicion::Cualquiera : Posicion::Desde; }

// A list's statement with its values, bound in order as :P1, :P2 ...
struct Consulta {
    QString sql;
    QVariantList valores;
};

// Opens the record set on the statement, its values bound; a database error goes to the main data
// module's error handler and leaves the set closed.
void abra(db::ClientDataSet &conjunto, const Consulta &consulta);

}  // namespace busqueda
