// The reader of the initial points files: lines and fields as the bytes give them, its limits, and
// the steps of the progress bar.

#include "routesales/loyalty/lectorpuntos.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One reading case: the raw bytes, the lines expected from them and the error text expected, which
// stays empty when the whole file is read.
struct CasoLectorPuntos {
    const char *nombre;
    QByteArray datos;
    QList<QStringList> lineas;
    QString error;
};

QString ver_lineas_puntos(const QList<QStringList> &lineas)
{
    QStringList l;
    for (const QStringList &campos : lineas)
        l << u'[' + campos.join(QStringLiteral("|")) + u']';
    return l.join(u' ');
}

// Builds one line of n numbered fields, so 3 gives "1,2,3". It adds no line break; the cases
// append their own.
QByteArray campos_csv_puntos(int n)
{
    QByteArray b;
    for (int i = 1; i <= n; ++i)
        b += (i > 1 ? "," : "") + QByteArray::number(i);
    return b;
}

}  // namespace

TEST(LectorPuntos, LinesAndFieldsAsTheBytesGiveThem)
{
    const QString e;
    // In the case with a break inside quotes, the break also ends the quoted state, so the quote
    // after "cd" opens a new quoted stretch and the comma behind it stays in the field: "cd,1".
    // The limits are tested on both sides, 51 and 52 fields, 255 and 256 characters; past a limit,
    // the lines already complete are still returned.
    const CasoLectorPuntos casos[] = {
        {"a NIT in quotes and its points", "\"900123456\",150\r\n", {{"900123456", "150"}}, e},
        {"a comma between quotes stays in the field", "\"900,123\",150\n", {{"900,123", "150"}}, e},
        {"the last line without a line break counts", "1,10\r\n2,20", {{"1", "10"}, {"2", "20"}}, e},
        {"a file ending in a line break gives no line after it", "1,10\n", {{"1", "10"}}, e},
        {"two line breaks in a row are an empty line", "1,10\n\n2,20\n", {{"1", "10"}, {""}, {"2", "20"}}, e},
        {"a line feed after a consumed pair is an empty line", "1,10\r\n\n2,20", {{"1", "10"}, {""}, {"2", "20"}}, e},
        {"a carriage return alone ends the line and keeps the next byte", "1,10\r2,20\r", {{"1", "10"}, {"2", "20"}}, e},
        {"a line break inside quotes ends the line and the quotes", "\"ab\ncd\",1\n", {{"ab"}, {"cd,1"}}, e},
        {"quotes are dropped wherever they stand", "a\"\"b,\"1\"5\n", {{"ab", "15"}}, e},
        {"fields past the second are read", "1,2,3,nombre\n", {{"1", "2", "3", "nombre"}}, e},
        {"a line of one field", "900123456\n", {{"900123456"}}, e},
        {"an empty field keeps its place", ",5\n7,\n", {{"", "5"}, {"7", ""}}, e},
        {"bytes are read as Windows-1252", "\xd1\x45\xd1\x4f,\x80\n", {{QStringLiteral("ÑEÑO"), QStringLiteral("€")}}, e},
        {"an empty file has no line", "", {}, e},
        {"51 fields are a line", campos_csv_puntos(51) + "\n", {QString::fromLatin1(campos_csv_puntos(51)).split(u',')}, e},
        {"a 52nd field stops the reading", "1,2\n" + campos_csv_puntos(52) + "\n3,4\n", {{"1", "2"}},
         QStringLiteral("La línea 2 tiene más de 51 campos.")},
        {"255 characters are a field", QByteArray(255, 'x') + ",1", {{QString(255, u'x'), "1"}}, e},
        {"a 256th character stops the reading", "1,2\n3," + QByteArray(256, 'x'), {{"1", "2"}},
         QStringLiteral("El campo 2 de la línea 2 tiene más de 255 caracteres.")},
    };
    for (const CasoLectorPuntos &c : casos) {
        // Declared anew for each case, so one case's error cannot show up in the next.
        QString error;
        const QList<QStringList> lineas = libropuntos::lineas_archivo_puntos(c.datos, &error);
        EXPECT_EQ(ver_lineas_puntos(lineas), ver_lineas_puntos(c.lineas)) << c.nombre;
        EXPECT_EQ(error, c.error) << c.nombre;
    }
}

// The caller stops the reading by answering false; the lines are numbered from 1.
TEST(LectorPuntos, TheCallerStopsTheReading)
{
    QList<int> numeros;
    QString error;
    const bool completo = libropuntos::lea_archivo_puntos(
        "a,1\nb,2\nc,3\n",
        [&](int numero, const QStringList &) {
            numeros << numero;
            return numero < 2;
        },
        {}, &error);
    EXPECT_FALSE(completo);
    EXPECT_EQ(numeros, (QList<int>{1, 2}));
    // An empty error tells a stop asked for by the caller from a limit being exceeded, which sets
    // a text.
    EXPECT_TRUE(error.isEmpty());
}

// The bar's step is the size divided by 100 (at least one byte): a small file advances on every byte,
// a larger one a hundred times; the pair of a line break counts both its bytes.
TEST(LectorPuntos, TheProgressAdvancesAStepPerHundredthOfTheFile)
{
    EXPECT_EQ(libropuntos::paso_progreso(0), 1);
    // 99 / 100 is 0 in whole numbers, so the minimum of 1 applies.
    EXPECT_EQ(libropuntos::paso_progreso(99), 1);
    EXPECT_EQ(libropuntos::paso_progreso(1000), 10);
    EXPECT_EQ(libropuntos::paso_progreso(1099), 10);

    // The first file has 10 bytes and a step of 1, hence 10 calls. The second has 77 * 13 + 1 =
    // 1002 bytes and a step of 10, hence 100 calls; the last 2 bytes fill no step.
    const struct {
        QByteArray datos;
        int llamadas;
        qsizetype ultimo;
    } casos[] = {
        {"\"1\",5\r\n2,6", 10, 10},
        {QByteArray("123456789,1\r\n").repeated(77) + "1", 100, 100},
    };
    for (const auto &c : casos) {
        QList<qsizetype> pasos;
        libropuntos::lea_archivo_puntos(c.datos, [](int, const QStringList &) { return true; }, [&](qsizetype p) { pasos << p; });
        // Must stop the test on a mismatch, because last() needs a list that is not empty.
        ASSERT_EQ(pasos.size(), c.llamadas) << c.datos.size();
        EXPECT_EQ(pasos.last(), c.ultimo);
        // Steps rising by one, together with the count and the last value, prove that the
        // numbering starts at 1.
        for (int i = 1; i < pasos.size(); ++i)
            EXPECT_EQ(pasos[i], pasos[i - 1] + 1);
    }
}
