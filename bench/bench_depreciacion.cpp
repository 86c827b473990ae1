// A depreciation run over 5,000 assets, each split over two cost centres, posted to both books.
// Target: the run (the program's save: the id, the header, GRABE_DEPRECIACION computing every asset's
// month in both books, writing the detail and the voucher with its lines, and the commit with its
// balance check) takes at most three times the reference and under 5 s.
//
// The reference, measured by turns with the run in the same process and on the same database: bare
// prepared inserts of what the run writes (the detail rows of both books, the voucher header and
// its local and NIIF lines, as many as the run wrote) in one transaction with its commit. Between
// turns each one's rows are removed (not timed). The summary prints the project's median, the
// reference's median and their ratio. With VELQUOR_BENCH_PEQUENA the run has 500 assets.

#include "veredicto.h"
#include "medida.h"
#include "accounting/depreciacion.h"
#include "accounting/dmcnt.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "support/location.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

// The assets with the demo's depreciation accounts, straight line over 60 months, each split 40 / 60
// over two sub-centres; the voucher type of the runs.
void prepare(db::Connection &admin, int activos)
{
    admin.execute(QStringLiteral("update ACTIVOS_FIJOS set ACFJ_DEP = 'N'"));
    admin.execute(QStringLiteral("update or insert into ACTIVOS_GRUPOS (ACGR_ID, ACGR_NOM, ACGR_MESDEP, ACGR_DEP, ACGR_MESDEPN, ACGR_TIPODEP) "
                                 "values (900, 'BANCO', 60, 'S', 60, 1) matching (ACGR_ID)"));
    admin.execute(QStringLiteral(
                      "execute block (N integer = ?) as declare i integer = 1; declare c varchar(15); begin while (i <= N) do begin "
                      "c = 'BD' || lpad(:i, 6, '0'); "
                      "insert into ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC, ACFJ_FECING, ACGR_ID, ACFJ_VRORIG, ACFJ_RESCATE, ACFJ_CTACONTA, "
                      "ACFJ_CTADEPD, ACFJ_CTADEPC, ACFJ_CTANIIF, ACFJ_CTANIIFD, ACFJ_CTANIIFC) values (:c, 'ACTIVO ' || :c, "
                      "'2026-01-15', 900, 1000000 + :i * 1000, 50000, '152405', '516015', '159215', '152405', '516015', '159215'); "
                      "insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN, ACCE_PORC) "
                      "values (:c, 1, '01', '01', '01', 40); "
                      "insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN, ACCE_PORC) "
                      "values (:c, 2, '01', '01', '02', 60); "
                      "i = i + 1; end end"),
                  {activos});
}

struct Escrito {
    int detalle = 0, local = 0, niif = 0;
};

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    db::useEmbeddedEngine();
    QApplication app(argc, argv);
    ui::RecordingDialogs dialogs;
    ui::setDialogs(&dialogs);

    const bool pequena = qEnvironmentVariableIsSet("VELQUOR_BENCH_PEQUENA");
    const int activos = pequena ? 500 : 5000;
    const int vueltas = pequena ? 2 : 7;

    TestLocation loc;
    db::Connection admin(QStringLiteral("setup"));
    admin.params().database = loc.companyPath();
    admin.params().user = QStringLiteral("SYSDBA");
    admin.open();
    prepare(admin, activos);

    Tfdm dm;
    Tfdmcnt cnt;
    dm.usuario_actual = QStringLiteral("ADMIN");
    dm.usuario_administrador = true;
    dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
    dm.Velquor.open();
    dm.cargue_configuracion();

    depreciacion::Encabezado e;
    e.fecha = QStringLiteral("20261231");
    e.tipo = QStringLiteral("AF");
    e.prefijo = QStringLiteral("0000");
    e.concepto = QStringLiteral("Depreciación diciembre");

    std::vector<double> proyecto, referencia;
    Escrito escrito;
    int fallas = 0;
    for (int v = 0; v < vueltas; ++v) {
        const auto run = [&]() -> double {
            depreciacion::Resultado r;
            const double t = cronometre([&] {
                try {
                    r = depreciacion::grabe(e, {});
                } catch (const std::exception &error) {
                    std::fprintf(stderr, "the run failed: %s\n", error.what());
                    ++fallas;
                }
            });
            escrito.detalle = admin.selectValue(QStringLiteral("select count(*) from DEPRECIACION_DETALLE where DEPR_ID = ?"), {r.id}).toInt();
            escrito.local = admin.selectValue(QStringLiteral("select count(*) from COMPROBANTE_DETALLE where ENCO_CONSEC = ?"), {r.comprobante}).toInt();
            escrito.niif =
                admin.selectValue(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = ?"), {r.comprobante}).toInt();
            if (r.id)
                admin.execute(QStringLiteral("delete from DEPRECIACION where DEPR_ID = ?"), {r.id});
            return t;
        };
        // The same rows written bare by the owner, in one transaction.
        const auto bare = [&]() -> double {
            const int id = 990000 + v, consec = 990000 + v;
            const double t = cronometre([&] {
                db::Transaction tr(admin);
                db::Statement h(tr, QStringLiteral("insert into DEPRECIACION (DEPR_ID, DEPR_FECHA, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                                   "DEPR_CONC, ENCO_CONSEC, DEPR_CLASE) values (?, '20261231', 'AF', '0000', ?, 'Bare', null, 'D')"));
                h.bindAll({id, QStringLiteral("9%1").arg(v, 5, 10, QLatin1Char('0'))});
                h.execute();
                db::Statement d(tr, QStringLiteral("insert into DEPRECIACION_DETALLE (DEPR_ID, ACFJ_COD, DEDE_NIIF, DEDE_PERIODO, DEDE_BASE, "
                                                   "DEDE_VALOR, DEDE_UNIDADES) values (?, ?, ?, '202612', ?, ?, 0)"));
                const db::Decimal base = *db::Decimal::parse(QStringLiteral("1000000")), cuota = *db::Decimal::parse(QStringLiteral("16666.67"));
                for (int i = 0; i < escrito.detalle; ++i) {
                    d.bindAll({id, QStringLiteral("BD%1").arg(i / 2 + 1, 6, 10, QLatin1Char('0')), i % 2 ? QStringLiteral("S") : QStringLiteral("N"),
                               QVariant::fromValue(base), QVariant::fromValue(cuota)});
                    d.execute();
                }
                db::Statement c(tr, QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                                   "ENCO_FECHA, ENCO_CONCEPTO, ENCO_TIPOREF, ENCO_IDREF) values (?, 'AF', '0000', ?, '20261231', 'Bare', ?, ?)"));
                c.bindAll({consec, QStringLiteral("9%1").arg(v, 5, 10, QLatin1Char('0')), depreciacion::kTipoDepreciacion, id});
                c.execute();
                const db::Decimal parte = *db::Decimal::parse(QStringLiteral("6666.67"));
                for (const QString &tabla : {QStringLiteral("COMPROBANTE_DETALLE"), QStringLiteral("COMPROBANTE_DETALLE_NIIF")}) {
                    db::Statement l(tr, QStringLiteral("insert into %1 (ENCO_CONSEC, CODE_ITEM, CUEN_COD, PROY_COD, CENT_COD, SUBC_COD, "
                                                       "CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO, ARTI_COD) values (?, ?, ?, '01', '01', ?, 'Bare', ?, ?, ?)")
                                           .arg(tabla));
                    const int n = tabla.endsWith(QLatin1String("NIIF")) ? escrito.niif : escrito.local;
                    for (int i = 1; i <= n; ++i) {
                        const bool debito = i % 2;
                        l.bindAll({consec, i, debito ? QStringLiteral("516015") : QStringLiteral("159215"),
                                   (i - 1) / 2 % 2 ? QStringLiteral("02") : QStringLiteral("01"),
                                   QVariant::fromValue(debito ? parte : db::Decimal()), QVariant::fromValue(debito ? db::Decimal() : parte),
                                   QStringLiteral("BD%1").arg((i - 1) / 4 + 1, 6, 10, QLatin1Char('0'))});
                        l.execute();
                    }
                }
                tr.commit();
            });
            admin.execute(QStringLiteral("execute procedure ANULE_CONTABILIZACION ?, ?"), {depreciacion::kTipoDepreciacion, id});
            admin.execute(QStringLiteral("delete from DEPRECIACION where DEPR_ID = ?"), {id});
            return t;
        };
        // The run goes first in the first turn: the reference needs its counts.
        const std::vector<double> t = v == 0 ? std::vector<double>{run(), bare()} : medida::turno(v, {run, bare});
        std::printf("  turn %d: run %.0f ms, bare %.0f ms\n", v + 1, t[0] * 1e3, t[1] * 1e3);
        proyecto.push_back(t[0] * 1e3);
        referencia.push_back(t[1] * 1e3);
    }
    if (fallas) {
        std::fprintf(stderr, "ERROR OCCURRED: %d runs failed\n", fallas);
        return 1;
    }
    const double p = mediana(proyecto), r = mediana(referencia);
    std::printf("depreciation run of %d assets over two centres each, both books: %d detail rows, %d local + %d NIIF voucher lines\n",
                activos, escrito.detalle, escrito.local, escrito.niif);
    const std::string ref = "bare prepared inserts of the same rows, one transaction";
    veredicto::razon("the depreciation run", p, ref, r, 3);
    veredicto::tiempo("the depreciation run, against its time", p, 5000, ref, r);
    ui::setDialogs(nullptr);
    return veredicto::estado();
}
