// Disbursements and returned cheques in the database: what their triggers keep (the payables paid, the
// customer documents crossed, the till's instruments, the returned cheque charged back), the family's
// registration and annulment rules, the role's rights, and their postings in both books.

#include "egreso_suite.h"

#include "platform/db/database.h"
#include "platform/db/rights.h"

// Inside a namespace of its own: a test binary may be compiled as one source.
namespace egreso_db_test {

using namespace egreso_suite;
using caja_suite::dec;
using caja_suite::kQuimicos;
using caja_suite::qd;

namespace {

class EgresoDbTest : public EgresoSuite {};

// The payables a disbursement pays come down by the payment with its withholding, discount and exchange
// difference, in the supplier's account; annulled, they owe again; deleted, the rows go.
TEST_F(EgresoDbTest, APaidPayableComesDownUntilTheDisbursementIsAnnulledOrDeleted)
{
    const Decimal antes = saldo_cxp(21, compra2);
    const int id = egreso({.pagados = {{21, compra2, "10000", "250", "100", "50"}}, .salidas = {{1, "10000"}}, .monto = "10000"});
    EXPECT_EQ(saldo_cxp(21, compra2), antes - dec("10400"));
    EXPECT_EQ(value(QStringLiteral("select TERC_NIT from MOVIMIENTO_PROVEEDORES where TIDO_COD = 62 and MOPR_IDDOC = ?"), {id}).toString(),
              kQuimicos);
    EXPECT_EQ(decimal(QStringLiteral("select MOPR_RTFTE from MOVIMIENTO_PROVEEDORES where TIDO_COD = 62 and MOPR_IDDOC = ?"), {id}),
              dec("-250"));

    // A beneficiary other than the supplier: the row stays in the supplier's account.
    const int otro = egreso({.nit = kClinica, .pagados = {{21, compra2, "1000"}}, .salidas = {{1, "1000"}}, .monto = "1000"});
    EXPECT_EQ(value(QStringLiteral("select TERC_NIT from MOVIMIENTO_PROVEEDORES where TIDO_COD = 62 and MOPR_IDDOC = ?"), {otro}).toString(),
              kQuimicos);
    EXPECT_EQ(saldo_cxp(21, compra2), antes - dec("11400"));

    anule_egreso(id);
    EXPECT_EQ(saldo_cxp(21, compra2), antes - dec("1000"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_PROVEEDORES where TIDO_COD = 62 and MOPR_IDDOC = ? and "
                                    "MOPR_ANULADO = 'S'"),
                     {id}),
              1);
    exec(QStringLiteral("delete from EGRESOS where EGRE_ID = ?"), {otro});
    EXPECT_EQ(saldo_cxp(21, compra2), antes);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_PROVEEDORES where TIDO_COD = 62 and MOPR_IDDOC = ?"), {otro}), 0);

    // In a foreign currency the row carries its value at the disbursement's rate.
    const int dolares = egreso({.pagados = {{21, compra2, "40000"}}, .salidas = {{1, "40000"}}, .monto = "40000", .moneda = 840,
                                .trm = "4000"});
    EXPECT_EQ(decimal(QStringLiteral("select MOPR_VALORME from MOVIMIENTO_PROVEEDORES where TIDO_COD = 62 and MOPR_IDDOC = ?"), {dolares}),
              dec("-10"));
    anule_egreso(dolares);
}

// A crossed customer document comes down by what the crossing applied and the discount granted, in its
// own customer's account, until the disbursement is annulled.
TEST_F(EgresoDbTest, ACrossedCustomerDocumentComesDownUntilTheDisbursementIsAnnulled)
{
    const Decimal antes = saldo_cartera(31, factura1);
    const int id = egreso({.pagados = {{21, compra2, "5000"}}, .salidas = {{1, "1000"}}, .cruces = {{31, factura1, "4000", "100"}},
                           .monto = "5000"});
    EXPECT_EQ(saldo_cartera(31, factura1), antes - dec("4100"));
    EXPECT_EQ(value(QStringLiteral("select TERC_NIT from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 62 and MVCL_IDDOC = ?"), {id}).toString(),
              kClinica);
    anule_egreso(id);
    EXPECT_EQ(saldo_cartera(31, factura1), antes);
    exec(QStringLiteral("delete from EGRESOS where EGRE_ID = ?"), {id});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 62 and MVCL_IDDOC = ?"), {id}), 0);
}

// A cash line that pays with an instrument held in the till takes it out; annulled or deleted, it goes
// back. A line naming an instrument that is not in its till is refused and writes nothing; cash takes
// nothing out.
TEST_F(EgresoDbTest, ACashLineTakesItsInstrumentOutOfTheTill)
{
    const int recibido = recibo(kHoy, "30000", {{2, "30000", "880001"}});
    const auto salida = [&] {
        return value(QStringLiteral("select DPCA_TIPOSAL || '-' || DPCA_IDSAL || '-' || coalesce(DPCA_DOCSAL, '') from "
                                    "DOCUMENTOS_PAGO_CAJA where DPCA_TIPOENT = 61 and DPCA_IDENT = ?"),
                     {recibido})
            .toString();
    };
    ASSERT_EQ(salida(), QStringLiteral("0-0-"));
    const int id = egreso({.pagados = {{21, compra2, "35000"}}, .salidas = {{1, "5000"}, {2, "30000", "07", "1234567890", "880001"}},
                           .monto = "35000"});
    EXPECT_EQ(salida(), QStringLiteral("62-%1-CE01%2").arg(id).arg(numero(id)));
    anule_egreso(id);
    EXPECT_EQ(salida(), QStringLiteral("0-0-"));

    const int otro = egreso({.pagados = {{21, compra2, "30000"}}, .salidas = {{2, "30000", "07", "1234567890", "880001"}},
                             .monto = "30000"});
    EXPECT_EQ(salida(), QStringLiteral("62-%1-CE01%2").arg(otro).arg(numero(otro)));
    exec(QStringLiteral("delete from EGRESOS where EGRE_ID = ?"), {otro});
    EXPECT_EQ(salida(), QStringLiteral("0-0-"));

    // Not in the till: a number never received, or one in another till.
    for (const Salida &s : {Salida{2, "100", "07", "1234567890", "999999"}, Salida{2, "30000", "07", "1234567890", "880001", 2}}) {
        SCOPED_TRACE(s.numero);
        const int ultimo = cuenta(QStringLiteral("select max(EGRE_ID) from EGRESOS"));
        EXPECT_THROW(egreso({.pagados = {{21, compra2, "100"}}, .salidas = {s}, .monto = "100"}), db::DbError);
        // The refused line is not there, nor the instrument taken (the header and its paid document, written
        // before it, go).
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from EGRESOS_CAJA where EGRE_ID > ?"), {ultimo}), 0);
        EXPECT_EQ(salida(), QStringLiteral("0-0-"));
        exec(QStringLiteral("delete from EGRESOS where EGRE_ID > ?"), {ultimo});
    }
    anule_recibo(recibido);
}

// A returned cheque charged back is a receivable document of its own; not charged, or annulled, the
// customer owes nothing for it.
TEST_F(EgresoDbTest, AReturnedChequeChargedBackIsOwedUntilAnnulled)
{
    const struct {
        const char *nombre;
        const char *cartera;
        bool anulada;
        Decimal saldo;
        int filas;
    } casos[] = {
        {"charged back", "S", false, dec("45000"), 1},
        {"not charged", "N", false, Decimal(0), 0},
        {"charged back, annulled", "S", true, Decimal(0), 1},
        {"not charged, annulled", "N", true, Decimal(0), 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const int id = devolucion("45000", c.cartera);
        if (c.anulada)
            exec(QStringLiteral("update DEVOLUCION_CHEQUES set DVCH_ANULADO = 'S' where DVCH_ID = ?"), {id});
        EXPECT_EQ(saldo_cartera(77, id), c.saldo);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 77 and MVCL_IDDOC = ?"), {id}),
                  c.filas);
        if (c.filas)
            EXPECT_EQ(value(QStringLiteral("select TERC_NIT from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 77 and MVCL_IDDOC = ?"), {id})
                          .toString(),
                      kClinica);
    }
    // Charged back, then not: the row goes.
    const int id = devolucion("12000", "S");
    exec(QStringLiteral("update DEVOLUCION_CHEQUES set DVCH_CARTERA = 'N' where DVCH_ID = ?"), {id});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 77 and MVCL_IDDOC = ?"), {id}), 0);
}

// Registering writes the insert audit row and moves the prefix; an annulment writes its row and is never
// undone; the id of a registered document stays.
TEST_F(EgresoDbTest, DisbursementsAndReturnedChequesFollowTheFamilysRegistrationRules)
{
    const int id = egreso({.pagados = {{21, compra2, "100"}}, .salidas = {{1, "100"}}, .monto = "100"});
    const int dv = devolucion("100", "N");
    for (const auto &[tipo, doc] : {std::pair{62, id}, std::pair{77, dv}}) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = ? and AUDI_IDDOC = ? and AUDI_OPER = 'I'"),
                         {tipo, doc}),
                  1);
    }
    EXPECT_GT(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 62 and PREF_PRE = 'CE01'")).toString(), numero(id));
    EXPECT_GT(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 77 and PREF_PRE = 'DC01'")).toString(), numero(dv));

    anule_egreso(id);
    exec(QStringLiteral("update DEVOLUCION_CHEQUES set DVCH_ANULADO = 'S' where DVCH_ID = ?"), {dv});
    EXPECT_THROW(exec(QStringLiteral("update EGRESOS set EGRE_ANULADO = 'N' where EGRE_ID = ?"), {id}), db::DbError);
    EXPECT_THROW(exec(QStringLiteral("update DEVOLUCION_CHEQUES set DVCH_ANULADO = 'N' where DVCH_ID = ?"), {dv}), db::DbError);
    EXPECT_THROW(exec(QStringLiteral("update EGRESOS set EGRE_ID = EGRE_ID + 100000 where EGRE_ID = ?"), {id}), db::DbError);
    for (const auto &[tipo, doc] : {std::pair{62, id}, std::pair{77, dv}})
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = ? and AUDI_IDDOC = ? and AUDI_OPER = 'A'"),
                         {tipo, doc}),
                  1);
}

// The role reads the disbursements, the returned cheques and their catalogues but writes none of them,
// and cannot run the procedures that keep their ledgers.
TEST_F(EgresoDbTest, TheProgramsRoleOnlyReadsTheDisbursementsAndReturnedCheques)
{
    db::Connection u{QStringLiteral("Usuario")};
    u.params().database = loc_->companyPath();
    u.params().user = QStringLiteral("ADMIN");
    u.params().role = QString::fromLatin1(db::ProgramRole);
    u.open();
    for (const char *tabla : {"EGRESOS", "EGRESOS_DETALLE", "EGRESOS_CAJA", "EGRESOS_BANCO", "EGRESOS_CRUCEC", "EGRESOS_CONTABILIDAD",
                              "CLASE_EGRESO", "BANCOS", "CUENTAS_BANCO", "DEVOLUCION_CHEQUES", "INTERFAZ_BANCOS", "INTERFAZ_BANCOS_NIIF"}) {
        SCOPED_TRACE(tabla);
        EXPECT_NO_THROW(u.select(QStringLiteral("select first 1 * from %1").arg(QLatin1String(tabla))));
        EXPECT_THROW(u.execute(QStringLiteral("delete from %1").arg(QLatin1String(tabla))), db::DbError);
    }
    EXPECT_THROW(u.execute(QStringLiteral("update EGRESOS set EGRE_ANULADO = 'S' where EGRE_ID = 1")), db::DbError);
    EXPECT_THROW(u.execute(QStringLiteral("update DEVOLUCION_CHEQUES set DVCH_CARTERA = 'N' where DVCH_ID = 1")), db::DbError);
    EXPECT_THROW(u.execute(QStringLiteral("insert into CLASE_EGRESO (CLEG_ID, CLEG_NOMBRE) values (99, 'X')")), db::DbError);
    for (const char *procedimiento : {"ASIENTE_EGRESO(1)", "ASIENTE_CXPAGAR_EGRESO(1)", "ASIENTE_CARTERA_EGRESO(1)",
                                      "ASIENTE_CAJA_EGRESO(1)", "ASIENTE_CARTERA_DEVOLCHEQ(1)"}) {
        SCOPED_TRACE(procedimiento);
        EXPECT_THROW(u.execute(QStringLiteral("execute procedure %1").arg(QLatin1String(procedimiento))), db::DbError);
    }
    EXPECT_THROW(u.select(QStringLiteral("select * from CONTABILICE_EGRESO(1, 4, 'N', 0)")), db::DbError);
    EXPECT_THROW(u.select(QStringLiteral("select * from CONTABILICE_DEVOLCHEQ(1, 1, 'N', 0)")), db::DbError);
}

// A disbursement posts balanced in both books: each payable under its supplier with the withholding and
// the discount, cash and the endorsed cheque out of their accounts, the bank's cheque out of the bank,
// the crossed invoice out of the customer's account, its own lines as they stand.
TEST_F(EgresoDbTest, ADisbursementPostsInBothBooks)
{
    ano_niif(2026);
    const int recibido = recibo(kHoy, "15000", {{2, "15000", "880002"}});
    const int id = egreso({.pagados = {{21, compra2, "97500", "2500", "1000"}},
                           .salidas = {{1, "10000"}, {2, "15000", "07", "1234567890", "880002"}},
                           .banco = {72, "54500"},
                           .cruces = {{31, factura1, "20000"}},
                           .lineas = {{"519595", "0", "-2000"}},
                           .monto = "99500"});
    // The own line goes to the other side: a credit of -2,000 is a debit of 2,000; it needs a centre.
    exec(QStringLiteral("update EGRESOS_CONTABILIDAD set EGCO_PROY = '01', EGCO_CENTRO = '01', EGCO_SUBC = '02' where EGRE_ID = ?"), {id});
    const int idc = cja.contabilice_egreso(id, 4, kHoy);
    ASSERT_GT(idc, 0) << infos().join(u'\n').toStdString();
    complete_contabilizacion(62, id, idc);
    EXPECT_EQ(comprobantes(62, id), 1);
    for (bool niif : {false, true}) {
        SCOPED_TRACE(niif ? "NIIF" : "local");
        EXPECT_EQ(neto(62, id, QStringLiteral("220505"), niif), dec("101000"));
        EXPECT_EQ(neto(62, id, QStringLiteral("236540"), niif), dec("-2500"));
        EXPECT_EQ(neto(62, id, QStringLiteral("425050"), niif), dec("-1000"));
        EXPECT_EQ(neto(62, id, QStringLiteral("110505"), niif), dec("-10000"));
        EXPECT_EQ(neto(62, id, QStringLiteral("111005"), niif), dec("-69500"));
        EXPECT_EQ(neto(62, id, QStringLiteral("130505"), niif), dec("-20000"));
        // The own line in the NIIF book on its account's NIIF equivalent.
        EXPECT_EQ(neto(62, id, QStringLiteral("519595"), niif), niif ? Decimal(0) : dec("2000"));
        EXPECT_EQ(neto(62, id, QStringLiteral("519905"), niif), niif ? dec("2000") : Decimal(0));
    }
    // The crossed invoice under its customer.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = "
                                    "d.ENCO_CONSEC where e.ENCO_TIPOREF = 62 and e.ENCO_IDREF = ? and d.CUEN_COD = '130505' and "
                                    "d.TERC_NIT = ?"),
                     {id, kClinica}),
              1);
    anule_egreso(id);
    EXPECT_EQ(comprobantes(62, id), 0);
    anule_recibo(recibido);
}

// A withdrawal with the financial-transaction tax posts the tax to the account's tax account and takes it
// out of the bank as well.
TEST_F(EgresoDbTest, AWithdrawalPostsItsFinancialTransactionTax)
{
    const int id = egreso({.pagados = {{21, compra2, "100000"}}, .banco = {73, "100000", 2, "S"}, .monto = "100000"});
    const int idc = cja.contabilice_egreso(id, 4, kHoy);
    ASSERT_GT(idc, 0) << infos().join(u'\n').toStdString();
    complete_contabilizacion(62, id, idc);
    EXPECT_EQ(neto(62, id, QStringLiteral("111005")), dec("-100400"));
    EXPECT_EQ(neto(62, id, QStringLiteral("519595")), dec("400"));
    EXPECT_EQ(neto(62, id, QStringLiteral("111005"), true), dec("-100400"));
    EXPECT_EQ(neto(62, id, QStringLiteral("519905"), true), dec("400"));
    anule_egreso(id);
}

// An annulled disbursement or returned cheque is refused by its posting, and a posting with errors
// leaves no voucher; mended, it posts.
TEST_F(EgresoDbTest, AnAnnulledDocumentOrAPostingWithErrorsLeavesNoVoucher)
{
    const int anulado = egreso({.pagados = {{21, compra2, "500"}}, .salidas = {{1, "500"}}, .monto = "500"});
    anule_egreso(anulado);
    dialogs.clear();
    EXPECT_EQ(cja.contabilice_egreso(anulado, 4, kHoy), 0);
    EXPECT_EQ(comprobantes(62, anulado), 0);
    ASSERT_EQ(infos().size(), 1);
    EXPECT_TRUE(infos().first().contains(QStringLiteral("5:El documento CE01%1 está anulado.").arg(numero(anulado))))
        << infos().first().toStdString();

    const int dv = devolucion("700", "S");
    exec(QStringLiteral("update DEVOLUCION_CHEQUES set DVCH_ANULADO = 'S' where DVCH_ID = ?"), {dv});
    dialogs.clear();
    EXPECT_EQ(bnc.contabilice_devolcheq(dv, 1, kHoy), 0);
    EXPECT_EQ(comprobantes(77, dv), 0);
    ASSERT_EQ(infos().size(), 1);
    EXPECT_TRUE(infos().first().contains(QStringLiteral("está anulado"))) << infos().first().toStdString();

    // Unbalanced (the own line leaves the payment short): errors, no voucher; mended, posted.
    const int corto = egreso({.pagados = {{21, compra2, "900"}}, .salidas = {{1, "1000"}}, .monto = "1000"});
    dialogs.clear();
    EXPECT_EQ(cja.contabilice_egreso(corto, 4, kHoy), 0);
    EXPECT_EQ(comprobantes(62, corto), 0);
    ASSERT_EQ(infos().size(), 1);
    EXPECT_TRUE(infos().first().contains(QStringLiteral("20:"))) << infos().first().toStdString();
    exec(QStringLiteral("update EGRESOS_DETALLE set EGDE_ABONO = 1000 where EGRE_ID = ?"), {corto});
    const int idc = cja.contabilice_egreso(corto, 4, kHoy);
    ASSERT_GT(idc, 0) << infos().join(u'\n').toStdString();
    complete_contabilizacion(62, corto, idc);
    EXPECT_EQ(comprobantes(62, corto), 1);
    anule_egreso(corto);
}

// The crossings: a disbursement lists the payables it paid and the customer documents it crossed; each
// of them lists the live disbursements that paid or crossed it.
TEST_F(EgresoDbTest, TheCrossingsListWhatADisbursementPaidAndCrossed)
{
    const int id = egreso({.pagados = {{21, compra2, "3000"}}, .salidas = {{1, "1000"}}, .cruces = {{31, factura1, "2000"}},
                           .monto = "3000"});
    const auto filas = [&](int tipo, int doc) {
        QStringList r;
        for (const db::Row &f : admin.select(QStringLiteral("select TIPODES, ID, USOORI from CRUCES_DOCUMENTOS(?, ?) where TIPODES in "
                                                            "(21, 31, 62)"),
                                             {tipo, doc}))
            r << QStringLiteral("%1-%2-%3").arg(f.value(0).toInt()).arg(f.value(1).toInt()).arg(f.text(2).trimmed());
        return r;
    };
    EXPECT_EQ(filas(62, id), (QStringList{QStringLiteral("21-%1-ORIGEN").arg(compra2), QStringLiteral("31-%1-ORIGEN").arg(factura1)}));
    EXPECT_TRUE(filas(21, compra2).contains(QStringLiteral("62-%1-USO").arg(id)));
    EXPECT_TRUE(filas(31, factura1).contains(QStringLiteral("62-%1-USO").arg(id)));
    anule_egreso(id);
    EXPECT_FALSE(filas(21, compra2).contains(QStringLiteral("62-%1-USO").arg(id)));
}

// The demo: the disbursements by till, cheque and withdrawal (one with a crossing, one with a rate, one
// annulled with its reason), the returned cheques (one charged back, one not, one annulled), and the
// interfaces in both books.
TEST_F(EgresoDbTest, TheDemoHoldsDisbursementsAndReturnedChequesOfEveryKind)
{
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from EGRESOS_BANCO where EGRE_ID = 1 and EGBC_TIPOBCO = 72")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from EGRESOS_BANCO where EGRE_ID = 2 and EGBC_TIPOBCO = 73")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from EGRESOS_CRUCEC where EGRE_ID = 3")), 1);
    EXPECT_EQ(decimal(QStringLiteral("select EGRE_TRM from EGRESOS where EGRE_ID = 2")), dec("4000"));
    EXPECT_EQ(value(QStringLiteral("select EGRE_ANULADO from EGRESOS where EGRE_ID = 5")).toString(), QStringLiteral("S"));
    EXPECT_EQ(value(QStringLiteral("select AUDI_RAZON from AUDITORIA where TIDO_COD = 62 and AUDI_IDDOC = 5 and AUDI_OPER = 'A'")).toString(),
              QStringLiteral("Egreso girado al proveedor equivocado"));
    EXPECT_EQ(value(QStringLiteral("select DPCA_TIPOSAL || '-' || DPCA_IDSAL from DOCUMENTOS_PAGO_CAJA where DPCA_NUMERO = '120034'"))
                  .toString(),
              QStringLiteral("62-1"));
    EXPECT_EQ(saldo_cartera(77, 1), dec("50000"));
    EXPECT_EQ(saldo_cartera(77, 2), Decimal(0));
    EXPECT_EQ(value(QStringLiteral("select DVCH_ANULADO from DEVOLUCION_CHEQUES where DVCH_ID = 3")).toString(), QStringLiteral("S"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_CAJA i join INTERFAZ_CAJA_NIIF n on n.INCJ_ID = i.INCJ_ID "
                                    "where i.TIDO_COD = 62")),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_BANCOS i join INTERFAZ_BANCOS_NIIF n on n.INBA_ID = i.INBA_ID "
                                    "where i.TIDO_COD = 77")),
              2);
    // Every demo document posts.
    ano_niif(2026);
    for (int id : {1, 2, 3, 4}) {
        SCOPED_TRACE(id);
        dialogs.clear();
        const int idc = cja.contabilice_egreso(id, 4, kHoy);
        EXPECT_GT(idc, 0) << infos().join(u'\n').toStdString();
        complete_contabilizacion(62, id, idc);
        EXPECT_EQ(comprobantes(62, id), 1);
        exec(QStringLiteral("execute procedure ANULE_CONTABILIZACION(62, ?)"), {id});
    }
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        dialogs.clear();
        const int idc = bnc.contabilice_devolcheq(id, 1, kHoy);
        EXPECT_GT(idc, 0) << infos().join(u'\n').toStdString();
        complete_contabilizacion(77, id, idc);
        EXPECT_EQ(comprobantes(77, id), 1);
        exec(QStringLiteral("execute procedure ANULE_CONTABILIZACION(77, ?)"), {id});
    }
}

}  // namespace

}  // namespace egreso_db_test
