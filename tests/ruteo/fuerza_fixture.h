#pragma once

// What the tests of the sales force stand on: the demo company with the third parties data module,
// the sales force's screens registered, and the keys a user types into their grids.

#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "routesales/salesforce/pantallas_fuerza.h"
#include "shell/apertura.h"
#include "shell/pantallas.h"
#include "support/empresa.h"
#include "support/pantallas_abiertas.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

class FuerzaTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_fuerza_ventas();
        ASSERT_EQ(fdmter, &ter);
    }
    void TearDown() override
    {
        borre_pantallas_abiertas();
        CompanyTest::TearDown();
    }

    // Opens a registered screen as its openers do and makes it the active window.
    template <typename T>
    T *abra(const char *clase)
    {
        QWidget *w = abra_pantalla(QString::fromLatin1(clase));
        EXPECT_NE(w, nullptr) << clase;
        if (!w)
            return nullptr;
        EXPECT_TRUE(activate(w)) << clase;
        return qobject_cast<T *>(w);
    }
    // The screen of that class shown now, if any.
    static QWidget *visible(const char *clase)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(clase) && w->isVisible())
                return w;
        return nullptr;
    }
    // Types into a cell as a user does: the first key opens the editor, Tab commits it.
    static void escriba(ui::DataGrid *g, int fila, const QString &campo, const QString &texto)
    {
        db::ClientDataSet *c = g->dataSet();
        const int columna = c->columnOfField(campo);
        ASSERT_GE(columna, 0) << campo.toStdString();
        g->setFocus();
        g->setCurrentIndex(c->index(fila, columna));
        QTest::keyClicks(g, texto.left(1));
        QApplication::processEvents();
        QWidget *editor = QApplication::focusWidget() ? QApplication::focusWidget() : g;
        if (texto.size() > 1)
            QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Chooses the entry shown as `nombre` in the list of a lookup cell: the editor opened, Down
    // until it shows, Tab.
    static void elija(ui::DataGrid *g, int fila, const QString &campo, const QString &nombre)
    {
        db::ClientDataSet *c = g->dataSet();
        g->setFocus();
        g->setCurrentIndex(c->index(fila, c->columnOfField(campo)));
        g->edit(g->currentIndex());
        QApplication::processEvents();
        auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_NE(combo, nullptr) << campo.toStdString();
        if (combo->currentIndex() < 0)
            QTest::keyClick(combo, Qt::Key_Down);
        for (int i = 0; i < combo->count() && combo->currentText() != nombre; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), nombre);
        QTest::keyClick(combo, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The entries a lookup cell's list offers.
    static QStringList ofrecidos(ui::DataGrid *g, int fila, const QString &campo)
    {
        db::ClientDataSet *c = g->dataSet();
        g->setFocus();
        g->setCurrentIndex(c->index(fila, c->columnOfField(campo)));
        g->edit(g->currentIndex());
        QApplication::processEvents();
        QStringList nombres;
        if (auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget()))
            for (int i = 0; i < combo->count(); ++i)
                nombres << combo->itemText(i);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        return nombres;
    }
    // A new row at the end of the grid (Down on its last row, Insert on an empty grid).
    static int fila_nueva(ui::DataGrid *g)
    {
        db::ClientDataSet *c = g->dataSet();
        g->setFocus();
        if (c->recordCount() > 0) {
            g->setCurrentIndex(c->index(c->recordCount() - 1, g->visibleColumns().value(0)));
            QTest::keyClick(g, Qt::Key_Down);
        } else {
            QTest::keyClick(g, Qt::Key_Insert);
        }
        QApplication::processEvents();
        return c->currentRow();
    }
    // The row whose `campo` shows `valor`, made current.
    static int ubique(ui::DataGrid *g, const QString &campo, const QString &valor)
    {
        db::ClientDataSet *c = g->dataSet();
        c->fetchAll();
        const int f = c->fieldIndex(campo);
        for (int i = 0; i < c->recordCount(); ++i)
            if (c->rowValues(i).value(f).toString().trimmed() == valor) {
                g->setFocus();
                g->setCurrentIndex(c->index(i, qMax(0, c->columnOfField(campo))));
                return i;
            }
        ADD_FAILURE() << "no row " << valor.toStdString();
        return -1;
    }
    // A user who is not an administrator, holding the rights given (module, option).
    void usuario_con(const QList<QPair<QString, int>> &derechos)
    {
        dm.usuario_administrador = false;
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
        for (const auto &[modulo, opcion] : derechos)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                                "values ('BODEGUERO', ?, ?, 'S')"),
                 {modulo, opcion});
    }

    Tfdmter ter;
};
