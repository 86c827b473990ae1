// The cash receipts' figures on a large receivable ledger.
//
// 1. With 100,000 customers and 1,000,000 receivable rows (small data: 2,000 and 20,000), the largest
//    customer holding a fiftieth of them: SALDO_CLIENTE of that customer at a date against the bare
//    indexed sum of its ledger rows before that date, measured by turns in the same run on the same
//    connection (each turn the mean of 50 calls of a prepared statement): at most twice.
// 2. A receipt that paid 500 documents of that customer with ten payment lines and five crossings:
//    opening its consultation (Tfconsrecicaja made from its slot, shown, its paid documents, payment
//    lines and crossings read and laid out, then closed) against the bare prepared fetch of its header
//    and its three line sets: at most twice.
//
// The ledger rows are written by the owner as the documents' triggers write them (one row per invoice,
// every third invoice with a payment row), in one block; the receipt is written through its tables, so
// that its rows are its triggers'.

#include "medida.h"
#include "veredicto.h"
#include "accounting/dmcnt.h"
#include "items/dmart.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "receivables/dmcar.h"
#include "receivables/dmcja.h"
#include "receivables/recibos/consrecicaja.h"
#include "receivables/recibos/pantallas_recibos.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "support/location.h"

#include <QApplication>
#include <QPointer>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using medida::mediana;
using reloj = std::chrono::steady_clock;

bool pequena() { return qEnvironmentVariableIntValue("VELQUOR_BENCH_PEQUENA") > 0; }

constexpr int kLlamadas = 50;
constexpr int kDocumentos = 500;
const QString kNit = QStringLiteral("860345678");   // the largest customer: the demo's clinic
const QDate kFecha(2026, 12, 1);

// The ledger's bulk: `filas` rows of `clientes` customers (the first a fiftieth of the rows), each an
// invoice's own row and, for every third, a receipt's payment of half of it.
void llene_cartera(db::Connection &admin, qint64 filas, int clientes)
{
    admin.execute(QStringLiteral(
                      "execute block (FILAS bigint = ?, CLIENTES integer = ?) as\n"
                      "declare i bigint = 0; declare d integer = 2000000; declare nit varchar(20); declare f date;\n"
                      "begin\n"
                      "  while (i < FILAS) do begin\n"
                      "    nit = iif(mod(i, 50) = 0, '860345678', '7' || lpad(mod(i * 7919, CLIENTES), 8, '0'));\n"
                      "    f = dateadd(-mod(i, 1500) day to date '2026-11-30');\n"
                      "    insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF, MVCL_FECHA,\n"
                      "      MVCL_VALOR, MVCL_ANULADO, TIMO_COD) values (:nit, 31, :d, 31, :d, :f, 10000 + mod(:i, 997), 'N', 0);\n"
                      "    i = i + 1;\n"
                      "    if (mod(d, 3) = 0 and i < FILAS) then begin\n"
                      "      insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF, MVCL_FECHA,\n"
                      "        MVCL_VALOR, MVCL_ANULADO, TIMO_COD) values (:nit, 61, :d, 31, :d, dateadd(10 day to :f), -5000, 'N', 0);\n"
                      "      i = i + 1;\n"
                      "    end\n"
                      "    d = d + 1;\n"
                      "  end\n"
                      "end"),
                  {filas, clientes});
    admin.execute(QStringLiteral("set statistics index IX_MOVCLI_TERCERO"));
}

// The receipt of the second figure: 500 paid invoices of the ledger's largest customer, ten payment
// lines, five crossings of the demo's purchase invoice.
int recibo_grande(db::Connection &admin)
{
    const int id = admin.selectValue(QStringLiteral("execute procedure CAMBIE_ID_RECICAJA")).toInt();
    const int compra = admin.selectValue(QStringLiteral("select min(FACO_ID) from FACTURAS_COMPRA where FACO_ANULADO = 'N'")).toInt();
    db::Transaction tr(admin);
    db::Statement cab(tr, QStringLiteral("insert into RECIBOS_CAJA (RECA_ID, CAJA_ID, PREF_PRE, RECA_NUMERO, RECA_FECHA, RECA_CONC, "
                                         "RECA_MONTO, TERC_NIT, RECA_NOMTERC, RECA_USUARIO) values (?, 1, 'RC01', '600001', ?, "
                                         "'Recibo de quinientas facturas', 2500000, ?, 'CLINICA', 'ADMIN')"));
    cab.bindAll({id, kFecha, kNit});
    cab.execute();
    db::Statement linea(tr, QStringLiteral("insert into RECIBOS_CAJA_DETALLE (RECA_ID, RCDE_ITEM, RCDE_TIPODOC, RCDE_IDDOC, RCDE_PREFIJO, "
                                           "RCDE_NUMERO, RCDE_ABONO) values (?, ?, 41, ?, 'ND', ?, 5000)"));
    for (int i = 1; i <= kDocumentos; ++i) {
        linea.bindAll({id, i, 2000000 + i * 50, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))});
        linea.execute();
    }
    db::Statement pago(tr, QStringLiteral("insert into RECIBOS_CAJA_PAGO (RECA_ID, RCPA_ITEM, FOPA_ID, RCPA_BANCO, RCPA_CUENTA, "
                                          "RCPA_NUMERO, RCPA_FECHA, RCPA_MONTO) values (?, ?, 2, '07', '1234567890', ?, ?, 250000)"));
    for (int i = 1; i <= 10; ++i) {
        pago.bindAll({id, i, QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0')), kFecha});
        pago.execute();
    }
    db::Statement cruce(tr, QStringLiteral("insert into RECIBOS_CAJA_CRUCEC (RECA_ID, RCCR_ITEM, RCCR_TIPODOC, RCCR_IDDOC, RCCR_PREFIJO, "
                                           "RCCR_NUMERO, RCCR_ABONO) values (?, ?, 21, ?, 'FCP', '000001', 1000)"));
    for (int i = 1; i <= 5; ++i) {
        cruce.bindAll({id, i, compra});
        cruce.execute();
    }
    tr.commit();
    return id;
}

double media(db::Connection &conn, const QString &sql, const QVariantList &params)
{
    return medida::media_consulta(conn, sql, params, kLlamadas);
}

// The bare fetch of a receipt: its header and its three line sets, prepared, every row read.
double fetch_desnudo(db::Connection &conn, int id)
{
    const auto t0 = reloj::now();
    db::Transaction tr(conn);
    for (const char *sql : {"SELECT * FROM RECIBOS_CAJA WHERE RECA_ID = ?", "SELECT * FROM RECIBOS_CAJA_DETALLE WHERE RECA_ID = ? ORDER BY RCDE_ITEM",
                            "SELECT * FROM RECIBOS_CAJA_PAGO WHERE RECA_ID = ? ORDER BY RCPA_ITEM",
                            "SELECT * FROM RECIBOS_CAJA_CRUCEC WHERE RECA_ID = ? ORDER BY RCCR_ITEM"}) {
        db::Statement s(tr, QString::fromLatin1(sql));
        s.bindAll({id});
        s.execute();
        while (s.fetch()) {
        }
    }
    tr.commit();
    return std::chrono::duration<double, std::milli>(reloj::now() - t0).count();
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

    const qint64 filas = pequena() ? 20000 : 1000000;
    const int clientes = pequena() ? 2000 : 100000;
    const double carga = medida::cronometre([&] { llene_cartera(admin, filas, clientes); });
    std::printf("receivable ledger: %lld rows of %d customers (%.1f s to write), the largest customer's: %d\n",
                admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_CLIENTES")).toLongLong(), clientes, carga,
                admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_CLIENTES where TERC_NIT = ?"), {kNit}).toInt());

    // 1. The customer's balance against the bare sum, by turns.
    const QString desnuda = QStringLiteral("select sum(MVCL_VALOR) from MOVIMIENTO_CLIENTES where TERC_NIT = ? and MVCL_FECHA < ? "
                                           "and coalesce(MVCL_ANULADO, 'N') = 'N'");
    std::vector<double> saldo, referencia;
    for (int v = 0; v < vueltas; ++v) {
        if (v % 2) {
            saldo.push_back(media(admin, QStringLiteral("select SALDO from SALDO_CLIENTE(?, ?, 0)"), {kNit, kFecha}));
            referencia.push_back(media(admin, desnuda, {kNit, kFecha}));
        } else {
            referencia.push_back(media(admin, desnuda, {kNit, kFecha}));
            saldo.push_back(media(admin, QStringLiteral("select SALDO from SALDO_CLIENTE(?, ?, 0)"), {kNit, kFecha}));
        }
    }
    std::printf("the largest customer's balance, %lld ledger rows\n", filas);
    veredicto::razon("SALDO_CLIENTE", mediana(saldo), "bare indexed sum of the customer's rows", mediana(referencia), 2);

    // 2. Opening the receipt of 500 paid documents.
    const int id = recibo_grande(admin);
    Tfdm dm;
    dm.usuario_actual = QStringLiteral("ADMIN");
    dm.usuario_administrador = true;
    dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
    dm.Velquor.open();
    dm.cargue_configuracion();
    TfdmArt art;
    Tfdmcnt cnt;
    Tfdmcja cja;
    Tfdmter ter;
    Tfdmcar car;
    registrar_pantallas_recibos();
    // The receipt's consultation as the customer's movements open it: its id in the slot, the screen
    // made and shown, until it stands ready with its three line sets read; then closed.
    int pagados = 0;
    auto abra = [&] {
        cja.id_recibo_caja = QString::number(id);
        QPointer<Tfconsrecicaja> w =
            qobject_cast<Tfconsrecicaja *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfconsrecicaja"), nullptr));
        if (!w)
            return;
        w->show();
        QApplication::processEvents();
        pagados = w->CDetalle && w->CDetalle->isActive() ? w->CDetalle->recordCount() : 0;
        delete w.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    abra();
    if (pagados != kDocumentos) {
        std::fprintf(stderr, "the receipt's consultation holds %d paid documents: %s\n", pagados,
                     dialogs.lastText().toStdString().c_str());
        return 1;
    }
    std::vector<double> propio, bruto;
    for (int v = 0; v < vueltas; ++v) {
        if (v % 2) {
            propio.push_back(medida::cronometre(abra) * 1000);
            bruto.push_back(fetch_desnudo(dm.Velquor, id));
        } else {
            bruto.push_back(fetch_desnudo(dm.Velquor, id));
            propio.push_back(medida::cronometre(abra) * 1000);
        }
    }
    std::printf("opening a receipt of %d paid documents, 10 payment lines and 5 crossings\n", kDocumentos);
    veredicto::razon("the receipt's consultation opened, its three line sets read", mediana(propio), "bare prepared fetch of the four sets",
                     mediana(bruto), 2);
    ui::setDialogs(nullptr);
    return veredicto::estado();
}
