// The production plan print: IMPR_PLANPROD's rows (the products with their formulas, and the
// assemblies the plan needs first), IMPR_PLANPROD_CONS's consolidated rows, the print screen opened as
// its openers open it, the check box read when F2 is pressed, the underlined component that is itself
// assembled, the consolidated block's pages and number formats, and the demo's layout.

#include "produccion/pimp_fixture.h"

#include "shell/dm.h"

#include <QLocale>

namespace pimp {

using PimpImpresion = PimpTest;

namespace {

QString pimp_descripcion(db::Connection &c, const char *articulo)
{
    return c.selectValue(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = ?"), {QString::fromLatin1(articulo)}).toString();
}

// A workstation whose currency has a symbol, restored afterwards.
struct PimpRegional {
    QLocale antes;
    PimpRegional() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~PimpRegional() { QLocale::setDefault(antes); }
};

}  // namespace

TEST_F(PimpImpresion, TheProcedureAnswersEachProductWithItsFormulaAndTheAssembliesNeededFirst)
{
    plan(701, QStringLiteral("000701"), {{"100105", "10", "0", "2.5", "Urgente"}, {"100102", "4"}},
         {{"100101", "20", "3", "17"}, {"100104", "15", "0", "15", 18}});
    struct Fila {
        int item;
        const char *articulo, *codcomp, *cantcomp, *esensamble, *esbase;
    };
    struct Caso {
        const char *ensambles;
        QList<Fila> filas;
    };
    const QList<Caso> casos = {
        // With the assemblies needed first: 100103 is made of 100104, 3 a unit, so the 5 the plan needs
        // of it need 15 of 100104.
        {"S",
         {{1, "100105", "100101", "20", "N", "S"},
          {1, "100105", "100103", "5", "S", "S"},
          {1, "100105", "100104", "15", "N", "N"},
          {2, "100102", nullptr, nullptr, nullptr, nullptr}}},
        {"N",
         {{1, "100105", "100101", "20", "N", "S"},
          {1, "100105", "100103", "5", "S", "S"},
          {2, "100102", nullptr, nullptr, nullptr, nullptr}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ensambles);
        const QList<db::Row> filas = dm.Velquor.select(QStringLiteral("select * from IMPR_PLANPROD(?, ?)"),
                                                       {701, QString::fromLatin1(c.ensambles)});
        ASSERT_EQ(filas.size(), c.filas.size());
        for (int i = 0; i < filas.size(); ++i) {
            const db::Row &f = filas[i];
            const Fila &e = c.filas[i];
            EXPECT_EQ(f.text(QStringLiteral("PREF")), QStringLiteral("PP"));
            EXPECT_EQ(f.text(QStringLiteral("NUMERO")), QStringLiteral("000701"));
            EXPECT_EQ(f.value(QStringLiteral("FECHA")).toDate(), QDate(2026, 3, 15));
            EXPECT_EQ(f.value(QStringLiteral("FECFIN")).toDate(), QDate(2026, 3, 16));
            EXPECT_EQ(f.text(QStringLiteral("CONCEPTO")), QStringLiteral("PLAN DE MARZO"));
            EXPECT_EQ(f.text(QStringLiteral("RESPONSABLE")), QStringLiteral("JEFE DE PLANTA"));
            EXPECT_EQ(f.value(QStringLiteral("ITEM")).toInt(), e.item);
            EXPECT_EQ(f.text(QStringLiteral("ARTICULO")), QString::fromLatin1(e.articulo));
            EXPECT_EQ(f.text(QStringLiteral("ARTIDES")), pimp_descripcion(dm.Velquor, e.articulo));
            EXPECT_EQ(f.text(QStringLiteral("CODCOMP")), QString::fromLatin1(e.codcomp ? e.codcomp : ""));
            if (e.cantcomp) {
                EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("CANTCOMP"))), dec(e.cantcomp)) << i;
            } else {
                EXPECT_TRUE(f.value(QStringLiteral("CANTCOMP")).isNull());
            }
            EXPECT_EQ(f.text(QStringLiteral("ESENSAMBLE")), QString::fromLatin1(e.esensamble ? e.esensamble : ""));
            EXPECT_EQ(f.text(QStringLiteral("ESBASE")), QString::fromLatin1(e.esbase ? e.esbase : ""));
            if (e.codcomp) {
                EXPECT_EQ(f.text(QStringLiteral("DESCOMP")), pimp_descripcion(dm.Velquor, e.codcomp));
            }
        }
        EXPECT_EQ(db::toDecimalOrZero(filas[0].value(QStringLiteral("PESO"))), dec("2.5"));
        EXPECT_EQ(filas[0].text(QStringLiteral("OBSITEM")), QStringLiteral("Urgente"));
    }

    // The product's waste and the line's unit count: 10 of a unit of 2 with 10 % waste are 22 base units.
    exec(QStringLiteral("update PLAN_PRODUCCION_DET set PLPD_FACTOR = 2, PLPD_MERMA = 10 where PLPR_ID = 701 and PLPD_ITEM = 1"));
    const QList<db::Row> merma = dm.Velquor.select(QStringLiteral("select * from IMPR_PLANPROD(?, 'S')"), {701});
    ASSERT_EQ(merma.size(), 4);
    EXPECT_EQ(db::toDecimalOrZero(merma[0].value(QStringLiteral("CANTCOMP"))), dec("44"));
    EXPECT_EQ(db::toDecimalOrZero(merma[1].value(QStringLiteral("CANTCOMP"))), dec("11"));
    EXPECT_EQ(db::toDecimalOrZero(merma[2].value(QStringLiteral("CANTCOMP"))), dec("33"));

    // The consolidated rows, in line order, an annulled one left out.
    exec(QStringLiteral("insert into PLAN_PRODUCCION_CONS (PLPD_ID, PLPC_ITEM, ARTI_COD, PLPC_CANT, PLPC_ANULADO) "
                        "values (701, 3, '100106', 1, 'S')"));
    const QList<db::Row> cons = dm.Velquor.select(QStringLiteral("select * from IMPR_PLANPROD_CONS(?)"), {701});
    ASSERT_EQ(cons.size(), 2);
    EXPECT_EQ(cons[0].value(QStringLiteral("ITEM")).toInt(), 1);
    EXPECT_EQ(cons[0].text(QStringLiteral("ARTICULO")), QStringLiteral("100101"));
    EXPECT_EQ(cons[0].text(QStringLiteral("ARTIDES")), pimp_descripcion(dm.Velquor, "100101"));
    EXPECT_EQ(db::toDecimalOrZero(cons[0].value(QStringLiteral("EXISTEN"))), dec("3"));
    EXPECT_EQ(db::toDecimalOrZero(cons[0].value(QStringLiteral("ORDENADO"))), dec("17"));
    EXPECT_EQ(cons[1].text(QStringLiteral("ARTICULO")), QStringLiteral("100104"));

    // A plan without lines: one row, its header; a draft or an id that is no plan: nothing.
    plan(702, QStringLiteral("000702"), {});
    const QList<db::Row> vacia = dm.Velquor.select(QStringLiteral("select * from IMPR_PLANPROD(?, 'S')"), {702});
    ASSERT_EQ(vacia.size(), 1);
    EXPECT_EQ(vacia[0].text(QStringLiteral("NUMERO")), QStringLiteral("000702"));
    EXPECT_TRUE(vacia[0].value(QStringLiteral("ITEM")).isNull());
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_PLANPROD_CONS(?)"), {702}).isEmpty());
    plan(-3, QStringLiteral("000703"), {{"100105", "1"}}, {{"100101", "1", "0", "1"}});
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_PLANPROD(?, 'S')"), {-3}).isEmpty());
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_PLANPROD_CONS(?)"), {-3}).isEmpty());
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_PLANPROD(?, 'S')"), {987654}).isEmpty());
}

TEST_F(PimpImpresion, AFormulaThatComesBackToItsProductEnds)
{
    // 100104 made of 100105, which needs 100103, which needs 100104 again.
    componente("100104", 1, "100105", "1");
    plan(711, QStringLiteral("000711"), {{"100105", "1"}});
    const QList<db::Row> filas = dm.Velquor.select(QStringLiteral("select * from IMPR_PLANPROD(?, 'S')"), {711});
    EXPECT_GT(filas.size(), 3);
    EXPECT_LT(filas.size(), 40);
}

TEST_F(PimpImpresion, TheScreenTakesThePlanFromItsSlotAndSaysWhenThereIsNoLayout)
{
    plan(720, QStringLiteral("000720"), {{"100105", "10"}});
    fdmInv->id_plan_produccion = QStringLiteral("720");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprplanprod")));
    auto *p = qobject_cast<Tfimprplanprod *>(w.get());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(fdmInv->id_plan_produccion.isEmpty());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Imprime plan de producción"));
    EXPECT_EQ(p->size(), QSize(389, 140));
    EXPECT_EQ(p->LbTexto->text(), QStringLiteral("Prepare la impresora y presione Imprimir para generar el plan de producción"));
    EXPECT_EQ(p->ckens->text(), QStringLiteral("Imprimir ensambles previos requeridos para el plan"));
    EXPECT_TRUE(p->ckens->isChecked());
    EXPECT_EQ(p->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_EQ(p->BtSalir->text(), QStringLiteral("ESC: Salir"));
    EXPECT_EQ(p->id_documento, QStringLiteral("720"));
    EXPECT_EQ(p->impresor->titulo, QStringLiteral("Plan Produccion No. PP000720"));
    EXPECT_EQ(p->impresor->tipo_documento, 27);
    EXPECT_FALSE(p->anulado());
    w.reset();

    // No layout of type 27 for the plan's prefix, even when another prefix has one: nothing printed.
    formato(27, QStringLiteral("PZ"), 10, QStringLiteral("S"), 30);
    dialogs.clear();
    const PimpCorrida r = imprima(720);
    EXPECT_EQ(r.id_tomado, QStringLiteral("720"));
    EXPECT_FALSE(r.impreso);
    EXPECT_FALSE(r.abierta);
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("No se encontró el formato de impresión.")));

    // An annulled plan is stamped.
    plan(721, QStringLiteral("000721"), {{"100105", "10"}}, {}, "S");
    fdmInv->id_plan_produccion = QStringLiteral("721");
    std::unique_ptr<QWidget> a(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprplanprod")));
    EXPECT_TRUE(qobject_cast<Tfimprplanprod *>(a.get())->anulado());
}

// "FORMULA DESCRIPCION" of a component that is itself assembled prints underlined, the others plain; the
// check box, read when F2 is pressed, decides whether the assemblies needed first print.
TEST_F(PimpImpresion, TheAssembledComponentIsUnderlinedAndTheCheckBoxIsReadAtF2)
{
    plan(730, QStringLiteral("000730"), {{"100105", "10"}});
    formato(27, QStringLiteral("PP"), 10, QStringLiteral("S"), 30);
    item(27, QStringLiteral("PP"), Item{QStringLiteral("FORMULA CODIGO"), 300, 400, 15, QStringLiteral("S")});
    item(27, QStringLiteral("PP"), Item{QStringLiteral("FORMULA DESCRIPCION"), 500, 400, 40, QStringLiteral("S")});
    item(27, QStringLiteral("PP"), Item{QStringLiteral("PRODUCTO ARTICULO"), 100, 400, 15, QStringLiteral("S")});

    const PimpCorrida r = imprima(730);
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    const QList<print::Element> desc = pimp_columna(r.doc, 500);
    ASSERT_EQ(desc.size(), 3);
    EXPECT_EQ(pimp_textos(pimp_columna(r.doc, 300)),
              (QStringList{QStringLiteral("100101"), QStringLiteral("100103"), QStringLiteral("100104")}));
    EXPECT_FALSE(desc[0].font.underline);
    EXPECT_TRUE(desc[1].font.underline) << desc[1].text.toStdString();
    EXPECT_FALSE(desc[2].font.underline);
    // The product beside it is never underlined.
    for (const print::Element &e : pimp_columna(r.doc, 100))
        EXPECT_FALSE(e.font.underline);

    // Unticked before F2: only the product's own formula.
    const PimpCorrida sin = imprima(730, {Qt::Key_F2}, [](Tfimprplanprod *p) { p->ckens->setChecked(false); });
    ASSERT_TRUE(sin.impreso);
    EXPECT_EQ(pimp_textos(pimp_columna(sin.doc, 300)), (QStringList{QStringLiteral("100101"), QStringLiteral("100103")}));
}

// The consolidated block starts one line spacing below its items and holds FORM_NROITEMS - 1 rows a page:
// with 10 rows a page, 18 materials need a second page when paging is on; without paging the other 9 are
// left out. Stock and quantity to order print in money format, the quantity as a plain number.
TEST_F(PimpImpresion, TheConsolidatedBlockPagesAndItsMoneyColumns)
{
    PimpRegional regional;
    QList<QByteArray> textos;
    QList<PimpCons> cons;
    for (int i = 1; i <= 18; ++i)
        textos << QByteArray::number(i) << QByteArray::number(i * 1000);
    for (int i = 0; i < 18; ++i)
        cons << PimpCons{"100101", textos[2 * i].constData(), textos[2 * i + 1].constData(), "1500.5"};
    plan(740, QStringLiteral("000740"), {{"100102", "4"}}, cons);
    plan(741, QStringLiteral("000741"), {{"100102", "4"}});
    struct Caso {
        const char *paginas;
        int paginas_impresas;
        QStringList pagina1, pagina2;
    };
    QStringList primeras, segundas;
    for (int i = 1; i <= 9; ++i)
        primeras << QString::number(i);
    for (int i = 10; i <= 18; ++i)
        segundas << QString::number(i);
    const QList<Caso> casos = {{"S", 2, primeras, segundas}, {"N", 1, primeras, {}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.paginas);
        exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 27 and PREF_PRE = 'PP'"));
        formato(27, QStringLiteral("PP"), 10, QString::fromLatin1(c.paginas), 30);
        item(27, QStringLiteral("PP"), Item{QStringLiteral("PRODUCTO ARTICULO"), 100, 300, 15, QStringLiteral("S")});
        item(27, QStringLiteral("PP"), Item{QStringLiteral("CONSOLIDADO CANTIDAD"), 800, 1000, 0, QStringLiteral("S"),
                                            QStringLiteral("N"), QStringLiteral("0")});
        item(27, QStringLiteral("PP"), Item{QStringLiteral("CONSOLIDADO EXISTENCIA"), 1000, 1000, 0, QStringLiteral("S"),
                                            QStringLiteral("N"), QStringLiteral("2")});
        item(27, QStringLiteral("PP"), Item{QStringLiteral("CONSOLIDADO ORDENAR"), 1200, 1000, 0, QStringLiteral("S"),
                                            QStringLiteral("N"), QStringLiteral("2")});
        item(27, QStringLiteral("PP"), Item{QStringLiteral("NUMERO PAGINA"), 1400, 1900, 3});
        const PimpCorrida r = imprima(740);
        ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(r.doc.pageCount, c.paginas_impresas);
        EXPECT_EQ(pimp_textos(pimp_columna(r.doc, 800, 1)), c.pagina1);
        EXPECT_EQ(pimp_textos(pimp_columna(r.doc, 800, 2)), c.pagina2);
        // The first material one spacing (30 units) below its items' place.
        const QList<print::Element> cantidades = pimp_columna(r.doc, 800, 1);
        ASSERT_FALSE(cantidades.isEmpty());
        EXPECT_NEAR(cantidades.first().y, 1030 * 0.0055, 1e-9);
        const QList<print::Element> existencias = pimp_columna(r.doc, 1000, 1);
        ASSERT_FALSE(existencias.isEmpty());
        EXPECT_EQ(existencias.first().text, TImpresorFormato::formatee_numero(dec("1000"), 2, true, QLocale()));
        EXPECT_TRUE(existencias.first().text.contains(u'$'));
        EXPECT_EQ(pimp_columna(r.doc, 1200, 1).first().text, TImpresorFormato::formatee_numero(dec("1500.5"), 2, true, QLocale()));
        if (c.paginas_impresas == 2)
            EXPECT_EQ(pimp_textos(pimp_columna(r.doc, 1400, 2)), QStringList{QStringLiteral("2")});

        // A plan without consolidated rows prints no consolidated block (its products still print).
        const PimpCorrida vacio = imprima(741);
        ASSERT_TRUE(vacio.impreso);
        EXPECT_TRUE(pimp_columna(vacio.doc, 800).isEmpty());
        EXPECT_TRUE(pimp_columna(vacio.doc, 1000).isEmpty());
        EXPECT_EQ(pimp_textos(pimp_columna(vacio.doc, 100)), QStringList{QStringLiteral("100102")});
    }
}

// A layout with 1 row a page or fewer: the print ends; no consolidated row fits, and with 0 no product row.
TEST_F(PimpImpresion, ALayoutWithoutRoomForRowsStillEnds)
{
    plan(750, QStringLiteral("000750"), {{"100102", "4"}, {"100101", "2"}}, {{"100101", "1", "0", "1"}, {"100104", "2", "0", "2"}});
    struct Caso {
        int nroitems;
        int productos;
    };
    for (const Caso c : {Caso{1, 2}, Caso{0, 0}}) {
        SCOPED_TRACE(c.nroitems);
        exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 27 and PREF_PRE = 'PP'"));
        formato(27, QStringLiteral("PP"), c.nroitems, QStringLiteral("S"), 30);
        item(27, QStringLiteral("PP"), Item{QStringLiteral("PRODUCTO ARTICULO"), 100, 300, 15, QStringLiteral("S")});
        item(27, QStringLiteral("PP"), Item{QStringLiteral("CONSOLIDADO ARTICULO"), 600, 1000, 15, QStringLiteral("S")});
        item(27, QStringLiteral("PP"), Item{QStringLiteral("CONCEPTO"), 900, 100, 30});
        const PimpCorrida r = imprima(750);
        ASSERT_TRUE(r.impreso);
        EXPECT_EQ(pimp_columna(r.doc, 100).size(), c.productos);
        EXPECT_TRUE(pimp_columna(r.doc, 600).isEmpty());
        EXPECT_TRUE(r.doc.texts().contains(QStringLiteral("PLAN DE MARZO")));
    }
}

// The demo's layout of prefix "0000": every item is a keyword of the plan print, and a plan prints on it
// with its heading, products, formulas and consolidated materials.
TEST_F(PimpImpresion, TheDemosPlansPrintOnTheDemosLayout)
{
    fdmInv->id_plan_produccion = QStringLiteral("0");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprplanprod")));
    auto *p = qobject_cast<Tfimprplanprod *>(w.get());
    ASSERT_NE(p, nullptr);
    const QList<db::Row> datos = dm.Velquor.select(
        QStringLiteral("select DAFO_DATO, DAFO_REPITE from FORMATO_DATOS where TIDO_COD = 27 and PREF_PRE = '0000'"));
    ASSERT_FALSE(datos.isEmpty());
    for (const db::Row &d : datos) {
        const QString clave = d.text(QStringLiteral("DAFO_DATO"));
        const bool repite = d.text(QStringLiteral("DAFO_REPITE")) == QLatin1String("S");
        EXPECT_TRUE(repite ? (p->impresor->palabra(clave, Bloque::Fila) || p->impresor->palabra(clave, Bloque::Contable))
                           : p->impresor->palabra(clave, Bloque::Pagina) != nullptr)
            << clave.toStdString();
    }
    w.reset();

    plan(760, QStringLiteral("000760"), {{"100105", "10"}}, {{"100101", "20", "3", "17"}}, "N", QStringLiteral("0000"));
    const PimpCorrida r = imprima(760);
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    const QStringList textos = r.doc.texts();
    for (const QString &t : {QStringLiteral("PLAN DE PRODUCCION"), QStringLiteral("000760"), QStringLiteral("PLAN DE MARZO"),
                             QStringLiteral("100105"), QStringLiteral("100103"), QStringLiteral("CONSOLIDADO DE MATERIALES")})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString();
}

}  // namespace pimp
