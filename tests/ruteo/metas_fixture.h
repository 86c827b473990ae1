#pragma once

// What the tests of the sellers' goals, the sales budget and the sales history stand on: a fresh copy
// of the demo company with the item and third parties data modules (the seller handed over by the
// sellers master lives in Tfdmter), the goals and budget screens registered, and helpers that type
// into grids as a user does and write the sellers' invoices and commission ranges.

#include "items/dmart.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "routesales/salesforce/pantallas_metas.h"
#include "support/empresa.h"
#include "support/pantallas_abiertas.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

class MetasTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_metas();
        // The demo's goals, budget and history are left out: each test writes its own.
        exec(QStringLiteral("delete from VENDEDOR_META"));
        exec(QStringLiteral("delete from PRESUPUESTO_VENTAS"));
        exec(QStringLiteral("delete from HISTORICO_VENTAS"));
        // Two sellers of our own, whose sales are the invoices the tests write (the demo's invoices
        // are of sellers 1 and 2).
        exec(QStringLiteral("insert into VENDEDORES (VEND_COD, VEND_NOMBRE, VEND_ESTADO, SUCU_ID) values (21, 'LUISA PRUEBA', 'A', 0)"));
        exec(QStringLiteral("insert into VENDEDORES (VEND_COD, VEND_NOMBRE, VEND_ESTADO, SUCU_ID) values (22, 'PEDRO PRUEBA', 'A', 1)"));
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
    // Chooses the entry `nombre` of a lookup cell's list: its editor opened, Down until it shows, Tab.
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
    // A new row after the last one shown (Down on it), or Insert on a grid showing none.
    static int fila_nueva(ui::DataGrid *g, const QList<int> &mostradas)
    {
        g->setFocus();
        db::ClientDataSet *c = g->dataSet();
        if (!mostradas.isEmpty()) {
            g->setCurrentIndex(c->index(mostradas.last(), g->currentIndex().isValid() ? g->currentIndex().column() : 0));
            QTest::keyClick(g, Qt::Key_Down);
        } else {
            QTest::keyClick(g, Qt::Key_Insert);
        }
        QApplication::processEvents();
        return c->currentRow();
    }
    // A year typed over the one a year box shows, then Enter.
    static void digite_ano(QSpinBox *caja, int ano)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, QString::number(ano));
        QTest::keyClick(caja, Qt::Key_Return);
        QApplication::processEvents();
    }
    static void clic(QPushButton *b)
    {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The values of `campo` in the rows given.
    static QStringList valores(db::ClientDataSet *c, const QList<int> &filas, const QString &campo)
    {
        QStringList r;
        for (int f : filas)
            r << db::variantToText(c->rowValue(f, c->fieldIndex(campo)));
        return r;
    }

    // An issued invoice of a seller: `total` before VAT and `iva` on top.
    void factura(int id, int vendedor, const QDate &fecha, const char *total, const char *iva = "0",
                 const QString &anulada = QStringLiteral("N"))
    {
        exec(QStringLiteral("insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, VEND_COD, FACT_TOTAL, FACT_IVAMONTO, "
                            "FACT_ANULADO) values (?, 'ZZ', ?, ?, ?, ?, ?, ?)"),
             {id, QString::number(id), fecha, vendedor, QVariant::fromValue(dec(total) + dec(iva)), QVariant::fromValue(dec(iva)),
              anulada});
    }
    void comision(int vendedor, int id, const char *porcentaje)
    {
        exec(QStringLiteral("insert into COMISIONES (VEND_COD, COMI_ID, COMI_INICIAL, COMI_FINAL, COMI_PORC) values (?, ?, 0, 999999999, ?)"),
             {vendedor, id, QVariant::fromValue(dec(porcentaje))});
    }
    void meta(int vendedor, const QDate &fecha, const char *valor, const char *porcentaje = "0")
    {
        exec(QStringLiteral("insert into VENDEDOR_META (VEND_ID, VEME_FECHA, VEME_META, VEME_COMIPOR) values (?, ?, ?, ?)"),
             {vendedor, fecha, QVariant::fromValue(dec(valor)), QVariant::fromValue(dec(porcentaje))});
    }
    void presupuesto(int ano, int mes, int vendedor, const char *venta, const char *recaudo)
    {
        exec(QStringLiteral("insert into PRESUPUESTO_VENTAS (PRVE_ANO, PRVE_MES, VEND_COD, PRVE_VENTA, PRVE_RECAUDO, PRVE_PENDIENTE) "
                            "values (?, ?, ?, ?, ?, 0)"),
             {ano, mes, vendedor, QVariant::fromValue(dec(venta)), QVariant::fromValue(dec(recaudo))});
    }

    TfdmArt art;
    Tfdmter ter;
};
