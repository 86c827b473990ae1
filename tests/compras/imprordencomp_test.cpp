// The purchase order's print (Tfimprorden), opened as its consultation opens it and driven by keys, read
// back from what it drew and from the PDF it wrote: the order's vocabulary and its look-ups (the delivery
// conditions and terms, the phones of the user who registered the order and of the one who prints), the
// warehouse range and the split into one complete document per warehouse in the list's order, a range
// without rows, the item remarks running over a page with "PASAN", a prefix with a slash in the PDF's
// name; then the e-mail to the supplier sent for real to a mail server on loopback and read back whole
// (subject, addresses, the letter, the PDF), a split order's e-mail as one PDF, and what stops it.

#include "colaboracion/servidor_correo.h"
#include "compras/impr_fixture.h"
#include "support/programatest.h"

#include "platform/files/secrets.h"
#include "platform/print/output.h"
#include "purchasing/dmcmp.h"
#include "purchasing/improrden.h"
#include "shell/enviocorreo.h"
#include "shell/principal.h"
#include "support/location.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <utility>

namespace imprordencomp_test {

using db::Decimal;
using impr_compras::ImprComprasTest;
using servidor_correo::guarde_adjunto;
using servidor_correo::ServidorCorreo;

// A line of an order: item, warehouse, quantity, unit price, consumption tax.
struct LineaOrden {
    const char *articulo;
    const char *bodega;
    const char *cant;
    const char *precio;
    const char *consumo = "0";
};

struct Orden {
    const char *prefijo = "OC";
    const char *numero = "900001";
    const char *nit = "890900123";
    bool anulada = false;
    const char *condiciones = "Puesto en bodega del comprador";
    const char *despacho = "Entrega parcial en dos despachos";
    const char *terminos_pago = "Pago a 30 dias";
};

// An order as the suite's purchasing module writes it (as the owner), its header total the lines' total,
// dated 2026/12/10, in warehouse 01; answers its id.
int inserte_orden(TestLocation &loc, const Orden &o, const QList<LineaOrden> &lineas)
{
    const QString base = loc.companyPath();
    const int id = loc.value(base, QStringLiteral("execute procedure CAMBIE_ID_ORDENCOMP")).toInt();
    Decimal total(0);
    for (const LineaOrden &l : lineas)
        total = total + dec(l.cant) * dec(l.precio) + dec(l.consumo);
    loc.exec(base,
             QStringLiteral("insert into ORDENES_COMPRA (ORDC_ID, PREF_PRE, ORDC_NUMERO, TERC_NIT, ORDC_FECHA, BODE_COD, "
                            "ORDC_FECLLEGA, ORDC_FECPAGO, ORDC_CONDENTREGA, ORDC_DESPACHO, ORDC_TERMPAGO, ORDC_TOTAL, ORDC_ANULADO) "
                            "values (?, ?, ?, ?, '2026-12-10', '01', '2026-12-20', '2027-01-09', ?, ?, ?, ?, ?)"),
             {id, QString::fromLatin1(o.prefijo), QString::fromLatin1(o.numero), QString::fromLatin1(o.nit),
              QString::fromUtf8(o.condiciones), QString::fromUtf8(o.despacho), QString::fromUtf8(o.terminos_pago),
              QVariant::fromValue(total), o.anulada ? QStringLiteral("S") : QStringLiteral("N")});
    int item = 0;
    for (const LineaOrden &l : lineas) {
        const Decimal base_linea = dec(l.cant) * dec(l.precio);
        loc.exec(base,
                 QStringLiteral("insert into ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, ARTI_COD, BODE_COD, OCDE_CANT, "
                                "OCDE_UNIDAD, OCDE_FACTOR, OCDE_PRUNIT, OCDE_CONSUMO, OCDE_TOTAL) values (?, ?, ?, ?, ?, 'UND', 1, ?, ?, ?)"),
                 {id, ++item, QString::fromLatin1(l.articulo), QString::fromLatin1(l.bodega), QVariant::fromValue(dec(l.cant)),
                  QVariant::fromValue(dec(l.precio)), QVariant::fromValue(dec(l.consumo)),
                  QVariant::fromValue(base_linea + dec(l.consumo))});
    }
    // Registered by the administrator (the owner's insert wrote the owner's name).
    loc.exec(base, QStringLiteral("update AUDITORIA set AUDI_USUARIO = 'ADMIN' where TIDO_COD = 23 and AUDI_IDDOC = ?"), {id});
    return id;
}

// --- the print ----------------------------------------------------------------------------------------

class ImprOrdenTest : public ImprComprasTest {
protected:
    void SetUp() override
    {
        ImprComprasTest::SetUp();
        if (HasFatalFailure())
            return;
        // The items the orders carry have no remarks of their own (a remark prints lines of its own).
        exec(QStringLiteral("update ARTICULO set ARTI_OBS = null where ARTI_COD in ('100101', '100102', '100103')"));
    }

    struct Hoja {
        bool abierta = false;
        bool impreso = false;
        QList<print::Document> documentos;   // one per job
        QString titulo;
        QString archivo;
        QString pdf;
    };
    // The order's print as its consultation opens it; `antes` runs on it, then the keys are typed.
    Hoja imprima_orden(int id, const std::function<void(Tfimprorden *)> &antes = {}, bool pdf = false,
                       const QList<QKeyCombination> &teclas = {QKeyCombination(Qt::Key_F2)})
    {
        Hoja h;
        cmp.id_orden_compra_impresion = QString::number(id);
        QPointer<Tfimprorden> w =
            qobject_cast<Tfimprorden *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprorden")));
        if (!w) {
            ADD_FAILURE() << "Tfimprorden did not open";
            return h;
        }
        EXPECT_TRUE(cmp.id_orden_compra_impresion.isEmpty()) << "the print takes the id and clears its slot";
        EXPECT_EQ(w->size(), QSize(359, 178));
        w->impresor->salida_pdf = pdf;
        // The paper goes to a file the print service would take: no printer is installed here.
        w->impresor->opciones.printFileName = papel.filePath(QStringLiteral("papel.pdf"));
        muestre_y_teclee(w, antes, teclas);
        h.abierta = w && w->isVisible();
        if (w) {
            h.impreso = w->impreso();
            h.documentos = w->documentos();
            h.titulo = w->impresor->titulo;
            h.archivo = w->impresor->archivo_salida();
            if (!h.archivo.isEmpty())
                h.pdf = compacto(textoPdf(h.archivo));
            if (h.abierta)
                QTest::keyClick(w.data(), Qt::Key_Escape);
        }
        delete w.data();
        return h;
    }
    // Types the range into the two boxes as a user does (each box focused, its text typed).
    static std::function<void(Tfimprorden *)> rango(const QString &desde, const QString &hasta, bool por_bodega)
    {
        return [desde, hasta, por_bodega](Tfimprorden *w) {
            for (auto [caja, texto] : {std::pair{w->bodini, desde}, std::pair{w->Bodfin, hasta}}) {
                caja->setFocus();
                caja->selectAll();
                if (!texto.isEmpty())
                    QTest::keyClicks(caja, texto);
            }
            if (por_bodega) {
                w->ckpagina->setFocus();
                QTest::keyClick(w->ckpagina, Qt::Key_Space);
            }
            // Back to the print button, where Enter and F2 print.
            w->BtImprimir->setFocus();
        };
    }
    QTemporaryDir papel;
    static QString texto(const print::Document &d, int pagina = 0) { return compacto(d.texts(pagina).join(u' ')); }

    // The test's layout of prefix OC: the header, the rows with their warehouse and quantity, the
    // totals of the run.
    void formato_orden(int nroitems = 20, const char *paginas = "S")
    {
        formato(23, QStringLiteral("OC"), nroitems, paginas, 30,
                {{"PREFIJO", 100, 100, 4}, {"NUMERO", 200, 100, 6}, {"NUMERO PAGINA", 1400, 100, 3},
                 {"NOMBRE BODEGA", 100, 150, 30}, {"ENTREGA", 100, 200, 60}, {"TERMINOS ENTREGA", 100, 230, 60},
                 {"TERMINOS PAGO", 100, 260, 60}, {"MONEDA", 900, 200, 20}, {"FECHA LLEGA", 900, 230, 10},
                 {"USUARIO TELEFONO", 100, 300, 20}, {"TELEFONO USUARIO", 900, 300, 20},
                 {"ARTICULO CODIGO", 100, 400, 10, "S"}, {"BODEGA ITEM", 400, 400, 2, "S"},
                 {"CANTIDAD", 700, 400, 10, "S", "2"}, {"CANTIDAD BODEGA1", 900, 400, 10, "S", "2"},
                 {"CANTIDAD BODEGA2", 1100, 400, 10, "S", "2"},
                 {"SUMA CANTIDADES", 700, 1100, 12, "N", "2", "S"}, {"PESO TOTAL", 900, 1100, 12, "N", "2", "S"},
                 {"TOTAL CONSUMO", 1100, 1100, 14, "N", "2", "S"}, {"TOTAL FACTURA", 1400, 1100, 16, "N", "2", "S"}});
    }
};

// An order printed whole: the title, the header's order keywords ("ENTREGA" the delivery conditions,
// "TERMINOS ENTREGA" the delivery terms, the currency, the arrival date), the phone of the user who
// registered the order ("USUARIO TELEFONO") beside that of the one who prints ("TELEFONO USUARIO"), each
// row with its warehouse and its quantity under its warehouse of the split, the sums of the rows.
TEST_F(ImprOrdenTest, TheOrderPrintsItsOwnVocabularyAndBothUsersPhones)
{
    exec(QStringLiteral("update USUARIO set USER_TEL = '604 111 2233' where USER_COD = 'ADMIN'"));
    exec(QStringLiteral("update USUARIO set USER_TEL = '604 999 8877' where USER_COD = 'BODEGUERO'"));
    exec(QStringLiteral("update ARTICULO set ARTI_PESO = 2 where ARTI_COD in ('100101', '100102', '100103')"));
    const int id = inserte_orden(loc, Orden{}, {{"100101", "01", "2", "1000", "50"}, {"100102", "03", "3", "500"}});
    // Registered by the warehouse keeper (the database writes who inserts an audit row: the owner
    // names the user afterwards).
    exec(QStringLiteral("insert into AUDITORIA (AUDI_ID, TIDO_COD, AUDI_IDDOC, AUDI_OPER) values (0, 23, ?, 'I')"), {id});
    exec(QStringLiteral("update AUDITORIA set AUDI_USUARIO = 'BODEGUERO' where TIDO_COD = 23 and AUDI_IDDOC = ? and AUDI_OPER = 'I'"),
         {id});
    formato_orden();
    const Hoja h = imprima_orden(id);
    EXPECT_FALSE(h.abierta);
    EXPECT_TRUE(h.impreso);
    EXPECT_EQ(errors(), QStringList{});
    EXPECT_EQ(infos(), QStringList{});
    EXPECT_EQ(h.titulo, QStringLiteral("Orden de compra No. OC900001"));
    ASSERT_EQ(h.documentos.size(), 1);
    const print::Document &d = h.documentos.first();
    const QString t = texto(d);
    for (const char *esperado : {"Puesto en bodega del comprador", "Entrega parcial en dos despachos", "Pago a 30 dias", "PESOS",
                                 "2026/12/20", "604 999 8877", "604 111 2233"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // "ENTREGA" above "TERMINOS ENTREGA": the conditions at 200 units, the terms at 230; the
    // registering user's phone at the left, the printing user's at the right.
    const auto elemento = [&d](const char *texto) { return d.findText(QString::fromUtf8(texto)); };
    ASSERT_TRUE(elemento("Puesto en bodega del comprador"));
    ASSERT_TRUE(elemento("Entrega parcial en dos despachos"));
    EXPECT_LT(elemento("Puesto en bodega del comprador")->y, elemento("Entrega parcial en dos despachos")->y);
    ASSERT_TRUE(elemento("604 999 8877"));
    ASSERT_TRUE(elemento("604 111 2233"));
    EXPECT_LT(elemento("604 999 8877")->x, elemento("604 111 2233")->x);
    // The split's warehouses are the order's in code order: 01 first, 03 second.
    EXPECT_TRUE(t.contains(QStringLiteral("100101 01 2.00 2.00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("100102 03 3.00 3.00"))) << t.toStdString();
    // The weight is the rows' (2 each), not times the quantity.
    EXPECT_TRUE(t.contains(numero("5") + u' ' + numero("4") + u' ' + moneda("50") + u' ' + moneda("3550"))) << t.toStdString();
}

// Lines in warehouses 01 and 03, with "03" named so that it comes first in the list (by name): split,
// two documents, 03's then 01's, each with its header, only its rows, its own sums and its pages from 1;
// warehouse 02 prints nothing. Unsplit, one document with every row and the whole sums.
TEST_F(ImprOrdenTest, ASplitOrderPrintsOneCompleteDocumentPerWarehouseInTheListsOrder)
{
    exec(QStringLiteral("update BODEGA set BODE_NOM = 'AAA CENTRO DE ACOPIO' where BODE_COD = '03'"));
    exec(QStringLiteral("update ARTICULO set ARTI_PESO = 2 where ARTI_COD in ('100101', '100102', '100103')"));
    QList<LineaOrden> lineas{{"100101", "01", "1", "100", "10"}, {"100102", "03", "4", "100", "20"}};
    for (int i = 0; i < 22; ++i)
        lineas << LineaOrden{"100103", "01", "1", "10"};
    const int id = inserte_orden(loc, Orden{}, lineas);
    formato_orden();

    const Hoja partida = imprima_orden(id, rango(QString(), QString(), true));
    EXPECT_FALSE(partida.abierta);
    EXPECT_TRUE(partida.impreso);
    EXPECT_EQ(infos(), QStringList{});
    ASSERT_EQ(partida.documentos.size(), 2) << "one job per warehouse with rows";
    const print::Document &d03 = partida.documentos.at(0);
    const print::Document &d01 = partida.documentos.at(1);
    EXPECT_EQ(d03.pageCount, 1);
    const QString t03 = texto(d03);
    EXPECT_TRUE(t03.contains(QStringLiteral("OC 900001"))) << t03.toStdString();
    EXPECT_TRUE(t03.contains(QStringLiteral("100102 03"))) << t03.toStdString();
    EXPECT_FALSE(t03.contains(QStringLiteral("100101"))) << t03.toStdString();
    EXPECT_TRUE(t03.contains(numero("4") + u' ' + numero("2") + u' ' + moneda("20"))) << t03.toStdString();
    // 01's 23 rows go over two pages numbered 1 and 2, the header on both, the sums on the last.
    ASSERT_EQ(d01.pageCount, 2);
    for (int p = 1; p <= 2; ++p) {
        const QString tp = texto(d01, p);
        EXPECT_TRUE(tp.contains(QStringLiteral("OC 900001"))) << tp.toStdString();
        EXPECT_TRUE(d01.findText(QString::number(p), p)) << "page " << p << ": " << tp.toStdString();
        EXPECT_FALSE(tp.contains(QStringLiteral("100102"))) << tp.toStdString();
    }
    EXPECT_TRUE(texto(d01, 2).contains(numero("23") + u' ' + numero("46") + u' ' + moneda("10"))) << texto(d01, 2).toStdString();
    EXPECT_FALSE(texto(d01, 1).contains(moneda("10"))) << "the totals print once, after the last row";

    const Hoja entera = imprima_orden(id);
    ASSERT_EQ(entera.documentos.size(), 1);
    const QString t = texto(entera.documentos.first());
    EXPECT_TRUE(t.contains(QStringLiteral("100101"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("100102"))) << t.toStdString();
    EXPECT_TRUE(t.contains(numero("27") + u' ' + numero("48") + u' ' + moneda("30"))) << t.toStdString();
}

// The range as typed: both boxes empty take every warehouse; one warehouse takes its rows; only "Hasta:"
// runs from the empty code; only "Desde:" leaves no warehouse in the range (split, nothing printed); a
// range without rows finds no layout.
TEST_F(ImprOrdenTest, TheRangeTakesTheLinesOfItsWarehouses)
{
    const int id = inserte_orden(loc, Orden{}, {{"100101", "01", "1", "100"}, {"100102", "03", "1", "100"}});
    formato_orden();
    const struct Caso {
        const char *desde, *hasta;
        bool por_bodega;
        QStringList articulos;   // printed, in order; empty: nothing printed
        int trabajos;
    } casos[] = {
        {"", "", false, {"100101", "100102"}, 1},
        {"03", "03", false, {"100102"}, 1},
        {"", "01", false, {"100101"}, 1},
        {"", "03", true, {"100101", "100102"}, 2},
        {"01", "", true, {}, 0},
        {"02", "02", false, {}, 0},
        {"02", "02", true, {}, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1-%2 %3").arg(QLatin1String(c.desde), QLatin1String(c.hasta)).arg(c.por_bodega).toStdString());
        dialogs.clear();
        const Hoja h = imprima_orden(id, rango(QString::fromLatin1(c.desde), QString::fromLatin1(c.hasta), c.por_bodega));
        EXPECT_FALSE(h.abierta);
        EXPECT_EQ(h.impreso, !c.articulos.isEmpty());
        EXPECT_EQ(h.documentos.size(), c.trabajos);
        QStringList impresos;
        for (const print::Document &d : h.documentos)
            for (const QString &a : {QStringLiteral("100101"), QStringLiteral("100102")})
                if (d.findText(a))
                    impresos << a;
        EXPECT_EQ(impresos, c.articulos);
        EXPECT_EQ(infos(), c.articulos.isEmpty() ? QStringList{QStringLiteral("No se encontró el formato de impresión.")}
                                                 : QStringList{});
    }
}

// What every row of the print repeats: the sums by VAT rate, the lowest rate first whatever warehouse
// holds it, the exempt lines apart, and the warehouses of the quantity split sorted by code, each line's
// quantity under its own warehouse's column; an annulled line counts nowhere.
TEST_F(ImprOrdenTest, EveryRowCarriesTheSumsByRateAndTheSplitsWarehouses)
{
    const int id = inserte_orden(loc, Orden{},
                                 {{"100101", "03", "2", "100"},
                                  {"100102", "01", "1", "1000"},
                                  {"100103", "02", "4", "50"},
                                  {"100101", "01", "1", "300"},
                                  {"100102", "03", "5", "10"}});
    const QString base = loc.companyPath();
    // Rates: 19 % on the warehouse-01 lines, 5 % only in warehouse 03, the third line exempt, the last
    // line annulled.
    const struct {
        int item;
        const char *porc, *monto;
    } iva[] = {{1, "5", "10"}, {2, "19", "190"}, {3, "0", "0"}, {4, "19", "57"}, {5, "19", "9.5"}};
    for (const auto &v : iva)
        loc.exec(base,
                 QStringLiteral("update ORDENES_COMPRA_DETALLE set OCDE_IVAPORC = ?, OCDE_IVAMONTO = ?, OCDE_TOTAL = OCDE_TOTAL + ? "
                                "where ORDC_ID = ? and OCDE_ITEM = ?"),
                 {QVariant::fromValue(dec(v.porc)), QVariant::fromValue(dec(v.monto)), QVariant::fromValue(dec(v.monto)), id, v.item});
    loc.exec(base, QStringLiteral("update ORDENES_COMPRA_DETALLE set OCDE_ANULADO = 'S' where ORDC_ID = ? and OCDE_ITEM = 5"), {id});

    const QStringList filas =
        loc.rows(base,
                 QStringLiteral("select ITEM, SUMAEX, SUMAGR, SUMA1, IVA1, SUMA2, IVA2, SUMA3, IVA3, BOD1, BOD2, BOD3, BOD4, "
                                "CANTB1, CANTB2, CANTB3, PRNETO from IMPR_ORDENCMP(?, '0', 'zz')"),
                 {id}, true);
    const QString sumas = QStringLiteral("200|1500|200|10|1300|247|0|0|01|02|03||");
    EXPECT_EQ(filas, (QStringList{QStringLiteral("1|") + sumas + QStringLiteral("||2|100"),
                                  QStringLiteral("2|") + sumas + QStringLiteral("1|||1000"),
                                  QStringLiteral("3|") + sumas + QStringLiteral("|4||50"),
                                  QStringLiteral("4|") + sumas + QStringLiteral("1|||300")}));
}

// An item whose remarks are 8 lines, on row 16 of a 20-row page: its short description on row 16, the
// remarks' first 3 lines on rows 17 to 19, "PASAN" 100 units left of "TOTAL FACTURA", a new page with
// its header, the other 5 lines from the item's own position, and the next row after them; the same
// with a layout that does not page.
TEST_F(ImprOrdenTest, RemarksRunningOverThePageGoOnAfterPasan)
{
    exec(QStringLiteral("update ARTICULO set ARTI_DESCORTA = 'CORTA OBS', ARTI_OBS = ? where ARTI_COD = '100102'"),
         {QStringLiteral("NOTA 1\nNOTA 2\nNOTA 3\nNOTA 4\nNOTA 5\nNOTA 6\nNOTA 7\nNOTA 8")});
    exec(QStringLiteral("update ARTICULO set ARTI_DESCORTA = null where ARTI_COD in ('100101', '100103')"));
    QList<LineaOrden> lineas;
    for (int i = 0; i < 16; ++i)
        lineas << LineaOrden{"100101", "01", "1", "10"};
    lineas << LineaOrden{"100102", "01", "1", "10"} << LineaOrden{"100103", "01", "1", "10"};
    const int id = inserte_orden(loc, Orden{}, lineas);
    // The engine's scales: the sheet over the grid, held with four decimals.
    const double escala = TImpresorFormato::escala(11.0, 2000).toDouble(), ancho = TImpresorFormato::escala(8.5, 1500).toDouble();
    for (const char *paginas : {"S", "N"}) {
        SCOPED_TRACE(paginas);
        formato(23, QStringLiteral("OC"), 20, paginas, 30,
                {{"PREFIJO", 100, 100, 4}, {"NUMERO PAGINA", 1400, 100, 3}, {"ARTICULO CODIGO", 100, 400, 10, "S"},
                 {"ARTICULO DESC. ADICIONAL", 400, 400, 40, "S"}, {"TOTAL FACTURA", 1400, 1100, 16, "N", "2", "S"}});
        const Hoja h = imprima_orden(id);
        ASSERT_EQ(h.documentos.size(), 1);
        const print::Document &d = h.documentos.first();
        ASSERT_EQ(d.pageCount, 2) << texto(d).toStdString();
        const auto corta = d.findText(QStringLiteral("CORTA OBS"));
        ASSERT_TRUE(corta);
        EXPECT_EQ(corta->page, 1);
        EXPECT_NEAR(corta->y, (400 + 30 * 16) * escala, 0.01);
        for (int n = 1; n <= 8; ++n) {
            const auto linea = d.findText(QStringLiteral("NOTA %1").arg(n));
            ASSERT_TRUE(linea) << n;
            EXPECT_EQ(linea->page, n <= 3 ? 1 : 2) << n;
            if (n == 4)
                EXPECT_NEAR(linea->y, 400 * escala, 0.01) << "the remarks go on at the item's own position";
        }
        const auto pasan = d.findText(QStringLiteral("PASAN"));
        ASSERT_TRUE(pasan);
        EXPECT_EQ(pasan->page, 1);
        EXPECT_NEAR(pasan->left(), (1400 - 100) * ancho, 0.02);
        EXPECT_TRUE(d.findText(QStringLiteral("OC"), 2)) << "the new page has its header";
        EXPECT_TRUE(d.findText(QStringLiteral("2"), 2));
        // The next row on page 2, below the remarks' last line.
        const auto siguiente = d.findText(QStringLiteral("100103"), 2);
        ASSERT_TRUE(siguiente);
        EXPECT_GT(siguiente->y, d.findText(QStringLiteral("NOTA 8"))->y);
    }
}

// The PDF of the print keeps only what a file name may hold: a prefix with a slash writes
// "Orden de compra No OC1900001.PDF" in the installation folder and nothing elsewhere.
TEST_F(ImprOrdenTest, APrefixWithASlashNeverWritesOutsideTheInstallationFolder)
{
    Orden o;
    o.prefijo = "O/C1";
    const int id = inserte_orden(loc, o, {{"100101", "01", "1", "100"}});
    formato(23, QStringLiteral("O/C1"), 20, "S", 30, {{"NUMERO", 100, 100, 6}, {"ARTICULO CODIGO", 100, 400, 10, "S"}});
    const Hoja h = imprima_orden(id, {}, true);
    EXPECT_TRUE(h.impreso);
    EXPECT_EQ(QFileInfo(h.archivo).fileName(), QStringLiteral("Orden de compra No OC1900001.PDF"));
    EXPECT_EQ(QFileInfo(h.archivo).absolutePath(), QDir(loc.installFolder()).absolutePath());
    EXPECT_TRUE(h.pdf.contains(QStringLiteral("100101"))) << h.pdf.toStdString();
    EXPECT_FALSE(QDir(loc.installFolder()).exists(QStringLiteral("Orden de compra No O")));
}

// An annulled order carries the stamp; the same order live does not.
TEST_F(ImprOrdenTest, AnAnnulledOrderCarriesTheStamp)
{
    Orden o;
    o.anulada = true;
    const int anulada = inserte_orden(loc, o, {{"100101", "01", "1", "100"}});
    o.anulada = false;
    o.numero = "900002";
    const int viva = inserte_orden(loc, o, {{"100101", "01", "1", "100"}});
    formato_orden();
    const Hoja a = imprima_orden(anulada);
    const Hoja v = imprima_orden(viva);
    ASSERT_EQ(a.documentos.size(), 1);
    ASSERT_EQ(v.documentos.size(), 1);
    EXPECT_EQ(a.documentos.first().count(print::Element::Image), 1);
    EXPECT_EQ(v.documentos.first().count(print::Element::Image), 0);
}

// --- the e-mail -------------------------------------------------------------------------------------------

const QString kClave = QStringLiteral("Clave-Compras-7731");

class CorreoOrdenTest : public ProgramaTest {
protected:
    void SetUp() override
    {
        ProgramaTest::SetUp();
        // The order's print as the program registers it (the program body registers its screens once
        // for the binary).
        registrar_impresiones_compras();
        pantallas_antes_ = RegistroPantallas::instancia().clases();
        files::setSecretStore(files::SecretStore::File);
        files::setSecretFolder(secretos.path());
        print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina")});
        exec(QStringLiteral("update TERCEROS set TERC_EMAIL = 'ventas@proveedor.co; cartera@proveedor.co' where TERC_NIT = '890900123'"));
        for (const auto &[modulo, categoria, propiedad, valor] :
             {std::tuple{"COMPRAS", "ORDENES", "CUENTA PARA ENVIAR COPIA DEL CORREO ELECTRONICO DE ORDENES DE COMPRA",
                         "archivo@empresa.co"},
              std::tuple{"COMPRAS", "ORDENES", "MENSAJE DE PIE DE CORREO ELECTRONICO PARA ENVIO DE ORDENES DE COMPRA",
                         "Confirme el recibo."},
              std::tuple{"COMPRAS", "ORDENES", "FIRMA DEL CORREO ELECTRONICO PARA ENVIO DE ORDENES DE COMPRA", "Jefe de compras"},
              std::tuple{"INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"},
              std::tuple{"COMPRAS", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"},
              std::tuple{"GENERAL", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"}})
            exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                                "values (?, ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
                 {QString::fromLatin1(modulo), QString::fromLatin1(categoria), QString::fromLatin1(propiedad),
                  QString::fromUtf8(valor)});
        exec(QStringLiteral("update ARTICULO set ARTI_OBS = null where ARTI_COD in ('100101', '100102')"));
    }
    void TearDown() override
    {
        print::setPrinterNamesOverride(std::nullopt);
        ProgramaTest::TearDown();
        // The program body registered every screen of the program: the binary's other tests run
        // with the screens they register themselves (a posting review the program registered would
        // open where they expect none).
        for (const QString &clase : RegistroPantallas::instancia().clases())
            if (!pantallas_antes_.contains(clase))
                RegistroPantallas::instancia().quitar(clase);
    }
    QStringList pantallas_antes_;
    void exec(const QString &sql, const QVariantList &valores = {}) { loc.exec(loc.companyPath(), sql, valores); }
    // The user's account on the server (its port in the company's setting), the password among the
    // user's secrets.
    void cuenta(int puerto, const QString &clave = kClave, bool completa = true)
    {
        exec(QStringLiteral("update USUARIO set USER_EMAIL = ?, USER_MAILSERVER = ?, USER_MAILUSER = ? where USER_COD = 'ADMIN'"),
             {QStringLiteral("compras@empresa.co"), QStringLiteral("127.0.0.1"), completa ? QStringLiteral("compras") : QString()});
        exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                            "values ('GENERAL', 'GENERAL', 'PUERTO TCP PARA ENVIO DE CORREO ELECTRONICO', ?) "
                            "matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
             {QString::number(puerto)});
        files::writeSecret(Tfenviocorreo::clave_secreta_correo(QStringLiteral("001"), QStringLiteral("ADMIN")), clave);
    }

    struct Envio {
        bool abierta = false;
        bool impreso_en_papel = false;
        QList<print::Document> documentos;
    };
    // The order's print as its consultation opens it; "F12:Email" pressed as the keyboard reaches it
    // (Tab to it, Space); with `f2_despues`, F2 on the screen when it stayed open.
    Envio envie(int id, const std::function<void(Tfimprorden *)> &antes = {}, bool f2_despues = false)
    {
        Envio r;
        fdmcmp->id_orden_compra_impresion = QString::number(id);
        QPointer<Tfimprorden> w =
            qobject_cast<Tfimprorden *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprorden"), principal_));
        if (!w) {
            ADD_FAILURE() << "the print did not open";
            return r;
        }
        // The paper goes to a file the print service would take: no printer is installed here.
        w->impresor->opciones.printFileName = carpeta.filePath(QStringLiteral("papel.pdf"));
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        if (antes)
            antes(w);
        w->BtImprimir->setFocus();
        QTest::keyClick(w->BtImprimir, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w->BtEmail);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QApplication::processEvents();
        r.abierta = w && w->isVisible();
        if (w) {
            EXPECT_FALSE(w->en_correo()) << "the e-mail mode ends with the e-mail";
            EXPECT_FALSE(w->impresor->salida_pdf);
            r.documentos = w->documentos();
            if (r.abierta && f2_despues) {
                QTest::keyClick(w.data(), Qt::Key_F2);
                r.abierta = w && w->isVisible();
                if (w) {
                    r.impreso_en_papel = w->impreso() && !w->documentos().isEmpty() &&
                                         w->impresor->trabajo().destination != print::Destination::File;
                }
            }
        }
        delete w.data();
        return r;
    }
    QString texto_adjunto(const QJsonObject &adjunto) { return compacto(textoPdf(guarde_adjunto(carpeta, adjunto))); }
    QString pdf_orden(const char *numero) const
    {
        return QDir(loc.installFolder()).filePath(QStringLiteral("Orden de compra No OC%1.PDF").arg(QLatin1String(numero)));
    }

    QTemporaryDir secretos;
    QTemporaryDir carpeta;
    Tfprincipal *principal_ = nullptr;
};

// "F12:Email": one message from the user's account on the port of the company's setting to both of the
// supplier's addresses, copied to the orders' archive, with the company's name and the order in the
// subject, the order's letter with its footer and signature, and the order's PDF (which stays in the
// installation folder); the screen then closes.
TEST_F(CorreoOrdenTest, TheOrderGoesToBothOfItsSuppliersAddressesAsAPdf)
{
    ServidorCorreo servidor(kClave);
    ASSERT_TRUE(servidor.listo) << "the test's mail server did not start";
    cuenta(servidor.puerto);
    const int id = inserte_orden(loc, Orden{}, {{"100101", "01", "2", "1000"}, {"100102", "03", "1", "500"}});
    principal_ = login();
    const QString compania = principal_->EdCompania->text();
    ASSERT_FALSE(compania.isEmpty());
    const Envio r = envie(id);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_FALSE(r.abierta);
    const QList<QJsonObject> recibidos = servidor.mensajes();
    ASSERT_EQ(recibidos.size(), 1);
    const QJsonObject m = recibidos.first();
    EXPECT_EQ(m.value("de").toString(), QStringLiteral("compras@empresa.co"));
    EXPECT_EQ(m.value("asunto").toString(), compania + QStringLiteral("-ORDEN DE COMPRA No OC900001"));
    EXPECT_EQ(m.value("para").toArray().toVariantList(),
              (QVariantList{QStringLiteral("ventas@proveedor.co"), QStringLiteral("cartera@proveedor.co"),
                            QStringLiteral("archivo@empresa.co")}));
    EXPECT_EQ(m.value("cc").toString(), QStringLiteral("archivo@empresa.co"));
    QString cuerpo = m.value("cuerpo").toString();
    cuerpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString proveedor =
        loc.value(loc.companyPath(), QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '890900123'")).toString().trimmed();
    EXPECT_EQ(cuerpo.trimmed(),
              QStringLiteral("SEÑORES:\n") + proveedor +
                  QStringLiteral("\n\nAnexo órden de compra No. OC900001 de fecha 2026/12/10 expedida a su nombre.\n\n"
                                 "Cordialmente,\n\n") +
                  principal_->nombre_compania + QStringLiteral("\nDepartamento de compras\n") + principal_->telefonos_compania +
                  QStringLiteral("\n\n\n________________________\nConfirme el recibo.\n\n\nJefe de compras"));
    const QJsonArray adjuntos = m.value("adjuntos").toArray();
    ASSERT_EQ(adjuntos.size(), 1);
    EXPECT_EQ(adjuntos.at(0).toObject().value("nombre").toString(), QStringLiteral("Orden de compra No OC900001.PDF"));
    const QString t = texto_adjunto(adjuntos.at(0).toObject());
    EXPECT_TRUE(t.contains(QStringLiteral("ORDEN DE COMPRA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("100101"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("100102"))) << t.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf_orden("900001")));
}

// A split order's e-mail sends one PDF holding every warehouse's document: 01's page then 03's, each
// with its header and only its rows.
TEST_F(CorreoOrdenTest, ASplitOrderGoesAsOnePdfHoldingEveryWarehousesDocument)
{
    ServidorCorreo servidor(kClave);
    ASSERT_TRUE(servidor.listo);
    cuenta(servidor.puerto);
    const int id = inserte_orden(loc, Orden{}, {{"100101", "01", "2", "1000"}, {"100102", "03", "1", "500"}});
    principal_ = login();
    const Envio r = envie(id, [](Tfimprorden *w) { w->ckpagina->setChecked(true); });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    ASSERT_EQ(r.documentos.size(), 1) << "one PDF";
    EXPECT_EQ(r.documentos.first().pageCount, 2);
    const QList<QJsonObject> recibidos = servidor.mensajes();
    ASSERT_EQ(recibidos.size(), 1);
    const QJsonArray adjuntos = recibidos.first().value("adjuntos").toArray();
    ASSERT_EQ(adjuntos.size(), 1);
    const QString t = texto_adjunto(adjuntos.at(0).toObject());
    const QStringList paginas = t.split(u'\f', Qt::SkipEmptyParts);
    const QString primera = r.documentos.first().texts(1).join(u' ');
    const QString segunda = r.documentos.first().texts(2).join(u' ');
    EXPECT_TRUE(primera.contains(QStringLiteral("100101")) && !primera.contains(QStringLiteral("100102"))) << primera.toStdString();
    EXPECT_TRUE(segunda.contains(QStringLiteral("100102")) && !segunda.contains(QStringLiteral("100101"))) << segunda.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("ORDEN DE COMPRA")), 2) << t.toStdString();
}

// The demo's order OC000003 (lines in warehouses 01 and 03, a supplier with two addresses) sent split by
// warehouse on the demo's own layout of prefix OC: both addresses receive one PDF holding two documents,
// each under "ORDEN DE COMPRA" with its own page 1 and the delivery conditions and terms.
TEST_F(CorreoOrdenTest, TheDemosOrderGoesSplitOnTheDemosLayout)
{
    ServidorCorreo servidor(kClave);
    ASSERT_TRUE(servidor.listo);
    cuenta(servidor.puerto);
    const int id = loc.value(loc.companyPath(), QStringLiteral("select ORDC_ID from ORDENES_COMPRA where PREF_PRE = 'OC' and ORDC_NUMERO = '000003'"))
                       .toInt();
    ASSERT_GT(id, 0) << "the demo's order OC000003";
    // Registered by the administrator (the demo's script wrote its owner's name).
    exec(QStringLiteral("update AUDITORIA set AUDI_USUARIO = 'ADMIN' where TIDO_COD = 23 and AUDI_IDDOC = ?"), {id});
    principal_ = login();
    const Envio r = envie(id, [](Tfimprorden *w) { w->ckpagina->setChecked(true); });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_FALSE(r.abierta);
    const QList<QJsonObject> recibidos = servidor.mensajes();
    ASSERT_EQ(recibidos.size(), 1);
    const QJsonObject m = recibidos.first();
    EXPECT_EQ(m.value("para").toArray().toVariantList(),
              (QVariantList{QStringLiteral("info@envasessantander.com"), QStringLiteral("compras@envasessantander.com"),
                            QStringLiteral("archivo@empresa.co")}));
    EXPECT_EQ(m.value("asunto").toString(), principal_->EdCompania->text() + QStringLiteral("-ORDEN DE COMPRA No OC000003"));
    const QJsonArray adjuntos = m.value("adjuntos").toArray();
    ASSERT_EQ(adjuntos.size(), 1);
    EXPECT_EQ(adjuntos.at(0).toObject().value("nombre").toString(), QStringLiteral("Orden de compra No OC000003.PDF"));
    const QString t = texto_adjunto(adjuntos.at(0).toObject());
    EXPECT_EQ(t.count(QStringLiteral("ORDEN DE COMPRA")), 2) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Condiciones entrega:")), 2) << t.toStdString();
    ASSERT_EQ(r.documentos.size(), 1);
    const print::Document &d = r.documentos.first();
    ASSERT_EQ(d.pageCount, 2);
    for (int p = 1; p <= 2; ++p) {
        EXPECT_TRUE(d.findText(QStringLiteral("1"), p)) << "each warehouse's document starts at page 1";
        QStringList bodegas;
        for (const print::Element &e : d.onPage(p))
            if (e.kind == print::Element::Text && (e.text == QLatin1String("01") || e.text == QLatin1String("03")))
                bodegas << e.text;
        bodegas.removeDuplicates();
        EXPECT_EQ(bodegas, QStringList{p == 1 ? QStringLiteral("01") : QStringLiteral("03")}) << "page " << p;
    }
}

// What stops the e-mail: no mail account and a supplier without an address (the same message, nothing
// printed or sent, the screen stays and F2 then prints on paper); a server that refuses the login
// ("ERROR: " and its text) and an address that would carry a header of its own (refused before the
// message), each after which the screen closes; no layout: nothing sent, and an older PDF of that name is
// never sent in its place.
TEST_F(CorreoOrdenTest, WhatStopsTheEmail)
{
    const struct Caso {
        const char *caso;
        bool completa;
        const char *clave;
        const char *direccion;   // the supplier's TERC_EMAIL
        bool con_formato;
        const char *mensaje;     // the one dialog shown (an "ERROR: " when it starts so)
        bool queda_abierta;
    } casos[] = {
        {"no account", false, "Clave-Compras-7731", "ventas@proveedor.co", true, "Debe configurar una cuenta de correo para el usuario.", true},
        {"no address", true, "Clave-Compras-7731", "", true, "Debe configurar una cuenta de correo para el usuario.", true},
        {"login refused", true, "otra-clave", "ventas@proveedor.co", true, "ERROR: ", false},
        {"header in the address", true, "Clave-Compras-7731", "ventas@proveedor.co>\r\nBcc: espia@fuera.co", true, "ERROR: ", true},
        {"no layout", true, "Clave-Compras-7731", "ventas@proveedor.co", false, "No se encontró el formato de impresión.", false},
    };
    ServidorCorreo servidor(kClave);
    ASSERT_TRUE(servidor.listo);
    // The port is the company's setting, read when the program starts.
    cuenta(servidor.puerto);
    principal_ = login();
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        cuenta(servidor.puerto, QString::fromLatin1(c.clave), c.completa);
        exec(QStringLiteral("update TERCEROS set TERC_EMAIL = ? where TERC_NIT = '890900123'"), {QString::fromLatin1(c.direccion)});
        Orden o;
        const QByteArray numero = QByteArray::number(900100 + ++n);
        o.numero = numero.constData();
        const int id = inserte_orden(loc, o, {{"100101", "01", "1", "100"}});
        if (!c.con_formato) {
            exec(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = 23 and PREF_PRE = 'OC'"));
            exec(QStringLiteral("delete from FORMATO_LINEAS where TIDO_COD = 23 and PREF_PRE = 'OC'"));
            exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 23 and PREF_PRE = 'OC'"));
            // An older file of that name, left by an earlier e-mail.
            QFile viejo(pdf_orden(numero.constData()));
            ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
            viejo.write("%PDF-1.4 viejo");
        }
        dialogs.clear();
        const Envio r = envie(id, {}, c.queda_abierta);
        const QStringList textos = dialogs.texts();
        ASSERT_FALSE(textos.isEmpty());
        EXPECT_TRUE(textos.first().startsWith(QString::fromUtf8(c.mensaje))) << textos.join(" | ").toStdString();
        EXPECT_TRUE(servidor.mensajes().isEmpty()) << "nothing sent";
        EXPECT_FALSE(r.abierta);
        if (c.queda_abierta) {
            EXPECT_TRUE(r.impreso_en_papel) << "F2 still prints on paper after the e-mail stopped";
            EXPECT_EQ(r.documentos.size(), 0) << "nothing was printed for the e-mail";
        }
    }
}

}  // namespace imprordencomp_test
