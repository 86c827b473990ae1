// The cash receipts in the receivable ledger and the receivables lookups: a receipt lowers the balance
// of what it pays and its annulment restores it (the database keeps it, whoever writes); the lookup of
// a document by its number tells why it cannot be paid; the demo's invoices paid by receipts.

#include "ventas/caja_fixture.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "shell/dm.h"

#include <memory>

namespace {

using caja_fixture::CajaTest;

class CajaCarteraTest : public CajaTest {
protected:
    // A stored receipt of RC01 paying `abono` of invoice `factura` in cash: its id.
    int recibo(int id, const QString &numero, int factura, const char *abono)
    {
        exec(QStringLiteral("insert into RECIBOS_CAJA (RECA_ID, CAJA_ID, PREF_PRE, RECA_NUMERO, RECA_FECHA, RECA_MONTO, TERC_NIT, RECA_USUARIO) "
                            "select ?, 1, 'RC01', ?, '2026-12-12', ?, TERC_NIT, 'ADMIN' from FACTURAS where FACT_ID = ?"),
             {id, numero, QString::fromLatin1(abono), factura});
        exec(QStringLiteral("insert into RECIBOS_CAJA_DETALLE (RECA_ID, RCDE_ITEM, RCDE_TIPODOC, RCDE_IDDOC, RCDE_PREFIJO, RCDE_NUMERO, "
                            "RCDE_ABONO) select ?, 1, 31, FACT_ID, PREF_PRE, FACT_NUMERO, ? from FACTURAS where FACT_ID = ?"),
             {id, QString::fromLatin1(abono), factura});
        exec(QStringLiteral("insert into RECIBOS_CAJA_PAGO (RECA_ID, RCPA_ITEM, FOPA_ID, RCPA_MONTO) values (?, 1, 1, ?)"),
             {id, QString::fromLatin1(abono)});
        return id;
    }
};

TEST_F(CajaCarteraTest, AReceiptLowersTheBalanceItsAnnulmentRestoresItAndItsDeletionRemovesItsRows)
{
    recibo(60, QStringLiteral("000060"), factura5, "10000");
    EXPECT_EQ(saldo(factura5), kSaldo5 - dec("10000"));
    // Without the receipt's own payment: what a receipt written again sees.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select SALDO from SALDO_DOC_CARTERA(31, ?, null, 60)"), {factura5})), kSaldo5);
    // Before the receipt's date the invoice owed it all.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select SALDO from SALDO_DOC_CARTERA(31, ?, '2026-12-12', 0)"), {factura5})),
              kSaldo5 - dec("10000"));
    EXPECT_EQ(car.saldo_doc_cartera(31, factura5, QDate(2026, 12, 12)), kSaldo5 - dec("10000"));
    // A changed amount is written again.
    exec(QStringLiteral("update RECIBOS_CAJA_DETALLE set RCDE_ABONO = 15000 where RECA_ID = 60"));
    EXPECT_EQ(saldo(factura5), kSaldo5 - dec("15000"));
    // The annulment: the invoice owes again, the audit trail says so.
    exec(QStringLiteral("update RECIBOS_CAJA set RECA_ANULADO = 'S' where RECA_ID = 60"));
    EXPECT_EQ(saldo(factura5), kSaldo5);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 61 and AUDI_IDDOC = 60 and AUDI_OPER = 'A'")), 1);
    // An annulled receipt is not brought back.
    EXPECT_THROW(exec(QStringLiteral("update RECIBOS_CAJA set RECA_ANULADO = 'N' where RECA_ID = 60")), std::exception);
    EXPECT_EQ(saldo(factura5), kSaldo5);
    exec(QStringLiteral("delete from RECIBOS_CAJA where RECA_ID = 60"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 61 and MVCL_IDDOC = 60")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RECIBOS_CAJA_DETALLE where RECA_ID = 60")), 0);
}

TEST_F(CajaCarteraTest, AReceiptNumberIsUsedOncePerPrefix)
{
    recibo(61, QStringLiteral("000061"), factura5, "100");
    EXPECT_THROW(recibo(62, QStringLiteral("000061"), factura5, "100"), std::exception);
    // Another prefix may carry it.
    exec(QStringLiteral("insert into RECIBOS_CAJA (RECA_ID, PREF_PRE, RECA_NUMERO, RECA_FECHA) values (63, 'RC02', '000061', '2026-12-12')"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RECIBOS_CAJA where RECA_NUMERO = '000061'")), 2);
}

TEST_F(CajaCarteraTest, TheLookupOfADocumentToPayTellsWhyItCannotBePaid)
{
    recibo(64, QStringLiteral("000064"), factura5, "34286.28");
    const struct {
        const char *numero, *nit;
        QDate fecha;
        int error;
        const char *mensaje;
    } casos[] = {
        {"000002", "890200456", QDate(2026, 12, 12), 0, nullptr},
        {"2", "890200456", QDate(2026, 12, 12), 0, nullptr},   // without its leading zeros
        {"000099", "890200456", QDate(2026, 12, 12), 1, "No se encontró el documento indicado."},
        {"000002", "900678901", QDate(2026, 12, 12), 2, "El documento indicado pertenece a otro Cliente."},
        {"000002", "890200456", QDate(2026, 11, 1), 3, "La fecha del abono es anterior al documento."},
        {"000005", "900678901", QDate(2026, 12, 12), 4, "Documento totalmente cancelado."},
    };
    const int factura2 = value(QStringLiteral("select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000002'")).toInt();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.numero) + " " + c.nit);
        dialogs.clear();
        EXPECT_EQ(value(QStringLiteral("select ERROR from BUSCA_ID_DOC_CARTERA(31, 'FV', ?, ?, ?, 0)"),
                        {QString::fromLatin1(c.numero), QString::fromLatin1(c.nit), c.fecha})
                      .toInt(),
                  c.error);
        db::Connection sinBase(QStringLiteral("linea"));
        db::ClientDataSet linea(sinBase, QStringLiteral("linea"));
        linea.addField(QStringLiteral("ID"), db::FieldType::Integer);
        linea.addField(QStringLiteral("ABONO"), db::FieldType::Decimal);
        linea.addField(QStringLiteral("SUCURSAL"), db::FieldType::Text, 10);
        linea.createDataSet();
        linea.append();
        const Tfdmcar::CamposDocumento campos{&linea, QStringLiteral("ID"), {}, {}, {}, {}, {}, QStringLiteral("ABONO"),
                                              QStringLiteral("SUCURSAL")};
        EXPECT_EQ(car.valide_doc_cartera(QString::fromLatin1(c.nit), 31, QStringLiteral("FV"), QString::fromLatin1(c.numero), c.fecha,
                                         campos),
                  c.error == 0);
        if (c.error == 0) {
            EXPECT_TRUE(infos().isEmpty());
            EXPECT_EQ(linea.value(QStringLiteral("ID")).toInt(), factura2);
            EXPECT_EQ(db::toDecimalOrZero(linea.value(QStringLiteral("ABONO"))), saldo(factura2));
            EXPECT_EQ(linea.value(QStringLiteral("SUCURSAL")).toString(), QStringLiteral("01"));
        } else {
            EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
        }
    }
    // The callers that ask for the id alone still get it, and 0 where the document is not the customer's.
    EXPECT_EQ(car.id_doc(31, QStringLiteral("FV"), QDate(2026, 12, 12), QStringLiteral("890200456"), QStringLiteral("000002")), factura2);
    EXPECT_EQ(car.id_doc(31, QStringLiteral("FV"), QDate(2026, 12, 12), QStringLiteral("900678901"), QStringLiteral("000002")), 0);
}

// A program user writes receipts only as the cash rights allow, whatever tool it uses: CAJA 20 stores
// one (its lines with it), CAJA 22 annuls it, and a stored receipt changes no other way.
TEST_F(CajaCarteraTest, AProgramUserStoresAndAnnulsReceiptsOnlyWithTheCashRights)
{
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from USUARIO where USER_COD = 'BODEGUERO' and USER_ADMIN = 'S'")), 0);
    auto derecho = [this](int opcion, bool si) {
        exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'CAJA', ?, ?) "
                            "matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
             {opcion, si ? QStringLiteral("S") : QStringLiteral("N")});
    };
    auto conexion = [this]() {
        auto c = std::make_unique<db::Connection>(QStringLiteral("bodeguero"));
        c->params().database = loc.companyPath();
        c->params().user = QStringLiteral("BODEGUERO");
        c->params().role = Tfdm::rol_programa();
        c->open();
        c->selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', 'BODEGUERO') from rdb$database"));
        return c;
    };
    // The receipt with its paid invoice and payment, in one transaction as the quick receipt writes it.
    auto guarde = [this](db::Connection &c) {
        db::Transaction tr(c);
        const QList<QPair<QString, QVariantList>> sentencias = {
            {QStringLiteral("insert into RECIBOS_CAJA (RECA_ID, CAJA_ID, PREF_PRE, RECA_NUMERO, RECA_FECHA, RECA_MONTO, TERC_NIT, RECA_USUARIO) "
                            "values (70, 1, 'RC01', '000070', '2026-12-12', 1000, '900678901', 'BODEGUERO')"),
             {}},
            {QStringLiteral("insert into RECIBOS_CAJA_DETALLE (RECA_ID, RCDE_ITEM, RCDE_TIPODOC, RCDE_IDDOC, RCDE_ABONO) values (70, 1, 31, ?, 1000)"),
             {factura5}},
            {QStringLiteral("insert into RECIBOS_CAJA_PAGO (RECA_ID, RCPA_ITEM, FOPA_ID, RCPA_MONTO) values (70, 1, 1, 1000)"), {}},
        };
        for (const auto &[sql, valores] : sentencias) {
            db::Statement st(tr, sql);
            st.bindAll(valores);
            st.execute();
        }
        tr.commit();
    };
    derecho(20, false);
    derecho(22, false);
    {
        auto u = conexion();
        EXPECT_THROW(guarde(*u), db::DbError);
        EXPECT_EQ(recibos(), kRecibosDemo);
        EXPECT_EQ(saldo(factura5), kSaldo5);
        derecho(20, true);
        guarde(*u);
        EXPECT_EQ(recibos(), kRecibosDemo + 1);
        EXPECT_EQ(saldo(factura5), kSaldo5 - dec("1000"));
        // Stored: its amounts and lines stay as they were written.
        EXPECT_THROW(u->execute(QStringLiteral("update RECIBOS_CAJA set RECA_MONTO = 1 where RECA_ID = 70")), db::DbError);
        EXPECT_THROW(u->execute(QStringLiteral("update RECIBOS_CAJA_DETALLE set RCDE_ABONO = 1 where RECA_ID = 70")), db::DbError);
        EXPECT_THROW(u->execute(QStringLiteral("delete from RECIBOS_CAJA_PAGO where RECA_ID = 70")), db::DbError);
        // Its annulment is the annulment right's.
        EXPECT_THROW(u->execute(QStringLiteral("update RECIBOS_CAJA set RECA_ANULADO = 'S' where RECA_ID = 70")), db::DbError);
        EXPECT_EQ(saldo(factura5), kSaldo5 - dec("1000"));
    }
    derecho(22, true);
    auto u = conexion();
    u->execute(QStringLiteral("update RECIBOS_CAJA set RECA_ANULADO = 'S' where RECA_ID = 70"));
    EXPECT_EQ(saldo(factura5), kSaldo5);
    // Nobody but an administrator deletes it, annulled.
    EXPECT_THROW(u->execute(QStringLiteral("delete from RECIBOS_CAJA where RECA_ID = 70")), db::DbError);
    EXPECT_EQ(recibos(), kRecibosDemo + 1);
}

TEST_F(CajaCarteraTest, TheDemoPaysOneInvoiceWithTwoReceiptsAndAnotherWithOne)
{
    const int factura2 = value(QStringLiteral("select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000002'")).toInt();
    const int factura3 = value(QStringLiteral("select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000003'")).toInt();
    EXPECT_EQ(recibos_de(factura2), 2);
    EXPECT_EQ(recibos_de(factura3), 1);
    EXPECT_EQ(saldo(factura2), dec("2634055"));
    EXPECT_EQ(saldo(factura3), db::Decimal());
    EXPECT_EQ(recibos_de(factura5), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_CAJA where TIDO_COD = 61")), 2);
}

}  // namespace
