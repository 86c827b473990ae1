#pragma once

// What the production order print tests stand on: the demo company with the inventory data module,
// the production screens registered as the program registers them, and helpers that store production
// orders directly (the header, its material lines and set-up processes) and run the print screen as
// its openers run it.

#include "print/fixture.h"

#include "production/imprproduccion.h"
#include "production/pantallas_produccion.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "support/transaccion.h"

#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QVariant>

#include <functional>

namespace prn {

inline QVariant prn_dec(const char *texto)
{
    return texto ? QVariant::fromValue(dec(texto)) : QVariant();
}

inline QVariant prn_txt(const char *t)
{
    return t ? QVariant(QString::fromUtf8(t)) : QVariant();
}

// One material line as the order screen stores it.
struct Material {
    const char *articulo;
    const char *cant;
    const char *costo;
    const char *total;
    const char *peso = "0";
    const char *bodega = "01";
    const char *lote = nullptr;
    const char *codbar = nullptr;   // PODE_CODBAR (the item code when empty)
    const char *desc = nullptr;     // PODE_DESC (the item's description when empty)
    const char *ivaporc = "0";
    const char *ivamonto = "0";
    const char *anulado = "N";
    const char *unidad = "UND";
};

// The order's header: by default 10 units of 100105 for the demo's first customer, to warehouse 01,
// registered on 2026-12-10, delivered on 2026-12-20, set up on 2026-12-15, cycle 3.
struct Orden {
    const char *producto = "100105";
    const char *cant = "10";
    const char *unidad = "UND";
    const char *bodega = "01";
    const char *lote = "LP-19";
    const char *peso = "25";
    const char *nomcliente = nullptr;   // PROR_NOMCLIENTE (the customer's name when empty)
    const char *desc = nullptr;
    const char *obs = nullptr;
    QVariant ciclo = 3;
    QDate fechaent = QDate(2026, 12, 20);
    QDate fecmontaje = QDate(2026, 12, 15);
    const char *estado = "A";
    const char *anulado = "N";
};

class PrnTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_produccion();
        // The demo's documents made on its orders hold them: they go, so that orders may be removed.
        exec(QStringLiteral("delete from PRODUCCION_ENTRADA_ENC"));
        nit = dm.Velquor.selectValue(QStringLiteral("select first 1 TERC_NIT from TERCEROS where TERC_CLIE = 'S' order by TERC_NIT"))
                  .toString();
        ASSERT_FALSE(nit.isEmpty());
    }

    // Stores an order with id `id` (0 or below: a draft), its material lines and its set-up processes
    // (planned minutes each), in one transaction as its save does.
    void orden(int id, const QString &pref, const QString &numero, const QList<Material> &materiales, const Orden &o = {},
               const QList<int> &montaje = {})
    {
        db::Transaction tr(dm.Velquor);
        ejecute(tr,
            QStringLiteral("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, PROR_NIT, PROR_NOMCLIENTE, "
                           "PROR_PRODUCTO, ARTI_COD, PROR_DESC, PROR_CANT, PROR_UNIDAD, PROR_FACTOR, PROR_BODEGA, PROR_LOTE, "
                           "PROR_PESO, PROR_FECHAENT, PROR_FECMONTAJE, PROR_CICLO, PROR_OBS, PROR_ESTADO, PROR_ANULADO, "
                           "PROR_NUMOK, PROR_USUARIO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', ?)"),
            {id, pref, numero, QDate(2026, 12, 10), nit, prn_txt(o.nomcliente), prn_txt(o.producto), prn_txt(o.producto),
             prn_txt(o.desc), prn_dec(o.cant), prn_txt(o.unidad), prn_txt(o.bodega), prn_txt(o.lote), prn_dec(o.peso),
             o.fechaent, o.fecmontaje, o.ciclo, prn_txt(o.obs), prn_txt(o.estado), prn_txt(o.anulado), dm.usuario_actual});
        int item = 0;
        for (const Material &m : materiales)
            ejecute(tr,
                QStringLiteral("insert into PRODUCCION_ORDEN_DETALLE (PROR_ID, PODE_ITEM, PODE_CODBAR, ARTI_COD, PODE_DESC, "
                               "PODE_CANT, PODE_UNIDAD, PODE_FACTOR, PODE_BODEGA, PODE_LOTE, PODE_COSTO, PODE_TOTAL, PODE_PESO, "
                               "PODE_IVAPORC, PODE_IVAMONTO, PODE_ANULADO) values (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, ++item, m.codbar ? prn_txt(m.codbar) : prn_txt(m.articulo), prn_txt(m.articulo), prn_txt(m.desc),
                 prn_dec(m.cant), prn_txt(m.unidad), prn_txt(m.bodega), prn_txt(m.lote), prn_dec(m.costo), prn_dec(m.total),
                 prn_dec(m.peso), prn_dec(m.ivaporc), prn_dec(m.ivamonto), prn_txt(m.anulado)});
        int proceso = 0;
        for (int minutos : montaje) {
            ++proceso;
            ejecute(tr, QStringLiteral("insert into PRODUCCION_MONTAJE (PROR_ID, PRMO_ITEM, PRMO_PROCESO, PRMO_MINUTOS) "
                                       "values (?, ?, ?, ?)"),
                    {id, proceso, QStringLiteral("PROCESO %1").arg(proceso), minutos});
        }
        tr.commit();
    }

    // An order of `n` material lines of demo items (line i: i units at 1000, total i * 1000).
    void orden_de(int id, int n, const QString &pref = QStringLiteral("OPR"), const Orden &o = {})
    {
        static QList<QByteArray> textos;
        static const char *articulos[] = {"100101", "100102", "100103", "100104", "100106", "100107", "100108",
                                          "100109", "100201", "100202", "100203", "100204", "100205", "100206"};
        QList<Material> lineas;
        for (int i = 1; i <= n; ++i) {
            textos << QByteArray::number(i) << QByteArray::number(i * 1000);
            const qsizetype k = textos.size() - 2;
            lineas << Material{articulos[(i - 1) % 14], textos[k].constData(), "1000", textos[k + 1].constData()};
        }
        orden(id, pref, QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')), lineas, o);
    }

    // What the print screen left after the keys of a test: the runs it drew, whether it is still open,
    // the last run's report and the id it took.
    struct Corrida {
        QList<print::ReportJob> corridas;
        bool abierta = false;
        bool impreso = false;
        QString id_tomado;
        print::Document doc;
        QString pdf;
        QString texto;
    };

    // The print as the order's save runs it: the id in the order's slot, the screen made through the
    // registry, shown, and `teclas` typed on it one after the other; then Esc when it is still open
    // and `cerrar`. With `pdf` each run writes the installation's PDF file instead of printing.
    Corrida imprima(int id, const QList<Qt::Key> &teclas = {Qt::Key_F2}, bool pdf = true, bool cerrar = true,
                    const std::function<void(Tfimprproduccion *)> &antes = {})
    {
        Corrida r;
        fdmInv->id_orden_produccion = QString::number(id);
        QPointer<Tfimprproduccion> w =
            qobject_cast<Tfimprproduccion *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprproduccion")));
        if (!w) {
            ADD_FAILURE() << "the print screen did not open";
            return r;
        }
        EXPECT_TRUE(fdmInv->id_orden_produccion.isEmpty());
        r.id_tomado = w->id_documento;
        w->impresor->salida_pdf = pdf;
        for (const QString &f : QDir(loc.installFolder()).entryList({QStringLiteral("*.PDF")}))
            QFile::remove(QDir(loc.installFolder()).filePath(f));
        if (antes)
            antes(w);
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        for (Qt::Key t : teclas) {
            if (!w || !w->isVisible())
                break;
            QTest::keyClick(QApplication::focusWidget(), t);
        }
        r.abierta = w && w->isVisible();
        if (w) {
            r.corridas = w->corridas();
            r.impreso = w->impreso();
            r.doc = w->impresor->documento();
            r.pdf = w->impresor->archivo_salida();
            if (r.abierta && cerrar) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                EXPECT_FALSE(w->isVisible()) << "Esc closes the screen";
            }
        }
        if (!r.pdf.isEmpty())
            r.texto = textoPdf(r.pdf);
        delete w.data();
        return r;
    }

    QString nit;
    TfdmInv inv;
};

}  // namespace prn
