// The third parties data module: the check digit, and each lookup on the cases documents meet
// (inactive third parties, a role flag without its row, the billing module against inventory, the
// simplified VAT regime, a NIT that carries quotes), against the demo company.

#include "fixture.h"

namespace {

TEST(DigitoVerificacion, TheTaxAuthoritysModulus11)
{
    struct Caso {
        const char *nit;
        int dv;
    };
    const Caso casos[] = {
        {"123456789", 6},          // sum 665, remainder 5, 11 - 5
        {"4", 1},                  // sum 12, remainder 1 stays
        {"1", 8},                  // sum 3, 11 - 3
        {"999999999999999", 2},    // fifteen nines: every weight used
        {"", 0},                   // nothing to weigh
        {"0", 0},                  // remainder 0 stays
        {"890900123", 9},          // companies of the demo
        {"860012345", 8},
        {"805034567", 0},
        {"71612345", 0},
        {"1036612345", 4},         // a citizen's identity number
        {"000000000000008", 9},    // leading zeros weigh nothing
        {"800197268", 4},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nit);
        EXPECT_EQ(Tfdmter::dv(QString::fromLatin1(c.nit)), c.dv);
    }
}

TEST(DigitoVerificacion, AnythingButFifteenDigitsIsAnError)
{
    const char *const errores[] = {
        "1234567890123456",   // sixteen digits
        "99999999999999999999",
        "12345678A",          // a letter
        "900123456-7",        // a hyphen (the digit typed along)
        "900.123.456",
        " 123",               // a blank
        "123 ",
        "８９０",              // digits of another script are not the tax authority's
    };
    for (const char *nit : errores) {
        SCOPED_TRACE(nit);
        EXPECT_THROW(Tfdmter::dv(QString::fromUtf8(nit)), ErrorDigitoVerificacion);
    }
    // The message says what is wrong, for the error handler to show.
    try {
        Tfdmter::dv(QStringLiteral("1234567890123456"));
        FAIL();
    } catch (const ErrorDigitoVerificacion &e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("quince"))) << e.what();
    }
    try {
        Tfdmter::dv(QStringLiteral("900123456-7"));
        FAIL();
    } catch (const ErrorDigitoVerificacion &e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("dígitos"))) << e.what();
    }
}

class BusquedasTest : public TercerosTest {};

TEST_F(BusquedasTest, NamesByRole)
{
    tercero("7001", "ACTIVO SIN ROLES");
    tercero("7002", "INACTIVO CLIENTE PROVEEDOR CONDUCTOR", "S", "S", "N", "S");
    cliente("7002");
    proveedor("7002");
    tercero("7003", "BANDERA DE CLIENTE SIN FICHA", "S", "S");
    tercero("7004", "FICHA DE CLIENTE SIN BANDERA", "N", "N");
    cliente("7004");
    proveedor("7004");

    struct Caso {
        const char *nit;
        const char *tercero, *cliente, *proveedor, *conductor;
    };
    const Caso casos[] = {
        {"7001", "ACTIVO SIN ROLES", "", "", ""},
        // Inactive: no name as a third party, its name in the roles it holds.
        {"7002", "", "INACTIVO CLIENTE PROVEEDOR CONDUCTOR", "INACTIVO CLIENTE PROVEEDOR CONDUCTOR",
         "INACTIVO CLIENTE PROVEEDOR CONDUCTOR"},
        // A flag without its row is no role, nor a row without its flag.
        {"7003", "BANDERA DE CLIENTE SIN FICHA", "", "", ""},
        {"7004", "FICHA DE CLIENTE SIN BANDERA", "", "", ""},
        {"8888", "", "", "", ""},
        {"", "", "", "", ""},
        // Quotes are part of the NIT looked for, never of the statement.
        {"7001' or '1'='1", "", "", "", ""},
        {"' or terc_nit <> '", "", "", "", ""},
        // The demo company.
        {"15432123", "CARDONA MARIN JHON JAIRO", "", "", "CARDONA MARIN JHON JAIRO"},
        {"901345678", "ASEO TOTAL DEL EJE S.A.S.", "ASEO TOTAL DEL EJE S.A.S.", "ASEO TOTAL DEL EJE S.A.S.", ""},
        {"900111222", "", "", "COMERCIALIZADORA EL PROGRESO S.A.S.", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nit);
        const QString nit = QString::fromUtf8(c.nit);
        EXPECT_EQ(ter.nom_tercero(nit), QString::fromUtf8(c.tercero));
        EXPECT_EQ(ter.nombre_cliente(nit), QString::fromUtf8(c.cliente));
        EXPECT_EQ(ter.nombre_proveedor(nit), QString::fromUtf8(c.proveedor));
        EXPECT_EQ(ter.nombre_conductor(nit), QString::fromUtf8(c.conductor));
        EXPECT_EQ(ter.valide_conductor(nit), *c.conductor != 0);
        // The out-argument forms answer the same, replacing what the caller had.
        QString nombre = QStringLiteral("algo");
        ter.nom_tercero(nit, nombre);
        EXPECT_EQ(nombre, QString::fromUtf8(c.tercero));
        nombre = QStringLiteral("algo");
        ter.nombre_cliente(nit, nombre);
        EXPECT_EQ(nombre, QString::fromUtf8(c.cliente));
        nombre = QStringLiteral("algo");
        ter.nombre_proveedor(nit, nombre);
        EXPECT_EQ(nombre, QString::fromUtf8(c.proveedor));
        nombre = QStringLiteral("algo");
        ter.nombre_conductor(nit, nombre);
        EXPECT_EQ(nombre, QString::fromUtf8(c.conductor));
    }
    // Nothing of the above wrote a row.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT in ('7001', '7002', '7003', '7004')")), 4);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT like '7001%'")), 1);
}

TEST_F(BusquedasTest, ExistenceFlagsAndTheTercerosProcedure)
{
    tercero("7101", "ACTIVO NO PROVEEDOR");
    tercero("7102", "INACTIVO PROVEEDOR", "S", "S", "N");
    tercero("7103", "ACTIVO PROVEEDOR", "N", "S");
    struct Caso {
        const char *nit;
        bool existe;
        const char *proveedor, *cliente;
        bool valido;
    };
    const Caso casos[] = {
        {"7101", true, "N", "N", true},   // not a supplier: "N", not empty
        {"7102", true, "", "S", false},   // inactive: no supplier flag; its customer flag in any state
        {"7103", true, "S", "N", true},
        {"7199", false, "", "", false},
        {"7101'--", false, "", "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nit);
        const QString nit = QString::fromLatin1(c.nit);
        dialogs.clear();
        EXPECT_EQ(ter.existe_nit(nit), c.existe);
        QString bandera = QStringLiteral("x");
        ter.valide_proveedor(nit, bandera);
        EXPECT_EQ(bandera, QString::fromLatin1(c.proveedor));
        bandera = QStringLiteral("x");
        ter.valide_solocliente(nit, bandera);
        EXPECT_EQ(bandera, QString::fromLatin1(c.cliente));
        EXPECT_EQ(ter.valide_tercero(nit), c.valido);
        // Only a refusal speaks, once.
        EXPECT_EQ(infos(), c.valido ? QStringList() : QStringList{QStringLiteral("Tercero Inactivo o no encontrado.")});
    }
}

TEST_F(BusquedasTest, CustomerValidationByModule)
{
    struct Caso {
        const char *estado;
        bool bloqueadoInventario, bloqueadoFacturacion;
    };
    const Caso casos[] = {{"A", false, false}, {"N", false, true}, {"I", true, true}, {"B", false, true}};
    int n = 7200;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estado);
        const QString nit = QString::number(++n);
        tercero(nit, QStringLiteral("CLIENTE ") + QString::fromLatin1(c.estado), "S");
        cliente(nit, QString::fromLatin1(c.estado), 4);
        for (const char *modulo : {"INVENTARIO", "FACTURACION"}) {
            SCOPED_TRACE(modulo);
            dm.modulo_actual = QString::fromLatin1(modulo);
            const bool bloqueado = dm.modulo_actual == QLatin1String("FACTURACION") ? c.bloqueadoFacturacion
                                                                                   : c.bloqueadoInventario;
            dialogs.clear();
            db::Decimal rtefte = dec("9"), rteiva = dec("9"), rteica = dec("9"), rtcree = dec("9");
            int vendedor = 99;
            QString nombre = QStringLiteral("antes");
            ter.valide_cliente(nit, rtefte, rteiva, rteica, rtcree, vendedor, nombre);
            if (bloqueado) {
                EXPECT_EQ(nombre, Tfdmter::kClienteInactivo);
                EXPECT_EQ(infos(), QStringList{QStringLiteral("Cliente inactivo o bloqueado. consulte el estado del cliente.")});
                EXPECT_EQ(rtefte, dec("9"));
                EXPECT_EQ(vendedor, 99);
            } else {
                EXPECT_EQ(nombre, QStringLiteral("CLIENTE ") + QString::fromLatin1(c.estado));
                EXPECT_TRUE(infos().isEmpty());
                // Written whatever the fields held.
                EXPECT_EQ(rtefte, dec("2.5"));
                EXPECT_EQ(rteiva, dec("15"));
                EXPECT_EQ(rteica, dec("0.7"));
                EXPECT_EQ(rtcree, dec("0.4"));
                EXPECT_EQ(vendedor, 4);
            }
        }
    }
    // Not a customer: empty name, the fields untouched, no message.
    dialogs.clear();
    db::Decimal rtefte = dec("1"), otra;
    int vendedor = 5;
    QString nombre = QStringLiteral("antes");
    ter.valide_cliente(QStringLiteral("7299"), rtefte, otra, otra, otra, vendedor, nombre);
    EXPECT_TRUE(nombre.isEmpty());
    EXPECT_EQ(rtefte, dec("1"));
    EXPECT_EQ(vendedor, 5);
    EXPECT_TRUE(infos().isEmpty());
}

TEST_F(BusquedasTest, SupplierWithholdingsKeepWhatTheDocumentHas)
{
    tercero("7301", "PROVEEDOR COMUN", "N", "S");
    proveedor("7301", "N", "2.5", "15", "0.7", "0.4");
    tercero("7302", "PROVEEDOR SIMPLIFICADO", "N", "S");
    proveedor("7302", "S", "3.5", "0", "1.1", "0");
    tercero("7303", "PROVEEDOR INACTIVO", "N", "S", "N");
    proveedor("7303");

    struct Caso {
        const char *nit;
        const char *antes[4];
        const char *despues[4];
        const char *simplificado, *nombre;
    };
    const Caso casos[] = {
        // Empty (zero) fields take the supplier's; a percentage already typed wins.
        {"7301", {"0", "0", "0", "0"}, {"2.5", "15", "0.7", "0.4"}, "N", "PROVEEDOR COMUN"},
        {"7301", {"2.5", "0", "4", "0"}, {"2.5", "15", "4", "0.4"}, "N", "PROVEEDOR COMUN"},
        // Simplified regime: the VAT field gets the configured percentage, whatever it held.
        {"7302", {"0", "0", "0", "0"}, {"3.5", "15", "1.1", "0"}, "S", "PROVEEDOR SIMPLIFICADO"},
        {"7302", {"2.5", "19", "0", "0"}, {"2.5", "15", "1.1", "0"}, "S", "PROVEEDOR SIMPLIFICADO"},
        // Inactive or unknown: empty name, fields untouched.
        {"7303", {"1", "2", "3", "4"}, {"1", "2", "3", "4"}, "?", ""},
        {"7399", {"1", "2", "3", "4"}, {"1", "2", "3", "4"}, "?", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nit) + " " + c.antes[0] + "/" + c.antes[1]);
        db::Decimal f[4];
        for (int i = 0; i < 4; ++i)
            f[i] = dec(c.antes[i]);
        QString simplificado = QStringLiteral("?"), nombre = QStringLiteral("antes");
        ter.valide_proveedor_ret(QString::fromLatin1(c.nit), f[0], f[1], f[2], f[3], simplificado, nombre);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f[i], dec(c.despues[i])) << i;
        EXPECT_EQ(simplificado, QString::fromLatin1(c.simplificado));
        EXPECT_EQ(nombre, QString::fromLatin1(c.nombre));
    }

    // Without the simplified-regime key: its message, then an error rather than a made-up percentage.
    borreConfig("COMPRAS", "FACTURAS", "PORCENTAJE DE RETENCION DE IVA PARA REGIMEN SIMPLIFICADO");
    dialogs.clear();
    db::Decimal a, b, c2, d;
    QString s, nombre;
    EXPECT_THROW(ter.valide_proveedor_ret(QStringLiteral("7302"), a, b, c2, d, s, nombre), std::invalid_argument);
    EXPECT_TRUE(dialogs.texts().join(u'|').contains(QStringLiteral("No se encontró la configuración")))
        << dialogs.texts().join(u'|').toStdString();
    // A common supplier does not need the key.
    EXPECT_NO_THROW(ter.valide_proveedor_ret(QStringLiteral("7301"), a, b, c2, d, s, nombre));
    EXPECT_EQ(nombre, QStringLiteral("PROVEEDOR COMUN"));
}

TEST_F(BusquedasTest, WithholdingsBasesLimitsAndCollectors)
{
    // Active supplier whose flag is not set: valide_retenciones reads the row anyway.
    tercero("7401", "PROVEEDOR SIN BANDERA");
    proveedor("7401", "N", "1", "2", "3", "4", "500000", "250000");
    tercero("7402", "PROVEEDOR CON BANDERA", "N", "S");
    proveedor("7402", "N", "1", "2", "3", "4", "500000", "250000");
    tercero("7403", "CLIENTE CON COBRADOR ACTIVO", "S");
    cliente("7403", "A", 3, 1, "2.5", "15", "0.7", "0.4", "1065000", "7.5", QVariant());
    tercero("7404", "CLIENTE CON COBRADOR INACTIVO", "S", "N", "N");
    cliente("7404", "I", 3, 2);
    tercero("7405", "FICHA DE CLIENTE SIN BANDERA");
    cliente("7405", "A", 3, 1);

    db::Decimal f[4];
    QString nombre;
    ter.valide_retenciones(QStringLiteral("7401"), f[0], f[1], f[2], f[3], nombre);
    EXPECT_EQ(nombre, QStringLiteral("PROVEEDOR SIN BANDERA"));
    EXPECT_EQ(f[0], dec("1"));
    EXPECT_EQ(f[3], dec("4"));
    // The bases need the supplier flag.
    EXPECT_EQ(ter.base_rtfte(QStringLiteral("7401")), db::Decimal());
    EXPECT_EQ(ter.base_rtfte(QStringLiteral("7402")), dec("500000"));
    EXPECT_EQ(ter.base_rtica(QStringLiteral("7402")), dec("250000"));
    EXPECT_EQ(ter.base_rtica(QStringLiteral("7499")), db::Decimal());

    // Customer limits; a credit limit left empty is 0.
    EXPECT_EQ(ter.base_rtfte_cli(QStringLiteral("7403")), dec("1065000"));
    EXPECT_EQ(ter.descuento_max(QStringLiteral("7403")), dec("7.5"));
    EXPECT_EQ(ter.cupo_credito(QStringLiteral("7403")), db::Decimal());
    EXPECT_EQ(ter.cupo_credito(QStringLiteral("900567890")), dec("50000000"));
    EXPECT_EQ(ter.cobrador_cliente(QStringLiteral("7403")), 1);
    EXPECT_EQ(ter.cobrador_cliente(QStringLiteral("7405")), 0);   // no customer flag
    EXPECT_EQ(ter.cobrador_cliente(QStringLiteral("7499")), 0);

    struct Caso {
        const char *nit, *cobrador, *nombre;
    };
    // The collector goes to the field while it is active (collector 2 of the demo is not).
    const Caso casos[] = {{"7403", "1", "CLIENTE CON COBRADOR ACTIVO"},
                          {"7404", "", "CLIENTE CON COBRADOR INACTIVO"},
                          {"7499", "x", ""}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nit);
        QString cobrador = QStringLiteral("x"), n = QStringLiteral("antes");
        ter.valide_clientCartera(QString::fromLatin1(c.nit), cobrador, n);
        EXPECT_EQ(cobrador, QString::fromLatin1(c.cobrador));
        EXPECT_EQ(n, QString::fromLatin1(c.nombre));
    }
    // A customer row is enough for the receivables withholdings: no flag, no state looked at.
    QString cobrador = QStringLiteral("x");
    db::Decimal g[4];
    ter.valide_retenCartera(QStringLiteral("7405"), g[0], g[1], g[2], g[3], cobrador, nombre);
    EXPECT_EQ(nombre, QStringLiteral("FICHA DE CLIENTE SIN BANDERA"));
    EXPECT_EQ(g[0], dec("2.5"));
    EXPECT_EQ(g[1], dec("15"));
    EXPECT_EQ(g[2], dec("0.7"));
    EXPECT_EQ(g[3], dec("0.4"));
    EXPECT_EQ(cobrador, QStringLiteral("1"));
}

TEST_F(BusquedasTest, OverdueBalanceAtADate)
{
    tercero("7501", "CLIENTE CON CARTERA", "S");
    cliente("7501");
    auto fila = [this](int tipodoc, int iddoc, int tiporef, int idref, const QDate &fecha, const QVariant &vence,
                       const char *valor, const char *anulado = "N") {
        exec(QStringLiteral("insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF, "
                            "MVCL_FECHA, MVCL_VENCE, MVCL_VALOR, MVCL_ANULADO) values ('7501', ?, ?, ?, ?, ?, ?, ?, ?)"),
             {tipodoc, iddoc, tiporef, idref, fecha, vence, QVariant::fromValue(dec(valor)), QString::fromLatin1(anulado)});
    };
    // No documents at all: 0, not an error; an empty NIT asks nothing.
    EXPECT_EQ(ter.cartera_vencida_cliente(QStringLiteral("7501"), QDate(2026, 12, 12)), db::Decimal());
    EXPECT_EQ(ter.cartera_vencida_cliente(QString(), QDate(2026, 12, 12)), db::Decimal());
    // Invoice 1: 1,000,000 due 2026/10/31, 400,000 paid on 2026/11/15.
    fila(31, 1, 31, 1, QDate(2026, 10, 1), QDate(2026, 10, 31), "1000000");
    fila(61, 9, 31, 1, QDate(2026, 11, 15), QVariant(), "-400000");
    // Invoice 2: due 2026/12/20, not overdue on 2026/12/12.
    fila(31, 2, 31, 2, QDate(2026, 11, 20), QDate(2026, 12, 20), "250000");
    // Invoice 3: overdue but fully paid.
    fila(31, 3, 31, 3, QDate(2026, 9, 1), QDate(2026, 10, 1), "80000");
    fila(42, 4, 31, 3, QDate(2026, 10, 20), QVariant(), "-80000");
    // Invoice 4: overdue, annulled.
    fila(31, 5, 31, 5, QDate(2026, 8, 1), QDate(2026, 9, 1), "999999", "S");
    // An advance (a credit balance) is no overdue debt.
    fila(45, 6, 45, 6, QDate(2026, 7, 1), QDate(2026, 7, 1), "-50000");

    struct Caso {
        QDate fecha;
        const char *vencido;
    };
    const Caso casos[] = {
        {QDate(2026, 10, 31), "0"},         // due that very day
        {QDate(2026, 11, 1), "1000000"},    // a day past due, nothing paid yet; invoice 3 paid
        {QDate(2026, 11, 15), "600000"},    // the payment counts from its date
        {QDate(2026, 12, 12), "600000"},
        {QDate(2026, 12, 21), "850000"},    // invoice 2 overdue too
        {QDate(2026, 10, 5), "80000"},      // invoice 3 overdue and not paid yet; invoice 1 not due
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fecha.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ter.cartera_vencida_cliente(QStringLiteral("7501"), c.fecha), dec(c.vencido));
    }
    // Days of grace and the whole list, as the procedure answers them.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VENCIDO_CLIENTE('7501', '2026-11-05', 10, 'S')")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VENCIDO_CLIENTE('7501', '2026-11-15', 10, 'S')")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VENCIDO_CLIENTE('7501', '2026-12-12', 0, 'N')")), 3);
    EXPECT_EQ(cuenta(QStringLiteral("select DIAS_VENCIDO from VENCIDO_CLIENTE('7501', '2026-12-12', 0, 'S')")), 42);
}

TEST_F(BusquedasTest, SupplierCostOfAnItem)
{
    tercero("7601", "PROVEEDOR DE COSTOS", "N", "S");
    proveedor("7601");
    const QString articulo = value(QStringLiteral("select first 1 ARTI_COD from ARTICULO order by ARTI_COD")).toString();
    ASSERT_FALSE(articulo.isEmpty());
    exec(QStringLiteral("insert into PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COD, PVAR_COSTO, PVAR_FECHA) values "
                        "('7601', ?, 'REF-1', 12345.67, '2026-06-01')"),
         {articulo});
    EXPECT_EQ(ter.precio_proveedor(QStringLiteral("7601"), articulo, QDate(2026, 12, 12)), dec("12345.67"));
    EXPECT_EQ(ter.precio_proveedor(QStringLiteral("7601"), articulo, QDate(2026, 5, 31)), db::Decimal());
    EXPECT_EQ(ter.precio_proveedor(QString(), articulo, QDate(2026, 12, 12)), db::Decimal());
    EXPECT_EQ(ter.precio_proveedor(QStringLiteral("7601"), QString(), QDate(2026, 12, 12)), db::Decimal());
    EXPECT_EQ(ter.precio_proveedor(QStringLiteral("7602"), articulo, QDate(2026, 12, 12)), db::Decimal());
}

TEST_F(BusquedasTest, EveryLookupSeesAChangeAtOnce)
{
    // Nothing is kept between calls: another user's change shows in the next answer.
    tercero("7701", "ANTES");
    EXPECT_EQ(ter.nom_tercero(QStringLiteral("7701")), QStringLiteral("ANTES"));
    exec(QStringLiteral("update TERCEROS set TERC_NOM = 'DESPUES' where TERC_NIT = '7701'"));
    EXPECT_EQ(ter.nom_tercero(QStringLiteral("7701")), QStringLiteral("DESPUES"));
    exec(QStringLiteral("update TERCEROS set TERC_ESTADO = 'N' where TERC_NIT = '7701'"));
    EXPECT_TRUE(ter.nom_tercero(QStringLiteral("7701")).isEmpty());
    EXPECT_TRUE(ter.existe_nit(QStringLiteral("7701")));
}

}  // namespace
