// The billing data module over the demo company: the sales documents' postings on the one posting
// contract (the cash-sale rule, the NIIF opening year, the errors under the document's own types), its
// interface chooser, and its helpers: a customer's discount for an item (its range, and the group's,
// sub-brand's, zone's and channel's shares it names, each read by its whole key) and the
// administrative closing of a sales document's branch.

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

public:
    QVariant valor(const QString &sql, const QVariantList &params = {}) { return value(sql, params); }

protected:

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

// An invoice's id of the demo by its prefix (the first one not annulled), and its interface.
int factura(VentasTest &t, const char *prefijo)
{
    return t.valor(QStringLiteral("select min(FACT_ID) from FACTURAS where PREF_PRE = ? and FACT_ANULADO = 'N'"),
                   {QString::fromLatin1(prefijo)})
        .toInt();
}

TEST_F(VentasTest, ACashSaleIsPostedOnlyWhenTheCompanyPostsCashSalesOnLine)
{
    const int id = factura(*this, "FC");
    ASSERT_GT(id, 0);
    const int interfaz = fdmfact_.abre_interfaz(31, QStringLiteral("FC"), true);
    ASSERT_GT(interfaz, 0) << infos().join(u'|').toStdString();
    const QDate fecha = valor(QStringLiteral("select FACT_FECHA from FACTURAS where FACT_ID = ?"), {id}).toDate();
    // "NO" (the demo's): nothing is called, no error row, no voucher, no review.
    dm.mostrar_contabilizacion = true;
    EXPECT_EQ(fdmfact_.contabilice_factura(id, interfaz, fecha), 0);
    EXPECT_FALSE(dm.mostrar_contabilizacion);
    EXPECT_EQ(comprobantes(31, id), 0);
    EXPECT_EQ(propuestas(31, id), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_IDDOC = ? and ERRO_TIPODOC in (31, 1031)"), {id}), 0);
    // "SI": posted as any invoice, in both books.
    setConfig("FACTURACION", "FACTURAS", Tfdmfact::kContadoEnLinea, QStringLiteral("SI"));
    const int idc = fdmfact_.contabilice_factura(id, interfaz, fecha);
    EXPECT_GT(idc, 0) << dialogs.lastText().toStdString();
    // The voucher written as the pending posting writes it (the review, when the interface asks for it, is
    // the consultation's).
    contabilice_pendiente(idc);
    EXPECT_EQ(comprobantes(31, id), 1);
    const Sumas local = sumas(31, id, false), niif = sumas(31, id, true);
    EXPECT_GT(local.lineas, 0);
    EXPECT_EQ(local.debitos, local.creditos);
    EXPECT_GT(niif.lineas, 0);
    EXPECT_EQ(niif.debitos, niif.creditos);
}

TEST_F(VentasTest, ADocumentBeforeTheNiifOpeningYearPostsTheLocalBookAlone)
{
    const int id = factura(*this, "FV");
    ASSERT_GT(id, 0);
    const int interfaz = fdmfact_.abre_interfaz(31, QStringLiteral("FV"), true);
    ASSERT_GT(interfaz, 0);
    const QDate fecha = valor(QStringLiteral("select FACT_FECHA from FACTURAS where FACT_ID = ?"), {id}).toDate();
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", QString::number(fecha.year() + 1));
    const int idc = fdmfact_.contabilice_factura(id, interfaz, fecha);
    EXPECT_GT(idc, 0) << dialogs.lastText().toStdString();
    // The voucher written as the pending posting writes it (the review, when the interface asks for it, is
    // the consultation's).
    contabilice_pendiente(idc);
    EXPECT_GT(sumas(31, id, false).lineas, 0);
    EXPECT_EQ(sumas(31, id, true).lineas, 0);
}

// A return's errors are read under its own type (33) and the NIIF ones under 1033; none leaves a
// voucher. A prefix without an interface is said so and gives 0.
TEST_F(VentasTest, AReturnsErrorsAreItsOwnAndAPrefixWithoutInterfaceIsSaid)
{
    const int id = valor(QStringLiteral("select min(DEVT_ID) from DEVOLUCIONES_VENTAS where DEVT_ANULADO = 'N'")).toInt();
    ASSERT_GT(id, 0);
    const QString prefijo = valor(QStringLiteral("select PREF_PRE from DEVOLUCIONES_VENTAS where DEVT_ID = ?"), {id}).toString();
    const QDate fecha = valor(QStringLiteral("select DEVT_FECHA from DEVOLUCIONES_VENTAS where DEVT_ID = ?"), {id}).toDate();
    const int interfaz = fdmfact_.abre_interfaz(33, prefijo, true);
    ASSERT_GT(interfaz, 0);
    // The interface names accounts the chart lacks: the local posting's errors.
    exec(QStringLiteral("update INTERFAZ_VENTAS set INVE_CTAINGRESO = '999999', INVE_CTACLIENTE = '999998', INVE_CTACAJA = '999997' where INVE_ID = ?"), {interfaz});
    dialogs.clear();
    EXPECT_EQ(fdmfact_.contabilice_devolucion(id, interfaz, fecha), 0);
    const QString mensaje = dialogs.lastText();
    EXPECT_TRUE(mensaje.startsWith(QStringLiteral("Se presentaron los siguientes errores en la contabilización: "))) << mensaje.toStdString();
    EXPECT_GT(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC = 33 and ERRO_IDDOC = ?"), {id}), 0);
    EXPECT_EQ(comprobantes(33, id), 0);

    dialogs.clear();
    EXPECT_EQ(fdmfact_.abre_interfaz(31, QStringLiteral("ZZ"), true), 0);
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla."));
}

}  // namespace
