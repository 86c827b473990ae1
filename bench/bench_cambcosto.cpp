// A cost change of the large company's busiest item (the most ledger rows), dated a year back, against
// reading that item's rows since the date through the item index.
//
// Measured by turns in one run (medida::turno), each step first equally often:
// - the project: the change saved as the cost change screen's F2 runs it, from the screen's header
//   record set through the document steps (the id, the write in one transaction, in which the database
//   writes the revaluation row and holds the item; the valuation of the item from the change's month
//   after the commit, which reads its rows since and writes the closings of the months since; the
//   posting of both books and the voucher), without the print screen; commits included;
// - the reference: the item's ledger rows from the change's date on, read whole through the item index
//   (the columns a valuation needs), in one read-only transaction.
// Target: the project at most 2.5 times the reference.
//
// Every change a turn writes is deleted after it (its ledger row and voucher with it, the item valued
// back), outside the time, so the company ends as it started. VELQUOR_BENCH_PEQUENA: the small company,
// two turns.

#include "empresa_grande.h"
#include "medida.h"
#include "veredicto.h"

#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "documents/definicion.h"
#include "documents/grabacion.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/engine.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "stock/cambcosto.h"
#include "stock/dminv.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <QVariant>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kVueltas = 7;

// The steps of the cost change screen's F2, less the screen's own: the interface given (the screen
// asks for it), no print screen.
class PasosCambioBanco : public documentos::PasosGrabacion {
public:
    PasosCambioBanco(db::ClientDataSet *cab, int interfaz) : documentos::PasosGrabacion(cambcosto::definicion(), cab), interfaz_(interfaz)
    {
    }
    int interfaz() override { return interfaz_; }
    void imprima(int) override {}

private:
    int interfaz_;
};

// A new cost change in its record set, as the screen holds it when F2 is pressed.
void prepare_cambio(db::ClientDataSet &cab, const QString &arti, const QDate &fecha, const db::Decimal &antes, const db::Decimal &nuevo)
{
    const documentos::Definicion &def = cambcosto::definicion();
    cab.setCommandText(QStringLiteral("select * from CAMBIO_COSTO where CACO_ID = :ID"));
    cab.setUpdateTable(def.tabla);
    cab.setKeyFields({def.cab.id});
    cab.setParam(QStringLiteral("ID"), 0);
    cab.open();
    for (const QString &c : {def.cab.id, def.cab.numero, def.cab.anulado, QStringLiteral("PREF_PRE"), QStringLiteral("TIDO_COD"),
                             def.cab.fecha})
        cab.setRequired(c, false);
    cab.append();
    const QStringList campos = {QStringLiteral("TIDO_COD"), def.cab.id, QStringLiteral("PREF_PRE"), def.cab.numero, def.cab.fecha,
                                def.cab.usuario, def.cab.anulado, def.cab.transmitido, def.cab.concepto, QStringLiteral("NUMOK"),
                                QStringLiteral("CACO_IMPTOS"), def.cab.articulo, QStringLiteral("CACO_ANTCOSTO"),
                                QStringLiteral("CACO_NVOCOSTO")};
    const QVariantList valores = {10, 0, QStringLiteral("0000"), QString(), fecha, QStringLiteral("ADMIN"), QStringLiteral("N"),
                                  QStringLiteral("N"), QStringLiteral("CAMBIO DE COSTO DE BANCO"), QStringLiteral("N"),
                                  QStringLiteral("N"), arti, QVariant::fromValue(antes.roundTo(2)), QVariant::fromValue(nuevo.roundTo(2))};
    for (int i = 0; i < campos.size(); ++i)
        cab.setValue(campos[i], valores[i]);
    cab.post();
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    db::useEmbeddedEngine();
    QApplication app(argc, argv);
    ui::RecordingDialogs dialogs;
    ui::setDialogs(&dialogs);

    const empresa_grande::Compania g = empresa_grande::prepare();
    const QString base = db::DatabaseLocation{g.location}.companyPath(QStringLiteral("001"));
    const QDate fecha = empresa_grande::kHasta.addYears(-1);
    db::Connection admin(QStringLiteral("setup"));
    admin.params().database = base;
    admin.params().user = QStringLiteral("SYSDBA");
    empresa_grande::comoElPrograma(admin.params());
    admin.open();
    // Changes a run that stopped midway left behind.
    admin.execute(QStringLiteral("delete from CAMBIO_COSTO where CACO_CONCEPTO = 'CAMBIO DE COSTO DE BANCO'"));

    // The busiest item: the most ledger rows (one grouped read of the item index); VELQUOR_BENCH_ARTICULO
    // names it instead (a run under a profiler skips the read of the whole ledger).
    const QString arti = qEnvironmentVariableIsSet("VELQUOR_BENCH_ARTICULO")
                             ? qEnvironmentVariable("VELQUOR_BENCH_ARTICULO")
                             : admin
                                   .selectValue(QStringLiteral("select first 1 ARTI_COD from MOVIMIENTO_ARTICULO group by ARTI_COD "
                                                               "order by count(*) desc, ARTI_COD"))
                                   .toString()
                                   .trimmed();
    const qint64 filas = admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where ARTI_COD = ?"), {arti}).toLongLong();
    const qint64 desde = admin
                             .selectValue(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where ARTI_COD = ? and MVAR_FECHA >= ?"),
                                          {arti, fecha})
                             .toLongLong();
    const int interfaz =
        admin.selectValue(QStringLiteral("select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 10 order by ININ_ID")).toInt();
    if (arti.isEmpty() || interfaz == 0) {
        std::fprintf(stderr, "no item with ledger rows, or no interface for cost changes\n");
        return 1;
    }
    const db::Row estado = admin.selectOne(QStringLiteral("select COSTO, CANTIDAD from COSTO_PROMEDIO(?, ?)"), {arti, fecha});
    const db::Decimal antes = db::toDecimalOrZero(estado.value(0));
    const db::Row ahora = admin.selectOne(QStringLiteral("select SAAR_CANT, SAAR_VALOR, SAAR_PROMEDIO from SALDOS_ARTICULO where ARTI_COD = ?"), {arti});

    Tfdm dm;
    Tfdmcnt cnt;
    TfdmInv inv;
    TfdmArt art;
    cambcosto::registre_documento_cambcosto();
    dm.usuario_actual = QStringLiteral("ADMIN");
    dm.usuario_administrador = true;
    dm.prepare_conexion(dm.Velquor, base, QStringLiteral("ADMIN"), QStringLiteral("x"));
    empresa_grande::comoElPrograma(dm.Velquor.params());
    dm.Velquor.open();
    dm.cargue_configuracion();

    // The deletion values the item back (at its commit) and leaves the company as it was; what it
    // deleted is read once more so that the engine collects it outside the next turn's time.
    auto borre = [&](int id) {
        if (id > 0)
            admin.execute(QStringLiteral("delete from CAMBIO_COSTO where CACO_ID = ?"), {id});
        admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 10 and MVAR_IDREF = ?"), {id});
        admin.selectValue(QStringLiteral("select count(*) from COSTOS_ARTICULO where ARTI_COD = ?"), {arti});
        admin.selectValue(QStringLiteral("select count(*) from SALDOS_ARTICULO"));
        // The deletion's own work (its pages, and those the reads above cleaned of what it left) is
        // written by its attachment at its detach, before the next turn: the engine keeps a page cache
        // per attachment, and a page another attachment holds changed is written when the next one
        // needs it, which would be the next turn's save, in its time.
        admin.close();
        admin.open();
    };

    const int vueltas = empresa_grande::pequena() ? 2 : int(empresa_grande::entorno("VELQUOR_BENCH_VUELTAS", kVueltas));
    std::vector<double> proyecto, referencia;
    qint64 leidas = 0;
    bool fallo = false;
    for (int v = 0; v < vueltas && !fallo; ++v) {
        // Each turn another new cost, so that every change moves a value and is posted.
        const db::Decimal nuevo = (antes * db::Decimal::parse(QStringLiteral("0.9")).value_or(db::Decimal(1))).roundTo(2) + db::Decimal(v);
        const std::vector<std::function<double()>> pasos = {
            [&] {
                db::ClientDataSet cab(dm.Velquor, QStringLiteral("CCambioCosto"));
                prepare_cambio(cab, arti, fecha, antes, nuevo);
                PasosCambioBanco pasos(&cab, interfaz);
                documentos::GrabacionDocumento grabacion(pasos);
                // Where the time goes, step by step (standard error, one line a turn).
                QElapsedTimer reloj;
                QString tramos;
                documentos::Paso anterior = documentos::Paso::CierreLinea;
                grabacion.al_paso = [&](documentos::Paso p) {
                    if (reloj.isValid())
                        tramos += QStringLiteral(" %1 %2 ms;").arg(documentos::nombre_paso(anterior)).arg(reloj.nsecsElapsed() / 1e6, 0, 'f', 1);
                    reloj.start();
                    anterior = p;
                };
                documentos::ResultadoGrabacion hecho;
                const double t = cronometre([&] { hecho = grabacion.ejecute(); });
                tramos += QStringLiteral(" %1 %2 ms").arg(documentos::nombre_paso(anterior)).arg(reloj.nsecsElapsed() / 1e6, 0, 'f', 1);
                std::fprintf(stderr, "the change, by step:%s\n", qPrintable(tramos));
                if (!hecho.grabada || hecho.idc == 0) {
                    std::fprintf(stderr, "the change's save stopped at %s: %s\n", qPrintable(documentos::nombre_paso(hecho.detenida)),
                                 qPrintable(dialogs.lastText()));
                    fallo = true;
                } else if (db::toDecimalOrZero(admin.selectValue(QStringLiteral("select COSTO from COSTO_PROMEDIO(?, ?)"), {arti, fecha})) !=
                           nuevo) {
                    std::fprintf(stderr, "after the change the average at its date is not the new cost\n");
                    fallo = true;
                }
                borre(hecho.id);
                return t;
            },
            [&] {
                qint64 n = 0;
                const double t = cronometre([&] {
                    db::Transaction tr(dm.Velquor, db::Transaction::ReadOnly);
                    db::Statement s(tr, QStringLiteral("select MVAR_CONS, MVAR_FECHA, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_COSTONIIF, "
                                                       "MVAR_ANULADO from MOVIMIENTO_ARTICULO where ARTI_COD = ? and MVAR_FECHA >= ? "
                                                       "order by ARTI_COD, MVAR_FECHA, MVAR_CONS"));
                    s.bindAll({arti, fecha});
                    s.execute();
                    while (s.fetch())
                        ++n;
                    tr.commit();
                });
                leidas = n;
                return t;
            }};
        const std::vector<double> t = medida::turno(v, pasos);
        proyecto.push_back(t[0] * 1000);
        referencia.push_back(t[1] * 1000);
    }
    if (fallo)
        return 1;
    // The company as it started.
    const db::Row despues = admin.selectOne(QStringLiteral("select SAAR_CANT, SAAR_VALOR, SAAR_PROMEDIO from SALDOS_ARTICULO where ARTI_COD = ?"), {arti});
    for (int i = 0; i < 3; ++i)
        if (db::toDecimalOrZero(despues.value(i)) != db::toDecimalOrZero(ahora.value(i))) {
            std::fprintf(stderr, "the item's state changed: column %d %s, was %s\n", i, qPrintable(despues.text(i)), qPrintable(ahora.text(i)));
            return 1;
        }
    if (admin.selectValue(QStringLiteral("select count(*) from CAMBIO_COSTO where CACO_CONCEPTO = 'CAMBIO DE COSTO DE BANCO'")).toInt() != 0) {
        std::fprintf(stderr, "a change of the benchmark was left\n");
        return 1;
    }

    const double p = mediana(proyecto), r = mediana(referencia);
    std::printf("large company, the busiest item %s (%lld ledger rows, %lld of them since %s), %d turns\n", qPrintable(arti),
                filas, desde, qPrintable(fecha.toString(Qt::ISODate)), vueltas);
    veredicto::razon("a cost change dated " + fecha.toString(Qt::ISODate).toStdString() +
                         ", saved as F2 does it (write, valuation after the commit, both books posted, the voucher), committed",
                     p, "its " + std::to_string(leidas) + " rows since the date read through the item index", r, 2.5);
    ui::setDialogs(nullptr);
    return veredicto::estado();
}
