// The item search (CONSULTA_ARTICULOS_VTAS) and the minimum / maximum report (EXISTENCIAS_MINYMAX).

#include "fixture.h"

namespace {

const QDate kHoy(2026, 12, 12);

class BusquedaTest : public StockTest {
protected:
    BusquedaTest()
    {
        // Words no demo item has: ZAFIRO, RUBI, PRUEBA.
        c.execute("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, "
                  "ARTI_SUBM, ESAR_COD, TAIV_COD, ARTI_INVIMA, ARTI_CLASE) values ('Q1', 'JABON ZAFIRO PRUEBA', 'ZAFIRO', 'UND', '10', "
                  "'001', '001', 'BRI', '0001', 'A', 2, 'INV-1', 'A')");
        c.execute("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, ESAR_COD, TAIV_COD) "
                  "values ('Q2', 'JABON RUBI PRUEBA', 'RUBI CORTO', 'CAJA', 'N', 0)");
        c.execute("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ESAR_COD, ARTI_OBS) "
                  "values ('Q3', 'CREMA ZAFIRO PRUEBA', 'UND', 'I', 'Ideal para piel sensible')");
        c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_ACTIVO) values ('Q1', '7709990000011', 'S')");
        c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_ACTIVO) values ('Q1', '7709990000004', 'N')");
        c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_ACTIVO) values ('Q2', '7709990000028', 'S')");
        c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_ACTIVO) values ('Q2', '0000000000028', 'S')");
        c.execute("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO) values (1, 'Q1', 2500)");
        grabe(11, 1, 1, "Q1", "01", kHoy.addDays(-3), D("7"), qd(D("1000")));
        grabe(11, 1, 2, "Q1", "02", kHoy.addDays(-3), D("3"), qd(D("1000")));
        grabe(11, 2, 1, "Q1", "01", kHoy.addDays(5), D("100"), qd(D("1000")));   // dated after today
    }

    // The codes found, in code order.
    QStringList busque(const char *filtro, int lista, const char *cualquiera, int columna, QStringList palabras)
    {
        while (palabras.size() < 5)
            palabras << QString();
        QStringList r;
        for (const db::Row &f : c.select("select CODIGO from CONSULTA_ARTICULOS_VTAS(?, ?, 'INVENTARIO', ?, ?, ?, ?, ?, ?, ?, ?) "
                                         "order by CODIGO",
                                         {kHoy, QString::fromLatin1(filtro), lista, palabras[0], QString::fromLatin1(cualquiera),
                                          columna, palabras[1], palabras[2], palabras[3], palabras[4]}))
            r << f.text(0);
        return r;
    }
};

TEST_F(BusquedaTest, WordsColumnsAndStates)
{
    struct Caso {
        const char *filtro, *cualquiera;
        int columna;
        QStringList palabras, esperado;
    };
    const Caso casos[] = {
        {"S", "S", 1, {"%PRUEBA%"}, {"Q1", "Q2", "Q3"}},
        {"C", "S", 1, {"%PRUEBA%"}, {"Q1", "Q2"}},              // all but the inactive
        {"N", "S", 1, {"%PRUEBA%"}, {"Q1"}},                    // only the active
        {"S", "S", 1, {"%zafiro%"}, {"Q1", "Q3"}},              // case does not matter
        {"S", "S", 1, {"%zafiro%", "%rubi%"}, {"Q1", "Q2", "Q3"}},   // any word
        {"S", "N", 1, {"%zafiro%", "%rubi%"}, {}},                   // all the words
        {"S", "N", 1, {"%jabon%", "%zafiro%"}, {"Q1"}},
        {"S", "N", 1, {"%zafiro%", "%%"}, {"Q1", "Q3"}},             // two blanks make a word that matches anything
        {"S", "N", 1, {"%jabon%zafiro%"}, {"Q1"}},
        {"S", "S", 1, {"%ZAFIRO", "", "", "", "%RUBI%"}, {"Q2"}},    // words anywhere in the five
        {"S", "S", 0, {"%q%"}, {"Q1", "Q2", "Q3"}},                   // by code
        {"S", "S", 0, {"%zafiro%"}, {}},
        {"S", "S", 2, {"%sensible%"}, {"Q3"}},                        // the additional description
        {"S", "S", 2, {"%corto%"}, {"Q2"}},                           // the short description
        {"S", "N", 2, {"%rubi%", "%corto%"}, {"Q2"}},
        {"S", "S", 3, {"%77099900000%"}, {"Q1", "Q2"}},               // by bar code
        {"S", "S", 3, {"%7709990000004%"}, {}},                       // a code no longer in use
        {"S", "N", 3, {"%7709990000028%", "%0000000000028%"}, {"Q2"}},   // each word in some code of the item
        {"S", "N", 3, {"%7709990000011%", "%0000000000028%"}, {}},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(busque(k.filtro, 0, k.cualquiera, k.columna, k.palabras), k.esperado)
            << k.filtro << " " << k.cualquiera << " " << k.columna << " " << k.palabras.join(u',').toStdString();
}

TEST_F(BusquedaTest, NoWordsFindEveryItemOfTheState)
{
    EXPECT_EQ(busque("S", 0, "S", 1, {}).size(), c.selectValue("select count(*) from ARTICULO").toInt());
    EXPECT_EQ(busque("C", 0, "N", 1, {}).size(), c.selectValue("select count(*) from ARTICULO where ESAR_COD <> 'I'").toInt());
    EXPECT_EQ(busque("S", 0, "S", 3, {}).size(),
              c.selectValue("select count(distinct ARTI_COD) from BARRAS_ARTICULO where COBA_ACTIVO <> 'N'").toInt());
}

TEST_F(BusquedaTest, ColumnsOfARow)
{
    db::Transaction tr(c, db::Transaction::ReadOnly);
    db::Statement s(tr, "select * from CONSULTA_ARTICULOS_VTAS(?, 'S', 'FACTURACION', 1, '%ZAFIRO%', 'S', 1, '', '', '', '')");
    s.bindAll({kHoy});
    QStringList nombres;
    for (const db::ColumnInfo &col : s.columns())
        nombres << col.name;
    EXPECT_EQ(nombres, (QStringList{"CODIGO", "DES", "REF", "FAMILIA", "GRUPO", "SUBG", "MARCA", "SUBMARCA", "INVIMA", "UNIDAD",
                                    "IVA", "EXISTEN", "PRECIO", "CLASE", "ESTADO"}));
    s.execute();
    QMap<QString, db::Row> filas;
    while (s.fetch())
        filas[s.row().text(0)] = s.row();
    ASSERT_EQ(filas.size(), 2);
    const db::Row &q1 = filas[QStringLiteral("Q1")];
    EXPECT_EQ(q1.text("DES"), QStringLiteral("JABON ZAFIRO PRUEBA"));
    EXPECT_EQ(q1.text("REF"), QStringLiteral("7709990000011"));   // the first code in use
    EXPECT_EQ(q1.text("FAMILIA"), QStringLiteral("10"));
    EXPECT_EQ(q1.text("GRUPO"), QStringLiteral("DETERGENTES"));
    EXPECT_EQ(q1.text("SUBG"), QStringLiteral("001"));
    EXPECT_EQ(q1.text("MARCA"), QStringLiteral("BRILLAMAX"));
    EXPECT_EQ(q1.text("SUBMARCA"), QStringLiteral("0001"));
    EXPECT_EQ(q1.text("INVIMA"), QStringLiteral("INV-1"));
    EXPECT_EQ(q1.text("UNIDAD"), QStringLiteral("UND"));
    EXPECT_EQ(dv(q1.value("IVA")), D("19"));
    EXPECT_EQ(dv(q1.value("EXISTEN")), D("10"));   // not the entry dated after today
    EXPECT_EQ(dv(q1.value("PRECIO")), D("2500"));
    EXPECT_EQ(q1.text("CLASE"), QStringLiteral("A"));
    EXPECT_EQ(q1.text("ESTADO"), QStringLiteral("A"));
    const db::Row &q3 = filas[QStringLiteral("Q3")];
    EXPECT_EQ(q3.text("REF"), QString());
    EXPECT_EQ(dv(q3.value("EXISTEN")), Decimal());
    EXPECT_EQ(dv(q3.value("PRECIO")), Decimal());
    EXPECT_EQ(q3.text("ESTADO"), QStringLiteral("I"));
    EXPECT_EQ(dv(q3.value("IVA")), Decimal());
    // With the bar-code column, REF is the code that matched.
    EXPECT_EQ(c.selectValue("select REF from CONSULTA_ARTICULOS_VTAS(?, 'S', 'INVENTARIO', 0, '%00000000%', 'S', 3, '', '', '', '')",
                            {kHoy}).toString(),
              QStringLiteral("0000000000028"));
}

class MinYMaxTest : public StockTest {
protected:
    MinYMaxTest()
    {
        c.execute("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, MARC_COD, ARTI_MIN, ARTI_MAX) "
                  "values ('M1', 'MINIMO UNO', 'UND', '10', '001', 'BRI', 10, 50)");
        c.execute("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, MARC_COD, ARTI_MIN, ARTI_MAX) "
                  "values ('M2', 'MAXIMO DOS', 'UND', '20', '001', 'ANT', 0, 20)");
        c.execute("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ARTI_MIN, ESAR_COD) "
                  "values ('M3', 'INACTIVO', 'UND', '10', '001', 10, 'I')");
        c.execute("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ARTI_MIN, ARTI_EXIST) "
                  "values ('M4', 'SIN CONTROL', 'UND', '10', '001', 10, 'N')");
        c.execute("insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_MIN) values ('M1', '02', 'X', 5)");
        grabe(11, 1, 1, "M1", "01", kHoy.addDays(-10), D("4"), qd(D("100")));
        grabe(11, 1, 2, "M2", "01", kHoy.addDays(-10), D("30"), qd(D("10")));
        grabe(11, 1, 3, "M3", "01", kHoy.addDays(-10), D("1"), qd(D("10")));
    }

    QStringList filas(const QDate &fecha, const char *famDesde, const char *famHasta, const char *costo, const char *agrupa,
                      const char *faltantes)
    {
        QStringList r;
        for (const db::Row &f : c.select("select CODIGO, CODBOD, CANT, MINIMO, MAXIMO, FALTANTE, EXCEDENTE, NOMGRUPO, NOMMARC "
                                         "from EXISTENCIAS_MINYMAX(?, 'M0', 'M9', ?, ?, '0', 'zz', ?, ?, ?)",
                                         {fecha, QString::fromLatin1(famDesde), QString::fromLatin1(famHasta), QString::fromLatin1(costo),
                                          QString::fromLatin1(agrupa), QString::fromLatin1(faltantes)})) {
            QStringList campos{f.text(0), f.text(1)};
            for (int i = 2; i <= 6; ++i)
                campos << dv(f.value(i)).toPlainString();
            r << campos.join(u' ');
        }
        return r;
    }
};

TEST_F(MinYMaxTest, ShortagesAndExcessPerWarehouse)
{
    struct Caso {
        QDate fecha;
        const char *famDesde, *famHasta, *costo, *agrupa, *faltantes;
        QStringList esperado;
    };
    const Caso casos[] = {
        // By group (10/001 before 20/001), item and warehouse; M1 in 02 by its stand only.
        {kHoy, "0", "zz", "C", "G", "N", {"M1 01 4 10 50 6 0", "M1 02 0 5 50 5 0", "M2 01 30 0 20 0 10"}},
        {kHoy, "0", "zz", "C", "G", "S", {"M1 01 4 10 50 6 0", "M1 02 0 5 50 5 0"}},
        {kHoy, "20", "20", "C", "G", "N", {"M2 01 30 0 20 0 10"}},
        {kHoy.addDays(-11), "0", "zz", "C", "G", "N", {"M1 01 0 10 50 10 0", "M1 02 0 5 50 5 0", "M2 01 0 0 20 0 0"}},
        // Values at the average cost; by brand (ANT before BRI).
        {kHoy, "0", "zz", "V", "M", "N", {"M2 01 300 0 200 0 100", "M1 01 400 1000 5000 600 0", "M1 02 0 500 5000 500 0"}},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(filas(k.fecha, k.famDesde, k.famHasta, k.costo, k.agrupa, k.faltantes), k.esperado)
            << k.fecha.toString().toStdString() << " " << k.famDesde << " " << k.costo << k.agrupa << k.faltantes;
}

// The main menu's panel asks it over the whole demo catalogue.
TEST_F(MinYMaxTest, TheMenuPanelsCallAnswersTheDemoCatalogue)
{
    QList<db::Row> r = c.select("select * from existencias_minymax(?, '0', 'zz', ?, ?, ?, ?, 'C', 'G', 'N')",
                                {kHoy, QStringLiteral("0"), QStringLiteral("zz"), QStringLiteral("0"), QStringLiteral("zz")});
    EXPECT_GT(r.size(), 200);
    EXPECT_EQ(r[0].count(), 16);
    for (const db::Row &f : r) {
        EXPECT_GE(dv(f.value("FALTANTE")), Decimal());
        EXPECT_GE(dv(f.value("EXCEDENTE")), Decimal());
    }
}

}  // namespace
