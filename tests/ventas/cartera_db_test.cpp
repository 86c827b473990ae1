// The receivable tables (docs/cartera.md): what each customer document writes in the receivable ledger
// and how its annulment, deletion and drafts change that, the lookups of a receivable, the role's
// rights, the postings of notes and applications in both books, and the demo's documents.

#include "cartera_suite.h"

#include "platform/db/rights.h"

// Inside a namespace of its own: a test binary may be compiled as one source.
namespace cartera_db_test {

using namespace cartera_suite;

namespace {

class CarteraDbTest : public CarteraSuite {
protected:
    void SetUp() override
    {
        CarteraSuite::SetUp();
        // The postings go straight to their vouchers, without the review.
        exec(QStringLiteral("update INTERFAZ_CARTERA set INCA_CONFIRMAR = 'N'"));
    }
};

// Each kind's rows, by its sign rule: a debit note raises what the customer owes by its net (the four
// withholdings, CREE included, off) and carries its withholdings and discount; a credit note lowers the
// invoice or debit note it is applied to (without its CREE withholding), or stands as a credit of its own
// when the document is not the customer's; an advance stands as a credit; an application's lines take
// what they apply (with their withholdings) off each document.
TEST_F(CarteraDbTest, EachDocumentMovesTheLedgerByItsSignRule)
{
    const Montos notaMontos{"100000", "19000", "2500", "2850", "414", "400"};
    const int nota = nota_debito(kClinica, kHoy, notaMontos, "1", "2000", kHoy.addDays(10));
    EXPECT_EQ(efecto(41, nota, 41, nota), dec("112836"));
    EXPECT_EQ(decimal(QStringLiteral("select MVCL_RTFTE + MVCL_RTIVA + MVCL_RTICA + MVCL_RCREE from MOVIMIENTO_CLIENTES "
                                     "where MVCL_TIPODOC = 41 and MVCL_IDDOC = ?"),
                      {nota}),
              dec("6164"));
    EXPECT_EQ(decimal(QStringLiteral("select MVCL_DTOF from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 41 and MVCL_IDDOC = ?"), {nota}),
              dec("2000"));
    EXPECT_EQ(value(QStringLiteral("select MVCL_VENCE from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 41 and MVCL_IDDOC = ?"), {nota}).toDate(),
              kHoy.addDays(30));

    const Montos credito{"10000", "1900", "250", "285", "0", "80"};
    const QString numeroNota = QStringLiteral("NDC") + numero_cartera(nota);
    const int aNota = nota_credito(kClinica, kHoy, credito, 41, numeroNota);
    const int aFactura = nota_credito(kClinica, kHoy, credito, 31, QStringLiteral("FV000001"));
    const int deOtro = nota_credito(kDistribuidor, kHoy, credito, 41, numeroNota);
    const int suelta = nota_credito(kClinica, kHoy, credito);
    EXPECT_EQ(efecto(42, aNota, 41, nota), dec("-11365"));
    EXPECT_EQ(efecto(42, aFactura, 31, factura1), dec("-11365"));
    EXPECT_EQ(efecto(42, deOtro, 42, deOtro), dec("-11365"));
    EXPECT_EQ(efecto(42, suelta, 42, suelta), dec("-11365"));

    const Montos anticipoMontos{"1000000", "190000", "25000", "15000", "4140"};
    const int solo = anticipo(kClinica, kHoy, anticipoMontos);
    const int conRecibo = anticipo(kClinica, kHoy, anticipoMontos, 4);
    EXPECT_EQ(efecto(45, solo, 45, solo), dec("-1145860"));
    EXPECT_EQ(efecto(45, conRecibo, 45, conRecibo), dec("-1145860"));

    const int apl = aplicacion(kClinica, kHoy, {{45, solo, "100000"}, {41, nota, "50000", "1000"}, {31, factura1, "49000"}});
    EXPECT_EQ(efecto(43, apl, 45, solo), dec("100000"));
    EXPECT_EQ(efecto(43, apl, 41, nota), dec("-51000"));
    EXPECT_EQ(efecto(43, apl, 31, factura1), dec("-49000"));
    EXPECT_EQ(filas(43, apl), 3);
    EXPECT_EQ(saldo(41, nota), dec("112836") - dec("11365") - dec("51000"));

    // A line changed or removed writes its own row again.
    exec(QStringLiteral("update APLICACION_CLIENTE_DETALLE set ACDE_APLICADO = 60000 where APCL_ID = ? and ACDE_ITEM = 3"), {apl});
    EXPECT_EQ(efecto(43, apl, 31, factura1), dec("-60000"));
    exec(QStringLiteral("delete from APLICACION_CLIENTE_DETALLE where APCL_ID = ? and ACDE_ITEM = 3"), {apl});
    EXPECT_EQ(filas(43, apl), 2);
}

// A note in a foreign currency carries its value in that currency; one in pesos none.
TEST_F(CarteraDbTest, ANoteInAForeignCurrencyCarriesItsValueInThatCurrency)
{
    const int dolares = nota_debito(kClinica, kHoy, Montos{"401250"}, "4012.50");
    const int pesos = nota_debito(kClinica, kHoy, Montos{"401250"}, "1");
    const auto me = [this](int id) {
        return decimal(QStringLiteral("select MVCL_VALORME from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 41 and MVCL_IDDOC = ?"), {id});
    };
    EXPECT_EQ(me(dolares), dec("100"));
    EXPECT_EQ(me(pesos), dec("0"));
}

// Registered once, annulled (the rows stay, marked; the balances come back; the audit rows say so),
// deleted (the rows go); a draft writes nothing until it is registered; an annulment is never undone.
TEST_F(CarteraDbTest, AnnulmentDeletionAndDraftsFollowTheDocument)
{
    const int nota = nota_debito(kClinica, kHoy, Montos{"50000"});
    const int apl = aplicacion(kClinica, kHoy, {{41, nota, "20000"}});
    EXPECT_EQ(saldo(41, nota), dec("30000"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 43 and AUDI_IDDOC = ? and AUDI_OPER = 'I'"), {apl}), 1);
    anule(43, apl);
    EXPECT_EQ(filas(43, apl, "S"), 1);
    EXPECT_EQ(saldo(41, nota), dec("50000"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 43 and AUDI_IDDOC = ? and AUDI_OPER = 'A'"), {apl}), 1);
    EXPECT_THROW(exec(QStringLiteral("update APLICACION_CLIENTE set APCL_ANULADO = 'N' where APCL_ID = ?"), {apl}), std::exception);

    anule(41, nota);
    EXPECT_EQ(filas(41, nota, "S"), 1);
    EXPECT_EQ(saldo(41, nota), dec("0"));
    exec(QStringLiteral("delete from NOTAS_DEBITO_CLIENTES where NDCL_ID = ?"), {nota});
    EXPECT_EQ(filas(41, nota, "S") + filas(41, nota), 0);

    const int borrador = -cuenta(QStringLiteral("execute procedure CAMBIE_ID_NOTACRCLIE"));
    exec(QStringLiteral("insert into NOTAS_CREDITO_CLIENTES (NCCL_ID, TERC_NIT, PREF_PRE, NCCL_NUMERO, NCCL_FECHA, NCCL_MONTO) "
                        "values (?, ?, 'NCC', 'B00001', ?, 5000)"),
         {borrador, kClinica, kHoy});
    EXPECT_EQ(filas(42, borrador), 0);
    exec(QStringLiteral("update NOTAS_CREDITO_CLIENTES set NCCL_ID = ? where NCCL_ID = ?"), {-borrador, borrador});
    EXPECT_EQ(efecto(42, -borrador, 42, -borrador), dec("-5000"));
}

// The lookup of a receivable: each code, the withholdings its rows carry and the discount still open at
// the payment's date, the rows of a receipt left out; an advance answered as it came (with a receipt: the
// credit left, positive; on its own: the ledger's credit, negative), and code 4 once its credit is used.
TEST_F(CarteraDbTest, TheLookupOfAReceivableAnswersItsBalanceWithholdingsAndDiscount)
{
    const QDate ayer = kHoy.addDays(-1);
    const int nota = nota_debito(kClinica, ayer, Montos{"100000", "19000", "2500", "2850", "414", "400"}, "1", "2000", kHoy.addDays(5));
    const auto busca = [this](int tipo, int id, const QString &nit, const QDate &fecha) {
        return admin.selectOne(QStringLiteral("select ID, SALDO, RTFTE, RTIVA, RTICA, RCREE, DTOF, ERROR, SUCURSAL from "
                                              "BUSCA_ID_DOC_CARTERA(?, ?, ?, ?, ?, 0)"),
                               {tipo, tipo == 41 ? QStringLiteral("NDC") : QStringLiteral("ANC"), numero_cartera(id), nit, fecha});
    };
    db::Row r = busca(41, nota, kClinica, kHoy);
    EXPECT_EQ(r.value(0).toInt(), nota);
    EXPECT_EQ(db::toDecimalOrZero(r.value(1)), dec("112836"));
    EXPECT_EQ(db::toDecimalOrZero(r.value(2)), dec("2500"));
    EXPECT_EQ(db::toDecimalOrZero(r.value(3)), dec("2850"));
    EXPECT_EQ(db::toDecimalOrZero(r.value(4)), dec("414"));
    EXPECT_EQ(db::toDecimalOrZero(r.value(5)), dec("400"));
    EXPECT_EQ(db::toDecimalOrZero(r.value(6)), dec("2000"));
    EXPECT_EQ(r.value(7).toInt(), 0);
    EXPECT_EQ(r.text(8).trimmed(), QStringLiteral("01"));
    // After the discount's date it is no longer offered.
    EXPECT_EQ(db::toDecimalOrZero(busca(41, nota, kClinica, kHoy.addDays(6)).value(6)), dec("0"));
    EXPECT_EQ(busca(41, nota, kDistribuidor, kHoy).value(7).toInt(), 2);
    EXPECT_EQ(busca(41, nota, kClinica, ayer.addDays(-1)).value(7).toInt(), 3);
    // Paid off by an application: code 4, with the id.
    aplicacion(kClinica, kHoy, {{41, nota, "112836"}});
    r = busca(41, nota, kClinica, kHoy);
    EXPECT_EQ(r.value(7).toInt(), 4);
    EXPECT_EQ(r.value(0).toInt(), nota);

    const Montos m{"1000000", "190000", "25000", "15000", "4140"};
    const int solo = anticipo(kClinica, ayer, m);
    const int conRecibo = anticipo(kClinica, ayer, m, 4);
    EXPECT_EQ(saldo(45, solo), dec("-1145860"));
    EXPECT_EQ(saldo(45, conRecibo), dec("1145860"));
    r = busca(45, solo, kClinica, kHoy);
    EXPECT_EQ(r.value(7).toInt(), 0);
    EXPECT_EQ(db::toDecimalOrZero(r.value(1)), dec("-1145860"));
    EXPECT_EQ(db::toDecimalOrZero(r.value(2)), dec("-25000"));
    r = busca(45, conRecibo, kClinica, kHoy);
    EXPECT_EQ(r.value(7).toInt(), 0);
    EXPECT_EQ(db::toDecimalOrZero(r.value(1)), dec("1145860"));
    EXPECT_EQ(db::toDecimalOrZero(r.value(2)), dec("25000"));
    aplicacion(kClinica, kHoy, {{45, solo, "1145860"}});
    EXPECT_EQ(busca(45, solo, kClinica, kHoy).value(7).toInt(), 4);
    // A date before the advance's own row sees nothing of it.
    EXPECT_EQ(saldo(45, conRecibo, ayer.addDays(-1)), dec("0"));
}

// The role reads the receivable documents, their interfaces and the ledger but writes none of them, nor
// runs the procedures that keep the ledger; the lookups are the screens' to read.
TEST_F(CarteraDbTest, TheProgramsRoleOnlyReadsTheReceivableDocumentsAndTheLedger)
{
    db::Connection u{QStringLiteral("Usuario")};
    u.params().database = loc_->companyPath();
    u.params().user = QStringLiteral("ADMIN");
    u.params().role = QString::fromLatin1(db::ProgramRole);
    u.open();
    for (const char *tabla : {"NOTAS_DEBITO_CLIENTES", "NOTAS_CREDITO_CLIENTES", "APLICACION_CLIENTE", "APLICACION_CLIENTE_DETALLE",
                              "ANTICIPOS_CLIENTE", "MOVIMIENTO_CLIENTES", "INTERFAZ_CARTERA", "INTERFAZ_CARTERA_NIIF",
                              "INTERFAZ_CARTERA_CTAS"}) {
        SCOPED_TRACE(tabla);
        EXPECT_NO_THROW(u.select(QStringLiteral("select first 1 * from %1").arg(QLatin1String(tabla))));
        EXPECT_THROW(u.execute(QStringLiteral("delete from %1").arg(QLatin1String(tabla))), db::DbError);
    }
    EXPECT_THROW(u.execute(QStringLiteral("insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, "
                                          "MVCL_IDREF, MVCL_FECHA, MVCL_VALOR) values (?, 41, 1, 41, 1, current_date, -1000000)"),
                           {kClinica}),
                 db::DbError);
    EXPECT_THROW(u.execute(QStringLiteral("update NOTAS_DEBITO_CLIENTES set NDCL_MONTO = 0")), db::DbError);
    EXPECT_THROW(u.execute(QStringLiteral("execute procedure ASIENTE_CARTERA(41, 1)")), db::DbError);
    EXPECT_THROW(u.execute(QStringLiteral("execute procedure GRABE_MOVIMIENTO_CARTERA(41, 1, 0, 41, 1, ?, null, current_date, null, "
                                          "1, 0, 0, 0, 0, 0, null, 1, 'N', 'X', '1', 'X')"),
                           {kClinica}),
                 db::DbError);
    EXPECT_NO_THROW(u.select(QStringLiteral("select * from SALDO_DOC_CARTERA(31, ?, current_date, 0)"), {factura1}));
    EXPECT_NO_THROW(u.select(QStringLiteral("select * from BUSCA_ID_DOC_CARTERA(31, 'FV', '1', ?, current_date, 0)"), {kClinica}));
}

// The notes and applications post balanced in both books through their interfaces; an annulled note or
// application is refused and leaves no voucher; a posting with errors leaves none either.
TEST_F(CarteraDbTest, NotesAndApplicationsPostInBothBooks)
{
    ano_niif(2026);
    const int nota = nota_debito(kClinica, kHoy, Montos{"100000", "19000", "2500", "2850", "414", "400"});
    int idc = car.contabilice_notadb(nota, interfaz(41, "NDC"), kHoy);
    ASSERT_GT(idc, 0) << infos().join(u'\n').toStdString();
    complete_contabilizacion(41, nota, idc);
    EXPECT_EQ(comprobantes(41, nota), 1);
    for (bool niif : {false, true}) {
        SCOPED_TRACE(niif ? "NIIF" : "local");
        EXPECT_EQ(neto(41, nota, QStringLiteral("130505"), niif), dec("112836"));
        EXPECT_EQ(neto(41, nota, QStringLiteral("135515"), niif), dec("3314"));
        EXPECT_EQ(neto(41, nota, QStringLiteral("135517"), niif), dec("2850"));
        EXPECT_EQ(neto(41, nota, QStringLiteral("413505"), niif), dec("-100000"));
        EXPECT_EQ(neto(41, nota, QStringLiteral("240810"), niif), dec("-19000"));
    }

    const int credito = nota_credito(kClinica, kHoy, Montos{"10000", "1900", "250", "0", "0", "80"}, 31, QStringLiteral("FV000001"));
    idc = car.contabilice_notacr(credito, interfaz(42, "NCC"), kHoy);
    ASSERT_GT(idc, 0) << infos().join(u'\n').toStdString();
    complete_contabilizacion(42, credito, idc);
    EXPECT_EQ(neto(42, credito, QStringLiteral("130505")), dec("-11650"));
    EXPECT_EQ(neto(42, credito, QStringLiteral("417505")), dec("10000"));
    EXPECT_EQ(neto(42, credito, QStringLiteral("413505"), true), dec("10000"));
    EXPECT_EQ(neto(42, credito, QStringLiteral("135515")), dec("-250"));

    const int adelanto = anticipo(kClinica, kHoy, Montos{"30000"});
    const int apl = aplicacion(kClinica, kHoy, {{45, adelanto, "30000"}, {41, nota, "30000", "1000"}});
    idc = car.contabilice_aplica(apl, interfaz(43, "APC"), kHoy);
    ASSERT_GT(idc, 0) << infos().join(u'\n').toStdString();
    complete_contabilizacion(43, apl, idc);
    for (bool niif : {false, true}) {
        SCOPED_TRACE(niif ? "NIIF" : "local");
        EXPECT_EQ(neto(43, apl, QStringLiteral("280505"), niif), dec("30000"));
        EXPECT_EQ(neto(43, apl, QStringLiteral("130505"), niif), dec("-31000"));
        EXPECT_EQ(neto(43, apl, QStringLiteral("135515"), niif), dec("1000"));
    }

    // Annulled: refused in both kinds, no voucher.
    const int anulada = aplicacion(kClinica, kHoy, {{45, adelanto, "1000"}, {41, nota, "1000"}});
    anule(43, anulada);
    const int anuladaNota = nota_debito(kClinica, kHoy, Montos{"5000"});
    anule(41, anuladaNota);
    dialogs.clear();
    EXPECT_EQ(car.contabilice_aplica(anulada, interfaz(43, "APC"), kHoy), 0);
    EXPECT_EQ(car.contabilice_notadb(anuladaNota, interfaz(41, "NDC"), kHoy), 0);
    EXPECT_EQ(comprobantes(43, anulada) + comprobantes(41, anuladaNota), 0);
    ASSERT_EQ(infos().size(), 2);
    for (const QString &m : infos())
        EXPECT_TRUE(m.contains(QStringLiteral("está anulado"))) << m.toStdString();

    // An interface whose customer account cannot take postings: the errors, and no voucher in either book.
    exec(QStringLiteral("update INTERFAZ_CARTERA set INCA_CTACLIENTE = '99999999' where INCA_ID = ?"), {interfaz(41, "NDC")});
    const int otra = nota_debito(kClinica, kHoy, Montos{"7000"});
    dialogs.clear();
    EXPECT_EQ(car.contabilice_notadb(otra, interfaz(41, "NDC"), kHoy), 0);
    EXPECT_EQ(comprobantes(41, otra), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION where CNTB_TIPOREF = 41 and CNTB_IDREF = ?"), {otra}), 0);
    EXPECT_FALSE(infos().isEmpty());
    exec(QStringLiteral("update INTERFAZ_CARTERA set INCA_CTACLIENTE = '130505' where INCA_ID = ?"), {interfaz(41, "NDC")});
}

// The demo: notes (one in dollars, one annulled with its reason, credit notes applied to an invoice and
// to a debit note), advances from a receipt and on their own, an application with lines and an annulled
// one, and an interface with its NIIF accounts for every prefix of the notes and applications.
TEST_F(CarteraDbTest, TheDemoHoldsNotesAdvancesApplicationsAndTheirInterfaces)
{
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from NOTAS_DEBITO_CLIENTES where NDCL_ID > 0 and NDCL_NUMERO starting with '0'")), 3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from NOTAS_DEBITO_CLIENTES where NDCL_TRM > 1 and NDCL_NUMERO starting with '0'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from NOTAS_CREDITO_CLIENTES where NCCL_TIPODOCAPL = 31 and NCCL_NUMERO starting with '0'")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from NOTAS_CREDITO_CLIENTES where NCCL_TIPODOCAPL = 41 and NCCL_NUMERO starting with '0'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ANTICIPOS_CLIENTE where RECA_ID <> 0 and ANCL_NUMERO starting with '0'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ANTICIPOS_CLIENTE where RECA_ID = 0 and ANCL_NUMERO starting with '0'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from APLICACION_CLIENTE_DETALLE d join APLICACION_CLIENTE a on a.APCL_ID = d.APCL_ID "
                                    "where a.APCL_NUMERO = '000001'")),
              2);
    for (const char *tabla : {"NOTAS_DEBITO_CLIENTES where NDCL_ANULADO = 'S' and NDCL_NUMERO starting with '0'", "NOTAS_CREDITO_CLIENTES where NCCL_ANULADO = 'S' and NCCL_NUMERO starting with '0'",
                              "APLICACION_CLIENTE where APCL_ANULADO = 'S' and APCL_NUMERO starting with '0'"}) {
        SCOPED_TRACE(tabla);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabla))), 1);
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD in (41, 42, 43) and AUDI_OPER = 'A' and "
                                    "AUDI_RAZON in ('Nota registrada dos veces', 'Descuento registrado a otro cliente', "
                                    "'Aplicada a la factura equivocada')")),
              3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_CARTERA i join INTERFAZ_CARTERA_NIIF n on n.INCA_ID = i.INCA_ID")), 3);
    EXPECT_EQ(value(QStringLiteral("select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 31")).toString().trimmed(),
              QStringLiteral("FACTVENT"));
}

}  // namespace

}  // namespace cartera_db_test
