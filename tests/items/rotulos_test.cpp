// The item labels: the label print screen driven with keys on a label layout of type 36, where each
// label lands on the sheet (columns, rows, the first row, the sheet break), what the keywords print,
// the bar codes read back from the drawn page with zbar, the transaction-private item list, the
// empty range, the missing layout, the document mode, and the item search's key that opens it.

#include "items/fixture.h"

#include "items/buscarti.h"
#include "items/imprarticulo.h"
#include "platform/db/database.h"
#include "platform/print/barcode.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/print/paintercanvas.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "support/qtprint.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

#include <zbar.h>

using namespace zbar;

#include <algorithm>
#include <cmath>

namespace rotulos {

// Letter paper: 0.0057 inch across and 0.0055 down per grid unit.
constexpr double kEx = 0.0057, kEy = 0.0055;

// The symbols zbar finds on a page drawn at 300 dots per inch: (symbology name, data).
QList<QPair<QString, QString>> lea_barras(const print::Document &doc, int pagina)
{
    const int dpi = 300;
    QImage imagen(int(doc.pageSize.width * dpi), int(doc.pageSize.height * dpi), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    {
        QPainter pintor(&imagen);
        print::PainterCanvas canvas(pintor, dpi, dpi, doc.pageSize);
        print::replayPage(doc, pagina, canvas);
    }
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    QByteArray datos;
    datos.reserve(gris.width() * gris.height());
    for (int y = 0; y < gris.height(); ++y)
        datos.append(reinterpret_cast<const char *>(gris.constScanLine(y)), gris.width());

    zbar_image_scanner_t *lector = zbar_image_scanner_create();
    zbar_image_scanner_set_config(lector, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t *img = zbar_image_create();
    zbar_image_set_format(img, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(img, unsigned(gris.width()), unsigned(gris.height()));
    zbar_image_set_data(img, datos.constData(), unsigned(datos.size()), nullptr);
    zbar_scan_image(lector, img);
    QList<QPair<QString, QString>> salida;
    for (const zbar_symbol_t *s = zbar_image_first_symbol(img); s; s = zbar_symbol_next(s))
        salida.append({QString::fromLatin1(zbar_get_symbol_name(zbar_symbol_get_type(s))),
                       QString::fromLatin1(zbar_symbol_get_data(s))});
    zbar_image_destroy(img);
    zbar_image_scanner_destroy(lector);
    return salida;
}

class RotulosTest : public ArticulosTest {
protected:
    void SetUp() override
    {
        ArticulosTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(carpeta.isValid());
        // The prints go where the test says, without the print options.
        setConfigs({{"INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", QStringLiteral("NO")},
                    {"FACTURACION", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", QStringLiteral("NO")}});
        // Two lists of the test: the labels take the default one.
        exec(QStringLiteral("update LISTA_PRECIOS set LIPR_PREDET = 'N'"));
        exec(QStringLiteral("insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM, LIPR_PREDET) values (901, 'MOSTRADOR', 'N')"));
        exec(QStringLiteral("insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM, LIPR_PREDET) values (902, 'PUBLICO', 'S')"));
        for (int i = 1; i <= 12; ++i) {
            const QString codigo = QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
            articulo(codigo, QStringLiteral("ROTULO ") + QString::number(i), QStringLiteral("UND"), QStringLiteral("N"));
            precio(902, codigo, QString::number(1000 * i));
        }
    }

    void precio(int lista, const QString &codigo, const QString &valor, const char *cantmin = "0")
    {
        exec(QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_CANTMIN) values (?, ?, ?, ?)"),
             {lista, codigo, QVariant::fromValue(*db::Decimal::parse(valor)), QVariant::fromValue(dec(cantmin))});
    }

    // A label layout: `por_fila` labels across FORM_ENTRELINEA `ancho` apart, rows FORM_FSIZE `alto`
    // apart, letter paper; `items` are (keyword, x, y, font size).
    struct Item {
        const char *dato;
        int x, y, fsize;
        int lon = 30;
    };
    void formato(const QString &prefijo, int por_fila, int ancho, int alto, const QList<Item> &items)
    {
        // The test's layout alone (the demo's goes).
        exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 36"));
        exec(QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, "
                            "FORM_ENTRELINEA, FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) "
                            "values (36, ?, '', ?, 'S', ?, 'Arial', ?, 8.5, 11)"),
             {prefijo, por_fila, ancho, alto});
        int n = 0;
        for (const Item &i : items)
            exec(QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, "
                                "DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, "
                                "DAFO_FSIZE, DAFO_LIQUIDA) values (36, ?, ?, ?, 'S', ?, ?, 1, ?, '2', 'N', 'Arial', ?, 'N')"),
                 {prefijo, ++n, QString::fromLatin1(i.dato), i.x, i.y, i.lon, i.fsize});
    }

    // The label print as the item search opens it, on `codigo`; its prints go to a PDF file.
    Tfimprarticulo *abra(const QString &codigo = {})
    {
        fdm->articulo_buscado = codigo;
        auto *w = ui::DialogBase::create<Tfimprarticulo>();
        pantalla.reset(w);
        print::ReportJob &o = w->impresor->opciones;
        o.defaultDestination = print::Destination::File;
        o.fileKind = print::FileKind::Renderer;
        o.renderer = print::fileRenderers().constFirst().name;
        o.outputFileName = carpeta.filePath(QStringLiteral("rotulos.pdf"));
        w->show();
        activate(w);
        return w;
    }

    // The x and y (inches) of every text drawn equal to `texto`, page by page.
    static QList<std::tuple<int, double, double>> donde(const print::Document &doc, const QString &texto)
    {
        QList<std::tuple<int, double, double>> salida;
        for (const print::Element &e : doc.elements)
            if (e.kind == print::Element::Text && e.text == texto)
                salida.append({e.page, e.x, e.y});
        return salida;
    }

    QTemporaryDir carpeta;
    std::unique_ptr<Tfimprarticulo> pantalla;
};

// Five labels, three across: row 0 at 0, 500 and 1000 across; row 1 holds the fourth and fifth,
// FORM_FSIZE (250) lower.
TEST_F(RotulosTest, LabelsFillRowsAcrossThenDown)
{
    formato(QStringLiteral("ROT"), 3, 500, 250, {{"CODIGO", 20, 10, 10}});
    Tfimprarticulo *w = abra();
    EXPECT_EQ(w->EdPrefijo->text(), QStringLiteral("ROT"));
    EXPECT_EQ(w->EdFila->text(), QStringLiteral("0"));
    EXPECT_EQ(w->EdCantidad->text(), QStringLiteral("1"));
    digite(w->EdDesde, QStringLiteral("R001"));
    digite(w->EdHasta, QStringLiteral("R005"));
    QTest::keyClick(w->EdHasta, Qt::Key_F2);
    EXPECT_EQ(errors(), QStringList{});
    EXPECT_EQ(infos(), QStringList{});
    const print::Document &doc = w->impresor->documento();
    EXPECT_EQ(doc.title, QStringLiteral("Rótulo articulo R001"));
    EXPECT_TRUE(QFileInfo::exists(carpeta.filePath(QStringLiteral("rotulos.pdf"))));
    const struct {
        const char *codigo;
        int columna, fila;
    } esperados[] = {{"R001", 0, 0}, {"R002", 1, 0}, {"R003", 2, 0}, {"R004", 0, 1}, {"R005", 1, 1}};
    for (const auto &e : esperados) {
        SCOPED_TRACE(e.codigo);
        const auto lugares = donde(doc, QString::fromLatin1(e.codigo));
        ASSERT_EQ(lugares.size(), 1);
        EXPECT_EQ(std::get<0>(lugares.first()), 1);
        EXPECT_NEAR(std::get<1>(lugares.first()), (20 + 500 * e.columna) * kEx, 1e-9);
        EXPECT_NEAR(std::get<2>(lugares.first()), (10 + 250 * e.fila) * kEy, 1e-9);
    }
    const auto &pos = w->impresor->posiciones();
    ASSERT_EQ(pos.size(), 5);
    EXPECT_EQ(pos.at(2).x, 1000);
    EXPECT_EQ(pos.at(3).y, 250);
    EXPECT_FALSE(w->isVisible());   // the print closes the screen
}

// "Fila Inicio:" 2 starts the first label 2 x FORM_FSIZE down; the next sheet starts at its top.
// "Cantidad:" repeats each item's label.
TEST_F(RotulosTest, FirstRowAndQuantityAndTheNextSheetStartsAtTheTop)
{
    formato(QStringLiteral("ROT"), 3, 500, 250, {{"CODIGO", 20, 10, 10}});
    Tfimprarticulo *w = abra();
    digite(w->EdDesde, QStringLiteral("R001"));
    digite(w->EdHasta, QStringLiteral("R012"));
    digite(w->EdFila, QStringLiteral("2"));
    digite(w->EdCantidad, QStringLiteral("2"));
    QTest::keyClick(w->EdCantidad, Qt::Key_F2);
    EXPECT_EQ(errors(), QStringList{});
    const print::Document &doc = w->impresor->documento();
    // 24 labels, 3 a row: rows of 250 from 500 down fit six on the first sheet (500 .. 1750).
    const auto r001 = donde(doc, QStringLiteral("R001"));
    ASSERT_EQ(r001.size(), 2);
    EXPECT_NEAR(std::get<2>(r001.at(0)), (10 + 500) * kEy, 1e-9);
    EXPECT_NEAR(std::get<1>(r001.at(1)), (20 + 500) * kEx, 1e-9);
    const auto &pos = w->impresor->posiciones();
    ASSERT_EQ(pos.size(), 24);
    EXPECT_EQ(pos.at(0).y, 500);
    EXPECT_EQ(pos.at(17).pagina, 1);
    EXPECT_EQ(pos.at(17).y, 500 + 5 * 250);
    EXPECT_EQ(pos.at(18).pagina, 2);
    EXPECT_EQ(pos.at(18).y, 0);
    EXPECT_EQ(pos.at(18).columna, 0);
    EXPECT_EQ(doc.pageCount, 2);
    const auto r007 = donde(doc, QStringLiteral("R010"));
    ASSERT_EQ(r007.size(), 2);
    EXPECT_EQ(std::get<0>(r007.at(0)), 2);
    EXPECT_NEAR(std::get<2>(r007.at(0)), 10 * kEy, 1e-9);
}

// A label whose lower item would run past the sheet goes whole to the next sheet: its upper item
// is not left behind.
TEST_F(RotulosTest, ALabelThatDoesNotFitMovesWholeToTheNextSheet)
{
    formato(QStringLiteral("ROT"), 1, 500, 300, {{"CODIGO", 20, 0, 10}, {"DESCRIPCION", 20, 210, 10}});
    Tfimprarticulo *w = abra();
    digite(w->EdDesde, QStringLiteral("R001"));
    digite(w->EdHasta, QStringLiteral("R008"));
    QTest::keyClick(w->EdHasta, Qt::Key_F2);
    const print::Document &doc = w->impresor->documento();
    // Rows at 0, 300, ... 1800: the seventh label's description would stand at 2010 (past 2000).
    const auto codigo = donde(doc, QStringLiteral("R007"));
    const auto descripcion = donde(doc, QStringLiteral("ROTULO 7"));
    ASSERT_EQ(codigo.size(), 1);
    ASSERT_EQ(descripcion.size(), 1);
    EXPECT_EQ(std::get<0>(codigo.first()), 2);
    EXPECT_EQ(std::get<0>(descripcion.first()), 2);
    EXPECT_NEAR(std::get<2>(codigo.first()), 0, 1e-9);
    EXPECT_NEAR(std::get<2>(descripcion.first()), 210 * kEy, 1e-9);
    EXPECT_EQ(std::get<0>(donde(doc, QStringLiteral("ROTULO 6")).first()), 1);
    // Every element drawn lies within its sheet.
    for (const print::Element &e : doc.elements)
        EXPECT_LT(e.y, doc.pageSize.height);
}

// What the keywords print: the price of the default list, "PRECIO LIBRA" (half the price) only for
// an item the scale weighs, the tier totals, the fixed text, the unit's bar code.
TEST_F(RotulosTest, KeywordsPrintTheirValues)
{
    exec(QStringLiteral("update ARTICULO set ARTI_PESOAUTO = 'S' where ARTI_COD = 'R003'"));
    // R003 costs 3000.00 in the default list; a tier of 6 units at 2500 in another list.
    exec(QStringLiteral("insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM) values (903, 'MAYORISTA')"));
    precio(903, QStringLiteral("R003"), QStringLiteral("2500"), "6");
    formato(QStringLiteral("ROT"), 1, 500, 250,
            {{"CODIGO", 20, 0, 10},
             {"PRECIO LIBRA", 700, 0, 10},
             {"PRECIO", 700, 40, 10},
             {"TOTAL PRECIO1", 700, 80, 10},
             {"NOMBRE1", 20, 80, 10},
             {"TEXTO FIJO", 20, 120, 10},
             {"NOMBRE LISTA", 20, 160, 10}});
    Tfimprarticulo *w = abra(QStringLiteral("R003"));
    EXPECT_EQ(w->EdDesde->text(), QStringLiteral("R003"));
    EXPECT_EQ(w->EdHasta->text(), QStringLiteral("R003"));
    EXPECT_TRUE(fdm->articulo_buscado.isEmpty());
    digite(w->EdHasta, QStringLiteral("R004"));
    digite(w->EdTexto, QStringLiteral("OFERTA DE LA SEMANA"));
    QTest::keyClick(w->EdTexto, Qt::Key_F2);
    EXPECT_EQ(errors(), QStringList{});
    const print::Document &doc = w->impresor->documento();
    const QLocale l;
    const auto moneda = [&](const char *v) { return TImpresorFormato::formatee_numero(dec(v), 2, true, l); };
    const QStringList textos = doc.texts();
    EXPECT_TRUE(textos.contains(moneda("1500"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(moneda("3000")));
    EXPECT_TRUE(textos.contains(moneda("15000")));   // 6 x 2500
    EXPECT_TRUE(textos.contains(QStringLiteral("MAYORISTA")));
    EXPECT_EQ(textos.count(QStringLiteral("OFERTA DE LA SEMANA")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("PUBLICO")), 2);
    // R004 is not weighed: its "PRECIO LIBRA" prints nothing (only its price, 4000).
    EXPECT_TRUE(textos.contains(moneda("4000")));
    EXPECT_FALSE(textos.contains(moneda("2000")));
}

// Every bar code keyword draws a real symbol that reads back as the code: Code 39 of the item's
// code, Code 128 of the item's code and of the bar code registered for its main unit.
TEST_F(RotulosTest, BarCodesDecodeBackToTheirCodes)
{
    barras(QStringLiteral("R001"), QStringLiteral("7701234500017"));
    exec(QStringLiteral("update BARRAS_ARTICULO set COBA_UNIDAD = 'UND' where COBA_COD = '7701234500017'"));
    barras(QStringLiteral("R002"), QStringLiteral("ab-12/x"));
    exec(QStringLiteral("update BARRAS_ARTICULO set COBA_UNIDAD = 'UND' where COBA_COD = 'ab-12/x'"));
    formato(QStringLiteral("ROT"), 1, 500, 500,
            {{"CODIGO BARRAS", 60, 0, 14}, {"CODIGO BARRAS 128", 60, 120, 14}, {"BARRAS 128", 60, 240, 14}});
    Tfimprarticulo *w = abra();
    digite(w->EdDesde, QStringLiteral("R001"));
    digite(w->EdHasta, QStringLiteral("R002"));
    QTest::keyClick(w->EdHasta, Qt::Key_F2);
    EXPECT_EQ(errors(), QStringList{});
    const print::Document &doc = w->impresor->documento();
    // Bars, not text: no "*R001*" or "#R001#" was written.
    EXPECT_FALSE(doc.texts().contains(QStringLiteral("*R001*")));
    EXPECT_GT(doc.count(print::Element::Rect), 40);
    QSet<QString> leidos;
    for (const auto &[tipo, dato] : lea_barras(doc, 1))
        leidos.insert(tipo + u':' + dato);
    const QSet<QString> esperados = {QStringLiteral("CODE-39:R001"), QStringLiteral("CODE-128:R001"),
                                     QStringLiteral("CODE-128:7701234500017"), QStringLiteral("CODE-39:R002"),
                                     QStringLiteral("CODE-128:R002"), QStringLiteral("CODE-128:ab-12/x")};
    EXPECT_EQ(leidos, esperados) << QStringList(leidos.begin(), leidos.end()).join(u'|').toStdString();
}

// The symbols themselves: what libzint gives for both symbologies, and what cannot be encoded.
TEST(CodigosBarras, EncodeAndRefuse)
{
    const print::BarPattern c39 = print::encodeBarcode(print::Symbology::Code39, QStringLiteral("ABC-1"));
    ASSERT_TRUE(c39.isValid());
    // Start, five characters and stop, each 5 bars; 13 modules a character with its gap at 2:1... at least.
    EXPECT_EQ(c39.bars.size(), 7 * 5);
    const print::BarPattern c128 = print::encodeBarcode(print::Symbology::Code128, QStringLiteral("ab-12/x"));
    ASSERT_TRUE(c128.isValid());
    EXPECT_GT(c128.modules, 50);
    EXPECT_FALSE(print::encodeBarcode(print::Symbology::Code39, QStringLiteral("A_B")).isValid());
    EXPECT_FALSE(print::encodeBarcode(print::Symbology::Code128, QString()).isValid());
    EXPECT_FALSE(print::encodeBarcode(print::Symbology::Code128, QStringLiteral("€5")).isValid());
    // Nothing drawn for a value that cannot be encoded; the canvas's pen is left as it was.
    print::RecordingCanvas canvas;
    canvas.setPen(print::Pen{1.5});
    EXPECT_EQ(print::drawBarcode(canvas, 1, 1, print::Symbology::Code39, QStringLiteral("A_B"), 0.01, 0.3), 0);
    EXPECT_EQ(canvas.document().elements.size(), 0);
    EXPECT_GT(print::drawBarcode(canvas, 1, 1, print::Symbology::Code39, QStringLiteral("A1"), 0.01, 0.3), 0.3);
    EXPECT_EQ(canvas.pen(), print::Pen{1.5});
}

// The list of items is the print's own: written and read in one transaction, it is gone once the
// labels are read, so another clerk's print in between (another connection) never sees it.
TEST_F(RotulosTest, TheItemListIsPrivateToItsTransaction)
{
    const QList<TImpresorFormato::Fila> filas =
        Tfimprarticulo::filas_rotulos({QStringLiteral("R002"), QStringLiteral("R001")}, QStringLiteral("ROT"), 1, true, 0);
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas.at(0).value(QStringLiteral("ARTICULO")).toString(), QStringLiteral("R002"));   // in the order given
    EXPECT_EQ(filas.at(1).value(QStringLiteral("ARTICULO")).toString(), QStringLiteral("R001"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULOS_REPORTE")), 0);

    // Two transactions at once: each reads its own list.
    db::Transaction uno(fdm->Velquor);
    db::Statement a(uno, QStringLiteral("insert into ARTICULOS_REPORTE (ARRE_ORDEN, ARTI_COD) values (1, 'R001')"));
    a.execute();
    db::Transaction dos(admin);
    db::Statement b(dos, QStringLiteral("insert into ARTICULOS_REPORTE (ARRE_ORDEN, ARTI_COD) values (1, 'R009')"));
    b.execute();
    const auto lea = [](db::Transaction &tr) {
        QStringList codigos;
        db::Statement s(tr, QStringLiteral("select ARTICULO from IMPR_ARTICULO('ROT', 1, 'S', 0)"));
        s.execute();
        while (s.fetch())
            codigos << s.value(0).toString();
        return codigos;
    };
    EXPECT_EQ(lea(uno), QStringList{QStringLiteral("R001")});
    EXPECT_EQ(lea(dos), QStringList{QStringLiteral("R009")});
    uno.commit();
    dos.commit();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULOS_REPORTE")), 0);
}

// A range that finds no item prints no label (not the list of an earlier print), and the screen
// stays open; the narrowing pairs count when either box has text.
TEST_F(RotulosTest, EmptyRangesPrintNothing)
{
    formato(QStringLiteral("ROT"), 3, 500, 250, {{"CODIGO", 20, 10, 10}});
    Tfimprarticulo *w = abra();
    digite(w->EdDesde, QStringLiteral("X001"));
    digite(w->EdHasta, QStringLiteral("X999"));
    QTest::keyClick(w->EdHasta, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No hay artículos para imprimir rótulos con los datos indicados.")});
    EXPECT_TRUE(w->impresor->documento().elements.isEmpty());
    EXPECT_TRUE(w->isVisible());

    // "Familias:" with only its first box: from that family to an empty code, which finds nothing.
    Tfimprarticulo::Rango r;
    r.desde = QStringLiteral("R001");
    r.hasta = QStringLiteral("R012");
    EXPECT_EQ(Tfimprarticulo::articulos_rango(r).size(), 12);
    r.familia_desde = QStringLiteral("10");
    EXPECT_TRUE(Tfimprarticulo::articulos_rango(r).isEmpty());
    r.familia_hasta = QStringLiteral("10");
    EXPECT_EQ(Tfimprarticulo::articulos_rango(r).size(), 12);
    r.grupo_desde = QStringLiteral("002");
    r.grupo_hasta = QStringLiteral("009");
    EXPECT_TRUE(Tfimprarticulo::articulos_rango(r).isEmpty());
    // An empty "Hasta:" takes "Desde:"; a code with a quote is a value, never part of the statement.
    Tfimprarticulo::Rango solo;
    solo.desde = QStringLiteral("R004");
    EXPECT_EQ(Tfimprarticulo::articulos_rango(solo), QStringList{QStringLiteral("R004")});
    solo.desde = QStringLiteral("R' or '1'='1");
    EXPECT_TRUE(Tfimprarticulo::articulos_rango(solo).isEmpty());
    // Items without stock are left out unless asked for.
    exec(QStringLiteral("update ARTICULO set ARTI_EXIST = 'B' where ARTI_COD in ('R001', 'R002')"));
    movimiento(QStringLiteral("R002"), QStringLiteral("01"), "5");
    EXPECT_EQ(Tfimprarticulo::filas_rotulos({QStringLiteral("R001"), QStringLiteral("R002")}, QStringLiteral("ROT"), 1, false, 0).size(), 1);
    EXPECT_EQ(Tfimprarticulo::filas_rotulos({QStringLiteral("R001"), QStringLiteral("R002")}, QStringLiteral("ROT"), 1, true, 0).size(), 2);
}

// The range pairs offer their codes with their names: the families on F4, the groups of the family
// typed in "Familias:", the codes that start with what is typed; choosing one writes its code.
TEST_F(RotulosTest, TheRangeBoxesOfferTheirCodesWithNames)
{
    exec(QStringLiteral("update or insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('Q9', 'FAMILIA DE ROTULOS') matching (FAIN_COD)"));
    exec(QStringLiteral("update or insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('Q9', 'Q01', 'GRUPO DE ROTULOS') matching (FAIN_COD, GRIN_COD)"));
    Tfimprarticulo *w = abra();
    const auto entradas = [](QLineEdit *caja) {
        QStringList textos;
        auto *c = caja->findChild<QCompleter *>();
        if (!c || !c->popup()->isVisible())
            return textos;
        for (int i = 0; i < c->completionCount(); ++i) {
            c->setCurrentRow(i);
            textos << c->currentIndex().data().toString();
        }
        return textos;
    };
    w->EdFamiliaDesde->setFocus();
    QTest::keyClick(w->EdFamiliaDesde, Qt::Key_F4);
    const QStringList familias = entradas(w->EdFamiliaDesde);
    EXPECT_TRUE(familias.contains(QStringLiteral("Q9 - FAMILIA DE ROTULOS"))) << familias.join(u'|').toStdString();
    EXPECT_GT(familias.size(), 1);
    QTest::keyClick(w->EdFamiliaDesde->findChild<QCompleter *>()->popup(), Qt::Key_Escape);
    // Typing narrows to the codes that start with the text; Down and Enter choose.
    QTest::keyClicks(w->EdFamiliaDesde, QStringLiteral("q"));
    EXPECT_EQ(entradas(w->EdFamiliaDesde), QStringList{QStringLiteral("Q9 - FAMILIA DE ROTULOS")});
    QAbstractItemView *lista = w->EdFamiliaDesde->findChild<QCompleter *>()->popup();
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(w->EdFamiliaDesde->text(), QStringLiteral("Q9"));
    // The groups offered are those of that family.
    w->EdGrupoDesde->setFocus();
    QTest::keyClick(w->EdGrupoDesde, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(entradas(w->EdGrupoDesde), QStringList{QStringLiteral("Q01 - GRUPO DE ROTULOS")});
}

// Without a label layout for the prefix: the message, and the screen closes; a non-number in
// "Cantidad:" goes to the error handler and nothing prints.
TEST_F(RotulosTest, MissingLayoutAndBadNumbers)
{
    exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 36"));
    Tfimprarticulo *w = abra(QStringLiteral("R001"));
    EXPECT_TRUE(w->EdPrefijo->text().isEmpty());
    QTest::keyClick(w->EdDesde, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    EXPECT_FALSE(w->isVisible());

    formato(QStringLiteral("ROT"), 3, 500, 250, {{"CODIGO", 20, 10, 10}});
    dialogs.clear();
    w = abra(QStringLiteral("R001"));
    digite(w->EdCantidad, QStringLiteral("dos"));
    QTest::keyClick(w->EdCantidad, Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(w->impresor->documento().elements.isEmpty());
    // Esc leaves without printing.
    QTest::keyClick(w->EdCantidad, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// Opened for a document: the document's items print at once, the range is not used, and the
// screen closes.
TEST_F(RotulosTest, DocumentModePrintsAtOnce)
{
    formato(QStringLiteral("ROT"), 3, 500, 250, {{"CODIGO", 20, 10, 10}});
    fdmArt->rotulos_por_documento = true;
    fdmArt->articulos_rotulos = {QStringLiteral("R005"), QStringLiteral("R002"), QStringLiteral("R005")};
    fdmArt->documento_rotulos = QStringLiteral("77");
    Tfimprarticulo *w = abra(QStringLiteral("R009"));
    EXPECT_TRUE(w->por_documento());
    EXPECT_EQ(w->documento(), 77);
    EXPECT_TRUE(fdmArt->articulos_rotulos.isEmpty());
    EXPECT_TRUE(fdmArt->documento_rotulos.isEmpty());
    QTest::qWait(50);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->impresor->documento().texts(), (QStringList{QStringLiteral("R005"), QStringLiteral("R002"), QStringLiteral("R005")}));
    fdmArt->rotulos_por_documento = false;
}

// A document that names its price list (a price revision's labels): the labels carry that list's
// prices and name; without one, or with a list that is not there, the labels' own default list.
TEST_F(RotulosTest, DocumentLabelsCarryTheDocumentsList)
{
    formato(QStringLiteral("ROT"), 1, 500, 250, {{"CODIGO", 20, 0, 10}, {"PRECIO", 700, 0, 10}, {"NOMBRE LISTA", 20, 40, 10}});
    precio(901, QStringLiteral("R002"), QStringLiteral("2222"));
    const QLocale l;
    const auto moneda = [&](const char *v) { return TImpresorFormato::formatee_numero(dec(v), 2, true, l); };
    struct Caso {
        const char *lista, *precio, *nombre;
    };
    const Caso casos[] = {{"901", "2222", "MOSTRADOR"}, {"", "2000", "PUBLICO"}, {"999", "2000", "PUBLICO"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lista);
        fdmArt->rotulos_por_documento = true;
        fdmArt->articulos_rotulos = {QStringLiteral("R002")};
        fdmArt->documento_rotulos = QStringLiteral("12");
        fdmArt->lista_rotulos = QString::fromLatin1(c.lista);
        Tfimprarticulo *w = abra(QStringLiteral("R009"));
        EXPECT_EQ(w->lista(), QString::fromLatin1(c.lista).toInt());
        EXPECT_TRUE(fdmArt->lista_rotulos.isEmpty());
        QTest::qWait(50);
        const QStringList textos = w->impresor->documento().texts();
        EXPECT_TRUE(textos.contains(moneda(c.precio))) << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos.contains(QString::fromLatin1(c.nombre))) << textos.join(u'|').toStdString();
        fdmArt->rotulos_por_documento = false;
    }
    // A range print never takes a list handed for a document.
    fdmArt->lista_rotulos = QStringLiteral("901");
    Tfimprarticulo *w = abra(QStringLiteral("R002"));
    EXPECT_EQ(w->lista(), 0);
}

// The demo's label layout is offered first and prints a demo item's label with its price and a
// bar code that reads back as its code.
TEST_F(RotulosTest, TheDemoLayoutPrintsLabels)
{
    Tfimprarticulo *w = abra(QStringLiteral("100108"));
    EXPECT_EQ(w->EdPrefijo->text(), QStringLiteral("ROT"));
    digite(w->EdCantidad, QStringLiteral("3"));
    QTest::keyClick(w->EdCantidad, Qt::Key_F2);
    EXPECT_EQ(errors(), QStringList{});
    EXPECT_EQ(infos(), QStringList{});
    const print::Document &doc = w->impresor->documento();
    EXPECT_EQ(doc.texts().count(QStringLiteral("100108")), 3);
    EXPECT_EQ(w->impresor->posiciones().size(), 3);
    EXPECT_EQ(w->impresor->posiciones().at(2).x, 1000);
    // zbar tells a symbol read several times once; three labels, three symbols' bars and a box each.
    const auto leidos = lea_barras(doc, 1);
    ASSERT_FALSE(leidos.isEmpty());
    for (const auto &[tipo, dato] : leidos)
        EXPECT_EQ(tipo + u':' + dato, QStringLiteral("CODE-128:100108"));
    EXPECT_GE(doc.count(print::Element::Rect), 3 * (1 + 10));
}

// The item search's F11 opens the label print on its current item, in range mode.
TEST_F(RotulosTest, TheItemSearchOpensTheLabelPrint)
{
    ASSERT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfimprarticulo")));
    fdmArt->rotulos_por_documento = true;
    fdmArt->documento_rotulos = QStringLiteral("5");
    auto *b = ui::ScreenBase::create<TFBuscarti>();
    std::unique_ptr<TFBuscarti> busqueda(b);
    b->show();
    activate(b);
    digite(b->EdBuscar, QStringLiteral("rotulo 7"), false);
    b->CbTodas->setChecked(true);
    b->busque();
    QApplication::processEvents();
    ASSERT_EQ(b->codigo_actual(), QStringLiteral("R007"));
    b->functionKey(Qt::Key_F11);
    QApplication::processEvents();
    QPointer<Tfimprarticulo> abierta = qobject_cast<Tfimprarticulo *>(QApplication::activeModalWidget());
    ASSERT_TRUE(abierta);
    EXPECT_FALSE(abierta->por_documento());
    EXPECT_EQ(abierta->EdDesde->text(), QStringLiteral("R007"));
    EXPECT_EQ(abierta->EdHasta->text(), QStringLiteral("R007"));
    QTest::keyClick(abierta->EdDesde, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(abierta.isNull() || !abierta->isVisible());
    EXPECT_FALSE(fdmArt->rotulos_por_documento);
}

}  // namespace rotulos
