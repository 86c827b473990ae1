// F11 on a purchase invoice of 500 lines: its posting to both books through the purchasing data module
// (Tfdmcmp::contabilice_facturac and the pending posting that writes the voucher, each in its
// transactions, commits included), against the raw cost of writing its voucher. Target: at most three
// times the reference.
//
// The reference, measured by turns with the posting in the same run and on the same database: a bare
// prepared insert of the same voucher (its header, its local lines and its NIIF lines, as many as the
// posting wrote) in one transaction with its commit. Between turns the voucher is removed (not timed).
// The summary prints the project's median, the reference's median and their ratio.

#include "veredicto.h"
#include "comprobante_referencia.h"
#include "medida.h"
#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "purchasing/dmcmp.h"
#include "shell/dm.h"
#include "support/location.h"

#include <QApplication>

#include <cstdio>
#include <vector>

namespace {

using medida::mediana;

constexpr int kLineas = 500;
constexpr int kVueltas = 15;
constexpr int kFactura = 900001;

// 500 items of the demo's first family and an invoice of the demo's first invoice prefix with a line of
// each, registered as the purchasing module registers it (its lines reach the stock ledger by their
// triggers), dated in the NIIF book's years.
bool prepare(db::Connection &admin, QString &prefijo)
{
    prefijo = admin.selectValue(QStringLiteral("select first 1 i.PREF_PRE from INTERFAZ_COMPRAS i where i.TIDO_COD = 21 "
                                               "and exists (select 1 from INTERFAZ_COMPRAS_NIIF n where n.INCO_ID = i.INCO_ID) "
                                               "order by i.INCO_ID"))
                  .toString()
                  .trimmed();
    const QString nit = admin.selectValue(QStringLiteral("select first 1 TERC_NIT from PROVEEDORES order by TERC_NIT")).toString();
    if (prefijo.isEmpty() || nit.isEmpty())
        return false;
    admin.execute(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= 500) do begin "
        "insert into ARTICULO (ARTI_COD, FAIN_COD, ARTI_EXIST) select 'BC' || lpad(:i, 5, '0'), FAIN_COD, ARTI_EXIST "
        "from ARTICULO where ARTI_COD = '100101'; i = i + 1; end end"));
    db::Transaction tr(admin);
    db::Statement h(tr, QStringLiteral("insert into FACTURAS_COMPRA (FACO_ID, PREF_PRE, FACO_NUMERO, TERC_NIT, FACO_FECHA, BODE_COD, "
                                       "FACO_NUMPROV, FACO_IVAMONTO, FACO_RTFTEMONTO, FACO_TOTAL, FACO_USUARIO) values "
                                       "(?, ?, '900001', ?, '2026-12-01', '01', 'B-1', ?, ?, ?, 'ADMIN')"));
    db::Decimal subtotal(0), iva(0);
    for (int i = 1; i <= kLineas; ++i) {
        subtotal = subtotal + db::Decimal(3 * (1000 + i));
        iva = iva + *db::Decimal::parse(QString::number(3 * (1000 + i) * 19 / 100));
    }
    const db::Decimal rtfte = *db::Decimal::parse(QStringLiteral("1000"));
    h.bindAll({kFactura, prefijo, nit, QVariant::fromValue(iva), QVariant::fromValue(rtfte), QVariant::fromValue(subtotal + iva)});
    h.execute();
    db::Statement l(tr, QStringLiteral("insert into FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, FCDE_CODBAR, ARTI_COD, BODE_COD, "
                                       "FCDE_CANT, FCDE_UNIDAD, FCDE_FACTOR, FCDE_PRUNIT, FCDE_IVAPORC, FCDE_IVAMONTO, FCDE_TOTAL) values "
                                       "(?, ?, ?, ?, '01', 3, 'UND', 1, ?, 19, ?, ?)"));
    for (int i = 1; i <= kLineas; ++i) {
        const QString arti = QStringLiteral("BC%1").arg(i, 5, 10, QLatin1Char('0'));
        const db::Decimal neto(3 * (1000 + i)), impuesto = *db::Decimal::parse(QString::number(3 * (1000 + i) * 19 / 100));
        l.bindAll({kFactura, i, arti, arti, QVariant::fromValue(db::Decimal(1000 + i)), QVariant::fromValue(impuesto),
                   QVariant::fromValue(neto + impuesto)});
        l.execute();
    }
    tr.commit();
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    db::useEmbeddedEngine();
    QApplication app(argc, argv);
    ui::RecordingDialogs dialogs;
    ui::setDialogs(&dialogs);

    TestLocation loc;
    db::Connection admin(QStringLiteral("setup"));
    admin.params().database = loc.companyPath();
    admin.params().user = QStringLiteral("SYSDBA");
    admin.open();
    QString prefijo;
    if (!prepare(admin, prefijo)) {
        std::fprintf(stderr, "the demo has no purchase invoice interface in both books\n");
        return 1;
    }

    Tfdm dm;
    Tfdmcnt cnt;
    dm.usuario_actual = QStringLiteral("ADMIN");
    dm.usuario_administrador = true;
    dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
    dm.Velquor.open();
    dm.cargue_configuracion();
    Tfdmcmp cmp;

    std::printf("ledger rows of the invoice: %d\n",
                admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 21 and MVAR_IDREF = ?"),
                                  {kFactura})
                    .toInt());
    const int interfaz = cmp.abre_interfaz(21, prefijo, true);
    if (interfaz == 0) {
        std::fprintf(stderr, "no interface: %s\n", qPrintable(dialogs.lastText()));
        return 1;
    }
    comprobante_referencia::Turnos t;
    const bool hecho = comprobante_referencia::turnos(admin, kVueltas, 21, kFactura, QStringLiteral("900001"), [&] {
        const int idc = cmp.contabilice_facturac(kFactura, interfaz, QDate(2026, 12, 1));
        complete_contabilizacion(21, kFactura, idc);
        return idc;
    }, t);
    if (!hecho) {
        std::fprintf(stderr, "the posting failed: %s\n", qPrintable(dialogs.lastText()));
        return 1;
    }
    const double p = mediana(t.proyecto), r = mediana(t.referencia);
    std::printf("F11 on a %d-line purchase invoice, both books (%d local + %d NIIF voucher lines)\n", kLineas, t.lineasLocal, t.lineasNiif);
    veredicto::razon("the posting", p, "bare prepared inserts of the voucher, one transaction", r, 3);
    ui::setDialogs(nullptr);
    return veredicto::estado();
}
