#pragma once

// PdfViewer: the viewer of attached documents, a widget that shows the pages of a PDF file loaded by
// name, one under the other, fitted to its width. It keeps no copy of the file: the file must stay
// where it is while it is shown (clear() lets it go).
//
// isPdf() tells whether bytes are a PDF this viewer can show: the "%PDF-" mark within the first 1024
// bytes (where readers look for it) and a document that opens with at least one page. Screens that
// store documents ask it before keeping a file.

#include <QByteArray>
#include <QString>
#include <QWidget>

class QPdfDocument;
class QPdfView;

namespace ui {

class PdfViewer : public QWidget {
    Q_OBJECT

public:
    explicit PdfViewer(QWidget *parent = nullptr);
    ~PdfViewer() override;

    // Shows the file; false (and nothing shown) when it cannot be read as a PDF.
    bool loadFile(const QString &path);
    // Shows nothing and lets the file go.
    void clear();

    QString fileName() const { return file_; }
    int pageCount() const;
    bool isLoaded() const { return !file_.isEmpty(); }
    QPdfView *view() const { return view_; }

    static bool isPdf(const QByteArray &bytes);

private:
    QPdfDocument *document_ = nullptr;
    QPdfView *view_ = nullptr;
    QString file_;
};

}  // namespace ui
