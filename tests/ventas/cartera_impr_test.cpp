// The prints of the customer account's documents: the debit note's (Tfimprimenotadebitocar), the credit
// note's (Tfimprimenotacreditocar), the application's (Tfimprimeplicacion) and the advance's
// (Tfimprimeanticiposcar), opened as their consultations open them (the id in the slot of Tfdmcar, the
// screen by its class name), driven by keys and read back from the PDF they write and from where each
// keyword was drawn: the foreign-currency box and its layout, the general layout, the voucher's lines
// cut or paged by the layout, the annulled stamp measured on the note's own layout, the keywords of each
// kind, the application's pages and totals, the advance's single pass, a missing layout, the demo's
// layouts drawn whole.

#include "ventas/cartera_impr_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace cartera_impr_test {

using namespace cartera_impr;
using cartera_impr::Montos;

// A note's layout: prefix and number, the customer's name, the amount, the exchange rate and the net
// at the top, the voucher's account from 1400 down.
QList<ItemFormato> nota_simple()
{
    return {{"PREFIJO", 1000, 100, 4},         {"NUMERO", 1100, 100, 6},
            {"TERC NOMBRE", 100, 200, 40},      {"MONTO", 1400, 300, 16, "N", "2"},
            {"TRM", 1400, 330, 16, "N", "2"},   {"NETO", 1400, 360, 16, "N", "2", "S"},
            {"CUENTA CONTABLE", 100, 1400, 12, "S"}};
}

// The box "Imprimir factura en moneda extranjera" is offered for any exchange rate but exactly 1 (0 and
// none included), on both notes.
TEST_F(CarteraImprTest, TheForeignCurrencyBoxIsHiddenOnlyForARateOfOne)
{
    struct Caso {
        const char *trm;
        bool visible;
    };
    const Caso casos[] = {{"1", false}, {"1.0000", false}, {"0", true}, {"3850.25", true}, {nullptr, true}};
    for (const int tipo : {41, 42})
        for (const Caso &c : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(tipo).arg(QString::fromLatin1(c.trm ? c.trm : "null")).toStdString());
            const int id = tipo == 41 ? nota_debito({}, c.trm) : nota_credito({}, c.trm);
            bool visible = !c.visible;
            bool marcada = true;
            const Impresion r = imprima_cartera(tipo, id, {}, [&](TImpresionCartera *w) {
                visible = w->CbMonedaExtranjera && w->CbMonedaExtranjera->isVisible();
                marcada = w->CbMonedaExtranjera && w->CbMonedaExtranjera->isChecked();
                EXPECT_EQ(w->ofrece_moneda(), c.visible);
            });
            EXPECT_EQ(visible, c.visible);
            EXPECT_FALSE(marcada);
            EXPECT_TRUE(r.abierta);
        }
}

// Which layout prints and in which currency: the note's own prefix in pesos; the box ticked, the layout
// "EXTR" with the amounts divided by the rate; F10 the general layout "0000", in pesos or, with the box
// ticked, in the foreign currency. The job is named "Nota débito No. " + prefix + number, the drawn
// report "Nota Débito Cliente No. ".
TEST_F(CarteraImprTest, TheBoxChoosesTheForeignLayoutAndCurrencyAndF10TheGeneralOne)
{
    const int id = nota_debito({}, "4000");
    const QString documento = QStringLiteral("TD") + numero(id);
    for (const char *prefijo : {"TD", "EXTR", "0000"}) {
        QList<ItemFormato> items = nota_simple();
        items << ItemFormato{"CONCEPTO", 100, 500, 20};
        formato(41, QString::fromLatin1(prefijo), 10, "N", 30, items);
        // Each layout says its name where the concept goes in the others.
        exec(QStringLiteral("update FORMATO_DATOS set DAFO_DATO = 'NOMBRE USUARIO' where TIDO_COD = 41 and PREF_PRE = ? and "
                            "DAFO_DATO = 'CONCEPTO'"),
             {QString::fromLatin1(prefijo)});
        exec(QStringLiteral("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, "
                            "FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA) values (41, ?, 1, 'T', 100, 600, "
                            "0, 0, ?, 'Arial', 9, 'N', 1)"),
             {QString::fromLatin1(prefijo), QStringLiteral("FORMATO ") + QString::fromLatin1(prefijo)});
    }
    struct Caso {
        QList<QKeyCombination> teclas;
        bool marcar;
        const char *formato;
        const char *monto, *neto;
    };
    // 100,000 + 19,000 - 2,500 - 2,850 - 414 - 400 = 112,836; over 4,000: 25.00, 28.21.
    const Caso casos[] = {
        {{QKeyCombination(Qt::Key_F2)}, false, "FORMATO TD", "100000", "112836"},
        {{QKeyCombination(Qt::Key_F2)}, true, "FORMATO EXTR", "25", "28.21"},
        {{QKeyCombination(Qt::Key_F10)}, false, "FORMATO 0000", "100000", "112836"},
        {{QKeyCombination(Qt::Key_F10)}, true, "FORMATO 0000", "25", "28.21"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.formato);
        const Impresion r = imprima_cartera(41, id, c.teclas, [&](TImpresionCartera *w) {
            if (c.marcar)
                marque_moneda(w);
        });
        ASSERT_TRUE(r.impreso);
        EXPECT_FALSE(r.abierta);
        const QString t = compacto(r.pdf);
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.formato))) << t.toStdString();
        EXPECT_EQ(dibujado(r, "MONTO").value(0).second, moneda(c.monto));
        EXPECT_EQ(dibujado(r, "NETO").value(0).second, moneda(c.neto));
        EXPECT_EQ(dibujado(r, "TRM").value(0).second, moneda("4000"));
        EXPECT_EQ(r.titulo, QStringLiteral("Nota débito No. ") + documento);
        EXPECT_EQ(r.trabajo.title, QStringLiteral("Nota Débito Cliente No. ") + documento);
        EXPECT_EQ(r.documento.title, QStringLiteral("Nota Débito Cliente No. ") + documento);
        EXPECT_EQ(infos(), QStringList{});
    }
}

// A missing layout is said and the screen closes without a print; the slot is empty once the screen
// opened, on every kind; an id that is no document prints nothing either.
TEST_F(CarteraImprTest, WithoutALayoutNothingPrintsAndTheScreenCloses)
{
    for (const auto &[tipo, prefijo] : {std::pair{41, "TD"}, std::pair{42, "TN"}, std::pair{43, "TA"}, std::pair{45, "TV"}})
        for (const char *tabla : {"FORMATO_DATOS", "FORMATO_LINEAS", "FORMATOS"})
            exec(QStringLiteral("delete from %1 where TIDO_COD = ? and PREF_PRE = ?").arg(QString::fromLatin1(tabla)),
                 {tipo, QString::fromLatin1(prefijo)});
    const int ids[] = {nota_debito(), nota_credito(), aplicacion(1), anticipo()};
    const int tipos[] = {41, 42, 43, 45};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(tipos[i]);
        dialogs.clear();
        const Impresion r = imprima_cartera(tipos[i], ids[i]);
        EXPECT_FALSE(r.impreso);
        EXPECT_FALSE(r.abierta);
        EXPECT_EQ(r.corridas, 0);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    }
    // F10 of a note whose general layout is missing.
    exec(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = 41 and PREF_PRE = '0000'"));
    exec(QStringLiteral("delete from FORMATO_LINEAS where TIDO_COD = 41 and PREF_PRE = '0000'"));
    exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 41 and PREF_PRE = '0000'"));
    formato(41, QStringLiteral("TD"), 10, "N", 30, nota_simple());
    dialogs.clear();
    Impresion r = imprima_cartera(41, ids[0], {QKeyCombination(Qt::Key_F10)});
    EXPECT_FALSE(r.impreso);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    dialogs.clear();
    r = imprima_cartera(41, 999999);
    EXPECT_FALSE(r.impreso);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
}

// The voucher's lines of a note start one spacing below their items: a page holds FORM_NROITEMS - 1.
// Without paging the rest are left out and no second page is made; with paging every page holds as
// many, the header drawn again on each.
TEST_F(CarteraImprTest, TheVoucherLinesOfANoteAreCutOrPagedByTheLayout)
{
    const int id = nota_credito();
    comprobante(42, id, 7);
    struct Caso {
        int nroitems;
        const char *paginas;
        QList<int> lineas;
        int hojas;
    };
    const Caso casos[] = {
        {4, "N", {1, 1, 1}, 1},
        {4, "S", {1, 1, 1, 2, 2, 2, 3}, 3},
        {10, "N", {1, 1, 1, 1, 1, 1, 1}, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.nroitems).arg(QString::fromLatin1(c.paginas)).toStdString());
        formato(42, QStringLiteral("TN"), c.nroitems, c.paginas, 30, nota_simple());
        const Impresion r = imprima_cartera(42, id);
        ASSERT_TRUE(r.impreso);
        EXPECT_EQ(paginas_de(r, "CUENTA CONTABLE"), c.lineas);
        EXPECT_EQ(r.documento.pageCount, c.hojas);
        EXPECT_EQ(paginas_de(r, "NUMERO").size(), c.hojas);
        // One spacing below the item on every page.
        for (int p = 1; p <= c.hojas; ++p)
            EXPECT_NEAR(alturas(r, "CUENTA CONTABLE", p).value(0), 1430 * unidad(), 0.01);
    }
}

// An annulled note prints the stamp on every page, down to the lowest printed item of its own prefix's
// layout, also when the general or the foreign-currency layout prints; a live note has none.
TEST_F(CarteraImprTest, TheStampOfAnAnnulledNoteIsMeasuredOnItsOwnLayout)
{
    const int anulada = nota_debito({}, "4000", true);
    const int viva = nota_debito({}, "4000");
    comprobante(41, anulada, 5);
    QList<ItemFormato> propio = nota_simple();
    propio << ItemFormato{"OBSERVACION", 100, 1700, 20};
    formato(41, QStringLiteral("TD"), 4, "S", 30, propio);
    formato(41, QStringLiteral("0000"), 4, "S", 30, nota_simple());
    formato(41, QStringLiteral("EXTR"), 4, "S", 30, nota_simple());
    const auto sellos = [](const Impresion &r) {
        QList<std::pair<int, double>> v;
        for (const print::Element &e : r.documento.elements)
            if (e.kind == print::Element::Image)
                v << std::pair{e.page, e.height};
        return v;
    };
    const double alto = 1700 * unidad() - 1;
    struct Caso {
        QKeyCombination tecla;
        bool marcar;
    };
    for (const Caso &c : {Caso{QKeyCombination(Qt::Key_F2), false}, Caso{QKeyCombination(Qt::Key_F10), false},
                          Caso{QKeyCombination(Qt::Key_F2), true}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.tecla.key())).arg(c.marcar).toStdString());
        const Impresion r = imprima_cartera(41, anulada, {c.tecla}, [&](TImpresionCartera *w) {
            EXPECT_TRUE(w->anulado());
            if (c.marcar)
                marque_moneda(w);
        });
        ASSERT_TRUE(r.impreso);
        const QList<std::pair<int, double>> s = sellos(r);
        ASSERT_EQ(s.size(), 2);
        EXPECT_EQ(s.at(0).first, 1);
        EXPECT_EQ(s.at(1).first, 2);
        for (const auto &[pagina, largo] : s)
            EXPECT_NEAR(largo, alto, 0.01);
    }
    const Impresion r = imprima_cartera(41, viva);
    ASSERT_TRUE(r.impreso);
    EXPECT_TRUE(sellos(r).isEmpty());
}

// What each note's keywords print: the customer's data and code, the collector, the amounts, the totals
// and the net in words; the debit note's due date and discount, the credit note's applied document ("
// FACTVENT" for an invoice, else "NOTADBCL") and branch; a keyword of the other note prints nothing. The
// registration keywords print nothing without an insert audit row; the bar code takes the number.
TEST_F(CarteraImprTest, EachNotePrintsItsOwnKeywords)
{
    const QList<ItemFormato> items = {
        {"TERC NIT", 100, 100, 15},          {"TERC NOMBRE", 100, 130, 40},      {"COD CLIENTE", 100, 160, 15},
        {"NOM COBRADOR", 100, 190, 40},      {"CONCEPTO", 100, 220, 40},         {"MONTO", 1400, 250, 16, "N", "2"},
        {"IVA PORC", 1000, 280, 6, "N", "2"}, {"IVA MONTO", 1400, 280, 16, "N", "2"}, {"TOTAL", 1400, 310, 16, "N", "2"},
        {"NETO", 1400, 340, 16, "N", "2"},   {"DIAS VENCE", 100, 370, 10},       {"DTO MONTO", 1400, 370, 16, "N", "2"},
        {"APLICADO A", 100, 400, 21},        {"SUCURSAL", 800, 400, 10},         {"OBSERVACION", 100, 430, 40},
        {"FECHA REGISTRO", 100, 460, 10},    {"USUARIO REGISTRO", 400, 460, 10}, {"NUMERO BARRAS", 100, 500, 8},
        {"NETO LETRAS", 100, 600, 90}};
    formato(41, QStringLiteral("TD"), 10, "N", 30, items);
    formato(42, QStringLiteral("TN"), 10, "N", 30, items);
    const int debito = nota_debito();
    const int credito = nota_credito();
    const int credito_nd = nota_credito({}, "1", 41);
    exec(QStringLiteral("delete from AUDITORIA where TIDO_COD in (41, 42) and AUDI_IDDOC in (?, ?, ?)"), {debito, credito, credito_nd});

    Impresion r = imprima_cartera(41, debito);
    ASSERT_TRUE(r.impreso);
    EXPECT_EQ(dibujado(r, "TERC NIT").value(0).second, caja_suite::kClinica);
    EXPECT_EQ(dibujado(r, "TERC NOMBRE").value(0).second, QStringLiteral("CLINICA SANTA MARIA DEL LAGO S.A."));
    EXPECT_FALSE(dibujado(r, "NOM COBRADOR").isEmpty());
    EXPECT_EQ(dibujado(r, "CONCEPTO").value(0).second, QStringLiteral("Intereses de mora"));
    EXPECT_EQ(dibujado(r, "MONTO").value(0).second, moneda("100000"));
    EXPECT_EQ(dibujado(r, "IVA PORC").value(0).second, numero2("19"));
    EXPECT_EQ(dibujado(r, "TOTAL").value(0).second, moneda("119000"));
    // The debit note's net takes the CREE withholding off.
    EXPECT_EQ(dibujado(r, "NETO").value(0).second, moneda("112836"));
    EXPECT_EQ(dibujado(r, "DIAS VENCE").value(0).second, QStringLiteral("2027/01/09"));
    EXPECT_EQ(dibujado(r, "DTO MONTO").value(0).second, moneda("1000"));
    EXPECT_TRUE(dibujado(r, "APLICADO A").isEmpty());
    EXPECT_TRUE(dibujado(r, "SUCURSAL").isEmpty());
    EXPECT_EQ(dibujado(r, "OBSERVACION").value(0).second, QStringLiteral("Observada"));
    EXPECT_TRUE(dibujado(r, "FECHA REGISTRO").isEmpty());
    EXPECT_TRUE(dibujado(r, "USUARIO REGISTRO").isEmpty());
    EXPECT_FALSE(dibujado(r, "NETO LETRAS").isEmpty());
    EXPECT_GT(r.documento.count(print::Element::Rect) + r.documento.count(print::Element::Line), 0) << "the bar code's bars";

    r = imprima_cartera(42, credito);
    ASSERT_TRUE(r.impreso);
    // The credit note's net leaves the CREE withholding in.
    EXPECT_EQ(dibujado(r, "NETO").value(0).second, moneda("113236"));
    EXPECT_EQ(dibujado(r, "APLICADO A").value(0).second, QStringLiteral("FACTVENT 000001"));
    EXPECT_EQ(dibujado(r, "SUCURSAL").value(0).second, QStringLiteral("01"));
    EXPECT_TRUE(dibujado(r, "DIAS VENCE").isEmpty());
    EXPECT_TRUE(dibujado(r, "DTO MONTO").isEmpty());
    r = imprima_cartera(42, credito_nd);
    EXPECT_EQ(dibujado(r, "APLICADO A").value(0).second, QStringLiteral("NOTADBCL 000002"));

    // With its insert audit row the registration prints (the row is stamped with the session's user).
    exec(QStringLiteral("insert into AUDITORIA (AUDI_ID, TIDO_COD, AUDI_OPER, AUDI_IDDOC, AUDI_FECHA, AUDI_HORA, AUDI_USUARIO) "
                        "values ((select coalesce(max(AUDI_ID), 0) + 1 from AUDITORIA), 41, 'I', ?, '2026-12-10', '10:11:12.345', "
                        "'ADMIN')"),
         {debito});
    r = imprima_cartera(41, debito);
    EXPECT_EQ(dibujado(r, "USUARIO REGISTRO").value(0).second, QStringLiteral("ADMIN"));
    EXPECT_FALSE(dibujado(r, "FECHA REGISTRO").isEmpty());
}

// An application of more lines than a page holds: with paging the header again on every page with its
// page number, FORM_NROITEMS lines a page from the items' own line; without paging only the first page's
// lines. The totals follow the last row of the last page: drawings and texts marked for the totals and
// items marked "DAFO_POSYVAR"; an item marked for the totals without it stays at its place.
TEST_F(CarteraImprTest, TheApplicationPagesItsLinesAndItsTotalsFollowTheLastRow)
{
    const int id = aplicacion(7);
    const QList<ItemFormato> items = {{"NUMERO", 1100, 100, 6},
                                      {"NUMERO PAGINA", 1300, 100, 3},
                                      {"TERC NOMBRE", 100, 150, 40},
                                      {"NUMDOC", 100, 400, 8, "S"},
                                      {"ABONO", 1000, 400, 16, "S", "2"},
                                      {"RETEFUENTE", 1400, 400, 16, "S", "2"},
                                      {"OBSERVACION", 100, 420, 30, "N", "", "S", "S"},
                                      {"CONCEPTO", 100, 1800, 30, "N", "", "S", "N"}};
    struct Caso {
        const char *paginas;
        QList<int> filas;
        QList<int> numero_pagina;
        int hojas;
    };
    const Caso casos[] = {
        {"S", {1, 1, 1, 2, 2, 2, 3}, {1, 2, 3}, 3},
        {"N", {1, 1, 1}, {1}, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.paginas);
        formato(43, QStringLiteral("TA"), 3, c.paginas, 30, items);
        exec(QStringLiteral("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, "
                            "FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA) values (43, 'TA', 1, 'T', 800, "
                            "420, 0, 0, 'FIN DEL DOCUMENTO', 'Arial', 9, 'S', 1)"));
        const Impresion r = imprima_cartera(43, id);
        ASSERT_TRUE(r.impreso);
        EXPECT_EQ(paginas_de(r, "NUMDOC"), c.filas);
        EXPECT_EQ(r.documento.pageCount, c.hojas);
        QStringList numeros;
        for (const auto &[pagina, texto] : dibujado(r, "NUMERO PAGINA")) {
            EXPECT_EQ(texto, QString::number(pagina));
            numeros << texto;
        }
        EXPECT_EQ(numeros.size(), c.numero_pagina.size());
        EXPECT_EQ(paginas_de(r, "TERC NOMBRE").size(), c.hojas);
        // The rows from their items' own line on every page.
        EXPECT_NEAR(alturas(r, "NUMDOC", 1).value(0), 400 * unidad(), 0.01);
        const int ultima = r.documento.pageCount;
        const int en_ultima = alturas(r, "NUMDOC", ultima).size();
        EXPECT_EQ(paginas_de(r, "OBSERVACION"), QList<int>{ultima});
        EXPECT_NEAR(alturas(r, "OBSERVACION", ultima).value(0), (420 + 30 * en_ultima) * unidad(), 0.01);
        EXPECT_NEAR(alturas(r, "CONCEPTO", ultima).value(0), 1800 * unidad(), 0.01);
        const auto fin = r.documento.findText(QStringLiteral("FIN DEL DOCUMENTO"));
        ASSERT_TRUE(fin);
        EXPECT_EQ(fin->page, ultima);
        EXPECT_NEAR(fin->y, (420 + 30 * en_ultima) * unidad(), 0.01);
        EXPECT_EQ(dibujado(r, "ABONO").value(0).second, moneda("10"));
        EXPECT_EQ(dibujado(r, "RETEFUENTE").value(0).second, moneda("1"));
        EXPECT_EQ(r.titulo, QStringLiteral("Aplicación de créditos No. TA") + numero(id));
        EXPECT_EQ(r.trabajo.title, QStringLiteral("Aplicación No. TA") + numero(id));
    }
    // A layout of the application offers no general layout: F10 prints nothing and the screen stays.
    const Impresion r = imprima_cartera(43, id, {QKeyCombination(Qt::Key_F10)});
    EXPECT_EQ(r.corridas, 0);
    EXPECT_TRUE(r.abierta);
}

// An annulled application's stamp is drawn on every page its header pass begins; the application's
// annulled lines are left out of its print.
TEST_F(CarteraImprTest, AnAnnulledApplicationCarriesTheStampOnEveryPage)
{
    const int id = aplicacion(5, true);
    exec(QStringLiteral("update APLICACION_CLIENTE_DETALLE set ACDE_ANULADO = 'S' where APCL_ID = ? and ACDE_ITEM = 5"), {id});
    formato(43, QStringLiteral("TA"), 2, "S", 30, {{"NUMERO", 1100, 100, 6}, {"NUMDOC", 100, 400, 8, "S"}});
    const Impresion r = imprima_cartera(43, id);
    ASSERT_TRUE(r.impreso);
    EXPECT_EQ(paginas_de(r, "NUMDOC"), (QList<int>{1, 1, 2, 2}));
    EXPECT_EQ(r.documento.count(print::Element::Image, 1), 1);
    EXPECT_EQ(r.documento.count(print::Element::Image, 2), 1);
}

// The advance prints in one pass on one page: every item and text, those marked for the totals too, at
// their own places; no row offset; the layout's printer and paper are not applied (the run keeps the
// printer's sheet). Its amounts and the engine's keywords print; Esc and F4 leave without printing.
TEST_F(CarteraImprTest, TheAdvancePrintsEverythingInOnePassOnThePrintersPaper)
{
    Montos m;
    m.monto = "1000000";
    m.iva = "190000";
    m.rtfte = "25000";
    m.rtiva = "15000";
    m.rtica = "4140";
    const int id = anticipo(m);
    formato(45, QStringLiteral("TV"), 1, "S", 30,
            {{"NUMERO", 1100, 100, 6},
             {"NIT", 100, 130, 15},
             {"MONTO", 1400, 300, 16, "N", "2", "S"},
             {"IVA MONTO", 1400, 330, 16, "N", "2", "S", "S"},
             {"RETEFUENTE MONTO", 1400, 360, 16, "N", "2"},
             {"RETEIVA MONTO", 1400, 390, 16, "N", "2"},
             {"RETEICA MONTO", 1400, 420, 16, "N", "2"},
             {"COD COBRADOR", 100, 450, 6},
             {"NOM COBRADOR", 300, 450, 30},
             {"TOTAL", 1400, 480, 16, "N", "2"}});
    exec(QStringLiteral("update FORMATOS set FORM_PAPELAN = 5, FORM_PAPELAL = 5, FORM_IMPRE = 'CAJA' where TIDO_COD = 45 and PREF_PRE = 'TV'"));
    exec(QStringLiteral("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, "
                        "FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA) values (45, 'TV', 1, 'T', 100, 600, 0, 0, "
                        "'TOTALES', 'Arial', 9, 'S', 1)"));
    const Impresion r = imprima_cartera(45, id);
    ASSERT_TRUE(r.impreso);
    EXPECT_EQ(r.documento.pageCount, 1);
    EXPECT_EQ(dibujado(r, "MONTO").value(0).second, moneda("1000000"));
    EXPECT_NEAR(alturas(r, "IVA MONTO", 1).value(0), 330 * unidad(), 0.01);
    EXPECT_EQ(dibujado(r, "IVA MONTO").value(0).second, moneda("190000"));
    EXPECT_EQ(dibujado(r, "RETEFUENTE MONTO").value(0).second, moneda("25000"));
    EXPECT_EQ(dibujado(r, "RETEIVA MONTO").value(0).second, moneda("15000"));
    EXPECT_EQ(dibujado(r, "RETEICA MONTO").value(0).second, moneda("4140"));
    EXPECT_EQ(dibujado(r, "NIT").value(0).second, caja_suite::kClinica);
    EXPECT_EQ(dibujado(r, "COD COBRADOR").value(0).second, QStringLiteral("1"));
    // An advance has no total of its own.
    EXPECT_TRUE(dibujado(r, "TOTAL").isEmpty());
    EXPECT_TRUE(r.documento.findText(QStringLiteral("TOTALES")));
    EXPECT_GT(r.documento.pageSize.width, 5.5);
    EXPECT_TRUE(r.trabajo.printerName.isEmpty() || r.trabajo.printerName != QStringLiteral("CAJA"));
    EXPECT_EQ(r.titulo, QStringLiteral("Anticipo Cliente No. TV") + numero(id));

    for (const Qt::Key tecla : {Qt::Key_Escape, Qt::Key_F4}) {
        const Impresion s = imprima_cartera(45, id, {QKeyCombination(tecla)});
        EXPECT_FALSE(s.abierta);
        EXPECT_EQ(s.corridas, 0);
    }
}

// The screens as their users see them: caption, text and buttons of each kind; the e-mail button on the
// notes and the application only; the currency box on the notes only.
TEST_F(CarteraImprTest, EachScreenShowsItsCaptionTextAndButtons)
{
    struct Caso {
        int tipo;
        int id;
        const char *caption, *texto;
        bool correo, moneda;
    };
    const Caso casos[] = {
        {41, nota_debito({}, "2"), "Imprimir Nota débito", "la nota", true, true},
        {42, nota_credito({}, "2"), "Imprimir Nota crédito", "la nota", true, true},
        {43, aplicacion(1), "Imprimir Aplicación", "la aplicación", true, false},
        {45, anticipo(), "Imprimir Anticipo Proveedor", "el anticipo", false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        imprima_cartera(c.tipo, c.id, {}, [&](TImpresionCartera *w) {
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(w->LbTexto->text(), QStringLiteral("Prepare la impresora y presione Imprimir para generar ") + QString::fromUtf8(c.texto));
            EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2:Imprimir"));
            EXPECT_EQ(w->BtSalir->text(), QStringLiteral("Esc:Salir"));
            EXPECT_EQ(w->BtEmail != nullptr, c.correo);
            if (w->BtEmail)
                EXPECT_EQ(w->BtEmail->text(), QStringLiteral("F12:Email"));
            EXPECT_EQ(w->CbMonedaExtranjera != nullptr && w->CbMonedaExtranjera->isVisible(), c.moneda);
            if (w->CbMonedaExtranjera)
                EXPECT_EQ(w->CbMonedaExtranjera->text(), QStringLiteral("Imprimir factura en moneda extranjera"));
        });
    }
}

}  // namespace cartera_impr_test
