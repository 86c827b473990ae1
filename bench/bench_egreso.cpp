// The disbursements' figures, on a disbursement paying 500 payables (its voucher: 500 lines of the paid
// documents and the cash line, in each book).
//
// 1. F11: its posting to both books through the cash data module (Tfdmcja::contabilice_egreso and the
//    pending posting that writes the voucher, each in its transactions, commits included), against the
//    bare prepared inserts of the same voucher (its header, its local and NIIF lines) in one transaction
//    with its commit, by turns in the same run. Target: at most three times the reference.
// 2. Its print: a disbursement paying 500 documents with 500 posting lines printed to PDF against reading
//    its print procedures bare and drawing the same texts (egreso_impresion.h). Target: at most twice.
//
// The disbursement is written by the owner as the cash module writes it (its payables reach the ledger by
// its triggers), dated in the NIIF book's years.

#include "veredicto.h"
#include "comprobante_referencia.h"
#include "egreso_impresion.h"
#include "medida.h"
#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "receivables/dmbnc.h"
#include "receivables/dmcja.h"
#include "shell/dm.h"
#include "support/location.h"

#include <QApplication>

#include <cstdio>
#include <vector>

namespace {

using medida::mediana;

bool pequena() { return qEnvironmentVariableIntValue("VELQUOR_BENCH_PEQUENA") > 0; }

constexpr int kDocumentos = 500;
constexpr int kEgreso = 900001;
const QDate kFecha(2026, 12, 1);

// The disbursement of CE01 paying 500 purchase invoices of the demo's chemicals supplier (1,000 each,
// every tenth with a withholding of 25 besides), in cash out of the general till.
void egreso_grande(db::Connection &admin)
{
    db::Transaction tr(admin);
    db::Statement h(tr, QStringLiteral("insert into EGRESOS (EGRE_ID, PREF_PRE, EGRE_NUMERO, EGRE_FECHA, EGRE_CONC, EGRE_MONTO, "
                                       "EGRE_NOMTERC, TERC_NIT, EGRE_TIPO, CAJA_ID, CLEG_ID, EGRE_USUARIO) values (?, 'CE01', '900001', ?, "
                                       "'Pago de quinientas facturas', ?, 'QUIMICOS DEL VALLE DE ABURRA S.A.', '890900123', '1', 1, 1, "
                                       "'ADMIN')"));
    h.bindAll({kEgreso, kFecha, QVariant::fromValue(db::Decimal(1000 * kDocumentos))});
    h.execute();
    db::Statement d(tr, QStringLiteral("insert into EGRESOS_DETALLE (EGRE_ID, EGDE_ITEM, EGDE_TIPODOC, EGDE_IDDOC, EGDE_PREFIJO, "
                                       "EGDE_NUMERO, EGDE_NUMPROV, EGDE_ABONO, EGDE_RTFTE) values (?, ?, 21, ?, 'FCP', ?, ?, ?, ?)"));
    for (int i = 1; i <= kDocumentos; ++i) {
        const bool retiene = i % 10 == 0;
        d.bindAll({kEgreso, i, 3000000 + i, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("QV-%1").arg(i),
                   QVariant::fromValue(db::Decimal(retiene ? 975 : 1000)), QVariant::fromValue(db::Decimal(retiene ? 25 : 0))});
        d.execute();
    }
    db::Statement c(tr, QStringLiteral("insert into EGRESOS_CAJA (EGRE_ID, EGCA_ITEM, CAJA_ID, FOPA_ID, EGCA_FECHA, EGCA_MONTO) "
                                       "values (?, 1, 1, 1, ?, ?)"));
    c.bindAll({kEgreso, kFecha, QVariant::fromValue(db::Decimal(1000 * kDocumentos - 25 * (kDocumentos / 10)))});
    c.execute();
    tr.commit();
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    db::useEmbeddedEngine();
    QApplication app(argc, argv);
    ui::RecordingDialogs dialogs;
    ui::setDialogs(&dialogs);
    const int vueltas = pequena() ? 3 : 15;

    TestLocation loc;
    db::Connection admin(QStringLiteral("setup"));
    admin.params().database = loc.companyPath();
    admin.params().user = QStringLiteral("SYSDBA");
    admin.open();
    admin.selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', 'ADMIN') from rdb$database"));
    admin.execute(QStringLiteral("update INTERFAZ_CAJA set INCJ_CONFIRMAR = 'N' where TIDO_COD = 62"));
    egreso_grande(admin);
    // The print's disbursement (the large company's 500 documents; 100 on small data).
    const int impresion_documentos = pequena() ? 100 : kDocumentos;
    const int impreso = egreso_impresion::egreso_grande(admin, impresion_documentos);

    Tfdm dm;
    Tfdmcnt cnt;
    dm.usuario_actual = QStringLiteral("ADMIN");
    dm.usuario_administrador = true;
    dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
    dm.Velquor.open();
    dm.cargue_configuracion();
    Tfdmcja cja;
    Tfdmbnc bnc;
    instale_contabilidad_caja();

    const int interfaz = cja.abre_interfaz(62, QStringLiteral("CE01"), true);
    if (interfaz == 0) {
        std::fprintf(stderr, "no interface: %s\n", qPrintable(dialogs.lastText()));
        return 1;
    }

    // 1. F11.
    comprobante_referencia::Turnos t;
    const bool hecho = comprobante_referencia::turnos(admin, vueltas, 62, kEgreso, QStringLiteral("900001"), [&] {
        const int idc = cja.contabilice_egreso(kEgreso, interfaz, kFecha);
        complete_contabilizacion(62, kEgreso, idc);
        return idc;
    }, t);
    if (!hecho) {
        std::fprintf(stderr, "the posting failed: %s\n", qPrintable(dialogs.lastText()));
        return 1;
    }
    std::printf("F11 on a disbursement paying %d documents, both books (%d local + %d NIIF voucher lines)\n", kDocumentos,
                t.lineasLocal, t.lineasNiif);
    veredicto::razon("the posting", mediana(t.proyecto), "bare prepared inserts of the voucher, one transaction",
                     mediana(t.referencia), 3);

    // 2. The print.
    if (!egreso_impresion::mida(dm.Velquor, cja, impreso, impresion_documentos, vueltas))
        return 1;

    ui::setDialogs(nullptr);
    return veredicto::estado();
}
