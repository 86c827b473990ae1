// The bar codes of an item: defaults of a new code, codes of other items refused as they are typed,
// scanned codes, and a save the database refuses.

#include "satelites.h"

#include "items/codigosbarrart.h"

namespace codigosbarrart_test {

// Each test opens the bar code screen for item ZB1, types into its grid or hands it a scanned
// code, and presses F2 to save and close. The checks then compare three things: the messages
// shown, whether the screen is still visible, and the rows that reached the table. ZB2 is the
// other item, whose codes ZB1 must not take.
class CodigosBarrasTest : public satelites::SatelitesTest {
protected:
    void SetUp() override
    {
        SatelitesTest::SetUp();
        articulo(QStringLiteral("ZB1"), QStringLiteral("CREMA ZETA DENTAL"));
        unidad(QStringLiteral("ZB1"), QStringLiteral("DOCENA"), "12");
        articulo(QStringLiteral("ZB2"), QStringLiteral("CEPILLO ZETA DENTAL"));
        barras(QStringLiteral("ZB2"), QStringLiteral("7701234000017"));
        barras(QStringLiteral("ZB2"), QStringLiteral("7701234000024"));
        // Switched off after both codes exist, so ZB2 owns one active and one inactive code and
        // the refusal can be tried against each.
        exec(QStringLiteral("update BARRAS_ARTICULO set COBA_ACTIVO = 'N' where COBA_COD = '7701234000024'"));
    }
    // Counts rows in the table, not in the screen's grid, so unsaved rows do not show up. There is
    // no filter on COBA_ACTIVO: ZB2 gives 2 although one of its codes is inactive.
    int codigos(const char *articulo)
    {
        return cuenta(QStringLiteral("select count(*) from BARRAS_ARTICULO where ARTI_COD = ?"), {QString::fromLatin1(articulo)});
    }
};

TEST_F(CodigosBarrasTest, ANewCodeTakesTheItemsDescriptionFirstUnitAndIsActive)
{
    Tfcodigosbarrart *w = abra<Tfcodigosbarrart>(QStringLiteral("ZB1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Códigos de barras"));
    EXPECT_EQ(w->size(), QSize(510, 200));
    EXPECT_EQ(w->DgBarras->exportName(), QStringLiteral("CodBarras"));
    EXPECT_EQ(w->DgBarras->printTitle(), QStringLiteral("Códigos de Barras"));
    // Only the item's units are offered.
    QStringList ofrecidas;
    for (const auto &i : w->DgBarras->listItems(w->CBarras->columnOfField(QStringLiteral("COBA_UNIDAD"))))
        ofrecidas << i.code;
    EXPECT_EQ(ofrecidas, w->unidades());
    EXPECT_TRUE(ofrecidas.contains(QStringLiteral("DOCENA")));
    // ZB1 has no codes yet, so this single row is the one the screen offers on opening, with its
    // defaults filled in before anything is typed.
    ASSERT_EQ(w->CBarras->recordCount(), 1);
    EXPECT_EQ(valor(w->DgBarras, 0, "COBA_DES"), QStringLiteral("CREMA ZETA DENTAL"));
    // `value(0)` yields an empty string when the list is empty, so a failed check above does not
    // turn into an out-of-range access here.
    EXPECT_EQ(valor(w->DgBarras, 0, "COBA_UNIDAD"), ofrecidas.value(0));
    EXPECT_EQ(valor(w->DgBarras, 0, "COBA_ACTIVO"), QStringLiteral("S"));
    celda(w->DgBarras, 0, "COBA_COD", QStringLiteral("7709990000011"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(art.cambios_sin_replicar);
    // Documents now find the item by it.
    QString id, descripcion, unidad_;
    // Looks the item up by the new bar code; `id` comes back as the code of the item that owns it.
    art.valide_articulo(QStringLiteral("7709990000011"), id, descripcion, unidad_);
    EXPECT_EQ(id, QStringLiteral("ZB1"));
}

TEST_F(CodigosBarrasTest, CodesOfOtherItemsAreRefusedAsTheyAreTyped)
{
    struct Caso {
        const char *codigo, *mensaje;
    } casos[] = {
        {"7701234000017", "El artículo ZB2 ya tiene ese código de barras."},
        // Out of use, it still belongs to the other item.
        {"7701234000024", "El artículo ZB2 ya tiene ese código de barras."},
        {"ZB2", "El código ya está asignado como código principal del artículo CEPILLO ZETA DENTAL"},
        {"zb2", "El código ya está asignado como código principal del artículo CEPILLO ZETA DENTAL"},
    };
    Tfcodigosbarrart *w = abra<Tfcodigosbarrart>(QStringLiteral("ZB1"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // Without this, `infos()` would still hold the previous case's message and the comparison
        // with a one-element list would fail from the second case on.
        dialogs.clear();
        celda(w->DgBarras, 0, "COBA_COD", QString::fromLatin1(c.codigo));
        EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
        // The refusal empties the cell, which also leaves row 0 ready for the next case.
        EXPECT_EQ(valor(w->DgBarras, 0, "COBA_COD"), QString());
    }
    // The row without its code is dropped: nothing saved, nothing refused.
    dialogs.clear();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(codigos("ZB1"), 0);
    EXPECT_EQ(codigos("ZB2"), 2);
}

TEST_F(CodigosBarrasTest, ScannedCodesFillTheEmptyRowThenNewOnes)
{
    Tfcodigosbarrart *w = abra<Tfcodigosbarrart>(QStringLiteral("ZB1"));
    for (const char *codigo : {"7709990000028", "7709990000035"}) {
        // The scanned code waits here until the screen is activated, which takes it and leaves the
        // field empty.
        dm.articulo_buscado = QString::fromLatin1(codigo);
        // The scanner runs the active screen's activation again.
        w->hide();
        EXPECT_TRUE(activate(w));
        EXPECT_TRUE(dm.articulo_buscado.isEmpty());
    }
    // Two scans give two rows, not three: the first code went into the empty row 0 and only the
    // second added a row.
    ASSERT_EQ(w->CBarras->recordCount(), 2);
    EXPECT_EQ(valor(w->DgBarras, 0, "COBA_COD"), QStringLiteral("7709990000028"));
    EXPECT_EQ(valor(w->DgBarras, 1, "COBA_COD"), QStringLiteral("7709990000035"));
    // A scanned code of another item is refused like a typed one.
    dm.articulo_buscado = QStringLiteral("7701234000017");
    w->hide();
    EXPECT_TRUE(activate(w));
    // Dialogs are not cleared in this test, so exactly one message also shows that the two
    // accepted scans raised none.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El artículo ZB2 ya tiene ese código de barras.")});
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(codigos("ZB1"), 2);
}

TEST_F(CodigosBarrasTest, ACodeTakenByAnotherUserMeanwhileSavesNothingAndKeepsTheScreen)
{
    Tfcodigosbarrart *w = abra<Tfcodigosbarrart>(QStringLiteral("ZB1"));
    celda(w->DgBarras, 0, "COBA_COD", QStringLiteral("7709990000042"));
    QTest::keyClick(w->DgBarras, Qt::Key_Down);
    const int fila = w->CBarras->currentRow();
    // Down on the last row must have added row 1; the test stops here otherwise, since the second
    // code would overwrite the first.
    ASSERT_EQ(fila, 1);
    celda(w->DgBarras, fila, "COBA_COD", QStringLiteral("7709990000059"));
    // Another user gives the second code to another item before the save.
    barras(QStringLiteral("ZB2"), QStringLiteral("7709990000059"));
    tecla(Qt::Key_F2);
    // The code was free when typed, so the conflict appears only when the save reaches the
    // database.
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(w->isVisible());
    // Zero, not one: the first code had no conflict, yet it is not kept either, so the save is all
    // or nothing.
    EXPECT_EQ(codigos("ZB1"), 0);
    EXPECT_EQ(valor(w->DgBarras, 1, "COBA_COD"), QStringLiteral("7709990000059"));
}

}  // namespace codigosbarrart_test
