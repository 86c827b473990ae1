// The money of a document line: rounding, sale prices with their tiers, minimum prices, taxes, costs
// and the profit of a sales line.

#include "fixture.h"

#include <stdexcept>

namespace {

// --- rounding ------------------------------------------------------------------------------------

TEST(Redondeo, ToADigitTiesGoToTheEvenMultiple)
{
    // The digit is the exponent of ten that the result must be a multiple of: 2 rounds to
    // hundreds, 0 to whole units, -2 to two decimals. Values travel as text and go through dec(),
    // so no binary floating point touches them.
    struct Caso {
        const char *valor;
        int digito;
        const char *esperado;
    };
    // A tie goes to the even quotient: 250 / 100 is 2.5 and falls to 2, giving 200, while 350 /
    // 100 is 3.5 and rises to 4, giving 400. Only an exact half counts as a tie, so 249.9999 and
    // 250.0001 go to their nearest hundred. The sign does not change the outcome.
    const Caso casos[] = {
        {"250", 2, "200"},       {"350", 2, "400"},         {"249.9999", 2, "200"}, {"250.0001", 2, "300"},
        {"-250", 2, "-200"},     {"-350", 2, "-400"},       {"0.5", 0, "0"},        {"1.5", 0, "2"},
        {"2.5", 0, "2"},         {"1234.56", 1, "1230"},    {"1235", 1, "1240"},    {"1245", 1, "1240"},
        // Cents: a tie that a double would miss (1.015 is not exact in binary).
        {"1.015", -2, "1.02"},   {"1.025", -2, "1.02"},     {"1.0151", -2, "1.02"}, {"12.3456", -3, "12.346"},
        // Finer than the value's own decimals: unchanged.
        {"12.3456", -4, "12.3456"}, {"12.3456", -9, "12.3456"},
        // Coarser than any amount: nothing left.
        {"123456789012.5", 16, "0"}, {"123456789012.5", 37, "0"},
        {"499999999999.9999", 12, "0"}, {"500000000000", 12, "0"}, {"1500000000000", 12, "2000000000000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " @ " + std::to_string(c.digito));
        EXPECT_EQ(TfdmArt::redondeo_digito(dec(c.valor), c.digito), dec(c.esperado));
    }
    // The table above still gets an answer for digit 37; 38 in either direction is rejected with
    // an exception instead of answering zero or the value unchanged.
    EXPECT_THROW(TfdmArt::redondeo_digito(dec("1"), 38), std::out_of_range);
    EXPECT_THROW(TfdmArt::redondeo_digito(dec("1"), -38), std::out_of_range);
}

// Rounds to multiples of 50 with the same tie rule: 125 / 50 is 2.5 and falls to 2, giving 100,
// while 175 / 50 is 3.5 and rises to 4, giving 200.
TEST(Redondeo, ToFifty)
{
    struct Caso {
        const char *precio, *factor, *esperado;
    };
    // The factor applies to the unrounded price: 1125 x 5.5 = 6187.5, which is 123.75 fifties and
    // ends at 6200. Rounding 1125 to 1100 first would give 6050. A factor of 0 means that there is
    // none; it does not make the price zero.
    const Caso casos[] = {
        {"125", "0", "100"},  {"175", "0", "200"},  {"130", "0", "150"},  {"124.99", "0", "100"},
        {"125.01", "0", "150"}, {"25", "0", "0"},   {"75", "0", "100"},   {"1190", "0", "1200"},
        // The factor multiplies first.
        {"1125", "5.5", "6200"}, {"100", "1.2", "100"}, {"100", "1.3", "150"},
        // A factor of 1 and no factor give the same.
        {"1125", "1", "1100"}, {"1125", "0", "1100"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.precio) + " x " + c.factor);
        EXPECT_EQ(TfdmArt::redondeo_a_cincuenta(dec(c.precio), dec(c.factor)), dec(c.esperado));
    }
}

// --- prices, taxes, costs ------------------------------------------------------------------------

class PreciosTest : public ArticulosTest {
protected:
    // Leaves one item, ZP1, that the tests below share. Their expected amounts derive from these
    // numbers, so a change here moves results in several tests.
    void SetUp() override
    {
        ArticulosTest::SetUp();
        articulo(QStringLiteral("ZP1"), QStringLiteral("GASEOSA ZETA 400 ML"));
        exec(QStringLiteral("update ARTICULO set TAIV_COD = 2, ARTI_CONSUMO = 50, ARTI_PRECIO = 1000, ARTI_PORCARAN = 5 "
                            "where ARTI_COD = 'ZP1'"));
        // A SIXPACK holds 6 base units but is priced at 5.5 times the unit. The two numbers differ
        // on purpose for the reader of a result: quantities, costs and minimum prices go by 6,
        // list prices by 5.5.
        unidad(QStringLiteral("ZP1"), QStringLiteral("SIXPACK"), "6", "5.5");
        // List 1 has no consumption of its own and no minimum quantity. List 2 has consumption 30,
        // rounds with code 5, which means fifties and not a power of ten, and starts at 12 units.
        precio(1, "1234.56", "0", 2, "0");
        precio(2, "1125", "30", 5, "12");
    }
    // Inserts the price row of ZP1 in a list or overwrites the one already there, so a test may
    // call it again for the same list. Discounts left out are stored as NULL.
    void precio(int lista, const char *fijo, const char *consumo, int redondeo, const char *minimo,
                const char *dto1 = nullptr, const char *dto2 = nullptr)
    {
        // A null pointer becomes an empty QVariant, which is bound as NULL; any other text is
        // bound as an exact decimal.
        auto d = [](const char *t) { return t ? QVariant::fromValue(dec(t)) : QVariant(); };
        exec(QStringLiteral("update or insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_CONSUMO, PRAR_REDON, "
                            "PRAR_CANTMIN, PRAR_DTO1, PRAR_DTO2) values (?, 'ZP1', ?, ?, ?, ?, ?, ?) "
                            "matching (LIPR_COD, ARTI_COD)"),
             {lista, d(fijo), d(consumo), redondeo, d(minimo), d(dto1), d(dto2)});
    }
    // Sets both keys at once, so a case does not inherit the fixed list of the case before it. The
    // second argument is the number of the list exempt from tiers; with "0" none of the lists used
    // here is exempt.
    void escalas(bool si, const QString &fija = QStringLiteral("0"))
    {
        setConfigs({{"FACTURACION", "DOCUMENTOS", "TRAER PRECIO MINIMO SEGUN CANTIDAD", si ? "SI" : "NO"},
                    {"FACTURACION", "DOCUMENTOS", "LISTA DE PRECIOS FIJOS SIN TENER EN CUENTA LA CANTIDAD", fija}});
    }
};

TEST_F(PreciosTest, ListPriceWithUnitFactorRoundingAndConsumption)
{
    struct Caso {
        int lista;
        const char *unidad, *cantidad;
        int redondeoLista1;
        const char *precio, *consumo;
    };
    // For the SIXPACK in list 1, 1234.56 x 5.5 = 6790.08: hundreds give 6800 and whole units 6790.
    // In list 2 the product is 6187.5, which goes to 6200 by fifties.
    const Caso casos[] = {
        // 1234.56 to hundreds; the list's consumption is 0: the item's own.
        {1, "UND", "1", 2, "1200", "50"},
        // The unit's price factor multiplies before rounding.
        {1, "SIXPACK", "1", 2, "6800", "50"},
        {1, "UND", "1", -2, "1234.56", "50"},
        {1, "UND", "1", 1, "1230", "50"},
        {1, "SIXPACK", "1", 0, "6790", "50"},
        // Fifties, and the list's own consumption.
        {2, "UND", "1", 2, "1100", "30"},
        {2, "SIXPACK", "1", 2, "6200", "30"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.lista) + " " + c.unidad + " r" + std::to_string(c.redondeoLista1));
        // Only the row of list 1 changes; the cases of list 2 keep the fifties from SetUp whatever
        // their rounding column says.
        exec(QStringLiteral("update PRECIOS_ARTICULO set PRAR_REDON = ? where LIPR_COD = 1 and ARTI_COD = 'ZP1'"),
             {c.redondeoLista1});
        // A value that no case expects, so the check on the consumption fails if the call does not
        // write it.
        db::Decimal consumo = 777;
        EXPECT_EQ(art.precio_articulo(QStringLiteral("ZP1"), QString::fromLatin1(c.unidad), c.lista, consumo,
                                      dec(c.cantidad), 1, 1),
                  dec(c.precio));
        EXPECT_EQ(consumo, dec(c.consumo));
    }
}

// A price of zero here means that nothing was found, and the caller's consumption stays as it was.
// A caller that reuses the variable between lines must therefore reset it itself.
TEST_F(PreciosTest, NoPriceRowAnswersZeroAndLeavesTheConsumption)
{
    db::Decimal consumo = 777;
    EXPECT_EQ(art.precio_articulo(QStringLiteral("ZP1"), QStringLiteral("UND"), 3, consumo, 1, 1, 1), dec("0"));
    EXPECT_EQ(consumo, dec("777"));
    // List 1 does have a row for ZP1, so the zeros of these two calls come from the empty item and
    // the empty unit.
    EXPECT_EQ(art.precio_articulo(QString(), QStringLiteral("UND"), 1, consumo, 1, 1, 1), dec("0"));
    EXPECT_EQ(art.precio_articulo(QStringLiteral("ZP1"), QString(), 1, consumo, 1, 1, 1), dec("0"));
    EXPECT_EQ(consumo, dec("777"));
}

TEST_F(PreciosTest, QuantityTiers)
{
    struct Caso {
        bool escalas;
        const char *fija;
        int sucursal;
        int lista;
        const char *unidad, *cantidad, *precio, *consumo;
    };
    // The threshold is compared in base units: 2 SIXPACK x 6 = 12 reaches the tier, 11 UND does
    // not. The price of the tier then goes through the unit factor and its own rounding, 1125 x
    // 5.5 = 6187.5 to 6200. The fixed list exempts only a request for that same list: with "2"
    // configured, asking for list 1 can still end in the price of list 2.
    const Caso casos[] = {
        // Off: the list asked for.
        {false, "0", 0, 1, "UND", "12", "1200", "50"},
        // The tier of list 2 starts at 12 base units: reached, its price and consumption.
        {true, "0", 0, 1, "UND", "12", "1100", "30"},
        {true, "0", 0, 1, "SIXPACK", "2", "6200", "30"},
        {true, "0", 1, 1, "UND", "13", "1100", "30"},
        // Not reached: the list price, not 0.
        {true, "0", 0, 1, "UND", "11", "1200", "50"},
        // The configured fixed list never takes tiers.
        {true, "1", 0, 1, "UND", "12", "1200", "50"},
        {true, "2", 0, 1, "UND", "12", "1100", "30"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.escalas ? "SI " : "NO ") + c.fija + " " + c.unidad + " " + c.cantidad);
        escalas(c.escalas, QString::fromLatin1(c.fija));
        dm.agencia_usuario = c.sucursal;
        db::Decimal consumo = 777;
        EXPECT_EQ(art.precio_articulo(QStringLiteral("ZP1"), QString::fromLatin1(c.unidad), c.lista, consumo,
                                      dec(c.cantidad), 1, 1),
                  dec(c.precio));
        EXPECT_EQ(consumo, dec(c.consumo));
    }
}

TEST_F(PreciosTest, ATierOfAnotherBranchDoesNotApply)
{
    escalas(true);
    // List 2 now belongs to branch 2. The calls below ask for 20 units, above its threshold of 12,
    // so only the branch decides between 1200 and 1100.
    exec(QStringLiteral("update LISTA_PRECIOS set SUCU_ID = 2 where LIPR_COD = 2"));
    db::Decimal consumo;
    // The branch of the user decides here; the point of sale is passed as 0.
    dm.agencia_usuario = 1;
    EXPECT_EQ(art.precio_articulo(QStringLiteral("ZP1"), QStringLiteral("UND"), 1, consumo, 20, 0, 1), dec("1200"));
    dm.agencia_usuario = 2;
    EXPECT_EQ(art.precio_articulo(QStringLiteral("ZP1"), QStringLiteral("UND"), 1, consumo, 20, 0, 1), dec("1100"));
    // Without a branch the point of sale says which: point 2 is of branch 2.
    dm.agencia_usuario = 0;
    EXPECT_EQ(art.precio_articulo(QStringLiteral("ZP1"), QStringLiteral("UND"), 1, consumo, 20, 1, 1), dec("1200"));
    EXPECT_EQ(art.precio_articulo(QStringLiteral("ZP1"), QStringLiteral("UND"), 1, consumo, 20, 2, 1), dec("1100"));
}

TEST_F(PreciosTest, AFixedListKeyThatIsNotANumberIsAConversionError)
{
    escalas(true, QStringLiteral("dos"));
    db::Decimal consumo;
    // One unit is below the tier of list 2, yet the call throws: a bad key breaks small sales too,
    // not only those that reach a tier.
    EXPECT_THROW(art.precio_articulo(QStringLiteral("ZP1"), QStringLiteral("UND"), 1, consumo, 1, 1, 1),
                 std::invalid_argument);
}

TEST_F(PreciosTest, PointOfSalePriceTakesTheListOfTheHourAndItsDiscounts)
{
    // 2026-12-12 is a Saturday: list 3 serves from 08:00 to 14:00 in branch 2.
    precio(3, "1000", "0", 0, "0", "10", "5");
    db::Decimal consumo = 777;
    // The discounts chain instead of adding up: 1000 less 10 % is 900, and 900 less 5 % is 855. A
    // single discount of 15 % would give 850. The consumption of list 3 is 0, so the item's own 50
    // comes back.
    EXPECT_EQ(art.precio_articulo_pos(QStringLiteral("ZP1"), QStringLiteral("UND"), 1, consumo, 1, 2), dec("855"));
    EXPECT_EQ(consumo, dec("50"));
    // At 15:00 list 3 has closed, and the price falls back to list 1, the one passed in: 1234.56
    // to hundreds, without discounts.
    db::Clock::fix(QDateTime(QDate(2026, 12, 12), QTime(15, 0)));
    EXPECT_EQ(art.precio_articulo_pos(QStringLiteral("ZP1"), QStringLiteral("UND"), 1, consumo, 1, 2), dec("1200"));
    // A branch of its own keeps another branch's list of the hour away.
    db::Clock::fix(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    // The hour is inside the range again, so only the branch can exclude list 3. The user's branch
    // 1 wins over branch 2 of the point of sale.
    dm.agencia_usuario = 1;
    EXPECT_EQ(art.precio_articulo_pos(QStringLiteral("ZP1"), QStringLiteral("UND"), 1, consumo, 1, 2), dec("1200"));
}

TEST_F(PreciosTest, MinimumPrice)
{
    struct Caso {
        const char *unidad, *iva, *divisor, *digito, *consumoIncluido, *esperado;
    };
    // The base is the item's minimum price of 1000: with 19 % VAT it is 1190, and with the
    // consumption of 50 it is 1240. The SIXPACK multiplies by its 6 units, 1240 x 6 = 7440, and
    // not by the price factor 5.5. Consumption is added only when VAT is asked for too. Digit 5
    // means fifties, so 1190 gives 1200, and a divisor of 0 counts as 1.
    const Caso casos[] = {
        {"UND", "N", "1", "0", "NO", "1000"},
        {"UND", "S", "1", "0", "NO", "1190"},
        // VAT first, then the consumption tax, only with the key.
        {"UND", "S", "1", "0", "SI", "1240"},
        {"UND", "N", "1", "0", "SI", "1000"},
        {"SIXPACK", "S", "1", "0", "SI", "7440"},
        {"UND", "S", "1", "2", "NO", "1200"},
        {"UND", "S", "1", "5", "NO", "1200"},
        {"UND", "S", "1", "-1", "SI", "1240"},
        {"UND", "N", "4", "0", "NO", "250"},
        {"UND", "N", "0", "0", "NO", "1000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.unidad) + " " + c.iva + " /" + c.divisor + " d" + c.digito + " " + c.consumoIncluido);
        setConfigs({{"FACTURACION", "ARTICULOS", "REDONDEO AL MULTIPLO DE DIEZ EN PRECIOS", QString::fromLatin1(c.digito)},
                    {"FACTURACION", "ARTICULOS", "IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA",
                     QString::fromLatin1(c.consumoIncluido)}});
        EXPECT_EQ(art.precio_minimo(QStringLiteral("ZP1"), QString::fromLatin1(c.unidad), QString::fromLatin1(c.iva),
                                    dec(c.divisor)),
                  dec(c.esperado));
    }
    // An unknown item gives a minimum of zero and no exception, so the result alone does not tell
    // it from an item without a minimum.
    EXPECT_EQ(art.precio_minimo(QStringLiteral("NOEXISTE"), QStringLiteral("UND"), QStringLiteral("S"), 1), dec("0"));
    setConfig("FACTURACION", "ARTICULOS", "REDONDEO AL MULTIPLO DE DIEZ EN PRECIOS", QStringLiteral("x"));
    EXPECT_THROW(art.precio_minimo(QStringLiteral("ZP1"), QStringLiteral("UND"), QStringLiteral("S"), 1),
                 std::invalid_argument);
    // Unlike "x", 40 does convert to a number; it fails because it lies outside the digits that
    // the rounding accepts, hence the different exception.
    setConfig("FACTURACION", "ARTICULOS", "REDONDEO AL MULTIPLO DE DIEZ EN PRECIOS", QStringLiteral("40"));
    EXPECT_THROW(art.precio_minimo(QStringLiteral("ZP1"), QStringLiteral("UND"), QStringLiteral("S"), 1),
                 std::out_of_range);
}

TEST_F(PreciosTest, TaxesAndDiscount)
{
    // The 9s are marks that must be overwritten. For an unknown item the taxes are set to zero,
    // unlike precio_articulo, which leaves the consumption alone when it finds no price.
    db::Decimal iva = 9, consumo = 9, arancel = 9;
    art.imptos_articulo(QStringLiteral("ZP1"), iva, consumo);
    EXPECT_EQ(iva, dec("19"));
    EXPECT_EQ(consumo, dec("50"));
    art.imptos_articuloimp(QStringLiteral("ZP1"), iva, consumo, arancel);
    EXPECT_EQ(arancel, dec("5"));
    art.imptos_articulo(QStringLiteral("NOEXISTE"), iva, consumo);
    EXPECT_EQ(iva, dec("0"));
    EXPECT_EQ(consumo, dec("0"));

    // The result is the highest discount allowed, in percent. Until ARTI_DTOMAX is set the answer
    // is 100, and an unknown item gets 100 as well, so neither limits the discount.
    EXPECT_EQ(art.descuento_articulo(QStringLiteral("ZP1")), dec("100"));
    exec(QStringLiteral("update ARTICULO set ARTI_DTOMAX = 15 where ARTI_COD = 'ZP1'"));
    EXPECT_EQ(art.descuento_articulo(QStringLiteral("ZP1")), dec("15"));
    EXPECT_EQ(art.descuento_articulo(QStringLiteral("NOEXISTE")), dec("100"));
}

TEST_F(PreciosTest, TheVatExemptionOfAFamilyAndAPrefix)
{
    // The exemption flag of the prefixes, as an older database may carry it.
    if (value(QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name = 'PREFIJOS' "
                             "and rdb$field_name = 'PREF_DEC1818'"))
            .toInt() == 0)
        exec(QStringLiteral("alter table PREFIJOS add PREF_DEC1818 char(1)"));
    // The family keeps its flag for the whole test and only the prefix varies. EXE exempts and NOR
    // does not, which shows that the flag of the family is not enough by itself.
    exec(QStringLiteral("update FAMILIA_INVENTARIO set FAIN_DEC1818 = 'S' where FAIN_COD = '10'"));
    exec(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_DEC1818) values (31, 'EXE', 'S')"));
    exec(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_DEC1818) values (31, 'NOR', 'N')"));
    db::Decimal iva, consumo;
    // The exemption clears the consumption tax along with the VAT, although the item carries 50.
    art.imptos_articulov(QStringLiteral("ZP1"), iva, consumo, 31, QStringLiteral("EXE"));
    EXPECT_EQ(iva, dec("0"));
    EXPECT_EQ(consumo, dec("0"));
    art.imptos_articulov(QStringLiteral("ZP1"), iva, consumo, 31, QStringLiteral("NOR"));
    EXPECT_EQ(iva, dec("19"));
    // VAT is requested with "S", but the exempt prefix leaves the base of 1000; with NOR the same
    // call adds the 19 %.
    EXPECT_EQ(art.precio_minimov(QStringLiteral("ZP1"), QStringLiteral("UND"), QStringLiteral("S"), 1, 31,
                                 QStringLiteral("EXE")),
              dec("1000"));
    EXPECT_EQ(art.precio_minimov(QStringLiteral("ZP1"), QStringLiteral("UND"), QStringLiteral("S"), 1, 31,
                                 QStringLiteral("NOR")),
              dec("1190"));
}

TEST_F(PreciosTest, CostsAndTheProfitOfASalesLine)
{
    // Two entries of 10 units make the average (10 x 1000 + 10 x 1300) / 20 = 1150.
    movimiento(QStringLiteral("ZP1"), QStringLiteral("01"), "10", {}, QDate(2026, 6, 1), "1000");
    movimiento(QStringLiteral("ZP1"), QStringLiteral("01"), "10", {}, QDate(2026, 7, 1), "1300");
    const QDate hoy(2026, 12, 12);
    EXPECT_EQ(art.costo_promedio(QStringLiteral("ZP1"), QStringLiteral("UND"), hoy), dec("1150"));
    // Costs scale by the 6 units of the SIXPACK, 1150 x 6 = 6900. With a date of 15 June the July
    // entry does not count, and the average is still 1000.
    EXPECT_EQ(art.costo_promedio(QStringLiteral("ZP1"), QStringLiteral("SIXPACK"), hoy), dec("6900"));
    EXPECT_EQ(art.costo_promedio(QStringLiteral("ZP1"), QStringLiteral("UND"), QDate(2026, 6, 15)), dec("1000"));
    EXPECT_EQ(art.ultimo_costo(QStringLiteral("ZP1"), QStringLiteral("UND"), hoy), dec("1300"));
    EXPECT_EQ(art.ultimo_costo(QStringLiteral("ZP1"), QString(), hoy), dec("0"));
    EXPECT_EQ(art.costo_promedio(QString(), QStringLiteral("UND"), hoy), dec("0"));

    db::Decimal costo, utilidad;
    // The cost comes back per unit and the profit for the whole line: (2000 - 1150) x 2 = 1700.
    art.utilidad_doc(QStringLiteral("ZP1"), QStringLiteral("UND"), hoy, 2, 2000, costo, utilidad, QStringLiteral("N"));
    EXPECT_EQ(costo, dec("1150"));
    EXPECT_EQ(utilidad, dec("1700"));
    // "S" adds the item's 19 % VAT to the cost, 1150 x 1.19 = 1368.5, and leaves the price as
    // given: (2000 - 1368.5) x 2 = 1263.
    art.utilidad_doc(QStringLiteral("ZP1"), QStringLiteral("UND"), hoy, 2, 2000, costo, utilidad, QStringLiteral("S"));
    EXPECT_EQ(costo, dec("1368.5"));
    EXPECT_EQ(utilidad, dec("1263"));
}

TEST_F(PreciosTest, TheListsThatCarryAnItem)
{
    // The old name must be gone afterwards: the call replaces the contents of the list and does
    // not append to it.
    QStringList nombres{QStringLiteral("vieja")};
    // The return value says whether there are lists, not how many: it is 1 with three names and
    // also with two. SetUp prices ZP1 in two lists only, so with "S" a name can appear without a
    // price row behind it.
    EXPECT_EQ(art.lista_listas(QStringLiteral("ZP1"), QStringLiteral("S"), QDate(2026, 12, 12), nombres), 1);
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("PRECIO PUBLICO"), QStringLiteral("MAYORISTAS"),
                                    QStringLiteral("SABADO ITAGUI")}));
    EXPECT_EQ(art.lista_listas(QStringLiteral("ZP1"), QStringLiteral("N"), QDate(2026, 12, 12), nombres), 1);
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("PRECIO PUBLICO"), QStringLiteral("MAYORISTAS")}));
    // Only the date differs from the call before. With no list in force the answer is 0 and the
    // names are emptied, so those of the previous call do not linger.
    EXPECT_EQ(art.lista_listas(QStringLiteral("ZP1"), QStringLiteral("N"), QDate(2027, 2, 1), nombres), 0);
    EXPECT_TRUE(nombres.isEmpty());
}

}  // namespace
