// The prints of the cash documents: the cash receipt's (Tfimprrecicaja) and the provisional receipt's
// (Tfimprreciprov), opened as their consultations open them (the id in the print slot of Tfdmcja, the
// screen by its class name), driven by keys and read back from the PDF they write and from where each
// keyword was drawn: the four row blocks of a receipt paged by the layout, crossing items that repeat
// never printed, the totals moved by the paid documents of the last page, the total paid without the CREE
// withholding, the customer's balance of the next day, the change, the general layout kept after F10, the
// copies setting, the annulled stamp on every page, the provisional receipt's shared counter and the
// keywords it does not know, the demo's layouts drawn whole.

#include "ventas/caja_impr_fixture.h"

#include "receivables/imprrecicaja.h"
#include "receivables/imprreciprov.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace caja_impr_test {

using namespace caja_impr;

// The layout of the four blocks: a paid document's number at 400, a payment's amount at 700, a crossed
// document's number at 900 (not repeating), a posting line's account at 1200; the totals' received
// amount at 1800, moved by the detail rows.
QList<ItemFormato> cuatro_bloques()
{
    return {{"PREFIJO", 1000, 100, 4},
            {"NUMERO", 1100, 100, 6},
            {"DOCUMENTO NUMERO", 100, 400, 8, "S"},
            {"PAGO MONTO", 1400, 700, 14, "S", "2"},
            {"CRUCE NUMERO", 100, 900, 8, "N"},
            {"CUENTA CONTABLE", 100, 1200, 12, "S"},
            {"TOTAL RECIBIDO", 1400, 1800, 16, "N", "2", "S", "S"}};
}

// Rows beyond a page: without paging each block prints what fits (paid documents and payments
// FORM_NROITEMS, crossings and posting lines FORM_NROITEMS - 1) and the next block begins; with paging a
// full block begins a page, the detail and payment blocks holding FORM_NROITEMS a page, the crossing and
// posting blocks FORM_NROITEMS - 1 from one spacing below their items. A layout of 1 row a page prints
// no crossing or posting line and still ends.
TEST_F(CajaImprTest, EachBlockIsPagedByTheLayout)
{
    const int id = recibo(QDate(2026, 12, 10), QList<Pagado>(5), 4, 5);
    comprobante(61, id, 4);
    struct Caso {
        int nroitems;
        const char *paginas;
        QList<int> detalle, pagos, cruces, contables;   // the page of each row drawn
        int hojas;
    };
    const Caso casos[] = {
        {3, "N", {1, 1, 1}, {1, 1, 1}, {1, 1}, {1, 1}, 1},
        {3, "S", {1, 1, 1, 2, 2}, {2, 2, 2, 3}, {3, 3, 4, 4, 5}, {5, 5, 6, 6}, 6},
        {1, "S", {1, 2, 3, 4, 5}, {5, 6, 7, 8}, {}, {}, 8},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.nroitems).arg(QString::fromLatin1(c.paginas)).toStdString());
        formato(61, QStringLiteral("TC"), c.nroitems, c.paginas, 30, cuatro_bloques());
        const Impresion r = imprima(61, id);
        EXPECT_TRUE(r.impreso);
        EXPECT_FALSE(r.abierta);
        EXPECT_EQ(paginas_de(r, "DOCUMENTO NUMERO"), c.detalle);
        EXPECT_EQ(paginas_de(r, "PAGO MONTO"), c.pagos);
        EXPECT_EQ(paginas_de(r, "CRUCE NUMERO"), c.cruces);
        EXPECT_EQ(paginas_de(r, "CUENTA CONTABLE"), c.contables);
        EXPECT_EQ(r.documento.pageCount, c.hojas);
        EXPECT_EQ(r.paginas.size(), c.hojas);
        // The header again on every page.
        EXPECT_EQ(paginas_de(r, "NUMERO").size(), c.hojas);
        EXPECT_EQ(infos(), QStringList{});
        dialogs.clear();
    }
}

// Where the rows go: paid documents and payments from their items' line, crossings and posting lines
// one spacing below theirs; a crossing item that repeats never prints. The totals follow the paid
// documents of the last page, and stay in place when a later block began a page.
TEST_F(CajaImprTest, RowsStartWhereTheirBlockSaysAndTheTotalsFollowTheDocuments)
{
    const int id = recibo(QDate(2026, 12, 10), QList<Pagado>(3), 2, 2);
    comprobante(61, id, 2);
    QList<ItemFormato> items = cuatro_bloques();
    items << ItemFormato{"CRUCE ABONO", 1400, 900, 14, "S", "2"};
    formato(61, QStringLiteral("TC"), 10, "S", 30, items);
    const double u = unidad();
    const auto en = [u](int posy) { return posy * u; };
    Impresion r = imprima(61, id);
    ASSERT_TRUE(r.impreso);
    const QList<double> detalle = alturas(r, "DOCUMENTO NUMERO", 1);
    ASSERT_EQ(detalle.size(), 3);
    EXPECT_NEAR(detalle.at(0), en(400), 0.01);
    EXPECT_NEAR(detalle.at(2), en(460), 0.01);
    const QList<double> pagos = alturas(r, "PAGO MONTO", 1);
    ASSERT_EQ(pagos.size(), 2);
    EXPECT_NEAR(pagos.at(0), en(700), 0.01);
    const QList<double> cruces = alturas(r, "CRUCE NUMERO", 1);
    ASSERT_EQ(cruces.size(), 2);
    EXPECT_NEAR(cruces.at(0), en(930), 0.01);
    EXPECT_NEAR(cruces.at(1), en(960), 0.01);
    EXPECT_TRUE(dibujado(r, "CRUCE ABONO").isEmpty());
    const QList<double> contables = alturas(r, "CUENTA CONTABLE", 1);
    ASSERT_EQ(contables.size(), 2);
    EXPECT_NEAR(contables.at(0), en(1230), 0.01);
    EXPECT_EQ(dibujado(r, "CRUCE NUMERO").value(0).second, QStringLiteral("000002"));
    const QList<double> total = alturas(r, "TOTAL RECIBIDO", 1);
    ASSERT_EQ(total.size(), 1);
    EXPECT_NEAR(total.at(0), en(1800 + 3 * 30), 0.01);
    EXPECT_EQ(dibujado(r, "TOTAL RECIBIDO").value(0).second, moneda("123456.78"));

    // Two rows a page: later blocks begin the last pages (the detail counter back to 0), the totals in place.
    formato(61, QStringLiteral("TC"), 2, "S", 30, items);
    r = imprima(61, id);
    ASSERT_TRUE(r.impreso);
    const int ultima = r.documento.pageCount;
    EXPECT_EQ(paginas_de(r, "TOTAL RECIBIDO"), QList<int>{ultima});
    EXPECT_NEAR(alturas(r, "TOTAL RECIBIDO", ultima).value(0), en(1800), 0.01);
}

// "DOCUMENTO TOTAL ABONO" is the amount, the withholdings at source, of VAT and of industry and commerce
// and the discount, never the CREE withholding: a line with only CREE prints 0. "CRUCE TOTAL ABONO" is
// the same sum of a crossing.
TEST_F(CajaImprTest, TheTotalPaidLeavesTheCreeWithholdingOut)
{
    const Pagado solo_cree{"0", "0", "0", "0", "1500", "0"};
    const Pagado todo{"100", "10", "5", "3", "7", "2"};
    const int id = recibo(QDate(2026, 12, 10), {solo_cree, todo}, 1, 1);
    formato(61, QStringLiteral("TC"), 10, "N", 30,
            {{"DOCUMENTO TOTAL ABONO", 1400, 400, 14, "S", "2"}, {"DOCUMENTO RETECREE", 1000, 400, 14, "S", "2"},
             {"CRUCE TOTAL ABONO", 1400, 900, 14, "N", "2"}, {"DOCUMENTO ITEM", 100, 400, 8, "S"}});
    const Impresion r = imprima(61, id);
    ASSERT_TRUE(r.impreso);
    const auto total = dibujado(r, "DOCUMENTO TOTAL ABONO");
    ASSERT_EQ(total.size(), 2);
    EXPECT_EQ(total.at(0).second, numero2("0"));
    EXPECT_EQ(total.at(1).second, numero2("120"));
    EXPECT_EQ(dibujado(r, "DOCUMENTO RETECREE").value(0).second, numero2("1500"));
    EXPECT_EQ(dibujado(r, "CRUCE TOTAL ABONO").value(0).second, numero2("10"));
    // "DOCUMENTO ITEM" names the paid document's type.
    EXPECT_EQ(dibujado(r, "DOCUMENTO ITEM").value(0).second,
              value(QStringLiteral("select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 31")).toString().trimmed());
}

// The header keywords of a receipt: "TOTAL CARTERA" is the customer's balance as of the day after the
// receipt (a receipt of the 31st asks for the 1st of the next month, so the receipt itself counts),
// "CAMBIO" the change the cash data module holds, the amounts in the currency format, the amount in
// words, the application date, the excess.
TEST_F(CajaImprTest, TheHeaderShowsTheNextDaysBalanceAndTheChange)
{
    struct Caso {
        QDate fecha;
        const char *cambio;
    };
    for (const Caso &c : {Caso{QDate(2026, 12, 31), "0"}, Caso{QDate(2026, 11, 30), "2500"}}) {
        SCOPED_TRACE(c.fecha.toString(Qt::ISODate).toStdString());
        const int id = recibo(c.fecha, {Pagado{"700"}}, 1, 0);
        formato(61, QStringLiteral("TC"), 10, "N", 30,
                {{"TOTAL CARTERA", 1400, 100, 16, "N", "2"}, {"CAMBIO", 1400, 130, 16, "N", "2"},
                 {"TOTAL LETRAS", 100, 160, 90}, {"FECHA APLICACION", 100, 190, 10}, {"EXCEDENTE", 1400, 190, 16, "N", "2"},
                 {"TOTAL RETEFUENTE", 1400, 220, 16, "N", "2"}, {"NUMERO", 1100, 250, 6}});
        cja.cambio_recibo = dec(c.cambio);
        const Impresion r = imprima(61, id);
        ASSERT_TRUE(r.impreso);
        const QDate siguiente = c.fecha.addDays(1);
        const Decimal esperado = db::toDecimalOrZero(
            value(QStringLiteral("select SALDO from SALDO_CLIENTE(?, ?, 0)"), {caja_suite::kClinica, siguiente}));
        const Decimal del_dia = db::toDecimalOrZero(
            value(QStringLiteral("select SALDO from SALDO_CLIENTE(?, ?, 0)"), {caja_suite::kClinica, c.fecha}));
        EXPECT_NE(esperado, del_dia) << "the receipt's own day counts";
        EXPECT_EQ(dibujado(r, "TOTAL CARTERA").value(0).second,
                  TImpresorFormato::formatee_numero(esperado, 2, true, QLocale()));
        EXPECT_EQ(dibujado(r, "CAMBIO").value(0).second, moneda(c.cambio));
        EXPECT_TRUE(dibujado(r, "TOTAL LETRAS").value(0).second.startsWith(QStringLiteral("CIENTO VEINTITRES MIL")));
        EXPECT_EQ(dibujado(r, "FECHA APLICACION").value(0).second, siguiente.toString(QStringLiteral("yyyy/MM/dd")));
        EXPECT_EQ(dibujado(r, "EXCEDENTE").value(0).second, moneda("30"));
        EXPECT_EQ(dibujado(r, "TOTAL RETEFUENTE").value(0).second, moneda("10"));
        EXPECT_EQ(r.titulo, QStringLiteral("Recibo de caja No. TC") + numero(id));
        cja.cambio_recibo = Decimal(0);
    }
}

// F10 prints on the general layout "0000" and keeps it: with the copies setting "SI" the screen waits,
// and F2 then prints on "0000" again; with "NO" a print closes it. A missing layout says so; an annulled
// receipt carries the stamp on every page, a live one none.
TEST_F(CajaImprTest, GeneralLayoutCopiesStampAndMissingLayout)
{
    const int id = recibo(QDate(2026, 12, 10), QList<Pagado>(3), 1, 0);
    formato(61, QStringLiteral("TC"), 10, "S", 30, {{"NUMERO", 100, 100, 6}});
    formato(61, QStringLiteral("0000"), 2, "S", 30, {{"NUMERO", 1100, 100, 6}, {"DOCUMENTO NUMERO", 100, 400, 8, "S"}});
    configure("DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DEL DOCUMENTO", "SI");
    Impresion r = imprima(61, id, {QKeyCombination(Qt::Key_F10), QKeyCombination(Qt::Key_F2)});
    EXPECT_TRUE(r.abierta);
    EXPECT_TRUE(r.general);
    EXPECT_EQ(r.corridas, 2);
    // The last print (F2) still on "0000": its number at 1100, its two pages.
    EXPECT_NEAR(izquierda(r, "NUMERO"), 1100 * ancho(), 0.01);
    EXPECT_EQ(r.documento.pageCount, 2);
    EXPECT_EQ(r.documento.count(print::Element::Image), 0);
    configure("DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DEL DOCUMENTO", "NO");

    const int anulado = recibo(QDate(2026, 12, 10), QList<Pagado>(3), 1, 0, true);
    r = imprima(61, anulado, {QKeyCombination(Qt::Key_F10)});
    EXPECT_FALSE(r.abierta);
    EXPECT_EQ(r.documento.pageCount, 2);
    EXPECT_EQ(r.documento.count(print::Element::Image, 1), 1);
    EXPECT_EQ(r.documento.count(print::Element::Image, 2), 1);

    exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 61 and PREF_PRE = 'TC'"));
    r = imprima(61, id);
    EXPECT_FALSE(r.impreso);
    EXPECT_FALSE(r.abierta);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
}

// The windows: caption, size, text and buttons; the receipt offers the e-mail, the provisional receipt
// neither e-mail nor F10.
TEST_F(CajaImprTest, TheWindowsAndTheirKeys)
{
    const int id = provisional(1, 1);
    formato(65, QStringLiteral("TP"), 10, "S", 30, {{"NUMERO", 100, 100, 6}});
    formato(65, QStringLiteral("0000"), 10, "S", 30, {{"NUMERO", 1100, 100, 6}});
    Impresion r = imprima(65, id, {QKeyCombination(Qt::Key_F10), QKeyCombination(Qt::Key_F12), QKeyCombination(Qt::Key_Return)},
                          [](TImpresionCaja *w) {
                              EXPECT_EQ(w->windowTitle(), QStringLiteral("Imprimir recibo provisional"));
                              EXPECT_EQ(w->size(), QSize(324, 140));
                              EXPECT_EQ(w->LbTexto->text(),
                                        QStringLiteral("Prepare la impresora y presione Imprimir para generar el recibo"));
                              EXPECT_EQ(w->BtEmail, nullptr);
                              EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
                              EXPECT_EQ(w->BtSalir->text(), QStringLiteral("ESC: Salir"));
                          });
    // F10 and F12 did nothing; Enter printed on the receipt's own layout.
    EXPECT_FALSE(r.abierta);
    EXPECT_FALSE(r.general);
    EXPECT_EQ(r.corridas, 1);
    EXPECT_NEAR(izquierda(r, "NUMERO"), 100 * ancho(), 0.01);
    EXPECT_EQ(r.titulo, QStringLiteral("Recibo provisional No. TP") + numero(id));

    const int recibo61 = recibo(QDate(2026, 12, 10), {Pagado{}}, 1, 0);
    r = imprima(61, recibo61, {QKeyCombination(Qt::Key_Escape)}, [](TImpresionCaja *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Imprimir recibo de caja"));
        EXPECT_EQ(w->size(), QSize(324, 140));
        ASSERT_NE(w->BtEmail, nullptr);
        EXPECT_EQ(w->BtEmail->text(), QStringLiteral("F12:Email"));
    });
    EXPECT_FALSE(r.abierta);
    EXPECT_EQ(r.corridas, 0);

    // A receipt that paid no document still prints its header, and its totals where the layout puts them.
    const int sin_lineas = recibo(QDate(2026, 12, 10), {}, 0, 0);
    formato(61, QStringLiteral("TC"), 10, "S", 30,
            {{"NUMERO", 1100, 100, 6}, {"DOCUMENTO NUMERO", 100, 400, 8, "S"}, {"TOTAL RECIBIDO", 1400, 600, 16, "N", "2", "S", "S"}});
    r = imprima(61, sin_lineas);
    EXPECT_TRUE(r.impreso);
    EXPECT_EQ(dibujado(r, "NUMERO").value(0).second, numero(sin_lineas));
    EXPECT_TRUE(dibujado(r, "DOCUMENTO NUMERO").isEmpty());
    EXPECT_NEAR(alturas(r, "TOTAL RECIBIDO", 1).value(0), 600 * unidad(), 0.01);
}

// The provisional receipt's paid documents and payment lines share one counter, each starting it at 0:
// the totals move down by the payment lines of the last page, whatever the number of paid documents;
// more paid documents than a page holds without paging print the first FORM_NROITEMS and the payments
// still print. The receipt's own keywords print nothing on it.
TEST_F(CajaImprTest, TheProvisionalReceiptsTotalsFollowItsPaymentLines)
{
    struct Caso {
        int pagados, pagos, nroitems;
        const char *paginas;
        int detalle_dibujado, pagos_dibujados, movidas;
    };
    const Caso casos[] = {{1, 3, 4, "S", 1, 3, 3}, {5, 3, 4, "S", 5, 3, 3}, {6, 3, 4, "N", 4, 3, 3}, {2, 0, 4, "S", 2, 0, 0}};
    const double u = unidad();
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.pagados).arg(c.pagos).arg(QString::fromLatin1(c.paginas)).toStdString());
        const int id = provisional(c.pagados, c.pagos);
        formato(65, QStringLiteral("TP"), c.nroitems, c.paginas, 30,
                {{"DOCUMENTO NUMERO", 100, 400, 8, "S"}, {"PAGO MONTO", 1400, 400, 14, "S", "2"},
                 {"TOTAL RECIBIDO", 1400, 600, 16, "N", "2", "S", "S"}, {"TOTAL CARTERA", 1400, 700, 16, "N", "2"},
                 {"CAMBIO", 1400, 730, 16, "N", "2"}, {"EXCEDENTE", 1400, 760, 16, "N", "2"}, {"FECHA APLICACION", 100, 760, 10},
                 {"DOCUMENTO TOTAL ABONO", 1000, 400, 14, "S", "2"}, {"CRUCE NUMERO", 100, 900, 8}});
        const Impresion r = imprima(65, id);
        ASSERT_TRUE(r.impreso);
        EXPECT_EQ(dibujado(r, "DOCUMENTO NUMERO").size(), c.detalle_dibujado);
        EXPECT_EQ(dibujado(r, "PAGO MONTO").size(), c.pagos_dibujados);
        const int ultima = r.documento.pageCount;
        ASSERT_EQ(paginas_de(r, "TOTAL RECIBIDO"), QList<int>{ultima});
        EXPECT_NEAR(alturas(r, "TOTAL RECIBIDO", ultima).value(0), (600 + 30 * c.movidas) * u, 0.01);
        for (const char *clave : {"TOTAL CARTERA", "CAMBIO", "EXCEDENTE", "FECHA APLICACION", "DOCUMENTO TOTAL ABONO", "CRUCE NUMERO"})
            EXPECT_TRUE(dibujado(r, clave).isEmpty()) << clave;
    }
}

// The demo's own documents on the demo's layouts: the receipt RC01 000800 (a cheque, a crossing, a CREE
// withholding) and the provisional receipt RP01 000001 print whole: every value as it is (no text or
// figure cut or shrunk) and nothing drawn over anything else on its line.
TEST_F(CajaImprTest, TheDemoLayoutsDrawEveryValueWholeAndApart)
{
    struct Caso {
        int tipo;
        const char *sql;
        QStringList textos;
    };
    const Caso casos[] = {
        {61, "select RECA_ID from RECIBOS_CAJA where PREF_PRE = 'RC01' and RECA_NUMERO = '000800'",
         {QStringLiteral("RECIBO DE CAJA"), QStringLiteral("000800"), QStringLiteral("FCP"), QStringLiteral("000777"),
          numero2("185000"), numero2("1500"), numero2("35000")}},
        {65, "select RCPR_ID from RECIBO_PROVISIONAL where PREF_PRE = 'RP01' and RCPR_NUMERO = '000001'",
         {QStringLiteral("RECIBO PROVISIONAL"), QStringLiteral("120034"), numero2("40000"), numero2("15000")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        const int id = value(QString::fromLatin1(c.sql)).toInt();
        ASSERT_GT(id, 0);
        const Impresion r = imprima(c.tipo, id);
        ASSERT_TRUE(r.impreso);
        const QString t = compacto(r.pdf);
        for (const QString &texto : c.textos)
            EXPECT_TRUE(t.contains(texto)) << texto.toStdString() << " in " << t.toStdString();
        for (const TImpresorFormato::Colocacion &p : r.colocaciones) {
            EXPECT_EQ(p.impreso, p.texto) << p.clave.toStdString();
            EXPECT_FALSE(p.reducida) << p.clave.toStdString();
        }
        // No two texts of a page overlap.
        QList<print::Element> textos;
        for (const print::Element &e : r.documento.elements)
            if (e.kind == print::Element::Text && !e.text.trimmed().isEmpty())
                textos << e;
        for (int i = 0; i < textos.size(); ++i)
            for (int j = i + 1; j < textos.size(); ++j) {
                const print::Element &a = textos.at(i), &b = textos.at(j);
                if (a.page != b.page)
                    continue;
                const double alto_a = print::lineHeight(a.font), alto_b = print::lineHeight(b.font);
                const bool horizontal = std::min(a.right(), b.right()) - std::max(a.left(), b.left()) > 0.01;
                const bool vertical = std::min(a.y + alto_a, b.y + alto_b) - std::max(a.y, b.y) > 0.03;
                EXPECT_FALSE(horizontal && vertical) << a.text.toStdString() << " / " << b.text.toStdString();
            }
    }
}

// The print options are offered by the cash module's setting, whatever module runs: with CAJA / GENERAL
// "PREVISUALIZAR IMPRESION DE DOCUMENTOS" "SI" (the running module's "NO") F2 shows them and, cancelled,
// nothing prints; with "NO" (the running module's "SI") the receipt goes straight to the printer (here
// the printer's file). The screen closes either way.
TEST_F(CajaImprTest, TheCashSettingOffersThePrintOptions)
{
    const int id = recibo(QDate(2026, 12, 10), {Pagado{}}, 1, 0);
    const int prov = provisional(1, 1);
    formato(61, QStringLiteral("TC"), 10, "S", 30, {{"NUMERO", 1100, 100, 6}});
    formato(65, QStringLiteral("TP"), 10, "S", 30, {{"NUMERO", 1100, 100, 6}});
    dm.modulo_actual = QStringLiteral("FACTURACION");
    const QString archivo = QDir(loc_->installFolder()).filePath(QStringLiteral("impresora.pdf"));
    for (const bool ofrece : {true, false}) {
        configure("GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", ofrece ? QStringLiteral("SI") : QStringLiteral("NO"));
        configure("GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", ofrece ? QStringLiteral("NO") : QStringLiteral("SI"),
                  "FACTURACION");
        for (const auto &[tipo, documento] : {std::pair{61, id}, std::pair{65, prov}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(tipo).arg(ofrece).toStdString());
            QFile::remove(archivo);
            bool ofrecidas = false;
            const Impresion r = imprima(tipo, documento, {QKeyCombination(Qt::Key_F2)}, [&](TImpresionCaja *w) {
                // On paper, not to a file of the engine's; the printer prints to a file.
                w->impresor->salida_pdf = false;
                w->impresor->opciones.printFileName = archivo;
                QTimer::singleShot(0, [&ofrecidas] {
                    if (auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                        ofrecidas = true;
                        dialogo->reject();
                    }
                });
            });
            EXPECT_EQ(ofrecidas, ofrece);
            EXPECT_FALSE(r.abierta);
            EXPECT_EQ(r.impreso, !ofrece);
            EXPECT_EQ(QFile::exists(archivo), !ofrece);
        }
    }
    dm.modulo_actual = QStringLiteral("CAJA");
}

}  // namespace caja_impr_test
