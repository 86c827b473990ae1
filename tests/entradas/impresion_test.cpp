// The entry print: IMPR_ENTRADA's rows, the print screen opened as its openers open it (id in
// fdmInv->id_entrada), what it draws on the user's layout (header, lines, posting lines, totals,
// pages, annulled stamp, keywords), read back from the PDF file it writes and from the recorded
// report, the print options, and the layout editor's preview of an entry.

#include "print/fixture.h"
#include "support/modal.h"
#include "support/programatest.h"
#include "support/transaccion.h"
#include "support/vista_previa_formato.h"

#include "shell/modformato.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "stock/imprentrada.h"
#include "stock/pantallas_inventario.h"

#include "platform/db/numberformat.h"
#include "platform/ui/placement.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

namespace impresion_entrada {

constexpr double kEps = 1e-9;
// Letter paper: 0.0057 inch across and 0.0055 down per grid unit.
constexpr double kEx = 0.0057, kEy = 0.0055;

// One line of an entry as the entry screen stores it.
struct Linea {
    const char *articulo;
    const char *unidad;
    const char *cant;
    const char *factor;
    const char *costo;
    const char *dtoporc;
    const char *ivaporc;
    const char *ivamonto;
    const char *consumo;
    const char *total;
    const char *desc = nullptr;     // ENDE_DESC
    const char *codbar = nullptr;   // ENDE_CODBAR (the code as typed)
    const char *lote = nullptr;
    const char *bodega = "01";
};

// A demo line of item 100101 (DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR, 500 g a unit, price 8240)
// of `cant` units at 1000 with VAT 19 %.
Linea linea_simple(int n)
{
    static QList<QByteArray> textos;
    textos << QByteArray::number(n) << QByteArray::number(n * 1000) << QByteArray::number(n * 190)
           << QByteArray::number(n * 1190);
    const qsizetype k = textos.size() - 4;
    return Linea{"100101", "UND", textos[k].constData(), "1", "1000", "0", "19", textos[k + 2].constData(), "0",
                 textos[k + 3].constData()};
}

QString num(const char *texto, int decimales = 2)
{
    return TImpresorFormato::formatee_numero(dec(texto), decimales, false, QLocale());
}

QVariant decimal(const char *texto)
{
    return texto ? QVariant::fromValue(dec(texto)) : QVariant();
}

db::Decimal decimal_de(const db::Row &fila, const char *columna)
{
    return db::toDecimalOrZero(fila.value(QString::fromLatin1(columna)));
}

// What the entry tests stand on: the demo company, the inventory data module, the print screens
// registered as the program registers them, and helpers that store entries, layouts and vouchers.
class ImpresionEntradaTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_inventario();
    }

    // Stores an entry (header, then its lines, in one transaction as the save applies them) with id `id`.
    void entrada(int id, const QString &pref, const QString &numero, const QList<Linea> &lineas,
                 const QString &imptos = QStringLiteral("N"), const QVariant &nomterc = QStringLiteral("PROVEEDOR DE PRUEBA"),
                 const QVariant &nit = QStringLiteral("890900123"), const QVariant &obs = {})
    {
        db::Transaction tr(dm.Velquor);
        ejecute(tr, QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, "
                                          "ENTR_CONC, ENTR_REFER, ENTR_IMPTOS, ENTR_NOMTERC, TERC_NIT, ENTR_ANULADO, ENTR_OBS, "
                                          "ENTR_USUARIO) values (?, 11, ?, '01', ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?)"),
                           {id, pref, numero, QDate(2026, 12, 10), QStringLiteral("COMPRA DE DETERGENTES"),
                            QStringLiteral("FV-8812"), imptos, nomterc, nit, obs, dm.usuario_actual});
        int item = 0;
        for (const Linea &l : lineas)
            ejecute(tr,
                QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ENDE_CODBAR, ARTI_COD, BODE_COD, ENDE_CANT, "
                               "ENDE_UNIDAD, ENDE_FACTOR, ENDE_COSTO, ENDE_DTOPORC, ENDE_IVAPORC, ENDE_IVAMONTO, "
                               "ENDE_CONSUMO, ENDE_TOTAL, ENDE_LOTE, ENDE_DESC, ENDE_ANULADO) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                {id, ++item, l.codbar ? QVariant(QString::fromUtf8(l.codbar)) : QVariant(QString::fromLatin1(l.articulo)),
                 QString::fromLatin1(l.articulo), QString::fromLatin1(l.bodega), decimal(l.cant),
                 QString::fromLatin1(l.unidad), decimal(l.factor), decimal(l.costo), decimal(l.dtoporc),
                 decimal(l.ivaporc), decimal(l.ivamonto), decimal(l.consumo), decimal(l.total),
                 l.lote ? QVariant(QString::fromLatin1(l.lote)) : QVariant(),
                 l.desc ? QVariant(QString::fromUtf8(l.desc)) : QVariant()});
        tr.commit();
    }
    // An entry of `n` simple lines (line i: i units).
    void entrada_de(int id, int n, const QString &pref = QStringLiteral("ITA"))
    {
        QList<Linea> lineas;
        for (int i = 1; i <= n; ++i)
            lineas << linea_simple(i);
        entrada(id, pref, QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')), lineas);
    }
    // Annuls an entry as the search screen does: its flag.
    void anule(int id) { dm.Velquor.execute(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = ?"), {id}); }

    // The voucher that posted entry `id`, with `n` local lines: account 143505 debits and 220505
    // credits, in turns.
    void comprobante(int id, int n)
    {
        const int consec = 9000 + id;
        // A document's voucher is its posting's to write: the owner puts it in, as a posting would.
        loc.exec(loc.companyPath(), QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                                   "ENCO_FECHA, ENCO_TIPOREF, ENCO_IDREF) values (?, 'EI', 'EI', ?, '20261210', 11, ?)"),
                 {consec, QString::number(consec), id});
        // The lines are the database's to write: the owner puts them in, as a posting would.
        for (int i = 1; i <= n; ++i)
            loc.exec(loc.companyPath(), QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, "
                                              "CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO) values (?, ?, ?, '890900123', ?, ?, ?)"),
                               {consec, i, i % 2 ? QStringLiteral("143505") : QStringLiteral("220505"),
                                QStringLiteral("ASIENTO %1").arg(i), QVariant::fromValue(db::Decimal(i % 2 ? 100 * i : 0)),
                                QVariant::fromValue(db::Decimal(i % 2 ? 0 : 100 * i))});
    }

    // The layout of prefix ITA for the entry: header items, the lines from 400, posting lines from
    // 1300 (the first at 1340), totals at 1800.
    void layout(int nroitems, const QString &paginas)
    {
        const QString p = QStringLiteral("ITA");
        formato(11, p, nroitems, paginas, 40);
        elemento(11, p, QStringLiteral("T"), 100, 40, 0, 0, QStringLiteral("ENCABEZADO ENTRADA"));
        item(11, p, Item{QStringLiteral("PREFIJO"), 100, 100, 4});
        item(11, p, Item{QStringLiteral("NUMERO"), 200, 100, 6});
        item(11, p, Item{QStringLiteral("FECHA"), 400, 100, 10});
        item(11, p, Item{QStringLiteral("CONCEPTO"), 100, 150, 40});
        item(11, p, Item{QStringLiteral("REFERENCIA"), 800, 150, 20});
        item(11, p, Item{QStringLiteral("TERCERO"), 100, 200, 40});
        item(11, p, Item{QStringLiteral("BODEGA"), 800, 200, 30});
        item(11, p, Item{QStringLiteral("COD BODEGA"), 1300, 200, 2});
        item(11, p, Item{QStringLiteral("NUMERO PAGINA"), 1400, 50, 3});
        item(11, p, Item{QStringLiteral("ITEM "), 40, 400, 3, QStringLiteral("S")});
        item(11, p, Item{QStringLiteral("ITEM"), 40, 400, 3, QStringLiteral("S")});
        item(11, p, Item{QStringLiteral("ARTICULO"), 100, 400, 15, QStringLiteral("S")});
        item(11, p, Item{QStringLiteral("DESCRIPCION COMP"), 300, 400, 20, QStringLiteral("S")});
        item(11, p, Item{QStringLiteral("CANTIDAD"), 1000, 400, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("2")});
        item(11, p, Item{QStringLiteral("IVA MONTO"), 1200, 400, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("0")});
        // A line item marked for the totals is no line item.
        item(11, p, Item{QStringLiteral("UNIDAD"), 1300, 400, 8, QStringLiteral("S"), QStringLiteral("S")});
        item(11, p, Item{QStringLiteral("CUENTA CONTABLE"), 100, 1300, 10, QStringLiteral("S")});
        item(11, p, Item{QStringLiteral("DEBITO CONTABLE"), 900, 1300, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("2")});
        item(11, p, Item{QStringLiteral("CREDITO CONTABLE"), 1100, 1300, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("2")});
        item(11, p, Item{QStringLiteral("TOTAL DOCUMENTO"), 1400, 1800, 0, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("2")});
        item(11, p, Item{QStringLiteral("IVA TOTAL"), 1400, 1840, 0, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("2")});
        Item mas_iva{QStringLiteral("TOTAL MAS IVA"), 1400, 1880, 0, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("2")};
        mas_iva.posyvar = QStringLiteral("S");
        item(11, p, mas_iva);
    }

    // The print as the program runs it (the print fixture's run of a print screen), with the entry's
    // slot. The run writes the installation's PDF file of the entry.
    Impresion imprima(int id, Qt::Key tecla = Qt::Key_F2)
    {
        return imprima_pantalla<Tfimprentrada>(QStringLiteral("Tfimprentrada"), fdmInv->id_entrada, id, tecla);
    }

    TfdmInv inv;
};

// The rows of the print procedure.
TEST_F(ImpresionEntradaTest, ThePrintProcedureAnswersEveryLineWithTheEntrysColumns)
{
    // Line 1: 2 PACA (12 units each) of 100101 at 10000, 5 % discount, VAT 19 %, consumption 50 per
    // unit; line 2: typed by bar code with a description of its own; line 3: no VAT, a lot.
    entrada(101, QStringLiteral("ITA"), QStringLiteral("000101"),
            {{"100101", "PACA", "2", "12", "10000", "5", "19", "3610", "50", "23810", nullptr, nullptr, "L-1"},
             {"100102", "UND", "3", "1", "1000", "0", "19", "570", "0", "3570", "DETERGENTE A GRANEL", "7707010000145"},
             {"100103", "UND", "1", "1", "500", "0", "0", "0", "0", "500", nullptr, nullptr, nullptr, "02"}},
            QStringLiteral("N"), QVariant(), QStringLiteral("890900123"), QStringLiteral("Llegó en dos camiones"));
    const QList<db::Row> filas = dm.Velquor.select(QStringLiteral("select * from IMPR_ENTRADA(?)"), {101});
    ASSERT_EQ(filas.size(), 3);
    // The entry's columns on every row. Consumption of line 1 with costs before taxes: 12 × 2 × 50.
    // Value before taxes: 23810 - 3610 - 1200 = 19000, 3570 - 570 = 3000, 500.
    for (const db::Row &f : filas) {
        EXPECT_EQ(f.text(QStringLiteral("PREF")), QStringLiteral("ITA"));
        EXPECT_EQ(f.text(QStringLiteral("NUMERO")), QStringLiteral("000101"));
        EXPECT_EQ(f.value(QStringLiteral("FECHA")).toDate(), QDate(2026, 12, 10));
        EXPECT_EQ(f.text(QStringLiteral("CONCEPTO")), QStringLiteral("COMPRA DE DETERGENTES"));
        EXPECT_EQ(f.text(QStringLiteral("REFER")), QStringLiteral("FV-8812"));
        EXPECT_EQ(f.text(QStringLiteral("CODBODEGA")), QStringLiteral("01"));
        EXPECT_EQ(f.text(QStringLiteral("NOMBODEGA")), QStringLiteral("ALMACEN PRINCIPAL"));
        // No name on the entry: the third party's.
        EXPECT_EQ(f.text(QStringLiteral("NOMTERCERO")), QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A."));
        EXPECT_EQ(decimal_de(f, "TOTALDOC"), dec("22500"));
        EXPECT_EQ(decimal_de(f, "IVADOC"), dec("4180"));
        EXPECT_EQ(decimal_de(f, "CONSUMODOC"), dec("1200"));
        EXPECT_EQ(decimal_de(f, "TOTALMASIMP"), dec("23700"));
        EXPECT_EQ(decimal_de(f, "TOTALLINEAS"), dec("27880"));
        // 500 g a unit: 24 + 0 (100102 has no weight) + 250.
        EXPECT_EQ(decimal_de(f, "PESOTOT"), dec("12250"));
        EXPECT_EQ(f.text(QStringLiteral("OBS")), QStringLiteral("Llegó en dos camiones"));
    }
    const struct {
        int item;
        const char *articulo, *codbar, *artides, *unidad, *boditem, *nomboditem, *consumo, *subtotal, *dtomonto, *precio,
            *pesounit;
        QVariant lote;
    } lineas[] = {
        {1, "100101", "100101", "DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR", "PACA", "01", "ALMACEN PRINCIPAL", "1200", "19000",
         "1000", "93936", "6000", QStringLiteral("L-1")},
        {2, "100102", "7707010000145", "DETERGENTE A GRANEL", "UND", "01", "ALMACEN PRINCIPAL", "0", "3000", "0", "6530", "0",
         QVariant()},
        {3, "100103", "100103", "DETERGENTE EN POLVO ESPUMA REAL LIMON 1000 GR", "UND", "02", "BODEGA ITAGUI", "0", "500", "0",
         "7170", "250", QVariant()},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const db::Row &f = filas[i];
        const auto &l = lineas[i];
        EXPECT_EQ(f.value(QStringLiteral("ITEM")).toInt(), l.item);
        EXPECT_EQ(f.text(QStringLiteral("ARTICULO")), QString::fromLatin1(l.articulo));
        EXPECT_EQ(f.text(QStringLiteral("CODBAR")), QString::fromLatin1(l.codbar));
        EXPECT_EQ(f.text(QStringLiteral("ARTIDES")), QString::fromUtf8(l.artides));
        EXPECT_EQ(f.text(QStringLiteral("UNIDAD")), QString::fromLatin1(l.unidad));
        EXPECT_EQ(f.text(QStringLiteral("BODITEM")), QString::fromLatin1(l.boditem));
        EXPECT_EQ(f.text(QStringLiteral("NOMBODITEM")), QString::fromLatin1(l.nomboditem));
        EXPECT_EQ(decimal_de(f, "CONSUMO"), dec(l.consumo));
        EXPECT_EQ(decimal_de(f, "SUBTOTAL"), dec(l.subtotal));
        EXPECT_EQ(decimal_de(f, "DTOMONTO"), dec(l.dtomonto));
        EXPECT_EQ(decimal_de(f, "PRECIO"), dec(l.precio));
        EXPECT_EQ(decimal_de(f, "PESOUNIT"), dec(l.pesounit));
        EXPECT_EQ(f.value(QStringLiteral("LOTE")), l.lote);
    }

    // Costs with taxes included: the consumption tax goes by the quantity as typed.
    entrada(102, QStringLiteral("ITA"), QStringLiteral("000102"),
            {{"100101", "PACA", "2", "12", "10000", "0", "19", "3193.28", "50", "20100"}}, QStringLiteral("S"));
    const db::Row f = dm.Velquor.selectOne(QStringLiteral("select CONSUMO, SUBTOTAL, TOTALDOC, NOMTERCERO from IMPR_ENTRADA(?)"), {102});
    EXPECT_EQ(db::toDecimalOrZero(f.value(0)), dec("100"));
    EXPECT_EQ(db::toDecimalOrZero(f.value(1)), dec("16806.72"));
    EXPECT_EQ(db::toDecimalOrZero(f.value(2)), dec("16806.72"));
    EXPECT_EQ(f.text(3), QStringLiteral("PROVEEDOR DE PRUEBA"));

    // An entry without lines: one row with its own columns; an id of no entry: none.
    entrada(103, QStringLiteral("ITA"), QStringLiteral("000103"), {});
    const QList<db::Row> vacia = dm.Velquor.select(QStringLiteral("select PREF, NUMERO, ITEM, ARTICULO, TOTALDOC from IMPR_ENTRADA(?)"), {103});
    ASSERT_EQ(vacia.size(), 1);
    EXPECT_EQ(vacia[0].text(1), QStringLiteral("000103"));
    EXPECT_TRUE(vacia[0].value(2).isNull());
    EXPECT_TRUE(vacia[0].value(3).isNull());
    EXPECT_EQ(db::toDecimalOrZero(vacia[0].value(4)), dec("0"));
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_ENTRADA(?)"), {999999}).isEmpty());
}

TEST_F(ImpresionEntradaTest, TheScreenTakesTheIdFromItsSlotAndKeepsItsWindow)
{
    entrada_de(110, 1);
    fdmInv->id_entrada = QStringLiteral("110");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprentrada")));
    auto *p = qobject_cast<Tfimprentrada *>(w.get());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(fdmInv->id_entrada.isEmpty());
    EXPECT_EQ(p->id_documento, QStringLiteral("110"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Imprimir entrada"));
    EXPECT_EQ(p->LbTexto->text(), QStringLiteral("Prepare la impresora y presione Imprimir para generar la entrada"));
    EXPECT_EQ(p->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_EQ(p->BtSalir->text(), QStringLiteral("ESC: Salir"));
    EXPECT_EQ(p->size(), QSize(324, 140));
    EXPECT_EQ(p->impresor->titulo, QStringLiteral("Entrada de mercancía No. ITA000110"));
    EXPECT_FALSE(p->anulado());
    EXPECT_EQ(p->impresor->filas().size(), 1);
    // Nothing in the slot: an empty screen that finds no layout to print on.
    dialogs.clear();
    std::unique_ptr<QWidget> vacia(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprentrada")));
    auto *v = qobject_cast<Tfimprentrada *>(vacia.get());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->impresor->filas().isEmpty());
    EXPECT_FALSE(v->impresor->imprima());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(ImpresionEntradaTest, HeaderLinesPostingLinesAndTotalsOnTheEntrysLayout)
{
    layout(10, QStringLiteral("S"));
    entrada_de(120, 3);
    comprobante(120, 2);
    const Impresion r = imprima(120);
    ASSERT_TRUE(r.impreso);
    EXPECT_EQ(r.pdf, QDir(loc.installFolder()).filePath(QStringLiteral("Entrada ITA000120.PDF")));
    ASSERT_EQ(r.doc.pageCount, 1);
    // The PDF holds what the layout printed.
    for (const QString &t : {QStringLiteral("ENCABEZADO ENTRADA"), QStringLiteral("ITA"), QStringLiteral("000120"),
                             QStringLiteral("2026/12/10"), QStringLiteral("COMPRA DE DETERGENTES"), QStringLiteral("FV-8812"),
                             QStringLiteral("PROVEEDOR DE PRUEBA"), QStringLiteral("ALMACEN PRINCIPAL"),
                             QStringLiteral("DETERGENTE EN POLVO"), QStringLiteral("143505"), QStringLiteral("220505")})
        EXPECT_TRUE(r.texto.contains(t)) << t.toStdString() << "\n" << r.texto.toStdString();
    EXPECT_EQ(r.texto.count(u'\f'), 1);

    // Lines: one row pitch apart from the items' own place; "ITEM " prints the line number,
    // "ITEM" nothing; the totals-marked line item is left out.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const auto cant = r.doc.findText(num(QByteArray::number(i).constData()));
        ASSERT_TRUE(cant);
        EXPECT_NEAR(cant->y, (400 + 40 * (i - 1)) * kEy, kEps);
        EXPECT_NEAR(cant->x, 1000 * kEx, kEps);
        // The line number at the "ITEM " item's place (the page number "1" stands elsewhere).
        bool numero = false;
        for (const print::Element &e : r.doc.onPage(1))
            if (e.kind == print::Element::Text && e.text == QString::number(i) && std::abs(e.x - 40 * kEx) < kEps)
                numero = std::abs(e.y - (400 + 40 * (i - 1)) * kEy) < kEps;
        EXPECT_TRUE(numero);
    }
    EXPECT_EQ(r.doc.texts().count(QStringLiteral("1")), 1 + 1);   // line 1 and the page number
    EXPECT_FALSE(r.doc.findText(QStringLiteral("UND")));
    EXPECT_EQ(r.doc.texts().count(QStringLiteral("100101")), 3);
    // Posting lines: from one pitch below their items.
    const auto debe = r.doc.findText(QStringLiteral("143505"));
    const auto haber = r.doc.findText(QStringLiteral("220505"));
    ASSERT_TRUE(debe && haber);
    EXPECT_NEAR(debe->y, (1300 + 40) * kEy, kEps);
    EXPECT_NEAR(haber->y, (1300 + 80) * kEy, kEps);
    EXPECT_TRUE(r.doc.findText(num("100")));
    EXPECT_TRUE(r.doc.findText(num("200")));
    // Totals: value before taxes 6000, VAT 1140, total plus VAT 7140 moved down by the 3 rows.
    const auto total = r.doc.findText(num("6000"));
    const auto iva = r.doc.findText(num("1140"));
    const auto masiva = r.doc.findText(num("7140"));
    ASSERT_TRUE(total && iva && masiva);
    EXPECT_NEAR(total->y, 1800 * kEy, kEps);
    EXPECT_NEAR(iva->y, 1840 * kEy, kEps);
    EXPECT_NEAR(masiva->y, (1880 + 3 * 40) * kEy, kEps);
    EXPECT_EQ(r.doc.count(print::Element::Image), 0);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();

    // Without a voucher the block prints nothing (a document's voucher is removed here by the owner:
    // a program user removes it only by annulling the document).
    loc.exec(loc.companyPath(), QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_IDREF = 120 and ENCO_TIPOREF = 11"));
    const Impresion sin = imprima(120);
    EXPECT_FALSE(sin.doc.findText(QStringLiteral("143505")));
    EXPECT_TRUE(sin.doc.findText(num("7140")));
}

TEST_F(ImpresionEntradaTest, PagesOfFourteenLinesOnTenRowsAPage)
{
    struct Caso {
        const char *paginas;
        int hojas;
    } casos[] = {{"N", 1}, {"S", 2}};
    entrada_de(130, 14);
    anule(130);
    comprobante(130, 2);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.paginas);
        dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = 11 and PREF_PRE = 'ITA'"));
        layout(10, QString::fromLatin1(c.paginas));
        const Impresion r = imprima(130);
        ASSERT_TRUE(r.impreso);
        ASSERT_EQ(r.doc.pageCount, c.hojas);
        EXPECT_EQ(r.texto.count(u'\f'), c.hojas);
        // 100101 on every line drawn: 10 rows, and the 4 others on the second page when there is one.
        EXPECT_EQ(r.doc.texts(1).count(QStringLiteral("100101")), 10);
        EXPECT_EQ(r.doc.texts().count(QStringLiteral("100101")), c.hojas == 2 ? 14 : 10);
        const int ultima = c.hojas;
        // Header and annulled stamp on every page, the stamp first of all.
        for (int p = 1; p <= c.hojas; ++p) {
            SCOPED_TRACE(p);
            EXPECT_TRUE(r.doc.findText(QStringLiteral("ENCABEZADO ENTRADA"), p));
            EXPECT_TRUE(r.doc.findText(QStringLiteral("000130"), p));
            EXPECT_TRUE(r.doc.findText(QString::number(p), p));
            ASSERT_EQ(r.doc.count(print::Element::Image, p), 1);
            const print::Element sello = r.doc.onPage(p).constFirst();
            EXPECT_EQ(sello.kind, print::Element::Image);
            EXPECT_NEAR(sello.x, 1, kEps);
            EXPECT_NEAR(sello.y, 1, kEps);
            EXPECT_NEAR(sello.x + sello.width, 1500 * kEx, kEps);
            EXPECT_NEAR(sello.y + sello.height, 1880 * kEy, kEps);   // the lowest printed item
            // Posting lines and totals only where the lines ended.
            EXPECT_EQ(r.doc.findText(QStringLiteral("143505"), p).has_value(), p == ultima);
            EXPECT_EQ(r.doc.findText(num("105000"), p).has_value(), p == ultima);   // value before taxes: 1000 × (1 + ... + 14)
        }
        // On the second page "TOTAL MAS IVA" follows its 4 rows; on a one-page layout the 10 rows.
        const auto masiva = r.doc.findText(num("124950"));
        ASSERT_TRUE(masiva);
        EXPECT_NEAR(masiva->y, (1880 + 40 * (c.hojas == 2 ? 4 : 10)) * kEy, kEps);
        EXPECT_TRUE(r.texto.contains(QStringLiteral("COMPRA DE DETERGENTES")));
    }
}

TEST_F(ImpresionEntradaTest, PostingLinesOverflowOntoNewPagesOrNotAtAll)
{
    entrada_de(140, 2);
    comprobante(140, 7);
    const struct {
        int nroitems;
        const char *paginas;
        int hojas;
        int asientos;
    } casos[] = {
        // 4 rows a page: 3 posting lines a page, the 7 on three pages.
        {4, "S", 3, 7},
        {4, "N", 1, 3},
        // One row a page and a one-page layout: no posting line has room.
        {1, "N", 1, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.nroitems) + c.paginas);
        dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = 11 and PREF_PRE = 'ITA'"));
        layout(c.nroitems, QString::fromLatin1(c.paginas));
        const Impresion r = imprima(140);
        ASSERT_TRUE(r.impreso);
        ASSERT_EQ(r.doc.pageCount, c.hojas);
        int asientos = 0;
        for (int p = 1; p <= r.doc.pageCount; ++p) {
            asientos += int(r.doc.texts(p).count(QStringLiteral("143505")) + r.doc.texts(p).count(QStringLiteral("220505")));
            // The header pass again on every page, with its page number.
            EXPECT_TRUE(r.doc.findText(QStringLiteral("ENCABEZADO ENTRADA"), p)) << p;
            EXPECT_TRUE(r.doc.findText(QString::number(p), p)) << p;
        }
        EXPECT_EQ(asientos, c.asientos);
        if (c.hojas == 3) {
            // Each new page starts its posting lines one pitch below their items again.
            EXPECT_NEAR(r.doc.findText(QStringLiteral("220505"), 2)->y, (1300 + 40) * kEy, kEps);
            EXPECT_EQ(r.doc.texts(3).count(QStringLiteral("143505")), 1);
        }
    }
}

TEST_F(ImpresionEntradaTest, KeywordsOfTheEntryAndItsLookUps)
{
    const QString p = QStringLiteral("ITA");
    formato(11, p, 10, QStringLiteral("S"), 40);
    const struct {
        const char *clave;
        const char *repite;
        const char *liquida;
        int lon;
        const char *formato;
    } items[] = {
        {"COD_ARTICULO", "S", "N", 15, ""},       {"ARTICULO BARRAS", "S", "N", 15, ""},
        {"ARTICULO DESC. ADICIONAL", "S", "N", 30, ""}, {"BODEGA ITEM", "S", "N", 2, ""},
        {"STAND ITEM", "S", "N", 10, ""},         {"LOTE", "S", "N", 10, ""},
        {"DESCUENTO PORC", "S", "N", 0, "1"},     {"PESO UNIT", "S", "N", 0, "0"},
        {"CONSUMO DOCUMENTO", "N", "S", 0, "0"},  {"TOTAL MAS CONSUMO", "N", "S", 0, "0"},
        {"PESO TOTAL", "N", "S", 0, "0"},         {"OBSERVACIONES", "N", "S", 40, ""},
        {"FECHA REGISTRO", "N", "N", 10, ""},     {"HORA REGISTRO", "N", "N", 8, ""},
        {"USUARIO REGISTRO", "N", "N", 10, ""},   {"NOMBRE COMPANIA", "N", "N", 40, ""},
        {"CODIGO USUARIO", "N", "N", 10, ""},     {"ITEM", "S", "N", 3, ""},
        {"NOMBRE SUCURSAL", "N", "N", 40, ""},    {"NIT TERCERO", "N", "N", 20, ""},
        {"VENCE LOTE", "S", "N", 10, ""},        {"NOMBRE EMPRESA", "N", "N", 40, ""},
    };
    int y = 100;
    for (const auto &i : items) {
        Item it{QString::fromLatin1(i.clave), 700, y, i.lon, QString::fromLatin1(i.repite), QString::fromLatin1(i.liquida),
                QString::fromLatin1(i.formato)};
        item(11, p, it);
        y += 80;
    }
    entrada(150, p, QStringLiteral("000150"),
            {{"100101", "PACA", "2", "12", "10000", "5", "19", "3610", "50", "23810", nullptr, "7707010000121", "L-77"}},
            QStringLiteral("N"), QStringLiteral("PROVEEDOR"), QStringLiteral("890900123"), QStringLiteral("Recibido completo"));
    // The line's shelf and expiry are set by the owner on the stored entry (the save writes them with it).
    loc.exec(loc.companyPath(), QStringLiteral("update ENTRADAS_DETALLE set ENDE_STAND = 'A-12', LOTE_VENCE = '2027-06-30' where ENTR_ID = 150"));
    dm.Velquor.execute(QStringLiteral("update ARTICULO set ARTI_OBS = 'Manténgase seco' where ARTI_COD = '100101'"));
    // The audit trail dates its rows itself: the owner sets the date and user the print shows.
    dm.Velquor.execute(QStringLiteral("insert into AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER) values (11, 150, 'I')"));
    loc.exec(loc.companyPath(), QStringLiteral("update AUDITORIA set AUDI_FECHA = '2026-12-10', AUDI_HORA = '16:45:12.3000', "
                                               "AUDI_USUARIO = 'BODEGUERO' where TIDO_COD = 11 and AUDI_IDDOC = 150"));
    dm.agencia_usuario = 1;
    const Impresion r = imprima(150);
    ASSERT_TRUE(r.impreso);
    const QStringList esperados = {
        QStringLiteral("7707010000121"),   // the code as typed
        QStringLiteral("7707010000121"),   // the item's active bar code of the unit PACA
        QStringLiteral("Manténgase seco"), QStringLiteral("01"), QStringLiteral("A-12"), QStringLiteral("L-77"),
        num("5", 1), num("6000", 0),
        num("1200", 0), num("20200", 0),   // consumption 12 × 2 × 50; 19000 + 1200
        num("12000", 0),                   // 24 units of 500 g
        QStringLiteral("Recibido completo"), QStringLiteral("2026/12/10"), QStringLiteral("16:45:12"),
        QStringLiteral("BODEGUERO"), dm.usuario_actual,
        // "NOMBRE COMPANIA" and "NOMBRE SUCURSAL" both name the user's branch; the company's own name
        // ("NOMBRE EMPRESA") is the main window's, none here.
        QStringLiteral("PRINCIPAL MEDELLIN"), QStringLiteral("PRINCIPAL MEDELLIN"),
        QStringLiteral("890900123-9"),     // the supplier's NIT and check digit
        QStringLiteral("2027/06/30"),      // the lot's expiry
    };
    QStringList vistos = r.doc.texts();
    for (const QString &e : esperados) {
        EXPECT_TRUE(vistos.removeOne(e)) << e.toStdString() << " in " << r.doc.texts().join(u'|').toStdString();
    }
    // "ITEM" without its blank is no keyword of the entry.
    EXPECT_TRUE(vistos.isEmpty()) << vistos.join(u'|').toStdString();
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(ImpresionEntradaTest, KeysF10AndEscAndTheGeneralLayout)
{
    entrada_de(160, 2);
    // Esc: nothing printed.
    Impresion r = imprima(160, Qt::Key_Escape);
    EXPECT_FALSE(r.impreso);
    EXPECT_TRUE(r.pdf.isEmpty());
    // The prefix has no layout of its own: F2 says so, F10 prints on the demo's general layout.
    r = imprima(160, Qt::Key_F2);
    EXPECT_FALSE(r.impreso);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    dialogs.clear();
    r = imprima(160, Qt::Key_F10);
    ASSERT_TRUE(r.impreso);
    EXPECT_TRUE(r.texto.contains(QStringLiteral("ENTRADA DE MERCANCIA"))) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("000160")));
    EXPECT_TRUE(infos().isEmpty());
    // Enter prints like F2.
    layout(10, QStringLiteral("S"));
    r = imprima(160, Qt::Key_Return);
    EXPECT_TRUE(r.impreso);
    EXPECT_TRUE(r.doc.findText(QStringLiteral("ENCABEZADO ENTRADA")));
    // F10 without a general layout.
    dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = 11 and PREF_PRE = '0000'"));
    r = imprima(160, Qt::Key_F10);
    EXPECT_FALSE(r.impreso);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
}

TEST_F(ImpresionEntradaTest, TheDemoLayoutPrintsAnEntryWithItsVoucher)
{
    // 30 lines on the general layout of 25 a page; the voucher's lines and the totals on page 2.
    entrada_de(170, 30, QStringLiteral("MED"));
    comprobante(170, 2);
    const Impresion r = imprima(170, Qt::Key_F10);
    ASSERT_TRUE(r.impreso);
    ASSERT_EQ(r.doc.pageCount, 2);
    EXPECT_EQ(r.doc.texts(1).count(QStringLiteral("100101")), 25);
    EXPECT_EQ(r.doc.texts(2).count(QStringLiteral("100101")), 5);
    for (int p = 1; p <= 2; ++p) {
        EXPECT_TRUE(r.doc.findText(QStringLiteral("ENTRADA DE MERCANCIA"), p)) << p;
        EXPECT_TRUE(r.doc.findText(QStringLiteral("000170"), p)) << p;
        EXPECT_TRUE(r.doc.findText(QStringLiteral("PROVEEDOR DE PRUEBA"), p)) << p;
    }
    // The account's name and the description are cut at a word to their columns, with "…".
    EXPECT_TRUE(r.doc.findText(QStringLiteral("MERCANCIAS NO FABRICADAS…"), 2));
    EXPECT_TRUE(r.doc.findText(QStringLiteral("143505"), 2));
    EXPECT_FALSE(r.doc.findText(QStringLiteral("143505"), 1));
    // Subtotal 1000 × 465, VAT 19 %, total.
    EXPECT_TRUE(r.doc.findText(num("465000"), 2));
    EXPECT_TRUE(r.doc.findText(num("88350"), 2));
    EXPECT_TRUE(r.doc.findText(num("553350"), 2));
    for (const QString &t : {QStringLiteral("CONTABILIZACION"), QStringLiteral("DETERGENTE EN POLVO…"),
                             QStringLiteral("143505"), QStringLiteral("Subtotal")})
        EXPECT_TRUE(r.texto.contains(t)) << t.toStdString() << "\n" << r.texto.toStdString();
    // The Medellín layout: 20 lines a page.
    const Impresion med = imprima(170, Qt::Key_F2);
    ASSERT_TRUE(med.impreso);
    EXPECT_EQ(med.doc.pageCount, 2);
    EXPECT_EQ(med.doc.texts(1).count(QStringLiteral("100101")), 20);
    EXPECT_TRUE(med.doc.findText(QStringLiteral("ENTRADA DE MERCANCIA - MEDELLIN"), 1));
}

TEST_F(ImpresionEntradaTest, PrintOptionsChooseAPdfFileOrCancel)
{
    setConfig("INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", QStringLiteral("SI"));
    print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina")});
    dm.modulo_actual = QStringLiteral("INVENTARIO");
    layout(10, QStringLiteral("S"));
    entrada_de(180, 12);
    QTemporaryDir carpeta;
    const QString nombre = carpeta.filePath(QStringLiteral("entrada"));
    cuando_aparezca<TdtSetupForm>([&](TdtSetupForm *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Opciones"));
        d->RbArchivo->setFocus();
        QTest::keyClick(d->RbArchivo, Qt::Key_Space);
        QTest::keyClicks(d->EdArchivo, nombre);
        d->CbFormato->setCurrentIndex(d->CbFormato->findText(QStringLiteral("Adobe Acrobat (PDF)")));
        d->BtOk->setFocus();
        QTest::keyClick(d->BtOk, Qt::Key_Return);
    });
    fdmInv->id_entrada = QStringLiteral("180");
    QPointer<Tfimprentrada> w = qobject_cast<Tfimprentrada *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprentrada")));
    ASSERT_TRUE(w);
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->BtImprimir, Qt::Key_F2);
    EXPECT_TRUE(w->impreso());
    EXPECT_FALSE(w->isVisible());
    const QString texto = textoPdf(nombre + QStringLiteral(".pdf"));
    EXPECT_EQ(texto.count(u'\f'), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("ENCABEZADO ENTRADA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("000180")));
    delete w;

    // Cancelled options: nothing printed, the screen closed all the same.
    cuando_aparezca<TdtSetupForm>([](TdtSetupForm *d) { QTest::keyClick(d->BtOk, Qt::Key_Escape); });
    fdmInv->id_entrada = QStringLiteral("180");
    w = qobject_cast<Tfimprentrada *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprentrada")));
    ASSERT_TRUE(w);
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->BtImprimir, Qt::Key_F2);
    EXPECT_FALSE(w->impreso());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->impresor->documento().elements.isEmpty());
    delete w;
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// The layout editor's "F8: Vista previa" of an entry layout, in the program.
class VistaPreviaEntradaTest : public VistaPreviaFormatoTest {
protected:
    void entrada(int id, const char *pref, const char *numero)
    {
        exec("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_ANULADO) "
             "values (?, 11, ?, '01', ?, '2026-12-10', 'ENTRADA DE MUESTRA', 'N')",
             {id, QString::fromLatin1(pref), QString::fromLatin1(numero)});
        exec("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_FACTOR, "
             "ENDE_COSTO, ENDE_TOTAL, ENDE_ANULADO) values (?, 1, '100101', '01', 4, 'UND', 1, 1000, 4000, 'N')",
             {id});
    }
};

TEST_F(VistaPreviaEntradaTest, F8PrintsTheLatestEntryOfThePrefixInThePreview)
{
    // The demo's Medellín entry layout.
    pruebe_vista_previa<Tfimprentrada>({11, QStringLiteral("MED"), "delete from ENTRADAS where PREF_PRE = 'MED'",
                                        QStringLiteral("Debe registrar antes al menos una entrada."),
                                        [this](int id, const char *p, const char *n) { entrada(id, p, n); },
                                        []() -> QString & { return fdmInv->id_entrada; }, QSize(324, 140),
                                        {QStringLiteral("ENTRADA DE MERCANCIA - MEDELLIN"), QStringLiteral("ENTRADA DE MUESTRA")}});
}

// The demo's general entry layout as a clerk at the Medellín branch prints it: the company (not the
// branch) heads the document with the branch under it, the supplier's NIT carries its check digit,
// each line shows its lot and expiry, a description too long for its column ends at a word with
// "…", and the preview's "Guardar reporte" proposes the document's name without "No. ".
class EntradaImpresaTest : public VistaPreviaEntradaTest {};

TEST_F(EntradaImpresaTest, TheDemoLayoutShowsTheCompanyTheSuppliersNitAndEachLinesLot)
{
    Tfprincipal *w = login();
    ASSERT_TRUE(w);
    ASSERT_EQ(fdm->agencia_usuario, 1);
    exec("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_REFER, "
         "ENTR_IMPTOS, TERC_NIT, ENTR_ANULADO) values (170, 11, '0000', '01', '000170', '2026-12-10', 'COMPRA DE ATUN', "
         "'FV-9001', 'N', '890900123', 'N')");
    const struct {
        int item;
        const char *articulo, *desc, *lote, *vence;
    } lineas[] = {
        {1, "200401", nullptr, "L202612", "2027-12-10"},
        {2, "100101", "DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR PARA ROPA DELICADA", nullptr, nullptr},
    };
    for (const auto &l : lineas)
        exec("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_FACTOR, "
             "ENDE_COSTO, ENDE_IVAPORC, ENDE_IVAMONTO, ENDE_TOTAL, ENDE_LOTE, LOTE_VENCE, ENDE_DESC, ENDE_ANULADO) "
             "values (170, ?, ?, '01', 4, 'UND', 1, 1000, 19, 760, 4760, ?, ?, ?, 'N')",
             {l.item, QString::fromLatin1(l.articulo), l.lote ? QVariant(QString::fromLatin1(l.lote)) : QVariant(),
              l.vence ? QVariant(QDate::fromString(QString::fromLatin1(l.vence), Qt::ISODate)) : QVariant(),
              l.desc ? QVariant(QString::fromUtf8(l.desc)) : QVariant()});

    fdmInv->id_entrada = QStringLiteral("170");
    QPointer<Tfimprentrada> impr = qobject_cast<Tfimprentrada *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprentrada")));
    ASSERT_TRUE(impr);
    EXPECT_EQ(impr->impresor->titulo, QStringLiteral("Entrada de mercancía No. 0000000170"));
    impr->show();
    QApplication::setActiveWindow(impr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(impr));

    // The options, then the preview, whose "Guardar reporte" names the file after the document.
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("entrada.pdf"));
    QString propuesto;
    cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) {
        d->RbVistaPrevia->setChecked(true);
        QTest::keyClick(d->BtOk, Qt::Key_Return);
    });
    cuando_aparezca_modal<TFormMyPreview>([&](TFormMyPreview *v) {
        dialogs.expectFile(archivo);
        QTest::mouseClick(v->BtGuardar, Qt::LeftButton);
        propuesto = dialogs.lastCall().dir;
        QTest::keyClick(v->SbHoja, Qt::Key_X);
    });
    QTest::keyClick(impr->BtImprimir, Qt::Key_F2);
    ASSERT_TRUE(impr);
    EXPECT_TRUE(impr->impreso());
    EXPECT_EQ(QFileInfo(propuesto).fileName(), QStringLiteral("Entrada de mercancía 0000000170.pdf"));

    const print::Document &doc = impr->impresor->documento();
    const QStringList textos = doc.texts();
    const struct {
        const char *caso;
        QString texto;
        bool esta;
    } esperados[] = {
        {"the company heads the document", QStringLiteral("Distribuidora La Montaña S.A.S."), true},
        {"the company's address, not the branch's", QStringLiteral("Calle 10 # 43-12, Medellín"), true},
        {"the branch stands under the company", QStringLiteral("PRINCIPAL MEDELLIN"), true},
        {"the supplier", QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A."), false},   // 30 characters: cut with "…"
        {"the supplier cut at a word", QStringLiteral("QUIMICOS DEL VALLE DE ABURRA…"), true},
        {"the supplier's NIT with its check digit", QStringLiteral("890900123-9"), true},
        {"the lot of the line", QStringLiteral("L202612"), true},
        {"the lot's expiry", QStringLiteral("2027/12/10"), true},
        {"the long description ends at a word", QStringLiteral("DETERGENTE EN POLVO…"), true},
        {"never cut inside a word", QStringLiteral("DETERGENTE EN POLVO HOGARE"), false},
    };
    for (const auto &e : esperados) {
        SCOPED_TRACE(e.caso);
        EXPECT_EQ(textos.contains(e.texto), e.esta) << textos.join(u'|').toStdString();
    }
    // The lot and its expiry stand on the line of their item.
    const auto lote = doc.findText(QStringLiteral("L202612"));
    const auto codigo = doc.findText(QStringLiteral("200401"));
    ASSERT_TRUE(lote && codigo);
    EXPECT_NEAR(lote->y, codigo->y, 1e-9);
    // The PDF the preview saved says the same.
    const QString texto = textoPdf(archivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("890900123-9"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Distribuidora La Montaña S.A.S."))) << texto.toStdString();
    EXPECT_EQ(errorTexts(), QStringList{});
    delete impr;
}

}  // namespace impresion_entrada
