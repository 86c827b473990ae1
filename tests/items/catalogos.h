#pragma once

// What the tests of the item catalogues (families and groups, brands, warehouses, VAT rates, item
// lists) stand on: the item fixture with the accounting data module (the account cells check the
// real charts of the demo company), their screens opened as the program opens them, typing into a
// grid cell as a user does, and the closing of every screen a test opened.

#include "fixture.h"

#include "accounting/dmcnt.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/screenbase.h"
#include "shell/pantallamaestra.h"
#include "support/pantallas_abiertas.h"

#include <QApplication>
#include <QPointer>

namespace catalogos_pruebas {

class CatalogosTest : public ArticulosTest {
protected:
    void TearDown() override
    {
        borre_pantallas_abiertas();
        ArticulosTest::TearDown();
    }

    template <typename T>
    T *abra()
    {
        T *w = ui::ScreenBase::create<T>();
        EXPECT_TRUE(activate(w));
        return w;
    }

    // Types `texto` into the cell (row, field) of the grid as a user does: the first key opens the
    // cell's editor, the others go to it, Tab commits it.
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
    // A new row at the end of the grid (the Down key on its last row).
    static void fila_nueva(ui::DataGrid *g)
    {
        db::ClientDataSet *c = g->dataSet();
        g->setFocus();
        if (c->recordCount() > 0) {
            g->setCurrentIndex(c->index(c->recordCount() - 1, g->currentIndex().column() < 0 ? 0 : g->currentIndex().column()));
            QTest::keyClick(g, Qt::Key_Down);
        } else {
            QTest::keyClick(g, Qt::Key_Insert);
        }
    }
    // Moves the grid to the row whose field holds `valor`.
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
        return -1;
    }

    Tfdmcnt cnt;
};

// Spies the account checks and pickers the screens ask for, answering through the real ones (or
// with a fixed pick).
struct EspiaCuentas : ValidadorCuentas {
    ValidadorCuentas *real = nullptr;
    QStringList revisadas;                    // "L:code" / "N:code"
    QStringList pedidos;                      // "L:text:hidden" / "N:text:hidden"
    QString elegida;                          // the pick the picker answers
    bool valide_cuenta(const QString &c) override
    {
        revisadas << QStringLiteral("L:") + c;
        return real->valide_cuenta(c);
    }
    bool valide_cuenta_niif(const QString &c) override
    {
        revisadas << QStringLiteral("N:") + c;
        return real->valide_cuenta_niif(c);
    }
    bool seleccione_cuenta(bool niif, const QString &texto, QString &cuenta, bool ocultar) override
    {
        pedidos << (niif ? QStringLiteral("N:") : QStringLiteral("L:")) + texto + (ocultar ? QStringLiteral(":1") : QStringLiteral(":0"));
        cuenta = elegida;
        return !elegida.isEmpty();
    }
    QString nom_cuenta(const QString &c) override { return real->nom_cuenta(c); }
};

}  // namespace catalogos_pruebas
