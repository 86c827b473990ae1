// A physical count of a whole warehouse of the large company, against the raw cost of storing its lines.
//
// The count: 20,000 items of warehouse 01 (every item kept by warehouse or by lots that has a balance
// there, in code order; an item kept by lots at its first lot with a balance), dated the company's
// last day, about three lines in ten differing from the book stock by one or two units either way, so
// that the ledger rows and both vouchers are real.
//
// Measured by turns in one run (medida::turno), each step first equally often:
// - the project, "saved confirmed": the adjustment saved as the new-adjustment screen's F2 runs it,
//   from the screen's record sets through the document steps (the merge of lines by item, warehouse and
//   lot, the id, the write in one transaction, in which the database reads each line's book stock at
//   the date and hands the difference to the ledger, the posting of both books, the pending posting),
//   without the print screen;
// - the project, "confirmed later": the same lines stored first as a count (outside the time), then
//   confirmed as the consultation confirms it: the header put into effect in one transaction (the
//   database does the rest) and both books posted;
// - the project, "through the screen": the adjustment screen (Tfajustes) holding the same lines as a load
//   leaves them (item, unit, book stock at the date, each count typed over; outside the time), confirmed,
//   F2 pressed (the interface chooser answered with Enter) until the screen is ready for the next
//   document; the print screen is not opened. Target: under 10 s for 20,000 lines;
// - the reference: the same 20,000 line rows inserted bare, with one prepared statement in one
//   transaction, into a table of the lines' shape without triggers.
// Targets: each project at most 20 times the reference, and under 10 s for 20,000 lines (on a company
// of fewer items the count is the whole warehouse still, with the time in proportion to its lines).
//
// Then the comparison of two passes: two counts of 20,000 lines of one stand and day (first and second
// pass, one item in a hundred counted differently), compared by DIFERENCIAS_CONTEO, against reading both
// passes' lines bare (the same columns the comparison needs, fetched whole). Target: at most 2 times.
//
// Every adjustment a turn writes is deleted after it (its ledger rows and vouchers with it), outside
// the time, so the company ends as it started. VELQUOR_BENCH_PEQUENA: the small company, two turns;
// VELQUOR_BENCH_VUELTAS: another number of turns.

#include "registros_banco.h"
#include "documento_banco.h"
#include "empresa_grande.h"
#include "medida.h"
#include "veredicto.h"

#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "documents/definicion.h"
#include "documents/fusion.h"
#include "documents/grabacion.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/engine.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "items/pantallas_articulos.h"
#include "shell/pantallas.h"
#include "stock/ajuste.h"
#include "stock/dminv.h"
#include "stock/pantallas_inventario.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kVueltas = 5;

// One line of the count: the item, its lot (items kept by lots), its base unit and the count.
struct Linea {
    QString arti, lote, unidad;
    qint64 conteo = 0;
    qint64 libro = 0;   // the book stock at the date
};

// The book stock of a line's item (or lot) in warehouse 01 at the end of the date, in whole units.
qint64 saldo(db::Connection &c, const Linea &l, const QDate &fecha)
{
    const db::Row r = l.lote.isEmpty()
                          ? c.selectOne(QStringLiteral("select SALDO from SALDO_INVENTARIO(?, '01', ?)"), {l.arti, fecha})
                          : c.selectOne(QStringLiteral("select SALDO from SALDO_LOTE_FECHA(?, '01', ?, ?)"), {l.arti, l.lote, fecha});
    return r.isEmpty() ? 0 : qRound64(r.text(0).toDouble());
}

// The first `cuantas` items of the count (an item kept by lots without a lot in stock is passed over),
// each with the count its line states beside the book stock at the date.
std::vector<Linea> lineas_conteo(db::Connection &c, const QDate &fecha, int cuantas)
{
    std::vector<Linea> r;
    const QList<db::Row> filas = c.select(
        QStringLiteral("select first %1 a.ARTI_COD, a.ARTI_EXIST, a.ARTI_UNIDAD, "
                       "  (select first 1 l.LOTE_NRO from SALDOS_LOTE l where l.ARTI_COD = a.ARTI_COD and l.BODE_COD = '01' "
                       "     and l.LOTE_NRO <> '' and l.SALO_CANT > 0 order by l.LOTE_NRO) "
                       "from ARTICULO a join SALDOS_BODEGA b on b.ARTI_COD = a.ARTI_COD and b.BODE_COD = '01' "
                       "where a.ARTI_EXIST in ('B', 'L') order by a.ARTI_COD")
            .arg(cuantas + 500));
    int i = 0;
    for (const db::Row &f : filas) {
        if (int(r.size()) == cuantas)
            break;
        Linea l;
        l.arti = f.text(0);
        l.unidad = f.text(2);
        if (f.text(1) == QStringLiteral("L")) {
            l.lote = f.text(3);
            if (l.lote.isEmpty())
                continue;
        }
        const qint64 libro = saldo(c, l, fecha);
        const int k = i++ % 10;
        l.libro = libro;
        l.conteo = libro + (k == 0 ? 1 : k == 3 ? -1 : k == 7 ? 2 : 0);
        if (l.conteo < 0)
            l.conteo = 0;
        r.push_back(l);
    }
    return r;
}

// The steps of the new-adjustment screen's F2, less the screen's own: the merge before anything is
// stored, the interface given (the screen asks which one), no print screen.
class PasosAjusteBanco : public documentos::PasosGrabacion {
public:
    PasosAjusteBanco(db::ClientDataSet *cab, int interfaz)
        : documentos::PasosGrabacion(ajustes::definicion(), cab), interfaz_(interfaz)
    {
    }
    bool verifique_lineas() override
    {
        return documentos::fusione_lineas(definicion(), detalle(), QStringLiteral("01")).hecha &&
               documentos::PasosGrabacion::verifique_lineas();
    }
    int interfaz() override { return interfaz_; }
    void imprima(int) override {}

private:
    int interfaz_;
};

// A new adjustment in record sets, as the screen holds it when F2 is pressed.
void prepare_ajuste(db::ClientDataSet &cab, db::ClientDataSet &det, const QDate &fecha, const QString &efecto,
                    const std::vector<Linea> &ls)
{
    const documentos::Definicion &def = ajustes::definicion();
    registros_banco::abra_nuevo(def, cab, det,
                                {def.cab.id, def.cab.numero, def.cab.anulado, QStringLiteral("PREF_PRE"),
                                 QStringLiteral("TIDO_COD"), def.cab.bodega, def.cab.fecha, def.cab.sin_efecto,
                                 QStringLiteral("AJUS_PASADA")});
    cab.append();
    const QStringList campos = {QStringLiteral("TIDO_COD"), def.cab.id, QStringLiteral("PREF_PRE"), def.cab.numero, def.cab.fecha,
                                def.cab.bodega, def.cab.usuario, def.cab.anulado, def.cab.transmitido, def.cab.sin_efecto,
                                QStringLiteral("AJUS_PASADA"), def.cab.concepto, QStringLiteral("NUMOK")};
    const QVariantList valores = {14, 0, QStringLiteral("0000"), QString(), fecha, QStringLiteral("01"), QStringLiteral("ADMIN"),
                                  QStringLiteral("N"), QStringLiteral("N"), efecto, 3, QStringLiteral("CONTEO GENERAL BODEGA 01"),
                                  QStringLiteral("N")};
    for (int i = 0; i < campos.size(); ++i)
        cab.setValue(campos[i], valores[i]);
    cab.post();
    int item = 0;
    for (const Linea &l : ls) {
        det.append();
        det.setValue(def.det.item, ++item);
        det.setValue(def.cab.id, 0);
        det.setValue(def.det.codigo, l.arti);
        det.setValue(def.det.articulo, l.arti);
        det.setValue(def.det.bodega, QStringLiteral("01"));
        det.setValue(def.det.cantidad, QVariant::fromValue(*db::Decimal::parse(QString::number(l.conteo))));
        det.setValue(def.det.unidad, l.unidad);
        det.setValue(def.det.factor, 1);
        det.setValue(def.det.lote, l.lote.isEmpty() ? QVariant() : QVariant(l.lote));
        det.setValue(def.det.descripcion, QStringLiteral("ARTICULO CONTADO"));
        det.setValue(def.det.anulado, QStringLiteral("N"));
        det.setValue(def.det.transmitido, QStringLiteral("N"));
        det.post();
    }
}

// The adjustment screen (Tfajustes) as the clerk leaves it before F2 on a whole warehouse's count: a new
// document of warehouse 01 at the date, confirmed ("Ajuste confirmado"), its lines as the stand's load
// leaves them (item, unit, book stock at the date) with each count typed over. False when the screen
// refuses a step; `error` says which.
bool prepare_pantalla(Tfajustes &w, const QDate &fecha, const std::vector<Linea> &ls, QString &error)
{
    const documentos::Definicion &def = ajustes::definicion();
    const int b = w.CbBodega->findData(QStringLiteral("01"));
    if (b < 0) {
        error = QStringLiteral("warehouse 01 is not offered");
        return false;
    }
    w.CbBodega->setCurrentIndex(b);
    emit w.CbBodega->activated(b);
    w.EdFecha->setDate(fecha);
    w.EdConcepto->setText(QStringLiteral("CONTEO GENERAL BODEGA 01"));
    if (!w.CkAjustar->isEnabled()) {
        error = QStringLiteral("the user may not confirm adjustments");
        return false;
    }
    w.CkAjustar->setChecked(true);
    QApplication::processEvents();
    db::ClientDataSet &det = *w.CDetalle;
    // As a load fills the lines.
    TPantallaDocumento::PausaLineas pausa(w);
    for (const Linea &l : ls) {
        if (!det.append()) {
            error = QStringLiteral("a line could not be added");
            return false;
        }
        det.setValue(def.det.codigo, l.arti);
        det.setValue(def.det.articulo, l.arti);
        det.setValue(def.det.bodega, QStringLiteral("01"));
        det.setValue(def.det.descripcion, QStringLiteral("ARTICULO CONTADO"));
        det.setValue(def.det.unidad, l.unidad);
        det.setValue(def.det.factor, 1);
        det.setValue(def.det.lote, l.lote.isEmpty() ? QVariant() : QVariant(l.lote));
        det.setValue(QStringLiteral("AJUS_EXANT"), QVariant::fromValue(*db::Decimal::parse(QString::number(l.libro))));
        det.setValue(def.det.cantidad, QVariant::fromValue(*db::Decimal::parse(QString::number(l.conteo))));
        det.setValue(ajustes::kCantAjuste, QVariant::fromValue(*db::Decimal::parse(QString::number(l.conteo - l.libro))));
        if (!det.post()) {
            error = QStringLiteral("line %1 (%2) was refused").arg(det.recordCount() + 1).arg(l.arti);
            return false;
        }
    }
    det.first();
    return true;
}

constexpr const char *kColumnasReferencia =
    "(AJUS_ID, AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, AJDE_DESC, AJUS_EXANT, AJUS_EXNUE, AJUS_UNIDAD, AJUS_FACTOR, "
    "AJUS_LOTE, AJDE_COSTO, AJDE_ANULADO, AJDE_TRANSMIT) values (?, ?, ?, ?, '01', 'ARTICULO CONTADO', 0, ?, ?, 1, ?, 0, 'N', 'N')";

void inserte(db::Statement &s, int id, const std::vector<Linea> &ls, int desde = 0)
{
    int item = desde;
    for (const Linea &l : ls) {
        ++item;
        s.bindAll({id, item, l.arti, l.arti, QString::number(l.conteo), l.unidad, l.lote.isEmpty() ? QVariant() : QVariant(l.lote)});
        s.execute();
    }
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
    const QDate fecha = empresa_grande::kHasta;
    db::Connection admin(QStringLiteral("setup"));
    admin.params().database = base;
    admin.params().user = QStringLiteral("SYSDBA");
    empresa_grande::comoElPrograma(admin.params());
    admin.open();
    // Adjustments a run that stopped midway left behind.
    admin.execute(QStringLiteral("delete from AJUSTES where AJUS_CONC starting with 'CONTEO GENERAL BODEGA 01' or AJUS_STAND = 'BANCO'"));

    // The whole warehouse: 20,000 lines on the large company, every item with a balance there on a
    // smaller one.
    const int cuantas = empresa_grande::pequena() ? 500 : 20000;
    const std::vector<Linea> ls = lineas_conteo(admin, fecha, cuantas);
    if (ls.empty()) {
        std::fprintf(stderr, "no item with a balance in warehouse 01\n");
        return 1;
    }
    const int interfaz =
        admin.selectValue(QStringLiteral("select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 14 and PREF_PRE = '0000' "
                                         "order by ININ_ID"))
            .toInt();
    if (interfaz == 0) {
        std::fprintf(stderr, "no interface for adjustments of prefix 0000\n");
        return 1;
    }
    // The reference's table: the lines' shape, key and index, no triggers.
    admin.execute(QStringLiteral("recreate table AJUSTES_DETALLE_BANCO (AJUS_ID integer not null, AJUS_ITEM integer not null, "
                                 "AJUS_CODBAR varchar(15), ARTI_COD varchar(15) not null, BODE_COD char(2), AJDE_DESC varchar(255), "
                                 "AJUS_EXANT numeric(18,4) default 0, AJUS_EXNUE numeric(18,4) default 0, AJUS_UNIDAD varchar(8), "
                                 "AJUS_FACTOR numeric(18,4) default 1, AJUS_LOTE varchar(15), AJDE_COSTO numeric(18,4) default 0, "
                                 "TERC_NIT varchar(20), AJDE_OBS blob sub_type text, AJDE_ANULADO char(1) default 'N' not null, "
                                 "AJDE_TRANSMIT char(1) default 'N', constraint PK_AJUSTES_DETALLE_BANCO primary key (AJUS_ID, AJUS_ITEM))"));
    admin.execute(QStringLiteral("create index IX_AJUSTES_DETALLE_BANCO_ARTI on AJUSTES_DETALLE_BANCO (ARTI_COD)"));
    admin.execute(QStringLiteral("grant all on AJUSTES_DETALLE_BANCO to role VELQUOR_USUARIO"));

    Tfdm dm;
    Tfdmcnt cnt;
    TfdmInv inv;
    TfdmArt art;
    ajustes::registre_documento_ajuste();
    dm.usuario_actual = QStringLiteral("ADMIN");
    dm.usuario_administrador = true;
    dm.prepare_conexion(dm.Velquor, base, QStringLiteral("ADMIN"), QStringLiteral("x"));
    empresa_grande::comoElPrograma(dm.Velquor.params());
    dm.Velquor.open();
    dm.cargue_configuracion();
    dm.modulo_actual = QStringLiteral("INVENTARIO");
    registrar_pantallas_articulos();
    registrar_pantallas_inventario();
    // The print F2 opens is the print's business (its own benchmark): not opened here.
    RegistroPantallas::instancia().quitar(ajustes::definicion().clase_impresion);

    // The deletion leaves the company as it was, its garbage included: the deleted ledger rows, lines
    // and balance versions are read once more in a transaction of their own, which collects them (the
    // engine collects what a reader meets). Otherwise the next turn's writes of the same items would
    // pay for this cleanup, which no clerk's save meets.
    auto recoja = [&](int id) {
        admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and MVAR_IDREF = ?"), {id});
        admin.selectValue(QStringLiteral("select count(*) from AJUSTES_DETALLE where AJUS_ID = ?"), {id});
        for (const char *tabla : {"SALDOS_ARTICULO", "SALDOS_BODEGA", "SALDOS_LOTE", "AJUSTES_DETALLE_BANCO", "SALDOS_PERIODO",
                                  "COSTOS_ARTICULO", "CONTABILIZACION", "CONTABILIZACION_DET", "COMPROBANTE_ENCABEZADO",
                                  "COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF", "AUDITORIA"})
            admin.selectValue(QStringLiteral("select count(*) from ") + QLatin1String(tabla));
    };
    auto borre = [&](int id) {
        if (id > 0)
            admin.execute(QStringLiteral("delete from AJUSTES where AJUS_ID = ?"), {id});
        recoja(id);
    };
    auto stock_en_fecha = [&](const Linea &l) { return saldo(admin, l, fecha); };

    const int vueltas = empresa_grande::pequena() ? 2 : int(empresa_grande::entorno("VELQUOR_BENCH_VUELTAS", kVueltas));
    std::vector<double> grabada, confirmada, referencia, pantalla;
    int idBanco = 0;
    bool fallo = false;
    for (int v = 0; v < vueltas && !fallo; ++v) {
        const std::vector<std::function<double()>> pasos = {
            // Saved confirmed, as F2 of the new-adjustment screen saves it.
            [&] {
                db::ClientDataSet cab(dm.Velquor, QStringLiteral("CAjustes"));
                db::ClientDataSet det(dm.Velquor, QStringLiteral("CAjusteDet"));
                prepare_ajuste(cab, det, fecha, QStringLiteral("N"), ls);
                PasosAjusteBanco pasos(&cab, interfaz);
                documentos::GrabacionDocumento grabacion(pasos);
                // Where the time goes, step by step (standard error, one line a turn).
                QElapsedTimer reloj;
                QString tramos;
                documentos::Paso anterior = documentos::Paso::CierreLinea;
                grabacion.al_paso = [&](documentos::Paso p) {
                    if (reloj.isValid())
                        tramos += QStringLiteral(" %1 %2 ms;").arg(documentos::nombre_paso(anterior)).arg(reloj.restart());
                    else
                        reloj.start();
                    anterior = p;
                };
                documentos::ResultadoGrabacion hecho;
                const double t = cronometre([&] { hecho = grabacion.ejecute(); });
                tramos += QStringLiteral(" %1 %2 ms").arg(documentos::nombre_paso(anterior)).arg(reloj.elapsed());
                std::fprintf(stderr, "saved confirmed, by step:%s\n", qPrintable(tramos));
                if (!hecho.grabada || hecho.idc == 0) {
                    std::fprintf(stderr, "the adjustment's save stopped at %s: %s\n", qPrintable(documentos::nombre_paso(hecho.detenida)),
                                 qPrintable(dialogs.lastText()));
                    fallo = true;
                } else if (v == 0) {
                    // The stock at the date is the count, line by line (a sample).
                    for (size_t i = 0; i < ls.size(); i += ls.size() / 50 + 1)
                        if (stock_en_fecha(ls[i]) != ls[i].conteo) {
                            std::fprintf(stderr, "after the adjustment %s holds %lld, not the count %lld\n", qPrintable(ls[i].arti),
                                         stock_en_fecha(ls[i]), ls[i].conteo);
                            fallo = true;
                            break;
                        }
                }
                borre(hecho.id);
                return t;
            },
            // Stored as a count, then confirmed as the consultation confirms it, and posted.
            [&] {
                db::ClientDataSet cab(dm.Velquor, QStringLiteral("CAjustes"));
                db::ClientDataSet det(dm.Velquor, QStringLiteral("CAjusteDet"));
                prepare_ajuste(cab, det, fecha, QStringLiteral("S"), ls);
                PasosAjusteBanco pasos(&cab, interfaz);
                documentos::GrabacionDocumento grabacion(pasos);
                const documentos::ResultadoGrabacion hecho = grabacion.ejecute();
                if (!hecho.grabada) {
                    std::fprintf(stderr, "the count's save stopped at %s: %s\n", qPrintable(documentos::nombre_paso(hecho.detenida)),
                                 qPrintable(dialogs.lastText()));
                    fallo = true;
                    return 0.0;
                }
                int idc = 0;
                const double t = cronometre([&] {
                    db::Transaction tr(dm.Velquor);
                    db::Statement s(tr, QStringLiteral("update AJUSTES set AJUS_NOAJUSTAR = 'N', AJUS_USUARIO = ? "
                                                       "where AJUS_ID = ? and AJUS_NOAJUSTAR = 'S' and AJUS_ANULADO = 'N'"));
                    s.bindAll({QStringLiteral("ADMIN"), hecho.id});
                    s.execute();
                    tr.commit();
                    idc = inv.contabilice_ajuste(hecho.id, interfaz, fecha);
                    complete_contabilizacion(14, hecho.id, idc);
                });
                if (idc == 0) {
                    std::fprintf(stderr, "the confirmed count was not posted: %s\n", qPrintable(dialogs.lastText()));
                    fallo = true;
                }
                borre(hecho.id);
                return t;
            },
            // Through the screen: F2 pressed on the adjustment screen holding the count, until the
            // screen is ready for the next document (merge, save, posting; no print screen).
            [&] {
                std::unique_ptr<Tfajustes> w(ui::ScreenBase::create<Tfajustes>());
                w->resize(1000, 560);
                w->show();
                QApplication::processEvents();
                QString error;
                const bool lista = !w->cerrando() && prepare_pantalla(*w, fecha, ls, error);
                QApplication::processEvents();
                if (!lista) {
                    std::fprintf(stderr, "the adjustment screen: %s %s\n", qPrintable(error), qPrintable(dialogs.lastText()));
                    fallo = true;
                    return 0.0;
                }
                w->DgDetalle->setFocus();
                QElapsedTimer reloj;
                QString tramos;
                documentos::Paso anterior = documentos::Paso::CierreLinea;
                w->grabacion().al_paso = [&](documentos::Paso p) {
                    if (reloj.isValid())
                        tramos += QStringLiteral(" %1 %2 ms;").arg(documentos::nombre_paso(anterior)).arg(reloj.restart());
                    else
                        reloj.start();
                    anterior = p;
                };
                // The interface chooser F2 opens (the prefix has several): the clerk takes the first,
                // Enter, as soon as it shows.
                QTimer eleccion;
                QObject::connect(&eleccion, &QTimer::timeout, [] {
                    if (QWidget *m = QApplication::activeModalWidget()) {
                        QWidget *f = QApplication::focusWidget();
                        QTest::keyClick(f && m->isAncestorOf(f) ? f : m, Qt::Key_Return);
                    }
                });
                eleccion.start(1);
                const double t = cronometre([&] {
                    QWidget *f = QApplication::focusWidget();
                    QTest::keyClick(f && w->isAncestorOf(f) ? f : static_cast<QWidget *>(w.get()), Qt::Key_F2);
                    QApplication::processEvents();
                });
                tramos += QStringLiteral(" %1 %2 ms").arg(documentos::nombre_paso(anterior)).arg(reloj.elapsed());
                std::fprintf(stderr, "through the screen, by step:%s\n", qPrintable(tramos));
                const documentos::ResultadoGrabacion hecho = w->ultima_grabacion();
                if (!hecho.grabada || hecho.idc == 0 || !w->CDetalle->isEmpty()) {
                    std::fprintf(stderr, "the screen's F2 stopped at %s: %s\n", qPrintable(documentos::nombre_paso(hecho.detenida)),
                                 qPrintable(dialogs.lastText()));
                    fallo = true;
                }
                w->grabacion().al_paso = {};
                w->close();
                w.reset();
                QApplication::processEvents();
                borre(hecho.id);
                return t;
            },
            // The reference: the same line rows, bare.
            [&] {
                const int id = ++idBanco;
                const double t = cronometre([&] {
                    db::Transaction tr(dm.Velquor);
                    db::Statement s(tr, QStringLiteral("insert into AJUSTES_DETALLE_BANCO ") + QLatin1String(kColumnasReferencia));
                    inserte(s, id, ls);
                    tr.commit();
                });
                admin.execute(QStringLiteral("delete from AJUSTES_DETALLE_BANCO"));
                recoja(0);
                return t;
            }};
        const std::vector<double> t = medida::turno(v, pasos);
        grabada.push_back(t[0] * 1000);
        confirmada.push_back(t[1] * 1000);
        pantalla.push_back(t[2] * 1000);
        referencia.push_back(t[3] * 1000);
    }
    if (fallo)
        return 1;

    // Two passes of one stand and day, stored bare as counts (they move nothing), one item in a hundred
    // counted differently in the second.
    int pasada[2] = {0, 0};
    for (int p = 0; p < 2; ++p) {
        {
            db::Transaction tr(admin);
            db::Statement sp(tr, QStringLiteral("execute procedure CAMBIE_ID_AJUSTEINV"));
            sp.execute();
            pasada[p] = sp.value(0).toInt();
            tr.commit();
        }
        admin.execute(QStringLiteral("insert into AJUSTES (AJUS_ID, TIDO_COD, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, "
                                     "AJUS_STAND, AJUS_PASADA, AJUS_NOAJUSTAR, AJUS_USUARIO) values (?, 14, 'BNCH', '01', ?, ?, "
                                     "'PASADA DE BANCO', 'BANCO', ?, 'S', 'ADMIN')"),
                      {pasada[p], QString::number(900000 + p), fecha, p});
        std::vector<Linea> lp = ls;
        if (p == 1)
            for (size_t i = 0; i < lp.size(); i += 100)
                lp[i].conteo += 1;
        db::Transaction tr(admin);
        db::Statement s(tr, QStringLiteral("insert into AJUSTES_DETALLE ") + QLatin1String(kColumnasReferencia));
        inserte(s, pasada[p], lp);
        tr.commit();
    }
    std::vector<double> comparacion, lectura;
    qint64 diferencias = 0;
    for (int v = 0; v < (empresa_grande::pequena() ? 2 : 7); ++v) {
        const std::vector<std::function<double()>> pasos = {
            [&] {
                qint64 n = 0;
                const double t = cronometre([&] {
                    db::Transaction tr(dm.Velquor, db::Transaction::ReadOnly);
                    db::Statement s(tr, QStringLiteral("select * from DIFERENCIAS_CONTEO(?, '01', 'BANCO')"));
                    s.bindAll({fecha});
                    s.execute();
                    while (s.fetch())
                        ++n;
                    tr.commit();
                });
                diferencias = n;
                return t;
            },
            [&] {
                const double t = cronometre([&] {
                    db::Transaction tr(dm.Velquor, db::Transaction::ReadOnly);
                    db::Statement s(tr, QStringLiteral("select ARTI_COD, BODE_COD, AJUS_LOTE, AJUS_EXNUE from AJUSTES_DETALLE "
                                                       "where AJUS_ID in (?, ?)"));
                    s.bindAll({pasada[0], pasada[1]});
                    s.execute();
                    while (s.fetch()) {
                    }
                    tr.commit();
                });
                return t;
            }};
        const std::vector<double> t = medida::turno(v, pasos);
        comparacion.push_back(t[0] * 1000);
        lectura.push_back(t[1] * 1000);
    }
    borre(pasada[0]);
    borre(pasada[1]);
    const qint64 esperadas = qint64((ls.size() + 99) / 100);
    if (diferencias != esperadas) {
        std::fprintf(stderr, "the comparison found %lld differences, not %lld\n", diferencias, esperadas);
        return 1;
    }

    const double r = mediana(referencia), gr = mediana(grabada), co = mediana(confirmada), pa = mediana(pantalla);
    // 10 s for 20,000 lines.
    const double limite = 10000.0 * double(ls.size()) / 20000.0;
    const std::string n = std::to_string(ls.size());
    std::printf("warehouse 01, a count of %s lines dated %s, %d turns\n", n.c_str(), qPrintable(fecha.toString(Qt::ISODate)), vueltas);
    const std::string ref = "the same " + n + " line rows inserted bare, one transaction";
    veredicto::razon("saved confirmed and posted to both books, as F2 does it from the screen's record sets", gr, ref, r, 20);
    veredicto::tiempo("the same, against its time", gr, limite, ref, r);
    veredicto::tiempo("the same count through the adjustment screen: F2 pressed until the screen is ready for the next "
                      "document (merge, save, both books; no print screen)",
                      pa, limite, ref, r);
    veredicto::razon("a stored count confirmed later (put into effect in one transaction) and posted to both books", co, ref, r, 20);
    veredicto::tiempo("the same, against its time", co, limite, ref, r);
    const double c = mediana(comparacion), l = mediana(lectura);
    veredicto::razon("two passes of " + n + " lines compared (DIFERENCIAS_CONTEO, " + std::to_string(diferencias) + " differences)", c,
                     "both passes' lines read bare", l, 2);
    ui::setDialogs(nullptr);
    return veredicto::estado();
}
