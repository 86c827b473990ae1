// The cash data module: the till checks (the cash balance and its warning, the instruments held in a till,
// the vouchers, the till's lock date), the receipt's posting with the lowest interface of its prefix, the
// interface chooser, the posting errors, and the hand-off fields.

#include "caja_suite.h"

#include "compras/vigia_interfaz.h"
#include "platform/ui/datagrid.h"

#include <QTest>

using namespace caja_suite;
using posting_compras::VigiaInterfaz;

namespace {

const QString kSinSaldo = QStringLiteral("El saldo de efectivo es insuficiente.");

class CajaDmTest : public CajaSuite {};

// The cash balance of a till and its warning. Till 2 gets 20,000 in cash here; till 4 never had cash.
TEST_F(CajaDmTest, TheCashBalanceWarnsOnlyForAnEnforcedTillBelowTheAmount)
{
    exec(QStringLiteral("update or insert into CAJAS (CAJA_ID, CAJA_NOMBRE, SUCU_ID, CAJA_VALEF) values (4, 'CAJA VACIA', 0, 'S') "
                        "matching (CAJA_ID)"));
    const Decimal antes = decimal(QStringLiteral("select coalesce((select SALDO from SALDO_EN_EFECTIVO(2, ?)), 0) from rdb$database"),
                                  {kHoy.addDays(1)});
    recibo(kHoy, "20000", {{1, "20000"}}, {}, 2);
    const Decimal saldo = antes + dec("20000");
    struct Caso {
        const char *nombre;
        int caja;
        const char *valida;   // CAJA_VALEF of the till
        Decimal monto;
        Decimal respuesta;
        bool avisa;
    } casos[] = {
        {"not enforced, far above", 2, "N", saldo + dec("1000000"), saldo, false},
        {"enforced, equal", 2, "S", saldo, saldo, false},
        {"enforced, a cent above", 2, "S", saldo + dec("0.01"), saldo, true},
        {"enforced, below", 2, "S", dec("1"), saldo, false},
        {"no balance, enforced, above 0", 4, "S", dec("0.01"), dec("0.01"), true},
        {"no balance, enforced, 0", 4, "S", dec("0"), dec("0"), false},
        {"no balance, not enforced", 4, "N", dec("500"), dec("500"), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        exec(QStringLiteral("update CAJAS set CAJA_VALEF = ? where CAJA_ID = ?"), {QString::fromLatin1(c.valida), c.caja});
        dialogs.clear();
        EXPECT_EQ(cja.efectivo_caja(c.caja, c.monto, kHoy), c.respuesta);
        EXPECT_EQ(infos().contains(kSinSaldo), c.avisa) << infos().join(u'|').toStdString();
    }
    // The day's cash counts from the day itself: asked for the day before, the till had none of it.
    exec(QStringLiteral("update CAJAS set CAJA_VALEF = 'S' where CAJA_ID = 2"));
    EXPECT_EQ(cja.efectivo_caja(2, dec("1"), kHoy.addDays(-1)), antes == Decimal(0) ? dec("1") : antes);
    exec(QStringLiteral("update CAJAS set CAJA_VALEF = 'N' where CAJA_ID = 2"));
}

// An instrument is in a till while no document took it out; cash and an incomplete name never are.
TEST_F(CajaDmTest, AnInstrumentIsInItsTillUntilAnotherDocumentTakesItOut)
{
    const int id = recibo(kHoy, "70000", {{2, "70000", "810001"}}, {}, 1);
    const int dpca = cuenta(QStringLiteral("select DPCA_ID from DOCUMENTOS_PAGO_CAJA where DPCA_TIPOENT = 61 and DPCA_IDENT = ?"), {id});
    const QString banco = QStringLiteral("07"), cuenta_ = QStringLiteral("1234567890"), numero_ = QStringLiteral("810001");
    struct Caso {
        const char *nombre;
        int caja, forma;
        QString banco, cuenta, numero;
        bool esta;
    } casos[] = {
        {"in the till", 1, 2, banco, cuenta_, numero_, true},
        {"cash is never an instrument", 1, 1, banco, cuenta_, numero_, false},
        {"no bank", 1, 2, QString(), cuenta_, numero_, false},
        {"no account", 1, 2, banco, QString(), numero_, false},
        {"no number", 1, 2, banco, cuenta_, QString(), false},
        {"another till", 2, 2, banco, cuenta_, numero_, false},
        {"another form", 1, 3, banco, cuenta_, numero_, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(cja.valide_doc_en_caja(c.caja, c.forma, c.banco, c.cuenta, c.numero), c.esta);
    }
    QDate fecha;
    EXPECT_EQ(cja.monto_doc_en_caja(1, 2, banco, cuenta_, numero_, &fecha), dec("70000"));
    EXPECT_EQ(fecha, kHoy);
    exec(QStringLiteral("execute procedure SAQUE_DOCUMENTO_CAJA(?, 64, 5, 'CT000005', ?)"), {dpca, kHoy});
    EXPECT_FALSE(cja.valide_doc_en_caja(1, 2, banco, cuenta_, numero_));
    fecha = QDate();
    EXPECT_EQ(cja.monto_doc_en_caja(1, 2, banco, cuenta_, numero_, &fecha), Decimal(0));
    EXPECT_FALSE(fecha.isValid());
}

// The till's lock date: a date before it becomes the lock date after the message; one on or after it,
// or a till without a lock, keeps the date.
TEST_F(CajaDmTest, ADateBeforeTheTillsLockBecomesTheLockDate)
{
    const QDate bloqueo(2026, 12, 1);
    exec(QStringLiteral("update CAJAS set CAJA_FECBLO = ? where CAJA_ID = 2"), {bloqueo});
    exec(QStringLiteral("update CAJAS set CAJA_FECBLO = null where CAJA_ID = 1"));
    struct Caso {
        const char *nombre;
        int caja;
        QDate fecha, queda;
        bool avisa;
    } casos[] = {
        {"before the lock", 2, QDate(2026, 11, 30), bloqueo, true},
        {"on the lock", 2, bloqueo, bloqueo, false},
        {"after the lock", 2, QDate(2026, 12, 10), QDate(2026, 12, 10), false},
        {"no lock", 1, QDate(2026, 11, 30), QDate(2026, 11, 30), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogs.clear();
        QDate fecha = c.fecha;
        cja.valide_fecha_caja(c.caja, fecha);
        EXPECT_EQ(fecha, c.queda);
        EXPECT_EQ(infos().contains(QStringLiteral("La fecha indicada es anterior a la fecha de bloqueo de la caja.")), c.avisa);
    }
    exec(QStringLiteral("update CAJAS set CAJA_FECBLO = null where CAJA_ID = 2"));
}

// The receipt's own posting takes the lowest interface of its prefix without asking; a prefix without
// one says so and posts nothing.
TEST_F(CajaDmTest, TheReceiptsPostingTakesTheLowestInterfaceOfItsPrefix)
{
    exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_PROY, PREF_CENTRO, SUCU_ID, "
                        "PREF_ACTIVO, TICO_COD) values (61, 'RC09', '000001', 'N', '01', '01', 0, 'S', 'RC') matching (TIDO_COD, PREF_PRE)"));
    for (int id : {95, 90})
        exec(QStringLiteral("insert into INTERFAZ_CAJA (INCJ_ID, TIDO_COD, PREF_PRE, INCJ_NOMBRE, TICO_COD, PRCO_PREF, INCJ_CONFIRMAR, "
                            "INCJ_CENTRO, INCJ_CTACAJA, INCJ_CTACLIENTE) values (?, 61, 'RC09', ?, 'RC', '0000', 'N', 'P', ?, '130505')"),
             {id, QStringLiteral("INTERFAZ %1").arg(id), id == 90 ? QStringLiteral("111005") : QStringLiteral("110505")});
    const int id = recibo(kHoy, "8000", {{1, "8000"}}, {}, 1, QStringLiteral("RC09"));
    VigiaInterfaz vigia([](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Escape); });
    const int idc = cja.contabilice_recicaja(id, QStringLiteral("RC09"), kHoy);
    ASSERT_GT(idc, 0) << infos().join(u'\n').toStdString();
    complete_contabilizacion(61, id, idc);
    EXPECT_EQ(vigia.veces(), 0);
    EXPECT_EQ(neto(61, id, QStringLiteral("111005")), dec("8000"));
    EXPECT_EQ(neto(61, id, QStringLiteral("110505")), Decimal(0));

    dialogs.clear();
    dm.mostrar_contabilizacion = true;
    const int sin = recibo(kHoy, "8000", {{1, "8000"}}, {}, 1, QStringLiteral("RC08"));
    EXPECT_EQ(cja.contabilice_recicaja(sin, QStringLiteral("RC08"), kHoy), 0);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Interfaz de recibo no encontrada. No se contabilizará el recibo.")});
    EXPECT_FALSE(dm.mostrar_contabilizacion);
    EXPECT_EQ(comprobantes(61, sin), 0);
}

// The interface chooser of the cash documents: none warns, one is taken without asking, two open the
// chooser (Esc: 0), and without the choice only the warning is given.
TEST_F(CajaDmTest, TheInterfaceChooserAsksOnlyAmongSeveral)
{
    exec(QStringLiteral("update or insert into INTERFAZ_CAJA (INCJ_ID, TIDO_COD, PREF_PRE, INCJ_NOMBRE, TICO_COD, PRCO_PREF, "
                        "INCJ_CTACAJA, INCJ_CTACLIENTE) values (96, 61, 'RC02', 'OTRA ITAGUI', 'RC', '0000', '110505', '130505') "
                        "matching (INCJ_ID)"));
    struct Caso {
        const char *nombre;
        QString prefijo;
        bool elegir;
        int respuesta;
        int elecciones;
        bool avisa;
    } casos[] = {
        {"one interface", QStringLiteral("RC01"), true, 1, 0, false},
        {"two, cancelled", QStringLiteral("RC02"), true, 0, 1, false},
        {"none", QStringLiteral("ZZ99"), true, 0, 0, true},
        {"no choice asked", QStringLiteral("RC01"), false, 0, 0, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogs.clear();
        VigiaInterfaz vigia([](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Escape); });
        EXPECT_EQ(cja.abre_interfaz(61, c.prefijo, c.elegir), c.respuesta);
        EXPECT_EQ(vigia.veces(), c.elecciones);
        EXPECT_EQ(warnings().contains(QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.")),
                  c.avisa);
    }
    exec(QStringLiteral("delete from INTERFAZ_CAJA where INCJ_ID = 96"));
}

// A posting with errors in the local book shows them, leaves no voucher and never runs the NIIF pass;
// the document can be posted once the interface is mended.
TEST_F(CajaDmTest, APostingWithErrorsLeavesNoVoucherAndSkipsTheNiifPass)
{
    ano_niif(2026);
    exec(QStringLiteral("update INTERFAZ_CAJA set INCJ_CTACLIENTE = '999999' where INCJ_ID = 1"));
    const int id = recibo(kHoy, "9000", {{1, "9000"}});
    dialogs.clear();
    EXPECT_EQ(cja.contabilice_recibo(id, 1, kHoy), 0);
    EXPECT_EQ(comprobantes(61, id), 0);
    ASSERT_EQ(infos().size(), 1);
    EXPECT_TRUE(infos().first().startsWith(QStringLiteral("Se presentaron los siguientes errores en la contabilización: ")));
    EXPECT_TRUE(infos().first().contains(QStringLiteral("999999")));
    EXPECT_FALSE(infos().first().contains(QStringLiteral("NIIF")));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC = 1061 and ERRO_IDDOC = ?"), {id}), 0);

    exec(QStringLiteral("update INTERFAZ_CAJA set INCJ_CTACLIENTE = '130505' where INCJ_ID = 1"));
    const int idc = cja.contabilice_recibo(id, 1, kHoy);
    ASSERT_GT(idc, 0);
    complete_contabilizacion(61, id, idc);
    EXPECT_EQ(comprobantes(61, id), 1);
    EXPECT_GT(lineas(61, id, true), 0);
}

// The hand-offs: the change starts at 0, the found-id slots of the cash kinds are the number check's.
TEST_F(CajaDmTest, TheHandOffFieldsAreTheNumberChecksSlots)
{
    EXPECT_EQ(cja.cambio_recibo, Decimal(0));
    EXPECT_EQ(dm.ranura(61), &cja.id_recibo_caja);
    EXPECT_EQ(dm.ranura(65), &cja.id_recibo_provisional);
    EXPECT_EQ(dm.ranura(62), &cja.id_egreso);
    for (QString *ranura : {&cja.id_anticipo_cliente_caja, &cja.id_anticipo_proveedor_caja, &cja.id_cambio_documentos,
                            &cja.id_consignacion_tarjetas, &cja.id_traslado_caja, &cja.id_arqueo_caja, &cja.id_recibo_caja})
        *ranura = QStringLiteral("7");
    dm.limpie_ranuras();
    for (QString *ranura : {&cja.id_anticipo_cliente_caja, &cja.id_anticipo_proveedor_caja, &cja.id_cambio_documentos,
                            &cja.id_consignacion_tarjetas, &cja.id_traslado_caja, &cja.id_arqueo_caja, &cja.id_recibo_caja})
        EXPECT_TRUE(ranura->isEmpty());
    // The receipt set carries its crossings as a detail.
    cja.TRecicja->setParam(QStringLiteral("ID"), cuenta(QStringLiteral("select RECA_ID from RECIBOS_CAJA where RECA_NUMERO = '000800'")));
    ASSERT_TRUE(cja.TRecicja->open());
    EXPECT_EQ(cja.TRecicrucec->recordCount(), 1);
    EXPECT_EQ(cja.TRecipago->recordCount(), 2);
    cja.TRecicja->close();
}

}  // namespace
