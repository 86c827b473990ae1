// The suppliers of an item, read only: the item's header and the suppliers' costs, most recent first.

#include "satelites.h"

#include "items/provxart.h"

#include <QLineEdit>

namespace provxart_test {

// Checks the read-only screen that lists the suppliers of one item with their costs. SetUp stores
// item ZP1 with a first supplier; the test adds a later cost and a grade, puts the code in
// dm.articulo_existencias and only then creates and activates the screen, which loads that item.
// The header boxes, the grid and the dataset behind it are then compared with figures that follow
// from the inserted rows.
class ProveedoresArticuloTest : public satelites::SatelitesTest {
protected:
    void SetUp() override
    {
        SatelitesTest::SetUp();
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, TAIV_COD) "
                            "values ('ZP1', 'SUAVIZANTE ZETA 1 LT', 'BOTELLA', '10', '001', 2)"));
        exec(QStringLiteral("insert into PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COD, PVAR_DES, PVAR_COSTO, PVAR_FECHA, PVAR_TRM) "
                            "values ('890900123', 'ZP1', 'QV-77', 'SUAVIZANTE 1L', 1000, '2026-03-01', 1)"));
    }
};

TEST_F(ProveedoresArticuloTest, ShowsTheItemAndItsSuppliersNewestFirst)
{
    // A second supplier with a later cost, graded on one criterion.
    const QString otro = value(QStringLiteral("select first 1 TERC_NIT from TERCEROS where TERC_NIT <> '890900123' order by TERC_NIT")).toString();
    // The second row needs a supplier other than the one SetUp used, so the test stops here if the
    // company has no other.
    ASSERT_FALSE(otro.isEmpty());
    exec(QStringLiteral("insert into PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COD, PVAR_COSTO, PVAR_FECHA) "
                        "values (?, 'ZP1', 'X-1', 900, '2026-05-01')"),
         {otro});
    // Earlier grades of this supplier are removed so that criterion 91 alone counts: weight 50 and
    // grade 80 give 50 x 80 / 100 = 40, the value expected in PVAR_CALIFICA.
    exec(QStringLiteral("delete from PROVEEDOR_CALIFICACION where TERC_NIT = '890900123'"));
    exec(QStringLiteral("update or insert into CRITERIOS_PROVEEDOR (CIPR_COD, CIPR_NOMBRE, CIPR_PESO) values (91, 'PRUEBA', 50) matching (CIPR_COD)"));
    exec(QStringLiteral("update or insert into PROVEEDOR_CALIFICACION (TERC_NIT, CRPR_COD, PRCA_CALIFICA) values ('890900123', 91, 80) "
                        "matching (TERC_NIT, CRPR_COD)"));
    dm.articulo_existencias = QStringLiteral("ZP1");
    auto *w = ui::ScreenBase::create<Tfprovxart>();
    pantalla.reset(w);
    ASSERT_TRUE(activate(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Proveedores por artículo"));
    EXPECT_EQ(w->EdArticulo->text(), QStringLiteral("ZP1"));
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("SUAVIZANTE ZETA 1 LT"));
    EXPECT_EQ(w->EdUnidad->text(), QStringLiteral("BOTELLA"));
    EXPECT_EQ(w->EdIva->text(), QStringLiteral("19"));
    ASSERT_EQ(w->QProveedores->recordCount(), 2);
    // The cost of 2026-05-01 comes before the one of 2026-03-01, although it belongs to the row
    // inserted last.
    EXPECT_EQ(valor(w->DgProveedores, 0, "TERC_NIT"), otro);
    EXPECT_EQ(valor(w->DgProveedores, 1, "TERC_NIT"), QStringLiteral("890900123"));
    EXPECT_EQ(valor(w->DgProveedores, 1, "TERC_NOM"), QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A."));
    EXPECT_EQ(valor(w->DgProveedores, 1, "PVAR_COD"), QStringLiteral("QV-77"));
    // The cost of 1000 with the 19 per cent shown in EdIva added: 1000 x 1.19 = 1190.
    EXPECT_EQ(db::toDecimalOrZero(w->QProveedores->rowValues(1).value(w->QProveedores->fieldIndex(QStringLiteral("PVAR_COSTOMASIVA")))),
              dec("1190"));
    EXPECT_EQ(db::toDecimalOrZero(w->QProveedores->rowValues(1).value(w->QProveedores->fieldIndex(QStringLiteral("PVAR_CALIFICA")))),
              dec("40"));
    // Nothing to edit; Esc leaves.
    EXPECT_TRUE(w->QProveedores->isReadOnly());
    QTest::keyClick(w->DgProveedores, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace provxart_test
