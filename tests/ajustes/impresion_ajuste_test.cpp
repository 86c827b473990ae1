// The adjustment print: IMPR_AJUSTE's rows (book stock, count and difference of each line, their cost and
// value: at the average for a count, as the ledger moved it for an adjustment in effect), the print
// screen opened as its openers open it (id in the adjustment's slot), what it draws on the user's layout
// (every keyword, "ITEM" against "ITEM ", the observations on one line, the posting lines without names,
// "TOTAL AJUSTE" over every line also when only the first page prints, the annulled stamp, titles), the
// keys (F10 does nothing) and the demo's layout.

#include "ajustes/impresion_ajuste_fixture.h"

#include "shell/dm.h"
#include "stock/ajuste.h"

#include "platform/db/numberformat.h"
#include "platform/print/canvas.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace impresion_ajuste {

namespace {

// The three lines most tests print, counted on 2026-12-10 in warehouse 01: 2 PACA (12 units each) of
// 100101 against a book stock of 20 (difference +4), 3 units of 100102 typed by bar code with a
// description of their own against 5 (difference -2), and the lot item 200401 counted at its book
// stock 7 in warehouse 02, lot L-3 (difference 0).
QList<Linea> tres_lineas()
{
    return {
        {"100101", "20", "2", "PACA", "12"},
        {"100102", "5", "3", "UND", "1", nullptr, "7707010000145", "DETERGENTE A GRANEL"},
        {"200401", "7", "7", "UND", "1", "L-3", nullptr, nullptr, "02"},
    };
}

}  // namespace

class ImpresionAjuste : public ImpresionAjusteTest {
protected:
    QString nombre_bodega(const char *codigo)
    {
        return dm.Velquor.selectValue(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = ?"), {QString::fromLatin1(codigo)})
            .toString();
    }
    QList<db::Row> filas(int id) { return dm.Velquor.select(QStringLiteral("select * from IMPR_AJUSTE(?)"), {id}); }
};

// The rows of a count: the header on every row, each line's difference in base units, the average at the
// document's date as its cost and the value of the difference at it; the codes and descriptions as
// typed, the item's own when the line has none; a line without a warehouse is the header's.
TEST_F(ImpresionAjuste, ThePrintProcedureAnswersEveryLineOfACountAtTheAverage)
{
    Cabecera c;
    c.stand = QStringLiteral("P1-E01-N1");
    c.pasada = 0;
    c.obs = QStringLiteral("Conteo de la mañana");
    QList<Linea> lineas = tres_lineas();
    lineas << Linea{"100104", "0", "1", "UND", "1", nullptr, nullptr, nullptr, nullptr};
    ajuste(101, c, lineas);
    const QList<db::Row> r = filas(101);
    ASSERT_EQ(r.size(), 4);
    const struct {
        int item;
        const char *articulo, *codbar, *unidad, *boditem, *lote;
        const char *exant, *exnue, *cant;
    } casos[] = {
        {1, "100101", "100101", "PACA", "01", nullptr, "20", "2", "4"},
        {2, "100102", "7707010000145", "UND", "01", nullptr, "5", "3", "-2"},
        {3, "200401", "200401", "UND", "02", "L-3", "7", "7", "0"},
        {4, "100104", "100104", "UND", "01", nullptr, "0", "1", "1"},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const db::Row &f = r.at(i);
        EXPECT_EQ(f.text(QStringLiteral("PREF")), QStringLiteral("AJT"));
        EXPECT_EQ(f.text(QStringLiteral("NUMERO")), QStringLiteral("000101"));
        EXPECT_EQ(f.value(QStringLiteral("FECHA")).toDate(), QDate(2026, 12, 10));
        EXPECT_EQ(f.text(QStringLiteral("CONCEPTO")), QStringLiteral("CONTEO DE LA SALA"));
        EXPECT_EQ(f.text(QStringLiteral("CODBODEGA")), QStringLiteral("01"));
        EXPECT_EQ(f.text(QStringLiteral("NOMBODEGA")), nombre_bodega("01"));
        EXPECT_EQ(f.text(QStringLiteral("AJUSTAR")), QStringLiteral("S"));
        EXPECT_EQ(f.text(QStringLiteral("STAND")), QStringLiteral("P1-E01-N1"));
        EXPECT_EQ(f.text(QStringLiteral("OBS")), QStringLiteral("Conteo de la mañana"));
        EXPECT_EQ(f.value(QStringLiteral("ITEM")).toInt(), casos[i].item);
        EXPECT_EQ(f.text(QStringLiteral("ARTICULO")), QString::fromLatin1(casos[i].articulo));
        EXPECT_EQ(f.text(QStringLiteral("CODBAR")), QString::fromLatin1(casos[i].codbar));
        EXPECT_EQ(f.text(QStringLiteral("UNIDAD")), QString::fromLatin1(casos[i].unidad));
        EXPECT_EQ(f.text(QStringLiteral("BODITEM")), QString::fromLatin1(casos[i].boditem));
        EXPECT_EQ(f.text(QStringLiteral("LOTE")), casos[i].lote ? QString::fromLatin1(casos[i].lote) : QString());
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("EXANT"))), dec(casos[i].exant));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("EXNUE"))), dec(casos[i].exnue));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("CANT"))), dec(casos[i].cant));
        // A count moved nothing: its lines are valued at the item's average at the document's date.
        const db::Decimal costo = promedio(casos[i].articulo).roundTo(2);
        EXPECT_GT(costo, db::Decimal(0));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("COSTO"))), costo);
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("TOTAL"))), (dec(casos[i].cant) * costo).roundTo(2));
    }
    // The descriptions: the line's own, else the item's.
    EXPECT_EQ(r.at(1).text(QStringLiteral("ARTIDES")), QStringLiteral("DETERGENTE A GRANEL"));
    EXPECT_EQ(r.at(0).text(QStringLiteral("ARTIDES")), QStringLiteral("DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR"));
    // Nothing is written by the print.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and MVAR_IDREF = 101")), 0);

    // An adjustment without lines: one row with its own columns; an id that is no adjustment: none.
    ajuste(102, Cabecera{}, {});
    const QList<db::Row> vacia = filas(102);
    ASSERT_EQ(vacia.size(), 1);
    EXPECT_EQ(vacia.at(0).text(QStringLiteral("NUMERO")), QStringLiteral("000102"));
    EXPECT_TRUE(vacia.at(0).value(QStringLiteral("ITEM")).isNull());
    EXPECT_TRUE(vacia.at(0).value(QStringLiteral("TOTAL")).isNull());
    EXPECT_TRUE(filas(999).isEmpty());
}

TEST_F(ImpresionAjuste, TheScreenTakesTheIdFromTheAdjustmentsSlot)
{
    Cabecera c;
    ajuste(110, c, tres_lineas());
    comprobante(110);
    ajustes::definicion().ranura() = QStringLiteral("110");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprajuste")));
    auto *p = qobject_cast<Tfimprajuste *>(w.get());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(fdmInv->id_ajuste.isEmpty());
    EXPECT_EQ(p->id_documento, QStringLiteral("110"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Imprimir ajuste de saldos"));
    EXPECT_EQ(p->LbTexto->text(), QStringLiteral("Prepare la impresora y presione Imprimir para generar el ajuste de saldos"));
    EXPECT_EQ(p->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_EQ(p->BtSalir->text(), QStringLiteral("ESC: Salir"));
    EXPECT_EQ(p->size(), QSize(374, 140));
    EXPECT_FALSE(p->ofrece_general);
    for (QPushButton *b : p->findChildren<QPushButton *>())
        EXPECT_FALSE(b->isVisibleTo(p) && b->text().contains(QStringLiteral("F10"))) << b->text().toStdString();
    // Two blanks before "No.".
    EXPECT_EQ(p->impresor->titulo, QStringLiteral("Ajuste de Saldo  No. AJT000110"));
    EXPECT_FALSE(p->impresor->impresora_instalada);
    EXPECT_TRUE(p->impresor->imprime_postings);
    EXPECT_EQ(p->impresor->filas_contables().size(), 2);
    EXPECT_FALSE(p->anulado());
    EXPECT_EQ(p->impresor->filas().size(), 3);
    const db::Decimal esperado = (dec("4") * promedio("100101").roundTo(2)).roundTo(2) +
                                 (dec("-2") * promedio("100102").roundTo(2)).roundTo(2);
    EXPECT_EQ(p->SumTotal(), esperado);

    // Annulled: the flag is read.
    anule(110);
    ajustes::definicion().ranura() = QStringLiteral("110");
    std::unique_ptr<QWidget> anulada(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprajuste")));
    EXPECT_TRUE(qobject_cast<Tfimprajuste *>(anulada.get())->anulado());
    EXPECT_TRUE(fdmInv->id_ajuste.isEmpty());

    // Nothing in the slot, or not a number: an empty screen that finds no layout to print on.
    for (const QString &id : {QString(), QStringLiteral("110 or 1=1")}) {
        SCOPED_TRACE(id.toStdString());
        dialogs.clear();
        fdmInv->id_ajuste = id;
        std::unique_ptr<QWidget> vacia(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprajuste")));
        auto *v = qobject_cast<Tfimprajuste *>(vacia.get());
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(fdmInv->id_ajuste.isEmpty());
        EXPECT_TRUE(v->impresor->filas().isEmpty());
        EXPECT_FALSE(v->impresor->imprima());
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
        EXPECT_TRUE(errors().isEmpty());
    }
}

// Every keyword of the adjustment on one layout: what each prints for the first line and the header;
// "ITEM " (with a blank), the taxes' and the other documents' keywords print nothing here; the posting
// lines print their accounts and amounts but no names.
TEST_F(ImpresionAjuste, EveryKeywordOfTheAdjustment)
{
    struct Regional {
        QLocale antes;
        Regional() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
        ~Regional() { QLocale::setDefault(antes); }
    } regional;
    Cabecera c;
    c.stand = QStringLiteral("P1-E01-N1");
    c.obs = QStringLiteral("Primera línea\r\nsegunda línea");
    ajuste(150, c, tres_lineas());
    comprobante(150);
    const QString p = QStringLiteral("AJT");
    // Rows 5 units apart: the later lines never fall on the next keyword's place.
    formato(14, p, 10, QStringLiteral("S"), 5);
    const db::Decimal costo1 = promedio("100101").roundTo(2);
    const db::Decimal total1 = (dec("4") * costo1).roundTo(2);
    const db::Decimal suma = total1 + (dec("-2") * promedio("100102").roundTo(2)).roundTo(2);
    const struct {
        const char *clave;
        const char *repite;   // "S": a line item
        QString esperado;     // empty: prints nothing
        const char *formato = "";
    } casos[] = {
        {"PREFIJO", "N", QStringLiteral("AJT")},
        {"NUMERO", "N", QStringLiteral("000150")},
        {"FECHA", "N", QStringLiteral("2026/12/10")},
        {"FECHA LETRAS", "N", QLocale().toString(QDate(2026, 12, 10), QStringLiteral("dddd, MMMM d, yyyy"))},
        {"CONCEPTO", "N", QStringLiteral("CONTEO DE LA SALA")},
        {"CODIGO BODEGA", "N", QStringLiteral("01")},
        {"BODEGA", "N", nombre_bodega("01")},
        {"AJUSTAR", "N", QStringLiteral("S")},
        {"STAND", "N", QStringLiteral("P1-E01-N1")},
        {"TOTAL AJUSTE", "N", num(suma, 2, true), "2"},
        // One line: the break becomes a blank.
        {"OBSERVACIONES", "N", QStringLiteral("Primera línea segunda línea")},
        {"CODIGO USUARIO", "N", dm.usuario_actual},
        {"NUMERO PAGINA", "N", QStringLiteral("1")},
        {"IVA TOTAL", "N", QString()},
        {"TOTAL MAS IVA", "N", QString()},
        {"TOTAL DOCUMENTO", "N", QString()},
        {"ITEM", "S", QStringLiteral("1")},
        {"ITEM ", "S", QString()},
        {"ARTICULO", "S", QStringLiteral("100101")},
        {"EXANT", "S", num(dec("20")), "2"},
        {"EXNUE", "S", num(dec("2")), "2"},
        {"CANTIDAD", "S", num(dec("4")), "2"},
        {"UNIDAD", "S", QStringLiteral("PACA")},
        {"LOTE", "S", QString()},
        {"CODIGO ARTICULO", "S", QStringLiteral("100101")},
        {"DESCRIPCION", "S", QStringLiteral("DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR")},
        // The item's bar code of the line's unit.
        {"ARTICULO BARRAS", "S", QStringLiteral("7707010000121")},
        {"COSTO", "S", num(costo1, 2, true), "2"},
        {"TOTAL", "S", num(total1, 2, true), "2"},
        {"ITEM BODEGA", "S", QStringLiteral("01")},
        {"COD_ARTICULO", "S", QString()},
        {"BODEGA ITEM", "S", QString()},
    };
    int y = 100;
    for (const auto &k : casos) {
        Item i{QString::fromLatin1(k.clave), 300, y, 60, QString::fromLatin1(k.repite)};
        i.formato = QString::fromLatin1(k.formato);
        item(14, p, i);
        y += 40;
    }
    // The posting lines, below everything else.
    item(14, p, Item{QStringLiteral("CUENTA CONTABLE"), 100, 1700, 10, QStringLiteral("S")});
    item(14, p, Item{QStringLiteral("NOMBRE CUENTA CONTABLE"), 300, 1700, 30, QStringLiteral("S")});
    item(14, p, Item{QStringLiteral("NOMBRE TERCERO CONTABLE"), 700, 1700, 30, QStringLiteral("S")});
    item(14, p, Item{QStringLiteral("DEBITO CONTABLE"), 1200, 1700, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("2")});
    const Impresion r = imprima(150);
    ASSERT_TRUE(r.impreso) << errors().join(u'|').toStdString();
    y = 100;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.clave);
        EXPECT_EQ(texto_en(r.doc, 300, y), k.esperado);
        y += 40;
    }
    // The voucher's lines, one row pitch below their items, without names.
    EXPECT_EQ(texto_en(r.doc, 100, 1705), QStringLiteral("143505"));
    EXPECT_EQ(texto_en(r.doc, 100, 1710), QStringLiteral("531520"));
    EXPECT_EQ(texto_en(r.doc, 1200, 1705), num(dec("700")));
    EXPECT_EQ(texto_en(r.doc, 300, 1705), QString());
    EXPECT_EQ(texto_en(r.doc, 700, 1705), QString());
    // The other lines under their first: the second's and third's numbers.
    EXPECT_EQ(texto_en(r.doc, 300, 100 + 16 * 40 + 5), QStringLiteral("2"));
    EXPECT_EQ(texto_en(r.doc, 300, 100 + 16 * 40 + 10), QStringLiteral("3"));
    EXPECT_TRUE(errors().isEmpty());
}

// A count whose lines run over FORM_NROITEMS: with FORM_PAGINAS "N" only the first page of lines prints,
// then the posting lines and "TOTAL AJUSTE", the sum of every line; with "S" the rest goes on a second
// page. Annulled: the stamp on every page. The PDF read back carries the title.
TEST_F(ImpresionAjuste, FirstPageOnlyTheTotalOfAllLinesAndTheStamp)
{
    conteo_de(140, 14);
    const QString p = QStringLiteral("AJT");
    const db::Decimal costo = promedio("200401").roundTo(2);
    // 1 + ... + 14 = 105 units over a book stock of 0.
    const db::Decimal suma = [&] {
        db::Decimal s(0);
        for (int i = 1; i <= 14; ++i)
            s = s + (db::Decimal(i) * costo).roundTo(2);
        return s;
    }();
    for (const char *paginas : {"N", "S"}) {
        SCOPED_TRACE(paginas);
        dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = 14 and PREF_PRE = ?"), {p});
        formato(14, p, 10, QString::fromLatin1(paginas), 40);
        item(14, p, Item{QStringLiteral("ITEM"), 100, 400, 5, QStringLiteral("S")});
        item(14, p, Item{QStringLiteral("ARTICULO"), 200, 400, 15, QStringLiteral("S")});
        item(14, p, Item{QStringLiteral("NUMERO"), 200, 100, 6});
        item(14, p, Item{QStringLiteral("TOTAL AJUSTE"), 1400, 1800, 0, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("2")});
        const Impresion r = imprima(140);
        ASSERT_TRUE(r.impreso) << errors().join(u'|').toStdString();
        const bool todas = paginas[0] == 'S';
        ASSERT_EQ(r.doc.pageCount, todas ? 2 : 1);
        EXPECT_EQ(r.doc.texts(1).count(QStringLiteral("200401")), 10);
        EXPECT_EQ(texto_en(r.doc, 100, 400 + 9 * 40), QStringLiteral("10"));
        if (todas) {
            EXPECT_EQ(r.doc.texts(2).count(QStringLiteral("200401")), 4);
            EXPECT_EQ(texto_en(r.doc, 100, 400 + 3 * 40, 2), QStringLiteral("14"));
        }
        // The total of every line, printed where the lines end.
        EXPECT_EQ(texto_en(r.doc, 1400, 1800, todas ? 2 : 1), num(suma));
        EXPECT_EQ(r.pdf, QDir(loc.installFolder()).filePath(QStringLiteral("Ajuste AJT000140.PDF")));
        EXPECT_TRUE(r.texto.contains(num(suma))) << r.texto.toStdString();
        EXPECT_EQ(r.doc.count(print::Element::Image, 1), 0);
    }

    // Annulled: the stamp first of all on every page, down to the lowest printed item.
    anule(140);
    const Impresion r = imprima(140);
    ASSERT_TRUE(r.impreso);
    ASSERT_EQ(r.doc.pageCount, 2);
    for (int pag = 1; pag <= 2; ++pag) {
        SCOPED_TRACE(pag);
        ASSERT_EQ(r.doc.count(print::Element::Image, pag), 1);
        const print::Element sello = r.doc.onPage(pag).constFirst();
        EXPECT_EQ(sello.kind, print::Element::Image);
        EXPECT_NEAR(sello.y + sello.height, 1800 * kEy, kEps);
        EXPECT_TRUE(r.doc.findText(QStringLiteral("000140"), pag));
    }
    EXPECT_EQ(r.doc.title, QStringLiteral("Ajuste de Saldo  No. AJT000140"));
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// F2 and Enter print on the prefix's layout; F10 neither prints nor closes the screen, and the general
// layout never stands in for the prefix's; Esc closes without printing.
TEST_F(ImpresionAjuste, F10DoesNothingAndOnlyThePrefixsLayoutPrints)
{
    conteo_de(160, 2);
    Impresion r = imprima(160, Qt::Key_Escape);
    EXPECT_FALSE(r.impreso);
    EXPECT_TRUE(r.pdf.isEmpty());

    const auto f10 = [&] {
        dialogs.clear();
        fdmInv->id_ajuste = QStringLiteral("160");
        QPointer<Tfimprajuste> w = qobject_cast<Tfimprajuste *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprajuste")));
        ASSERT_TRUE(w);
        w->impresor->salida_pdf = true;
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QApplication::processEvents();
        EXPECT_TRUE(w->isVisible()) << "F10 closed the screen";
        EXPECT_FALSE(w->impreso());
        EXPECT_TRUE(w->impresor->archivo_salida().isEmpty());
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_FALSE(w->isVisible());
        delete w;
    };

    // Only the demo's general layout "0000": the count of prefix AJT finds none.
    ASSERT_GT(cuenta(QStringLiteral("select count(*) from FORMATOS where TIDO_COD = 14 and PREF_PRE = '0000'")), 0);
    for (Qt::Key tecla : {Qt::Key_F2, Qt::Key_Return}) {
        dialogs.clear();
        r = imprima(160, tecla);
        EXPECT_FALSE(r.impreso);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    }
    f10();

    formato(14, QStringLiteral("AJT"), 10, QStringLiteral("S"), 40);
    elemento(14, QStringLiteral("AJT"), QStringLiteral("T"), 100, 40, 0, 0, QStringLiteral("ENCABEZADO AJUSTE"));
    item(14, QStringLiteral("AJT"), Item{QStringLiteral("NUMERO"), 200, 100, 6});
    for (Qt::Key tecla : {Qt::Key_F2, Qt::Key_Return}) {
        dialogs.clear();
        r = imprima(160, tecla);
        EXPECT_TRUE(r.impreso);
        EXPECT_TRUE(r.doc.findText(QStringLiteral("ENCABEZADO AJUSTE")));
        EXPECT_FALSE(r.doc.findText(QStringLiteral("AJUSTE DE INVENTARIO")));
        EXPECT_TRUE(r.texto.contains(QStringLiteral("000160")));
    }
    f10();
}

// The demo's adjustments print: every printed item of the demo's general layout of type 14 is a keyword
// of the adjustment print, and a count of prefix "0000" prints on it.
TEST_F(ImpresionAjuste, TheDemosAdjustmentsPrintOnTheDemosGeneralLayout)
{
    Cabecera c;
    c.pref = QStringLiteral("0000");
    c.numero = QStringLiteral("000170");
    c.stand = QStringLiteral("P1-E01-N1");
    c.obs = QStringLiteral("Revisado por la supervisora");
    ajuste(170, c, tres_lineas());
    fdmInv->id_ajuste = QStringLiteral("170");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprajuste")));
    auto *p = qobject_cast<Tfimprajuste *>(w.get());
    ASSERT_NE(p, nullptr);
    const QList<db::Row> datos = dm.Velquor.select(QStringLiteral("select DAFO_DATO, DAFO_REPITE from FORMATO_DATOS "
                                                                  "where TIDO_COD = 14 and PREF_PRE = '0000' and DAFO_IMPRIME = 'S'"));
    ASSERT_GT(datos.size(), 10);
    for (const db::Row &d : datos) {
        const QString dato = d.text(0);
        const bool fila = d.text(1) == u"S";
        EXPECT_TRUE(p->impresor->palabra(dato, fila ? Bloque::Fila : Bloque::Pagina) ||
                    (fila && p->impresor->palabra(dato, Bloque::Contable)))
            << dato.toStdString();
    }
    w.reset();

    dialogs.clear();
    const Impresion r = imprima(170, Qt::Key_F2);
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    for (const QString &t : {QStringLiteral("AJUSTE DE INVENTARIO"), QStringLiteral("000170"), QStringLiteral("CONTEO DE LA SALA"),
                             nombre_bodega("01"), QStringLiteral("P1-E01-N1"), QStringLiteral("100101"), QStringLiteral("L-3"),
                             QStringLiteral("7707010000145"), QStringLiteral("Revisado por la supervisora")})
        EXPECT_TRUE(r.doc.findText(t)) << t.toStdString() << "\n" << r.doc.texts().join(u'|').toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("AJUSTE DE INVENTARIO"))) << r.texto.toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

}  // namespace impresion_ajuste

namespace impresion_ajuste {

// An adjustment in effect prints what it moved: the book stock the database read when it took effect,
// the difference, the unit cost of its ledger row and the row's value, so the print, the ledger and
// the voucher say the same; "AJUSTAR" is "N". Annulled, it still prints what it had moved.
TEST_F(ImpresionAjuste, AnAdjustmentInEffectPrintsWhatTheLedgerMoved)
{
    Cabecera c;
    c.noajustar = QStringLiteral("N");
    // Counts that differ from the book stock whatever it is (the database reads it when confirmed).
    ajuste(180, c, {{"100101", "0", "9999"}, {"100102", "0", "0"}});
    const QList<db::Row> r = dm.Velquor.select(QStringLiteral("select * from IMPR_AJUSTE(?)"), {180});
    ASSERT_EQ(r.size(), 2);
    for (const db::Row &f : r) {
        SCOPED_TRACE(f.text(QStringLiteral("ARTICULO")).toStdString());
        EXPECT_EQ(f.text(QStringLiteral("AJUSTAR")), QStringLiteral("N"));
        const db::Row libro = dm.Velquor.selectOne(
            QStringLiteral("select sum(MVAR_CANT), sum(MVAR_VALOR) from MOVIMIENTO_ARTICULO "
                           "where MVAR_TIPODOC = 14 and MVAR_IDREF = 180 and MVAR_ITEM = ?"),
            {f.value(QStringLiteral("ITEM"))});
        const db::Row linea = dm.Velquor.selectOne(
            QStringLiteral("select AJUS_EXANT, AJDE_COSTO from AJUSTES_DETALLE where AJUS_ID = 180 and AJUS_ITEM = ?"),
            {f.value(QStringLiteral("ITEM"))});
        // The difference is the ledger's quantity, the stock before what the database kept.
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("EXANT"))), db::toDecimalOrZero(linea.value(0)));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("CANT"))), db::toDecimalOrZero(libro.value(0)));
        EXPECT_NE(db::toDecimalOrZero(f.value(QStringLiteral("CANT"))), db::Decimal(0));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("COSTO"))), db::toDecimalOrZero(linea.value(1)).roundTo(2));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("TOTAL"))), db::toDecimalOrZero(libro.value(1)).roundTo(2));
    }
    // Annulled: the ledger rows stay (marked), the print still says what it moved, under the stamp.
    const QList<db::Row> antes = dm.Velquor.select(QStringLiteral("select ITEM, CANT, COSTO, TOTAL from IMPR_AJUSTE(?)"), {180});
    anule(180);
    const QList<db::Row> despues = dm.Velquor.select(QStringLiteral("select ITEM, CANT, COSTO, TOTAL from IMPR_AJUSTE(?)"), {180});
    ASSERT_EQ(despues.size(), antes.size());
    for (qsizetype i = 0; i < antes.size(); ++i)
        EXPECT_EQ(despues.at(i).values(), antes.at(i).values());
}

}  // namespace impresion_ajuste

namespace impresion_ajuste {

// The demo's layout gives every column room for its widest real figure: an adjustment in effect whose
// lines move 3 units at 7,680.16 (-23,040.48), a whole stock of 123,456.78 units at that cost
// (-948,167,823.48) and 2 units up, printed with F2 into its PDF file: no text of a line reaches the next
// one, no figure is cut, and pdftotext reads each figure as a word of its own.
TEST_F(ImpresionAjuste, TheDemosLayoutGivesEveryFigureItsRoom)
{
    const auto owner = [this](const QString &sql, const QVariantList &p = {}) { loc.exec(loc.companyPath(), sql, p); };
    owner(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZP', 'ANCHOS DE IMPRESION')"));
    owner(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZP', '001', 'ANCHOS')"));
    struct Existencia {
        const char *articulo, *descripcion, *cantidad, *costo;
    };
    const Existencia existencias[] = {{"ZP0000000000001", "TORNILLO HEXAGONAL GALVANIZADO 3/8 X 2", "23", "7680.16"},
                                      {"ZP0000000000002", "ARANDELA PLANA", "123456.78", "7680.16"},
                                      {"ZP0000000000003", "TUERCA", "5", "1.5"}};
    int id = 9700;
    for (const Existencia &e : existencias) {
        owner(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                             "ARTI_EXIST, TAIV_COD) values (?, ?, 'ANCHO', 'UND', 'ZP', '001', 'A', 'B', 0)"),
              {QString::fromLatin1(e.articulo), QString::fromLatin1(e.descripcion)});
        owner(QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, ?, 1, ?, '01', null, null, null, '2026-12-01', ?, ?, null, null)"),
              {++id, QString::fromLatin1(e.articulo), decimal(e.cantidad), decimal(e.costo)});
    }
    Cabecera c;
    c.pref = QStringLiteral("0000");
    c.numero = QStringLiteral("000010");
    c.noajustar = QStringLiteral("N");
    ajuste(190, c, {{"ZP0000000000001", "0", "20"}, {"ZP0000000000002", "0", "0"}, {"ZP0000000000003", "0", "7"}});

    const Impresion r = imprima(190, Qt::Key_F2);
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    struct Fila {
        const char *articulo;
        QStringList cifras;   // stock before, count, difference, cost, total
    };
    const Fila filas_esperadas[] = {
        {"ZP0000000000001", {num(dec("23")), num(dec("20")), num(dec("-3")), num(dec("7680.16"), 2, true), num(dec("-23040.48"), 2, true)}},
        {"ZP0000000000002",
         {num(dec("123456.78")), num(dec("0")), num(dec("-123456.78")), num(dec("7680.16"), 2, true), num(dec("-948167823.48"), 2, true)}},
        {"ZP0000000000003", {num(dec("5")), num(dec("7")), num(dec("2")), num(dec("1.5"), 2, true), num(dec("3"), 2, true)}},
    };
    // The texts drawn on the line of `texto`, left to right; none reaches the next.
    const auto linea_de = [&r](const QString &texto) {
        QList<print::Element> linea;
        const std::optional<print::Element> ancla = r.doc.findText(texto);
        EXPECT_TRUE(ancla.has_value()) << texto.toStdString();
        if (!ancla)
            return linea;
        for (const print::Element &e : r.doc.onPage(ancla->page))
            if (e.kind == print::Element::Text && std::abs(e.y - ancla->y) < kEps)
                linea << e;
        std::sort(linea.begin(), linea.end(), [](const print::Element &a, const print::Element &b) { return a.left() < b.left(); });
        for (qsizetype i = 1; i < linea.size(); ++i)
            EXPECT_LT(linea.at(i - 1).right() + 0.03, linea.at(i).left())
                << linea.at(i - 1).text.toStdString() << " reaches " << linea.at(i).text.toStdString();
        return linea;
    };
    EXPECT_EQ(linea_de(QStringLiteral("Anterior")).size(), 10) << "the columns' captions";
    const QStringList lineas_pdf = r.texto.split(u'\n');
    for (const Fila &f : filas_esperadas) {
        SCOPED_TRACE(f.articulo);
        const QList<print::Element> linea = linea_de(QString::fromLatin1(f.articulo));
        QStringList dibujadas;
        for (const print::Element &e : linea)
            if (e.align == print::Align::Right)
                dibujadas << e.text;
        EXPECT_EQ(dibujadas, f.cifras);
        // The PDF's line: each figure a word of its own.
        QStringList palabras;
        for (const QString &l : lineas_pdf)
            if (l.contains(QString::fromLatin1(f.articulo)))
                palabras = l.split(u' ', Qt::SkipEmptyParts);
        for (const QString &cifra : f.cifras)
            EXPECT_TRUE(palabras.contains(cifra)) << cifra.toStdString() << " in: " << palabras.join(u' ').toStdString();
    }
    // "TOTAL AJUSTE" and its figure, the sum of every line, clear of each other.
    const std::optional<print::Element> rotulo = r.doc.findText(QStringLiteral("TOTAL AJUSTE"));
    const std::optional<print::Element> total = r.doc.findText(num(dec("-948190860.96"), 2, true));
    ASSERT_TRUE(rotulo.has_value());
    ASSERT_TRUE(total.has_value()) << r.doc.texts().join(u'|').toStdString();
    EXPECT_TRUE(rotulo->right() < total->left() || rotulo->y + print::lineHeight(rotulo->font) <= total->y ||
                total->y + print::lineHeight(total->font) <= rotulo->y);
}

}  // namespace impresion_ajuste
