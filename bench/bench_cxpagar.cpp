// The payables' lookups on a large ledger, and F11 on a large supplier application.
//
// 1. With 1,000,000 rows in the payables ledger (small data: 20,000), spread over a thousand suppliers
//    of which the first holds a fifth, BUSCA_ID_DOC_CXPAGAR and SALDO_DOC_CXPAGAR of a debit note of
//    that supplier with 40 rows (the note and the applications that paid it): each under 1 ms and at
//    most twice the reference, a bare indexed sum of the note's rows, measured by turns in the same run
//    on the same connection (each turn the mean of 200 calls of a prepared statement).
// 2. F11 on an application of 200 lines (100 advances against 100 debit notes) through the payables data
//    module (Tfdmcxp::contabilice_aplicapr and the pending posting, both books, commits included)
//    against the bare prepared inserts of the same voucher in one transaction: at most three times.
//
// The ledger rows beyond the documents the benchmark reads are written by the owner as the documents'
// triggers write them (one row per document, an application's row per line), in one block: the
// lookups read the ledger only through its indexes.

#include "comprobante_referencia.h"
#include "medida.h"
#include "veredicto.h"
#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "purchasing/dmcxp.h"
#include "shell/dm.h"
#include "support/location.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using medida::mediana;

bool pequena() { return qEnvironmentVariableIntValue("VELQUOR_BENCH_PEQUENA") > 0; }

constexpr int kLlamadas = 200;
constexpr int kFilasNota = 40;
constexpr int kLineasAplicacion = 200;
const QString kNit = QStringLiteral("860012345");   // the largest supplier: the demo's detergent maker
const QDate kFecha(2026, 12, 1);

// The ledger's bulk: `filas` rows of `proveedores` suppliers (the first a fifth of them), each
// document's own row and, for every fourth, an application's row on it.
void llene_libro(db::Connection &admin, qint64 filas)
{
    admin.execute(QStringLiteral(
                      "execute block (FILAS bigint = ?) as\n"
                      "declare i bigint = 0; declare d integer = 1000000; declare nit varchar(20); declare r integer;\n"
                      "begin\n"
                      "  while (i < FILAS) do begin\n"
                      "    r = mod(i * 7919, 1000);\n"
                      "    nit = iif(mod(i, 5) = 0, '860012345', '9' || lpad(r, 8, '0'));\n"
                      "    insert into MOVIMIENTO_PROVEEDORES (MOPR_CONS, TIDO_COD, MOPR_IDDOC, MOPR_ITEM, MOPR_TIPOREF, MOPR_IDREF,\n"
                      "      TERC_NIT, MOPR_FECHA, MOPR_VALOR, MOPR_ANULADO)\n"
                      "      values (gen_id(GEN_MOVIMIENTO_PROVEEDORES, 1), 51, :d, 0, 51, :d, :nit,\n"
                      "              dateadd(-mod(:i, 1500) day to date '2026-11-30'), 1000 + mod(:i, 997), 'N');\n"
                      "    i = i + 1;\n"
                      "    if (mod(d, 4) = 0 and i < FILAS) then begin\n"
                      "      insert into MOVIMIENTO_PROVEEDORES (MOPR_CONS, TIDO_COD, MOPR_IDDOC, MOPR_ITEM, MOPR_TIPOREF, MOPR_IDREF,\n"
                      "        TERC_NIT, MOPR_FECHA, MOPR_VALOR, MOPR_ANULADO)\n"
                      "        values (gen_id(GEN_MOVIMIENTO_PROVEEDORES, 1), 53, :d, 1, 51, :d, :nit, date '2026-11-30', -500, 'N');\n"
                      "      i = i + 1;\n"
                      "    end\n"
                      "    d = d + 1;\n"
                      "  end\n"
                      "end"),
                  {filas});
    admin.execute(QStringLiteral("set statistics index IX_MOVIMIENTO_PROV_REF"));
}

// A debit note of the largest supplier, registered as the payables module registers it, and the
// applications that paid part of it (one row each in the ledger).
int nota_con_filas(db::Connection &admin)
{
    const int id = admin.selectValue(QStringLiteral("execute procedure CAMBIE_ID_NOTADBPROV")).toInt();
    admin.execute(QStringLiteral("insert into NOTAS_DEBITO_PROVEEDOR (NDPR_ID, TERC_NIT, PREF_PRE, NDPR_NUMERO, NDPR_FECHA, NDPR_MONTO, "
                                 "NDPR_IVAMONTO, NDPR_USUARIO) values (?, ?, 'NDP', '800001', '2025-01-10', 5000000, 950000, 'ADMIN')"),
                  {id, kNit});
    const int apl = admin.selectValue(QStringLiteral("execute procedure CAMBIE_ID_APLIPROV")).toInt();
    admin.execute(QStringLiteral("insert into APLICACION_PROVEDOR (APPR_ID, PREF_PRE, APPR_NUMERO, APPR_FECHA, TERC_NIT) values "
                                 "(?, 'APP', '800001', '2025-02-01', ?)"),
                  {apl, kNit});
    db::Transaction tr(admin);
    db::Statement l(tr, QStringLiteral("insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, "
                                       "APPD_PREFIJO, APPD_NUMERO, APPD_APLICADO) values (?, ?, 51, ?, 'NDP', '800001', 10000)"));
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

// The application of the F11 figure: 100 advances of 10,000 net and 100 debit notes of 10,000 net of
// the supplier, each advance set against one note.
int aplicacion_grande(db::Connection &admin)
{
    db::Transaction tr(admin);
    db::Statement idNota(tr, QStringLiteral("execute procedure CAMBIE_ID_NOTADBPROV"));
    db::Statement idAnticipo(tr, QStringLiteral("execute procedure CAMBIE_ID_ANTIPROV"));
    db::Statement nota(tr, QStringLiteral("insert into NOTAS_DEBITO_PROVEEDOR (NDPR_ID, TERC_NIT, PREF_PRE, NDPR_NUMERO, NDPR_FECHA, "
                                          "NDPR_MONTO, NDPR_USUARIO) values (?, ?, 'NDP', ?, ?, 10000, 'ADMIN')"));
    db::Statement anticipo(tr, QStringLiteral("insert into ANTICIPOS_PROVEEDOR (ANPR_ID, TERC_NIT, PREF_PRE, ANPR_NUMERO, ANPR_FECHA, "
                                              "ANPR_BASE, EGRE_ID, ANPR_USUARIO) values (?, ?, 'ANP', ?, ?, 10000, 1, 'ADMIN')"));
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
    db::Statement idApl(tr, QStringLiteral("execute procedure CAMBIE_ID_APLIPROV"));
    idApl.execute();
    const int apl = idApl.value(0).toInt();
    db::Statement cab(tr, QStringLiteral("insert into APLICACION_PROVEDOR (APPR_ID, PREF_PRE, APPR_NUMERO, APPR_FECHA, APPR_CONC, TERC_NIT) "
                                         "values (?, 'APP', '700001', ?, 'Cruce de anticipos', ?)"));
    cab.bindAll({apl, kFecha, kNit});
    cab.execute();
    db::Statement linea(tr, QStringLiteral("insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, "
                                           "APPD_PREFIJO, APPD_NUMERO, APPD_APLICADO) values (?, ?, ?, ?, ?, '7', 10000)"));
    int item = 0;
    for (const auto &[a, n] : pares) {
        linea.bindAll({apl, ++item, 55, a, QStringLiteral("ANP")});
        linea.execute();
        linea.bindAll({apl, ++item, 51, n, QStringLiteral("NDP")});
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
    admin.execute(QStringLiteral("update INTERFAZ_CXPAGAR set INCP_CONFIRMAR = 'N'"));

    const qint64 filas = pequena() ? 20000 : 1000000;
    const double carga = medida::cronometre([&] { llene_libro(admin, filas); });
    const int nota = nota_con_filas(admin);
    std::printf("payables ledger: %lld rows (%.1f s to write), the note's rows: %d\n",
                admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_PROVEEDORES")).toLongLong(), carga,
                admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_PROVEEDORES where MOPR_TIPOREF = 51 and MOPR_IDREF = ?"), {nota})
                    .toInt());

    // 1. The lookups against the bare sum, by turns.
    const QString desnuda = QStringLiteral("select sum(MOPR_VALOR) from MOVIMIENTO_PROVEEDORES where MOPR_TIPOREF = ? and MOPR_IDREF = ? "
                                           "and MOPR_ANULADO = 'N'");
    std::vector<double> busca, saldo, referencia;
    for (int v = 0; v < vueltas; ++v) {
        referencia.push_back(media(admin, desnuda, {51, nota}));
        busca.push_back(media(admin, QStringLiteral("select * from BUSCA_ID_DOC_CXPAGAR(51, 'NDP', '800001', ?, ?, 0)"), {kNit, kFecha}));
        saldo.push_back(media(admin, QStringLiteral("select * from SALDO_DOC_CXPAGAR(51, ?, ?, 0)"), {nota, kFecha}));
    }
    const double r = mediana(referencia);
    std::printf("lookups of a debit note of the largest supplier, %lld ledger rows\n", filas);
    veredicto::razon("BUSCA_ID_DOC_CXPAGAR", mediana(busca), "bare indexed sum of the note's rows", r, 2);
    veredicto::tiempo("BUSCA_ID_DOC_CXPAGAR, one call", mediana(busca), 1);
    veredicto::razon("SALDO_DOC_CXPAGAR", mediana(saldo), "bare indexed sum of the note's rows", r, 2);
    veredicto::tiempo("SALDO_DOC_CXPAGAR, one call", mediana(saldo), 1);

    // 2. F11 on the application.
    const int apl = aplicacion_grande(admin);
    Tfdm dm;
    Tfdmcnt cnt;
    dm.usuario_actual = QStringLiteral("ADMIN");
    dm.usuario_administrador = true;
    dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
    dm.Velquor.open();
    dm.cargue_configuracion();
    Tfdmcxp cxp;
    const int interfaz = cxp.abre_interfaz(53, QStringLiteral("APP"), true);
    if (interfaz == 0) {
        std::fprintf(stderr, "no interface: %s\n", qPrintable(dialogs.lastText()));
        return 1;
    }
    comprobante_referencia::Turnos t;
    const bool hecho = comprobante_referencia::turnos(admin, vueltas, 53, apl, QStringLiteral("700001"), [&] {
        const int idc = cxp.contabilice_aplicapr(apl, interfaz, kFecha);
        complete_contabilizacion(53, apl, idc);
        return idc;
    }, t);
    if (!hecho) {
        std::fprintf(stderr, "the posting failed: %s\n", qPrintable(dialogs.lastText()));
        return 1;
    }
    std::printf("F11 on a %d-line supplier application, both books (%d local + %d NIIF voucher lines)\n", kLineasAplicacion,
                t.lineasLocal, t.lineasNiif);
    veredicto::razon("the posting", mediana(t.proyecto), "bare prepared inserts of the voucher, one transaction", mediana(t.referencia), 3);
    ui::setDialogs(nullptr);
    return veredicto::estado();
}
