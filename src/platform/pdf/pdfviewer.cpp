/*
 * Shows a PDF in a widget after a separate process has read it without trouble. loadFile() reads
 * the bytes and passes them to loadData(), which calls check() and opens the document in this
 * process just when the answer is Ok. A file that crashes the library, hangs or takes too much
 * memory thus does so in the checker first. A stack shows either the pages or a message, and
 * clear() brings both back to empty before each load.
 */
#include "platform/pdf/pdfviewer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QPdfDocument>
#include <QPdfView>
#include <QProcess>
#include <QStackedLayout>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <atomic>

namespace ui {

namespace {

// Checker limits shared by all viewers, time in milliseconds and memory in megabytes; atomic, so
// that threads can read and set them without a lock.
std::atomic<int> g_timeout{8000};
std::atomic<int> g_memory{512};

// How the checker ends when the file needs more memory than its limit (tools/velquor-pdf).
constexpr int kCheckerOutOfMemory = 5;

// The digest of the last bytes the checker read whole: storing a file asks isPdf() and then shows
// it, and the same bytes need not be read twice.
QMutex g_lastOkMutex;
QByteArray g_lastOk;

QByteArray digest(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

bool hasMark(const QByteArray &bytes)
{
    // Other bytes may stand before the mark, but it must lie whole within the first 1024, so 1019
    // is the last position that counts.
    const qsizetype mark = bytes.left(1024).indexOf("%PDF-");
    return mark >= 0 && mark <= 1024 - 5;
}

}  // namespace

PdfViewer::PdfViewer(QWidget *parent) : QWidget(parent)
{
    document_ = new QPdfDocument(this);
    view_ = new QPdfView(this);
    view_->setObjectName(QStringLiteral("VistaPdf"));
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setDocument(document_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("LbMensajePdf"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedLayout;
    pages_->addWidget(view_);
    pages_->addWidget(message_);
    capa->addLayout(pages_);
    setFocusProxy(view_);
}

// The buffer reads from bytes_, a member that is gone before the child objects are deleted, so the
// document is closed here while both still exist.
PdfViewer::~PdfViewer()
{
    view_->setDocument(nullptr);
    document_->close();
}

int PdfViewer::checkTimeout() { return g_timeout.load(); }
void PdfViewer::setCheckTimeout(int ms) { g_timeout.store(qMax(100, ms)); }
int PdfViewer::checkMemory() { return g_memory.load(); }
// Below 128 megabytes the checker could not even load its libraries.
void PdfViewer::setCheckMemory(int megabytes) { g_memory.store(qMax(128, megabytes)); }

bool PdfViewer::checkMemoryLimited()
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves a huge address range, which does not go with a limit on memory.
    return false;
#else
    return true;
#endif
}

QString PdfViewer::checkerProgram()
{
    // A checker beside the program wins over the path given at build time. With neither, the path
    // returned does not start and check() answers NoChecker.
    const QString nextToProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/velquor-pdf");
    if (QFileInfo(nextToProgram).isExecutable())
        return nextToProgram;
#ifdef VELQUOR_PDF_CHECKER
    return QStringLiteral(VELQUOR_PDF_CHECKER);
#else
    return nextToProgram;
#endif
}

PdfViewer::Check PdfViewer::check(const QByteArray &bytes, int *pages)
{
    if (pages)
        *pages = 0;
    if (!hasMark(bytes))
        return Check::NotPdf;
    const QByteArray hash = digest(bytes);
    {
        QMutexLocker lock(&g_lastOkMutex);
        // Just the digest is remembered, not the page count, so a caller who asks for pages has
        // the checker run again.
        if (!g_lastOk.isEmpty() && g_lastOk == hash && !pages)
            return Check::Ok;
    }
    // The checker reads a private copy: nothing can change the bytes under it.
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/velquor-pdf-XXXXXX.pdf"));
    // A copy that could not be written also counts as NoChecker, since nothing was learned about
    // the file.
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return Check::NoChecker;
    // Closing keeps the file on disk; it is removed when copy goes out of scope, after the checker
    // has ended.
    copy.close();

    QProcess checker;
    checker.setProcessChannelMode(QProcess::SeparateChannels);
    checker.setStandardInputFile(QProcess::nullDevice());
    checker.setStandardErrorFile(QProcess::nullDevice());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the checker run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    checker.setProcessEnvironment(env);
    checker.start(checkerProgram(), {copy.fileName(), QString::number(checkMemory())}, QIODevice::ReadOnly);
    // One deadline covers starting and reading: of 8000 ms, a start that takes 300 leaves 7700 for
    // the rest.
    QDeadlineTimer deadline(checkTimeout());
    if (!checker.waitForStarted(int(qMax<qint64>(1, deadline.remainingTime()))))
        return Check::NoChecker;
    if (!checker.waitForFinished(int(qMax<qint64>(1, deadline.remainingTime())))) {
        // The short wait after the kill lets the process end before its QProcess object is
        // destroyed.
        checker.kill();
        checker.waitForFinished(1000);
        return Check::TooSlow;
    }
    // Must come before the general test below, which would report this exit code as NotPdf.
    if (checker.exitStatus() == QProcess::NormalExit && checker.exitCode() == kCheckerOutOfMemory)
        return Check::TooMuchMemory;
    // A file the library crashes on, cannot open or finds no page in.
    if (checker.exitStatus() != QProcess::NormalExit || checker.exitCode() != 0)
        return Check::NotPdf;
    const QByteArray answer = checker.readAllStandardOutput().trimmed();
    if (!answer.startsWith("PAGINAS "))
        return Check::NotPdf;
    bool ok = false;
    // The prefix has 8 characters, so "PAGINAS 12" leaves "12".
    const int count = answer.mid(8).toInt(&ok);
    if (!ok || count < 1)
        return Check::NotPdf;
    if (pages)
        *pages = count;
    QMutexLocker lock(&g_lastOkMutex);
    g_lastOk = hash;
    return Check::Ok;
}

QString PdfViewer::checkMessage(Check result)
{
    switch (result) {
    case Check::Ok: return {};
    case Check::NotPdf: return QStringLiteral("No se pudo mostrar el documento: el archivo no es un documento PDF válido.");
    case Check::TooSlow:
        // Three significant digits: 8000 ms reads as 8 and 2500 as 2.5.
        return QStringLiteral("No se pudo mostrar el documento: su lectura no terminó en %1 segundos.")
            .arg(QString::number(checkTimeout() / 1000.0, 'g', 3));
    case Check::TooMuchMemory:
        return QStringLiteral("No se pudo mostrar el documento: su lectura necesita más de %1 MB de memoria.").arg(checkMemory());
    case Check::NoChecker:
        return QStringLiteral("No se pudo mostrar el documento: no se pudo ejecutar el programa que lo revisa (%1).")
            .arg(QFileInfo(checkerProgram()).fileName());
    }
    return {};
}

bool PdfViewer::loadFile(const QString &path)
{
    clear();
    // An empty path is a way to blank the viewer: it returns false but shows no message.
    if (path.isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        showMessage(QStringLiteral("No se pudo mostrar el documento: no se pudo leer el archivo."));
        return false;
    }
    QByteArray bytes = f.readAll();
    f.close();
    return loadData(bytes, path);
}

bool PdfViewer::loadData(const QByteArray &bytes, const QString &name)
{
    clear();
    if (name.isEmpty())
        return false;
    const Check result = check(bytes);
    if (result != Check::Ok) {
        showMessage(checkMessage(result));
        return false;
    }
    // The document is opened from the bytes the checker read, not from the file again.
    bytes_ = bytes;
    // The buffer points at bytes_ and does not copy it, so bytes_ must not change while the
    // document is open.
    buffer_ = new QBuffer(&bytes_, this);
    buffer_->open(QIODevice::ReadOnly);
    document_->load(buffer_);
    // The checker's Ok is not enough; the document must also be ready here with at least one page.
    // clear() comes before the message because it would wipe it.
    if (document_->status() != QPdfDocument::Status::Ready || document_->pageCount() < 1) {
        clear();
        showMessage(checkMessage(Check::NotPdf));
        return false;
    }
    // Set last, because pageCount() takes an empty name to mean that nothing is loaded.
    file_ = name;
    return true;
}

void PdfViewer::clear()
{
    // The document reads from the buffer and the buffer from bytes_, so they are let go in that
    // order.
    document_->close();
    if (buffer_) {
        buffer_->close();
        delete buffer_;
        buffer_ = nullptr;
    }
    bytes_.clear();
    file_.clear();
    message_->clear();
    pages_->setCurrentWidget(view_);
}

void PdfViewer::showMessage(const QString &text)
{
    message_->setText(text);
    pages_->setCurrentWidget(message_);
}

QString PdfViewer::message() const { return message_->text(); }

int PdfViewer::pageCount() const { return file_.isEmpty() ? 0 : document_->pageCount(); }

// False also when the checker could not run or hit a limit, so it does not prove that the bytes
// are no PDF.
bool PdfViewer::isPdf(const QByteArray &bytes) { return check(bytes) == Check::Ok; }

}  // namespace ui
