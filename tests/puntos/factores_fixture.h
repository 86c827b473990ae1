#pragma once

// What the tests of the points' factors and prize plan stand on: the demo company with a few items
// (two active, one inactive), the item data module with its screens (the item search), the four
// screens registered, and helpers that drive a grid with keys as a user does.

#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "routesales/loyalty/factorptosv.h"
#include "routesales/loyalty/pantallas_factores_puntos.h"
#include "routesales/loyalty/premios.h"
#include "routesales/loyalty/ptosarti.h"
#include "routesales/loyalty/ptosdiasesp.h"
#include "support/empresa.h"
#include "support/pantallas_abiertas.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace factores_puntos {

class FactoresTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_articulos();
        registrar_pantallas_factores_puntos();
        articulo(QStringLiteral("ZP1"), QStringLiteral("CREMA DENTAL PUNTOS"), QStringLiteral("A"));
        articulo(QStringLiteral("ZP2"), QStringLiteral("JABON PUNTOS"), QStringLiteral("A"));
        articulo(QStringLiteral("ZP9"), QStringLiteral("SHAMPOO RETIRADO"), QStringLiteral("I"));
        // Each case starts from its own rows: the demo's go, except the prizes its redemptions name.
        exec(QStringLiteral("delete from PUNTOS_ARTICULOS"));
        exec(QStringLiteral("delete from PUNTOS_DIASESPECIAL"));
        exec(QStringLiteral("delete from COMISIONES_PUNTOS"));
        exec(QStringLiteral("delete from PUNTOS_PREMIOS p where not exists (select 1 from PUNTOS_REDENCION r where r.PTPR_COD = p.PTPR_COD)"));
        premios_demo = cuenta(QStringLiteral("select count(*) from PUNTOS_PREMIOS"));
    }
    void TearDown() override
    {
        borre_pantallas_abiertas();
        CompanyTest::TearDown();
    }

    void articulo(const QString &codigo, const QString &descripcion, const QString &estado)
    {
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_DESVAR, ARTI_UNIDAD, FAIN_COD, "
                            "GRIN_COD, ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) "
                            "values (?, ?, ?, 'S', 'UND', '10', '001', ?, 'B', 'N', 0)"),
             {codigo, descripcion, descripcion.left(30), estado});
    }

    // The prizes of the demo that stay (its redemptions name them); the cases' prizes start with "Z".
    int premios_demo = 0;

    template <typename T>
    T *abra()
    {
        T *w = ui::ScreenBase::create<T>();
        EXPECT_TRUE(activate(w));
        QApplication::processEvents();
        return w;
    }

    // The program's user: not an administrator, holding only the FACTURACION options given, connected
    // to the database as that user (so the database's own rights apply).
    void usuario(const QList<int> &opciones)
    {
        const QString codigo = QStringLiteral("BODEGUERO");
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = ?"), {codigo});
        for (int o : opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values (?, 'FACTURACION', ?, 'S')"),
                 {codigo, o});
        dm.usuario_actual = codigo;
        dm.usuario_administrador = false;
        dm.Velquor.close();
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), codigo, QStringLiteral("x"));
        dm.Velquor.open();
    }

    // The values of one column of the grid, top to bottom, as shown.
    static QStringList columna(TRejillaPuntos *w, const char *campo)
    {
        QStringList valores;
        const int c = w->CDatos->columnOfField(QString::fromLatin1(campo));
        for (int r = 0; r < w->DgDatos->model()->rowCount(); ++r)
            valores << w->DgDatos->model()->index(r, c).data(Qt::DisplayRole).toString().trimmed();
        return valores;
    }
    static QStringList titulos(TRejillaPuntos *w)
    {
        QStringList t;
        for (int c : w->DgDatos->visibleColumns())
            t << w->CDatos->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    // Types into a cell as a user does: the first key opens the editor, Tab commits it.
    static void escriba(TRejillaPuntos *w, int fila, const char *campo, const QString &texto)
    {
        ui::DataGrid *g = w->DgDatos;
        const int col = w->CDatos->columnOfField(QString::fromLatin1(campo));
        ASSERT_GE(col, 0) << campo;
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
    // A new row at the end (Down on the last row, Insert on an empty grid); its index.
    static int fila_nueva(TRejillaPuntos *w)
    {
        ui::DataGrid *g = w->DgDatos;
        db::ClientDataSet *c = w->CDatos;
        g->setFocus();
        if (c->recordCount() > 0) {
            g->setCurrentIndex(g->model()->index(c->recordCount() - 1, 0));
            QTest::keyClick(g, Qt::Key_Down);
        } else {
            QTest::keyClick(g, Qt::Key_Insert);
        }
        return c->currentRow();
    }
    // The grid's current row on the row whose `campo` shows `valor`.
    static bool ubique(TRejillaPuntos *w, const char *campo, const QString &valor)
    {
        const int r = int(columna(w, campo).indexOf(valor));
        if (r < 0)
            return false;
        w->DgDatos->setFocus();
        w->DgDatos->setCurrentIndex(w->DgDatos->model()->index(r, 0));
        return true;
    }
    // The rows of a table as text, one "a|b|c" per row, in the order of `sql`.
    QStringList filas(const QString &sql)
    {
        QStringList t;
        for (const db::Row &r : admin.select(sql)) {
            QStringList campos;
            for (int i = 0; i < r.count(); ++i)
                campos << r.text(i).trimmed();
            t << campos.join(u'|');
        }
        return t;
    }
};

}  // namespace factores_puntos
