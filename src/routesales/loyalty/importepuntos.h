#pragma once

// The import of initial points from a file, shared by the customers' and the sellers' ledgers: the
// file read with the points reader (lectorpuntos.h), each line whose first field is not empty turned
// into the values of one insert, all of them through one prepared statement in one transaction.
//
// A row the database refuses is told by the common error handler and the import goes on with the
// next line (the refused statement leaves nothing behind). A line whose values cannot be made (a
// points text that is not a number) or that breaks the reader's limits stops the import with its
// message; the rows already stored stay.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class QProgressBar;

namespace libropuntos {

inline const QString kErrorAbrirArchivo = QStringLiteral(
    "Error al abrir el archivo, asegúrece que el nombre sea correcto y que no esté abierto en otra aplicación en este momento.");
inline const QString kImportacionFinalizada = QStringLiteral("Importación finalizada.");

enum class ResultadoImportacion {
    SinArchivo,   // the file could not be opened: its message was shown, nothing written
    Terminada,    // every line was read
    Detenida,     // a line stopped it (its message was shown); the rows before it are stored
};

struct Importacion {
    ResultadoImportacion resultado = ResultadoImportacion::SinArchivo;
    int guardadas = 0;    // rows stored
    int rechazadas = 0;   // rows the database refused
};

// The values of a line's insert, or nullopt with the reason in *error to stop the import.
using ValoresLinea = std::function<std::optional<QVariantList>(const QStringList &campos, QString *error)>;

// Imports `ruta`: `insercion` is the statement (fixed text, every value a parameter), `valores` the
// values of each line. `barra`, when given, advances a step per hundredth of the file.
Importacion importe_archivo(const QString &ruta, const QString &insercion, const ValoresLinea &valores,
                            QProgressBar *barra = nullptr);

// A points text as the ledger stores it: empty is NULL, a number its value; nullopt when it is no
// number (*error says so).
std::optional<QVariant> puntos_de_texto(const QString &texto, QString *error);

}  // namespace libropuntos
