#pragma once

// The reader of the initial points files of customers and sellers: comma-separated text, one
// customer (or seller) per line, no header line. The bytes are read one at a time:
//   - a double quote opens or closes a quoted stretch and is not kept;
//   - a comma outside quotes ends the field;
//   - a carriage return or a line feed ends the field and the line, inside quotes too, and closes
//     the quotes; a line feed right after a carriage return belongs to it;
//   - any other byte is part of the field, read as Windows-1252 (the ANSI code page of the files).
// A line holds at most 51 fields of at most 255 characters each; more is an error that stops the
// reading at that line. The last line counts without a line break at its end; a file that ends in a
// line break gives no empty line after it.
//
// The reader knows nothing of the database: the screens decide what a line stores (its first field
// the customer's NIT or the seller's code, its second the points; the rest is ignored).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace libropuntos {

constexpr int kMaxCamposLinea = 51;
constexpr int kMaxLargoCampo = 255;

// The bytes per step of the progress bar: the size divided by 100, at least 1.
qsizetype paso_progreso(qsizetype tamano);

// Reads `datos` line by line. `linea` hears each line with its number (from 1) and its fields;
// returning false stops the reading. `avance`, when given, hears the steps read so far each time the
// bytes read are a multiple of paso_progreso(size). Answers false when the reading stopped, by
// `linea` or by an error (told in *error, naming the line).
bool lea_archivo_puntos(const QByteArray &datos, const std::function<bool(int numero, const QStringList &campos)> &linea,
                        const std::function<void(qsizetype pasos)> &avance = {}, QString *error = nullptr);

// Every line of `datos` (what lea_archivo_puntos hears), empty ones included; *error tells why the
// reading stopped early.
QList<QStringList> lineas_archivo_puntos(const QByteArray &datos, QString *error = nullptr);

}  // namespace libropuntos
