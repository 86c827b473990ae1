// The goals of a seller driven with keys and clicks as a user would: the month shown and its arrows,
// the goals suggested from the seller's past sales, typing, saving and leaving; and the compliance
// report over a range of sellers and dates, printed and exported.

#include "metas_fixture.h"

#include "platform/db/database.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/ui/datebox.h"
#include "reports/rangoreporte.h"
#include "routesales/salesforce/metasventas.h"
#include "routesales/salesforce/rngmetaventas.h"
#include "shell/apertura.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"
#include "support/modal.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// Each case fills the database with goals, commission ranges and invoices, opens a screen, and
// acts on it with keys and clicks. The results are read back from three places: the widgets, the
// recorded dialogs, and the tables or the report procedure. The goals screen takes its seller from
// the shared ter object, so that field is set before the screen opens. The expected months and
// default dates rest on a current date in December 2026. Answers to modal windows and file dialogs
// are prepared before the key that brings them up.
const QString kSinDatos = QStringLiteral("No hay datos que cumplan con los rangos indicados.");

class MetasVentasTest : public MetasTest {
protected:
    // The screen has no seller argument: it reads ter.vendedor_seleccionado as it opens, so the
    // field must be filled first.
    Tfmetasventas *abra_metas(const QString &vendedor)
    {
        ter.vendedor_seleccionado = vendedor;
        return abra<Tfmetasventas>();
    }
    // Reads the rows of filas_mes(), the month on screen. A goal typed in another month is pending
    // in the same dataset but does not appear here.
    QStringList fechas(Tfmetasventas *w) { return valores(w->CMetas, w->filas_mes(), QStringLiteral("VEME_FECHA")); }
    // Built from what the year box and the month list show, such as "2026 Diciembre". The screen's
    // own periodo() gives the year and month as numbers instead.
    QString periodo(Tfmetasventas *w) { return QString::number(w->EAno->value()) + u' ' + w->CbMes->currentText(); }
};

// --- the goals screen ------------------------------------------------------------------------------------

TEST_F(MetasVentasTest, TheGoalsOpenOnTheCurrentMonthOfTheSellerHandedOver)
{
    // Four goals of which two must show: the November one fails on the month and the one of seller
    // 3 on the seller.
    meta(2, QDate(2026, 12, 1), "3000000", "2.5");
    meta(2, QDate(2026, 12, 15), "3500000", "2.5");
    meta(2, QDate(2026, 11, 1), "2000000");
    meta(3, QDate(2026, 12, 1), "9000000");
    Tfmetasventas *w = abra_metas(QStringLiteral("2"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Metas Vendedores"));
    EXPECT_EQ(w->size(), QSize(394, 442));
    EXPECT_EQ(w->LbVendedor->text(), QStringLiteral("MARIA FERNANDA GIRALDO"));
    EXPECT_EQ(periodo(w), QStringLiteral("2026 Diciembre"));
    EXPECT_EQ(fechas(w), (QStringList{"2026/12/01", "2026/12/15"}));
    // columnCount() counts the columns of the dataset, shown in the grid or not, so a field added
    // to CMetas changes this list.
    QStringList titulos;
    for (int c = 0; c < w->CMetas->columnCount(); ++c)
        titulos << w->CMetas->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Fecha", "Meta", "Porc.", "Monto", "Base"}));
    EXPECT_EQ(w->BtGrabar->text(), QStringLiteral("F2:Grabar"));
    EXPECT_EQ(w->BtSalir->text(), QStringLiteral("Esc:Salir"));
    EXPECT_EQ(w->BtSugerir->text(), QStringLiteral("F6:Asig.Meta"));
    EXPECT_EQ(w->BtReporte->text(), QStringLiteral("F12:Reporte"));
    // The goals screen reads the seller without taking it.
    EXPECT_EQ(ter.vendedor_seleccionado, QStringLiteral("2"));
}

// The arrows step one month: back from January is December of the year before, with its goals.
TEST_F(MetasVentasTest, TheArrowsCrossTheYearBothWays)
{
    // Goals on both sides of two year ends, each on a different day, so the date alone tells which
    // month was loaded.
    meta(1, QDate(2026, 12, 5), "100");
    meta(1, QDate(2027, 1, 10), "200");
    meta(1, QDate(2025, 12, 20), "300");
    meta(1, QDate(2026, 1, 3), "400");
    Tfmetasventas *w = abra_metas(QStringLiteral("1"));
    // The steps build on one another: from December 2026 forward to January 2027, back to
    // December, then back to November, which has no goals and must show an empty list.
    const struct {
        bool adelante;
        const char *periodo;
        QStringList fechas;
    } pasos[] = {
        {true, "2027 Enero", {"2027/01/10"}},
        {false, "2026 Diciembre", {"2026/12/05"}},
        {false, "2026 Noviembre", {}},
    };
    for (const auto &p : pasos) {
        clic(p.adelante ? w->BtSiguiente : w->BtAnterior);
        EXPECT_EQ(periodo(w), QString::fromLatin1(p.periodo));
        EXPECT_EQ(fechas(w), p.fechas) << p.periodo;
    }
    // From January 2026 back: December 2025.
    while (w->periodo() != metas::Periodo{2026, 1})
        clic(w->BtAnterior);
    // Ten clicks from November 2026 lead here. The loop has no other exit than reaching January
    // 2026, so an arrow that jumped over that month would leave the case running.
    EXPECT_EQ(fechas(w), QStringList{"2026/01/03"});
    clic(w->BtAnterior);
    EXPECT_EQ(periodo(w), QStringLiteral("2025 Diciembre"));
    EXPECT_EQ(fechas(w), QStringList{"2025/12/20"});
}

// A goal typed in one month stays pending while another month is shown, and F2 stores it with the
// seller; a row left without date is dropped.
TEST_F(MetasVentasTest, GoalsTypedStayPendingAcrossMonthsAndF2StoresThem)
{
    // Seller 3 starts without goals in the table, so whatever is stored at the end was typed here.
    Tfmetasventas *w = abra_metas(QStringLiteral("3"));
    // escriba addresses a row by its number, so f is taken again for each row added.
    int f = fila_nueva(w->DgMetas, w->filas_mes());
    escriba(w->DgMetas, f, QStringLiteral("VEME_FECHA"), QStringLiteral("2026/12/07"));
    escriba(w->DgMetas, f, QStringLiteral("VEME_META"), QStringLiteral("1500000"));
    escriba(w->DgMetas, f, QStringLiteral("VEME_COMIPOR"), QStringLiteral("1.75"));
    clic(w->BtSiguiente);
    // The December row is out of sight, not lost: it shows again after the step back below.
    EXPECT_TRUE(w->filas_mes().isEmpty());
    f = fila_nueva(w->DgMetas, w->filas_mes());
    // This row gets a date and no amount, which is enough for it to be stored.
    escriba(w->DgMetas, f, QStringLiteral("VEME_FECHA"), QStringLiteral("2027/01/04"));
    // A row with a goal but without date.
    f = fila_nueva(w->DgMetas, w->filas_mes());
    escriba(w->DgMetas, f, QStringLiteral("VEME_META"), QStringLiteral("99"));
    clic(w->BtAnterior);
    EXPECT_EQ(fechas(w), QStringList{"2026/12/07"});
    // One F2 stores the pending rows of both months, although December is the one on screen.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    // The seller is selected too because it was not typed in any cell: the save has to fill it in.
    const QList<db::Row> filas = admin.select(
        QStringLiteral("select VEND_ID, VEME_FECHA, VEME_META, VEME_COMIPOR from VENDEDOR_META order by VEME_FECHA"));
    // Three rows were typed and two arrive, as the one with 99 had no date. The order by date puts
    // December at index 0 and January at index 1.
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].value(0).toInt(), 3);
    EXPECT_EQ(filas[0].value(1).toDate(), QDate(2026, 12, 7));
    EXPECT_EQ(filas[0].text(2), QStringLiteral("1500000"));
    EXPECT_EQ(filas[0].text(3), QStringLiteral("1.75"));
    EXPECT_EQ(filas[1].value(1).toDate(), QDate(2027, 1, 4));
    // An amount left blank is stored as 0.
    EXPECT_EQ(filas[1].text(2), QStringLiteral("0"));
}

// The panel proposes the base month before with growth 0; its "F2:Grabar" adds one goal a day of the
// month from the sales of the base, beside the goals the month had, at the seller's first commission
// percentage, or 0 % for a seller without commission ranges.
TEST_F(MetasVentasTest, SuggestedGoalsComeFromPastSalesAtTheFirstCommission)
{
    // Range 2 goes in before range 1, so the expected 2.25 shows that the lowest range decides,
    // not the one inserted first. Seller 22 gets no ranges.
    comision(21, 2, "3.5");
    comision(21, 1, "2.25");
    // Both sellers get the same five invoices, so their suggestions can differ in the commission
    // alone. The numbers do not collide: 900211 to 900215 for seller 21 and 900221 to 900225 for
    // seller 22.
    for (int v : {21, 22}) {
        // November 3 adds up to 1,000,000 + 500,000 = 1,500,000. The 190,000 of this invoice stays
        // out of the base, or the goal expected below would be higher.
        factura(900000 + v * 10 + 1, v, QDate(2026, 11, 3), "1000000", "190000");
        factura(900000 + v * 10 + 2, v, QDate(2026, 11, 3), "500000");
        factura(900000 + v * 10 + 3, v, QDate(2026, 11, 20), "800000");
        factura(900000 + v * 10 + 4, v, QDate(2026, 11, 21), "700000", "0", QStringLiteral("S"));   // annulled
        factura(900000 + v * 10 + 5, v, QDate(2026, 10, 3), "300000");                              // not the base
    }
    const struct {
        int vendedor;
        const char *porcentaje;
    } casos[] = {{21, "2.25"}, {22, "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.vendedor);
        // The pass before stored its goals, so the table is emptied to start again from the single
        // goal of 42.
        exec(QStringLiteral("delete from VENDEDOR_META"));
        // Placed on December 3, the day that also gets a suggestion, to show that the suggestion
        // is added beside it and does not replace it.
        meta(c.vendedor, QDate(2026, 12, 3), "42");
        Tfmetasventas *w = abra_metas(QString::number(c.vendedor));
        tecla(Qt::Key_F6);
        ASSERT_TRUE(w->PnSugerencia->isVisible());
        EXPECT_EQ(w->CbBase->currentText(), QStringLiteral("Mes anterior"));
        EXPECT_EQ(w->ECrecimiento->text(), QStringLiteral("0"));
        // The growth is a percentage: with 10, the 1,500,000 of day 3 becomes 1,650,000 and the
        // 800,000 of day 20 becomes 880,000.
        digite(w->ECrecimiento, QStringLiteral("10"), false);
        clic(w->BtAsignar);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_FALSE(w->PnSugerencia->isVisible());
        // A day of the base month becomes the same day of the month shown. Day 21 is missing
        // because its one invoice is annulled.
        EXPECT_EQ(fechas(w), (QStringList{"2026/12/03", "2026/12/03", "2026/12/20"}));
        EXPECT_EQ(valores(w->CMetas, w->filas_mes(), QStringLiteral("VEME_META")), (QStringList{"42", "1650000", "880000"}));
        const QStringList porc = valores(w->CMetas, w->filas_mes(), QStringLiteral("VEME_COMIPOR"));
        // mid(1) skips the goal of 42, which was there before and whose percentage is not the
        // suggestion's.
        EXPECT_EQ(porc.mid(1), (QStringList{QString::fromLatin1(c.porcentaje), QString::fromLatin1(c.porcentaje)}));
        // With the panel hidden again, F2 belongs to the screen: it stores the goals and closes.
        tecla(Qt::Key_F2);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VENDEDOR_META where VEND_ID = ?"), {c.vendedor}), 3);
        // Two suggested goals at 2.25 add up to 4.5, and to 0 for seller 22. The goal of 42 is
        // left out by its amount.
        EXPECT_EQ(value(QStringLiteral("select sum(VEME_COMIPOR) from VENDEDOR_META where VEND_ID = ? and VEME_META <> 42"),
                        {c.vendedor})
                      .toString(),
                  QString::number(2 * QString::fromLatin1(c.porcentaje).toDouble()));
    }
}

// The bases of the suggestion: the average of the three months before, and the same month of the year
// before.
TEST_F(MetasVentasTest, TheQuarterAndTheYearBeforeAreBasesToo)
{
    // The quarter is September to November: 300,000 + 600,000 + 0 = 900,000, and a third of it is
    // 300,000. November has no sales and still counts in the divisor; over two months the result
    // would be 450,000.
    factura(910001, 21, QDate(2026, 9, 5), "300000");
    factura(910002, 21, QDate(2026, 10, 5), "600000");
    factura(910003, 21, QDate(2025, 12, 5), "777000");
    // The base is also the number of Down presses needed from "Mes anterior", the entry the list
    // opens on.
    const struct {
        int base;
        const char *meta;
    } casos[] = {{1, "300000"}, {2, "777000"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.base);
        exec(QStringLiteral("delete from VENDEDOR_META"));
        Tfmetasventas *w = abra_metas(QStringLiteral("21"));
        tecla(Qt::Key_F6);
        // The list needs the focus for the Down keys to reach it.
        w->CbBase->setFocus();
        for (int i = 0; i < c.base; ++i)
            tecla(Qt::Key_Down);
        clic(w->BtAsignar);
        EXPECT_EQ(fechas(w), QStringList{"2026/12/05"});
        EXPECT_EQ(valores(w->CMetas, w->filas_mes(), QStringLiteral("VEME_META")), QStringList{QString::fromLatin1(c.meta)});
        // Leaving with Esc drops the suggestion, so neither pass stores a goal and the count after
        // the loop is 0.
        tecla(Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VENDEDOR_META")), 0);
}

// A growth that is no number: the database's conversion error is shown and nothing is added.
TEST_F(MetasVentasTest, AGrowthThatIsNoNumberAddsNothing)
{
    // There is a sale in the base month, so an empty result comes from the bad growth and not from
    // a lack of sales.
    factura(920001, 1, QDate(2026, 11, 3), "1000000");
    Tfmetasventas *w = abra_metas(QStringLiteral("1"));
    tecla(Qt::Key_F6);
    digite(w->ECrecimiento, QStringLiteral("diez"), false);
    clic(w->BtAsignar);
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_TRUE(w->filas_mes().isEmpty());
    // filas_mes() sees one month; changeCount() of 0 shows that nothing is pending in another one
    // either.
    EXPECT_EQ(w->CMetas->changeCount(), 0);
}

// Esc leaves with nothing stored, also while the panel is open.
TEST_F(MetasVentasTest, EscDiscardsTheGoalsEvenWithThePanelOpen)
{
    // One invoice gives one suggested goal, so there is something to lose when Esc is pressed.
    factura(930001, 21, QDate(2026, 11, 3), "1000000");
    Tfmetasventas *w = abra_metas(QStringLiteral("21"));
    tecla(Qt::Key_F6);
    clic(w->BtAsignar);
    EXPECT_EQ(w->filas_mes().size(), 1);
    tecla(Qt::Key_F6);
    ASSERT_TRUE(w->PnSugerencia->isVisible());
    // A single Esc must close the whole screen, not just the panel over it.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VENDEDOR_META")), 0);
}

// The right is option 70 of FACTURACION: without it the user gets one message and the screen does
// not stay open.
TEST_F(MetasVentasTest, AUserWithoutTheSellersRightIsTurnedAway)
{
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO' and ACUS_MODULO = 'FACTURACION' and ACUS_OPCION = 70"));
    ter.vendedor_seleccionado = QStringLiteral("1");
    // A QPointer turns null if closing the screen also destroys it, so the last check can accept a
    // hidden screen or a destroyed one.
    QPointer<QWidget> w = abra_pantalla(QStringLiteral("Tfmetasventas"));
    ASSERT_TRUE(w);
    // The second pass lets an event posted during the first one run before the checks.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_TRUE(!w || !w->isVisible());
}

// A save the database refuses keeps the screen open with the goals typed.
TEST_F(MetasVentasTest, ARefusedSaveKeepsTheGoals)
{
    Tfmetasventas *w = abra_metas(QStringLiteral("1"));
    const int f = fila_nueva(w->DgMetas, w->filas_mes());
    escriba(w->DgMetas, f, QStringLiteral("VEME_FECHA"), QStringLiteral("2026/12/09"));
    escriba(w->DgMetas, f, QStringLiteral("VEME_META"), QStringLiteral("5000"));
    // The seller is deleted meanwhile by another user.
    exec(QStringLiteral("delete from CLIENTES where VEND_COD = 1"));
    // Rows that name seller 1 are removed or cleared before the seller's own row goes. Subzones
    // are kept with a null seller.
    exec(QStringLiteral("update SUBZONA set VEND_COD = null where VEND_COD = 1"));
    exec(QStringLiteral("delete from PRESUPUESTO_VENTAS where VEND_COD = 1"));
    exec(QStringLiteral("delete from VENDEDORES where VEND_COD = 1"));
    // The save now tries to store a goal for a seller that no longer exists.
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(fechas(w), QStringList{"2026/12/09"});
}

// --- the compliance report -----------------------------------------------------------------------------------

class RngMetasTest : public MetasTest {
protected:
    // The texts of the pages are joined in page order into one list.
    struct Mostrado {
        int paginas = 0;
        QStringList textos;
    };
    // F2 with the preview chosen in the print options: what it showed.
    Mostrado vista_previa(Tfrngmetaventas *r)
    {
        Mostrado m;
        // Both handlers are set before F2 is sent: the windows are modal, so the key click does
        // not return until they are closed and nothing after it could answer them.
        cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) {
            d->RbVistaPrevia->setChecked(true);
            QTest::keyClick(d->BtOk, Qt::Key_Return);
        });
        // The handler fills the local m while F2 is still being handled. If no preview appears, m
        // keeps 0 pages, which the caller's check on the page count catches.
        cuando_aparezca_modal<TFormMyPreview>([&](TFormMyPreview *v) {
            m.paginas = v->paginas();
            // Pages are numbered from 1. Each is drawn again on a canvas that records its texts,
            // so no printer takes part.
            for (int p = 1; p <= m.paginas; ++p) {
                print::RecordingCanvas lienzo(v->reporte().pageSize());
                v->reporte().drawPage(p, lienzo);
                m.textos << lienzo.document().texts();
            }
            QTest::keyClick(v->SbHoja, Qt::Key_X);
        });
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        return m;
    }
    static void elija_vendedor(QComboBox *c, int codigo)
    {
        // Entry 0 is the blank one and findData gives -1 for an unknown code, so a valid seller is
        // above 0. The helper returns void because ASSERT_GT needs it to.
        const int i = c->findData(QString::number(codigo));
        ASSERT_GT(i, 0) << codigo;
        c->setCurrentIndex(i);
        // Qt emits activated() for a user's choice and not for setCurrentIndex(), so it is emitted
        // by hand to run what the screen does on a choice.
        emit c->activated(i);
    }
};

// The blank first entry of the seller list stands for no bound: printed like this, the report's
// title reads 0...999999.
TEST_F(RngMetasTest, TheReportScreenOpensOnTheCurrentMonthWithEverySeller)
{
    auto *r = abra<Tfrngmetaventas>();
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Cumplimiento metas de ventas"));
    EXPECT_EQ(r->EFecIni->date(), QDate(2026, 12, 1));
    EXPECT_EQ(r->EFecFin->date(), QDate(2026, 12, 31));
    QStringList vendedores;
    for (int i = 0; i < r->CbVendDesde->count(); ++i)
        vendedores << r->CbVendDesde->itemText(i);
    // By name, the inactive ones too.
    EXPECT_EQ(vendedores, (QStringList{"", "3 ANDRES FELIPE RUIZ", "5 DIANA PATRICIA ALZATE", "1 JUAN DAVID OSORIO", "21 LUISA PRUEBA",
                                       "2 MARIA FERNANDA GIRALDO", "22 PEDRO PRUEBA", "4 SANDRA MILENA CORREA"}));
    // The branch list is there for a user without a branch; AUserOfABranchReportsOnItsBranch
    // checks that it goes away otherwise.
    EXPECT_TRUE(r->CboAgencia->isVisible());
    EXPECT_EQ(r->CboAgencia->itemText(0), QStringLiteral("Todas"));
    EXPECT_EQ(r->imprimir->text(), QStringLiteral("F2:Imprimir"));
    EXPECT_EQ(r->botonExportar->text(), QStringLiteral("F4:Exportar"));
    EXPECT_EQ(r->SpeedButton2->text(), QStringLiteral("Esc:Salir"));
}

// A range without goals: the message, and the screen closes.
TEST_F(RngMetasTest, ARangeWithoutGoalsTellsSoAndCloses)
{
    // November 30 is one day before the default range, so a goal exists but lies outside it.
    meta(2, QDate(2026, 11, 30), "1000");
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F4}) {
        // The recorded messages are cleared so that each key is checked against its own message
        // alone.
        dialogs.clear();
        QPointer<Tfrngmetaventas> r = abra<Tfrngmetaventas>();
        QTest::keyClick(r->ETit, k);
        QApplication::processEvents();
        EXPECT_EQ(infos(), QStringList{kSinDatos}) << k;
        EXPECT_TRUE(!r || !r->isVisible()) << k;
    }
}

// Each goal against the sales from its date to the next goal of the month, the commission paid when
// the goal is reached; the title composed from the bounds.
TEST_F(RngMetasTest, TheReportSetsEachGoalAgainstItsSales)
{
    // The goal of day 1 runs to day 14: 700,000 + 400,000 = 1,100,000 reaches 1,000,000 and pays 2
    // %, 22,000. The goal of day 15 has 200,000 of 5,000,000 and pays 0. The 133,000 of the first
    // invoice is not counted.
    meta(21, QDate(2026, 12, 1), "1000000", "2");
    meta(21, QDate(2026, 12, 15), "5000000", "3");
    meta(22, QDate(2026, 12, 1), "100000", "1.5");
    factura(940001, 21, QDate(2026, 12, 2), "700000", "133000");
    // December 14 is the last day before the next goal, so it still belongs to the first.
    factura(940002, 21, QDate(2026, 12, 14), "400000");
    factura(940003, 21, QDate(2026, 12, 16), "200000");
    // December 31 still counts for seller 22: 250,000 at 1.5 % is 3,750. The invoice of the next
    // day must not.
    factura(940004, 22, QDate(2026, 12, 31), "250000");
    factura(940005, 22, QDate(2027, 1, 1), "999999");
    auto *r = abra<Tfrngmetaventas>();
    const Mostrado m = vista_previa(r);
    ASSERT_EQ(m.paginas, 1) << errors().join(u'|').toStdString();
    const QString texto = m.textos.join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral(" Vendedores:0...999999 Fechas:2026/12/01...2026/12/31"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Vendedor: 21 LUISA PRUEBA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Vendedor: 22 PEDRO PRUEBA")));
    // The amounts are checked on the rows of the procedure, with the bounds the title shows, since
    // a loose number among the printed texts would not tell which goal it belongs to.
    const QList<db::Row> filas = admin.select(QStringLiteral("select CODVEND, FECHA, META, VENTAS, COMIPORC, COMIMONTO "
                                                             "from REP_METAS_VENTAS(0, 999999, '2026-12-01', '2026-12-31', 0)"));
    ASSERT_EQ(filas.size(), 3);
    const struct {
        int vendedor;
        const char *ventas, *comision;
    } esperado[] = {{21, "1100000", "22000"}, {21, "200000", "0"}, {22, "250000", "3750"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(filas[i].value(0).toInt(), esperado[i].vendedor) << i;
        EXPECT_EQ(filas[i].text(3), QString::fromLatin1(esperado[i].ventas)) << i;
        EXPECT_EQ(filas[i].text(5), QString::fromLatin1(esperado[i].comision)) << i;
    }
    // The screen closes once the report has been shown.
    EXPECT_TRUE(!r->isVisible());
}

// A "from" seller alone is copied into "to"; the export writes the rows of that seller.
TEST_F(RngMetasTest, AFromSellerAloneIsTheWholeRangeAndTheExportWritesIt)
{
    meta(1, QDate(2026, 12, 1), "1000", "2");
    meta(2, QDate(2026, 12, 1), "2000", "2");
    meta(3, QDate(2026, 12, 1), "3000", "2");
    QTemporaryDir dir;
    auto *r = abra<Tfrngmetaventas>();
    elija_vendedor(r->CbVendDesde, 2);
    EXPECT_EQ(r->CbVendHasta->currentData().toString(), QStringLiteral("2"));
    // The "to" list is blanked again after the choice filled it, so F4 has to copy the "from"
    // seller by itself.
    r->CbVendHasta->setCurrentIndex(0);
    // The file name is queued before F4 asks for it. It has no extension, and the export writes
    // metas.csv.
    dialogs.expectFile(dir.filePath(QStringLiteral("metas")), 1);
    QTest::keyClick(r->ETit, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(r->vendedor_desde(), QStringLiteral("2"));
    EXPECT_EQ(r->vendedor_hasta(), QStringLiteral("2"));
    QFile f(dir.filePath(QStringLiteral("metas.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(csv.contains(QStringLiteral("MARIA FERNANDA GIRALDO"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("JUAN DAVID OSORIO")));
    EXPECT_FALSE(csv.contains(QStringLiteral("ANDRES FELIPE RUIZ")));
}

// A user of a branch: no branch list, the sellers of the branch and of none, the report of the branch.
TEST_F(RngMetasTest, AUserOfABranchReportsOnItsBranch)
{
    // Set before the screen opens, because it decides whether the branch list shows and which
    // sellers are offered.
    dm.agencia_usuario = 1;
    meta(1, QDate(2026, 12, 1), "1000");   // branch 0
    meta(2, QDate(2026, 12, 1), "2000");   // branch 1
    meta(3, QDate(2026, 12, 1), "3000");   // branch 2
    QTemporaryDir dir;
    auto *r = abra<Tfrngmetaventas>();
    EXPECT_FALSE(r->CboAgencia->isVisible());
    QStringList vendedores;
    for (int i = 1; i < r->CbVendDesde->count(); ++i)
        vendedores << r->CbVendDesde->itemData(i).toString();
    // The codes follow the order of the names. Sellers 3 and 5 are missing, as they belong to
    // other branches.
    EXPECT_EQ(vendedores, (QStringList{"1", "21", "2", "22", "4"}));
    dialogs.expectFile(dir.filePath(QStringLiteral("metas")), 1);
    QTest::keyClick(r->ETit, Qt::Key_F4);
    QApplication::processEvents();
    QFile f(dir.filePath(QStringLiteral("metas.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(csv.contains(QStringLiteral("MARIA FERNANDA GIRALDO"))) << csv.toStdString();
    // Seller 1 has no branch: the list offers him, yet his goal stays out of the branch's report.
    EXPECT_FALSE(csv.contains(QStringLiteral("JUAN DAVID OSORIO")));
    EXPECT_FALSE(csv.contains(QStringLiteral("ANDRES FELIPE RUIZ")));
}

// "F12:Reporte" of the goals opens the report.
TEST_F(RngMetasTest, TheGoalsOpenTheReportByTheirButton)
{
    ter.vendedor_seleccionado = QStringLiteral("1");
    auto *w = abra<Tfmetasventas>();
    clic(w->BtReporte);
    // The button hands back no pointer, so the report is looked for among the top-level windows.
    // qobject_cast gives null for windows of other classes.
    bool abierta = false;
    for (QWidget *v : QApplication::topLevelWidgets())
        abierta = abierta || (qobject_cast<Tfrngmetaventas *>(v) && v->isVisible());
    EXPECT_TRUE(abierta);
}

}  // namespace
