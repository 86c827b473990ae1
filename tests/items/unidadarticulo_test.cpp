// The units of an item: defaults of a new unit, the price factor following the quantity factor, and
// the factors refused with nothing saved.

#include "satelites.h"

#include "items/unidadarticulo.h"

namespace unidadarticulo_test {

// Opens the units screen on one item, fills its grid by keyboard and compares what the grid shows
// with what UNIDAD_ARTICULO holds after F2. SetUp creates item ZU1 without units and leaves the
// price factor editable; tests that need a stored unit or a locked price factor arrange that
// before opening the screen. A good save closes the screen and raises flags in dm and art. A
// refused one leaves the screen open with its rows and the table as it was.
class UnidadArticuloTest : public satelites::SatelitesTest {
protected:
    // The base fixture goes first because the item and the setting are written through it. The
    // setting is given an explicit NO so the tests do not depend on the value the database came
    // with.
    void SetUp() override
    {
        SatelitesTest::SetUp();
        articulo(QStringLiteral("ZU1"), QStringLiteral("JABON ZETA BARRA"));
        setConfig("INVENTARIO", "ARTICULOS", "INACTIVAR FACTOR DE PRECIO DE FORMA QUE SIEMPRE SEA IGUAL AL DE CANTIDAD",
                  QStringLiteral("NO"));
    }
    // Counts stored rows only, so a unit that is still just in the grid does not show up here.
    int unidades() { return cuenta(QStringLiteral("select count(*) from UNIDAD_ARTICULO where ARTI_COD = 'ZU1'")); }
};

TEST_F(UnidadArticuloTest, ANewUnitOfAnItemWithoutUnitsIsSavedWithItsFactors)
{
    // Both flags start at the opposite of what is expected later, so the test sees them change:
    // opening the screen must clear the first, and saving must raise the second.
    dm.recargar_al_activar = true;
    art.cambios_sin_replicar = false;
    Tfunidadarticulo *w = abra<Tfunidadarticulo>(QStringLiteral("ZU1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Presentaciones"));
    EXPECT_EQ(w->size(), QSize(470, 206));
    EXPECT_TRUE(dm.articulo_ficha.isEmpty());
    // The item card reloads its item only once this screen is gone.
    EXPECT_FALSE(dm.recargar_al_activar);
    // A new row at once: active, not a purchase unit.
    ASSERT_EQ(w->CUnidades->recordCount(), 1);
    EXPECT_EQ(w->CUnidades->state(), db::ClientDataSet::Insert);
    EXPECT_EQ(valor(w->DgUnidades, 0, "UNAR_ACTIVA"), QStringLiteral("S"));
    EXPECT_EQ(valor(w->DgUnidades, 0, "UNAR_COMPRA"), QStringLiteral("N"));
    EXPECT_EQ(w->DgUnidades->exportName(), QStringLiteral("Presentaciones"));

    celda(w->DgUnidades, 0, "UNAR_UNIDAD", QStringLiteral("CAJA"));
    // Typing 12 as the quantity factor also fills the price factor with 12. That is only a
    // starting value, as the 11.5 typed next is kept through the save.
    celda(w->DgUnidades, 0, "UNAR_FACCAN", QStringLiteral("12"));
    EXPECT_EQ(valor(w->DgUnidades, 0, "UNAR_FACPRE"), QStringLiteral("12"));
    // The price factor may then be changed.
    celda(w->DgUnidades, 0, "UNAR_FACPRE", QStringLiteral("11.5"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(art.cambios_sin_replicar);
    EXPECT_TRUE(dm.recargar_al_activar);
    // Read with a select of its own, so the values are those stored and not those still held by
    // the grid.
    const db::Row r = admin.selectOne(QStringLiteral("select UNAR_FACCAN, UNAR_FACPRE, UNAR_ACTIVA, UNAR_COMPRA from UNIDAD_ARTICULO "
                                                     "where ARTI_COD = 'ZU1' and UNAR_UNIDAD = 'CAJA'"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(db::toDecimalOrZero(r.value(0)), dec("12"));
    EXPECT_EQ(db::toDecimalOrZero(r.value(1)), dec("11.5"));
    EXPECT_EQ(r.text(2), QStringLiteral("S"));
    EXPECT_EQ(r.text(3), QStringLiteral("N"));
    // The lookup must find the unit just saved and give its quantity factor, 12, not the price
    // factor, 11.5.
    EXPECT_EQ(art.factor_unidad(QStringLiteral("ZU1"), QStringLiteral("CAJA")), dec("12"));
}

// The setting is switched to SI before the screen is opened. From then on the price factor comes
// from the quantity factor alone: 24 typed as quantity gives 24 as price, in the grid and in the
// table.
TEST_F(UnidadArticuloTest, WithThePriceFactorLockedItAlwaysEqualsTheQuantityFactor)
{
    setConfig("INVENTARIO", "ARTICULOS", "INACTIVAR FACTOR DE PRECIO DE FORMA QUE SIEMPRE SEA IGUAL AL DE CANTIDAD",
              QStringLiteral("SI"));
    Tfunidadarticulo *w = abra<Tfunidadarticulo>(QStringLiteral("ZU1"));
    EXPECT_TRUE(w->factor_precio_bloqueado());
    celda(w->DgUnidades, 0, "UNAR_UNIDAD", QStringLiteral("PACA"));
    celda(w->DgUnidades, 0, "UNAR_FACCAN", QStringLiteral("24"));
    // Asks the model itself whether the cell can be edited, so the lock is checked apart from what
    // the keyboard can do.
    const QModelIndex precio = w->DgUnidades->model()->index(0, w->CUnidades->columnOfField(QStringLiteral("UNAR_FACPRE")));
    EXPECT_FALSE(precio.flags().testFlag(Qt::ItemIsEditable));
    // Typing 3 into the locked cell must leave no trace: it still shows 24.
    celda(w->DgUnidades, 0, "UNAR_FACPRE", QStringLiteral("3"));
    EXPECT_EQ(valor(w->DgUnidades, 0, "UNAR_FACPRE"), QStringLiteral("24"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select UNAR_FACPRE from UNIDAD_ARTICULO where ARTI_COD = 'ZU1'"))), dec("24"));
}

TEST_F(UnidadArticuloTest, ABadFactorIsRefusedWithItsMessageAndNothingIsSaved)
{
    // A null precio means the price factor is not typed and follows the quantity, so "0" gives 0
    // and 0, and "-2" gives -2 and -2. An empty precio clears the 6 that was copied from the
    // quantity. An empty price factor is reported with the message about the quantity factor.
    struct Caso {
        const char *cantidad, *precio, *mensaje;
    } casos[] = {
        {"", nullptr, "No puede dejar el factor de cantidad vacio."},
        {"6", "", "No puede dejar el factor de cantidad vacio."},
        {"0", nullptr, "Los factores de cantidad y precio deben ser mayores que cero."},
        {"6", "0", "Los factores de cantidad y precio deben ser mayores que cero."},
        {"-2", nullptr, "Los factores de cantidad y precio deben ser mayores que cero."},
    };
    for (const Caso &c : casos) {
        // The null check is needed because adding a null char pointer to a std::string is
        // undefined.
        SCOPED_TRACE(std::string(c.cantidad) + " / " + (c.precio ? c.precio : "(igual)"));
        dialogs.clear();
        // A good unit first: it is not saved alone.
        unidad(QStringLiteral("ZU1"), QStringLiteral("UND"), "1");
        Tfunidadarticulo *w = abra<Tfunidadarticulo>(QStringLiteral("ZU1"));
        ASSERT_EQ(w->CUnidades->recordCount(), 1);
        // Changes the stored unit from 1 to 2, a valid edit that waits beside the bad row. The
        // table must still hold 1 after the refusal, which shows that the good half was not saved
        // either.
        celda(w->DgUnidades, 0, "UNAR_FACCAN", QStringLiteral("2"));
        QTest::keyClick(w->DgUnidades, Qt::Key_Insert);
        ASSERT_EQ(w->CUnidades->recordCount(), 2);
        // The position of the new row is taken from the dataset, so the test does not depend on
        // where Insert puts it.
        const int fila = w->CUnidades->currentRow();
        celda(w->DgUnidades, fila, "UNAR_UNIDAD", QStringLiteral("BULTO"));
        celda(w->DgUnidades, fila, "UNAR_FACCAN", QString::fromLatin1(c.cantidad));
        if (c.precio)
            celda(w->DgUnidades, fila, "UNAR_FACPRE", QString::fromLatin1(c.precio));
        tecla(Qt::Key_F2);
        // Comparing the whole list also proves that one error was shown and not one per factor.
        EXPECT_EQ(errors(), QStringList{QString::fromUtf8(c.mensaje)});
        // Stays open with what was typed; the database holds what it held.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->CUnidades->recordCount(), 2);
        EXPECT_EQ(valor(w->DgUnidades, fila, "UNAR_UNIDAD"), QStringLiteral("BULTO"));
        EXPECT_EQ(unidades(), 1);
        // The select names no unit. It can do so because the count just above expects a single
        // stored row for the item.
        EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select UNAR_FACCAN from UNIDAD_ARTICULO where ARTI_COD = 'ZU1'"))), dec("1"));
        // Esc drops it all.
        QTest::keyClick(w->DgUnidades, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(unidades(), 1);
        // The next pass stores UND for the same item again, so this one has to be removed first.
        exec(QStringLiteral("delete from UNIDAD_ARTICULO where ARTI_COD = 'ZU1'"));
    }
}

// CAJA is stored with factor 12 and typed again with 6. The save must fail with one error and
// leave the stored 12, neither adding a second row nor overwriting the first.
TEST_F(UnidadArticuloTest, TheSameUnitTwiceIsRefused)
{
    unidad(QStringLiteral("ZU1"), QStringLiteral("CAJA"), "12", "12");
    Tfunidadarticulo *w = abra<Tfunidadarticulo>(QStringLiteral("ZU1"));
    QTest::keyClick(w->DgUnidades, Qt::Key_Insert);
    const int fila = w->CUnidades->currentRow();
    celda(w->DgUnidades, fila, "UNAR_UNIDAD", QStringLiteral("CAJA"));
    celda(w->DgUnidades, fila, "UNAR_FACCAN", QStringLiteral("6"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(unidades(), 1);
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select UNAR_FACCAN from UNIDAD_ARTICULO where ARTI_COD = 'ZU1'"))), dec("12"));
}

TEST_F(UnidadArticuloTest, WithoutTheRightNothingIsSavedAndTheScreenStays)
{
    // User and module are changed before the screen is opened. The refusal comes at F2 and as an
    // information message, which is why infos() is read here instead of errors().
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    dm.modulo_actual = QStringLiteral("CARTERA");
    Tfunidadarticulo *w = abra<Tfunidadarticulo>(QStringLiteral("ZU1"));
    // Row 0 is the new row the screen starts with when the item has no units, so no Insert key is
    // needed.
    celda(w->DgUnidades, 0, "UNAR_UNIDAD", QStringLiteral("CAJA"));
    celda(w->DgUnidades, 0, "UNAR_FACCAN", QStringLiteral("12"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(valor(w->DgUnidades, 0, "UNAR_UNIDAD"), QStringLiteral("CAJA"));
    EXPECT_EQ(unidades(), 0);
}

}  // namespace unidadarticulo_test
