// The production order print: IMPR_PRODUCCION's rows (the order's stored values, the set-up hours and
// days, the total of its lines), the print screen opened as its openers open it (id in the order's
// slot), what it draws on the user's layout (every keyword, pages of lines with "PASAN" at the foot of
// a full page, zero amounts left blank, the annulled stamp), the second copy on the second printer,
// the screen that waits for further copies, and the demo's layout.

#include "produccion/prn_fixture.h"

#include "shell/dm.h"

#include "platform/db/numberformat.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <cmath>

namespace prn {

constexpr double kPrnEps = 1e-9;
// Letter paper: 0.0057 inch across and 0.0055 down per grid unit.
constexpr double kPrnEx = 0.0057, kPrnEy = 0.0055;

QString prn_num(const char *texto, int decimales = 2, bool moneda = false)
{
    return TImpresorFormato::formatee_numero(dec(texto), decimales, moneda, QLocale());
}

// The text drawn with its left (or, for a number, right) edge at grid point (x, y) of a page.
QString prn_texto_en(const print::Document &doc, int x, int y, int pagina = 1)
{
    for (const print::Element &e : doc.onPage(pagina))
        if (e.kind == print::Element::Text && std::abs(e.y - y * kPrnEy) < kPrnEps &&
            (std::abs(e.x - x * kPrnEx) < kPrnEps || std::abs(e.x + e.width - x * kPrnEx) < 1e-6))
            return e.text;
    return {};
}

// A workstation whose currency has a symbol ("$") and whose day names are English, restored afterwards.
struct PrnRegional {
    QLocale antes;
    PrnRegional() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~PrnRegional() { QLocale::setDefault(antes); }
};

using PrnImpresion = PrnTest;

// The three lines most tests print: 2 of 100101 at 8000 typed by bar code (16000, 1.5 kg), 3 of 100103
// at 5000 from warehouse 02 with lot L-3 (15000), and 4 of 100104 at nothing (no cost yet, no weight).
const QList<Material> &prn_tres()
{
    static const QList<Material> m = {
        {"100101", "2", "8000", "16000", "1.5", "01", nullptr, "7702001000014", nullptr, "19", "3040"},
        {"100103", "3", "5000", "15000", "0", "02", "L-3", nullptr, "DETERGENTE LIMON A GRANEL"},
        {"100104", "4", "0", "0"},
    };
    return m;
}

TEST_F(PrnImpresion, ThePrintProcedureAnswersTheOrderAndEveryLiveLine)
{
    QList<Material> lineas = prn_tres();
    Material anulada{"100106", "9", "1000", "9000"};
    anulada.anulado = "S";
    lineas.insert(1, anulada);
    Orden o;
    o.obs = "Pedido urgente";
    orden(9501, QStringLiteral("OPR"), QStringLiteral("009501"), lineas, o, {90, 30});
    const QList<db::Row> filas = dm.Velquor.select(QStringLiteral("select * from IMPR_PRODUCCION(?)"), {9501});
    ASSERT_EQ(filas.size(), 3);
    for (const char *c : {"PREF", "NUMERO", "FECHA", "FECHAENT", "FECMONTAJE", "CLIENTE", "NOMCLIENTE", "CODBODEGA",
                          "NOMBODEGA", "PRODARTI", "PRODDES", "PRODCANT", "PRODUNIDAD", "PRODLOTE", "CICLO", "HORAS", "DIAS",
                          "PESOTOTAL", "TOTENSAMBLE", "OBS", "ITEM", "ARTICULO", "CODBAR", "ARTIDES", "CANT", "UNIDAD",
                          "BODITEM", "LOTE", "COSTO", "IVAPORC", "IVAMONTO", "TOTAL", "PESO", "PRODCODBAR", "MAQUINA",
                          "PRIORIDAD", "ESTADO"})
        EXPECT_TRUE(filas[0].contains(QString::fromLatin1(c))) << c;
    const QString cliente = dm.Velquor.selectValue(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = ?"), {nit}).toString();
    const QString bodega = dm.Velquor.selectValue(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = '01'")).toString();
    for (const db::Row &f : filas) {
        EXPECT_EQ(f.text(QStringLiteral("PREF")), QStringLiteral("OPR"));
        EXPECT_EQ(f.text(QStringLiteral("NUMERO")), QStringLiteral("009501"));
        EXPECT_EQ(f.value(QStringLiteral("FECHAENT")).toDate(), QDate(2026, 12, 20));
        EXPECT_EQ(f.value(QStringLiteral("FECMONTAJE")).toDate(), QDate(2026, 12, 15));
        EXPECT_EQ(f.text(QStringLiteral("CLIENTE")), nit);
        // No name typed on the order: the customer's.
        EXPECT_EQ(f.text(QStringLiteral("NOMCLIENTE")), cliente);
        EXPECT_EQ(f.text(QStringLiteral("CODBODEGA")), QStringLiteral("01"));
        EXPECT_EQ(f.text(QStringLiteral("NOMBODEGA")), bodega);
        EXPECT_EQ(f.text(QStringLiteral("PRODARTI")), QStringLiteral("100105"));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("PRODCANT"))), dec("10"));
        EXPECT_EQ(f.value(QStringLiteral("CICLO")).toInt(), 3);
        // 120 minutes of set-up: 2 hours, a quarter of an 8-hour working day.
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("HORAS"))), dec("2"));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("DIAS"))), dec("0.25"));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("PESOTOTAL"))), dec("25"));
        // The annulled line's 9000 is not the order's.
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("TOTENSAMBLE"))), dec("31000"));
        EXPECT_EQ(f.text(QStringLiteral("OBS")), QStringLiteral("Pedido urgente"));
        EXPECT_EQ(f.text(QStringLiteral("ESTADO")), QStringLiteral("A"));
    }
    // The lines in line order, the annulled one left out.
    EXPECT_EQ(filas[0].value(QStringLiteral("ITEM")).toInt(), 1);
    EXPECT_EQ(filas[1].value(QStringLiteral("ITEM")).toInt(), 3);
    EXPECT_EQ(filas[2].value(QStringLiteral("ITEM")).toInt(), 4);
    EXPECT_EQ(filas[0].text(QStringLiteral("CODBAR")), QStringLiteral("7702001000014"));
    EXPECT_EQ(filas[1].text(QStringLiteral("ARTIDES")), QStringLiteral("DETERGENTE LIMON A GRANEL"));
    EXPECT_EQ(filas[1].text(QStringLiteral("BODITEM")), QStringLiteral("02"));
    EXPECT_EQ(filas[1].text(QStringLiteral("LOTE")), QStringLiteral("L-3"));
    EXPECT_EQ(db::toDecimalOrZero(filas[0].value(QStringLiteral("IVAMONTO"))), dec("3040"));

    // An order without lines: one row, its line columns empty; no set-up: no hours.
    orden(9502, QStringLiteral("OPR"), QStringLiteral("009502"), {});
    const QList<db::Row> vacia = dm.Velquor.select(QStringLiteral("select * from IMPR_PRODUCCION(?)"), {9502});
    ASSERT_EQ(vacia.size(), 1);
    EXPECT_TRUE(vacia[0].value(QStringLiteral("ITEM")).isNull());
    EXPECT_TRUE(vacia[0].value(QStringLiteral("ARTICULO")).isNull());
    EXPECT_EQ(db::toDecimalOrZero(vacia[0].value(QStringLiteral("TOTENSAMBLE"))), dec("0"));
    EXPECT_EQ(db::toDecimalOrZero(vacia[0].value(QStringLiteral("HORAS"))), dec("0"));

    // A draft and an id that is no order: nothing.
    orden(-7, QStringLiteral("OPR"), QStringLiteral("000999"), prn_tres());
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_PRODUCCION(?)"), {-7}).isEmpty());
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_PRODUCCION(?)"), {987654}).isEmpty());
}

TEST_F(PrnImpresion, TheScreenTakesTheIdFromTheOrdersSlot)
{
    orden(9510, QStringLiteral("OPR"), QStringLiteral("009510"), prn_tres());
    fdmInv->id_orden_produccion = QStringLiteral("9510");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprproduccion")));
    auto *p = qobject_cast<Tfimprproduccion *>(w.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Imprimir orden de producción"));
    EXPECT_EQ(p->size(), QSize(340, 140));
    EXPECT_EQ(p->LbTexto->text(), QStringLiteral("Prepare la impresora y presione Imprimir para generar la orden"));
    EXPECT_EQ(p->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_EQ(p->BtSalir->text(), QStringLiteral("ESC: Salir"));
    EXPECT_EQ(p->id_documento, QStringLiteral("9510"));
    EXPECT_TRUE(fdmInv->id_orden_produccion.isEmpty());
    EXPECT_FALSE(p->anulado());
    EXPECT_EQ(p->impresor->titulo, QStringLiteral("Orden producción No. OPR009510"));
    EXPECT_EQ(p->impresor->tipo_documento, 19);
}

// Every keyword of the order at a place of its own: the header, the totals, one line.
TEST_F(PrnImpresion, EveryKeywordOfTheOrder)
{
    PrnRegional regional;
    Orden o;
    o.obs = "Pedido urgente\r\npara la feria";
    orden(9520, QStringLiteral("OPR"), QStringLiteral("009520"), prn_tres(), o, {90, 30});
    dm.Velquor.execute(QStringLiteral("update ARTICULO set ARTI_DESCORTA = 'JABON' where ARTI_COD = '100101'"));
    dm.Velquor.execute(QStringLiteral("update ARTICULO set ARTI_DESCORTA = null where ARTI_COD = '100103'"));
    const QString p = QStringLiteral("OPR");
    formato(19, p, 10, QStringLiteral("S"), 40);
    struct Caso {
        const char *clave;
        int x, y, lon;
        const char *repite;
        const char *formato;
        QString esperado;   // on the first line for line items
    };
    const QString bodega = dm.Velquor.selectValue(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = '01'")).toString();
    const QString cliente = dm.Velquor.selectValue(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = ?"), {nit}).toString();
    const QString producto = dm.Velquor.selectValue(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = '100105'")).toString();
    const QList<Caso> casos = {
        {"PREFIJO", 100, 100, 4, "N", "", QStringLiteral("OPR")},
        {"NUMERO", 200, 100, 6, "N", "", QStringLiteral("009520")},
        {"FECHA", 300, 100, 10, "N", "", QStringLiteral("2026/12/10")},
        {"FECHA ENTREGA", 500, 100, 10, "N", "", QStringLiteral("2026/12/20")},
        {"FECHA MONTAJE", 700, 100, 10, "N", "", QStringLiteral("2026/12/15")},
        {"FECHA ENTREGA LETRAS", 100, 140, 40, "N", "", QStringLiteral("Sunday, December 20, 2026")},
        {"FECHA MONTAJE LETRAS", 700, 140, 40, "N", "", QStringLiteral("Tuesday, December 15, 2026")},
        {"NIT", 100, 180, 20, "N", "", nit},
        {"TERCERO NOMBRE", 400, 180, 60, "N", "", cliente},
        {"BODEGA", 100, 220, 2, "N", "", QStringLiteral("01")},
        {"NOMBRE BODEGA", 200, 220, 40, "N", "", bodega},
        {"PRODUCTO", 100, 260, 15, "N", "", QStringLiteral("100105")},
        {"PRODUCTO DESCRIPCION", 300, 260, 60, "N", "", producto},
        {"PRODUCTO UNIDAD", 1000, 260, 8, "N", "", QStringLiteral("UND")},
        {"PRODUCTO LOTE", 1150, 260, 15, "N", "", QStringLiteral("LP-19")},
        {"PRODUCTO CANTIDAD", 300, 300, 0, "N", "2", prn_num("10")},
        {"CICLO", 500, 300, 0, "N", "0", prn_num("3", 0)},
        {"HORAS", 700, 300, 0, "N", "2", prn_num("2")},
        {"DIAS", 900, 300, 0, "N", "2", prn_num("0.25")},
        {"TOTAL PESO", 1100, 300, 0, "N", "2", prn_num("25")},
        {"OBSERVACIONES", 100, 340, 60, "N", "", QStringLiteral("Pedido urgente para la feria")},
        {"TOTAL ORDEN", 1400, 1600, 0, "N", "2", prn_num("31000", 2, true)},
        {"TOTAL ORDEN LETRAS", 100, 1650, 200, "N", "", dm.numero_a_letras(dec("31000"))},
        {"NUMERO ITEM", 50, 500, 3, "S", "", QStringLiteral("1")},
        {"ARTICULO CODIGO", 100, 500, 15, "S", "", QStringLiteral("100101")},
        {"ARTICULO CODIGO BARRAS", 250, 500, 15, "S", "", QStringLiteral("7702001000014")},
        {"ARTICULO DESCRIPCION CORTA", 450, 500, 10, "S", "", QStringLiteral("JABON")},
        {"CANTIDAD", 600, 500, 0, "S", "2", prn_num("2")},
        {"UNIDAD", 650, 500, 6, "S", "", QStringLiteral("UND")},
        {"BODEGA ITEM", 750, 500, 2, "S", "", QStringLiteral("01")},
        {"COSTO UNITARIO", 900, 500, 0, "S", "2", prn_num("8000", 2, true)},
        {"IVA ITEM PORCENTAJE", 1000, 500, 0, "S", "2", prn_num("19")},
        {"IVA ITEM MONTO", 1100, 500, 0, "S", "2", prn_num("3040", 2, true)},
        {"PESO ITEM", 1200, 500, 0, "S", "2", prn_num("1.5")},
        // The same column, the first without the currency symbol.
        {"SUBTOTAL ITEM", 1300, 500, 0, "S", "2", prn_num("16000")},
        {"TOTAL ITEM", 1450, 500, 0, "S", "2", prn_num("16000", 2, true)},
        {"LOTE ITEM", 800, 540, 15, "S", "", QString()},
    };
    for (const Caso &c : casos) {
        Item i{QString::fromLatin1(c.clave), c.x, c.y, c.lon, QString::fromLatin1(c.repite)};
        i.formato = QString::fromLatin1(c.formato);
        if (QByteArray(c.clave).startsWith("TOTAL ORDEN"))
            i.liquida = QStringLiteral("S");
        item(19, p, i);
    }
    item(19, p, Item{QStringLiteral("ARTICULO DESCRIPCION"), 400, 600, 40, QStringLiteral("S")});
    const Corrida r = imprima(9520);
    ASSERT_TRUE(r.impreso) << errors().join(u'|').toStdString();
    EXPECT_FALSE(r.abierta);
    EXPECT_EQ(r.corridas.size(), 1);
    for (const Caso &c : casos) {
        if (c.esperado.isEmpty())
            continue;
        EXPECT_EQ(prn_texto_en(r.doc, c.x, c.y), c.esperado) << c.clave << "\n" << r.doc.texts().join(u'|').toStdString();
    }
    // The second line: its own description, warehouse and lot.
    EXPECT_EQ(prn_texto_en(r.doc, 400, 640), QStringLiteral("DETERGENTE LIMON A GRANEL"));
    EXPECT_EQ(prn_texto_en(r.doc, 750, 540), QStringLiteral("02"));
    EXPECT_EQ(prn_texto_en(r.doc, 800, 580), QStringLiteral("L-3"));
    // No short description: nothing.
    EXPECT_TRUE(prn_texto_en(r.doc, 450, 540).isEmpty());
    // The third line costs nothing yet: its amounts, tax and weight are blank, its quantity is not.
    for (int x : {900, 1000, 1100, 1200, 1300, 1450})
        EXPECT_TRUE(prn_texto_en(r.doc, x, 580).isEmpty()) << x << ": " << prn_texto_en(r.doc, x, 580).toStdString();
    EXPECT_EQ(prn_texto_en(r.doc, 600, 580), prn_num("4"));
    // The totals block prints once.
    EXPECT_EQ(r.doc.texts().count(prn_num("31000", 2, true)), 1);
    EXPECT_EQ(r.doc.title, QStringLiteral("Orden producción No. OPR009520"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

// Empty and zero numbers of the header print nothing; nor does the total in words of an order worth 0.
TEST_F(PrnImpresion, ZeroAndEmptyNumbersPrintNothing)
{
    Orden o;
    o.ciclo = QVariant();
    o.peso = "0";
    orden(9530, QStringLiteral("OPR"), QStringLiteral("009530"), {{"100104", "4", "0", "0"}}, o);
    const QString p = QStringLiteral("OPR");
    formato(19, p, 10, QStringLiteral("S"), 40);
    const char *claves[] = {"CICLO", "HORAS", "DIAS", "TOTAL PESO", "TOTAL ORDEN", "TOTAL ORDEN LETRAS"};
    int y = 100;
    for (const char *c : claves) {
        Item i{QString::fromLatin1(c), 1000, y, 60};
        i.formato = QStringLiteral("2");
        item(19, p, i);
        y += 50;
    }
    item(19, p, Item{QStringLiteral("NUMERO"), 100, 100, 6});
    const Corrida r = imprima(9530);
    ASSERT_TRUE(r.impreso);
    EXPECT_EQ(r.doc.texts(), QStringList{QStringLiteral("009530")});
}

// 30 lines on a layout of 12 rows with pages: pages 1 and 2 end with "PASAN" 100 units left of the
// "TOTAL FACTURA" item (not printed itself), page 3 has none, the totals print once, on page 3.
// Without pages the first 12 lines print and no "PASAN".
TEST_F(PrnImpresion, ThirtyLinesOnTwelveRowsCarryForwardOnEveryFullPage)
{
    orden_de(9540, 30);
    const int total = 465000;   // 1000 + 2000 + ... + 30000
    struct Caso {
        QString pref, paginas;
        int paginas_esperadas;
    } casos[] = {{QStringLiteral("OPA"), QStringLiteral("S"), 3}, {QStringLiteral("OPB"), QStringLiteral("N"), 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.paginas.toStdString());
        // The same order under another prefix: no path of the program moves a stored order's prefix.
        exec(QStringLiteral("update PRODUCCION_ORDEN set PREF_PRE = ? where PROR_ID = 9540"), {c.pref});
        formato(19, c.pref, 12, c.paginas, 40);
        elemento(19, c.pref, QStringLiteral("T"), 100, 40, 0, 0, QStringLiteral("ORDEN DE PRODUCCION"));
        item(19, c.pref, Item{QStringLiteral("ARTICULO CODIGO"), 100, 400, 15, QStringLiteral("S")});
        item(19, c.pref, Item{QStringLiteral("TOTAL ITEM"), 1400, 400, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("0")});
        Item ancla{QStringLiteral("TOTAL FACTURA"), 1300, 1500, 10, QStringLiteral("N"), QStringLiteral("S")};
        ancla.imprime = QStringLiteral("N");
        item(19, c.pref, ancla);
        item(19, c.pref, Item{QStringLiteral("TOTAL ORDEN"), 1400, 1600, 0, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("0")});
        const Corrida r = imprima(9540);
        ASSERT_TRUE(r.impreso) << errors().join(u'|').toStdString();
        ASSERT_EQ(r.doc.pageCount, c.paginas_esperadas);
        for (int pag = 1; pag <= r.doc.pageCount; ++pag) {
            SCOPED_TRACE(pag);
            EXPECT_TRUE(r.doc.findText(QStringLiteral("ORDEN DE PRODUCCION"), pag));
            const auto pasan = r.doc.findText(QStringLiteral("PASAN"), pag);
            ASSERT_EQ(pasan.has_value(), pag < r.doc.pageCount);
            if (pasan) {
                EXPECT_NEAR(pasan->x, (1300 - 100) * kPrnEx, kPrnEps);
                EXPECT_NEAR(pasan->y, 1500 * kPrnEy, kPrnEps);
                EXPECT_EQ(r.doc.texts(pag).count(QStringLiteral("PASAN")), 1);
            }
        }
        const QString suma = prn_num(QByteArray::number(total).constData(), 0, true);
        EXPECT_EQ(r.doc.texts().count(suma), 1);
        EXPECT_TRUE(r.doc.findText(suma, r.doc.pageCount));
        if (c.paginas == QLatin1String("S")) {
            EXPECT_EQ(r.doc.texts(1).count(prn_num("1000", 0, true)), 1);
            EXPECT_TRUE(r.doc.findText(prn_num("12000", 0, true), 1));
            EXPECT_TRUE(r.doc.findText(prn_num("13000", 0, true), 2));
            EXPECT_TRUE(r.doc.findText(prn_num("30000", 0, true), 3));
            EXPECT_EQ(r.texto.count(u'\f'), 3);
        } else {
            EXPECT_TRUE(r.doc.findText(prn_num("12000", 0, true)));
            EXPECT_FALSE(r.doc.findText(prn_num("13000", 0, true)));
        }
    }
}

// A layout without a "TOTAL FACTURA" item: "PASAN" one row below the page's last row, 100 units left of
// the rightmost line item.
TEST_F(PrnImpresion, WithoutTheAnchorItemPasanGoesUnderThePagesRows)
{
    orden_de(9545, 7);
    const QString p = QStringLiteral("OPR");
    formato(19, p, 5, QStringLiteral("S"), 40);
    item(19, p, Item{QStringLiteral("ARTICULO CODIGO"), 100, 400, 15, QStringLiteral("S")});
    item(19, p, Item{QStringLiteral("CANTIDAD"), 1200, 420, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("0")});
    const Corrida r = imprima(9545);
    ASSERT_TRUE(r.impreso);
    ASSERT_EQ(r.doc.pageCount, 2);
    const auto pasan = r.doc.findText(QStringLiteral("PASAN"), 1);
    ASSERT_TRUE(pasan);
    EXPECT_NEAR(pasan->x, (1200 - 100) * kPrnEx, kPrnEps);
    EXPECT_NEAR(pasan->y, (400 + 5 * 40) * kPrnEy, kPrnEps);
    EXPECT_FALSE(r.doc.findText(QStringLiteral("PASAN"), 2));
}

TEST_F(PrnImpresion, OnlyAnAnnulledOrderCarriesTheAnnulledPicture)
{
    Orden anulada;
    anulada.anulado = "S";
    orden_de(9550, 12, QStringLiteral("OPR"), anulada);
    orden_de(9551, 12);
    const QString p = QStringLiteral("OPR");
    formato(19, p, 5, QStringLiteral("S"), 40);
    item(19, p, Item{QStringLiteral("NUMERO"), 200, 100, 6});
    item(19, p, Item{QStringLiteral("ARTICULO CODIGO"), 100, 400, 15, QStringLiteral("S")});
    item(19, p, Item{QStringLiteral("TOTAL ORDEN"), 1400, 1600, 0, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("2")});
    const Corrida r = imprima(9550);
    ASSERT_TRUE(r.impreso);
    ASSERT_EQ(r.doc.pageCount, 3);
    for (int pag = 1; pag <= 3; ++pag) {
        SCOPED_TRACE(pag);
        ASSERT_EQ(r.doc.count(print::Element::Image, pag), 1);
        const print::Element sello = r.doc.onPage(pag).constFirst();
        EXPECT_EQ(sello.kind, print::Element::Image);
        EXPECT_NEAR(sello.y + sello.height, 1600 * kPrnEy, kPrnEps);
    }
    const Corrida limpio = imprima(9551);
    ASSERT_TRUE(limpio.impreso);
    EXPECT_EQ(limpio.doc.count(print::Element::Image), 0);
}

// "CODIGO DE LA SEGUNDA IMPRESORA": "Predeterminada" (or nothing set) prints one copy; a logical name
// prints a second one on the printer impresoras.cfg gives for it.
TEST_F(PrnImpresion, ASecondPrinterGivesASecondRun)
{
    print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina"), QStringLiteral("Bodega")});
    QFile cfg(QDir(loc.installFolder()).filePath(QStringLiteral("impresoras.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("CAJA,Oficina\r\nDESPACHO,Bodega\r\n");
    cfg.close();
    orden(9560, QStringLiteral("OPR"), QStringLiteral("009560"), prn_tres());
    formato(19, QStringLiteral("OPR"), 10, QStringLiteral("S"), 40, {}, {}, QStringLiteral("CAJA"));
    item(19, QStringLiteral("OPR"), Item{QStringLiteral("NUMERO"), 100, 100, 6});
    struct Caso {
        QString segunda;
        QStringList impresoras;   // of each run
    } casos[] = {
        {QStringLiteral("Predeterminada"), {QStringLiteral("Oficina")}},
        {QString(), {QStringLiteral("Oficina")}},
        {QStringLiteral("DESPACHO"), {QStringLiteral("Oficina"), QStringLiteral("Bodega")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.segunda.toStdString());
        setConfig("FACTURACION", "PEDIDOS", "CODIGO DE LA SEGUNDA IMPRESORA", c.segunda);
        dialogs.clear();
        // These printers exist only in the list: each run draws the order and the printer refuses it.
        const Corrida r = imprima(9560, {Qt::Key_F2}, false);
        EXPECT_FALSE(r.abierta);
        ASSERT_EQ(r.corridas.size(), c.impresoras.size());
        for (int i = 0; i < r.corridas.size(); ++i) {
            EXPECT_EQ(r.corridas[i].destination, print::Destination::Printer);
            EXPECT_EQ(r.corridas[i].printerName, c.impresoras[i]);
            EXPECT_EQ(r.corridas[i].title, QStringLiteral("Orden producción No. OPR009560"));
        }
        EXPECT_EQ(r.doc.texts(), QStringList{QStringLiteral("009560")});
        EXPECT_EQ(errors().size(), c.impresoras.size());
    }
}

// "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS" = "SI": the screen stays open and each F2
// prints again, also after the missing layout's message; Esc closes it. Otherwise it closes after one.
TEST_F(PrnImpresion, TheScreenWaitsForFurtherCopiesWithTheKey)
{
    orden(9570, QStringLiteral("OPR"), QStringLiteral("009570"), prn_tres());
    orden(9571, QStringLiteral("OSF"), QStringLiteral("009571"), prn_tres());
    formato(19, QStringLiteral("OPR"), 10, QStringLiteral("S"), 40);
    item(19, QStringLiteral("OPR"), Item{QStringLiteral("NUMERO"), 100, 100, 6});
    struct Caso {
        QString esperar;
        int id;
        QList<Qt::Key> teclas;
        int corridas;
        bool abierta;
        int sin_formato;   // "No se encontró el formato de impresión." said
    } casos[] = {
        {QStringLiteral("SI"), 9570, {Qt::Key_F2, Qt::Key_F2, Qt::Key_F2}, 3, true, 0},
        {QStringLiteral("NO"), 9570, {Qt::Key_F2, Qt::Key_F2}, 1, false, 0},
        {QString(), 9570, {Qt::Key_F2}, 1, false, 0},
        {QStringLiteral("SI"), 9571, {Qt::Key_F2, Qt::Key_F2}, 0, true, 2},
        {QStringLiteral("NO"), 9571, {Qt::Key_F2}, 0, false, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperar.toStdString() + " " + std::to_string(c.id));
        setConfig("FACTURACION", "DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", c.esperar);
        dialogs.clear();
        const Corrida r = imprima(c.id, c.teclas);
        EXPECT_EQ(r.corridas.size(), c.corridas);
        EXPECT_EQ(r.abierta, c.abierta);
        EXPECT_EQ(infos().count(QStringLiteral("No se encontró el formato de impresión.")), c.sin_formato);
    }
}

TEST_F(PrnImpresion, TheDemosOrdersPrintOnTheDemosGeneralLayout)
{
    Orden o;
    o.obs = "Orden de muestra";
    QList<Material> lineas = prn_tres();
    orden(9580, QStringLiteral("0000"), QStringLiteral("009580"), lineas, o, {60});
    fdmInv->id_orden_produccion = QStringLiteral("9580");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprproduccion")));
    auto *p = qobject_cast<Tfimprproduccion *>(w.get());
    ASSERT_NE(p, nullptr);
    // Every item of the layout is a keyword of the order, in its block; "TOTAL FACTURA" is the hidden
    // anchor of "PASAN".
    const QList<db::Row> datos = dm.Velquor.select(QStringLiteral("select DAFO_DATO, DAFO_REPITE, DAFO_IMPRIME from FORMATO_DATOS "
                                                                  "where TIDO_COD = 19 and PREF_PRE = '0000'"));
    ASSERT_GT(datos.size(), 30);
    for (const db::Row &d : datos) {
        const QString dato = d.text(0);
        if (dato == QLatin1String("TOTAL FACTURA")) {
            EXPECT_EQ(d.text(2), QStringLiteral("N"));
            continue;
        }
        EXPECT_TRUE(p->impresor->palabra(dato, d.text(1) == u"S" ? Bloque::Fila : Bloque::Pagina)) << dato.toStdString();
    }
    w.reset();
    const Corrida r = imprima(9580);
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    for (const QString &t : {QStringLiteral("ORDEN DE PRODUCCION"), QStringLiteral("009580"), QStringLiteral("100105"),
                             QStringLiteral("7702001000014"), QStringLiteral("LP-19"), QStringLiteral("Orden de muestra")})
        EXPECT_TRUE(r.doc.findText(t)) << t.toStdString() << "\n" << r.doc.texts().join(u'|').toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("ORDEN DE PRODUCCION"))) << r.texto.toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();

    // 25 lines: the first page ends with "PASAN".
    orden_de(9581, 25, QStringLiteral("0000"));
    const Corrida larga = imprima(9581);
    ASSERT_EQ(larga.doc.pageCount, 2);
    EXPECT_TRUE(larga.doc.findText(QStringLiteral("PASAN"), 1));
    EXPECT_FALSE(larga.doc.findText(QStringLiteral("PASAN"), 2));
}

}  // namespace prn
