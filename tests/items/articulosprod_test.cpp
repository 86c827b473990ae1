// The composition of a product: components typed by code or bar code with their units, the waste of
// new components, the item search, the production settings and assembly steps, a failed save, and the
// read-only twin.

#include "satelites.h"

#include "items/articulosprod.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace articulosprod_test {

// Edits the composition of the product ZK1 on its screen and compares what the grids show with the
// rows left in ARTICULOS_PRODUCTO, PRODUCTO_MONTAJE and ARTICULO. SetUp prepares one product with
// production settings and two possible components; each test opens the screen, types into cells
// and saves with F2, and componentes reads the stored result. Items picked in the search arrive
// through dm.articulo_buscado, which the screen consumes in activar. The expected waste of 5 on
// new components comes from the product's own ARTI_MERMA.
class ComposicionTest : public satelites::SatelitesTest {
protected:
    void SetUp() override
    {
        SatelitesTest::SetUp();
        // Production orders are switched on before any screen opens. The test for the disabled
        // case sets NO over this, also before opening.
        setConfig("INVENTARIO", "ENSAMBLES", "HABILITAR EL CONTROL DE ORDENES DE PRODUCCION", QStringLiteral("SI"));
        articulo(QStringLiteral("ZK1"), QStringLiteral("KIT ZETA ASEO"));
        articulo(QStringLiteral("ZK2"), QStringLiteral("JABON ZETA"), QStringLiteral("UND"));
        // ZK2 is the component with a second unit and a bar code; ZK3 has neither, so its own code
        // stands in for the bar code when it is used.
        unidad(QStringLiteral("ZK2"), QStringLiteral("CAJA"), "24");
        barras(QStringLiteral("ZK2"), QStringLiteral("7700000000111"));
        articulo(QStringLiteral("ZK3"), QStringLiteral("ESPONJA ZETA"));
        // These values are recognisable later: 40 must survive a failed save and a screen that
        // hides the field, and 5 must turn up as the waste of each new component.
        exec(QStringLiteral("update ARTICULO set ARTI_CICLO = 40, ARTI_MERMA = 5, ARTI_ENSAMBLE = 'S' where ARTI_COD = 'ZK1'"));
    }
    // One string per component in line order, its fields joined by spaces: line, code typed, item,
    // quantity, unit and waste, as in "1 7700000000111 ZK2 2 CAJA 5". The numbers go through a
    // decimal so that the text compared does not depend on how the database pads them.
    QStringList componentes(const char *producto = "ZK1")
    {
        QStringList t;
        for (const db::Row &r : admin.select(QStringLiteral("select ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD, ARPR_MERMA "
                                                            "from ARTICULOS_PRODUCTO where ARTI_COD = ? order by ARPR_ITEM"),
                                             {QString::fromLatin1(producto)}))
            t << QStringList{r.text(0), r.text(1), r.text(2), db::toDecimalOrZero(r.value(3)).toPlainString(), r.text(4),
                             db::toDecimalOrZero(r.value(5)).toPlainString()}
                     .join(u' ');
        return t;
    }
};

TEST_F(ComposicionTest, ComponentsByCodeOrBarCodeWithTheProductsWasteAndSettings)
{
    // Lowered here so that finding it raised after F2 proves that the save did it.
    art.cambios_sin_replicar = false;
    Tfarticulosprod *w = abra<Tfarticulosprod>(QStringLiteral("ZK1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Composición producto"));
    EXPECT_EQ(w->DgComponentes->exportName(), QStringLiteral("CompProducto"));
    EXPECT_EQ(w->DgComponentes->printTitle(), QStringLiteral("Composición Producto"));
    // No components yet: a new line 1; the settings of the item are shown all the same.
    ASSERT_EQ(w->CComponentes->recordCount(), 1);
    EXPECT_EQ(valor(w->DgComponentes, 0, "ARPR_ITEM"), QStringLiteral("1"));
    EXPECT_EQ(w->EdCiclo->text(), QStringLiteral("40"));
    EXPECT_EQ(w->EdMerma->text(), QStringLiteral("5"));
    EXPECT_TRUE(w->CbEnsamble->isChecked());
    EXPECT_FALSE(w->CbPesoTotal->isChecked());
    EXPECT_TRUE(w->BtMontaje->isVisible());

    // A bar code: the code typed is kept, the item resolved, its unit and units offered.
    celda(w->DgComponentes, 0, "ARPR_CODBAR", QStringLiteral("7700000000111"));
    EXPECT_EQ(valor(w->DgComponentes, 0, "ARPR_COMP"), QStringLiteral("ZK2"));
    EXPECT_EQ(valor(w->DgComponentes, 0, "DESCRIPCION"), QStringLiteral("JABON ZETA"));
    EXPECT_EQ(valor(w->DgComponentes, 0, "ARPR_UNIDAD"), QStringLiteral("UND"));
    // The waste is that of the product ZK1, not something stored with the component ZK2.
    EXPECT_EQ(valor(w->DgComponentes, 0, "ARPR_MERMA"), QStringLiteral("5"));
    QStringList ofrecidas;
    // Collects the codes of the unit drop-down for the current component. The check looks for
    // CAJA, the unit that SetUp added to ZK2, and does not fix the rest of the list.
    for (const auto &i : w->DgComponentes->listItems(w->CComponentes->columnOfField(QStringLiteral("ARPR_UNIDAD"))))
        ofrecidas << i.code;
    EXPECT_TRUE(ofrecidas.contains(QStringLiteral("CAJA"))) << ofrecidas.join(u',').toStdString();
    celda(w->DgComponentes, 0, "ARPR_CANT", QStringLiteral("2"));
    celda(w->DgComponentes, 0, "ARPR_UNIDAD", QStringLiteral("CAJA"));
    // A code that names no item: the message, the text stays, no item.
    QTest::keyClick(w->DgComponentes, Qt::Key_Down);
    ASSERT_EQ(w->CComponentes->recordCount(), 2);
    celda(w->DgComponentes, 1, "ARPR_CODBAR", QStringLiteral("NOEXISTE"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Código no encontrado")});
    EXPECT_EQ(valor(w->DgComponentes, 1, "ARPR_CODBAR"), QStringLiteral("NOEXISTE"));
    EXPECT_EQ(valor(w->DgComponentes, 1, "ARPR_COMP"), QString());
    // The product itself is refused.
    dialogs.clear();
    // Unlike the unknown code, which stays in the cell to be corrected, this one is wiped, leaving
    // the row empty for the pick that follows.
    celda(w->DgComponentes, 1, "ARPR_CODBAR", QStringLiteral("ZK1"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Un producto no puede ser componente de sí mismo.")});
    EXPECT_EQ(valor(w->DgComponentes, 1, "ARPR_CODBAR"), QString());
    // Picked in the item search: into the empty row.
    dm.articulo_buscado = QStringLiteral("ZK3");
    w->activar();
    EXPECT_EQ(valor(w->DgComponentes, 1, "ARPR_COMP"), QStringLiteral("ZK3"));
    // The pick went into the line already open. Had it added one, the line number here would not
    // tell, but the saved list below would not match.
    EXPECT_EQ(valor(w->DgComponentes, 1, "ARPR_ITEM"), QStringLiteral("2"));
    celda(w->DgComponentes, 1, "ARPR_CANT", QStringLiteral("1.5"));

    // The assembly steps and their total.
    tecla(Qt::Key_F8);
    ASSERT_TRUE(w->PnMontaje->isVisible());
    // The first step needs Insert; the second is opened with Down from the last row, as in the
    // component grid.
    QTest::keyClick(w->DgMontaje, Qt::Key_Insert);
    celda(w->DgMontaje, 0, "PRMO_PROCESO", QStringLiteral("Empacar"));
    celda(w->DgMontaje, 0, "PRMO_MINUTOS", QStringLiteral("12"));
    QTest::keyClick(w->DgMontaje, Qt::Key_Down);
    celda(w->DgMontaje, 1, "PRMO_PROCESO", QStringLiteral("Sellar"));
    celda(w->DgMontaje, 1, "PRMO_MINUTOS", QStringLiteral("1000"));
    // 12 plus 1000 minutes, shown with a thousands separator.
    EXPECT_EQ(w->LbTotalMinutos->text(), QStringLiteral("1,012"));
    // F5 just hides the panel. The steps stay pending and are stored by the F2 further down, where
    // their sum is 1012.
    tecla(Qt::Key_F5);
    EXPECT_FALSE(w->PnMontaje->isVisible());
    // This box started unchecked and is stored in ARTI_PRODCANT, read back below as S.
    w->CbPesoTotal->click();
    digite(w->EdCiclo, QStringLiteral("45"));

    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(art.cambios_sin_replicar);
    EXPECT_EQ(componentes(), (QStringList{"1 7700000000111 ZK2 2 CAJA 5", "2 ZK3 ZK3 1.5 UND 5"}));
    EXPECT_EQ(cuenta(QStringLiteral("select sum(PRMO_MINUTOS) from PRODUCTO_MONTAJE where ARTI_COD = 'ZK1'")), 1012);
    const db::Row r = admin.selectOne(QStringLiteral("select ARTI_CICLO, ARTI_PRODCANT, ARTI_ENSAMBLE from ARTICULO where ARTI_COD = 'ZK1'"));
    EXPECT_EQ(r.text(0), QStringLiteral("45"));
    EXPECT_EQ(r.text(1), QStringLiteral("S"));
    EXPECT_EQ(r.text(2), QStringLiteral("S"));

    // The read-only twin shows them, on the last one.
    dm.articulo_ficha = QStringLiteral("ZK1");
    std::unique_ptr<Tfconsartixprod> c(ui::ScreenBase::create<Tfconsartixprod>());
    ASSERT_TRUE(activate(c.get()));
    EXPECT_EQ(c->size(), QSize(440, 265));
    EXPECT_TRUE(dm.articulo_ficha.isEmpty());
    ASSERT_EQ(c->QComponentes->recordCount(), 2);
    // Rows count from zero, so 1 is the last of the two components.
    EXPECT_EQ(c->QComponentes->currentRow(), 1);
    EXPECT_EQ(valor(c->DgComponentes, 0, "DESCRIPCION"), QStringLiteral("JABON ZETA"));
    // The twin formats quantities with two decimals: the 1.5 stored reads 1.50.
    EXPECT_EQ(c->DgComponentes->displayText(c->DgComponentes->model()->index(1, c->QComponentes->columnOfField(QStringLiteral("ARPR_CANT"))))
                  , QStringLiteral("1.50"));
    QTest::keyClick(c->DgComponentes, Qt::Key_Escape);
    EXPECT_FALSE(c->isVisible());
}

TEST_F(ComposicionTest, ABadProductionFieldOrARefusedComponentSavesNothingAndKeepsTheScreen)
{
    Tfarticulosprod *w = abra<Tfarticulosprod>(QStringLiteral("ZK1"));
    // A valid component is in place first, so that an empty table after F2 can be put down to the
    // bad cycle value alone.
    celda(w->DgComponentes, 0, "ARPR_CODBAR", QStringLiteral("ZK3"));
    celda(w->DgComponentes, 0, "ARPR_CANT", QStringLiteral("3"));
    digite(w->EdCiclo, QStringLiteral("1.5"));
    tecla(Qt::Key_F2);
    // The cycle takes no decimals, and the one bad field holds back the components as well.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El valor 1.5 no es un número válido.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(componentes().isEmpty());
    // The component deleted by another user meanwhile: the database's refusal, reported; the screen
    // stays as typed and the settings are not written.
    dialogs.clear();
    digite(w->EdCiclo, QStringLiteral("30"));
    // Deleted behind the screen's back: the cell was accepted when ZK3 still existed, so the
    // problem can appear only at the save.
    exec(QStringLiteral("delete from ARTICULO where ARTI_COD = 'ZK3'"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1) << componentes().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(valor(w->DgComponentes, 0, "ARPR_COMP"), QStringLiteral("ZK3"));
    EXPECT_TRUE(componentes().isEmpty());
    // Still the 40 from SetUp and not the 30 typed: components and settings are saved together or
    // not at all.
    EXPECT_EQ(value(QStringLiteral("select ARTI_CICLO from ARTICULO where ARTI_COD = 'ZK1'")).toInt(), 40);
    // Without the right: the message.
    dialogs.clear();
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    // The deleted ZK3 is replaced by an item that exists, leaving the missing right as the one
    // reason for the refusal.
    celda(w->DgComponentes, 0, "ARPR_CODBAR", QStringLiteral("ZK2"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    EXPECT_TRUE(componentes().isEmpty());
}

TEST_F(ComposicionTest, WithProductionOrdersDisabledTheFieldsAreHiddenButKept)
{
    setConfig("INVENTARIO", "ENSAMBLES", "HABILITAR EL CONTROL DE ORDENES DE PRODUCCION", QStringLiteral("NO"));
    Tfarticulosprod *w = abra<Tfarticulosprod>(QStringLiteral("ZK1"));
    EXPECT_EQ(w->size(), QSize(600, 265));
    EXPECT_FALSE(w->BtMontaje->isVisible());
    EXPECT_FALSE(w->EdCiclo->isVisible());
    // The assembly box is not part of what gets hidden; it remains available without production
    // orders.
    EXPECT_TRUE(w->CbEnsamble->isVisible());
    // The key is ignored too, so the hidden button cannot be bypassed from the keyboard.
    tecla(Qt::Key_F8);
    EXPECT_FALSE(w->PnMontaje->isVisible());
    celda(w->DgComponentes, 0, "ARPR_CODBAR", QStringLiteral("ZK3"));
    celda(w->DgComponentes, 0, "ARPR_CANT", QStringLiteral("1"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    // The product's waste is still applied to the new component while the production fields are
    // out of sight.
    EXPECT_EQ(componentes(), QStringList{"1 ZK3 ZK3 1 UND 5"});
    // The settings read on opening are written back as they were.
    const db::Row r = admin.selectOne(QStringLiteral("select ARTI_CICLO, ARTI_MERMA, ARTI_ENSAMBLE from ARTICULO where ARTI_COD = 'ZK1'"));
    EXPECT_EQ(r.text(0), QStringLiteral("40"));
    // Compared as decimals, so that 5 and 5.00 count as equal whatever scale the column has.
    EXPECT_EQ(db::toDecimalOrZero(r.value(1)), dec("5"));
    EXPECT_EQ(r.text(2), QStringLiteral("S"));
}

}  // namespace articulosprod_test

namespace articulosprod_test {

TEST_F(ComposicionTest, AQuestionMarkOpensTheItemSearchAndThePickFillsTheRow)
{
    Tfarticulosprod *w = abra<Tfarticulosprod>(QStringLiteral("ZK1"));
    celda(w->DgComponentes, 0, "ARPR_CODBAR", QStringLiteral("?jabon"));
    // The search is a window of its own, so it is looked for by object name among the top-level
    // widgets, skipping hidden ones. The QPointer turns null by itself if closing destroys the
    // window.
    QPointer<QWidget> busqueda;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (v->objectName() == QLatin1String("TFBuscarti") && v->isVisible())
            busqueda = v;
    ASSERT_TRUE(busqueda) << "the item search did not open";
    auto *caja = busqueda->findChild<QLineEdit *>(QStringLiteral("EdBuscar"));
    ASSERT_NE(caja, nullptr);
    // The question mark is the signal to search and is dropped; what follows it becomes the text
    // looked for.
    EXPECT_EQ(caja->text(), QStringLiteral("jabon"));
    // Nothing else happened to the row.
    EXPECT_EQ(valor(w->DgComponentes, 0, "ARPR_CODBAR"), QString());
    // Picked there: the search leaves the code and closes; the composition takes it when active again.
    dm.articulo_buscado = QStringLiteral("ZK2");
    busqueda->close();
    // Lets the events caused by closing the search run before the composition is activated by
    // hand.
    QApplication::processEvents();
    w->activar();
    EXPECT_EQ(w->CComponentes->recordCount(), 1);
    EXPECT_EQ(valor(w->DgComponentes, 0, "ARPR_CODBAR"), QStringLiteral("ZK2"));
    EXPECT_EQ(valor(w->DgComponentes, 0, "ARPR_COMP"), QStringLiteral("ZK2"));
    // Taken and cleared, so that a later activation does not insert the same item again.
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
}

}  // namespace articulosprod_test
