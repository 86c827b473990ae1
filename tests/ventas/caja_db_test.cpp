// The cash tables: the receipts' crossings in the payables ledger, the tills' payment instruments kept by
// the receipts' triggers, the provisional receipts' registration and annulment, the balances the cash
// screens ask for, the postings of receipts and provisional receipts in both books, the role's rights
// and the demo's documents.

#include "caja_suite.h"

#include "platform/db/rights.h"

using namespace caja_suite;

namespace {


class CajaDbTest : public CajaSuite {};

// A receipt's crossing lowers the payable it names, in the payable's supplier's account (the receipt is a
// customer's), with the withholding made on it; its annulment gives the balance back and its deletion
// takes the rows away; a crossing changed or removed rewrites the rows.
TEST_F(CajaDbTest, ACrossingMovesThePayableUntilTheReceiptIsAnnulledOrDeleted)
{
    const Decimal antes = saldo_compra(compra2);
    const int id = recibo(kHoy, "60000", {{1, "40000"}}, {{21, compra2, "20000", "500"}});
    EXPECT_EQ(saldo_compra(compra2), antes - dec("20500"));
    EXPECT_EQ(value(QStringLiteral("select TERC_NIT from MOVIMIENTO_PROVEEDORES where TIDO_COD = 61 and MOPR_IDDOC = ?"), {id})
                  .toString()
                  .trimmed(),
              kQuimicos);

    exec(QStringLiteral("update RECIBOS_CAJA_CRUCEC set RCCR_ABONO = 10000, RCCR_RTFTE = 0 where RECA_ID = ?"), {id});
    EXPECT_EQ(saldo_compra(compra2), antes - dec("10000"));

    anule_recibo(id);
    EXPECT_EQ(saldo_compra(compra2), antes);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_PROVEEDORES where TIDO_COD = 61 and MOPR_IDDOC = ? and MOPR_ANULADO = 'S'"),
                     {id}),
              1);

    const int otro = recibo(kHoy, "10000", {{1, "5000"}}, {{21, compra2, "5000"}});
    EXPECT_EQ(saldo_compra(compra2), antes - dec("5000"));
    exec(QStringLiteral("delete from RECIBOS_CAJA where RECA_ID = ?"), {otro});
    EXPECT_EQ(saldo_compra(compra2), antes);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_PROVEEDORES where TIDO_COD = 61 and MOPR_IDDOC = ?"), {otro}), 0);
}

// A receipt written by the program (its record set, the role's connection, as the quick receipt writes
// it) and one written by the cash module reach the receivable ledger and the till alike.
TEST_F(CajaDbTest, AReceiptWrittenByTheProgramAndOneWrittenByTheCashModuleAgree)
{
    const int sembrado = recibo(kHoy, "30000", {{2, "30000", "500001"}});

    const int id = value(QStringLiteral("execute procedure CAMBIE_ID_RECICAJA")).toInt();
    cja.TRecicja->setParam(QStringLiteral("ID"), id);
    ASSERT_TRUE(cja.TRecicja->open());
    cja.TRecicja->append();
    cja.TRecicja->setValue(QStringLiteral("RECA_ID"), id);
    cja.TRecicja->setValue(QStringLiteral("CAJA_ID"), 1);
    cja.TRecicja->setValue(QStringLiteral("TIDO_COD"), 61);
    cja.TRecicja->setValue(QStringLiteral("RECA_ANULADO"), QStringLiteral("N"));
    cja.TRecicja->setValue(QStringLiteral("PREF_PRE"), QStringLiteral("RC01"));
    cja.TRecicja->setValue(QStringLiteral("RECA_NUMERO"), numero(id));
    cja.TRecicja->setValue(QStringLiteral("RECA_FECHA"), kHoy);
    cja.TRecicja->setValue(QStringLiteral("RECA_MONTO"), qd("30000"));
    cja.TRecicja->setValue(QStringLiteral("TERC_NIT"), kClinica);
    cja.TRecicja->setValue(QStringLiteral("RECA_USUARIO"), QStringLiteral("ADMIN"));
    cja.TRecicja->post();
    cja.TRecidetalle->append();
    cja.TRecidetalle->setValue(QStringLiteral("RCDE_ITEM"), 1);
    cja.TRecidetalle->setValue(QStringLiteral("RCDE_TIPODOC"), 31);
    cja.TRecidetalle->setValue(QStringLiteral("RCDE_IDDOC"), factura1);
    cja.TRecidetalle->setValue(QStringLiteral("RCDE_PREFIJO"), QStringLiteral("FV"));
    cja.TRecidetalle->setValue(QStringLiteral("RCDE_NUMERO"), QStringLiteral("000001"));
    cja.TRecidetalle->setValue(QStringLiteral("RCDE_ABONO"), qd("30000"));
    cja.TRecidetalle->post();
    cja.TRecipago->append();
    cja.TRecipago->setValue(QStringLiteral("RCPA_ITEM"), 1);
    cja.TRecipago->setValue(QStringLiteral("FOPA_ID"), 2);
    cja.TRecipago->setValue(QStringLiteral("RCPA_BANCO"), QStringLiteral("07"));
    cja.TRecipago->setValue(QStringLiteral("RCPA_CUENTA"), QStringLiteral("1234567890"));
    cja.TRecipago->setValue(QStringLiteral("RCPA_NUMERO"), QStringLiteral("500002"));
    cja.TRecipago->setValue(QStringLiteral("RCPA_FECHA"), kHoy);
    cja.TRecipago->setValue(QStringLiteral("RCPA_MONTO"), qd("30000"));
    cja.TRecipago->post();
    ASSERT_EQ(cja.TRecicja->applyUpdates(0), 0) << dialogs.texts().join(u'\n').toStdString();
    cja.TRecicja->close();

    auto ledger = [&](int recibo) {
        return admin.select(QStringLiteral("select MVCL_TIPOREF, MVCL_IDREF, MVCL_VALOR, MVCL_FECHA, MVCL_ANULADO, MVCL_PREFIJO from "
                                           "MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 61 and MVCL_IDDOC = ?"),
                            {recibo});
    };
    const auto a = ledger(sembrado), b = ledger(id);
    ASSERT_EQ(a.size(), 1);
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(a.first().values(), b.first().values());
    auto caja = [&](int recibo) {
        return admin.select(QStringLiteral("select FOPA_ID, CAJA_ID, DPCA_MONTO, DPCA_FECHA, DPCA_TIPOSAL from DOCUMENTOS_PAGO_CAJA "
                                           "where DPCA_TIPOENT = 61 and DPCA_IDENT = ?"),
                            {recibo});
    };
    const auto ca = caja(sembrado), cb = caja(id);
    ASSERT_EQ(ca.size(), 1);
    ASSERT_EQ(cb.size(), 1);
    EXPECT_EQ(ca.first().values(), cb.first().values());
}

// The instruments of a till: a cheque line enters the receipt's till, cash never does; one taken out by
// another document stays out (and where it went is listed) when its receipt is annulled, the others
// leave with the annulment; the document that took one out gives it back.
TEST_F(CajaDbTest, TheTillKeepsTheInstrumentsOfLiveReceiptsAndWhereTheyWent)
{
    const int id = recibo(kHoy, "90000", {{1, "10000"}, {2, "50000", "600001"}, {3, "30000", "600002"}}, {}, 3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from DOCUMENTOS_PAGO_CAJA where DPCA_TIPOENT = 61 and DPCA_IDENT = ? and CAJA_ID = 3"),
                     {id}),
              2);
    EXPECT_TRUE(cja.valide_doc_en_caja(3, 2, QStringLiteral("07"), QStringLiteral("1234567890"), QStringLiteral("600001")));

    const int cheque = cuenta(QStringLiteral("select DPCA_ID from DOCUMENTOS_PAGO_CAJA where DPCA_NUMERO = '600001'"));
    exec(QStringLiteral("execute procedure SAQUE_DOCUMENTO_CAJA(?, 66, 77, 'TC000077', ?)"), {cheque, kHoy});
    EXPECT_THROW(exec(QStringLiteral("execute procedure SAQUE_DOCUMENTO_CAJA(?, 66, 78, 'TC000078', ?)"), {cheque, kHoy}), db::DbError);
    const QList<db::Row> cruces = admin.select(QStringLiteral("select FORMA, NUMERO, MONTO, TIPOSAL, NUMSALIDA, FECSAL from "
                                                              "CRUCES_DOCUMENTOS_CAJA(?)"),
                                               {id});
    ASSERT_EQ(cruces.size(), 2);
    EXPECT_EQ(cruces[0].text(0).trimmed(), QStringLiteral("CHEQUE"));
    EXPECT_EQ(cruces[0].text(4).trimmed(), QStringLiteral("TC000077"));
    EXPECT_EQ(cruces[0].value(5).toDate(), kHoy);
    EXPECT_FALSE(cruces[0].text(3).trimmed().isEmpty());
    EXPECT_TRUE(cruces[1].value(3).isNull());

    anule_recibo(id);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from DOCUMENTOS_PAGO_CAJA where DPCA_TIPOENT = 61 and DPCA_IDENT = ?"), {id}), 1);
    exec(QStringLiteral("execute procedure DEVUELVA_DOCUMENTOS_CAJA(66, 77)"));
    EXPECT_EQ(cuenta(QStringLiteral("select DPCA_TIPOSAL from DOCUMENTOS_PAGO_CAJA where DPCA_ID = ?"), {cheque}), 0);
}

// The balances the cash screens ask for: the till's cash before a day (none for a till that never had
// cash), a customer's balance before a day (the ledger's live rows dated earlier), a voucher held in a
// till by its amount.
TEST_F(CajaDbTest, TheTillTheCustomerAndTheVoucherLookupsAnswerFromTheirRows)
{
    EXPECT_TRUE(admin.select(QStringLiteral("select * from SALDO_EN_EFECTIVO(2, ?)"), {kHoy.addDays(1)}).isEmpty());
    const Decimal efectivo = decimal(QStringLiteral("select SALDO from SALDO_EN_EFECTIVO(2, ?)"), {kHoy.addDays(1)});
    recibo(kHoy, "12000", {{1, "12000"}}, {}, 2);
    EXPECT_EQ(decimal(QStringLiteral("select SALDO from SALDO_EN_EFECTIVO(2, ?)"), {kHoy.addDays(1)}), efectivo + dec("12000"));
    EXPECT_TRUE(admin.select(QStringLiteral("select * from SALDO_EN_EFECTIVO(2, ?)"), {kHoy}).isEmpty());

    const QDate dia(2026, 11, 30);
    const Decimal suma = decimal(QStringLiteral("select coalesce(sum(MVCL_VALOR), 0) from MOVIMIENTO_CLIENTES where TERC_NIT = ? "
                                                "and MVCL_FECHA < ? and coalesce(MVCL_ANULADO, 'N') = 'N'"),
                                 {kClinica, dia});
    EXPECT_EQ(decimal(QStringLiteral("select SALDO from SALDO_CLIENTE(?, ?, 0)"), {kClinica, dia}), suma);
    EXPECT_EQ(decimal(QStringLiteral("select SALDO from SALDO_CLIENTE('NO EXISTE', ?, 0)"), {dia}), Decimal(0));

    const int id = recibo(kHoy, "25000", {{6, "25000", "BONO77"}});
    QString banco, cuenta_bono, numero_bono;
    QDate fecha_bono;
    EXPECT_FALSE(cja.valide_bono(banco, cuenta_bono, kHoy, dec("25000.01"), numero_bono, fecha_bono));
    EXPECT_TRUE(numero_bono.isEmpty());
    EXPECT_TRUE(cja.valide_bono(banco, cuenta_bono, kHoy, dec("25000"), numero_bono, fecha_bono));
    EXPECT_EQ(numero_bono, QStringLiteral("BONO77"));
    EXPECT_EQ(banco, QStringLiteral("07"));
    EXPECT_EQ(fecha_bono, kHoy);
    anule_recibo(id);
    EXPECT_FALSE(cja.valide_bono(banco, cuenta_bono, kHoy, dec("25000"), numero_bono, fecha_bono));
}

// A provisional receipt: registering writes its insert audit row and moves its prefix, the annulment
// writes its own, neither a registered id nor an annulment can be undone, and it moves no balance.
TEST_F(CajaDbTest, AProvisionalReceiptIsRegisteredAndAnnulledOnceWithoutMovingTheBalance)
{
    const Decimal saldo = saldo_factura(factura1);
    const int id = provisional(kHoy, "15000");
    EXPECT_EQ(saldo_factura(factura1), saldo);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 65 and AUDI_IDDOC = ? and AUDI_OPER = 'I'"), {id}), 1);
    EXPECT_EQ(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 65 and PREF_PRE = 'RP01'")).toString().trimmed(),
              QStringLiteral("%1").arg(numero(id).toInt() + 1, 6, 10, QLatin1Char('0')));
    EXPECT_THROW(exec(QStringLiteral("update RECIBO_PROVISIONAL set RCPR_ID = RCPR_ID + 1000 where RCPR_ID = ?"), {id}), db::DbError);
    exec(QStringLiteral("update RECIBO_PROVISIONAL set RCPR_ANULADO = 'S' where RCPR_ID = ?"), {id});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 65 and AUDI_IDDOC = ? and AUDI_OPER = 'A'"), {id}), 1);
    EXPECT_THROW(exec(QStringLiteral("update RECIBO_PROVISIONAL set RCPR_ANULADO = 'N' where RCPR_ID = ?"), {id}), db::DbError);
}

// The role reads the cash documents and the till but writes none of them, nor the payables ledger, and
// cannot run the procedures that keep the till.
TEST_F(CajaDbTest, TheProgramsRoleOnlyReadsTheCashDocumentsAndTheTill)
{
    db::Connection u{QStringLiteral("Usuario")};
    u.params().database = loc_->companyPath();
    u.params().user = QStringLiteral("ADMIN");
    u.params().role = QString::fromLatin1(db::ProgramRole);
    u.open();
    for (const char *tabla : {"RECIBOS_CAJA_CRUCEC", "RECIBO_PROVISIONAL", "RECIBO_PROVISIONAL_DETALLE", "RECIBO_PROVISIONAL_PAGO",
                              "ANTICIPOS_CLIENTE", "DOCUMENTOS_PAGO_CAJA", "CONSOLIDE_FORMASP", "INTERFAZ_CAJA_NIIF",
                              "MOVIMIENTO_PROVEEDORES"}) {
        SCOPED_TRACE(tabla);
        EXPECT_NO_THROW(u.select(QStringLiteral("select first 1 * from %1").arg(QLatin1String(tabla))));
        EXPECT_THROW(u.execute(QStringLiteral("delete from %1").arg(QLatin1String(tabla))), db::DbError);
    }
    EXPECT_THROW(u.execute(QStringLiteral("update DOCUMENTOS_PAGO_CAJA set DPCA_TIPOSAL = 0, DPCA_IDSAL = 0")), db::DbError);
    EXPECT_THROW(u.execute(QStringLiteral("execute procedure SAQUE_DOCUMENTO_CAJA(1, 66, 1, 'X', current_date)")), db::DbError);
    EXPECT_THROW(u.execute(QStringLiteral("execute procedure DEVUELVA_DOCUMENTOS_CAJA(66, 1)")), db::DbError);
    EXPECT_THROW(u.execute(QStringLiteral("execute procedure ASIENTE_CRUCES_RECIBO(4)")), db::DbError);
    // The lookups are the screens' to read.
    EXPECT_NO_THROW(u.select(QStringLiteral("select * from SALDO_CLIENTE(?, current_date, 0)"), {kClinica}));
    EXPECT_NO_THROW(u.select(QStringLiteral("select * from CRUCES_DOCUMENTOS_CAJA(4)")));
    EXPECT_NO_THROW(u.select(QStringLiteral("select * from VALIDE_BONO(current_date, 1)")));
}

// A receipt with a crossing posts balanced in both books: cash and the cheque's bank in, the payable's
// account for what the crossing applied, the customer's account for what was paid. A provisional
// receipt posts through its own interface; an annulled one is refused and leaves no voucher.
TEST_F(CajaDbTest, ReceiptsAndProvisionalReceiptsPostInBothBooks)
{
    ano_niif(2026);
    const int id = recibo(kHoy, "100000", {{1, "40000"}, {2, "25000", "700001"}}, {{21, compra2, "35000"}});
    const int idc = cja.contabilice_recibo(id, 1, kHoy);
    ASSERT_GT(idc, 0) << infos().join(u'\n').toStdString();
    complete_contabilizacion(61, id, idc);
    EXPECT_EQ(comprobantes(61, id), 1);
    for (bool niif : {false, true}) {
        SCOPED_TRACE(niif ? "NIIF" : "local");
        EXPECT_EQ(neto(61, id, QStringLiteral("110505"), niif), dec("40000"));
        EXPECT_EQ(neto(61, id, QStringLiteral("111005"), niif), dec("25000"));
        EXPECT_EQ(neto(61, id, QStringLiteral("220505"), niif), dec("35000"));
        EXPECT_EQ(neto(61, id, QStringLiteral("130505"), niif), dec("-100000"));
        // The payable's line under its supplier, as the payables ledger has it; the rest under the customer.
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                        "where e.ENCO_TIPOREF = 61 and e.ENCO_IDREF = ? and d.CUEN_COD = '220505' and d.TERC_NIT = "
                                        "(select TERC_NIT from FACTURAS_COMPRA where FACO_ID = ?)")
                              .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
                          {id, compra2}),
                  1);
    }

    const int rp = provisional(kHoy, "15000");
    const int idp = cja.contabilice_reciprov(rp, 3, kHoy);
    ASSERT_GT(idp, 0) << infos().join(u'\n').toStdString();
    complete_contabilizacion(65, rp, idp);
    EXPECT_EQ(neto(65, rp, QStringLiteral("110505")), dec("15000"));
    EXPECT_EQ(neto(65, rp, QStringLiteral("130505"), true), dec("-15000"));

    const int anulado = recibo(kHoy, "5000", {{1, "5000"}});
    anule_recibo(anulado);
    dialogs.clear();
    EXPECT_EQ(cja.contabilice_recibo(anulado, 1, kHoy), 0);
    EXPECT_EQ(comprobantes(61, anulado), 0);
    ASSERT_EQ(infos().size(), 1);
    EXPECT_TRUE(infos().first().contains(QStringLiteral("está anulado"))) << infos().first().toStdString();
}

// The demo: the receipt with a cheque and a crossing (its cheque gone with a cash transfer), the annulled
// receipt with its reason, the receipt that legalised a provisional receipt (its ledger row names it),
// the provisional receipts (one annulled with its reason), every cash interface with its NIIF accounts.
TEST_F(CajaDbTest, TheDemoHoldsReceiptsWithChequesCrossingsAndAnnulments)
{
    const int cruce = cuenta(QStringLiteral("select RECA_ID from RECIBOS_CAJA where PREF_PRE = 'RC01' and RECA_NUMERO = '000800'"));
    ASSERT_GT(cruce, 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RECIBOS_CAJA_CRUCEC where RECA_ID = ?"), {cruce}), 1);
    EXPECT_GT(decimal(QStringLiteral("select RECA_TRM from RECIBOS_CAJA where RECA_ID = ?"), {cruce}), Decimal(0));
    EXPECT_GT(decimal(QStringLiteral("select RECA_RTCREEM from RECIBOS_CAJA where RECA_ID = ?"), {cruce}), Decimal(0));
    EXPECT_EQ(value(QStringLiteral("select first 1 NUMSALIDA from CRUCES_DOCUMENTOS_CAJA(?)"), {cruce}).toString().trimmed(),
              QStringLiteral("TC000001"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_PROVEEDORES where TIDO_COD = 61 and MOPR_IDDOC = ?"), {cruce}), 1);

    EXPECT_EQ(value(QStringLiteral("select a.AUDI_RAZON from AUDITORIA a join RECIBOS_CAJA r on r.RECA_ID = a.AUDI_IDDOC "
                                   "where a.TIDO_COD = 61 and a.AUDI_OPER = 'A' and r.RECA_NUMERO = '000801'"))
                  .toString(),
              QStringLiteral("Recibo registrado dos veces"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_CLIENTES m join RECIBOS_CAJA r on r.RECA_ID = m.MVCL_IDDOC "
                                    "where m.MVCL_TIPODOC = 61 and r.RECA_NUMERO = '000802' and m.MVCL_RECPROV = r.RECA_PROVID "
                                    "and r.RECA_PROVID > 0")),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RECIBO_PROVISIONAL where PREF_PRE = 'RP01' and RCPR_NUMERO in ('000001', '000002')")),
              2);
    EXPECT_EQ(value(QStringLiteral("select AUDI_RAZON from AUDITORIA a join RECIBO_PROVISIONAL r on r.RCPR_ID = a.AUDI_IDDOC "
                                   "where a.TIDO_COD = 65 and a.AUDI_OPER = 'A' and r.RCPR_ANULADO = 'S'"))
                  .toString(),
              QStringLiteral("Recibo provisional extraviado"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_CAJA i where not exists (select 1 from INTERFAZ_CAJA_NIIF n "
                                    "where n.INCJ_ID = i.INCJ_ID)")),
              0);
}

}  // namespace
