// The inventory order's print: IMPR_ORDENINV's rows (the order's values as stored, both warehouses, the
// document's totals from its lines), the print screen as its openers open it (id in the order's slot),
// what it draws on the user's layout (every keyword, the two wrapped notes, the line number's keyword,
// number and money formats, the annulled picture), the missing layout, and the layout editor's preview
// of an order on the demo's layout.

#include "orden_fixture.h"

#include "platform/print/canvas.h"
#include "platform/print/document.h"
#include "shell/impresorformato.h"
#include "stock/dminv.h"
#include "stock/imprordeninv.h"
#include "support/vista_previa_formato.h"

#include <QByteArray>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using orden_fixture::OrdenTest;

// Letter paper: 0.0057 inch across and 0.0055 down per grid unit.
constexpr double kOcEx = 0.0057, kOcEy = 0.0055;
constexpr double kOcEps = 1e-6;

const QString kOcPref = QStringLiteral("OC");
const QString kOcNotas = QStringLiteral(
    "Entregar en la puerta de carga del costado norte antes de las diez de la mañana, con la remisión firmada por "
    "el jefe de bodega y las cajas marcadas con el número de la orden; lo que llegue sin marcar se devuelve.");

// A workstation whose currency has a symbol ("$"), restored afterwards.
struct OcRegional {
    QLocale antes;
    OcRegional() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~OcRegional() { QLocale::setDefault(antes); }
};

QString oc_num(const char *texto, bool moneda, int decimales = 2)
{
    return TImpresorFormato::formatee_numero(dec(texto), decimales, moneda, QLocale());
}

// The texts drawn at grid point x (their left edge, or a number's right edge), top to bottom.
QList<print::Element> oc_textos_en_x(const print::Document &doc, int x, int pagina = 1)
{
    QList<print::Element> out;
    for (const print::Element &e : doc.onPage(pagina))
        if (e.kind == print::Element::Text && std::abs(e.x - x * kOcEx) < kOcEps)
            out << e;
    std::sort(out.begin(), out.end(), [](const print::Element &a, const print::Element &b) { return a.y < b.y; });
    return out;
}

// The text drawn at grid point (x, y).
QString oc_texto_en(const print::Document &doc, int x, int y, int pagina = 1)
{
    for (const print::Element &e : oc_textos_en_x(doc, x, pagina))
        if (std::abs(e.y - y * kOcEy) < kOcEps)
            return e.text;
    return {};
}

class OcImpresion : public OrdenTest {
protected:
    struct OcItem {
        const char *dato;
        int x, y;
        int lon = 30;
        const char *repite = "N";
        const char *formato = "";
        int ini = 1;
        const char *liquida = "N";
    };

    // A layout of type 18 for `pref` on letter paper, `nroitems` rows a page 30 units apart, and its items.
    void layout(const QString &pref, const QList<OcItem> &items, int nroitems = 20)
    {
        exec(QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, "
                            "FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) values (18, ?, '', ?, 'S', 30, 'Arial', 10, 8.5, 11)"),
             {pref, nroitems});
        int n = 0;
        for (const OcItem &i : items)
            exec(QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, "
                                "DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA) "
                                "values (18, ?, ?, ?, 'S', ?, ?, ?, ?, ?, ?, ?, 'N', 1)"),
                 {pref, ++n, QString::fromUtf8(i.dato), i.x, i.y, i.ini, i.lon, QString::fromLatin1(i.formato),
                  QString::fromLatin1(i.repite), QString::fromLatin1(i.liquida)});
    }

    // Order `id` of prefix OC (number `id`) from warehouse 01 to 02: line 1, 3 ZO1 at 1000 with 19 % VAT (570) and a
    // 10 % discount noted, total 3570, its notes long; line 2, 2 CAJ of ZO2 at 6000 without VAT, total
    // 12000, lot L-9 from warehouse 02.
    void orden_impresa(int id = 81, const char *anulado = "N")
    {
        const QByteArray numero = QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')).toLatin1();
        orden({.id = id, .prefijo = "OC", .numero = numero.constData(), .origen = "01", .destino = "02", .anulado = anulado,
               .tercero = "SURTIDORA DEL NORTE"},
              {{"ZO1", "3", "1", "01", "UND", "1000"}, {"ZO2", "2", "12", "02", "CAJ", "6000"}});
        exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_REFER = 'REQ-77', ORIN_OBS = ? where ORIN_ID = ?"), {kOcNotas, id});
        exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_IVAPORC = 19, ORID_IVAMONTO = 570, ORID_TOTAL = 3570, "
                            "ORID_DTOPORC = 10, ORID_DTOMONTO = 300, ORID_CONSUMO = 15, ORID_DESC = 'SILLA PARA LA SALA', "
                            "ORID_OBS = 'Tapizado en cuero negro, sin brazos, con ruedas de goma para el piso de madera' "
                            "where ORIN_ID = ? and ORID_ITEM = 1"),
             {id});
        exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_TOTAL = 12000, ORID_LOTE = 'L-9' where ORIN_ID = ? and ORID_ITEM = 2"),
             {id});
    }

    // The print screen on order `id`, as its openers make it.
    std::unique_ptr<Tfimprordeninv> pantalla(int id)
    {
        inv.id_orden_inventario = QString::number(id);
        return std::make_unique<Tfimprordeninv>();
    }

    // What the screen draws on the layout of `pref`, on letter paper.
    static print::Document dibuje(Tfimprordeninv &p, const QString &pref = kOcPref)
    {
        EXPECT_TRUE(p.impresor->cargue_formato(pref));
        print::RecordingCanvas canvas(print::PageSize::letter());
        p.impresor->dibuje(canvas);
        return canvas.takeDocument();
    }

    QString nombre_bodega(const char *codigo)
    {
        return value(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = ?"), {QString::fromLatin1(codigo)}).toString();
    }
};

// The rows of the print procedure: the order's values on every row, both warehouses, the totals from the
// lines; an order without lines gives one row; an id that is no registered order none.
TEST_F(OcImpresion, ThePrintProcedureAnswersEveryLineWithBothWarehousesAndTheTotals)
{
    orden_impresa();
    const QList<db::Row> filas = admin.select(QStringLiteral("select * from IMPR_ORDENINV(81)"));
    ASSERT_EQ(filas.size(), 2);
    for (const char *c : {"PREF", "NUMERO", "FECHA", "FECLLEGA", "CONCEPTO", "REFER", "NOMTERCERO", "CODBODEGA", "NOMBODEGA",
                          "CODBODDES", "NOMBODDES", "TOTALDOC", "IVADOC", "TOTALMASIVADOC", "OBS", "ITEM", "ARTICULO", "CODBAR",
                          "ARTIDES", "CANT", "UNIDAD", "BODITEM", "LOTE", "COSTO", "DTOPORC", "DTOMONTO", "IVAPORC", "IVAMONTO",
                          "CONSUMO", "TOTAL", "OBSITEM"})
        EXPECT_TRUE(filas[0].contains(QString::fromLatin1(c))) << c;
    const QString origen = nombre_bodega("01"), destino = nombre_bodega("02");
    ASSERT_FALSE(origen.isEmpty());
    ASSERT_NE(origen, destino);
    for (const db::Row &f : filas) {
        EXPECT_EQ(f.text(QStringLiteral("PREF")).trimmed() + f.text(QStringLiteral("NUMERO")), QStringLiteral("OC000081"));
        EXPECT_EQ(f.value(QStringLiteral("FECHA")).toDate(), db::Clock::today());
        EXPECT_EQ(f.value(QStringLiteral("FECLLEGA")).toDate(), db::Clock::today().addDays(30));
        EXPECT_EQ(f.text(QStringLiteral("CODBODEGA")), QStringLiteral("01"));
        EXPECT_EQ(f.text(QStringLiteral("NOMBODEGA")), origen);
        EXPECT_EQ(f.text(QStringLiteral("CODBODDES")), QStringLiteral("02"));
        EXPECT_EQ(f.text(QStringLiteral("NOMBODDES")), destino);
        EXPECT_EQ(f.text(QStringLiteral("NOMTERCERO")), QStringLiteral("SURTIDORA DEL NORTE"));
        EXPECT_EQ(f.text(QStringLiteral("REFER")), QStringLiteral("REQ-77"));
        EXPECT_EQ(f.text(QStringLiteral("OBS")), kOcNotas);
        // Before VAT 3000 + 12000, VAT 570, with VAT the lines' totals.
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("TOTALDOC"))), dec("15000"));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("IVADOC"))), dec("570"));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("TOTALMASIVADOC"))), dec("15570"));
    }
    EXPECT_EQ(filas[0].value(QStringLiteral("ITEM")).toInt(), 1);
    EXPECT_EQ(filas[0].text(QStringLiteral("ARTIDES")), QStringLiteral("SILLA PARA LA SALA"));
    EXPECT_EQ(db::toDecimalOrZero(filas[0].value(QStringLiteral("DTOMONTO"))), dec("300"));
    EXPECT_EQ(filas[1].text(QStringLiteral("ARTICULO")), QStringLiteral("ZO2"));
    EXPECT_EQ(filas[1].text(QStringLiteral("ARTIDES")), QStringLiteral("TORNILLO POR CAJA"));
    EXPECT_EQ(filas[1].text(QStringLiteral("UNIDAD")), QStringLiteral("CAJ"));
    EXPECT_EQ(filas[1].text(QStringLiteral("BODITEM")), QStringLiteral("02"));
    EXPECT_EQ(filas[1].text(QStringLiteral("LOTE")), QStringLiteral("L-9"));
    EXPECT_EQ(db::toDecimalOrZero(filas[1].value(QStringLiteral("CANT"))), dec("2"));

    // A header without lines: one row, amounts zero; a draft or an unknown id: none.
    orden({.id = 82, .prefijo = "OC", .numero = "000082"}, {});
    const QList<db::Row> sola = admin.select(QStringLiteral("select NUMERO, ITEM, TOTALDOC from IMPR_ORDENINV(82)"));
    ASSERT_EQ(sola.size(), 1);
    EXPECT_TRUE(sola[0].value(1).isNull());
    EXPECT_EQ(db::toDecimalOrZero(sola[0].value(2)), dec("0"));
    orden({.id = 0, .prefijo = "OC", .numero = "000083"}, {{"ZO1", "1"}});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from IMPR_ORDENINV(0)")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from IMPR_ORDENINV(999)")), 0);
}

// The screen takes the order from its slot (and clears it), its annulled flag and its title.
TEST_F(OcImpresion, TheScreenTakesTheOrderFromItsSlotWithItsTitle)
{
    orden_impresa(81);
    orden_impresa(84, "S");
    EXPECT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfimprordeninv")));
    {
        auto p = pantalla(81);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Imprime orden de inventario"));
        EXPECT_EQ(p->size(), QSize(389, 140));
        EXPECT_EQ(p->LbTexto->text(), QStringLiteral("Prepare la impresora y presione Imprimir para generar la orden de inventario"));
        EXPECT_EQ(p->id_documento, QStringLiteral("81"));
        EXPECT_TRUE(inv.id_orden_inventario.isEmpty());
        EXPECT_FALSE(p->anulado());
        EXPECT_EQ(p->impresor->titulo, QStringLiteral("Orden Inventario  No. OC000081"));
        EXPECT_EQ(p->impresor->filas().size(), 2);
    }
    auto anulada = pantalla(84);
    EXPECT_TRUE(anulada->anulado());
}

// Every keyword of the order's vocabulary prints its value at its place; "ITEM" without the trailing
// blank prints nothing, "ITEM " the line number; the document's totals print as plain numbers and the
// line amounts as money.
TEST_F(OcImpresion, EveryKeywordPrintsItsValueInItsFormat)
{
    OcRegional regional;
    orden_impresa();
    layout(kOcPref, {{"PREFIJO", 100, 100, 4},
                   {"NUMERO", 200, 100, 10},
                   {"FECHA", 400, 100, 10},
                   {"FECHA LLEGADA", 600, 100, 10},
                   {"CONCEPTO", 100, 150, 60},
                   {"REFERENCIA", 800, 150, 20},
                   {"TERCERO", 100, 200, 60},
                   {"COD BODEGA", 100, 250, 2},
                   {"BODEGA", 200, 250, 40},
                   {"COD BODEGA DESTINO", 700, 250, 2},
                   {"BODEGA DESTINO", 800, 250, 40},
                   {"FECHA REGISTRO", 100, 300, 10},
                   {"USUARIO REGISTRO", 300, 300, 10},
                   {"TOTAL DOCUMENTO", 1400, 1700, 0, "N", "2"},
                   {"IVA TOTAL", 1400, 1750, 0, "N", "2"},
                   {"TOTAL MAS IVA", 1400, 1800, 0, "N", "2"},
                   {"ITEM", 50, 500, 3, "S"},
                   {"ITEM ", 80, 500, 3, "S"},
                   {"ARTICULO", 120, 500, 15, "S"},
                   {"COD_ARTICULO", 250, 500, 15, "S"},
                   {"DESCRIPCION COMP", 380, 500, 20, "S"},
                   {"UNIDAD", 630, 500, 8, "S"},
                   {"BODEGA ITEM", 700, 500, 2, "S"},
                   {"LOTE", 750, 500, 10, "S"},
                   {"CANTIDAD", 900, 500, 0, "S", "2"},
                   {"COSTO", 1000, 500, 0, "S", "2"},
                   {"DESCUENTO PORC", 1060, 500, 0, "S", "2"},
                   {"DESCUENTO MONTO", 1140, 500, 0, "S", "2"},
                   {"IVA PORC", 1200, 500, 0, "S", "0"},
                   {"IVA MONTO", 1280, 500, 0, "S", "2"},
                   {"CONSUMO", 1340, 500, 0, "S", "2"},
                   {"TOTAL", 1450, 500, 0, "S", "2"}});
    auto p = pantalla(81);
    const print::Document doc = dibuje(*p);
    const QString hoy = db::Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    const struct {
        int x, y;
        QString texto;
    } esperados[] = {
        {100, 100, QStringLiteral("OC")},
        {200, 100, QStringLiteral("000081")},
        {400, 100, hoy},
        {600, 100, db::Clock::today().addDays(30).toString(QStringLiteral("yyyy/MM/dd"))},
        {100, 150, QStringLiteral("Orden de prueba")},
        {800, 150, QStringLiteral("REQ-77")},
        {100, 200, QStringLiteral("SURTIDORA DEL NORTE")},
        {100, 250, QStringLiteral("01")},
        {200, 250, nombre_bodega("01")},
        {700, 250, QStringLiteral("02")},
        {800, 250, nombre_bodega("02")},
        // Plain numbers: no currency symbol.
        {1400, 1700, oc_num("15000", false)},
        {1400, 1750, oc_num("570", false)},
        {1400, 1800, oc_num("15570", false)},
        // The lines: "ITEM " prints the number.
        {80, 500, QStringLiteral("1")},
        {80, 530, QStringLiteral("2")},
        {120, 500, QStringLiteral("ZO1")},
        {250, 530, QStringLiteral("ZO2")},
        {380, 500, QStringLiteral("SILLA PARA LA SALA")},
        {630, 530, QStringLiteral("CAJ")},
        {700, 530, QStringLiteral("02")},
        {750, 530, QStringLiteral("L-9")},
        {900, 500, oc_num("3", false)},
        {1060, 500, oc_num("10", false)},
        {1200, 500, oc_num("19", false, 0)},
        // Money: the line amounts.
        {1000, 500, oc_num("1000", true)},
        {1000, 530, oc_num("6000", true)},
        {1140, 500, oc_num("300", true)},
        {1280, 500, oc_num("570", true)},
        {1340, 500, oc_num("15", true)},
        {1450, 500, oc_num("3570", true)},
        {1450, 530, oc_num("12000", true)},
    };
    for (const auto &e : esperados)
        EXPECT_EQ(oc_texto_en(doc, e.x, e.y), e.texto) << e.x << "," << e.y << "\n" << doc.texts().join(u'|').toStdString();
    ASSERT_TRUE(oc_num("1000", true).contains(u'$'));
    EXPECT_FALSE(oc_texto_en(doc, 1400, 1700).contains(u'$'));
    // "ITEM" without the blank is no keyword of the order.
    EXPECT_TRUE(oc_textos_en_x(doc, 50).isEmpty());
    // The registration's date and user, from the audit.
    EXPECT_FALSE(oc_texto_en(doc, 100, 300).isEmpty());
    EXPECT_FALSE(oc_texto_en(doc, 300, 300).isEmpty());
    EXPECT_EQ(doc.pageCount, 1);
    EXPECT_EQ(doc.count(print::Element::Image), 0);
}

// The order's observations with DAFO_LONG 40 wrap in a column 400 units wide from the item's X and every
// line prints, one report line under the other; a line's notes wrap in their own column below their
// line, and the next line follows the last of them; an empty note prints nothing.
TEST_F(OcImpresion, TheNotesWrapInTheirColumnAndPrintEveryLine)
{
    orden_impresa();
    orden({.id = 85, .prefijo = "OC", .numero = "000085"}, {{"ZO1", "1"}});
    layout(kOcPref, {{"OBSERVACIONES", 100, 1500, 40, "N", "", 5},
                   {"ARTICULO", 100, 500, 15, "S"},
                   {"OBS ITEM", 400, 500, 20, "S"}});
    auto p = pantalla(81);
    const print::Document doc = dibuje(*p);

    // The observations: several lines, none wider than 400 units, every word in its order (DAFO_INI does
    // not apply), from the item's place downwards at one line's height.
    const QList<print::Element> obs = oc_textos_en_x(doc, 100);
    QList<print::Element> notas;
    for (const print::Element &e : obs)
        if (e.y >= 1500 * kOcEy - kOcEps)
            notas << e;
    ASSERT_GE(notas.size(), 3) << doc.texts().join(u'|').toStdString();
    QStringList palabras;
    for (int i = 0; i < notas.size(); ++i) {
        SCOPED_TRACE(notas[i].text.toStdString());
        EXPECT_LE(print::textWidth(notas[i].font, notas[i].text), 400 * kOcEx + kOcEps);
        EXPECT_NEAR(notas[i].y, 1500 * kOcEy + i * print::lineHeight(notas[i].font), kOcEps);
        palabras << notas[i].text.split(u' ', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(palabras, kOcNotas.split(u' ', Qt::SkipEmptyParts));

    // The first line's notes: in their column from the row under the line, each line within 200 units;
    // the second line comes after the last of them.
    const QList<print::Element> item = oc_textos_en_x(doc, 400);
    ASSERT_GE(item.size(), 2);
    QStringList de_la_linea;
    for (int i = 0; i < item.size(); ++i) {
        EXPECT_LE(print::textWidth(item[i].font, item[i].text), 200 * kOcEx + kOcEps) << item[i].text.toStdString();
        EXPECT_NEAR(item[i].y, (500 + 30 * (i + 1)) * kOcEy, kOcEps) << item[i].text.toStdString();
        de_la_linea << item[i].text.split(u' ', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(de_la_linea.join(u' '), QStringLiteral("Tapizado en cuero negro, sin brazos, con ruedas de goma para el piso de madera"));
    const int filas_nota = int(item.size());
    EXPECT_EQ(oc_texto_en(doc, 100, 500), QStringLiteral("ZO1"));
    EXPECT_EQ(oc_texto_en(doc, 100, 500 + 30 * (filas_nota + 1)), QStringLiteral("ZO2"));

    // An order without notes: nothing at either note's place.
    auto sin = pantalla(85);
    const print::Document vacio = dibuje(*sin);
    EXPECT_TRUE(oc_textos_en_x(vacio, 400).isEmpty());
    for (const print::Element &e : oc_textos_en_x(vacio, 100))
        EXPECT_LT(e.y, 1500 * kOcEy - kOcEps) << e.text.toStdString();
}

// An annulled order prints the annulled picture over the page, down to the lowest printed item; one in
// effect does not.
TEST_F(OcImpresion, AnAnnulledOrderPrintsTheAnnulledPicture)
{
    orden_impresa(81);
    orden_impresa(86, "S");
    layout(kOcPref, {{"NUMERO", 200, 100, 10}, {"ARTICULO", 100, 500, 15, "S"}, {"TERCERO", 100, 1200, 40}});
    auto vigente = pantalla(81);
    EXPECT_EQ(dibuje(*vigente).count(print::Element::Image), 0);
    auto anulada = pantalla(86);
    const print::Document doc = dibuje(*anulada);
    ASSERT_EQ(doc.count(print::Element::Image, 1), 1);
    for (const print::Element &e : doc.onPage(1))
        if (e.kind == print::Element::Image) {
            EXPECT_NEAR(e.height, 1200 * kOcEy - 1, 1e-3);
            EXPECT_NEAR(e.width, 1500 * kOcEx - 1, 1e-3);
        }
    EXPECT_TRUE(doc.findText(QStringLiteral("ZO1")).has_value());
}

// F2 with no layout for the order's prefix (another prefix of type 18 has one): the message, nothing
// printed, and the screen closes.
TEST_F(OcImpresion, WithoutALayoutForItsPrefixNothingPrints)
{
    orden_impresa();
    layout(QStringLiteral("ZZ"), {{"NUMERO", 200, 100, 10}});
    inv.id_orden_inventario = QStringLiteral("81");
    QPointer<Tfimprordeninv> w = qobject_cast<Tfimprordeninv *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprordeninv")));
    ASSERT_FALSE(w.isNull());
    w->show();
    ASSERT_TRUE(activate(w));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QTest::qWait(0);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->impreso());
    EXPECT_FALSE(w->isVisible());
    delete w;
}

// The layout editor's "F8: Vista previa" of an order layout, in the program, on the demo's layout.
class OcVistaPrevia : public VistaPreviaFormatoTest {
protected:
    void orden(int id, const char *pref, const char *numero)
    {
        exec("insert into ORDENES_INVENTARIO (ORIN_ID, TIDO_COD, PREF_PRE, ORIN_NUMERO, ORIN_FECHA, ORIN_FECLLEGA, BODE_COD, "
             "ORIN_BODDES, ORIN_NOMTERC, ORIN_CONC, ORIN_USUARIO) values (?, 18, ?, ?, '2026-12-10', '2027-01-09', '01', '02', "
             "'SURTIDORA DEL NORTE', 'ORDEN DE MUESTRA', 'ADMIN')",
             {id, QString::fromLatin1(pref), QString::fromLatin1(numero)});
        exec("insert into ORDENINVENTARIO_DETALLE (ORIN_ID, ORID_ITEM, ARTI_COD, BODE_COD, ORID_CANT, ORID_UNIDAD, ORID_FACTOR, "
             "ORIN_COSTO, ORID_TOTAL) values (?, 1, '100101', '01', 8, 'UND', 1, 1000, 8000)",
             {id});
    }
};

TEST_F(OcVistaPrevia, F8PrintsTheLatestOrderOfThePrefix)
{
    pruebe_vista_previa<Tfimprordeninv>({18, QStringLiteral("0000"), "delete from ORDENES_INVENTARIO where PREF_PRE = '0000'",
                                         QStringLiteral("Debe registrar antes al menos una orden."),
                                         [this](int id, const char *p, const char *n) { orden(id, p, n); },
                                         []() -> QString & { return fdmInv->id_orden_inventario; }, QSize(389, 140),
                                         {QStringLiteral("ORDEN DE INVENTARIO"), QStringLiteral("ORDEN DE MUESTRA"),
                                          QStringLiteral("SURTIDORA DEL NORTE"), QStringLiteral("100101")}});
}

}  // namespace
