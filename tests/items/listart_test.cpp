// Item lists: the lists and their items, and the range box that fills a list in one step with every
// item inside ranges of code, family, group, sub-group, brand and sub-brand.

#include "catalogos.h"

#include "items/listart.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <numeric>

namespace listart_test {

using catalogos_pruebas::CatalogosTest;

class ListartTest : public CatalogosTest {
protected:
    void SetUp() override
    {
        CatalogosTest::SetUp();
        // Items with brands and sub-brands and one inactive, besides the demo catalogue.
        articulo(QStringLiteral("100"), QStringLiteral("JABON ZETA CIEN"));
        articulo(QStringLiteral("ZL2"), QStringLiteral("JABON ZETA INACTIVO"), QStringLiteral("UND"), QStringLiteral("B"),
                 QStringLiteral("N"), QStringLiteral("I"));
        exec(QStringLiteral("update ARTICULO set MARC_COD = 'FAR', ARTI_SUBM = '0002', SGIN_COD = '002' where ARTI_COD = 'ZL2'"));
        exec(QStringLiteral("update ARTICULO set MARC_COD = 'FAR', ARTI_SUBM = '0001', SGIN_COD = '001' where ARTI_COD = '100'"));
        exec(QStringLiteral("insert into LISTA_ARTICULOS (LIAR_ID, LIAR_NOMBRE) values (1, 'RECALCULO ASEO')"));
    }
    // The oracle: every item of the catalogue whose columns lie inside the ranges, compared as text.
    struct Rango {
        QString desde, hasta;
        bool activo;
    };
    QStringList esperados(const Rango &codigo, const Rango &familia, const Rango &grupo, const Rango &subgrupo,
                          const Rango &marca, const Rango &submarca)
    {
        QStringList r;
        const QList<db::Row> items = admin.select(
            QStringLiteral("select ARTI_COD, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, ARTI_SUBM from ARTICULO order by ARTI_COD"));
        auto dentro = [](const QVariant &v, const Rango &g) {
            if (!g.activo)
                return true;
            if (v.isNull())
                return false;
            const QByteArray t = v.toString().toLatin1();
            return t >= g.desde.toLatin1() && t <= g.hasta.toLatin1();
        };
        for (const db::Row &i : items)
            if (dentro(i.value(0), codigo) && dentro(i.value(1), familia) && dentro(i.value(2), grupo) &&
                dentro(i.value(3), subgrupo) && dentro(i.value(4), marca) && dentro(i.value(5), submarca))
                r << i.text(0);
        return r;
    }
    static QStringList codigos(Tflistart *w)
    {
        QStringList r;
        const int f = w->CDetalle->fieldIndex(QStringLiteral("ARTI_COD"));
        for (int i = 0; i < w->CDetalle->recordCount(); ++i)
            r << w->CDetalle->rowValues(i).value(f).toString();
        std::sort(r.begin(), r.end());
        return r;
    }
    static void elija(QComboBox *c, const char *codigo)
    {
        const int i = c->findData(QString::fromLatin1(codigo));
        ASSERT_GE(i, 0) << codigo;
        c->setCurrentIndex(i);
    }
    // A new list named `nombre`, its range box opened with F5.
    void lista_nueva(Tflistart *w, const QString &nombre)
    {
        w->DgListas->setFocus();
        QTest::keyClick(w->DgListas, Qt::Key_Insert);
        ASSERT_EQ(w->CListas->state(), db::ClientDataSet::Insert);
        w->DgListas->commitValue(w->CListas->index(w->CListas->currentRow(), w->CListas->columnOfField(QStringLiteral("LIAR_NOMBRE"))),
                                 nombre);
        ASSERT_EQ(w->CListas->text(QStringLiteral("LIAR_NOMBRE")), nombre);
        w->DgListas->setFocus();
        tecla(Qt::Key_F5);
        ASSERT_TRUE(w->PnRango->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w->EdArticuloDesde);
    }
};

TEST_F(ListartTest, EachRangeAddsExactlyTheItemsInsideEveryRange)
{
    Tflistart *w = abra<Tflistart>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Listas de artículos"));
    EXPECT_EQ(w->size(), QSize(700, 370));
    EXPECT_EQ(w->PnRango->title(), QStringLiteral(" Rango de artículos"));
    const Rango no{{}, {}, false};
    struct Caso {
        const char *nombre;
        const char *desde, *hasta;   // item codes typed
        const char *fd, *fh, *gd, *gh, *sd, *sh, *md, *mh, *bd, *bh;   // drop-downs ("" = none chosen)
        QStringList esperado;
    };
    const QList<Caso> casos = {
        {"everything", "", "", "", "", "", "", "", "", "", "", "", "",
         esperados({"0", "zz", true}, {"", "zz", true}, no, no, no, no)},
        {"one code", "100", "", "", "", "", "", "", "", "", "", "", "", {"100"}},
        {"only a first family", "", "", "20", "", "", "", "", "", "", "", "", "", {}},
        {"two families", "", "", "20", "30", "", "", "", "", "", "", "", "",
         esperados({"0", "zz", true}, {"20", "30", true}, no, no, no, no)},
        {"family and group", "", "", "10", "10", "001", "001", "", "", "", "", "", "",
         esperados({"0", "zz", true}, {"10", "10", true}, {"001", "001", true}, no, no, no)},
        {"group and sub-group", "", "", "10", "10", "001", "001", "001", "002", "", "", "", "",
         esperados({"0", "zz", true}, {"10", "10", true}, {"001", "001", true}, {"001", "002", true}, no, no)},
        {"brands", "", "", "", "", "", "", "", "", "BRI", "ESP", "", "",
         esperados({"0", "zz", true}, {"", "zz", true}, no, no, {"BRI", "ESP", true}, no)},
        {"brand and sub-brand", "", "", "", "", "", "", "", "", "FAR", "FAR", "0002", "0002",
         esperados({"0", "zz", true}, {"", "zz", true}, no, no, {"FAR", "FAR", true}, {"0002", "0002", true})},
        {"codes and family", "2", "3", "20", "20", "", "", "", "", "", "", "", "",
         esperados({"2", "3", true}, {"20", "20", true}, no, no, no, no)},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        lista_nueva(w, QStringLiteral("LISTA ") + QString::number(++n));
        w->EdArticuloDesde->clear();
        w->EdArticuloHasta->clear();
        digite(w->EdArticuloDesde, QString::fromLatin1(c.desde), false);
        digite(w->EdArticuloHasta, QString::fromLatin1(c.hasta), false);
        const QList<std::pair<QComboBox *, const char *>> listas = {
            {w->CbFamiliaDesde, c.fd}, {w->CbFamiliaHasta, c.fh}, {w->CbGrupoDesde, c.gd}, {w->CbGrupoHasta, c.gh},
            {w->CbSubgrupoDesde, c.sd}, {w->CbSubgrupoHasta, c.sh}, {w->CbMarcaDesde, c.md}, {w->CbMarcaHasta, c.mh},
            {w->CbSubmarcaDesde, c.bd}, {w->CbSubmarcaHasta, c.bh}};
        for (const auto &l : listas)
            elija(l.first, l.second);
        w->EdArticuloDesde->setFocus();
        tecla(Qt::Key_F2);   // the box's "F2: Agregar"
        EXPECT_FALSE(w->PnRango->isVisible());
        EXPECT_EQ(codigos(w), c.esperado);
        EXPECT_TRUE(w->isVisible());
        for (const auto &l : listas)
            l.first->setCurrentIndex(0);
    }
    // The inactive item is listed like any other.
    EXPECT_TRUE(casos.first().esperado.contains(QStringLiteral("ZL2")));
    // Saved: each list holds its items; the lists take ids of their own.
    const int ultima = w->CListas->value(QStringLiteral("LIAR_ID")).toInt();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from LISTA_ARTICULOS")), 1 + casos.size());
    EXPECT_EQ(cuenta(QStringLiteral("select count(distinct LIAR_ID) from LISTA_ARTICULOS")), 1 + casos.size());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from LISTA_ARTICULOS_DET where LIAR_ID = ?"), {ultima}),
              casos.last().esperado.size());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from LISTA_ARTICULOS_DET")),
              std::accumulate(casos.begin(), casos.end(), 0, [](int s, const Caso &c) { return s + int(c.esperado.size()); }));
}

// "F5: Agregar" on a list without code opens nothing; a range over items already in the list adds
// only the others; an item typed twice by hand is refused on save while the rest is kept.
TEST_F(ListartTest, ListsWithoutCodeAndItemsTwice)
{
    Tflistart *w = abra<Tflistart>();
    // A new list starts with an id of its own; with its code emptied F5 opens nothing.
    w->DgListas->setFocus();
    QTest::keyClick(w->DgListas, Qt::Key_Insert);
    EXPECT_GT(w->CListas->value(QStringLiteral("LIAR_ID")).toInt(), 1);
    w->DgListas->commitValue(w->CListas->index(w->CListas->currentRow(), 0), QString());
    w->DgListas->commitValue(w->CListas->index(w->CListas->currentRow(), 1), QStringLiteral("SIN CODIGO"));
    tecla(Qt::Key_F5);
    EXPECT_FALSE(w->PnRango->isVisible());
    // Nor on a new list with its code and no name; both go.
    QTest::keyClick(w->DgListas, Qt::Key_Insert);
    tecla(Qt::Key_F5);
    EXPECT_FALSE(w->PnRango->isVisible());
    EXPECT_EQ(w->CListas->recordCount(), 1);
    // The list of the demo: a range, then the same range again.
    ubique(w->DgListas, QStringLiteral("LIAR_ID"), QStringLiteral("1"));
    for (int vez = 0; vez < 2; ++vez) {
        w->BtAgregar->click();
        ASSERT_TRUE(w->PnRango->isVisible());
        digite(w->EdArticuloDesde, QStringLiteral("100"), false);
        digite(w->EdArticuloHasta, QStringLiteral("100"), false);
        w->BtAgregarRango->click();
    }
    EXPECT_EQ(codigos(w), QStringList{QStringLiteral("100")});
    // By hand: a new row with the same item, and another one.
    for (const char *c : {"100", "ZL2"}) {
        fila_nueva(w->DgDetalle);
        escriba(w->DgDetalle, w->CDetalle->currentRow(), QStringLiteral("ARTI_COD"), QString::fromLatin1(c));
    }
    fila_nueva(w->DgDetalle);   // left empty: dropped
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1) << errors().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from LISTA_ARTICULOS_DET where LIAR_ID = 1")), 2);
    EXPECT_EQ(value(QStringLiteral("select ARTI_COD from LISTA_ARTICULOS_DET where LIAR_ID = 1 and ARTI_COD = 'ZL2'")).toString(),
              QStringLiteral("ZL2"));
    // Esc discards the rest and closes.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// The item picked in the item search comes back into a new row of the list when the screen is
// active again.
TEST_F(ListartTest, TheItemPickedInTheSearchIsAdded)
{
    Tflistart *w = abra<Tflistart>();
    dm.articulo_buscado = QStringLiteral("100");
    w->activar();
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")), QStringLiteral("100"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from LISTA_ARTICULOS_DET where LIAR_ID = 1 and ARTI_COD = '100'")), 1);
}

}  // namespace listart_test
