// The "Categoría" column of both grids of the voucher editor: a double click opens the categories list
// (Tfconceptos), the category picked there comes back into the line when the editor is active again,
// one added there is offered by both grids from then on, and a code the list lacks is refused with the
// message of the line's book.

#include "fixture.h"

#include "accounting/conceptos.h"

#include <QTabWidget>

namespace categorias_comprobante {

using comprobantes_fixture::ComprobantesTest;

// Drives the voucher editor with simulated clicks and keys, and checks the category code that ends
// up in the line being edited. The helpers run in order: a double click on the cell opens the
// list, a bounded wait finds its window, and after the list closes an activation event lets the
// editor take the choice. The choice passes through the shared cnt.concepto_seleccionado, which
// must be empty once taken. The lines stay unposted, so nothing here depends on a balanced
// voucher.
class CategoriasTest : public ComprobantesTest {
protected:
    // sendEvent runs the handler before it returns, so the line can be checked at once without
    // waiting for the window system to activate the editor.
    static void reactive(Tfedtmovimien *w)
    {
        QEvent e(ui::activationRequestEvent());
        QApplication::sendEvent(w, &e);
    }
    // Works on the page shown, so the book must be chosen first. A negative current row becomes
    // row 0, and the scroll comes before visualRect because a cell outside the viewport would give
    // a point the click cannot hit.
    static void doble_clic_categoria(Tfedtmovimien *w)
    {
        ui::DataGrid *g = w->rejilla();
        db::ClientDataSet *ds = w->lineas();
        const QModelIndex i = g->model()->index(qMax(0, ds->currentRow()), ds->columnOfField(QStringLiteral("CONC_COD")));
        g->scrollTo(i);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }
    // Returns null when the wait times out, so callers assert on the result before using it.
    static Tfconceptos *lista()
    {
        Tfconceptos *c = nullptr;
        (void)QTest::qWaitFor([&] { return (c = qobject_cast<Tfconceptos *>(pantalla_visible("Tfconceptos"))) != nullptr; });
        return c;
    }
};

TEST_F(CategoriasTest, LaCategoriaElegidaEnLaListaLlegaALaLineaDeCadaLibro)
{
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    for (int libro : {0, 1}) {
        SCOPED_TRACE(libro);
        // rejilla() and lineas() follow the current page: 0 is the local book, 1 the NIIF one.
        w->PcLibros->setCurrentIndex(libro);
        nueva_linea(w);
        escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
        doble_clic_categoria(w);
        QPointer<Tfconceptos> c = lista();
        ASSERT_FALSE(c.isNull());
        ASSERT_TRUE(c->CConceptos->locate(QStringLiteral("CONC_COD"), QStringLiteral("NOMI")));
        c->DgConceptos->setFocus();
        QTest::keyClick(c->DgConceptos, Qt::Key_Return);
        // The list may be hidden or destroyed on closing; the QPointer turns null in the second
        // case, so both end the wait.
        QTRY_VERIFY(c.isNull() || !c->isVisible());
        reactive(w);
        EXPECT_EQ(w->lineas()->text(QStringLiteral("CONC_COD")), QStringLiteral("NOMI"));
        EXPECT_TRUE(cnt.concepto_seleccionado.isEmpty());
        // Drops the unposted line before the next pass changes book.
        w->lineas()->cancel();
    }
    EXPECT_TRUE(infos().isEmpty()) << infos().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(CategoriasTest, UnaCategoriaCreadaEnLaListaLaOfrecenAmbasRejillas)
{
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
    doble_clic_categoria(w);
    QPointer<Tfconceptos> c = lista();
    ASSERT_FALSE(c.isNull());
    // Added and saved in the list, then picked from it opened again.
    ASSERT_TRUE(c->CConceptos->append());
    escriba_en_celda(c->DgConceptos, c->CConceptos, QStringLiteral("CONC_COD"), QStringLiteral("ARRE"));
    escriba_en_celda(c->DgConceptos, c->CConceptos, QStringLiteral("CONC_NOMBRE"), QStringLiteral("ARRENDAMIENTOS"));
    QTest::keyClick(c->DgConceptos, Qt::Key_F2);
    QTRY_VERIFY(c.isNull() || !c->isVisible());
    // The line appended earlier is still the current one, so the new code lands in it.
    doble_clic_categoria(w);
    c = lista();
    ASSERT_FALSE(c.isNull());
    ASSERT_TRUE(c->CConceptos->locate(QStringLiteral("CONC_COD"), QStringLiteral("ARRE")));
    QTest::keyClick(c->DgConceptos, Qt::Key_Return);
    QTRY_VERIFY(c.isNull() || !c->isVisible());
    reactive(w);
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("CONC_COD")), QStringLiteral("ARRE"));
    for (ui::DataGrid *g : {w->GrLocal, w->GrNiif}) {
        QStringList ofrecidas;
        // The column number comes from CDetalle for both grids, which requires CONC_COD to hold
        // the same position in each.
        for (const ui::DataGrid::ListItem &i : g->listItems(w->CDetalle->columnOfField(QStringLiteral("CONC_COD"))))
            ofrecidas << i.code;
        EXPECT_TRUE(ofrecidas.contains(QStringLiteral("ARRE"))) << ofrecidas.join(u',').toStdString();
    }
    EXPECT_TRUE(infos().isEmpty()) << infos().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(CategoriasTest, UnaCategoriaQueNoExisteSeRechazaConElMensajeDeSuLibro)
{
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    const struct {
        int libro;
        const char *mensaje;
    } casos[] = {{0, "El concepto indicado no existe."}, {1, "La categoria indicada no existe."}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.libro);
        w->PcLibros->setCurrentIndex(c.libro);
        nueva_linea(w);
        escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
        // Emptied here so that the list compared below holds just the message raised by ZZZ.
        dialogs.clear();
        escriba(w, QStringLiteral("CONC_COD"), QStringLiteral("ZZZ"));
        EXPECT_EQ(infos(), QStringList{QString::fromLatin1(c.mensaje)});
        EXPECT_TRUE(w->lineas()->text(QStringLiteral("CONC_COD")).isEmpty());
        dialogs.clear();
        // Same line, second try: ZZZ left the field empty, IMPU must stay and raise no message.
        escriba(w, QStringLiteral("CONC_COD"), QStringLiteral("IMPU"));
        EXPECT_TRUE(infos().isEmpty());
        EXPECT_EQ(w->lineas()->text(QStringLiteral("CONC_COD")), QStringLiteral("IMPU"));
        w->lineas()->cancel();
    }
}

}  // namespace categorias_comprobante
