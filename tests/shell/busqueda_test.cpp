/*
 * Checks how typed search text becomes a SQL condition, first as strings and then against the
 * database. The plain tests pin the escaping, the length cut, the SQL text and the bound value
 * without opening a dataset. The fixture then inserts its own rows into TERCEROS and runs the
 * generated condition in a real query, so that the collation and the escape character are proved
 * by the rows that come back.
 */
#include "shell/busqueda.h"

#include "platform/db/clientdataset.h"
#include "support/empresa.h"

#include <QStringList>

#include <memory>

namespace {

TEST(ReglaBusqueda, TheTypedTextIsLiteralInThePattern)
{
    // Percent, underscore and backslash each gain a backslash in front; a quote does not, because
    // the text travels as a parameter.
    EXPECT_EQ(busqueda::literal(QStringLiteral("50% a_b c\\d")), QStringLiteral("50\\% a\\_b c\\\\d"));
    EXPECT_EQ(busqueda::literal(QStringLiteral("D'ALEMAN")), QStringLiteral("D'ALEMAN"));
    // The last argument decides the wildcards: Cualquiera puts one on both sides, Inicio only at
    // the end. Desde keeps the text raw, since it is compared with >= and a backslash there would
    // count as a character.
    EXPECT_EQ(busqueda::valor(QStringLiteral("a%"), busqueda::Posicion::Cualquiera), QStringLiteral("%a\\%%"));
    EXPECT_EQ(busqueda::valor(QStringLiteral("a%"), busqueda::Posicion::Inicio), QStringLiteral("a\\%%"));
    EXPECT_EQ(busqueda::valor(QStringLiteral("a%"), busqueda::Posicion::Desde), QStringLiteral("a%"));
    // The text is cut at the longest one searched.
    EXPECT_EQ(busqueda::valor(QString(80, u'x'), busqueda::Posicion::Desde).size(), busqueda::kLargoTexto);
    // The cut comes before the escaping: 80 signs become 10, escaping doubles them to 20, and the
    // two wildcards make 22. Cutting afterwards could split an escape pair.
    EXPECT_EQ(busqueda::valor(QString(80, u'%'), busqueda::Posicion::Cualquiera, 10).size(), 22);
}

TEST(ReglaBusqueda, TheConditionComparesThroughTheCollationAndBindsTheText)
{
    const busqueda::Condicion c =
        busqueda::condicion(QStringLiteral("TERC_NOM"), QStringLiteral("x' or 1=1"), busqueda::Posicion::Cualquiera);
    // The cast must hold the longest pattern, twice the text plus two wildcards: 2 x 60 + 2 = 122.
    EXPECT_EQ(c.sql, QStringLiteral("TERC_NOM collate WIN1252_CI_AI like cast(:TEXTO as varchar(122)) collate WIN1252_CI_AI "
                                    "escape '\\'"));
    EXPECT_EQ(c.parametro, QStringLiteral("TEXTO"));
    EXPECT_EQ(c.valor, QVariant(QStringLiteral("%x' or 1=1%")));

    const busqueda::Condicion d = busqueda::condicion(QStringLiteral("e.ENTR_CONC"), QStringLiteral("caja"),
                                                      busqueda::Posicion::Desde, QStringLiteral("P1"),
                                                      busqueda::Cotejo::DeLaColumna, 30);
    // With no escapes or wildcards the cast is just the limit passed, 30. DeLaColumna drops the
    // collate clause from the column, but the parameter keeps its own.
    EXPECT_EQ(d.sql, QStringLiteral("e.ENTR_CONC >= cast(:P1 as varchar(30)) collate WIN1252_CI_AI"));
    EXPECT_EQ(d.valor, QVariant(QStringLiteral("caja")));
    EXPECT_EQ(busqueda::comparado(QStringLiteral("ARTI_COD")), QStringLiteral("ARTI_COD collate WIN1252_CI_AI"));
    EXPECT_EQ(busqueda::comparado(QStringLiteral("ARTI_DES"), busqueda::Cotejo::DeLaColumna), QStringLiteral("ARTI_DES"));

    // Nothing typed, nothing to compare.
    EXPECT_TRUE(busqueda::condicion(QStringLiteral("TERC_NOM"), QString(), busqueda::Posicion::Cualquiera).vacia());
}

class ReglaBusquedaBase : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        const QList<QPair<const char *, const char *>> filas = {
            {"ZB01", "AZÚCAR MORENA"},   {"ZB02", "azucar blanca"},  {"ZB03", "Azucar 50% DESCUENTO"},
            {"ZB04", "CAFE_MOLIDO"},     {"ZB05", "CAFÉ MOLIDO"},    {"ZB06", "D'ALEMAN Y CIA"},
            {"ZB07", "RUTA C:\\DATOS"},  {"ZB08", "PEÑA ROJA"},      {"ZB09", "PENA NEGRA"},
        };
        for (const auto &[nit, nombre] : filas)
            exec(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values (?, ?)"),
                 {QString::fromLatin1(nit), QString::fromUtf8(nombre)});
    }

    // The NITs of our rows that the condition finds, by NIT.
    QStringList halla(const QString &columna, const QString &texto, busqueda::Posicion posicion)
    {
        // The text must not be empty here, or nothing would follow the "and" in the query.
        const busqueda::Condicion c = busqueda::condicion(columna, texto, posicion);
        auto ds = std::make_unique<db::ClientDataSet>(dm.Velquor, QStringLiteral("CBusqueda"));
        ds->setReadOnly(true);
        // The ZB prefix keeps other parties out of the result, and the order makes the lists
        // comparable one to one.
        ds->setCommandText(QStringLiteral("select TERC_NIT from TERCEROS where TERC_NIT starting with 'ZB' and ") + c.sql +
                           QStringLiteral(" order by TERC_NIT"));
        ds->setParam(c.parametro, c.valor);
        EXPECT_TRUE(ds->open());
        QStringList nits;
        for (int f = 0; f < ds->recordCount(); ++f)
            nits << ds->rowValues(f).value(0).toString();
        return nits;
    }
};

TEST_F(ReglaBusquedaBase, CaseAccentsAndWildcardsAgainstTheDatabase)
{
    using P = busqueda::Posicion;
    struct Caso {
        const char *texto;
        P posicion;
        QStringList nits;
    };
    const QStringList azucar = {"ZB01", "ZB02", "ZB03"};
    // For example, "cafe_" finds ZB04 but not ZB05, "CAFÉ MOLIDO", which an unescaped underscore
    // would match through its space.
    const Caso casos[] = {
        // Accents and case do not count.
        {"azúcar", P::Cualquiera, azucar},
        {"AZUCAR", P::Cualquiera, azucar},
        {"Azucar", P::Inicio, azucar},
        {"café molido", P::Cualquiera, {"ZB05"}},
        {"pena", P::Inicio, {"ZB08", "ZB09"}},   // ñ counts as n
        // Anywhere against from the start.
        {"ucar", P::Cualquiera, azucar},
        {"ucar", P::Inicio, {}},
        {"MOLIDO", P::Cualquiera, {"ZB04", "ZB05"}},
        {"MOLIDO", P::Inicio, {}},
        // "%", "_" and "\" are characters to find.
        {"%", P::Cualquiera, {"ZB03"}},
        {"50%", P::Cualquiera, {"ZB03"}},
        {"_", P::Cualquiera, {"ZB04"}},
        {"cafe_", P::Inicio, {"ZB04"}},
        {"\\", P::Cualquiera, {"ZB07"}},
        {"c:\\d", P::Cualquiera, {"ZB07"}},
        // A quote is just a character.
        {"'", P::Cualquiera, {"ZB06"}},
        {"d'al", P::Inicio, {"ZB06"}},
        {"x' or '1'='1", P::Cualquiera, {}},
        // From the text on, in the collation's order: case and accents do not count either.
        {"r", P::Desde, {"ZB07"}},
        {"pé", P::Desde, {"ZB07", "ZB08", "ZB09"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(halla(QStringLiteral("TERC_NOM"), QString::fromUtf8(c.texto), c.posicion), c.nits);
    }
    // Some cases expect no rows, which a failed query could also give, so errors are checked
    // apart.
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

}  // namespace
