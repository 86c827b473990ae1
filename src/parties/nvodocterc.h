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

class Tfnvodocterc : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfnvodocterc(QWidget *parent = nullptr);
    ~Tfnvodocterc() override;

    // The file button: true when a PDF was taken.
    bool elija_archivo();
    // F2: true when the document reached the database (the screen then closes).
    bool grabe();

    const QString &nit() const { return nit_; }
    const QByteArray &archivo() const { return archivo_; }

    bool functionKey(int key) override;

    QLineEdit *EdNit = nullptr, *EdNombre = nullptr, *EdTitulo = nullptr;
    QPushButton *BtArchivo = nullptr, *BtGrabar = nullptr, *BtCancelar = nullptr;
    ui::PdfViewer *VisorPdf = nullptr;
    db::ClientDataSet *TDocsterc = nullptr;

private:
    void nueva_fila();

    QString nit_;
    QByteArray archivo_;
};
