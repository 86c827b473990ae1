// Posting a stock document of 500 lines to both books, against the raw cost of writing its voucher.
// Target: the posting (contabilice_documento and the pending posting that writes the voucher, both
// books, each in its transactions, commits included) takes at most three times the reference.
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
#include "shell/dm.h"
#include "support/location.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kLineas = 500;
constexpr int kVueltas = 15;

void prepare(db::Connection &admin)
{
    // 500 items of the demo's first family and one entry holding a line of each in the stock ledger.
    admin.execute(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= 500) do begin "
        "insert into ARTICULO (ARTI_COD, FAIN_COD, ARTI_EXIST) select 'BC' || lpad(:i, 5, '0'), FAIN_COD, ARTI_EXIST "
        "from ARTICULO where ARTI_COD = '100101'; i = i + 1; end end"));
    admin.execute(QStringLiteral("recreate table PRUEBA_DOCUMENTO (ID integer not null primary key, PREFIJO varchar(4), "
                                 "NUMERO varchar(8), FECHA date, NIT varchar(20), IVA numeric(15,2) default 0)"));
    admin.runScript(QStringLiteral(
        "set term ^ ;\n"
        "create or alter procedure CONTABIL_BANCO (IDDOC integer, IDINTER integer)\n"
        "returns (ERROR integer, VER char(1), IDC integer) as\n"
        "declare PREF varchar(4); declare NUM varchar(8); declare F date; declare NIT varchar(20); declare IVA numeric(15,2);\n"
        "begin\n"
        "  select PREFIJO, NUMERO, FECHA, NIT, IVA from PRUEBA_DOCUMENTO where ID = :IDDOC into :PREF, :NUM, :F, :NIT, :IVA;\n"
        "  select ERROR, VER, IDC_SALIDA from CONTABILICE_INVENTARIO(11, :IDDOC, :IDINTER, 'N', 0, :PREF, :NUM, :F, :NIT,\n"
        "    'Entrada', :IVA, 0) into :ERROR, :VER, :IDC;\n"
        "  suspend;\n"
        "end^\n"
        "create or alter procedure CONTABIL_BANCO_NIIF (IDDOC integer, IDINTER integer, IDC integer)\n"
        "returns (ERROR integer, VER char(1), IDC_SALIDA integer) as\n"
        "declare PREF varchar(4); declare NUM varchar(8); declare F date; declare NIT varchar(20); declare IVA numeric(15,2);\n"
        "begin\n"
        "  select PREFIJO, NUMERO, FECHA, NIT, IVA from PRUEBA_DOCUMENTO where ID = :IDDOC into :PREF, :NUM, :F, :NIT, :IVA;\n"
        "  select ERROR, VER, IDC_SALIDA from CONTABILICE_INVENTARIO(11, :IDDOC, :IDINTER, 'S', :IDC, :PREF, :NUM, :F, :NIT,\n"
        "    'Entrada', :IVA, 0) into :ERROR, :VER, :IDC_SALIDA;\n"
        "  suspend;\n"
        "end^\n"
        "set term ; ^\n"));
    for (const char *p : {"CONTABIL_BANCO", "CONTABIL_BANCO_NIIF"}) {
        admin.execute(QStringLiteral("grant execute on procedure %1 to role VELQUOR_USUARIO").arg(QLatin1String(p)));
        admin.execute(QStringLiteral("grant select on PRUEBA_DOCUMENTO to procedure %1").arg(QLatin1String(p)));
        // The posting procedure is closed to users: as for the documents' own posting procedures, only
        // the procedure that calls it may run it.
        admin.execute(QStringLiteral("grant execute on procedure CONTABILICE_INVENTARIO to procedure %1").arg(QLatin1String(p)));
    }
    admin.execute(QStringLiteral("insert into PRUEBA_DOCUMENTO values (900001, '0000', '000001', '2026-12-01', '890900608', 0)"));
    db::Transaction tr(admin);
    db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO 11, 900001, ?, ?, '01', '', null, '890900608', "
                                       "'2026-12-01', 3, ?, ?, 'C'"));
    for (int i = 1; i <= kLineas; ++i) {
        const db::Decimal costo = *db::Decimal::parse(QString::number(1000 + i));
        s.bindAll({i, QStringLiteral("BC%1").arg(i, 5, 10, QLatin1Char('0')), QVariant::fromValue(costo), QVariant::fromValue(costo)});
        s.execute();
    }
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

    TestLocation loc;
    db::Connection admin(QStringLiteral("setup"));
    admin.params().database = loc.companyPath();
    admin.params().user = QStringLiteral("SYSDBA");
    admin.open();
    prepare(admin);

    Tfdm dm;
    Tfdmcnt cnt;
    dm.usuario_actual = QStringLiteral("ADMIN");
    dm.usuario_administrador = true;
    dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
    dm.Velquor.open();
    dm.cargue_configuracion();

    std::printf("ledger rows of the entry: %d\n",
                admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = 900001"))
                    .toInt());
    const DocumentoContable documento{11, "CONTABIL_BANCO", true};
    std::vector<double> proyecto, referencia;
    int lineasLocal = 0, lineasNiif = 0;
    using reloj = std::chrono::steady_clock;
    for (int v = 0; v < kVueltas; ++v) {
        // The posting.
        auto t0 = reloj::now();
        const int idc = contabilice_documento(documento, 900001, 2, QDate(2026, 12, 1));
        complete_contabilizacion(11, 900001, idc);
        auto t1 = reloj::now();
        if (idc == 0) {
            std::fprintf(stderr, "the posting failed: %s\n", qPrintable(dialogs.lastText()));
            return 1;
        }
        proyecto.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        lineasLocal = admin.selectValue(QStringLiteral("select count(*) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on "
                                                       "e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 11 and e.ENCO_IDREF = 900001"))
                          .toInt();
        lineasNiif = admin.selectValue(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF d join COMPROBANTE_ENCABEZADO e on "
                                                      "e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 11 and e.ENCO_IDREF = 900001"))
                         .toInt();
        admin.execute(QStringLiteral("execute procedure ANULE_CONTABILIZACION 11, 900001"));

        // The reference: the same voucher written bare.
        t0 = reloj::now();
        comprobante_referencia::escriba(admin, v, 11, 900001, QStringLiteral("000001"), lineasLocal, lineasNiif);
        t1 = reloj::now();
        referencia.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        comprobante_referencia::borre(admin, v);
    }
    const double p = mediana(proyecto), r = mediana(referencia);
    std::printf("posting of a %d-line entry to both books (%d local + %d NIIF voucher lines)\n", kLineas, lineasLocal, lineasNiif);
    veredicto::razon("the posting", p, "bare prepared inserts of the voucher, one transaction", r, 3);
    ui::setDialogs(nullptr);
    return veredicto::estado();
}
