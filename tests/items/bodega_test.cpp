// Warehouses: the grid with its lookups, the users and item groups of each warehouse in their boxes,
// the all-or-nothing save, the question before losing the boxes' changes, and the order by column
// shared with the item data module's warehouse list.

#include "catalogos.h"

#include "items/bodega.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>

namespace bodega_test {

using catalogos_pruebas::CatalogosTest;

class BodegaTest : public CatalogosTest {
protected:
    QStringList nombres(TFBodega *w)
    {
        QStringList r;
        const int f = w->CBodega->fieldIndex(QStringLiteral("BODE_NOM"));
        for (int i = 0; i < w->CBodega->recordCount(); ++i)
            r << w->CBodega->rowValues(i).value(f).toString();
        return r;
    }
};

TEST_F(BodegaTest, OpensByNameAndShowsTheIdOnlyWhenWarehousesAreAskedByIt)
{
    for (const char *valor : {"NO", "SI"}) {
        SCOPED_TRACE(valor);
        setConfig("INVENTARIO", "EXISTENCIAS", "PREGUNTAR ID DE LA BODEGA EN LUGAR DEL CODIGO", QString::fromLatin1(valor));
        TFBodega *w = abra<TFBodega>();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Bodegas"));
        EXPECT_EQ(w->size(), QSize(690, 356));
        EXPECT_EQ(nombres(w), (QStringList{"ALMACEN PRINCIPAL", "BODEGA ITAGUI", "PRODUCTO EN PROCESO"}));
        EXPECT_EQ(w->CBodega->columnOfField(QStringLiteral("BODE_ID")) >= 0, qstrcmp(valor, "SI") == 0);
        // The branch shows its code and name; the user to notify, the name.
        const QModelIndex agencia = w->CBodega->index(1, w->CBodega->columnOfField(QStringLiteral("SUCU_ID")));
        EXPECT_TRUE(w->DgBodegas->displayText(agencia).startsWith(QStringLiteral("2 "))) << w->DgBodegas->displayText(agencia).toStdString();
        w->cancele();
    }
}

// A new warehouse gets ID 0 and its users in the F8 box; F2 in the box accepts it, F2 again saves the
// warehouse with its users and groups together.
TEST_F(BodegaTest, ANewWarehouseIsSavedWithItsUsersAndGroups)
{
    TFBodega *w = abra<TFBodega>();
    fila_nueva(w->DgBodegas);
    const int f = w->CBodega->currentRow();
    escriba(w->DgBodegas, f, QStringLiteral("BODE_COD"), QStringLiteral("09"));
    escriba(w->DgBodegas, f, QStringLiteral("BODE_NOM"), QStringLiteral("BODEGA RIONEGRO"));
    EXPECT_EQ(w->CBodega->value(QStringLiteral("BODE_ID")).toInt(), 0);
    EXPECT_EQ(w->CBodega->text(QStringLiteral("BODE_ACTIVA")), QStringLiteral("S"));
    tecla(Qt::Key_F8);
    ASSERT_TRUE(w->PnUsuarios->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->DgUsuarios);
    QTest::keyClick(w->DgUsuarios, Qt::Key_Insert);
    w->DgUsuarios->commitValue(w->CUsuarios->index(w->CUsuarios->currentRow(), w->CUsuarios->columnOfField(QStringLiteral("USER_COD"))),
                               QStringLiteral("BODEGUERO"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->PnUsuarios->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->usuarios_cambiados());
    tecla(Qt::Key_F7);
    ASSERT_TRUE(w->PnGrupos->isVisible());
    QTest::keyClick(w->DgGrupos, Qt::Key_Insert);
    for (const char *c : {"FAIN_COD", "GRIN_COD"})
        w->DgGrupos->commitValue(w->CGrupos->index(w->CGrupos->currentRow(), w->CGrupos->columnOfField(QString::fromLatin1(c))),
                                 QString::fromLatin1(qstrcmp(c, "FAIN_COD") == 0 ? "10" : "001"));
    w->BtAceptarGrupos->click();
    EXPECT_FALSE(w->PnGrupos->isVisible());
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    const db::Row b = admin.selectOne(QStringLiteral("select BODE_ID, BODE_NOM, BODE_ACTIVA from BODEGA where BODE_COD = '09'"));
    EXPECT_EQ(b.value(0).toInt(), 0);
    EXPECT_EQ(b.text(1), QStringLiteral("BODEGA RIONEGRO"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from BODEGAS_USUARIO where BODE_COD = '09' and USER_COD = 'BODEGUERO'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from BODEGAS_FAMILIA where BODE_COD = '09'")), 1);
    // The item data module now accepts the group in that warehouse only.
    articulo(QStringLiteral("ZB1"), QStringLiteral("DETERGENTE ZETA BODEGA"));
    EXPECT_TRUE(art.grupo_bodega(QStringLiteral("ZB1"), QStringLiteral("09")));
}

// All or nothing: a duplicate code saves nothing (not even the other rows) and the screen stays open
// with them; a warehouse with stock movements is not deleted.
TEST_F(BodegaTest, RefusalsSaveNothingAndKeepTheScreenOpen)
{
    movimiento(QStringLiteral("200401"), QStringLiteral("03"), "1");
    TFBodega *w = abra<TFBodega>();
    escriba(w->DgBodegas, 0, QStringLiteral("BODE_NOM"), QStringLiteral("ALMACEN CENTRAL"));
    fila_nueva(w->DgBodegas);
    escriba(w->DgBodegas, w->CBodega->currentRow(), QStringLiteral("BODE_COD"), QStringLiteral("02"));
    escriba(w->DgBodegas, w->CBodega->currentRow(), QStringLiteral("BODE_NOM"), QStringLiteral("OTRA"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(value(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = '01'")).toString(), QStringLiteral("ALMACEN PRINCIPAL"));
    w->cancele();

    dialogs.clear();
    w = abra<TFBodega>();
    ubique(w->DgBodegas, QStringLiteral("BODE_COD"), QStringLiteral("03"));
    dialogs.expectQuestion(ui::Answer::Ok);
    tecla(Qt::Key_Delete, Qt::ControlModifier);
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().value(0).contains(QStringLiteral("03"))) << errors().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from BODEGA where BODE_COD = '03'")), 1);
}

// Esc after accepting users asks before losing them: No keeps every change on screen, Yes discards.
TEST_F(BodegaTest, EscAfterAcceptingUsersAsksFirst)
{
    TFBodega *w = abra<TFBodega>();
    tecla(Qt::Key_F8);
    QTest::keyClick(w->DgUsuarios, Qt::Key_Insert);
    w->DgUsuarios->commitValue(w->CUsuarios->index(w->CUsuarios->currentRow(), w->CUsuarios->columnOfField(QStringLiteral("USER_COD"))),
                               QStringLiteral("BODEGUERO"));
    tecla(Qt::Key_F2);
    const QString pregunta = QStringLiteral("No ha grabadolas modificaciones de grupos o usuarios. Esta seguro de perder los cambios?");
    dialogs.expectQuestion(ui::Answer::No);
    w->DgBodegas->setFocus();
    tecla(Qt::Key_Escape);
    EXPECT_EQ(dialogs.texts(), QStringList{pregunta});
    EXPECT_TRUE(w->isVisible());
    EXPECT_GT(w->CBodega->totalChangeCount(), 0);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from BODEGAS_USUARIO where BODE_COD = '01' and USER_COD = 'BODEGUERO'")), 0);
}

// A project offers only its centres; clicking "Nombre" twice sorts by name descending, and the item
// data module's warehouse list keeps that order.
TEST_F(BodegaTest, CentresFollowTheProjectAndTheOrderIsShared)
{
    exec(QStringLiteral("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('ZP', 'PROYECTO ZETA')"));
    exec(QStringLiteral("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ZP', 'Z1', 'CENTRO Z1')"));
    TFBodega *w = abra<TFBodega>();
    w->DgBodegas->commitValue(w->CBodega->index(0, w->CBodega->columnOfField(QStringLiteral("BODE_PROY"))), QStringLiteral("ZP"));
    EXPECT_EQ(w->CBodega->text(QStringLiteral("BODE_PROY")), QStringLiteral("ZP"));
    const int centro = w->CBodega->columnOfField(QStringLiteral("BODE_CENTRO"));
    QStringList centros;
    for (const auto &i : w->DgBodegas->listItems(centro))
        centros << i.code;
    EXPECT_EQ(centros, QStringList{QStringLiteral("Z1")});
    w->cancele();

    w = abra<TFBodega>();
    const int nombre = w->CBodega->columnOfField(QStringLiteral("BODE_NOM"));
    QHeaderView *t = w->DgBodegas->horizontalHeader();
    for (int vez = 0; vez < 2; ++vez) {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(t->sectionViewportPosition(nombre) + 5, t->height() / 2));
        QApplication::processEvents();
    }
    EXPECT_EQ(nombres(w), (QStringList{"PRODUCTO EN PROCESO", "BODEGA ITAGUI", "ALMACEN PRINCIPAL"}));
    EXPECT_EQ(art.QBodega->commandText(), QStringLiteral("SELECT * FROM BODEGA ORDER BY BODE_NOM DESC"));
    art.QBodega->open();
    EXPECT_EQ(art.QBodega->text(QStringLiteral("BODE_COD")), QStringLiteral("03"));
    EXPECT_TRUE(TFBodega::consulta_ordenada(QStringLiteral("BODE_NOM; drop table BODEGA"), false).isEmpty());
}

}  // namespace bodega_test
