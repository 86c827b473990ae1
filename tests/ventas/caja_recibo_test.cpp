// The quick cash receipt of one invoice, driven with keys as the cashier drives it: what it proposes
// from the invoice, how its payment lines add up, what F2 refuses (keeping what was typed), and what a
// stored receipt does to the invoice's balance and the books, once.

#include "ventas/caja_fixture.h"

#include "platform/ui/datebox.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

using caja_fixture::CajaTest;

// These tests share one path: abra opens the dialog on invoice factura5, keys or direct edits
// change it, and f2 tries to store it. The outcome is then read from the database, by comparing
// recibos() with kRecibosDemo and saldo() with kSaldo5, the invoice's balance before anything is
// paid. Refusals are read from infos() and a database key violation from errors(), so an empty
// list is part of what a successful save has to show.
class CajaReciboTest : public CajaTest {};

TEST_F(CajaReciboTest, TheReceiptIsProposedFromTheInvoiceAndItsAuthorisationsReceiptPrefix)
{
    // The prefix the invoice's numbering authorisation names; none: the first of the list.
    const struct {
        // A null pointer here stands for an SQL NULL in AUTO_PREFRDC. ZZ99 is the other way to
        // reach the fallback: a prefix is named, but it is not one the list offers, so RC01 is
        // proposed just as for NULL.
        const char *prefrdc;
        const char *esperado;
    } casos[] = {{"RC02", "RC02"}, {nullptr, "RC01"}, {"ZZ99", "RC01"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.prefrdc ? c.prefrdc : "(ninguno)");
        exec(QStringLiteral("update AUTORIZACIONES set AUTO_PREFRDC = ? where PREF_PRE = 'FV'"),
             {c.prefrdc ? QVariant(QString::fromLatin1(c.prefrdc)) : QVariant()});
        // The dialog is opened anew for each case, after the update, because the proposal is made
        // from the database on opening.
        Tfrecicajarut *w = abra(factura5);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->CbPrefijo->currentText(), QString::fromLatin1(c.esperado));
        EXPECT_EQ(w->EdFactura->text(), QStringLiteral("FV000005"));
        EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000005"));
        EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Ab. Factura FV000005"));
        EXPECT_EQ(w->CbCaja->currentData().toInt(), 1);   // the point of sale's cash box
        EXPECT_EQ(w->CbCobrador->currentIndex(), 0);      // the first collector
        EXPECT_EQ(w->DeFecha->date(), QDate(2026, 12, 12));
        EXPECT_EQ(w->EdAbono->text(), QStringLiteral("34,286.28"));
        // The total and the payment are different figures: the total is the invoice less its four
        // withholdings, whatever was paid since, while the 34,286.28 proposed above is the balance
        // still owed.
        EXPECT_EQ(w->EdTotal->text(), db::formatDisplay(db::toDecimalOrZero(
                                          value(QStringLiteral("select FACT_TOTAL - FACT_RTFTEMONTO - FACT_RTIVAMONTO - FACT_RTICAMONTO "
                                                               "- FACT_RTCREEM from FACTURAS where FACT_ID = ?"),
                                                {factura5}))));
        // One payment line: cash, the whole balance, the invoice's VAT.
        ASSERT_EQ(w->CPagos->recordCount(), 1);
        EXPECT_EQ(w->CPagos->value(QStringLiteral("FOPA_ID")).toInt(), 1);
        EXPECT_EQ(db::toDecimalOrZero(w->CPagos->value(QStringLiteral("RCPA_MONTO"))), kSaldo5);
        EXPECT_EQ(db::toDecimalOrZero(w->CPagos->value(QStringLiteral("RCPA_IVAMONTO"))),
                  db::toDecimalOrZero(value(QStringLiteral("select FACT_IVAMONTO from FACTURAS where FACT_ID = ?"), {factura5})));
        w->close();
        QApplication::processEvents();
    }
    // Three dialogs were opened and closed without F2, so the receipt count must not have moved:
    // proposing a receipt writes none.
    EXPECT_EQ(recibos(), kRecibosDemo);
}

// Follows one split payment through the grid. 20,000.00 on the first line leaves 34,286.28 -
// 20,000.00 = 14,286.28 for the second, and once that line is posted the three amounts (the edit,
// the receipt's header and its detail line) must again equal the whole balance, or F2 would refuse
// the receipt.
TEST_F(CajaReciboTest, ASecondPaymentLineProposesTheRestWithoutVatAndTheAmountsFollowTheLines)
{
    Tfrecicajarut *w = abra(factura5);
    ASSERT_NE(w, nullptr);
    // The cashier takes 20,000 in cash and the rest by card: Enter after the first line's amount starts
    // the second line.
    escriba_en_celda(w->GrPagos, w->CPagos, QStringLiteral("RCPA_MONTO"), QStringLiteral("20000"));
    ASSERT_EQ(w->CPagos->recordCount(), 2);
    EXPECT_EQ(w->CPagos->currentRow(), 1);
    // Only the first line counts so far: the second already proposes 14,286.28 but is still being
    // edited, and it enters the sum when it is posted below.
    EXPECT_EQ(w->EdAbono->text(), QStringLiteral("20,000.00"));
    EXPECT_EQ(w->CPagos->value(QStringLiteral("RCPA_ITEM")).toInt(), 2);
    // The first line was proposed with the invoice's whole VAT, so a second line that proposed it
    // too would count that VAT twice.
    EXPECT_EQ(db::toDecimalOrZero(w->CPagos->value(QStringLiteral("RCPA_IVAMONTO"))), db::Decimal());
    EXPECT_EQ(db::toDecimalOrZero(w->CPagos->value(QStringLiteral("RCPA_MONTO"))), kSaldo5 - dec("20000"));
    escriba_en_celda(w->GrPagos, w->CPagos, QStringLiteral("FOPA_ID"), QStringLiteral("3"));
    // Posting is what brings the second line into the sum; the amount received goes from 20,000.00
    // to 34,286.28 here.
    ASSERT_TRUE(w->CPagos->post());
    EXPECT_EQ(w->EdAbono->text(), QStringLiteral("34,286.28"));
    // The header amount and the amount applied to the invoice are not typed by anyone in this
    // test; both have to follow the sum of the payment lines.
    EXPECT_EQ(db::toDecimalOrZero(w->CRecibo->value(QStringLiteral("RECA_MONTO"))), kSaldo5);
    EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->value(QStringLiteral("RCDE_ABONO"))), kSaldo5);
    f2(w);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(saldo(factura5), db::Decimal());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RECIBOS_CAJA_PAGO p join RECIBOS_CAJA r on r.RECA_ID = p.RECA_ID "
                                    "where r.RECA_NUMERO = '000005'")),
              2);
}

// Every F2 the receipt refuses says why, stores nothing and leaves the dialog open with what was typed.
TEST_F(CajaReciboTest, ARefusedF2SaysWhyStoresNothingAndKeepsWhatWasTyped)
{
    const struct {
        const char *nombre;
        // Breaks exactly one condition of an otherwise valid receipt, so the message can only come
        // from that condition. It is a std::function rather than a plain function pointer because
        // the interface case captures the fixture to run its SQL.
        std::function<void(Tfrecicajarut *)> prepare;
        const char *mensaje;
    } casos[] = {
        {"amounts", [](Tfrecicajarut *w) { digite(w->EdAbono, QStringLiteral("30000")); },
         "La suma de las formas de pago debe ser igual al monto recibido."},
        {"interface", [this](Tfrecicajarut *) { exec(QStringLiteral("delete from INTERFAZ_CAJA where PREF_PRE = 'RC01'")); },
         "No se ha definido interfaz para el recibo. No se puede grabar el recibo."},
        {"cash box", [](Tfrecicajarut *w) { w->CbCaja->setCurrentIndex(-1); },
         "Debe indicar la caja para el recibo."},
        {"payment", [](Tfrecicajarut *w) { w->CPagos->first(); w->CPagos->remove(); },
         "Debe indicar la forma de pago del recibo."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Messages pile up across cases; without clearing them the exact comparison with a single
        // message would fail from the second case on.
        dialogs.clear();
        Tfrecicajarut *w = abra(factura5);
        ASSERT_NE(w, nullptr);
        // Typed before the condition is broken, this text differs from the proposed concept, so
        // finding it after F2 shows the dialog was not filled again from the invoice.
        digite(w->EdConcepto, QStringLiteral("Pago en ventanilla"));
        c.prepare(w);
        f2(w);
        // The whole list is compared, so a refusal that gave a second message would fail too.
        EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(recibos(), kRecibosDemo);
        EXPECT_EQ(saldo(factura5), kSaldo5);
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Pago en ventanilla"));
        EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000005"));
        w->close();
        QApplication::processEvents();
        // Puts back the interface row that one case deletes, so the cases after it are refused for
        // their own reason. Matching on INCJ_ID makes this a plain update when the row is still
        // there, which is why it can run after every case.
        exec(QStringLiteral("update or insert into INTERFAZ_CAJA (INCJ_ID, TIDO_COD, PREF_PRE, INCJ_NOMBRE, TICO_COD, PRCO_PREF, "
                            "INCJ_CENTRO, INCJ_CTACAJA, INCJ_CTACLIENTE) values (1, 61, 'RC01', 'RECIBOS DE CAJA MEDELLIN', 'RC', '0000', "
                            "'P', '110505', '130505') matching (INCJ_ID)"));
    }
}

TEST_F(CajaReciboTest, F2StoresThePostedReceiptOnceLowersTheBalanceAndClosesWithItsNumber)
{
    ASSERT_EQ(saldo(factura5), kSaldo5);
    // The test owns this dialog, since it is still used after F2 has closed it: its visibility is
    // read and grabe is called on it a second time.
    std::unique_ptr<Tfrecicajarut> w(abra(factura5, {}, false));
    ASSERT_NE(w, nullptr);
    f2(w.get());
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(recibos(), kRecibosDemo + 1);
    const int id = value(QStringLiteral("select RECA_ID from RECIBOS_CAJA where PREF_PRE = 'RC01' and RECA_NUMERO = '000005'")).toInt();
    ASSERT_GT(id, 3);
    EXPECT_EQ(saldo(factura5), db::Decimal());
    EXPECT_EQ(recibos_de(factura5), 1);
    EXPECT_EQ(comprobantes(id), 1);
    // Nothing of type 61 may be left waiting to be posted: the voucher counted above was made
    // along with the receipt, not queued for later.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 61")), 0);
    // The voucher: cash in, the customer's account down, balanced.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(d.CODE_DEBITO) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e "
                                                       "on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 61 and e.ENCO_IDREF = ? "
                                                       "and d.CUEN_COD = '110505'"),
                                        {id})),
              kSaldo5);
    // The credit to the customer's account must equal the debit to cash checked before it, both
    // 34,286.28, which is what balances the voucher.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(d.CODE_CREDITO) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e "
                                                       "on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 61 and e.ENCO_IDREF = ? "
                                                       "and d.CUEN_COD = '130505'"),
                                        {id})),
              kSaldo5);
    // What the dialog hands back.
    EXPECT_EQ(cja.prefijo_ultimo_recibo, QStringLiteral("RC01"));
    // The number handed back carries the prefix in front, RC01 and 000005 joined, unlike
    // RECA_NUMERO, which holds only the digits.
    EXPECT_EQ(cja.numero_ultimo_recibo, QStringLiteral("RC01000005"));
    EXPECT_EQ(cja.id_ultimo_recibo, id);
    EXPECT_EQ(cja.valor_ultimo_recibo, kSaldo5);
    // A second F2 stores and posts nothing.
    EXPECT_FALSE(w->grabe());
    // Receipts, vouchers and balance are all read again, because a repeated save could duplicate
    // any one of them without touching the others.
    EXPECT_EQ(recibos(), kRecibosDemo + 1);
    EXPECT_EQ(comprobantes(id), 1);
    EXPECT_EQ(saldo(factura5), db::Decimal());
    w.reset();
    // The invoice is paid: a new quick receipt says so and proposes nothing to pay.
    dialogs.clear();
    Tfrecicajarut *otro = abra(factura5);
    ASSERT_NE(otro, nullptr);
    // With the balance at zero the dialog still opens, and this message is the only one it gives.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Documento totalmente cancelado.")});
}

// The clash is planted before the dialog opens, with amount 0 and no detail lines, so it takes the
// number without paying anything on the invoice. The dialog still proposes 000005, and the
// duplicate shows only when the database refuses the insert.
TEST_F(CajaReciboTest, ANumberAlreadyUsedIsRefusedByTheKeyAndTheNextF2StoresTheReceiptOnce)
{
    // Another receipt of RC01 took number 000005 meanwhile.
    exec(QStringLiteral("insert into RECIBOS_CAJA (RECA_ID, CAJA_ID, PREF_PRE, RECA_NUMERO, RECA_FECHA, RECA_MONTO, TERC_NIT, RECA_USUARIO) "
                        "values (50, 1, 'RC01', '000005', '2026-12-12', 0, '900678901', 'ADMIN')"));
    Tfrecicajarut *w = abra(factura5);
    ASSERT_NE(w, nullptr);
    digite(w->EdConcepto, QStringLiteral("Pago del cliente"));
    f2(w);
    // A used number is reported as an error raised by the table's key, not as one of the
    // information messages of the dialog's own checks.
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().startsWith(QStringLiteral("Ya existe el registro en la tabla"))) << errors().first().toStdString();
    // The one receipt above the demo's is the planted row; the refused save must leave nothing
    // behind, and the balance stays whole.
    EXPECT_EQ(recibos(), kRecibosDemo + 1);
    EXPECT_EQ(saldo(factura5), kSaldo5);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Pago del cliente"));
    // The cashier gives it another number and saves again.
    digite(w->EdNumero, QStringLiteral("000105"));
    f2(w);
    // The planted receipt plus the one stored at the second attempt.
    EXPECT_EQ(recibos(), kRecibosDemo + 2);
    const int id = value(QStringLiteral("select RECA_ID from RECIBOS_CAJA where PREF_PRE = 'RC01' and RECA_NUMERO = '000105'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(value(QStringLiteral("select RECA_CONC from RECIBOS_CAJA where RECA_ID = ?"), {id}).toString(), QStringLiteral("Pago del cliente"));
    // One detail line and, below, one payment line: the failed attempt must not leave its lines to
    // be stored again with the second.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RECIBOS_CAJA_DETALLE where RECA_ID = ?"), {id}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RECIBOS_CAJA_PAGO where RECA_ID = ?"), {id}), 1);
    EXPECT_EQ(comprobantes(id), 1);
    EXPECT_EQ(saldo(factura5), db::Decimal());
}

// A prefix numbered by hand keeps the invoice's number the receipt proposes; an automatic one gives the
// receipt its own next number when it is stored, as every document of the family takes it.
TEST_F(CajaReciboTest, AnAutomaticReceiptPrefixNumbersTheReceiptItself)
{
    // PREF_ACTUAL holds the next number to give, not the last one given: the receipt takes 000950
    // and the counter is left at 000951.
    exec(QStringLiteral("update PREFIJOS set PREF_AUTO = 'S', PREF_ACTUAL = '000950' where TIDO_COD = 61 and PREF_PRE = 'RC01'"));
    Tfrecicajarut *w = abra(factura5);
    ASSERT_NE(w, nullptr);
    // Before storing, the dialog still shows the number taken from the invoice; the prefix's own
    // number replaces it only on F2.
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000005"));
    f2(w);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(cja.numero_ultimo_recibo, QStringLiteral("RC01000950"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RECIBOS_CAJA where PREF_PRE = 'RC01' and RECA_NUMERO = '000950'")), 1);
    EXPECT_EQ(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 61 and PREF_PRE = 'RC01'")).toString().trimmed(),
              QStringLiteral("000951"));
}

TEST_F(CajaReciboTest, AUserOfABranchIsOfferedItsBranchsAndTheCommonPrefixesBoxesAndCollectors)
{
    // Has to be set before the dialog opens, because the lists are filled for the user's branch at
    // that moment.
    dm.agencia_usuario = 2;
    Tfrecicajarut *w = abra(factura5);
    ASSERT_NE(w, nullptr);
    QStringList prefijos, cajas;
    for (int i = 0; i < w->CbPrefijo->count(); ++i)
        prefijos << w->CbPrefijo->itemText(i);
    for (int i = 0; i < w->CbCaja->count(); ++i)
        cajas << w->CbCaja->itemText(i);
    // RC01, the first prefix in the other tests, is not offered to this branch at all.
    EXPECT_EQ(prefijos, QStringList{QStringLiteral("RC02")});
    EXPECT_EQ(cajas, (QStringList{QStringLiteral("CAJA ITAGUI"), QStringLiteral("CAJA TESORERIA")}));
    for (int i = 0; i < w->CbCobrador->count(); ++i)
        EXPECT_NE(w->CbCobrador->itemText(i), QStringLiteral("CARLOS ALBERTO MEJIA"));   // branch 1's
    // The point of sale's cash box is another branch's: the first of the list.
    EXPECT_EQ(w->CbCaja->currentText(), QStringLiteral("CAJA ITAGUI"));
}

TEST_F(CajaReciboTest, EscClosesWithoutStoringAndHandsBackNoReceipt)
{
    // Leftovers of an earlier receipt are planted here, so the checks at the end prove that the
    // dialog clears them; a caller could otherwise take the old receipt for a new one.
    cja.numero_ultimo_recibo = QStringLiteral("RC01000900");
    cja.id_ultimo_recibo = 1;
    // A guarded pointer, because closing may destroy the dialog; it then turns null, and the check
    // after Esc accepts either a destroyed or a hidden dialog.
    QPointer<Tfrecicajarut> w = abra(factura5);
    ASSERT_NE(w, nullptr);
    digite(w->EdConcepto, QStringLiteral("No se graba"), false);
    // The key goes to the field that has the focus, as a cashier would press it, so Esc has to
    // work from inside a field being edited.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(recibos(), kRecibosDemo);
    EXPECT_EQ(saldo(factura5), kSaldo5);
    EXPECT_TRUE(cja.numero_ultimo_recibo.isEmpty());
    EXPECT_EQ(cja.id_ultimo_recibo, 0);
    // The next quick receipt starts from the invoice again, with nothing of the one dropped.
    Tfrecicajarut *otro = abra(factura5);
    ASSERT_NE(otro, nullptr);
    EXPECT_EQ(otro->EdConcepto->text(), QStringLiteral("Ab. Factura FV000005"));
    // A single payment line again, so the second dialog did not add its proposal to lines left by
    // the first.
    EXPECT_EQ(otro->CPagos->recordCount(), 1);
}

TEST_F(CajaReciboTest, WithoutReceiptPrefixesTheDialogSaysSoAndStaysOpen)
{
    // Deactivates every prefix of type 61, the type of cash receipts, which leaves the dialog's
    // prefix list with nothing to propose.
    exec(QStringLiteral("update PREFIJOS set PREF_ACTIVO = 'N' where TIDO_COD = 61"));
    Tfrecicajarut *w = abra(factura5);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe crear antes el prefijo de recibos.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(recibos(), kRecibosDemo);
}

}  // namespace
