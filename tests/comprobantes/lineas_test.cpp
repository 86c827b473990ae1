// The rules of the voucher lines: the rounding of computed amounts, the withholding amount, the
// balancing suggestion and the differences (plain functions), and in the editor's grids the account
// check, the third party and centre an account demands, debit against credit, the withholding
// computed from the account's minimum base and percentage (local and NIIF charts), F5, the repeat of
// the line before and the line rules before a line is stored.

#include "fixture.h"

#include <QGroupBox>
#include <QLineEdit>

namespace lineas_comprobante {

using comprobantes_fixture::ComprobantesTest;

// The second argument is the power of ten to round to: 2 gives hundreds, 0 units and -2 cents. An
// exact half goes to the even neighbour, so 12.50 becomes 12 but 13.50 becomes 14, and 1250 to
// hundreds becomes 1200 but 1350 becomes 1400.
TEST(RedondeoComprobante, RoundsToAPowerOfTenWithHalvesToEven)
{
    // The values are written as text and turned into decimals because a half must be exact. As a
    // double, 0.135 would lie slightly off the half and the tie would not be tested.
    const struct {
        const char *valor;
        int n;
        const char *esperado;
    } casos[] = {
        {"1234.56", 2, "1200"}, {"1234.56", 0, "1235"}, {"1234.56", -2, "1234.56"}, {"12.50", 0, "12"},
        {"13.50", 0, "14"},     {"-13.50", 0, "-14"},   {"1250", 2, "1200"},        {"1350", 2, "1400"},
        {"0.125", -2, "0.12"},  {"0.135", -2, "0.14"},  {"7.1234", -6, "7.1234"},  {"999", 3, "1000"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " n=" + std::to_string(c.n));
        EXPECT_EQ(comprobante::redondee(dec(c.valor), c.n), dec(c.esperado));
    }
}

// The result says whether an amount was computed at all. A positive base puts it on the debit side
// and a negative one on the credit side, always as a positive amount: 1,000,000 at 3.5 gives
// 35,000.
TEST(RetencionComprobante, BaseTimesPercentageRoundedOnTheSideOfTheBaseSign)
{
    // The third to fifth cases share the product 30.85 and differ only in the rounding. To
    // hundreds it becomes 0, which still counts as computed and overwrites both amounts; in the
    // last three cases a zero base, a zero percentage or a negative one leaves them alone.
    const struct {
        const char *base, *porc;
        int n;
        bool calcula;
        const char *debito, *credito;
    } casos[] = {
        {"1000000", "3.5", 0, true, "35000", "0"},
        {"-1000000", "3.5", 0, true, "0", "35000"},
        {"1234", "2.5", 0, true, "31", "0"},       // 30.85
        {"1234", "2.5", -2, true, "30.85", "0"},
        {"1234", "2.5", 2, true, "0", "0"},        // 30.85 to hundreds
        {"1000", "0", 0, false, "7", "8"},
        {"0", "3", 0, false, "7", "8"},
        {"1000", "-1", 0, false, "7", "8"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.base) + " x " + c.porc + " n=" + std::to_string(c.n));
        // The 7 and the 8 are marks set afresh for each case: finding them again afterwards proves
        // that a refused computation wrote nothing.
        db::Decimal debito = dec("7"), credito = dec("8");
        EXPECT_EQ(comprobante::retencion(dec(c.base), dec(c.porc), c.n, debito, credito), c.calcula);
        EXPECT_EQ(debito, dec(c.debito));
        EXPECT_EQ(credito, dec(c.credito));
    }
    // The account's percentage is taken from its minimum base on, for either sign of the base.
    EXPECT_TRUE(comprobante::toma_porcentaje_cuenta(dec("900000"), true, dec("900000")));
    // The base is compared without its sign, so -1,000,000 reaches a minimum of 900,000. The
    // minimum itself counts, 899,999 falls short, and with the flag false not even 1,000,000 is
    // enough.
    EXPECT_TRUE(comprobante::toma_porcentaje_cuenta(dec("-1000000"), true, dec("900000")));
    EXPECT_FALSE(comprobante::toma_porcentaje_cuenta(dec("899999"), true, dec("900000")));
    EXPECT_FALSE(comprobante::toma_porcentaje_cuenta(dec("1000000"), false, dec("900000")));
}

// The first two arguments are the totals of the book and the last two receive the line that would
// level them: 100 to debit against 40 to credit calls for a credit of 60.
TEST(CuadreComprobante, TheDifferenceGoesToTheSideThatBalances)
{
    // The same two variables serve all three calls, so cuadre has to write both sides each time;
    // the balanced call must wipe out the 60 left by the one before.
    db::Decimal debito, credito;
    comprobante::cuadre(dec("100"), dec("40"), debito, credito);
    EXPECT_EQ(debito, dec("0"));
    EXPECT_EQ(credito, dec("60"));
    comprobante::cuadre(dec("40"), dec("100"), debito, credito);
    EXPECT_EQ(debito, dec("60"));
    EXPECT_EQ(credito, dec("0"));
    comprobante::cuadre(dec("40"), dec("40"), debito, credito);
    EXPECT_EQ(debito, dec("0"));
    EXPECT_EQ(credito, dec("0"));
    // The differences are ready-made texts for the screen. A balanced book shows nothing on the
    // debit side and a formatted zero on the credit side.
    const comprobante::Diferencia balanceado = comprobante::diferencia(dec("40"), dec("40"));
    EXPECT_TRUE(balanceado.debito.isEmpty());
    EXPECT_EQ(balanceado.credito, comprobante::moneda(dec("0")));
}

// The chart is prepared so that each rule has an account that triggers it: 135515 for withholding
// and 240805 for the cost centre.
class LineasTest : public ComprobantesTest {
protected:
    void SetUp() override
    {
        ComprobantesTest::SetUp();
        // A fatal failure in the base class only leaves its own SetUp, not this one. Without this
        // check the statements below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // A withholding account of each chart with its minimum base and percentage, and accounts
        // that demand a cost centre.
        exec(QStringLiteral("update CUENTAS set CUEN_BASEMIN = 900000, CUEN_PORC = 3.5 where CUEN_COD = '135515'"));
        // The row is updated if it exists and inserted if not. Its minimum of 100 and its 2 per
        // cent differ from the local 900,000 and 3.5, so an editor that read the wrong chart would
        // give another amount.
        exec(QStringLiteral("update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, "
                            "CUEN_BASEMIN, CUEN_PORC, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE) values ('135515', 'RETENCION NIIF', "
                            "'S', 'N', 'S', 100, 2, 'N', 'S', 'S') matching (CUEN_COD)"));
        exec(QStringLiteral("update CUENTAS set CUEN_CENTRO = 'S' where CUEN_COD = '240805'"));
        // This is voucher 7001, which has two lines in each book.
        manual_cuadrado();
    }
};

// Each refused code breaks a different rule: "11" is too high in the chart, "1105" has accounts
// below it and "1105059" has a length that fits no level.
TEST_F(LineasTest, AnAccountThatCannotTakeLinesIsRefusedAndTheNameOfAGoodOneShown)
{
    const struct {
        const char *cuenta;
        const char *mensaje;   // nullptr: accepted
    } casos[] = {
        {"110505", nullptr},
        {"11", "La cuenta es de nivel inferior al mínimo afectable."},
        {"1105", "La cuenta indicada tiene auxiliares definidos."},
        {"1105059", "El código de cuenta está incompleto o demasiado largo."},
    };
    // One editor serves all the cases; the cancel at the end of each round throws the line away,
    // so the next one starts clean.
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cuenta);
        dialogs.clear();
        nueva_linea(w);
        escriba(w, QStringLiteral("CUEN_COD"), QString::fromLatin1(c.cuenta));
        if (c.mensaje) {
            EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
            // A refused account is also taken out of the cell, so it cannot be stored by moving
            // on.
            EXPECT_TRUE(w->CDetalle->text(QStringLiteral("CUEN_COD")).isEmpty());
        } else {
            // Looks at calls of any kind, not only at information messages: a good account must
            // not raise a question either.
            EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
            EXPECT_EQ(w->CDetalle->text(QStringLiteral("CUEN_COD")), QString::fromLatin1(c.cuenta));
            // The footer of the local book shows the name of the account just typed.
            EXPECT_EQ(w->pies[0].cuenta->text(), QStringLiteral("CAJA GENERAL"));
        }
        w->CDetalle->cancel();
    }
    // A missing account offers to create it; No leaves the line without it.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110599"));
    EXPECT_EQ(questions(), QStringList{QStringLiteral("La cuenta especificada no existe. Desea Crearla?")});
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("CUEN_COD")).isEmpty());
}

// Account 135515 appears twice to fix the order of the rules: without a NIT the NIT is asked for,
// and only once it is there is the base missed. Each failed post gives one message, although that
// first line lacks both.
TEST_F(LineasTest, TheLineRulesDemandWhatTheAccountAsksForBeforeALineIsStored)
{
    const struct {
        const char *cuenta;
        const char *nit;
        const char *base;
        const char *porc;
        const char *mensaje;
    } casos[] = {
        {"220505", "", "", "", "Debe indicar un NIT para el movimiento."},
        {"135515", "", "", "", "Debe indicar un NIT para el movimiento."},
        {"135515", "890900123", "", "", "Debe indicar una base para el movimiento."},
        {"240805", "", "", "", "Debe indicar un Proyecto-Centro para el movimiento."},
        {"143505", "", "", "", "Debe indicar un Artículo para el movimiento."},
    };
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cuenta);
        dialogs.clear();
        nueva_linea(w);
        // The values are set in the dataset directly, so nothing the grid does while an account is
        // typed can fill in the data the rules should miss.
        w->CDetalle->setValue(QStringLiteral("CUEN_COD"), QString::fromLatin1(c.cuenta));
        // An amount makes the line complete except for the item under test.
        w->CDetalle->setValue(QStringLiteral("CODE_DEBITO"), QVariant::fromValue(dec("10")));
        if (*c.nit)
            w->CDetalle->setValue(QStringLiteral("TERC_NIT"), QString::fromLatin1(c.nit));
        EXPECT_FALSE(w->CDetalle->post());
        EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_NE(w->CDetalle->state(), db::ClientDataSet::Browse) << "the line stays in edit";
        // An account that asks for an article also brings up the article box. The blank at the end
        // of its title is part of the text compared.
        if (QString::fromLatin1(c.cuenta) == QLatin1String("143505")) {
            auto *caja = w->findChild<QGroupBox *>(QStringLiteral("GbArticulo"));
            EXPECT_TRUE(caja->isVisible());
            EXPECT_EQ(caja->title(), QStringLiteral("Artículo del inventario "));
        }
        // The refused line is still in edit and has to be dropped before another can be started.
        w->CDetalle->cancel();
    }
    // A line without an account goes without a word.
    dialogs.clear();
    // Counted before the new line is added, so an equal count afterwards means that the line was
    // discarded and not stored.
    const int antes = w->CDetalle->recordCount();
    nueva_linea(w);
    w->CDetalle->setValue(QStringLiteral("CODE_DEBITO"), QVariant::fromValue(dec("10")));
    w->GrLocal->setFocus();
    // Moving up is what makes the grid leave the line. With no account it is thrown away without
    // any dialog, even though it carries a debit of 10.
    QTest::keyClick(w->GrLocal, Qt::Key_Up);
    EXPECT_EQ(w->CDetalle->recordCount(), antes);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(LineasTest, AThirdPartyDemandedByTheAccountRepeatsTheLastOneAndAnUnknownOneMayBeCreated)
{
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    // The header's third party is the last one until a line stores its own.
    w->EdTercero->setFocus();
    QTest::keyClicks(w->EdTercero, QStringLiteral("890900123"));
    QTest::keyClick(w->EdTercero, Qt::Key_Return);
    // The name only appears when the NIT was found, so this confirms that the header really has
    // its third party before a line relies on it.
    EXPECT_FALSE(w->EdNomTercero->text().isEmpty());
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("220505"));
    // The NIT was never typed in the line: account 220505 demands a third party and the header's
    // one is used.
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("TERC_NIT")), QStringLiteral("890900123"));
    // An unknown NIT: No clears it.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    escriba(w, QStringLiteral("TERC_NIT"), QStringLiteral("123"));
    EXPECT_EQ(questions(), QStringList{QStringLiteral("Tercero no encontrado. Desea crearlo?")});
    // The unknown NIT is not kept; leaving the column, the account's demand brings the last one back.
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("TERC_NIT")), QStringLiteral("890900123"));
    // The cell is emptied first, so that the quote alone can be what brings the NIT back.
    w->CDetalle->setValue(QStringLiteral("TERC_NIT"), QVariant());
    // A lone double quote repeats the last third party.
    escriba(w, QStringLiteral("TERC_NIT"), QStringLiteral("\""));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("TERC_NIT")), QStringLiteral("890900123"));
    // An account without third parties makes the column read only.
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
    // The cursor is moved to the NIT column because what may be edited depends on the account of
    // the current line. 110505 asks for neither a third party nor a centre, so both fields end up
    // locked.
    w->GrLocal->setCurrentIndex(w->CDetalle->index(w->CDetalle->currentRow(), w->CDetalle->columnOfField(QStringLiteral("TERC_NIT"))));
    EXPECT_TRUE(w->CDetalle->field(w->CDetalle->fieldIndex(QStringLiteral("TERC_NIT"))).readOnly);
    EXPECT_TRUE(w->CDetalle->field(w->CDetalle->fieldIndex(QStringLiteral("PROY_COD"))).readOnly);
}

// A NIT written as printed ("890.900.123-9") is read as every NIT box reads it, in the header and in
// a line: the bare NIT is kept and looked up; a wrong check digit or sixteen digits is told, never
// cut or kept; an unknown one hands the creation screen the bare NIT, never the text with dots.
TEST_F(LineasTest, ANitAsPrintedIsReadBareInTheHeaderAndTheLinesAndHandedOverBare)
{
    QString entregado;
    int creaciones = 0;
    // A bare widget takes the place of the creation screen. It notes the NIT it was handed,
    // empties the hand-off for the next case and creates nothing in the database.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfnvotercero"), [&](QWidget *) -> QWidget * {
        ++creaciones;
        entregado = ter.nit_seleccionado;
        ter.nit_seleccionado.clear();
        auto *v = new QWidget;
        v->setAttribute(Qt::WA_DeleteOnClose);
        return v;
    });
    // The check digit is computed and not written down. The wrong one is the next digit modulo
    // ten, so after 9 comes 0: still a single digit and never the right one.
    const QString dv = QString::number(Tfdmter::dv(QStringLiteral("890900123")));
    const QString malo = QString::number((dv.toInt() + 1) % 10);
    const QString dv_nuevo = QString::number(Tfdmter::dv(QStringLiteral("900888777")));
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    // A case with aviso expects a warning and no question, and a case with pregunta the opposite.
    // Its nit is also what the creation screen must receive, without dots or check digit.
    const struct {
        const char *que;
        QString tecleado;
        QString nit;        // what the box or the cell keeps
        QString aviso;      // the warning, if any
        bool pregunta;      // "Tercero no encontrado. Desea crearlo?" asked (and answered Yes)
    } casos[] = {
        {"as printed", QStringLiteral("890.900.123-") + dv, QStringLiteral("890900123"), {}, false},
        {"bare", QStringLiteral("890900123"), QStringLiteral("890900123"), {}, false},
        {"a wrong check digit", QStringLiteral("890.900.123-") + malo, {},
         QStringLiteral("El dígito de verificación del NIT 890900123 es %1, no %2: revise el NIT.").arg(dv, malo), false},
        {"sixteen digits", QStringLiteral("1234567890123456"), {},
         QStringLiteral("El NIT 1234567890123456 tiene 16 dígitos: un NIT tiene quince como máximo."), false},
        {"unknown, created", QStringLiteral("900.888.777-") + dv_nuevo, QStringLiteral("900888777"), {}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        // The header's box.
        dialogs.clear();
        creaciones = 0;
        entregado.clear();
        // The Yes is scripted only where the question is due; elsewhere a question would have no
        // scripted answer.
        if (c.pregunta)
            dialogs.expectQuestion(ui::Answer::Yes);
        w->EdTercero->setFocus();
        w->EdTercero->selectAll();
        QTest::keyClicks(w->EdTercero, c.tecleado);
        QTest::keyClick(w->EdTercero, Qt::Key_Return);
        EXPECT_EQ(warnings(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        EXPECT_EQ(questions().size(), c.pregunta ? 1 : 0);
        if (c.aviso.isEmpty())
            EXPECT_EQ(w->EdTercero->text(), c.nit);
        else
            EXPECT_EQ(QApplication::focusWidget(), w->EdTercero);
        EXPECT_EQ(w->EdNomTercero->text().isEmpty(), c.pregunta || !c.aviso.isEmpty()) << w->EdNomTercero->text().toStdString();
        EXPECT_EQ(creaciones, c.pregunta ? 1 : 0);
        EXPECT_EQ(entregado, c.pregunta ? c.nit : QString());
        w->EdTercero->clear();

        // A line's third party.
        dialogs.clear();
        creaciones = 0;
        entregado.clear();
        if (c.pregunta)
            dialogs.expectQuestion(ui::Answer::Yes);
        nueva_linea(w);
        escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("220505"));
        // Typing 220505 may already have brought in the last third party. The cell is emptied so
        // that only the text typed next is judged.
        w->CDetalle->setValue(QStringLiteral("TERC_NIT"), QVariant());
        // This forgets the dialogs already shown but keeps the Yes scripted above, which the
        // question raised by the next step still needs.
        dialogs.clear();
        escriba(w, QStringLiteral("TERC_NIT"), c.tecleado);
        EXPECT_EQ(warnings(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        EXPECT_EQ(questions().size(), c.pregunta ? 1 : 0);
        if (c.aviso.isEmpty())
            EXPECT_EQ(w->CDetalle->text(QStringLiteral("TERC_NIT")), c.nit);
        else
            EXPECT_NE(w->CDetalle->text(QStringLiteral("TERC_NIT")), c.tecleado);
        EXPECT_EQ(creaciones, c.pregunta ? 1 : 0);
        EXPECT_EQ(entregado, c.pregunta ? c.nit : QString());
        // Nothing pending means that the scripted Yes was really used. The clearing after it keeps
        // a leftover answer from reaching the next case if this one failed.
        EXPECT_EQ(dialogs.pending(), 0);
        dialogs.clearScript();
    }
    // The registered function refers to local variables of this test, so it must be removed before
    // they go out of scope.
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfnvotercero"));
}

// Both books refuse the same inactive subcentre with the same message but tidy up differently, and
// the test fixes that difference so that neither is changed to match the other by accident.
TEST_F(LineasTest, AnInactiveCentreClearsTheCentreOfALocalLineButOnlyTheSubcentreOfANiifLine)
{
    exec(QStringLiteral("update SUBCENTROS set SUBC_ACTIVO = 'N' where PROY_COD = '01' and CENT_COD = '01' and SUBC_COD = '01'"));
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    for (int libro : {0, 1}) {
        SCOPED_TRACE(libro);
        dialogs.clear();
        w->PcLibros->setCurrentIndex(libro);
        nueva_linea(w);
        // Each chart has its own account that takes a centre; the local one was marked so in
        // SetUp.
        w->lineas()->setValue(QStringLiteral("CUEN_COD"), libro == 0 ? QStringLiteral("240805") : QStringLiteral("531520"));
        w->lineas()->setValue(QStringLiteral("PROY_COD"), QStringLiteral("01"));
        w->lineas()->setValue(QStringLiteral("CENT_COD"), QStringLiteral("01"));
        // The project and the centre are set without going through the grid, and only the
        // subcentre is typed, so the check of the three together runs once.
        escriba(w, QStringLiteral("SUBC_COD"), QStringLiteral("01"));
        EXPECT_EQ(infos(), QStringList{QStringLiteral("Proyecto-Centro-subcentro Inactivo o no encontrado.")});
        EXPECT_TRUE(w->lineas()->text(QStringLiteral("SUBC_COD")).isEmpty());
        // Index 0 is the local book, where the centre goes along with the subcentre. In the NIIF
        // book the centre stays and only the subcentre is cleared.
        EXPECT_EQ(w->lineas()->text(QStringLiteral("CENT_COD")).isEmpty(), libro == 0);
        EXPECT_EQ(w->pies[libro].centro->text().isEmpty(), libro == 0) << "the NIIF check shows the names first";
        w->lineas()->cancel();
    }
}

// Typing the base sets off the computation: an empty percentage is taken from the account if the
// base reaches its minimum, then the amount goes to the side given by the sign of the base, in
// whole pesos.
TEST_F(LineasTest, TheWithholdingTakesTheAccountsPercentageFromItsMinimumBaseInEachChart)
{
    // In the NIIF case a base of 1,000 passes the minimum of 100 and gives 2 per cent, 20. The
    // local chart would have found it far below 900,000 and given nothing, so the case shows which
    // chart was read.
    const struct {
        int libro;
        const char *base;
        const char *porc;   // typed first, or ""
        const char *porc_final, *debito, *credito;
    } casos[] = {
        {0, "1000000", "", "3.5", "35000", "0"},
        {0, "-1000000", "", "3.5", "0", "35000"},
        {0, "800000", "", "0", "0", "0"},          // below the minimum: nothing until a percentage is typed
        {0, "1000000", "1", "1", "10000", "0"},    // a percentage already there stays
        {0, "1234", "2.5", "2.5", "31", "0"},      // rounded to whole pesos
        {0, "1250", "1", "1", "12", "0"},          // 12.50: halves go to the even peso
        {0, "1350", "1", "1", "14", "0"},          // 13.50
        {1, "1000", "", "2", "20", "0"},           // the NIIF chart's minimum and percentage
    };
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.libro) + " " + c.base + " " + c.porc);
        w->PcLibros->setCurrentIndex(c.libro);
        nueva_linea(w);
        escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("135515"));
        escriba(w, QStringLiteral("TERC_NIT"), QStringLiteral("890900123"));
        // The percentage has to be in place before the base is typed. With a 1 already there, a
        // base of 1,000,000 gives 10,000 and not the 35,000 of the account's own 3.5.
        if (*c.porc)
            escriba(w, QStringLiteral("CODE_PORC"), QString::fromLatin1(c.porc));
        escriba(w, QStringLiteral("CODE_BASE"), QString::fromLatin1(c.base));
        EXPECT_EQ(monto(w->lineas(), "CODE_PORC"), dec(c.porc_final));
        EXPECT_EQ(monto(w->lineas(), "CODE_DEBITO"), dec(c.debito));
        EXPECT_EQ(monto(w->lineas(), "CODE_CREDITO"), dec(c.credito));
        w->lineas()->cancel();
    }
}

// F5 looks at the lines of the book in front and proposes the amount that levels it, but only on a
// line that has no amount yet.
TEST_F(LineasTest, ADebitClearsTheCreditAndF5SuggestsTheBalancingAmount)
{
    // The local book lacks 60 of credit, 100 against 40, and the NIIF book lacks 10. The two gaps
    // differ, so an F5 that looked at the wrong book would show.
    manual(7003, "20261210", {{"110505", "100", "0"}, {"220505", "0", "40", "890900123"}}, {{"110505", "10", "0"}});
    Tfedtmovimien *w = abra(7003);
    ASSERT_NE(w, nullptr);
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
    escriba(w, QStringLiteral("CODE_CREDITO"), QStringLiteral("5"));
    // Debit and credit exclude each other on a line: the 7 typed last stays and the 5 typed before
    // it returns to zero.
    escriba(w, QStringLiteral("CODE_DEBITO"), QStringLiteral("7"));
    EXPECT_EQ(monto(w->CDetalle, "CODE_CREDITO"), dec("0"));
    EXPECT_EQ(monto(w->CDetalle, "CODE_DEBITO"), dec("7"));
    // F5 on a line that has an amount does nothing.
    tecla_en(w, Qt::Key_F5);
    EXPECT_EQ(monto(w->CDetalle, "CODE_DEBITO"), dec("7"));
    // A zero debit counts as no amount, which lets F5 work again on the same line.
    w->CDetalle->setValue(QStringLiteral("CODE_DEBITO"), QVariant::fromValue(dec("0")));
    tecla_en(w, Qt::Key_F5);
    EXPECT_EQ(monto(w->CDetalle, "CODE_CREDITO"), dec("60"));
    EXPECT_EQ(monto(w->CDetalle, "CODE_DEBITO"), dec("0"));
    ASSERT_TRUE(w->CDetalle->post());
    // With the 60 stored, the book holds 100 on each side and the footer shows a zero difference.
    EXPECT_EQ(w->pies[0].dif_credito->text(), comprobante::moneda(dec("0")));
    // In the NIIF tab F5 balances the NIIF lines.
    w->PcLibros->setCurrentIndex(1);
    nueva_linea(w);
    tecla_en(w, Qt::Key_F5);
    // The NIIF book has a single line of 10 to debit, and F5 needs no account on the new line to
    // propose the credit.
    EXPECT_EQ(monto(w->CDetniif, "CODE_CREDITO"), dec("10"));
}

TEST_F(LineasTest, EmptyConceptAndReferenceTakeTheHeadersAndADoubleQuoteRepeatsTheLastLine)
{
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
    escriba(w, QStringLiteral("CODE_CONCEPTO"), QStringLiteral("Caja chica"));
    escriba(w, QStringLiteral("CODE_DEBITO"), QStringLiteral("3"));
    ASSERT_TRUE(w->CDetalle->post());
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
    // The concept column now offers the concept stored, and a typed value still goes in.
    const QList<ui::DataGrid::ListItem> ofrecidos = w->GrLocal->listItems(w->CDetalle->columnOfField(QStringLiteral("CODE_CONCEPTO")));
    // Only the concept just stored is offered, and once, although the voucher already had two
    // other lines.
    ASSERT_EQ(ofrecidos.size(), 1);
    EXPECT_EQ(ofrecidos.first().code, QStringLiteral("Caja chica"));
    // A lone quote is not kept as text but replaced by the concept of the last line.
    escriba(w, QStringLiteral("CODE_CONCEPTO"), QStringLiteral("\""));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("CODE_CONCEPTO")), QStringLiteral("Caja chica"));
    // Leaving an empty concept and reference: the header's.
    w->CDetalle->setValue(QStringLiteral("CODE_CONCEPTO"), QVariant());
    // The defaults are applied on leaving a cell, so the cursor is walked from the concept to the
    // reference and then one column further; each step fills the cell left behind from the header.
    const int cConc = w->CDetalle->columnOfField(QStringLiteral("CODE_CONCEPTO"));
    const int cRef = w->CDetalle->columnOfField(QStringLiteral("CODE_REF"));
    const int fila = w->CDetalle->currentRow();
    w->GrLocal->setCurrentIndex(w->CDetalle->index(fila, cConc));
    w->GrLocal->setCurrentIndex(w->CDetalle->index(fila, cRef));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("CODE_CONCEPTO")), QStringLiteral("Ajuste manual"));
    w->GrLocal->setCurrentIndex(w->CDetalle->index(fila, cRef + 1));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("CODE_REF")), QStringLiteral("R-1"));
    // A category that does not exist.
    dialogs.clear();
    // Unlike the free text of the concept, this code must exist: an unknown one is reported and
    // removed from the cell.
    escriba(w, QStringLiteral("CONC_COD"), QStringLiteral("ZZZ"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El concepto indicado no existe.")});
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("CONC_COD")).isEmpty());
    EXPECT_EQ(w->contador_local(), 4) << "two lines stored, a third being typed";
}

}  // namespace lineas_comprobante
