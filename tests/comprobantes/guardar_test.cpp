// Saving, deleting and printing a voucher from the editor: F2 stores the corrected voucher in one
// step (header, local and NIIF lines) and hands it to the print; an unbalanced book is refused unless
// the configuration allows it; a read-only voucher only prints; F3 deletes a manual voucher and only
// that, with the right to; the print on the user's layout read back from its PDF, in each book.

#include "fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace guardar_comprobante {

using comprobantes_fixture::ComprobantesTest;

// An F2 that goes through ends in the print screen before the editor closes, so these tests need
// someone to dismiss that screen. The helper below plays that part and has to be armed before the
// key is sent.
class GuardarTest : public ComprobantesTest {
protected:
    // While it runs, the print screen is left with Esc as soon as it shows.
    void salga_de_la_impresion(int *vistas)
    {
        // The counter is captured as a pointer and written when the screen shows, so the caller's
        // variable must still be alive then. The loops below declare it inside the iteration and
        // wait for the editor to go before leaving it.
        cuando_aparezca_modal<Tfimprcomproba>([this, vistas](Tfimprcomproba *p) {
            ++*vistas;
            // Copied while the screen is still open; nothing touches p after Esc has closed it.
            impreso_id = p->id_comprobante;
            QTest::keyClick(p, Qt::Key_Escape);
        });
    }
    // Stays empty when no print screen appeared, so comparing it with the voucher's number also
    // proves that the hand-off took place.
    QString impreso_id;
};

// One F2 has to gather every kind of pending change: header text, stored new lines, a changed line
// and a line still in edit. The amounts are chosen so that both books balance, local 100 + 50
// against 100 + 50 and NIIF 100.5 against 100 + 0.5; otherwise the save would be refused.
TEST_F(GuardarTest, F2StoresTheCorrectedVoucherInOneStepAndHandsItToThePrint)
{
    // Voucher 7001 starts with two lines in each book, 100 to debit on 110505 and 100 to credit on
    // 220505.
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    // The editor destroys itself after a save, which turns this pointer null. The raw w must not
    // be used from that moment on.
    QPointer<Tfedtmovimien> editor = w;
    w->EdConcepto->setFocus();
    // Selecting everything makes the typed text replace the stored concept; without it the keys
    // would be added to "Ajuste manual", as other tests here do on purpose.
    w->EdConcepto->selectAll();
    QTest::keyClicks(w->EdConcepto, QStringLiteral("Correccion de caja"));
    // One more pair of lines in the local book, one line changed in the NIIF book.
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
    escriba(w, QStringLiteral("CODE_DEBITO"), QStringLiteral("50"));
    ASSERT_TRUE(w->CDetalle->post());
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("220505"));
    escriba(w, QStringLiteral("TERC_NIT"), QStringLiteral("890900123"));
    // No amount is typed on this line: the book has 150 to debit and 100 to credit, so F5 fills in
    // a credit of 50, the one expected in row 4 below.
    tecla_en(w, Qt::Key_F5);
    // From here nueva_linea and escriba work on the NIIF lines, since they follow the tab in
    // front.
    w->PcLibros->setCurrentIndex(1);
    w->CDetniif->first();
    // Raises the debit from 100 to 100.5, which leaves the NIIF book 0.5 short of credit until the
    // next line supplies it.
    escriba(w, QStringLiteral("CODE_DEBITO"), QStringLiteral("100.5"));
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
    escriba(w, QStringLiteral("CODE_CREDITO"), QStringLiteral("0.5"));   // left in edit: stored with the voucher

    int vistas = 0;
    salga_de_la_impresion(&vistas);
    tecla_en(w, Qt::Key_F2);
    // Waiting runs the event loop, which the editor needs in order to close and be destroyed. The
    // result is not looked at here because the next check reports it with its own message.
    QTest::qWaitFor([&] { return !editor; });
    EXPECT_TRUE(editor.isNull()) << "the editor closes after the print";
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(impreso_id, QStringLiteral("7001"));
    EXPECT_TRUE(infos().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    // filas gives each row as one text with its columns joined by a bar, so amounts are compared
    // as written: 100.5 and 0, with no trailing zeros.
    EXPECT_EQ(filas(QStringLiteral("select ENCO_CONCEPTO, ENCO_USUARIO, ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = 7001")),
              QStringList{QStringLiteral("Correccion de caja|ADMIN|007001")});
    // The lines added in the editor take items 3 and 4, after the two that were there. The
    // coalesce turns a missing third party into an empty field between the bars.
    EXPECT_EQ(filas(QStringLiteral("select CODE_ITEM, CUEN_COD, coalesce(TERC_NIT, ''), CODE_DEBITO, CODE_CREDITO, CODE_DESCONTABLE "
                                   "from COMPROBANTE_DETALLE where ENCO_CONSEC = 7001 order by CODE_ITEM")),
              (QStringList{QStringLiteral("1|110505||100|0|S"), QStringLiteral("2|220505|890900123|0|100|S"),
                           QStringLiteral("3|110505||50|0|S"), QStringLiteral("4|220505|890900123|0|50|S")}));
    // Row 3 is the line that was never posted by hand, so its presence shows that F2 posts a line
    // in edit before it stores the book.
    EXPECT_EQ(filas(QStringLiteral("select CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO from COMPROBANTE_DETALLE_NIIF "
                                   "where ENCO_CONSEC = 7001 order by CODE_ITEM")),
              (QStringList{QStringLiteral("1|110505|100.5|0"), QStringLiteral("2|220505|0|100"),
                           QStringLiteral("3|110505|0|0.5")}));
    // Correcting a voucher writes no audit row and keeps its number.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 1 and AUDI_IDDOC = 7001 and AUDI_OPER <> 'I'")), 0);
}

// Each book is weighed by itself, and a refusal must leave both the editor open and the stored
// header as it was. The concept gets an extra " X" in each case so that the table tells a stored
// voucher from a refused one.
TEST_F(GuardarTest, AnUnbalancedBookIsRefusedUnlessTheConfigurationAllowsIt)
{
    // A book without lines balances, 0 against 0, so in the first two cases only the other book is
    // named. The fourth leaves 1 and 2 to debit with nothing against them and gets both messages
    // from a single F2, the local one first. The last has both books unbalanced too, but the
    // configuration lets it through in silence.
    const struct {
        const char *permitir;
        QList<comprobantes_fixture::Linea> locales, niif;
        QStringList mensajes;
    } casos[] = {
        {"NO",
         {{"110505", "100", "0"}, {"220505", "0", "90", "890900123"}},
         {},
         {QStringLiteral("No puede grabar un comprobante descuadrado")}},
        {"NO", {}, {{"110505", "100", "0"}}, {QStringLiteral("No puede grabar un comprobante NIIF descuadrado")}},
        {"NO",
         {{"110505", "100", "0"}, {"220505", "0", "100", "890900123"}},
         {{"110505", "100", "0"}, {"220505", "0", "99", "890900123"}},
         {QStringLiteral("No puede grabar un comprobante NIIF descuadrado")}},
        {"NO",
         {{"110505", "1", "0"}},
         {{"110505", "2", "0"}},
         {QStringLiteral("No puede grabar un comprobante descuadrado"), QStringLiteral("No puede grabar un comprobante NIIF descuadrado")}},
        {"SI", {{"110505", "100", "0"}}, {{"110505", "2", "0"}}, {}},
    };
    int consec = 7300;
    for (const auto &c : casos) {
        // The trace is taken before consec is raised, so a failure marked 7300 belongs to voucher
        // 7301.
        SCOPED_TRACE(consec);
        // Set before the voucher is opened, and in each round, because the setting of the previous
        // case would otherwise still hold.
        setConfig("CONTABILIDAD", "GENERAL", "PERMITIR COMPROBANTES DESCUADRADOS", QString::fromLatin1(c.permitir));
        manual(++consec, "20261210", c.locales, c.niif);
        Tfedtmovimien *w = abra(consec);
        ASSERT_NE(w, nullptr);
        QPointer<Tfedtmovimien> editor = w;
        w->EdConcepto->setFocus();
        QTest::keyClicks(w->EdConcepto, QStringLiteral(" X"));
        // The dialogs pile up until they are cleared; from here on infos() holds only what F2
        // says.
        dialogs.clear();
        int vistas = 0;
        // The handler is armed only where a print is expected, so none is left waiting after a
        // refusal.
        if (c.mensajes.isEmpty())
            salga_de_la_impresion(&vistas);
        tecla_en(w, Qt::Key_F2);
        // The whole list is compared, so an extra message, a missing one or another order fails,
        // and an allowed save has to be silent.
        EXPECT_EQ(infos(), c.mensajes);
        if (c.mensajes.isEmpty()) {
            QTest::qWaitFor([&] { return !editor; });
            EXPECT_EQ(vistas, 1);
            EXPECT_EQ(value(QStringLiteral("select ENCO_CONCEPTO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {consec}).toString(),
                      QStringLiteral("Ajuste manual X"));
        } else {
            // An assertion that stops the test, because w is used right after it and would point
            // to a destroyed editor if the save had gone through.
            ASSERT_FALSE(editor.isNull());
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(value(QStringLiteral("select ENCO_CONCEPTO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {consec}).toString(),
                      QStringLiteral("Ajuste manual"));
            // Closing with an unsaved " X" may ask for confirmation. The default Yes is withdrawn
            // at once so that it cannot answer a question in the next case that nobody expected.
            dialogs.setDefaultAnswer(ui::Answer::Yes);
            w->close();
            dialogs.clearDefaultAnswer();
        }
    }
}

// The amount shows with thousands ("1,500.00") and is read back as it shows, or as typed.
TEST_F(GuardarTest, TheVouchersAmountIsReadAsItShowsWithItsThousands)
{
    // A typed amount may carry thousands separators or not, and an emptied box counts as zero.
    // Text that is no number refuses the whole save, which is why the last case still expects the
    // 1500 stored beforehand.
    const struct {
        const char *tecleado;   // nullptr: left as shown
        bool grabado;
        const char *monto;
    } casos[] = {
        {nullptr, true, "1500"},
        {"2,345.50", true, "2345.5"},
        {"987654.25", true, "987654.25"},
        {"", true, "0"},
        {"12a", false, "1500"},
    };
    int consec = 7600;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado ? c.tecleado : "as shown");
        manual_cuadrado(++consec);
        // The amount is written straight to the table before the editor opens, so the box has to
        // load 1500 and show it as "1,500.00". The first case then saves that very text untouched,
        // comma included.
        exec(QStringLiteral("update COMPROBANTE_ENCABEZADO set ENCO_MONTO = 1500 where ENCO_CONSEC = ?"), {consec});
        Tfedtmovimien *w = abra(consec);
        ASSERT_NE(w, nullptr);
        QPointer<Tfedtmovimien> editor = w;
        EXPECT_EQ(w->EdMonto->text(), QStringLiteral("1,500.00"));
        // The concept changes in each case, so that the one leaving the amount alone also has
        // something to store.
        w->EdConcepto->setFocus();
        QTest::keyClicks(w->EdConcepto, QStringLiteral(" X"));
        if (c.tecleado) {
            w->EdMonto->setFocus();
            w->EdMonto->selectAll();
            // The box is emptied first; in the case of the empty text nothing is typed afterwards
            // and the box reaches F2 blank.
            QTest::keyClick(w->EdMonto, Qt::Key_Delete);
            QTest::keyClicks(w->EdMonto, QString::fromLatin1(c.tecleado));
        }
        dialogs.clear();
        int vistas = 0;
        if (c.grabado)
            salga_de_la_impresion(&vistas);
        tecla_en(w, Qt::Key_F2);
        if (c.grabado) {
            QTest::qWaitFor([&] { return !editor; });
            EXPECT_TRUE(editor.isNull()) << dialogs.texts().join(" | ").toStdString();
            EXPECT_EQ(vistas, 1);
        } else {
            EXPECT_EQ(infos(), QStringList{QStringLiteral("El monto del comprobante no es un valor válido.")});
            // The editor must survive a refused amount, and w is used again below.
            ASSERT_FALSE(editor.isNull());
            dialogs.setDefaultAnswer(ui::Answer::Yes);
            w->close();
            dialogs.clearDefaultAnswer();
        }
        // Checked after a refusal as well: "12a" must leave the 1500 in the table, not a 12 and
        // not a zero.
        EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select ENCO_MONTO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {consec})),
                  dec(c.monto));
    }
}

// F2 posts the pending line first, and a line that breaks a rule ends the save there. The extra
// credit of 5 also unbalances the book, 100 against 105, yet only the missing NIT is told, so the
// rules of the line come before the balance.
TEST_F(GuardarTest, ANiifLineLeftInEditThatBreaksItsRulesStopsTheSave)
{
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    w->PcLibros->setCurrentIndex(1);
    nueva_linea(w);
    // The values go straight into the dataset and not through the grid, whose handling of an
    // account that demands a third party could fill in the last NIT and so mend the line.
    w->CDetniif->setValue(QStringLiteral("CUEN_COD"), QStringLiteral("220505"));
    w->CDetniif->setValue(QStringLiteral("CODE_CREDITO"), QVariant::fromValue(dec("5")));
    tecla_en(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar un NIT para el movimiento.")});
    EXPECT_TRUE(w->isVisible());
    // Only the two original lines are stored; the refused third one has not reached the table.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = 7001")), 2);
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    w->close();
    dialogs.clearDefaultAnswer();
}

// The two typed lines, 5 to debit and 5 to credit, keep the book balanced, so the missing header
// is the only reason left to refuse. The second one stays in edit, as a user would leave it when
// pressing F2.
TEST_F(GuardarTest, AVoucherDeletedMeanwhileIsNotWrittenAgainAndWhatWasTypedStays)
{
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
    escriba(w, QStringLiteral("CODE_DEBITO"), QStringLiteral("5"));
    ASSERT_TRUE(w->CDetalle->post());
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
    escriba(w, QStringLiteral("CODE_CREDITO"), QStringLiteral("5"));
    // Another user deletes the voucher.
    exec(QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = 7001"));
    // Forgets what was said while the lines were typed, so the message looked for below can only
    // come from F2.
    dialogs.clear();
    tecla_en(w, Qt::Key_F2);
    EXPECT_FALSE(dialogs.texts().filter(QStringLiteral("No se encontró el comprobante solicitado.")).isEmpty())
        << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(w->isVisible());
    // The two lines the voucher had and the two typed ones are all still in the editor, the one
    // that was in edit included.
    EXPECT_EQ(w->CDetalle->recordCount(), 4);
    // The delete above names only the header, yet the lines must be gone as well, and F2 must not
    // have put any back without a header to belong to.
    for (const char *tabla : {"COMPROBANTE_ENCABEZADO", "COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"})
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from %1 where ENCO_CONSEC = 7001").arg(QString::fromLatin1(tabla))), 0) << tabla;
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    w->close();
    dialogs.clearDefaultAnswer();
}

// On a locked voucher F2 skips the storing and goes on to the print, so the screen still has to
// appear once and the editor still has to close.
TEST_F(GuardarTest, AReadOnlyVoucherOnlyPrints)
{
    // This lock date closes the voucher's period, while 2026-12-01, used in the F3 test, leaves it
    // open. It is set before the editor opens.
    setConfig("CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", QStringLiteral("20261211"));
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    QPointer<Tfedtmovimien> editor = w;
    w->EdConcepto->setFocus();
    // Whether the box takes these keys or not, the stored concept has to end up unchanged.
    QTest::keyClicks(w->EdConcepto, QStringLiteral(" X"));
    int vistas = 0;
    salga_de_la_impresion(&vistas);
    tecla_en(w, Qt::Key_F2);
    QTest::qWaitFor([&] { return !editor; });
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(value(QStringLiteral("select ENCO_CONCEPTO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = 7001")).toString(),
              QStringLiteral("Ajuste manual"));
}

// One voucher goes through three editors in turn: the deletion is declined, then barred by the
// lock date, then done. The first two have to leave it whole, or the last step would have nothing
// to delete.
TEST_F(GuardarTest, F3DeletesAManualVoucherWithItsLinesAndOnlyThat)
{
    // No: nothing changes.
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    // Scripts the answer to the next question, so it must come before the key that raises it.
    dialogs.expectQuestion(ui::Answer::No);
    tecla_en(w, Qt::Key_F3);
    // The voucher is named by type, prefix and number, the same text the audit rows carry at the
    // end of this test.
    EXPECT_EQ(questions(), QStringList{QStringLiteral("Desea borrar definitivamente el comprobante CG 0000 007001?")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = 7001")), 1);
    // A voucher of the books' closed period is not deleted: the editor says so and asks nothing.
    setConfig("CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", QStringLiteral("20261211"));
    // The editor is closed and opened again after each change of the lock date, so that it loads
    // the voucher under the new one.
    w->close();
    w = abra(7001);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->solo_lectura());
    // Without this the question declined earlier would still be listed and the check that nothing
    // is asked would fail.
    dialogs.clear();
    tecla_en(w, Qt::Key_F3);
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El comprobante está en un período bloqueado.")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_DETALLE where ENCO_CONSEC = 7001")), 2);
    // Yes, once the period is open: header and both books go, and the editor closes.
    setConfig("CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", QStringLiteral("20261201"));
    w->close();
    w = abra(7001);
    ASSERT_NE(w, nullptr);
    // Only this third editor is watched, since it is the one that has to close by itself; the
    // earlier two are closed by the test.
    QPointer<Tfedtmovimien> editor = w;
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla_en(w, Qt::Key_F3);
    QTest::qWaitFor([&] { return !editor; });
    EXPECT_TRUE(editor.isNull());
    for (const char *tabla : {"COMPROBANTE_ENCABEZADO", "COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"})
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from %1 where ENCO_CONSEC = 7001").arg(QString::fromLatin1(tabla))), 0) << tabla;
    EXPECT_EQ(filas(QStringLiteral("select AUDI_OPER, AUDI_COD from AUDITORIA where TIDO_COD = 1 and AUDI_IDDOC = 7001 order by AUDI_ID")),
              (QStringList{QStringLiteral("I|CG 0000 007001"), QStringLiteral("D|CG 0000 007001")}));
}

// The two refusals end differently: a voucher that belongs to another document keeps its editor
// open, while a user without the right loses it. Neither one gets as far as the question.
TEST_F(GuardarTest, F3OnAGeneratedVoucherNamesItsDocumentAndWithoutTheRightClosesTheEditor)
{
    // The last two arguments tie the voucher to a document. That is enough for F3 to point to the
    // option that handles it, although the book is balanced and the user is still an
    // administrator.
    manual(7401, "20261210", {{"110505", "5", "0"}, {"220505", "0", "5", "890900123"}}, {}, 12, 555);
    Tfedtmovimien *w = abra(7401);
    ASSERT_NE(w, nullptr);
    tecla_en(w, Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe utilizar la opcion Salida de inventario para borrar el comprobante")});
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = 7401")), 1);
    w->close();

    // A plain manual voucher, so that the user's lack of the right is the only thing left that can
    // stop the deletion.
    manual_cuadrado();
    dm.usuario_administrador = false;
    w = abra(7001);
    ASSERT_NE(w, nullptr);
    QPointer<Tfedtmovimien> editor = w;
    dialogs.clear();
    tecla_en(w, Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    // No w->close() here: the editor has to go by itself after the refusal.
    QTest::qWaitFor([&] { return !editor; });
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = 7001")), 1);
}

// These tests open the print screen directly, without an editor, and judge the result by the text
// read back from the PDF.
class ImpresionTest : public ComprobantesTest {
protected:
    // A run that prints nothing is a valid result, not a failure: impreso stays false and texto
    // empty, and each test decides whether that was expected.
    struct Impresion {
        bool impreso = false;
        QString texto;
        double alto = 0;   // the sheet of the fixed report
    };
    // The print screen opened as the editor opens it, printing to a PDF file.
    Impresion imprima(int consec, Qt::Key tecla, bool niif = false)
    {
        Impresion r;
        // The voucher travels in this shared field and not as an argument, so it has to be set
        // before the screen is created.
        cnt.id_comprobante = QString::number(consec);
        QPointer<Tfimprcomproba> w =
            qobject_cast<Tfimprcomproba *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprcomproba")));
        if (!w) {
            // A fatal assertion cannot be used in a function that returns a value, so the failure
            // is recorded and an empty result handed back.
            ADD_FAILURE() << "the print screen did not open";
            return r;
        }
        EXPECT_EQ(cnt.id_comprobante, QString::number(consec)) << "the print leaves the hand-off alone";
        w->impresor->salida_pdf = true;
        w->ChNiif->setChecked(niif);
        // A test may print several times. Removing the earlier files keeps an old PDF from being
        // taken for the output of a run that printed nothing.
        for (const QString &f : QDir(loc.installFolder()).entryList({QStringLiteral("*.PDF")}))
            QFile::remove(QDir(loc.installFolder()).filePath(f));
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        // The key goes where a user's key would go, to the widget with the focus, or to the window
        // itself when none has it. That is why the window must be active first.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), tecla);
        EXPECT_FALSE(w->isVisible()) << "the screen closes after its run";
        // A print on a layout leaves its file name in impresor; when that is empty, the file of
        // the fixed report is taken.
        const QString archivo = !w->impresor->archivo_salida().isEmpty() ? w->impresor->archivo_salida() : w->archivo_reporte();
        r.alto = w->documento_reporte().pageSize.height;
        r.impreso = !archivo.isEmpty() && QFile::exists(archivo);
        if (r.impreso)
            r.texto = texto_pdf(archivo);
        // The screen is deleted only now because its file name and page height are read after it
        // closes. Had it already destroyed itself, the pointer would be null and the delete would
        // do nothing.
        delete w.data();
        return r;
    }
};

TEST_F(ImpresionTest, TheVoucherPrintsOnTheLayoutOfItsTypeWithItsLinesAndTotals)
{
    // Type CG has no layout of its own: F2 says so, F10 prints on the general one.
    manual(7501, "20261210", {{"110505", "1500", "0"}, {"220505", "0", "1500", "890900123"}},
           {{"110505", "1600", "0"}, {"220505", "0", "1600", "890900123"}});
    // The amounts differ by book, 1,500 and 1,600, so the figure found in the PDF tells which of
    // the two was printed.
    Impresion r = imprima(7501, Qt::Key_F2);
    EXPECT_FALSE(r.impreso);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión para el comprobante CG")});
    r = imprima(7501, Qt::Key_F10);
    // Stops the test here, since without a file the text is empty and each check below would fail
    // for the same reason.
    ASSERT_TRUE(r.impreso);
    EXPECT_TRUE(r.texto.contains(QStringLiteral("COMPROBANTES GENERALES"))) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("007501")));
    EXPECT_TRUE(r.texto.contains(QStringLiteral("CAJA GENERAL")));
    EXPECT_TRUE(r.texto.contains(QStringLiteral("PROVEEDORES NACIONALES")));
    EXPECT_TRUE(r.texto.contains(QStringLiteral("1,500.00"))) << r.texto.toStdString();
    EXPECT_FALSE(r.texto.contains(QStringLiteral("1,600.00")));
    // The NIIF book on request.
    r = imprima(7501, Qt::Key_F10, true);
    ASSERT_TRUE(r.impreso);
    EXPECT_TRUE(r.texto.contains(QStringLiteral("1,600.00"))) << r.texto.toStdString();
    EXPECT_FALSE(r.texto.contains(QStringLiteral("1,500.00")));
}

TEST_F(ImpresionTest, ATypeWithATrailingBlankFindsItsLayoutAndLinesPastTheLayoutsStopWithoutPages)
{
    // The layout of type "ZE": the general one with 20 lines and no further pages.
    exec(QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, FORM_FONT, "
                        "FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) select TIDO_COD, 'ZE', FORM_IMPRE, 20, 'N', FORM_ENTRELINEA, FORM_FONT, "
                        "FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL from FORMATOS where TIDO_COD = 1 and PREF_PRE = '0000'"));
    // A layout lives in two tables under the same key, its header and its fields, so both are
    // copied under 'ZE'.
    exec(QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, "
                        "DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA) "
                        "select TIDO_COD, 'ZE', DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, "
                        "DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA "
                        "from FORMATO_DATOS where TIDO_COD = 1 and PREF_PRE = '0000'"));
    // The type is stored with a trailing blank and the layout without it; F2 must still match the
    // two.
    exec(QStringLiteral("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('ZE ', 'COMPROBANTES ZETA')"));
    QList<comprobantes_fixture::Linea> lineas;
    // Fifteen balanced pairs make 30 lines, ten more than the 20 the layout takes.
    for (int i = 0; i < 15; ++i) {
        lineas << comprobantes_fixture::Linea{"110505", "10", "0"};
        lineas << comprobantes_fixture::Linea{"220505", "0", "10", "890900123"};
    }
    manual(7504, "20261210", lineas);
    // The voucher is created with the usual type and moved to the new one afterwards.
    exec(QStringLiteral("update COMPROBANTE_ENCABEZADO set TICO_COD = 'ZE ' where ENCO_CONSEC = 7504"));
    const Impresion r = imprima(7504, Qt::Key_F2);
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("COMPROBANTES ZETA")));
    // Each printed line shows one of these two account names, so the sum of both counts is the
    // number of lines printed: 20 of the 30.
    EXPECT_EQ(r.texto.count(QStringLiteral("CAJA GENERAL")) + r.texto.count(QStringLiteral("PROVEEDORES NACIONALES")), 20)
        << r.texto.toStdString();
    // The extracted text holds one form feed for each page.
    EXPECT_EQ(r.texto.count(QChar(u'\f')), 1) << "one page";
}

TEST_F(ImpresionTest, TheVoucherOfADemoEntryPrintsOnTheLayoutOfItsVoucherType)
{
    // The voucher is looked up in the demo data. With none there, min gives null, which turns into
    // 0 and stops the test at the next check.
    const int consec = value(QStringLiteral("select min(ENCO_CONSEC) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11")).toInt();
    ASSERT_GT(consec, 0);
    const QString numero =
        value(QStringLiteral("select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {consec}).toString();
    const Impresion r = imprima(consec, Qt::Key_Return);
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("ENTRADAS DE INVENTARIO"))) << r.texto.toStdString();
    // Trimmed because padding blanks in the stored number need not appear in the text of the PDF.
    EXPECT_TRUE(r.texto.contains(numero.trimmed()));
}

// Once the type is marked as having no layout, F2 no longer complains of a missing one, as it does
// for the same type in the first print test, but prints the fixed report.
TEST_F(ImpresionTest, AVoucherTypeWithoutLayoutPrintsTheFixedReportOnThePaperConfigured)
{
    exec(QStringLiteral("update TIPO_COMPROBANTE set TICO_FORMATO = 'N' where TICO_COD = 'CG'"));
    manual(7503, "20261210", {{"110505", "1500", "0"}, {"220505", "0", "1500", "890900123"}},
           {{"110505", "1600", "0"}, {"220505", "0", "1600", "890900123"}});
    // The heights are in inches: a letter sheet is 11 high and a half letter 5.5. The book changes
    // the title and the amounts but not the sheet.
    const struct {
        const char *papel;
        bool niif;
        const char *titulo, *monto;
        double alto;
    } casos[] = {
        {"CARTA", false, "Comprobante contable", "1,500.00", 11},
        {"CARTA", true, "Comprobante contable NIIF", "1,600.00", 11},
        {"MEDIA CARTA", false, "Comprobante contable", "1,500.00", 5.5},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.papel) + (c.niif ? " NIIF" : ""));
        setConfig("CONTABILIDAD", "COMPROBANTES", "TAMAÑO DEL PAPEL PARA IMPRIMIR COMPROBANTES CONTABLES", QString::fromLatin1(c.papel));
        const Impresion r = imprima(7503, Qt::Key_F2, c.niif);
        ASSERT_TRUE(r.impreso) << dialogs.texts().join(" | ").toStdString();
        EXPECT_TRUE(r.texto.contains(QString::fromLatin1(c.titulo))) << r.texto.toStdString();
        // The plain title is also the beginning of the NIIF one, so the check above cannot tell
        // them apart; this one can.
        EXPECT_EQ(r.texto.contains(QStringLiteral("Comprobante contable NIIF")), c.niif);
        EXPECT_TRUE(r.texto.contains(QStringLiteral("CAJA GENERAL")));
        EXPECT_TRUE(r.texto.contains(QString::fromLatin1(c.monto))) << r.texto.toStdString();
        EXPECT_DOUBLE_EQ(r.alto, c.alto);
    }
}

// The credit line is entered first on purpose: ordered by account, 110505 would come out ahead of
// 220505, so the expected result can only come from the order of the items.
TEST_F(ImpresionTest, ThePrintRowsCarryTheHeaderOnEveryLineInLineOrder)
{
    manual(7502, "20261210", {{"220505", "0", "70", "890900123"}, {"110505", "70", "0"}});
    // The second line has no NIT of its own, so its NIT column is empty while NITENC still brings
    // 890900123 from the header.
    exec(QStringLiteral("update COMPROBANTE_ENCABEZADO set TERC_NIT = '890900123' where ENCO_CONSEC = 7502"));
    const QStringList r = filas(QStringLiteral("select TIPO, PREF, NUMERO, FECHA, NOMTIPO, ITEM, CUENTA, NOMCUENTA, coalesce(NIT, ''), "
                                               "DEBITO, CREDITO, NITENC, FTO from IMPR_COMPROBANTE(7502)"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0], QStringLiteral("CG|0000|007502|20261210|COMPROBANTES GENERALES|1|220505|PROVEEDORES NACIONALES|890900123|0|70|"
                                   "890900123|S"));
    EXPECT_EQ(r[1], QStringLiteral("CG|0000|007502|20261210|COMPROBANTES GENERALES|2|110505|CAJA GENERAL||70|0|890900123|S"));
    // A voucher without NIIF lines gives no rows at all, not a lone row with the header.
    EXPECT_TRUE(filas(QStringLiteral("select * from IMPR_COMPROBANTE_NIIF(7502)")).isEmpty());
}

}  // namespace guardar_comprobante
