// The route sheet's print, driven by keys on the real screen as its openers open it (the sheet's id in
// the billing module's print slot, the valued flag beside it, the screen by its class name) and from the
// editor of a confirmed sheet, on layouts each case stores, read back from the PDF with pdftotext: the
// pages of a long sheet with "PASAN" at the "TOTAL MONTO" item, a one-page layout, the valued layout
// "VALR", a missing layout, the annulled stamp, empty and zero figures, the sheet's keywords from
// IMPR_RUTERO and the audit trail, waiting for copies, and the demo's two layouts.

#include "entradas/entrada_fixture.h"
#include "ruteo/rutero_fixture.h"
#include "support/textopdf.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/print/document.h"
#include "routesales/routesheets/imprrutero.h"
#include "routesales/routesheets/ruteros.h"
#include "sales/dmfact.h"
#include "shell/impresorformato.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSize>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>

namespace rimpr_impresion_test {

using db::Decimal;

struct ItemFormato {
    const char *dato;
    int x, y, lon;
    const char *repite = "N";
    const char *liquida = "N";
    const char *formato = "";
};

QString compacto(const QString &texto)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return QString(texto).replace(blancos, QStringLiteral(" "));
}

class RimprImpresionTest : public rutero_fixture::RuteroTest {
protected:
    void SetUp() override
    {
        RuteroTest::SetUp();
        if (HasFatalFailure())
            return;
        modulo_ = dm.modulo_actual.toLatin1();
        setConfigs({{modulo_.constData(), "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"},
                    {"FACTURACION", "DOCUMENTOS", "IMPRIMIR CANTIDADES Y PRECIOS EN CERO", "NO"},
                    {"FACTURACION", "DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", "NO"}});
    }

    // A layout of route sheets for `prefijo`: letter paper, Arial 9, its data items and fixed texts.
    void formato(const QString &prefijo, int nroitems, const char *paginas, int entrelinea, const QList<ItemFormato> &items,
                 const QList<std::pair<QString, std::pair<int, int>>> &textos = {})
    {
        exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 37 and PREF_PRE = ?"), {prefijo});
        exec(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = 37 and PREF_PRE = ?"), {prefijo});
        exec(QStringLiteral("delete from FORMATO_LINEAS where TIDO_COD = 37 and PREF_PRE = ?"), {prefijo});
        exec(QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, "
                            "FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) values (37, ?, '', ?, ?, ?, 'Arial', 9, 8.5, 11)"),
             {prefijo, nroitems, QString::fromLatin1(paginas), entrelinea});
        int n = 0;
        for (const ItemFormato &i : items)
            exec(QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, "
                                "DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, "
                                "DAFO_POSYVAR, DAFO_PAGINA) values (37, ?, ?, ?, 'S', ?, ?, 1, ?, ?, ?, 'Arial', 9, ?, 'N', 1)"),
                 {prefijo, ++n, QString::fromLatin1(i.dato), i.x, i.y, i.lon, QString::fromLatin1(i.formato),
                  QString::fromLatin1(i.repite), QString::fromLatin1(i.liquida)});
        n = 0;
        for (const auto &[cadena, posicion] : textos)
            exec(QStringLiteral("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, "
                                "FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA) "
                                "values (37, ?, ?, 'T', ?, ?, ?, 'Arial', 9, 'N', 1)"),
                 {prefijo, ++n, posicion.first, posicion.second, cadena});
    }

    // A stored sheet of prefix R1 numbered `numero` with `n` invoices FV <base + i> of 1.000 x i each,
    // their customer's name and amount on the lines as the editor writes them: its id.
    int hoja(const QString &numero, int n, int base, const char *confirmado = "N", const char *anulado = "N")
    {
        const QDate fecha(2026, 12, 10);
        QList<int> facturas;
        for (int i = 1; i <= n; ++i)
            facturas << factura(QStringLiteral("FV"), QString::number(base + i), fecha, QStringLiteral("901500100"), 1000 * i);
        const int id = rutero(numero, facturas, fecha, confirmado, anulado);
        exec(QStringLiteral("update RUTERO_DETALLE d set RUTD_NOMCLI = (select FACT_NOMCLIENTE from FACTURAS where FACT_ID = d.RUTD_FACTID), "
                            "RUTD_VALOR = (select FACT_TOTAL from FACTURAS where FACT_ID = d.RUTD_FACTID), RUTD_NIT = '901500100' "
                            "where RUTE_ID = ?"),
             {id});
        return id;
    }

    struct Impresion {
        bool abierta = false;
        bool valorizado = false;
        QString ranura;
        QString formato;
        QString pdf;
        QStringList paginas;
        print::Document documento;
        QList<TImpresorFormato::Colocacion> colocaciones;
        std::optional<Decimal> suma;
    };

    // What a print screen left: its PDF read back, page by page.
    static void lea(Impresion &r, Tfimprutero *w)
    {
        r.abierta = w->isVisible();
        r.valorizado = w->valorizado();
        r.formato = w->prefijo_formato();
        r.documento = w->impresor->documento();
        r.colocaciones = w->impresor->colocaciones();
        r.suma = w->SumTotal;
        const QString archivo = w->impresor->archivo_salida();
        if (!archivo.isEmpty()) {
            r.pdf = textoPdf(archivo);
            r.paginas = r.pdf.split(u'\f');
            if (!r.paginas.isEmpty() && r.paginas.last().trimmed().isEmpty())
                r.paginas.removeLast();
        }
    }

    void limpie_pdf()
    {
        const QDir carpeta(loc.installFolder());
        for (const QString &archivo : carpeta.entryList({QStringLiteral("*.PDF")}))
            QFile::remove(carpeta.filePath(archivo));
    }

    // The print as its openers open it: the id in the print slot, the valued flag set, the screen made by
    // its class name and shown; the keys typed on it.
    Impresion imprima(int id, bool valorizado = false, const QList<Qt::Key> &teclas = {Qt::Key_F2})
    {
        Impresion r;
        fact.id_rutero_impresion = QString::number(id);
        fact.rutero_valorizado = valorizado;
        QPointer<Tfimprutero> w = qobject_cast<Tfimprutero *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprutero")));
        if (!w) {
            ADD_FAILURE() << "the print did not open";
            return r;
        }
        r.ranura = fact.id_rutero_impresion;
        w->impresor->salida_pdf = true;
        limpie_pdf();
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        for (Qt::Key t : teclas) {
            if (!w || !w->isVisible())
                break;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), t);
        }
        if (w) {
            lea(r, w);
            if (r.abierta)
                QTest::keyClick(w.data(), Qt::Key_Escape);
        }
        delete w.data();
        return r;
    }

    static QString cifra(const char *valor, int decimales, bool moneda)
    {
        return TImpresorFormato::formatee_numero(dec(valor), decimales, moneda, QLocale());
    }

    QByteArray modulo_;
};

// The layout of the long sheets: the invoice's number on each line, the page number at the head, the
// amount's sum at the foot.
const QList<ItemFormato> kLargo{{"NUMERO", 100, 100, 8},
                                {"NUMERO PAGINA", 1300, 100, 3},
                                {"FACTURA NUMERO", 100, 400, 8, "S"},
                                {"FACTURA MONTO", 900, 400, 0, "S", "N", "0"},
                                {"TOTAL MONTO", 1300, 1800, 0, "N", "S", "0"}};

// 25 invoices on a layout of 10 lines a page: with FORM_PAGINAS "S" three pages, "PASAN" ending the first
// two 100 units left of the "TOTAL MONTO" item (whose empty DAFO_LONG does not cut the mark), "NUMERO
// PAGINA" 1, 2 and 3 and each invoice on its page; with "N" one page holding the first 10 invoices and no
// "PASAN"; a layout without "TOTAL MONTO" breaks its pages without "PASAN".
TEST_F(RimprImpresionTest, TwentyFiveInvoicesOnTenLinesAPage)
{
    const int id = hoja(QStringLiteral("700001"), 25, 720000);
    struct Caso {
        const char *paginas;
        int esperadas;
        bool ancla;
    };
    for (const Caso &c : {Caso{"S", 3, true}, Caso{"N", 1, true}, Caso{"S", 3, false}}) {
        SCOPED_TRACE(c.paginas);
        SCOPED_TRACE(c.ancla);
        QList<ItemFormato> items = kLargo;
        if (!c.ancla)
            items.removeLast();
        formato(QStringLiteral("R1"), 10, c.paginas, 40, items);
        const Impresion r = imprima(id);
        EXPECT_TRUE(r.ranura.isEmpty()) << "the screen takes the id and clears the slot";
        EXPECT_EQ(r.formato, QStringLiteral("R1"));
        ASSERT_EQ(r.paginas.size(), c.esperadas) << r.pdf.toStdString();
        ASSERT_EQ(r.documento.pageCount, c.esperadas);
        for (int p = 1; p <= c.esperadas; ++p) {
            SCOPED_TRACE(p);
            const QStringList palabras = compacto(r.paginas.at(p - 1)).trimmed().split(u' ');
            EXPECT_TRUE(palabras.contains(QString::number(p))) << r.paginas.at(p - 1).toStdString();
            const bool pasan = p < c.esperadas && c.ancla;
            EXPECT_EQ(r.paginas.at(p - 1).contains(QStringLiteral("PASAN")), pasan);
            const auto marca = r.documento.findText(QStringLiteral("PASAN"), p);
            ASSERT_EQ(marca.has_value(), pasan);
            if (pasan) {
                // 100 of the 1500 units across a letter sheet, left of the sum's item; on its line.
                EXPECT_NEAR(marca->x, (1300 - 100) * 8.5 / 1500, 0.05);
                EXPECT_NEAR(marca->y, 1800 * 11.0 / 2000, 0.01);
                ASSERT_EQ(marca->page, p);
            }
        }
        for (int i = 1; i <= 25; ++i) {
            const QString numero = QString::number(720000 + i);
            const int pagina = (i - 1) / 10;
            if (pagina < c.esperadas)
                EXPECT_TRUE(r.paginas.at(pagina).contains(numero)) << numero.toStdString();
            else
                EXPECT_FALSE(r.pdf.contains(numero)) << numero.toStdString();
        }
        // The sum of every invoice (1.000 x 1 ... 25 = 325.000) on the last page.
        EXPECT_EQ(r.paginas.last().contains(cifra("325000", 0, true)), c.ancla) << r.paginas.last().toStdString();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// The valued print of a sheet of prefix R1 is drawn on "VALR", its own print on "R1"; the flag is read
// and left as the caller set it. Without the layout: "No se encontró el formato de impresión." and
// nothing printed.
TEST_F(RimprImpresionTest, TheValuedPrintUsesTheValrLayout)
{
    const int id = hoja(QStringLiteral("700002"), 2, 720100);
    formato(QStringLiteral("R1"), 10, "S", 40, {{"NUMERO", 300, 100, 8}}, {{QStringLiteral("HOJA DE CARGUE"), {100, 100}}});
    formato(QStringLiteral("VALR"), 10, "S", 40, {{"NUMERO", 300, 100, 8}}, {{QStringLiteral("HOJA VALORIZADA"), {100, 100}}});
    struct Caso {
        bool valorizado;
        const char *formato;
        const char *texto;
        const char *otro;
    };
    for (const Caso &c : {Caso{false, "R1", "HOJA DE CARGUE", "HOJA VALORIZADA"}, Caso{true, "VALR", "HOJA VALORIZADA", "HOJA DE CARGUE"}}) {
        SCOPED_TRACE(c.formato);
        const Impresion r = imprima(id, c.valorizado);
        EXPECT_EQ(r.valorizado, c.valorizado);
        EXPECT_EQ(fact.rutero_valorizado, c.valorizado) << "the valued flag is left as the caller set it";
        EXPECT_EQ(r.formato, QString::fromLatin1(c.formato));
        EXPECT_TRUE(r.pdf.contains(QString::fromLatin1(c.texto))) << r.pdf.toStdString();
        EXPECT_FALSE(r.pdf.contains(QString::fromLatin1(c.otro)));
        EXPECT_TRUE(r.pdf.contains(QStringLiteral("700002")));
        EXPECT_FALSE(r.abierta);
    }
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();

    exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 37 and PREF_PRE = 'VALR'"));
    const Impresion sin = imprima(id, true);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    EXPECT_TRUE(sin.pdf.isEmpty());
    EXPECT_TRUE(QDir(loc.installFolder()).entryList({QStringLiteral("*.PDF")}).isEmpty());
}

// The editor of a confirmed sheet: "F4: Aseguradora" opens the print with the valued flag and the sheet's
// id, and F2 on it prints the "VALR" layout; "F2: Imprimir" the sheet's own.
TEST_F(RimprImpresionTest, TheEditorOfAConfirmedSheetOpensThePrint)
{
    const int id = hoja(QStringLiteral("700003"), 3, 720200, "S");
    formato(QStringLiteral("R1"), 10, "S", 40, {{"NUMERO", 300, 100, 8}}, {{QStringLiteral("HOJA DE CARGUE"), {100, 100}}});
    formato(QStringLiteral("VALR"), 10, "S", 40, {{"NUMERO", 300, 100, 8}}, {{QStringLiteral("HOJA VALORIZADA"), {100, 100}}});
    struct Caso {
        bool valorizado;
        const char *texto;
    };
    for (const Caso &c : {Caso{true, "HOJA VALORIZADA"}, Caso{false, "HOJA DE CARGUE"}}) {
        SCOPED_TRACE(c.texto);
        limpie_pdf();
        QPointer<Tfruteros> e = editor(id);
        ASSERT_TRUE(e && !e->editable());
        if (c.valorizado)
            QTest::mouseClick(e->BtAseguradoraImp, Qt::LeftButton);
        else
            tecla(e, Qt::Key_F2);
        QPointer<Tfimprutero> w;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QWidget *v : QApplication::topLevelWidgets())
                    if (auto *p = qobject_cast<Tfimprutero *>(v); p && p->isVisible())
                        w = p;
                return !w.isNull();
            },
            3000));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Imprimir rutero"));
        EXPECT_EQ(w->size(), QSize(324, 140));
        EXPECT_EQ(w->LbTexto->text(), QStringLiteral("Prepare la impresora y presione Imprimir para generar el rutero"));
        EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
        EXPECT_EQ(w->BtSalir->text(), QStringLiteral("ESC: Salir"));
        EXPECT_TRUE(fact.id_rutero_impresion.isEmpty());
        EXPECT_EQ(w->id_rutero, QString::number(id));
        EXPECT_EQ(w->valorizado(), c.valorizado);
        w->impresor->salida_pdf = true;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), Qt::Key_F2);
        Impresion r;
        if (w)
            lea(r, w);
        EXPECT_TRUE(r.pdf.contains(QString::fromLatin1(c.texto))) << r.pdf.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w || !w->isVisible(); }, 2000)) << "the print closes after printing";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !e || !e->isVisible(); }, 2000)) << "the editor closes after the print";
        cierre_ventanas();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// An annulled sheet prints with the annulled stamp on each page; a live one without it.
TEST_F(RimprImpresionTest, AnAnnulledSheetPrintsWithTheStamp)
{
    formato(QStringLiteral("R1"), 10, "S", 40, kLargo);
    struct Caso {
        const char *numero;
        const char *anulado;
        int base;
    };
    for (const Caso &c : {Caso{"700004", "S", 720300}, Caso{"700005", "N", 720400}}) {
        SCOPED_TRACE(c.anulado);
        const Impresion r = imprima(hoja(QString::fromLatin1(c.numero), 12, c.base, "N", c.anulado));
        ASSERT_EQ(r.documento.pageCount, 2);
        for (int p = 1; p <= 2; ++p)
            EXPECT_EQ(r.documento.count(print::Element::Image, p), c.anulado[0] == 'S' ? 1 : 0) << p;
    }
}

// A sheet without invoices prints its header and no line: "TOTAL MONTO" and the invoices' sums print
// nothing (the sums are empty), "CANTIDAD FACTURAS" nothing unless zeros print; a zero "GASTOS" prints
// only when "IMPRIMIR CANTIDADES Y PRECIOS EN CERO" is "SI".
TEST_F(RimprImpresionTest, EmptySumsNeverPrintAndZerosOnlyWithTheSetting)
{
    const int id = rutero(QStringLiteral("700006"), {}, QDate(2026, 12, 10));
    formato(QStringLiteral("R1"), 10, "S", 40,
            {{"NUMERO", 100, 100, 8},
             {"FACTURA CONTENIDO", 100, 400, 30, "S"},
             {"TOTAL MONTO", 1300, 1800, 0, "N", "S", "2"},
             {"TOTAL CARTERA", 1300, 1840, 0, "N", "S", "2"},
             {"GASTOS", 1300, 1880, 0, "N", "S", "2"},
             {"CANTIDAD FACTURAS", 600, 1880, 0, "N", "S", "0"}},
            {{QStringLiteral("GASTOS:"), {1000, 1880}}});
    struct Caso {
        const char *cero;
        bool gastos;
    };
    for (const Caso &c : {Caso{"NO", false}, Caso{"SI", true}}) {
        SCOPED_TRACE(c.cero);
        setConfig("FACTURACION", "DOCUMENTOS", "IMPRIMIR CANTIDADES Y PRECIOS EN CERO", QString::fromLatin1(c.cero));
        const Impresion r = imprima(id);
        ASSERT_EQ(r.paginas.size(), 1) << r.pdf.toStdString();
        EXPECT_TRUE(r.pdf.contains(QStringLiteral("700006")));
        EXPECT_FALSE(r.suma.has_value());
        EXPECT_FALSE(r.pdf.contains(QStringLiteral("VIVERES"))) << "no invoice line";
        QStringList claves;
        for (const TImpresorFormato::Colocacion &k : r.colocaciones)
            claves << k.clave;
        EXPECT_FALSE(claves.contains(QStringLiteral("TOTAL MONTO")));
        EXPECT_FALSE(claves.contains(QStringLiteral("TOTAL CARTERA")));
        EXPECT_EQ(claves.contains(QStringLiteral("GASTOS")), c.gastos);
        EXPECT_EQ(claves.contains(QStringLiteral("CANTIDAD FACTURAS")), c.gastos);
        for (const TImpresorFormato::Colocacion &k : r.colocaciones)
            if (k.clave == QLatin1String("CANTIDAD FACTURAS"))
                EXPECT_EQ(k.impreso, QStringLiteral("0")) << "a sheet without invoices counts none";
        EXPECT_EQ(compacto(r.pdf).contains(QStringLiteral("GASTOS: ") + cifra("0", 2, false)), c.gastos) << r.pdf.toStdString();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// The sheet's keywords: its route, crew, insurer and departure hour by name; the invoices' lines with
// their customer's branch and zone; the sums in the currency format, the other figures in the number
// format; the legalisation's totals and commissions as IMPR_RUTERO works them out; who registered the
// sheet and when its invoices' first receipt was made, from the audit trail; the two constant texts.
TEST_F(RimprImpresionTest, TheSheetsKeywordsPrintWhatTheSheetHolds)
{
    const int id = hoja(QStringLiteral("700007"), 2, 720500, "S");
    exec(QStringLiteral("update RUTERO set RUTE_AUXILIAR1 = ?, RUTE_HORA = '06:45:00', RUTE_GASTOS = 20000, RUTE_BASEG = 100000, "
                        "RUTE_COMIVND = 2, RUTE_COMIENT = 1.5, RUTE_NOMVEND = 'VENDEDORA DE PRUEBA', RUTE_ASEGURA = null "
                        "where RUTE_ID = ?"),
         {kConductor, id});
    // The first invoice collected (700) and partly returned (300) at the legalisation, its receipt audited.
    exec(QStringLiteral("update RUTERO_DETALLE set RUTD_VRRECIBO = 700, RUTD_VRDEV = 300, RUTD_RECID = 987654, "
                        "RUTF_PREFRDC = 'RC', RUTD_ENTREGADO = 'S' where RUTE_ID = ? and RUTD_ITEM = 1"),
         {id});
    exec(QStringLiteral("insert into AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_FECHA, AUDI_HORA, AUDI_USUARIO) "
                        "values (61, 987654, 'I', '2026-12-11', '15:20:30', 'ADMIN')"));
    exec(QStringLiteral("insert into AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_FECHA, AUDI_HORA, AUDI_USUARIO) "
                        "values (37, ?, 'I', '2026-12-10', '08:10:00', 'ADMIN')"),
         {id});
    // What the audit trail kept of both rows (the database stamps its own user on them).
    const db::Row recibo = admin.selectOne(QStringLiteral("select first 1 AUDI_FECHA, substring(AUDI_HORA from 1 for 8), AUDI_USUARIO "
                                                          "from AUDITORIA where TIDO_COD = 61 and AUDI_IDDOC = 987654"));
    const db::Row registro = admin.selectOne(QStringLiteral("select first 1 AUDI_FECHA, substring(AUDI_HORA from 1 for 8), AUDI_USUARIO "
                                                            "from AUDITORIA where TIDO_COD = 37 and AUDI_OPER = 'I' and AUDI_IDDOC = ? "
                                                            "order by AUDI_ID desc"),
                                             {id});
    ASSERT_FALSE(recibo.isEmpty());
    ASSERT_FALSE(registro.isEmpty());
    const QString nombre_ruta = value(QStringLiteral("select RUTA_NOM from RUTAS_ENTREGA where RUTA_ID = 1")).toString().trimmed();
    const QString nombre_auxiliar = value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = ?"), {kConductor}).toString().trimmed();

    struct Clave {
        const char *dato;
        int lon;
        const char *formato;
        QString esperado;
    };
    const QList<Clave> claves{
        {"NOMBRE RUTA", 40, "", nombre_ruta},
        {"NOMBRE AUXILIAR1", 40, "", nombre_auxiliar.left(40)},
        {"HORA SALIDA", 8, "", QStringLiteral("06:45:00")},
        {"NOMBRE VENDEDOR", 30, "", QStringLiteral("VENDEDORA DE PRUEBA")},
        {"TOTAL MONTO", 0, "2", cifra("3000", 2, true)},
        {"TOTAL VENTA", 0, "2", cifra("3000", 2, true)},
        {"TOTAL RECIBIDO", 0, "2", cifra("700", 2, true)},
        {"TOTAL DEVUELTO", 0, "2", cifra("300", 2, true)},
        {"TOTAL CARTERA", 0, "2", cifra("2000", 2, true)},
        {"GASTOS", 0, "0", cifra("20000", 0, false)},
        {"TOTAL RECIBIR", 0, "0", cifra("-19300", 0, false)},
        {"DEVUELTO PORCENTAJE", 0, "2", cifra("10", 2, false)},
        {"COMISION VENDEDOR GENERAL M", 0, "0", cifra("2000", 0, false)},
        {"COMISION ENTREGADOR TOTAL", 0, "0", cifra("1500", 0, false)},
        {"CANTIDAD FACTURAS", 0, "0", cifra("2", 0, false)},
        {"FECHA REGISTRO", 10, "", registro.value(0).toDate().toString(QStringLiteral("yyyy/MM/dd"))},
        {"HORA REGISTRO", 8, "", registro.text(1).trimmed()},
        {"USUARIO REGISTRO", 10, "", registro.text(2).trimmed()},
        {"HORA LEGALIZA", 20, "", recibo.value(0).toDate().toString(QStringLiteral("yyyy-MM-dd")) + u'-' + recibo.text(1).trimmed()},
        {"USUARIO LEGALIZA", 10, "", recibo.text(2).trimmed()},
    };
    QList<ItemFormato> items;
    QList<QByteArray> nombres;
    int y = 100;
    for (const Clave &c : claves) {
        nombres << QByteArray(c.dato);
        items << ItemFormato{nombres.last().constData(), 700, y, c.lon, "N", "N", c.formato};
        y += 40;
    }
    // The lines, one a row.
    items << ItemFormato{"FACTURA NUMERO", 100, 1000, 8, "S"} << ItemFormato{"FACTURA ENTREGA", 250, 1000, 2, "S"}
          << ItemFormato{"FACTURA RECIBO", 320, 1000, 10, "S"} << ItemFormato{"CARTERA MONTO", 700, 1000, 0, "S", "N", "0"}
          << ItemFormato{"FACTURA CONTENIDO", 750, 1000, 20, "S"} << ItemFormato{"FACTURA TRANSPORTE", 1050, 1000, 20, "S"};
    formato(QStringLiteral("R1"), 10, "S", 40, items);
    const Impresion r = imprima(id);
    ASSERT_EQ(r.paginas.size(), 1) << r.pdf.toStdString();
    for (const Clave &c : claves) {
        SCOPED_TRACE(c.dato);
        QString impreso;
        for (const TImpresorFormato::Colocacion &k : r.colocaciones)
            if (k.clave == QLatin1String(c.dato))
                impreso = k.impreso;
        EXPECT_EQ(impreso, c.esperado);
    }
    const QStringList lineas = r.documento.lines(1);
    // The first invoice owes nothing after the route: its zero prints nothing.
    EXPECT_TRUE(lineas.contains(QStringLiteral("720501 1 RC987654 VIVERES Y ALIMENTOS VEHICULO PROPIO"))) << lineas.join(u'\n').toStdString();
    EXPECT_TRUE(lineas.join(u'\n').contains(QStringLiteral("720502 0 ") + cifra("2000", 0, false) + QStringLiteral(" VIVERES Y ALIMENTOS VEHICULO PROPIO")))
        << lineas.join(u'\n').toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// After a print the screen closes; with FACTURACION / DOCUMENTOS "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE
// LOS DOCUMENTOS" "SI" it stays for more copies, and Enter prints again.
TEST_F(RimprImpresionTest, WaitingForCopiesKeepsTheScreenOpen)
{
    const int id = hoja(QStringLiteral("700008"), 1, 720600);
    formato(QStringLiteral("R1"), 10, "S", 40, {{"NUMERO", 300, 100, 8}});
    struct Caso {
        const char *esperar;
        bool abierta;
    };
    for (const Caso &c : {Caso{"NO", false}, Caso{"SI", true}}) {
        SCOPED_TRACE(c.esperar);
        setConfig("FACTURACION", "DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", QString::fromLatin1(c.esperar));
        const Impresion r = imprima(id, false, {Qt::Key_F2, Qt::Key_Return});
        EXPECT_EQ(r.abierta, c.abierta);
        EXPECT_TRUE(r.pdf.contains(QStringLiteral("700008")));
    }
}

// The sheet has no general layout and no e-mail: F10 and F12 print nothing and leave the screen open;
// Esc closes it.
TEST_F(RimprImpresionTest, OnlyF2AndEnterPrint)
{
    const int id = hoja(QStringLiteral("700009"), 1, 720700);
    formato(QStringLiteral("R1"), 10, "S", 40, {{"NUMERO", 300, 100, 8}});
    formato(QStringLiteral("0000"), 10, "S", 40, {{"NUMERO", 300, 100, 8}});
    const Impresion r = imprima(id, false, {Qt::Key_F10, Qt::Key_F12});
    EXPECT_TRUE(r.abierta);
    EXPECT_TRUE(r.pdf.isEmpty());
    EXPECT_EQ(r.documento.elements.size(), 0);
    const Impresion e = imprima(id, false, {Qt::Key_Escape, Qt::Key_F2});
    EXPECT_FALSE(e.abierta);
    EXPECT_TRUE(e.pdf.isEmpty());
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
}

// The demo's layouts: the confirmed demo sheet on "R1" (its invoices, the crew and the sums) and valued on
// "VALR" (the amounts and the legalisation's totals), each one page without an error.
TEST_F(RimprImpresionTest, TheDemosLayoutsPrintTheDemoSheet)
{
    const int id = value(QStringLiteral("select RUTE_ID from RUTERO where PREF_PRE = 'R1' and RUTE_NUMERO = '000002'")).toInt();
    ASSERT_GT(id, 0);
    for (bool valorizado : {false, true}) {
        SCOPED_TRACE(valorizado);
        const Impresion r = imprima(id, valorizado);
        ASSERT_EQ(r.paginas.size(), 1) << r.pdf.toStdString();
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        const QString t = compacto(r.pdf);
        EXPECT_TRUE(t.contains(QStringLiteral("RUTERO No. R1 000002"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("FV 000003"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("TKV123")));
        EXPECT_EQ(t.contains(QStringLiteral("RUTERO VALORIZADO")), valorizado);
        EXPECT_TRUE(t.contains(QStringLiteral("Facturas:")));
        // Each item in its own room: no two texts of a line overlap.
        for (int p = 1; p <= r.documento.pageCount; ++p) {
            const QList<print::Element> textos = r.documento.onPage(p);
            for (int i = 0; i < textos.size(); ++i)
                for (int j = i + 1; j < textos.size(); ++j) {
                    const print::Element &a = textos.at(i), &b = textos.at(j);
                    if (a.kind != print::Element::Text || b.kind != print::Element::Text || std::abs(a.y - b.y) > 0.05)
                        continue;
                    EXPECT_TRUE(a.right() <= b.left() + 0.01 || b.right() <= a.left() + 0.01)
                        << a.text.toStdString() << " / " << b.text.toStdString();
                }
        }
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

}  // namespace rimpr_impresion_test
