// The sales documents' effects in the company database: what their rows, as the billing module writes
// them, leave in the stock ledger and its balances, in the receivable ledger and in the books, through
// registration, changes, annulment and deletion. docs/ventas.md.

#include "libro.h"

#include <map>
#include <set>

namespace {

// The billing module writes the sales tables (read-only to the program's role): the database's owner
// writes them here.
class VentasTest : public LibroDocumentoTest {
protected:
    const QDate hoy = QDate::currentDate();

    VentasTest() : LibroDocumentoTest(true)
    {
        for (const char *a : {"T1", "T2"}) {
            articulo(QString::fromLatin1(a));
            c.execute(QStringLiteral("update ARTICULO set FAIN_COD = '60' where ARTI_COD = ?"), {QString::fromLatin1(a)});
        }
        articulo(QStringLiteral("T3"), QStringLiteral("UND"), QStringLiteral("L"));
        c.execute(QStringLiteral("update ARTICULO set FAIN_COD = '60' where ARTI_COD = 'T3'"));
        // The goods come in at their cost, a month back.
        grabe(11, 990001, 1, QStringLiteral("T1"), QStringLiteral("01"), hoy.addDays(-30), D("100"), qd(D("1000")), QStringLiteral("C"));
        grabe(11, 990001, 2, QStringLiteral("T2"), QStringLiteral("01"), hoy.addDays(-30), D("50"), qd(D("2500")), QStringLiteral("C"));
        grabe(11, 990001, 3, QStringLiteral("T3"), QStringLiteral("01"), hoy.addDays(-30), D("40"), qd(D("700")), QStringLiteral("C"),
              QStringLiteral("LT1"), hoy.addDays(300));
        grabe(11, 990002, 1, QStringLiteral("T1"), QStringLiteral("01"), hoy.addDays(-20), D("50"), qd(D("1300")), QStringLiteral("C"));
    }

    int id(const char *procedimiento) { return c.selectValue(QStringLiteral("execute procedure %1").arg(QLatin1String(procedimiento))).toInt(); }

    // A registered invoice (credit prefix FV unless told), its lines (item, quantity, price before VAT
    // at 19 %; ".t" a text line) and its totals, as the billing module leaves it.
    int factura(const QString &numero, const QDate &fecha, const QList<std::tuple<QString, Decimal, Decimal>> &lineas, int remision = 0,
                const QString &prefijo = QStringLiteral("FV"))
    {
        const int f = id("CAMBIE_ID_FACTURA");
        c.execute(QStringLiteral("insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, TERC_NIT, FACT_NOMCLIENTE, "
                                 "BODE_COD, FACT_REMID, FACT_RTFTEPOR, FACT_RTIVAPOR, FACT_USUARIO) "
                                 "values (?, ?, ?, ?, ?, '860345678', 'CLIENTE', '01', ?, 2.5, 15, 'ADMIN')"),
                  {f, prefijo, numero, fecha, fecha.addDays(30), remision > 0 ? QVariant(remision) : QVariant()});
        int item = 1;
        for (const auto &[arti, cant, precio] : lineas) {
            const bool texto = arti == QLatin1String(".t");
            const Decimal base = cant.multiply(precio, db::Rounding::HalfEven);
            const Decimal iva = texto ? Decimal() : base.multiply(D("0.19"), db::Rounding::HalfEven);
            c.execute(QStringLiteral("insert into FACTURAS_DETALLE (FACT_ID, FADE_ITEM, ARTI_COD, BODE_COD, FADE_CANT, FADE_UNIDAD, FADE_FACTOR, "
                                     "FADE_LOTE, FADE_PRUNIT, FADE_IVAPORC, FADE_IVAMONTO, FADE_TOTAL, FADE_REFERENCIA) "
                                     "values (?, ?, ?, '01', ?, 'UND', 1, ?, ?, 19, ?, ?, ?)"),
                      {f, item++, texto ? QStringLiteral("T1") : arti, qd(texto ? Decimal() : cant),
                       arti == QLatin1String("T3") ? QVariant(QStringLiteral("LT1")) : QVariant(), qd(precio), qd(iva), qd(base + iva),
                       texto ? QVariant(QStringLiteral(".t")) : QVariant()});
        }
        c.execute(QStringLiteral("execute procedure ACTUALICE_TOTAL_DOCVENTA(31, ?)"), {f});
        return f;
    }

    int remision(const QString &numero, const QDate &fecha, const QList<std::pair<QString, Decimal>> &lineas)
    {
        const int r = id("CAMBIE_ID_REMICLIE");
        c.execute(QStringLiteral("insert into REMISIONES_VENTA (REVT_ID, PREF_PRE, REVT_NUMERO, REVT_FECHA, TERC_NIT, REVT_NOMTERC, BODE_COD) "
                                 "values (?, 'RM', ?, ?, '900567890', 'CLIENTE', '01')"),
                  {r, numero, fecha});
        int item = 1;
        for (const auto &[arti, cant] : lineas)
            c.execute(QStringLiteral("insert into REMISIONES_VENTA_DETALLE (REVT_ID, RVDE_ITEM, BODE_COD, ARTI_COD, RVDE_CANT, RVDE_UNIDAD, "
                                     "RVDE_FACTOR, RVDE_PRUNIT, RVDE_IVAPORC, RVDE_IVAMONTO, RVDE_TOTAL) "
                                     "values (?, ?, '01', ?, ?, 'UND', 1, 1000, 19, ?, ?)"),
                      {r, item++, arti, qd(cant), qd(cant.multiply(D("190"), db::Rounding::HalfEven)),
                       qd(cant.multiply(D("1190"), db::Rounding::HalfEven))});
        c.execute(QStringLiteral("execute procedure ACTUALICE_TOTAL_DOCVENTA(32, ?)"), {r});
        return r;
    }

    int devolucion(const QString &numero, const QDate &fecha, int factura, const QList<std::pair<QString, Decimal>> &lineas)
    {
        const int d = id("CAMBIE_ID_DEVOLCLIE");
        c.execute(QStringLiteral("insert into DEVOLUCIONES_VENTAS (DEVT_ID, PREF_PRE, DEVT_NUMERO, DEVT_FECHA, TERC_NIT, DEVT_NOMTERC, "
                                 "BODE_COD, DEVT_FACTID, DEVT_RTFTEPORC, DEVT_RTIVAPORC, DEVT_MOTIVO) "
                                 "values (?, 'DV', ?, ?, '860345678', 'CLIENTE', '01', ?, 2.5, 15, 1)"),
                  {d, numero, fecha, factura});
        int item = 1;
        for (const auto &[arti, cant] : lineas)
            c.execute(QStringLiteral("insert into DEVOLUCIONES_VENTAS_DETALLE (DEVT_ID, DVDE_ITEM, BODE_COD, ARTI_COD, DVDE_CANT, DVDE_UNIDAD, "
                                     "DVDE_FACTOR, DVDE_LOTE, DVDE_PRUNIT, DVDE_IVAPORC, DVDE_IVAMONTO, DVDE_TOTAL) "
                                     "values (?, ?, '01', ?, ?, 'UND', 1, ?, 1500, 19, ?, ?)"),
                      {d, item++, arti, qd(cant), arti == QLatin1String("T3") ? QVariant(QStringLiteral("LT1")) : QVariant(),
                       qd(cant.multiply(D("285"), db::Rounding::HalfEven)), qd(cant.multiply(D("1785"), db::Rounding::HalfEven))});
        c.execute(QStringLiteral("execute procedure ACTUALICE_TOTAL_DOCVENTA(33, ?)"), {d});
        return d;
    }

    // Posts a document to both books as the consultation's F11 does (the interface of its prefix):
    // the voucher's id, 0 when the posting found errors.
    int contabilice(int tipo, int documento)
    {
        const char *local = tipo == 31 ? "CONTABIL_FACTURA" : tipo == 32 ? "CONTABIL_REMICLIE" : "CONTABIL_DEVOLCLI";
        const QString prefijo = tipo == 31 ? QStringLiteral("FV") : tipo == 32 ? QStringLiteral("RM") : QStringLiteral("DV");
        const int inter = c.selectValue(QStringLiteral("select first 1 INVE_ID from INTERFAZ_VENTAS where TIDO_COD = ? and PREF_PRE = ? "
                                                       "order by INVE_ID"), {tipo, prefijo}).toInt();
        db::Row r = c.selectOne(QStringLiteral("select ERROR, VER, IDC from %1(?, ?)").arg(QLatin1String(local)), {documento, inter});
        EXPECT_EQ(r.value(0).toInt(), 0) << errores(tipo, documento).toStdString();
        const int idc = r.value(2).toInt();
        if (r.value(0).toInt() != 0 || idc == 0)
            return 0;
        db::Row n = c.selectOne(QStringLiteral("select ERROR, VER, IDC_SALIDA from %1_NIIF(?, ?, ?)").arg(QLatin1String(local)),
                                {documento, inter, idc});
        EXPECT_EQ(n.value(0).toInt(), 0) << errores(1000 + tipo, documento).toStdString();
        c.execute(QStringLiteral("execute procedure CONTABILIZA_PENDIENTE(?)"), {idc});
        return idc;
    }

    QString errores(int tipo, int documento)
    {
        QStringList t;
        for (const db::Row &r : c.select(QStringLiteral("select ERRO_CODIGO, ERRO_CADENA from ERRORES where ERRO_TIPODOC = ? and ERRO_IDDOC = ?"),
                                         {tipo, documento}))
            t << r.text(0) + u':' + r.text(1);
        return t.join(u' ');
    }

    // One voucher of the document, balanced in each book, with lines in both.
    void verifiqueComprobante(int tipo, int documento)
    {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(tipo).arg(documento).toStdString());
        const QList<db::Row> vales = c.select(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"),
                                              {tipo, documento});
        ASSERT_EQ(vales.size(), 1);
        const QVariant consec = vales.first().value(0);
        for (const char *tabla : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"}) {
            db::Row r = c.selectOne(QStringLiteral("select count(*), coalesce(sum(CODE_DEBITO), 0), coalesce(sum(CODE_CREDITO), 0) from %1 "
                                                   "where ENCO_CONSEC = ?").arg(QLatin1String(tabla)),
                                    {consec});
            EXPECT_GT(r.value(0).toInt(), 0) << tabla;
            EXPECT_EQ(dv(r.value(1)), dv(r.value(2))) << tabla;
        }
    }

    Decimal cartera(int tipoRef, int idRef)
    {
        return numero(QStringLiteral("select coalesce(sum(MVCL_VALOR), 0) from MOVIMIENTO_CLIENTES where MVCL_TIPOREF = ? and MVCL_IDREF = ? "
                                     "and coalesce(MVCL_ANULADO, 'N') = 'N'"),
                      {tipoRef, idRef});
    }
};

// Sales, a remission billed by an invoice, returns, a line changed, an annulment and a deletion: the
// ledger equals the balances and values every row as the weighted average says; every posted document
// has one balanced voucher per book; the annulment and the deletion take theirs away.
TEST_F(VentasTest, AfterSalesAnnulmentsAndDeletesTheLedgerEqualsTheBalancesAndEachPostedDocumentHasOneBalancedVoucherPerBook)
{
    const int f1 = factura(QStringLiteral("T0000001"), hoy.addDays(-15),
                           {{QStringLiteral("T1"), D("10"), D("2000")}, {QStringLiteral("T2"), D("4"), D("4100")},
                            {QStringLiteral("T3"), D("5"), D("1500")}, {QStringLiteral(".t"), D("0"), D("0")}});
    EXPECT_EQ(movido(31, f1), (std::map<QString, Decimal>{{QStringLiteral("T1"), D("-10")}, {QStringLiteral("T2"), D("-4")},
                                                          {QStringLiteral("T3"), D("-5")}}));
    const int r1 = remision(QStringLiteral("T00001"), hoy.addDays(-12), {{QStringLiteral("T1"), D("7")}});
    const int f2 = factura(QStringLiteral("T0000002"), hoy.addDays(-10), {{QStringLiteral("T1"), D("7"), D("2000")}}, r1);
    const int d1 = devolucion(QStringLiteral("T00001"), hoy.addDays(-8), f1, {{QStringLiteral("T2"), D("1")}, {QStringLiteral("T3"), D("2")}});
    const int f3 = factura(QStringLiteral("T0000003"), hoy.addDays(-5), {{QStringLiteral("T1"), D("3"), D("2100")}});
    const int f4 = factura(QStringLiteral("T0000004"), hoy.addDays(-4), {{QStringLiteral("T2"), D("6"), D("4000")}});
    // A line changed after the save, in place; a back-dated invoice before the later ones.
    c.execute(QStringLiteral("update FACTURAS_DETALLE set FADE_CANT = 12 where FACT_ID = ? and FADE_ITEM = 1"), {f1});
    const int f5 = factura(QStringLiteral("T0000005"), hoy.addDays(-25), {{QStringLiteral("T1"), D("2"), D("2000")}});

    for (const auto &[tipo, doc] : std::initializer_list<std::pair<int, int>>{{31, f1}, {32, r1}, {31, f2}, {33, d1}, {31, f3}, {31, f4}})
        EXPECT_GT(contabilice(tipo, doc), 0);
    for (const auto &[tipo, doc] : std::initializer_list<std::pair<int, int>>{{31, f1}, {32, r1}, {31, f2}, {33, d1}, {31, f3}, {31, f4}})
        verifiqueComprobante(tipo, doc);
    // A second posting of a posted document writes no second voucher.
    {
        const int inter = c.selectValue("select first 1 INVE_ID from INTERFAZ_VENTAS where TIDO_COD = 31 and PREF_PRE = 'FV'").toInt();
        db::Row r = c.selectOne("select ERROR, VER, IDC from CONTABIL_FACTURA(?, ?)", {f1, inter});
        EXPECT_GT(r.value(0).toInt(), 0);
        EXPECT_EQ(c.selectValue("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 31 and ENCO_IDREF = ?", {f1}).toInt(), 1);
    }
    verifiqueLibro({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")});

    // The credit invoices owe their total less the withholdings; the return lowers its invoice's balance.
    const Decimal debe = numero("select FACT_TOTAL - FACT_RTFTEMONTO - FACT_RTIVAMONTO - FACT_RTICAMONTO from FACTURAS where FACT_ID = ?", {f1});
    const Decimal devuelto = numero("select DEVT_TOTAL - DEVT_RTFTEMONTO - DEVT_RTIVAMONTO - DEVT_RTICAMONTO from DEVOLUCIONES_VENTAS "
                                    "where DEVT_ID = ?", {d1});
    EXPECT_GT(devuelto, Decimal());
    EXPECT_EQ(cartera(31, f1), debe - devuelto);

    // The annulment puts the goods back, takes the voucher and the account away.
    c.execute(QStringLiteral("update FACTURAS set FACT_ANULADO = 'S' where FACT_ID = ?"), {f4});
    EXPECT_TRUE(movido(31, f4).empty());
    EXPECT_EQ(c.selectValue("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 31 and ENCO_IDREF = ?", {f4}).toInt(), 0);
    EXPECT_EQ(cartera(31, f4), Decimal());
    // An annulment is never undone.
    EXPECT_FALSE(error(QStringLiteral("update FACTURAS set FACT_ANULADO = 'N' where FACT_ID = ?"), {f4}).isEmpty());
    // The deletion of an annulled return and of an annulled invoice takes every row of theirs.
    c.execute(QStringLiteral("update DEVOLUCIONES_VENTAS set DEVT_ANULADO = 'S' where DEVT_ID = ?"), {d1});
    c.execute(QStringLiteral("delete from DEVOLUCIONES_VENTAS where DEVT_ID = ?"), {d1});
    c.execute(QStringLiteral("delete from FACTURAS where FACT_ID = ?"), {f4});
    for (const auto &[tipo, doc] : std::initializer_list<std::pair<int, int>>{{33, d1}, {31, f4}}) {
        EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ?", {tipo, doc}).toInt(), 0);
        EXPECT_EQ(c.selectValue("select count(*) from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = ? and MVCL_IDDOC = ?", {tipo, doc}).toInt(), 0);
        EXPECT_EQ(c.selectValue("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?", {tipo, doc}).toInt(), 0);
        EXPECT_EQ(c.selectValue("select count(*) from AUDITORIA where TIDO_COD = ? and AUDI_IDDOC = ? and AUDI_OPER = 'D'", {tipo, doc}).toInt(), 1);
    }
    EXPECT_EQ(cartera(31, f1), debe);
    // A line deleted from a registered invoice takes its row.
    c.execute(QStringLiteral("delete from FACTURAS_DETALLE where FACT_ID = ? and FADE_ITEM = 2"), {f1});
    EXPECT_EQ(movido(31, f1).count(QStringLiteral("T2")), 0u);
    verifiqueLibro({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")});
    EXPECT_EQ(numero("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = 'T1' and BODE_COD = '01'"),
              D("150") - D("12") - D("7") - D("3") - D("2"));
    (void)f5;
}

// An invoice that bills a remission moves nothing: the remission took the goods out once. Changing the
// remission it names moves its lines in or out of the ledger; its posting has no cost lines.
TEST_F(VentasTest, AnInvoiceBillingARemissionMovesTheStockOnce)
{
    const int r = remision(QStringLiteral("T00002"), hoy.addDays(-6), {{QStringLiteral("T1"), D("9")}, {QStringLiteral("T2"), D("2")}});
    const int f = factura(QStringLiteral("T0000010"), hoy.addDays(-3), {{QStringLiteral("T1"), D("9"), D("2000")}, {QStringLiteral("T2"), D("2"), D("4100")}}, r);
    EXPECT_EQ(movido(32, r), (std::map<QString, Decimal>{{QStringLiteral("T1"), D("-9")}, {QStringLiteral("T2"), D("-2")}}));
    EXPECT_TRUE(movido(31, f).empty());
    EXPECT_EQ(numero("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = 'T1' and BODE_COD = '01'"), D("141"));
    EXPECT_EQ(numero("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = 'T2' and BODE_COD = '01'"), D("48"));
    ASSERT_GT(contabilice(31, f), 0);
    EXPECT_EQ(c.selectValue("select count(*) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                            "where e.ENCO_TIPOREF = 31 and e.ENCO_IDREF = ? and d.ARTI_COD is not null", {f}).toInt(), 0);
    // The crossings: the invoice uses the remission, the remission is the invoice's origin.
    EXPECT_EQ(c.selectValue("select count(*) from CRUCES_DOCUMENTOS(32, ?) where USOORI = 'USO' and TIPODES = 31 and ID = ?", {r, f}).toInt(), 1);
    EXPECT_EQ(c.selectValue("select count(*) from CRUCES_DOCUMENTOS(31, ?) where USOORI = 'ORIGEN' and TIPODES = 32 and ID = ?", {f, r}).toInt(), 1);
    // Named no more, the invoice takes the goods out itself; named again, it gives them back.
    c.execute(QStringLiteral("update FACTURAS set FACT_REMID = null where FACT_ID = ?"), {f});
    EXPECT_EQ(movido(31, f), (std::map<QString, Decimal>{{QStringLiteral("T1"), D("-9")}, {QStringLiteral("T2"), D("-2")}}));
    c.execute(QStringLiteral("update FACTURAS set FACT_REMID = ? where FACT_ID = ?"), {r, f});
    EXPECT_TRUE(movido(31, f).empty());
    verifiqueLibro({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")});
}

// A return brings the goods back at the item's average at its date, whatever its price; the annulment
// takes them out again.
TEST_F(VentasTest, AReturnComesBackAtTheAverageCost)
{
    const int f = factura(QStringLiteral("T0000020"), hoy.addDays(-10), {{QStringLiteral("T1"), D("30"), D("2000")}});
    const Decimal promedio = numero("select COSTO from COSTO_PROMEDIO('T1', ?)", {hoy.addDays(-7)});
    // 100 at 1000 and 50 at 1300: 1100.
    EXPECT_EQ(promedio, D("1100"));
    const int d = devolucion(QStringLiteral("T00020"), hoy.addDays(-7), f, {{QStringLiteral("T1"), D("4")}});
    db::Row fila = c.selectOne("select MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_VALOR from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 33 "
                               "and MVAR_IDREF = ?", {d});
    EXPECT_EQ(dv(fila.value(0)), D("4"));
    EXPECT_EQ(fila.text(1), QStringLiteral("P"));
    EXPECT_EQ(dv(c.selectValue("select COSTO from MOVIMIENTO_VALORADO('T1', null, null) where CONS = "
                               "(select MVAR_CONS from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 33 and MVAR_IDREF = ?)", {d})),
              promedio);
    EXPECT_EQ(numero("select COSTO from COSTO_PROMEDIO('T1', null)"), promedio);
    // Posted: the inventory gets the goods back at that cost.
    ASSERT_GT(contabilice(33, d), 0);
    verifiqueComprobante(33, d);
    EXPECT_EQ(numero("select sum(d.CODE_DEBITO) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                     "where e.ENCO_TIPOREF = 33 and e.ENCO_IDREF = ? and d.CUEN_COD = '143505'", {d}),
              D("4400"));
    c.execute(QStringLiteral("update DEVOLUCIONES_VENTAS set DEVT_ANULADO = 'S' where DEVT_ID = ?"), {d});
    EXPECT_TRUE(movido(33, d).empty());
    EXPECT_EQ(numero("select SABO_CANT from SALDOS_BODEGA where ARTI_COD = 'T1' and BODE_COD = '01'"), D("120"));
    verifiqueLibro({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")});
}

}  // namespace
