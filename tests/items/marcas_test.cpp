// Brands and sub-brands: the two linked grids, the supplier picked in the supplier search, the save
// that keeps what succeeds and the copy to the other companies.

#include "catalogos.h"

#include "items/marcas.h"
#include "parties/buscprove.h"
#include "parties/dmter.h"
#include "parties/pantallas_proveedores.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

namespace marcas_test {

using catalogos_pruebas::CatalogosTest;

class MarcasTest : public CatalogosTest {
protected:
    void SetUp() override
    {
        CatalogosTest::SetUp();
        registrar_pantallas_proveedores();
    }
    Tfdmter ter;
};

TEST_F(MarcasTest, NewBrandWithSubBrandsIsSavedAndRowsWithoutCodeAreDropped)
{
    TFMarcas *w = abra<TFMarcas>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Definición de Fabricantes/marcas"));
    EXPECT_EQ(w->size(), QSize(550, 530));
    EXPECT_EQ(w->CMarcas->text(QStringLiteral("MARC_COD")), QStringLiteral("ANT"));   // by code
    fila_nueva(w->DgMarcas);
    const int f = w->CMarcas->currentRow();
    escriba(w->DgMarcas, f, QStringLiteral("MARC_COD"), QStringLiteral("ZZM"));
    escriba(w->DgMarcas, f, QStringLiteral("MARC_NOM"), QStringLiteral("ZETA MARCA"));
    escriba(w->DgMarcas, f, QStringLiteral("MARC_DSCTO"), QStringLiteral("2.5"));
    fila_nueva(w->DgSubmarcas);
    escriba(w->DgSubmarcas, w->CSubmarcas->currentRow(), QStringLiteral("SUBM_COD"), QStringLiteral("0001"));
    escriba(w->DgSubmarcas, w->CSubmarcas->currentRow(), QStringLiteral("SUBM_NOM"), QStringLiteral("ZETA LIGHT"));
    fila_nueva(w->DgSubmarcas);   // left without code
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(value(QStringLiteral("select MARC_DSCTO from MARCAS where MARC_COD = 'ZZM'")).value<db::Decimal>(), dec("2.5"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SUBMARCA where MARC_COD = 'ZZM'")), 1);
}

// A brand still used by items is not deleted and keeps its sub-brands: the database's refusal is
// shown, nothing of the save is written and the screen stays open. A duplicate code is refused while
// the other changes are kept.
TEST_F(MarcasTest, ABrandInUseIsNotDeletedAndKeepsItsSubBrands)
{
    exec(QStringLiteral("update ARTICULO set MARC_COD = 'LCA', ARTI_SUBM = null where ARTI_COD = (select first 1 ARTI_COD from ARTICULO)"));
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from SUBMARCA where MARC_COD = 'LCA'")), 2);
    TFMarcas *w = abra<TFMarcas>();
    escriba(w->DgMarcas, 1, QStringLiteral("MARC_NOM"), QStringLiteral("BRILLAMAX SA"));
    ubique(w->DgMarcas, QStringLiteral("MARC_COD"), QStringLiteral("LCA"));
    dialogs.expectQuestion(ui::Answer::Ok);
    tecla(Qt::Key_Delete, Qt::ControlModifier);
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1) << errors().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MARCAS where MARC_COD = 'LCA'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SUBMARCA where MARC_COD = 'LCA'")), 2);
    EXPECT_EQ(value(QStringLiteral("select MARC_NOM from MARCAS where MARC_COD = 'BRI'")).toString(), QStringLiteral("BRILLAMAX"));
    w->cancele();

    dialogs.clear();
    w = abra<TFMarcas>();
    escriba(w->DgMarcas, 1, QStringLiteral("MARC_NOM"), QStringLiteral("BRILLAMAX SA"));
    fila_nueva(w->DgMarcas);
    escriba(w->DgMarcas, w->CMarcas->currentRow(), QStringLiteral("MARC_COD"), QStringLiteral("ANT"));
    escriba(w->DgMarcas, w->CMarcas->currentRow(), QStringLiteral("MARC_NOM"), QStringLiteral("OTRA"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1) << errors().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(value(QStringLiteral("select MARC_NOM from MARCAS where MARC_COD = 'BRI'")).toString(), QStringLiteral("BRILLAMAX SA"));
}

// A double click on the supplier opens the supplier search to pick; the NIT picked there goes into
// the brand the cursor stands on when the brands are active again.
TEST_F(MarcasTest, TheSupplierPickedInTheSearchFillsTheBrand)
{
    TFMarcas *w = abra<TFMarcas>();
    dm.modo_consulta = true;
    const QModelIndex celda = w->CMarcas->index(2, w->CMarcas->columnOfField(QStringLiteral("MARC_PROVEEDOR")));
    w->DgMarcas->scrollTo(celda);
    QTest::mouseDClick(w->DgMarcas->viewport(), Qt::LeftButton, {}, w->DgMarcas->visualRect(celda).center());
    Tfbuscprove *b = nullptr;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<Tfbuscprove *>(v); p && p->isVisible())
            b = p;
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->modo_consulta());
    ASSERT_TRUE(activate(b));
    b->RgBuscar->button(0)->click();   // by NIT
    digite(b->EdBuscar, QStringLiteral("890900123"), false);
    b->busque();
    ASSERT_EQ(b->nit_actual(), QStringLiteral("890900123"));
    b->seleccione();
    EXPECT_FALSE(b->isVisible());
    ASSERT_TRUE(activate(w));
    EXPECT_EQ(w->CMarcas->currentRow(), 2);
    EXPECT_EQ(w->CMarcas->text(QStringLiteral("MARC_PROVEEDOR")), QStringLiteral("890900123"));
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    tecla(Qt::Key_F2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from MARCAS where MARC_PROVEEDOR = '890900123'")).toInt(), 1);
}

// With immediate replication each target company gets its queue row ("M", the brand of the cursor)
// before the copy; a company that cannot be reached keeps it and says so.
TEST_F(MarcasTest, ASaveQueuesTheBrandsForEveryCompany)
{
    exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values ('099', 'SUCURSAL NORTE', ?)"),
         {QStringLiteral("/nonexistent/velquor")});
    setConfigs({{"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "SI"},
                {"INVENTARIO", "ARTICULOS", "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS",
                 "INMEDIATA"}});
    TFMarcas *w = abra<TFMarcas>();
    escriba(w->DgMarcas, 1, QStringLiteral("MARC_NOM"), QStringLiteral("BRILLAMAX SA"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    const db::Row q = admin.selectOne(QStringLiteral("select RPAE_TIPO, ARTI_COD, RPAE_CIA from REPLICA_ARTICULO_ESTADO"));
    EXPECT_EQ(q.text(0), QStringLiteral("M"));
    EXPECT_EQ(q.text(1), QStringLiteral("BRI"));
    EXPECT_EQ(q.text(2), QStringLiteral("099"));
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("No se pudo entablar la conexión con SUCURSAL NORTE")))
        << dialogs.texts().join(u'|').toStdString();
}

}  // namespace marcas_test
