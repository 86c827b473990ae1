// The catalogue reports driven by keys on the real program over the demo company and items of their
// own: the item catalogue (Tfrngarticulos) with its four reports, the products (Tfrngproductos), the
// bar codes (Tfrngartbarras), and the master prints of groups, brands and warehouses; what each run
// asks its procedure, the rows it answers, the report and bands it chooses, the preview and the export.
// The picture of a report's band is drawn from a blob column (report engine).

#include "reportes/rango_fixture.h"
#include "support/modal.h"
#include "support/programatest.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/report/report.h"
#include "reports/rngarticulos.h"
#include "reports/rngcatalogos.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace catalogos_reportes_test {

// Encodes a red 40 by 20 picture as PNG in memory. The two-to-one shape matters to the engine test
// at the end, and the same bytes are compared with the ARTI_FOTO read back, so two calls have to
// give equal results.
QByteArray png_de_prueba()
{
    QImage imagen(40, 20, QImage::Format_RGB32);
    // A new QImage starts with uninitialised pixels. Without the fill the bytes could change from
    // one call to the next and the comparison with the stored photo would fail.
    imagen.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes straight into bytes, so the array is complete when save returns and
    // nothing has to be closed first.
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, "PNG");
    return bytes;
}

// What a preview showed: its pages drawn again on a recording canvas.
struct Mostrado {
    // Stays 0 when no preview opens, so the page checks of the tests fail instead of passing on an
    // empty result.
    int paginas = 0;
    // The texts of all pages run together in page order; a test can tell that a text was shown,
    // not on which page.
    QStringList textos;
    // The sum over the pages, so one picture on the first of two sheets gives 1.
    int imagenes = 0;
};

// Adds rows with codes starting with Z to the demo company and gives the tests their steps: open a
// screen, type the bounds with rango, then run it. corra_viendo cancels at the print options and
// returns the query and the boxes; vista_previa goes on to the preview and returns what was drawn.
// The expected lists in the tests are worked out from the rows of SetUp, so a new row here can
// change several of them.
class CatalogosTest : public rango_fixture::RangoReporteTest {
protected:
    // Inserts from the general to the particular: families, groups, subgroups, makers and brands,
    // then the items, and last the units, bar codes, accounts and product lines that name those
    // items.
    void SetUp() override
    {
        // A fatal assertion leaves just the function it is in, so a failed base SetUp still comes
        // back here. The check that follows stops the inserts from running on a fixture that is
        // not ready.
        RangoReporteTest::SetUp();
        if (HasFatalFailure())
            return;
        // Family ZC with two groups (the first with subgroup S1), family ZE without groups; manufacturer
        // ZCM with brand ZC1, manufacturer ZCN without brands.
        ejecute("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZC', 'FAMILIA CATALOGO')");
        ejecute("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZE', 'FAMILIA SIN GRUPOS')");
        ejecute("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM, GRIN_CTAINV) values ('ZC', '001', 'GRUPO UNO', '143505')");
        ejecute("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZC', '002', 'GRUPO DOS')");
        ejecute("insert into SUBGRUPO_INVENTARIO (FAIN_COD, GRIN_COD, SGIN_COD, SGIN_NOM, SGIN_DESDE, SGIN_HASTA) "
                "values ('ZC', '001', 'S1', 'SUBGRUPO UNO', 'ZC000', 'ZC099')");
        ejecute("insert into MARCAS (MARC_COD, MARC_NOM, MARC_DSCTO) values ('ZCM', 'FABRICANTE CATALOGO', 5)");
        ejecute("insert into MARCAS (MARC_COD, MARC_NOM) values ('ZCN', 'FABRICANTE SIN MARCAS')");
        ejecute("insert into SUBMARCA (MARC_COD, SUBM_COD, SUBM_NOM, SUBM_DSCTO) values ('ZCM', 'ZC1', 'MARCA UNO', 2)");
        // The four items differ in the points the filters look at. ZC001 and ZC003 have subgroup
        // S1, ZC002 and ZC004 have none; ZC003 is the inactive one, while ZC004 has state N, which
        // still counts as listed. ZC001 alone carries a maker and a brand.
        articulo("ZC001", "001", "S1", "A", true);
        articulo("ZC002", "001", nullptr, "A", false);
        articulo("ZC003", "001", "S1", "I", false);
        articulo("ZC004", "002", nullptr, "N", false);
        // The picture is binary, so it goes in as a bound value and not through ejecute. Of the
        // items added here just ZC001 gets a photo, which is why a preview of ZC001 to ZC002
        // counts one image.
        fdm->Velquor.execute(QStringLiteral("update ARTICULO set ARTI_FOTO = ?, ARTI_OBS = 'Observación del artículo' where ARTI_COD = 'ZC001'"),
                             {png_de_prueba()});
        // The unit of 12 goes in before the unit of 2, while the catalogue is expected to give PAR
        // first and CAJA second. Insertion order alone would not pass that check.
        ejecute("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN) values ('ZC001', 'CAJA', 12)");
        ejecute("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN) values ('ZC001', 'PAR', 2)");
        // ZB0012 goes in before ZB0011 on purpose for the checks: the catalogue has to pick ZB0011
        // as the first bar code, and the bar code list has to show it ahead of ZB0012.
        ejecute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) values ('ZC001', 'ZB0012', 'CAJA ZC001', 'CAJA')");
        ejecute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) values ('ZC001', 'ZB0011', 'UNIDAD ZC001', 'UND')");
        // The one bar code of ZC002 is marked N in COBA_ACTIVO. It must stay out of the bar code
        // list and leave CODBARCOMP empty where ZC002 is a component.
        ejecute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO) "
                "values ('ZC002', 'ZB0020', 'RETIRADO ZC002', 'UND', 'N')");
        // The last item with a bar code has the lowest one, so ordering by item and ordering by
        // bar code give different lists: ZA0040 comes last in the first and first in the second.
        ejecute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) values ('ZC004', 'ZA0040', 'UNIDAD ZC004', 'UND')");
        ejecute("insert into CONTABIL_ARTICULO (ARTI_COD, COAR_CTAINV, COAR_CTAVNT, COAR_CTAIVADV) values ('ZC001', '143505', '413505', '240810')");
        // COAR_CTAIVADV is left out here but set in CONTABIL_ARTICULO, so a null in that column
        // shows that the NIIF accounts were read.
        ejecute("insert into CONTABIL_ARTICULO_NIIF (ARTI_COD, COAR_CTAINV, COAR_CTAVNT) values ('ZC001', '1435NI', '4135NI')");
        // Products: ZC008 (inactive) and ZC009, whose components are ZC001 and ZC002.
        articulo("ZC008", "002", nullptr, "I", false);
        articulo("ZC009", "002", nullptr, "A", false);
        // The first component is typed with ZB0012, which is not the first bar code of ZC001.
        // Seeing ZB0012 in the report therefore proves that the typed code is kept and not
        // replaced by ZB0011.
        ejecute("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD) "
                "values ('ZC009', 1, 'ZB0012', 'ZC001', 2, 'CAJA')");
        ejecute("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD) "
                "values ('ZC009', 2, 'ZC002', 'ZC002', 3, 'UND')");
        // ZC008 is inactive and has one component, so it adds exactly one row, and just when
        // inactive products are asked for.
        ejecute("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD) "
                "values ('ZC008', 1, 'ZC001', 'ZC001', 1, 'UND')");
    }

    // For fixed statements without values to bind. The text is read as UTF-8, so accents in a
    // literal survive.
    void ejecute(const char *sql) { fdm->Velquor.execute(QString::fromUtf8(sql)); }

    // Inserts one item of family ZC with unit UND. A null subgrupo and a false marca become
    // database nulls and not empty texts, which is what makes an item without subgroup drop out of
    // a subgroup range. The eight bound values follow the order of the question marks, so estado
    // goes last although it comes before marca in the parameters.
    void articulo(const char *codigo, const char *grupo, const char *subgrupo, const char *estado, bool marca)
    {
        fdm->Velquor.execute(
            QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, "
                           "ARTI_SUBM, ESAR_COD, ARTI_EXIST, TAIV_COD) values (?, ?, ?, 'UND', 'ZC', ?, ?, ?, ?, ?, 'B', 0)"),
            {QString::fromLatin1(codigo), QStringLiteral("CATALOGO ") + QString::fromLatin1(codigo), QString::fromLatin1(codigo),
             QString::fromLatin1(grupo), subgrupo ? QVariant(QString::fromLatin1(subgrupo)) : QVariant(),
             marca ? QVariant(QStringLiteral("ZCM")) : QVariant(), marca ? QVariant(QStringLiteral("ZC1")) : QVariant(),
             QString::fromLatin1(estado)});
    }

    // Types an item range into the boxes.
    static void rango(TRangoReporte *r, const char *desde, const char *hasta = "")
    {
        // The bounds are sent as key presses to the focused box, so they pass through its own key
        // handling as a user's typing would. The keys add to what the box already holds, so rango
        // expects a newly opened screen.
        r->ArtIni->setFocus();
        QTest::keyClicks(r->ArtIni, QString::fromLatin1(desde));
        r->ArtFin->setFocus();
        // With an empty hasta no key is sent and the box is left as it was; focus still moves to
        // it. The cases with only a from bound rest on this.
        QTest::keyClicks(r->ArtFin, QString::fromLatin1(hasta));
    }

    // F2 with the print options cancelled, keeping what the boxes showed at the options (the screen
    // closes after the run): the title, the item bounds and the report chosen.
    ConsultaReporte corra_viendo(TRangoReporte *r, QStringList &cajas)
    {
        ConsultaReporte c;
        // Registered before F2 because the options are modal: the key press does not return until
        // they close. The query and the boxes are read inside the handler, while the screen is
        // sure to be there.
        cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
            c = r->consulta_ejecutada();
            // The callers read this list by position: 0 is the title, 1 and 2 the item bounds, 3
            // the report.
            cajas = QStringList{r->ETit->text(), r->ArtIni->text(), r->ArtFin->text(), r->reporte_elegido()};
            // Escape leaves the options without printing. The query has already run by then, so
            // its SQL and arguments are in c.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        // If no options appear, for instance on an empty range, c comes back as it was built and
        // cajas is untouched. That is why the tests check the number of arguments before indexing
        // them.
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        return c;
    }

    // Gives one column in row order, keeping repeats, so a comparison with it checks the order and
    // the number of rows as well as the codes. Trimming lets padded values compare equal.
    static QStringList codigos(const QList<db::Row> &filas, const char *columna)
    {
        QStringList r;
        for (const db::Row &f : filas)
            r << f.text(QString::fromLatin1(columna)).trimmed();
        return r;
    }

    // F2 (or Enter on a master print) with the preview chosen in the print options: what it showed.
    Mostrado vista_previa(QWidget *destino, Qt::Key tecla = Qt::Key_F2, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        Mostrado m;
        // The first of two modal windows in one key press. Both handlers have to be in place
        // before the key is sent, because control stays inside keyClick until the preview has
        // closed too.
        cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) {
            d->RbVistaPrevia->setChecked(true);
            QTest::keyClick(d->BtOk, Qt::Key_Return);
        });
        // Draws the report again page by page instead of reading the screen, which gives texts and
        // pictures that can be compared. m is filled by reference and returned after the key press
        // ends.
        cuando_aparezca_modal<TFormMyPreview>([&](TFormMyPreview *v) {
            m.paginas = v->paginas();
            // Pages count from 1, so the last one is m.paginas itself.
            for (int p = 1; p <= m.paginas; ++p) {
                // Each page gets a new canvas of the report's page size; reusing one would count
                // the pictures of earlier pages again.
                print::RecordingCanvas lienzo(v->reporte().pageSize());
                v->reporte().drawPage(p, lienzo);
                m.textos << lienzo.document().texts();
                m.imagenes += lienzo.document().count(print::Element::Image);
            }
            // Sent last, once the pages have been read from the report the preview holds.
            QTest::keyClick(v->SbHoja, Qt::Key_X);
        });
        QTest::keyClick(destino, tecla, mod);
        QApplication::processEvents();
        return m;
    }
};

// --- the item catalogue --------------------------------------------------------------------------------

// Which report a run prints and the group bands it switches off: the accounting report wins over one
// sheet per item, and one sheet per item switches none off.
TEST_F(CatalogosTest, TheItemCatalogueChoosesItsReportAndBands)
{
    // The five group levels, each with its E and T band. With no subtotals the list switches off
    // the whole set; a level chosen takes its pair, and the pairs above it, out of this list.
    const QStringList todas = {"EFami", "TFami", "EGrupo", "TGrupo", "ESubg", "TSubg", "EFabr", "TFabr", "EMarca", "TMarca"};
    struct Caso {
        const char *nombre;
        bool conta, presenta;
        int subtotal;
        const char *reporte;
        // The bands expected to be off; both sides are sorted before comparing, so the order
        // written here does not matter.
        QStringList apagadas;
    };
    // Index 2 keeps family and group on and switches off the other three pairs; index 3 keeps
    // subgroup as well. From index 4 on the report becomes LISTAARTICULOSM and the family side
    // goes off instead. With CkPresenta set the bands are left alone even at index 0, also when
    // the accounting report wins.
    const Caso casos[] = {
        {"list, no subtotals", false, false, 0, "LISTAARTICULOS", todas},
        {"list by family and group", false, false, 2, "LISTAARTICULOS", {"ESubg", "TSubg", "EFabr", "TFabr", "EMarca", "TMarca"}},
        {"list by subgroup", false, false, 3, "LISTAARTICULOS", {"EFabr", "TFabr", "EMarca", "TMarca"}},
        {"list by manufacturer", false, false, 4, "LISTAARTICULOSM", {"EFami", "TFami", "EGrupo", "TGrupo", "ESubg", "TSubg", "EMarca", "TMarca"}},
        {"list by manufacturer and brand", false, false, 5, "LISTAARTICULOSM", {"EFami", "TFami", "EGrupo", "TGrupo", "ESubg", "TSubg"}},
        {"accounting by family", true, false, 1, "articontable", {"EGrupo", "TGrupo", "ESubg", "TSubg", "EFabr", "TFabr", "EMarca", "TMarca"}},
        {"accounting and one sheet per item", true, true, 0, "articontable", {}},
        {"one sheet per item", false, true, 5, "PRESENTARTICULOS", {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new screen for each case, because a run closes it and the choices of one case must not
        // reach the next.
        auto *r = abra<Tfrngarticulos>("Tfrngarticulos");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->windowTitle(), QStringLiteral("Rango de artículos"));
        EXPECT_FALSE(r->CboAgencia->isVisible());
        EXPECT_FALSE(r->bodini->isVisible());
        rango(r, "ZC001", "ZC004");
        r->CkConta->setChecked(caso.conta);
        r->CkPresenta->setChecked(caso.presenta);
        r->Subt->setCurrentIndex(caso.subtotal);
        QString reporte;
        QStringList bandas;
        const ConsultaReporte c = corra(r, &reporte, &bandas);
        EXPECT_EQ(reporte, QString::fromLatin1(caso.reporte)) << errorTexts().join(" | ").toStdString();
        // Copies are sorted so that just the set of bands counts, not the order in which the
        // screen switches them off.
        QStringList esperadas = caso.apagadas, vistas = bandas;
        esperadas.sort();
        vistas.sort();
        EXPECT_EQ(vistas, esperadas);
        // The fifth argument depends on the subtotal and not on the report: index 3 gives G, index
        // 4 gives M, and the last case, one sheet per item with index 5, gives M as well.
        EXPECT_EQ(c.parametros.value(4).toString(), caso.subtotal >= 4 ? QStringLiteral("M") : QStringLiteral("G"));
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    }
}

// The ten values, the item bounds, the inactive items, the NIIF accounts and the subgroup range.
TEST_F(CatalogosTest, TheItemCatalogueArgumentsAndRows)
{
    struct Caso {
        const char *nombre;
        const char *desde, *hasta;
        bool inactivos, niif;
        const char *subgrupo;   // chosen in both subgroup boxes, or none
        QStringList articulos;
    };
    // The last case runs ZC001 to ZC004 with inactive items. ZC002 and ZC004 have no subgroup, so
    // the condition on S1 drops them and leaves ZC001 and ZC003.
    const Caso casos[] = {
        {"only from: that item alone", "ZC002", "", false, false, nullptr, {"ZC002"}},
        {"without the inactive", "ZC001", "ZC004", false, false, nullptr, {"ZC001", "ZC002", "ZC004"}},
        {"with the inactive", "ZC001", "ZC004", true, false, nullptr, {"ZC001", "ZC002", "ZC003", "ZC004"}},
        {"a subgroup chosen leaves out the items without one", "ZC001", "ZC004", true, true, "S1", {"ZC001", "ZC003"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto *r = abra<Tfrngarticulos>("Tfrngarticulos");
        ASSERT_NE(r, nullptr);
        rango(r, caso.desde, caso.hasta);
        r->CKInactivos->setChecked(caso.inactivos);
        r->ckniif->setChecked(caso.niif);
        // Chosen from the top down, family, group and then subgroup. The to subgroup is never
        // touched, so its value can come just from the from box.
        if (caso.subgrupo) {
            elija(r->FamIni, QStringLiteral("ZC"));
            elija(r->FamFin, QStringLiteral("ZC"));
            elija(r->GrpIni, QStringLiteral("001"));
            elija(r->SubIni, QString::fromLatin1(caso.subgrupo));
            EXPECT_EQ(r->SubFin->currentData().toString(), QString::fromLatin1(caso.subgrupo)) << "the from subgroup fills the to";
        }
        const ConsultaReporte c = corra(r);
        // At least ten and not exactly ten, since a chosen range adds conditions with their own
        // values after those of the procedure. The assertion also guards the indexing below.
        ASSERT_GE(c.parametros.size(), 10) << c.sql.toStdString();
        EXPECT_TRUE(c.sql.startsWith(QStringLiteral("select * from REP_ARTICULOS_CONTABIL(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
        // An empty to bound repeats the from bound: ZC002 with nothing typed asks for ZC002 to
        // ZC002.
        const QString hasta = *caso.hasta ? QString::fromLatin1(caso.hasta) : QString::fromLatin1(caso.desde);
        EXPECT_EQ(c.parametros[0].toString(), QString::fromLatin1(caso.desde));
        EXPECT_EQ(c.parametros[1].toString(), hasta);
        EXPECT_EQ(c.parametros[2].toString(), caso.inactivos ? QStringLiteral("S") : QStringLiteral("N"));
        // The order box is not touched in this test, so the argument stays at C; choosing
        // description turns it into D, as the title test shows.
        EXPECT_EQ(c.parametros[3].toString(), QStringLiteral("C"));
        EXPECT_EQ(c.parametros[5].toString(), caso.niif ? QStringLiteral("S") : QStringLiteral("N"));
        // The condition is expected in the SQL just when a subgroup is chosen. If it were there
        // without one, items with a null subgroup would be lost from the plain lists.
        EXPECT_EQ(c.sql.contains(QStringLiteral("SUBG_COD >= ?")), caso.subgrupo != nullptr) << c.sql.toStdString();
        const QList<db::Row> f = filas(c);
        EXPECT_EQ(codigos(f, "ARTI_COD"), caso.articulos);
        // The detail checks apply to ZC001 alone, the item with units, bar codes, accounts and a
        // photo; the case that asks for ZC002 skips them.
        for (const db::Row &fila : f) {
            if (fila.text(QStringLiteral("ARTI_COD")) != QStringLiteral("ZC001"))
                continue;
            // The master data, units, first bar code and accounts of the chart asked.
            EXPECT_EQ(fila.text(QStringLiteral("ESAR_NOM")), QStringLiteral("Activo"));
            EXPECT_EQ(fila.text(QStringLiteral("SUBG_NOM")), QStringLiteral("SUBGRUPO UNO"));
            EXPECT_EQ(fila.text(QStringLiteral("SUBM_NOM")), QStringLiteral("MARCA UNO"));
            // The units come by rising factor, PAR with 2 and then CAJA with 12. ZC001 has no
            // third one, so UNAR_UNIDAD3 is null.
            EXPECT_EQ(fila.text(QStringLiteral("UNAR_UNIDAD")), QStringLiteral("PAR"));
            EXPECT_EQ(fila.text(QStringLiteral("UNAR_UNIDAD2")), QStringLiteral("CAJA"));
            EXPECT_TRUE(fila.value(QStringLiteral("UNAR_UNIDAD3")).isNull());
            EXPECT_EQ(fila.text(QStringLiteral("COBA_COD")), QStringLiteral("ZB0011"));
            EXPECT_EQ(fila.text(QStringLiteral("COAR_CTAINV")), caso.niif ? QStringLiteral("1435NI") : QStringLiteral("143505"));
            // The account is null exactly when the NIIF chart is asked, because the fixture's NIIF
            // row does not fill it.
            EXPECT_EQ(fila.value(QStringLiteral("COAR_CTAIVADV")).isNull(), caso.niif);
            EXPECT_EQ(fila.value(QStringLiteral("ARTI_FOTO")).toByteArray(), png_de_prueba());
        }
    }
}

// The composed title, the bounds written back and the order by description; a title typed stays.
TEST_F(CatalogosTest, TheItemCatalogueTitleAndOrder)
{
    {
        auto *r = abra<Tfrngarticulos>("Tfrngarticulos");
        ASSERT_NE(r, nullptr);
        rango(r, "ZC001");
        elija(r->FamIni, QStringLiteral("ZC"));
        // Families differ here from groups and subgroups, whose from box does fill the to box, so
        // the to family has to be chosen by hand.
        EXPECT_TRUE(r->FamFin->currentText().isEmpty()) << "a from family does not fill the to family";
        elija(r->FamFin, QStringLiteral("ZC"));
        elija(r->GrpIni, QStringLiteral("001"));
        // Order by description changes two things: the argument becomes D and the final order uses
        // ARTI_DES.
        r->Ord->setCurrentIndex(1);
        r->Subt->setCurrentIndex(2);
        QStringList cajas;
        const ConsultaReporte c = corra_viendo(r, cajas);
        EXPECT_EQ(c.parametros.value(3).toString(), QStringLiteral("D"));
        // Family and group come first because subtotals by group need the rows of a group
        // together. The code at the end settles the order of equal descriptions.
        EXPECT_TRUE(c.sql.endsWith(QStringLiteral(" order by FAMI_COD, GRUP_COD, ARTI_DES, ARTI_COD"))) << c.sql.toStdString();
        // The empty to bound shows here as ZC001..ZC001, and the group range as 001..001 although
        // just its from box was chosen.
        EXPECT_EQ(cajas.value(0), QStringLiteral("Orden:Descripción:ZC001..ZC001;Grp:001..001;Agrup:Familia-Grupo"));
        EXPECT_EQ(codigos(filas(c), "ARTI_COD"), QStringList{QStringLiteral("ZC001")});
    }
    {
        // Both bounds empty: the boxes show 0..zz and the procedure gets open ends.
        auto *r = abra<Tfrngarticulos>("Tfrngarticulos");
        ASSERT_NE(r, nullptr);
        r->ETit->setFocus();
        // A title typed before the run has to survive it, instead of being replaced by a composed
        // one.
        QTest::keyClicks(r->ETit, QStringLiteral("Mi catalogo"));
        QStringList cajas;
        const ConsultaReporte c = corra_viendo(r, cajas);
        // The values are null and not the 0 and zz that the boxes show; those texts are for the
        // reader and do not limit the query.
        EXPECT_TRUE(c.parametros.value(0).isNull() && c.parametros.value(1).isNull());
        EXPECT_EQ(cajas, (QStringList{QStringLiteral("Mi catalogo"), QStringLiteral("0"), QStringLiteral("zz"), QStringLiteral("LISTAARTICULOS")}));
        // The open range also brings the demo company's own items, so the test looks for one known
        // item and does not compare the whole list.
        EXPECT_TRUE(codigos(filas(c), "ARTI_COD").contains(QStringLiteral("ZC004")));
    }
}

// The preview of the list and of one sheet per item: the company, the title, "Impreso por:" glued to
// the user's name, the version, and the item's picture on its sheet.
TEST_F(CatalogosTest, TheItemCataloguePreviewShowsItsTextsAndThePicture)
{
    // A text that appears nowhere else in this test, so finding it in the preview proves that the
    // version was printed from this variable.
    fprincipal->version_sistema = QStringLiteral("V-PRUEBA");
    for (const bool hoja : {false, true}) {
        SCOPED_TRACE(hoja ? "one sheet per item" : "list");
        // A QPointer turns null if the screen is deleted on closing, which lets the check after
        // the run accept a deleted screen as well as a hidden one.
        QPointer<Tfrngarticulos> r = abra<Tfrngarticulos>("Tfrngarticulos");
        ASSERT_TRUE(r);
        rango(r, "ZC001", "ZC002");
        r->CkPresenta->setChecked(hoja);
        const Mostrado m = vista_previa(r->ETit);
        // Two items fit on one page of the list, but take a page each when every item has its
        // sheet.
        EXPECT_EQ(m.paginas, hoja ? 2 : 1);
        EXPECT_TRUE(m.textos.contains(QStringLiteral("Impreso por:") + fdm->nombre_usuario)) << m.textos.join(" | ").toStdString();
        EXPECT_TRUE(m.textos.contains(QStringLiteral("V-PRUEBA")));
        // The space before the colon belongs to the text of the order box, "Código ", and has to
        // be matched as it is.
        EXPECT_TRUE(m.textos.contains(QStringLiteral("Orden:Código :ZC001..ZC002;Agrup:Ninguno"))) << m.textos.join(" | ").toStdString();
        EXPECT_TRUE(m.textos.contains(QStringLiteral("CATALOGO ZC001")));
        EXPECT_EQ(m.imagenes, hoja ? 1 : 0) << "the picture of ZC001 on its sheet; ZC002 has none";
        if (hoja) {
            EXPECT_TRUE(m.textos.contains(QStringLiteral("Observación del artículo")));
        }
        EXPECT_TRUE(r.isNull() || !r->isVisible()) << "the screen closes after the run";
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    }
}

// "F4:Exportar": the columns of the export in order, a word for the picture; nothing found says so.
TEST_F(CatalogosTest, TheItemCatalogueExportsAndAnEmptyRangeSaysSo)
{
    // Declared outside both blocks so that the folder lives until the test ends; it is deleted
    // with its files when dir goes away.
    QTemporaryDir dir;
    {
        QPointer<Tfrngarticulos> r = abra<Tfrngarticulos>("Tfrngarticulos");
        ASSERT_TRUE(r);
        rango(r, "ZC001", "ZC002");
        // Must come before the click, since the file is asked for during it. The path has no
        // extension, and the file is then read back with .csv added.
        dialogs.expectFile(dir.filePath(QStringLiteral("articulos")), 1);
        QTest::mouseClick(r->botonExportar, Qt::LeftButton);
        QApplication::processEvents();
        QFile f(dir.filePath(QStringLiteral("articulos.csv")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << dialogs.texts().join(" | ").toStdString();
        // Skipping empty parts keeps the line break at the end of the file from counting as a
        // line. The three expected are the header and the items ZC001 and ZC002.
        const QStringList lineas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lineas.size(), 3);
        // Splitting at commas is fine for the column names; the data lines are checked by their
        // text instead, since a value could hold a comma itself.
        const QStringList cabeza = lineas[0].split(u',');
        ASSERT_EQ(cabeza.size(), 58);
        // Compares the end of the cell, which allows for something written ahead of the first
        // column name.
        EXPECT_TRUE(cabeza[0].endsWith(QStringLiteral("ARTI_COD")));
        EXPECT_EQ(cabeza[31], QStringLiteral("ARTI_FOTO"));
        EXPECT_EQ(cabeza[57], QStringLiteral("COAR_CTAIVADC"));
        EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("ZC001,CATALOGO ZC001,")));
        EXPECT_TRUE(lineas[1].contains(QStringLiteral(",(Imagen),"))) << lineas[1].toStdString();
        // ZC002 has no photo, so its line must not carry the word that stands for one.
        EXPECT_FALSE(lineas[2].contains(QStringLiteral("(Imagen)")));
        EXPECT_TRUE(r.isNull() || !r->isVisible());
    }
    {
        QPointer<Tfrngarticulos> r = abra<Tfrngarticulos>("Tfrngarticulos");
        ASSERT_TRUE(r);
        // Matches no item, and its quote also shows that the text travels as a value: put directly
        // into the SQL it would break the statement, and an error would come instead of the
        // message.
        rango(r, "ZC'X");
        // No handler for the print options is set, because an empty result has to end with the
        // message and never reach them.
        QTest::keyClick(r->ArtIni, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("No hay datos que cumplan con los rangos indicados.")});
        EXPECT_TRUE(r.isNull() || !r->isVisible());
    }
}

// --- the products --------------------------------------------------------------------------------------

// Today's cost of each component in its unit, every range applied whatever the subtotals show, the
// inactive products, only "from", and the report with or without costs.
TEST_F(CatalogosTest, TheProductsArgumentsFiltersAndCosts)
{
    struct Caso {
        const char *nombre;
        const char *desde, *hasta;
        bool inactivos, costos;
        int subtotal;
        bool familia_zc;   // the family ZC chosen (before switching the subtotals)
        QStringList productos;
        const char *reporte;
    };
    // The report gives one row per component, so ZC009 with two appears twice and the inactive
    // ZC008 with one appears once. The last case has no item bounds, so the family range does the
    // filtering.
    const Caso casos[] = {
        {"only from", "ZC009", "", false, false, 0, false, {"ZC009", "ZC009"}, "Listproductos"},
        {"without the inactive", "ZC001", "ZC009", false, true, 0, false, {"ZC009", "ZC009"}, "Listproductosc"},
        {"with the inactive", "ZC001", "ZC009", true, false, 0, false, {"ZC008", "ZC009", "ZC009"}, "Listproductos"},
        {"by manufacturer, the family still filters", "", "", true, false, 4, true, {"ZC008", "ZC009", "ZC009"}, "Listproductos"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto *r = abra<Tfrngproductos>("Tfrngproductos");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->windowTitle(), QStringLiteral("Rango de productos"));
        rango(r, caso.desde, caso.hasta);
        r->CKInactivos->setChecked(caso.inactivos);
        r->Ckcostos->setChecked(caso.costos);
        if (caso.familia_zc) {
            elija(r->FamIni, QStringLiteral("ZC"));
            elija(r->FamFin, QStringLiteral("ZC"));
        }
        // Switched after the family is chosen. Grouping by manufacturer must not remove the family
        // condition from the SQL, which is what the last case checks.
        r->Subt->setCurrentIndex(caso.subtotal);
        QString reporte;
        QStringList bandas;
        const ConsultaReporte c = corra(r, &reporte, &bandas);
        ASSERT_GE(c.parametros.size(), 4) << c.sql.toStdString();
        EXPECT_EQ(c.parametros[0].toString(), QStringLiteral("C"));
        EXPECT_EQ(c.parametros[3].toDate(), QDate(2026, 12, 12));
        // Inactive products are left out by a condition in the SQL, unlike the item catalogue,
        // which passes S or N to its procedure.
        EXPECT_EQ(c.sql.contains(QStringLiteral("ESTADO <> 'I'")), !caso.inactivos);
        EXPECT_EQ(c.sql.contains(QStringLiteral("(CODFAMI >= ? and CODFAMI <= ?)")), caso.familia_zc);
        EXPECT_EQ(reporte, QString::fromLatin1(caso.reporte));
        const QList<db::Row> f = filas(c);
        QStringList zc;
        // Keeps just the products of this fixture, so demo products in the answer would not
        // disturb the comparison.
        for (const QString &p : codigos(f, "CODIGO"))
            if (p.startsWith(QStringLiteral("ZC")))
                zc << p;
        EXPECT_EQ(zc, caso.productos);
        if (caso.subtotal == 4) {
            // Index 4 leaves the manufacturer level on and switches off the other four. Here the
            // order of the bands is compared too, as neither side is sorted.
            EXPECT_EQ(bandas, (QStringList{"Fami", "Grupo", "SubGrupo", "SubM"}));
        }
        for (const db::Row &fila : f) {
            if (fila.text(QStringLiteral("CODIGO")) != QStringLiteral("ZC009"))
                continue;
            // In the order of the lines: two boxes of ZC001 by the bar code typed, three units of ZC002
            // by its first active bar code (none: its only one is retired).
            const bool primera = fila.value(QStringLiteral("ITEM")).toInt() == 1;
            EXPECT_EQ(fila.text(QStringLiteral("CODCOMP")), primera ? QStringLiteral("ZC001") : QStringLiteral("ZC002"));
            // An empty QString is expected for ZC002 and also matches a null column read as text,
            // since Qt treats both as equal.
            EXPECT_EQ(fila.text(QStringLiteral("CODBARCOMP")), primera ? QStringLiteral("ZB0012") : QString());
            EXPECT_EQ(fila.text(QStringLiteral("DESCOMP")), primera ? QStringLiteral("CATALOGO ZC001") : QStringLiteral("CATALOGO ZC002"));
        }
    }
}

// The costs of a demo product's components: the average of today per the component's unit, and the
// total its quantity times that cost.
TEST_F(CatalogosTest, TheProductsCostsAreTodaysAverageOfEachComponent)
{
    auto *r = abra<Tfrngproductos>("Tfrngproductos");
    ASSERT_NE(r, nullptr);
    // A product of the demo company and not of the fixture, because its components have costs,
    // while the items added in SetUp are given none.
    rango(r, "100901");
    r->Ckcostos->setChecked(true);
    const ConsultaReporte c = corra(r);
    const QList<db::Row> f = filas(c);
    // Asserted before the loop, so that an empty answer cannot pass without a single cost being
    // compared.
    ASSERT_EQ(f.size(), 3) << c.sql.toStdString();
    db::Decimal alguno;
    for (const db::Row &fila : f) {
        // Asks the cost procedure directly with the row's component, its unit and the date the
        // report uses, and takes the answer as the expected cost. The test therefore follows the
        // demo data without fixed amounts.
        const db::Row costo = fdm->Velquor.selectOne(QStringLiteral("select COSTO from COSTO_PROMEDIO_UNIDAD(?, ?, ?)"),
                                                     {fila.text(QStringLiteral("CODCOMP")), QDate(2026, 12, 12), fila.text(QStringLiteral("UNDCOMP"))});
        const db::Decimal unitario = db::toDecimalOrZero(costo.value(0));
        EXPECT_EQ(db::toDecimalOrZero(fila.value(QStringLiteral("COSTO"))), unitario);
        EXPECT_EQ(db::toDecimalOrZero(fila.value(QStringLiteral("TOTAL"))),
                  db::toDecimalOrZero(fila.value(QStringLiteral("CANT"))) * unitario);
        // A null cost counts as zero on both sides of the comparisons above, so they would hold
        // even with no cost at all. The sum, checked after the loop, rules that out.
        alguno += unitario;
    }
    EXPECT_GT(alguno, db::Decimal()) << "the demo's components have a cost";
}

// --- the bar codes -------------------------------------------------------------------------------------

TEST_F(CatalogosTest, TheBarCodesOrderArgumentsAndRows)
{
    struct Caso {
        const char *nombre;
        int orden;
        bool subgrupo;
        const char *argumento, *final_sql;
        QStringList barras;
        // The bounds come last and have defaults, so a case can leave them out; just the last one
        // gives its own.
        const char *desde = "ZC001", *hasta = "ZC009";
    };
    // Ordering by bar code keeps the argument C and changes just the final order, which moves
    // ZA0040 from last to first. The subgroup case loses ZA0040 because ZC004 has no subgroup.
    const Caso casos[] = {
        {"by code", 0, false, "C", "order by ARTI_COD, COBA_COD", {"ZB0011", "ZB0012", "ZA0040"}},
        {"by description", 1, false, "D", "order by ARTI_DES, ARTI_COD, COBA_COD", {"ZB0011", "ZB0012", "ZA0040"}},
        {"by bar code", 2, false, "C", "order by COBA_COD", {"ZA0040", "ZB0011", "ZB0012"}},
        {"the subgroup chosen filters", 0, true, "C", "order by ARTI_COD, COBA_COD", {"ZB0011", "ZB0012"}},
        {"only from: that item alone", 0, false, "C", "order by ARTI_COD, COBA_COD", {"ZA0040"}, "ZC004", ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto *r = abra<Tfrngartbarras>("Tfrngartbarras");
        ASSERT_NE(r, nullptr);
        // Stops the test if the third order is missing, since the next check and one of the cases
        // use index 2.
        ASSERT_EQ(r->Ord->count(), 3);
        EXPECT_EQ(r->Ord->itemText(2), QStringLiteral("Cód. Barras"));
        EXPECT_EQ(r->Ord->currentText(), QStringLiteral("Código "));
        rango(r, caso.desde, caso.hasta);
        r->Ord->setCurrentIndex(caso.orden);
        if (caso.subgrupo) {
            elija(r->FamIni, QStringLiteral("ZC"));
            elija(r->FamFin, QStringLiteral("ZC"));
            elija(r->GrpIni, QStringLiteral("001"));
            elija(r->SubIni, QStringLiteral("S1"));
        }
        QStringList cajas;
        const ConsultaReporte c = corra_viendo(r, cajas);
        ASSERT_GE(c.parametros.size(), 8) << c.sql.toStdString();
        EXPECT_TRUE(c.sql.startsWith(QStringLiteral("select * from REP_ARTICULO_BARRAS(?, ?, ?, ?, ?, ?, ?, ?)")));
        // The subtotal box is not touched in this test, so this argument stays at G.
        EXPECT_EQ(c.parametros[6].toString(), QStringLiteral("G"));
        EXPECT_EQ(c.parametros[7].toString(), QString::fromLatin1(caso.argumento));
        // The order has to close the statement, after the conditions that a chosen range adds.
        EXPECT_TRUE(c.sql.endsWith(QString::fromLatin1(caso.final_sql))) << c.sql.toStdString();
        EXPECT_EQ(cajas.value(3), QStringLiteral("Codbarras"));
        EXPECT_EQ(codigos(filas(c), "COBA_COD"), caso.barras) << "the retired bar code of ZC002 is not listed";
        if (caso.subgrupo) {
            // Group and subgroup show equal ends though just their from boxes were chosen, and the
            // family shows both because both were.
            EXPECT_EQ(cajas.value(0), QStringLiteral("Orden:Código :ZC001..ZC009;Fam:ZC..ZC;Grp:001..001;Sub:S1..S1;Agrup:Ninguno"));
        }
    }
}

// The products' and the bar codes' previews and exports.
TEST_F(CatalogosTest, TheProductsAndBarCodesPreviewAndExport)
{
    {
        QPointer<Tfrngproductos> r = abra<Tfrngproductos>("Tfrngproductos");
        ASSERT_TRUE(r);
        rango(r, "ZC009");
        const Mostrado m = vista_previa(r->ETit);
        EXPECT_EQ(m.paginas, 1);
        EXPECT_TRUE(m.textos.contains(QStringLiteral("CATALOGO ZC009")));
        EXPECT_TRUE(m.textos.contains(QStringLiteral("ZB0012")));
        // The products write the item range with three dots, where the item catalogue and the bar
        // codes write two.
        EXPECT_TRUE(m.textos.contains(QStringLiteral("Orden:Código :ZC009...ZC009;Agrup:Ninguno"))) << m.textos.join(" | ").toStdString();
        EXPECT_TRUE(r.isNull() || !r->isVisible());
    }
    QTemporaryDir dir;
    struct Caso {
        const char *clase, *archivo, *cabeza;
        int filas;
    };
    // Two rows for the products, the components of ZC009, since ZC008 is inactive and left out;
    // three for the bar codes, ZB0011, ZB0012 and ZA0040, without the retired one.
    const Caso casos[] = {
        {"Tfrngproductos", "productos", "CODIGO,DESCR,ESTADO,UNIDAD,CODCOMP,DESCOMP,CANT,UNDCOMP,CODBARCOMP,COSTO,TOTAL,CODFAMI", 2},
        {"Tfrngartbarras", "barras", "ARTI_COD,ARTI_DES,ARTI_DESCORTA,FAMI_COD,FAMI_NOM,GRUP_COD,GRUP_NOM,SUBG_COD,SUBG_NOM,MARC_COD", 3},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.clase);
        // Opened by class name through the common base, which has the item boxes and the export
        // button this loop needs.
        QPointer<TRangoReporte> r = abra<TRangoReporte>(caso.clase);
        ASSERT_TRUE(r);
        rango(r, "ZC001", "ZC009");
        dialogs.expectFile(dir.filePath(QString::fromLatin1(caso.archivo)), 1);
        QTest::mouseClick(r->botonExportar, Qt::LeftButton);
        QApplication::processEvents();
        QFile f(dir.filePath(QString::fromLatin1(caso.archivo) + QStringLiteral(".csv")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << dialogs.texts().join(" | ").toStdString();
        const QStringList lineas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One more than the data rows, for the header.
        ASSERT_EQ(lineas.size(), caso.filas + 1);
        EXPECT_TRUE(lineas[0].contains(QString::fromLatin1(caso.cabeza))) << lineas[0].toStdString();
        EXPECT_TRUE(r.isNull() || !r->isVisible());
    }
}

// --- the master prints ---------------------------------------------------------------------------------

// Enter prints at once (with or without Ctrl), F2 too; Esc does nothing; F5 closes.
TEST_F(CatalogosTest, TheMasterPrintsKeys)
{
    struct Caso {
        const char *clase;
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        const char *texto;   // a text the report shows
    };
    // Each screen gets a different key and modifier: plain Return, Ctrl with the keypad Enter and
    // Alt with F2. All three have to reach the print options.
    const Caso casos[] = {
        {"Tfrnggrupos", Qt::Key_Return, Qt::NoModifier, "Familia: ZC FAMILIA CATALOGO"},
        {"Tfrngmarcas", Qt::Key_Enter, Qt::ControlModifier, "FABRICANTE SIN MARCAS"},
        {"Tfrngbodegas", Qt::Key_F2, Qt::AltModifier, "Catálogo de bodegas"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.clase);
        QPointer<TCatalogoMaestro> r = abra<TCatalogoMaestro>(caso.clase);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Label1->text(), QStringLiteral("Prepare la impresora y presione Imprimir para generar el listado"));
        EXPECT_EQ(r->SBSalir->text(), QStringLiteral("ESC: Salir"));
        EXPECT_EQ(QApplication::focusWidget(), r->SpeedButton1) << "the cursor rests on \"F2: Imprimir\"";
        QTest::keyClick(r, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_TRUE(r && r->isVisible()) << "Esc is not bound";
        // Enter acts on the widget that has the focus, so the key goes there as it would from a
        // keyboard. If nothing in this screen has the focus, the key goes to the screen itself.
        QWidget *foco = QApplication::focusWidget();
        const Mostrado m = vista_previa(foco && r->isAncestorOf(foco) ? foco : r.data(), caso.tecla, caso.mod);
        EXPECT_GE(m.paginas, 1);
        EXPECT_TRUE(m.textos.contains(QString::fromUtf8(caso.texto))) << m.textos.join(" | ").toStdString();
        EXPECT_TRUE(r.isNull() || !r->isVisible()) << "the screen closes after printing";
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();

        // A second screen is needed because printing closed the first. Ctrl goes with F5 to show
        // that the modifier does not stop it from closing.
        QPointer<TCatalogoMaestro> otra = abra<TCatalogoMaestro>(caso.clase);
        ASSERT_TRUE(otra);
        QTest::keyClick(otra, Qt::Key_F5, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(otra.isNull() || !otra->isVisible()) << "F5 closes";
    }
}

// The groups in one read with their subgroups: a family without groups is not listed, a group without
// subgroups once; the brands with every manufacturer; the print options start on the printer (when
// the machine has one).
TEST_F(CatalogosTest, TheMasterPrintsRows)
{
    auto *g = abra<Tfrnggrupos>("Tfrnggrupos");
    ASSERT_NE(g, nullptr);
    // Runs the screen's own query directly, so the rows can be checked without printing.
    const QList<db::Row> grupos = fdm->Velquor.select(g->consulta());
    QStringList zc;
    for (const db::Row &f : grupos)
        if (f.text(QStringLiteral("FAIN_COD")).startsWith(QStringLiteral("ZC")))
            zc << f.text(QStringLiteral("GRIN_COD")).trimmed() + u'/' + f.text(QStringLiteral("SGIN_COD")).trimmed();
    // The empty part after the slash is the missing subgroup: group 002 appears once with none and
    // is not dropped.
    EXPECT_EQ(zc, (QStringList{"001/S1", "002/"}));
    for (const db::Row &f : grupos)
        EXPECT_NE(f.text(QStringLiteral("FAIN_COD")).trimmed(), QStringLiteral("ZE"));
    // Reading the query does not close the screen, so it is closed by hand before the next one
    // opens.
    g->SBSalirClick();

    auto *m = abra<Tfrngmarcas>("Tfrngmarcas");
    ASSERT_NE(m, nullptr);
    QStringList marcas;
    for (const db::Row &f : fdm->Velquor.select(m->consulta()))
        if (f.text(QStringLiteral("MARC_COD")).startsWith(QStringLiteral("ZC")))
            marcas << f.text(QStringLiteral("MARC_COD")) + u'/' + f.text(QStringLiteral("SUBM_COD"));
    // The manufacturer without brands appears once with an empty brand, as a group without
    // subgroups does.
    EXPECT_EQ(marcas, (QStringList{"ZCM/ZC1", "ZCN/"}));
    // The options start on the printer; cancelling them prints nothing and closes.
    QPointer<Tfrngmarcas> vivo(m);
    bool impresora = false;
    cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
        impresora = d->RbImpresora->isChecked();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // The screen may be gone after this key, so from here on it is looked at through vivo and not
    // through m.
    QTest::keyClick(m, Qt::Key_F2);
    QApplication::processEvents();
    // Compared with what the machine really has, so the test holds both with and without printers.
    EXPECT_EQ(impresora, print::hasPrinters()) << "a machine without printers starts on the preview";
    EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
}

// "F5:Exportar" (a click) writes the brands in the export's columns; the F5 key closes without it.
TEST_F(CatalogosTest, TheBrandsExport)
{
    QTemporaryDir dir;
    QPointer<Tfrngmarcas> r = abra<Tfrngmarcas>("Tfrngmarcas");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->SpeedButton2->text(), QStringLiteral("F5:Exportar"));
    dialogs.expectFile(dir.filePath(QStringLiteral("marcas")), 1);
    QTest::mouseClick(r->SpeedButton2, Qt::LeftButton);
    QApplication::processEvents();
    QFile f(dir.filePath(QStringLiteral("marcas.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << dialogs.texts().join(" | ").toStdString();
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("MARC_COD,MARC_NOM,SUBM_COD,SUBM_NOM,MARC_TIENDA,MARC_DSCTO,MARC_COMIPOR,MARC_PROVEEDOR,SUBM_DSCTO")))
        << texto.left(200).toStdString();
    // The text ends at a comma because the values of the columns that follow are not part of this
    // check.
    EXPECT_TRUE(texto.contains(QStringLiteral("ZCM,FABRICANTE CATALOGO,ZC1,MARCA UNO,")));
    // The two commas together are the empty SUBM_COD of a manufacturer without brands, which has
    // to be exported all the same.
    EXPECT_TRUE(texto.contains(QStringLiteral("ZCN,FABRICANTE SIN MARCAS,,")));
    EXPECT_TRUE(r.isNull() || !r->isVisible());
}

// --- the engine's pictures -----------------------------------------------------------------------------

// A picture column fitted into its box with its proportions; null, empty and non-picture bytes draw
// nothing; a definition with a wrong image line says which.
TEST(CatalogosImagen, ABandDrawsThePictureOfABlobColumn)
{
    QString error;
    // The image values are X, Y, width, height and column, so FOTO gets a box of 2 by 2 inches
    // that starts 3 inches into the band. This test needs neither the program nor the database.
    const auto def = report::Definition::parse(QStringLiteral("report prueba\npage 8.5 11\nband detail 2\n"
                                                              "text 0 0 2 left Arial 8 normal | [COD]\n"
                                                              "image 3 0 2 2 FOTO\n"),
                                               &error);
    ASSERT_TRUE(def.has_value()) << error.toStdString();
    report::Report r(*def);
    // Four rows, one for each kind of content: a picture, a null, an empty array and bytes that
    // are no picture.
    r.setRows({QStringLiteral("COD"), QStringLiteral("FOTO")},
              {{QStringLiteral("A"), png_de_prueba()}, {QStringLiteral("B"), QVariant()}, {QStringLiteral("C"), QByteArray()},
               {QStringLiteral("D"), QByteArray("no es una imagen")}});
    print::RecordingCanvas lienzo;
    r.render(lienzo);
    const print::Document &d = lienzo.document();
    // One image out of four rows shows that the other three drew nothing. As an assertion it also
    // makes sure that the loop below has something to check.
    ASSERT_EQ(d.count(print::Element::Image), 1);
    for (const print::Element &e : d.elements) {
        if (e.kind != print::Element::Image)
            continue;
        // 40 x 20 into 2 x 2 inches: 2 wide, 1 high, centred down the box.
        EXPECT_DOUBLE_EQ(e.width, 2.0);
        // The smaller scale wins: 2/40 gives 0.05 inches per pixel against 2/20 or 0.1, so 20
        // pixels of height become 1 inch.
        EXPECT_DOUBLE_EQ(e.height, 1.0);
        EXPECT_DOUBLE_EQ(e.x, def->marginLeft + 3);
        // The inch of height left over in the box is split in two, which puts the picture half an
        // inch below the top. The first row starts at the margin, as no other band comes before
        // it.
        EXPECT_DOUBLE_EQ(e.y, def->marginTop + 0.5);
    }
    // The image entry gives three numbers where four are needed. The parse has to return nothing
    // and put the expected form of the entry in error.
    EXPECT_FALSE(report::Definition::parse(QStringLiteral("report x\nband detail 1\nimage 0 0 1 FOTO\n"), &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("image X Y ANCHO ALTO CAMPO"))) << error.toStdString();
}

}  // namespace catalogos_reportes_test
