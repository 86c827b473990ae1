#pragma once

// The documents of an item: Tfdocsarti ("Documentos por artículo") lists the PDF files kept with one
// item and shows the current one in the viewer below the list; F5 registers another (Tfnvodocarti,
// "Registrar documento al articulo"), F3 deletes the current one after asking, Esc closes.
//
// Both screens take the item code from fdm->articulo_ficha and empty it. The list is read again on
// every activation, so a document just registered is listed. The file of the current row is written
// to "pdf" + item + number + ".pdf" in the installation folder (the temporary folder when none is set)
// and shown from there; it is deleted when the row is left and when the screen closes. An item code
// whose characters could name another folder keeps only its letters and digits in that name.
//
// Rights: registering a document needs option 0 of the running module (the right to change an item's
// sub-tables); deleting needs option 1 of "FACTURACION" (refused: the message and the screen closes).
// A new document takes the number after the highest of its item, given by the database.

#include "items/documentos_pdf.h"
#include "platform/ui/screenbase.h"

#include <QByteArray>
#include <QString>

class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class PdfViewer;
}  // namespace ui

// The file a document of an item is shown from.
QString archivo_documento_articulo(const QString &articulo, int item);

class Tfdocsarti : public ListaDocumentosPdf {
    Q_OBJECT
public:
    explicit Tfdocsarti(QWidget *parent = nullptr);
    ~Tfdocsarti() override;

    void nuevo() override;   // F5
    void borre() override;   // F3
    const QString &articulo() const { return articulo_; }

    QLineEdit *EdArticulo = nullptr, *EdDescripcion = nullptr;
    db::ClientDataSet *QDocsarti = nullptr;

private:
    QString articulo_;
};

class Tfnvodocarti : public NuevoDocumentoPdf {
    Q_OBJECT
public:
    explicit Tfnvodocarti(QWidget *parent = nullptr);
    ~Tfnvodocarti() override;

    QLineEdit *EdArticulo = nullptr, *EdDescripcion = nullptr;
    db::ClientDataSet *TDocsarti = nullptr;

protected:
    bool puede_grabar() override;

private:
    QString articulo_;
};
