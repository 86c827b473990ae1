// The sales invoice's print, driven by keys on the real screen as the consultation opens it (the id in
// the billing module's print slot, the screen by its class name), on layouts each case stores, read back
// from the PDF with pdftotext: the successive item discounts and their rounding, the layout's further
// pages keeping the page number, a one-page layout showing the lines that fit without "PASAN", an item
// observation breaking the page whatever the layout says, the second printer's copy with the copy
// count and copy names, the general and foreign-currency layouts, an invoice the point of sale has not
// closed, a missing layout, a rounding exponent that is no whole number, the registering user looked
// up quietly, the lines' item look-ups read with the rows (no transaction per line), safe PDF names,
// waiting for copies, the consultation's F2 opening the print, and the withholding certificate and raffle
// tickets after the invoice.

#include "entradas/entrada_fixture.h"
#include "documentos/consulta_venta.h"
#include "support/textopdf.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/print/output.h"
#include "sales/certificadosorteo.h"
#include "sales/consfactventa.h"
#include "sales/dmfact.h"
#include "sales/imprfactura.h"
#include "sales/pantallas_ventas.h"
#include "shell/dm.h"
#include "shell/opcionesimpresion.h"
#include "shell/pantallas.h"
#include "support/modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace imprfactura_test {

using db::Decimal;
using entrada_fixture::EntradaTest;

// A line of a stored invoice: no item unless `articulo` names one (which then leaves the stock).
struct LineaFactura {
    QString descripcion;
    const char *cant = "1";
    const char *precio = "1000";
    const char *dto1 = "0";
    const char *dto2 = "0";
    QString obs;
    QString articulo;
};

// A data item of a layout.
struct ItemFormato {
    const char *dato;
    int x, y, lon;
    const char *repite = "N";
    int pagina = 1;
    const char *formato = "";
};

// The text of a PDF with every run of blanks as one blank.
QString compacto(const QString &texto)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return QString(texto).replace(blancos, QStringLiteral(" "));
}

class ImprFacturaTest : public EntradaTest {
protected:
    void SetUp() override
    {
        EntradaTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_ventas();
        setConfigs({{modulo(), "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"},
                    {"FACTURACION", "DOCUMENTOS", "IMPRIMIR CANTIDADES Y PRECIOS EN CERO", "NO"},
                    {"FACTURACION", "DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", "0"},
                    {"FACTURACION", "DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", "NO"},
                    {"FACTURACION", "DOCUMENTOS", "LLEVAR CONTROL DEL NUMERO DE VECES QUE SE IMPRIME UN DOCUMENTO.", "SI"},
                    {"FACTURACION", "FACTURAS", "CODIGO DE LA SEGUNDA IMPRESORA", "Predeterminada"},
                    {"FACTURACION", "FACTURAS", "COLUMNAS DE DESCUENTO POR ITEM ADICIONALES", "NO"},
                    {"FACTURACION", "FACTURAS", "DESCUENTO PIE FACTURA IGUAL A SUMA DE DESCUENTOS POR ITEM", "NO"},
                    // The certificate and the tickets only where a case asks for them.
                    {"FACTURACION", "FACTURAS",
                     "IMPRIMIR ADICIONALMENTE CERTIFICADO DE RETENCION AL IMPRIMIR FACTURAS CON RETENCION EN LA FUENTE", "NO"},
                    {"FACTURACION", "FACTURAS", "GENERAR BOLETAS DE SORTEO POR COMPRAS", "NO"}});
        fact.cerrar_al_imprimir = false;
    }
    void TearDown() override
    {
        print::setPrinterNamesOverride(std::nullopt);
        EntradaTest::TearDown();
    }
    const char *modulo()
    {
        modulo_ = dm.modulo_actual.toLatin1();
        return modulo_.constData();
    }

    // Stores invoice `numero` of prefix `prefijo` with its lines; `cabecera` sets more of its header.
    int factura(const QString &numero, const QList<LineaFactura> &lineas, const QString &cabecera = {},
                const QString &prefijo = QStringLiteral("FV"))
    {
        const int id = admin.selectValue(QStringLiteral("execute procedure CAMBIE_ID_FACTURA")).toInt();
        exec(QStringLiteral("insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, TERC_NIT, "
                            "FACT_NOMCLIENTE, BODE_COD, FACT_TRM, FACT_USUARIO) values (?, ?, ?, '2026-12-10', '2027-01-09', "
                            "'860345678', 'CLIENTE DE PRUEBA', '01', 1, 'ADMIN')"),
             {id, prefijo, numero});
        int item = 0;
        for (const LineaFactura &l : lineas) {
            const Decimal total = dec(l.cant) * dec(l.precio);
            exec(QStringLiteral("insert into FACTURAS_DETALLE (FACT_ID, FADE_ITEM, BODE_COD, FADE_CANT, FADE_UNIDAD, FADE_FACTOR, "
                                "FADE_PRUNIT, FADE_DTO1, FADE_DTO2, FADE_IVAPORC, FADE_IVAMONTO, FADE_TOTAL, FADE_DESC, FADE_OBS, ARTI_COD) "
                                "values (?, ?, '01', ?, 'UND', 1, ?, ?, ?, 0, 0, ?, ?, ?, ?)"),
                 {id, ++item, QVariant::fromValue(dec(l.cant)), QVariant::fromValue(dec(l.precio)),
                  QVariant::fromValue(dec(l.dto1)), QVariant::fromValue(dec(l.dto2)), QVariant::fromValue(total),
                  l.descripcion, l.obs.isEmpty() ? QVariant() : QVariant(l.obs),
                  l.articulo.isEmpty() ? QVariant() : QVariant(l.articulo)});
        }
        exec(QStringLiteral("execute procedure ACTUALICE_TOTAL_DOCVENTA(31, ?)"), {id});
        if (!cabecera.isEmpty())
            exec(QStringLiteral("update FACTURAS set %1 where FACT_ID = ?").arg(cabecera), {id});
        return id;
    }

    // A layout of type 31 for `prefijo`: letter paper, Arial 9, its data items and fixed texts.
    void formato(const QString &prefijo, int nroitems, const char *paginas, int entrelinea, const QList<ItemFormato> &items,
                 const QList<std::pair<QString, std::pair<int, int>>> &textos = {}, const QString &impresora = {})
    {
        exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 31 and PREF_PRE = ?"), {prefijo});
        exec(QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, "
                            "FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) values (31, ?, ?, ?, ?, ?, 'Arial', 9, 8.5, 11)"),
             {prefijo, impresora, nroitems, QString::fromLatin1(paginas), entrelinea});
        int n = 0;
        for (const ItemFormato &i : items)
            exec(QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, "
                                "DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, "
                                "DAFO_POSYVAR, DAFO_PAGINA) values (31, ?, ?, ?, 'S', ?, ?, 1, ?, ?, ?, 'Arial', 9, 'N', 'N', ?)"),
                 {prefijo, ++n, QString::fromLatin1(i.dato), i.x, i.y, i.lon, QString::fromLatin1(i.formato),
                  QString::fromLatin1(i.repite), i.pagina});
        n = 0;
        for (const auto &[cadena, posicion] : textos)
            exec(QStringLiteral("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, "
                                "FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA) "
                                "values (31, ?, ?, 'T', ?, ?, ?, 'Arial', 9, 'N', 1)"),
                 {prefijo, ++n, posicion.first, posicion.second, cadena});
    }

    // What one print command left: the screen still open or not, the jobs and the PDF's text.
    struct Impresion {
        bool abierta = false;
        QList<TImpresionVenta::Corrida> corridas;
        QString pdf;        // the text of the PDF file the command wrote (PDF output)
        QString archivo;    // its name
        QStringList paginas;
    };

    // The print screen as the consultation opens it: the id in the print slot, the screen made by its
    // class name and shown; `antes` runs on it, then the keys are typed on it.
    Impresion imprima(int id, const QList<Qt::Key> &teclas = {Qt::Key_F2}, bool pdf = true,
                      const std::function<void(Tfimprfactura *)> &antes = {})
    {
        Impresion r;
        fact.id_factura_impresion = QString::number(id);
        QPointer<Tfimprfactura> w =
            qobject_cast<Tfimprfactura *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprfactura")));
        if (!w) {
            ADD_FAILURE() << "the invoice's print did not open";
            return r;
        }
        EXPECT_TRUE(fact.id_factura_impresion.isEmpty());
        w->impresor->salida_pdf = pdf;
        const QDir carpeta(loc.installFolder());
        for (const QString &archivo : carpeta.entryList({QStringLiteral("*.PDF")}))
            QFile::remove(carpeta.filePath(archivo));
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        if (antes)
            antes(w);
        for (Qt::Key t : teclas) {
            if (!w || !w->isVisible())
                break;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), t);
        }
        r.abierta = w && w->isVisible();
        if (w) {
            r.corridas = w->corridas();
            r.archivo = w->impresor->archivo_salida();
            if (!r.archivo.isEmpty()) {
                r.pdf = textoPdf(r.archivo);
                r.paginas = r.pdf.split(u'\f');
                if (!r.paginas.isEmpty() && r.paginas.last().trimmed().isEmpty())
                    r.paginas.removeLast();
            }
            if (r.abierta)
                QTest::keyClick(w.data(), Qt::Key_Escape);
        }
        delete w.data();
        return r;
    }

    // A job's document as a PDF, read back.
    QString texto_corrida(const TImpresionVenta::Corrida &c, int n)
    {
        const QString archivo = carpeta_.filePath(QStringLiteral("corrida%1.pdf").arg(n));
        QString error;
        EXPECT_TRUE(print::writePdf(c.documento, archivo, &error)) << error.toStdString();
        return textoPdf(archivo);
    }

    Tfdmfact fact;
    QTemporaryDir carpeta_;
    QByteArray modulo_;
};

// The three successive discounts of a line, each on what the earlier ones left, rounded to the
// company's power of ten with halves to the even multiple.
TEST_F(ImprFacturaTest, TheSuccessiveItemDiscountsRoundToThePowerOfTen)
{
    const struct {
        const char *precio, *cant, *d1, *d2;
        int exponente;
        const char *e1, *e2, *e3;
    } casos[] = {
        {"1000", "2", "10", "5", 0, "200", "90", "0"},
        {"1500", "1", "10", "0", 2, "200", "0", "0"},   // 150 goes to the even 200
        {"2500", "1", "10", "0", 2, "200", "0", "0"},   // 250 goes to the even 200
        {"1000", "2", "10", "5", 2, "200", "100", "0"},
        {"1000", "1", "0.125", "0", -2, "1.25", "0", "0"},   // cents: 1.25 stays
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.precio) + " x " + c.cant + " exp " + std::to_string(c.exponente));
        const auto d = Tfimprfactura::descuentos_sucesivos(dec(c.precio), dec(c.cant), Decimal(0), dec(c.d1), dec(c.d2),
                                                           Decimal(0), c.exponente);
        EXPECT_EQ(d.d1, dec(c.e1));
        EXPECT_EQ(d.d2, dec(c.e2));
        EXPECT_EQ(d.d3, dec(c.e3));
    }

    // On paper: "DESCUENTO ITEM TOTAL" of the line, by the company's exponent.
    formato(QStringLiteral("FV"), 10, "S", 40,
            {{"ARTICULO DESCRIPCION", 100, 400, 20, "S"}, {"DESCUENTO ITEM TOTAL", 900, 400, 10, "S", 1, "0"}});
    // 2 units at the price, 10 % and then the second discount.
    const struct {
        const char *exponente, *precio, *d2, *total;
    } impresos[] = {
        {"0", "1000", "5", "290"},   // 200 + 90
        {"2", "1000", "5", "300"},   // 200 + 90 rounded to 100
        {"2", "750", "0", "200"},    // 150 rounded to the even 200
        {"2", "1250", "0", "200"},   // 250 rounded to the even 200
    };
    int n = 0;
    for (const auto &c : impresos) {
        SCOPED_TRACE(std::string("exponent ") + c.exponente + ", price " + c.precio);
        setConfig("FACTURACION", "DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", QString::fromLatin1(c.exponente));
        const int id = factura(QStringLiteral("9100%1").arg(++n), {{QStringLiteral("DESCUENTOS"), "2", c.precio, "10", c.d2}});
        const Impresion r = imprima(id);
        ASSERT_EQ(r.corridas.size(), 1);
        EXPECT_TRUE(compacto(r.pdf).contains(QStringLiteral("DESCUENTOS ") + QString::fromLatin1(c.total)))
            << r.pdf.toStdString();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// A layout whose items reach page 3 prints three pages for a one-line invoice, all numbered 1; a
// one-page layout of 10 lines prints 10 of 12 lines and no "PASAN".
TEST_F(ImprFacturaTest, TheLayoutsPagesKeepThePageNumberAndAOnePageLayoutShowsTheLinesThatFit)
{
    formato(QStringLiteral("FV"), 10, "S", 40,
            {{"NUMERO", 100, 100, 8}, {"NUMERO PAGINA", 1300, 100, 3}, {"ARTICULO DESCRIPCION", 100, 400, 20, "S"},
             {"NUMERO PAGINA", 1300, 100, 3, "N", 2}, {"NIT", 100, 300, 20, "N", 2},
             {"NUMERO PAGINA", 1300, 100, 3, "N", 3}, {"TOTAL FACTURA", 1300, 1800, 15, "N", 1}});
    const int una = factura(QStringLiteral("910101"), {{QStringLiteral("UNICA LINEA")}});
    const Impresion r = imprima(una);
    ASSERT_EQ(r.paginas.size(), 3) << r.pdf.toStdString();
    for (const QString &p : r.paginas) {
        const QStringList palabras = compacto(p).trimmed().split(u' ');
        EXPECT_TRUE(palabras.contains(QStringLiteral("1"))) << p.toStdString();
        EXPECT_FALSE(palabras.contains(QStringLiteral("2")) || palabras.contains(QStringLiteral("3"))) << p.toStdString();
    }
    EXPECT_TRUE(r.paginas.at(0).contains(QStringLiteral("UNICA LINEA")));
    EXPECT_TRUE(r.paginas.at(1).contains(QStringLiteral("860345678")));

    formato(QStringLiteral("FV"), 10, "N", 40,
            {{"ARTICULO DESCRIPCION", 100, 400, 20, "S"}, {"TOTAL FACTURA", 1300, 1800, 15}});
    QList<LineaFactura> doce;
    for (int i = 1; i <= 12; ++i)
        doce << LineaFactura{QStringLiteral("RENGLON %1").arg(i, 2, 10, QChar(u'0'))};
    const Impresion d = imprima(factura(QStringLiteral("910102"), doce));
    ASSERT_EQ(d.paginas.size(), 1) << d.pdf.toStdString();
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(d.pdf.contains(QStringLiteral("RENGLON %1").arg(i, 2, 10, QChar(u'0'))), i <= 10) << i;
    EXPECT_FALSE(d.pdf.contains(QStringLiteral("PASAN")));
}

// An item observation of 30 lines on a layout of 20 lines a page, 5 of them used: 15 lines, "PASAN",
// and the other 15 on the next page, although the layout prints one page of lines.
TEST_F(ImprFacturaTest, AnItemObservationBreaksThePageWhateverTheLayoutSays)
{
    formato(QStringLiteral("FV"), 20, "N", 50,
            {{"ARTICULO DESCRIPCION", 100, 300, 20, "S"}, {"OBSERVACIONES ITEM", 600, 300, 40, "S"},
             {"NUMERO PAGINA", 1300, 100, 3}, {"TOTAL FACTURA", 1300, 1800, 15}});
    QStringList obs;
    for (int i = 1; i <= 30; ++i)
        obs << QStringLiteral("NOTA%1").arg(i, 2, 10, QChar(u'0'));
    QList<LineaFactura> lineas;
    for (int i = 1; i <= 5; ++i)
        lineas << LineaFactura{QStringLiteral("LINEA %1").arg(i)};
    lineas << LineaFactura{QStringLiteral("LINEA 6"), "1", "1000", "0", "0", obs.join(QStringLiteral("\r\n"))};
    const Impresion r = imprima(factura(QStringLiteral("910201"), lineas));
    ASSERT_EQ(r.paginas.size(), 2) << r.pdf.toStdString();
    for (int i = 1; i <= 30; ++i) {
        const QString nota = QStringLiteral("NOTA%1").arg(i, 2, 10, QChar(u'0'));
        EXPECT_TRUE(r.paginas.at(i <= 15 ? 0 : 1).contains(nota)) << nota.toStdString();
    }
    EXPECT_TRUE(r.paginas.at(0).contains(QStringLiteral("PASAN")));
    EXPECT_FALSE(r.paginas.at(1).contains(QStringLiteral("PASAN")));
    // The observation's first line stands on its own invoice line.
    const QString primera = compacto(r.paginas.at(0));
    EXPECT_TRUE(primera.contains(QStringLiteral("LINEA 6 NOTA01"))) << primera.toStdString();
}

// With a second printer configured, one F2 prints two copies: the count grows by two and each copy
// carries its own copy name. "Predeterminada" prints one; without the key one too (the missing key is
// still said).
TEST_F(ImprFacturaTest, ASecondPrinterPrintsASecondCopyWithItsOwnCopyName)
{
    print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina"), QStringLiteral("Bodega")});
    QFile cfg(QDir(loc.installFolder()).filePath(QStringLiteral("impresoras.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("CAJA,Oficina\r\nDESPACHO,Bodega\r\n");
    cfg.close();
    formato(QStringLiteral("FV"), 10, "S", 40, {{"NUMERO", 100, 100, 8}, {"NOMBRE COPIA", 600, 100, 20}}, {},
            QStringLiteral("CAJA"));
    const int id = factura(QStringLiteral("910301"), {{QStringLiteral("UNA")}});
    const auto copias = [&] { return value(QStringLiteral("select FACT_NROCOPIA from FACTURAS where FACT_ID = ?"), {id}).toInt(); };
    const auto a_archivo = [&](Tfimprfactura *w) {
        w->impresor->opciones.printFileName = carpeta_.filePath(QStringLiteral("impresora.pdf"));
    };

    setConfig("FACTURACION", "FACTURAS", "CODIGO DE LA SEGUNDA IMPRESORA", QStringLiteral("DESPACHO"));
    const Impresion r = imprima(id, {Qt::Key_F2}, false, a_archivo);
    ASSERT_EQ(r.corridas.size(), 2);
    EXPECT_EQ(r.corridas.at(0).trabajo.printerName, QStringLiteral("Oficina"));
    EXPECT_EQ(r.corridas.at(1).trabajo.printerName, QStringLiteral("Bodega"));
    EXPECT_TRUE(r.corridas.at(1).segunda);
    EXPECT_EQ(r.corridas.at(0).trabajo.title, QStringLiteral("Factura de venta No. FV910301"));
    EXPECT_EQ(copias(), 2);
    const QString primera = texto_corrida(r.corridas.at(0), 1), segunda = texto_corrida(r.corridas.at(1), 2);
    EXPECT_TRUE(primera.contains(QStringLiteral("ORIGINAL"))) << primera.toStdString();
    EXPECT_TRUE(segunda.contains(QStringLiteral("COPIA 1"))) << segunda.toStdString();
    EXPECT_FALSE(r.abierta);

    const struct {
        const char *caso;
        bool clave;
        int errores;
    } una_copia[] = {{"Predeterminada", true, 0}, {"no key", false, 1}};
    for (const auto &c : una_copia) {
        SCOPED_TRACE(c.caso);
        if (c.clave)
            setConfig("FACTURACION", "FACTURAS", "CODIGO DE LA SEGUNDA IMPRESORA", QStringLiteral("Predeterminada"));
        else
            borreConfig("FACTURACION", "FACTURAS", "CODIGO DE LA SEGUNDA IMPRESORA");
        dialogs.clear();
        const int antes = copias();
        const Impresion u = imprima(id, {Qt::Key_F2}, false, a_archivo);
        EXPECT_EQ(u.corridas.size(), 1);
        EXPECT_EQ(copias(), antes + 1);
        EXPECT_EQ(errors().size(), c.errores) << errors().join(" | ").toStdString();
    }
}

// The layout: the invoice's prefix; "EXTR" with the foreign currency ticked; "0000" after F10, also
// with the foreign currency ticked, whose amounts are then the invoice's currency.
TEST_F(ImprFacturaTest, TheGeneralAndForeignLayoutsAndTheForeignAmounts)
{
    for (const char *p : {"FV", "EXTR", "0000"})
        formato(QString::fromLatin1(p), 10, "S", 40,
                {{"ARTICULO DESCRIPCION", 100, 400, 20, "S"}, {"PRECIO UNITARIO", 900, 400, 12, "S", 1, "2"}},
                {{QStringLiteral("FORMATO ") + QString::fromLatin1(p), {100, 100}}});
    const int id = factura(QStringLiteral("910401"), {{QStringLiteral("IMPORTADO"), "1", "8000"}},
                           QStringLiteral("FACT_TRM = 4000, FACT_MONEDA = 840"));
    const auto marque = [](Tfimprfactura *w) {
        ASSERT_TRUE(w->ChMoneda->isVisible());
        EXPECT_FALSE(w->ChMoneda->isChecked());
        QTest::mouseClick(w->ChMoneda, Qt::LeftButton, {}, QPoint(5, w->ChMoneda->height() / 2));
        EXPECT_TRUE(w->ChMoneda->isChecked());
        w->BtImprimir->setFocus();
    };
    const struct {
        const char *caso;
        Qt::Key tecla;
        bool extranjera;
        const char *formato, *precio;
    } casos[] = {
        {"F2 in pesos", Qt::Key_F2, false, "FORMATO FV", "8,000.00"},
        {"F2 in the invoice's currency", Qt::Key_F2, true, "FORMATO EXTR", "2.00"},
        {"F10 in the invoice's currency", Qt::Key_F10, true, "FORMATO 0000", "2.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const Impresion r = imprima(id, {c.tecla}, true, c.extranjera ? std::function<void(Tfimprfactura *)>(marque) : nullptr);
        const QString t = compacto(r.pdf);
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.formato))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("IMPORTADO ") + QString::fromLatin1(c.precio))) << t.toStdString();
    }
    // An invoice in pesos offers no foreign currency.
    const int pesos = factura(QStringLiteral("910402"), {{QStringLiteral("NACIONAL")}});
    imprima(pesos, {}, true, [](Tfimprfactura *w) { EXPECT_FALSE(w->ChMoneda->isVisible()); });
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// An invoice the point of sale has not finished closing is refused: F2, Enter, F10 and F12 do nothing
// and Esc still closes. An invoice without a layout for its prefix says so and prints nothing.
TEST_F(ImprFacturaTest, AnUnclosedPointOfSaleInvoiceAndAMissingLayoutPrintNothing)
{
    formato(QStringLiteral("FV"), 10, "S", 40, {{"NUMERO", 100, 100, 8}});
    const int id = factura(QStringLiteral("910501"), {{QStringLiteral("POS")}}, QStringLiteral("FACT_TRANSMIT = 'S'"));
    dialogs.clear();
    const Impresion r = imprima(id, {Qt::Key_F2, Qt::Key_Return, Qt::Key_F10, Qt::Key_F12});
    EXPECT_TRUE(r.abierta);
    EXPECT_TRUE(r.corridas.isEmpty());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La factura FV910501 no se ha terminado de cerrar en el POS. No podrá "
                                                  "imprimirla hasta que se cierre correctamente.")});

    const int sin = factura(QStringLiteral("910502"), {{QStringLiteral("SIN")}}, {}, QStringLiteral("FX"));
    dialogs.clear();
    const Impresion s = imprima(sin);
    EXPECT_TRUE(s.corridas.isEmpty());
    EXPECT_FALSE(s.abierta);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
}

// A rounding exponent that is no whole number refuses the print with a message; the registering user
// is looked up quietly (a user the program does not know prints nothing, with no dialog); the PDF
// file's name keeps only the safe characters of the prefix and number.
TEST_F(ImprFacturaTest, WhatThePrintRefusesAndWhatItLooksUpQuietly)
{
    formato(QStringLiteral("FV"), 10, "S", 40,
            {{"NUMERO", 100, 100, 8}, {"USUARIO REGISTRO", 100, 200, 30}, {"ARTICULO DESCRIPCION", 100, 400, 20, "S"}},
            {{QStringLiteral("REGISTRO:"), {700, 200}}});
    const int id = factura(QStringLiteral("910601"), {{QStringLiteral("QUIETA")}});
    // The owner registered it: a user the program's users do not include.
    const QString registro = value(QStringLiteral("select first 1 AUDI_USUARIO from AUDITORIA where TIDO_COD = 31 and "
                                                  "AUDI_OPER = 'I' and AUDI_IDDOC = ? order by AUDI_ID desc"),
                                   {id})
                                 .toString()
                                 .trimmed();
    ASSERT_FALSE(registro.isEmpty());
    dm.prepare_conexion(dm.ConGeneral, loc.generalPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
    dm.ConGeneral.open();
    ASSERT_TRUE(dm.ConGeneral.selectOne(QStringLiteral("select USUA_NOMBRE from USUARIO where USUA_COD = ?"), {registro}).isEmpty());

    setConfig("FACTURACION", "DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", QStringLiteral("DOS"));
    dialogs.clear();
    const Impresion n = imprima(id);
    EXPECT_TRUE(n.corridas.isEmpty());
    EXPECT_TRUE(n.abierta);
    ASSERT_EQ(infos().size(), 1);
    EXPECT_TRUE(infos().first().contains(QStringLiteral("REDONDEO AL MULTIPLO DE DIEZ EN TOTALES")));

    setConfig("FACTURACION", "DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", QStringLiteral("0"));
    dialogs.clear();
    const Impresion q = imprima(id);
    ASSERT_EQ(q.corridas.size(), 1);
    EXPECT_TRUE(q.pdf.contains(QStringLiteral("QUIETA")));
    EXPECT_FALSE(q.pdf.contains(registro));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    // A user the program knows prints by name.
    exec(QStringLiteral("update AUDITORIA set AUDI_USUARIO = 'BODEGUERO' where TIDO_COD = 31 and AUDI_OPER = 'I' and AUDI_IDDOC = ?"),
         {id});
    const Impresion b = imprima(id);
    EXPECT_TRUE(b.pdf.contains(QStringLiteral("Pedro Gómez Londoño"))) << b.pdf.toStdString();

    exec(QStringLiteral("update FACTURAS set FACT_NUMERO = '../9106' where FACT_ID = ?"), {id});
    const Impresion f = imprima(id);
    EXPECT_EQ(QFileInfo(f.archivo).fileName(), QStringLiteral("Factura de venta No FV9106.PDF"));
    EXPECT_EQ(QFileInfo(f.archivo).absolutePath(), QDir(loc.installFolder()).absolutePath());
    dm.ConGeneral.close();
}

// "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS" = "SI" keeps the screen open for further
// copies, unless the billing module asks to close after printing.
TEST_F(ImprFacturaTest, TheScreenWaitsForFurtherCopiesUnlessAskedToClose)
{
    formato(QStringLiteral("FV"), 10, "S", 40, {{"NUMERO", 100, 100, 8}});
    const int id = factura(QStringLiteral("910701"), {{QStringLiteral("COPIAS")}});
    const struct {
        const char *esperar;
        bool cerrar;
        int corridas;
        bool abierta;
    } casos[] = {{"SI", false, 3, true}, {"SI", true, 1, false}, {"NO", false, 1, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.esperar) + (c.cerrar ? " closing" : ""));
        setConfig("FACTURACION", "DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", QString::fromLatin1(c.esperar));
        fact.cerrar_al_imprimir = c.cerrar;
        const Impresion r = imprima(id, {Qt::Key_F2, Qt::Key_F2, Qt::Key_F2});
        EXPECT_EQ(r.corridas.size(), c.corridas);
        EXPECT_EQ(r.abierta, c.abierta);
    }

    // F10 once: every further copy of the screen prints on the general layout too.
    formato(QStringLiteral("0000"), 10, "S", 40, {{"NUMERO", 100, 100, 8}}, {{QStringLiteral("GENERAL"), {600, 100}}});
    setConfig("FACTURACION", "DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", QStringLiteral("SI"));
    fact.cerrar_al_imprimir = false;
    const Impresion g = imprima(id, {Qt::Key_F10, Qt::Key_F2, Qt::Key_Return});
    ASSERT_EQ(g.corridas.size(), 3);
    for (const TImpresionVenta::Corrida &c : g.corridas)
        EXPECT_TRUE(c.documento.texts().contains(QStringLiteral("GENERAL"))) << c.documento.texts().join(u' ').toStdString();
}

// The invoice's consultation prints through this screen: its F2 hands the invoice over.
TEST_F(ImprFacturaTest, TheConsultationsF2OpensTheInvoicesPrint)
{
    formato(QStringLiteral("FV"), 10, "S", 40, {{"NUMERO", 100, 100, 8}});
    const int id = factura(QStringLiteral("910801"), {{QStringLiteral("CONSULTADA")}});
    fact.id_factura = QString::number(id);
    QPointer<Tfconsfactventa> w = abra_consulta_venta<Tfconsfactventa>(fact.id_factura, "Tfconsfactventa", id);
    ASSERT_TRUE(w && w->abierta());
    ASSERT_TRUE(w->BtImprimir->isEnabled());
    QString visto;
    int tomado = -1;
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return qobject_cast<Tfimprfactura *>(QApplication::activeModalWidget()) != nullptr; });
        if (auto *p = qobject_cast<Tfimprfactura *>(QApplication::activeModalWidget())) {
            visto = p->objectName();
            tomado = p->id();
            QTest::keyClick(p, Qt::Key_Escape);
        }
    });
    tecla(Qt::Key_F2);
    EXPECT_EQ(visto, QStringLiteral("Tfimprfactura"));
    EXPECT_EQ(tomado, id);
    EXPECT_TRUE(fact.id_factura_impresion.isEmpty());
    w->close();
}

// The invoice's keywords on a demo invoice, each beside its own label, read back from the PDF: the
// look-ups, the sums, the amounts in words, the copy name, the plain commission and the zero that
// prints only when the company asks for zeros.
TEST_F(ImprFacturaTest, TheKeywordsPrintTheirLookUpsSumsAndWords)
{
    const int id = value(QStringLiteral("select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000001'")).toInt();
    ASSERT_GT(id, 0);
    const auto del_procedimiento = [&](const char *columna) {
        return value(QStringLiteral("select first 1 %1 from IMPR_FACTURA(?, 'N')").arg(QLatin1String(columna)), {id});
    };
    const auto cifra = [](const QVariant &v, bool moneda) {
        return TImpresorFormato::formatee_numero(db::toDecimalOrZero(v), 2, moneda, QLocale());
    };
    const auto texto_de = [&](const QString &sql, const QVariantList &valores = {}) { return value(sql, valores).toString().trimmed(); };
    const QString nit = del_procedimiento("NIT").toString();
    const QDate fecha = del_procedimiento("FECHA").toDate();
    const QString pedido = del_procedimiento("PEDIDO").toString().trimmed();
    ASSERT_FALSE(pedido.isEmpty());
    const QString orden = texto_de(QStringLiteral("select PEDI_ORDENC from PEDIDOS where PEDI_NUMERO = ? and TERC_NIT = ?"), {pedido.right(6), nit});
    const Decimal total_fac = db::toDecimalOrZero(del_procedimiento("TOTALFAC")), anticipo = db::toDecimalOrZero(del_procedimiento("ANTICIPO"));
    Decimal cantidades(0);
    for (const db::Row &r : admin.select(QStringLiteral("select CANT from IMPR_FACTURA(?, 'N')"), {id}))
        cantidades = cantidades + db::toDecimalOrZero(r.value(0));
    const struct {
        const char *clave;
        const char *repite;
        bool cifra;
        QString esperado;
    } casos[] = {
        // The rule of the keyword: "CONTADO" once the balance is below the total (this one has a return).
        {"CONTADO/CREDITO", "N", false,
         db::toDecimalOrZero(del_procedimiento("SALDOF")) < total_fac ? QStringLiteral("CONTADO") : QStringLiteral("CREDITO")},
        {"TERCERO DIRECCION PRINCIPAL", "N", false, texto_de(QStringLiteral("select TERC_DIR from TERCEROS where TERC_NIT = ?"), {nit})},
        {"TERCERO EMAIL", "N", false, texto_de(QStringLiteral("select TERC_EMAIL from TERCEROS where TERC_NIT = ?"), {nit})},
        {"ORDEN CLIENTE", "N", false, orden},
        {"NUMERO AUTORIZACION", "N", false,
         texto_de(QStringLiteral("select AUTO_NUMERO || ' de ' || AUTO_FECHA || ' del FV' || AUTO_INICIAL || ' al FV' || AUTO_FINAL "
                                 "from AUTORIZACIONES where PREF_PRE = 'FV'"))},
        {"MES LETRAS", "N", false, QLocale().toString(fecha, QStringLiteral("MMMM"))},
        {"NUMERO DE ITEMS", "N", true,
         QString::number(cuenta(QStringLiteral("select count(*) from FACTURAS_DETALLE where FACT_ID = ?"), {id})) + QStringLiteral(".00")},
        {"SUMA CANTIDADES", "N", true, cifra(QVariant::fromValue(cantidades), false)},
        {"SALDO", "N", true, cifra(QVariant::fromValue(total_fac - anticipo), true)},
        {"TOTAL A PAGAR LETRAS", "N", false, dm.numero_a_letras(db::toDecimalOrZero(del_procedimiento("TOTALPAGAR")))},
        {"COMISION_MONTO", "N", false, db::toDecimalOrZero(del_procedimiento("COMIMONTO")).toPlainString()},
        {"NOMBRE COPIA", "N", false, QStringLiteral("ORIGINAL")},
        {"SUMA TARIFA 5", "N", true, QString()},
        {"FACTOR CANTIDAD", "S", false, QStringLiteral("x 1")},
        {"ARTICULO DESCRIPCION ESTANDAR", "S", false,
         texto_de(QStringLiteral("select A.ARTI_DES from FACTURAS_DETALLE D join ARTICULO A on A.ARTI_COD = D.ARTI_COD "
                                 "where D.FACT_ID = ? and D.FADE_ITEM = 1"), {id})},
    };
    QList<ItemFormato> items;
    QList<std::pair<QString, std::pair<int, int>>> rotulos;
    QList<QByteArray> claves;
    int n = 0;
    for (const auto &c : casos) {
        const int y = 100 + 40 * n;
        claves << QByteArray(c.clave);
        items << ItemFormato{claves.last().constData(), c.cifra ? 1000 : 300, y, 90, c.repite, 1, c.cifra ? "2" : ""};
        rotulos << std::pair{QStringLiteral("K%1").arg(++n, 2, 10, QChar(u'0')), std::pair{60, y}};
    }
    // The line items are drawn on the first line's row: a layout of one line a page, the rows starting at
    // their own y.
    formato(QStringLiteral("FV"), 1, "N", 40, items, rotulos);
    exec(QStringLiteral("update FACTURAS set FACT_NROCOPIA = 0 where FACT_ID = ?"), {id});
    const auto lea = [](const QString &pdf) {
        QHash<QString, QString> r;
        static const QRegularExpression fila(QStringLiteral("^\\s*(K\\d\\d)(.*)$"));
        for (const QString &l : pdf.split(u'\n'))
            if (const auto m = fila.match(l); m.hasMatch())
                r.insert(m.captured(1), m.captured(2).trimmed());
        return r;
    };
    const Impresion r = imprima(id);
    const QHash<QString, QString> impreso = lea(r.pdf);
    // pdftotext lays blanks out by their width: the texts are compared without them.
    const auto sin_blancos = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(sin_blancos(impreso.value(QStringLiteral("K%1").arg(++n, 2, 10, QChar(u'0')))), sin_blancos(c.esperado));
    }
    // With zeros asked for, the zero prints; the copy name is then the next copy's.
    setConfig("FACTURACION", "DOCUMENTOS", "IMPRIMIR CANTIDADES Y PRECIOS EN CERO", QStringLiteral("SI"));
    const QHash<QString, QString> ceros = lea(imprima(id).pdf);
    EXPECT_EQ(ceros.value(QStringLiteral("K13")), cifra(QVariant::fromValue(Decimal(0)), true));
    EXPECT_EQ(ceros.value(QStringLiteral("K12")), QStringLiteral("COPIA 1"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();

    // An invoice nobody paid yet is on credit.
    formato(QStringLiteral("FV"), 1, "N", 40, {{"CONTADO/CREDITO", 300, 100, 20}}, {{QStringLiteral("K01"), {60, 100}}});
    EXPECT_EQ(lea(imprima(factura(QStringLiteral("910902"), {{QStringLiteral("A CREDITO")}})).pdf).value(QStringLiteral("K01")),
              QStringLiteral("CREDITO"));
}

// The lines' look-ups (the item's standard description, supplier's code, bar code, short description
// and observations) print each line's own item and cost a long invoice no transaction per line or page:
// the engine starts as many transactions for a print of 12 items on three pages as for one of 2 on one.
// IMPR_FACTURA reads them with the lines, each the value the look-up's own statement finds.
TEST_F(ImprFacturaTest, TheLinesLookUpsPrintEachItemAndStartNoTransactionPerLine)
{
    QStringList articulos;
    for (const db::Row &r : admin.select(QStringLiteral("select first 12 s.ARTI_COD from SALDOS_BODEGA s join ARTICULO a on "
                                                        "a.ARTI_COD = s.ARTI_COD where s.BODE_COD = '01' and s.SABO_CANT >= 5 "
                                                        "order by s.ARTI_COD")))
        articulos << r.text(0).trimmed();
    ASSERT_GE(articulos.size(), 6);
    // Something for each look-up to find: a supplier's code, observations, a bar code of the lines'
    // unit and one no longer active.
    exec(QStringLiteral("update or insert into PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COD, PVAR_FECHA) values ('890900123', ?, "
                        "'PRV-77', '2026-11-30') matching (TERC_NIT, ARTI_COD)"),
         {articulos[1]});
    exec(QStringLiteral("update ARTICULO set ARTI_OBS = 'Fragil: no apilar.' where ARTI_COD = ?"), {articulos[2]});
    exec(QStringLiteral("update BARRAS_ARTICULO set COBA_ACTIVO = 'N' where ARTI_COD = ?"), {articulos[3]});
    exec(QStringLiteral("update or insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO) values "
                        "(?, '7707770000017', 'PRUEBA', 'UND', 'S') matching (COBA_COD)"),
         {articulos[3]});
    exec(QStringLiteral("update BARRAS_ARTICULO set COBA_ACTIVO = 'N' where ARTI_COD = ? and COBA_UNIDAD = 'UND'"), {articulos[4]});
    // Four lines a page: the copy's name on each of the pages of 12 items, asked once for the job.
    formato(QStringLiteral("FV"), 4, "S", 60,
            {{"NOMBRE COPIA", 60, 200, 20},
             {"NUMERO ITEM", 60, 300, 4, "S"},
             {"ARTICULO DESCRIPCION ESTANDAR", 120, 300, 40, "S"},
             {"ARTICULO CODIGO PROVEEDOR", 700, 300, 15, "S"},
             {"ARTICULO BARRAS", 900, 300, 15, "S"},
             {"ARTICULO DESC. ADICIONAL", 1150, 300, 30, "S"}});
    const auto transacciones = [&](int id, QString *pdf) {
        const qint64 antes = value(QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE")).toLongLong();
        const Impresion r = imprima(id);
        const qint64 despues = value(QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE")).toLongLong();
        EXPECT_EQ(r.corridas.size(), 1);
        *pdf = compacto(r.pdf);
        return despues - antes;
    };
    const struct {
        const char *que;
        qsizetype articulos;
    } casos[] = {{"2 items", 2}, {"every item", articulos.size()}};
    QList<qint64> cuentas;
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        QList<LineaFactura> lineas;
        for (qsizetype i = 0; i < c.articulos; ++i) {
            LineaFactura l{QString()};
            l.articulo = articulos[i];
            lineas << l;
        }
        QString pdf;
        cuentas << transacciones(factura(QStringLiteral("9107%1").arg(++n, 2, 10, QChar(u'0')), lineas), &pdf);
        EXPECT_GE(pdf.count(QStringLiteral("ORIGINAL")), c.articulos > 4 ? 3 : 1) << pdf.toStdString();
        for (qsizetype i = 0; i < c.articulos; ++i) {
            const QString descripcion =
                value(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = ?"), {articulos[i]}).toString().trimmed();
            EXPECT_TRUE(pdf.contains(compacto(descripcion).left(20))) << descripcion.toStdString() << "\n" << pdf.toStdString();
        }
        if (c.articulos > 4)
            for (const char *impreso : {"PRV-77", "Fragil: no apilar."})
                EXPECT_TRUE(pdf.contains(QString::fromLatin1(impreso))) << impreso << "\n" << pdf.toStdString();
    }
    EXPECT_EQ(cuentas.last(), cuentas.first()) << "transactions started by the print of 2 items and of " << articulos.size();

    // The last invoice's lines: what IMPR_FACTURA brings is what each look-up finds.
    const int id = value(QStringLiteral("select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = ?"),
                         {QStringLiteral("9107%1").arg(n, 2, 10, QChar(u'0'))})
                       .toInt();
    const auto busque = [&](const char *sql, const QVariantList &valores) { return value(QString::fromLatin1(sql), valores).toString().trimmed(); };
    QStringList encontrados;
    int filas = 0;
    for (const db::Row &r :
         admin.select(QStringLiteral("select ARTICULO, UNIDAD, DESESTANDAR, OBSARTI, CODPROV, BARRAS from IMPR_FACTURA(?, 'N')"), {id})) {
        ++filas;
        const QString a = r.text(0);
        SCOPED_TRACE(a.toStdString());
        EXPECT_EQ(r.value(2).toString().trimmed(), busque("select ARTI_DES from ARTICULO where ARTI_COD = ?", {a}));
        EXPECT_EQ(r.value(3).toString().trimmed(), busque("select ARTI_OBS from ARTICULO where ARTI_COD = ?", {a}));
        EXPECT_EQ(r.value(4).toString().trimmed(), busque("select CODPROV from CODIGO_ARTICULO_PROVEEDOR(?)", {a}));
        EXPECT_EQ(r.value(5).toString().trimmed(), busque("select first 1 COBA_COD from BARRAS_ARTICULO where COBA_ACTIVO = 'S' "
                                                          "and ARTI_COD = ? and COBA_UNIDAD = ?",
                                                          {a, r.value(1).toString()}));
        for (int c = 3; c <= 5; ++c)
            if (!r.value(c).toString().trimmed().isEmpty())
                encontrados << r.value(c).toString().trimmed();
    }
    EXPECT_EQ(filas, articulos.size());
    for (const char *esperado : {"PRV-77", "Fragil: no apilar.", "7707770000017"})
        EXPECT_TRUE(encontrados.contains(QString::fromLatin1(esperado))) << esperado;
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// An annulled invoice carries the stamp on every page it prints, the layout's further pages included.
TEST_F(ImprFacturaTest, AnAnnulledInvoiceIsStampedOnEveryPage)
{
    formato(QStringLiteral("FV"), 10, "S", 40,
            {{"NUMERO", 100, 100, 8}, {"NIT", 100, 300, 20, "N", 2}, {"ARTICULO DESCRIPCION", 100, 400, 20, "S"}});
    const int id = factura(QStringLiteral("910901"), {{QStringLiteral("ANULADA")}}, QStringLiteral("FACT_ANULADO = 'S'"));
    const Impresion r = imprima(id);
    ASSERT_EQ(r.corridas.size(), 1);
    const print::Document &doc = r.corridas.first().documento;
    ASSERT_EQ(doc.pageCount, 2);
    for (int p = 1; p <= doc.pageCount; ++p) {
        int sellos = 0;
        for (const print::Element &e : doc.onPage(p))
            sellos += e.kind == print::Element::Image ? 1 : 0;
        EXPECT_EQ(sellos, 1) << "page " << p;
    }
}

// The payment voucher the invoice generated is handed to its print after the invoice; a voucher id of
// 0, or none, opens nothing.
TEST_F(ImprFacturaTest, ThePaymentVoucherIsHandedToItsPrint)
{
    formato(QStringLiteral("FV"), 10, "S", 40, {{"NUMERO", 100, 100, 8}});
    QStringList abiertos;
    entrada_fixture::Registro bono(QStringLiteral("Tfimprbonopago"), [&] { abiertos << fact.id_bono_impresion; });
    const struct {
        const char *caso;
        int bono;   // -1: none
        QStringList abiertos;
    } casos[] = {{"a voucher", 9912, {QStringLiteral("9912")}}, {"voucher 0", 0, {}}, {"no voucher", -1, {}}};
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        abiertos.clear();
        const int id = factura(QStringLiteral("9110%1").arg(++n), {{QStringLiteral("CON BONO")}});
        if (c.bono >= 0)
            exec(QStringLiteral("insert into BONOS_PAGO (BOPA_ID, BOPA_FACTURA, BOPA_PREF, BOPA_NUMERO, BOPA_MONTO) values (?, ?, 'BP', ?, 1000)"),
                 {c.bono, id, QStringLiteral("9110%1").arg(n)});
        const Impresion r = imprima(id);
        EXPECT_EQ(r.corridas.size(), 1);
        EXPECT_EQ(abiertos, c.abiertos);
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Tfimprbonopago"))
            delete w;
}

// The demo's invoice in dollars on the demo's foreign-currency layout: its title, the currency and its
// rate, and the amounts divided by the rate.
TEST_F(ImprFacturaTest, TheDemosDollarInvoicePrintsOnTheForeignCurrencyLayout)
{
    const int id = value(QStringLiteral("select first 1 FACT_ID from FACTURAS where FACT_MONEDA = 840 and FACT_ID > 0")).toInt();
    ASSERT_GT(id, 0);
    const Decimal trm = db::toDecimalOrZero(value(QStringLiteral("select FACT_TRM from FACTURAS where FACT_ID = ?"), {id}));
    const Decimal total = db::toDecimalOrZero(value(QStringLiteral("select FACT_TOTAL from FACTURAS where FACT_ID = ?"), {id}));
    ASSERT_GT(trm, Decimal(1));
    const Impresion r = imprima(id, {Qt::Key_F2}, true, [](Tfimprfactura *w) {
        QTest::mouseClick(w->ChMoneda, Qt::LeftButton, {}, QPoint(5, w->ChMoneda->height() / 2));
        w->BtImprimir->setFocus();
    });
    const QString t = compacto(r.pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("FACTURA EN MONEDA EXTRANJERA"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("PESOS")));
    EXPECT_TRUE(t.contains(QStringLiteral("DOLAR ESTADOUNIDENSE")));
    EXPECT_TRUE(t.contains(TImpresorFormato::formatee_numero(trm, 2, true, QLocale())));
    EXPECT_TRUE(t.contains(TImpresorFormato::formatee_numero(total.divide(trm).roundTo(2), 2, true, QLocale()))) << t.toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// The certificate (type 82) and the tickets (type 84, one layout per ticket prefix) after the invoice:
// their layouts, the raffles that give the tickets, and the printer their jobs go to (a file here).
class ImprAdicionalesTest : public ImprFacturaTest {
protected:
    void SetUp() override
    {
        ImprFacturaTest::SetUp();
        if (HasFatalFailure())
            return;
        print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina")});
        setConfigs({{"FACTURACION", "FACTURAS",
                     "IMPRIMIR ADICIONALMENTE CERTIFICADO DE RETENCION AL IMPRIMIR FACTURAS CON RETENCION EN LA FUENTE", "SI"},
                    {"FACTURACION", "FACTURAS", "GENERAR BOLETAS DE SORTEO POR COMPRAS", "SI"}});
        // The demo's layouts and raffles stay out of these cases.
        exec(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD in (82, 84)"));
        exec(QStringLiteral("delete from FORMATO_LINEAS where TIDO_COD in (82, 84)"));
        exec(QStringLiteral("delete from FORMATOS where TIDO_COD in (82, 84)"));
        exec(QStringLiteral("update SORTEOS_CONFIGURACION set SOCO_ACTIVO = 'N'"));
        formato(QStringLiteral("FV"), 10, "S", 40, {{"NUMERO", 100, 100, 8}, {"NOMBRE COPIA", 600, 100, 20}},
                {{QStringLiteral("FACTURA DE VENTA"), {100, 50}}});
    }

    // A layout of type 82 or 84: letter paper, Arial 9, its data items (`liquida` marks for the totals)
    // and fixed texts.
    void formato_adicional(int tipo, const QString &prefijo, const QList<ItemFormato> &items,
                           const QList<std::pair<QString, std::pair<int, int>>> &textos = {}, const QStringList &liquida = {})
    {
        exec(QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, "
                            "FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) values (?, ?, '', 0, 'N', 0, 'Arial', 9, 8.5, 11)"),
             {tipo, prefijo});
        int n = 0;
        for (const ItemFormato &i : items)
            exec(QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, "
                                "DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, "
                                "DAFO_POSYVAR, DAFO_PAGINA) values (?, ?, ?, ?, 'S', ?, ?, 1, ?, ?, ?, 'Arial', 9, ?, 'N', ?)"),
                 {tipo, prefijo, ++n, QString::fromLatin1(i.dato), i.x, i.y, i.lon, QString::fromLatin1(i.formato),
                  QString::fromLatin1(i.repite), liquida.contains(QString::fromLatin1(i.dato)) ? QStringLiteral("S") : QStringLiteral("N"),
                  i.pagina});
        n = 0;
        for (const auto &[cadena, posicion] : textos)
            exec(QStringLiteral("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, "
                                "FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA) "
                                "values (?, ?, ?, 'T', ?, ?, ?, 'Arial', 9, 'N', 1)"),
                 {tipo, prefijo, ++n, posicion.first, posicion.second, cadena});
    }

    // A running raffle of tickets `prefijo`: one ticket for every `monto` of an invoice.
    void sorteo(int id, const QString &prefijo, const char *monto, const QString &premio)
    {
        exec(QStringLiteral("insert into SORTEOS_CONFIGURACION (SOCO_ID, PREF_PRE, SOCO_NOMBRE, SOCO_PREMIO, SOCO_TEXTO, SOCO_MONTO, "
                            "SOCO_SIGUIENTE, SOCO_ACTIVO) values (?, ?, ?, ?, 'Conserve esta boleta', ?, 1, 'S')"),
             {id, prefijo, QStringLiteral("SORTEO ") + prefijo, premio, QVariant::fromValue(dec(monto))});
    }

    // The certificate's and tickets' jobs go to a file, as a printer would take them.
    std::function<void(Tfimprfactura *)> a_impresora(std::function<void(Tfimprfactura *)> mas = {})
    {
        return [this, mas](Tfimprfactura *w) {
            w->adicionales->certificado->opciones.printFileName = carpeta_.filePath(QStringLiteral("certificado.pdf"));
            w->adicionales->sorteo->opciones.printFileName = carpeta_.filePath(QStringLiteral("boletas.pdf"));
            adicionales_ = w->adicionales;
            if (mas)
                mas(w);
        };
    }

    // The certificate and ticket jobs of the last screen, by kind, read back from their PDFs.
    QStringList textos(const char *titulo)
    {
        QStringList r;
        int n = 0;
        for (const TImpresionVenta::Corrida &c : corridas_adicionales_)
            if (c.trabajo.title.startsWith(QString::fromLatin1(titulo)))
                r << compacto(texto_corrida(c, 100 + n++));
        return r;
    }

    Impresion imprima_adicionales(int id, const QList<Qt::Key> &teclas, bool pdf = true,
                                  std::function<void(Tfimprfactura *)> mas = {})
    {
        corridas_adicionales_.clear();
        const Impresion r = imprima(id, teclas, pdf, [this, mas](Tfimprfactura *w) {
            a_impresora(mas)(w);
            // What the screen's certificate and tickets printed, kept when it closes.
            QObject::connect(w, &QDialog::finished, w, [this, w] { corridas_adicionales_ = w->adicionales->corridas(); });
            ultimo_ = w;
        });
        if (ultimo_)
            corridas_adicionales_ = ultimo_->adicionales->corridas();
        return r;
    }

    QString cliente() { return value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '860345678'")).toString(); }
    int boletas(int id) { return value(QStringLiteral("select count(*) from SORTEO_FACTURA where FACT_ID = ?"), {id}).toInt(); }

    TCertificadoSorteo *adicionales_ = nullptr;
    QPointer<Tfimprfactura> ultimo_;
    QList<TImpresionVenta::Corrida> corridas_adicionales_;
};

// Tickets A, A and B with no layout for B: the two of A print, each on A's layout with its own number,
// then the message names B; the invoice got its tickets once, from the raffles running, and a screen kept
// open prints them only once however often F2 is pressed.
TEST_F(ImprAdicionalesTest, TheTicketsPrintOnTheLayoutOfTheirPrefixOnce)
{
    setConfig("FACTURACION", "DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", QStringLiteral("SI"));
    formato_adicional(84, QStringLiteral("A"),
                      {{"PREFIJO", 100, 100, 4}, {"NUMERO", 300, 100, 6}, {"PREMIO", 100, 200, 40}, {"TERCERO NOMBRE", 100, 300, 40},
                       {"NUMERO FACTURA", 100, 400, 12}, {"TOTAL", 900, 500, 16, "N", 1, "0"}, {"NUMERO PAGINA", 100, 600, 4}},
                      {{QStringLiteral("BOLETA"), {600, 100}}});
    sorteo(901, QStringLiteral("A"), "1500", QStringLiteral("UNA BICICLETA"));
    sorteo(902, QStringLiteral("B"), "3000", QStringLiteral("UN VIAJE"));
    const int id = factura(QStringLiteral("912001"), {{QStringLiteral("BOLETAS"), "3", "1000"}});

    dialogs.clear();
    const Impresion r = imprima_adicionales(id, {Qt::Key_F2, Qt::Key_F2});
    EXPECT_EQ(r.corridas.size(), 2);
    EXPECT_TRUE(r.abierta);
    EXPECT_EQ(boletas(id), 3);
    const QStringList t = textos("Sorteo factura de venta No. FV912001");
    ASSERT_EQ(t.size(), 2) << infos().join(" | ").toStdString();
    EXPECT_TRUE(t.at(0).contains(QStringLiteral("A 000001"))) << t.at(0).toStdString();
    EXPECT_TRUE(t.at(1).contains(QStringLiteral("A 000002"))) << t.at(1).toStdString();
    for (const QString &b : t) {
        EXPECT_TRUE(b.contains(QStringLiteral("BOLETA UNA BICICLETA ") + cliente() + QStringLiteral(" FV912001"))) << b.toStdString();
        EXPECT_TRUE(b.contains(TImpresorFormato::formatee_numero(Decimal(1500), 0, true, QLocale()))) << b.toStdString();
        // "NUMERO PAGINA" is none of the ticket's keywords.
        EXPECT_FALSE(QRegularExpression(QStringLiteral("\\b1\\s*$")).match(b).hasMatch()) << b.toStdString();
    }
    EXPECT_EQ(infos().count(QStringLiteral("No se encontró el formato de impresión del sorteo con prefijo B")), 1)
        << infos().join(" | ").toStdString();

    // Opened again: the tickets given stay the invoice's, and print again from the first.
    const Impresion otra = imprima_adicionales(id, {Qt::Key_F2});
    EXPECT_EQ(boletas(id), 3);
    EXPECT_EQ(textos("Sorteo").size(), 2);
}

// F2 twice on a kept screen: the certificate twice, the tickets once, and neither counts a copy of the
// invoice. The certificate draws one header pass: an item marked for the totals never prints, nor a
// keyword of the invoice's; its amount keeps its item's decimals.
TEST_F(ImprAdicionalesTest, TheCertificatePrintsEveryTimeAndTheTicketsOnce)
{
    setConfig("FACTURACION", "DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", QStringLiteral("SI"));
    formato_adicional(82, QStringLiteral("CR"),
                      {{"PREFIJO", 100, 100, 4}, {"NUMERO", 250, 100, 8}, {"TERCERO NOMBRE", 100, 200, 40},
                       {"SUBTOTAL", 900, 300, 16, "N", 1, "2"}, {"RETEFUENTE PORCENTAJE", 900, 400, 8, "N", 1, "2"},
                       {"RETEFUENTE MONTO", 900, 500, 16, "N", 1, "0"}, {"TOTAL LETRAS", 100, 600, 100},
                       {"NIT", 100, 700, 20}, {"TOTAL FACTURA", 900, 800, 16}, {"NOMBRE COPIA", 100, 900, 20}},
                      {{QStringLiteral("CERTIFICADO DE RETENCION"), {100, 50}}}, {QStringLiteral("NIT")});
    formato_adicional(84, QStringLiteral("A"), {{"NUMERO", 300, 100, 6}});
    sorteo(901, QStringLiteral("A"), "100000", QStringLiteral("UNA BICICLETA"));
    const int id = factura(QStringLiteral("912101"), {{QStringLiteral("CERTIFICADO"), "1", "100000"}},
                           QStringLiteral("FACT_RTFTEPOR = 2.5, FACT_RTFTEMONTO = 2500.40"));
    const auto copias = [&] { return value(QStringLiteral("select FACT_NROCOPIA from FACTURAS where FACT_ID = ?"), {id}).toInt(); };
    const int antes = copias();

    dialogs.clear();
    const Impresion r = imprima_adicionales(id, {Qt::Key_F2, Qt::Key_F2}, false, [&](Tfimprfactura *w) {
        EXPECT_TRUE(!w->ChCertificado->isHidden() && w->ChCertificado->isChecked());
        EXPECT_TRUE(!w->ChSorteo->isHidden() && w->ChSorteo->isChecked());
        w->impresor->opciones.printFileName = carpeta_.filePath(QStringLiteral("factura.pdf"));
    });
    EXPECT_EQ(r.corridas.size(), 2);
    EXPECT_EQ(copias(), antes + 2);
    const QStringList c = textos("Certificado factura de venta No. FV912101");
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(textos("Sorteo factura de venta No. FV912101").size(), 1);
    for (const QString &t : c) {
        EXPECT_TRUE(t.contains(QStringLiteral("CERTIFICADO DE RETENCION FV 912101 ") + cliente())) << t.toStdString();
        EXPECT_TRUE(t.contains(TImpresorFormato::formatee_numero(Decimal(2500), 0, true, QLocale()))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("2.500,40")) || t.contains(QStringLiteral("2,500.40"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("2.50")) || t.contains(QStringLiteral("2,50"))) << t.toStdString();
        EXPECT_TRUE(t.contains(compacto(dm.numero_a_letras(dec("2500.40").roundTo(4))))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("860345678"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("ORIGINAL")) || t.contains(QStringLiteral("COPIA"))) << t.toStdString();
    }
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();

    // The certificate's box unticked by the user: the invoice prints without its certificate.
    const Impresion sin = imprima_adicionales(id, {Qt::Key_F2}, false, [&](Tfimprfactura *w) {
        w->impresor->opciones.printFileName = carpeta_.filePath(QStringLiteral("factura.pdf"));
        QTest::mouseClick(w->ChCertificado, Qt::LeftButton, {}, QPoint(5, w->ChCertificado->height() / 2));
        w->BtImprimir->setFocus();
    });
    EXPECT_EQ(sin.corridas.size(), 1);
    EXPECT_TRUE(textos("Certificado").isEmpty());
}

// The boxes show only when their documents are wanted: the certificate for an invoice with a withholding
// at source while the company prints certificates, the tickets while it gives them. No certificate
// layout: the message, and the tickets still print.
TEST_F(ImprAdicionalesTest, TheBoxesShowWhenTheirDocumentsAreWantedAndAMissingCertificateLayoutIsSaid)
{
    formato_adicional(84, QStringLiteral("A"), {{"NUMERO", 300, 100, 6}});
    sorteo(901, QStringLiteral("A"), "1000", QStringLiteral("UNA BICICLETA"));
    const int con = factura(QStringLiteral("912201"), {{QStringLiteral("CON")}}, QStringLiteral("FACT_RTFTEMONTO = 25"));
    const int sin = factura(QStringLiteral("912202"), {{QStringLiteral("SIN")}});
    const struct {
        const char *caso;
        int id;
        const char *certificado, *sorteos;
        bool ve_certificado, ve_sorteo;
    } casos[] = {{"withholding", con, "SI", "SI", true, true},
                 {"no withholding", sin, "SI", "SI", false, true},
                 {"no certificates", con, "NO", "SI", false, true},
                 {"no raffles", con, "SI", "NO", true, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        setConfig("FACTURACION", "FACTURAS", "IMPRIMIR ADICIONALMENTE CERTIFICADO DE RETENCION AL IMPRIMIR FACTURAS CON RETENCION EN LA FUENTE",
                  QString::fromLatin1(c.certificado));
        setConfig("FACTURACION", "FACTURAS", "GENERAR BOLETAS DE SORTEO POR COMPRAS", QString::fromLatin1(c.sorteos));
        dialogs.clear();
        imprima_adicionales(c.id, {Qt::Key_F2}, true, [&](Tfimprfactura *w) {
            EXPECT_EQ(!w->ChCertificado->isHidden(), c.ve_certificado);
            EXPECT_EQ(!w->ChSorteo->isHidden(), c.ve_sorteo);
            EXPECT_EQ(w->ChCertificado->isChecked(), c.ve_certificado);
            EXPECT_EQ(w->ChSorteo->isChecked(), c.ve_sorteo);
        });
        EXPECT_EQ(infos().contains(QStringLiteral("No se encontró el formato de impresión del certificado.")), c.ve_certificado)
            << infos().join(" | ").toStdString();
        EXPECT_EQ(textos("Sorteo").size(), c.ve_sorteo ? 1 : 0);
    }
}

// In the e-mail's PDF mode the certificate goes to a file of its own beside the invoice's, which stays
// the invoice's; the tickets still go to the printer. No printer at all for them: the print options
// are offered as for the invoice; cancelled, the screen closes even while it waits for copies.
TEST_F(ImprAdicionalesTest, TheCertificatesPdfIsAFileOfItsOwnAndWithoutPrintersTheTicketsOfferTheOptions)
{
    formato_adicional(82, QStringLiteral("CR"), {{"NUMERO", 250, 100, 8}}, {{QStringLiteral("CERTIFICADO DE RETENCION"), {100, 50}}});
    formato_adicional(84, QStringLiteral("A"), {{"NUMERO", 300, 100, 6}}, {{QStringLiteral("BOLETA"), {100, 50}}});
    sorteo(901, QStringLiteral("A"), "1000", QStringLiteral("UNA BICICLETA"));
    const int id = factura(QStringLiteral("912301"), {{QStringLiteral("CORREO")}}, QStringLiteral("FACT_RTFTEMONTO = 25"));
    QString certificado;
    const Impresion r = imprima_adicionales(id, {Qt::Key_F2}, true, [&](Tfimprfactura *w) {
        QObject::connect(w, &QDialog::finished, w, [&, w] { certificado = w->adicionales->archivo_certificado(); });
    });
    EXPECT_TRUE(r.archivo.endsWith(QStringLiteral("Factura de venta No FV912301.PDF"))) << r.archivo.toStdString();
    EXPECT_TRUE(r.pdf.contains(QStringLiteral("FACTURA DE VENTA")));
    EXPECT_FALSE(r.pdf.contains(QStringLiteral("CERTIFICADO")));
    EXPECT_TRUE(certificado.endsWith(QStringLiteral("Certificado factura de venta No FV912301.PDF"))) << certificado.toStdString();
    ASSERT_TRUE(QFileInfo::exists(certificado));
    EXPECT_TRUE(compacto(textoPdf(certificado)).contains(QStringLiteral("CERTIFICADO DE RETENCION 912301")));
    ASSERT_EQ(corridas_adicionales_.size(), 2);
    EXPECT_EQ(corridas_adicionales_.at(1).trabajo.destination, print::Destination::Printer);
    EXPECT_TRUE(corridas_adicionales_.at(1).impresa);

    // Without printers the ticket offers the print options, as the invoice does: a PDF chosen there
    // holds the ticket, and the screen waits for further copies.
    setConfig("FACTURACION", "DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", QStringLiteral("SI"));
    print::setPrinterNamesOverride(QStringList{});
    const auto sin_archivo = [](Tfimprfactura *w) { w->adicionales->sorteo->opciones.printFileName.clear(); };
    const QString boleta = carpeta_.filePath(QStringLiteral("boleta-elegida"));
    int opciones = 0;
    cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
        ++opciones;
        EXPECT_FALSE(d->RbImpresora->isEnabled());
        d->RbArchivo->setFocus();
        QTest::keyClick(d->RbArchivo, Qt::Key_Space);
        QTest::keyClicks(d->EdArchivo, boleta);
        EXPECT_EQ(d->CbFormato->currentText(), QStringLiteral("Adobe Acrobat (PDF)"));
        d->BtOk->setFocus();
        QTest::keyClick(d->BtOk, Qt::Key_Return);
    });
    dialogs.clear();
    const Impresion con_opciones = imprima_adicionales(id, {Qt::Key_F2}, true, sin_archivo);
    EXPECT_EQ(opciones, 1);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(con_opciones.abierta);
    ASSERT_TRUE(QFileInfo::exists(boleta + QStringLiteral(".pdf")));
    EXPECT_TRUE(compacto(textoPdf(boleta + QStringLiteral(".pdf"))).contains(QStringLiteral("BOLETA"))) << "the ticket";

    // Cancelled options stop the rest, and the screen closes even while it waits for copies.
    cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
        ++opciones;
        QTest::keyClick(d->BtOk, Qt::Key_Escape);
    });
    dialogs.clear();
    const Impresion cancelada = imprima_adicionales(id, {Qt::Key_F2}, true, sin_archivo);
    EXPECT_EQ(opciones, 2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_FALSE(cancelada.abierta);
}

// The demo's first credit invoice: its withholding certificate and its three tickets on the demo's
// layouts.
TEST_F(ImprFacturaTest, TheDemosInvoicePrintsItsCertificateAndTickets)
{
    print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina")});
    setConfigs({{"FACTURACION", "FACTURAS", "IMPRIMIR ADICIONALMENTE CERTIFICADO DE RETENCION AL IMPRIMIR FACTURAS CON RETENCION EN LA FUENTE", "SI"},
                {"FACTURACION", "FACTURAS", "GENERAR BOLETAS DE SORTEO POR COMPRAS", "SI"}});
    const int id = value(QStringLiteral("select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000001'")).toInt();
    ASSERT_GT(id, 0);
    QList<TImpresionVenta::Corrida> corridas;
    const Impresion r = imprima(id, {Qt::Key_F2}, true, [&](Tfimprfactura *w) {
        w->adicionales->sorteo->opciones.printFileName = carpeta_.filePath(QStringLiteral("boletas.pdf"));
        QObject::connect(w, &QDialog::finished, w, [&, w] { corridas = w->adicionales->corridas(); });
    });
    ASSERT_EQ(corridas.size(), 4);
    const QString c = compacto(texto_corrida(corridas.at(0), 200));
    EXPECT_TRUE(c.contains(QStringLiteral("CERTIFICADO DE RETENCION EN LA FUENTE"))) << c.toStdString();
    EXPECT_TRUE(c.contains(QStringLiteral("FV 000001"))) << c.toStdString();
    const QStringList numeros = {QStringLiteral("SA 000001"), QStringLiteral("SA 000002"), QStringLiteral("SB 000001")};
    for (int i = 1; i < 4; ++i) {
        const QString b = compacto(texto_corrida(corridas.at(i), 200 + i));
        EXPECT_TRUE(b.contains(numeros.at(i - 1))) << b.toStdString();
        EXPECT_TRUE(b.contains(QStringLiteral("FV000001"))) << b.toStdString();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

}  // namespace imprfactura_test
