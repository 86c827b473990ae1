#pragma once

// Tfnvodocterc ("Registrar documento del tercero"): stores one PDF file with a title for the third
// party whose NIT the opener wrote into fdmter->nit_consulta (taken and emptied on creation).
//
// The button beside the title opens a file dialog for PDF files; the file chosen is read whole and
// kept only when it is a PDF the viewer can show (otherwise "El archivo <name> no es un documento
// PDF." and nothing changes); the viewer below then shows it and takes the focus.
// F2 saves: without a file, "Falta seleccionar el archivo PDF del documento."; otherwise the row is
// applied in one step and the screen closes. When the database refuses it, the error handler says
// why and the screen stays open with the title and the file. The database numbers the document.
// Saving needs option 10 of the running module (the right to change third parties): without it the
// save button is disabled. Esc drops what was not saved and closes.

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
class PdfViewer;
}

class Tfnvodocterc : public NuevoDocumentoPdf {
    Q_OBJECT

public:
    explicit Tfnvodocterc(QWidget *parent = nullptr);
    ~Tfnvodocterc() override;

    const QString &nit() const { return nit_; }

    QLineEdit *EdNit = nullptr, *EdNombre = nullptr;
    db::ClientDataSet *TDocsterc = nullptr;

protected:
    bool puede_grabar() override;

private:
    QString nit_;
};
