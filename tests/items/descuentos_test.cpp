// Discounts: the timed item discounts (Tfdesctosart, opened by the lists screen's "F4:Descuentos"
// button) and the customer discount schemes (Tfdescuentos): a new row's defaults, rows without a code
// dropped, a save that keeps the rows the database takes and stays open on the refused one.

#include "catalogos.h"

#include "items/desctosart.h"
#include "items/descuentos.h"
#include "items/listprecios.h"
#include "platform/db/clientdataset.h"

#include <QPushButton>

namespace descuentos_test {

using catalogos_pruebas::CatalogosTest;

// Fills the two discount grids through their screens and reads the tables back. Rows are added
// with fila_nueva, written cell by cell with escriba and sent with F2. A row that the database
// refuses gives one error and keeps the window open while the others are written, and a row
// without a code is left out silently. The tests therefore tell a complete save from a partial one
// by whether the window is still visible.
class DescuentosTest : public CatalogosTest {};

TEST_F(DescuentosTest, TheListsScreenOpensTheItemDiscounts)
{
    Tflistprecios *l = abra<Tflistprecios>();
    // The key F4 does nothing here; the button opens the screen.
    tecla(Qt::Key_F4);
    for (QWidget *v : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Tfdesctosart *>(v) && v->isVisible());
    // In Qt a click on a disabled button does nothing, so this check separates a disabled button
    // from a button that opens no screen.
    ASSERT_TRUE(l->BtDescuentos->isEnabled());
    l->BtDescuentos->click();
    Tfdesctosart *d = nullptr;
    // The button hands no pointer to the test, so the new screen is looked for among the top-level
    // windows. That list also holds hidden ones, hence the question about visibility.
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<Tfdesctosart *>(v); p && p->isVisible())
            d = p;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Descuentos artículos"));
    EXPECT_EQ(d->size(), QSize(720, 265));
    EXPECT_EQ(d->DgDescuentos->exportName(), QStringLiteral("Descuentos"));
}

// Three rows are added in one go, with different ends: code 1 is written, code 50 is refused as
// repeated, and the one without a code is dropped.
TEST_F(DescuentosTest, ItemDiscountsTakeTheirDefaultsAndKeepWhatTheDatabaseTakes)
{
    // Code 50 exists beforehand so that the screen can repeat it.
    exec(QStringLiteral("insert into DESCUENTOS_PRECIOS (DCTP_ID, DCTP_NOMBRE, DCTP_PORC) values (50, 'ANTERIOR', 3)"));
    // Added before the screen opens, so that the column's list can include it.
    exec(QStringLiteral("insert into LISTA_ARTICULOS (LIAR_ID, LIAR_NOMBRE) values (77, 'TEMPORADA ESCOLAR')"));
    Tfdesctosart *w = abra<Tfdesctosart>();
    // The item list is shown by its name.
    bool nombrada = false;
    for (const ui::DataGrid::ListItem &i : w->DgDescuentos->listItems(w->CDescuentos->columnOfField(QStringLiteral("DCTP_LISTAA"))))
        nombrada = nombrada || (i.code == QStringLiteral("77") && i.name == QStringLiteral("TEMPORADA ESCOLAR"));
    EXPECT_TRUE(nombrada);

    fila_nueva(w->DgDescuentos);
    // The row number is kept because the cells below all go to this row; the later rows ask for
    // currentRow again.
    const int f = w->CDescuentos->currentRow();
    escriba(w->DgDescuentos, f, QStringLiteral("DCTP_ID"), QStringLiteral("1"));
    // Only the code has been typed so far, so these values are the new row's own: day 0 and the
    // whole day, from 00:00:00 to 23:59:59.
    EXPECT_EQ(w->CDescuentos->value(QStringLiteral("DCTP_DIASEM")).toInt(), 0);
    EXPECT_EQ(w->CDescuentos->value(QStringLiteral("DCTP_HORAINI")).toTime(), QTime(0, 0, 0));
    EXPECT_EQ(w->CDescuentos->value(QStringLiteral("DCTP_HORAFIN")).toTime(), QTime(23, 59, 59));
    escriba(w->DgDescuentos, f, QStringLiteral("DCTP_NOMBRE"), QStringLiteral("SABADOS ASEO"));
    escriba(w->DgDescuentos, f, QStringLiteral("DCTP_PORC"), QStringLiteral("7.5"));
    escriba(w->DgDescuentos, f, QStringLiteral("DCTP_FAMI"), QStringLiteral("10"));
    // A code that exists is refused; the other rows are written all the same.
    fila_nueva(w->DgDescuentos);
    escriba(w->DgDescuentos, w->CDescuentos->currentRow(), QStringLiteral("DCTP_ID"), QStringLiteral("50"));
    escriba(w->DgDescuentos, w->CDescuentos->currentRow(), QStringLiteral("DCTP_NOMBRE"), QStringLiteral("REPETIDO"));
    // A row without its code is dropped.
    fila_nueva(w->DgDescuentos);
    tecla(Qt::Key_F2);
    // One error for three new rows: only the repeated 50 raises it.
    EXPECT_EQ(errors().size(), 1) << errors().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    const db::Row r = admin.selectOne(QStringLiteral("select DCTP_NOMBRE, DCTP_PORC, DCTP_FAMI, DCTP_DIASEM, DCTP_HORAINI, DCTP_HORAFIN "
                                                     "from DESCUENTOS_PRECIOS where DCTP_ID = 1"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.text(0), QStringLiteral("SABADOS ASEO"));
    EXPECT_EQ(r.value(1).value<db::Decimal>(), dec("7.5"));
    EXPECT_EQ(r.text(2), QStringLiteral("10"));
    EXPECT_EQ(r.value(3).toInt(), 0);
    EXPECT_EQ(r.value(4).toTime(), QTime(0, 0, 0));
    EXPECT_EQ(r.value(5).toTime(), QTime(23, 59, 59));
    // The refused row must not overwrite the one that already had its code, so the name is not
    // REPETIDO.
    EXPECT_EQ(value(QStringLiteral("select DCTP_NOMBRE from DESCUENTOS_PRECIOS where DCTP_ID = 50")).toString(), QStringLiteral("ANTERIOR"));
    // The demo's two rules, the new one and the one that was there.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from DESCUENTOS_PRECIOS")), 4);
    // Escape closes the window even though the refused row is still in the grid.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// Nothing is refused here, so F2 closes the window, unlike in the item discounts test above.
TEST_F(DescuentosTest, CustomerSchemesTakeTheirDefaultsAndCoverTheirRange)
{
    exec(QStringLiteral("insert into DESCUENTOS (DCTO_ID, DCTO_NOMBRE, DCTO_PORCG) values (9, 'ANTERIOR', 1)"));
    Tfdescuentos *w = abra<Tfdescuentos>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Descuentos clientes"));
    EXPECT_EQ(w->size(), QSize(612, 265));
    EXPECT_EQ(w->DgDescuentos->exportName(), QStringLiteral("Descuentos"));
    fila_nueva(w->DgDescuentos);
    const int f = w->CDescuentos->currentRow();
    escriba(w->DgDescuentos, f, QStringLiteral("DCTO_ID"), QStringLiteral("3"));
    // The four marks are already N when only the code has been typed.
    for (const char *c : {"DCTO_GRUPO", "DCTO_MARCA", "DCTO_ZONA", "DCTO_CANAL"})
        EXPECT_EQ(w->CDescuentos->text(QString::fromLatin1(c)), QStringLiteral("N")) << c;
    escriba(w->DgDescuentos, f, QStringLiteral("DCTO_NOMBRE"), QStringLiteral("TIENDAS A-C"));
    escriba(w->DgDescuentos, f, QStringLiteral("DCTO_PORCG"), QStringLiteral("4"));
    escriba(w->DgDescuentos, f, QStringLiteral("DCTO_ARTINI"), QStringLiteral("A"));
    escriba(w->DgDescuentos, f, QStringLiteral("DCTO_ARTFIN"), QStringLiteral("C"));
    // A last row with nothing typed must neither raise an error nor add to the count.
    fila_nueva(w->DgDescuentos);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    // The demo's two schemes, the new one and the one that was there.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from DESCUENTOS")), 4);
    // In SQL, joining a null gives null, so NNNN also shows that none of the four columns was
    // stored empty.
    EXPECT_EQ(value(QStringLiteral("select DCTO_GRUPO || DCTO_MARCA || DCTO_ZONA || DCTO_CANAL from DESCUENTOS where DCTO_ID = 3")).toString(),
              QStringLiteral("NNNN"));
    // An item code lies in a scheme by text comparison, both ends included.
    const struct {
        const char *articulo;
        // Also the count expected from the query: code 3 is a single row, so an item inside its
        // range gives 1 and one outside gives 0.
        int cubierto;
    } casos[] = {{"B1", 1}, {"A", 1}, {"C", 1}, {"D", 0}, {"C1", 0}};
    // With the range A to C, B1 falls inside because it sorts between the two, but C1 falls
    // outside: as text it comes after C.
    for (const auto &c : casos)
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from DESCUENTOS where DCTO_ID = 3 and ? between DCTO_ARTINI and DCTO_ARTFIN"),
                         {QString::fromLatin1(c.articulo)}),
                  c.cubierto)
            << c.articulo;
}

// Mixes an edit and an insert on the same code, 9, to show that a refused insert does not undo the
// edit saved with it.
TEST_F(DescuentosTest, ARefusedSchemeKeepsTheScreenOpenAndTheOthersAreWritten)
{
    exec(QStringLiteral("insert into DESCUENTOS (DCTO_ID, DCTO_NOMBRE, DCTO_PORCG) values (9, 'ANTERIOR', 1)"));
    Tfdescuentos *w = abra<Tfdescuentos>();
    const int fila = ubique(w->DgDescuentos, QStringLiteral("DCTO_ID"), QStringLiteral("9"));
    ASSERT_GE(fila, 0);
    escriba(w->DgDescuentos, fila, QStringLiteral("DCTO_NOMBRE"), QStringLiteral("ANTERIOR 2"));
    fila_nueva(w->DgDescuentos);
    // Repeats the code of the row edited above, so the database refuses this insert and the window
    // stays open.
    escriba(w->DgDescuentos, w->CDescuentos->currentRow(), QStringLiteral("DCTO_ID"), QStringLiteral("9"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1) << errors().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    // The edited name was written although the other row of the same F2 was refused.
    EXPECT_EQ(value(QStringLiteral("select DCTO_NOMBRE from DESCUENTOS where DCTO_ID = 9")).toString(), QStringLiteral("ANTERIOR 2"));
}

}  // namespace descuentos_test
