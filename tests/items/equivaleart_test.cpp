// The equivalences of an item: numbering, the item itself refused, items picked in the search.

#include "satelites.h"

#include "items/equivaleart.h"

namespace equivaleart_test {

// ZE1 is the item whose equivalences each test edits; ZE2 and ZE3 are the items offered as its
// equivalents.
class EquivalenciasTest : public satelites::SatelitesTest {
protected:
    void SetUp() override
    {
        // The base goes first because articulo() inserts into the company database, which has to
        // be ready by then.
        SatelitesTest::SetUp();
        articulo(QStringLiteral("ZE1"), QStringLiteral("ARROZ ZETA 500 GR"));
        articulo(QStringLiteral("ZE2"), QStringLiteral("ARROZ OMEGA 500 GR"));
        articulo(QStringLiteral("ZE3"), QStringLiteral("ARROZ SIGMA 500 GR"));
    }
    // Reads the table itself through admin, not the screen's dataset, so it shows what was really
    // written. Each row of ZE1 becomes "number=code", in number order: row 1 pointing to ZE2 gives
    // "1=ZE2".
    QStringList guardadas()
    {
        QStringList t;
        for (const db::Row &r : admin.select(QStringLiteral("select AREQ_ITEM, AREQ_EQUIVALE from ARTICULO_EQUIVALENCIA "
                                                            "where ARTI_COD = 'ZE1' order by AREQ_ITEM")))
            t << r.text(0) + u'=' + r.text(1);
        return t;
    }
};

TEST_F(EquivalenciasTest, NewEquivalencesAreNumberedInTheOrderTheyAreAdded)
{
    Tfequivaleart *w = abra<Tfequivaleart>(QStringLiteral("ZE1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Equivalencias"));
    EXPECT_EQ(w->size(), QSize(476, 216));
    // With nothing stored, the screen opens on one blank row that already carries number 1.
    ASSERT_EQ(w->CEquivale->recordCount(), 1);
    EXPECT_EQ(valor(w->DgEquivale, 0, "AREQ_ITEM"), QStringLiteral("1"));
    celda(w->DgEquivale, 0, "AREQ_EQUIVALE", QStringLiteral("ZE2"));
    EXPECT_EQ(valor(w->DgEquivale, 0, "DESCRIPCION"), QStringLiteral("ARROZ OMEGA 500 GR"));
    // Down on the last row appends another one, numbered one above the highest so far: 1 gives 2.
    QTest::keyClick(w->DgEquivale, Qt::Key_Down);
    ASSERT_EQ(w->CEquivale->recordCount(), 2);
    EXPECT_EQ(valor(w->DgEquivale, 1, "AREQ_ITEM"), QStringLiteral("2"));
    celda(w->DgEquivale, 1, "AREQ_EQUIVALE", QStringLiteral("ZE3"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(guardadas(), (QStringList{"1=ZE2", "2=ZE3"}));

    // Saving real changes raises this flag. The test lowers it by hand below, so that the second
    // visit can show whether it raises it again.
    EXPECT_TRUE(art.cambios_sin_replicar);

    // The next visit goes on from the highest number; closing it with nothing changed leaves nothing
    // to replicate.
    art.cambios_sin_replicar = false;
    Tfequivaleart *otra = abra<Tfequivaleart>(QStringLiteral("ZE1"));
    EXPECT_EQ(otra->ultimo_numero(), 2);
    // Still two rows: with equivalences already stored, opening adds no blank one.
    EXPECT_EQ(otra->CEquivale->recordCount(), 2);
    EXPECT_EQ(valor(otra->DgEquivale, 1, "DESCRIPCION"), QStringLiteral("ARROZ SIGMA 500 GR"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(otra->isVisible());
    EXPECT_FALSE(art.cambios_sin_replicar);
}

TEST_F(EquivalenciasTest, TheItemItselfIsRefusedTypedOrPicked)
{
    Tfequivaleart *w = abra<Tfequivaleart>(QStringLiteral("ZE1"));
    // The lower case code is refused too, so typing "ze1" is no way around the rule.
    for (const char *codigo : {"ZE1", "ze1"}) {
        dialogs.clear();
        celda(w->DgEquivale, 0, "AREQ_EQUIVALE", QString::fromLatin1(codigo));
        EXPECT_EQ(infos(), QStringList{QStringLiteral("El código equivalente no puede ser igual al artículo.")});
        EXPECT_EQ(valor(w->DgEquivale, 0, "AREQ_EQUIVALE"), QString());
    }
    // Picked in the item search: the same.
    dialogs.clear();
    // The picked code travels in articulo_buscado; hiding and activating the window stands for
    // coming back from the search.
    dm.articulo_buscado = QStringLiteral("ZE1");
    w->hide();
    EXPECT_TRUE(activate(w));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El código equivalente no puede ser igual al artículo.")});
    // The code is consumed even when refused, so a later activation does not apply it again.
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
    // Another item picked goes into the empty row, with its description.
    dm.articulo_buscado = QStringLiteral("ZE3");
    w->hide();
    EXPECT_TRUE(activate(w));
    // The refused attempts left the first row blank, and the pick fills it instead of adding a
    // second.
    EXPECT_EQ(w->CEquivale->recordCount(), 1);
    EXPECT_EQ(valor(w->DgEquivale, 0, "AREQ_EQUIVALE"), QStringLiteral("ZE3"));
    EXPECT_EQ(valor(w->DgEquivale, 0, "DESCRIPCION"), QStringLiteral("ARROZ SIGMA 500 GR"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(guardadas(), QStringList{"1=ZE3"});
    // The database refuses it as well, whoever writes it.
    EXPECT_ANY_THROW(exec(QStringLiteral("insert into ARTICULO_EQUIVALENCIA (ARTI_COD, AREQ_ITEM, AREQ_EQUIVALE) values ('ZE1', 5, 'ZE1')")));
}

TEST_F(EquivalenciasTest, ANumberTakenByAnotherUserMeanwhileIsNotLost)
{
    // Opened before the other user's insert, so this screen's row holds number 1 in memory.
    Tfequivaleart *w = abra<Tfequivaleart>(QStringLiteral("ZE1"));
    celda(w->DgEquivale, 0, "AREQ_EQUIVALE", QStringLiteral("ZE2"));
    // Another user saves number 1 of the same item before this save.
    exec(QStringLiteral("insert into ARTICULO_EQUIVALENCIA (ARTI_COD, AREQ_ITEM, AREQ_EQUIVALE) values ('ZE1', 1, 'ZE3')"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_FALSE(w->isVisible());
    // The row already stored keeps number 1 and this screen's row moves to 2, without any error
    // shown.
    EXPECT_EQ(guardadas(), (QStringList{"1=ZE3", "2=ZE2"}));
}

}  // namespace equivaleart_test
