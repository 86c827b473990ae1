// The print options dialog: destinations, file names and formats, copies, collation and duplex.

#include "fixture.h"

namespace {

// Drives the print options dialog the way a user would, mostly with key presses, and then checks
// both its widgets and the job it was opened on. A test fills in `job`, calls `abra()` to build
// and show the dialog, changes options by hand or through `archivo()`, and presses OK with `ok()`.
// Accepting writes the choices into `job`, which is why the expectations read `job` after `ok()`.
// Opening again replaces the dialog, so a reference returned by an earlier `abra()` must not be
// used after that.
class OpcionesTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // Two fixed names keep the results independent of the printers installed on the machine.
        // The first is the one the dialog shows when the job names no printer.
        print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina"), QStringLiteral("Bodega")});
    }
    void TearDown() override
    {
        // The dialog goes before the base fixture takes down what it set up.
        dialogo.reset();
        PrintTest::TearDown();
    }
    // Set `job` before the call, since the opening state is taken from it. The new dialog is built
    // before the assignment destroys any previous one.
    TdtSetupForm &abra()
    {
        dialogo = std::make_unique<TdtSetupForm>(job);
        dialogo->finishCreation();
        dialogo->open();
        QApplication::setActiveWindow(dialogo.get());
        // Focus changes only take full effect in an active window, so the tests wait for it. This
        // is EXPECT and not ASSERT because ASSERT returns without a value, which does not compile
        // in a function returning a reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo.get()));
        return *dialogo;
    }
    // Chooses the file destination, types the name and walks the format list to row `formato`. The
    // dialog must already be open, and `formato` must be a row of the list, because the loops stop
    // only when that row is reached.
    void archivo(const QString &nombre, int formato)
    {
        TdtSetupForm &d = *dialogo;
        // The radio button comes first: the name field is disabled until the file destination is
        // chosen, and a disabled widget does not take the focus.
        d.RbArchivo->setFocus();
        QTest::keyClick(d.RbArchivo, Qt::Key_Space);
        d.EdArchivo->setFocus();
        d.EdArchivo->selectAll();
        // Empties the field explicitly, so that no earlier name remains even when `nombre` is
        // empty.
        QTest::keyClick(d.EdArchivo, Qt::Key_Delete);
        QTest::keyClicks(d.EdArchivo, nombre);
        d.CbFormato->setFocus();
        // One key press moves one row: from row 0 to format 2 takes two presses of Down. Only one
        // of the two loops has work to do.
        while (d.CbFormato->currentIndex() < formato)
            QTest::keyClick(d.CbFormato, Qt::Key_Down);
        while (d.CbFormato->currentIndex() > formato)
            QTest::keyClick(d.CbFormato, Qt::Key_Up);
    }
    void ok()
    {
        dialogo->BtOk->setFocus();
        QTest::keyClick(dialogo->BtOk, Qt::Key_Return);
    }

    // Declared before `dialogo` so that it outlives it: members are destroyed in reverse order.
    print::ReportJob job;
    std::unique_ptr<TdtSetupForm> dialogo;
};

TEST_F(OpcionesTest, OpensOnTheDefaultDestinationWithTheFocusOnOk)
{
    TdtSetupForm &d = abra();
    EXPECT_EQ(d.LbImpresora->text(), QStringLiteral("Oficina"));
    EXPECT_TRUE(d.RbImpresora->isChecked());
    EXPECT_EQ(d.BtOk->window()->focusWidget(), d.BtOk);
    EXPECT_FALSE(d.EdArchivo->isEnabled());
    EXPECT_FALSE(d.BtBuscar->isEnabled());
    EXPECT_EQ(d.EdCopias->text(), QStringLiteral("1"));
    // The format list: the stored report, the printer's output, then every file renderer.
    QStringList formatos;
    for (int i = 0; i < d.CbFormato->count(); ++i)
        formatos << d.CbFormato->itemText(i);
    // The order matters beyond this test, because the other tests pick formats by row: 0 is the
    // stored report, 1 the printer's output, 2 PDF, 3 HTML and 4 RTF.
    EXPECT_EQ(formatos, (QStringList{QStringLiteral("Reporte almacenado"), QStringLiteral("Salida de impresora"),
                                     QStringLiteral("Adobe Acrobat (PDF)"), QStringLiteral("Página web (HTML)"),
                                     QStringLiteral("Texto enriquecido (RTF)"), QStringLiteral("Texto plano")}));
    EXPECT_EQ(d.CbFormato->currentIndex(), 0);
    // The preview: no copies, collation or duplex.
    QTest::keyClick(d.RbVistaPrevia, Qt::Key_Space);
    EXPECT_FALSE(d.EdCopias->isEnabled());
    EXPECT_FALSE(d.CkDuplex->isEnabled());
    ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(job.destination, print::Destination::Preview);
    EXPECT_TRUE(job.outputFileName.isEmpty());
}

TEST_F(OpcionesTest, FileNamesTakeTheExtensionOfTheirFormat)
{
    QTemporaryDir dir;
    // A folder with a dot in its name: that dot must not be taken for the extension of the file
    // inside it, so "a.b/factura" still becomes "a.b/factura.pdf".
    QDir().mkpath(dir.filePath(QStringLiteral("a.b")));
    // What is typed, the format row, and what the job must hold afterwards. An extension is added
    // only when the name has none: "reporte" becomes "reporte.ndr" but "reporte.v1" stays. The
    // list decides the format, not the extension, so "factura.txt" with row 2 is still written by
    // the PDF renderer.
    struct Caso {
        QString escrito;
        int formato;
        QString archivo;
        print::FileKind clase;
        QString renderer;
    } casos[] = {
        {QStringLiteral("factura"), 2, QStringLiteral("factura.pdf"), print::FileKind::Renderer, QStringLiteral("Adobe Acrobat (PDF)")},
        {QStringLiteral("factura.txt"), 2, QStringLiteral("factura.txt"), print::FileKind::Renderer, QStringLiteral("Adobe Acrobat (PDF)")},
        {QStringLiteral("reporte"), 0, QStringLiteral("reporte.ndr"), print::FileKind::Snapshot, {}},
        {QStringLiteral("reporte.v1"), 0, QStringLiteral("reporte.v1"), print::FileKind::Snapshot, {}},
        {QStringLiteral("salida"), 1, QStringLiteral("salida.prn"), print::FileKind::Native, {}},
        {QStringLiteral("pagina"), 3, QStringLiteral("pagina.html"), print::FileKind::Renderer, QStringLiteral("Página web (HTML)")},
        {QStringLiteral("a.b/factura"), 2, QStringLiteral("a.b/factura.pdf"), print::FileKind::Renderer, QStringLiteral("Adobe Acrobat (PDF)")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.escrito.toStdString());
        // A fresh job for each row, or the name and destination accepted in the previous one would
        // carry over.
        job = print::ReportJob{};
        abra();
        // The blanks around the path are deliberate: the expected name has none, so they must be
        // trimmed.
        archivo(QStringLiteral("  ") + dir.filePath(c.escrito) + QStringLiteral(" "), c.formato);
        ok();
        EXPECT_EQ(dialogo->result(), QDialog::Accepted);
        EXPECT_EQ(job.destination, print::Destination::File);
        EXPECT_EQ(job.outputFileName, dir.filePath(c.archivo));
        EXPECT_EQ(job.fileKind, c.clase);
        EXPECT_EQ(job.renderer, c.renderer);
    }
}

TEST_F(OpcionesTest, OkWaitsForAFileName)
{
    TdtSetupForm &d = abra();
    d.RbArchivo->setFocus();
    QTest::keyClick(d.RbArchivo, Qt::Key_Space);
    EXPECT_FALSE(d.BtOk->isEnabled());
    EXPECT_FALSE(d.BtConfigurar->isEnabled());
    // Blanks alone do not count as a name, so OK stays disabled.
    QTest::keyClicks(d.EdArchivo, QStringLiteral("   "));
    EXPECT_FALSE(d.BtOk->isEnabled());
    QTest::keyClicks(d.EdArchivo, QStringLiteral("f"));
    EXPECT_TRUE(d.BtOk->isEnabled());
    // Removes the "f" and leaves the three blanks, which must disable OK again.
    QTest::keyClick(d.EdArchivo, Qt::Key_Backspace);
    EXPECT_FALSE(d.BtOk->isEnabled());
    // Back to the printer: no file name, OK again.
    d.RbImpresora->setFocus();
    QTest::keyClick(d.RbImpresora, Qt::Key_Space);
    EXPECT_TRUE(d.BtOk->isEnabled());
    EXPECT_FALSE(d.EdArchivo->isEnabled());
}

TEST_F(OpcionesTest, CopiesCollationAndDuplex)
{
    // Typing "1a2-" gives 12 because only the digits are accepted. Turning duplex on from none
    // gives the long side, while a job already on the short side keeps it as long as the box stays
    // checked; unchecking gives none.
    struct Caso {
        QString copias;      // typed
        QPrinter::DuplexMode antes;
        bool duplex;
        int esperadas;
        QPrinter::DuplexMode despues;
    } casos[] = {
        {QStringLiteral("1a2-"), QPrinter::DuplexNone, true, 12, QPrinter::DuplexLongSide},
        {QStringLiteral("3"), QPrinter::DuplexShortSide, true, 3, QPrinter::DuplexShortSide},
        {QStringLiteral("3"), QPrinter::DuplexShortSide, false, 3, QPrinter::DuplexNone},
        {QString(), QPrinter::DuplexNone, false, 4, QPrinter::DuplexNone},   // not a number: unchanged
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.copias.toStdString());
        job = print::ReportJob{};
        // Differs from every number typed below, so the last row can show that an empty field
        // leaves the job's copies alone.
        job.copies = 4;
        job.duplex = c.antes;
        TdtSetupForm &d = abra();
        EXPECT_EQ(d.CkDuplex->isChecked(), c.antes != QPrinter::DuplexNone);
        d.EdCopias->setFocus();
        d.EdCopias->selectAll();
        // Needed for the row with no text: typing nothing would leave the selected number in
        // place.
        QTest::keyClick(d.EdCopias, Qt::Key_Backspace);
        QTest::keyClicks(d.EdCopias, c.copias);
        // Space toggles the box, so it is pressed only when the state differs. The second row
        // starts checked and wants it checked, so nothing is pressed.
        if (d.CkDuplex->isChecked() != c.duplex) {
            d.CkDuplex->setFocus();
            QTest::keyClick(d.CkDuplex, Qt::Key_Space);
        }
        d.CkIntercalar->setFocus();
        // A new job starts without collation, so one press turns it on.
        QTest::keyClick(d.CkIntercalar, Qt::Key_Space);
        ok();
        EXPECT_EQ(job.copies, c.esperadas);
        EXPECT_TRUE(job.collate);
        EXPECT_EQ(job.duplex, c.despues);
        EXPECT_EQ(job.destination, print::Destination::Printer);
    }
    // A run that does not let them change keeps its own.
    job = print::ReportJob{};
    job.allowCopies = job.allowCollate = job.allowDuplex = false;
    job.copies = 2;
    TdtSetupForm &d = abra();
    EXPECT_FALSE(d.EdCopias->isEnabled());
    EXPECT_FALSE(d.CkIntercalar->isEnabled());
    EXPECT_FALSE(d.CkDuplex->isEnabled());
    // Code can set the text of a disabled field. The 9 must still be ignored on accepting, because
    // the job does not allow copies to change.
    d.EdCopias->setText(QStringLiteral("9"));
    ok();
    EXPECT_EQ(job.copies, 2);
}

TEST_F(OpcionesTest, DestinationsTheRunDoesNotAllowAreDisabled)
{
    job.allowPrinter = false;
    job.allowFile = false;
    job.allowPrinterSetup = false;
    job.defaultDestination = print::Destination::Preview;
    TdtSetupForm &d = abra();
    EXPECT_FALSE(d.RbImpresora->isEnabled());
    EXPECT_FALSE(d.RbArchivo->isEnabled());
    EXPECT_TRUE(d.RbVistaPrevia->isChecked());
    EXPECT_FALSE(d.BtConfigurar->isEnabled());

    // The file as the default destination opens with the file name ready.
    dialogo.reset();
    job = print::ReportJob{};
    job.defaultDestination = print::Destination::File;
    job.outputFileName = QStringLiteral("/tmp/listado");
    // A new reference, since `d` belonged to the dialog just destroyed.
    TdtSetupForm &e = abra();
    EXPECT_TRUE(e.RbArchivo->isChecked());
    EXPECT_TRUE(e.EdArchivo->isEnabled());
    // The name is shown as the job holds it, with no extension added on opening.
    EXPECT_EQ(e.EdArchivo->text(), QStringLiteral("/tmp/listado"));
}

TEST_F(OpcionesTest, WithoutPrintersThePreviewAndTheFiles)
{
    print::setPrinterNamesOverride(QStringList{});
    // The copies field is disabled here but must still show the job's number.
    job.copies = 3;
    TdtSetupForm &d = abra();
    EXPECT_EQ(d.LbImpresora->text(), QStringLiteral("No hay impresoras instaladas!"));
    EXPECT_FALSE(d.RbImpresora->isEnabled());
    // A machine without printers still writes files (a PDF among them).
    EXPECT_TRUE(d.RbArchivo->isEnabled());
    EXPECT_TRUE(d.RbVistaPrevia->isEnabled());
    EXPECT_TRUE(d.RbVistaPrevia->isChecked());
    EXPECT_FALSE(d.EdArchivo->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{d.EdCopias, d.CkIntercalar, d.CkDuplex, d.BtConfigurar})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(d.EdCopias->text(), QStringLiteral("3"));
    ok();
    EXPECT_EQ(job.destination, print::Destination::Preview);

    // The file chosen: a PDF file.
    dialogo.reset();
    job = print::ReportJob{};
    TdtSetupForm &f = abra();
    QTest::mouseClick(f.RbArchivo, Qt::LeftButton);
    EXPECT_TRUE(f.EdArchivo->isEnabled());
    EXPECT_FALSE(f.BtOk->isEnabled());
    // PDF is the format offered first on a machine without printers.
    EXPECT_EQ(f.CbFormato->currentText(), QStringLiteral("Adobe Acrobat (PDF)"));
    // Text set from code must enable OK just as typing does.
    f.EdArchivo->setText(QStringLiteral("/tmp/factura"));
    EXPECT_TRUE(f.BtOk->isEnabled());
    ok();
    EXPECT_EQ(job.destination, print::Destination::File);
    EXPECT_EQ(job.outputFileName, QStringLiteral("/tmp/factura.pdf"));

    // Not even the preview: the file is what is left, ready to be named.
    dialogo.reset();
    job = print::ReportJob{};
    job.allowPreview = false;
    TdtSetupForm &e = abra();
    EXPECT_FALSE(e.RbVistaPrevia->isEnabled());
    // With no printer and no preview the file is selected without a click, but OK still waits for
    // a name.
    EXPECT_TRUE(e.RbArchivo->isChecked());
    EXPECT_TRUE(e.EdArchivo->isEnabled());
    EXPECT_FALSE(e.BtOk->isEnabled());

    // Neither preview nor file: nothing can be accepted.
    dialogo.reset();
    job = print::ReportJob{};
    job.allowPreview = false;
    job.allowFile = false;
    TdtSetupForm &n = abra();
    EXPECT_FALSE(n.RbArchivo->isEnabled());
    EXPECT_FALSE(n.BtOk->isEnabled());
}

TEST_F(OpcionesTest, EscOrCancelAbortTheRun)
{
    for (const bool esc : {true, false}) {
        job = print::ReportJob{};
        // A value the dialog must leave untouched: `archivo()` changes only the widgets, and
        // cancelling must not copy them to the job.
        job.outputFileName = QStringLiteral("antes");
        TdtSetupForm &d = abra();
        archivo(QStringLiteral("otro"), 2);
        if (esc) {
            QTest::keyClick(d.EdArchivo, Qt::Key_Escape);
        } else {
            d.BtCancelar->setFocus();
            QTest::keyClick(d.BtCancelar, Qt::Key_Return);
        }
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(job.aborted);
        EXPECT_EQ(job.outputFileName, QStringLiteral("antes"));
        EXPECT_EQ(job.destination, print::Destination::Printer);
    }
}

TEST_F(OpcionesTest, BrowseAndSetUp)
{
    TdtSetupForm &d = abra();
    d.RbArchivo->setFocus();
    QTest::keyClick(d.RbArchivo, Qt::Key_Space);
    // The answer is queued before the button is pressed. The 4 is the filter row, which follows
    // the order of the format list, so the format must change to RTF.
    dialogs.expectFile(QStringLiteral("/tmp/elegido.rtf"), 4);
    d.BtBuscar->setFocus();
    QTest::keyClick(d.BtBuscar, Qt::Key_Return);
    ASSERT_EQ(dialogs.count(ui::RecordingDialogs::Kind::SaveFile), 1);
    EXPECT_TRUE(dialogs.lastCall().value.contains(QStringLiteral("Adobe Acrobat (PDF) (*.pdf)")));
    EXPECT_TRUE(dialogs.lastCall().value.startsWith(QStringLiteral("Reporte almacenado (*.NDR);;Salida de impresora (*.PRN)")));
    EXPECT_EQ(d.EdArchivo->text(), QStringLiteral("/tmp/elegido.rtf"));
    EXPECT_EQ(d.CbFormato->currentText(), QStringLiteral("Texto enriquecido (RTF)"));

    // "Configurar" hands the run to the system's printer set-up and shows what came back.
    d.configurar_impresora = [](print::ReportJob &j, QWidget *) {
        // Stands in for the system's set-up. It edits the job directly, and returning true makes
        // the dialog refresh the printer name and copies from it.
        j.printerName = QStringLiteral("Bodega");
        j.copies = 5;
        return true;
    };
    // The set-up button is disabled while the file is the destination, so the printer is chosen
    // again first.
    d.RbImpresora->setFocus();
    QTest::keyClick(d.RbImpresora, Qt::Key_Space);
    d.BtConfigurar->setFocus();
    QTest::keyClick(d.BtConfigurar, Qt::Key_Return);
    EXPECT_EQ(d.LbImpresora->text(), QStringLiteral("Bodega"));
    EXPECT_EQ(d.EdCopias->text(), QStringLiteral("5"));
    ok();
    EXPECT_EQ(job.printerName, QStringLiteral("Bodega"));
    EXPECT_EQ(job.copies, 5);
}

// The file chosen with "...", Enter accepts the options: it presses "OK" (the chooser is not opened
// again). A choice cancelled leaves the cursor on "..." to try again.
TEST_F(OpcionesTest, EnterAfterTheFileChooserPressesOk)
{
    const struct {
        const char *elegido;   // what the chooser answers, empty: cancelled
        bool aceptado;
    } casos[] = {{"/tmp/elegido.pdf", true}, {"", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.elegido);
        job = print::ReportJob();
        TdtSetupForm &d = abra();
        d.RbArchivo->setFocus();
        QTest::keyClick(d.RbArchivo, Qt::Key_Space);
        // Forgets the calls of the previous row, so that the count of one below refers to this row
        // alone.
        dialogs.clear();
        dialogs.expectFile(QString::fromLatin1(c.elegido), 0);
        d.BtBuscar->setFocus();
        QTest::keyClick(d.BtBuscar, Qt::Key_Return);
        ASSERT_EQ(dialogs.count(ui::RecordingDialogs::Kind::SaveFile), 1);
        QWidget *foco = d.focusWidget();
        ASSERT_NE(foco, nullptr);
        // The casts give both branches of the conditional the same pointer type.
        EXPECT_EQ(foco, c.aceptado ? static_cast<QWidget *>(d.BtOk) : static_cast<QWidget *>(d.BtBuscar));
        if (!c.aceptado) {
            dialogo.reset();
            continue;
        }
        // The key goes to whichever widget has the focus, as a user's Enter would, so a focus left
        // on "..." would open the chooser a second time.
        QTest::keyClick(foco, Qt::Key_Return);
        EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::SaveFile), 1) << "the chooser opened again";
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(job.destination, print::Destination::File);
        EXPECT_EQ(job.outputFileName, QStringLiteral("/tmp/elegido.pdf"));
        dialogo.reset();
    }
}

}  // namespace
