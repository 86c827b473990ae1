// The items of a supplier: typing and picking items, saving with the right to change suppliers, and
// the import of references and costs from a text file.

#include "satelites.h"

#include "parties/artxprov.h"
#include "parties/dmter.h"

#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace artxprov_test {

// The supplier of the whole suite: SetUp gives it one item, abra_lista opens the screen on it and
// guardados reads its rows.
const QString kNit = QStringLiteral("890900123");

// Exercises the item list of one supplier: rows typed in the grid, picked in the item search or
// imported from a text file, with PROVEEDOR_ARTICULO as the final witness. The screen finds its
// supplier in ter.nit_seleccionado, so abra_lista sets it before creating the screen. Each test
// starts with ZX1 already listed and ends by comparing guardados with complete rows, which shows
// what was written and also what was left alone.
class ArticulosProveedorTest : public satelites::SatelitesTest {
protected:
    void SetUp() override
    {
        SatelitesTest::SetUp();
        articulo(QStringLiteral("ZX1"), QStringLiteral("BLANQUEADOR ZETA 1 LT"));
        articulo(QStringLiteral("ZX2"), QStringLiteral("BLANQUEADOR ZETA 2 LT"));
        articulo(QStringLiteral("ZX3"), QStringLiteral("BLANQUEADOR ZETA GALON"));
        // The old reference, cost and date make any rewrite of this row visible. ZX2 and ZX3 exist
        // as items but are not yet the supplier's.
        exec(QStringLiteral("insert into PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COD, PVAR_DES, PVAR_COSTO, PVAR_FECHA, PVAR_TRM) "
                            "values (?, 'ZX1', 'OLD-1', 'BLANQUEADOR ZETA 1 LT', 500, '2026-01-01', 1)"),
             {kNit});
    }
    TFartxprov *abra_lista()
    {
        ter.nit_seleccionado = kNit;
        auto *w = ui::ScreenBase::create<TFartxprov>();
        pantalla.reset(w);
        EXPECT_TRUE(activate(w));
        return w;
    }
    // Rows in item code order, as "ZX1 OLD-1 500 2026-01-01". An empty reference leaves two spaces
    // in a row, as in "ZX3  300 2026-11-30", and a missing cost reads as 0.
    QStringList guardados()
    {
        QStringList t;
        for (const db::Row &r : admin.select(QStringLiteral("select ARTI_COD, PVAR_COD, PVAR_COSTO, PVAR_FECHA from PROVEEDOR_ARTICULO "
                                                            "where TERC_NIT = ? order by ARTI_COD"),
                                             {kNit}))
            t << QStringList{r.text(0), r.text(1), db::toDecimalOrZero(r.value(2)).toPlainString(), r.value(3).toDate().toString(Qt::ISODate)}
                     .join(u' ');
        return t;
    }
    // Each call overwrites the same file, so a path from an earlier call then leads to the new
    // content. The file is closed when the function returns, which flushes it before the screen
    // reads it.
    QString archivo(const QByteArray &contenido)
    {
        const QString ruta = dir.filePath(QStringLiteral("lista.csv"));
        QFile f(ruta);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(contenido);
        return ruta;
    }

    Tfdmter ter;
    // Created afresh for each test and removed with the fixture, together with the file written in
    // it.
    QTemporaryDir dir;
};

TEST_F(ArticulosProveedorTest, ItemsTypedAreNamedAndSaved)
{
    TFartxprov *w = abra_lista();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Artículos por proveedor"));
    EXPECT_EQ(w->EdNit->text(), kNit);
    EXPECT_EQ(w->EdNombre->text(), QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A."));
    // The supplier is taken and cleared on opening.
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    EXPECT_EQ(w->DgArticulos->exportName(), QStringLiteral("ArtProveedor"));
    ASSERT_EQ(w->CArticulos->recordCount(), 1);
    QTest::keyClick(w->DgArticulos, Qt::Key_Down);
    ASSERT_EQ(w->CArticulos->recordCount(), 2);
    // A code that names no item is refused.
    celda(w->DgArticulos, 1, "ARTI_COD", QStringLiteral("NOEXISTE"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Artículo inactivo o no encontrado.")});
    // The refused code is wiped from the cell, so the row is free for the next one.
    EXPECT_EQ(valor(w->DgArticulos, 1, "ARTI_COD"), QString());
    celda(w->DgArticulos, 1, "ARTI_COD", QStringLiteral("ZX2"));
    EXPECT_EQ(valor(w->DgArticulos, 1, "PVAR_DES"), QStringLiteral("BLANQUEADOR ZETA 2 LT"));
    // Naming a valid item fills in its description and a date. The grid shows the date with
    // slashes; guardados gives the same day in ISO form.
    EXPECT_EQ(valor(w->DgArticulos, 1, "PVAR_FECHA"), QStringLiteral("2026/12/12"));
    celda(w->DgArticulos, 1, "PVAR_COD", QStringLiteral("R-2"));
    celda(w->DgArticulos, 1, "PVAR_COSTO", QStringLiteral("1250"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(guardados(), (QStringList{"ZX1 OLD-1 500 2026-01-01", "ZX2 R-2 1250 2026-12-12"}));
}

TEST_F(ArticulosProveedorTest, WithoutTheRightToChangeSuppliersNothingIsSavedOrImported)
{
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    TFartxprov *w = abra_lista();
    // Gives the save something to write, so that the refusal is not confused with having no
    // changes.
    celda(w->DgArticulos, 0, "PVAR_COSTO", QStringLiteral("1"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    EXPECT_TRUE(w->isVisible());
    dialogs.clear();
    w->muestre_importacion();
    // The file is valid and names an existing item; the missing right alone can stop this import.
    digite(w->EdArchivo, archivo("ZX3,99\n"), false);
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    // Neither the cost of 1 typed in the grid nor the 99 for ZX3 got through.
    EXPECT_EQ(guardados(), QStringList{"ZX1 OLD-1 500 2026-01-01"});
}

TEST_F(ArticulosProveedorTest, ImportsCodesAndCostsFromATextFile)
{
    TFartxprov *w = abra_lista();
    // The box: F2 with no path says what is missing.
    w->BtImportar->click();
    ASSERT_TRUE(w->PnImportar->isVisible());
    EXPECT_EQ(w->EdFecha->date(), QDate(2026, 12, 12));
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar la ruta del archivo que contiene códigos y costos para el proveedor ") + kNit});
    dialogs.clear();
    // With a path given, the check moves on from the missing name to opening the file, which does
    // not exist in the new directory.
    digite(w->EdArchivo, dir.filePath(QStringLiteral("no-esta.csv")), false);
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Error al abrir el archivo, asegúrece que el nombre sea correcto y que no esté abierto "
                                                  "en otra aplicación en este momento.")});
    dialogs.clear();
    // A header, an item already listed (its cost, date and reference change), a quoted reference
    // with a comma, lines without cost or naming no item, a bad cost, and a last line without its end.
    digite(w->EdArchivo,
           archivo("codigo,costo,referencia\r\n"
                   "ZX1,650,NEW-1\r\n"
                   "\"ZX2\",\"1200.50\",\"A,B\",extra\n"
                   "ZX9,100\n"
                   "ZX3,\r"
                   "ZX3,abc\n"
                   "\n"
                   "ZX3,300"),
           false);
    // The date in the box applies to each imported row, including ZX1, whose stored date was
    // 2026-01-01.
    w->EdFecha->setDate(QDate(2026, 11, 30));
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Importación finalizada.")});
    EXPECT_FALSE(w->PnImportar->isVisible());
    // Three lines count. ZX1 is updated in place, ZX2 gets the reference A,B with its extra fourth
    // field ignored, and ZX3 comes from the last line, its earlier ones having an empty cost and
    // abc. The rows are already in the table without another F2, so the import itself saves.
    EXPECT_EQ(guardados(), (QStringList{"ZX1 NEW-1 650 2026-11-30", "ZX2 A,B 1200.5 2026-11-30", "ZX3  300 2026-11-30"}));
    // One row per item: the repeated ZX3 lines and the unknown ZX9 added none.
    EXPECT_EQ(w->CArticulos->recordCount(), 3);
    // Esc with the box shown hides it; then it closes the screen.
    w->BtImportar->click();
    QTest::keyClick(w->EdArchivo, Qt::Key_Escape);
    EXPECT_FALSE(w->PnImportar->isVisible());
    EXPECT_TRUE(w->isVisible());
}

TEST(LineasImportacion, FieldsQuotesAndLineEnds)
{
    // Covers the three line ends, CR LF, a lone CR and a lone LF, plus a comma inside quotes. The
    // empty line after f yields no entry, which leaves four, and the 300 characters of the last
    // field are cut to 255.
    const QList<QStringList> l = lea_lineas_importacion("a,b\r\n\"c,d\",e\rf\n\ng," + QByteArray(300, 'x'));
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0], (QStringList{"a", "b"}));
    EXPECT_EQ(l[1], (QStringList{"c,d", "e"}));
    EXPECT_EQ(l[2], (QStringList{"f"}));
    // value() gives an empty string for a missing field, so a short line fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(l[3].value(0), QStringLiteral("g"));
    EXPECT_EQ(l[3].value(1).size(), 255);
}

}  // namespace artxprov_test

namespace artxprov_test {

TEST_F(ArticulosProveedorTest, F9OpensTheItemSearchOnTheRowsItemAndThePickAddsARow)
{
    TFartxprov *w = abra_lista();
    w->DgArticulos->setFocus();
    tecla(Qt::Key_F9);
    QPointer<QWidget> busqueda;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (v->objectName() == QLatin1String("TFBuscarti") && v->isVisible())
            busqueda = v;
    // The steps below use this window, so the test stops if F9 did not open it.
    ASSERT_TRUE(busqueda) << "the item search did not open";
    // Picked there: back in the list, a new row with the item.
    dm.articulo_buscado = QStringLiteral("ZX3");
    busqueda->close();
    QApplication::processEvents();
    w->activar();
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
    // The pick is added after ZX1 and does not replace the item of the row the search was opened
    // from.
    ASSERT_EQ(w->CArticulos->recordCount(), 2);
    EXPECT_EQ(valor(w->DgArticulos, 1, "ARTI_COD"), QStringLiteral("ZX3"));
    EXPECT_EQ(valor(w->DgArticulos, 1, "PVAR_DES"), QStringLiteral("BLANQUEADOR ZETA GALON"));
    QTest::keyClick(w->DgArticulos, Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    // An item can be saved without reference or cost: ZX3 has an empty reference, a cost that
    // reads as 0 and the date the new row received.
    EXPECT_EQ(guardados(), (QStringList{"ZX1 OLD-1 500 2026-01-01", "ZX3  0 2026-12-12"}));
}

}  // namespace artxprov_test
