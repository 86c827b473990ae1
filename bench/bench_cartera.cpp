// The receivable lookups on a large ledger, and F11 on a large customer application.
//
// 1. With 1,000,000 rows in the receivable ledger (small data: 20,000) spread over 100,000 customers
//    (small: 2,000) of which the first holds a fifth, BUSCA_ID_DOC_CARTERA and SALDO_DOC_CARTERA of a
//    debit note of that customer with 40 rows (the note and the applications that paid part of it):
//    each under 1 ms and at most twice the reference, a bare indexed sum of the note's rows, measured by
//    turns in the same run on the same connection (each turn the mean of 200 calls of a prepared
//    statement).
// 2. F11 on an application of 200 lines (100 advances against 100 debit notes) through the receivables
//    data module (Tfdmcar::contabilice_aplica and the pending posting, both books, commits included)
//    against the bare prepared inserts of the same voucher in one transaction: at most three times.
//
// The ledger rows beyond the documents the benchmark reads are written by the owner as the documents'
// triggers write them (one row per document, an application's row per line), in one block.

#include "comprobante_referencia.h"
#include "medida.h"
#include "veredicto.h"
#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "receivables/dmcar.h"
#include "shell/dm.h"
#include "support/location.h"

#include <QApplication>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

using medida::mediana;

bool pequena() { return qEnvironmentVariableIntValue("VELQUOR_BENCH_PEQUENA") > 0; }

constexpr int kLlamadas = 200;
constexpr int kFilasNota = 40;
constexpr int kLineasAplicacion = 200;
const QString kNit = QStringLiteral("860345678");   // the largest customer: the demo's clinic
const QDate kFecha(2026, 12, 1);

// The ledger's bulk: `filas` rows of `clientes` customers (the first a fifth of them), each debit
// note's own row with its number and, for every fourth, an application's row on it.
void llene_libro(db::Connection &admin, qint64 filas, int clientes)
{
    admin.execute(QStringLiteral(
                      "execute block (FILAS bigint = ?, CLIENTES integer = ?) as\n"
                      "declare i bigint = 0; declare d integer = 1000000; declare nit varchar(20); declare r integer;\n"
                      "begin\n"
                      "  while (i < FILAS) do begin\n"
                      "    r = mod(i * 7919, CLIENTES);\n"
                      "    nit = iif(mod(i, 5) = 0, '860345678', '9' || lpad(r, 8, '0'));\n"
                      "    insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_ITEM, MVCL_TIPOREF, MVCL_IDREF,\n"
                      "      MVCL_FECHA, MVCL_VENCE, MVCL_VALOR, MVCL_ANULADO, MVCL_PREFIJO, MVCL_NUMERO)\n"
                      "      values (:nit, 41, :d, 0, 41, :d, dateadd(-mod(:i, 1500) day to date '2026-11-30'),\n"
                      "              date '2026-12-30', 1000 + mod(:i, 997), 'N', 'NDC', lpad(mod(:d, 999983), 6, '0'));\n"
                      "    i = i + 1;\n"
                      "    if (mod(d, 4) = 0 and i < FILAS) then begin\n"
                      "      insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_ITEM, MVCL_TIPOREF, MVCL_IDREF,\n"
                      "        MVCL_FECHA, MVCL_VALOR, MVCL_ANULADO, MVCL_PREFIJO, MVCL_NUMERO)\n"
                      "        values (:nit, 43, :d, 1, 41, :d, date '2026-11-30', -500, 'N', 'APC', '000001');\n"
                      "      i = i + 1;\n"
                      "    end\n"
                      "    d = d + 1;\n"
                      "  end\n"
                      "end"),
                  {filas, clientes});
    for (const char *indice : {"IX_MOVCLI_REFERENCIA", "IX_MOVCLI_DOCUMENTO", "IX_MOVCLI_TERCERO", "IX_MOVCLI_NUMERO"})
        admin.execute(QStringLiteral("set statistics index %1").arg(QLatin1String(indice)));
}

// A debit note of the largest customer, registered as the receivables module registers it, and the
// application that paid part of it (one ledger row per line).
int nota_con_filas(db::Connection &admin)
{
    const int id = admin.selectValue(QStringLiteral("execute procedure CAMBIE_ID_NOTADBCLIE")).toInt();
    admin.execute(QStringLiteral("insert into NOTAS_DEBITO_CLIENTES (NDCL_ID, TERC_NIT, PREF_PRE, NDCL_NUMERO, NDCL_FECHA, NDCL_MONTO, "
                                 "NDCL_IVAMONTO, NDCL_USUARIO) values (?, ?, 'NDC', '800001', '2025-01-10', 5000000, 950000, 'ADMIN')"),
                  {id, kNit});
    const int apl = admin.selectValue(QStringLiteral("execute procedure CAMBIE_ID_APLICLIE")).toInt();
    admin.execute(QStringLiteral("insert into APLICACION_CLIENTE (APCL_ID, PREF_PRE, APCL_NUMERO, APCL_FECHA, TERC_NIT) values "
                                 "(?, 'APC', '800001', '2025-02-01', ?)"),
                  {apl, kNit});
    db::Transaction tr(admin);
    db::Statement l(tr, QStringLiteral("insert into APLICACION_CLIENTE_DETALLE (APCL_ID, ACDE_ITEM, ACDE_TIPODOC, ACDE_IDDOC, "
                                       "ACDE_PREFIJO, ACDE_NUMERO, ACDE_APLICADO) values (?, ?, 41, ?, 'NDC', '800001', 10000)"));
    for (int i = 1; i < kFilasNota; ++i) {
        l.bindAll({apl, i, id});
        l.execute();
    }
    tr.commit();
    return id;
}

double media(db::Connection &conn, const QString &sql, const QVariantList &params)
{
    return medida::media_consulta(conn, sql, params, kLlamadas);
}

// The application of the F11 figure: 100 advances of 10,000 and 100 debit notes of 10,000 of the
// customer, each advance set against one note.
int aplicacion_grande(db::Connection &admin)
{
    db::Transaction tr(admin);
    db::Statement idNota(tr, QStringLiteral("execute procedure CAMBIE_ID_NOTADBCLIE"));
    db::Statement idAnticipo(tr, QStringLiteral("execute procedure CAMBIE_ID_ANTICLIE"));
    db::Statement nota(tr, QStringLiteral("insert into NOTAS_DEBITO_CLIENTES (NDCL_ID, TERC_NIT, PREF_PRE, NDCL_NUMERO, NDCL_FECHA, "
                                          "NDCL_MONTO, NDCL_USUARIO) values (?, ?, 'NDC', ?, ?, 10000, 'ADMIN')"));
    db::Statement anticipo(tr, QStringLiteral("insert into ANTICIPOS_CLIENTE (ANCL_ID, TERC_NIT, PREF_PRE, ANCL_NUMERO, ANCL_FECHA, "
                                              "ANCL_BASE, RECA_ID, ANCL_USUARIO) values (?, ?, 'ANC', ?, ?, 10000, 0, 'ADMIN')"));
    std::vector<std::pair<int, int>> pares;
    for (int i = 0; i < kLineasAplicacion / 2; ++i) {
        idNota.execute();
        const int n = idNota.value(0).toInt();
        idAnticipo.execute();
        const int a = idAnticipo.value(0).toInt();
        const QString numero = QStringLiteral("7%1").arg(i, 5, 10, QLatin1Char('0'));
        nota.bindAll({n, kNit, numero, kFecha});
        nota.execute();
        anticipo.bindAll({a, kNit, numero, kFecha});
        anticipo.execute();
        pares.emplace_back(a, n);
    }
    db::Statement idApl(tr, QStringLiteral("execute procedure CAMBIE_ID_APLICLIE"));
    idApl.execute();
    const int apl = idApl.value(0).toInt();
    db::Statement cab(tr, QStringLiteral("insert into APLICACION_CLIENTE (APCL_ID, PREF_PRE, APCL_NUMERO, APCL_FECHA, APCL_CONCEPTO, "
                                         "TERC_NIT) values (?, 'APC', '700001', ?, 'Cruce de anticipos', ?)"));
    cab.bindAll({apl, kFecha, kNit});
    cab.execute();
    db::Statement linea(tr, QStringLiteral("insert into APLICACION_CLIENTE_DETALLE (APCL_ID, ACDE_ITEM, ACDE_TIPODOC, ACDE_IDDOC, "
                                           "ACDE_PREFIJO, ACDE_NUMERO, ACDE_APLICADO) values (?, ?, ?, ?, ?, '7', 10000)"));
    int item = 0;
    for (const auto &[a, n] : pares) {
        linea.bindAll({apl, ++item, 45, a, QStringLiteral("ANC")});
        linea.execute();
        linea.bindAll({apl, ++item, 41, n, QStringLiteral("NDC")});
        linea.execute();
    }
    tr.commit();
    return apl;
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
    admin.execute(QStringLiteral("update INTERFAZ_CARTERA set INCA_CONFIRMAR = 'N'"));

    const qint64 filas = pequena() ? 20000 : 1000000;
    const int clientes = pequena() ? 2000 : 100000;
    const double carga = medida::cronometre([&] { llene_libro(admin, filas, clientes); });
    const int nota = nota_con_filas(admin);
    std::printf("receivable ledger: %lld rows of %d customers (%.1f s to write), the note's rows: %d\n",
                admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_CLIENTES")).toLongLong(), clientes, carga,
                admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_CLIENTES where MVCL_TIPOREF = 41 and MVCL_IDREF = ?"), {nota})
                    .toInt());

    // 1. The lookups against the bare sum, by turns.
    const QString desnuda = QStringLiteral("select sum(MVCL_VALOR) from MOVIMIENTO_CLIENTES where MVCL_TIPOREF = ? and MVCL_IDREF = ? "
                                           "and MVCL_ANULADO = 'N'");
    std::vector<double> busca, saldo, referencia;
    for (int v = 0; v < vueltas; ++v) {
        referencia.push_back(media(admin, desnuda, {41, nota}));
        busca.push_back(media(admin, QStringLiteral("select * from BUSCA_ID_DOC_CARTERA(41, 'NDC', '800001', ?, ?, 0)"), {kNit, kFecha}));
        saldo.push_back(media(admin, QStringLiteral("select * from SALDO_DOC_CARTERA(41, ?, ?, 0)"), {nota, kFecha}));
    }
    const double r = mediana(referencia);
    std::printf("lookups of a debit note of the largest customer, %lld ledger rows\n", filas);
    veredicto::razon("BUSCA_ID_DOC_CARTERA", mediana(busca), "bare indexed sum of the note's rows", r, 2);
    veredicto::tiempo("BUSCA_ID_DOC_CARTERA, one call", mediana(busca), 1);
    veredicto::razon("SALDO_DOC_CARTERA", mediana(saldo), "bare indexed sum of the note's rows", r, 2);
    veredicto::tiempo("SALDO_DOC_CARTERA, one call", mediana(saldo), 1);

    // 2. F11 on the application.
    const int apl = aplicacion_grande(admin);
    Tfdm dm;
    Tfdmcnt cnt;
    dm.usuario_actual = QStringLiteral("ADMIN");
    dm.usuario_administrador = true;
    dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
    dm.Velquor.open();
    dm.cargue_configuracion();
    instale_contabilidad_caja();
    Tfdmcar car;
    const int interfaz = car.abre_interfaz(43, QStringLiteral("APC"), true);
    if (interfaz == 0) {
        std::fprintf(stderr, "no interface: %s\n", qPrintable(dialogs.lastText()));
        return 1;
    }
    comprobante_referencia::Turnos t;
    const bool hecho = comprobante_referencia::turnos(admin, vueltas, 43, apl, QStringLiteral("700001"), [&] {
        const int idc = car.contabilice_aplica(apl, interfaz, kFecha);
        complete_contabilizacion(43, apl, idc);
        return idc;
    }, t);
    if (!hecho) {
        std::fprintf(stderr, "the posting failed: %s\n", qPrintable(dialogs.lastText()));
        return 1;
    }
    std::printf("F11 on a %d-line customer application, both books (%d local + %d NIIF voucher lines)\n", kLineasAplicacion,
                t.lineasLocal, t.lineasNiif);
    veredicto::razon("the posting", mediana(t.proyecto), "bare prepared inserts of the voucher, one transaction", mediana(t.referencia), 3);
    ui::setDialogs(nullptr);
    return veredicto::estado();
}
