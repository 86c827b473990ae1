/*
 * Shows a report one page at a time in a scrollable window and lets the user print it, save it or
 * open another from a file. The pages come from a shared print::Pages that may still be growing:
 * complete() decides whether printing and saving are allowed, and paginas_nuevas() brings the
 * window up to date. Page changes go through muestre_pagina() and zoom changes through
 * ponga_zoom(), and both end in dibuje(). Keys meet in tecla(), whether they arrive by
 * shortcutKey() or by the event filter. Printing and saving work on a copy of the job.
 */
#include "shell/previsualizacion.h"

#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QDir>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Width in pixels of the shadow at the right and bottom of the sheet; dibuje() makes the pixmap
// larger by this amount.
constexpr int kSombra = 2;

// The default for the dialogo_impresion hook. It loads the job into a QPrinter, lets the user
// change it in the system dialog and brings the choices back into the job.
bool dialogo_impresion_sistema(print::ReportJob &job, int paginas, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    print::setUpPrinter(printer, job);
    // The system dialog's "print to file" proposes a file named after the document.
    printer.setDocName(print::fileTitle(job.title));
    QPrintDialog dialogo(&printer, parent);
    // A report without pages still gets the range 1 to 1, since a maximum of 0 would lie below the
    // minimum.
    dialogo.setMinMax(1, qMax(1, paginas));
    printer.setFromTo(1, qMax(1, paginas));
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // "Print to file" stays: it is how a machine without printers prints.
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Reached on acceptance alone, so the choices of a cancelled dialog are not carried into the
    // job.
    print::takeFromPrinter(printer, job);
    return true;
}

// A file name made of the report's title (print::fileTitle: no "No. " before the number).
QString nombre_archivo(const QString &titulo)
{
    return print::fileTitle(titulo);
}

// One choice of the save dialog: nombre and patron make up its filter text, clase and renderer go
// into the job when it is picked.
struct FormatoGuardar {
    QString nombre;
    QString patron;
    print::FileKind clase;
    QString renderer;
};

// The order matters: the first entry supplies the default filter and the proposed extension, and
// guarde_reporte() finds the chosen entry by its position. The snapshot format comes last, so it
// is the default just when no renderer is registered.
QList<FormatoGuardar> formatos_guardar()
{
    QList<FormatoGuardar> formatos;
    for (const print::FileRenderer &r : print::fileRenderers())
        formatos << FormatoGuardar{r.name, r.pattern, print::FileKind::Renderer, r.name};
    formatos << FormatoGuardar{QStringLiteral("Vista previa de reportes"), QStringLiteral("*.ndr"), print::FileKind::Snapshot, {}};
    return formatos;
}

// Typing abc in the page box reports: 'abc' no es un valor entero válido. The main data module
// shows it when there is one, the plain dialog otherwise.
void error_conversion(const QString &texto)
{
    const QString mensaje = u'\'' + texto + QStringLiteral("' no es un valor entero válido");
    if (fdm)
        fdm->ENoManejada(mensaje);
    else
        ui::dialogs().error(mensaje);
}

}  // namespace

// Wraps a finished document as pages, so that the window deals with one interface whether the
// report is complete or still being read.
TFormMyPreview::TFormMyPreview(print::ReportJob &job, print::Document documento, QWidget *parent)
    : TFormMyPreview(job, std::make_shared<print::DocumentPages>(std::move(documento)), parent)
{
}

TFormMyPreview::TFormMyPreview(print::ReportJob &job, std::shared_ptr<const print::Pages> paginas, QWidget *parent)
    : ui::DialogBase(parent), dialogo_impresion(dialogo_impresion_sistema), job_(job), paginas_(std::move(paginas))
{
    setObjectName(QStringLiteral("FormMyPreview"));
    setWindowTitle(job_.previewTitle);
    setSizeGripEnabled(true);

    const auto boton = [this](const char *nombre, const QString &texto) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(texto);
        b->setToolTip(texto);
        return b;
    };
    // Each button says its keys in its tip.
    const auto teclas = [](QToolButton *b, const QString &cuales) { b->setToolTip(b->text() + QStringLiteral(" (") + cuales + u')'); };
    BtPrimera = boton("BtPrimera", QStringLiteral("Primera página"));
    BtAnterior = boton("BtAnterior", QStringLiteral("Página anterior"));
    BtSiguiente = boton("BtSiguiente", QStringLiteral("Página siguiente"));
    BtUltima = boton("BtUltima", QStringLiteral("Ultima página"));
    teclas(BtPrimera, QStringLiteral("I, Ctrl+Re Pág"));
    teclas(BtAnterior, QStringLiteral("P; Re Pág en el borde de la hoja"));
    teclas(BtSiguiente, QStringLiteral("N; Av Pág en el borde de la hoja"));
    teclas(BtUltima, QStringLiteral("E, Ctrl+Av Pág"));
    EdPagina = new QLineEdit(this);
    EdPagina->setObjectName(QStringLiteral("EdPagina"));
    LbPaginas = new QLabel(this);
    LbPaginas->setObjectName(QStringLiteral("LbPaginas"));
    BtAumentar = boton("BtAumentar", QStringLiteral("Aumentar zoom"));
    BtDisminuir = boton("BtDisminuir", QStringLiteral("Disminuir zoom"));
    EdZoom = new QLineEdit(this);
    EdZoom->setObjectName(QStringLiteral("EdZoom"));
    // Wide enough for what they hold, whatever the style puts around the text: "99999" pages and a
    // zoom of "9999%".
    const auto ancho = [](QLineEdit *caja, const QString &muestra) {
        QStyleOptionFrame opcion;
        opcion.initFrom(caja);
        opcion.rect = caja->rect();
        opcion.lineWidth = caja->hasFrame() ? caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, caja) : 0;
        // The content is the sample's width plus 4 pixels on each side; the style then adds its
        // own frame and margins. A fixed pixel width could cut the digits under another font or
        // style.
        const QSize texto(caja->fontMetrics().horizontalAdvance(muestra) + 2 * 4, caja->fontMetrics().height());
        const int w = caja->style()->sizeFromContents(QStyle::CT_LineEdit, &opcion, texto, caja).width();
        caja->setFixedWidth(w);
    };
    ancho(EdPagina, QStringLiteral("99999"));
    ancho(EdZoom, QStringLiteral("9999%"));
    EdPagina->setAlignment(Qt::AlignRight);
    EdZoom->setAlignment(Qt::AlignRight);
    BtImprimir = boton("BtImprimir", QStringLiteral("Imprimir reporte"));
    BtGuardar = boton("BtGuardar", QStringLiteral("Guardar reporte"));
    BtAbrir = boton("BtAbrir", QStringLiteral("Abrir reporte"));
    BtCerrar = boton("BtCerrar", QStringLiteral("Cerrar"));
    teclas(BtImprimir, QStringLiteral("Ctrl+P"));
    teclas(BtGuardar, QStringLiteral("F2"));
    teclas(BtAbrir, QStringLiteral("F3"));
    teclas(BtCerrar, QStringLiteral("Esc"));
    LbEstado = new QLabel(this);
    LbEstado->setObjectName(QStringLiteral("LbEstado"));
    BtDetener = boton("BtDetener", QStringLiteral("Cancelar"));
    BtDetener->setToolTip(QStringLiteral("Detener el reporte en la página que va"));

    SbHoja = new QScrollArea(this);
    SbHoja->setObjectName(QStringLiteral("SbHoja"));
    SbHoja->setBackgroundRole(QPalette::Dark);
    SbHoja->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Created without a parent because setWidget() hands it to the scroll area, which then owns
    // it.
    LbHoja = new QLabel;
    LbHoja->setObjectName(QStringLiteral("LbHoja"));
    SbHoja->setWidget(LbHoja);
    // The step in pixels that arriba_paso() and abajo_paso() move for each arrow key.
    SbHoja->verticalScrollBar()->setSingleStep(20);
    SbHoja->horizontalScrollBar()->setSingleStep(20);

    auto *barra = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{BtPrimera, BtAnterior})
        barra->addWidget(w);
    barra->addWidget(new QLabel(QStringLiteral("Pág."), this));
    barra->addWidget(EdPagina);
    barra->addWidget(LbPaginas);
    for (QWidget *w : std::initializer_list<QWidget *>{BtSiguiente, BtUltima, BtDisminuir, EdZoom, BtAumentar, BtImprimir,
                                                       BtGuardar, BtAbrir})
        barra->addWidget(w);
    barra->addStretch();
    barra->addWidget(BtCerrar);
    // The progress of a report still being read, under the page: the tool bar keeps the width of a
    // small screen.
    auto *estado = new QHBoxLayout();
    estado->addWidget(LbEstado);
    estado->addWidget(BtDetener);
    estado->addStretch();
    auto *capa = new QVBoxLayout(this);
    capa->addLayout(barra);
    capa->addWidget(SbHoja, 1);
    capa->addLayout(estado);
    resize(900, 700);

    connect(BtPrimera, &QToolButton::clicked, this, &TFormMyPreview::primera);
    connect(BtAnterior, &QToolButton::clicked, this, &TFormMyPreview::anterior);
    connect(BtSiguiente, &QToolButton::clicked, this, &TFormMyPreview::siguiente);
    connect(BtUltima, &QToolButton::clicked, this, &TFormMyPreview::ultima);
    connect(BtAumentar, &QToolButton::clicked, this, &TFormMyPreview::aumente_zoom);
    connect(BtDisminuir, &QToolButton::clicked, this, &TFormMyPreview::disminuya_zoom);
    connect(BtImprimir, &QToolButton::clicked, this, &TFormMyPreview::imprima_reporte);
    connect(BtGuardar, &QToolButton::clicked, this, &TFormMyPreview::guarde_reporte);
    connect(BtAbrir, &QToolButton::clicked, this, &TFormMyPreview::abra_reporte);
    connect(BtDetener, &QToolButton::clicked, this, &TFormMyPreview::detenga);
    connect(BtCerrar, &QToolButton::clicked, this, &TFormMyPreview::leave);
    // The signal comes on Enter and also when the box loses the focus, so both readers have to
    // cope with text that did not change.
    connect(EdPagina, &QLineEdit::editingFinished, this, &TFormMyPreview::lea_pagina);
    connect(EdZoom, &QLineEdit::editingFinished, this, &TFormMyPreview::lea_zoom);

    // The window sees the keys of its boxes and buttons first.
    installEventFilter(this);
    // findChildren() sees just the widgets that exist now, so this loop has to stay after the last
    // one is created and placed in the window.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // The hooks are set, so the first page can be drawn. With no page ready yet a blank sheet
    // appears, and paginas_nuevas() replaces it later.
    EdZoom->setText(texto_zoom(zoom_));
    muestre_pagina(1);
    muestre_estado();
    // The keyboard starts on the sheet, so digits typed by chance do not land in the page box.
    SbHoja->setFocus();
}

TFormMyPreview::~TFormMyPreview()
{
    // The boxes and buttons outlive this part of the window: QWidget's destructor deletes them, and
    // on the way a box that loses its focus still says "editing finished" and still passes its
    // keys and focus events to this filter. None of that may reach the window any more.
    for (QWidget *w : findChildren<QWidget *>()) {
        w->removeEventFilter(this);
        disconnect(w, nullptr, this, nullptr);
    }
    removeEventFilter(this);
}

void TFormMyPreview::muestre(print::ReportJob &job, const print::Document &documento, QWidget *owner)
{
    muestre(job, std::make_shared<print::DocumentPages>(documento), owner);
}

void TFormMyPreview::muestre(print::ReportJob &job, std::shared_ptr<const print::Pages> paginas, QWidget *owner,
                             std::function<void(TFormMyPreview &)> al_crear)
{
    auto *ventana = new TFormMyPreview(job, std::move(paginas), owner);
    ventana->setWindowTitle(job.previewTitle);
    ventana->finishCreation();
    // The caller receives the window before it is shown and before any event loop runs here: the
    // moment to set hooks such as detenga_generacion.
    if (al_crear)
        al_crear(*ventana);
    // Both branches return after the window has gone, so the job and the owner need to live just
    // as long as this call.
    if (job.previewModal) {
        ventana->exec();
    } else {
        ventana->show();
        // The print screen waits while the preview is open.
        QEventLoop espera;
        QTimer reloj;
        // The visibility is polled four times a second, so the wait ends at most about 250 ms
        // after the window disappears. The local loop keeps events flowing, which lets the window
        // work meanwhile.
        QObject::connect(&reloj, &QTimer::timeout, &espera, [&] {
            if (!ventana->isVisible())
                espera.quit();
        });
        reloj.start(250);
        espera.exec();
    }
    // The window must outlive its own closing, because the timer still reads it afterwards; it is
    // freed here and must not delete itself on close.
    delete ventana;
}

QString TFormMyPreview::texto_zoom(int zoom)
{
    // "###%": no digits for zero.
    return (zoom == 0 ? QString() : QString::number(zoom)) + u'%';
}

void TFormMyPreview::dibuje()
{
    // At 96 dots per inch a zoom of 150 renders the page at 96 * 150 / 100 = 144. The lower bounds
    // keep the resolution above zero.
    const double dpi = qMax(1, logicalDpiX()) * qMax(1, zoom_) / 100.0;
    // With no page ready, page 1 is greater than 0 and the sheet counts as blank; paginas_nuevas()
    // looks at this to know that a redraw is due.
    hoja_vacia_ = pagina_ > paginas();
    const QImage hoja = print::renderPage(*paginas_, pagina_, dpi);
    // A sheet of 800 x 1000 gets a pixmap of 802 x 1002. The black rectangle is shifted by the
    // shadow's width and the page covers all of it but a strip at the right and bottom; the two
    // free corners stay transparent.
    QPixmap con_sombra(hoja.width() + kSombra, hoja.height() + kSombra);
    con_sombra.fill(Qt::transparent);
    QPainter p(&con_sombra);
    p.fillRect(kSombra, kSombra, hoja.width(), hoja.height(), Qt::black);
    p.drawImage(0, 0, hoja);
    // Painting must be over before the pixmap is handed to the label.
    p.end();
    LbHoja->setPixmap(con_sombra);
    // The scroll area does not resize its widget, so the label takes the pixmap's size itself; the
    // scroll ranges follow from it.
    LbHoja->resize(con_sombra.size());
    // Rewriting the box also replaces a number that was out of range with the page really shown.
    EdPagina->setText(QString::number(pagina_));
    LbPaginas->setText(QStringLiteral("de ") + QString::number(paginas()));
}

void TFormMyPreview::muestre_estado()
{
    const bool completo = paginas_->complete();
    LbPaginas->setText(QStringLiteral("de ") + QString::number(paginas()));
    // The page named is the one after those ready: with 3 pages read it says "Generando página 4".
    LbEstado->setText(completo ? QString() : QStringLiteral("Generando página %1").arg(paginas() + 1));
    LbEstado->setVisible(!completo);
    BtDetener->setVisible(!completo);
    // Printing and saving take the whole report.
    BtImprimir->setEnabled(completo);
    BtGuardar->setEnabled(completo);
}

void TFormMyPreview::paginas_nuevas()
{
    // The sheet shown was blank while the report had no page yet.
    if (hoja_vacia_ && pagina_ <= paginas())
        dibuje();
    // When the sheet already holds a page, just the total and the progress change, so the reader
    // is not disturbed by each new page.
    muestre_estado();
}

void TFormMyPreview::detenga()
{
    // Closing the window and opening another report come here too. For a complete report, or
    // without a hook, the call does no more than refresh the progress line.
    if (!paginas_->complete() && detenga_generacion)
        detenga_generacion();
    muestre_estado();
}

void TFormMyPreview::muestre_pagina(int pagina)
{
    // In a report of 12 pages, 40 becomes 12 and 0 becomes 1. With no pages at all the result is
    // 1, so pagina_ never falls below 1.
    pagina_ = qBound(1, pagina, qMax(1, paginas()));
    dibuje();
}

void TFormMyPreview::anterior()
{
    if (pagina_ > 1)
        muestre_pagina(pagina_ - 1);
}

void TFormMyPreview::siguiente()
{
    // On the last page nothing happens, which spares a redraw. While the report is being read, the
    // last page is the last one ready so far.
    if (pagina_ < paginas())
        muestre_pagina(pagina_ + 1);
}

void TFormMyPreview::aumente_zoom()
{
    ponga_zoom(zoom_ + 10);
}

void TFormMyPreview::disminuya_zoom()
{
    // The step is taken just above 10, so the zoom stays positive: a typed 15 goes down to 5 and
    // stops there.
    if (zoom_ > 10)
        ponga_zoom(zoom_ - 10);
}

void TFormMyPreview::ponga_zoom(int zoom)
{
    // Takes the value as given; the callers see to it that it is above zero.
    zoom_ = zoom;
    EdZoom->setText(texto_zoom(zoom_));
    dibuje();
}

void TFormMyPreview::lea_pagina()
{
    const QString t = EdPagina->text().trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) {
        // The good number goes back before the message appears. The message takes the focus from
        // the box, which may signal the end of editing again, and that second reading must find a
        // valid number.
        EdPagina->setText(QString::number(pagina_));
        error_conversion(t);
        return;
    }
    // The same page is not drawn again when the box merely loses the focus. A number beyond the
    // report is brought into range by muestre_pagina().
    if (n != pagina_)
        muestre_pagina(n);
}

void TFormMyPreview::lea_zoom()
{
    QString t = EdZoom->text().trimmed();
    if (t.endsWith(u'%'))
        t.chop(1);
    bool ok = false;
    // Trimmed again after the sign is cut, so "150", "150%" and "150 %" all give 150.
    const int n = t.trimmed().toInt(&ok);
    // Text that is not a positive number is replaced by the current zoom without a message, unlike
    // in the page box.
    if (ok && n > 0 && n != zoom_)
        ponga_zoom(n);
    else
        EdZoom->setText(texto_zoom(zoom_));
}

void TFormMyPreview::imprima_reporte()
{
    if (!paginas_->complete())
        return;
    // Without printers the system's dialog still prints into a PDF file.
    print::ReportJob trabajo = job_;
    // The range becomes the whole report, whatever the job carried, and the user may narrow it in
    // the dialog. These changes stay in the copy, so the next printing starts afresh.
    trabajo.fromPage = 1;
    trabajo.toPage = paginas();
    // An empty hook counts as a cancel, and nothing is printed.
    if (!dialogo_impresion || !dialogo_impresion(trabajo, paginas(), this))
        return;
    QString error;
    if (!print::printDocument(*paginas_, trabajo, &error))
        ui::dialogs().error(error);
}

QString TFormMyPreview::filtro_guardar()
{
    QStringList filtros;
    for (const FormatoGuardar &f : formatos_guardar())
        filtros << f.nombre + QStringLiteral(" (") + f.patron + u')';
    // Two semicolons are what Qt's file dialogs expect between filters.
    return filtros.join(QStringLiteral(";;"));
}

void TFormMyPreview::guarde_reporte()
{
    if (!paginas_->complete())
        return;
    const QList<FormatoGuardar> formatos = formatos_guardar();
    const QString filtro = filtro_guardar();
    // The first filter is preselected, and the dialog writes the user's choice back into this
    // variable.
    QString elegido = filtro.section(QStringLiteral(";;"), 0, 0);
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The pages' own title comes first because a report opened from a file replaces the pages but
    // not the job. Dropping the asterisk turns "*.ndr" into ".ndr" for the proposed name.
    const QString propuesto = QDir(carpeta).filePath(nombre_archivo(paginas_->title().isEmpty() ? job_.title : paginas_->title()) +
                                                     formatos.first().patron.mid(1));
    QString nombre = ui::dialogs().saveFileName(QStringLiteral("Guardar reporte"), propuesto, filtro, &elegido);
    if (nombre.isEmpty())
        return;
    // A filter that is not found gives a negative index, which is raised to 0 and so means the
    // first format.
    const FormatoGuardar f = formatos.value(qMax(0, ui::Dialogs::filterIndex(filtro, elegido)));
    // "ventas" saved with "*.ndr" becomes "ventas.ndr". A name with a suffix stays as typed, and
    // the format still follows the chosen filter, not that suffix.
    if (QFileInfo(nombre).suffix().isEmpty())
        nombre += f.patron.mid(1);
    print::ReportJob trabajo = job_;
    // The copy is turned into a file job, so the destination of the run itself is not altered by
    // saving.
    trabajo.destination = print::Destination::File;
    trabajo.outputFileName = nombre;
    trabajo.fileKind = f.clase;
    trabajo.renderer = f.renderer;
    QString error;
    if (!print::writeFile(*paginas_, trabajo, &error))
        ui::dialogs().error(QStringLiteral("No se pudo escribir el archivo ") + nombre + QStringLiteral(": ") + error);
}

void TFormMyPreview::abra_reporte()
{
    const QString nombre = ui::dialogs().openFileName(QStringLiteral("Abrir reporte"), {},
                                                      QStringLiteral("Vista previa de reportes (*.ndr)"));
    if (nombre.isEmpty())
        return;
    QString error;
    // Loaded before anything is replaced, so a file that cannot be read leaves the current report
    // on screen.
    auto doc = print::Document::load(nombre, &error);
    if (!doc) {
        ui::dialogs().error(QStringLiteral("No se pudo abrir el reporte ") + nombre + QStringLiteral(": ") + error);
        return;
    }
    // The report being read, if any, is not wanted any more.
    detenga();
    // The swap follows detenga(), which has to look at the old pages to know whether they were
    // still being read.
    paginas_ = std::make_shared<print::DocumentPages>(std::move(*doc));
    muestre_pagina(1);
    muestre_estado();
    // The title becomes the application's name followed by, for example, " - [ ventas.ndr ]".
    setWindowTitle(QApplication::applicationName() + QStringLiteral(" - [ ") + QFileInfo(nombre).fileName() +
                   QStringLiteral(" ]"));
}

// --- scrolling ---------------------------------------------------------------------------------------------

void TFormMyPreview::arriba_pagina()
{
    QScrollBar *v = SbHoja->verticalScrollBar();
    // On page 1 the first branch is taken even at the top, where the scroll bar limits the value
    // and nothing moves.
    if (v->value() > v->minimum() || pagina_ == 1) {
        v->setValue(v->value() - v->pageStep());
    } else {
        muestre_pagina(pagina_ - 1);
        // Going back lands at the bottom of the previous page, so reading continues upwards
        // without a jump.
        al_final();
    }
}

void TFormMyPreview::abajo_pagina()
{
    QScrollBar *v = SbHoja->verticalScrollBar();
    // A sheet that fits in the window has its maximum equal to its minimum, so each key press
    // turns the page at once.
    if (v->value() < v->maximum()) {
        v->setValue(v->value() + v->pageStep());
    } else if (pagina_ < paginas()) {
        muestre_pagina(pagina_ + 1);
        v->setValue(v->minimum());
    } else {
        v->setValue(v->maximum());
    }
}

void TFormMyPreview::arriba_paso()
{
    // Works like arriba_pagina() with the small step: the page turns on the key press after the
    // edge was reached, not on the one that reaches it.
    QScrollBar *v = SbHoja->verticalScrollBar();
    if (v->value() > v->minimum()) {
        v->setValue(v->value() - v->singleStep());
    } else if (pagina_ > 1) {
        muestre_pagina(pagina_ - 1);
        al_final();
    }
}

void TFormMyPreview::abajo_paso()
{
    QScrollBar *v = SbHoja->verticalScrollBar();
    if (v->value() < v->maximum()) {
        v->setValue(v->value() + v->singleStep());
    } else if (pagina_ < paginas()) {
        muestre_pagina(pagina_ + 1);
        // The scroll bar keeps its value when the sheet changes, so it is taken to the top of the
        // new page.
        v->setValue(v->minimum());
    }
}

void TFormMyPreview::al_final()
{
    // The new page's size reaches the scroll bar once the label has been laid out.
    QCoreApplication::sendPostedEvents(LbHoja);
    QScrollBar *v = SbHoja->verticalScrollBar();
    v->setValue(v->maximum());
}

// Returns true when the key has been dealt with and must go no further; false lets it go on to the
// focused box or to the base class.
bool TFormMyPreview::tecla(QKeyEvent *event)
{
    // Other modifiers, such as the keypad's, are masked out, so the keypad's keys count as plain
    // ones.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = mods & Qt::ControlModifier;
    const bool solo_o_ctrl = mods == Qt::NoModifier || mods == Qt::ControlModifier;
    QScrollBar *h = SbHoja->horizontalScrollBar();
    QScrollBar *v = SbHoja->verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (!solo_o_ctrl)
            return false;
        if (ctrl)
            primera();
        else
            arriba_pagina();
        return true;
    case Qt::Key_PageDown:
        if (!solo_o_ctrl)
            return false;
        if (ctrl)
            ultima();
        else
            abajo_pagina();
        return true;
    case Qt::Key_P:
        // Plain or shifted P goes on to the letters below, where it means the previous page.
        if (mods != Qt::ControlModifier)
            break;
        // The key is used up even while the button is disabled, so Ctrl+P does nothing until the
        // report is complete.
        if (BtImprimir->isEnabled())
            imprima_reporte();
        return true;
    case Qt::Key_Home:
        // With Shift or Alt the key is passed on, which leaves Shift+Home free for selecting text
        // in a box.
        if (!solo_o_ctrl)
            return false;
        v->setValue(v->minimum());
        return true;
    case Qt::Key_End:
        if (!solo_o_ctrl)
            return false;
        v->setValue(v->maximum());
        return true;
    case Qt::Key_Up:
        if (!solo_o_ctrl)
            return false;
        arriba_paso();
        return true;
    case Qt::Key_Down:
        if (!solo_o_ctrl)
            return false;
        abajo_paso();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Without Ctrl the arrows are left to the boxes, where they move the cursor. Ctrl scrolls
        // sideways by a step and Ctrl+Shift by a whole view.
        if (!ctrl)
            return false;
        const int paso = (mods & Qt::ShiftModifier) ? h->pageStep() : h->singleStep();
        h->setValue(h->value() + (event->key() == Qt::Key_Left ? -paso : paso));
        return true;
    }
    default:
        break;
    }
    // Shift is let through, because the capital letters below need it.
    if (ctrl || (mods & Qt::AltModifier))
        return false;
    const QString t = event->text();
    if (t.size() != 1 || !t.at(0).isPrint())
        return false;   // Enter, Backspace, Esc and the keys without a character
    const QChar c = t.at(0);
    // Just the small letter closes; a capital X ends in the last line and is swallowed.
    if (c == u'x') {
        leave();
        return true;
    }
    if (c == u'i' || c == u'I') {
        primera();
        return true;
    }
    if (c == u'e' || c == u'E') {
        ultima();
        return true;
    }
    if (c == u'n' || c == u'N') {
        siguiente();
        return true;
    }
    if (c == u'p' || c == u'P') {
        anterior();
        return true;
    }
    // Digits have to get through, or nothing could be typed in the page and zoom boxes.
    if (c == u'w' || c == u'W' || c == u'f' || c == u'F' || c == u'+' || c == u'-' || c == u'.' || c.isDigit())
        return false;
    // This holds wherever the focus is. The space bar is among these characters, so it does not
    // press a focused button.
    return true;   // any other character is not for the boxes
}

bool TFormMyPreview::shortcutKey(QKeyEvent *event)
{
    // Ctrl combinations arrive by this route and share one table with the plain keys.
    return tecla(event);
}

bool TFormMyPreview::functionKey(int key)
{
    // The buttons' keys, while the buttons can act (a report still being read saves nothing yet).
    if (key == Qt::Key_F2) {
        // F2 counts as handled even when the button is disabled, so the base class never acts on
        // it.
        if (BtGuardar->isEnabled())
            guarde_reporte();
        return true;
    }
    if (key == Qt::Key_F3) {
        if (BtAbrir->isEnabled())
            abra_reporte();
        return true;
    }
    return false;
}

bool TFormMyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        // Handling the Ctrl keys a second time here would make one Ctrl+Right scroll two steps.
        auto *k = static_cast<QKeyEvent *>(event);
        // Keys with Ctrl reached the window through shortcutKey already.
        if (!(k->modifiers() & Qt::ControlModifier) && tecla(k))
            return true;
    }
    return ui::DialogBase::eventFilter(watched, event);
}

void TFormMyPreview::closeEvent(QCloseEvent *event)
{
    cerrando_ = true;
    // Generation is told to stop before the base closes the window, because muestre() deletes the
    // window soon after it is gone.
    detenga();
    ui::DialogBase::closeEvent(event);
}

void TFormMyPreview::done(int result)
{
    cerrando_ = true;
    // A dialog can also end through its result without a close event, so the same stop is needed
    // on this path.
    detenga();
    ui::DialogBase::done(result);
}
