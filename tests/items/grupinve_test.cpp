// Families, groups and sub-groups: the three linked grids, the accounts of families and groups
// checked in both charts, the defaults of new rows, the refusals of the database kept whole, and the
// copy to the other companies.

#include "catalogos.h"

#include "items/grupinve.h"
#include "platform/ui/datanavigator.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace grupinve_test {

using catalogos_pruebas::CatalogosTest;
using catalogos_pruebas::EspiaCuentas;

class GrupinveTest : public CatalogosTest {
protected:
    void SetUp() override
    {
        CatalogosTest::SetUp();
        // An item classified in family 10, group 001 (sub-groups 001 and 002 have none).
        articulo(QStringLiteral("ZG1"), QStringLiteral("DETERGENTE ZETA"));
    }
    int filas(const char *sql) { return cuenta(QString::fromLatin1(sql)); }
    QStringList titulos(ui::DataGrid *g)
    {
        QStringList t;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            t << g->model()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
};

TEST_F(GrupinveTest, OpensTheThreeLevelsOfTheFirstFamily)
{
    TFGrupinve *w = abra<TFGrupinve>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Grupos de inventario"));
    EXPECT_EQ(w->size(), QSize(700, 578));
    EXPECT_EQ(w->maximumSize(), QSize(700, 578));
    EXPECT_EQ(w->CFamilias->text(QStringLiteral("FAIN_COD")), QStringLiteral("10"));
    EXPECT_EQ(w->CGrupos->recordCount(), 5);
    EXPECT_EQ(w->CSubgrupos->recordCount(), 2);
    EXPECT_EQ(titulos(w->DgFamilias).mid(0, 8),
              (QStringList{"Cód.", "Nombre", "Base Precio", "D.1818", "Cta.Inv.", "Cta.Venta", "Cta.Dev.", "Cta.IvaC"}));
    EXPECT_EQ(titulos(w->DgSubgrupos), (QStringList{"Cód.", "Nombre", "Num.Desde", "Num.Hasta", "PMA", "Imagen"}));
    EXPECT_TRUE(titulos(w->DgGrupos).contains(QStringLiteral("ta.IvaC")));
    EXPECT_EQ(w->DgFamilias->exportName(), QStringLiteral("FamInv"));
    EXPECT_EQ(w->DgFamilias->printTitle(), QStringLiteral("Grupo Inventario"));
    // Moving to the next family shows its groups.
    ubique(w->DgFamilias, QStringLiteral("FAIN_COD"), QStringLiteral("30"));
    EXPECT_EQ(w->CGrupos->text(QStringLiteral("GRIN_NOM")), QStringLiteral("GASEOSAS"));
    EXPECT_EQ(w->CSubgrupos->text(QStringLiteral("SGIN_NOM")), QStringLiteral("PERSONAL"));
}

// A new family takes the configured general accounts the chart has; a new group, its family's nine
// local accounts (and no returns-VAT or NIIF ones); both are written by F2 and the screen closes.
TEST_F(GrupinveTest, NewFamilyAndGroupTakeTheirDefaultAccounts)
{
    setConfigs({{"INVENTARIO", "CONTABILIDAD", "CUENTA GENERAL DE INVENTARIO", "143505"},
                {"INVENTARIO", "CONTABILIDAD", "CUENTA GENERAL DE VENTAS", "419999"},   // not in the chart
                {"INVENTARIO", "CONTABILIDAD", "CUENTA GENERAL DE COSTO EN VENTAS", "613505"},
                {"INVENTARIO", "CONTABILIDAD", "CUENTA GENERAL DE IVA EN COMPRAS", ""},
                {"INVENTARIO", "CONTABILIDAD", "CUENTA GENERAL DE IVA EN VENTAS", "240810"}});
    TFGrupinve *w = abra<TFGrupinve>();
    fila_nueva(w->DgFamilias);
    const int f = w->CFamilias->currentRow();
    escriba(w->DgFamilias, f, QStringLiteral("FAIN_COD"), QStringLiteral("95"));
    escriba(w->DgFamilias, f, QStringLiteral("FAIN_NOM"), QStringLiteral("MASCOTAS"));
    EXPECT_EQ(w->CFamilias->text(QStringLiteral("FAIN_CTAINV")), QStringLiteral("143505"));
    EXPECT_TRUE(w->CFamilias->text(QStringLiteral("FAIN_CTAVNT")).isEmpty());
    EXPECT_EQ(w->CFamilias->text(QStringLiteral("FAIN_CTACOS")), QStringLiteral("613505"));
    EXPECT_TRUE(w->CFamilias->text(QStringLiteral("FAIN_CTAIVAC")).isEmpty());
    EXPECT_EQ(w->CFamilias->text(QStringLiteral("FAIN_CTAIVAV")), QStringLiteral("240810"));
    // The family's other local accounts, typed: the group copies them.
    escriba(w->DgFamilias, f, QStringLiteral("FAIN_CTARTFC"), QStringLiteral("236540"));
    escriba(w->DgFamilias, f, QStringLiteral("FAIN_CTAIVADV"), QStringLiteral("240810"));

    fila_nueva(w->DgGrupos);
    const int g = w->CGrupos->currentRow();
    escriba(w->DgGrupos, g, QStringLiteral("GRIN_COD"), QStringLiteral("001"));
    escriba(w->DgGrupos, g, QStringLiteral("GRIN_NOM"), QStringLiteral("ALIMENTO PERROS"));
    EXPECT_EQ(w->CGrupos->text(QStringLiteral("GRIN_CTAINV")), QStringLiteral("143505"));
    EXPECT_EQ(w->CGrupos->text(QStringLiteral("GRIN_CTACOS")), QStringLiteral("613505"));
    EXPECT_EQ(w->CGrupos->text(QStringLiteral("GRIN_CTAIVAV")), QStringLiteral("240810"));
    EXPECT_EQ(w->CGrupos->text(QStringLiteral("GRIN_CTARTFC")), QStringLiteral("236540"));
    EXPECT_TRUE(w->CGrupos->text(QStringLiteral("GRIN_CTAIVADV")).isEmpty());
    EXPECT_TRUE(w->CGrupos->text(QStringLiteral("GRIN_CTAINVNIIF")).isEmpty());
    fila_nueva(w->DgSubgrupos);
    escriba(w->DgSubgrupos, w->CSubgrupos->currentRow(), QStringLiteral("SGIN_COD"), QStringLiteral("01"));

    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(value(QStringLiteral("select FAIN_NOM from FAMILIA_INVENTARIO where FAIN_COD = '95'")).toString(),
              QStringLiteral("MASCOTAS"));
    EXPECT_EQ(value(QStringLiteral("select GRIN_CTARTFC from GRUPO_INVENTARIO where FAIN_COD = '95' and GRIN_COD = '001'"))
                  .toString(),
              QStringLiteral("236540"));
    EXPECT_EQ(filas("select count(*) from SUBGRUPO_INVENTARIO where FAIN_COD = '95' and GRIN_COD = '001'"), 1);
    // Changing the family afterwards leaves its groups as they are.
    TFGrupinve *otra = abra<TFGrupinve>();
    const int fila = ubique(otra->DgFamilias, QStringLiteral("FAIN_COD"), QStringLiteral("95"));
    escriba(otra->DgFamilias, fila, QStringLiteral("FAIN_CTAINV"), QStringLiteral("143005"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(value(QStringLiteral("select GRIN_CTAINV from GRUPO_INVENTARIO where FAIN_COD = '95'")).toString(),
              QStringLiteral("143505"));
}

// Every account of a group is checked against its own chart when typed: the local ones with the
// local chart's messages, the NIIF ones with the NIIF chart's; a refused code empties the cell. The
// returns-VAT accounts are taken as typed.
TEST_F(GrupinveTest, AGroupsAccountsAreCheckedInBothCharts)
{
    TFGrupinve *w = abra<TFGrupinve>();
    const struct {
        const char *campo, *tecleado, *queda, *mensaje;
    } casos[] = {
        {"GRIN_CTAINV", "1105", "", "La cuenta indicada tiene auxiliares definidos."},
        {"GRIN_CTAINV", "14", "", "La cuenta es de nivel inferior al mínimo afectable."},
        {"GRIN_CTAINV", "143505", "143505", nullptr},
        {"GRIN_CTARTFC", "236525", "236525", nullptr},   // only in the local chart
        {"GRIN_CTAINVNIIF", "1105", "", "La cuenta NIIF indicada tiene auxiliares definidos."},
        {"GRIN_CTAINVNIIF", "236525", "", "La cuenta NIIF especificada no existe. Desea Crearla?"},
        {"GRIN_CTAINVNIIF", "143005", "143005", nullptr},
        {"GRIN_CTARTFCNIIF", "1105", "", "La cuenta NIIF indicada tiene auxiliares definidos."},
        {"GRIN_CTAIVADV", "1105", "1105", nullptr},   // not checked
    };
    dialogs.setDefaultAnswer(ui::Answer::No);
    for (const auto &c : casos) {
        dialogs.clear();
        escriba(w->DgGrupos, 0, QString::fromLatin1(c.campo), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(w->CGrupos->text(QString::fromLatin1(c.campo)), QString::fromUtf8(c.queda)) << c.campo << " " << c.tecleado;
        EXPECT_EQ(dialogs.texts(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList())
            << c.campo << " " << c.tecleado;
    }
    dialogs.clearDefaultAnswer();
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    const db::Row g = admin.selectOne(QStringLiteral("select GRIN_CTAINV, GRIN_CTARTFC, GRIN_CTAINVNIIF, GRIN_CTARTFCNIIF, "
                                                     "GRIN_CTAIVADV from GRUPO_INVENTARIO where FAIN_COD = '10' and GRIN_COD = '001'"));
    EXPECT_EQ(g.text(0), QStringLiteral("143505"));
    EXPECT_EQ(g.text(1), QStringLiteral("236525"));
    EXPECT_EQ(g.text(2), QStringLiteral("143005"));
    EXPECT_TRUE(g.value(3).isNull() || g.text(3).isEmpty());
    EXPECT_EQ(g.text(4), QStringLiteral("1105"));
}

// "?" and the start of a code opens the chart's picker on that text, and a double click opens it on
// the cell's value; both hide the picker's modify, new and delete buttons. The family's accounts
// follow the same rules.
TEST_F(GrupinveTest, QuestionMarkAndDoubleClickOpenThePickerOfTheColumnsChart)
{
    TFGrupinve *w = abra<TFGrupinve>();
    EspiaCuentas espia;
    espia.real = instale_validador_cuentas(&espia);
    espia.elegida = QStringLiteral("143505");
    escriba(w->DgGrupos, 0, QStringLiteral("GRIN_CTAINV"), QStringLiteral("?1435"));
    EXPECT_EQ(w->CGrupos->text(QStringLiteral("GRIN_CTAINV")), QStringLiteral("143505"));
    espia.elegida = QStringLiteral("143005");
    escriba(w->DgFamilias, 0, QStringLiteral("FAIN_CTAINVNIIF"), QStringLiteral("?14"));
    EXPECT_EQ(w->CFamilias->text(QStringLiteral("FAIN_CTAINVNIIF")), QStringLiteral("143005"));
    // A double click on the group's NIIF sales account, with the cell's value as search text.
    const int columna = w->CGrupos->columnOfField(QStringLiteral("GRIN_CTAVTANIIF"));
    w->DgGrupos->setCurrentIndex(w->CGrupos->index(0, columna));
    const QRect celda = w->DgGrupos->visualRect(w->CGrupos->index(0, columna));
    w->DgGrupos->scrollTo(w->CGrupos->index(0, columna));
    QTest::mouseDClick(w->DgGrupos->viewport(), Qt::LeftButton, {}, w->DgGrupos->visualRect(w->CGrupos->index(0, columna)).center());
    Q_UNUSED(celda);
    instale_validador_cuentas(espia.real);
    EXPECT_EQ(espia.pedidos, (QStringList{"L:1435:1", "N:14:1", "N::1"}));
    EXPECT_EQ(w->CGrupos->text(QStringLiteral("GRIN_CTAVTANIIF")), QStringLiteral("143005"));
    
}

// A family or group with items cannot be renamed nor deleted: the database refuses, the error is
// shown, the screen stays open, and nothing of the tree is lost (not even the sub-groups without
// items). Without items the same changes are written, the groups following their family.
TEST_F(GrupinveTest, RenamingOrDeletingAFamilyWithItemsIsRefusedWhole)
{
    const int subgrupos = filas("select count(*) from SUBGRUPO_INVENTARIO where FAIN_COD = '10'");
    ASSERT_EQ(subgrupos, 2);
    struct Caso {
        const char *nombre;
        bool resto;   // the other change of the save is written (a refused update keeps what succeeds)
        std::function<void(TFGrupinve *)> cambio;
    };
    const Caso casos[] = {
        {"renaming the family", true, [this](TFGrupinve *w) { escriba(w->DgFamilias, 0, QStringLiteral("FAIN_COD"), QStringLiteral("11")); }},
        {"renaming the group", true, [this](TFGrupinve *w) { escriba(w->DgGrupos, 0, QStringLiteral("GRIN_COD"), QStringLiteral("009")); }},
        {"deleting the family", false, [this](TFGrupinve *w) {
             dialogs.expectQuestion(ui::Answer::Ok);
             w->DgFamilias->setFocus();
             tecla(Qt::Key_Delete, Qt::ControlModifier);
         }},
        {"deleting the group", false, [this](TFGrupinve *w) {
             dialogs.expectQuestion(ui::Answer::Ok);
             w->DgGrupos->setFocus();
             w->DgGrupos->setCurrentIndex(w->CGrupos->index(0, 0));
             tecla(Qt::Key_Delete, Qt::ControlModifier);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogs.clear();
        TFGrupinve *w = abra<TFGrupinve>();
        // Another change of the same save.
        escriba(w->DgFamilias, 1, QStringLiteral("FAIN_NOM"), QStringLiteral("ALIMENTOS Y VIVERES"));
        w->DgFamilias->setCurrentIndex(w->CFamilias->index(0, 0));
        c.cambio(w);
        EXPECT_GT(w->CFamilias->totalChangeCount(), 1);
        tecla(Qt::Key_F2);
        EXPECT_EQ(errors().size(), 1) << dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(filas("select count(*) from FAMILIA_INVENTARIO where FAIN_COD = '10'"), 1);
        EXPECT_EQ(filas("select count(*) from GRUPO_INVENTARIO where FAIN_COD = '10'"), 5);
        EXPECT_EQ(filas("select count(*) from GRUPO_INVENTARIO where FAIN_COD = '10' and GRIN_COD = '001'"), 1);
        EXPECT_EQ(filas("select count(*) from SUBGRUPO_INVENTARIO where FAIN_COD = '10'"), subgrupos);
        EXPECT_EQ(value(QStringLiteral("select FAIN_COD from ARTICULO where ARTI_COD = 'ZG1'")).toString(), QStringLiteral("10"));
        EXPECT_EQ(value(QStringLiteral("select FAIN_NOM from FAMILIA_INVENTARIO where FAIN_COD = '20'")).toString(),
                  QString::fromLatin1(c.resto ? "ALIMENTOS Y VIVERES" : "ALIMENTOS"));
        exec(QStringLiteral("update FAMILIA_INVENTARIO set FAIN_NOM = 'ALIMENTOS' where FAIN_COD = '20'"));
        w->cancele();
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(GrupinveTest, AFamilyWithoutItemsIsRenamedOrDeletedWithItsTree)
{
    exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('85', 'JUGUETERIA')"));
    for (const char *g : {"001", "002", "003", "004"})
        exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('85', ?, 'GRUPO')"), {QString::fromLatin1(g)});
    for (const char *s : {"001", "002"})
        exec(QStringLiteral("insert into SUBGRUPO_INVENTARIO (FAIN_COD, GRIN_COD, SGIN_COD) values ('85', '003', ?)"), {QString::fromLatin1(s)});
    TFGrupinve *w = abra<TFGrupinve>();
    int f = ubique(w->DgFamilias, QStringLiteral("FAIN_COD"), QStringLiteral("85"));
    escriba(w->DgFamilias, f, QStringLiteral("FAIN_COD"), QStringLiteral("86"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(filas("select count(*) from GRUPO_INVENTARIO where FAIN_COD = '86'"), 4);
    EXPECT_EQ(filas("select count(*) from SUBGRUPO_INVENTARIO where FAIN_COD = '86'"), 2);
    EXPECT_EQ(filas("select count(*) from FAMILIA_INVENTARIO where FAIN_COD = '85'"), 0);

    w = abra<TFGrupinve>();
    f = ubique(w->DgFamilias, QStringLiteral("FAIN_COD"), QStringLiteral("86"));
    dialogs.expectQuestion(ui::Answer::Ok);
    tecla(Qt::Key_Delete, Qt::ControlModifier);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(filas("select count(*) from FAMILIA_INVENTARIO where FAIN_COD = '86'"), 0);
    EXPECT_EQ(filas("select count(*) from GRUPO_INVENTARIO where FAIN_COD = '86'"), 0);
    EXPECT_EQ(filas("select count(*) from SUBGRUPO_INVENTARIO where FAIN_COD = '86'"), 0);
}

// A duplicate code is refused by the database; the other changes of the save are kept and the screen
// stays open with the duplicate. A new row left without its code is dropped without a message.
TEST_F(GrupinveTest, KeepsWhatSucceedsAndDropsRowsWithoutCode)
{
    TFGrupinve *w = abra<TFGrupinve>();
    escriba(w->DgFamilias, 1, QStringLiteral("FAIN_NOM"), QStringLiteral("VIVERES"));
    fila_nueva(w->DgFamilias);
    escriba(w->DgFamilias, w->CFamilias->currentRow(), QStringLiteral("FAIN_COD"), QStringLiteral("30"));
    fila_nueva(w->DgFamilias);   // leaves the duplicate posted in memory
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1) << errors().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(value(QStringLiteral("select FAIN_NOM from FAMILIA_INVENTARIO where FAIN_COD = '20'")).toString(),
              QStringLiteral("VIVERES"));
    EXPECT_EQ(w->CFamilias->totalChangeCount(), 1);
}

// Saved with immediate replication: a queue row of type "G" for the family on which the cursor stands
// per target company; one that cannot be reached keeps it and says so. Periodic: nothing is queued.
TEST_F(GrupinveTest, ASaveCopiesTheTreeOnlyWhenReplicationIsImmediate)
{
    exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values ('099', 'SUCURSAL NORTE', ?)"),
         {QStringLiteral("/nonexistent/velquor")});
    for (const char *modo : {"PERIODICA", "INMEDIATA"}) {
        SCOPED_TRACE(modo);
        setConfigs({{"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "SI"},
                    {"INVENTARIO", "ARTICULOS",
                     "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS",
                     QString::fromLatin1(modo)}});
        dialogs.clear();
        TFGrupinve *w = abra<TFGrupinve>();
        const int f = ubique(w->DgFamilias, QStringLiteral("FAIN_COD"), QStringLiteral("30"));
        escriba(w->DgFamilias, f, QStringLiteral("FAIN_NOM"), QStringLiteral("BEBIDAS ") + QString::fromLatin1(modo));
        tecla(Qt::Key_F2);
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(filas("select count(*) from REPLICA_ARTICULO_ESTADO"), 1);
    const db::Row q = admin.selectOne(QStringLiteral("select RPAE_TIPO, ARTI_COD, RPAE_CIA from REPLICA_ARTICULO_ESTADO"));
    EXPECT_EQ(q.text(0), QStringLiteral("G"));
    EXPECT_EQ(q.text(1).trimmed(), QStringLiteral("30"));
    EXPECT_EQ(q.text(2), QStringLiteral("099"));
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("No se pudo entablar la conexión con SUCURSAL NORTE")))
        << dialogs.texts().join(u'|').toStdString();
}

// A double click on the group's picture column shows the group's picture box; clicking the picture
// loads the file chosen into the group.
TEST_F(GrupinveTest, APictureIsLoadedIntoTheGroup)
{
    const QString archivo = loc.installFolder() + QStringLiteral("/grupo.bmp");
    QImage imagen(8, 8, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    ASSERT_TRUE(imagen.save(archivo, "BMP"));
    TFGrupinve *w = abra<TFGrupinve>();
    const QModelIndex celda = w->CGrupos->index(0, w->CGrupos->columnOfField(QStringLiteral("IMAGEN")));
    w->DgGrupos->scrollTo(celda);
    QTest::mouseDClick(w->DgGrupos->viewport(), Qt::LeftButton, {}, w->DgGrupos->visualRect(celda).center());
    ASSERT_TRUE(w->ImGrupo->parentWidget()->isVisible());
    dialogs.expectFile(archivo);
    QTest::mouseClick(w->ImGrupo, Qt::LeftButton);
    EXPECT_FALSE(w->ImGrupo->pixmap().isNull());
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(value(QStringLiteral("select GRIN_IMAGEN from GRUPO_INVENTARIO where FAIN_COD = '10' and GRIN_COD = '001'"))
                     .toByteArray()
                     .isEmpty());
}

}  // namespace grupinve_test
