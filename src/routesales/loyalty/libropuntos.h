#pragma once

// What the points ledgers of customers and sellers share: the type code of an initial balance, the
// formats, the texts, the integer a points total is read as, and the export of a report's rows through
// the grid export's save dialog.

#include "platform/ui/gridexport.h"

#include <QString>
#include <QVariant>

namespace libropuntos {

// An initial balance is written as a movement of the sales invoice's type, without a document.
constexpr int kTipoSaldoInicial = 31;

inline const QString kFormatoPuntos = QStringLiteral("#,##0.00");
inline const QString kFormatoPie = QStringLiteral("#,###.00");
inline const QString kFiltroArchivos =
    QStringLiteral("Archivos de texto (*.txt);;Archivos de valores separados por comas (*.csv)");
inline const QString kSinDatosRangos = QStringLiteral("No se encontraron datos que cumplan con los rangos.");

// A points total as a whole number (a procedure's exact number truncated; NULL is 0).
qint64 entero(const QVariant &valor);

// Saves `tabla` where the user chooses (the save dialog proposes `nombre` in the export folder and
// the five export types). The file written; empty when the user cancelled or it could not be
// written (the user was told why).
QString exporte_tabla(const ui::ExportTable &tabla, const QString &nombre);

}  // namespace libropuntos
