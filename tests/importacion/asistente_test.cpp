// The inventory import wizard on the demo company, driven through its three steps with the keys a
// user presses: items with their bar code, extra unit and supplier, families and groups, brands and
// the opening stock of a warehouse, what the database holds afterwards and what the user was shown.

#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "stock/importarinv1.h"
#include "stock/importarinv2.h"
#include "stock/importarinv3.h"
#include "stock/pantallas_inventario.h"
#include "support/empresa.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace asistente_test {

// Returns the first visible top-level widget of type T, or null when there is none. The visibility
// check matters: a step that has closed can still exist until Qt deletes it, and it must count as
// gone here. If two windows of the same type were visible it would return whichever Qt lists
// first, so tests that run the wizard more than once close the leftovers before looking again.
template <typename T>
T *ventana()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// What the user picks in steps 1 and 2, as downs on each list from its first entry.
struct Eleccion {
    // 0 imports items, 1 families and groups, 2 brands, 3 opening stock. The tests write it as the
    // first value of the braces, so {3} is an opening stock with the first entry of each list.
    int tipo = 0;           // the radio button, from "Artículos"
    // 0 leaves the comma, 1 is the semicolon used by the quoted fields test.
    int separador = 0;
    // 1 is the double quote. A file that encloses fields in quotes needs it, or a separator inside
    // the quotes would split the field.
    int delimitador = 0;
    // 0 leaves the choice to the reader, which takes both Windows and UTF-8 files in these tests;
    // 1 insists on UTF-8 and refuses a line that is not.
    int codificacion = 0;
};

// Fixture for the wizard tests. A test writes its file with archivo(), walks the screens with
// hasta_paso3() or importe(), and then compares the database through texto() and cuenta() and the
// messages through infos() and errors(). Those message lists accumulate during a test, so one that
// imports several times calls dialogs.clear() between runs when it compares the whole list.
class Importacion : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here; otherwise the settings below would be written without a company to hold
        // them.
        if (HasFatalFailure())
            return;
        // Known starting point for each test: automatic numbering off, so the codes in a file are
        // stored as they come. The 4 digits have no effect until a test turns numbering on, and
        // then they give codes such as 0001, or 010001 with the family in front.
        setConfigs({{"INVENTARIO", "ARTICULOS", "CODIFICAR CON NUMERACION CONSECUTIVA", "NO"},
                    {"INVENTARIO", "ARTICULOS", "NUMERO DE CARACTERES DEL CODIGO CONSECUTIVO AUTOMATICO", "4"},
                    {"FACTURACION", "ARTICULOS",
                     "USAR DESCRIPCION CORTA EN LUGAR DE LA ESTANDAR EN BUSQUEDA Y DOCUMENTOS DE VENTA", "NO"}});
        // The screens must be registered before hasta_paso3(), which asks the registry for step 1
        // by its class name.
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        ASSERT_TRUE(carpeta.isValid());
    }
    void TearDown() override
    {
        // The steps are closed first, while the company of the base fixture is still up, and also
        // when a test stopped halfway through a failed ASSERT and left windows open.
        cierre_pasos();
        CompanyTest::TearDown();
    }
    // Closes whichever windows are still visible and lets the pending events run. Besides the
    // teardown, tests call it between two imports, so that ventana() cannot find a step left over
    // from the previous one.
    static void cierre_pasos()
    {
        // topLevelWidgets() returns the list by value, so windows that close during the loop do
        // not disturb it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QApplication::processEvents();
    }

    // Writes the bytes exactly as given, with no text mode, so that line ends, encodings and zero
    // bytes reach the wizard untouched. The default name is the same on each call and the file is
    // truncated, so a second call replaces the first file under the same path; a test that
    // corrects a file while step 3 is open depends on that.
    QString archivo(const QByteArray &datos, const QString &nombre = QStringLiteral("datos.txt"))
    {
        const QString ruta = carpeta.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
        // The local QFile closes on return, which flushes the data before the wizard opens the
        // path.
        return ruta;
    }

    // Steps 1 and 2 as the user goes through them; step 3 open and shown.
    Tfimportarinv3 *hasta_paso3(const QString &ruta, const Eleccion &e = {}, bool se_abre = true)
    {
        // The step comes from the registry as a general screen, so the cast also checks the type;
        // a null sends the caller to its own ASSERT instead of crashing here.
        auto *p1 = qobject_cast<Tfimportarinv1 *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimportarinv1")));
        if (!p1)
            return nullptr;
        // The step deletes itself when it closes, since nobody here keeps the pointer or frees it.
        p1->setAttribute(Qt::WA_DeleteOnClose);
        EXPECT_TRUE(activate(p1));
        // The downs are counted from the items button, so the focus has to start there: 3 downs
        // end on the opening stock.
        p1->RbArticulos->setFocus();
        for (int i = 0; i < e.tipo; ++i)
            tecla(Qt::Key_Down);
        tecla(Qt::Key_F2);
        // Step 1 does not hand over the next step; it is looked for among the visible windows. A
        // null means that F2 did not open it.
        Tfimportarinv2 *p2 = ventana<Tfimportarinv2>();
        if (!p2)
            return nullptr;
        EXPECT_TRUE(activate(p2));
        digite(p2->EdUbicacion, ruta, false);
        // Moves a list by keys from its current entry. Step 2 has just been created, so the count
        // starts from the entry it opens with.
        auto baje = [](QComboBox *lista, int veces) {
            lista->setFocus();
            for (int i = 0; i < veces; ++i)
                tecla(Qt::Key_Down);
        };
        // The lists are set after the path and before F2, since that key takes the step's values
        // as they stand and opens step 3.
        baje(p2->CbSeparador, e.separador);
        baje(p2->CbDelimitador, e.delimitador);
        baje(p2->CbCodificacion, e.codificacion);
        tecla(Qt::Key_F2);
        // Guarded pointer, because step 3 can close itself while it opens, and a plain pointer
        // could then be left dangling. se_abre is false for the test that expects this, where
        // demanding an active window would be a failure of its own.
        QPointer<Tfimportarinv3> p3 = ventana<Tfimportarinv3>();
        if (p3 && se_abre)
            EXPECT_TRUE(activate(p3));
        // Returns a plain pointer that may be null. Callers store it in a QPointer before sending
        // keys, since the import can close the step.
        return p3;
    }

    // The whole wizard: F2 on step 3 imports.
    void importe(const QString &ruta, const Eleccion &e = {})
    {
        // The ASSERT below leaves importe() alone, not the test that called it; the test goes on
        // and its own checks then fail on the missing data.
        QPointer<Tfimportarinv3> p3 = hasta_paso3(ruta, e);
        ASSERT_NE(p3, nullptr);
        tecla(Qt::Key_F2);
        // Handles the events the import left pending, such as those of the step closing, so that
        // the caller finds the windows in their final state.
        QApplication::processEvents();
    }

    // Counts all the items, those of the demo company included, so tests compare it with an
    // earlier count or with a minimum.
    int articulos() { return cuenta(QStringLiteral("select count(*) from ARTICULO")); }
    // Trims the result, so blanks that pad a column do not count. A null comes out as an empty
    // text, and in SQL one null operand makes the whole concatenation null: the queries that join
    // columns with || therefore fail if any of them was left without a value.
    QString texto(const QString &sql, const QVariantList &p = {}) { return value(sql, p).toString().trimmed(); }

    // Holds the import files of one test; the directory is removed with the fixture, after
    // TearDown has closed the steps that read from it.
    QTemporaryDir carpeta;
    TfdmArt art;
    TfdmInv inv;
};

// The item map of a new company: code 1, description 2, short description 3, unit 4, family 5, group
// 6, subgroup 7, brand 8, sub-brand 9, VAT 10, consumption 11, stock kind 12, assembly 13, price 14,
// weight .. 18, days 19, max 20, min 21, analysis days 22, bar code 23, extra unit 24, its factor 25,
// supplier 26, supplier's cost 27.
QByteArray item(const QByteArray &codigo, const QByteArray &des, const QByteArray &resto = {})
{
    // resto is appended as it comes, so it has to start with its own comma. Without it the line
    // has two fields and the rest of the map stays empty.
    return codigo + ',' + des + resto + '\n';
}

TEST_F(Importacion, ItemsComeWithTheirBarCodeUnitAndSupplierAndAShortLineLeavesTheRestUntouched)
{
    QByteArray datos;
    // The position decides the meaning: 1500 is field 14, and the nine commas after it lead to the
    // bar code in field 23, followed by DOC, 12, the supplier and its cost in 24 to 27. One comma
    // more or less would move every value after it to another datum.
    datos += "IMP001,JABON AZUL,JABON AZ,CAJ,10,001,001,,,19,0,B,N,1500,,,,,,,,,7700001,DOC,12,890900123,1200\n";
    datos += "IMP002,ESPONJA\n";   // fewer fields than the map: everything else keeps its default
    importe(archivo(datos));
    // Comparing the whole list also proves that no other message was shown.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
    EXPECT_EQ(ventana<Tfimportarinv3>(), nullptr);   // step 3 closed itself

    // The family, group and subgroup 10, 001 and 001 read together as 10001001. The VAT column
    // holds the code of a rate and not the percentage: the 19 of the file is stored as 2.
    EXPECT_EQ(texto("select ARTI_DES || '|' || ARTI_UNIDAD || '|' || FAIN_COD || GRIN_COD || SGIN_COD || '|' || TAIV_COD || '|' "
                    "|| ARTI_PRECIO from ARTICULO where ARTI_COD = 'IMP001'"),
              QStringLiteral("JABON AZUL|CAJ|10001001|2|1500.00"));
    // The file gives just the bar code; its description and unit are taken from the item.
    EXPECT_EQ(texto("select ARTI_COD || '|' || COBA_DES || '|' || COBA_UNIDAD from BARRAS_ARTICULO where COBA_COD = '7700001'"),
              QStringLiteral("IMP001|JABON AZUL|CAJ"));
    // The single factor of the file, 12, goes to both the quantity and the price factor.
    EXPECT_EQ(texto("select UNAR_FACCAN || '|' || UNAR_FACPRE from UNIDAD_ARTICULO where ARTI_COD = 'IMP001' and UNAR_UNIDAD = 'DOC'"),
              QStringLiteral("12.0000|12.0000"));
    // The file has no code or description of the supplier's own, so the item's are stored.
    EXPECT_EQ(texto("select PVAR_COD || '|' || PVAR_DES || '|' || PVAR_COSTO from PROVEEDOR_ARTICULO "
                    "where ARTI_COD = 'IMP001' and TERC_NIT = '890900123'"),
              QStringLiteral("IMP001|JABON AZUL|1200.00"));
    // What an item gets when its line ends after the description. The family and the price are
    // tested in the where clause, because a null family inside the concatenation would turn the
    // whole text into null.
    EXPECT_EQ(texto("select ARTI_DES || '|' || ARTI_UNIDAD || '|' || ARTI_EXIST || '|' || TAIV_COD || '|' || ESAR_COD || '|' || "
                    "ARTI_DESVAR || ARTI_TIPO from ARTICULO where ARTI_COD = 'IMP002' and FAIN_COD is null and ARTI_PRECIO = 0"),
              QStringLiteral("ESPONJA|UNIDAD|B|0|A|NA"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from BARRAS_ARTICULO where ARTI_COD = 'IMP002'")), 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

TEST_F(Importacion, AnExistingItemGetsOnlyWhatItLacksAndIsNotChanged)
{
    // The item starts with a bar code and a unit PAQ of factor 6. The first line of the file
    // repeats both, but with factor 10, so a 6 afterwards tells a row left alone from one written
    // again.
    exec(QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) values ('100101', '7701111', 'X', 'UND')"));
    exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values ('100101', 'PAQ', 6, 6)"));
    // The four columns for which the file brings other values (another name, KG, 99 and a VAT of
    // 5), so an update of any of them would show in the comparison.
    const QString antes = texto("select ARTI_DES || ARTI_UNIDAD || ARTI_PRECIO || TAIV_COD from ARTICULO where ARTI_COD = '100101'");
    const int barras = cuenta(QStringLiteral("select count(*) from BARRAS_ARTICULO"));
    QByteArray datos;
    // Bar code and unit it already has: nothing is inserted again.
    datos += "100101,OTRO NOMBRE,,KG,,,,,,5,,,,99,,,,,,,,,7701111,PAQ,10,,\n";
    // A new bar code, unit and supplier: they are added.
    datos += "100101,OTRO NOMBRE,,KG,,,,,,5,,,,99,,,,,,,,,7702222,DOC,12,860012345,500\n";
    importe(archivo(datos));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    EXPECT_EQ(texto("select ARTI_DES || ARTI_UNIDAD || ARTI_PRECIO || TAIV_COD from ARTICULO where ARTI_COD = '100101'"), antes);
    // One more and not two: 7701111 was already there and 7702222 is new.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from BARRAS_ARTICULO")), barras + 1);
    EXPECT_EQ(texto("select ARTI_COD from BARRAS_ARTICULO where COBA_COD = '7702222'"), QStringLiteral("100101"));
    EXPECT_EQ(texto("select UNAR_FACCAN || '' from UNIDAD_ARTICULO where ARTI_COD = '100101' and UNAR_UNIDAD = 'PAQ'"),
              QStringLiteral("6.0000"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from UNIDAD_ARTICULO where ARTI_COD = '100101' and UNAR_UNIDAD = 'DOC'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PROVEEDOR_ARTICULO where ARTI_COD = '100101' and TERC_NIT = '860012345'")), 1);
}

TEST_F(Importacion, QuotedFieldsKeepTheirSeparatorAndTheLastLineWithoutItsEndIsImported)
{
    // Semicolons, double quotes, and no line end after the last line.
    const QByteArray datos = "\"IMP010\";\"JABON; LIQUIDO\"\r\n\"IMP011\";\"CERA\"";
    // Items, second separator (semicolon), second delimiter (double quote), first encoding. The
    // semicolon inside JABON; LIQUIDO stays in the text because the quotes enclose it.
    importe(archivo(datos), {0, 1, 1, 0});
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = 'IMP010'"), QStringLiteral("JABON; LIQUIDO"));
    // The last line has no line end to close it, so the reader must also deliver what it holds
    // when the data runs out.
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = 'IMP011'"), QStringLiteral("CERA"));
}

TEST_F(Importacion, AWindowsFileKeepsItsAccents)
{
    // The literal is cut after \xD1 because a hex escape takes all the hex digits that follow, and
    // the A of AND would become part of it. Byte 80 is the euro sign in Windows-1252 but a control
    // character in Latin-1, so it tells the two apart.
    importe(archivo(QByteArray("IMP020,CAF\xC9 \xD1""AND\xDA \x80\r\n")));
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = 'IMP020'"), QStringLiteral("CAFÉ ÑANDÚ €"));
    // The same text as UTF-8.
    importe(archivo(QStringLiteral("IMP021,AÑO ÚNICO\n").toUtf8()));
    // The encoding list was at its first entry both times, so the reader told the two encodings
    // apart from the bytes.
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = 'IMP021'"), QStringLiteral("AÑO ÚNICO"));
}

TEST_F(Importacion, AVatThatIsNotANumberStopsAtItsLineWithAClearMessage)
{
    QByteArray datos;
    datos += item("IMP030", "UNO") ;
    // Eight commas after DOS bring the text to field 10, the VAT. It carries a quote and a
    // statement to show that the value is handled as data and quoted back in the message, not run
    // as SQL.
    datos += "IMP031,DOS,,,,,,,,19'); delete from ARTICULO; --\n";
    datos += item("IMP032", "TRES");
    importe(archivo(datos));
    // An ASSERT, because first() below needs an element in the list.
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors().first(), QStringLiteral("Línea 2: el porcentaje de IVA \"19'); delete from ARTICULO; --\" no es un número."));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD starting with 'IMP03'")), 1);
    // The items of the demo company are still there, so the delete inside the text did not run.
    EXPECT_GT(articulos(), 1);
    EXPECT_NE(ventana<Tfimportarinv3>(), nullptr);   // step 3 stays open
}

TEST_F(Importacion, ALineTheDatabaseCannotTakeIsReportedAndTheRestGoesIn)
{
    QByteArray datos;
    datos += item("IMP040", "ANTES");
    datos += item("CODIGO_DEMASIADO_LARGO", "LARGO");        // longer than an item code
    datos += "IMP041,BARRA AJENA,,,,,,,,,,,,,,,,,,,,,100102\n";   // a bar code that is another item's code
    datos += item("IMP042", "DESPUES");
    importe(archivo(datos));
    // Two errors for two different outcomes: the code of 22 characters loses its whole line, while
    // IMP041 is stored and loses just its bar code. That is why three items are counted below.
    EXPECT_EQ(errors().size(), 2) << errors().join(u'\n').toStdString();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD in ('IMP040', 'IMP041', 'IMP042')")), 3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from BARRAS_ARTICULO where ARTI_COD = 'IMP041'")), 0);
}

TEST_F(Importacion, AutomaticCodingByFamilyNumbersEachFamilyOnItsOwn)
{
    // With FAMILIA the code is the family followed by a number of 4 digits, and the codes in the
    // file are discarded.
    setConfig("INVENTARIO", "ARTICULOS", "CODIFICAR CON NUMERACION CONSECUTIVA", "FAMILIA");
    exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('01', 'UNO')"));
    exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('02', 'DOS')"));
    // The highest number of family 02 is 0041, so the next item gets 020042. The code .99999 is in
    // the same family but does not start with 02, and must not push the count up.
    exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, FAIN_COD) values ('020041', 'X', '02')"));
    exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, FAIN_COD) values ('.99999', 'NO CUENTA', '02')"));
    QByteArray datos;
    datos += "A1,PRIMERO,,,01\n";
    datos += "A2,SEGUNDO,,,01\n";
    datos += "A3,TERCERO,,,02\n";
    importe(archivo(datos));
    // Family 01 has no items yet, so its count starts at 0001, and the second line already takes
    // the first into account.
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = '010001'"), QStringLiteral("PRIMERO"));
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = '010002'"), QStringLiteral("SEGUNDO"));
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = '020042'"), QStringLiteral("TERCERO"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD in ('A1', 'A2', 'A3')")), 0);
    EXPECT_TRUE(infos().contains(QStringLiteral("Importación finalizada.")));
}

TEST_F(Importacion, AutomaticCodingNumbersItemsWithoutFamilyAndSkipsCodesTaken)
{
    setConfig("INVENTARIO", "ARTICULOS", "CODIFICAR CON NUMERACION CONSECUTIVA", "FAMILIA");
    exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('01', 'UNO')"));
    // A code of another family that looks like the next one of the items without a family.
    exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, FAIN_COD) values ('0002', 'OTRA', '01')"));
    const int antes = articulos();
    importe(archivo("S1,SIN FAMILIA UNO\nS2,SIN FAMILIA DOS\nS3,SIN FAMILIA TRES\n"));
    // Without a family there is no prefix and the code is the 4 digits alone. The first item takes
    // 0001; 0002 exists under family 01, so the second goes on to 0003 and the third to 0004. Item
    // codes are unique across families, so a count that looked just at items without a family
    // would collide.
    EXPECT_EQ(articulos(), antes + 3);
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = '0001'"), QStringLiteral("SIN FAMILIA UNO"));
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = '0003'"), QStringLiteral("SIN FAMILIA DOS"));
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = '0004'"), QStringLiteral("SIN FAMILIA TRES"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

TEST_F(Importacion, AutomaticCodingOverAnAlphanumericCodeSaysSoAndEndsInZeros)
{
    // With MARCA the prefix is the brand, field 8 of the line. What follows QQ in the existing
    // code is ABCD, which cannot be counted on from.
    setConfig("INVENTARIO", "ARTICULOS", "CODIFICAR CON NUMERACION CONSECUTIVA", "MARCA");
    exec(QStringLiteral("insert into MARCAS (MARC_COD, MARC_NOM) values ('QQ', 'Q')"));
    exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, MARC_COD) values ('QQABCD', 'X', 'QQ')"));
    importe(archivo("B1,NUEVO,,,,,,QQ\n"));
    // The warning does not stop the import: it comes first, and the item is still stored with the
    // brand and zeros as its code.
    EXPECT_EQ(infos(), (QStringList{QStringLiteral("No se puede usar la opción de codificación automática por usar códigos alfanuméricos"),
                                    QStringLiteral("Importación finalizada.")}));
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = 'QQ0000'"), QStringLiteral("NUEVO"));
}

TEST_F(Importacion, StepThreeDoesNotStayOpenWhenTheCodeDigitsAreNotANumber)
{
    // Numbering is turned on together with a number of digits that cannot be read as an integer,
    // so step 3 fails while it opens.
    setConfigs({{"INVENTARIO", "ARTICULOS", "CODIFICAR CON NUMERACION CONSECUTIVA", "GRUPO"},
                {"INVENTARIO", "ARTICULOS", "NUMERO DE CARACTERES DEL CODIGO CONSECUTIVO AUTOMATICO", "CUATRO"}});
    QPointer<Tfimportarinv3> p3 = hasta_paso3(archivo("X1,UNO\n"), {}, false);
    // Two rounds, so that a close posted while the first is handled gets its turn in the second.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(errors(), QStringList{QStringLiteral("'CUATRO' no es un valor entero válido")});
    // Both outcomes are accepted, here and in other tests: after a close the object may already be
    // deleted or just hidden, depending on when Qt handles the deferred deletion.
    EXPECT_TRUE(p3.isNull() || !p3->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'X1'")), 0);
    // Without automatic coding the digits are not needed.
    cierre_pasos();
    // Forgets the error above, so that the check after the second import sees its messages alone.
    dialogs.clear();
    // The digits are still CUATRO on purpose: with numbering off the setting must not be read as a
    // number, or the import would fail again.
    setConfig("INVENTARIO", "ARTICULOS", "CODIFICAR CON NUMERACION CONSECUTIVA", "NO");
    importe(archivo("X1,UNO\n"));
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'X1'")), 1);
}

TEST_F(Importacion, GroupsCarryTheirValuesToTheNextLine)
{
    QByteArray datos;
    datos += "77,FERRETERIA,001,TORNILLOS,,\n";   // no subgroup: the values wait for the next line
    datos += ",,,,001,TORNILLO ACERO\n";           // its empty family and group reuse the previous ones
    // The third line gives family 77 again without a name. The name stored from the first line has
    // to survive, as the check of FERRETERIA shows.
    datos += "77,,002,PUNTILLAS,001,PUNTILLA\n";
    importe(archivo(datos), {1});
    EXPECT_EQ(texto("select FAIN_NOM from FAMILIA_INVENTARIO where FAIN_COD = '77'"), QStringLiteral("FERRETERIA"));
    EXPECT_EQ(texto("select GRIN_NOM from GRUPO_INVENTARIO where FAIN_COD = '77' and GRIN_COD = '001'"), QStringLiteral("TORNILLOS"));
    EXPECT_EQ(texto("select SGIN_NOM from SUBGRUPO_INVENTARIO where FAIN_COD = '77' and GRIN_COD = '001' and SGIN_COD = '001'"),
              QStringLiteral("TORNILLO ACERO"));
    EXPECT_EQ(texto("select SGIN_NOM from SUBGRUPO_INVENTARIO where FAIN_COD = '77' and GRIN_COD = '002' and SGIN_COD = '001'"),
              QStringLiteral("PUNTILLA"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
}

TEST_F(Importacion, TheMapChangedInTheGridCountsForThisImportOnly)
{
    // The group's name is in field 7, outside the six data of the group map, whose stored column
    // for it is 4. It can be found just through the change made in the grid below.
    const QByteArray datos = "78,NOMBRE FAMILIA,001,,,,GRUPO DE LA SIETE\n";
    QPointer<Tfimportarinv3> p3 = hasta_paso3(archivo(datos), {1});
    ASSERT_NE(p3, nullptr);
    QAbstractItemModel *m = p3->GrMapa->model();
    ASSERT_EQ(m->rowCount(), 6);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Dato"));
    EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("Nombre familia"));
    // Edits one cell as a user would: a click on it, the text and Return. The scroll comes first
    // because visualRect() gives the cell's place in the viewport, and a click on a cell out of
    // view would miss it. The row counts at the moment of the call, since the grid reorders when a
    // column number changes.
    auto escriba = [&](int fila, int columna, const QString &texto) {
        const QModelIndex celda = m->index(fila, columna);
        p3->GrMapa->scrollTo(celda);
        QTest::mouseClick(p3->GrMapa->viewport(), Qt::LeftButton, {}, p3->GrMapa->visualRect(celda).center());
        teclas(texto);
        tecla(Qt::Key_Return);
    };
    // The grid's columns are looked up by field name, so the test does not depend on the order in
    // which they are shown.
    const int columna = p3->TMapa->columnOfField(QStringLiteral("COLUMNA"));
    const int importar = p3->TMapa->columnOfField(QStringLiteral("IMPORTAR"));
    escriba(1, importar, QStringLiteral("NO"));    // the family's name is not imported
    escriba(3, columna, QStringLiteral("7"));      // the group's name is in column 7
    tecla(Qt::Key_Down);
    // The group's name was in row 3. With column 7 it sorts after the data of columns 5 and 6 and
    // ends in row 5, the last.
    EXPECT_EQ(m->index(5, 0).data().toString(), QStringLiteral("Nombre grupo"));   // kept in column order
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
    // The family itself is created, but without the name the file has in field 2, since that datum
    // was set to NO.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from FAMILIA_INVENTARIO where FAIN_COD = '78' and FAIN_NOM is null")), 1);
    EXPECT_EQ(texto("select GRIN_NOM from GRUPO_INVENTARIO where FAIN_COD = '78' and GRIN_COD = '001'"),
              QStringLiteral("GRUPO DE LA SIETE"));
    // The stored map is as it was.
    EXPECT_EQ(cuenta(QStringLiteral("select IMIN_COLUMNA from IMPORTACION_INVENTARIO where IMIN_TIPO = 1 and IMIN_DATO = 'GRIN_NOM'")), 4);
}

TEST_F(Importacion, BrandsAndSubBrands)
{
    QByteArray datos;
    datos += "ZZ1,MARCA UNO,S1,SUB UNO,5\n";
    // The empty brand repeats ZZ1 from the line before, as families do in a group import, so S2
    // hangs from the same brand.
    datos += ",,S2,SUB DOS,\n";
    importe(archivo(datos), {2});
    EXPECT_EQ(texto("select MARC_NOM from MARCAS where MARC_COD = 'ZZ1'"), QStringLiteral("MARCA UNO"));
    EXPECT_EQ(texto("select SUBM_NOM || '|' || SUBM_DSCTO from SUBMARCA where MARC_COD = 'ZZ1' and SUBM_COD = 'S1'"),
              QStringLiteral("SUB UNO|5.0000"));
    EXPECT_EQ(texto("select SUBM_NOM from SUBMARCA where MARC_COD = 'ZZ1' and SUBM_COD = 'S2'"), QStringLiteral("SUB DOS"));
}

TEST_F(Importacion, OpeningStockIsOneEntryThatMovesStockWithoutAuditOrNumbering)
{
    // Fixes the prefix's next number, so the entry can be expected as 0000-000050.
    exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000050' where TIDO_COD = 11 and PREF_PRE = '0000'"));
    const QString actual_antes = texto("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 11 and PREF_PRE = '0000'");
    const int auditoria = cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 11"));
    // Sums the stock movements of the item in warehouse 01, leaving out the cancelled ones. The
    // cast makes the sum arrive as a double, and coalesce gives 0 when there is no movement.
    const QString stock = QStringLiteral("select cast(coalesce(sum(MVAR_CANT), 0) as double precision) from MOVIMIENTO_ARTICULO where ARTI_COD = '100102' "
                                         "and BODE_COD = '01' and MVAR_ANULADO = 'N'");
    const double antes = value(stock).toDouble();
    QByteArray datos;
    datos += "100102,10,,1000\n";
    datos += "\n";                   // an empty line: an ERRORES.TXT line, no entry line
    datos += "100102,5,,1000\n";
    datos += "NOEXISTE,3,,10\n";
    importe(archivo(datos), {3});
    // A code that does not exist is no error on the screen: it goes to the error log, and the
    // import still finishes.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();

    // cuenta() reads an identifier here, not a count. The concept in the condition is the literal
    // text that the import stores, so it has to match letter by letter.
    const int id = cuenta(QStringLiteral("select max(ENTR_ID) from ENTRADAS where ENTR_CONC = 'SALDOS INCIALES DE INVENTARIO'"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(texto("select PREF_PRE || '-' || ENTR_NUMERO || '|' || BODE_COD from ENTRADAS where ENTR_ID = ?", {id}),
              QStringLiteral("0000-000050|01"));
    // The rows are ordered in the inner query because list() joins them as they arrive. The items
    // are 1 and 2 although the file's good lines are the first and the third: skipped lines leave
    // no gap in the numbering.
    EXPECT_EQ(texto("select list(ENDE_ITEM || ':' || ARTI_COD || ':' || ENDE_CANT, ' ') from "
                    "(select * from ENTRADAS_DETALLE where ENTR_ID = ? order by ENDE_ITEM)", {id}),
              QStringLiteral("1:100102:10.0000 2:100102:5.0000"));
    // 10 plus 5; the entry moves the stock, and the lines without a valid item add nothing.
    EXPECT_DOUBLE_EQ(value(stock).toDouble(), antes + 15);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 11")), auditoria);
    // The entry used 000050, but the prefix keeps it as its next number. A second opening stock
    // under the same prefix needs another number set first.
    EXPECT_EQ(texto("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 11 and PREF_PRE = '0000'"), actual_antes);

    // The log has one line per refused line: the empty one, whose message ends in a blank because
    // there is no code to show, and NOEXISTE. Only the ends are compared, since each line has
    // other text before the message.
    const QStringList errores = loc.errorLog().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(errores.size(), 2) << loc.errorLog().toStdString();
    EXPECT_TRUE(errores[0].endsWith(QStringLiteral(",Código de articulo no existe "))) << errores[0].toStdString();
    EXPECT_TRUE(errores[1].endsWith(QStringLiteral(",Código de articulo no existe NOEXISTE"))) << errores[1].toStdString();
}

TEST_F(Importacion, AnOpeningStockTheDatabaseRefusesIsNotStoredAtAll)
{
    // The number is already used by an entry of the prefix: the whole entry is refused.
    exec(QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA) "
                        "values (gen_id(GEN_ENTRADA, 1), '0000', '01', '000777', current_date)"));
    // Makes the import take 000777, the number the entry above already holds under prefix 0000.
    exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000777' where TIDO_COD = 11 and PREF_PRE = '0000'"));
    const int entradas = cuenta(QStringLiteral("select count(*) from ENTRADAS"));
    const int movimientos = cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO"));
    // Both lines are correct, so the refusal can come just from the repeated number.
    importe(archivo("100102,10,,1000\n100103,4,,500\n"), {3});
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'\n').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS")), entradas);
    // Along with the entry, the stock movements must be missing too: a refused entry may not leave
    // any of its effects behind.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO")), movimientos);
    EXPECT_NE(ventana<Tfimportarinv3>(), nullptr);
}

TEST_F(Importacion, EscDuringTheImportStopsItWithEveryItemWhole)
{
    QByteArray datos;
    for (int i = 0; i < 4000; ++i) {
        // Padded to five digits, so each line has its own item code and bar code, from CAN00000
        // and BAR00000 to CAN03999 and BAR03999. Every item brings a bar code, a unit and a
        // supplier, which lets the counts at the end be compared one to one.
        const QByteArray n = QByteArray::number(i).rightJustified(5, '0');
        datos += "CAN" + n + ",ITEM " + n + ",,,,,,,,,,,,,,,,,,,,,BAR" + n + ",DOC,12,890900123,100\n";
    }
    QPointer<Tfimportarinv3> p3 = hasta_paso3(archivo(datos));
    ASSERT_NE(p3, nullptr);
    bool enviada = false;
    // The progress signal is the way into a running import: the key is sent from inside it, while
    // the F2 below is still being handled. The step is the context object, so the connection ends
    // with it.
    QObject::connect(p3->PbProgreso, &QProgressBar::valueChanged, p3, [&](int v) {
        if (v >= 30 && !enviada) {
            // Set before the key is sent, because handling the key may move the progress again and
            // enter this function a second time. The comparison is with 30 or more, since the bar
            // may jump over the exact value.
            enviada = true;
            tecla(Qt::Key_Escape);
        }
    });
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(enviada);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación cancelada.")});
    ASSERT_NE(p3, nullptr);   // the step stays open
    EXPECT_FALSE(p3->importando());
    const int items = cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD starting with 'CAN'"));
    // Some but not all items: the cancelled import keeps what it had stored, unlike an opening
    // stock, which is one entry and keeps nothing.
    EXPECT_GT(items, 0);
    EXPECT_LT(items, 4000);
    // Every item stored has its bar code, unit and supplier.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from BARRAS_ARTICULO where COBA_COD starting with 'BAR'")), items);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from UNIDAD_ARTICULO where ARTI_COD starting with 'CAN'")), items);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PROVEEDOR_ARTICULO where ARTI_COD starting with 'CAN'")), items);
    // Esc after the import closes the step.
    tecla(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(p3.isNull() || !p3->isVisible());
}

TEST_F(Importacion, EscDuringAnOpeningStockStoresNoEntry)
{
    QByteArray datos;
    for (int i = 0; i < 3000; ++i)
        datos += "100102,1,,100\n";
    // Compared at the end: an opening stock is stored whole or not at all, so a cancel halfway
    // must leave the count as it was.
    const int entradas = cuenta(QStringLiteral("select count(*) from ENTRADAS"));
    QPointer<Tfimportarinv3> p3 = hasta_paso3(archivo(datos), {3});
    ASSERT_NE(p3, nullptr);
    bool enviada = false;
    QObject::connect(p3->PbProgreso, &QProgressBar::valueChanged, p3, [&](int v) {
        if (v >= 50 && !enviada) {
            // As in the test above, the flag goes up before the click, so that progress made while
            // it is handled does not click again.
            enviada = true;
            QTest::mouseClick(p3->BtCancelar, Qt::LeftButton);   // the button works as Esc does
        }
    });
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(enviada);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación cancelada.")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS")), entradas);
    ASSERT_NE(p3, nullptr);
    EXPECT_TRUE(p3->isVisible());
}

TEST_F(Importacion, StepTwoAsksForAFileThatExists)
{
    auto *p1 = qobject_cast<Tfimportarinv1 *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimportarinv1")));
    ASSERT_NE(p1, nullptr);
    p1->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(activate(p1));
    EXPECT_EQ(p1->windowTitle(), QStringLiteral("Importación de datos inventario"));
    EXPECT_EQ(p1->size(), QSize(405, 380));
    // The box with the prefix and number of the entry concerns the opening stock alone, so it
    // starts disabled and is enabled when that button is chosen.
    EXPECT_FALSE(p1->GbDocumento->isEnabled());
    EXPECT_EQ(p1->CbPrefijo->currentText(), QStringLiteral("0000"));
    // Step 1 offers the prefix's next number, the one the entry will carry.
    EXPECT_EQ(p1->EdNumero->text(), texto("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 11 and PREF_PRE = '0000'"));
    p1->RbArticulos->setFocus();
    for (int i = 0; i < 3; ++i)
        tecla(Qt::Key_Down);
    EXPECT_TRUE(p1->RbSaldos->isChecked());
    EXPECT_TRUE(p1->GbDocumento->isEnabled());
    tecla(Qt::Key_F2);
    // The choice made in step 1 travels to the following steps in dm, as the number of the button
    // counted from 0.
    EXPECT_EQ(dm.tipo_importacion, 3);
    Tfimportarinv2 *p2 = ventana<Tfimportarinv2>();
    ASSERT_NE(p2, nullptr);
    ASSERT_TRUE(activate(p2));
    EXPECT_EQ(p2->windowTitle(), QStringLiteral("Importación de datos inventario 2/3"));
    // F2 is pressed first with the path empty and then with one that does not exist. Each gives
    // its own message and step 2 stays open, so the second attempt can use the same pointer.
    p2->EdUbicacion->setFocus();
    tecla(Qt::Key_F2);
    digite(p2->EdUbicacion, carpeta.filePath(QStringLiteral("no_esta.txt")), false);
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), (QStringList{QStringLiteral("Debe indicar antes el archivo con los datos a importar."),
                                    QStringLiteral("No se encontró el archivo a importar.")}));
    EXPECT_EQ(ventana<Tfimportarinv3>(), nullptr);
    // The fixed-width type leaves the lists disabled.
    p2->RbAnchoFijo->setFocus();
    // Focus alone is not relied on to choose the button; the space bar checks it.
    QTest::keyClick(p2->RbAnchoFijo, Qt::Key_Space);
    EXPECT_FALSE(p2->CbSeparador->isEnabled());
    EXPECT_FALSE(p2->CbDelimitador->isEnabled());
}

}  // namespace asistente_test

namespace asistente_test {

// The bytes before and after a zero byte.
QByteArray con_nulo(const char *antes, const char *despues) { return QByteArray(antes) + '\0' + QByteArray(despues); }

// A text as a Windows program saves "Unicode text": UTF-16, little end first, with its mark.
QByteArray utf16(const QString &texto)
{
    // The length is given explicitly, and the two bytes are the mark of little-endian UTF-16.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : texto) {
        // Low byte first: H, which is 0048, becomes the bytes 48 and 00. That zero after each
        // plain letter is what the import must notice. A character outside the basic plane is two
        // QChar and comes out as its two halves.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Hostile import files through the whole wizard: each ends with its message, stores nothing of a
// refused file, and leaves step 3 usable and closable.
TEST_F(Importacion, HostileFilesEndWithTheirMessageAndTheStepStaysUsable)
{
    const struct Caso {
        // Goes into SCOPED_TRACE, so a failure inside the loop tells which file it belongs to.
        const char *nombre;
        Eleccion eleccion;
        QByteArray datos;
        QString error;   // the one error shown
    } casos[] = {
        {"quantity times cost past the program's numbers", {3}, "100102,900000000000000,,900000000000000\n",
         QStringLiteral("Línea 1: el total de la línea (Cantidad 900000000000000 × Costo 900000000000000) es un número "
                        "demasiado grande.")},
        {"a quantity past the program's numbers", {3}, "100102,5,,10\n100102,99999999999999999999,,10\n",
         QStringLiteral("Línea 2: el valor \"99999999999999999999\" de Cantidad es un número demasiado grande.")},
        {"a cost with a decimal comma past the program's numbers", {3}, "100102,1,,\"9999999999999999,5\"\n",
         QStringLiteral("Línea 1: el valor \"9999999999999999,5\" de Costo es un número demasiado grande.")},
        {"a cost that is not a number", {3}, "100102,1,,DIEZ\n",
         QStringLiteral("Línea 1: el valor \"DIEZ\" de Costo no es un número.")},
        {"days past an integer", {0}, "HOS001,UNO,,,,,,,,,,,,,,,,,99999999999\n",
         QStringLiteral("Línea 1: el valor \"99999999999\" de Días de reposición es un número demasiado grande.")},
        {"a price past the program's numbers", {0}, "HOS002,DOS,,,,,,,,,,,,1e400\n",
         QStringLiteral("Línea 1: el valor \"1e400\" de Precio no es un número.")},
        {"a UTF-8 file with one Windows byte", {0},
         QStringLiteral("HOS003,AÑO NUEVO\n").toUtf8() + "HOS004,CAF\xC9\n" + QStringLiteral("HOS005,ÚLTIMO\n").toUtf8(),
         QStringLiteral("Línea 2: el archivo mezcla dos codificaciones (tiene texto en UTF-8 y esta línea no lo está). "
                        "Guarde el archivo con una sola codificación o elíjala en el paso 2.")},
        {"UTF-8 chosen for a Windows file", {0, 0, 0, 1}, "HOS006,UNO\r\nHOS007,CAF\xC9\r\n",
         QStringLiteral("Línea 2: el archivo no está escrito en UTF-8. Elija la codificación \"Windows (ANSI)\" en el paso 2 "
                        "o guarde el archivo en UTF-8.")},
        // A zero byte is not dropped: the file says something else than what would be stored.
        {"a zero byte inside a description", {0}, con_nulo("HOS008,CO", "N LEJIA\nHOS009,BIEN\n"),
         QStringLiteral("Línea 1: el valor de Descripción contiene un carácter nulo (byte 0); el archivo no es de texto o está "
                        "dañado.")},
        {"a UTF-16 file", {0}, utf16(QStringLiteral("HOS010,UNO\r\n")),
         QStringLiteral("Línea 1: el valor de Código artículo contiene un carácter nulo (byte 0); el archivo no es de texto o "
                        "está dañado.")},
        {"a zero byte in an opening stock's lot", {3}, con_nulo("100102,5,,10\n100102,5,,10,,,L", "T\n"),
         QStringLiteral("Línea 2: el valor de Lote contiene un carácter nulo (byte 0); el archivo no es de texto o está dañado.")},
    };
    // The quotes of the case with a decimal comma need the double quote as delimiter.
    const int articulos_antes = articulos();
    // Taken once before all the cases and compared after the last, so a row stored by any of them
    // makes the test fail.
    const int entradas_antes = cuenta(QStringLiteral("select count(*) from ENTRADAS"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case expects exactly one error, so the messages of the previous one have to go.
        dialogs.clear();
        Eleccion e = c.eleccion;
        // Without the double quote as delimiter, "9999999999999999,5" would split at its comma and
        // the cost would be another value. The other files have no quotes and keep the first entry
        // of the list.
        if (QByteArray(c.datos).contains('"'))
            e.delimitador = 1;
        QPointer<Tfimportarinv3> p3 = hasta_paso3(archivo(c.datos), e);
        ASSERT_NE(p3, nullptr);
        tecla(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(errors(), QStringList{c.error});
        EXPECT_TRUE(infos().isEmpty()) << infos().join(u'\n').toStdString();
        // Usable: not importing, F2 and the grid alive again; then Esc closes it.
        ASSERT_FALSE(p3.isNull());
        EXPECT_TRUE(p3->isVisible());
        EXPECT_FALSE(p3->importando());
        EXPECT_TRUE(p3->BtImportar->isEnabled());
        EXPECT_TRUE(p3->GrMapa->isEnabled());
        // Makes step 3 the active window again after the message, so that Esc reaches it.
        activate(p3);
        tecla(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(p3.isNull() || !p3->isVisible());
        cierre_pasos();
    }
    // Several files have a correct line before the bad one, such as HOS003, HOS006 and HOS008's
    // neighbours in the opening stock, and still nothing is stored: an encoding error or a zero
    // byte refuses the whole file, not just its line.
    EXPECT_EQ(articulos(), articulos_antes);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS")), entradas_antes);
}

TEST_F(Importacion, AfterAnOverflowTheStepImportsAgainAndClosesByItsCloseBox)
{
    // Each number can be read by itself, but their product, 8.1 followed by 29 more places, is
    // past what a total can hold, so the import stops at the line's total.
    const QString ruta = archivo("100102,900000000000000,,900000000000000\n");
    QPointer<Tfimportarinv3> p3 = hasta_paso3(ruta, {3});
    ASSERT_NE(p3, nullptr);
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(errors().size(), 1);
    // F2 again on the same file answers the same: the step is not stuck in an import.
    dialogs.clear();
    activate(p3);
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(errors().size(), 1);
    // The file fixed, F2 imports it.
    archivo("100102,2,,1000\n");
    dialogs.clear();
    activate(p3);
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
    EXPECT_TRUE(p3.isNull() || !p3->isVisible());

    // Another overflow, then the window's close box.
    p3 = hasta_paso3(archivo("100102,900000000000000,,900000000000000\n"), {3});
    ASSERT_NE(p3, nullptr);
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_FALSE(p3.isNull());
    // close() returns false when the window refuses to close, so this also proves that the step
    // does not believe an import is still running.
    EXPECT_TRUE(p3->close());
    QApplication::processEvents();
    EXPECT_TRUE(p3.isNull() || !p3->isVisible());
}

TEST_F(Importacion, AWholeWindowsFileIsReadAsWindowsAndDoubledQuotesAreKept)
{
    // No UTF-8 sequence at all: the whole file is Windows-1252, whatever line its accents are on.
    // (No two of its bytes happen to form a UTF-8 sequence: "\xC9\x94" would, and the file would be mixed.)
    importe(archivo("HOS010,UNO\r\nHOS011,ESPA\xD1" "A \x93" "GAS\x94 CAF\xC9\r\n"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    // Bytes 93 and 94 are the curly quotes of Windows-1252. They are ordinary characters of the
    // text and not delimiters.
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = 'HOS011'"), QStringLiteral("ESPAÑA “GAS” CAFÉ"));
    cierre_pasos();
    dialogs.clear();
    // A doubled delimiter inside a quoted field is one quote of the text.
    importe(archivo("\"HOS012\",\"TUBO 1/2\"\" \"\"PVC\"\"\"\n\"HOS013\",\"\"\"\"\n"), {0, 0, 1});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    // In the file the field is "TUBO 1/2"" ""PVC""". The outer quotes enclose it and each doubled
    // pair inside becomes one, so the final three are one quote of the text and the closing one.
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = 'HOS012'"), QStringLiteral("TUBO 1/2\" \"PVC\""));
    // Four quotes in a row: the outer two enclose the field and the inner pair is a single quote.
    EXPECT_EQ(texto("select ARTI_DES from ARTICULO where ARTI_COD = 'HOS013'"), QStringLiteral("\""));
}

TEST_F(Importacion, AValueTheDatabaseRefusesNamesItsLineAndField)
{
    setConfig("INVENTARIO", "ARTICULOS", "CODIFICAR CON NUMERACION CONSECUTIVA", "FAMILIA");
    QByteArray datos;
    datos += "HOS020,FAMILIA LARGA,,,ABCDE\n";          // a family code longer than its column
    datos += "HOS021_CODIGO_LARGO,CODIGO LARGO\n";        // an item code longer than its column
    datos += "HOS022,BIEN\n";
    importe(archivo(datos));
    EXPECT_EQ(errors(), (QStringList{QStringLiteral("Línea 1: El texto es demasiado largo para el campo Código familia: tiene 5 "
                                                    "caracteres y caben 2."),
                                     QStringLiteral("Línea 2: El texto es demasiado largo para el campo Código artículo: tiene 19 "
                                                    "caracteres y caben 15.")}));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
    // Looked up by description, because the item gets an automatic code and HOS022 is not stored
    // as such.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_DES = 'BIEN'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_DES in ('FAMILIA LARGA', 'CODIGO LARGO')")), 0);
}

// A value the database cannot take refuses its line, and the message names the datum by its caption
// (the "Dato" of step 3), never by a column or a parameter's place, with the length the value has in
// the file (the reader keeps only the first 255 characters of a field) and the length of the column
// it goes to; the rest of the file goes in.
TEST_F(Importacion, ARefusedValueIsToldByItsCaptionItsLengthInTheFileAndItsColumnsLength)
{
    const struct Caso {
        const char *nombre;
        int tipo;
        QByteArray linea;   // the refused line, between two good ones
        QString error;
        // Read just for type 0. The default is the two good items; the case of the supplier adds
        // REF004, whose item stays.
        const char *articulos = "REF010 REF011";   // the items stored (a refused supplier leaves its item)
    } casos[] = {
        {"a description of ten thousand characters", 0, "REF001," + QByteArray(10000, 'X'),
         QStringLiteral("Línea 2: El texto es demasiado largo para el campo Descripción: tiene 10000 caracteres y caben 60.")},
        {"a character the database cannot hold", 0, QStringLiteral("REF002,ЖАБОН").toUtf8(),
         QStringLiteral("Línea 2: El texto contiene caracteres que la base de datos no puede guardar: Ж А Б О Н (campo Descripción)")},
        {"a sub-brand longer than its column", 0, "REF003,SUB LARGA,,,,,,,SUBMAR",
         QStringLiteral("Línea 2: El texto es demasiado largo para el campo Código submarca: tiene 6 caracteres y caben 4.")},
        {"a supplier the database cannot hold", 0, QStringLiteral("REF004,PROVEEDOR,,,,,,,,,,,,,,,,,,,,,,,,NIT№1,100").toUtf8(),
         QStringLiteral("Línea 2: El texto contiene caracteres que la base de datos no puede guardar: № (campo NIT proveedor)"),
         "REF004 REF010 REF011"},
        {"a family name of three hundred characters", 1, "97," + QByteArray(300, 'F'),
         QStringLiteral("Línea 2: El texto es demasiado largo para el campo Nombre familia: tiene 300 caracteres y caben 60.")},
        {"blanks after a text do not count", 2, "R9,MARCA" + QByteArray(40, ' ') + ",S1," + QByteArray(70, 'S'),
         QStringLiteral("Línea 2: El texto es demasiado largo para el campo Nombre submarca: tiene 70 caracteres y caben 60.")},
        {"an opening stock code longer than its column", 3, QByteArray(70, '7') + ",1,,10",
         QStringLiteral("Línea 2: El texto es demasiado largo para el campo Código o barras: tiene 70 caracteres y caben 15.")},
        {"an opening stock code the database cannot hold", 3, QStringLiteral("Ж100102,1,,10").toUtf8(),
         QStringLiteral("Línea 2: El texto contiene caracteres que la base de datos no puede guardar: Ж (campo Código o barras)")},
    };
    const QByteArray buenas[] = {"REF010,ANTES\n", "95,FAMILIA ANTES\n", "R8,MARCA ANTES\n", "100102,1,,10\n"};
    const QByteArray ultimas[] = {"REF011,DESPUES\n", "96,FAMILIA DESPUES\n", "R7,MARCA DESPUES\n", "100102,2,,10\n"};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogs.clear();
        // The item cases reuse REF010 and REF011, so the previous ones are removed; otherwise the
        // list at the end could be met by items of an earlier case.
        exec(QStringLiteral("delete from ARTICULO where ARTI_COD starting with 'REF'"));
        // Each opening stock with a number of its own (the import leaves the prefix's next number as it was).
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = ? where TIDO_COD = 11 and PREF_PRE = '0000'"),
             {QString::number(900 + int(&c - casos)).rightJustified(6, u'0')});
        const int entradas = cuenta(QStringLiteral("select count(*) from ENTRADAS"));
        importe(archivo(buenas[c.tipo] + c.linea + '\n' + ultimas[c.tipo]), {c.tipo});
        EXPECT_EQ(errors(), QStringList{c.error});
        EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
        switch (c.tipo) {
        case 0:
            EXPECT_EQ(texto("select list(ARTI_COD, ' ') from (select ARTI_COD from ARTICULO where ARTI_COD starting with 'REF' "
                            "order by ARTI_COD)"),
                      QString::fromLatin1(c.articulos));
            break;
        case 1:
            // Families 95 and 96 are in and 97 is not: a refused name takes its whole line with
            // it.
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from FAMILIA_INVENTARIO where FAIN_COD in ('95', '96', '97')")), 2);
            break;
        case 2:
            // Brand R9 is missing although its own name is acceptable; the sub-brand's name
            // refuses the whole line.
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MARCAS where MARC_COD in ('R7', 'R8', 'R9')")), 2);
            break;
        case 3:
            // The entry holds the two good lines.
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS")), entradas + 1);
            // The highest ENTR_ID is the entry just imported. Quantities 1 and 2 are the good
            // lines, in item order.
            EXPECT_EQ(texto("select list(ENDE_CANT, ' ') from (select ENDE_CANT from ENTRADAS_DETALLE where ENTR_ID = "
                            "(select max(ENTR_ID) from ENTRADAS) order by ENDE_ITEM)"),
                      QStringLiteral("1.0000 2.0000"));
            break;
        }
        cierre_pasos();
    }
}

// An opening stock's quantity follows the rule of the documents: negative only where the company's
// INVENTARIO/DOCUMENTOS "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS" is "SI", as in the entry screen.
TEST_F(Importacion, ANegativeOpeningStockFollowsTheDocumentsSetting)
{
    const struct Caso {
        const char *permitir;
        // Empty when the company allows negative quantities.
        QStringList errores;
        bool guardada;
    } casos[] = {
        {"NO", {QStringLiteral("Línea 2: el valor \"-5\" de Cantidad no puede ser negativo.")}, false},
        {"SI", {}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.permitir);
        dialogs.clear();
        setConfig("INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", c.permitir);
        const int entradas = cuenta(QStringLiteral("select count(*) from ENTRADAS"));
        // Goes through hasta_paso3() and not importe(), because the step is examined after the
        // import. The first line is correct and just the second is negative.
        QPointer<Tfimportarinv3> p3 = hasta_paso3(archivo("100102,10,,1000\n100102,-5,,1000\n"), {3});
        ASSERT_NE(p3, nullptr);
        tecla(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(errors(), c.errores);
        // With NO the good line of 10 is lost too: a negative quantity refuses the whole opening
        // stock, while a code that is too long or unknown drops just its own line.
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS")), entradas + (c.guardada ? 1 : 0));
        if (c.guardada) {
            EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
            EXPECT_EQ(texto("select list(ENDE_CANT, ' ') from (select ENDE_CANT from ENTRADAS_DETALLE where ENTR_ID = "
                            "(select max(ENTR_ID) from ENTRADAS) order by ENDE_ITEM)"),
                      QStringLiteral("10.0000 -5.0000"));
        } else {
            EXPECT_TRUE(infos().isEmpty()) << infos().join(u'\n').toStdString();
            ASSERT_FALSE(p3.isNull());   // the step stays open, usable
            EXPECT_TRUE(p3->BtImportar->isEnabled());
        }
        // In the refused case step 3 is still open and would be found by ventana() in the next
        // one.
        cierre_pasos();
    }
}

}  // namespace asistente_test

