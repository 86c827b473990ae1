#pragma once

// What the tests of the fleet stand on: the demo company (three active vehicles TKV123, TKV456 and
// SXL789 and the retired GHT210; the drivers 71789456, 15432123 and 98555111; three delivery routes),
// the main, item, third parties and sales data modules, the screens of the third parties and of the
// fleet registered, and the helpers that drive a screen with keys as a user does.

#include "items/dmart.h"
#include "parties/dmter.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "routesales/fleet/pantallas_flota.h"
#include "sales/dmfact.h"
#include "support/empresa.h"
#include "support/pantallas_abiertas.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

class FlotaTest : public CompanyTest {
protected:
    FlotaTest() { duracion_busquedas = 2000; }

    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"CONTABILIDAD", "TERCEROS", "PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT", "NO"},
                    {"CONTABILIDAD", "TERCEROS", "PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT", "NO"},
                    {"CONTABILIDAD", "TERCEROS", "CODIGO DE CIUDAD A SUGERIR", "05001"}});
        registrar_pantallas_terceros();
        registrar_pantallas_flota();
        ASSERT_EQ(fdmter, &ter);
        ASSERT_EQ(fdmfact, &fact);
    }
    void TearDown() override
    {
        borre_pantallas_abiertas();
        CompanyTest::TearDown();
    }

    template <typename T>
    T *abra()
    {
        T *w = ui::ScreenBase::create<T>();
        EXPECT_TRUE(activate(w));
        return w;
    }

    // The user holds only the rights named (module, option); not an administrator.
    void usuario_con(const QList<QPair<QString, int>> &derechos)
    {
        dm.usuario_administrador = false;
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
        for (const auto &d : derechos)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', ?, ?, 'S')"),
                 {d.first, d.second});
    }

    // The record set a grid shows, directly or through the order of a search list.
    static db::ClientDataSet *conjunto(ui::DataGrid *g)
    {
        if (db::ClientDataSet *ds = g->dataSet())
            return ds;
        auto *proxy = qobject_cast<QAbstractProxyModel *>(g->model());
        return proxy ? qobject_cast<db::ClientDataSet *>(proxy->sourceModel()) : nullptr;
    }
    // The values of one column of a grid, in the order shown.
    static QStringList columna(ui::DataGrid *g, const char *campo)
    {
        QStringList valores;
        QAbstractItemModel *m = g->model();
        const int c = conjunto(g)->columnOfField(QString::fromLatin1(campo));
        for (int r = 0; r < m->rowCount(); ++r)
            valores << m->index(r, c).data(db::ClientDataSet::RawValueRole).toString().trimmed();
        return valores;
    }
    // The grid's current row on the row whose `campo` shows `valor`.
    static bool ubique(ui::DataGrid *g, const char *campo, const QString &valor)
    {
        const int r = int(columna(g, campo).indexOf(valor));
        if (r < 0)
            return false;
        g->setFocus();
        g->setCurrentIndex(g->model()->index(r, 0));
        return true;
    }
    static QStringList titulos(ui::DataGrid *g)
    {
        QStringList t;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            t << g->model()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    // Types into a cell as a user does: the first key opens the editor, Tab commits it.
    static void escriba(ui::DataGrid *g, int fila, const QString &campo, const QString &texto)
    {
        db::ClientDataSet *c = g->dataSet();
        const int col = c->columnOfField(campo);
        ASSERT_GE(col, 0) << campo.toStdString();
        g->setFocus();
        g->setCurrentIndex(g->model()->index(fila, col));
        QTest::keyClicks(g, texto.left(1));
        QApplication::processEvents();
        QWidget *editor = QApplication::focusWidget() ? QApplication::focusWidget() : g;
        if (texto.size() > 1)
            QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Types into a box as digite does, accents and ñ included (each character its own key).
    static void digite_texto(QWidget *caja, const QString &texto, bool enter = true)
    {
        caja->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(caja))
            e->selectAll();
        for (QChar ch : texto)
            QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        if (enter)
            QTest::keyClick(caja, Qt::Key_Return);
    }
    // A new row at the end of the grid (Down on its last row, Insert on an empty grid); its index.
    static int fila_nueva(ui::DataGrid *g)
    {
        db::ClientDataSet *c = g->dataSet();
        g->setFocus();
        if (c->recordCount() > 0) {
            g->setCurrentIndex(g->model()->index(c->recordCount() - 1, 0));
            QTest::keyClick(g, Qt::Key_Down);
        } else {
            QTest::keyClick(g, Qt::Key_Insert);
        }
        return c->currentRow();
    }
    // A top-level screen of that class, shown.
    static QWidget *abierta(const char *clase)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(clase) && w->isVisible())
                return w;
        return nullptr;
    }
    static bool cerrada(const QPointer<QWidget> &w)
    {
        return QTest::qWaitFor([&w] { return !w || !w->isVisible(); }, 2000);
    }
    // Runs the events a moment, as the user's next key would.
    static void espere() { QTest::qWait(50); }

    TfdmArt art;
    Tfdmter ter;
    Tfdmfact fact;
};
