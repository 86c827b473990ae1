#pragma once

// PdfViewer: the viewer of attached documents, a widget that shows the pages of a PDF file, one under
// the other, fitted to its width. loadFile() reads the file once and keeps its bytes, so the file may
// go away or change afterwards (clear() lets the bytes go).
//
// No file can hang the screen or fill the machine's memory. The PDF library loops forever on some
// files (a page tree that points to itself) and the loop cannot be stopped inside the program: a
// thread stuck in the library holds its lock, so every later document would wait for it; other files
// inflate to hundreds of megabytes (a compressed page of blanks). So every file is first read by the
// checker program velquor-pdf (tools/velquor-pdf) in a process of its own: it opens the document and
// renders every page once, with its address space limited to checkMemory() megabytes. The viewer
// waits for it at most checkTimeout() and kills it past that; only a file the checker read whole is
// opened here, from the very bytes that were checked. A file that fails shows, in place of its pages,
// "No se pudo mostrar el documento: ..." with the reason.
//
// isPdf() tells whether bytes are a PDF this viewer can show: the "%PDF-" mark within the first 1024
// bytes (where readers look for it) and a document the checker reads whole with at least one page.
// Screens that store documents ask it before keeping a file.

#include <QByteArray>
#include <QString>
#include <QWidget>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;
class QStackedLayout;

namespace ui {

class PdfViewer : public QWidget {
    Q_OBJECT

public:
    // How the checker read a file.
    enum class Check {
        Ok,          // opened, every page rendered
        NotPdf,      // no "%PDF-" mark, or the library could not open it or found no page
        TooSlow,     // not done within checkTimeout(): killed
        TooMuchMemory,   // its reading needed more than checkMemory() megabytes
        NoChecker,   // velquor-pdf could not be started
    };

    explicit PdfViewer(QWidget *parent = nullptr);
    ~PdfViewer() override;

    // Shows the file; false (and the reason shown in place of the pages) when it cannot be shown.
    bool loadFile(const QString &path);
    // Shows a document held in memory (checked as a file is; no file of it is left anywhere);
    // `name` is what fileName() answers while it is shown.
    bool loadData(const QByteArray &bytes, const QString &name);
    // Shows nothing and lets the file go.
    void clear();

    QString fileName() const { return file_; }
    int pageCount() const;
    bool isLoaded() const { return !file_.isEmpty(); }
    QPdfView *view() const { return view_; }
    // What is shown in place of the pages after a file that could not be shown; empty otherwise.
    QString message() const;

    static bool isPdf(const QByteArray &bytes);
    // Runs the checker on the bytes (see above); `pages` gets the page count when Ok.
    static Check check(const QByteArray &bytes, int *pages = nullptr);
    // The message shown for a check that failed.
    static QString checkMessage(Check result);

    // How long a check may take, in milliseconds (8 s unless set).
    static int checkTimeout();
    static void setCheckTimeout(int ms);
    // The checker's memory, in megabytes (512 unless set). checkMemoryLimited() is false in a build with
    // AddressSanitizer, whose shadow memory takes the whole address space: there the checker has no limit.
    static int checkMemory();
    static void setCheckMemory(int megabytes);
    static bool checkMemoryLimited();
    // The checker's path: velquor-pdf next to the running program, else the one of the build folder.
    static QString checkerProgram();

private:
    void showMessage(const QString &text);

    QPdfDocument *document_ = nullptr;
    QPdfView *view_ = nullptr;
    QLabel *message_ = nullptr;
    QStackedLayout *pages_ = nullptr;
    QBuffer *buffer_ = nullptr;
    QByteArray bytes_;
    QString file_;
};

}  // namespace ui
