#include "platform/pdf/pdfviewer.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

namespace ui {

PdfViewer::PdfViewer(QWidget *parent) : QWidget(parent)
{
    document_ = new QPdfDocument(this);
    view_ = new QPdfView(this);
    view_->setObjectName(QStringLiteral("VistaPdf"));
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setDocument(document_);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(view_);
    setFocusProxy(view_);
}

PdfViewer::~PdfViewer()
{
    view_->setDocument(nullptr);
    document_->close();
}

bool PdfViewer::loadFile(const QString &path)
{
    clear();
    if (path.isEmpty())
        return false;
    if (document_->load(path) != QPdfDocument::Error::None || document_->pageCount() < 1) {
        document_->close();
        return false;
    }
    file_ = path;
    return true;
}

void PdfViewer::clear()
{
    document_->close();
    file_.clear();
}

int PdfViewer::pageCount() const { return file_.isEmpty() ? 0 : document_->pageCount(); }

bool PdfViewer::isPdf(const QByteArray &bytes)
{
    const qsizetype marca = bytes.indexOf("%PDF-");
    if (marca < 0 || marca > 1024 - 5)
        return false;
    QByteArray copia(bytes);
    QBuffer buffer(&copia);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QPdfDocument documento;
    documento.load(&buffer);
    const bool listo = documento.status() == QPdfDocument::Status::Ready && documento.pageCount() > 0;
    documento.close();
    return listo;
}

}  // namespace ui
