// The customer order's and the customer remission's prints, driven by keys on the real screens as their
// consultations open them (the id in the billing module's print slot, the screen by its class name), on
// layouts each case stores, read back from the PDF with pdftotext: the layout's further pages keeping the
// page number, a one-page layout showing the lines that fit without "PASAN", an item observation breaking
// the page whatever the layout says, each kind's second printer with the copy count, the order's general
// and foreign-currency layouts, a missing layout, the remission's rows read once, the kinds' own keywords
// and formats, the lines' item look-ups starting no transaction per line, waiting for copies and the
// demo's layouts.

#include "entradas/entrada_fixture.h"
#include "documentos/consulta_venta.h"
#include "support/textopdf.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/print/output.h"
#include "sales/dmfact.h"
#include "sales/imprpedido.h"
#include "sales/pantallas_ventas.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace imprpedido_test {

using db::Decimal;
using entrada_fixture::EntradaTest;

// A line of a stored order or remission: no item unless `articulo` names one.
struct Linea {
    QString descripcion;
    const char *cant = "1";
    const char *precio = "1000";
    QString obs;
    const char *iva = "0";
    QString articulo;
};

struct ItemFormato {
    const char *dato;
    int x, y, lon;
    const char *repite = "N";
    int pagina = 1;
    const char *formato = "";
};

// Each kind: its type, its print's class, its prefix in the tests and its second printer's category.
struct Clase {
    int tipo;
    const char *clase;
    const char *prefijo;
    const char *categoria;
    const char *copias;   // the column counting its copies
};
const Clase kPedido{34, "Tfimprpedido", "PD", "PEDIDOS", "select PEDI_NROCOPIA from PEDIDOS where PEDI_ID = ?"};
const Clase kRemision{32, "Tfimprremision", "RM", "REMISIONES", "select REVT_NROCOPIA from REMISIONES_VENTA where REVT_ID = ?"};

QString compacto(const QString &texto)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return QString(texto).replace(blancos, QStringLiteral(" "));
}

class ImprPedidoTest : public EntradaTest {
protected:
    void SetUp() override
    {
        EntradaTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_ventas();
        modulo_ = dm.modulo_actual.toLatin1();
        setConfigs({{modulo_.constData(), "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"},
                    {"FACTURACION", "DOCUMENTOS", "IMPRIMIR CANTIDADES Y PRECIOS EN CERO", "NO"},
                    {"FACTURACION", "DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", "NO"},
                    {"FACTURACION", "DOCUMENTOS", "LLEVAR CONTROL DEL NUMERO DE VECES QUE SE IMPRIME UN DOCUMENTO.", "SI"},
                    {"FACTURACION", "PEDIDOS", "CODIGO DE LA SEGUNDA IMPRESORA", "Predeterminada"},
                    {"FACTURACION", "REMISIONES", "CODIGO DE LA SEGUNDA IMPRESORA", "Predeterminada"},
                    {"FACTURACION", "PEDIDOS", "NOTA A MOSTRAR EN EL PEDIDO CUANDO ESTA CONFIRMADO", "PEDIDO CONFIRMADO POR VENTAS"}});
        fact.cerrar_al_imprimir = false;
    }
    void TearDown() override
    {
        print::setPrinterNamesOverride(std::nullopt);
        EntradaTest::TearDown();
    }

    // Stores document `numero` of the kind with its lines; `cabecera` sets more of its header.
    int documento(const Clase &k, const QString &numero, const QList<Linea> &lineas, const QString &cabecera = {},
                  const QString &prefijo = {})
    {
        const QString pref = prefijo.isEmpty() ? QString::fromLatin1(k.prefijo) : prefijo;
        const bool pedido = k.tipo == 34;
        const int id = admin.selectValue(pedido ? QStringLiteral("execute procedure CAMBIE_ID_PEDIDO")
                                                : QStringLiteral("execute procedure CAMBIE_ID_REMICLIE"))
                           .toInt();
        if (pedido)
            exec(QStringLiteral("insert into PEDIDOS (PEDI_ID, PREF_PRE, PEDI_NUMERO, PEDI_FECHA, TERC_NIT, PEDI_NOMCLI, PEDI_TRM, "
                                "PEDI_USUARIO) values (?, ?, ?, '2026-12-10', '860345678', 'CLIENTE DE PRUEBA', 1, 'ADMIN')"),
                 {id, pref, numero});
        else
            exec(QStringLiteral("insert into REMISIONES_VENTA (REVT_ID, PREF_PRE, REVT_NUMERO, REVT_FECHA, TERC_NIT, REVT_NOMCLI, "
                                "BODE_COD, REVT_USUARIO) values (?, ?, ?, '2026-12-10', '860345678', 'CLIENTE DE PRUEBA', '01', 'ADMIN')"),
                 {id, pref, numero});
        int item = 0;
        for (const Linea &l : lineas) {
            const Decimal base = dec(l.cant) * dec(l.precio);
            const Decimal iva = (base * dec(l.iva) / Decimal(100)).roundTo(2);
            const QVariantList valores{id, ++item, QVariant::fromValue(dec(l.cant)), QVariant::fromValue(dec(l.precio)),
                                       QVariant::fromValue(dec(l.iva)), QVariant::fromValue(iva), QVariant::fromValue(base + iva),
                                       l.descripcion, l.obs.isEmpty() ? QVariant() : QVariant(l.obs),
                                       l.articulo.isEmpty() ? QVariant() : QVariant(l.articulo)};
            if (pedido)
                exec(QStringLiteral("insert into PEDIDOS_DETALLE (PEDI_ID, PEDE_ITEM, BODE_COD, PEDE_CANT, PEDE_UNIDAD, PEDE_FACTOR, "
                                    "PEDE_PRUNIT, PEDE_IVAPORC, PEDE_IVAMONTO, PEDE_TOTAL, PEDE_DESC, PEDE_OBS, ARTI_COD) "
                                    "values (?, ?, '01', ?, 'UND', 1, ?, ?, ?, ?, ?, ?, ?)"),
                     valores);
            else
                exec(QStringLiteral("insert into REMISIONES_VENTA_DETALLE (REVT_ID, RVDE_ITEM, BODE_COD, RVDE_CANT, RVDE_UNIDAD, "
                                    "RVDE_FACTOR, RVDE_PRUNIT, RVDE_IVAPORC, RVDE_IVAMONTO, RVDE_TOTAL, RVDE_DESC, RVDE_OBS, ARTI_COD) "
                                    "values (?, ?, '01', ?, 'UND', 1, ?, ?, ?, ?, ?, ?, ?)"),
                     valores);
        }
        exec(QStringLiteral("execute procedure ACTUALICE_TOTAL_DOCVENTA(?, ?)"), {k.tipo, id});
        if (!cabecera.isEmpty())
            exec(pedido ? QStringLiteral("update PEDIDOS set %1 where PEDI_ID = ?").arg(cabecera)
                        : QStringLiteral("update REMISIONES_VENTA set %1 where REVT_ID = ?").arg(cabecera),
                 {id});
        return id;
    }

    // A layout of the kind's type for `prefijo`: letter paper, Arial 9, its data items and fixed texts.
    void formato(int tipo, const QString &prefijo, int nroitems, const char *paginas, int entrelinea,
                 const QList<ItemFormato> &items, const QList<std::pair<QString, std::pair<int, int>>> &textos = {},
                 const QString &impresora = {})
    {
        exec(QStringLiteral("delete from FORMATOS where TIDO_COD = ? and PREF_PRE = ?"), {tipo, prefijo});
        exec(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = ? and PREF_PRE = ?"), {tipo, prefijo});
        exec(QStringLiteral("delete from FORMATO_LINEAS where TIDO_COD = ? and PREF_PRE = ?"), {tipo, prefijo});
        exec(QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, "
                            "FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) values (?, ?, ?, ?, ?, ?, 'Arial', 9, 8.5, 11)"),
             {tipo, prefijo, impresora, nroitems, QString::fromLatin1(paginas), entrelinea});
        int n = 0;
        for (const ItemFormato &i : items)
            exec(QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, "
                                "DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, "
                                "DAFO_POSYVAR, DAFO_PAGINA) values (?, ?, ?, ?, 'S', ?, ?, 1, ?, ?, ?, 'Arial', 9, 'N', 'N', ?)"),
                 {tipo, prefijo, ++n, QString::fromLatin1(i.dato), i.x, i.y, i.lon, QString::fromLatin1(i.formato),
                  QString::fromLatin1(i.repite), i.pagina});
        n = 0;
        for (const auto &[cadena, posicion] : textos)
            exec(QStringLiteral("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, "
                                "FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA) "
                                "values (?, ?, ?, 'T', ?, ?, ?, 'Arial', 9, 'N', 1)"),
                 {tipo, prefijo, ++n, posicion.first, posicion.second, cadena});
    }
    void formato(const Clase &k, int nroitems, const char *paginas, int entrelinea, const QList<ItemFormato> &items,
                 const QList<std::pair<QString, std::pair<int, int>>> &textos = {}, const QString &impresora = {})
    {
        formato(k.tipo, QString::fromLatin1(k.prefijo), nroitems, paginas, entrelinea, items, textos, impresora);
    }

    struct Impresion {
        bool abierta = false;
        QList<TImpresionVenta::Corrida> corridas;
        QString pdf;
        QString archivo;
        QStringList paginas;
    };

    QString &ranura(const Clase &k) { return k.tipo == 34 ? fact.id_pedido_impresion : fact.id_remision_impresion; }

    // The print screen as the consultation opens it: the id in the print slot, the screen made by its
    // class name and shown; `antes` runs on it, then the keys are typed on it (`entre` between them).
    Impresion imprima(const Clase &k, int id, const QList<Qt::Key> &teclas = {Qt::Key_F2}, bool pdf = true,
                      const std::function<void(Tfimprpedido *)> &antes = {},
                      const std::function<void(int)> &entre = {})
    {
        Impresion r;
        ranura(k) = QString::number(id);
        QPointer<Tfimprpedido> w =
            qobject_cast<Tfimprpedido *>(RegistroPantallas::instancia().crear(QString::fromLatin1(k.clase)));
        if (!w) {
            ADD_FAILURE() << "the print did not open";
            return r;
        }
        EXPECT_EQ(w->objectName(), QString::fromLatin1(k.clase));
        EXPECT_TRUE(ranura(k).isEmpty());
        w->impresor->salida_pdf = pdf;
        const QDir carpeta(loc.installFolder());
        for (const QString &archivo : carpeta.entryList({QStringLiteral("*.PDF")}))
            QFile::remove(carpeta.filePath(archivo));
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        if (antes)
            antes(w);
        int n = 0;
        for (Qt::Key t : teclas) {
            if (!w || !w->isVisible())
                break;
            if (entre)
                entre(n++);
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

    QString texto_corrida(const TImpresionVenta::Corrida &c, int n)
    {
        const QString archivo = carpeta_.filePath(QStringLiteral("corrida%1.pdf").arg(n));
        QString error;
        EXPECT_TRUE(print::writePdf(c.documento, archivo, &error)) << error.toStdString();
        return textoPdf(archivo);
    }

    static QString moneda(const char *valor, int decimales = 2)
    {
        return TImpresorFormato::formatee_numero(dec(valor), decimales, true, QLocale());
    }

    Tfdmfact fact;
    QTemporaryDir carpeta_;
    QByteArray modulo_;
};

// A layout whose items reach page 3 prints three pages for a one-line document, all numbered 1; a
// one-page layout of 10 lines prints 10 of 12 lines and no "PASAN". Both kinds.
TEST_F(ImprPedidoTest, TheLayoutsPagesKeepThePageNumberAndAOnePageLayoutShowsTheLinesThatFit)
{
    for (const Clase &k : {kPedido, kRemision}) {
        SCOPED_TRACE(k.clase);
        formato(k, 10, "S", 40,
                {{"NUMERO", 100, 100, 8}, {"NUMERO PAGINA", 1300, 100, 3}, {"ARTICULO DESCRIPCION", 100, 400, 20, "S"},
                 {"NUMERO PAGINA", 1300, 100, 3, "N", 2}, {"NIT", 100, 300, 20, "N", 2},
                 {"NUMERO PAGINA", 1300, 100, 3, "N", 3}, {"TOTAL FACTURA", 1300, 1800, 15, "N", 1}});
        const Impresion r = imprima(k, documento(k, QStringLiteral("710101"), {{QStringLiteral("UNICA LINEA")}}));
        ASSERT_EQ(r.paginas.size(), 3) << r.pdf.toStdString();
        for (const QString &p : r.paginas) {
            const QStringList palabras = compacto(p).trimmed().split(u' ');
            EXPECT_TRUE(palabras.contains(QStringLiteral("1"))) << p.toStdString();
            EXPECT_FALSE(palabras.contains(QStringLiteral("2")) || palabras.contains(QStringLiteral("3"))) << p.toStdString();
        }
        EXPECT_TRUE(r.paginas.at(0).contains(QStringLiteral("UNICA LINEA")));
        EXPECT_TRUE(r.paginas.at(1).contains(QStringLiteral("860345678")));

        formato(k, 10, "N", 40, {{"ARTICULO DESCRIPCION", 100, 400, 20, "S"}, {"TOTAL FACTURA", 1300, 1800, 15}});
        QList<Linea> doce;
        for (int i = 1; i <= 12; ++i)
            doce << Linea{QStringLiteral("RENGLON %1").arg(i, 2, 10, QChar(u'0'))};
        const Impresion d = imprima(k, documento(k, QStringLiteral("710102"), doce));
        ASSERT_EQ(d.paginas.size(), 1) << d.pdf.toStdString();
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(d.pdf.contains(QStringLiteral("RENGLON %1").arg(i, 2, 10, QChar(u'0'))), i <= 10) << i;
        EXPECT_FALSE(d.pdf.contains(QStringLiteral("PASAN")));
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// An item observation of 30 lines on a layout of 20 lines a page, 5 of them used: 15 lines, "PASAN",
// and the other 15 on the next page, although the layout prints one page of lines. Both kinds.
TEST_F(ImprPedidoTest, AnItemObservationBreaksThePageWhateverTheLayoutSays)
{
    QStringList obs;
    for (int i = 1; i <= 30; ++i)
        obs << QStringLiteral("NOTA%1").arg(i, 2, 10, QChar(u'0'));
    QList<Linea> lineas;
    for (int i = 1; i <= 5; ++i)
        lineas << Linea{QStringLiteral("LINEA %1").arg(i)};
    lineas << Linea{QStringLiteral("LINEA 6"), "1", "1000", obs.join(QStringLiteral("\r\n"))};
    for (const Clase &k : {kPedido, kRemision}) {
        SCOPED_TRACE(k.clase);
        formato(k, 20, "N", 50,
                {{"ARTICULO DESCRIPCION", 100, 300, 20, "S"}, {"OBSERVACIONES ITEM", 600, 300, 40, "S"},
                 {"NUMERO PAGINA", 1300, 100, 3}, {"TOTAL FACTURA", 1300, 1800, 15}});
        const Impresion r = imprima(k, documento(k, QStringLiteral("710201"), lineas));
        ASSERT_EQ(r.paginas.size(), 2) << r.pdf.toStdString();
        for (int i = 1; i <= 30; ++i) {
            const QString nota = QStringLiteral("NOTA%1").arg(i, 2, 10, QChar(u'0'));
            EXPECT_TRUE(r.paginas.at(i <= 15 ? 0 : 1).contains(nota)) << nota.toStdString();
        }
        EXPECT_TRUE(r.paginas.at(0).contains(QStringLiteral("PASAN")));
        EXPECT_FALSE(r.paginas.at(1).contains(QStringLiteral("PASAN")));
        EXPECT_TRUE(compacto(r.paginas.at(0)).contains(QStringLiteral("LINEA 6 NOTA01")));
    }
}

// Each kind's second printer (FACTURACION / PEDIDOS or REMISIONES "CODIGO DE LA SEGUNDA IMPRESORA"):
// one F2 prints a copy on the layout's printer and one on the second; the other kind's key does not
// count; without the key, one copy and the missing key said. Neither kind counts its copies (the
// invoice's print does), whatever the company's setting.
TEST_F(ImprPedidoTest, EachKindsSecondPrinterPrintsASecondCopy)
{
    print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina"), QStringLiteral("Bodega")});
    QFile cfg(QDir(loc.installFolder()).filePath(QStringLiteral("impresoras.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("CAJA,Oficina\r\nDESPACHO,Bodega\r\n");
    cfg.close();
    const struct {
        Clase k;
        const char *titulo;
    } casos[] = {{kPedido, "Pedido No. PD710301"}, {kRemision, "Remisión No. RM710301"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.k.clase);
        formato(c.k, 10, "S", 40, {{"NUMERO", 100, 100, 8}}, {}, QStringLiteral("CAJA"));
        const int id = documento(c.k, QStringLiteral("710301"), {{QStringLiteral("UNA")}});
        const auto copias = [&] { return value(QString::fromLatin1(c.k.copias), {id}).toInt(); };
        const auto a_archivo = [&](Tfimprpedido *w) {
            w->impresor->opciones.printFileName = carpeta_.filePath(QStringLiteral("impresora.pdf"));
        };
        // The other kind's second printer is not this one's.
        setConfig("FACTURACION", c.k.tipo == 34 ? "REMISIONES" : "PEDIDOS", "CODIGO DE LA SEGUNDA IMPRESORA", QStringLiteral("DESPACHO"));
        EXPECT_EQ(imprima(c.k, id, {Qt::Key_F2}, false, a_archivo).corridas.size(), 1);
        EXPECT_EQ(copias(), 0);
        setConfig("FACTURACION", c.k.categoria, "CODIGO DE LA SEGUNDA IMPRESORA", QStringLiteral("DESPACHO"));
        const Impresion r = imprima(c.k, id, {Qt::Key_F2}, false, a_archivo);
        ASSERT_EQ(r.corridas.size(), 2);
        EXPECT_EQ(r.corridas.at(0).trabajo.printerName, QStringLiteral("Oficina"));
        EXPECT_EQ(r.corridas.at(1).trabajo.printerName, QStringLiteral("Bodega"));
        EXPECT_TRUE(r.corridas.at(1).segunda);
        EXPECT_EQ(r.corridas.at(0).trabajo.title, QString::fromUtf8(c.titulo));
        EXPECT_EQ(copias(), 0);
        // Without the key one copy, and the missing key is said.
        borreConfig("FACTURACION", c.k.categoria, "CODIGO DE LA SEGUNDA IMPRESORA");
        dialogs.clear();
        EXPECT_EQ(imprima(c.k, id, {Qt::Key_F2}, false, a_archivo).corridas.size(), 1);
        EXPECT_EQ(errors().size(), 1) << errors().join(" | ").toStdString();
        setConfig("FACTURACION", "PEDIDOS", "CODIGO DE LA SEGUNDA IMPRESORA", QStringLiteral("Predeterminada"));
        setConfig("FACTURACION", "REMISIONES", "CODIGO DE LA SEGUNDA IMPRESORA", QStringLiteral("Predeterminada"));
    }
}

// The order's layout: its prefix; "EXTR" with the foreign currency ticked; "0000" after F10, also with
// the foreign currency ticked, whose amounts are then the order's currency. Only a rate of exactly 1
// hides the box; the remission has none.
TEST_F(ImprPedidoTest, TheOrdersGeneralAndForeignLayoutsAndTheForeignAmounts)
{
    for (const char *p : {"PD", "EXTR", "0000"})
        formato(34, QString::fromLatin1(p), 10, "S", 40,
                {{"ARTICULO DESCRIPCION", 100, 400, 20, "S"}, {"PRECIO UNITARIO", 900, 400, 12, "S", 1, "2"}},
                {{QStringLiteral("FORMATO ") + QString::fromLatin1(p), {100, 100}}});
    const int id = documento(kPedido, QStringLiteral("710401"), {{QStringLiteral("IMPORTADO"), "1", "8000"}},
                             QStringLiteral("PEDI_TRM = 4000, PEDI_MONEDA = 840"));
    const auto marque = [](Tfimprpedido *w) {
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
        {"F2 in pesos", Qt::Key_F2, false, "FORMATO PD", "8000"},
        {"F2 in the order's currency", Qt::Key_F2, true, "FORMATO EXTR", "2"},
        {"F10 in the order's currency", Qt::Key_F10, true, "FORMATO 0000", "2"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const Impresion r = imprima(kPedido, id, {c.tecla}, true, c.extranjera ? std::function<void(Tfimprpedido *)>(marque) : nullptr);
        const QString t = compacto(r.pdf);
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.formato))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("IMPORTADO ") + moneda(c.precio))) << t.toStdString();
        EXPECT_EQ(QFileInfo(r.archivo).fileName(), QStringLiteral("Pedido No PD710401.PDF"));
    }
    const struct {
        const char *caso, *cabecera;
        bool visible;
    } tasas[] = {{"rate 1", "PEDI_TRM = 1", false}, {"no rate", "PEDI_TRM = null", true}, {"rate 0", "PEDI_TRM = 0", true}};
    int n = 0;
    for (const auto &c : tasas) {
        SCOPED_TRACE(c.caso);
        const int otro = documento(kPedido, QStringLiteral("71041%1").arg(++n), {{QStringLiteral("NACIONAL")}},
                                   QString::fromLatin1(c.cabecera));
        imprima(kPedido, otro, {}, true, [&](Tfimprpedido *w) { EXPECT_EQ(w->ChMoneda->isVisible(), c.visible); });
    }
    imprima(kRemision, documento(kRemision, QStringLiteral("710401"), {{QStringLiteral("R")}}), {}, true,
            [](Tfimprpedido *w) { EXPECT_EQ(w->findChild<QCheckBox *>(), nullptr); });
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// Without a layout for the document's prefix: "No se encontró el formato de impresión.", nothing printed.
TEST_F(ImprPedidoTest, AMissingLayoutSaysSoAndPrintsNothing)
{
    for (const Clase &k : {kPedido, kRemision}) {
        SCOPED_TRACE(k.clase);
        const int id = documento(k, QStringLiteral("710501"), {{QStringLiteral("SIN")}}, {}, QStringLiteral("ZZ"));
        dialogs.clear();
        const Impresion s = imprima(k, id);
        EXPECT_TRUE(s.corridas.isEmpty());
        EXPECT_FALSE(s.abierta);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    }
}

// "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS" = "SI" keeps the screen open for further
// copies; the billing module's close-after-printing closes the order's print but not the remission's.
// The remission prints the rows it read when it opened, whatever changed since; the order reads again.
TEST_F(ImprPedidoTest, WaitingForCopiesAndTheRowsEachKindPrints)
{
    const struct {
        Clase k;
        const char *esperar;
        bool cerrar;
        int corridas;
        bool abierta;
    } casos[] = {{kPedido, "SI", false, 2, true}, {kPedido, "SI", true, 1, false}, {kPedido, "NO", false, 1, false},
                 {kRemision, "SI", false, 2, true}, {kRemision, "SI", true, 2, true}, {kRemision, "NO", false, 1, false}};
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.k.clase) + " " + c.esperar + (c.cerrar ? " closing" : ""));
        formato(c.k, 10, "S", 40, {{"ARTICULO DESCRIPCION", 100, 400, 20, "S"}});
        const int id = documento(c.k, QStringLiteral("71060%1").arg(++n), {{QStringLiteral("ANTES")}});
        setConfig("FACTURACION", "DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", QString::fromLatin1(c.esperar));
        fact.cerrar_al_imprimir = c.cerrar;
        // The line changes after the first copy.
        const auto cambie = [&](int tecla) {
            if (tecla == 1)
                exec(c.k.tipo == 34 ? QStringLiteral("update PEDIDOS_DETALLE set PEDE_DESC = 'DESPUES' where PEDI_ID = ?")
                                    : QStringLiteral("update REMISIONES_VENTA_DETALLE set RVDE_DESC = 'DESPUES' where REVT_ID = ?"),
                     {id});
        };
        const Impresion r = imprima(c.k, id, {Qt::Key_F2, Qt::Key_F2}, true, {}, cambie);
        ASSERT_EQ(r.corridas.size(), c.corridas);
        EXPECT_EQ(r.abierta, c.abierta);
        if (c.corridas == 2) {
            const QStringList segunda = r.corridas.at(1).documento.texts();
            EXPECT_EQ(segunda.contains(QStringLiteral("ANTES")), c.k.tipo == 32) << segunda.join(u' ').toStdString();
            EXPECT_EQ(segunda.contains(QStringLiteral("DESPUES")), c.k.tipo == 34) << segunda.join(u' ').toStdString();
        }
    }
}

// Each kind's own keywords and formats: the order's approval note, "SUBTOTAL ITEM" with thousands
// separators and no currency sign beside "TOTAL ITEM" in the currency format, the net price plus VAT,
// the count of lines, the customer's name looked up, a zero that prints only when the company asks for
// zeros; the remission's "CAJAS" in the currency format and "SUMA CAJAS" in the number format, its lot,
// carrier and warehouse, and the order's "VALIDEZ" printing nothing on it.
TEST_F(ImprPedidoTest, EachKindsKeywordsPrintTheirColumnsLookUpsAndFormats)
{
    formato(kPedido, 10, "S", 40,
            {{"PEDIDO APROBADO", 100, 100, 40}, {"CLIENTE NOMBRE", 100, 150, 40}, {"NUMERO DE ITEMS", 1300, 150, 4, "N", 1, "0"},
             {"VALIDEZ", 1300, 100, 4}, {"DESCUENTO PIE MONTO", 1300, 200, 14, "N", 1, "2"},
             {"ARTICULO DESCRIPCION", 100, 400, 14, "S"}, {"SUBTOTAL ITEM", 700, 400, 12, "S", 1, "2"},
             {"PRECIO NETO MAS IVA", 1000, 400, 12, "S", 1, "2"}, {"TOTAL ITEM", 1400, 400, 14, "S", 1, "2"}},
            {{QStringLiteral("DTO:"), {1000, 200}}});
    const int id = documento(kPedido, QStringLiteral("710701"),
                             {{QStringLiteral("GRAVADA"), "2", "1500", {}, "19"}, {QStringLiteral("EXENTA"), "1", "700"}},
                             QStringLiteral("PEDI_APROBADO = 'S', PEDI_VALIDEZ = 15"));
    const QString t = compacto(imprima(kPedido, id).pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("PEDIDO CONFIRMADO POR VENTAS"))) << t.toStdString();
    const QString nombre = value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '860345678'")).toString().trimmed();
    EXPECT_TRUE(t.contains(nombre)) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(" 15 ")));
    EXPECT_TRUE(t.contains(QStringLiteral(" 2 ")) || t.endsWith(QStringLiteral(" 2"))) << t.toStdString();
    // 2 × 1500 = 3000 before VAT, 570 of VAT: 1785 a unit with VAT, 3570 in all.
    const QString subtotal = TImpresorFormato::formatee_numero(dec("3000"), 2, false, QLocale());
    EXPECT_TRUE(t.contains(QStringLiteral("GRAVADA ") + subtotal + u' ' + moneda("1785") + u' ' + moneda("3570"))) << t.toStdString();
    // No discount: the zero prints only when the company asks for zeros.
    EXPECT_TRUE(t.contains(QStringLiteral("DTO: ")) && !t.contains(QStringLiteral("DTO: ") + moneda("0"))) << t.toStdString();
    setConfig("FACTURACION", "DOCUMENTOS", "IMPRIMIR CANTIDADES Y PRECIOS EN CERO", QStringLiteral("SI"));
    EXPECT_TRUE(compacto(imprima(kPedido, id).pdf).contains(QStringLiteral("DTO: ") + moneda("0")));
    setConfig("FACTURACION", "DOCUMENTOS", "IMPRIMIR CANTIDADES Y PRECIOS EN CERO", QStringLiteral("NO"));
    // Not approved: no note.
    exec(QStringLiteral("update PEDIDOS set PEDI_APROBADO = 'N' where PEDI_ID = ?"), {id});
    EXPECT_FALSE(imprima(kPedido, id).pdf.contains(QStringLiteral("PEDIDO CONFIRMADO")));

    formato(kRemision, 10, "S", 40,
            {{"TRANSPORTADOR", 100, 100, 30}, {"NOMBRE BODEGA", 100, 150, 30}, {"VALIDEZ", 900, 100, 4},
             {"SUMA CAJAS", 1300, 150, 10, "N", 1, "2"}, {"ARTICULO DESCRIPCION", 100, 400, 14, "S"},
             {"LOTE", 500, 400, 10, "S"}, {"CAJAS", 1000, 400, 14, "S", 1, "2"}},
            {{QStringLiteral("VALIDEZ:"), {700, 100}}});
    const int rm = documento(kRemision, QStringLiteral("710701"), {{QStringLiteral("CAJITAS"), "3", "100"}},
                             QStringLiteral("REVT_TRANSP = 'TRANSPORTES ANDINOS'"));
    exec(QStringLiteral("update REMISIONES_VENTA_DETALLE set RVDE_CAJAS = 1250, RVDE_LOTE = 'L-55' where REVT_ID = ?"), {rm});
    const QString r = compacto(imprima(kRemision, rm).pdf);
    const QString bodega = value(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = '01'")).toString().trimmed();
    EXPECT_TRUE(r.contains(QStringLiteral("TRANSPORTES ANDINOS VALIDEZ: "))) << r.toStdString();
    EXPECT_FALSE(r.contains(QStringLiteral("VALIDEZ: 0"))) << r.toStdString();
    EXPECT_TRUE(r.contains(bodega)) << r.toStdString();
    EXPECT_TRUE(r.contains(TImpresorFormato::formatee_numero(dec("1250"), 2, false, QLocale()))) << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("CAJITAS L-55 ") + moneda("1250"))) << r.toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// The lines' item look-ups (standard description, supplier's code, bar code, short description and
// observations) print each line's own item and cost a long document no transaction per line: each
// look-up's statement is prepared once for the screen, so the engine starts as many transactions for a
// print of 12 items as for one of 2, on either kind.
TEST_F(ImprPedidoTest, TheLinesLookUpsPrintEachItemAndStartNoTransactionPerLine)
{
    QStringList articulos;
    for (const db::Row &r : admin.select(QStringLiteral("select first 12 s.ARTI_COD from SALDOS_BODEGA s join ARTICULO a on "
                                                        "a.ARTI_COD = s.ARTI_COD where s.BODE_COD = '01' and s.SABO_CANT >= 5 "
                                                        "order by s.ARTI_COD")))
        articulos << r.text(0).trimmed();
    ASSERT_GE(articulos.size(), 6);
    int n = 0;
    for (const Clase *k : {&kPedido, &kRemision}) {
        SCOPED_TRACE(k->clase);
        formato(*k, 20, "S", 60,
                {{"ARTICULO DESCRIPCION ESTANDAR", 120, 300, 40, "S"},
                 {"ARTICULO CODIGO PROVEEDOR", 700, 300, 15, "S"},
                 {"ARTICULO BARRAS", 900, 300, 15, "S"},
                 {"ARTICULO DESC. ADICIONAL", 1150, 300, 30, "S"}});
        QList<qint64> cuentas;
        for (const qsizetype cuantos : {qsizetype(2), articulos.size()}) {
            QList<Linea> lineas;
            for (qsizetype i = 0; i < cuantos; ++i) {
                Linea l{QString()};
                l.articulo = articulos[i];
                lineas << l;
            }
            const int id = documento(*k, QStringLiteral("9207%1").arg(++n, 2, 10, QChar(u'0')), lineas);
            const qint64 antes = value(QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE")).toLongLong();
            const Impresion r = imprima(*k, id);
            cuentas << value(QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE")).toLongLong() - antes;
            EXPECT_EQ(r.corridas.size(), 1);
            const QString pdf = compacto(r.pdf);
            for (qsizetype i = 0; i < cuantos; ++i) {
                const QString descripcion =
                    value(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = ?"), {articulos[i]}).toString().trimmed();
                EXPECT_TRUE(pdf.contains(compacto(descripcion).left(20))) << descripcion.toStdString() << "\n" << pdf.toStdString();
            }
        }
        EXPECT_EQ(cuentas.last(), cuentas.first()) << "transactions started by the print of 2 items and of " << articulos.size();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// An annulled document is stamped on page 1 and on every further page of its layout.
TEST_F(ImprPedidoTest, AnAnnulledDocumentIsStampedOnEveryPage)
{
    for (const Clase &k : {kPedido, kRemision}) {
        SCOPED_TRACE(k.clase);
        formato(k, 10, "S", 40, {{"NUMERO", 100, 100, 8}, {"NIT", 100, 300, 20, "N", 2}, {"ARTICULO DESCRIPCION", 100, 400, 20, "S"}});
        const int id = documento(k, QStringLiteral("710801"), {{QStringLiteral("ANULADO")}},
                                 k.tipo == 34 ? QStringLiteral("PEDI_ANULADO = 'S'") : QStringLiteral("REVT_ANULADO = 'S'"));
        const Impresion r = imprima(k, id);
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
}

// The demo's layouts: its approved order and its billed remission on their prefixes' layouts, with the
// company, the customer, the lines and the totals.
TEST_F(ImprPedidoTest, TheDemosOrderAndRemissionPrintOnTheDemosLayouts)
{
    const struct {
        Clase k;
        const char *sql, *titulo;
    } casos[] = {
        {kPedido, "select PEDI_ID from PEDIDOS where PREF_PRE = 'PD' and PEDI_NUMERO = '000001'", "PEDIDO DE VENTA"},
        {kRemision, "select REVT_ID from REMISIONES_VENTA where PREF_PRE = 'RM' and REVT_NUMERO = '000001'", "REMISION"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.k.clase);
        const int id = value(QString::fromLatin1(c.sql)).toInt();
        ASSERT_GT(id, 0);
        dialogs.clear();
        const Impresion r = imprima(c.k, id);
        ASSERT_EQ(r.corridas.size(), 1) << infos().join(" | ").toStdString();
        const QString t = compacto(r.pdf);
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.titulo))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("000001"))) << t.toStdString();
        const QString total = db::variantToText(value(c.k.tipo == 34 ? QStringLiteral("select PEDI_TOTAL from PEDIDOS where PEDI_ID = ?")
                                                                    : QStringLiteral("select REVT_TOTAL from REMISIONES_VENTA where REVT_ID = ?"),
                                                      {id}));
        EXPECT_TRUE(t.contains(TImpresorFormato::formatee_numero(dec(total.toLatin1().constData()), 2, true, QLocale()))) << t.toStdString();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

}  // namespace imprpedido_test
