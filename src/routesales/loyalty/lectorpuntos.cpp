/*
 * Splits comma-separated bytes into lines of text fields in a single pass. lea_archivo_puntos()
 * keeps the current field as raw bytes; closing a field decodes it with texto_ansi(), and closing
 * a line hands the fields to the callback, which can stop the reading. lineas_archivo_puntos()
 * uses the same reader to collect the lines in a list.
 */
#include "routesales/loyalty/lectorpuntos.h"

#include <QChar>

#include <algorithm>
#include <array>

namespace libropuntos {

namespace {

// The bytes 0x80..0x9F of Windows-1252; the rest of the upper half is Latin-1. The five bytes the
// code page leaves undefined are taken as the control characters of the same value.
constexpr std::array<char16_t, 32> kWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString texto_ansi(const QByteArray &bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        // char may be signed; without the cast, bytes from 0x80 up could be negative and miss the
        // table.
        const auto b = static_cast<unsigned char>(c);
        texto.append(b >= 0x80 && b < 0xA0 ? QChar(kWindows1252[b - 0x80]) : QChar(b));
    }
    return texto;
}

}  // namespace

// 50 bytes would give 0, and the reader divides by this step.
qsizetype paso_progreso(qsizetype tamano) { return std::max<qsizetype>(1, tamano / 100); }

bool lea_archivo_puntos(const QByteArray &datos, const std::function<bool(int, const QStringList &)> &linea,
                        const std::function<void(qsizetype)> &avance, QString *error)
{
    const qsizetype total = datos.size();
    const qsizetype paso = paso_progreso(total);
    QStringList campos;
    QByteArray campo;
    bool comillas = false;
    bool hay_linea = false;   // a byte of the line was read since the last line end
    int numero = 1;
    QString falla;

    auto cierre_campo = [&]() -> bool {
        // Tested before adding, so the 51st field is accepted and the 52nd fails.
        if (campos.size() >= kMaxCamposLinea) {
            falla = QStringLiteral("La línea %1 tiene más de %2 campos.").arg(numero).arg(kMaxCamposLinea);
            return false;
        }
        campos << texto_ansi(campo);
        campo.clear();
        return true;
    };
    auto cierre_linea = [&]() -> bool {
        // The last field has no comma after it and is closed here, so a blank line arrives as one
        // empty field.
        if (!cierre_campo())
            return false;
        const bool sigue = linea(numero, campos);
        campos.clear();
        comillas = false;
        hay_linea = false;
        ++numero;
        return sigue;
    };

    for (qsizetype i = 0; i < total; ++i) {
        const char c = datos.at(i);
        bool sigue = true;
        if (c == '"') {
            comillas = !comillas;
            hay_linea = true;
        } else if (c == ',' && !comillas) {
            sigue = cierre_campo();
            hay_linea = true;
        } else if (c == '\r' || c == '\n') {
            sigue = cierre_linea();
            // The line feed of a carriage return and line feed pair.
            if (sigue && c == '\r' && i + 1 < total && datos.at(i + 1) == '\n') {
                // The skipped line feed still counts as a byte read, or a step falling on it would
                // go unreported.
                if (avance && (i + 1) % paso == 0)
                    avance((i + 1) / paso);
                ++i;
            }
        } else {
            // One byte is one character in this encoding, so the byte count serves as the limit:
            // 255 pass, the 256th stops the reading.
            if (campo.size() >= kMaxLargoCampo) {
                falla = QStringLiteral("El campo %1 de la línea %2 tiene más de %3 caracteres.")
                            .arg(campos.size() + 1)
                            .arg(numero)
                            .arg(kMaxLargoCampo);
                sigue = false;
            } else {
                campo.append(c);
                hay_linea = true;
            }
        }
        if (!sigue) {
            // falla is empty when the callback asked to stop, and then *error is left as it was.
            if (error && !falla.isEmpty())
                *error = falla;
            return false;
        }
        if (avance && (i + 1) % paso == 0)
            avance((i + 1) / paso);
    }
    // The last line, when the file does not end in a line break.
    if (hay_linea && !cierre_linea()) {
        if (error && !falla.isEmpty())
            *error = falla;
        return false;
    }
    return true;
}

QList<QStringList> lineas_archivo_puntos(const QByteArray &datos, QString *error)
{
    // Lines read before an error stay in the list, so a caller has to look at *error to know it is
    // incomplete.
    QList<QStringList> lineas;
    lea_archivo_puntos(
        datos,
        [&](int, const QStringList &campos) {
            lineas << campos;
            return true;
        },
        {}, error);
    return lineas;
}

}  // namespace libropuntos
