#pragma once

// What the tests of an item's sub-table screens share: opening one for an item as the item card does,
// typing into a grid cell as a user does, and reading a grid's cells.

#include "fixture.h"

#include "platform/ui/datagrid.h"
#include "platform/ui/screenbase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <memory>

namespace satelites {

class SatelitesTest : public ArticulosTest {
protected:
    void TearDown() override
    {
        pantalla.reset();
        ArticulosTest::TearDown();
    }

    // Opens the screen for the item as the item card does, shown and active.
    template <typename T>
    T *abra(const QString &codigo)
    {
        dm.articulo_ficha = codigo;
        auto *w = ui::ScreenBase::create<T>();
        pantalla.reset(w);
        EXPECT_TRUE(activate(w));
        return w;
    }

    // Types `texto` into a cell as a user does: the cell made current, the keys typed (the first one
    // opens the editor), Enter to leave it.
    static void celda(ui::DataGrid *g, int fila, const char *campo, const QString &texto)
    {
        db::ClientDataSet *ds = g->dataSet();
        g->setFocus();
        g->setCurrentIndex(g->model()->index(fila, ds->columnOfField(QString::fromLatin1(campo))));
        if (texto.isEmpty()) {
            // Opens the editor and wipes what it holds.
            QTest::keyClicks(g, QStringLiteral(" "));
            QWidget *editor = QApplication::focusWidget();
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClick(editor, Qt::Key_Return);
            return;
        }
        // The first key opens the editor; what it holds is then typed over (a drop-down keeps its text).
        QTest::keyClicks(g, texto.left(1));
        QWidget *editor = QApplication::focusWidget();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    static QString valor(ui::DataGrid *g, int fila, const char *campo)
    {
        // Hidden fields too.
        db::ClientDataSet *ds = g->dataSet();
        return db::variantToText(ds->rowValues(fila).value(ds->fieldIndex(QString::fromLatin1(campo))));
    }

    std::unique_ptr<QWidget> pantalla;
};

}  // namespace satelites
