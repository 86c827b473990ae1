// The item search (CONSULTA_ARTICULOS_VTAS) and the minimum / maximum report (EXISTENCIAS_MINYMAX).

#include "fixture.h"

#include <tuple>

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

// What the search should answer, worked out here from the tables themselves: which items a search
// finds, and every column of each, without the procedure's way of walking them.
class OraculoBusqueda {
public:
    struct Fila {
        QString codigo, des, ref, familia, grupo, subg, marca, submarca, invima, unidad, clase, estado;
        Decimal iva, existen, precio;
    };

    OraculoBusqueda(db::Connection &c, const QDate &fecha, int lista)
    {
        for (const db::Row &r : c.select("select a.ARTI_COD, a.ARTI_DES, a.ARTI_DESCORTA, a.ARTI_OBS, coalesce(a.ESAR_COD, 'A'), "
                                         "a.FAIN_COD, g.GRIN_NOM, a.SGIN_COD, m.MARC_NOM, a.ARTI_SUBM, a.ARTI_INVIMA, "
                                         "a.ARTI_UNIDAD, t.TAIV_PORC, a.ARTI_CLASE from ARTICULO a "
                                         "left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD "
                                         "left join MARCAS m on m.MARC_COD = a.MARC_COD "
                                         "left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD")) {
            Articulo a;
            a.des = r.value(1);
            a.descorta = r.text(2);
            a.obs = r.value(3);
            Fila &f = a.fila;
            f.codigo = r.text(0);
            f.des = r.text(1);
            f.estado = r.text(4);
            f.familia = r.text(5);
            f.grupo = r.text(6);
            f.subg = r.text(7);
            f.marca = r.text(8);
            f.submarca = r.text(9);
            f.invima = r.text(10);
            f.unidad = r.text(11);
            f.iva = dv(r.value(12));
            f.clase = r.text(13);
            articulos_.insert(f.codigo, a);
        }
        for (const db::Row &r : c.select("select ARTI_COD, COBA_COD from BARRAS_ARTICULO where coalesce(COBA_ACTIVO, 'S') <> 'N'"))
            barras_[r.text(0)] << r.text(1);
        for (const db::Row &r : c.select("select ARTI_COD, PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = ?", {lista}))
            articulos_[r.text(0)].fila.precio = dv(r.value(1));
        // The stock at the end of the date: every effect of the ledger up to it that is not annulled.
        for (const db::Row &r : c.select("select ARTI_COD, sum(MVAR_CANT) from MOVIMIENTO_ARTICULO "
                                         "where MVAR_FECHA <= ? and MVAR_ANULADO = 'N' group by ARTI_COD",
                                         {fecha}))
            articulos_[r.text(0)].fila.existen = dv(r.value(1));
    }

    // LIKE as the engine reads it: "%" any run of characters, "_" any one.
    static bool cumplePatron(const QString &texto, const QString &patron)
    {
        std::function<bool(int, int)> desde = [&](int t, int p) -> bool {
            if (p == patron.size())
                return t == texto.size();
            if (patron[p] == u'%')
                return desde(t, p + 1) || (t < texto.size() && desde(t + 1, p));
            if (t == texto.size())
                return false;
            return (patron[p] == u'_' || patron[p] == texto[t]) && desde(t + 1, p + 1);
        };
        return desde(0, 0);
    }

    // The rows of a search, by code.
    QMap<QString, Fila> busque(const QString &filtro, bool todas, int columna, const QStringList &palabras) const
    {
        QStringList u;
        for (const QString &p : palabras)
            if (!p.isEmpty())
                u << p.toUpper();
        QMap<QString, Fila> filas;
        for (const Articulo &a : articulos_) {
            const QString &estado = a.fila.estado;
            if ((filtro == u"C" && estado == u"I") || (filtro == u"N" && estado != u"A"))
                continue;
            QStringList codigos = barras_.value(a.fila.codigo);
            std::sort(codigos.begin(), codigos.end());
            auto cumple = [&](const QString &patron, QString *primera) {
                switch (columna) {
                case 0:
                    return cumplePatron(a.fila.codigo.toUpper(), patron);
                case 2:
                    return cumplePatron((a.fila.des + u' ' + a.descorta).toUpper(), patron) ||
                           (!a.obs.isNull() && cumplePatron(a.obs.toString().toUpper(), patron));
                case 3:
                    for (const QString &b : codigos)
                        if (cumplePatron(b.toUpper(), patron)) {
                            if (primera && (primera->isEmpty() || b < *primera))
                                *primera = b;
                            return true;
                        }
                    return false;
                default:
                    return cumplePatron(a.fila.des.toUpper(), patron);
                }
            };
            QString primera;   // with the bar codes: the first code that matched a word
            int cumplidas = 0;
            for (const QString &p : u)
                cumplidas += cumple(p, &primera) ? 1 : 0;
            if (columna == 3 && u.isEmpty() && !codigos.isEmpty())
                primera = codigos.first();
            const bool encontrado = u.isEmpty() || (todas ? cumplidas == u.size() : cumplidas > 0);
            if (!encontrado || (columna == 3 && primera.isEmpty()))
                continue;
            Fila f = a.fila;
            f.ref = columna == 3 ? primera : codigos.value(0);
            filas.insert(f.codigo, f);
        }
        return filas;
    }

private:
    struct Articulo {
        Fila fila;
        QVariant des, obs;
        QString descorta;
    };
    QMap<QString, Articulo> articulos_;
    QHash<QString, QStringList> barras_;
};

class BusquedaEnOrdenTest : public BusquedaTest {
protected:
    BusquedaEnOrdenTest()
    {
        // Items that sit next to each other by description with other groups, brands and rates; one
        // without a description; two with the same one; bar codes whose order is not their item's.
        c.execute("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, MARC_COD, TAIV_COD, ESAR_COD) "
                  "values ('Q4', 'JABON SALVIA PRUEBA', 'UND', '10', '001', 'ANT', 0, 'A')");
        c.execute("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, MARC_COD, TAIV_COD, ESAR_COD) "
                  "values ('Q5', 'JABON SALVIA PRUEBA', 'UND', '10', '001', 'ANT', 2, 'N')");
        c.execute("insert into ARTICULO (ARTI_COD, ARTI_UNIDAD, ESAR_COD) values ('Q6', 'UND', 'A')");
        c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_ACTIVO) values ('Q4', '1110000000099', 'S')");
        c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_ACTIVO) values ('Q4', '7709990000035', 'S')");
        c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_ACTIVO) values ('Q5', '7709990000042', 'S')");
        c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_ACTIVO) values ('Q6', '0000000000066', null)");
        c.execute("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO) values (1, 'Q4', 1200)");
        grabe(11, 3, 1, "Q4", "01", kHoy.addDays(-40), D("4.5"), qd(D("300")));
        grabe(12, 4, 1, "Q4", "01", kHoy.addDays(-2), D("-1.25"));
    }

    // The rows as the procedure hands them out, without any order of the caller.
    QList<db::Row> filas(const QDate &fecha, const char *filtro, int lista, bool todas, int columna, QStringList palabras)
    {
        while (palabras.size() < 5)
            palabras << QString();
        return c.select("select * from CONSULTA_ARTICULOS_VTAS(?, ?, 'INVENTARIO', ?, ?, ?, ?, ?, ?, ?, ?)",
                        {fecha, QString::fromLatin1(filtro), lista, palabras[0], todas ? QStringLiteral("N") : QStringLiteral("S"),
                         columna, palabras[1], palabras[2], palabras[3], palabras[4]});
    }
};

// Every search comes out in the order of its column (code, description, description, bar code) with
// no order of the caller, the same items the tables say, and every column of each as the tables
// say: names kept from row to row change when the group, brand or rate changes.
TEST_F(BusquedaEnOrdenTest, RowsComeInTheOrderOfTheColumnWithEveryColumnRight)
{
    const QList<QStringList> busquedas = {
        {},
        {"%a%"},
        {"%jabon%", "%prueba%"},
        {"%zafiro%", "", "%salvia%"},
        {"%%"},
        {"%_%"},
        {"%q%", "%1%"},
        {"%770999%", "%111%"},
        {"%0000%"},
        {"%detergente%", "%limon%", "%galon%", "%a%", "%tornillo%"},
    };
    const char *const orden[] = {"CODIGO", "DES", "DES", "REF"};
    struct Dia {
        QDate fecha;
        int lista;
        bool todasLasBusquedas;   // else only every item by description: the stock and price of each
    };
    const Dia dias[] = {{kHoy, 1, true}, {kHoy.addDays(-3), 0, false}, {kHoy.addDays(30), 1, false}};
    for (const Dia &dia : dias) {
        const QDate fecha = dia.fecha;
        const int lista = dia.lista;
        const OraculoBusqueda oraculo(c, fecha, lista);
        for (const char *filtro : {"S", "C", "N"})
            for (bool todas : {false, true})
                for (int columna = 0; columna < 4; ++columna)
                    for (const QStringList &palabras : busquedas) {
                        if (!dia.todasLasBusquedas && (columna != 1 || !palabras.isEmpty()))
                            continue;
                        SCOPED_TRACE(QStringLiteral("%1 lista %2 %3 %4 columna %5 %6")
                                         .arg(fecha.toString(Qt::ISODate)).arg(lista).arg(QString::fromLatin1(filtro))
                                         .arg(todas ? "todas" : "cualquiera").arg(columna).arg(palabras.join(u','))
                                         .toStdString());
                            const QList<db::Row> r = filas(fecha, filtro, lista, todas, columna, palabras);
                            // The order: the column's values as the engine itself sorts them.
                            QStringList claves, ordenadas;
                            const int clave = columna == 0 ? 0 : columna == 3 ? 2 : 1;
                            for (const db::Row &f : r)
                                claves << (f.value(clave).isNull() ? QStringLiteral("<null>") : f.text(clave));
                            QStringList palabrasCinco = palabras;
                            while (palabrasCinco.size() < 5)
                                palabrasCinco << QString();
                            for (const db::Row &f : c.select(QStringLiteral("select %1 from CONSULTA_ARTICULOS_VTAS(?, ?, 'INVENTARIO', ?, ?, ?, ?, ?, ?, ?, ?) "
                                                                            "order by 1").arg(QString::fromLatin1(orden[columna])),
                                                             {fecha, QString::fromLatin1(filtro), lista, palabrasCinco[0],
                                                              todas ? QStringLiteral("N") : QStringLiteral("S"), columna,
                                                              palabrasCinco[1], palabrasCinco[2], palabrasCinco[3], palabrasCinco[4]}))
                                ordenadas << (f.value(0).isNull() ? QStringLiteral("<null>") : f.text(0));
                            EXPECT_EQ(claves, ordenadas);
                            // The items and their columns.
                            const QMap<QString, OraculoBusqueda::Fila> esperadas =
                                oraculo.busque(QString::fromLatin1(filtro), todas, columna, palabras);
                            QStringList codigos;
                            for (const db::Row &f : r)
                                codigos << f.text(0);
                            std::sort(codigos.begin(), codigos.end());
                            EXPECT_EQ(codigos, QStringList(esperadas.keys()));
                            for (const db::Row &f : r) {
                                const OraculoBusqueda::Fila e = esperadas.value(f.text(0));
                                SCOPED_TRACE(f.text(0).toStdString());
                                EXPECT_EQ(f.text("DES"), e.des);
                                EXPECT_EQ(f.text("REF"), e.ref);
                                EXPECT_EQ(f.text("FAMILIA"), e.familia);
                                EXPECT_EQ(f.text("GRUPO"), e.grupo);
                                EXPECT_EQ(f.text("SUBG"), e.subg);
                                EXPECT_EQ(f.text("MARCA"), e.marca);
                                EXPECT_EQ(f.text("SUBMARCA"), e.submarca);
                                EXPECT_EQ(f.text("INVIMA"), e.invima);
                                EXPECT_EQ(f.text("UNIDAD"), e.unidad);
                                EXPECT_EQ(dv(f.value("IVA")), e.iva);
                                EXPECT_EQ(dv(f.value("EXISTEN")), e.existen);
                                EXPECT_EQ(dv(f.value("PRECIO")), e.precio);
                                EXPECT_EQ(f.text("CLASE"), e.clase);
                                EXPECT_EQ(f.text("ESTADO"), e.estado);
                            }
                        }
    }
}

// The order within each column: an item without a description first, the same description twice,
// by bar code each item once at the first of its codes that matched.
TEST_F(BusquedaEnOrdenTest, OrderOfTheRowsOfEachColumn)
{
    auto codigos = [](const QList<db::Row> &r) {
        QStringList l;
        for (const db::Row &f : r)
            l << f.text(0) + u'/' + f.text(2);
        return l;
    };
    struct Caso {
        const char *filtro;
        bool todas;
        int columna;
        QStringList palabras, esperado;
    };
    const Caso casos[] = {
        {"S", false, 0, {"%q%"}, {"Q1/7709990000011", "Q2/0000000000028", "Q3/", "Q4/1110000000099", "Q5/7709990000042", "Q6/0000000000066"}},
        {"S", false, 1, {"%prueba%"}, {"Q3/", "Q2/0000000000028", "Q4/1110000000099", "Q5/7709990000042", "Q1/7709990000011"}},
        {"N", false, 2, {"%salvia%", "%zafiro%"}, {"Q4/1110000000099", "Q1/7709990000011"}},
        // Q4 at the code that matched, not at its first one.
        {"S", false, 3, {"%7709990000%"}, {"Q1/7709990000011", "Q2/7709990000028", "Q4/7709990000035", "Q5/7709990000042"}},
        {"S", false, 3, {"%0000000000%", "%00099%"}, {"Q2/0000000000028", "Q6/0000000000066", "Q4/1110000000099"}},
        {"S", true, 3, {"%111%", "%7709%"}, {"Q4/1110000000099"}},
        {"C", false, 3, {"%0000000000%"}, {"Q2/0000000000028", "Q6/0000000000066"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(QString::fromLatin1(k.filtro)).arg(k.todas).arg(k.columna)
                         .arg(k.palabras.join(u',')).toStdString());
        QStringList r = codigos(filas(kHoy, k.filtro, 0, k.todas, k.columna, k.palabras));
        // The two items of one description come next to each other, in either order.
        const int q4 = r.indexOf(QStringLiteral("Q4/1110000000099")), q5 = r.indexOf(QStringLiteral("Q5/7709990000042"));
        if (k.columna != 0 && q5 >= 0 && q5 == q4 - 1)
            r.swapItemsAt(q4, q5);
        EXPECT_EQ(r, k.esperado);
    }
    // "%%" matches even the missing description, which comes first.
    const QStringList todos = codigos(filas(kHoy, "S", 0, false, 1, {"%%", "%no existe%"}));
    ASSERT_FALSE(todos.isEmpty());
    EXPECT_EQ(todos.first(), QStringLiteral("Q6/0000000000066"));
    EXPECT_EQ(todos.size(), c.selectValue("select count(*) from ARTICULO").toInt());
}

// A search that finds few items and one that finds many give their rows in the same order, whichever
// way the procedure reads them: a hundred items, then one more, with descriptions and codes out of
// each other's order and one without a description.
TEST_F(BusquedaEnOrdenTest, FewItemsOrManyInTheSameOrder)
{
    auto alta = [&](int i) {
        const QString codigo = QStringLiteral("YU%1").arg((i * 37) % 101, 3, 10, QChar(u'0'));
        const QVariant des = i == 50 ? QVariant() : QVariant(QStringLiteral("YUCA %1 PRUEBA").arg((i * 53) % 101, 3, 10, QChar(u'0')));
        c.execute("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, ESAR_COD) values (?, ?, 'YUCA', 'UND', 'A')",
                  {codigo, des});
    };
    for (int i = 0; i < 100; ++i)
        alta(i);
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        if (vuelta == 1)
            alta(100);
        for (int columna : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(vuelta) + " " + std::to_string(columna));
            const char *palabra = columna == 0 ? "%yu%" : columna == 1 ? "%yuca%" : "%yuca%";
            const QList<db::Row> r = filas(kHoy, "S", 0, false, columna, {palabra});
            // Column 1 does not see the item without a description.
            EXPECT_EQ(r.size(), 100 + vuelta - (columna == 1 ? 1 : 0));
            QStringList claves, esperadas;
            for (const db::Row &f : r)
                claves << f.text(columna == 0 ? 0 : 1) + u'/' + f.text(0);
            esperadas = claves;
            std::sort(esperadas.begin(), esperadas.end());
            EXPECT_EQ(claves, esperadas);
            if (columna == 2) {
                EXPECT_EQ(r.first().text(0), QStringLiteral("YU%1").arg((50 * 37) % 101, 3, 10, QChar(u'0')));
            }
        }
    }
}

// The stock is that at the end of the date asked for (no date: today), the price that of the list
// asked for; words longer than any column, quotes and wildcards find what they should and break
// nothing; a column or a state out of range is the description and "all but the inactive".
TEST_F(BusquedaEnOrdenTest, DatesListsAndOddArguments)
{
    auto existencia = [&](const QVariant &fecha, const char *codigo) {
        return dv(c.selectValue("select EXISTEN from CONSULTA_ARTICULOS_VTAS(?, 'S', 'INVENTARIO', 1, ?, 'S', 0, '', '', '', '')",
                                {fecha, QString::fromLatin1(codigo)}));
    };
    EXPECT_EQ(existencia(kHoy.addDays(-4), "Q1"), Decimal());
    EXPECT_EQ(existencia(kHoy.addDays(-3), "Q1"), D("10"));
    EXPECT_EQ(existencia(kHoy.addDays(4), "Q1"), D("10"));
    EXPECT_EQ(existencia(kHoy.addDays(5), "Q1"), D("110"));
    EXPECT_EQ(existencia(kHoy.addDays(-41), "Q4"), Decimal());
    EXPECT_EQ(existencia(kHoy.addDays(-3), "Q4"), D("4.5"));
    EXPECT_EQ(existencia(kHoy, "Q4"), D("3.25"));
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(existencia(QVariant(QMetaType(QMetaType::QDate)), "Q1"), existencia(hoy, "Q1"));

    c.execute("insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM) values (77, 'SIN PRECIOS')");
    for (int lista : {1, 77, 0, -5}) {
        SCOPED_TRACE(lista);
        const Decimal precio = dv(c.selectValue("select PRECIO from CONSULTA_ARTICULOS_VTAS(?, 'S', 'INVENTARIO', ?, 'Q4', 'S', 0, '', '', '', '')",
                                                {kHoy, lista}));
        EXPECT_EQ(precio, lista == 1 ? D("1200") : Decimal());
    }

    const QString larga = QStringLiteral("%") + QString(98, u'x') + u'%';
    struct Caso {
        QVariant filtro, cualquiera, columna;
        QString palabra;
        int filas;
    };
    const int noInactivos = c.selectValue("select count(*) from ARTICULO where coalesce(ESAR_COD, 'A') <> 'I'").toInt();
    const Caso casos[] = {
        {"S", "S", 0, larga, 0},
        {"S", "N", 1, larga, 0},
        {"S", "S", 2, larga, 0},
        {"S", "S", 3, larga, 0},
        {"S", "S", 1, QStringLiteral("%o'b%"), 0},
        {"S", "S", 1, QStringLiteral("%'; delete from articulo; --%"), 0},
        {"S", "S", 1, QStringLiteral("%?%"), 0},
        {"S", "S", 1, QStringLiteral("%:u1%"), 0},
        {"S", "S", 1, QStringLiteral("jabon _afiro prueba"), 1},
        {QVariant(), QVariant(), QVariant(), QStringLiteral("%prueba%"), 4},   // Q1, Q2, Q4, Q5: not the inactive Q3
        {"X", "S", 9, QStringLiteral("%prueba%"), 4},
        {QVariant(), QVariant(), QVariant(), QString(), noInactivos},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.palabra.toStdString() + " " + k.columna.toString().toStdString());
        QList<db::Row> r;
        ASSERT_NO_THROW(r = c.select("select * from CONSULTA_ARTICULOS_VTAS(?, ?, 'INVENTARIO', 0, ?, ?, ?, '', '', '', '')",
                                     {kHoy, k.filtro, k.palabra, k.cualquiera, k.columna}));
        EXPECT_EQ(r.size(), k.filas);
    }
}

// The stock a row answers is the item's balance only when nothing of it is dated after the date and
// nothing of it waits to be valued again. Inside a transaction that posted a back-dated line of Q1
// (so Q1 waits for the commit's valuation) a later line moves Q1's balance but not its latest date:
// the search run in that transaction, and after its commit, still answers the stock at each date.
TEST_F(BusquedaEnOrdenTest, StockAtTheDateWhileTheItemWaitsToBeValued)
{
    struct Caso {
        QDate fecha;
        Decimal existen;
    };
    // Q1: 7 + 3 three days back, 100 five days ahead; here also 5 ten days back and 1000 twenty ahead.
    const Caso casos[] = {
        {kHoy.addDays(-11), Decimal()},  {kHoy.addDays(-10), D("5")},   {kHoy, D("15")},
        {kHoy.addDays(5), D("115")},     {kHoy.addDays(10), D("115")},  {kHoy.addDays(19), D("115")},
        {kHoy.addDays(20), D("1115")},
    };
    const QString sql = QStringLiteral("select CODIGO, EXISTEN from CONSULTA_ARTICULOS_VTAS(?, 'S', 'INVENTARIO', 1, ?, 'S', ?, "
                                       "'', '', '', '')");
    // Every column and both ways of walking: few items kept aside and read back, or more than a
    // hundred (Q1 and the items added here) walked through the column's index.
    for (int i = 0; i < 101; ++i)
        c.execute("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, ESAR_COD) values (?, ?, 'JABON', 'UND', 'A')",
                  {QStringLiteral("Q1%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("ZAFIRO %1").arg(i)});
    const struct {
        int columna;
        const char *palabra;
    } busquedas[] = {{0, "Q1"},       {0, "%Q1%"},    {1, "%JABON ZAFIRO%"}, {1, "%ZAFIRO%"},
                     {2, "%PRUEBA%"}, {2, "%JABON%"}, {3, "%7709990000011%"}, {3, "%%"}};
    auto compruebe = [&](db::Transaction &tr, const char *cuando) {
        for (const Caso &k : casos)
            for (const auto &b : busquedas) {
                SCOPED_TRACE(QStringLiteral("%1, %2, column %3 %4").arg(QString::fromLatin1(cuando), k.fecha.toString(Qt::ISODate))
                                 .arg(b.columna).arg(QString::fromLatin1(b.palabra)).toStdString());
                db::Statement s(tr, sql);
                s.bindAll({k.fecha, QString::fromLatin1(b.palabra), b.columna});
                s.execute();
                int vistas = 0;
                while (s.fetch())
                    if (s.value(0).toString() == QStringLiteral("Q1")) {
                        ++vistas;
                        EXPECT_EQ(dv(s.value(1)), k.existen);
                    }
                EXPECT_EQ(vistas, 1);
            }
    };
    db::Transaction tr(dueno());
    const QString grabe = QStringLiteral("execute procedure GRABE_MOVIMIENTO(?, ?, 1, 'Q1', '01', null, null, null, ?, ?, ?, null, null)");
    for (const auto &[id, fecha, cant] : {std::tuple{7, kHoy.addDays(-10), D("5")}, std::tuple{8, kHoy.addDays(20), D("1000")}}) {
        db::Statement s(tr, grabe);
        s.bindAll({11, id, fecha, qd(cant), qd(D("1000"))});
        s.execute();
    }
    {
        // The later line moved the balance, not the latest date: the balance alone would be wrong.
        db::Statement s(tr, QStringLiteral("select SAAR_CANT, SAAR_FECHA from SALDOS_ARTICULO where ARTI_COD = 'Q1'"));
        s.execute();
        ASSERT_TRUE(s.fetch());
        EXPECT_EQ(dv(s.value(0)), D("1115"));
        EXPECT_EQ(s.value(1).toDate(), kHoy.addDays(5));
        s.closeCursor();
    }
    compruebe(tr, "before the commit");
    tr.commit();
    db::Transaction despues(c, db::Transaction::ReadOnly);
    compruebe(despues, "after the commit");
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

// The warehouse range: only the warehouses from BODE_DESDE to BODE_HASTA (null: no bound), each row as
// the whole catalogue answers it and in the same order; the ten-argument call is the whole range.
TEST_F(MinYMaxTest, AWarehouseRangeAnswersItsOwnRowsOfTheWholeCatalogue)
{
    // M1 moves in 03 after the dates asked in the past, so those read closings and rows, and keeps its
    // stand in 02 where it never moved (a range without 02 leaves that stand out); M2 gets a stand
    // with a maximum in 02, where it never moved either.
    grabe(11, 2, 1, "M1", "03", kHoy.addDays(-40), D("6"), qd(D("100")));
    grabe(11, 2, 2, "M1", "03", kHoy.addDays(-5), D("2"), qd(D("100")));
    c.execute("insert into BODEGA (BODE_COD, BODE_NOM) values ('07', 'SIN MOVIMIENTO')");
    c.execute("insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_MAX) values ('M2', '02', 'Y', 40)");
    const QVariant nulo(QMetaType(QMetaType::QString));
    const char *columnas = "select CODIGO, CODBOD, NOMBOD, CANT, MINIMO, MAXIMO, FALTANTE, EXCEDENTE, NOMGRUPO, NOMMARC ";
    auto lea = [&](const QString &sql, const QVariantList &parametros) {
        QStringList r;
        for (const db::Row &f : c.select(sql, parametros)) {
            QStringList campos;
            for (int i = 0; i < f.count(); ++i)
                campos << (i >= 3 && i <= 7 ? dv(f.value(i)).toPlainString() : f.text(i));
            r << campos.join(u' ');
        }
        return r;
    };
    struct Consulta {
        QDate fecha;
        const char *arti_hasta, *costo, *agrupa, *faltantes;
    };
    const Consulta consultas[] = {
        {kHoy, "M9", "C", "G", "N"},                   // the report's own items
        {kHoy.addDays(-11), "M9", "C", "G", "N"},      // before M1's latest rows: closings and rows
        {kHoy.addDays(-30), "M9", "V", "M", "N"},      // values, by brand
        {kHoy, "M9", "C", "G", "S"},                   // only shortages
        {kHoy, "zz", "C", "G", "N"},                   // the whole demo catalogue too
    };
    for (const Consulta &k : consultas) {
        SCOPED_TRACE(k.fecha.toString().toStdString() + " " + k.arti_hasta + " " + k.costo + k.agrupa + k.faltantes);
        const QVariantList base{k.fecha, QString::fromLatin1(k.arti_hasta), QString::fromLatin1(k.costo),
                                QString::fromLatin1(k.agrupa), QString::fromLatin1(k.faltantes)};
        const QString diez = QString::fromLatin1(columnas) + "from EXISTENCIAS_MINYMAX(?, 'M0', ?, '0', 'zz', '0', 'zz', ?, ?, ?)";
        const QString doce = QString::fromLatin1(columnas) + "from EXISTENCIAS_MINYMAX(?, 'M0', ?, '0', 'zz', '0', 'zz', ?, ?, ?, ?, ?)";
        const QStringList todas = lea(diez, base);
        ASSERT_FALSE(todas.isEmpty());
        // The rows of the warehouses from `desde` to `hasta` among those of the whole catalogue, in its order.
        auto entre = [&](const QString &desde, const QString &hasta) {
            QStringList r;
            for (const QString &f : todas) {
                const QString b = f.section(u' ', 1, 1);
                if (b >= desde && b <= hasta)
                    r << f;
            }
            return r;
        };
        struct Rango {
            QVariant desde, hasta;
            QStringList esperado;
        };
        const Rango rangos[] = {
            {nulo, nulo, todas},
            {QString(), nulo, todas},
            {QStringLiteral("01"), QStringLiteral("ZZ"), todas},
            {QStringLiteral("01"), QStringLiteral("01"), entre("01", "01")},
            {QStringLiteral("02"), QStringLiteral("02"), entre("02", "02")},   // the stands' warehouse
            {QStringLiteral("02"), QStringLiteral("03"), entre("02", "03")},
            {nulo, QStringLiteral("02"), entre("", "02")},
            {QStringLiteral("03"), nulo, entre("03", "ZZ")},
            {QStringLiteral("07"), QStringLiteral("07"), {}},                 // a warehouse without rows
            {QStringLiteral("03"), QStringLiteral("02"), {}},                 // an empty range
            {QStringLiteral("99"), nulo, {}},                                 // past every warehouse
        };
        for (const Rango &r : rangos) {
            SCOPED_TRACE(r.desde.toString().toStdString() + ".." + r.hasta.toString().toStdString());
            EXPECT_EQ(lea(doce, base + QVariantList{r.desde, r.hasta}), r.esperado);
        }
        // Warehouse by warehouse, the ranges of one warehouse together hold every row once.
        int filas = 0;
        for (const db::Row &b : c.select("select BODE_COD from BODEGA order by BODE_COD"))
            filas += lea(doce, base + QVariantList{b.value(0), b.value(0)}).size();
        EXPECT_EQ(filas, todas.size());
    }
    // What the range of 02 and 03 holds of the fixture's items: M1 by its stand in 02 and its rows in
    // 03, M2 by its stand with a maximum in 02 only.
    QStringList r;
    for (const db::Row &f : c.select("select CODIGO, CODBOD, CANT, MINIMO, MAXIMO, FALTANTE from "
                                     "EXISTENCIAS_MINYMAX(?, 'M0', 'M9', '0', 'zz', '0', 'zz', 'C', 'G', 'N', '02', '03')",
                                     {kHoy}))
        r << f.text(0) + u' ' + f.text(1) + u' ' + dv(f.value(2)).toPlainString() + u' ' + dv(f.value(3)).toPlainString() + u' ' +
                 dv(f.value(4)).toPlainString() + u' ' + dv(f.value(5)).toPlainString();
    EXPECT_EQ(r, (QStringList{"M1 02 0 5 50 5", "M1 03 8 10 50 2", "M2 02 0 0 40 0"}));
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

// Every row carries the names of its item's group, subgroup and brand, in either order (the names are
// read only when they change from one item to the next), and an item's warehouses come in code order.
TEST_F(MinYMaxTest, EveryRowCarriesItsItemsNames)
{
    for (const char *agrupa : {"G", "M"}) {
        SCOPED_TRACE(agrupa);
        QList<db::Row> r = c.select(
            "select e.CODIGO, e.CODBOD, e.NOMGRUPO is not distinct from g.GRIN_NOM, e.NOMSUBG is not distinct from sg.SGIN_NOM, "
            "e.NOMMARC is not distinct from m.MARC_NOM, e.NOMBOD is not distinct from b.BODE_NOM "
            "from EXISTENCIAS_MINYMAX(?, '', 'ZZZZZZZZZZZZZZZ', '', 'zz', '', 'zzz', 'C', ?, 'N') e "
            "join ARTICULO a on a.ARTI_COD = e.CODIGO "
            "join BODEGA b on b.BODE_COD = e.CODBOD "
            "left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD "
            "left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD "
            "left join MARCAS m on m.MARC_COD = a.MARC_COD",
            {kHoy, QString::fromLatin1(agrupa)});
        ASSERT_GT(r.size(), 200);
        int nombres = 0, desorden = 0;
        for (int i = 0; i < r.size(); ++i) {
            for (int k = 2; k <= 5; ++k)
                if (!r[i].value(k).toBool() && ++nombres <= 3)
                    ADD_FAILURE() << r[i].text(0).toStdString() << " " << r[i].text(1).toStdString() << " column " << k;
            if (i > 0 && r[i].text(0) == r[i - 1].text(0) && r[i].text(1) <= r[i - 1].text(1))
                ++desorden;
        }
        EXPECT_EQ(nombres, 0);
        EXPECT_EQ(desorden, 0);
    }
}

}  // namespace
