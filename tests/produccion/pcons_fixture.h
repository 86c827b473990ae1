#pragma once

// What the consolidated plan tests stand on: the production order tests' company (assembly items ZC1,
// ZC2 with stock in warehouse 01, ZP1 made of 2 of ZC1, ZP4 without bill, the assembly screens), a
// stored plan with its consolidated lines, the inventory order prefix, and helpers that work the
// screen's grid with keys and the mouse.

#include "produccion/ord_fixture.h"

#include "production/imprplanprod.h"
#include "production/planprcons.h"
#include "assembly/ensamble.h"
#include "support/modal.h"

#include "platform/db/numberformat.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QList>
#include <QPointer>
#include <QTest>

namespace pcons {

// A consolidated line as CONSOLIDE_PRODUCCION writes it.
struct PconsLinea {
    const char *articulo;
    const char *cant;
    const char *exist;
    const char *ordenar;
    int tipo;
};

class PconsTest : public ord_fixture::OrdenTest {
protected:
    void SetUp() override
    {
        OrdenTest::SetUp();
        if (HasFatalFailure())
            return;
        // The demo's plans are not these tests' business.
        exec(QStringLiteral("delete from PLAN_PRODUCCION"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 27"));
        exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, "
                            "PREF_CENTRO, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (18, '0000', '000001', 'N', 'N', '01', "
                            "'01', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE)"));
        // The plan's print shows nowhere: it is closed as soon as it opens unless a test answers it.
    }

    // Stores plan `id` of prefix "0000" (origin warehouse 01, destination 02) with its consolidated lines
    // numbered 1, 2, 3 ...
    void plan(int id, const QList<PconsLinea> &lineas, const char *bodori = "01")
    {
        dm.Velquor.execute(QStringLiteral("insert into PLAN_PRODUCCION (PLPR_ID, PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, PLPR_FECFIN, "
                                          "PLPR_CONC, PLPR_OBS, PLPR_ANULADO, PLPR_TRANSMIT, PLPR_NUMOK, PLPR_USUARIO, PLPR_BODORI, "
                                          "PLPR_BODDES) values (?, '0000', ?, ?, ?, 'PLAN SEMANAL', 'Dos turnos', 'N', 'N', 'S', ?, ?, '02')"),
                           {id, QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')), QDate(2026, 3, 15), QDate(2026, 3, 16),
                            dm.usuario_actual, bodori ? QVariant(QString::fromLatin1(bodori)) : QVariant()});
        int item = 0;
        for (const PconsLinea &l : lineas)
            dm.Velquor.execute(QStringLiteral("insert into PLAN_PRODUCCION_CONS (PLPD_ID, PLPC_ITEM, ARTI_COD, PLPC_CODBAR, PLPC_DESC, "
                                              "PLPC_CANT, PLPC_UNIDAD, PLPC_FACTOR, PLPC_EXIST, PLPC_ORDENAR, PLPC_ORDENTIPO) "
                                              "values (?, ?, ?, ?, (select ARTI_DES from ARTICULO where ARTI_COD = ?), ?, 'UND', 1, ?, ?, ?)"),
                               {id, ++item, QString::fromLatin1(l.articulo), QString::fromLatin1(l.articulo),
                                QString::fromLatin1(l.articulo), QVariant::fromValue(dec(l.cant)), QVariant::fromValue(dec(l.exist)),
                                QVariant::fromValue(dec(l.ordenar)), l.tipo});
    }

    // The four lines most tests use: ZC1 with enough stock (nothing to order), ZP1 to be assembled (4),
    // ZC2 to be ordered (5), ZP4 made by assembly with nothing to make.
    void plan_corriente(int id = 801) { plan(id, {{"ZC1", "8", "100", "0", 18}, {"ZP1", "4", "0", "4", 19}, {"ZC2", "5", "0", "5", 18}, {"ZP4", "2", "0", "0", 19}}); }

    // The screen of plan `id`, opened as its openers open it.
    Tfplanprcons *abra_plan(int id)
    {
        fdmInv->id_plan_produccion = QString::number(id);
        Tfplanprcons *w = abra_pantalla<Tfplanprcons>();
        EXPECT_TRUE(fdmInv->id_plan_produccion.isEmpty());
        return w;
    }

    static QModelIndex pcons_celda(Tfplanprcons *w, int fila, const QString &campo)
    {
        return w->DgDetalle->model()->index(fila, w->DgDetalle->columnOf(campo));
    }
    // A double click on a line's item, as the user gives it.
    static void doble_clic(Tfplanprcons *w, int fila)
    {
        const QModelIndex i = pcons_celda(w, fila, QStringLiteral("ARTI_COD"));
        w->DgDetalle->setFocus();
        w->DgDetalle->setCurrentIndex(i);
        QTest::mouseDClick(w->DgDetalle->viewport(), Qt::LeftButton, {}, w->DgDetalle->visualRect(i).center());
        QApplication::processEvents();
    }
    static QVariant pcons_valor(Tfplanprcons *w, int fila, const char *campo)
    {
        return w->CPlanprodet->rowValues(fila).value(w->CPlanprodet->fieldIndex(QString::fromLatin1(campo)));
    }
    static void pcons_tecla(Tfplanprcons *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *f = QApplication::focusWidget();
        QTest::keyClick(f && w->isAncestorOf(f) ? f : static_cast<QWidget *>(w), k, m);
        QApplication::processEvents();
    }
    // The open assembly screens.
    static QList<Tfensambles *> ensambles_abiertos()
    {
        QList<Tfensambles *> out;
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<Tfensambles *>(v); e && e->isVisible())
                out << e;
        return out;
    }
    int ordenes_del_plan(int id)
    {
        return value(QStringLiteral("select count(*) from ORDENES_INVENTARIO where ORIN_TIPOREF = 27 and ORIN_IDREF = ?"), {id}).toInt();
    }
};

}  // namespace pcons
