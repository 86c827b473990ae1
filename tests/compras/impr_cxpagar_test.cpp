// The prints of the supplier account's documents: the debit note's (Tfimprnotadbp), the credit note's
// (Tfimprnotacrp), the advance's (Tfimpranticipoprv) and the application's (Tfimpraplicacionp), opened
// as their consultations open them (the id in the document's slot of Tfdmcxp, the screen by its class
// name) and driven by keys, read back from the PDF they write and from where each keyword was drawn:
// a note's total and net by the CREE date, the keywords each kind owns, the posting lines paged by the
// layout (also a layout of one row a page, and one of none), the application's documents paged with the
// page number and its closing block moved down under the last one, the annulled stamp, the window.

#include "compras/impr_fixture.h"

#include "purchasing/impranticipoprv.h"
#include "purchasing/impraplicacionp.h"
#include "purchasing/imprnotacrp.h"
#include "purchasing/imprnotadbp.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace impr_cxpagar_test {

using namespace impr_compras;

class ImprCxpagarTest : public ImprComprasTest {
protected:
    void SetUp() override
    {
        ImprComprasTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"CXPAGAR", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"},
                    {"CARTERA", "SALDOS", "FECHA AUTORETENEDOR DE RETENCION CREE", "2026/12/01"}});
        exec(QStringLiteral("update PROVEEDORES set PROV_CARTERA = 'Cartera de quimicos' where TERC_NIT = '890900123'"));
    }

    // A registered debit (51) or credit (52) note of prefix "TP" of the demo supplier 890900123: 1,000,000
    // and VAT 190,000, withholdings 25,000 at source, 15,000 of VAT, 4,140 of industry and commerce, CREE
    // 8,000. The debit note falls due on 2026/12/31 and is charged against the return DCP000001.
    int nota(int tipo, const char *numero, const QDate &fecha, bool anulada = false)
    {
        const bool debito = tipo == 51;
        const QString p = debito ? QStringLiteral("NDPR") : QStringLiteral("NCPR");
        const int id = value(debito ? QStringLiteral("execute procedure CAMBIE_ID_NOTADBPROV")
                                    : QStringLiteral("execute procedure CAMBIE_ID_NOTACRPROV"))
                           .toInt();
        exec(QStringLiteral("insert into %1 (%2_ID, TERC_NIT, PREF_PRE, %2_NUMERO, %2_FECHA, %2_CONC, %2_MONTO, %2_IVAPORC, "
                            "%2_IVAMONTO, %2_RTFTEPORC, %2_RTFTEMONTO, %2_RTIVAPORC, %2_RTIVAMONTO, %2_RTICAPORC, %2_RTICAMONTO, "
                            "%2_RTCREE, %2_RTCREEM, %2_ANULADO) values (?, '890900123', 'TP', ?, ?, 'Fletes', 1000000, 19, 190000, "
                            "2.5, 25000, 7.89, 15000, 4.14, 4140, 0.8, 8000, ?)")
                 .arg(debito ? QStringLiteral("NOTAS_DEBITO_PROVEEDOR") : QStringLiteral("NOTAS_CREDITO_PROVEEDOR"), p),
             {id, QString::fromLatin1(numero), fecha, anulada ? QStringLiteral("S") : QStringLiteral("N")});
        if (debito)
            exec(QStringLiteral("update NOTAS_DEBITO_PROVEEDOR set NDPR_VENCE = '2026-12-31', NDPR_NUMPROV = 'JD-F118', "
                                "NDPR_TIPOAPL = 24, NDPR_NUMAPL = 'DCP000001' where NDPR_ID = ?"),
                 {id});
        return id;
    }

    // A registered advance of prefix "TP" with the notes' figures (no CREE withholding).
    int anticipo(const char *numero)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_ANTIPROV")).toInt();
        exec(QStringLiteral("insert into ANTICIPOS_PROVEEDOR (ANPR_ID, TERC_NIT, PREF_PRE, ANPR_NUMERO, ANPR_FECHA, ANPR_CONC, "
                            "ANPR_BASE, ANPR_IVAPORC, ANPR_IVAMONTO, ANPR_RTFTEPORC, ANPR_RTFTEMONTO, ANPR_RTIVAPORC, "
                            "ANPR_RTIVAMONTO, ANPR_RTICAPORC, ANPR_RTICAMONTO, EGRE_ID) values (?, '890900123', 'TP', ?, "
                            "'2026-12-10', 'Anticipo', 1000000, 19, 190000, 2.5, 25000, 7.89, 15000, 4.14, 4140, 0)"),
             {id, QString::fromLatin1(numero)});
        return id;
    }

    // A registered application of prefix "TP" that applies 100 × i to the invoice TP00000i, i = 1 … n.
    int aplicacion(const char *numero, int n)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_APLIPROV")).toInt();
        exec(QStringLiteral("insert into APLICACION_PROVEDOR (APPR_ID, PREF_PRE, APPR_NUMERO, APPR_FECHA, APPR_CONC, APPR_OBS, "
                            "TERC_NIT) values (?, 'TP', ?, '2026-12-10', 'Cruce', 'Cierre de la aplicacion', '890900123')"),
             {id, QString::fromLatin1(numero)});
        for (int i = 1; i <= n; ++i)
            exec(QStringLiteral("insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, "
                                "APPD_PREFIJO, APPD_NUMERO, APPD_APLICADO) values (?, ?, 21, ?, 'TP', ?, ?)"),
                 {id, i, 1000 + i, QStringLiteral("00000%1").arg(i), 100 * i});
        return id;
    }

    // The pages a keyword was drawn on, one entry per drawing.
    static QList<int> paginas_de(const Impresion &r, const char *clave)
    {
        QList<int> v;
        for (const auto &[pagina, texto] : dibujado(r, QString::fromLatin1(clave)))
            v << pagina;
        return v;
    }
    // One layout unit down, in inches, on letter paper (11 inches over 2000 units, four decimals).
    static double unidad() { return TImpresorFormato::escala(11.0, 2000).toDouble(); }
};

// A note's total is its amount and VAT; its net takes the three withholdings off, and the CREE one too
// when the note is dated before the CREE self-withholding date (not on it or after). Each note prints its
// own keywords: the debit note its due date under "DIAS VENCE", its supplier account under "CARTERA",
// the credit it is charged against; the credit note "CARTERA PROV" and neither of the debit note's. The
// job is named by the first title, the drawn report by the second.
TEST_F(ImprCxpagarTest, NotesPrintTheirTotalNetAndOwnKeywords)
{
    struct Caso {
        int tipo;
        QDate fecha;
        const char *neto;
    };
    const Caso casos[] = {{51, QDate(2026, 11, 30), "1137860"}, {51, QDate(2026, 12, 1), "1145860"},
                          {51, QDate(2026, 12, 10), "1145860"}, {52, QDate(2026, 11, 30), "1137860"},
                          {52, QDate(2026, 12, 10), "1145860"}};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.tipo).arg(c.fecha.toString(Qt::ISODate)).toStdString());
        const QByteArray numero = QStringLiteral("00000%1").arg(++n).toLatin1();
        const int id = nota(c.tipo, numero.constData(), c.fecha);
        formato(c.tipo, QStringLiteral("TP"), 20, "S", 30,
                {{"PREFIJO", 1000, 100, 4}, {"NUMERO", 1100, 100, 6}, {"FECHA", 1100, 130, 10}, {"TERC NOMBRE", 100, 200, 40},
                 {"TOTAL", 1400, 300, 16, "N", "2"}, {"NETO", 1400, 330, 16, "N", "2"}, {"NETO LETRAS", 100, 360, 90},
                 {"RETECREE MONTO", 1400, 390, 16, "N", "0"}, {"DIAS VENCE", 100, 420, 10}, {"CARTERA", 100, 450, 30},
                 {"CARTERA PROV", 100, 480, 30}, {"APLICADO A", 100, 510, 21}, {"NUMERO PROVEEDOR", 100, 540, 8}});
        const Impresion r = imprima(c.tipo, id);
        EXPECT_FALSE(r.abierta);
        EXPECT_TRUE(r.impreso);
        EXPECT_EQ(infos(), QStringList{});
        const QString doc = QString::fromLatin1("TP") + QString::fromLatin1(numero);
        EXPECT_EQ(r.titulo, (c.tipo == 51 ? QStringLiteral("Cargo acreedor No. ") : QStringLiteral("Descuento acreedor No. ")) + doc);
        EXPECT_EQ(r.documento.title, (c.tipo == 51 ? QStringLiteral("Cargos en Cuenta No. ") : QStringLiteral("Abono a Cuenta No. ")) + doc);
        EXPECT_EQ(dibujado(r, QStringLiteral("TOTAL")).value(0).second, moneda("1190000"));
        EXPECT_EQ(dibujado(r, QStringLiteral("NETO")).value(0).second, moneda(c.neto));
        EXPECT_EQ(dibujado(r, QStringLiteral("RETECREE MONTO")).value(0).second, TImpresorFormato::formatee_numero(dec("8000"), 0, true, QLocale()));
        EXPECT_TRUE(dibujado(r, QStringLiteral("NETO LETRAS")).value(0).second.startsWith(QStringLiteral("UN MILLON CIENTO")));
        EXPECT_EQ(dibujado(r, QStringLiteral("FECHA")).value(0).second, c.fecha.toString(QStringLiteral("yyyy/MM/dd")));
        const QString t = compacto(r.pdf);
        EXPECT_TRUE(t.contains(moneda(c.neto))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("QUIMICOS DEL VALLE DE ABURRA"))) << t.toStdString();
        if (c.tipo == 51) {
            EXPECT_EQ(dibujado(r, QStringLiteral("DIAS VENCE")).value(0).second, QStringLiteral("2026/12/31"));
            EXPECT_EQ(dibujado(r, QStringLiteral("CARTERA")).value(0).second, QStringLiteral("Cartera de quimicos"));
            EXPECT_TRUE(dibujado(r, QStringLiteral("CARTERA PROV")).isEmpty());
            EXPECT_EQ(dibujado(r, QStringLiteral("APLICADO A")).value(0).second, QStringLiteral("DEVOLPRV DCP000001"));
            EXPECT_EQ(dibujado(r, QStringLiteral("NUMERO PROVEEDOR")).value(0).second, QStringLiteral("JD-F118"));
        } else {
            EXPECT_TRUE(dibujado(r, QStringLiteral("DIAS VENCE")).isEmpty());
            EXPECT_TRUE(dibujado(r, QStringLiteral("CARTERA")).isEmpty());
            EXPECT_EQ(dibujado(r, QStringLiteral("CARTERA PROV")).value(0).second, QStringLiteral("Cartera de quimicos"));
            EXPECT_TRUE(dibujado(r, QStringLiteral("APLICADO A")).isEmpty());
            EXPECT_TRUE(dibujado(r, QStringLiteral("NUMERO PROVEEDOR")).isEmpty());
        }
    }
}

// An advance prints its amount, VAT and withholdings and the supplier's account text under "CARTERA
// PROV"; the notes' keywords (total, net, discount, CREE, due date, "CARTERA") and the posting keywords
// print nothing on it, even with a voucher of its type.
TEST_F(ImprCxpagarTest, AnAdvancePrintsNoNoteKeywordAndNoPostingLines)
{
    const int id = anticipo("000001");
    comprobante(55, id, 3);
    formato(55, QStringLiteral("TP"), 20, "S", 30,
            {{"MONTO", 1400, 300, 16, "N", "2"}, {"IVA MONTO", 1400, 330, 16, "N", "2"}, {"RETEFUENTE MONTO", 1400, 360, 16, "N", "2"},
             {"CARTERA PROV", 100, 300, 30}, {"TOTAL", 1400, 400, 16, "N", "2"}, {"NETO", 1400, 430, 16, "N", "2"},
             {"TOTAL LETRAS", 100, 460, 90}, {"DTO MONTO", 1400, 490, 16, "N", "2"}, {"RETECREE PORC", 1400, 520, 8, "N", "2"},
             {"DIAS VENCE", 100, 550, 10}, {"CARTERA", 100, 580, 30}, {"CUENTA CONTABLE", 100, 1300, 12, "S"}});
    const Impresion r = imprima(55, id);
    EXPECT_FALSE(r.abierta);
    EXPECT_TRUE(r.impreso);
    EXPECT_EQ(r.titulo, QStringLiteral("Anticipo proveedor No. TP000001"));
    EXPECT_EQ(r.documento.title, QStringLiteral("Anticipo Proveedor No. TP000001"));
    EXPECT_EQ(dibujado(r, QStringLiteral("MONTO")).value(0).second, moneda("1000000"));
    EXPECT_EQ(dibujado(r, QStringLiteral("IVA MONTO")).value(0).second, moneda("190000"));
    EXPECT_EQ(dibujado(r, QStringLiteral("RETEFUENTE MONTO")).value(0).second, moneda("25000"));
    EXPECT_EQ(dibujado(r, QStringLiteral("CARTERA PROV")).value(0).second, QStringLiteral("Cartera de quimicos"));
    for (const char *clave : {"TOTAL", "NETO", "TOTAL LETRAS", "DTO MONTO", "RETECREE PORC", "DIAS VENCE", "CARTERA", "CUENTA CONTABLE"})
        EXPECT_TRUE(dibujado(r, QString::fromLatin1(clave)).isEmpty()) << clave;
    EXPECT_EQ(r.paginas.size(), 1);
}

// A debit note posted with 6 voucher lines. With 5 rows a page and paging: lines 1 to 4 on page 1 from
// one spacing below the posting items, 5 and 6 on page 2 from the items' own line, the header (items of
// both passes) again on page 2; without paging only the first 4. With 1 row a page and paging page 1
// holds the header only and every line a page of its own; with 0 or fewer rows a page the print still
// ends, on one page and without lines. A posting item marked for the totals is no posting item.
TEST_F(ImprCxpagarTest, PostingLinesArePagedByTheLayout)
{
    const int id = nota(51, "000001", QDate(2026, 12, 10));
    comprobante(51, id, 6);
    struct Caso {
        int nroitems;
        const char *paginas;
        QList<int> lineas;   // the page of each posting line drawn
        int hojas;
    };
    const Caso casos[] = {{5, "S", {1, 1, 1, 1, 2, 2}, 2},   {5, "N", {1, 1, 1, 1}, 1}, {1, "S", {2, 3, 4, 5, 6, 7}, 7},
                          {1, "N", {}, 1},                   {0, "S", {}, 1},           {-1, "S", {}, 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.nroitems).arg(QString::fromLatin1(c.paginas)).toStdString());
        formato(51, QStringLiteral("TP"), c.nroitems, c.paginas, 40,
                {{"NUMERO", 1100, 100, 6}, {"TOTAL", 1400, 150, 16, "N", "2", "S"}, {"CONCEPTO CONTABLE", 100, 1300, 20, "S"},
                 {"CUENTA CONTABLE", 600, 1300, 12, "S", "", "S"}});
        const Impresion r = imprima(51, id);
        EXPECT_FALSE(r.abierta);
        EXPECT_EQ(paginas_de(r, "CONCEPTO CONTABLE"), c.lineas);
        EXPECT_TRUE(dibujado(r, QStringLiteral("CUENTA CONTABLE")).isEmpty());
        EXPECT_EQ(r.paginas.size(), c.hojas);
        EXPECT_EQ(r.documento.pageCount, c.hojas);
        QList<int> encabezados;
        for (int p = 1; p <= c.hojas; ++p)
            encabezados << p;
        EXPECT_EQ(paginas_de(r, "NUMERO"), encabezados);
        EXPECT_EQ(paginas_de(r, "TOTAL"), encabezados);
        if (!c.lineas.isEmpty()) {
            const auto conceptos = dibujado(r, QStringLiteral("CONCEPTO CONTABLE"));
            EXPECT_EQ(conceptos.first().second, QStringLiteral("ASIENTO 1"));
            EXPECT_EQ(conceptos.last().second, QStringLiteral("ASIENTO %1").arg(c.lineas.size()));
            const double base = 1300 * unidad(), paso = 40 * unidad();
            const int primera = c.lineas.first();
            EXPECT_NEAR(alturas(r, QStringLiteral("CONCEPTO CONTABLE"), primera).value(0), primera == 1 ? base + paso : base, 0.001);
        }
    }
}

// An application of 5 documents on a layout of 4 rows a page: with paging 3 on page 1 (from one spacing
// below the row items) and 2 on page 2 (from the items' line), "NUMERO PAGINA" 1 and 2; the closing
// item marked to move down prints on the last page one spacing under the last document, the one not
// marked at its own place; without paging the last two are left out and the closing block follows the
// third. The documents print their type's short name, number and amount; "ITEM" is a number.
TEST_F(ImprCxpagarTest, ApplicationDocumentsArePagedAndTheClosingBlockFollowsThem)
{
    const int id = aplicacion("000001", 5);
    struct Caso {
        const char *paginas;
        QList<int> documentos;
        int ultima;        // the page of the closing block
        int filas;         // the rows the closing block moves down by
    };
    const Caso casos[] = {{"S", {1, 1, 1, 2, 2}, 2, 2}, {"N", {1, 1, 1}, 1, 4}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.paginas);
        formato(53, QStringLiteral("TP"), 4, c.paginas, 40,
                {{"NUMERO PAGINA", 1400, 50, 3}, {"CONCEPTO", 100, 150, 30}, {"TIPODOC", 100, 400, 8, "S"},
                 {"NUMDOC", 300, 400, 6, "S"}, {"ABONO", 900, 400, 16, "S", "2"}, {"ITEM", 1100, 400, 6, "S", "0"},
                 {"OBSERVACION", 100, 430, 40, "N", "", "S", "S"}, {"NIT", 100, 1800, 20, "N", "", "S", "N"}});
        const Impresion r = imprima(53, id);
        EXPECT_FALSE(r.abierta);
        EXPECT_TRUE(r.impreso);
        EXPECT_EQ(r.titulo, QStringLiteral("Aplicación de crédito No. TP000001"));
        EXPECT_EQ(r.documento.title, QStringLiteral("Aplicación Proveedor No. TP000001"));
        EXPECT_EQ(paginas_de(r, "NUMDOC"), c.documentos);
        EXPECT_EQ(dibujado(r, QStringLiteral("TIPODOC")).value(0).second, QStringLiteral("FACTCOMP"));
        EXPECT_EQ(dibujado(r, QStringLiteral("ABONO")).value(0).second, moneda("100"));
        EXPECT_EQ(dibujado(r, QStringLiteral("ITEM")).value(2).second, QStringLiteral("3"));
        const auto pagina = dibujado(r, QStringLiteral("NUMERO PAGINA"));
        ASSERT_EQ(pagina.size(), c.ultima);
        EXPECT_EQ(pagina.last().second, QString::number(c.ultima));
        const QList<int> encabezados = c.ultima == 2 ? QList<int>{1, 2} : QList<int>{1};
        EXPECT_EQ(paginas_de(r, "CONCEPTO"), encabezados);
        const double paso = 40 * unidad();
        const QList<double> filas = alturas(r, QStringLiteral("NUMDOC"), 1);
        ASSERT_EQ(filas.size(), 3);
        EXPECT_NEAR(filas.at(0), 400 * unidad() + paso, 0.001);
        EXPECT_NEAR(filas.at(2), 400 * unidad() + 3 * paso, 0.001);
        if (c.ultima == 2) {
            EXPECT_NEAR(alturas(r, QStringLiteral("NUMDOC"), 2).value(0), 400 * unidad(), 0.001);
        }
        // The closing block: on the last page only, moved down by that page's documents.
        EXPECT_EQ(paginas_de(r, "OBSERVACION"), QList<int>{c.ultima});
        EXPECT_NEAR(alturas(r, QStringLiteral("OBSERVACION"), c.ultima).value(0), 430 * unidad() + c.filas * paso, 0.001);
        EXPECT_NEAR(alturas(r, QStringLiteral("NIT"), c.ultima).value(0), 1800 * unidad(), 0.001);
        EXPECT_EQ(dibujado(r, QStringLiteral("OBSERVACION")).value(0).second, QStringLiteral("Cierre de la aplicacion"));
    }
}

// The balance of each applied document before and after the application, from the payables ledger: an
// invoice of 1,000 applied 300 by a first application and 200 by a second of the same day prints 1,000
// and 700 on the first, 700 and 500 on the second (the first keeps its figures though the second is of
// the same day); once the first is annulled it still prints its own figures, and the second no longer
// counts it: 1,000 and 800.
TEST_F(ImprCxpagarTest, ApplicationLinesShowTheBalanceBeforeAndAfter)
{
    const int factura = documento(21, "000001", {{"100101", "10", "100"}});
    const auto aplique = [&](const char *numero, int abono) {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_APLIPROV")).toInt();
        exec(QStringLiteral("insert into APLICACION_PROVEDOR (APPR_ID, PREF_PRE, APPR_NUMERO, APPR_FECHA, APPR_CONC, TERC_NIT) "
                            "values (?, 'TP', ?, '2026-12-11', 'Cruce', '890900123')"),
             {id, QString::fromLatin1(numero)});
        exec(QStringLiteral("insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, APPD_PREFIJO, "
                            "APPD_NUMERO, APPD_APLICADO) values (?, 1, 21, ?, 'TP', '000001', ?)"),
             {id, factura, abono});
        return id;
    };
    const int primera = aplique("000001", 300);
    const int segunda = aplique("000002", 200);
    formato(53, QStringLiteral("TP"), 20, "S", 40,
            {{"DOCUMENTO ANTERIOR", 900, 400, 16, "S", "2"}, {"DOCUMENTO SALDO", 1200, 400, 16, "S", "2"},
             {"TIPODOC", 100, 400, 8, "S"}});
    struct Caso {
        int id;
        const char *anterior, *saldo;
    };
    const Caso casos[] = {{primera, "1000", "700"}, {segunda, "700", "500"}};
    for (const bool anulada : {false, true}) {
        if (anulada)
            exec(QStringLiteral("update APLICACION_PROVEDOR set APPR_ANULADO = 'S' where APPR_ID = ?"), {primera});
        for (const Caso &c : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.id).arg(anulada).toStdString());
            const Impresion r = imprima(53, c.id);
            EXPECT_EQ(dibujado(r, QStringLiteral("TIPODOC")).value(0).second, QStringLiteral("FACTCOMP"));
            // The second counts the first only while the first stands.
            const char *anterior = anulada && c.id == segunda ? "1000" : c.anterior;
            const char *saldo = anulada && c.id == segunda ? "800" : c.saldo;
            EXPECT_EQ(dibujado(r, QStringLiteral("DOCUMENTO ANTERIOR")).value(0).second, moneda(anterior));
            EXPECT_EQ(dibujado(r, QStringLiteral("DOCUMENTO SALDO")).value(0).second, moneda(saldo));
        }
    }
}

// The window of each kind: its caption, size, text and buttons; Esc and F4 leave without printing. An
// annulled note prints the stamp on every page; an application id that names none finds no layout
// (its prefix is empty) and says so; the screen closes after F2 in every case.
TEST_F(ImprCxpagarTest, WindowsKeysStampAndMissingLayout)
{
    struct Ventana {
        int tipo;
        const char *caption;
        QSize tamano;
        const char *texto;
    };
    const Ventana ventanas[] = {
        {51, "Imprimir Cargos a Cuenta", QSize(375, 140), "el cargo en cuenta"},
        {52, "Imprimir descuento Cuenta", QSize(395, 140), "el descuento en cuenta"},
        {53, "Imprimir Aplicación", QSize(358, 140), "la aplicación"},
        {55, "Imprimir Anticipo Proveedor", QSize(336, 140), "el anticipo"},
    };
    const int nota_id = nota(51, "000001", QDate(2026, 12, 10));
    for (const Ventana &v : ventanas) {
        for (const Qt::Key tecla : {Qt::Key_Escape, Qt::Key_F4}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(v.tipo).arg(int(tecla)).toStdString());
            QString caption, texto, imprimir, salir;
            QSize tamano;
            const Impresion r = imprima(v.tipo, nota_id, {QKeyCombination(tecla)}, [&](TImpresionCompra *w) {
                caption = w->windowTitle();
                tamano = w->size();
                texto = w->LbTexto->text();
                imprimir = w->BtImprimir->text();
                salir = w->BtSalir->text();
            });
            EXPECT_EQ(caption, QString::fromUtf8(v.caption));
            EXPECT_EQ(tamano, v.tamano);
            EXPECT_EQ(texto, QStringLiteral("Prepare la impresora y presione Imprimir para generar ") + QString::fromUtf8(v.texto));
            EXPECT_EQ(imprimir, QStringLiteral("F2:Imprimir"));
            EXPECT_EQ(salir, QStringLiteral("Esc:Cancelar "));
            EXPECT_FALSE(r.abierta);
            EXPECT_FALSE(r.impreso);
        }
    }
    EXPECT_EQ(infos(), QStringList{});

    // The stamp under every page begun by a header, only on the annulled note.
    comprobante(51, nota_id, 6);
    const int anulada = nota(51, "000002", QDate(2026, 12, 10), true);
    comprobante(51, anulada, 6);
    formato(51, QStringLiteral("TP"), 5, "S", 40, {{"NUMERO", 1100, 100, 6}, {"CONCEPTO CONTABLE", 100, 1300, 20, "S"}});
    const Impresion viva = imprima(51, nota_id);
    const Impresion sellada = imprima(51, anulada);
    EXPECT_EQ(viva.documento.count(print::Element::Image), 0);
    EXPECT_EQ(sellada.documento.count(print::Element::Image, 1), 1);
    EXPECT_EQ(sellada.documento.count(print::Element::Image, 2), 1);

    // No application: no row, no prefix, no layout of an empty prefix.
    const Impresion ninguna = imprima(53, 987654);
    EXPECT_FALSE(ninguna.abierta);
    EXPECT_FALSE(ninguna.impreso);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
}

// The print options are offered by the payables' own setting, not the running module's: with CXPAGAR /
// GENERAL "PREVISUALIZAR IMPRESION DE DOCUMENTOS" "SI" (the running module's "NO") F2 shows them,
// captioned "Opciones" on the debit note and "Output Options" on the others, and cancelled nothing
// prints; with "NO" (the running module's "SI") the document goes straight to the printer (here the
// printer's file) with no options. The screen closes either way.
TEST_F(ImprCxpagarTest, ThePayablesSettingOffersThePrintOptions)
{
    const int id = nota(51, "000001", QDate(2026, 12, 10));
    const int credito = nota(52, "000001", QDate(2026, 12, 10));
    const int adelanto = anticipo("000001");
    for (const int tipo : {51, 52, 55})
        formato(tipo, QStringLiteral("TP"), 20, "S", 30, {{"NUMERO", 1100, 100, 6}});
    struct Caso {
        int tipo, id;
        const char *opciones;
    };
    const Caso casos[] = {{51, id, "Opciones"}, {52, credito, "Output Options"}, {55, adelanto, "Output Options"}};
    const QString archivo = QDir(loc.installFolder()).filePath(QStringLiteral("impresora.pdf"));
    for (const bool ofrece : {true, false}) {
        setConfigs({{"CXPAGAR", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", ofrece ? QStringLiteral("SI") : QStringLiteral("NO")},
                    {modulo(), "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", ofrece ? QStringLiteral("NO") : QStringLiteral("SI")}});
        for (const Caso &c : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.tipo).arg(ofrece).toStdString());
            QFile::remove(archivo);
            QString titulo;
            const Impresion r = imprima(c.tipo, c.id, {QKeyCombination(Qt::Key_F2)}, [&](TImpresionCompra *w) {
                // On paper, not to a file of the engine's; the printer prints to a file.
                w->impresor->salida_pdf = false;
                w->impresor->opciones.printFileName = archivo;
                QTimer::singleShot(0, [&titulo] {
                    if (auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                        titulo = dialogo->windowTitle();
                        dialogo->reject();
                    }
                });
            });
            EXPECT_EQ(titulo, ofrece ? QString::fromLatin1(c.opciones) : QString());
            EXPECT_FALSE(r.abierta);
            EXPECT_EQ(r.impreso, !ofrece);
            EXPECT_EQ(QFile::exists(archivo), !ofrece);
        }
    }
}

}  // namespace impr_cxpagar_test
