// The sales return's print and the payment voucher's print, driven by keys on the real screens as their
// openers open them (the id in the billing module's print slot, the screen by its class name), on
// layouts each case stores, read back from the PDF with pdftotext: the return's keywords and computed
// fields, its posting lines (none while it is not posted, at most one less than the layout's rows a page
// once posted), its general layout kept after F10, zeros printed only when the company says so, the
// annulled stamp on every page; the voucher's amount of 0 printed as zero, Alt+F2
// printing nothing, F4 closing, a voucher without a layout; the invoice's print handing its voucher to
// the voucher's print; the demo's return and voucher on the demo's layouts.

#include "entradas/entrada_fixture.h"
#include "documentos/consulta_venta.h"
#include "support/textopdf.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/print/document.h"
#include "sales/consdevolucion.h"
#include "sales/dmfact.h"
#include "sales/imprbonopago.h"
#include "sales/imprdevolucion.h"
#include "sales/pantallas_ventas.h"
#include "shell/dm.h"
#include "shell/impresorformato.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyCombination>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>

namespace imprdevolucion_test {

using db::Decimal;
using entrada_fixture::EntradaTest;

// A data item of a layout.
struct ItemFormato {
    const char *dato;
    int x, y, lon;
    const char *repite = "N";
    const char *formato = "";
};

// The text of a PDF with every run of blanks as one blank.
QString compacto(const QString &texto)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return QString(texto).replace(blancos, QStringLiteral(" "));
}

class ImprDevolucionTest : public EntradaTest {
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
                    {"FACTURACION", "FACTURAS", "DESCUENTO PIE FACTURA IGUAL A SUMA DE DESCUENTOS POR ITEM", "NO"},
                    {"GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", "NO"},
                    {"CARTERA", "SALDOS", "FECHA AUTORETENEDOR DE RETENCION CREE", ""},
                    {"FACTURACION", "ARTICULOS", "RESPONSABLE DEL IMPUESTO NACIONAL AL CONSUMO", "NO"},
                    {"FACTURACION", "FACTURAS", "DESCONTAR IVA DE PRODUCTOS DECRETO 2799", "NO"}});
        fact.cerrar_al_imprimir = false;
    }
    const char *modulo()
    {
        modulo_ = dm.modulo_actual.toLatin1();
        return modulo_.constData();
    }

    int devolucion(const char *numero)
    {
        return value(QStringLiteral("select DEVT_ID from DEVOLUCIONES_VENTAS where PREF_PRE = 'DV' and DEVT_NUMERO = ?"),
                     {QString::fromLatin1(numero)})
            .toInt();
    }

    // A layout of `tipo` for `prefijo`: letter paper, Arial 9, its data items and fixed texts.
    void formato(int tipo, const QString &prefijo, int nroitems, const char *paginas, int entrelinea,
                 const QList<ItemFormato> &items, const QList<std::pair<QString, std::pair<int, int>>> &textos = {})
    {
        exec(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = ? and PREF_PRE = ?"), {tipo, prefijo});
        exec(QStringLiteral("delete from FORMATO_LINEAS where TIDO_COD = ? and PREF_PRE = ?"), {tipo, prefijo});
        exec(QStringLiteral("delete from FORMATOS where TIDO_COD = ? and PREF_PRE = ?"), {tipo, prefijo});
        exec(QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, "
                            "FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) values (?, ?, '', ?, ?, ?, 'Arial', 9, 8.5, 11)"),
             {tipo, prefijo, nroitems, QString::fromLatin1(paginas), entrelinea});
        int n = 0;
        for (const ItemFormato &i : items)
            exec(QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, "
                                "DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, "
                                "DAFO_POSYVAR, DAFO_PAGINA) values (?, ?, ?, ?, 'S', ?, ?, 1, ?, ?, ?, 'Arial', 9, 'N', 'N', 1)"),
                 {tipo, prefijo, ++n, QString::fromLatin1(i.dato), i.x, i.y, i.lon, QString::fromLatin1(i.formato),
                  QString::fromLatin1(i.repite)});
        n = 0;
        for (const auto &[cadena, posicion] : textos)
            exec(QStringLiteral("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, "
                                "FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA) "
                                "values (?, ?, ?, 'T', ?, ?, ?, 'Arial', 9, 'N', 1)"),
                 {tipo, prefijo, ++n, posicion.first, posicion.second, cadena});
    }

    // What one opening of a print screen left: the screen still open or not, the PDF's text and pages,
    // where each keyword was drawn.
    struct Impresion {
        bool abierta = false;
        QString pdf;
        QString archivo;
        QStringList paginas;
        QList<TImpresorFormato::Colocacion> colocaciones;
        print::Document documento;
        int corridas = 0;
    };

    // The print screen `clase` as its opener opens it: the id in `ranura`, the screen made by its class
    // name and shown; `antes` runs on it, then the keys are typed on it.
    Impresion imprima(QString &ranura, const char *clase, int id, const QList<QKeyCombination> &teclas,
                      const std::function<void(TImpresionDocumento *)> &antes = {})
    {
        Impresion r;
        ranura = QString::number(id);
        QPointer<TImpresionDocumento> w =
            qobject_cast<TImpresionDocumento *>(RegistroPantallas::instancia().crear(QString::fromLatin1(clase)));
        if (!w) {
            ADD_FAILURE() << clase << " did not open";
            return r;
        }
        EXPECT_TRUE(ranura.isEmpty());
        w->impresor->salida_pdf = true;
        const QDir carpeta(loc.installFolder());
        for (const QString &archivo : carpeta.entryList({QStringLiteral("*.PDF")}))
            QFile::remove(carpeta.filePath(archivo));
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        if (antes)
            antes(w);
        const int antes_corridas = w->impresor->corridas_dibujadas;
        for (const QKeyCombination t : teclas) {
            if (!w || !w->isVisible())
                break;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), t.key(), t.keyboardModifiers());
        }
        r.abierta = w && w->isVisible();
        if (w) {
            r.corridas = w->impresor->corridas_dibujadas - antes_corridas;
            r.colocaciones = w->impresor->colocaciones();
            r.documento = w->impresor->documento();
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
    Impresion imprima_devolucion(int id, const QList<QKeyCombination> &teclas = {QKeyCombination(Qt::Key_F2)})
    {
        return imprima(fact.id_devolucion_impresion, "Tfimprdevolucion", id, teclas);
    }
    Impresion imprima_bono(int id, const QList<QKeyCombination> &teclas = {QKeyCombination(Qt::Key_F2)})
    {
        return imprima(fact.id_bono_impresion, "Tfimprbonopago", id, teclas);
    }

    // The return posted as its consultation posts it, with F11.
    void contabilice(int id)
    {
        QPointer<Tfconsdevolucion> w = abra_consulta_venta<Tfconsdevolucion>(fact.id_devolucion, "Tfconsdevolucion", id);
        ASSERT_TRUE(w && w->abierta());
        QTest::keyClick(w.data(), Qt::Key_F11);
        if (w)
            w->close();
        QApplication::processEvents();
        ASSERT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 33 and ENCO_IDREF = ?"), {id}),
                  1);
    }

    // Per page, how many times the keyword was drawn.
    static QHash<int, int> por_pagina(const Impresion &r, const QString &clave)
    {
        QHash<int, int> n;
        for (const TImpresorFormato::Colocacion &c : r.colocaciones)
            if (c.clave == clave && !c.impreso.isEmpty())
                ++n[c.pagina];
        return n;
    }

    Tfdmfact fact;
    QByteArray modulo_;
};

// The return on its prefix's layout: header, customer, reason, invoice, lines and totals; "PRECIO NETO
// MAS IVA" is the net price plus the line's VAT over its quantity, "SUBTOTAL SIN DESCUENTOS ITEM" the
// subtotal with the lines' discounts added, "NUMERO DE ITEMS" the count of its lines, the title and the
// PDF's name as the return's.
TEST_F(ImprDevolucionTest, TheReturnPrintsItsHeaderLinesAndTotals)
{
    const int id = devolucion("000001");
    ASSERT_GT(id, 0);
    formato(33, QStringLiteral("DV"), 10, "S", 40,
            {{"PREFIJO", 100, 100, 4}, {"NUMERO", 200, 100, 6}, {"CLIENTE NOMBRE", 100, 150, 40}, {"MOTIVO DEVOLUCION", 100, 200, 40},
             {"FACTURA", 900, 200, 12}, {"NUMERO DE ITEMS", 1400, 100, 4, "N", "0"},
             {"ARTICULO CODIGO", 100, 400, 10, "S"}, {"CANTIDAD", 700, 400, 8, "S", "0"},
             {"PRECIO NETO MAS IVA", 1000, 400, 14, "S", "2"}, {"TOTAL ITEM", 1400, 400, 14, "S", "2"},
             {"SUBTOTAL", 1400, 1700, 16, "N", "2"}, {"TOTAL FACTURA", 1400, 1800, 16, "N", "2"}});
    const db::Row cab = admin.selectOne(
        QStringLiteral("select T.TERC_NOM, M.MODV_NOM, D.DEVT_TOTAL from DEVOLUCIONES_VENTAS D join TERCEROS T on T.TERC_NIT = D.TERC_NIT "
                       "join MOTIVO_DEVOLUCION M on M.MODV_ID = D.DEVT_MOTIVO where D.DEVT_ID = ?"),
        {id});
    const db::Row linea = admin.selectOne(
        QStringLiteral("select DVDE_PRUNIT - DVDE_DTOMONTO + DVDE_IVAMONTO / DVDE_CANT, DVDE_TOTAL from DEVOLUCIONES_VENTAS_DETALLE "
                       "where DEVT_ID = ? and DVDE_ITEM = 1"),
        {id});
    const Impresion r = imprima_devolucion(id);
    EXPECT_FALSE(r.abierta);
    EXPECT_EQ(r.corridas, 1);
    const QString t = compacto(r.pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("DV 000001"))) << t.toStdString();
    EXPECT_TRUE(t.contains(cab.text(0).left(40).trimmed())) << t.toStdString();
    EXPECT_TRUE(t.contains(cab.text(1))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("FV000001")));
    // Two lines, the text line among them.
    EXPECT_TRUE(t.contains(QStringLiteral(" 2 "))) << t.toStdString();
    const QLocale l;
    EXPECT_TRUE(t.contains(QStringLiteral("600104 2 ") +
                           TImpresorFormato::formatee_numero(db::toDecimalOrZero(linea.value(0)).roundTo(2), 2, true, l)))
        << t.toStdString();
    EXPECT_TRUE(t.contains(TImpresorFormato::formatee_numero(db::toDecimalOrZero(cab.value(2)), 2, true, l))) << t.toStdString();
    EXPECT_TRUE(QFileInfo(r.archivo).fileName() == QStringLiteral("Devolucion venta No DV000001.PDF")) << r.archivo.toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// An unposted return prints no posting lines; once posted, a page holds at most one less than the
// layout's rows (the rows start one spacing below their items), the rest going on on new pages with
// "S", left out with "N".
TEST_F(ImprDevolucionTest, PostingLinesNoneUnpostedAndAtMostOneLessThanTheRowsAPage)
{
    const int id = devolucion("000001");
    ASSERT_GT(id, 0);
    const QList<ItemFormato> items = {{"NUMERO", 100, 100, 6},
                                      {"NUMERO PAGINA", 1400, 100, 3},
                                      {"ARTICULO DESCRIPCION", 100, 400, 30, "S"},
                                      {"CUENTA CONTABLE", 100, 1000, 12, "S"},
                                      {"DEBITO CONTABLE", 1000, 1000, 14, "S", "2"},
                                      {"CREDITO CONTABLE", 1400, 1000, 14, "S", "2"}};
    formato(33, QStringLiteral("DV"), 3, "S", 40, items);
    const Impresion sin = imprima_devolucion(id);
    EXPECT_EQ(sin.corridas, 1);
    EXPECT_TRUE(por_pagina(sin, QStringLiteral("CUENTA CONTABLE")).isEmpty());
    EXPECT_EQ(sin.paginas.size(), 1) << sin.pdf.toStdString();

    contabilice(id);
    const int lineas = cuenta(QStringLiteral("select count(*) from IMPR_CONTABILIZACION(33, ?)"), {id});
    ASSERT_GE(lineas, 3);
    const struct {
        const char *paginas;
        int nroitems;
    } casos[] = {{"S", 3}, {"S", 4}, {"N", 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string("FORM_PAGINAS ") + c.paginas + ", " + std::to_string(c.nroitems) + " rows");
        formato(33, QStringLiteral("DV"), c.nroitems, c.paginas, 40, items);
        const Impresion r = imprima_devolucion(id);
        const QHash<int, int> cuentas = por_pagina(r, QStringLiteral("CUENTA CONTABLE"));
        int impresas = 0;
        for (auto it = cuentas.cbegin(); it != cuentas.cend(); ++it) {
            EXPECT_LE(it.value(), c.nroitems - 1) << "page " << it.key();
            impresas += it.value();
        }
        const bool sigue = QLatin1String(c.paginas) == QLatin1String("S");
        EXPECT_EQ(impresas, sigue ? lineas : c.nroitems - 1);
        if (sigue)
            EXPECT_EQ(r.paginas.size(), (lineas + c.nroitems - 2) / (c.nroitems - 1)) << r.pdf.toStdString();
        else
            EXPECT_EQ(r.paginas.size(), 1);
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// F10 prints on the general layout "0000", which stays chosen: with the copies key "SI" the screen
// stays open and the next F2 prints on "0000" too. A return without a layout for its prefix says so.
TEST_F(ImprDevolucionTest, TheGeneralLayoutStaysChosenAndAMissingLayoutPrintsNothing)
{
    const int id = devolucion("000001");
    formato(33, QStringLiteral("DV"), 10, "S", 40, {{"NUMERO", 100, 100, 6}}, {{QStringLiteral("FORMATO DV"), {100, 200}}});
    formato(33, QStringLiteral("0000"), 10, "S", 40, {{"NUMERO", 100, 100, 6}}, {{QStringLiteral("FORMATO GENERAL"), {100, 200}}});
    setConfig("FACTURACION", "DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", QStringLiteral("SI"));
    QStringList formatos;
    fact.id_devolucion_impresion = QString::number(id);
    QPointer<Tfimprdevolucion> w =
        qobject_cast<Tfimprdevolucion *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprdevolucion")));
    ASSERT_TRUE(w);
    w->impresor->salida_pdf = true;
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F10, Qt::Key_F2}) {
        QTest::keyClick(w.data(), k);
        ASSERT_TRUE(w && w->isVisible());
        formatos << (textoPdf(w->impresor->archivo_salida()).contains(QStringLiteral("FORMATO GENERAL")) ? QStringLiteral("0000")
                                                                                                        : QStringLiteral("DV"));
    }
    EXPECT_EQ(formatos, (QStringList{QStringLiteral("DV"), QStringLiteral("0000"), QStringLiteral("0000")}));
    QTest::keyClick(w.data(), Qt::Key_Escape);
    delete w.data();

    setConfig("FACTURACION", "DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", QStringLiteral("NO"));
    exec(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = 33 and PREF_PRE = 'DV'"));
    exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 33 and PREF_PRE = 'DV'"));
    dialogs.clear();
    const Impresion r = imprima_devolucion(id);
    EXPECT_EQ(r.corridas, 0);
    EXPECT_FALSE(r.abierta);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
}

// A zero prints nothing unless FACTURACION / DOCUMENTOS "IMPRIMIR CANTIDADES Y PRECIOS EN CERO" is "SI":
// the return's footer discount percentage of 0, and the text line's quantity and price.
TEST_F(ImprDevolucionTest, ZerosPrintOnlyWhenTheCompanySaysSo)
{
    const int id = devolucion("000001");
    formato(33, QStringLiteral("DV"), 10, "S", 40,
            {{"DESCUENTO PIE PORCENTAJE", 1400, 200, 8, "N", "2"}, {"ARTICULO DESCRIPCION", 100, 400, 30, "S"},
             {"CANTIDAD", 1000, 400, 8, "S", "2"}, {"PRECIO NETO MAS IVA", 1400, 400, 14, "S", "2"}},
            {{QStringLiteral("DESCUENTO:"), {1000, 200}}});
    ASSERT_EQ(db::toDecimalOrZero(value(QStringLiteral("select DEVT_DTOPOR from DEVOLUCIONES_VENTAS where DEVT_ID = ?"), {id})),
              Decimal(0));
    const struct {
        const char *clave;
        bool ceros;
    } casos[] = {{"NO", false}, {"SI", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        setConfig("FACTURACION", "DOCUMENTOS", "IMPRIMIR CANTIDADES Y PRECIOS EN CERO", QString::fromLatin1(c.clave));
        const Impresion r = imprima_devolucion(id);
        const QString t = compacto(r.pdf);
        EXPECT_EQ(t.contains(QStringLiteral("DESCUENTO: 0.00")), c.ceros) << t.toStdString();
        // The text line: no quantity, so its net price with VAT is its net price, 0.
        EXPECT_EQ(por_pagina(r, QStringLiteral("CANTIDAD")).value(1), c.ceros ? 2 : 1);
        QStringList netos;
        for (const TImpresorFormato::Colocacion &k : r.colocaciones)
            if (k.clave == QLatin1String("PRECIO NETO MAS IVA") && !k.impreso.isEmpty())
                netos << k.impreso;
        ASSERT_EQ(netos.size(), c.ceros ? 2 : 1);
        if (c.ceros)
            EXPECT_EQ(netos.last(), TImpresorFormato::formatee_numero(Decimal(0), 2, true, QLocale()));
    }
}

// An annulled return carries the annulled stamp under every page.
TEST_F(ImprDevolucionTest, AnAnnulledReturnCarriesTheStampOnEveryPage)
{
    const int id = devolucion("000001");
    formato(33, QStringLiteral("DV"), 1, "S", 40, {{"NUMERO", 100, 100, 6}, {"ARTICULO DESCRIPCION", 100, 400, 30, "S"}});
    const struct {
        const char *anulado;
        int sellos;
    } casos[] = {{"N", 0}, {"S", 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.anulado);
        exec(QStringLiteral("update DEVOLUCIONES_VENTAS set DEVT_ANULADO = ? where DEVT_ID = ?"), {QString::fromLatin1(c.anulado), id});
        const Impresion r = imprima_devolucion(id);
        ASSERT_EQ(r.documento.pageCount, 2);
        for (int p = 1; p <= r.documento.pageCount; ++p) {
            int sellos = 0;
            for (const print::Element &e : r.documento.onPage(p))
                sellos += e.kind == print::Element::Image ? 1 : 0;
            EXPECT_EQ(sellos, c.sellos) << "page " << p;
        }
    }
}

// A voucher of amount 0 prints "MONTO" as zero in the currency format (2 decimals when the item names
// none); Alt+F2 prints nothing and leaves the screen open, F4 closes it; a voucher whose prefix has no
// layout says so and the screen closes.
TEST_F(ImprDevolucionTest, TheVoucherPrintsZeroAltF2PrintsNothingAndF4Closes)
{
    formato(68, QStringLiteral("BZ"), 1, "S", 30,
            {{"PREFIJO", 100, 100, 4}, {"NUMERO", 200, 100, 6}, {"MONTO", 1400, 300, 16}, {"MONTO LETRAS", 100, 400, 60},
             {"NUMERO", 100, 600, 6, "S"}},
            {{QStringLiteral("VALOR:"), {100, 300}}});
    const struct {
        int id;
        const char *monto;
    } bonos[] = {{99801, "0"}, {99802, "1234.5"}};
    for (const auto &b : bonos)
        exec(QStringLiteral("insert into BONOS_PAGO (BOPA_ID, BOPA_FACTURA, BOPA_PREF, BOPA_NUMERO, BOPA_FECHA, BOPA_MONTO) "
                            "values (?, 0, 'BZ', ?, '2026-12-10', ?)"),
             {b.id, QStringLiteral("%1").arg(b.id - 99000, 6, 10, QChar(u'0')), QVariant::fromValue(*Decimal::parse(QString::fromLatin1(b.monto)))});
    const QLocale l;
    for (const auto &b : bonos) {
        SCOPED_TRACE(b.monto);
        const Impresion r = imprima_bono(b.id);
        EXPECT_FALSE(r.abierta);
        EXPECT_EQ(r.corridas, 1);
        const QString t = compacto(r.pdf);
        EXPECT_TRUE(t.contains(QStringLiteral("VALOR: ") +
                               TImpresorFormato::formatee_numero(*Decimal::parse(QString::fromLatin1(b.monto)), 2, true, l)))
            << t.toStdString();
        // An item marked to repeat prints nothing: the number shows once.
        EXPECT_EQ(t.count(QStringLiteral("%1").arg(b.id - 99000, 6, 10, QChar(u'0'))), 1) << t.toStdString();
        EXPECT_TRUE(QFileInfo(r.archivo).fileName().startsWith(QStringLiteral("Bono de pago No BZ"))) << r.archivo.toStdString();
    }

    const Impresion alt = imprima_bono(99801, {QKeyCombination(Qt::AltModifier, Qt::Key_F2)});
    EXPECT_TRUE(alt.abierta);
    EXPECT_EQ(alt.corridas, 0);
    const Impresion f4 = imprima_bono(99801, {QKeyCombination(Qt::Key_F4)});
    EXPECT_FALSE(f4.abierta);
    EXPECT_EQ(f4.corridas, 0);

    exec(QStringLiteral("insert into BONOS_PAGO (BOPA_ID, BOPA_FACTURA, BOPA_PREF, BOPA_NUMERO, BOPA_MONTO) values (99803, 0, 'BY', '000003', 5)"));
    for (const int id : {99803, 99899}) {
        SCOPED_TRACE(id);
        dialogs.clear();
        const Impresion r = imprima_bono(id);
        EXPECT_FALSE(r.abierta);
        EXPECT_EQ(r.corridas, 0);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// The demo's cash invoice generated a payment voucher: its print, after the invoice's, opens the
// voucher's print with it, which prints it on the demo's voucher layout.
TEST_F(ImprDevolucionTest, TheInvoicesPrintHandsItsVoucherToTheVouchersPrint)
{
    const db::Row bono = admin.selectOne(
        QStringLiteral("select first 1 BOPA_ID, BOPA_FACTURA, BOPA_MONTO from BONOS_PAGO where BOPA_PREF = 'BP' order by BOPA_ID"));
    ASSERT_FALSE(bono.isEmpty());
    formato(31, QStringLiteral("0000"), 10, "S", 40, {{"NUMERO", 100, 100, 8}});
    QString impreso;
    // The voucher's print is modal: F2 on it once it is seen.
    const auto al_abrirse = [&](TImpresionDocumento *) {
        QTimer::singleShot(0, [&] {
            (void)QTest::qWaitFor([] { return qobject_cast<Tfimprbonopago *>(QApplication::activeModalWidget()) != nullptr; }, 10000);
            if (auto *p = qobject_cast<Tfimprbonopago *>(QApplication::activeModalWidget())) {
                p->impresor->salida_pdf = true;
                EXPECT_EQ(p->id_bono, bono.text(0));
                QTest::keyClick(p, Qt::Key_F2);
                impreso = textoPdf(p->impresor->archivo_salida());
            }
        });
    };
    const Impresion r = imprima(fact.id_factura_impresion, "Tfimprfactura", bono.value(1).toInt(), {QKeyCombination(Qt::Key_F10)},
                                al_abrirse);
    EXPECT_EQ(r.corridas, 1);
    EXPECT_TRUE(fact.id_bono_impresion.isEmpty());
    const QString t = compacto(impreso);
    EXPECT_TRUE(t.contains(QStringLiteral("BONO DE PAGO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(TImpresorFormato::formatee_numero(db::toDecimalOrZero(bono.value(2)), 2, true, QLocale()))) << t.toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// The demo's return on the demo's layout of its prefix: the title, the customer, the reason, the
// returned invoice and the total; once posted, its posting lines under the totals.
TEST_F(ImprDevolucionTest, TheDemosReturnPrintsOnTheDemosLayoutWithItsPostingLines)
{
    const int id = devolucion("000001");
    ASSERT_GT(id, 0);
    contabilice(id);
    const Impresion r = imprima_devolucion(id);
    EXPECT_EQ(r.corridas, 1);
    ASSERT_EQ(r.paginas.size(), 1) << r.pdf.toStdString();
    const QString t = compacto(r.pdf);
    for (const char *s : {"DEVOLUCION EN VENTA", "FV000001", "CONTABILIZACION"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(s))) << s << "\n" << t.toStdString();
    const int lineas = cuenta(QStringLiteral("select count(*) from IMPR_CONTABILIZACION(33, ?)"), {id});
    EXPECT_EQ(por_pagina(r, QStringLiteral("CUENTA CONTABLE")).value(1), lineas);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

}  // namespace imprdevolucion_test
