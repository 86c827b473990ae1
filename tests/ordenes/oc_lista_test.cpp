// The orders of an item: which order lines ORDENES_ARTICULO_FECHA lists (always the ones the ordered
// quantity counts), the list as the stock popup's "F9: Ordenes" opens it, its consultation of a row and
// its sorting by a column title.

#include "orden_fixture.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/pantallas.h"
#include "stock/consinven.h"
#include "stock/existencias.h"
#include "stock/ordeninvart.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using orden_fixture::OrdenTest;

class OcLista : public OrdenTest {
protected:
    void TearDown() override
    {
        popup_.reset();
        OrdenTest::TearDown();
    }

    // What the item's list says is ordered of it in a warehouse, in base units: the rows' quantities
    // (each in its line's unit) times their lines' factors.
    db::Decimal listado(const char *arti, const char *bode = "01")
    {
        return db::toDecimalOrZero(
            value(QStringLiteral("select coalesce(sum(r.CANTIDAD * d.ORID_FACTOR), 0) from ORDENES_ARTICULO_FECHA(?, current_date) r "
                                 "join ORDENINVENTARIO_DETALLE d on d.ORIN_ID = r.ID and d.ORID_ITEM = r.LINEA where r.BODEGA = ?"),
                  {QString::fromLatin1(arti), QString::fromLatin1(bode)}));
    }

    // The stock popup of an item at a date, shown as the active window.
    TFExistencias *popup(const char *arti, const QDate &fecha)
    {
        dm.articulo_existencias = QString::fromLatin1(arti);
        dm.fecha_consulta = fecha.toString(QStringLiteral("yyyy/MM/dd"));
        popup_.reset(ui::ScreenBase::create<TFExistencias>());
        EXPECT_TRUE(activate(popup_.get()));
        return popup_.get();
    }

    // The list the popup's F9 opened.
    Tfordeninvart *lista_abierta() { return qobject_cast<Tfordeninvart *>(pantalla_visible("Tfordeninvart")); }

    // A column of the list as the grid shows it, top to bottom.
    static QStringList columna(Tfordeninvart *w, const char *campo)
    {
        QStringList out;
        const int c = w->DgOrdenes->columnOf(QString::fromLatin1(campo));
        for (int r = 0; r < w->DgOrdenes->model()->rowCount(); ++r)
            out << w->DgOrdenes->displayText(w->DgOrdenes->model()->index(r, c));
        return out;
    }

    std::unique_ptr<TFExistencias> popup_;
};

// Which orders count: after every change of the orders, the item's list and the ordered quantity of
// each warehouse agree.
TEST_F(OcLista, TheItemsListAndTheOrderedQuantityCountTheSameLines)
{
    const QDate hoy = db::Clock::today();
    struct Caso {
        const char *nombre;
        std::function<void()> paso;
        const char *en01, *en02;   // ordered of ZO1 in 01 and 02 afterwards
    };
    const Caso casos[] = {
        {"en efecto", [&] { orden({.id = 51, .numero = "000051"}, {{"ZO1", "3"}, {"ZO1", "1"}}); }, "4", "0"},
        {"otra en pares", [&] { orden({.id = 52, .numero = "000052"}, {{"ZO1", "0.5", "2", "01", "PAR"}}); }, "5", "0"},
        {"línea cambiada", [&] { exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_CANT = 2 where ORIN_ID = 51 and ORID_ITEM = 1")); }, "4", "0"},
        {"parte entregada", [&] { exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_ENTREGAR = 1 where ORIN_ID = 51 and ORID_ITEM = 1")); }, "3", "0"},
        {"entregada de más", [&] { exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_ENTREGAR = 5 where ORIN_ID = 51 and ORID_ITEM = 1")); }, "2", "0"},
        {"línea a otra bodega", [&] { exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set BODE_COD = '02' where ORIN_ID = 51 and ORID_ITEM = 2")); }, "1", "1"},
        {"línea anulada", [&] { exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_ANULADO = 'S' where ORIN_ID = 51 and ORID_ITEM = 2")); }, "1", "0"},
        {"borrador", [&] { orden({.id = 0, .numero = "000099"}, {{"ZO1", "5"}, {"ZO1", "2", "1", "02"}}); }, "1", "0"},
        {"borrador registrado", [&] { exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_ID = 53 where ORIN_ID = 0")); }, "6", "2"},
        {"aprobada", [&] { exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_APROBADO = 'S' where ORIN_ID = 53")); }, "6", "2"},
        {"fechada en el pasado", [&] { orden({.id = 54, .numero = "000054", .fecha = hoy.addDays(-90)}, {{"ZO1", "4"}}); }, "10", "2"},
        {"línea borrada", [&] { exec(QStringLiteral("delete from ORDENINVENTARIO_DETALLE where ORIN_ID = 53 and ORID_ITEM = 1")); }, "5", "2"},
        {"anulada", [&] { exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_ANULADO = 'S' where ORIN_ID = 52")); }, "4", "2"},
        {"borrada", [&] { exec(QStringLiteral("delete from ORDENES_INVENTARIO where ORIN_ID = 53")); }, "4", "0"},
        {"la anulada borrada", [&] { exec(QStringLiteral("delete from ORDENES_INVENTARIO where ORIN_ID = 52")); }, "4", "0"},
    };
    exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                        "values ('ZO1', 'PAR', 2, 2, 'N')"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.paso();
        EXPECT_EQ(ordenado("ZO1"), dec(c.en01));
        EXPECT_EQ(listado("ZO1"), dec(c.en01));
        EXPECT_EQ(ordenado("ZO1", "02"), dec(c.en02));
        EXPECT_EQ(listado("ZO1", "02"), dec(c.en02));
    }
    // Each row is what its line still orders, in the line's unit; nothing of another item.
    orden({.id = 55, .numero = "000055"}, {{"ZO2", "2", "12", "01", "CAJ"}});
    const QList<db::Row> filas = admin.select(QStringLiteral("select NUMERO, CANTIDAD, UNIDAD, TIPO, ID, LINEA from "
                                                             "ORDENES_ARTICULO_FECHA('ZO2', current_date)"));
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].text(0), QStringLiteral("000055"));
    EXPECT_EQ(db::toDecimalOrZero(filas[0].value(1)), dec("2"));
    EXPECT_EQ(filas[0].text(2), QStringLiteral("CAJ"));
    EXPECT_EQ(filas[0].value(3).toInt(), 18);
    EXPECT_EQ(filas[0].value(4).toInt(), 55);
    EXPECT_EQ(filas[0].value(5).toInt(), 1);
    EXPECT_EQ(ordenado("ZO2"), dec("24"));
    EXPECT_EQ(listado("ZO2"), dec("24"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ORDENES_ARTICULO_FECHA('ZO3', current_date)")), 0);
}

// The popup's "F9: Ordenes": the item's open orders at the popup's date, newest first, the hand-offs
// taken and cleared; F4 consults the order of the row.
TEST_F(OcLista, ThePopupsF9ListsTheItemsOpenOrders)
{
    setConfig("INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", QString());
    const QDate hoy = db::Clock::today();
    orden({.id = 61, .numero = "000061", .fecha = hoy.addDays(-3), .tercero = "BODEGA CENTRO"}, {{"ZO1", "3"}, {"ZO2", "1"}});
    orden({.id = 62, .prefijo = "OI", .numero = "000062", .fecha = hoy, .tercero = "BODEGA NORTE"}, {{"ZO1", "2", "1", "02"}});
    orden({.id = 63, .numero = "000063", .fecha = hoy, .anulado = "S", .tercero = "ANULADA"}, {{"ZO1", "9"}});
    ASSERT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfordeninvart")));

    TFExistencias *p = popup("ZO1", hoy.addDays(-1));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->BtOrdenes->isEnabled());
    tecla(Qt::Key_F9);
    QTest::qWait(0);
    QPointer<Tfordeninvart> w = lista_abierta();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ordenes por artículo"));
    EXPECT_EQ(w->size(), QSize(565, 245));
    EXPECT_EQ(w->articulo(), QStringLiteral("ZO1"));
    EXPECT_EQ(w->fecha(), hoy.addDays(-1));
    EXPECT_TRUE(dm.articulo_existencias.isEmpty());
    EXPECT_TRUE(dm.fecha_consulta.isEmpty());
    EXPECT_EQ(w->DgOrdenes->exportName(), QStringLiteral("OrdenInv"));

    QStringList titulos;
    for (const char *c : {"FECORD", "NOMDOCU", "PREFIJO", "NUMERO", "PROVEEDOR", "CANTIDAD", "UNIDAD", "FECLLEGA"}) {
        const int col = w->DgOrdenes->columnOf(QString::fromLatin1(c));
        ASSERT_GE(col, 0) << c;
        titulos << w->DgOrdenes->model()->headerData(col, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos, (QStringList{"Fecha", "Tipo", "Prefijo", "Número", "Proveedor", "Cantidad", "Unidad", "Llega"}));
    for (const char *c : {"TIPO", "ID"})
        EXPECT_TRUE(w->DgOrdenes->isColumnHidden(w->DgOrdenes->columnOf(QString::fromLatin1(c))) ||
                    w->DgOrdenes->columnOf(QString::fromLatin1(c)) < 0)
            << c;

    // The annulled order is not listed; the newest first; the type's short name looked up.
    EXPECT_EQ(columna(w, "NUMERO"), (QStringList{"000062", "000061"}));
    EXPECT_EQ(columna(w, "PROVEEDOR"), (QStringList{"BODEGA NORTE", "BODEGA CENTRO"}));
    const QString tipo = value(QStringLiteral("select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 18")).toString();
    ASSERT_FALSE(tipo.isEmpty());
    EXPECT_EQ(columna(w, "NOMDOCU"), (QStringList{tipo, tipo}));
    EXPECT_EQ(columna(w, "FECLLEGA").value(1), hoy.addDays(27).toString(QStringLiteral("yyyy/MM/dd")));

    // F4 on the second row: the consultation of order 61, when it is part of the program.
    if (!RegistroPantallas::instancia().existe(QStringLiteral("Tfedtordenmcia")))
        GTEST_SKIP() << "the order's consultation is not part of the program yet";
    EXPECT_TRUE(w->BtConsultar->isEnabled());
    ASSERT_TRUE(activate(w));
    w->DgOrdenes->setFocus();
    w->DgOrdenes->setCurrentIndex(w->DgOrdenes->model()->index(1, 0));
    tecla(Qt::Key_F4);
    QTest::qWait(0);
    EXPECT_NE(pantalla_visible("Tfedtordenmcia"), nullptr);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// The inventory query's "F9: Ordenes": the orders of the item in focus at the query's cut date.
TEST_F(OcLista, TheInventoryQuerysOrdersButtonListsTheItemsOrdersAtItsCutDate)
{
    const QDate hoy = db::Clock::today();
    orden({.id = 91, .numero = "000091"}, {{"ZO1", "4"}, {"ZO2", "1"}});
    std::unique_ptr<Tfconsinven> q(ui::ScreenBase::create<Tfconsinven>());
    q->resize(1100, 600);
    ASSERT_TRUE(activate(q.get()));
    const int bodega = q->CbBodega->findData(QStringLiteral("01"));
    ASSERT_GE(bodega, 0);
    q->CbBodega->setCurrentIndex(bodega);
    q->ECorte->setDate(hoy.addDays(-1));
    QTest::mouseClick(q->BtCalcula, Qt::LeftButton);
    ASSERT_TRUE(q->CInventario->locate(QStringLiteral("CODIGO"), QStringLiteral("ZO1")));
    q->GrInventario->setCurrentIndex(q->GrInventario->model()->index(q->CInventario->currentRow(), 0));
    ASSERT_TRUE(q->BtOrdenes->isEnabled());
    QTest::mouseClick(q->BtOrdenes, Qt::LeftButton);
    QTest::qWait(0);
    QPointer<Tfordeninvart> w = lista_abierta();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->articulo(), QStringLiteral("ZO1"));
    EXPECT_EQ(w->fecha(), hoy.addDays(-1));
    EXPECT_EQ(columna(w, "NUMERO"), QStringList{QStringLiteral("000091")});
    EXPECT_EQ(columna(w, "CANTIDAD"), QStringList{QStringLiteral("4.00")});
    w->close();
    q.reset();
}

// A click on a column title sorts the item's rows in memory: clicked twice, the list still holds the
// same item's rows, ordered by that column, and F4 takes the row shown in focus.
TEST_F(OcLista, AColumnTitleClickedTwiceKeepsTheItemsRowsSortedByIt)
{
    const QDate hoy = db::Clock::today();
    orden({.id = 71, .numero = "000071", .fecha = hoy.addDays(-2)}, {{"ZO1", "5"}, {"ZO2", "40"}});
    orden({.id = 72, .numero = "000072", .fecha = hoy.addDays(-1)}, {{"ZO1", "12"}});
    orden({.id = 73, .numero = "000073", .fecha = hoy}, {{"ZO1", "7"}, {"ZO1", "1.5"}});
    dm.articulo_existencias = QStringLiteral("ZO1");
    dm.fecha_consulta = hoy.toString(QStringLiteral("yyyy/MM/dd"));
    QPointer<Tfordeninvart> w = abra_lista<Tfordeninvart>();
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(w->QOrdenart->recordCount(), 4);
    EXPECT_EQ(columna(w, "NUMERO"), (QStringList{"000073", "000073", "000072", "000071"}));

    QHeaderView *titulos = w->DgOrdenes->horizontalHeader();
    const int col = w->DgOrdenes->columnOf(QStringLiteral("CANTIDAD"));
    ASSERT_GE(col, 0);
    const auto clic_titulo = [&] {
        const QPoint centro(titulos->sectionViewportPosition(col) + titulos->sectionSize(col) / 2, titulos->height() / 2);
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, Qt::NoModifier, centro);
        QTest::qWait(0);
    };
    const auto cantidades = [&] {
        QList<db::Decimal> q;
        for (const QString &t : columna(w, "CANTIDAD"))
            q << *db::Decimal::parse(QString(t).remove(u','));
        return q;
    };
    const QList<db::Decimal> esperadas_asc = {dec("1.5"), dec("5"), dec("7"), dec("12")};
    QList<db::Decimal> esperadas_desc = esperadas_asc;
    std::reverse(esperadas_desc.begin(), esperadas_desc.end());

    clic_titulo();
    EXPECT_EQ(cantidades(), esperadas_asc);
    // Two clicks, not a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    clic_titulo();
    // The same four rows of ZO1 at the list's date, now the other way round: nothing read again.
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->articulo(), QStringLiteral("ZO1"));
    EXPECT_EQ(w->QOrdenart->recordCount(), 4);
    EXPECT_EQ(cantidades(), esperadas_desc);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();

    // The row in focus is the one shown: the first row shown is order 72's.
    w->DgOrdenes->setFocus();
    w->DgOrdenes->setCurrentIndex(w->DgOrdenes->model()->index(0, col));
    const int fila = w->fila_actual();
    ASSERT_GE(fila, 0);
    EXPECT_EQ(w->QOrdenart->rowValues(fila).value(w->QOrdenart->fieldIndex(QStringLiteral("ID"))).toInt(), 72);
    if (!RegistroPantallas::instancia().existe(QStringLiteral("Tfedtordenmcia")))
        GTEST_SKIP() << "the order's consultation is not part of the program yet";
    ASSERT_NE(w->consulte(), nullptr);
    QTest::qWait(0);
    EXPECT_NE(pantalla_visible("Tfedtordenmcia"), nullptr);
}

// An item without open orders, and a row of a kind with no consultation in the program: nothing opens.
TEST_F(OcLista, AnItemWithoutOrdersListsNothingAndF4OpensNothing)
{
    dm.articulo_existencias = QStringLiteral("ZO3");
    dm.fecha_consulta = QStringLiteral("no es una fecha");
    QPointer<Tfordeninvart> w = abra_lista<Tfordeninvart>();
    ASSERT_FALSE(w.isNull());
    // A date that cannot be read is today's.
    EXPECT_EQ(w->fecha(), db::Clock::today());
    EXPECT_EQ(w->QOrdenart->recordCount(), 0);
    EXPECT_EQ(w->fila_actual(), -1);
    EXPECT_EQ(w->consulte(), nullptr);
    tecla(Qt::Key_F4);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // Esc closes it.
    tecla(Qt::Key_Escape);
    QTest::qWait(0);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

}  // namespace
