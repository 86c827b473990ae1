// Amounts in words, the printer of a logical name and the short name of a document type.

#include "fixture.h"

#include <QDir>
#include <QFile>

namespace {

// Checks three services of the data module by calling dm directly and comparing the result with
// fixed text: amounts spelled in words, the printer found for a logical name, and the short name
// of a type number. The messages collected by the recording dialogs are part of the expected
// outcome, so several tests end by requiring that there were none. The spelling depends on
// configuration values, which two tests delete or change before the call. The printer tests depend
// on impresoras.cfg in the install folder, which has to be written before the lookup.
class LetrasTest : public LocksTest {};

TEST_F(LetrasTest, AmountsInWords)
{
    // The parts are joined with fixed blanks, so an amount without cents keeps both blanks around
    // the missing part: 1000 gives two spaces before M/CTE. Below one unit the number words are
    // missing and the text starts at the currency name. Zero and negative amounts, even -0.0001,
    // give an empty text.
    const struct Case {
        const char *monto;
        const char *letras;
    } cases[] = {
        {"1234567.89", "UN MILLON DOSCIENTOS TREINTA Y CUATRO MIL QUINIENTOS SESENTA Y SIETE PESOS 89 CENTAVOS M/CTE"},
        {"1000", "UN MIL PESOS  M/CTE"},
        {"0.50", "PESOS 50 CENTAVOS M/CTE"},
        {"0.05", "PESOS 5 CENTAVOS M/CTE"},
        {"0", ""},
        {"-1500.25", ""},
        {"-0.0001", ""},
        {"2000000", "DOS MILLONES PESOS  M/CTE"},
        {"1000000", "UN MILLON PESOS  M/CTE"},
        {"1000001", "UN MILLON UN PESOS  M/CTE"},
        {"1", "UN PESOS  M/CTE"},
        {"10", "DIEZ PESOS  M/CTE"},
        {"15", "QUINCE PESOS  M/CTE"},
        {"16", "DIECISEIS PESOS  M/CTE"},
        {"19", "DIECINUEVE PESOS  M/CTE"},
        {"20", "VEINTE PESOS  M/CTE"},
        {"21", "VEINTIUN PESOS  M/CTE"},
        {"27", "VEINTISIETE PESOS  M/CTE"},
        {"30", "TREINTA PESOS  M/CTE"},
        {"99", "NOVENTA Y NUEVE PESOS  M/CTE"},
        {"100", "CIEN PESOS  M/CTE"},
        {"101", "CIENTO UN PESOS  M/CTE"},
        {"115", "CIENTO QUINCE PESOS  M/CTE"},
        {"500", "QUINIENTOS PESOS  M/CTE"},
        {"1010", "UN MIL DIEZ PESOS  M/CTE"},
        {"21000", "VEINTIUN MIL PESOS  M/CTE"},
        {"100000", "CIEN MIL PESOS  M/CTE"},
        {"716016.16", "SETECIENTOS DIECISEIS MIL DIECISEIS PESOS 16 CENTAVOS M/CTE"},
        // The thousands of millions are read with the millions.
        {"2000000000", "DOS MIL MILLONES PESOS  M/CTE"},
        {"1001000000", "UN MIL UN MILLONES PESOS  M/CTE"},
        {"2500000000", "DOS MIL QUINIENTOS MILLONES PESOS  M/CTE"},
        {"999999999999.99", "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS "
                            "NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE PESOS 99 CENTAVOS M/CTE"},
        {"1000000000000", "UN BILLON PESOS  M/CTE"},
        {"3000002000000", "TRES BILLONES DOS MILLONES PESOS  M/CTE"},
        // Cents are rounded to the nearest (ties away from zero, as the amount prints); 100 of them
        // carry into the units.
        {"0.996", "UN PESOS  M/CTE"},
        {"999.999", "UN MIL PESOS  M/CTE"},
        {"1999999.995", "DOS MILLONES PESOS  M/CTE"},
        {"12.994", "DOCE PESOS 99 CENTAVOS M/CTE"},
        {"0.125", "PESOS 13 CENTAVOS M/CTE"},
        {"0.135", "PESOS 14 CENTAVOS M/CTE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.monto);
        EXPECT_EQ(dm.numero_a_letras(dec(c.monto)), QString::fromLatin1(c.letras));
    }
    // Checked after the loop, so it covers the whole table: zero and negative amounts come back
    // empty without a message.
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(LetrasTest, MissingKeysAreReportedAndTakenAsEmpty)
{
    // With the currency name and the ending gone, only their blanks remain: two before the 10 and
    // one after CENTAVOS.
    borreConfig("GENERAL", "GENERAL", "NOMBRE DE LA MONEDA A USAR EN LOS MONTOS EN LETRAS");
    borreConfig("GENERAL", "GENERAL", "FINAL DE LA CADENA DE MONTOS EN LETRAS");
    EXPECT_EQ(dm.numero_a_letras(dec("1000.10")), QStringLiteral("UN MIL  10 CENTAVOS "));
    // The list is compared in order, so the currency name has to be looked up before the ending,
    // and each reported once.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("No se encontró la configuración NOMBRE DE LA MONEDA A USAR EN LOS MONTOS EN LETRAS"),
                           QStringLiteral("No se encontró la configuración FINAL DE LA CADENA DE MONTOS EN LETRAS")}));
}

TEST_F(LetrasTest, OtherCurrencyNames)
{
    setConfig("GENERAL", "GENERAL", "NOMBRE DE LA MONEDA A USAR EN LOS MONTOS EN LETRAS", QStringLiteral("DOLARES"));
    setConfig("GENERAL", "GENERAL", "FRACCION DE MONEDA EN MONTOS EN LETRAS", QStringLiteral("CENTAVOS DE DOLAR"));
    setConfig("GENERAL", "GENERAL", "FINAL DE LA CADENA DE MONTOS EN LETRAS", QStringLiteral("USD"));
    // Seven cents print as 7, without a leading zero.
    EXPECT_EQ(dm.numero_a_letras(dec("45.07")), QStringLiteral("CUARENTA Y CINCO DOLARES 7 CENTAVOS DE DOLAR USD"));
}

class ImpresoraTest : public LocksTest {
protected:
    QString archivo() const { return QDir(loc.installFolder()).filePath(QStringLiteral("impresoras.cfg")); }
    void write(const QByteArray &contenido)
    {
        QFile f(archivo());
        // A failed ASSERT returns from this helper only; the test itself goes on. The file is
        // closed, and its bytes flushed, when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }
};

TEST_F(ImpresoraTest, PrinterOfALogicalName)
{
    write("CAJA,EPSON TM\r\nBODEGA,HP 1020\r\n");
    // The last name is also the beginning of a line of the file, so comparing line starts would
    // wrongly match it.
    const struct Case {
        const char *nombre;
        const char *impresora;
    } cases[] = {
        {"BODEGA", "HP 1020"},
        {"CAJA", "EPSON TM"},
        {"OFICINA", ""},
        {"caja", ""},   // names are compared as written
        {"BODEGA,HP", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nombre);
        // Starts with a value so that an unknown name must be seen to empty the variable, not
        // merely leave it as it was.
        QString impresora = QStringLiteral("antes");
        dm.nombre_impresora(QString::fromLatin1(c.nombre), impresora);
        EXPECT_EQ(impresora, QString::fromLatin1(c.impresora));
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ImpresoraTest, NameMustBeTheWholeLogicalName)
{
    // Written on another machine: a longer name that ends like the one asked for comes first, no line
    // end at the end, accents in the Windows code page.
    write("MINICAJA,ZEBRA GK420\r\nCAJA,EPSON TM-T20\r\nRECEPCI\xD3N,Impresora Recepci\xF3n");
    QString impresora;
    dm.nombre_impresora(QStringLiteral("CAJA"), impresora);
    EXPECT_EQ(impresora, QStringLiteral("EPSON TM-T20"));
    dm.nombre_impresora(QStringLiteral("MINICAJA"), impresora);
    EXPECT_EQ(impresora, QStringLiteral("ZEBRA GK420"));
    dm.nombre_impresora(QStringLiteral("RECEPCIÓN"), impresora);
    EXPECT_EQ(impresora, QStringLiteral("Impresora Recepción"));
}

TEST_F(ImpresoraTest, MissingFileIsReportedAndLeavesThePrinterAlone)
{
    // Unlike an unknown name, a file that cannot be opened must not empty the variable.
    QString impresora = QStringLiteral("EPSON TM");
    dm.nombre_impresora(QStringLiteral("CAJA"), impresora);
    EXPECT_EQ(impresora, QStringLiteral("EPSON TM"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Error abriendo el archivo") + archivo()});
}

TEST_F(LetrasTest, ShortNameOfADocumentType)
{
    EXPECT_EQ(dm.nombre_tipo(11), QStringLiteral("ENTRADA"));
    EXPECT_EQ(dm.nombre_tipo(31), QStringLiteral("FACTVENT"));
    // Numbers without a document type give an empty name and no message.
    EXPECT_EQ(dm.nombre_tipo(9999), QString());
    EXPECT_EQ(dm.nombre_tipo(0), QString());
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

}  // namespace
