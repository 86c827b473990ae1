// How an import file is split into lines and fields: separators, text delimiters, line ends, the
// last line without its end, the limits of a line and of a field, and the file's encoding.

#include "stock/importarinv.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

namespace lector_test {

using importacion::Codificacion;
using importacion::LectorArchivo;

// Runs the reader over bytes in memory and gathers what its callback receives, one list of fields
// per line. A delimiter of 0 means that no character quotes. The result of lea is dropped here, so
// a refused file shows up only as missing lines; tests that care about refusal call the reader
// themselves.
QList<QStringList> lineas(const QByteArray &datos, char separador = ',', char delimitador = 0,
                          Codificacion codificacion = Codificacion::Detectada)
{
    QList<QStringList> leidas;
    LectorArchivo lector(separador, delimitador, codificacion);
    lector.lea(datos, [&](int numero, const QStringList &campos) {
        // The check runs before the append, so the list still holds only the earlier lines: the
        // first call must bring 1, the second 2, with no gap where a line is empty.
        EXPECT_EQ(numero, leidas.size() + 1);
        leidas.append(campos);
        // True asks the reader to go on; false would end the reading at this line.
        return true;
    });
    return leidas;
}

// One row of the table of splitting rules: the input, how it is to be read, and one inner list per
// expected line.
struct Caso {
    const char *nombre;
    QByteArray datos;
    char separador;
    char delimitador;
    QList<QStringList> esperado;
};

TEST(LectorArchivo, SplitsLinesAndFieldsAsTheFileWritesThem)
{
    // With quotes as delimiter, the second field of the doubled quote row, four quotes in a row,
    // reads as open, one quote kept, close. The empty line gives a list holding one empty string,
    // while the empty file gives no list at all.
    const QList<Caso> casos = {
        {"comma, LF", "a,b,c\nd,e\n", ',', 0, {{"a", "b", "c"}, {"d", "e"}}},
        {"CR LF is one line end", "a;b\r\nc;d\r\n", ';', 0, {{"a", "b"}, {"c", "d"}}},
        {"a lone CR ends a line and keeps the next byte", "a,b\rc,d", ',', 0, {{"a", "b"}, {"c", "d"}}},
        {"tab", "x\ty\tz\n", '\t', 0, {{"x", "y", "z"}}},
        {"last line without its end is read", "a,b\nc,d", ',', 0, {{"a", "b"}, {"c", "d"}}},
        {"an empty line is a line of one empty field", "a\n\nb\n", ',', 0, {{"a"}, {""}, {"b"}}},
        {"empty fields stay in place", "a,,c,\n", ',', 0, {{"a", "", "c", ""}}},
        {"double quotes keep the separator and disappear", "\"a,b\",c\n", ',', '"', {{"a,b", "c"}}},
        {"single quotes", "'x;y';z\n", ';', '\'', {{"x;y", "z"}}},
        // The line end clears the quotes: the closing quote on the next line opens a new quoted stretch.
        {"a line end between quotes still ends the line", "\"a\nb\",c\nd\n", ',', '"', {{"a"}, {"b,c"}, {"d"}}},
        {"without a delimiter quotes are text", "\"a\",b\n", ',', 0, {{"\"a\"", "b"}}},
        {"a doubled quote inside quotes is one quote", "\"a\"\"b\",\"\"\"\"\n", ',', '"', {{"a\"b", "\""}}},
        {"an empty quoted field", "\"\",c\n", ',', '"', {{"", "c"}}},
        {"an empty file has no line", "", ',', 0, {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(lineas(c.datos, c.separador, c.delimitador), c.esperado) << c.nombre;
}

TEST(LectorArchivo, KeepsFiftyOneFieldsOfTwoHundredFiftyFiveCharactersAndNothingBeyond)
{
    // The first field runs far past the 255 characters kept, and a short field follows it to show
    // that the excess is skipped up to the separator and not spilled into the next field.
    QByteArray largo(100000, 'x');
    QByteArray linea;
    // Each number is followed by a comma, so the line has 61 fields, the last one empty. Only the
    // first 51 are kept, which is why the last one read is "51".
    for (int i = 1; i <= 60; ++i)
        linea += QByteArray::number(i) + ',';
    linea += '\n';
    QByteArray datos = largo + ",b\n" + linea + "fin";
    const QList<QStringList> l = lineas(datos);
    // Three lines prove that neither cut makes the reader lose its place: "fin", after both
    // oversized lines, still arrives as a line of its own.
    ASSERT_EQ(l.size(), 3);
    ASSERT_EQ(l[0].size(), 2);
    EXPECT_EQ(l[0][0], QString(255, u'x'));
    EXPECT_EQ(l[0][1], QStringLiteral("b"));
    ASSERT_EQ(l[1].size(), importacion::MaxCampos);
    EXPECT_EQ(l[1].first(), QStringLiteral("1"));
    EXPECT_EQ(l[1].last(), QStringLiteral("51"));
    EXPECT_EQ(l[2], QStringList{QStringLiteral("fin")});
}

// A field is kept cut, but how long it was in the file is told (in characters, without the blanks at
// its end, which the database does not count), and so is a zero byte, which the text does not keep.
TEST(LectorArchivo, TellsEachFieldsLengthInTheFileAndWhetherItHeldAZeroByte)
{
    // Hides the Caso of the namespace inside this test. The three lists run in parallel, one entry
    // per field. Data holding a zero byte is built with an explicit size, since a plain literal
    // would end at that byte.
    const struct Caso {
        const char *nombre;
        QByteArray datos;
        char delimitador;
        Codificacion codificacion;
        QStringList campos;
        QList<int> largos;
        // True where the field held a zero byte. That byte is not counted in the length either: x,
        // zero, y gives "xy" with length 2.
        QList<bool> nulos;
    } casos[] = {
        {"a field far past the limit", QByteArray(100000, 'x') + ",b\n", 0, Codificacion::Detectada,
         {QString(255, u'x'), "b"}, {100000, 1}, {false, false}},
        {"blanks at the end do not count, at the start they do", "  ab   ,   \n", 0, Codificacion::Detectada,
         {"  ab   ", "   "}, {4, 0}, {false, false}},
        {"UTF-8 characters, cut or not", QStringLiteral("ñandú,").toUtf8() + QString(300, u'ñ').toUtf8() + "\n", 0,
         Codificacion::Detectada, {QStringLiteral("ñandú"), QString(255, u'ñ')}, {5, 300}, {false, false}},
        {"Windows characters", "\xF1""and\xFA \x80\n", 0, Codificacion::Detectada, {QStringLiteral("ñandú €")}, {7}, {false}},
        {"a doubled delimiter is one character", "\"a\"\"b\",c\n", '"', Codificacion::Detectada, {"a\"b", "c"}, {3, 1},
         {false, false}},
        {"a zero byte is told, not kept", QByteArray("x\0y,z\n", 6), 0, Codificacion::Detectada, {"xy", "z"}, {2, 1},
         {true, false}},
        {"a field of a zero byte alone", QByteArray("a,\0\n", 4), 0, Codificacion::Detectada, {"a", ""}, {1, 0}, {false, true}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        LectorArchivo lector(',', c.delimitador, c.codificacion);
        int lineas = 0;
        // The lengths and zero byte marks are asked of the reader inside the callback, while the
        // line they describe is the current one.
        EXPECT_TRUE(lector.lea(c.datos, [&](int, const QStringList &campos) {
            ++lineas;
            EXPECT_EQ(campos, c.campos);
            EXPECT_EQ(lector.largos(), c.largos);
            EXPECT_EQ(lector.nulos(), c.nulos);
            return true;
        }));
        // The comparisons live in the callback, so without this count a reader that handed over
        // nothing would pass them all.
        EXPECT_EQ(lineas, 1);
    }
}

TEST(LectorArchivo, ReadsUtf8AndWindows1252WithTheirAccents)
{
    const QString texto = QStringLiteral("Café ñandú €");
    // Valid UTF-8 (with or without its byte order mark) is UTF-8.
    EXPECT_EQ(lineas(texto.toUtf8() + ",1\n"), (QList<QStringList>{{texto, "1"}}));
    // The mark's three bytes must not reach the first field, which has to equal the text exactly.
    EXPECT_EQ(lineas("\xEF\xBB\xBF" + texto.toUtf8() + "\n"), (QList<QStringList>{{texto}}));
    // The Windows code page: é = E9, ñ = F1, ú = FA, € = 80.
    const QByteArray ansi("Caf\xE9 \xF1""and\xFA \x80,1\n");
    // E9 opens a three-byte sequence in UTF-8, but a space follows it here, so the bytes cannot be
    // UTF-8.
    EXPECT_EQ(importacion::detecte_codificacion(ansi), Codificacion::Windows1252);
    EXPECT_EQ(lineas(ansi), (QList<QStringList>{{texto, "1"}}));
    // Chosen by the user, the encoding is not guessed.
    EXPECT_EQ(lineas(ansi, ',', 0, Codificacion::Windows1252), (QList<QStringList>{{texto, "1"}}));
    // These two bytes are also a valid UTF-8 é. With the Windows page chosen, each byte becomes
    // its own character, which shows that detection did not step in.
    EXPECT_EQ(lineas(QByteArray("\xC3\xA9\n"), ',', 0, Codificacion::Windows1252),
              (QList<QStringList>{{QStringLiteral("Ã©")}}));
    // A field cut at its limit keeps whole characters.
    const QByteArray acentos = QString(300, u'ñ').toUtf8();
    // 300 ñ take 600 bytes in UTF-8. A limit counted in bytes would stop at 255, halfway through
    // the 128th letter.
    const QList<QStringList> l = lineas(acentos + "\n");
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0][0], QString(255, u'ñ'));
}

TEST(LectorArchivo, AFileThatMixesEncodingsIsRefusedNamingItsFirstForeignLine)
{
    const QByteArray utf8 = QStringLiteral("AÑO").toUtf8();
    const struct {
        const char *nombre;
        QByteArray datos;
        Codificacion elegida;
        int linea;   // 0: read
        // Compared only in rows that are read; for a refused row the value is not checked.
        Codificacion leida;
    } casos[] = {
        {"all UTF-8", utf8 + "\n" + utf8 + "\n", Codificacion::Detectada, 0, Codificacion::Utf8},
        {"no UTF-8 sequence at all", "A\xD1O\r\nB\xC9\r\n", Codificacion::Detectada, 0, Codificacion::Windows1252},
        {"mixed, counted by LF", utf8 + "\n" + utf8 + "\nCAF\xC9\n", Codificacion::Detectada, 3, Codificacion::Detectada},
        {"mixed, counted by CR LF and a lone CR", "x\r\ny\rCAF\xC9\r\n" + utf8, Codificacion::Detectada, 3, Codificacion::Detectada},
        {"an overlong form is not UTF-8", utf8 + "\n\xC0\xAF\n", Codificacion::Detectada, 2, Codificacion::Detectada},
        {"a cut sequence at the end", utf8 + "\n\xE2\x82", Codificacion::Detectada, 2, Codificacion::Detectada},
        {"UTF-8 chosen, a Windows byte", "ok\n\xC9\n", Codificacion::Utf8, 2, Codificacion::Utf8},
        {"Windows chosen is always read", utf8 + "\n\xC9\n", Codificacion::Windows1252, 0, Codificacion::Windows1252},
    };
    for (const auto &c : casos) {
        // No accepted row expects this starting value, so an output left unset fails the
        // comparison.
        Codificacion leida = Codificacion::Detectada;
        const QString problema = importacion::problema_codificacion(c.datos, c.elegida, &leida);
        if (c.linea == 0) {
            EXPECT_TRUE(problema.isEmpty()) << c.nombre;
            EXPECT_EQ(leida, c.leida) << c.nombre;
        } else {
            EXPECT_TRUE(problema.startsWith(QStringLiteral("Línea %1: ").arg(c.linea))) << c.nombre << ": " << problema.toStdString();
            // The reader hands over no line of a refused file.
            LectorArchivo lector(',', 0, c.elegida);
            int lineas = 0;
            EXPECT_FALSE(lector.lea(c.datos, [&](int, const QStringList &) { ++lineas; return true; })) << c.nombre;
            EXPECT_EQ(lineas, 0) << c.nombre;
            EXPECT_EQ(lector.error(), problema) << c.nombre;
        }
    }
}

TEST(LectorArchivo, StepsItsProgressByHundredthsAndStopsWhenAsked)
{
    QByteArray datos;
    for (int i = 0; i < 1000; ++i)
        datos += "linea," + QByteArray::number(i) + '\n';
    QList<int> pasos;
    int leidas = 0;
    LectorArchivo lector(',', 0, Codificacion::Detectada);
    EXPECT_TRUE(lector.lea(datos, [&](int, const QStringList &) { ++leidas; return true; },
                           [&](int c) { pasos.append(c); }));
    EXPECT_EQ(leidas, 1000);
    // A thousand lines give a hundred steps, 1 to 100 once each, so progress is told per hundredth
    // and not per line.
    ASSERT_EQ(pasos.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(pasos[i], i + 1);

    leidas = 0;
    // The tenth line is delivered and counted before its false stops the reading, and lea then
    // returns false. The same reader is used again, and its numbering starts over at 1; the
    // progress callback may be left out.
    EXPECT_FALSE(lector.lea(datos, [&](int n, const QStringList &) { ++leidas; return n < 10; }));
    EXPECT_EQ(leidas, 10);
}

}  // namespace lector_test
