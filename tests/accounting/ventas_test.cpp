// The billing data module's helpers over the demo company: a customer's discount for an item (its
// range, and the group's, sub-brand's, zone's and channel's shares it names, each read by its whole
// key) and the administrative closing of a sales document's branch.

#include "fixture.h"

#include "sales/dmfact.h"

namespace {

class VentasTest : public ContabilidadTest {
protected:
    void SetUp() override
    {
        ContabilidadTest::SetUp();
        // A customer of the demo with a branch, and one of its items with a group and a sub-brand.
        nit = value(QStringLiteral("select first 1 c.TERC_NIT from CLIENTES c join CLIENTE_SUCURSALES s on s.TERC_NIT = c.TERC_NIT "
                                   "order by c.TERC_NIT"))
                  .toString();
        ASSERT_FALSE(nit.isEmpty());
        sucursal = value(QStringLiteral("select first 1 CLCU_COD from CLIENTE_SUCURSALES where TERC_NIT = ? order by CLCU_COD"), {nit})
                       .toString();
        articulo = value(QStringLiteral("select first 1 a.ARTI_COD from ARTICULO a join SUBMARCA m on m.MARC_COD = a.MARC_COD and "
                                        "m.SUBM_COD = a.ARTI_SUBM order by a.ARTI_COD"))
                       .toString();
        ASSERT_FALSE(articulo.isEmpty());
        exec(QStringLiteral("update GRUPO_INVENTARIO g set GRIN_DSCTO = 2 where exists (select 1 from ARTICULO a where a.ARTI_COD = ? "
                            "and a.FAIN_COD = g.FAIN_COD and a.GRIN_COD = g.GRIN_COD)"),
             {articulo});
        exec(QStringLiteral("update SUBMARCA m set SUBM_DSCTO = 3 where exists (select 1 from ARTICULO a where a.ARTI_COD = ? and "
                            "a.MARC_COD = m.MARC_COD and a.ARTI_SUBM = m.SUBM_COD)"),
             {articulo});
        // The same group and sub-brand codes under another family and brand carry other shares: a
        // lookup by half its key would find them.
        exec(QStringLiteral("update GRUPO_INVENTARIO g set GRIN_DSCTO = 50 where not exists (select 1 from ARTICULO a where "
                            "a.ARTI_COD = ? and a.FAIN_COD = g.FAIN_COD and a.GRIN_COD = g.GRIN_COD)"),
             {articulo});
        exec(QStringLiteral("update SUBMARCA m set SUBM_DSCTO = 50 where not exists (select 1 from ARTICULO a where a.ARTI_COD = ? "
                            "and a.MARC_COD = m.MARC_COD and a.ARTI_SUBM = m.SUBM_COD)"),
             {articulo});
        exec(QStringLiteral("insert into DESCUENTOS (DCTO_ID, DCTO_NOMBRE, DCTO_PORCG, DCTO_GRUPO, DCTO_MARCA, DCTO_ZONA, DCTO_CANAL, "
                            "DCTO_ARTINI, DCTO_ARTFIN) values (9901, 'PRUEBA', 1.5, 'N', 'N', 'N', 'N', ?, ?)"),
             {articulo, articulo});
        exec(QStringLiteral("update CLIENTES set CLIE_DSCTO = 9901 where TERC_NIT = ?"), {nit});
    }

    db::Decimal descuento(const QString &item) { return fdmfact_.descuento_cliente(nit, sucursal, item); }

    Tfdmfact fdmfact_;
    QString nit, sucursal, articulo;
};

TEST_F(VentasTest, ACustomersDiscountAddsTheSharesItNamesForAnItemInItsRange)
{
    const struct {
        const char *caso, *grupo, *marca, *desde, *hasta;
        const char *esperado;
    } casos[] = {
        {"the customer's own share alone", "N", "N", nullptr, nullptr, "1.5"},
        {"plus the item's group", "S", "N", nullptr, nullptr, "3.5"},
        {"plus the group and the sub-brand", "S", "S", nullptr, nullptr, "6.5"},
        // Outside the range nothing counts, whatever the shares named.
        {"an item after the range", "S", "S", "", "", "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("update DESCUENTOS set DCTO_GRUPO = ?, DCTO_MARCA = ? where DCTO_ID = 9901"),
             {QString::fromLatin1(c.grupo), QString::fromLatin1(c.marca)});
        if (c.desde)
            exec(QStringLiteral("update DESCUENTOS set DCTO_ARTINI = ?, DCTO_ARTFIN = ? where DCTO_ID = 9901"),
                 {QString::fromLatin1(c.desde), QString::fromLatin1(c.hasta)});
        EXPECT_EQ(descuento(articulo), dec(c.esperado));
    }
    // A customer with no discount: none.
    exec(QStringLiteral("update CLIENTES set CLIE_DSCTO = null where TERC_NIT = ?"), {nit});
    EXPECT_EQ(descuento(articulo), dec("0"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

// A sales document's branch closed for administration: dated after the closing it passes; dated
// today with the branch closed until today or later it moves to the day after the closing, after
// the message; any other date in the closed period, or a closing already past, is refused.
TEST_F(VentasTest, TheBranchsAdministrativeClosingRefusesOrMovesTheDate)
{
    // A sales prefix of branch 1.
    exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, SUCU_ID, PREF_ACTIVO) values (31, 'PV', 1, 'S') "
                        "matching (TIDO_COD, PREF_PRE)"));
    const QString pref = QStringLiteral("PV");
    const QDate hoy(2026, 12, 12);   // the fixture's clock
    const struct {
        const char *caso;
        QDate cierre, fecha;
        bool acepta;
        QDate queda;
        bool mensaje;
    } casos[] = {
        {"no closing", {}, hoy, true, hoy, false},
        {"dated after the closing", hoy.addDays(-3), hoy.addDays(-2), true, hoy.addDays(-2), false},
        {"closed until tomorrow, dated today", hoy.addDays(1), hoy, true, hoy.addDays(2), true},
        {"closed until today, dated today", hoy, hoy, true, hoy.addDays(1), true},
        {"closed until tomorrow, dated yesterday", hoy.addDays(1), hoy.addDays(-1), false, hoy.addDays(-1), true},
        {"closed until yesterday, dated the day before", hoy.addDays(-1), hoy.addDays(-2), false, hoy.addDays(-2), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREADM = ? where SUCU_ID = 1"),
             {c.cierre.isValid() ? QVariant(c.cierre) : QVariant()});
        QDate fecha = c.fecha;
        EXPECT_EQ(fdmfact_.valide_fecha_fac(fecha, 31, pref), c.acepta);
        EXPECT_EQ(fecha, c.queda);
        EXPECT_EQ(infos(), c.mensaje ? QStringList{QStringLiteral("La sucursal esta bloqueada a: ") + c.cierre.toString(QStringLiteral("yyyy/MM/dd"))}
                                     : QStringList{});
    }
}

}  // namespace
