// The exit print: IMPR_SALIDA's rows (the values stored with the exit), the print screen opened as
// its openers open it (id in fdmInv->id_salida), what it draws on the user's layout (every keyword,
// the sums over the whole exit, pages, annulled stamp, titles), read back from the PDF file it writes
// and from the recorded report, the layout's printer over the print options, and the layout editor's
// preview of an exit.

#include "print/fixture.h"
#include "support/modal.h"
#include "support/programatest.h"
#include "support/transaccion.h"
#include "support/vista_previa_formato.h"

#include "shell/modformato.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "stock/imprentrada.h"
#include "stock/imprsalida.h"
#include "stock/pantallas_inventario.h"

#include "platform/db/numberformat.h"
#include "platform/ui/placement.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <cmath>

namespace impresion_salida {

constexpr double kEps = 1e-9;
// Letter paper: 0.0057 inch across and 0.0055 down per grid unit.
constexpr double kEx = 0.0057, kEy = 0.0055;

// One line of an exit as the exit screen stores it.
struct Linea {
    const char *articulo;
    const char *unidad;
    const char *cant;
    const char *factor;
    const char *costo;
    const char *ivaporc;
    const char *ivamonto;
    const char *consumo;
    const char *total;
    const char *desc = nullptr;     // SADE_DESC
    const char *codbar = nullptr;   // SADE_CODBAR (the code as typed)
    const char *lote = nullptr;
    const char *bodega = "01";
};

// The three lines most tests print: 2 PACA (12 units each) of 100101 at 10000 with VAT 19 % and a
// consumption tax of 50 a unit, lot L-1; 3 units of 100102 typed by bar code with a description of
// their own; 1 unit of 100103 without VAT from warehouse 02.
const QList<Linea> kTresLineas = {
    {"100101", "PACA", "2", "12", "10000", "19", "3800", "50", "25000", nullptr, nullptr, "L-1"},
    {"100102", "UND", "3", "1", "1000", "19", "570", "0", "3570", "DETERGENTE A GRANEL", "7707010000145"},
    {"100103", "UND", "1", "1", "500", "0", "0", "0", "500", nullptr, nullptr, nullptr, "02"},
};

QString num(const char *texto, int decimales = 2, bool moneda = false)
{
    return TImpresorFormato::formatee_numero(dec(texto), decimales, moneda, QLocale());
}
QString num(const db::Decimal &d, int decimales = 2, bool moneda = false)
{
    return TImpresorFormato::formatee_numero(d, decimales, moneda, QLocale());
}

QVariant decimal(const char *texto)
{
    return texto ? QVariant::fromValue(dec(texto)) : QVariant();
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

// What the exit tests stand on: the demo company, the inventory data module, the print screens
// registered as the program registers them, and helpers that store exits, layouts and vouchers.
class ImpresionSalidaTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_inventario();
    }

    // Stores an exit (header, then its lines, in one transaction as the save applies them) with id `id`, dated
    // 2026-12-10.
    void salida(int id, const QString &pref, const QString &numero, const QList<Linea> &lineas,
                const QString &imptos = QStringLiteral("N"), const QVariant &nomterc = QStringLiteral("CLIENTE DE PRUEBA"),
                const QVariant &nit = QStringLiteral("890900123"), const QVariant &obs = {})
    {
        db::Transaction tr(dm.Velquor);
        ejecute(tr, QStringLiteral("insert into SALIDAS (SALI_ID, TIDO_COD, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, "
                                          "SALI_CONC, SALI_REFER, SALI_IMPTOS, SALI_NOMTERC, TERC_NIT, SALI_ANULADO, SALI_OBS, "
                                          "SALI_USUARIO) values (?, 12, ?, '01', ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?)"),
                           {id, pref, numero, QDate(2026, 12, 10), QStringLiteral("SALIDA A SALA DE VENTAS"),
                            QStringLiteral("REQ-77"), imptos, nomterc, nit, obs, dm.usuario_actual});
        int item = 0;
        for (const Linea &l : lineas)
            ejecute(tr,
                QStringLiteral("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, SADE_CODBAR, ARTI_COD, BODE_COD, SADE_CANT, "
                               "SADE_UNIDAD, SADE_FACTOR, SADE_COSTO, SADE_IVAPORC, SADE_IVAMONTO, SADE_CONSUMO, SADE_TOTAL, "
                               "SADE_LOTE, SADE_DESC, SADE_ANULADO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                {id, ++item, l.codbar ? QVariant(QString::fromUtf8(l.codbar)) : QVariant(QString::fromLatin1(l.articulo)),
                 QString::fromLatin1(l.articulo), QString::fromLatin1(l.bodega), decimal(l.cant),
                 QString::fromLatin1(l.unidad), decimal(l.factor), decimal(l.costo), decimal(l.ivaporc),
                 decimal(l.ivamonto), decimal(l.consumo), decimal(l.total),
                 l.lote ? QVariant(QString::fromLatin1(l.lote)) : QVariant(),
                 l.desc ? QVariant(QString::fromUtf8(l.desc)) : QVariant()});
        tr.commit();
    }
    // An exit of `n` lines of 100101 (line i: i units at 1000, VAT 19 %).
    void salida_de(int id, int n, const QString &pref = QStringLiteral("ITA"))
    {
        static QList<QByteArray> textos;
        QList<Linea> lineas;
        for (int i = 1; i <= n; ++i) {
            textos << QByteArray::number(i) << QByteArray::number(i * 190) << QByteArray::number(i * 1190);
            const qsizetype k = textos.size() - 3;
            lineas << Linea{"100101", "UND", textos[k].constData(), "1", "1000", "19", textos[k + 1].constData(), "0",
                            textos[k + 2].constData()};
        }
        salida(id, pref, QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')), lineas);
    }
    // The shelf place of an item in a warehouse.
    void stand(const char *articulo, const char *bodega, const char *codigo)
    {
        dm.Velquor.execute(QStringLiteral("update or insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD) values (?, ?, ?) "
                                          "matching (ARTI_COD, STAND_BODEGA)"),
                           {QString::fromLatin1(articulo), QString::fromLatin1(bodega), QString::fromLatin1(codigo)});
    }
    // Annuls an exit as the search screen does: its flag.
    void anule(int id) { dm.Velquor.execute(QStringLiteral("update SALIDAS set SALI_ANULADO = 'S' where SALI_ID = ?"), {id}); }

    // The voucher that posted exit `id`, with `n` local lines: account 613505 debits and 143505
    // credits, in turns.
    void comprobante(int id, int n)
    {
        const int consec = 9500 + id;
        // A document's voucher is its posting's to write: the owner puts it in, as a posting would.
        loc.exec(loc.companyPath(), QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                                   "ENCO_FECHA, ENCO_TIPOREF, ENCO_IDREF) values (?, 'SI', '0000', ?, '20261210', 12, ?)"),
                 {consec, QString::number(consec), id});
        for (int i = 1; i <= n; ++i)
            loc.exec(loc.companyPath(), QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, "
                                              "CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO) values (?, ?, ?, '890900123', ?, ?, ?)"),
                     {consec, i, i % 2 ? QStringLiteral("613505") : QStringLiteral("143505"),
                      QStringLiteral("ASIENTO %1").arg(i), QVariant::fromValue(db::Decimal(i % 2 ? 100 * i : 0)),
                      QVariant::fromValue(db::Decimal(i % 2 ? 0 : 100 * i))});
    }

    // A layout of type 12 for `pref`: a title element, the number, the lines' code and quantity from
    // 400, posting lines from 1300, the document's total at 1800 (totals pass) and the sums over the
    // whole exit in the header pass at 300.
    void layout(const QString &p, int nroitems, const QString &paginas, const QString &impresora = {},
                const QString &encabezado = QStringLiteral("ENCABEZADO SALIDA"))
    {
        formato(12, p, nroitems, paginas, 40, {}, {}, impresora);
        elemento(12, p, QStringLiteral("T"), 100, 40, 0, 0, encabezado);
        item(12, p, Item{QStringLiteral("NUMERO"), 200, 100, 6});
        item(12, p, Item{QStringLiteral("NUMERO PAGINA"), 1400, 50, 3});
        item(12, p, Item{QStringLiteral("SUMA TOTAL ULTIMO"), 300, 300, 0, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("2")});
        item(12, p, Item{QStringLiteral("TOTAL PRECIO"), 600, 300, 0, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("2")});
        item(12, p, Item{QStringLiteral("TOTAL IVA PRECIO"), 900, 300, 0, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("2")});
        item(12, p, Item{QStringLiteral("IVA TOTAL"), 1200, 300, 0, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("2")});
        item(12, p, Item{QStringLiteral("ARTICULO"), 100, 400, 15, QStringLiteral("S")});
        item(12, p, Item{QStringLiteral("CANTIDAD"), 1000, 400, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("2")});
        item(12, p, Item{QStringLiteral("CUENTA CONTABLE"), 100, 1300, 10, QStringLiteral("S")});
        item(12, p, Item{QStringLiteral("TOTAL DOCUMENTO"), 1400, 1800, 0, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("2")});
    }

    Impresion imprima(int id, Qt::Key tecla = Qt::Key_F2, bool pdf = true,
                      const std::function<void(Tfimprsalida *)> &antes = {})
    {
        return imprima_pantalla<Tfimprsalida>(QStringLiteral("Tfimprsalida"), fdmInv->id_salida, id, tecla, pdf, antes);
    }

    TfdmInv inv;
};

// The rows of the print procedure: the stored line values, the exit's columns on every row.
TEST_F(ImpresionSalidaTest, ThePrintProcedureAnswersEveryLineWithTheStoredValues)
{
    // Shelf places: 100103 in 02 has one, 100102 in 01 none.
    stand("100103", "02", "E-4");
    dm.Velquor.execute(QStringLiteral("delete from STANDS where ARTI_COD = '100102' and STAND_BODEGA = '01'"));
    dm.Velquor.execute(QStringLiteral("delete from STANDS where ARTI_COD = '100101' and STAND_BODEGA = '01'"));
    salida(101, QStringLiteral("ITA"), QStringLiteral("000101"), kTresLineas, QStringLiteral("N"), QVariant(),
           QStringLiteral("890900123"), QStringLiteral("Sale para la vitrina"));
    const QList<db::Row> filas = dm.Velquor.select(QStringLiteral("select * from IMPR_SALIDA(?)"), {101});
    ASSERT_EQ(filas.size(), 3);
    const QStringList columnas = {
        "PREF", "NUMERO", "FECHA", "CONCEPTO", "REFER", "CODBODEGA", "NOMBODEGA", "NOMTERCERO", "NIT", "ITEM", "ARTICULO",
        "CODBAR", "ARTIDES", "CANT", "UNIDAD", "BODITEM", "LOTE", "STAND", "COSTO", "ULTIMO", "TOTALULT", "PRECIO",
        "TOTALPR", "IVAPRECIO", "IVAPORC", "IVAMONTO", "CONSUMO", "TOTAL", "TOTALITEM", "TOTALDOC", "CONSUMODOC",
        "TOTALMASIMP", "PESOUNIT", "PESOTOT", "VOLUMUNIT", "VOLUMTOT", "OBS"};
    for (const QString &c : columnas)
        EXPECT_TRUE(filas[0].contains(c)) << c.toStdString();
    // The exit's columns on every row. Consumption of line 1 with costs before taxes: 12 × 2 × 50.
    // Values before taxes: 25000 - 3800 - 1200 = 20000, 3570 - 570 = 3000, 500.
    for (const db::Row &f : filas) {
        EXPECT_EQ(f.text(QStringLiteral("PREF")), QStringLiteral("ITA"));
        EXPECT_EQ(f.text(QStringLiteral("NUMERO")), QStringLiteral("000101"));
        EXPECT_EQ(f.value(QStringLiteral("FECHA")).toDate(), QDate(2026, 12, 10));
        EXPECT_EQ(f.text(QStringLiteral("CONCEPTO")), QStringLiteral("SALIDA A SALA DE VENTAS"));
        EXPECT_EQ(f.text(QStringLiteral("REFER")), QStringLiteral("REQ-77"));
        EXPECT_EQ(f.text(QStringLiteral("CODBODEGA")), QStringLiteral("01"));
        EXPECT_EQ(f.text(QStringLiteral("NOMBODEGA")), QStringLiteral("ALMACEN PRINCIPAL"));
        // No name on the exit: the third party's.
        EXPECT_EQ(f.text(QStringLiteral("NOMTERCERO")), QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A."));
        EXPECT_EQ(f.text(QStringLiteral("NIT")), QStringLiteral("890900123"));
        EXPECT_EQ(decimal_de(f, "TOTALDOC"), dec("23500"));
        EXPECT_EQ(decimal_de(f, "CONSUMODOC"), dec("1200"));
        EXPECT_EQ(decimal_de(f, "TOTALMASIMP"), dec("24700"));
        // 500 g a unit: 24 + 0 (100102 has no weight) + 250.
        EXPECT_EQ(decimal_de(f, "PESOTOT"), dec("12250"));
        EXPECT_EQ(f.text(QStringLiteral("OBS")), QStringLiteral("Sale para la vitrina"));
    }
    const struct {
        int item;
        const char *articulo, *codbar, *artides, *unidad, *boditem, *costo, *consumo, *total, *totalitem, *precio, *totalpr,
            *ivaprecio, *pesounit;
        QVariant lote, stand;
    } lineas[] = {
        {1, "100101", "100101", "DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR", "PACA", "01", "10000", "1200", "25000", "20000",
         "93936", "187872", "35695.68", "6000", QStringLiteral("L-1"), QVariant()},
        {2, "100102", "7707010000145", "DETERGENTE A GRANEL", "UND", "01", "1000", "0", "3570", "3000", "6530", "19590",
         "3722.10", "0", QVariant(), QVariant()},
        {3, "100103", "100103", "DETERGENTE EN POLVO ESPUMA REAL LIMON 1000 GR", "UND", "02", "500", "0", "500", "500", "7170",
         "7170", "0", "250", QVariant(), QStringLiteral("E-4")},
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
        // The stored cost, whatever the item's average is today.
        EXPECT_EQ(decimal_de(f, "COSTO"), dec(l.costo));
        EXPECT_EQ(decimal_de(f, "CONSUMO"), dec(l.consumo));
        EXPECT_EQ(decimal_de(f, "TOTAL"), dec(l.total));
        EXPECT_EQ(decimal_de(f, "TOTALITEM"), dec(l.totalitem));
        EXPECT_EQ(decimal_de(f, "PRECIO"), dec(l.precio));
        EXPECT_EQ(decimal_de(f, "TOTALPR"), dec(l.totalpr));
        EXPECT_EQ(decimal_de(f, "IVAPRECIO"), dec(l.ivaprecio));
        EXPECT_EQ(decimal_de(f, "PESOUNIT"), dec(l.pesounit));
        EXPECT_EQ(f.value(QStringLiteral("LOTE")), l.lote);
        EXPECT_EQ(f.value(QStringLiteral("STAND")), l.stand);
        // The last cost at the exit's date in the line's unit, and the line's quantity at it.
        const db::Row u = dm.Velquor.selectOne(QStringLiteral("select cast(UCOSTO as numeric(15,2)) from ULTIMO_COSTO(?, ?, ?)"),
                                               {QString::fromLatin1(l.articulo), QDate(2026, 12, 10), QString::fromLatin1(l.unidad)});
        const db::Decimal ultimo = db::toDecimalOrZero(u.value(0));
        EXPECT_EQ(decimal_de(f, "ULTIMO"), ultimo);
        EXPECT_EQ(decimal_de(f, "TOTALULT"), db::toDecimalOrZero(dm.Velquor.selectValue(
                                                 QStringLiteral("select cast(cast(? as numeric(15,2)) * cast(? as numeric(18,4)) as numeric(15,2)) "
                                                                "from RDB$DATABASE"),
                                                 {QVariant::fromValue(ultimo), f.value(QStringLiteral("CANT"))})));
    }
    // The demo bought 100101 before the exit: its last cost is known, 12 times a unit's for a PACA.
    EXPECT_GT(decimal_de(filas[0], "ULTIMO"), dec("0"));

    // Costs with taxes included: the consumption tax goes by the quantity as typed.
    salida(102, QStringLiteral("ITA"), QStringLiteral("000102"),
           {{"100101", "PACA", "2", "12", "10000", "19", "3193.28", "50", "20100"}}, QStringLiteral("S"));
    const db::Row f = dm.Velquor.selectOne(QStringLiteral("select CONSUMO, TOTALITEM, TOTALDOC, NOMTERCERO from IMPR_SALIDA(?)"), {102});
    EXPECT_EQ(db::toDecimalOrZero(f.value(0)), dec("100"));
    EXPECT_EQ(db::toDecimalOrZero(f.value(1)), dec("16806.72"));
    EXPECT_EQ(db::toDecimalOrZero(f.value(2)), dec("16806.72"));
    EXPECT_EQ(f.text(3), QStringLiteral("CLIENTE DE PRUEBA"));

    // An exit without lines: one row with its own columns; an id of no exit: none.
    salida(103, QStringLiteral("ITA"), QStringLiteral("000103"), {});
    const QList<db::Row> vacia = dm.Velquor.select(QStringLiteral("select PREF, NUMERO, ITEM, ARTICULO, TOTALDOC from IMPR_SALIDA(?)"), {103});
    ASSERT_EQ(vacia.size(), 1);
    EXPECT_EQ(vacia[0].text(1), QStringLiteral("000103"));
    EXPECT_TRUE(vacia[0].value(2).isNull());
    EXPECT_TRUE(vacia[0].value(3).isNull());
    EXPECT_EQ(db::toDecimalOrZero(vacia[0].value(4)), dec("0"));
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_SALIDA(?)"), {999999}).isEmpty());
}

TEST_F(ImpresionSalidaTest, TheScreenTakesTheIdFromItsSlotAndSumsTheWholeExit)
{
    salida(110, QStringLiteral("ITA"), QStringLiteral("000110"), kTresLineas);
    fdmInv->id_salida = QStringLiteral("110");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprsalida")));
    auto *p = qobject_cast<Tfimprsalida *>(w.get());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(fdmInv->id_salida.isEmpty());
    EXPECT_EQ(p->id_documento, QStringLiteral("110"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Imprimir salida"));
    EXPECT_EQ(p->LbTexto->text(), QStringLiteral("Prepare la impresora y presione Imprimir para generar la salida"));
    EXPECT_EQ(p->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_EQ(p->BtSalir->text(), QStringLiteral("ESC: Salir"));
    EXPECT_EQ(p->size(), QSize(324, 140));
    EXPECT_EQ(p->impresor->titulo, QStringLiteral("Salida de mercancía No. ITA000110"));
    EXPECT_EQ(p->impresor->titulo_dibujo, QStringLiteral("Salida  No. ITA000110"));
    EXPECT_FALSE(p->anulado());
    EXPECT_EQ(p->impresor->filas().size(), 3);
    EXPECT_EQ(p->SumIva(), dec("4370"));
    EXPECT_EQ(p->SumPrecio(), dec("214632"));
    EXPECT_EQ(p->SumIvaPre(), dec("39417.78"));
    EXPECT_EQ(p->Totconimp(), dec("27870"));
    db::Decimal totult(0);
    for (const db::Row &f : dm.Velquor.select(QStringLiteral("select TOTALULT from IMPR_SALIDA(?)"), {110}))
        totult = totult + decimal_de(f, "TOTALULT");
    EXPECT_EQ(p->SumTotult(), totult);
    // Annulled: the flag is read.
    anule(110);
    fdmInv->id_salida = QStringLiteral("110");
    std::unique_ptr<QWidget> anulada(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprsalida")));
    EXPECT_TRUE(qobject_cast<Tfimprsalida *>(anulada.get())->anulado());
    // Nothing in the slot: an empty screen that finds no layout to print on.
    dialogs.clear();
    std::unique_ptr<QWidget> vacia(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprsalida")));
    auto *v = qobject_cast<Tfimprsalida *>(vacia.get());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->impresor->filas().isEmpty());
    EXPECT_FALSE(v->impresor->imprima());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    EXPECT_TRUE(errors().isEmpty());
}

// Every keyword of the exit on one layout: what each prints for the first line and the header, "COSTO"
// as a plain number and "PRECIO" as currency; the entry's own keywords print nothing here.
TEST_F(ImpresionSalidaTest, EveryKeywordOfTheExit)
{
    // A workstation whose currency has a symbol ("$"), restored afterwards.
    struct Regional {
        QLocale antes;
        Regional() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
        ~Regional() { QLocale::setDefault(antes); }
    } regional;
    const QString p = QStringLiteral("ITA");
    stand("100101", "01", "A-1");
    salida(150, p, QStringLiteral("000150"), {kTresLineas[0]}, QStringLiteral("N"), QStringLiteral("CLIENTE DE PRUEBA"),
           QStringLiteral("890900123"), QStringLiteral("Sale para la vitrina"));
    const db::Row fila = dm.Velquor.selectOne(QStringLiteral("select * from IMPR_SALIDA(?)"), {150});
    const db::Decimal ultimo = decimal_de(fila, "ULTIMO");
    const db::Decimal totalult = decimal_de(fila, "TOTALULT");
    formato(12, p, 10, QStringLiteral("S"), 40);
    const struct {
        const char *clave;
        const char *repite;   // "S": a line item
        QString esperado;     // empty: prints nothing
    } casos[] = {
        {"PREFIJO", "N", QStringLiteral("ITA")},
        {"NUMERO", "N", QStringLiteral("000150")},
        {"FECHA", "N", QStringLiteral("2026/12/10")},
        {"CONCEPTO", "N", QStringLiteral("SALIDA A SALA DE VENTAS")},
        {"REFERENCIA", "N", QStringLiteral("REQ-77")},
        {"COD BODEGA", "N", QStringLiteral("01")},
        {"BODEGA", "N", QStringLiteral("ALMACEN PRINCIPAL")},
        {"TERCERO", "N", QStringLiteral("CLIENTE DE PRUEBA")},
        {"TOTAL DOCUMENTO", "N", num("20000")},
        {"IVA TOTAL", "N", num("3800")},
        {"TOTAL PRECIO", "N", num("187872")},
        {"TOTAL IVA PRECIO", "N", num("35695.68")},
        {"TOTAL MAS IVA", "N", num("23800")},
        {"SUMA TOTAL ULTIMO", "N", num(totalult)},
        {"CONSUMO DOCUMENTO", "N", num("1200")},
        {"TOTAL MAS CONSUMO", "N", num("21200")},
        {"PESO TOTAL", "N", num("12000")},
        {"ARTICULO", "S", QStringLiteral("100101")},
        {"COD_ARTICULO", "S", QStringLiteral("100101")},
        {"DESCRIPCION COMP", "S", QStringLiteral("DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR")},
        {"CANTIDAD", "S", num("2")},
        {"UNIDAD", "S", QStringLiteral("PACA")},
        {"COSTO", "S", num("10000")},
        {"ULTIMO COSTO", "S", num(ultimo)},
        {"BODEGA ITEM", "S", QStringLiteral("01")},
        {"STAND ITEM", "S", QStringLiteral("A-1")},
        {"CONSUMO", "S", num("1200")},
        {"PRECIO", "S", num("93936", 2, true)},
        {"TOTAL PRECIO ITEM", "S", num("187872", 2, true)},
        {"IVA PRECIO", "S", num("35695.68", 2, true)},
        {"LOTE", "S", QStringLiteral("L-1")},
        {"IVA PORC", "S", num("19")},
        {"IVA MONTO", "S", num("3800", 2, true)},
        {"TOTAL", "S", num("25000", 2, true)},
        {"TOTAL ITEM", "S", num("20000", 2, true)},
        {"TOTAL ULTIMO", "S", num(totalult, 2, true)},
        {"PESO UNIT", "S", num("6000")},
        // No line number and no discounts on an exit; the entry's lot expiry and NIT neither.
        {"ITEM", "S", QString()},
        {"ITEM ", "S", QString()},
        {"DESCUENTO PORC", "S", QString()},
        {"DESCUENTO MONTO", "S", QString()},
        {"VENCE LOTE", "S", QString()},
        {"NIT TERCERO", "N", QString()},
    };
    int y = 100;
    for (const auto &c : casos) {
        item(12, p, Item{QString::fromUtf8(c.clave), 200, y, 60, QString::fromLatin1(c.repite), QStringLiteral("N"),
                         QStringLiteral("2")});
        y += 40;
    }
    const Impresion r = imprima(150);
    ASSERT_TRUE(r.impreso);
    y = 100;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(texto_en(r.doc, 200, y), c.esperado) << r.doc.texts().join(u'|').toStdString();
        y += 40;
    }
    // "COSTO" carries no currency symbol, "PRECIO" does.
    const QString simbolo = QLocale().currencySymbol();
    ASSERT_FALSE(simbolo.isEmpty());
    EXPECT_FALSE(num("10000").contains(simbolo));
    EXPECT_TRUE(num("93936", 2, true).contains(simbolo));
    EXPECT_TRUE(r.texto.contains(QStringLiteral("SALIDA A SALA DE VENTAS"))) << r.texto.toStdString();
    EXPECT_TRUE(errors().isEmpty());
}

// A 14-line exit on 10 rows a page: the sums over the whole exit already on page 1, the annulled
// stamp on every page, the posting lines and totals where the lines end, the titles, the PDF.
TEST_F(ImpresionSalidaTest, SumsOverTheWholeExitOnPageOneAndTheAnnulledStamp)
{
    salida_de(140, 14);
    anule(140);
    comprobante(140, 2);
    layout(QStringLiteral("ITA"), 10, QStringLiteral("S"));
    const Impresion r = imprima(140);
    ASSERT_TRUE(r.impreso);
    ASSERT_EQ(r.doc.pageCount, 2);
    EXPECT_EQ(r.pdf, QDir(loc.installFolder()).filePath(QStringLiteral("Salida ITA000140.PDF")));
    EXPECT_EQ(r.texto.count(u'\f'), 2);
    // The report takes its second title when drawing: the document and the job carry it.
    EXPECT_EQ(r.doc.title, QStringLiteral("Salida  No. ITA000140"));
    EXPECT_EQ(r.trabajo.title, QStringLiteral("Salida  No. ITA000140"));
    // 1 + ... + 14 = 105 units: price 8240 a unit, VAT 19 % on it, VAT of the lines 190 a unit.
    const db::Row u = dm.Velquor.selectOne(QStringLiteral("select cast(UCOSTO as numeric(15,2)) from ULTIMO_COSTO('100101', '2026-12-10', 'UND')"));
    db::Decimal totult(0);
    for (int i = 1; i <= 14; ++i)
        totult = totult + db::toDecimalOrZero(u.value(0)) * db::Decimal(i);
    for (int pag = 1; pag <= 2; ++pag) {
        SCOPED_TRACE(pag);
        EXPECT_EQ(texto_en(r.doc, 300, 300, pag), num(totult));
        EXPECT_EQ(texto_en(r.doc, 600, 300, pag), num("865200"));
        EXPECT_EQ(texto_en(r.doc, 900, 300, pag), num("164388"));
        EXPECT_EQ(texto_en(r.doc, 1200, 300, pag), num("19950"));
        EXPECT_TRUE(r.doc.findText(QStringLiteral("ENCABEZADO SALIDA"), pag));
        EXPECT_TRUE(r.doc.findText(QStringLiteral("000140"), pag));
        // The stamp first of all, down to the lowest printed item.
        ASSERT_EQ(r.doc.count(print::Element::Image, pag), 1);
        const print::Element sello = r.doc.onPage(pag).constFirst();
        EXPECT_EQ(sello.kind, print::Element::Image);
        EXPECT_NEAR(sello.y + sello.height, 1800 * kEy, kEps);
        // Posting lines and the document's total only where the lines ended.
        EXPECT_EQ(r.doc.findText(QStringLiteral("613505"), pag).has_value(), pag == 2);
        EXPECT_EQ(r.doc.findText(num("105000"), pag).has_value(), pag == 2);
    }
    EXPECT_EQ(r.doc.texts(1).count(QStringLiteral("100101")), 10);
    EXPECT_EQ(r.doc.texts(2).count(QStringLiteral("100101")), 4);
    for (const QString &t : {QStringLiteral("ENCABEZADO SALIDA"), QStringLiteral("000140"), num("865200"), num("105000"),
                             QStringLiteral("613505")})
        EXPECT_TRUE(r.texto.contains(t)) << t.toStdString() << "\n" << r.texto.toStdString();
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// A new installation prints its first exit: the demo's general layout of the exits carries the exit's
// title and keywords, and nothing of the entry's own.
TEST_F(ImpresionSalidaTest, TheDemosFirstExitPrintsOnTheDemosGeneralLayout)
{
    EXPECT_EQ(dm.Velquor.selectValue(QStringLiteral("select count(*) from FORMATO_DATOS where TIDO_COD = 12 and PREF_PRE = '0000' "
                                                    "and DAFO_DATO in ('NIT TERCERO', 'VENCE LOTE')")).toInt(), 0);
    const QString numero = dm.Velquor.selectValue(QStringLiteral("select PREF_PRE || SALI_NUMERO from SALIDAS where SALI_ID = 1"))
                               .toString().trimmed();
    ASSERT_EQ(numero.left(4), QStringLiteral("0000")) << "the demo's first exit is of the general prefix";
    dialogs.clear();
    const Impresion r = imprima(1, Qt::Key_F2);
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    for (const QString &t : {QStringLiteral("SALIDA DE MERCANCIA"), numero.mid(4), QStringLiteral("VENTA DE MOSTRADOR"),
                             QStringLiteral("VM-20260420"), QStringLiteral("CLIENTE DE MOSTRADOR"), QStringLiteral("100101")})
        EXPECT_TRUE(r.texto.contains(t)) << t.toStdString() << "\n" << r.texto.toStdString();
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Information).isEmpty()) << infos().join(u'|').toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

TEST_F(ImpresionSalidaTest, KeysF10AndEscAndTheGeneralLayout)
{
    salida_de(160, 2);
    // Esc: nothing printed.
    Impresion r = imprima(160, Qt::Key_Escape);
    EXPECT_FALSE(r.impreso);
    EXPECT_TRUE(r.pdf.isEmpty());
    // Neither the prefix nor the general layout exist (the demo's general layout goes).
    for (const char *tabla : {"FORMATO_DATOS", "FORMATO_LINEAS", "FORMATOS"})
        dm.Velquor.execute(QStringLiteral("delete from %1 where TIDO_COD = 12 and PREF_PRE = '0000'").arg(QLatin1String(tabla)));
    for (Qt::Key tecla : {Qt::Key_F2, Qt::Key_F10}) {
        dialogs.clear();
        r = imprima(160, tecla);
        EXPECT_FALSE(r.impreso);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    }
    // F10 prints on the general layout "0000", F2 and Enter on the prefix's.
    layout(QStringLiteral("0000"), 10, QStringLiteral("S"), {}, QStringLiteral("SALIDA GENERAL"));
    dialogs.clear();
    r = imprima(160, Qt::Key_F10);
    ASSERT_TRUE(r.impreso);
    EXPECT_TRUE(r.texto.contains(QStringLiteral("SALIDA GENERAL"))) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("000160")));
    r = imprima(160, Qt::Key_F2);
    EXPECT_FALSE(r.impreso);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    layout(QStringLiteral("ITA"), 10, QStringLiteral("S"));
    for (Qt::Key tecla : {Qt::Key_F2, Qt::Key_Return}) {
        r = imprima(160, tecla);
        EXPECT_TRUE(r.impreso);
        EXPECT_TRUE(r.doc.findText(QStringLiteral("ENCABEZADO SALIDA")));
        EXPECT_FALSE(r.doc.findText(QStringLiteral("SALIDA GENERAL")));
    }
    r = imprima(160, Qt::Key_F10);
    EXPECT_TRUE(r.doc.findText(QStringLiteral("SALIDA GENERAL")));
}

// The layout's printer is an installed printer's name and holds over the printer chosen in the print
// options (preview setting "SI"); a name not installed takes the default printer; an empty one leaves
// the user's choice; a file chosen in the options stays a file. The entry keeps its own rule.
TEST_F(ImpresionSalidaTest, TheLayoutsPrinterHoldsOverThePrintOptions)
{
    setConfig("INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", QStringLiteral("SI"));
    dm.modulo_actual = QStringLiteral("INVENTARIO");
    print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina"), QStringLiteral("Bodega")});
    salida_de(170, 3);
    QTemporaryDir carpeta;
    const struct Caso {
        const char *caso;
        QString impresora;          // FORM_IMPRE
        bool archivo;               // a PDF file chosen in the options
        QString esperada;           // the run's printer (empty: the default printer)
        print::Destination destino;
    } casos[] = {
        {"the layout's printer over the options'", QStringLiteral("Bodega"), false, QStringLiteral("Bodega"), print::Destination::Printer},
        {"a printer not installed: the default", QStringLiteral("Epson LX-300"), false, QString(), print::Destination::Printer},
        {"no printer in the layout: the options'", QString(), false, QStringLiteral("Oficina"), print::Destination::Printer},
        {"a file chosen stays a file", QStringLiteral("Bodega"), true, QStringLiteral("Bodega"), print::Destination::File},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = 12 and PREF_PRE = 'ITA'"));
        layout(QStringLiteral("ITA"), 10, QStringLiteral("S"), c.impresora);
        const QString nombre = carpeta.filePath(QStringLiteral("salida%1").arg(++n));
        bool opciones = false;
        cuando_aparezca<TdtSetupForm>([&](TdtSetupForm *d) {
            opciones = true;
            if (c.archivo) {
                d->RbArchivo->setFocus();
                QTest::keyClick(d->RbArchivo, Qt::Key_Space);
                QTest::keyClicks(d->EdArchivo, nombre);
                d->CbFormato->setCurrentIndex(d->CbFormato->findText(QStringLiteral("Adobe Acrobat (PDF)")));
            }
            d->BtOk->setFocus();
            QTest::keyClick(d->BtOk, Qt::Key_Return);
        });
        dialogs.clear();
        // The user's printer in the options is "Oficina".
        const Impresion r = imprima(170, Qt::Key_F2, false, [](Tfimprsalida *w) {
            w->impresor->opciones.printerName = QStringLiteral("Oficina");
        });
        EXPECT_TRUE(opciones);
        EXPECT_EQ(r.trabajo.destination, c.destino);
        EXPECT_EQ(r.trabajo.printerName, c.esperada);
        if (c.archivo) {
            EXPECT_TRUE(r.impreso);
            const QString texto = textoPdf(nombre + QStringLiteral(".pdf"));
            EXPECT_TRUE(texto.contains(QStringLiteral("ENCABEZADO SALIDA"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("000170")));
            EXPECT_TRUE(errors().isEmpty());
        } else {
            // These printers exist only in the list: the job is refused, and the user told so.
            EXPECT_FALSE(r.impreso);
            ASSERT_EQ(errors().size(), 1);
            EXPECT_TRUE(errors().at(0).startsWith(QStringLiteral("No se pudo imprimir en "))) << errors().at(0).toStdString();
        }
        // The report was drawn all the same.
        EXPECT_TRUE(r.doc.findText(QStringLiteral("000170")));
    }

    // Without the options (preview "NO") the layout's printer is taken by its own name too.
    setConfig("INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", QStringLiteral("NO"));
    dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = 12 and PREF_PRE = 'ITA'"));
    layout(QStringLiteral("ITA"), 10, QStringLiteral("S"), QStringLiteral("Bodega"));
    dialogs.clear();
    Impresion r = imprima(170, Qt::Key_F2, false);
    EXPECT_EQ(r.trabajo.printerName, QStringLiteral("Bodega"));

    // The entry's print keeps its rule: after the options the user's printer stands.
    setConfig("INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", QStringLiteral("SI"));
    dm.Velquor.execute(QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, "
                                      "ENTR_CONC, ENTR_ANULADO) values (171, 11, 'ITA', '01', '000171', '2026-12-10', "
                                      "'ENTRADA DE PRUEBA', 'N')"));
    formato(11, QStringLiteral("ITA"), 10, QStringLiteral("S"), 40, {}, {}, QStringLiteral("Bodega"));
    item(11, QStringLiteral("ITA"), Item{QStringLiteral("NUMERO"), 200, 100, 6});
    cuando_aparezca<TdtSetupForm>([](TdtSetupForm *d) { QTest::keyClick(d->BtOk, Qt::Key_Return); });
    dialogs.clear();
    r = imprima_pantalla<Tfimprentrada>(QStringLiteral("Tfimprentrada"), fdmInv->id_entrada, 171, Qt::Key_F2, false,
                                        [](Tfimprentrada *w) { w->impresor->opciones.printerName = QStringLiteral("Oficina"); });
    EXPECT_EQ(r.trabajo.printerName, QStringLiteral("Oficina"));
    EXPECT_TRUE(r.doc.findText(QStringLiteral("000171")));
}

// The layout editor's "F8: Vista previa" of an exit layout, in the program.
class VistaPreviaSalidaTest : public VistaPreviaFormatoTest {
protected:
    void salida(int id, const char *pref, const char *numero)
    {
        exec("insert into SALIDAS (SALI_ID, TIDO_COD, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, SALI_CONC, SALI_ANULADO, "
             "SALI_USUARIO) values (?, 12, ?, '01', ?, '2026-12-10', 'SALIDA DE MUESTRA', 'N', 'ADMIN')",
             {id, QString::fromLatin1(pref), QString::fromLatin1(numero)});
        exec("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, ARTI_COD, BODE_COD, SADE_CANT, SADE_UNIDAD, SADE_FACTOR, "
             "SADE_COSTO, SADE_TOTAL, SADE_ANULADO) values (?, 1, '100101', '01', 4, 'UND', 1, 1000, 4000, 'N')",
             {id});
    }
};

TEST_F(VistaPreviaSalidaTest, F8PrintsTheLatestExitOfThePrefix)
{
    // An exit layout of the Medellín prefix.
    exec("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, FORM_FONT, "
         "FORM_FSIZE) values (12, 'MED', '', 10, 'S', 40, 'Arial', 10)");
    exec("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, "
         "FOLI_CADENA, FOLI_LIQUIDA) values (12, 'MED', 1, 'T', 100, 40, 0, 0, 'SALIDA DE MERCANCIA - MEDELLIN', 'N')");
    exec("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, "
         "DAFO_LONG, DAFO_REPITE, DAFO_LIQUIDA, DAFO_PAGINA) values (12, 'MED', 1, 'NUMERO', 'S', 200, 100, 1, 6, 'N', 'N', 1)");
    exec("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, "
         "DAFO_LONG, DAFO_REPITE, DAFO_LIQUIDA, DAFO_PAGINA) values (12, 'MED', 2, 'CONCEPTO', 'S', 200, 150, 1, 40, 'N', 'N', 1)");
    pruebe_vista_previa<Tfimprsalida>({12, QStringLiteral("MED"), "delete from SALIDAS where PREF_PRE = 'MED'",
                                       QStringLiteral("Debe registrar antes al menos una salida."),
                                       [this](int id, const char *p, const char *n) { salida(id, p, n); },
                                       []() -> QString & { return fdmInv->id_salida; }, QSize(324, 140),
                                       {QStringLiteral("SALIDA DE MERCANCIA - MEDELLIN"), QStringLiteral("SALIDA DE MUESTRA")}});
}

}  // namespace impresion_salida
