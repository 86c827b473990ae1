// The simple item list of the accounting screens and its new and modify forms.

#include "fixture.h"

#include "items/articulos.h"
#include "items/edtarticulo.h"
#include "items/nvoarticulo.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

// Drives the accounting item list and its two forms through simulated keys and clicks, then checks
// the screen, the recorded dialogs and the ARTICULO table against each other. A list test opens
// the screen with abra, sets the search with busque and reads the rows back with codigos, so abra
// has to come first: the other two dereference the open screen. The form tests create their own
// screens. Screens exchange the chosen item through dm.articulo_seleccionado, which the list
// writes on Enter and the modify form takes on opening.
class ArticulosListaTest : public ArticulosTest {
protected:
    void TearDown() override
    {
        // The screen goes before the base class tears down. As a member it would otherwise live
        // until the fixture's destructor, after everything the base has already released.
        pantalla.reset();
        ArticulosTest::TearDown();
    }
    // The pointer returned is borrowed: the fixture keeps ownership, and a second call destroys
    // the earlier screen. EXPECT_TRUE is used because the ASSERT macros return without a value and
    // do not compile in a function that returns one.
    Tfarticulos *abra()
    {
        pantalla.reset(ui::ScreenBase::create<Tfarticulos>());
        EXPECT_TRUE(activate(pantalla.get()));
        return pantalla.get();
    }
    // Takes column 0 of each row in the order shown, so a comparison checks the sorting as well as
    // the content. The raw role gives the field's value instead of the text formatted for display.
    QStringList codigos() const
    {
        QStringList c;
        QAbstractItemModel *m = pantalla->GrArticulos->model();
        for (int r = 0; r < m->rowCount(); ++r)
            c << m->index(r, 0).data(db::ClientDataSet::RawValueRole).toString();
        return c;
    }
    // The column is the button's id in the group: 0 searches by code, 1 by description. The
    // options are set before the click, since the click is what runs the search with them.
    void busque(int columna, const QString &texto, bool cualquierOrden)
    {
        pantalla->RgBuscar->button(columna)->setChecked(true);
        pantalla->CbCualquierOrden->setChecked(cualquierOrden);
        pantalla->EdBuscar->setText(texto);
        pantalla->BtBuscar->click();
    }

    // Empty until abra is called; the tests that only use the new or modify form leave it so.
    std::unique_ptr<Tfarticulos> pantalla;
};

TEST_F(ArticulosListaTest, SearchesByCodeOrDescription)
{
    Tfarticulos *w = abra();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Artículos del inventario"));
    EXPECT_EQ(w->size(), QSize(512, 304));
    EXPECT_TRUE(w->RgBuscar->button(0)->isChecked());
    // With no search made yet the list shows the whole table.
    EXPECT_EQ(codigos().size(), cuenta(QStringLiteral("select count(*) from ARTICULO")));

    // From the text on, in code order.
    busque(0, QStringLiteral("6003"), false);
    // The search gives a starting point, not a prefix: a code 61 would also be listed after 6003,
    // because codes compare as text and 1 sorts after 0.
    QStringList c = codigos();
    // Stops here when nothing was found, as first() needs a list with at least one element.
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c.size(), cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD >= '6003'")));
    EXPECT_EQ(c.first(), value(QStringLiteral("select min(ARTI_COD) from ARTICULO where ARTI_COD >= '6003'")).toString());
    QStringList ordenados = c;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(c, ordenados);

    // Anywhere in the description.
    busque(1, QStringLiteral("DRYWALL"), true);
    EXPECT_EQ(codigos().size(), cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_DES like '%DRYWALL%'")));
    // Without this check an empty list would agree with a count of zero and the search would prove
    // nothing.
    EXPECT_GT(codigos().size(), 0);

    // An apostrophe is looked for literally.
    articulo(QStringLiteral("ZQ1"), QStringLiteral("GALLETA D'ORO"));
    // The text sits in the middle of GALLETA D'ORO, so this also needs the search to match
    // anywhere. The next one, for the apostrophe alone, relies on no other description in the test
    // data having one.
    busque(1, QStringLiteral("D'OR"), true);
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("ZQ1")});
    busque(1, QStringLiteral("'"), true);
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("ZQ1")});
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // The statement reflects the last search, the lone apostrophe. The text travels as the bound
    // value of :TEXTO, wrapped as %'% because the match may be anywhere, and never becomes part of
    // the SQL; that is why the quote needs no doubling.
    QVariantList p;
    EXPECT_EQ(w->sentencia(p), QStringLiteral("select arti_cod, arti_des, arti_unidad from articulo where arti_des like "
                                              "cast(:TEXTO as varchar(122)) collate WIN1252_CI_AI escape '\\'  order by arti_des"));
    EXPECT_EQ(p, QVariantList{QStringLiteral("%'%")});
}

TEST_F(ArticulosListaTest, EnterHandsBackTheCodeAndShiftF12GoesToTheBox)
{
    Tfarticulos *w = abra();
    // Leaves 300101 as the current row, the one Enter hands back further down.
    busque(0, QStringLiteral("300101"), false);
    w->GrArticulos->setFocus();
    QTest::keyClick(w->GrArticulos, Qt::Key_F12, Qt::ShiftModifier);
    // Asks the window for its focus widget instead of calling hasFocus(), which is also false when
    // the window is not the active one.
    EXPECT_EQ(w->EdBuscar->window()->focusWidget(), w->EdBuscar);
    // F8 does nothing.
    QTest::keyClick(w->EdBuscar, Qt::Key_F8);
    EXPECT_TRUE(w->isVisible());
    w->GrArticulos->setFocus();
    QTest::keyClick(w->GrArticulos, Qt::Key_Return);
    EXPECT_EQ(dm.articulo_seleccionado, QStringLiteral("300101"));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ArticulosListaTest, DeletesAfterAsking)
{
    articulo(QStringLiteral("ZB1"), QStringLiteral("JABON ZETA"));
    Tfarticulos *w = abra();
    busque(0, QStringLiteral("ZB1"), false);
    // F3 acts on the current row, so the test stops if the search did not land on ZB1; otherwise
    // it would go on to delete another item.
    ASSERT_EQ(w->codigo_actual(), QStringLiteral("ZB1"));
    // The answer is prepared before the key press because the question is asked and answered while
    // the key is being handled.
    dialogs.expectQuestion(ui::Answer::No);
    QTest::keyClick(w->GrArticulos, Qt::Key_F3);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Desea borrar definitivamente el artículo ZB1 ?"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZB1'")), 1);
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(w->GrArticulos, Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZB1'")), 0);
    // The row has to leave the list too, not just the table.
    EXPECT_FALSE(codigos().contains(QStringLiteral("ZB1")));

    // Refused by the database's own rule (a trigger): the user reads its Spanish message alone, with
    // nothing of the engine's report around it.
    busque(0, QStringLiteral("100101"), false);
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(w->GrArticulos, Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = '100101'")), 1);
    EXPECT_EQ(errors(), QStringList{QStringLiteral("El artículo 100101 tiene movimientos de inventario.")});
}

// The list and its cards reached from the accounting screens keep the item area's rights: deleting
// needs the search's deletion right (INVENTARIO 2), saving a card the item card's (INVENTARIO 0).
TEST_F(ArticulosListaTest, WithoutTheItemsRightsNothingIsDeletedOrSaved)
{
    articulo(QStringLiteral("ZB1"), QStringLiteral("JABON ZETA"));
    // The administrator flag is cleared both in the table and in dm, and the user's granted rights
    // are deleted, so that each right below is missing until derecho inserts it.
    exec(QStringLiteral("update USUARIO set USER_ADMIN = 'N' where USER_COD = 'ADMIN'"));
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN'"));
    dm.usuario_administrador = false;
    // Grants one INVENTARIO option to ADMIN. The form already open takes it into account on its
    // next save, so the right is looked up at that moment and not kept from the opening.
    auto derecho = [&](int opcion) {
        exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('ADMIN', 'INVENTARIO', ?, 'S')"),
             {opcion});
    };
    auto descripcion = [&] { return value(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = 'ZB1'")).toString(); };

    dm.articulo_seleccionado = QStringLiteral("ZB1");
    std::unique_ptr<Tfedtarticulo> f(ui::ScreenBase::create<Tfedtarticulo>());
    ASSERT_TRUE(activate(f.get()));
    f->EdDescripcion->setFocus();
    f->EdDescripcion->selectAll();
    QTest::keyClicks(f->EdDescripcion, QStringLiteral("JABON ZETA AZUL"));
    f->BtGrabar->click();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    // The denial is an information message; an entry here would mean that the save reached some
    // failure instead of being stopped beforehand.
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(descripcion(), QStringLiteral("JABON ZETA"));
    derecho(0);
    dialogs.clear();
    // The same form is saved again with nothing retyped, which shows that the refusal kept the
    // text typed.
    f->BtGrabar->click();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(descripcion(), QStringLiteral("JABON ZETA AZUL"));

    Tfarticulos *w = abra();
    busque(0, QStringLiteral("ZB1"), false);
    ASSERT_EQ(w->codigo_actual(), QStringLiteral("ZB1"));
    dialogs.clear();
    QTest::keyClick(w->GrArticulos, Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    // The right is checked before asking: a user who may not delete never gets the confirmation.
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZB1'")), 1);
    derecho(2);
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(w->GrArticulos, Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZB1'")), 0);
}

TEST_F(ArticulosListaTest, NewItem)
{
    std::unique_ptr<Tfnvoarticulo> f(ui::ScreenBase::create<Tfnvoarticulo>());
    ASSERT_TRUE(activate(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Nuevo artículo"));
    EXPECT_EQ(f->size(), QSize(395, 190));
    EXPECT_EQ(f->EdUnidad->text(), QStringLiteral("UNIDAD"));
    EXPECT_EQ(f->EdCodigo->window()->focusWidget(), f->EdCodigo);
    QTest::keyClicks(f->EdCodigo, QStringLiteral("ZN9"));
    // Enter in the code box moves on to the description, while F2 is the key that saves.
    QTest::keyClick(f->EdCodigo, Qt::Key_Return);
    EXPECT_EQ(f->EdDescripcion->window()->focusWidget(), f->EdDescripcion);
    QTest::keyClicks(f->EdDescripcion, QStringLiteral("PANELA ZETA"));

    // Esc drops the row and starts a fresh one with the defaults.
    QTest::keyClick(f->EdDescripcion, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->EdCodigo->text(), QString());
    EXPECT_EQ(f->EdDescripcion->text(), QString());
    EXPECT_EQ(f->EdUnidad->text(), QStringLiteral("UNIDAD"));

    QTest::keyClicks(f->EdCodigo, QStringLiteral("ZN9"));
    QTest::keyClicks(f->EdDescripcion, QStringLiteral("PANELA ZETA"));
    QTest::keyClick(f->EdDescripcion, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_FALSE(f->isVisible());
    // Reads back mostly columns the test never typed. ARTI_DESVAR, ARTI_TIPO and ARTI_EXIST have
    // no separator between them and together give SAB; the user is ADMIN and TAIV_COD is 0. A null
    // in any of them would make the whole concatenation null and fail the comparison.
    EXPECT_EQ(value(QStringLiteral("select ARTI_DES || '|' || ARTI_UNIDAD || '|' || ARTI_DESVAR || ARTI_TIPO || ARTI_EXIST "
                                   "|| '|' || ARTI_USUARIO || '|' || TAIV_COD from ARTICULO where ARTI_COD = 'ZN9'"))
                  .toString(),
              QStringLiteral("PANELA ZETA|UNIDAD|SAB|ADMIN|0"));

    // A code that exists: the database refuses and the form stays with the row.
    std::unique_ptr<Tfnvoarticulo> g(ui::ScreenBase::create<Tfnvoarticulo>());
    ASSERT_TRUE(activate(g.get()));
    QTest::keyClicks(g->EdCodigo, QStringLiteral("ZN9"));
    QTest::keyClicks(g->EdDescripcion, QStringLiteral("OTRA"));
    QTest::keyClick(g->EdDescripcion, Qt::Key_F2);
    // One error exactly: the refusal is reported once.
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->EdCodigo->text(), QStringLiteral("ZN9"));
    // The row saved first is intact; the second form did not overwrite it with OTRA.
    EXPECT_EQ(value(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = 'ZN9'")).toString(),
              QStringLiteral("PANELA ZETA"));
}

TEST_F(ArticulosListaTest, ModifyItem)
{
    articulo(QStringLiteral("ZM1"), QStringLiteral("JABON ZETA"));
    // A user other than ADMIN, so that ARTI_USUARIO at the end shows that a modification records
    // who saved it.
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    dm.articulo_seleccionado = QStringLiteral("ZM1");
    std::unique_ptr<Tfedtarticulo> f(ui::ScreenBase::create<Tfedtarticulo>());
    ASSERT_TRUE(activate(f.get()));
    // The form takes the selection and clears it, so that the code does not linger for whichever
    // screen looks there next.
    EXPECT_TRUE(dm.articulo_seleccionado.isEmpty());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Modificar artículo"));
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("ZM1"));
    EXPECT_EQ(f->EdDescripcion->text(), QStringLiteral("JABON ZETA"));
    EXPECT_EQ(f->EdUnidad->text(), QStringLiteral("UND"));

    f->EdDescripcion->setFocus();
    f->EdDescripcion->selectAll();
    QTest::keyClicks(f->EdDescripcion, QStringLiteral("MAL ESCRITO"));
    // Esc brings back the stored description and leaves the form open, unlike F2 or the save
    // button, which close it on success.
    QTest::keyClick(f->EdDescripcion, Qt::Key_Escape);
    EXPECT_EQ(f->EdDescripcion->text(), QStringLiteral("JABON ZETA"));

    // Selecting everything first makes the keys replace the old text; otherwise they would be
    // added to it.
    f->EdDescripcion->selectAll();
    QTest::keyClicks(f->EdDescripcion, QStringLiteral("JABON ZETA AZUL"));
    f->EdUnidad->selectAll();
    QTest::keyClicks(f->EdUnidad, QStringLiteral("BARRA"));
    f->BtGrabar->click();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(value(QStringLiteral("select ARTI_DES || '|' || ARTI_UNIDAD || '|' || ARTI_USUARIO from ARTICULO "
                                   "where ARTI_COD = 'ZM1'"))
                  .toString(),
              QStringLiteral("JABON ZETA AZUL|BARRA|BODEGUERO"));
}

}  // namespace
