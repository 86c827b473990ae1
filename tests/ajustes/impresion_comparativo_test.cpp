// The comparison of the first and the second pass of a count: IMPR_DIFERENCIAS_CONTEO's rows (only the
// items, warehouses and lots whose counts differ, in base units, passes of that day, warehouse and
// stand only, annulled passes left out), and the print screen as the search opens it (day, warehouse and
// stand handed over in TfdmInv): the layout of type 1400 of the first pass's prefix, every keyword, the
// first page only unless the layout asks for more pages, the message when there is no layout.

#include "ajustes/impresion_ajuste_fixture.h"

#include "shell/dm.h"

#include "platform/db/numberformat.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

namespace impresion_ajuste {

namespace {

const QDate kDia(2026, 12, 10);
const QString kStand = QStringLiteral("P1-E01-N1");

}  // namespace

class ImpresionComparativo : public ImpresionAjusteTest {
protected:
    // A pass (0 first, 1 second) of warehouse 01, `stand`, on `dia`.
    void pasada(int id, int numero_pasada, const QString &pref, const QList<Linea> &lineas, const QString &stand = kStand,
                const QDate &dia = kDia, const QString &anulado = QStringLiteral("N"))
    {
        Cabecera c;
        c.pref = pref;
        c.pasada = numero_pasada;
        c.stand = stand;
        c.fecha = dia;
        c.anulado = anulado;
        c.concepto = numero_pasada == 0 ? QStringLiteral("PRIMER CONTEO") : QStringLiteral("SEGUNDO CONTEO");
        c.obs = numero_pasada == 0 ? QStringLiteral("Contó Ana") : QStringLiteral("Contó Luis");
        ajuste(id, c, lineas);
    }
    // The two passes most tests compare: 100101 counted alike (10 units; a PACA of 12 against 12 units),
    // 100102 5 against 3, the lot item 200401 lot L-1 only in the first (2), lot L-2 only in the
    // second (4).
    void dos_pasadas()
    {
        pasada(201, 0, QStringLiteral("AJT"),
               {{"100101", "0", "10"}, {"100102", "0", "5"}, {"200401", "0", "2", "UND", "1", "L-1"},
                {"100104", "0", "1", "PACA", "12"}});
        pasada(202, 1, QStringLiteral("ITA"),
               {{"100101", "0", "10"}, {"100102", "0", "3"}, {"200401", "0", "4", "UND", "1", "L-2"}, {"100104", "0", "12"}});
    }
    QList<db::Row> filas(const QDate &dia = kDia, const QString &bodega = QStringLiteral("01"), const QVariant &stand = kStand)
    {
        return dm.Velquor.select(QStringLiteral("select * from IMPR_DIFERENCIAS_CONTEO(?, ?, ?)"), {dia, bodega, stand});
    }
    void entregue(const QDate &dia = kDia, const QString &bodega = QStringLiteral("01"), const QString &stand = kStand)
    {
        fdmInv->fecha_conteo = dia;
        fdmInv->bodega_conteo = bodega;
        fdmInv->stand_conteo = stand;
    }
    Impresion imprima_comparativo(Qt::Key tecla = Qt::Key_F2)
    {
        Impresion r;
        QPointer<Tfimprcompajuste> w =
            qobject_cast<Tfimprcompajuste *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprcompajuste")));
        if (!w) {
            ADD_FAILURE() << "the print screen did not open";
            return r;
        }
        EXPECT_FALSE(fdmInv->fecha_conteo.isValid());
        EXPECT_TRUE(fdmInv->bodega_conteo.isEmpty());
        EXPECT_TRUE(fdmInv->stand_conteo.isEmpty());
        w->impresor->salida_pdf = true;
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(QApplication::focusWidget(), tecla);
        EXPECT_FALSE(w->isVisible()) << "the screen closes after its run";
        r.impreso = w->impreso();
        r.doc = w->impresor->documento();
        r.pdf = w->impresor->archivo_salida();
        r.trabajo = w->impresor->trabajo();
        if (!r.pdf.isEmpty())
            r.texto = textoPdf(r.pdf);
        delete w;
        return r;
    }
    // A layout of type 1400 for `pref` with its own title.
    void formato_comparativo(const QString &pref, int nroitems = 10, const QString &paginas = QStringLiteral("S"))
    {
        formato(1400, pref, nroitems, paginas, 40);
        elemento(1400, pref, QStringLiteral("T"), 100, 40, 0, 0, QStringLiteral("COMPARATIVO ") + pref);
    }
};

// The rows: one per item, warehouse and lot whose counts differ, in item order, numbered from 1; the
// counts in base units and the second less the first; both passes' columns on every row; the average
// at the day as cost.
TEST_F(ImpresionComparativo, TheProcedureAnswersTheDifferingKeysOfTheTwoPasses)
{
    // What must not be compared: an annulled first pass of that stand (annulling it freed its pass),
    // passes of another stand, of the whole warehouse, of another day, a single count of the day.
    pasada(203, 0, QStringLiteral("AJT"), {{"100102", "0", "99"}}, kStand, kDia, QStringLiteral("S"));
    dos_pasadas();
    pasada(204, 0, QStringLiteral("AJT"), {{"100105", "0", "1"}}, QStringLiteral("P1-E02-N1"));
    pasada(205, 1, QStringLiteral("AJT"), {{"100106", "0", "1"}}, QString());
    pasada(206, 0, QStringLiteral("AJT"), {{"100107", "0", "1"}}, kStand, kDia.addDays(-1));
    pasada(207, 3, QStringLiteral("AJT"), {{"100108", "0", "1"}});
    const QList<db::Row> r = filas();
    ASSERT_EQ(r.size(), 3);
    const struct {
        const char *articulo, *lote, *cant1, *unidad1, *cant2, *unidad2, *dif;
    } casos[] = {
        {"100102", "", "5", "UND", "3", "UND", "-2"},
        {"200401", "L-1", "2", "UND", "0", "UND", "-2"},
        {"200401", "L-2", "0", "UND", "4", "UND", "4"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const db::Row &f = r.at(i);
        EXPECT_EQ(f.value(QStringLiteral("ID1")).toInt(), 201);
        EXPECT_EQ(f.value(QStringLiteral("ID2")).toInt(), 202);
        EXPECT_EQ(f.text(QStringLiteral("PREF1")), QStringLiteral("AJT"));
        EXPECT_EQ(f.text(QStringLiteral("NUM1")), QStringLiteral("000201"));
        EXPECT_EQ(f.text(QStringLiteral("PREF2")), QStringLiteral("ITA"));
        EXPECT_EQ(f.text(QStringLiteral("NUM2")), QStringLiteral("000202"));
        EXPECT_EQ(f.text(QStringLiteral("CONC1")), QStringLiteral("PRIMER CONTEO"));
        EXPECT_EQ(f.text(QStringLiteral("CONC2")), QStringLiteral("SEGUNDO CONTEO"));
        EXPECT_EQ(f.text(QStringLiteral("OBS1")), QStringLiteral("Contó Ana"));
        EXPECT_EQ(f.text(QStringLiteral("OBS2")), QStringLiteral("Contó Luis"));
        EXPECT_EQ(f.text(QStringLiteral("NOMBOD")),
                  dm.Velquor.selectValue(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = '01'")).toString());
        EXPECT_EQ(f.value(QStringLiteral("ITEM")).toInt(), i + 1);
        EXPECT_EQ(f.text(QStringLiteral("ARTICULO")), QString::fromLatin1(casos[i].articulo));
        EXPECT_EQ(f.text(QStringLiteral("LOTE")), QString::fromLatin1(casos[i].lote));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("CANT1"))), dec(casos[i].cant1));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("CANT2"))), dec(casos[i].cant2));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("DIF"))), dec(casos[i].dif));
        EXPECT_EQ(f.text(QStringLiteral("UNIDAD1")), QString::fromLatin1(casos[i].unidad1));
        EXPECT_EQ(f.text(QStringLiteral("UNIDAD2")), QString::fromLatin1(casos[i].unidad2));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("COSTO"))), promedio(casos[i].articulo).roundTo(2));
        EXPECT_FALSE(f.text(QStringLiteral("DESCRIP")).isEmpty());
    }

    // The whole warehouse (empty stand, given as empty or as null) has only a second pass: everything
    // it counted differs from nothing; the first pass's columns are empty.
    for (const QVariant &stand : {QVariant(QString()), QVariant()}) {
        const QList<db::Row> w = filas(kDia, QStringLiteral("01"), stand);
        ASSERT_EQ(w.size(), 1);
        EXPECT_TRUE(w.at(0).value(QStringLiteral("ID1")).isNull());
        EXPECT_EQ(w.at(0).value(QStringLiteral("ID2")).toInt(), 205);
        EXPECT_EQ(w.at(0).text(QStringLiteral("ARTICULO")), QStringLiteral("100106"));
        EXPECT_EQ(db::toDecimalOrZero(w.at(0).value(QStringLiteral("DIF"))), dec("1"));
    }
    // No pass at all, or passes that are equal: no rows.
    EXPECT_TRUE(filas(kDia, QStringLiteral("02")).isEmpty());
    pasada(208, 0, QStringLiteral("AJT"), {{"100101", "0", "3"}}, QStringLiteral("P9"));
    pasada(209, 1, QStringLiteral("AJT"), {{"100101", "0", "3"}}, QStringLiteral("P9"));
    EXPECT_TRUE(filas(kDia, QStringLiteral("01"), QStringLiteral("P9")).isEmpty());
    // A quote in the stand is a value like any other.
    EXPECT_TRUE(filas(kDia, QStringLiteral("01"), QStringLiteral("P9' or '1'='1")).isEmpty());
}

// The screen takes the count handed over and clears it; its window; the layout is the first pass's
// prefix's (the second pass's prefix has a layout of its own, not used); the title.
TEST_F(ImpresionComparativo, TheLayoutIsTheFirstPassPrefixs)
{
    dos_pasadas();
    formato_comparativo(QStringLiteral("AJT"));
    formato_comparativo(QStringLiteral("ITA"));
    item(1400, QStringLiteral("AJT"), Item{QStringLiteral("ARTICULO"), 100, 400, 15, QStringLiteral("S")});
    entregue();
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprcompajuste")));
    auto *p = qobject_cast<Tfimprcompajuste *>(w.get());
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(fdmInv->fecha_conteo.isValid());
    EXPECT_TRUE(fdmInv->bodega_conteo.isEmpty());
    EXPECT_TRUE(fdmInv->stand_conteo.isEmpty());
    EXPECT_EQ(p->fecha, kDia);
    EXPECT_EQ(p->bodega, QStringLiteral("01"));
    EXPECT_EQ(p->stand, kStand);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Imprimir comparativo ajuste de saldos"));
    EXPECT_EQ(p->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_EQ(p->BtSalir->text(), QStringLiteral("ESC: Salir"));
    EXPECT_FALSE(p->ofrece_general);
    EXPECT_EQ(p->impresor->tipo_documento, 1400);
    EXPECT_EQ(p->impresor->filas().size(), 3);
    EXPECT_EQ(p->impresor->titulo, QStringLiteral("comparativo Ajustes 2026/12/10 Bodega:01 Zona:P1-E01-N1"));
    w.reset();

    entregue();
    const Impresion r = imprima_comparativo();
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(r.doc.findText(QStringLiteral("COMPARATIVO AJT")));
    EXPECT_FALSE(r.doc.findText(QStringLiteral("COMPARATIVO ITA")));
    EXPECT_EQ(r.doc.texts().count(QStringLiteral("200401")), 2);
    EXPECT_EQ(r.doc.title, QStringLiteral("comparativo Ajustes 2026/12/10 Bodega:01 Zona:P1-E01-N1"));
    EXPECT_TRUE(r.texto.contains(QStringLiteral("COMPARATIVO AJT"))) << r.texto.toStdString();

    // The first pass's prefix without a layout of type 1400: the message, nothing printed, the screen
    // closes; the second's layout does not stand in, nor does a layout of the prefix of another type.
    dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = 1400 and PREF_PRE = 'AJT'"));
    formato(14, QStringLiteral("AJT"), 10, QStringLiteral("S"), 40);
    for (Qt::Key tecla : {Qt::Key_F2, Qt::Key_Return}) {
        dialogs.clear();
        entregue();
        const Impresion sin = imprima_comparativo(tecla);
        EXPECT_FALSE(sin.impreso);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    }
    // Nothing handed over: no rows, no layout.
    dialogs.clear();
    const Impresion nada = imprima_comparativo();
    EXPECT_FALSE(nada.impreso);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    // Esc closes without printing.
    entregue();
    EXPECT_FALSE(imprima_comparativo(Qt::Key_Escape).impreso);
}

// Every keyword of the comparison: the header from both passes and the hand-off, each row's counts,
// units, difference, cost and the item look-ups (the bar code in the first pass's unit, nothing without
// an active one).
TEST_F(ImpresionComparativo, EveryKeywordOfTheComparison)
{
    struct Regional {
        QLocale antes;
        Regional() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
        ~Regional() { QLocale::setDefault(antes); }
    } regional;
    // The first row: 100101 counted 7 against 4 (bar code of UND 7707010000114).
    pasada(301, 0, QStringLiteral("AJT"), {{"100101", "0", "7"}, {"200401", "0", "2", "UND", "1", "L-1"}});
    pasada(302, 1, QStringLiteral("ITA"), {{"100101", "0", "4"}, {"200401", "0", "3", "UND", "1", "L-2"}});
    const QString p = QStringLiteral("AJT");
    // Rows 5 units apart: the later rows never fall on the next keyword's place.
    formato(1400, p, 10, QStringLiteral("S"), 5);
    const db::Decimal costo = promedio("100101").roundTo(2);
    const QString bodega = dm.Velquor.selectValue(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = '01'")).toString();
    const struct {
        const char *clave;
        const char *repite;
        QString esperado;
        const char *formato = "";
    } casos[] = {
        {"PREFIJO1", "N", QStringLiteral("AJT")},
        {"NUMERO1", "N", QStringLiteral("000301")},
        {"PREFIJO2", "N", QStringLiteral("ITA")},
        {"NUMERO2", "N", QStringLiteral("000302")},
        {"FECHA", "N", QStringLiteral("2026/12/10")},
        {"FECHA LETRAS", "N", QLocale().toString(kDia, QStringLiteral("dddd, MMMM d, yyyy"))},
        {"CONCEPTO1", "N", QStringLiteral("PRIMER CONTEO")},
        {"CONCEPTO2", "N", QStringLiteral("SEGUNDO CONTEO")},
        {"CODIGO BODEGA", "N", QStringLiteral("01")},
        {"BODEGA", "N", bodega},
        {"STAND", "N", kStand},
        {"OBSERVACIONES1", "N", QStringLiteral("Contó Ana")},
        {"OBSERVACIONES2", "N", QStringLiteral("Contó Luis")},
        {"CODIGO USUARIO", "N", dm.usuario_actual},
        {"NUMERO PAGINA", "N", QStringLiteral("1")},
        {"ITEM", "S", QStringLiteral("1")},
        {"ARTICULO", "S", QStringLiteral("100101")},
        {"DESCRIPCION", "S", QStringLiteral("DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR")},
        {"CANT1", "S", num(dec("7")), "2"},
        {"CANT2", "S", num(dec("4")), "2"},
        {"DIFERENCIA", "S", num(dec("-3")), "2"},
        {"UNIDAD1", "S", QStringLiteral("UND")},
        {"UNIDAD2", "S", QStringLiteral("UND")},
        {"LOTE", "S", QString()},
        {"ARTICULO BARRAS", "S", QStringLiteral("7707010000114")},
        {"ARTICULO DESC. ADICIONAL", "S", QString()},
        {"COSTO", "S", num(costo, 2, true), "2"},
        {"CANTIDAD", "S", QString()},
        {"IVA TOTAL", "N", QString()},
    };
    int y = 100;
    for (const auto &k : casos) {
        Item i{QString::fromLatin1(k.clave), 300, y, 60, QString::fromLatin1(k.repite)};
        i.formato = QString::fromLatin1(k.formato);
        item(1400, p, i);
        y += 40;
    }
    entregue();
    const Impresion r = imprima_comparativo();
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    y = 100;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.clave);
        EXPECT_EQ(texto_en(r.doc, 300, y), k.esperado);
        y += 40;
    }
    // The rows of lots L-1 and L-2 of 200401: the bar code of its unit.
    const int fila_barras = 100 + 24 * 40;
    EXPECT_EQ(texto_en(r.doc, 300, fila_barras + 5), QStringLiteral("7707020002276"));
    EXPECT_EQ(texto_en(r.doc, 300, fila_barras + 10), QStringLiteral("7707020002276"));
    EXPECT_TRUE(errors().isEmpty());

    // Without an active bar code of the first pass's unit, nothing.
    dm.Velquor.execute(QStringLiteral("update BARRAS_ARTICULO set COBA_ACTIVO = 'N' where COBA_COD = '7707020002276'"));
    entregue();
    const Impresion sin = imprima_comparativo();
    ASSERT_TRUE(sin.impreso);
    EXPECT_EQ(texto_en(sin.doc, 300, fila_barras), QStringLiteral("7707010000114"));
    EXPECT_EQ(texto_en(sin.doc, 300, fila_barras + 5), QString());
    EXPECT_EQ(texto_en(sin.doc, 300, fila_barras + 10), QString());
    EXPECT_TRUE(errors().isEmpty());
}

// A comparison longer than the layout's rows a page: with FORM_PAGINAS other than "S" the first page
// only; with "S" every row, the header again on the second page with its number.
TEST_F(ImpresionComparativo, FirstPageOnlyUnlessTheLayoutAsksForPages)
{
    QList<QByteArray> textos;
    QList<Linea> primera, segunda;
    for (int i = 1; i <= 14; ++i)
        textos << QByteArray::number(i);
    for (int i = 0; i < 14; ++i) {
        primera << Linea{"200401", "0", textos[i].constData(), "UND", "1", nullptr, nullptr, nullptr, "01"};
        segunda << Linea{"200401", "0", "0", "UND", "1", nullptr, nullptr, nullptr, "01"};
    }
    // One lot item in 14 lots, so 14 keys differ.
    static const char *lotes[] = {"A01", "A02", "A03", "A04", "A05", "A06", "A07", "A08", "A09", "A10", "A11", "A12", "A13", "A14"};
    for (int i = 0; i < 14; ++i) {
        primera[i].lote = lotes[i];
        segunda[i].lote = lotes[i];
    }
    pasada(401, 0, QStringLiteral("AJT"), primera);
    pasada(402, 1, QStringLiteral("AJT"), segunda);
    ASSERT_EQ(filas().size(), 14);
    for (const char *paginas : {"N", "", "S"}) {
        SCOPED_TRACE(paginas);
        dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = 1400 and PREF_PRE = 'AJT'"));
        formato_comparativo(QStringLiteral("AJT"), 10, QString::fromLatin1(paginas));
        item(1400, QStringLiteral("AJT"), Item{QStringLiteral("NUMERO PAGINA"), 1300, 100, 3});
        item(1400, QStringLiteral("AJT"), Item{QStringLiteral("LOTE"), 100, 400, 5, QStringLiteral("S")});
        entregue();
        const Impresion r = imprima_comparativo();
        ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
        const bool todas = paginas[0] == 'S';
        ASSERT_EQ(r.doc.pageCount, todas ? 2 : 1);
        EXPECT_EQ(texto_en(r.doc, 100, 400), QStringLiteral("A01"));
        EXPECT_EQ(texto_en(r.doc, 100, 400 + 9 * 40), QStringLiteral("A10"));
        EXPECT_FALSE(r.doc.findText(QStringLiteral("A11"), 1));
        EXPECT_EQ(texto_en(r.doc, 1300, 100), QStringLiteral("1"));
        if (todas) {
            EXPECT_TRUE(r.doc.findText(QStringLiteral("COMPARATIVO AJT"), 2));
            EXPECT_EQ(texto_en(r.doc, 1300, 100, 2), QStringLiteral("2"));
            EXPECT_EQ(texto_en(r.doc, 100, 400, 2), QStringLiteral("A11"));
            EXPECT_EQ(texto_en(r.doc, 100, 400 + 3 * 40, 2), QStringLiteral("A14"));
        } else {
            EXPECT_FALSE(r.doc.findText(QStringLiteral("A14")));
        }
    }
}

// The demo's comparison layout (type 1400, "0000"): every printed item is a keyword of the comparison,
// and two passes of prefix "0000" print on it.
TEST_F(ImpresionComparativo, TheDemosComparisonLayout)
{
    pasada(501, 0, QStringLiteral("0000"), {{"100101", "0", "7"}, {"100102", "0", "5"}});
    pasada(502, 1, QStringLiteral("0000"), {{"100101", "0", "4"}, {"100102", "0", "5"}});
    entregue();
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprcompajuste")));
    auto *p = qobject_cast<Tfimprcompajuste *>(w.get());
    ASSERT_NE(p, nullptr);
    const QList<db::Row> datos = dm.Velquor.select(QStringLiteral("select DAFO_DATO, DAFO_REPITE from FORMATO_DATOS "
                                                                  "where TIDO_COD = 1400 and PREF_PRE = '0000' and DAFO_IMPRIME = 'S'"));
    ASSERT_GT(datos.size(), 10);
    for (const db::Row &d : datos)
        EXPECT_NE(p->impresor->palabra(d.text(0), d.text(1) == u"S" ? Bloque::Fila : Bloque::Pagina), nullptr)
            << d.text(0).toStdString();
    w.reset();
    entregue();
    const Impresion r = imprima_comparativo();
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    for (const QString &t : {QStringLiteral("COMPARATIVO DE CONTEOS"), QStringLiteral("000501"), QStringLiteral("000502"),
                             QStringLiteral("PRIMER CONTEO"), kStand, QStringLiteral("100101")})
        EXPECT_TRUE(r.doc.findText(t)) << t.toStdString() << "\n" << r.doc.texts().join(u'|').toStdString();
    // 100102 was counted alike: not on the paper.
    EXPECT_FALSE(r.doc.findText(QStringLiteral("100102")));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

}  // namespace impresion_ajuste
