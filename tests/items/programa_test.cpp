// The item search inside the real program: opened from the main menu as a child window in browse
// mode, and as a modal picker over the main window for a code cell.

#include "items/buscarti.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "platform/ui/datagrid.h"
#include "support/programatest.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace {

// Exercises the item search inside the running main window, first as a child window opened by its
// menu action and then as the modal picker that a code validation opens. SetUp registers the item
// screens and writes the settings that decide the search's columns before either test calls
// login(). The search hands results back in two ways: the browsing test reads its current code,
// and the picking test gets the row through the validation's output strings. Both check that
// fdm->articulo_buscado, which carries a code into the search, is left empty.
class ProgramaArticulosTest : public ProgramaTest {
protected:
    void SetUp() override
    {
        ProgramaTest::SetUp();
        registrar_pantallas_articulos();
        const char *claves[][4] = {
            {"INVENTARIO", "ARTICULOS", "COLOR PARA ARTICULOS EN ESTADO DE NO VENDER", ""},
            {"INVENTARIO", "ARTICULOS", "MOSTRAR CODIGO INVIMA EN CONSULTA DE ARTICULOS", "SI"},
            {"FACTURACION", "ARTICULOS", "VER EXISTENCIA EN CONSULTA ARTICULOS", "NO"},
            {"INVENTARIO", "ARTICULOS", "UBICAR CURSOR INCIALMENTE EN LA CASILLA DE BUSQUEDA O EN LA GRILLA DE DATOS",
             "BUSQUEDA"},
        };
        // CONF_VALOR is not part of the matching clause, so a setting that already exists has its
        // value replaced instead of gaining a second row.
        for (const auto &c : claves)
            loc.exec(loc.companyPath(),
                     "update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                     "values (?, ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)",
                     {QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]), QString::fromUtf8(c[3])});
    }
    static TFBuscarti *busqueda(Tfprincipal *w)
    {
        // The search is recognised by the type of the widget inside each subwindow, not by a
        // title; nullptr means that none is open.
        for (QMdiSubWindow *s : w->mdi()->subWindowList())
            if (auto *b = qobject_cast<TFBuscarti *>(s->widget()))
                return b;
        return nullptr;
    }
};

TEST_F(ProgramaArticulosTest, TheMenuOpensTheSearchToBrowse)
{
    Tfprincipal *w = login();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QAction *a = w->accion(QStringLiteral("BusquedaArticulos"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isEnabled());
    // The code must be in place before the trigger, because the search takes it while it is being
    // activated.
    fdm->articulo_buscado = QStringLiteral("100102");
    a->trigger();
    TFBuscarti *b = busqueda(w);
    ASSERT_NE(b, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(b->modo_consulta());
    EXPECT_TRUE(b->CbInactivos->isVisibleTo(b));
    // Its activation took the code handed in and positioned on it.
    EXPECT_TRUE(fdm->articulo_buscado.isEmpty());
    EXPECT_EQ(b->codigo_actual(), QStringLiteral("100102"));
    // Configured columns: the sanitary code shown, the stock not.
    EXPECT_GE(b->CArticulos->columnOfField(QStringLiteral("INVIMA")), 0);
    EXPECT_LT(b->CArticulos->columnOfField(QStringLiteral("EXISTEN")), 0);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();

    // Another child window on top, then back to the search: it is activated again.
    QMdiSubWindow *otra = w->mdi()->addSubWindow(new QWidget);
    otra->show();
    w->mdi()->setActiveSubWindow(otra);
    fdm->articulo_buscado = QStringLiteral("200503");
    w->mdi()->setActiveSubWindow(b->subWindow());
    EXPECT_TRUE(fdm->articulo_buscado.isEmpty());
    otra->close();
    b->subWindow()->close();
}

TEST_F(ProgramaArticulosTest, ACodeCellPicksOverTheMainWindow)
{
    login();
    QWidget *sobre = nullptr;
    // valide_articulo does not return while the modal search is open, so these checks are queued
    // first and run from the search's own event loop. The Return key picks the row and ends that
    // loop.
    QTimer::singleShot(0, [&] {
        auto *b = qobject_cast<TFBuscarti *>(QApplication::activeModalWidget());
        ASSERT_NE(b, nullptr);
        sobre = b->parentWidget();
        EXPECT_TRUE(b->isWindow());
        EXPECT_EQ(b->EdBuscar->text(), QStringLiteral("cafe molido"));
        ASSERT_TRUE(b->ubique(QStringLiteral("200503")));
        QTest::keyClick(b->GrArticulos, Qt::Key_Return);
    });
    QString id, descripcion, unidad;
    // The text after the question mark is what the search receives in EdBuscar; the three strings
    // are filled from the row picked there.
    fdmArt->valide_articulo(QStringLiteral("?cafe molido"), id, descripcion, unidad);
    EXPECT_EQ(sobre, fprincipal);
    EXPECT_EQ(id, QStringLiteral("200503"));
    EXPECT_TRUE(descripcion.startsWith(QStringLiteral("CAFE MOLIDO")));
    EXPECT_TRUE(fdm->articulo_buscado.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
