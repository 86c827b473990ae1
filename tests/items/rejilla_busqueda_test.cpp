// The item search's grid as a clerk reads it: columns sized by what they hold with the description
// taking the spare width, the filter boxes over their columns while the grid scrolls sideways, and
// its spreadsheet export with numbers as numbers at the grid's widths.

#include "fixture.h"

#include "grid/fixture.h"
#include "items/buscarti.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

namespace {

void asiente()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class RejillaBusquedaTest : public ArticulosTest {
protected:
    void TearDown() override
    {
        pantalla.reset();
        ArticulosTest::TearDown();
    }

    TFBuscarti *abra()
    {
        dm.modo_consulta = true;
        pantalla.reset(ui::ScreenBase::create<TFBuscarti>());
        EXPECT_TRUE(activate(pantalla.get()));
        asiente();
        return pantalla.get();
    }
    int columna(const char *campo) const { return pantalla->CArticulos->columnOfField(QString::fromLatin1(campo)); }
    int ancho(const char *campo) const { return pantalla->GrArticulos->columnWidth(columna(campo)); }

    std::unique_ptr<TFBuscarti> pantalla;
    QTemporaryDir salida;
};

TEST_F(RejillaBusquedaTest, CodesAreNarrowAndTheDescriptionTakesTheSpareWidth)
{
    TFBuscarti *w = abra();
    w->resize(1200, 600);
    asiente();
    ui::DataGrid *g = w->GrArticulos;
    ASSERT_GT(g->model()->rowCount(), 10);
    const QFontMetrics letras(g->font());
    // Every description shows whole: "ACEITE DE …" is not what a clerk reads.
    int largo = 0;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        largo = std::max(largo, letras.horizontalAdvance(g->displayText(g->model()->index(r, columna("DES")))));
    EXPECT_GT(ancho("DES"), largo);
    EXPECT_EQ(g->stretchColumn(), columna("DES"));
    // Codes and short codes stay narrow.
    for (const char *codigo : {"CODIGO", "FAMILIA", "SUBG", "CLASE"})
        EXPECT_LT(ancho(codigo) * 3, ancho("DES")) << codigo;
    // The columns fill the grid.
    int total = 0;
    for (int c : g->visibleColumns())
        total += g->columnWidth(c);
    EXPECT_GE(total, g->viewport()->width());

    // Amounts in the program's format.
    const QModelIndex precio = g->model()->index(0, columna("PRECIO"));
    EXPECT_EQ(g->displayText(precio), db::NumberFormat::amounts().format(precio.data(db::ClientDataSet::RawValueRole)));
    EXPECT_TRUE(g->displayText(precio).contains(u'.'));
}

TEST_F(RejillaBusquedaTest, TheFilterBoxesStayAboveTheirColumnsWhenTheGridScrollsSideways)
{
    TFBuscarti *w = abra();
    w->resize(640, 500);
    asiente();
    QTest::mouseClick(w->CbFiltros, Qt::LeftButton, {}, QPoint(8, w->CbFiltros->height() / 2));
    asiente();
    ASSERT_TRUE(w->FiltrosArticulos->isVisible());
    ui::DataGrid *g = w->GrArticulos;
    QHeaderView *titulos = g->horizontalHeader();
    QScrollBar *barra = g->horizontalScrollBar();

    auto revise = [&](const char *cuando) {
        SCOPED_TRACE(cuando);
        asiente();
        const QRect celdas(g->viewport()->mapToGlobal(QPoint(0, 0)), g->viewport()->size());
        int vistas = 0;
        for (int c : g->visibleColumns()) {
            SCOPED_TRACE(g->columnKey(c).toStdString());
            QLineEdit *caja = w->FiltrosArticulos->caja(c);
            ASSERT_NE(caja, nullptr);
            const QRect titulo(titulos->viewport()->mapToGlobal(QPoint(titulos->sectionViewportPosition(c), 0)),
                               QSize(titulos->sectionSize(c), 1));
            const QRect lugar(caja->mapToGlobal(QPoint(0, 0)), caja->size());
            // Over its column's title, as wide as the column.
            EXPECT_EQ(lugar.left(), titulo.left());
            EXPECT_EQ(lugar.width(), titulo.width());
            // Of a column scrolled out of the grid nothing shows beside the grid either.
            const QRect vista = caja->visibleRegion().boundingRect().translated(lugar.topLeft());
            if (!vista.isEmpty()) {
                ++vistas;
                EXPECT_GE(vista.left(), celdas.left());
                EXPECT_LE(vista.right(), celdas.right());
            }
        }
        EXPECT_GT(vistas, 0);
    };
    ASSERT_GT(barra->maximum(), 0) << "the grid must scroll sideways";
    for (auto modo : {QAbstractItemView::ScrollPerItem, QAbstractItemView::ScrollPerPixel}) {
        g->setHorizontalScrollMode(modo);
        asiente();
        barra->setValue(0);
        revise("at the left");
        barra->setValue(barra->maximum() / 2);
        revise("half way");
        barra->setValue(barra->maximum());
        revise("at the right");
    }
    // The user moves a column: the boxes follow.
    titulos->moveSection(titulos->visualIndex(columna("PRECIO")), 0);
    barra->setValue(0);
    revise("after moving a column");

    // A box typed in filters its own column.
    barra->setValue(barra->maximum());
    asiente();
    QLineEdit *clase = w->FiltrosArticulos->caja(columna("CLASE"));
    ASSERT_FALSE(clase->visibleRegion().isEmpty());
    QTest::keyClicks(clase, QStringLiteral("zzz"));
    EXPECT_EQ(g->model()->rowCount(), 0);
}

TEST_F(RejillaBusquedaTest, TheWorkbookHoldsNumbersAsNumbersAtTheGridsWidths)
{
    TFBuscarti *w = abra();
    w->resize(1000, 600);
    asiente();
    ui::DataGrid *g = w->GrArticulos;
    g->setFocus();
    g->menuAction(ui::DataGrid::MenuEntry::SelectAll)->trigger();
    const QString ruta = salida.filePath(QStringLiteral("BusArti.xlsx"));
    dialogs.expectFile(salida.filePath(QStringLiteral("BusArti")), 4);
    g->menuAction(ui::DataGrid::MenuEntry::SaveSelection)->trigger();
    ASSERT_TRUE(QFile::exists(ruta)) << dialogs.texts(ui::RecordingDialogs::Kind::Error).join(' ').toStdString();

    const QList<QList<gridtest::SheetCell>> hoja = gridtest::readSheet(ruta);
    const int filas = g->model()->rowCount();
    ASSERT_EQ(hoja.size(), filas + 1);
    const QList<int> columnas = g->visibleColumns();
    QStringList titulos;
    for (const gridtest::SheetCell &c : hoja[0])
        titulos << c.text;
    EXPECT_EQ(titulos.mid(0, 3), QStringList({QStringLiteral("Artículo"), QStringLiteral("Descripción"),
                                               QStringLiteral("Cód.Barras")}));
    // IVA, stock and price: a number cell in every row, not one text cell.
    for (const char *campo : {"IVA", "EXISTEN", "PRECIO"}) {
        SCOPED_TRACE(campo);
        const int posicion = int(columnas.indexOf(columna(campo)));
        ASSERT_GE(posicion, 0);
        int numeros = 0, textos = 0;
        for (int r = 1; r < hoja.size(); ++r)
            for (const gridtest::SheetCell &c : hoja[r])
                if (c.column == posicion)
                    (c.number ? numeros : textos) += 1;
        EXPECT_EQ(textos, 0);
        EXPECT_EQ(numeros, filas);
    }
    // The price of the first row, as the grid holds it, with the grid's format.
    const int precio = int(columnas.indexOf(columna("PRECIO")));
    for (const gridtest::SheetCell &c : hoja[1])
        if (c.column == precio)
            EXPECT_EQ(c.text.toDouble(), db::toDecimalOrZero(g->model()->index(0, columna("PRECIO"))
                                                                  .data(db::ClientDataSet::RawValueRole))
                                             .toDouble());
    EXPECT_TRUE(QString::fromUtf8(gridtest::unzipMember(ruta, QStringLiteral("xl/styles.xml")))
                    .contains(QLatin1String("formatCode=\"#,##0.00\"")));
    // Codes keep their text.
    EXPECT_FALSE(hoja[1][0].number);
    // The grid's widths.
    const QList<int> anchos = gridtest::sheetColumnPixels(ruta);
    ASSERT_EQ(anchos.size(), columnas.size());
    for (int i = 0; i < columnas.size(); ++i)
        EXPECT_NEAR(anchos[i], g->columnWidth(columnas[i]), 1) << g->columnKey(columnas[i]).toStdString();
}

}  // namespace
