// The posting review: a proposal of the demo company corrected with keys, its withholdings, the checks
// of a line, the balance check and the save that rewrites the proposal and removes the voucher in one
// transaction.

#include "fixture.h"

#include "accounting/contabiliza.h"
#include "accounting/cuentas.h"
#include "accounting/pantallas_contabilidad.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/pantallas.h"
#include "support/pantalla_usuario.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Ground of the review tests: one proposal header, not yet posted, for the document kTipo/kDoc.
// The header has no lines at first; each test adds those it needs with linea() or propuesta(), and
// an earlier voucher with comprobante(), before abra() reads them. Keys then go to the grid, and
// the result is looked for in the dialogs recorded, in the screen's datasets and in the database.
class RevisionContable : public ContabilidadTest {
protected:
    static constexpr int kTipo = 11;
    static constexpr int kDoc = 77;
    static constexpr int kCntb = 5001;

    void SetUp() override
    {
        ContabilidadTest::SetUp();
        // The withholding account of the demo chart, with its minimum base and percentage.
        exec(QStringLiteral("update CUENTAS set CUEN_BASEMIN = 500000, CUEN_PORC = 2.5 where CUEN_COD = '135515'"));
        // CNTB_PROCESADO 'N' and an empty CNTB_NUMERO stand for a proposal not posted yet. Tests
        // about a posted one set 'S' and the number 000050, the one comprobante() uses.
        exec(QStringLiteral("insert into CONTABILIZACION (CNTB_ID, CNTB_TIPOREF, CNTB_IDREF, CNTB_PREFREF, CNTB_NUMREF, CNTB_FECHA, "
                            "CNTB_TIPOCOMP, CNTB_PREFCNT, CNTB_NUMERO, CNTB_CONCEPTO, CNTB_REF, CNTB_PROCESADO) values "
                            "(?, ?, ?, '0000', '000077', '20261212', 'EI', '0000', '', 'Entrada 0000-000077', 'REF77', 'N')"),
             {kCntb, kTipo, kDoc});
    }
    void TearDown() override
    {
        // Closes a review that a test left open when it stopped early, before the base fixture is
        // taken down.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        ContabilidadTest::TearDown();
    }

    // Writes a line straight to the table, past the checks of the screen, so that unbalanced
    // proposals can be prepared too. Amounts come as text and become decimals without passing
    // through a binary floating number, which could not hold 99.99 exactly. Without a NIT the
    // column is null. The fixed ART1 is a mark: it tells the lines that were there before from
    // those typed on the screen.
    void linea(int item, const char *cuenta, const char *debito, const char *credito, const QVariant &nit = {})
    {
        exec(QStringLiteral("insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_CONC, CNDE_DEBITOS, "
                            "CNDE_CREDITOS, CNDE_ARTICULO) values (?, ?, ?, ?, 'linea', ?, ?, 'ART1')"),
             {kCntb, item, QString::fromLatin1(cuenta), nit, QVariant::fromValue(dec(debito)), QVariant::fromValue(dec(credito))});
    }
    // The usual proposal: a balanced local book of two lines and a NIIF book of two lines.
    void propuesta()
    {
        // The item number says which book a line belongs to: 1 and 2 are local, 100001 and 100002
        // are NIIF. The books balance separately, each with 100 against 100.
        linea(1, "143505", "100", "0");
        linea(2, "220505", "0", "100", QStringLiteral("890900123"));
        linea(100001, "143505", "100", "0");
        linea(100002, "220505", "0", "100", QStringLiteral("890900123"));
    }
    // The document's voucher as an earlier posting left it.
    void comprobante()
    {
        // The header carries the same document type and number as the proposal; this is what ties
        // the two together, as there is no column for the proposal's id. With the voucher in
        // place, a test can tell whether a save got as far as removing it.
        exec(QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_TIPOREF, "
                            "ENCO_IDREF) values (9001, 'EI', '0000', '000050', '20261212', ?, ?)"),
             {kTipo, kDoc});
        exec(QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO) "
                            "values (9001, 1, '143505', 100, 0)"));
        exec(QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO, TERC_NIT) "
                            "values (9001, 2, '220505', 0, 100, '890900123')"));
    }

    Tfcontabiliza *abra()
    {
        // The constructor of the review gets no document: it is left in these two fields first,
        // and the screen takes it and sets them back to 0.
        dm.tipo_documento_contabilizar = kTipo;
        dm.id_documento_contabilizar = kDoc;
        auto *w = new Tfcontabiliza;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // Types `texto` into a cell of the current row of the grid shown, as a user does.
    static void escriba(Tfcontabiliza *w, const QString &campo, const QString &texto)
    {
        // The page shown decides which book is written, and the dataset's current row which line.
        // Both must be set by the caller, and the row again after typing in the last column,
        // because Enter there moves on.
        escriba_en_celda(w->rejilla(), w->lineas(), campo, texto);
    }
    // The user moves 40 of the local book's first line to the cash account, names the correction
    // "Corregido" and saves with F2.
    static void corrija_y_grabe(Tfcontabiliza *w)
    {
        // The first line goes from 100 to 60 and the added one takes 40, so the debits are still
        // 100 against a credit of 100 and the balance check lets the save through. The local book
        // ends with three lines, and the proposal of propuesta() with five.
        w->QDetalle->first();
        escriba(w, QStringLiteral("CNDE_DEBITOS"), QStringLiteral("60"));
        w->QDetalle->append();
        escriba(w, QStringLiteral("CNDE_CUENTA"), QStringLiteral("110505"));
        escriba(w, QStringLiteral("CNDE_DEBITOS"), QStringLiteral("40"));
        w->EdConcepto->setText(QStringLiteral("Corregido"));
        QTest::keyClick(w->GrLocal, Qt::Key_F2);
        // Lets the events left by the save run before the caller looks at the window. The screen
        // may be deleted by then, hence the `w && w->isVisible()` of the tests.
        QApplication::processEvents();
    }
    static QString texto(db::ClientDataSet *ds, const QString &campo) { return ds->text(campo); }
    // A null amount reads as zero, so a check made with this cannot tell an empty cell from a 0.
    static db::Decimal monto(db::ClientDataSet *ds, const QString &campo) { return db::toDecimalOrZero(ds->value(campo)); }
};

TEST(Retencion, ElMontoEsLaBasePorElPorcentajeRedondeadoAlParMasCercano)
{
    // The amount is base x percentage / 100 with four decimals: 1000000 x 2.5 / 100 = 25000. A
    // negative base gives the same positive amount on the credit side. With a base or a percentage
    // of zero nothing is calculated and the function returns false.
    const struct {
        const char *base, *porc;
        bool calcula;
        const char *debito, *credito;
    } casos[] = {
        {"1000000", "2.5", true, "25000", "0"},   {"-1000000", "2.5", true, "0", "25000"},
        {"0.01", "0.5", true, "0", "0"},          // 0.00005: the tie goes to the even 0.0000
        {"0.03", "0.5", true, "0.0002", "0"},     // 0.00015: the tie goes to the even 0.0002
        {"0.05", "0.5", true, "0.0002", "0"},     // 0.00025 -> 0.0002
        {"1000", "0", false, "7", "8"},           {"0", "3", false, "7", "8"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.base) + " x " + c.porc);
        // Values that no calculation in the table gives. When nothing is calculated they must come
        // back as 7 and 8; when something is, both must be overwritten, the side not used with 0.
        db::Decimal debito = dec("7"), credito = dec("8");
        EXPECT_EQ(calcule_retencion(dec(c.base), dec(c.porc), debito, credito), c.calcula);
        EXPECT_EQ(debito, dec(c.debito));
        EXPECT_EQ(credito, dec(c.credito));
    }
}

TEST_F(RevisionContable, AbreLaPropuestaDelDocumentoConSusDosLibrosYLimpiaElPedido)
{
    propuesta();
    QPointer<Tfcontabiliza> w = abra();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Contabilización"));
    // The request is used up by the opening, so a later review cannot open this document by
    // accident.
    EXPECT_EQ(dm.tipo_documento_contabilizar, 0);
    EXPECT_EQ(dm.id_documento_contabilizar, 0);
    EXPECT_EQ(w->EdComprobante->text(), QStringLiteral("EI"));
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Entrada 0000-000077"));
    EXPECT_EQ(w->PcLibros->tabText(0), QStringLiteral("&Dec.2649"));
    EXPECT_EQ(w->QDetalle->recordCount(), 2);
    EXPECT_EQ(w->QDetalleNiif->recordCount(), 2);
    // The counters hold the highest item of each book; the next line added takes the number after
    // it, here 3 or 100003.
    EXPECT_EQ(w->contador_local(), 2);
    EXPECT_EQ(w->contador_niif(), 100002);
    // The total of one book. Both books added together would show 200.00.
    EXPECT_EQ(w->LbDebitos->text(), QStringLiteral("100.00"));
    EXPECT_EQ(w->LbCreditos->text(), QStringLiteral("100.00"));
    EXPECT_TRUE(w->PcLibros->isTabEnabled(1));
}

TEST_F(RevisionContable, SinLineasLaPrimeraNuevaLocalEsLaDosYLaNiifLaQueSigueA100001)
{
    QPointer<Tfcontabiliza> w = abra();
    w->QDetalle->append();
    // The number is given when the row is appended, before anything is typed. With no lines the
    // counters behave as if items 1 and 100001 were taken, so the first new ones are 2 and 100002.
    EXPECT_EQ(w->QDetalle->value(QStringLiteral("CNDE_ITEM")).toInt(), 2);
    w->QDetalle->cancel();
    w->PcLibros->setCurrentIndex(1);
    w->QDetalleNiif->append();
    EXPECT_EQ(w->QDetalleNiif->value(QStringLiteral("CNDE_ITEM")).toInt(), 100002);
    w->QDetalleNiif->cancel();
}

TEST_F(RevisionContable, LaPaginaNiifSeApagaCuandoNoSeGeneraPorInterfaz)
{
    // Set before the screen opens, since the tab is looked at right after. The proposal does have
    // NIIF lines, so it is the setting and not an empty book that turns the page off.
    setConfig("CONTABILIDAD", "GENERAL", "GENERAR COMPROBANTES DE NIIF POR INTERFAZ O EQUIVALENCIAS", QStringLiteral("EQUIVALENCIAS"));
    propuesta();
    QPointer<Tfcontabiliza> w = abra();
    EXPECT_FALSE(w->PcLibros->isTabEnabled(1));
}

TEST_F(RevisionContable, LaRetencionSeCalculaConLaBaseYElMinimoDeLaCuenta)
{
    // Account 135515 asks for a base of at least 500000 and takes 2.5 percent. The minimum is
    // compared without the sign: -1000000 is enough and gives 25000 as a credit, while 400000 is
    // kept as the base but brings neither percentage nor amount.
    const struct {
        const char *base;
        const char *porc;   // percentage the line ends with ("" empty)
        const char *debito, *credito;
    } casos[] = {{"1000000", "2.5", "25000", "0"}, {"-1000000", "2.5", "0", "25000"}, {"400000", "", "0", "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.base);
        // Each pass starts from a single withholding line without amounts, so what the line ends
        // with comes from the base typed.
        exec(QStringLiteral("delete from CONTABILIZACION_DET"));
        linea(1, "135515", "0", "0", QStringLiteral("890900123"));
        QPointer<Tfcontabiliza> w = abra();
        w->QDetalle->first();
        escriba(w, QStringLiteral("CNDE_BASE"), QString::fromLatin1(c.base));
        EXPECT_EQ(monto(w->QDetalle, QStringLiteral("CNDE_BASE")), dec(c.base));
        if (*c.porc)
            EXPECT_EQ(monto(w->QDetalle, QStringLiteral("CNDE_PORC")), dec(c.porc));
        else
            EXPECT_TRUE(monto(w->QDetalle, QStringLiteral("CNDE_PORC")).isZero());
        EXPECT_EQ(monto(w->QDetalle, QStringLiteral("CNDE_DEBITOS")), dec(c.debito));
        EXPECT_EQ(monto(w->QDetalle, QStringLiteral("CNDE_CREDITOS")), dec(c.credito));
        // The base typed is not saved and leaving asks about it; Yes goes out without saving. The
        // answer is withdrawn after closing so that it does not cover questions of the next pass.
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        w->close();
        dialogs.clearDefaultAnswer();
        QApplication::processEvents();
    }
}

TEST_F(RevisionContable, UnDebitoBorraElCreditoYUnCreditoElDebito)
{
    propuesta();
    QPointer<Tfcontabiliza> w = abra();
    // The first line has a debit of 100. Typing a credit of 30 sets that debit to zero, and the
    // debit of 12.5 typed later does the same to the credit: a line keeps one side only.
    w->QDetalle->first();
    escriba(w, QStringLiteral("CNDE_CREDITOS"), QStringLiteral("30"));
    // Enter after the last column went on to the next line.
    w->QDetalle->first();
    EXPECT_TRUE(monto(w->QDetalle, QStringLiteral("CNDE_DEBITOS")).isZero());
    EXPECT_EQ(monto(w->QDetalle, QStringLiteral("CNDE_CREDITOS")), dec("30"));
    escriba(w, QStringLiteral("CNDE_DEBITOS"), QStringLiteral("12.5"));
    EXPECT_EQ(monto(w->QDetalle, QStringLiteral("CNDE_DEBITOS")), dec("12.5"));
    EXPECT_TRUE(monto(w->QDetalle, QStringLiteral("CNDE_CREDITOS")).isZero());
}

TEST_F(RevisionContable, LasLineasSeRevisanAntesDeAceptarse)
{
    // Makes the cash account ask for a centre, so that the case of 110505 below has something to
    // lack.
    exec(QStringLiteral("update CUENTAS set CUEN_CENTRO = 'S' where CUEN_COD = '110505'"));
    // Each refused case breaks one rule and meets the others its account asks for, so exactly one
    // message is expected. 130505 shows the difference with a withholding account: it wants the
    // NIT but raises no complaint about a base or percentage of zero.
    const struct {
        const char *cuenta;
        const char *nit;
        const char *base, *porc, *debito;
        const char *mensaje;   // "" accepted
    } casos[] = {
        // A withholding account wants a NIT even when its third-party flag says no.
        {"135515", "", "1000", "1", "10", "Debe indicar un NIT para el movimiento."},
        {"135515", "890900123", "0", "1", "10", "Debe indicar una base para el movimiento."},
        {"135515", "890900123", "1000", "0", "10", "Debe indicar un porcentaje para el movimiento."},
        {"130505", "", "0", "0", "10", "Debe indicar un NIT para el movimiento."},
        {"110505", "", "0", "0", "10", "Debe indicar un Proyecto-Centro-Subcentro para el movimiento."},
        {"143505", "", "0", "0", "0", "Debe indicar un valor débito o crédito para la cuenta 143505 o eliminar el registro completo."},
        {"", "", "0", "0", "10", "Debe indicar una cuenta para el movimiento."},
        {"143505", "", "0", "0", "10", ""},
        {"999999", "", "0", "0", "10", ""},   // not in the chart: no checks
    };
    propuesta();
    QPointer<Tfcontabiliza> w = abra();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cuenta) + " " + c.mensaje);
        dialogs.clear();
        // ASSERT because, without the new row, the values below would overwrite a line of the
        // proposal.
        ASSERT_TRUE(w->QDetalle->append());
        // The values go straight into the dataset and not through the cell editor, so what is
        // tested is the check made by post(). Typed in the grid, an account missing from the chart
        // would bring up the question about creating it.
        w->QDetalle->setValue(QStringLiteral("CNDE_CUENTA"), QString::fromLatin1(c.cuenta));
        w->QDetalle->setValue(QStringLiteral("CNDE_TERC"), QString::fromLatin1(c.nit));
        w->QDetalle->setValue(QStringLiteral("CNDE_BASE"), QVariant::fromValue(dec(c.base)));
        w->QDetalle->setValue(QStringLiteral("CNDE_PORC"), QVariant::fromValue(dec(c.porc)));
        w->QDetalle->setValue(QStringLiteral("CNDE_DEBITOS"), QVariant::fromValue(dec(c.debito)));
        const bool aceptada = w->QDetalle->post();
        if (*c.mensaje) {
            EXPECT_FALSE(aceptada);
            // Some of these messages have accents, so the text is read as UTF-8; fromLatin1 would
            // break them.
            EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_TRUE(errors().isEmpty());
            // The line stays as typed.
            EXPECT_EQ(w->QDetalle->text(QStringLiteral("CNDE_CUENTA")), QString::fromLatin1(c.cuenta));
            // A refused row is still being inserted and has to be cancelled before the next case
            // can append its own. Accepted rows are removed below, so each case starts with the
            // two lines of the proposal.
            w->QDetalle->cancel();
        } else {
            EXPECT_TRUE(aceptada);
            EXPECT_TRUE(infos().isEmpty());
            w->QDetalle->remove();
        }
    }
}

TEST_F(RevisionContable, UnaLineaNuevaVaciaSeDescartaSinMensaje)
{
    propuesta();
    QPointer<Tfcontabiliza> w = abra();
    w->QDetalle->append();
    // Only the description is filled in. That does not make it a line: without account and amounts
    // it is dropped on saving. With an amount and no account it is refused instead, as the case
    // with an empty account in the test above shows.
    w->QDetalle->setValue(QStringLiteral("CNDE_CONC"), QStringLiteral("nada"));
    w->BtGrabar->click();
    EXPECT_TRUE(infos().isEmpty());
    // Items below 100000 are the local book's: its two lines and no third.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_DET where CNTB_ID = ? and CNDE_ITEM < 100000"), {kCntb}), 2);
}

TEST_F(RevisionContable, UnaCuentaQueNoExisteSeBorraAlNoCrearla)
{
    propuesta();
    QPointer<Tfcontabiliza> w = abra();
    w->QDetalle->first();
    // The answer is queued before typing because the question comes up while the Enter of
    // escriba() is still being handled.
    dialogs.expectQuestion(ui::Answer::No);
    escriba(w, QStringLiteral("CNDE_CUENTA"), QStringLiteral("143599"));
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).contains(QStringLiteral("La cuenta especificada no existe. Desea Crearla?")));
    // Answering No empties the cell; the account the line had before, 143505, does not come back.
    EXPECT_EQ(w->QDetalle->text(QStringLiteral("CNDE_CUENTA")), QString());
    // An account that exists shows its name.
    escriba(w, QStringLiteral("CNDE_CUENTA"), QStringLiteral("110505"));
    EXPECT_EQ(w->QDetalle->text(QStringLiteral("CNDE_CUENTA")), QStringLiteral("110505"));
    EXPECT_EQ(w->EdNomCuenta->text(), QStringLiteral("CAJA GENERAL"));
}

TEST_F(RevisionContable, F5SugiereLaDiferenciaSoloEnUnaLineaSinMontos)
{
    // Debits of 150 against credits of 100: the book lacks 50 on the credit side, which is what F5
    // must propose on the new line.
    linea(1, "143505", "150", "0");
    linea(2, "220505", "0", "100", QStringLiteral("890900123"));
    QPointer<Tfcontabiliza> w = abra();
    // On a line with an amount nothing happens.
    w->QDetalle->first();
    w->GrLocal->setFocus();
    QTest::keyClick(w->GrLocal, Qt::Key_F5);
    EXPECT_EQ(monto(w->QDetalle, QStringLiteral("CNDE_DEBITOS")), dec("150"));
    EXPECT_TRUE(monto(w->QDetalle, QStringLiteral("CNDE_CREDITOS")).isZero());
    // On a new line: the credit that balances the book.
    w->QDetalle->append();
    QTest::keyClick(w->GrLocal, Qt::Key_F5);
    EXPECT_EQ(monto(w->QDetalle, QStringLiteral("CNDE_CREDITOS")), dec("50"));
    EXPECT_TRUE(monto(w->QDetalle, QStringLiteral("CNDE_DEBITOS")).isZero());
}

TEST_F(RevisionContable, UnComprobanteDescuadradoNoSeGraba)
{
    linea(1, "143505", "100", "0");
    // One hundredth of difference is enough for the refusal.
    linea(2, "220505", "0", "99.99", QStringLiteral("890900123"));
    comprobante();
    QPointer<Tfcontabiliza> w = abra();
    QTest::keyClick(w->GrLocal, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No puede grabar un comprobante descuadrado")});
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // The voucher is still there, so the balance is checked before anything is removed.
    EXPECT_EQ(comprobantes(kTipo, kDoc), 1);

    // An unbalanced NIIF book is refused as well, and its page is shown.
    exec(QStringLiteral("update CONTABILIZACION_DET set CNDE_CREDITOS = 100 where CNDE_ITEM = 2"));
    // The local book now balances, and the NIIF book is 10 short on the credit side, so the
    // refusal can come only from the second one.
    linea(100001, "143505", "100", "0");
    linea(100002, "220505", "0", "90", QStringLiteral("890900123"));
    // The lines were changed in the table and the open screen still has the old ones, so it is
    // closed and opened again to read them.
    w->close();
    QApplication::processEvents();
    w = abra();
    dialogs.clear();
    QTest::keyClick(w->GrLocal, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No puede grabar un comprobante descuadrado")});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->PcLibros->currentIndex(), 1);
    EXPECT_EQ(comprobantes(kTipo, kDoc), 1);

    // Allowed by the configuration it goes on.
    setConfig("CONTABILIDAD", "GENERAL", "PERMITIR COMPROBANTES DESCUADRADOS", QStringLiteral("SI"));
    dialogs.clear();
    // The setting was changed with the screen already open and this F2 follows it, so it has to be
    // read when saving and not when opening.
    QTest::keyClick(w->GrLocal, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(infos().isEmpty());
    EXPECT_FALSE(w && w->isVisible());
    // The voucher is removed although the NIIF book is still 100 against 90: with the setting on,
    // the balance no longer stops any step of the save.
    EXPECT_EQ(comprobantes(kTipo, kDoc), 0);
}

TEST_F(RevisionContable, GrabarReescribeLaPropuestaYQuitaElComprobanteQueLaPendienteVuelveAEscribir)
{
    propuesta();
    comprobante();
    // Marks the proposal as posted under the number that comprobante() gave its voucher, which is
    // how an earlier posting leaves them.
    exec(QStringLiteral("update CONTABILIZACION set CNTB_PROCESADO = 'S', CNTB_NUMERO = '000050' where CNTB_ID = ?"), {kCntb});
    QPointer<Tfcontabiliza> w = abra();
    corrija_y_grabe(w);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'\n').toStdString();
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_EQ(comprobantes(kTipo, kDoc), 0);
    EXPECT_EQ(value(QStringLiteral("select CNTB_CONCEPTO from CONTABILIZACION where CNTB_ID = ?"), {kCntb}).toString(),
              QStringLiteral("Corregido"));
    // The four lines of the proposal and the one added. The new one has no article, which is why
    // the count of ART1 below gives 4 and not 5.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_DET where CNTB_ID = ?"), {kCntb}), 5);
    // Carried columns stay.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_DET where CNTB_ID = ? and CNDE_ARTICULO = 'ART1'"), {kCntb}), 4);
    // The pending posting writes the corrected voucher under the same number.
    exec(QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"), {kCntb});
    const Sumas local = sumas(kTipo, kDoc, false);
    // Debits of 60 and 40 and one credit of 100. The NIIF book was not touched and keeps its two
    // lines.
    EXPECT_EQ(local.lineas, 3);
    EXPECT_EQ(local.debitos, dec("100"));
    EXPECT_EQ(local.creditos, dec("100"));
    EXPECT_EQ(sumas(kTipo, kDoc, true).lineas, 2);
    // The voucher with this number was deleted by the save, so the number can come only from the
    // proposal's header: the save must leave CNTB_NUMERO as it is.
    EXPECT_EQ(value(QStringLiteral("select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"),
                    {kTipo, kDoc}).toString(),
              QStringLiteral("000050"));
}

// A user who is no administrator: the review of an entry's proposal not posted yet saves for a holder of
// the entries' right; for anyone else, and for a proposal already posted (its voucher is the voucher
// editor's and an administrator's), it is refused by the database with nothing changed and what was
// typed kept.
TEST_F(RevisionContable, UnUsuarioSinSerAdministradorGrabaLaRevisionSoloConElDerechoDeLaClase)
{
    // `contabilizado` decides both the mark in the proposal and whether its voucher exists. The
    // second case holds the right and is still refused, so being posted weighs on its own; the
    // third differs from it only in that.
    const struct {
        const char *caso;
        bool derecho, contabilizado;
        const char *rechazo;   // null: saved
    } casos[] = {{"without the entries' right", false, false, "Acceso no permitido"},
                 {"with it, already posted", true, true, "El documento ya está contabilizado"},
                 {"with it", true, false, nullptr}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        // The passes share one database, so the lines, the voucher and the description are put
        // back before each one. Otherwise the lines of propuesta() would meet those of the pass
        // before.
        exec(QStringLiteral("delete from CONTABILIZACION_DET where CNTB_ID = ?"), {kCntb});
        exec(QStringLiteral("delete from COMPROBANTE_DETALLE where ENCO_CONSEC = 9001"));
        exec(QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = 9001"));
        exec(QStringLiteral("update CONTABILIZACION set CNTB_PROCESADO = ?, CNTB_NUMERO = ?, CNTB_CONCEPTO = 'Entrada 0000-000077' "
                            "where CNTB_ID = ?"),
             {QString::fromLatin1(c.contabilizado ? "S" : "N"), QString::fromLatin1(c.contabilizado ? "000050" : ""), kCntb});
        propuesta();
        if (c.contabilizado)
            comprobante();
        // Works whether or not the user already has a row for this option, so each pass can set
        // the right to S or N with the same statement.
        exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values "
                            "('BODEGUERO', 'INVENTARIO', 10, ?) matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
             {QString::fromLatin1(c.derecho ? "S" : "N")});
        // Option 11 is turned off so that the result depends on option 10 alone.
        exec(QStringLiteral("update ACCESO_USUARIO set ACUS_SI = 'N' where USER_COD = 'BODEGUERO' and ACUS_MODULO = 'INVENTARIO' "
                            "and ACUS_OPCION = 11"));
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        dm.usuario_administrador = false;
        // The refusal has to come from the database, so the two fields of dm are not enough: the
        // connection is prepared and opened again under the user's own code.
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("BODEGUERO"), QStringLiteral("x"));
        dm.Velquor.open();
        QPointer<Tfcontabiliza> w = abra();
        corrija_y_grabe(w);
        const QString concepto =
            value(QStringLiteral("select CNTB_CONCEPTO from CONTABILIZACION where CNTB_ID = ?"), {kCntb}).toString();
        if (!c.rechazo) {
            // No dialog of any kind, questions included.
            EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts(ui::RecordingDialogs::Kind::Error).join(u'|').toStdString();
            EXPECT_FALSE(w && w->isVisible());
            EXPECT_EQ(concepto, QStringLiteral("Corregido"));
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_DET where CNTB_ID = ?"), {kCntb}), 5);
            // The pending posting then writes the corrected voucher, as the user.
            dm.Velquor.execute(QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"), {kCntb});
            EXPECT_EQ(sumas(kTipo, kDoc, false).lineas, 3);
        } else {
            // The refusal may be shown as an error or as information, and with more text around
            // it, so both kinds are joined and searched for the part that matters.
            const QString mostrado = (dialogs.texts(ui::RecordingDialogs::Kind::Error) + infos()).join(u'|');
            EXPECT_TRUE(mostrado.contains(QString::fromUtf8(c.rechazo))) << mostrado.toStdString();
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(concepto, QStringLiteral("Entrada 0000-000077"));
            // Four lines and not five: the line added on the screen did not reach the table, and
            // those that were there were not lost.
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_DET where CNTB_ID = ?"), {kCntb}), 4);
            EXPECT_EQ(comprobantes(kTipo, kDoc), c.contabilizado ? 1 : 0);
            // What was typed stays on the screen.
            EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Corregido"));
            // Ended directly and not with Esc, which would ask about the unsaved changes; no
            // answer is queued for that question here.
            w->done(0);
        }
        QApplication::processEvents();
    }
}

TEST_F(RevisionContable, UnaGrabacionFallidaNoBorraNadaYDejaLoDigitado)
{
    propuesta();
    comprobante();
    // The database refuses a line (a rule of the company's own database).
    exec(QStringLiteral("alter table CONTABILIZACION_DET add constraint CK_PRUEBA_LINEA check (CNDE_CONC is distinct from 'FALLA')"));
    QPointer<Tfcontabiliza> w = abra();
    w->QDetalle->first();
    // The constraint refuses this one text. Lines with another description, or with none, pass it
    // because `is distinct from` treats null as a value.
    escriba(w, QStringLiteral("CNDE_CONC"), QStringLiteral("FALLA"));
    QTest::keyClick(w->GrLocal, Qt::Key_F2);
    QApplication::processEvents();
    // At least one message of some kind must have been shown; which kind is left open.
    EXPECT_FALSE(errors().isEmpty() && warnings().isEmpty() && infos().isEmpty());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // Nothing changed in the database: the voucher and the proposal's lines are there.
    EXPECT_EQ(comprobantes(kTipo, kDoc), 1);
    // The four lines still have their old description, the corrected one included, so the
    // rewriting of the proposal was undone as a whole and not just for the line refused.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_DET where CNTB_ID = ? and CNDE_CONC = 'linea'"), {kCntb}), 4);
    // The screen keeps what the user typed.
    w->QDetalle->first();
    EXPECT_EQ(w->QDetalle->text(QStringLiteral("CNDE_CONC")), QStringLiteral("FALLA"));
    EXPECT_EQ(w->PcLibros->currentIndex(), 0);
    // Corrected, it saves.
    dialogs.clear();
    escriba(w, QStringLiteral("CNDE_CONC"), QStringLiteral("bien"));
    EXPECT_EQ(w->QDetalle->text(QStringLiteral("CNDE_CONC")), QStringLiteral("bien"));
    QTest::keyClick(w->GrLocal, Qt::Key_F2);
    QApplication::processEvents();
    // The dialogs were cleared after the first attempt, so this looks at the second save alone.
    // Its success also shows that the failed one left the screen able to save again.
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts(ui::RecordingDialogs::Kind::Error).join(u'|').toStdString()
                                           << infos().join(u'|').toStdString();
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_EQ(comprobantes(kTipo, kDoc), 0);
}

TEST_F(RevisionContable, SalirConCambiosPreguntaYNoMantieneLaRevision)
{
    propuesta();
    QPointer<Tfcontabiliza> w = abra();
    w->QDetalle->first();
    escriba(w, QStringLiteral("CNDE_CONC"), QStringLiteral("otro"));
    // post() accepts the line in the dataset only. The table does not have it yet, and that is why
    // leaving asks.
    w->QDetalle->post();
    // One answer is queued for each Esc: No must keep the review open, and Yes must close it
    // without writing the line.
    dialogs.expectQuestion(ui::Answer::No);
    w->PcLibros->setFocus();
    QTest::keyClick(w->PcLibros, Qt::Key_Escape);
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question)
                    .contains(QStringLiteral("Desea salir del comprobante y perder los movimientos que no ha grabado?")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(w->PcLibros, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_DET where CNDE_CONC = 'otro'")), 0);
}

TEST_F(RevisionContable, DespuesDeGrabarLaPendienteCompletaLaContabilizacion)
{
    propuesta();
    dm.mostrar_contabilizacion = true;
    // complete_contabilizacion opens the review modally: saved from a timer as the user would.
    // Looked for until it shows; after five seconds whatever is open is closed, so the test never
    // waits for ever.
    QTimer reloj;
    // Ticks of 20 ms: 250 of them make the five seconds after which the review is closed with
    // done(2) instead of F2.
    int vueltas = 0;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        ++vueltas;
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *r = qobject_cast<Tfcontabiliza *>(v); r && r->isVisible()) {
                if (vueltas < 250)
                    QTest::keyClick(r->GrLocal, Qt::Key_F2);
                else
                    r->done(2);
                reloj.stop();
            }
    });
    reloj.start(20);
    // The call below gets no screen to show, so the review is registered under its class name
    // first, with a function that builds it on the parent given.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfcontabiliza"), [](QWidget *p) -> QWidget * { return new Tfcontabiliza(p); });
    complete_contabilizacion(kTipo, kDoc, kCntb);
    // The call returns once the review is closed and the posting is done, so the voucher can be
    // counted at once. F2 alone leaves no voucher, as the tests above show; it is written after
    // the review.
    EXPECT_EQ(comprobantes(kTipo, kDoc), 1);
    EXPECT_EQ(sumas(kTipo, kDoc, false).lineas, 2);
    EXPECT_EQ(sumas(kTipo, kDoc, true).lineas, 2);
}

}  // namespace

namespace {

// Adds to the review the screens it opens by itself, here the chart pickers. A picker is modal and
// holds the test inside the key or click that opened it, so en_el_selector() is called first and
// leaves a timer that answers it from within.
class RevisionConSelectores : public RevisionContable {
protected:
    void SetUp() override
    {
        RevisionContable::SetUp();
        registrar_pantallas_contabilidad();
    }
    // Acts on the chart picker once it shows (Esc, or Down and Enter); `clase` and `elegida` tell
    // which picker it was and what it showed when Enter was pressed.
    void en_el_selector(bool elegir, QString &clase, QString &elegida)
    {
        // A new timer replaces the one of the call before, along with its connection. The lambda
        // keeps references to `clase` and `elegida`, so the caller's strings must live until the
        // picker has been answered.
        reloj_ = std::make_unique<QTimer>();
        vueltas_ = 0;
        QObject::connect(reloj_.get(), &QTimer::timeout, [this, elegir, &clase, &elegida] {
            // Gives up after about five seconds. `clase` then keeps what it had, so a picker that
            // did not appear shows up as a wrong class name in the test.
            if (++vueltas_ > 250) {
                reloj_->stop();
                return;
            }
            // Both charts are handled through PlanCuentas, and other modal windows are passed
            // over. The class name taken from the meta-object then tells which of the two was
            // opened.
            auto *p = qobject_cast<PlanCuentas *>(QApplication::activeModalWidget());
            if (!p)
                return;
            // Stopped before any key is sent, so that no later tick acts on the same picker.
            reloj_->stop();
            clase = QString::fromLatin1(p->metaObject()->className());
            if (elegir) {
                QTest::keyClick(p->DgCuentas, Qt::Key_Down);
                // Read before Enter, because Enter closes the picker and its dataset may go with
                // it.
                elegida = p->QBusccuentas->text(QStringLiteral("CUEN_COD"));
                QTest::keyClick(p->DgCuentas, Qt::Key_Return);
            } else {
                QTest::keyClick(p->DgCuentas, Qt::Key_Escape);
            }
        });
        reloj_->start(20);
    }
    // A member because it has to outlive en_el_selector(): the picker opens only after that
    // function has returned, and a local timer would be gone by then.
    std::unique_ptr<QTimer> reloj_;
    int vueltas_ = 0;
};

TEST_F(RevisionConSelectores, ElSelectorDeCuentasEsElDelLibroDeLaLinea)
{
    propuesta();
    QPointer<Tfcontabiliza> w = abra();
    // "?" and a code on a NIIF line: the NIIF chart; cancelled, the typed text stays.
    w->PcLibros->setCurrentIndex(1);
    w->QDetalleNiif->first();
    QString clase, elegida;
    en_el_selector(false, clase, elegida);
    // This line does not return until the timer has pressed Esc in the picker, so `clase` can be
    // checked right after it.
    escriba(w, QStringLiteral("CNDE_CUENTA"), QStringLiteral("?2205"));
    EXPECT_EQ(clase, QStringLiteral("Tfcuentasniif"));
    w->QDetalleNiif->first();
    EXPECT_EQ(w->QDetalleNiif->text(QStringLiteral("CNDE_CUENTA")), QStringLiteral("?2205"));
    // A double click on the account of a local line: the local chart, from the line's code on; the
    // account chosen takes the line.
    w->PcLibros->setCurrentIndex(0);
    w->QDetalle->first();
    w->QDetalle->setValue(QStringLiteral("CNDE_CUENTA"), QStringLiteral("110505"));
    // Accepted first, so that the click finds a finished line whose account is 110505.
    ASSERT_TRUE(w->QDetalle->post());
    clase.clear();
    en_el_selector(true, clase, elegida);
    // Row 0 is the line made current above, and the column is looked up by field, so the click
    // does not depend on how the grid arranges its columns.
    const QModelIndex celda = w->GrLocal->model()->index(0, w->QDetalle->columnOfField(QStringLiteral("CNDE_CUENTA")));
    w->GrLocal->setCurrentIndex(celda);
    QTest::mouseDClick(w->GrLocal->viewport(), Qt::LeftButton, {}, w->GrLocal->visualRect(celda).center());
    EXPECT_EQ(clase, QStringLiteral("Tfcuentas"));
    ASSERT_FALSE(elegida.isEmpty());
    // The picker started at the line's 110505 and Down moved one account on, to 110510. Had it
    // opened at the top of the chart, another account would have been chosen.
    EXPECT_EQ(elegida, QStringLiteral("110510"));
    w->QDetalle->first();
    EXPECT_EQ(w->QDetalle->text(QStringLiteral("CNDE_CUENTA")), elegida);
}

}  // namespace
