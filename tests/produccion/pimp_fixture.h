#pragma once

// What the production plan print tests stand on: the print tests' demo company (prn::PrnTest), bills of
// materials on demo items (a product whose formula has a component that is itself assembled), helpers
// that store plans directly (header, product lines, consolidated lines) and run the print screen as its
// openers run it.

#include "produccion/prn_fixture.h"

#include "production/imprplanprod.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "support/transaccion.h"

#include <QCheckBox>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cmath>
#include <functional>

namespace pimp {

// A product line of the plan.
struct PimpLinea {
    const char *articulo;
    const char *cant;
    const char *merma = "0";
    const char *peso = "0";
    const char *obs = nullptr;
    const char *unidad = "UND";
    const char *factor = "1";
};

// A consolidated line of the plan.
struct PimpCons {
    const char *articulo;
    const char *cant;
    const char *exist;
    const char *ordenar;
    int tipo = 18;
};

class PimpTest : public prn::PrnTest {
protected:
    void SetUp() override
    {
        PrnTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("delete from PLAN_PRODUCCION"));
        // 100105 is made of 2 of 100101 and 0.5 of 100103; 100103 is itself made of 3 of 100104.
        exec(QStringLiteral("delete from ARTICULOS_PRODUCTO where ARTI_COD in ('100105', '100103', '100101', '100104')"));
        componente("100105", 1, "100101", "2");
        componente("100105", 2, "100103", "0.5");
        componente("100103", 1, "100104", "3");
    }

    void componente(const char *producto, int item, const char *comp, const char *cant)
    {
        exec(QStringLiteral("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD) "
                            "values (?, ?, ?, ?, ?, 'UND')"),
             {QString::fromLatin1(producto), item, QString::fromLatin1(comp), QString::fromLatin1(comp),
              QVariant::fromValue(dec(cant))});
    }

    // Stores plan `id` (0 or below: a draft) of prefix "PP" (the demo's layout is "0000") with its product lines and consolidated lines.
    void plan(int id, const QString &numero, const QList<PimpLinea> &lineas, const QList<PimpCons> &cons = {},
              const char *anulado = "N", const QString &pref = QStringLiteral("PP"))
    {
        // In one transaction, as its save and consolidation write it.
        db::Transaction tr(dm.Velquor);
        ejecute(tr, QStringLiteral("insert into PLAN_PRODUCCION (PLPR_ID, PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, PLPR_FECFIN, "
                                          "PLPR_CONC, PLPR_RESPONSABLE, PLPR_OBS, PLPR_ANULADO, PLPR_TRANSMIT, PLPR_NUMOK, "
                                          "PLPR_USUARIO, PLPR_BODORI, PLPR_BODDES) values (?, ?, ?, ?, ?, 'PLAN DE MARZO', "
                                          "'JEFE DE PLANTA', ?, ?, 'N', 'S', ?, '01', '02')"),
                           {id, pref, numero, QDate(2026, 3, 15), QDate(2026, 3, 16), QStringLiteral("Primera semana\r\nturno doble"),
                            QString::fromLatin1(anulado), dm.usuario_actual});
        int item = 0;
        for (const PimpLinea &l : lineas)
            ejecute(tr, QStringLiteral("insert into PLAN_PRODUCCION_DET (PLPR_ID, PLPD_ITEM, ARTI_COD, PLPD_CODBAR, PLPD_DESC, "
                                              "PLPD_CANT, PLPD_UNIDAD, PLPD_FACTOR, PLPD_OBS, PLPD_MERMA, PLPD_PESO) "
                                              "values (?, ?, ?, ?, null, ?, ?, ?, ?, ?, ?)"),
                               {id, ++item, QString::fromLatin1(l.articulo), QString::fromLatin1(l.articulo),
                                QVariant::fromValue(dec(l.cant)), QString::fromLatin1(l.unidad), QVariant::fromValue(dec(l.factor)),
                                prn::prn_txt(l.obs), QVariant::fromValue(dec(l.merma)), QVariant::fromValue(dec(l.peso))});
        item = 0;
        for (const PimpCons &c : cons)
            ejecute(tr, QStringLiteral("insert into PLAN_PRODUCCION_CONS (PLPD_ID, PLPC_ITEM, ARTI_COD, PLPC_CODBAR, PLPC_CANT, "
                                              "PLPC_UNIDAD, PLPC_FACTOR, PLPC_EXIST, PLPC_ORDENAR, PLPC_ORDENTIPO) "
                                              "values (?, ?, ?, ?, ?, 'UND', 1, ?, ?, ?)"),
                               {id, ++item, QString::fromLatin1(c.articulo), QString::fromLatin1(c.articulo),
                                QVariant::fromValue(dec(c.cant)), QVariant::fromValue(dec(c.exist)),
                                QVariant::fromValue(dec(c.ordenar)), c.tipo});
        tr.commit();
    }

    // What a run of the print screen left.
    struct PimpCorrida {
        bool abierta = false;
        bool impreso = false;
        QString id_tomado;
        print::Document doc;
    };

    // The print as its openers run it: the id in the plan's slot, the screen made through the registry,
    // `antes` run on it, shown, and `teclas` typed on it; then Esc when it is still open.
    PimpCorrida imprima(int id, const QList<Qt::Key> &teclas = {Qt::Key_F2},
                        const std::function<void(Tfimprplanprod *)> &antes = {})
    {
        PimpCorrida r;
        fdmInv->id_plan_produccion = QString::number(id);
        QPointer<Tfimprplanprod> w =
            qobject_cast<Tfimprplanprod *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprplanprod")));
        if (!w) {
            ADD_FAILURE() << "the print screen did not open";
            return r;
        }
        EXPECT_TRUE(fdmInv->id_plan_produccion.isEmpty());
        r.id_tomado = w->id_documento;
        w->impresor->salida_pdf = true;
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
            r.impreso = w->impreso();
            r.doc = w->impresor->documento();
            if (r.abierta)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        delete w.data();
        return r;
    }

    // The texts drawn on a page (0: every page) in the column of grid x `x` (left edge), in drawing order.
    // Numbers are drawn with their right edge at x, texts with their left edge.
    static QList<print::Element> pimp_columna(const print::Document &doc, int x, int pagina = 0)
    {
        constexpr double kEx = 0.0057;
        QList<print::Element> out;
        for (const print::Element &e : doc.elements)
            if (e.kind == print::Element::Text && (pagina == 0 || e.page == pagina) && std::abs(e.x - x * kEx) < 1e-6)
                out << e;
        return out;
    }
    static QStringList pimp_textos(const QList<print::Element> &elementos)
    {
        QStringList out;
        for (const print::Element &e : elementos)
            out << e.text;
        return out;
    }
};

}  // namespace pimp
