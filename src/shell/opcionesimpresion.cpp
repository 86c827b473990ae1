/*
 * Asks where a report goes (printer, preview or file) and with which copies, collation and duplex,
 * and puts the answer into the print job it works on. Each time the dialog is shown, prepare()
 * loads the job into the controls; accepting copies them back, and cancelling marks the job as
 * aborted. In between, one method per destination enables the controls that make sense for it,
 * within what the job allows. The printer setup is the exception to this order: what it changes
 * goes into the job at once, before the dialog is accepted.
 */
#include "shell/opcionesimpresion.h"

#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The system's print dialog over the run's printer. Its "print to file" is a printer like the others:
// the run then prints into that PDF file.
bool dialogo_sistema(print::ReportJob &job, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // The job's settings go into the printer first so that the system dialog opens with them. They
    // are taken back after an acceptance, and a cancelled dialog leaves the job as it was.
    print::setUpPrinter(printer, job);
    QPrintDialog dialogo(&printer, parent);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    print::takeFromPrinter(printer, job);
    return true;
}

}  // namespace

// Builds the controls without values, which arrive in prepare(). configurar_impresora starts as
// the system dialog but is a replaceable callable, which is why configure() tests it before
// calling.
TdtSetupForm::TdtSetupForm(print::ReportJob &job, QWidget *parent)
    : ui::DialogBase(parent), configurar_impresora(dialogo_sistema), job_(job)
{
    setObjectName(QStringLiteral("dtSetupForm"));
    setWindowTitle(QStringLiteral("Opciones de impresión"));

    auto *destino = new QGroupBox(QStringLiteral("Destino"), this);
    // The three radio buttons share one parent, and that makes Qt keep them mutually exclusive.
    RbImpresora = new QRadioButton(QStringLiteral("&Impresora"), destino);
    RbVistaPrevia = new QRadioButton(QStringLiteral("&Vista preliminar"), destino);
    RbArchivo = new QRadioButton(QStringLiteral("&Archivo"), destino);
    RbImpresora->setObjectName(QStringLiteral("RbImpresora"));
    RbVistaPrevia->setObjectName(QStringLiteral("RbVistaPrevia"));
    RbArchivo->setObjectName(QStringLiteral("RbArchivo"));
    EdArchivo = new QLineEdit(destino);
    EdArchivo->setObjectName(QStringLiteral("EdArchivo"));
    BtBuscar = new QPushButton(QStringLiteral("..."), destino);
    BtBuscar->setObjectName(QStringLiteral("BtBuscar"));
    CbFormato = new QComboBox(destino);
    CbFormato->setObjectName(QStringLiteral("CbFormato"));
    auto *gd = new QGridLayout(destino);
    gd->addWidget(RbImpresora, 0, 0);
    gd->addWidget(RbVistaPrevia, 1, 0);
    gd->addWidget(RbArchivo, 2, 0);
    gd->addWidget(EdArchivo, 2, 1);
    gd->addWidget(BtBuscar, 2, 2);
    gd->addWidget(new QLabel(QStringLiteral("Formato:"), destino), 3, 0);
    gd->addWidget(CbFormato, 3, 1, 1, 2);

    auto *impresora = new QGroupBox(QStringLiteral("Impresora seleccionada"), this);
    LbImpresora = new QLabel(impresora);
    LbImpresora->setObjectName(QStringLiteral("LbImpresora"));
    BtConfigurar = new QPushButton(QStringLiteral("Configurar"), impresora);
    BtConfigurar->setObjectName(QStringLiteral("BtConfigurar"));
    LbCopias = new QLabel(QStringLiteral("&Copias:"), impresora);
    EdCopias = new QLineEdit(impresora);
    EdCopias->setObjectName(QStringLiteral("EdCopias"));
    // The pattern also accepts an empty box; acepte() then leaves the job's copies unchanged.
    EdCopias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdCopias));
    EdCopias->installEventFilter(this);
    LbCopias->setBuddy(EdCopias);
    CkIntercalar = new QCheckBox(QStringLiteral("in&tercalar"), impresora);
    CkIntercalar->setObjectName(QStringLiteral("CkIntercalar"));
    CkDuplex = new QCheckBox(QStringLiteral("&Duplex"), impresora);
    CkDuplex->setObjectName(QStringLiteral("CkDuplex"));
    auto *gi = new QGridLayout(impresora);
    gi->addWidget(LbImpresora, 0, 0, 1, 3);
    gi->addWidget(BtConfigurar, 0, 3);
    gi->addWidget(LbCopias, 1, 0);
    gi->addWidget(EdCopias, 1, 1);
    gi->addWidget(CkIntercalar, 1, 2);
    gi->addWidget(CkDuplex, 1, 3);

    BtOk = new QPushButton(QStringLiteral("OK"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtOk);
    botones->addWidget(BtCancelar);

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(impresora);
    capa->addWidget(destino);
    capa->addLayout(botones);

    // Until "Archivo" is chosen the file name cannot be typed.
    EdArchivo->setEnabled(false);
    BtBuscar->setEnabled(false);

    // clicked is not emitted by setChecked(), so prepare() has to call the matching elija_ method
    // itself after checking a button.
    connect(RbImpresora, &QRadioButton::clicked, this, &TdtSetupForm::elija_impresora);
    connect(RbVistaPrevia, &QRadioButton::clicked, this, &TdtSetupForm::elija_vista_previa);
    connect(RbArchivo, &QRadioButton::clicked, this, &TdtSetupForm::elija_archivo);
    // textChanged does fire for setText(), so a name put in by the chooser updates "OK" just as a
    // typed one does.
    connect(EdArchivo, &QLineEdit::textChanged, this, &TdtSetupForm::actualice_ok);
    connect(BtBuscar, &QPushButton::clicked, this, &TdtSetupForm::busque_archivo);
    connect(BtConfigurar, &QPushButton::clicked, this, &TdtSetupForm::configure);
    connect(BtOk, &QPushButton::clicked, this, &TdtSetupForm::acepte);
    connect(BtCancelar, &QPushButton::clicked, this, &TdtSetupForm::leave);
    // Keeps Qt from picking one of these as the button that Enter presses while a text box has the
    // focus.
    for (QPushButton *b : {BtOk, BtCancelar, BtBuscar, BtConfigurar})
        b->setAutoDefault(false);
    setFixedSize(sizeHint());
}

// Runs the dialog modally over the job. Whatever way it is rejected, closing the window included,
// the job ends up aborted and the result is false. The job's own title replaces the general one
// set by the constructor.
bool TdtSetupForm::muestre(print::ReportJob &job)
{
    TdtSetupForm dialogo(job);
    dialogo.setWindowTitle(job.setupTitle);
    dialogo.finishCreation();
    if (dialogo.exec() != QDialog::Accepted) {
        job.aborted = true;
        return false;
    }
    return true;
}

void TdtSetupForm::muestre_impresora()
{
    // The print services of this system name a printer without a port.
    const QString nombre = print::printerDescription(job_);
    LbImpresora->setText(nombre.isEmpty() ? QStringLiteral("No hay impresoras instaladas!") : nombre);
}

// Rebuilds the format list and sets each control from the job. Positions in formatos_ and in
// CbFormato must match, because busque_archivo() and acepte() use the combo's index to look up the
// format.
void TdtSetupForm::prepare()
{
    formatos_.clear();
    formatos_ << Formato{QStringLiteral("Reporte almacenado"), QStringLiteral("*.NDR"), print::FileKind::Snapshot, {}};
    formatos_ << Formato{QStringLiteral("Salida de impresora"), QStringLiteral("*.PRN"), print::FileKind::Native, {}};
    for (const print::FileRenderer &r : print::fileRenderers())
        formatos_ << Formato{r.name, r.pattern, print::FileKind::Renderer, r.name};
    // Taken before clear() empties the combo, so that a dialog shown again keeps the format picked
    // earlier.
    const QString anterior = CbFormato->currentText();
    CbFormato->clear();
    for (const Formato &f : formatos_)
        CbFormato->addItem(f.nombre);
    // The first rule that finds something wins: the earlier pick, the job's own format, PDF when
    // there are no printers, then entry 0. A snapshot job is not searched for, as entry 0 is that
    // format anyway and finding it would shut out the PDF rule. With no printers and a single
    // renderer for "*.pdf", a snapshot job thus starts at index 2, after the two fixed entries.
    int elegido = CbFormato->findText(anterior);
    if (elegido < 0 && job_.fileKind != print::FileKind::Snapshot)
        for (int i = 0; i < formatos_.size(); ++i)
            if (formatos_[i].clase == job_.fileKind && formatos_[i].renderer == job_.renderer)
                elegido = i;
    // Without printers a file is how a document reaches paper elsewhere: PDF is offered first.
    if (elegido < 0 && !print::hasPrinters())
        for (int i = 0; i < formatos_.size() && elegido < 0; ++i)
            if (formatos_[i].clase == print::FileKind::Renderer && formatos_[i].patron == QLatin1String("*.pdf"))
                elegido = i;
    CbFormato->setCurrentIndex(qMax(0, elegido));

    muestre_impresora();
    EdCopias->setText(QString::number(job_.copies));
    CkIntercalar->setChecked(job_.collate);
    CkDuplex->setChecked(job_.duplex != QPrinter::DuplexNone);

    if (!print::hasPrinters()) {
        // Without printers the report still reaches the screen and a file (a PDF among them): the
        // file destination stays, so a machine without printers is never left without a way out.
        RbImpresora->setEnabled(false);
        RbArchivo->setEnabled(job_.allowFile);
        RbVistaPrevia->setEnabled(job_.allowPreview);
        for (QWidget *w : std::initializer_list<QWidget *>{LbCopias, EdCopias, CkIntercalar, CkDuplex, BtConfigurar})
            w->setEnabled(false);
        // A file is the starting choice when the job asks for it or when the preview is not
        // allowed. A job meant for the printer otherwise starts at the preview, in the branch
        // below.
        if (job_.allowFile && (job_.defaultDestination == print::Destination::File || !job_.allowPreview)) {
            RbArchivo->setChecked(true);
            EdArchivo->setText(job_.outputFileName);
            // Called after the name is set, since it decides from that name whether "OK" is
            // enabled.
            elija_archivo();
        } else {
            EdArchivo->setEnabled(false);
            BtBuscar->setEnabled(false);
            CbFormato->setEnabled(false);
            if (job_.allowPreview)
                RbVistaPrevia->setChecked(true);
            // With neither file nor preview allowed nothing can be accepted, and "Cancelar" is the
            // way out.
            BtOk->setEnabled(job_.allowPreview);
        }
        // The rules below would enable the printer controls again.
        return;
    }

    RbImpresora->setEnabled(job_.allowPrinter);
    RbVistaPrevia->setEnabled(job_.allowPreview);
    RbArchivo->setEnabled(job_.allowFile);
    LbCopias->setEnabled(job_.allowCopies);
    EdCopias->setEnabled(job_.allowCopies);
    CkIntercalar->setEnabled(job_.allowCollate);
    CkDuplex->setEnabled(job_.allowDuplex);
    BtConfigurar->setEnabled(job_.allowPrinterSetup);
    // The method called for the starting destination narrows what was enabled above: starting at
    // the preview, the copies are turned off even if the job allows them.
    switch (job_.defaultDestination) {
    case print::Destination::Printer:
        RbImpresora->setChecked(true);
        elija_impresora();
        break;
    case print::Destination::Preview:
        RbVistaPrevia->setChecked(true);
        elija_vista_previa();
        break;
    case print::Destination::File:
        RbArchivo->setChecked(true);
        EdArchivo->setText(job_.outputFileName);
        elija_archivo();
        break;
    }
}

void TdtSetupForm::showEvent(QShowEvent *event)
{
    // Runs before the base class handles the event, so the controls already hold the job's values
    // by then.
    prepare();
    ui::DialogBase::showEvent(event);
    // Centres the dialog in the area the desktop leaves free. With 1920 x 1040 free from the
    // origin and a dialog of 400 x 300, (959, 519) minus (199, 149) puts it at (760, 370).
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    if (BtOk->isEnabled())
        BtOk->setFocus();
}

bool TdtSetupForm::eventFilter(QObject *watched, QEvent *event)
{
    // The copies take digits and Backspace only.
    if (watched == EdCopias && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const QString t = k->text();
        // Swallows a printable character that is not a digit. Keys without text, such as the
        // arrows, and control characters, such as the one Ctrl+V produces, go through, so pasted
        // text is left to the validator.
        if (!t.isEmpty() && k->key() != Qt::Key_Backspace && t.at(0).isPrint() &&
            !(t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9'))
            return true;
    }
    return ui::DialogBase::eventFilter(watched, event);
}

// Besides closing the file controls, it undoes what the other destinations did: "OK" may be
// disabled for want of a file name, and the copies may be off after the preview.
void TdtSetupForm::elija_impresora()
{
    EdArchivo->setEnabled(false);
    BtBuscar->setEnabled(false);
    CbFormato->setEnabled(false);
    BtOk->setEnabled(true);
    BtConfigurar->setEnabled(job_.allowPrinterSetup && print::hasPrinters());
    LbCopias->setEnabled(job_.allowCopies);
    EdCopias->setEnabled(job_.allowCopies);
    CkIntercalar->setEnabled(job_.allowCollate);
    CkDuplex->setEnabled(job_.allowDuplex);
}

void TdtSetupForm::elija_vista_previa()
{
    EdArchivo->setEnabled(false);
    BtBuscar->setEnabled(false);
    CbFormato->setEnabled(false);
    BtOk->setEnabled(true);
    // The setup stays reachable for a preview, unlike for a file.
    BtConfigurar->setEnabled(job_.allowPrinterSetup && print::hasPrinters());
    LbCopias->setEnabled(false);
    EdCopias->setEnabled(false);
    CkIntercalar->setEnabled(false);
    CkDuplex->setEnabled(false);
}

void TdtSetupForm::elija_archivo()
{
    EdArchivo->setEnabled(true);
    BtBuscar->setEnabled(true);
    CbFormato->setEnabled(true);
    BtConfigurar->setEnabled(false);
    // A file needs a name, so "OK" depends on the text here instead of being enabled outright.
    actualice_ok();
}

void TdtSetupForm::actualice_ok()
{
    // The text can also change while another destination is chosen, and "OK" must not depend on it
    // then.
    if (RbArchivo->isChecked())
        BtOk->setEnabled(!EdArchivo->text().trimmed().isEmpty());
}

void TdtSetupForm::busque_archivo()
{
    QStringList filtros;
    for (const Formato &f : formatos_)
        filtros << f.filtro();
    // ";;" is what Qt expects between the filters of a file dialog.
    const QString filtro = filtros.join(QStringLiteral(";;"));
    QString elegido = filtros.value(CbFormato->currentIndex());
    // With no file typed yet, the dialog proposes one named after the document, in the documents folder.
    QString propuesto = EdArchivo->text();
    // The pattern without its asterisk gives the extension: "*.PRN" becomes ".PRN", added to the
    // name that fileTitle() makes of the title. A job without a title proposes nothing.
    if (propuesto.trimmed().isEmpty() && !job_.title.trimmed().isEmpty())
        propuesto = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                        .filePath(print::fileTitle(job_.title) + formatos_.value(CbFormato->currentIndex()).patron.mid(1));
    const QString nombre = ui::dialogs().saveFileName(QStringLiteral("Guardar reporte como"), propuesto, filtro, &elegido);
    if (nombre.isEmpty())
        return;
    // This already runs actualice_ok() through textChanged, so the test of "OK" further down sees
    // the new state.
    EdArchivo->setText(nombre);
    // The filters were built in the order of formatos_, so the position of the one picked in the
    // chooser is also the combo's index. A negative one leaves the format as it was.
    const int i = ui::Dialogs::filterIndex(filtro, elegido);
    if (i >= 0)
        CbFormato->setCurrentIndex(i);
    // With the file chosen what is left is to accept: Enter presses "OK", not the chooser again.
    if (BtOk->isEnabled())
        BtOk->setFocus(Qt::OtherFocusReason);
}

void TdtSetupForm::configure()
{
    if (configurar_impresora && configurar_impresora(job_, this)) {
        // The controls are reloaded from the job because acepte() copies them back: old values
        // left here would overwrite what was just set up.
        EdCopias->setText(QString::number(job_.copies));
        CkIntercalar->setChecked(job_.collate);
        CkDuplex->setChecked(job_.duplex != QPrinter::DuplexNone);
    }
    // Runs after a cancelled setup too.
    muestre_impresora();
}

void TdtSetupForm::acepte()
{
    // Repeats the rule of actualice_ok() for a call that does not come through the button.
    if (RbArchivo->isChecked() && EdArchivo->text().trimmed().isEmpty())
        return;
    if (RbImpresora->isChecked()) {
        job_.destination = print::Destination::Printer;
        // Cleared here and for the preview, so that no name from an earlier run to a file stays in
        // the job.
        job_.outputFileName.clear();
    } else if (RbVistaPrevia->isChecked()) {
        job_.destination = print::Destination::Preview;
        job_.outputFileName.clear();
    } else if (RbArchivo->isChecked()) {
        job_.destination = print::Destination::File;
        QString nombre = EdArchivo->text().trimmed();
        // A dot in a folder's name is not an extension: only the file's own name counts.
        const bool sin_punto = !QFileInfo(nombre).fileName().contains(u'.');
        // An index outside the list falls back to the first format.
        const Formato f = formatos_.value(CbFormato->currentIndex(), formatos_.value(0));
        job_.fileKind = f.clase;
        job_.renderer = f.renderer;
        // "C:/datos.old/enero" gets an extension, as its own name has no dot; for "*.pdf" it
        // becomes "enero.pdf". A name like "enero.txt" is kept as typed, and the format still
        // comes from the combo, not from the extension.
        if (sin_punto) {
            if (f.clase == print::FileKind::Snapshot)
                nombre += QStringLiteral(".ndr");
            else if (f.clase == print::FileKind::Native)
                nombre += QStringLiteral(".prn");
            else
                nombre += f.patron.mid(1);
        }
        job_.outputFileName = nombre;
    } else {
        // With no destination checked the dialog stays open and the job is not changed.
        return;
    }
    bool ok = false;
    const int copias = EdCopias->text().toInt(&ok);
    // An empty box or a number too large for an int makes toInt() fail, and the job keeps its
    // copies. The same holds if the job does not allow changing them.
    if (job_.allowCopies && ok)
        job_.copies = copias;
    if (job_.allowCollate)
        job_.collate = CkIntercalar->isChecked();
    // The box knows on and off while the job knows which side is bound. A job already set to the
    // short side keeps it when the box stays checked; the long side is chosen just when duplex was
    // off before.
    if (job_.allowDuplex) {
        if (!CkDuplex->isChecked())
            job_.duplex = QPrinter::DuplexNone;
        else if (job_.duplex == QPrinter::DuplexNone)
            job_.duplex = QPrinter::DuplexLongSide;
    }
    // Resets the mark that an earlier cancelled run may have left in the same job.
    job_.aborted = false;
    accept();
}

void TdtSetupForm::leave()
{
    // Set before reject() ends the dialog, so the job is already marked when exec() returns.
    job_.aborted = true;
    reject();
}
