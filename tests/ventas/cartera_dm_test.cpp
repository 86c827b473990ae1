// The receivables data module's services (docs/cartera.md): the check of a receivable against a payment,
// which writes what it found into the caller's line, the id and balance of a document, the postings'
// entry points and the choice of the interface a document posts with.

#include "cartera_suite.h"

#include "platform/db/clientdataset.h"

// Inside a namespace of its own: a test binary may be compiled as one source.
namespace cartera_dm_test {

using namespace cartera_suite;

namespace {

class CarteraDmTest : public CarteraSuite {
protected:
    // The caller's payment line, with the values of an earlier document, so that each case shows what
    // it writes, what it clears and what it leaves.
    void SetUp() override
    {
        CarteraSuite::SetUp();
        pago.addField(QStringLiteral("ID"), db::FieldType::Integer);
        for (const char *f : {"RTFTE", "RTIVA", "RTICA", "RCREE", "DTOF", "SALDO"})
            pago.addField(QString::fromLatin1(f), db::FieldType::Decimal);
        pago.addField(QStringLiteral("SUCURSAL"), db::FieldType::Text, 10);
    }
    void linea_anterior()
    {
        pago.close();
        pago.createDataSet();
        pago.append();
        pago.setValue(QStringLiteral("ID"), 77);
        for (const char *f : {"RTFTE", "RTIVA", "RTICA", "RCREE", "DTOF", "SALDO"})
            pago.setValue(QString::fromLatin1(f), qd("5"));
        pago.setValue(QStringLiteral("SUCURSAL"), QStringLiteral("VIEJA"));
    }
    Tfdmcar::CamposDocumento campos()
    {
        return {&pago,
                QStringLiteral("ID"),
                QStringLiteral("RTFTE"),
                QStringLiteral("RTIVA"),
                QStringLiteral("RTICA"),
                QStringLiteral("RCREE"),
                QStringLiteral("DTOF"),
                QStringLiteral("SALDO"),
                QStringLiteral("SUCURSAL")};
    }
    Decimal campo(const char *f) { return db::toDecimalOrZero(pago.value(QString::fromLatin1(f))); }

    db::Connection sin_base{QStringLiteral("pago")};
    db::ClientDataSet pago{sin_base, QStringLiteral("pago")};
};

// valide_doc_cartera: each answer of the lookup, what it writes into the payment line and what it says.
TEST_F(CarteraDmTest, TheCheckOfAReceivableWritesWhatItFoundOrClearsTheLine)
{
    const QDate ayer = kHoy.addDays(-1);
    const Montos m{"1000000", "190000", "25000", "15000", "4140"};
    const int nota = nota_debito(kClinica, ayer, m, "1", "0", {}, QStringLiteral("03"));
    const int pagada = nota_debito(kClinica, ayer, Montos{"1000"});
    aplicacion(kClinica, kHoy, {{41, pagada, "1000"}});
    const int solo = anticipo(kClinica, ayer, m);
    const int conRecibo = anticipo(kClinica, ayer, m, 4);
    // An advance whose row is gone while its ledger row stays (written as the receivables module of an
    // older version left it).
    const int huerfano = 880000 + solo;
    exec(QStringLiteral("insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF, MVCL_SUCURSAL, "
                        "MVCL_FECHA, MVCL_VALOR, MVCL_RTFTE, MVCL_ANULADO, MVCL_PREFIJO, MVCL_NUMERO) values (?, 45, ?, 45, ?, '02', ?, "
                        "-500, -10, 'N', 'ANC', ?)"),
         {kClinica, huerfano, huerfano, ayer, numero_cartera(huerfano)});

    struct Caso {
        const char *nombre;
        QString nit;
        int tipo;
        QString prefijo;
        QString numero;
        QDate fecha;
        bool respuesta;
        const char *mensaje;   // null: none
        int id;
        const char *saldo, *rtfte, *rtica;
        const char *sucursal;
    };
    const Caso casos[] = {
        {"not found", kClinica, 41, QStringLiteral("NDC"), QStringLiteral("X00000"), kHoy, false, "No se encontró el documento indicado.",
         0, "0", "0", "0", "VIEJA"},
        {"another customer's", kDistribuidor, 41, QStringLiteral("NDC"), numero_cartera(nota), kHoy, false,
         "El documento indicado pertenece a otro Cliente.", 0, "0", "0", "0", "VIEJA"},
        {"dated after the payment", kClinica, 41, QStringLiteral("NDC"), numero_cartera(nota), ayer.addDays(-1), false,
         "La fecha del abono es anterior al documento.", 0, "0", "0", "0", "VIEJA"},
        {"fully paid", kClinica, 41, QStringLiteral("NDC"), numero_cartera(pagada), kHoy, false, "Documento totalmente cancelado.", 0, "0",
         "0", "0", "VIEJA"},
        {"a debit note", kClinica, 41, QStringLiteral("NDC"), numero_cartera(nota), kHoy, true, nullptr, nota, "1145860", "25000", "4140",
         "03"},
        {"an advance with a receipt keeps its signs", kClinica, 45, QStringLiteral("ANC"), numero_cartera(conRecibo), kHoy, true, nullptr,
         conRecibo, "1145860", "25000", "4140", "01"},
        {"an advance on its own is negated", kClinica, 45, QStringLiteral("ANC"), numero_cartera(solo), kHoy, true, nullptr, solo, "1145860",
         "25000", "4140", "01"},
        {"an advance whose row is missing: the id only", kClinica, 45, QStringLiteral("ANC"), numero_cartera(huerfano), kHoy, true, nullptr,
         huerfano, "5", "5", "5", "02"},
    };
    pago.createDataSet();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        linea_anterior();
        dialogs.clear();
        EXPECT_EQ(car.valide_doc_cartera(c.nit, c.tipo, c.prefijo, c.numero, c.fecha, campos()), c.respuesta);
        EXPECT_EQ(infos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
        EXPECT_EQ(pago.value(QStringLiteral("ID")).toInt(), c.id);
        EXPECT_EQ(campo("SALDO"), dec(c.saldo));
        EXPECT_EQ(campo("RTFTE"), dec(c.rtfte));
        EXPECT_EQ(campo("RTICA"), dec(c.rtica));
        EXPECT_EQ(pago.value(QStringLiteral("SUCURSAL")).toString(), QString::fromLatin1(c.sucursal));
    }

    // The same advances' balances, by the same rule; the missing advance's is 0.
    EXPECT_EQ(car.saldo_doc_cartera(45, conRecibo, kHoy), dec("1145860"));
    EXPECT_EQ(car.saldo_doc_cartera(45, solo, kHoy), dec("1145860"));
    EXPECT_EQ(car.saldo_doc_cartera(45, huerfano, kHoy), dec("0"));
    EXPECT_EQ(car.saldo_doc_carteram(41, nota, kHoy, 0), dec("1145860"));
    EXPECT_EQ(car.saldo_doc_cartera(41, nota, ayer.addDays(-1)), dec("0"));
}

// id_doc: the id and the kept amounts of a usable document; 0 and every amount 0 for any code of the
// lookup (a payment dated before the document too), without a message.
TEST_F(CarteraDmTest, TheIdOfADocumentKeepsItsAmountsOrZeroesThemSilently)
{
    const Montos m{"100000", "19000", "2500", "2850", "414", "400"};
    const int nota = nota_debito(kClinica, kHoy, m);
    EXPECT_EQ(car.id_doc(41, QStringLiteral("NDC"), kHoy, kClinica, numero_cartera(nota)), nota);
    EXPECT_EQ(car.saldo_documento, dec("112836"));
    EXPECT_EQ(car.retefuente_documento, dec("2500"));
    EXPECT_EQ(car.reteiva_documento, dec("2850"));
    EXPECT_EQ(car.reteica_documento, dec("414"));
    EXPECT_EQ(car.retecree_documento, dec("400"));
    dialogs.clear();
    for (const auto &[nit, fecha] : {std::pair{kClinica, kHoy.addDays(-1)}, std::pair{kDistribuidor, kHoy}}) {
        EXPECT_EQ(car.id_doc(41, QStringLiteral("NDC"), fecha, nit, numero_cartera(nota)), 0);
        for (const Decimal *d : {&car.saldo_documento, &car.retefuente_documento, &car.reteiva_documento, &car.reteica_documento,
                                 &car.retecree_documento})
            EXPECT_EQ(*d, dec("0"));
    }
    EXPECT_EQ(car.id_doc(41, QStringLiteral("NDC' or '1'='1"), kHoy, kClinica, numero_cartera(nota)), 0);
    EXPECT_TRUE(infos().isEmpty());
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Warning).isEmpty());
}

// abre_interfaz over the receivable interfaces: none defined, the warning and 0; asked not to choose, 0;
// one, its id. The postings answer 0 without the accounting area's contract.
TEST_F(CarteraDmTest, TheInterfaceOfADocumentComesFromTheReceivableInterfaces)
{
    dialogs.clear();
    EXPECT_EQ(car.abre_interfaz(41, QStringLiteral("ZZZZ"), true), 0);
    EXPECT_EQ(warnings(),
              QStringList{QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.")});
    EXPECT_EQ(car.abre_interfaz(41, QStringLiteral("NDC"), false), 0);
    EXPECT_EQ(car.abre_interfaz(41, QStringLiteral("NDC"), true), interfaz(41, "NDC"));
    EXPECT_EQ(car.abre_interfaz(43, QStringLiteral("APC"), true), interfaz(43, "APC"));

    const EnlaceContable instalado = Tfdmcar::contabilidad;
    Tfdmcar::contabilidad = {};
    dm.mostrar_contabilizacion = true;
    EXPECT_EQ(car.contabilice_notacr(1, interfaz(42, "NCC"), kHoy), 0);
    EXPECT_FALSE(dm.mostrar_contabilizacion);
    EXPECT_EQ(car.abre_interfaz(41, QStringLiteral("NDC"), true), 0);
    Tfdmcar::contabilidad = instalado;
}

}  // namespace

}  // namespace cartera_dm_test
