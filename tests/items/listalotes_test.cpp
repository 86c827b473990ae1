// The lot picker of a document line.

#include "fixture.h"

#include "items/listalotes.h"
#include "platform/ui/datagrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// Stocks one item in warehouse 01 with two lots in balance and one netted to zero, then drives the
// picker by keys and clicks. The request and the answer both travel through fields of dm: item and
// warehouse go in, and the chosen lot comes back in lote_seleccionado. A test calls abra() first,
// because filas() reads the grid of the screen it leaves in pantalla.
class ListaLotesTest : public ArticulosTest {
protected:
    void SetUp() override
    {
        ArticulosTest::SetUp();
        articulo(QStringLiteral("ZL1"), QStringLiteral("ATUN ZETA LOMITOS"), QStringLiteral("LATA"), QStringLiteral("L"));
        movimiento(QStringLiteral("ZL1"), QStringLiteral("01"), "5", QStringLiteral("L-A"), QDate(2026, 5, 2), "1000",
                   QDate(2027, 1, 31));
        movimiento(QStringLiteral("ZL1"), QStringLiteral("01"), "8", QStringLiteral("L-B"), QDate(2026, 5, 3), "1000",
                   QDate(2027, 3, 31));
        // A lot used up: no balance, not listed.
        movimiento(QStringLiteral("ZL1"), QStringLiteral("01"), "2", QStringLiteral("L-0"), QDate(2026, 5, 1));
        movimiento(QStringLiteral("ZL1"), QStringLiteral("01"), "-2", QStringLiteral("L-0"), QDate(2026, 5, 4));
    }
    Tflistalotes *abra(const QString &articulo, const QString &bodega)
    {
        // The request must be in dm before the screen is created and activated.
        dm.articulo_existencias = articulo;
        dm.bodega_lotes = bodega;
        // A leftover choice, so that a test expecting an empty lot proves the picker cleared it.
        dm.lote_seleccionado = QStringLiteral("viejo");
        // The fixture keeps ownership; the pointer returned is valid until the next abra() or the
        // end of the test.
        pantalla.reset(ui::ScreenBase::create<Tflistalotes>());
        EXPECT_TRUE(activate(pantalla.get()));
        return pantalla.get();
    }
    // The column titles come first, then one list per row, so one comparison checks titles, order
    // and values; with no lots only the titles remain.
    QList<QStringList> filas() const
    {
        QList<QStringList> t;
        QAbstractItemModel *m = pantalla->GrLotes->model();
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        t << titulos;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList fila;
            for (int c = 0; c < m->columnCount(); ++c)
                fila << db::variantToText(m->index(r, c).data(db::ClientDataSet::RawValueRole));
            t << fila;
        }
        return t;
    }

    std::unique_ptr<Tflistalotes> pantalla;
};

TEST_F(ListaLotesTest, ListsTheLotsWithBalanceAndHandsBackTheOneChosen)
{
    Tflistalotes *w = abra(QStringLiteral("ZL1"), QStringLiteral("01"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lotes"));
    // The designed 185 high, and as wide as its three columns need (never narrower than 261): a
    // fixed size, so that it opens centred; every column, "Vence" included, shows whole.
    EXPECT_EQ(w->height(), 185);
    EXPECT_GE(w->width(), 261);
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    QHeaderView *titulos = w->GrLotes->horizontalHeader();
    // The last column's start plus its width is its right edge, which must fall inside the
    // viewport.
    EXPECT_LE(titulos->sectionViewportPosition(2) + titulos->sectionSize(2), w->GrLotes->viewport()->width());
    EXPECT_EQ(w->EdArticulo->text(), QStringLiteral("ZL1"));
    EXPECT_TRUE(w->EdArticulo->isReadOnly());
    EXPECT_EQ(dm.articulo_existencias, QStringLiteral("ZL1"));
    EXPECT_EQ(filas(), (QList<QStringList>{{"Lote Nro", "Saldo", "Vence"},
                                           {"L-A", "5", "2027/01/31"},
                                           {"L-B", "8", "2027/03/31"}}));
    EXPECT_EQ(QApplication::focusWidget(), w->GrLotes);
    // The first row is L-A, so one Down before Return must hand back L-B.
    QTest::keyClick(w->GrLotes, Qt::Key_Down);
    QTest::keyClick(w->GrLotes, Qt::Key_Return);
    EXPECT_EQ(dm.lote_seleccionado, QStringLiteral("L-B"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ListaLotesTest, EscLeavesNoStaleLot)
{
    Tflistalotes *w = abra(QStringLiteral("ZL1"), QStringLiteral("01"));
    QTest::keyClick(w->GrLotes, Qt::Key_Escape);
    EXPECT_EQ(dm.lote_seleccionado, QString());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ListaLotesTest, NoLotsInTheWarehouse)
{
    // All the stock was received in warehouse 01, so 02 has no row to choose; the button still
    // closes the picker, with an empty lot.
    Tflistalotes *w = abra(QStringLiteral("ZL1"), QStringLiteral("02"));
    EXPECT_EQ(w->GrLotes->model()->rowCount(), 0);
    w->BtSeleccionar->click();
    EXPECT_EQ(dm.lote_seleccionado, QString());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ListaLotesTest, EveryActivationReadsTheLotsAgain)
{
    Tflistalotes *w = abra(QStringLiteral("ZL1"), QStringLiteral("01"));
    movimiento(QStringLiteral("ZL1"), QStringLiteral("01"), "4", QStringLiteral("L-C"), QDate(2026, 6, 1), "1000",
               QDate(2027, 6, 30));
    // The open grid keeps its two rows, L-A and L-B, until activar() queries again and finds L-C.
    EXPECT_EQ(w->GrLotes->model()->rowCount(), 2);
    w->activar();
    EXPECT_EQ(w->GrLotes->model()->rowCount(), 3);
}

TEST_F(ListaLotesTest, AModalPickerEndsWithResultOne)
{
    // Set before abra(), because opening consumes the flag; the next picker then does not inherit
    // it.
    dm.seleccion_modal = true;
    Tflistalotes *w = abra(QStringLiteral("ZL1"), QStringLiteral("01"));
    EXPECT_FALSE(dm.seleccion_modal);
    QTest::keyClick(w->GrLotes, Qt::Key_Return);
    EXPECT_EQ(dm.lote_seleccionado, QStringLiteral("L-A"));
    // A property that was never set would read as 0, so 1 shows that the picker recorded the
    // result.
    EXPECT_EQ(w->property("resultadoModal").toInt(), 1);
}

}  // namespace
