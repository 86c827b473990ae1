// The assembly print: IMPR_ENSAMBLE's rows (the values stored with the assembly, the product, who made
// it, the remnant, the components), the print screen opened as its openers open it (id in the
// assembly's slot), what it draws on the user's layout (every keyword, the posting lines of its voucher,
// pages of components and of posting lines, the annulled stamp, titles), read back from the PDF file it
// writes and from the recorded report, the keys, the demo's layout and the layout editor's preview of an
// assembly.

#include "ensambles/impresion_ensamble_fixture.h"

#include "support/modal.h"
#include "support/programatest.h"
#include "support/vista_previa_formato.h"

#include "shell/dm.h"
#include "shell/modformato.h"
#include "shell/principal.h"

#include "platform/db/numberformat.h"
#include "platform/ui/placement.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

namespace impresion_ensamble {

constexpr double kEps = 1e-9;
// Letter paper: 0.0057 inch across and 0.0055 down per grid unit.
constexpr double kEx = 0.0057, kEy = 0.0055;

QString num(const char *texto, int decimales = 2, bool moneda = false)
{
    return TImpresorFormato::formatee_numero(dec(texto), decimales, moneda, QLocale());
}

QString num(const db::Decimal &d, int decimales = 2, bool moneda = false)
{
    return TImpresorFormato::formatee_numero(d, decimales, moneda, QLocale());
}

db::Decimal decimal_de(const db::Row &fila, const char *columna)
{
    return db::toDecimalOrZero(fila.value(QString::fromLatin1(columna)));
}

// The text drawn with its left (or, for a number, right) edge at grid point (x, y) of a page.
QString texto_en(const print::Document &doc, int x, int y, int pagina = 1)
{
    for (const print::Element &e : doc.onPage(pagina))
        if (e.kind == print::Element::Text && std::abs(e.y - y * kEy) < kEps &&
            (std::abs(e.x - x * kEx) < kEps || std::abs(e.x + e.width - x * kEx) < 1e-6))
            return e.text;
    return {};
}

// A workstation whose currency has a symbol ("$") and whose day names are English, restored afterwards.
struct Regional {
    QLocale antes;
    Regional() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~Regional() { QLocale::setDefault(antes); }
};

class ImpresionEnsamble : public ImpresionEnsambleTest {
protected:
    QString nombre_bodega(const char *codigo)
    {
        return dm.Velquor.selectValue(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = ?"), {QString::fromLatin1(codigo)})
            .toString();
    }
    QString descripcion(const char *articulo)
    {
        return dm.Velquor.selectValue(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = ?"), {QString::fromLatin1(articulo)})
            .toString();
    }
};

// The rows of the print procedure: the stored header and line values, the warehouse's, the product's,
// the remnant's, the operator's, machine's and shift's names on every row, the components in line
// order, and the assembly's total by how its lines hold their quantities.
TEST_F(ImpresionEnsamble, ThePrintProcedureAnswersTheProductItsMakersAndEveryComponent)
{
    Encabezado e;
    e.retal = "100109";
    e.cantretal = "1.5";
    e.obs = "Kits para la feria";
    ensamble(101, QStringLiteral("ITA"), QStringLiteral("000101"), tres_componentes(), e);
    const QList<db::Row> filas = dm.Velquor.select(QStringLiteral("select * from IMPR_ENSAMBLE(?)"), {101});
    ASSERT_EQ(filas.size(), 3);
    const QStringList columnas = {
        "PREF", "NUMERO", "FECHA", "CONCEPTO", "REFER", "CODBODEGA", "NOMBODEGA", "PRODARTI", "PRODCODBAR", "PRODDES",
        "PRODCANT", "PRODUNIDAD", "PRODLOTE", "OPERARIO", "MAQUINA", "TURNO", "CODRETAL", "DESCRETAL", "CANTRETAL",
        "PESOTOTAL", "TOTENSAMBLE", "OBS", "ITEM", "ARTICULO", "CODBAR", "ARTIDES", "CANT", "UNIDAD", "BODITEM", "LOTE",
        "PESO", "COSTO", "IVAPORC", "IVAMONTO", "CONSUMO", "TOTAL"};
    for (const QString &c : columnas)
        EXPECT_TRUE(filas[0].contains(c)) << c.toStdString();
    const QString bodega = nombre_bodega("01");
    ASSERT_FALSE(bodega.isEmpty());
    for (const db::Row &f : filas) {
        EXPECT_EQ(f.text(QStringLiteral("PREF")), QStringLiteral("ITA"));
        EXPECT_EQ(f.text(QStringLiteral("NUMERO")), QStringLiteral("000101"));
        EXPECT_EQ(f.value(QStringLiteral("FECHA")).toDate(), QDate(2026, 12, 10));
        EXPECT_EQ(f.text(QStringLiteral("CONCEPTO")), QStringLiteral("ENSAMBLE DE KITS DE ASEO"));
        EXPECT_EQ(f.text(QStringLiteral("REFER")), QStringLiteral("OP-15"));
        EXPECT_EQ(f.text(QStringLiteral("CODBODEGA")), QStringLiteral("01"));
        EXPECT_EQ(f.text(QStringLiteral("NOMBODEGA")), bodega);
        // The product: the code typed is the item's when none was typed, its description the item's.
        EXPECT_EQ(f.text(QStringLiteral("PRODARTI")), QStringLiteral("100105"));
        EXPECT_EQ(f.text(QStringLiteral("PRODCODBAR")), QStringLiteral("100105"));
        EXPECT_EQ(f.text(QStringLiteral("PRODDES")), descripcion("100105"));
        EXPECT_EQ(decimal_de(f, "PRODCANT"), dec("10"));
        EXPECT_EQ(f.text(QStringLiteral("PRODUNIDAD")), QStringLiteral("UND"));
        EXPECT_EQ(f.text(QStringLiteral("PRODLOTE")), QStringLiteral("LP-7"));
        EXPECT_EQ(f.text(QStringLiteral("OPERARIO")), QStringLiteral("MARTA LUCIA OSPINA"));
        EXPECT_EQ(f.text(QStringLiteral("MAQUINA")), QStringLiteral("EMPACADORA HORIZONTAL 2"));
        EXPECT_EQ(f.text(QStringLiteral("TURNO")), QStringLiteral("TURNO DE LA MAÑANA"));
        EXPECT_EQ(f.text(QStringLiteral("CODRETAL")), QStringLiteral("100109"));
        EXPECT_EQ(f.text(QStringLiteral("DESCRETAL")), descripcion("100109"));
        EXPECT_EQ(decimal_de(f, "CANTRETAL"), dec("1.5"));
        EXPECT_EQ(decimal_de(f, "PESOTOTAL"), dec("30"));
        EXPECT_EQ(decimal_de(f, "TOTENSAMBLE"), dec("37000"));
        EXPECT_EQ(f.text(QStringLiteral("OBS")), QStringLiteral("Kits para la feria"));
    }
    const struct {
        int item;
        const char *articulo, *codbar, *bodega, *cant, *costo, *total, *peso, *ivaporc, *ivamonto, *consumo;
        QString artides;
    } lineas[] = {
        {1, "100101", "7702001000014", "01", "2", "8000", "16000", "1", "0", "0", "0", descripcion("100101")},
        {2, "100103", "100103", "01", "3", "5000", "15000", "0.75", "0", "0", "0", QStringLiteral("DETERGENTE LIMON A GRANEL")},
        {3, "100104", "100104", "02", "4", "1500", "6000", "0", "19", "1140", "60", descripcion("100104")},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const db::Row &f = filas[i];
        const auto &l = lineas[i];
        EXPECT_EQ(f.value(QStringLiteral("ITEM")).toInt(), l.item);
        EXPECT_EQ(f.text(QStringLiteral("ARTICULO")), QString::fromLatin1(l.articulo));
        EXPECT_EQ(f.text(QStringLiteral("CODBAR")), QString::fromLatin1(l.codbar));
        EXPECT_EQ(f.text(QStringLiteral("ARTIDES")), l.artides);
        EXPECT_EQ(f.text(QStringLiteral("BODITEM")), QString::fromLatin1(l.bodega));
        EXPECT_EQ(f.text(QStringLiteral("UNIDAD")), QStringLiteral("UND"));
        EXPECT_TRUE(f.value(QStringLiteral("LOTE")).isNull());
        // The amounts stored with the line, whatever the item's average is today.
        EXPECT_EQ(decimal_de(f, "CANT"), dec(l.cant));
        EXPECT_EQ(decimal_de(f, "COSTO"), dec(l.costo));
        EXPECT_EQ(decimal_de(f, "TOTAL"), dec(l.total));
        EXPECT_EQ(decimal_de(f, "PESO"), dec(l.peso));
        EXPECT_EQ(decimal_de(f, "IVAPORC"), dec(l.ivaporc));
        EXPECT_EQ(decimal_de(f, "IVAMONTO"), dec(l.ivamonto));
        EXPECT_EQ(decimal_de(f, "CONSUMO"), dec(l.consumo));
    }

    // The header's own product code and description, no operator, machine, shift or remnant; and the
    // assembly's total by how the lines hold their quantities: the whole quantity ("S"), or one base
    // unit of product ("N": times the product's quantity and factor).
    const QList<Componente> por_unidad = {
        {"100101", "0.2", "8000", "1600"}, {"100103", "0.3", "5000", "1500"}, {"100104", "0.4", "1500", "600"}};
    const struct {
        const char *caso;
        QList<Componente> componentes;
        const char *totales, *cant, *factor, *codbar, *desc;
        const char *total, *prodcodbar;
        QString proddes;
    } casos[] = {
        {"totals", tres_componentes(), "S", "10", "1", nullptr, nullptr, "37000", "100105", descripcion("100105")},
        {"one unit", por_unidad, "N", "10", "1", nullptr, nullptr, "37000", "100105", descripcion("100105")},
        {"one unit, 2 packs of 12", por_unidad, "N", "2", "12", "7707999000011", "KIT DE ASEO HOGAR", "88800",
         "7707999000011", QStringLiteral("KIT DE ASEO HOGAR")},
        // 1000.03 x 0.5 = 500.015: to the cent, halves away from zero.
        {"one unit, half a unit", {{"100101", "1", "1000", "1000"}, {"100103", "1", "0.03", "0.03"}}, "N", "0.5", "1",
         nullptr, nullptr, "500.02", "100105", descripcion("100105")},
    };
    int id = 110;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Encabezado h;
        h.totales = c.totales;
        h.cant = c.cant;
        h.factor = c.factor;
        h.codbar = c.codbar;
        h.desc = c.desc;
        h.oper = h.maquina = h.turno = QVariant();
        ++id;
        ensamble(id, QStringLiteral("ITA"), QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')), c.componentes, h);
        const db::Row f = dm.Velquor.selectOne(QStringLiteral("select TOTENSAMBLE, PRODCODBAR, PRODDES, OPERARIO, MAQUINA, TURNO, "
                                                              "CODRETAL, DESCRETAL, CANTRETAL from IMPR_ENSAMBLE(?)"),
                                               {id});
        EXPECT_EQ(db::toDecimalOrZero(f.value(0)), dec(c.total));
        EXPECT_EQ(f.text(1), QString::fromLatin1(c.prodcodbar));
        EXPECT_EQ(f.text(2), c.proddes);
        for (int k = 3; k <= 8; ++k)
            EXPECT_TRUE(f.value(k).isNull()) << k;
    }

    // An assembly without lines: one row with its own columns; an id of no assembly, or of a draft:
    // none.
    ensamble(103, QStringLiteral("ITA"), QStringLiteral("000103"), {});
    const QList<db::Row> vacia = dm.Velquor.select(
        QStringLiteral("select PREF, NUMERO, PRODARTI, ITEM, ARTICULO, TOTENSAMBLE from IMPR_ENSAMBLE(?)"), {103});
    ASSERT_EQ(vacia.size(), 1);
    EXPECT_EQ(vacia[0].text(1), QStringLiteral("000103"));
    EXPECT_EQ(vacia[0].text(2), QStringLiteral("100105"));
    EXPECT_TRUE(vacia[0].value(3).isNull());
    EXPECT_TRUE(vacia[0].value(4).isNull());
    EXPECT_EQ(db::toDecimalOrZero(vacia[0].value(5)), dec("0"));
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_ENSAMBLE(?)"), {999999}).isEmpty());
    ensamble(0, QStringLiteral("ITA"), QStringLiteral("000104"), tres_componentes());
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_ENSAMBLE(0)")).isEmpty());
}

// The screen as its openers make it: the slot is empty once it is made, the window's texts and size,
// the title, the sums, the voucher's lines read, no general layout key; the annulled flag.
TEST_F(ImpresionEnsamble, TheScreenTakesTheIdFromTheAssemblysSlot)
{
    ensamble(120, QStringLiteral("ITA"), QStringLiteral("000120"), tres_componentes());
    ASSERT_NE(contabilice(120), 0);
    const QList<db::Row> lineas_comprobante = voucher(120);
    ASSERT_GE(lineas_comprobante.size(), 5);
    fdmInv->id_ensamble = QStringLiteral("120");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprensamble")));
    auto *p = qobject_cast<Tfimprensamble *>(w.get());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(fdmInv->id_ensamble.isEmpty());
    EXPECT_EQ(p->id_documento, QStringLiteral("120"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Imprimir ensamble"));
    EXPECT_EQ(p->LbTexto->text(), QStringLiteral("Prepare la impresora y presione Imprimir para generar el ensamble"));
    EXPECT_EQ(p->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_EQ(p->BtSalir->text(), QStringLiteral("ESC: Salir"));
    EXPECT_EQ(p->size(), QSize(340, 140));
    EXPECT_FALSE(p->ofrece_general);
    for (QPushButton *b : p->findChildren<QPushButton *>())
        EXPECT_FALSE(b->isVisibleTo(p) && b->text().contains(QStringLiteral("F10"))) << b->text().toStdString();
    EXPECT_EQ(p->impresor->titulo, QStringLiteral("Ensamble No. ITA000120"));
    EXPECT_TRUE(p->impresor->titulo_dibujo.isEmpty());
    // The layout's printer is a logical name of the printers' file.
    EXPECT_FALSE(p->impresor->impresora_instalada);
    EXPECT_TRUE(p->impresor->imprime_postings);
    EXPECT_EQ(p->impresor->filas_contables().size(), lineas_comprobante.size());
    EXPECT_FALSE(p->anulado());
    EXPECT_EQ(p->impresor->filas().size(), 3);
    EXPECT_EQ(p->SumIva(), dec("1140"));
    EXPECT_EQ(p->SumConsumo(), dec("60"));
    EXPECT_EQ(p->impresor->palabra(QStringLiteral("TOTAL MAS IVA"), Bloque::Pagina), nullptr);

    // Annulled: the flag is read, and the annulment took the voucher away.
    anule(120);
    fdmInv->id_ensamble = QStringLiteral("120");
    std::unique_ptr<QWidget> anulada(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprensamble")));
    auto *a = qobject_cast<Tfimprensamble *>(anulada.get());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->anulado());
    EXPECT_TRUE(fdmInv->id_ensamble.isEmpty());
    EXPECT_TRUE(voucher(120).isEmpty());
    EXPECT_TRUE(a->impresor->filas_contables().isEmpty());

    // Nothing in the slot, or not a number: an empty screen that finds no layout to print on.
    for (const QString &id : {QString(), QStringLiteral("120 or 1=1")}) {
        SCOPED_TRACE(id.toStdString());
        dialogs.clear();
        fdmInv->id_ensamble = id;
        std::unique_ptr<QWidget> vacia(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprensamble")));
        auto *v = qobject_cast<Tfimprensamble *>(vacia.get());
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(fdmInv->id_ensamble.isEmpty());
        EXPECT_TRUE(v->impresor->filas().isEmpty());
        EXPECT_TRUE(v->impresor->filas_contables().isEmpty());
        EXPECT_FALSE(v->impresor->imprima());
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
        EXPECT_TRUE(errors().isEmpty());
    }
}

// Every keyword of the assembly on one layout: header keywords in one column, line keywords in a
// second, posting keywords in a third. What each prints for the first component and the first voucher
// line (and for the third component, whose taxes count), amounts with the currency symbol, weights
// and quantities without it; keywords of other documents print nothing.
TEST_F(ImpresionEnsamble, EveryKeywordOfTheAssembly)
{
    Regional regional;
    const QString p = QStringLiteral("ITA");
    Encabezado e;
    e.retal = "100109";
    e.cantretal = "1.5";
    e.obs = "Kits para\r\nla feria";
    ensamble(150, p, QStringLiteral("000150"), tres_componentes(), e);
    ASSERT_NE(contabilice(150), 0);
    const QList<db::Row> comprobante = voucher(150);
    ASSERT_GE(comprobante.size(), 5);
    ASSERT_LE(comprobante.size(), 9);
    const db::Row &c0 = comprobante[0];
    // 10 rows a page, 13 units apart: the rows never land on another keyword's place.
    formato(15, p, 10, QStringLiteral("S"), 13);
    // The assembly's registration, as its insert left it in the audit trail (type 15).
    const QString registro = dm.Velquor
                                 .selectValue(QStringLiteral("select first 1 AUDI_USUARIO from AUDITORIA where TIDO_COD = 15 "
                                                             "and AUDI_OPER = 'I' and AUDI_IDDOC = ? order by AUDI_ID desc"),
                                              {150})
                                 .toString();
    ASSERT_FALSE(registro.isEmpty());
    dm.nombre_usuario = QStringLiteral("Administrador del sistema");
    // The item look-ups of the lines: the first active bar code of the line's unit, the item's notes.
    exec(QStringLiteral("update ARTICULO set ARTI_OBS = 'Presentación para kits' where ARTI_COD = '100101'"));
    const auto barras = [this](const char *articulo) {
        return dm.Velquor
            .selectValue(QStringLiteral("select first 1 COBA_COD from BARRAS_ARTICULO where COBA_ACTIVO = 'S' and ARTI_COD = ? "
                                        "and COBA_UNIDAD = 'UND'"),
                         {QString::fromLatin1(articulo)})
            .toString();
    };
    ASSERT_FALSE(barras("100101").isEmpty());
    const struct {
        const char *clave;
        QString esperado;   // empty: prints nothing
    } encabezado[] = {
        {"PREFIJO", QStringLiteral("ITA")},
        {"NUMERO", QStringLiteral("000150")},
        {"FECHA", QStringLiteral("2026/12/10")},
        {"FECHA LETRAS", QStringLiteral("Thursday, December 10, 2026")},
        {"CONCEPTO", QStringLiteral("ENSAMBLE DE KITS DE ASEO")},
        {"COD PRODUCTO", QStringLiteral("100105")},
        {"DESC PRODUCTO", descripcion("100105")},
        {"CANTIDAD PRODUCTO", QStringLiteral("10")},
        {"UNIDAD PRODUCTO", QStringLiteral("UND")},
        {"LOTE PRODUCTO", QStringLiteral("LP-7")},
        {"BODEGA", nombre_bodega("01")},
        {"COD BODEGA", QStringLiteral("01")},
        {"REFERENCIA", QStringLiteral("OP-15")},
        {"TOTAL ENSAMBLE", num("37000", 2, true)},
        {"OPERARIO", QStringLiteral("MARTA LUCIA OSPINA")},
        {"MAQUINA", QStringLiteral("EMPACADORA HORIZONTAL 2")},
        {"ARTICULO RETAL", QStringLiteral("100109")},
        {"DESCRIPCION RETAL", descripcion("100109")},
        {"CANTIDAD RETAL", num("1.5")},
        {"PESO TOTAL", num("30")},
        {"OBSERVACIONES", QStringLiteral("Kits para la feria")},
        {"IVA TOTAL", num("1140", 2, true)},
        {"CONSUMO TOTAL", num("60", 2, true)},
        {"NOMBRE USUARIO", QStringLiteral("Administrador del sistema")},
        {"CODIGO USUARIO", QStringLiteral("ADMIN")},
        {"NUMERO PAGINA", QStringLiteral("1")},
        {"USUARIO REGISTRO", registro},
        // Not the assembly's: no total plus VAT, no shift, no third party, nor other documents' own.
        {"TOTAL MAS IVA", QString()},
        {"TURNO", QString()},
        {"TERCERO", QString()},
        {"TOTAL DOCUMENTO", QString()},
        {"ITEM", QString()},
        {"CUENTA CONTABLE", QString()},
    };
    const struct {
        const char *clave;
        QString primera;   // of the first component; empty: prints nothing
        QString tercera;   // of the third
    } lineas[] = {
        {"ITEM", QStringLiteral("1"), QStringLiteral("3")},
        {"ARTICULO", QStringLiteral("100101"), QStringLiteral("100104")},
        {"CODIGO COMP", QStringLiteral("7702001000014"), QStringLiteral("100104")},
        {"DESCRIPCION COMP", descripcion("100101"), descripcion("100104")},
        {"CANTIDAD COMP", num("2"), num("4")},
        {"UNIDAD COMP", QStringLiteral("UND"), QStringLiteral("UND")},
        {"COSTO COMP", num("8000", 2, true), num("1500", 2, true)},
        {"BODEGA ITEM", QStringLiteral("01"), QStringLiteral("02")},
        {"PESO ITEM", num("1"), num("0")},
        {"TOTAL ITEM", num("16000", 2, true), num("6000", 2, true)},
        {"TOTAL ITEM CON IMPTOS", num("16000", 2, true), num("7200", 2, true)},
        {"IVA PORC", num("0"), num("19")},
        {"IVA MONTO", num("0", 2, true), num("1140", 2, true)},
        {"CONSUMO", num("0", 2, true), num("60", 2, true)},
        {"ARTICULO BARRAS", barras("100101"), barras("100104")},
        {"ARTICULO DESC. ADICIONAL", QStringLiteral("Presentación para kits"), QString()},
        // Not the assembly's.
        {"COD_ARTICULO", QString(), QString()},
        {"CANTIDAD", QString(), QString()},
        {"COD PRODUCTO", QString(), QString()},
    };
    const auto texto_fila = [](const db::Row &r, const char *c) { return r.text(QString::fromLatin1(c)); };
    const struct {
        const char *clave;
        QString esperado;   // of the first voucher line
    } contables[] = {
        {"CUENTA CONTABLE", texto_fila(c0, "CUENTA")},
        {"NOMBRE CUENTA CONTABLE", texto_fila(c0, "NOMCUENTA")},
        {"TERCERO CONTABLE", texto_fila(c0, "NIT")},
        {"NOMBRE TERCERO CONTABLE", texto_fila(c0, "NOMTERC")},
        {"CONCEPTO CONTABLE", texto_fila(c0, "CONCEPTO")},
        {"CENTRO CONTABLE", texto_fila(c0, "PROY")},
        {"SUBCENTRO CONTABLE", texto_fila(c0, "CENTRO")},
        {"REFERENCIA CONTABLE", texto_fila(c0, "REF")},
        {"BASE CONTABLE", num(decimal_de(c0, "BASE"))},
        {"PORCENTAJE CONTABLE", num(decimal_de(c0, "PORC"))},
        {"DEBITO CONTABLE", num(decimal_de(c0, "DEBITO"))},
        {"CREDITO CONTABLE", num(decimal_de(c0, "CREDITO"))},
        // Not the posting lines'.
        {"COD_ARTICULO", QString()},
        {"CUENTA", QString()},
    };
    // The posting keywords print something real: the first line is an inventory line of the product's
    // or a component's account, with a concept and the assembly's number as reference.
    EXPECT_FALSE(texto_fila(c0, "CUENTA").isEmpty());
    EXPECT_FALSE(texto_fila(c0, "NOMCUENTA").isEmpty());
    EXPECT_FALSE(texto_fila(c0, "CONCEPTO").isEmpty());
    EXPECT_EQ(texto_fila(c0, "REF"), QStringLiteral("000150"));
    EXPECT_NE(decimal_de(c0, "DEBITO") + decimal_de(c0, "CREDITO"), dec("0"));

    int y = 100;
    for (const auto &c : encabezado) {
        item(15, p, Item{QString::fromUtf8(c.clave), 100, y, 60, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("2")});
        y += 40;
    }
    y = 100;
    for (const auto &c : lineas) {
        item(15, p, Item{QString::fromUtf8(c.clave), 600, y, 60, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("2")});
        y += 40;
    }
    y = 100;
    for (const auto &c : contables) {
        item(15, p, Item{QString::fromUtf8(c.clave), 900, y, 60, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("2")});
        y += 40;
    }
    const Impresion r = imprima(150);
    ASSERT_TRUE(r.impreso) << errors().join(u'|').toStdString();
    ASSERT_EQ(r.doc.pageCount, 1);
    const QString todo = r.doc.texts().join(u'|');
    y = 100;
    for (const auto &c : encabezado) {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(texto_en(r.doc, 100, y), c.esperado) << todo.toStdString();
        y += 40;
    }
    y = 100;
    for (const auto &c : lineas) {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(texto_en(r.doc, 600, y), c.primera) << todo.toStdString();
        EXPECT_EQ(texto_en(r.doc, 600, y + 2 * 13), c.tercera) << todo.toStdString();
        y += 40;
    }
    // The first voucher line stands one row below its items' place; every voucher line is printed.
    y = 100;
    for (const auto &c : contables) {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(texto_en(r.doc, 900, y), QString()) << todo.toStdString();
        EXPECT_EQ(texto_en(r.doc, 900, y + 13), c.esperado) << todo.toStdString();
        y += 40;
    }
    for (int k = 0; k < comprobante.size(); ++k)
        EXPECT_EQ(texto_en(r.doc, 900, 100 + 13 * (k + 1)), texto_fila(comprobante[k], "CUENTA")) << k;

    // One item of a component keyword and one of a posting keyword, both repeated: each pass prints
    // its own, so the two blocks stand side by side in one layout.
    exec(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = 15 and PREF_PRE = 'ITA'"));
    item(15, p, Item{QStringLiteral("ARTICULO"), 100, 400, 15, QStringLiteral("S")});
    item(15, p, Item{QStringLiteral("CUENTA CONTABLE"), 600, 400, 15, QStringLiteral("S")});
    const Impresion juntos = imprima(150);
    ASSERT_TRUE(juntos.impreso);
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(texto_en(juntos.doc, 100, 400 + 13 * m), QString::fromLatin1(tres_componentes()[m].articulo)) << m;
    EXPECT_EQ(texto_en(juntos.doc, 100, 400 + 13 * 3), QString());
    EXPECT_EQ(texto_en(juntos.doc, 600, 400), QString());
    for (int k = 0; k < comprobante.size(); ++k)
        EXPECT_EQ(texto_en(juntos.doc, 600, 400 + 13 * (k + 1)), texto_fila(comprobante[k], "CUENTA")) << k;
    EXPECT_TRUE(r.texto.contains(QStringLiteral("MARTA LUCIA OSPINA"))) << r.texto.toStdString();
    EXPECT_TRUE(errors().isEmpty());
}

// A user of a branch gets the branch's name, address and phones for the company keywords.
TEST_F(ImpresionEnsamble, AUserOfABranchGetsTheBranchsHeading)
{
    const db::Row sucursal =
        dm.Velquor.selectOne(QStringLiteral("select first 1 SUCU_ID, SUCU_NOMBRE, SUCU_DIRECCION, SUCU_TELEFONOS from SUCURSALES "
                                            "where SUCU_ID > 0 and SUCU_NOMBRE is not null order by SUCU_ID"));
    ASSERT_FALSE(sucursal.isEmpty());
    dm.agencia_usuario = sucursal.value(0).toInt();
    ensamble(155, QStringLiteral("ITA"), QStringLiteral("000155"), tres_componentes());
    formato(15, QStringLiteral("ITA"), 10, QStringLiteral("S"), 30);
    item(15, QStringLiteral("ITA"), Item{QStringLiteral("NOMBRE COMPANIA"), 100, 100, 60});
    item(15, QStringLiteral("ITA"), Item{QStringLiteral("DIR COMPANIA"), 100, 140, 60});
    item(15, QStringLiteral("ITA"), Item{QStringLiteral("TELS COMPANIA"), 100, 180, 60});
    const Impresion r = imprima(155);
    dm.agencia_usuario = 0;
    ASSERT_TRUE(r.impreso);
    EXPECT_EQ(texto_en(r.doc, 100, 100), sucursal.text(1));
    EXPECT_EQ(texto_en(r.doc, 100, 140), sucursal.text(2));
    EXPECT_EQ(texto_en(r.doc, 100, 180), sucursal.text(3));
}

// Twelve components on a layout of 5 rows a page: with pages, three pages numbered 1, 2, 3, the header
// on each, 5, 5 and 2 rows; without, one page with the first 5. The totals block on the last page:
// items that move with the rows ("S") and those that stay, and the totals' drawing, which moves.
TEST_F(ImpresionEnsamble, TwelveComponentsOnFiveRowsAPage)
{
    ensamble_de(130, 12);
    const QString p = QStringLiteral("ITA");
    const struct {
        const char *paginas;
        QList<int> filas;   // rows printed on each page
    } casos[] = {
        {"S", {5, 5, 2}},
        {"N", {5}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.paginas);
        dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = 15 and PREF_PRE = ?"), {p});
        dm.Velquor.execute(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = 15 and PREF_PRE = ?"), {p});
        dm.Velquor.execute(QStringLiteral("delete from FORMATO_LINEAS where TIDO_COD = 15 and PREF_PRE = ?"), {p});
        formato(15, p, 5, QString::fromLatin1(c.paginas), 40);
        elemento(15, p, QStringLiteral("T"), 100, 40, 0, 0, QStringLiteral("ENCABEZADO ENSAMBLE"));
        item(15, p, Item{QStringLiteral("NUMERO PAGINA"), 1400, 100, 3});
        item(15, p, Item{QStringLiteral("ITEM"), 100, 400, 3, QStringLiteral("S")});
        item(15, p, Item{QStringLiteral("ARTICULO"), 200, 400, 15, QStringLiteral("S")});
        Item sigue{QStringLiteral("TOTAL ENSAMBLE"), 1400, 1700, 0, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("2")};
        sigue.posyvar = QStringLiteral("S");
        item(15, p, sigue);
        item(15, p, Item{QStringLiteral("CONCEPTO"), 100, 1800, 30, QStringLiteral("N"), QStringLiteral("S")});
        elemento(15, p, QStringLiteral("L"), 100, 1750, 1200, 0, {}, QStringLiteral("S"));
        dialogs.clear();
        const Impresion r = imprima(130);
        ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
        ASSERT_EQ(r.doc.pageCount, c.filas.size());
        EXPECT_EQ(r.texto.count(u'\f'), c.filas.size());
        int linea = 0;
        for (int pag = 1; pag <= c.filas.size(); ++pag) {
            SCOPED_TRACE(pag);
            EXPECT_EQ(texto_en(r.doc, 1400, 100, pag), QString::number(pag));
            EXPECT_TRUE(r.doc.findText(QStringLiteral("ENCABEZADO ENSAMBLE"), pag));
            for (int m = 0; m < 5; ++m) {
                const bool hay = m < c.filas[pag - 1];
                EXPECT_EQ(texto_en(r.doc, 100, 400 + 40 * m, pag), hay ? QString::number(linea + m + 1) : QString()) << m;
            }
            linea += c.filas[pag - 1];
            // The totals only on the last page.
            EXPECT_EQ(r.doc.findText(QStringLiteral("ENSAMBLE DE KITS DE ASEO"), pag).has_value(), pag == c.filas.size());
        }
        // 1 + 2 + ... + 12 thousand.
        const int ultima = c.filas.size(), filas = c.filas.constLast();
        EXPECT_EQ(texto_en(r.doc, 1400, 1700 + 40 * filas, ultima), num("78000")) << r.doc.texts(ultima).join(u'|').toStdString();
        EXPECT_EQ(texto_en(r.doc, 100, 1800, ultima), QStringLiteral("ENSAMBLE DE KITS DE ASEO"));
        bool linea_total = false;
        for (const print::Element &el : r.doc.onPage(ultima))
            if (el.kind == print::Element::Line && std::abs(el.y - (1750 + 40 * filas) * kEy) < kEps)
                linea_total = true;
        EXPECT_TRUE(linea_total);
        EXPECT_EQ(r.doc.texts().count(QStringLiteral("100101")), 1);
        EXPECT_EQ(r.texto.count(QStringLiteral("ENCABEZADO ENSAMBLE")), c.filas.size()) << r.texto.toStdString();
    }
}

// A voucher of 9 lines on a layout of 5 rows a page: a page holds 4 of them, the first one a row below
// its items' place; with pages they go on over two more pages whose number keeps counting, without
// the other 5 are left out.
TEST_F(ImpresionEnsamble, NineVoucherLinesOnFiveRowsAPage)
{
    // Five components and a remnant: five inventory credits, the product's and the remnant's debits and
    // the total account on both sides.
    Encabezado e;
    e.retal = "100109";
    e.cantretal = "2";
    ensamble_de(140, 5, QStringLiteral("ITA"), e);
    ASSERT_NE(contabilice(140), 0);
    const QList<db::Row> comprobante = voucher(140);
    ASSERT_EQ(comprobante.size(), 9) << "the voucher's lines";
    const QString p = QStringLiteral("ITA");
    const struct {
        const char *paginas;
        QList<int> contables;   // voucher lines on each page
    } casos[] = {
        {"S", {4, 4, 1}},
        {"N", {4}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.paginas);
        dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = 15 and PREF_PRE = ?"), {p});
        dm.Velquor.execute(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = 15 and PREF_PRE = ?"), {p});
        formato(15, p, 5, QString::fromLatin1(c.paginas), 40);
        item(15, p, Item{QStringLiteral("NUMERO PAGINA"), 1400, 100, 3});
        item(15, p, Item{QStringLiteral("ITEM"), 100, 400, 3, QStringLiteral("S")});
        item(15, p, Item{QStringLiteral("CUENTA CONTABLE"), 100, 1000, 12, QStringLiteral("S")});
        item(15, p, Item{QStringLiteral("DEBITO CONTABLE"), 900, 1000, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("2")});
        item(15, p, Item{QStringLiteral("CREDITO CONTABLE"), 1100, 1000, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("2")});
        const Impresion r = imprima(140);
        ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
        ASSERT_EQ(r.doc.pageCount, c.contables.size());
        // The five components fill the first page.
        for (int m = 0; m < 5; ++m)
            EXPECT_EQ(texto_en(r.doc, 100, 400 + 40 * m), QString::number(m + 1));
        int k = 0;
        for (int pag = 1; pag <= c.contables.size(); ++pag) {
            SCOPED_TRACE(pag);
            EXPECT_EQ(texto_en(r.doc, 1400, 100, pag), QString::number(pag));
            EXPECT_EQ(texto_en(r.doc, 100, 1000, pag), QString());
            for (int m = 1; m <= 4; ++m) {
                const bool hay = m <= c.contables[pag - 1];
                const db::Row *l = hay ? &comprobante[k + m - 1] : nullptr;
                EXPECT_EQ(texto_en(r.doc, 100, 1000 + 40 * m, pag), l ? l->text(QStringLiteral("CUENTA")) : QString()) << m;
                EXPECT_EQ(texto_en(r.doc, 900, 1000 + 40 * m, pag), l ? num(decimal_de(*l, "DEBITO")) : QString()) << m;
                EXPECT_EQ(texto_en(r.doc, 1100, 1000 + 40 * m, pag), l ? num(decimal_de(*l, "CREDITO")) : QString()) << m;
            }
            k += c.contables[pag - 1];
            if (pag > 1) {
                EXPECT_EQ(texto_en(r.doc, 100, 400, pag), QString());
            }
        }
        EXPECT_EQ(r.texto.count(u'\f'), c.contables.size());
    }
}

// Layouts with no room: no component row fits a page of 0 rows, and no voucher line one of fewer than 2
// (they start a row below their items). The print still ends, with its header and totals.
TEST_F(ImpresionEnsamble, LayoutsWithoutRoomForRowsStillEnd)
{
    ensamble(145, QStringLiteral("ITA"), QStringLiteral("000145"), tres_componentes());
    ASSERT_NE(contabilice(145), 0);
    ASSERT_FALSE(voucher(145).isEmpty());
    const QString p = QStringLiteral("ITA");
    const struct {
        int nroitems;
        const char *paginas;
        int paginas_impresas;
        int componentes;
    } casos[] = {
        {0, "S", 1, 0},
        {0, "N", 1, 0},
        {1, "S", 3, 3},
        {1, "N", 1, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.nroitems).arg(QString::fromLatin1(c.paginas)).toStdString());
        dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = 15 and PREF_PRE = ?"), {p});
        dm.Velquor.execute(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = 15 and PREF_PRE = ?"), {p});
        formato(15, p, c.nroitems, QString::fromLatin1(c.paginas), 40);
        item(15, p, Item{QStringLiteral("NUMERO"), 200, 100, 6});
        item(15, p, Item{QStringLiteral("ARTICULO"), 100, 400, 15, QStringLiteral("S")});
        item(15, p, Item{QStringLiteral("CUENTA CONTABLE"), 100, 1000, 12, QStringLiteral("S")});
        item(15, p, Item{QStringLiteral("TOTAL ENSAMBLE"), 1400, 1800, 0, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("2")});
        const Impresion r = imprima(145);
        ASSERT_TRUE(r.impreso);
        EXPECT_EQ(r.doc.pageCount, c.paginas_impresas);
        int componentes = 0;
        for (const QString &t : r.doc.texts())
            if (t.startsWith(QStringLiteral("1001")))
                ++componentes;
        EXPECT_EQ(componentes, c.componentes);
        for (const db::Row &l : voucher(145))
            EXPECT_FALSE(r.doc.findText(l.text(QStringLiteral("CUENTA")))) << l.text(QStringLiteral("CUENTA")).toStdString();
        EXPECT_TRUE(r.doc.findText(QStringLiteral("000145"), c.paginas_impresas));
        EXPECT_TRUE(r.doc.findText(num("37000"), c.paginas_impresas));
    }
}

// An annulled assembly: the annulled picture on every page under everything, down to the lowest
// printed item, and not drawn again by the totals pass; the title and the PDF file.
TEST_F(ImpresionEnsamble, AnAnnulledAssemblyCarriesTheAnnulledPictureOnEveryPage)
{
    ensamble_de(160, 12);
    anule(160);
    const QString p = QStringLiteral("ITA");
    formato(15, p, 5, QStringLiteral("S"), 40);
    elemento(15, p, QStringLiteral("T"), 100, 40, 0, 0, QStringLiteral("ENCABEZADO ENSAMBLE"));
    item(15, p, Item{QStringLiteral("NUMERO"), 200, 100, 6});
    item(15, p, Item{QStringLiteral("ARTICULO"), 100, 400, 15, QStringLiteral("S")});
    item(15, p, Item{QStringLiteral("TOTAL ENSAMBLE"), 1400, 1600, 0, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("2")});
    // Not printed: it does not count for the picture's height.
    Item oculto{QStringLiteral("CONCEPTO"), 100, 1950, 30};
    oculto.imprime = QStringLiteral("N");
    item(15, p, oculto);
    const Impresion r = imprima(160);
    ASSERT_TRUE(r.impreso) << errors().join(u'|').toStdString();
    ASSERT_EQ(r.doc.pageCount, 3);
    EXPECT_EQ(r.doc.title, QStringLiteral("Ensamble No. ITA000160"));
    EXPECT_EQ(r.pdf, QDir(loc.installFolder()).filePath(QStringLiteral("Ensamble ITA000160.PDF")));
    EXPECT_EQ(r.texto.count(u'\f'), 3);
    for (int pag = 1; pag <= 3; ++pag) {
        SCOPED_TRACE(pag);
        ASSERT_EQ(r.doc.count(print::Element::Image, pag), 1);
        const print::Element sello = r.doc.onPage(pag).constFirst();
        EXPECT_EQ(sello.kind, print::Element::Image);
        EXPECT_NEAR(sello.x + sello.width, 1500 * kEx, 1e-6);
        EXPECT_NEAR(sello.y + sello.height, 1600 * kEy, kEps);
        EXPECT_TRUE(r.doc.findText(QStringLiteral("ENCABEZADO ENSAMBLE"), pag));
        EXPECT_TRUE(r.doc.findText(QStringLiteral("000160"), pag));
    }
    EXPECT_TRUE(r.doc.findText(num("78000"), 3));
    EXPECT_TRUE(r.texto.contains(QStringLiteral("ENCABEZADO ENSAMBLE"))) << r.texto.toStdString();

    // The same assembly not annulled carries no picture.
    ensamble_de(161, 12);
    const Impresion limpio = imprima(161);
    ASSERT_TRUE(limpio.impreso);
    EXPECT_EQ(limpio.doc.count(print::Element::Image), 0);
}

// Text and number items: DAFO_LONG empty or 0 prints nothing, the piece starts at DAFO_INI (0 counts
// as 1) and a text longer than its item ends at a word with "…" within its length; DAFO_FORMATO gives
// the decimals when it is a whole number, 2 otherwise.
TEST_F(ImpresionEnsamble, TextPiecesAndDecimals)
{
    Regional regional;
    Encabezado e;
    e.desc = "KIT DE ASEO HOGAR";
    ensamble(170, QStringLiteral("ITA"), QStringLiteral("000170"), tres_componentes(), e);
    const QString p = QStringLiteral("ITA");
    formato(15, p, 10, QStringLiteral("S"), 30);
    const struct {
        const char *clave;
        int ini, lon;
        const char *formato;
        const char *repite;
        QString esperado;
    } casos[] = {
        {"DESC PRODUCTO", 1, 17, "", "N", QStringLiteral("KIT DE ASEO HOGAR")},
        {"DESC PRODUCTO", 8, 10, "", "N", QStringLiteral("ASEO HOGAR")},
        {"DESC PRODUCTO", 0, 3, "", "N", QStringLiteral("KIT")},
        // Another item goes on with the text from character 8: this one is cut where it falls.
        {"DESC PRODUCTO", 1, 10, "", "N", QStringLiteral("KIT DE ASE")},
        // Nothing goes on with it: it ends at a whole word, and says that it goes on.
        {"CONCEPTO", 1, 10, "", "N", QStringLiteral("ENSAMBLE…")},
        {"OPERARIO", 7, 20, "", "N", QStringLiteral("LUCIA OSPINA")},
        {"DESC PRODUCTO", 1, 0, "", "N", QString()},
        {"DESC PRODUCTO", 1, -1, "", "N", QString()},   // DAFO_LONG empty
        {"COSTO COMP", 1, 0, "0", "S", num("8000", 0, true)},
        {"COSTO COMP", 1, 0, "3", "S", num("8000", 3, true)},
        {"COSTO COMP", 1, 0, "", "S", num("8000", 2, true)},
        {"COSTO COMP", 1, 0, "x", "S", num("8000", 2, true)},
        {"CANTIDAD COMP", 1, 0, "1", "S", num("2", 1)},
    };
    int y = 100;
    for (const auto &c : casos) {
        Item i{QString::fromLatin1(c.clave), 200, y, qMax(c.lon, 0), QString::fromLatin1(c.repite), QStringLiteral("N"),
               QString::fromLatin1(c.formato), c.ini};
        item(15, p, i);
        if (c.lon < 0)
            dm.Velquor.execute(QStringLiteral("update FORMATO_DATOS set DAFO_LONG = null where TIDO_COD = 15 and PREF_PRE = ? "
                                              "and DAFO_POSY = ?"),
                               {p, y});
        y += 100;
    }
    const Impresion r = imprima(170);
    ASSERT_TRUE(r.impreso);
    y = 100;
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 '%4'").arg(QString::fromLatin1(c.clave)).arg(c.ini).arg(c.lon).arg(QString::fromLatin1(c.formato)).toStdString());
        EXPECT_EQ(texto_en(r.doc, 200, y), c.esperado) << r.doc.texts().join(u'|').toStdString();
        y += 100;
    }
}

// F2 and Enter print on the prefix's layout and close the screen; Esc closes it without printing; F10
// does nothing. A prefix without a layout of its own finds none, although the general one ("0000",
// the demo's) exists: the message, nothing printed, the screen closed.
TEST_F(ImpresionEnsamble, KeysAndThePrefixsLayout)
{
    ensamble_de(180, 2);
    ASSERT_GT(dm.Velquor.selectValue(QStringLiteral("select count(*) from FORMATOS where TIDO_COD = 15 and PREF_PRE = '0000'")).toInt(), 0);
    for (Qt::Key tecla : {Qt::Key_F2, Qt::Key_Return}) {
        dialogs.clear();
        const Impresion r = imprima(180, tecla);
        EXPECT_FALSE(r.impreso);
        EXPECT_TRUE(r.pdf.isEmpty());
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    }

    formato(15, QStringLiteral("ITA"), 10, QStringLiteral("S"), 40);
    elemento(15, QStringLiteral("ITA"), QStringLiteral("T"), 100, 40, 0, 0, QStringLiteral("ENCABEZADO ENSAMBLE"));
    item(15, QStringLiteral("ITA"), Item{QStringLiteral("NUMERO"), 200, 100, 6});
    // Esc: nothing printed.
    dialogs.clear();
    Impresion r = imprima(180, Qt::Key_Escape);
    EXPECT_FALSE(r.impreso);
    EXPECT_TRUE(r.pdf.isEmpty());
    EXPECT_TRUE(dialogs.calls().isEmpty());
    for (Qt::Key tecla : {Qt::Key_F2, Qt::Key_Return}) {
        dialogs.clear();
        r = imprima(180, tecla);
        EXPECT_TRUE(r.impreso);
        EXPECT_TRUE(r.doc.findText(QStringLiteral("ENCABEZADO ENSAMBLE")));
        EXPECT_FALSE(r.doc.findText(QStringLiteral("ENSAMBLE DE PRODUCTOS")));
        EXPECT_TRUE(r.texto.contains(QStringLiteral("000180")));
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    }

    // F10: the screen stays, nothing printed, nothing said; F2 afterwards prints and closes it.
    dialogs.clear();
    fdmInv->id_ensamble = QStringLiteral("180");
    QPointer<Tfimprensamble> w =
        qobject_cast<Tfimprensamble *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprensamble")));
    ASSERT_TRUE(w);
    w->impresor->salida_pdf = true;
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible()) << "F10 closed the screen";
    EXPECT_FALSE(w->impreso());
    EXPECT_TRUE(w->impresor->archivo_salida().isEmpty());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->impreso());
    delete w;
}

// The demo's assemblies print: the demo's general layout of type 15 carries the assembly's title and
// only the assembly's keywords, the product, who made it, the components, the voucher and the total.
TEST_F(ImpresionEnsamble, TheDemosAssembliesPrintOnTheDemosGeneralLayout)
{
    Encabezado e;
    e.retal = "100109";
    e.cantretal = "1.5";
    e.obs = "Kits para la feria";
    ensamble(190, QStringLiteral("0000"), QStringLiteral("000190"), tres_componentes(), e);
    ASSERT_NE(contabilice(190), 0);
    const QList<db::Row> comprobante = voucher(190);
    ASSERT_FALSE(comprobante.isEmpty());
    fdmInv->id_ensamble = QStringLiteral("190");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprensamble")));
    auto *p = qobject_cast<Tfimprensamble *>(w.get());
    ASSERT_NE(p, nullptr);
    // Every printed item of the layout is a keyword of the assembly, in its block.
    const QList<db::Row> datos = dm.Velquor.select(QStringLiteral("select DAFO_DATO, DAFO_REPITE from FORMATO_DATOS "
                                                                  "where TIDO_COD = 15 and PREF_PRE = '0000' and DAFO_IMPRIME = 'S'"));
    ASSERT_GT(datos.size(), 20);
    for (const db::Row &d : datos) {
        const QString dato = d.text(0);
        const bool repite = d.text(1) == u"S";
        EXPECT_TRUE(repite ? (p->impresor->palabra(dato, Bloque::Fila) || p->impresor->palabra(dato, Bloque::Contable))
                           : p->impresor->palabra(dato, Bloque::Pagina) != nullptr)
            << dato.toStdString();
    }
    w.reset();

    dialogs.clear();
    const Impresion r = imprima(190, Qt::Key_F2);
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    for (const QString &t :
         {QStringLiteral("ENSAMBLE DE PRODUCTOS"), QStringLiteral("000190"), QStringLiteral("ENSAMBLE DE KITS DE ASEO"),
          QStringLiteral("100105"), QStringLiteral("MARTA LUCIA OSPINA"), QStringLiteral("EMPACADORA HORIZONTAL 2"),
          QStringLiteral("100109"), QStringLiteral("7702001000014"), QStringLiteral("100104"), QStringLiteral("CONTABILIZACION"),
          comprobante[0].text(QStringLiteral("CUENTA")), num("37000"), QStringLiteral("Kits para la feria")})
        EXPECT_TRUE(r.doc.findText(t)) << t.toStdString() << "\n" << r.doc.texts().join(u'|').toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("ENSAMBLE DE PRODUCTOS"))) << r.texto.toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

// The layout editor's "F8: Vista previa" of an assembly layout, in the program: the highest registered
// assembly of the layout's prefix.
class VistaPreviaEnsambleTest : public VistaPreviaFormatoTest {
protected:
    void ensamble(int id, const char *pref, const char *numero)
    {
        exec("insert into ENSAMBLES (ENSA_ID, TIDO_COD, PREF_PRE, BODE_COD, ENSA_NUMERO, ENSA_FECHA, ENSA_CONC, ENSA_CANT, "
             "ENSA_UNIDAD, ENSA_FACTOR, ARTI_COD, NUMOK, ENSA_USUARIO) values (?, 15, ?, '01', ?, '2026-12-10', "
             "'ENSAMBLE DE MUESTRA', 4, 'UND', 1, '100105', 'N', 'ADMIN')",
             {id, QString::fromLatin1(pref), QString::fromLatin1(numero)});
        exec("insert into ENSAMBLES_DETALLE (ENSA_ID, ESDE_ITEM, ARTI_COD, BODE_COD, ESDE_CANT, ESDE_UNIDAD, ESDE_FACTOR, "
             "ESDE_COSTO, ESDE_TOTAL) values (?, 1, '100101', '01', 8, 'UND', 1, 1000, 8000)",
             {id});
        exec("update ENSAMBLES set NUMOK = 'S' where ENSA_ID = ?", {id});
    }
};

TEST_F(VistaPreviaEnsambleTest, F8PrintsTheLatestAssemblyOfThePrefix)
{
    // The demo's general assembly layout.
    pruebe_vista_previa<Tfimprensamble>({15, QStringLiteral("0000"), "delete from ENSAMBLES where PREF_PRE = '0000'",
                                         QStringLiteral("Debe registrar antes al menos un ensamble."),
                                         [this](int id, const char *p, const char *n) { ensamble(id, p, n); },
                                         []() -> QString & { return fdmInv->id_ensamble; }, QSize(340, 140),
                                         {QStringLiteral("ENSAMBLE DE PRODUCTOS"), QStringLiteral("ENSAMBLE DE MUESTRA")}});
}

}  // namespace impresion_ensamble
