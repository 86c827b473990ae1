// The payables data module's lookups (docs/cxpagar.md): the check of a payable against a payment, which
// writes what it found into the caller's record, the balance of a document, the id of a payable, and
// the choice of the interface a document posts with.

#include "compras/cxpagar_fixture.h"

#include "platform/db/clientdataset.h"

using namespace cxpagar_test;

namespace {

const QDate kFecha(2026, 12, 1);

class CxpValideTest : public CxpTest {
protected:
    // The caller's payment line: its fields as a cash document's would hold them, with values of an
    // earlier document, so that each case shows what it writes and what it clears.
    void SetUp() override
    {
        CxpTest::SetUp();
        pago.addField(QStringLiteral("ID"), db::FieldType::Integer);
        for (const char *f : {"RTFTE", "RTIVA", "RTICA", "RCREE", "DTOF", "SALDO"})
            pago.addField(QString::fromLatin1(f), db::FieldType::Decimal);
        pago.addField(QStringLiteral("NUMPROV"), db::FieldType::Text, 8);
        pago.createDataSet();
    }
    void linea_anterior()
    {
        pago.close();
        pago.createDataSet();
        pago.append();
        pago.setValue(QStringLiteral("ID"), 77);
        for (const char *f : {"RTFTE", "RTIVA", "RTICA", "RCREE", "DTOF", "SALDO"})
            pago.setValue(QString::fromLatin1(f), qd("5"));
        pago.setValue(QStringLiteral("NUMPROV"), QStringLiteral("VIEJO"));
    }
    Tfdmcxp::CamposDocumento campos()
    {
        return {&pago,
                QStringLiteral("ID"),
                QStringLiteral("RTFTE"),
                QStringLiteral("RTIVA"),
                QStringLiteral("RTICA"),
                QStringLiteral("RCREE"),
                QStringLiteral("DTOF"),
                QStringLiteral("SALDO"),
                QStringLiteral("NUMPROV")};
    }
    Decimal campo(const char *f) { return db::toDecimalOrZero(pago.value(QString::fromLatin1(f))); }

    db::Connection sin_base{QStringLiteral("pago")};
    db::ClientDataSet pago{sin_base, QStringLiteral("pago")};
};

// valide_doc_cxpagar: each answer of the lookup, what it writes into the payment line and what it says.
TEST_F(CxpValideTest, TheCheckOfAPayableWritesWhatItFoundOrClearsTheLine)
{
    const int nota = nota_debito(kJabones, kFecha);
    const int pagada = nota_debito(kJabones, kFecha, Montos{"1000", "0", "0", "0", "0", "0"});
    aplicacion(kJabones, kFecha, {{51, pagada, "1000"}});
    const int sinEgreso = anticipo(kPlasticos, kFecha, 0);
    const int conEgreso = anticipo(kPlasticos, kFecha, 31);
    struct Caso {
        const char *nombre;
        QString nit;
        int tipo;
        QString numero;
        QDate fecha;
        bool respuesta;
        const char *mensaje;   // null: none
        int id;
        const char *saldo, *rtfte, *rtiva, *rtica;
        const char *numprov;
    };
    const Caso casos[] = {
        {"a document the lookup does not answer (no number)", kJabones, 51, QString(), kFecha, false, nullptr, 0, "0", "0", "0", "0", ""},
        {"code 1", kJabones, 51, QStringLiteral("X00000"), kFecha, false, "No se encontró el documento indicado.", 0, "0", "0", "0", "0", ""},
        {"code 2", kPlasticos, 51, numero(nota), kFecha, false, "El documento indicado pertenece a otro Cliente.", 0, "0", "0", "0", "0",
         ""},
        {"code 3", kJabones, 51, numero(nota), kFecha.addDays(-1), false, "La fecha del abono es anterior al documento.", 0, "0", "0", "0",
         "0", ""},
        {"code 4", kJabones, 51, numero(pagada), kFecha, false, "Documento totalmente cancelado.", 0, "0", "0", "0", "0", ""},
        {"a debit note: as found", kJabones, 51, numero(nota), kFecha, true, nullptr, nota, "1145860", "25000", "15000", "4140", "NP-1"},
        {"an advance without a disbursement: negated", kPlasticos, 55, numero(sinEgreso), kFecha, true, nullptr, sinEgreso, "-1145860",
         "-25000", "-15000", "-4140", ""},
        {"an advance paid through a disbursement: as found", kPlasticos, 55, numero(conEgreso), kFecha, true, nullptr, conEgreso, "1145860",
         "25000", "15000", "4140", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        linea_anterior();
        dialogs.clear();
        const QString prefijo = QLatin1String(clase(c.tipo).prefijo);
        EXPECT_EQ(cxp.valide_doc_cxpagar(c.nit, c.tipo, prefijo, c.numero, c.fecha, campos()), c.respuesta);
        if (c.mensaje) {
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(c.mensaje));
        } else {
            EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
        }
        EXPECT_EQ(pago.value(QStringLiteral("ID")).toInt(), c.id);
        EXPECT_EQ(campo("SALDO"), dec(c.saldo));
        EXPECT_EQ(campo("RTFTE"), dec(c.rtfte));
        EXPECT_EQ(campo("RTIVA"), dec(c.rtiva));
        EXPECT_EQ(campo("RTICA"), dec(c.rtica));
        EXPECT_EQ(campo("RCREE"), Decimal());
        EXPECT_EQ(campo("DTOF"), Decimal());
        EXPECT_EQ(pago.text(QStringLiteral("NUMPROV")).trimmed(), QString::fromLatin1(c.numprov));
    }
    // A fully paid document is found when the caller asks for all.
    linea_anterior();
    EXPECT_TRUE(cxp.valide_doc_cxpagar(kJabones, 51, QStringLiteral("NDP"), numero(pagada), kFecha, campos(), 1));
    EXPECT_EQ(pago.value(QStringLiteral("ID")).toInt(), pagada);
    EXPECT_EQ(campo("SALDO"), Decimal());
}

// saldo_doc_cxpagar: the document's balance, an advance's by the disbursement rule, 0 for what the
// ledger does not know; the currency selector is passed on.
TEST_F(CxpValideTest, TheBalanceOfADocument)
{
    const int nota = nota_debito(kJabones, kFecha);
    const int sinEgreso = anticipo(kPlasticos, kFecha, 0);
    const int conEgreso = anticipo(kPlasticos, kFecha, 31);
    aplicacion(kPlasticos, kFecha, {{55, conEgreso, "145860"}});
    struct Caso {
        const char *nombre;
        int tipo, id;
        QDate fecha;
        const char *saldo;
    };
    const Caso casos[] = {
        {"a debit note", 51, nota, kFecha, "1145860"},
        {"before its date", 51, nota, kFecha.addDays(-1), "0"},
        {"an advance without a disbursement: negated", 55, sinEgreso, kFecha, "-1145860"},
        {"an advance paid through a disbursement, partly applied", 55, conEgreso, kFecha, "1000000"},
        {"a document the ledger does not know", 51, -4242, kFecha, "0"},
        {"an advance that is not there", 55, -4242, kFecha, "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(cxp.saldo_doc_cxpagar(c.tipo, c.id, c.fecha), dec(c.saldo));
    }
    exec("update NOTAS_DEBITO_PROVEEDOR set NDPR_MONEDA = 1, NDPR_TRM = 1145.86 where NDPR_ID = ?", {nota});
    EXPECT_EQ(cxp.saldo_doc_cxpagarm(51, nota, kFecha, 1), dec("1000"));
    EXPECT_EQ(cxp.saldo_doc_cxpagarm(51, nota, kFecha, 0), dec("1145860"));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// id_doc: the id of a usable payable with its balance and withholdings kept; 0 and all zero otherwise.
TEST_F(CxpValideTest, TheIdOfAPayable)
{
    const int nota = nota_debito(kJabones, QDate(2026, 5, 1));   // before the CREE date
    EXPECT_EQ(cxp.id_doc(51, QStringLiteral("NDP"), numero(nota), kJabones, kFecha), nota);
    EXPECT_EQ(cxp.saldo_documento, dec("1137860"));
    EXPECT_EQ(cxp.rtfte_documento, dec("25000"));
    EXPECT_EQ(cxp.rtiva_documento, dec("15000"));
    EXPECT_EQ(cxp.rtica_documento, dec("4140"));
    EXPECT_EQ(cxp.rcree_documento, dec("8000"));
    EXPECT_EQ(cxp.id_doc(51, QStringLiteral("NDP"), numero(nota), kPlasticos, kFecha), 0);
    EXPECT_EQ(cxp.saldo_documento, Decimal());
    EXPECT_EQ(cxp.rcree_documento, Decimal());
    EXPECT_EQ(cxp.id_doc(51, QStringLiteral("NDP"), QString(), kJabones, kFecha), 0);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// abre_interfaz over the payables interfaces: none defined warns; `elegir` false answers 0; one is
// taken; an interface whose id is 0 is answered as it is, without a message.
TEST_F(CxpValideTest, TheInterfaceADocumentPostsWith)
{
    dialogs.clear();
    EXPECT_EQ(cxp.abre_interfaz(51, QStringLiteral("ZZZ"), true), 0);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla."));
    dialogs.clear();
    EXPECT_EQ(cxp.abre_interfaz(51, QStringLiteral("NDP"), false), 0);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    const int interfaz = cuenta("select INCP_ID from INTERFAZ_CXPAGAR where TIDO_COD = 52 and PREF_PRE = 'NCP'");
    EXPECT_EQ(cxp.abre_interfaz(52, QStringLiteral("NCP"), true), interfaz);
    exec("insert into INTERFAZ_CXPAGAR (INCP_ID, TIDO_COD, PREF_PRE, INCP_NOMBRE) values (0, 51, 'CERO', 'INTERFAZ CERO')");
    dialogs.clear();
    EXPECT_EQ(cxp.abre_interfaz(51, QStringLiteral("CERO"), true), 0);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    exec("delete from INTERFAZ_CXPAGAR where INCP_ID = 0");
}

}  // namespace
