#pragma once

// The documents of a third party: Tfdocsterc ("Documentos por tercero") lists the PDF files kept for
// one third party and shows the one selected in the viewer beside the list; F5 registers another
// (Tfnvodocterc), F3 deletes the current one, Esc closes.
//
// The opener writes the NIT into fdmter->nit_consulta and opens the screen, which takes it and
// empties the field. The name shown is the one documents see (nom_tercero): an inactive third party
// shows its NIT and no name.
//
// The list reads the number and title of each document; the file itself is read when its row
// becomes current, written to "pdf" + NIT + number + ".pdf" in the installation folder (the
// temporary folder when none is set) and shown from there. The file of a row is deleted when the
// selection leaves the row and when the screen closes. A NIT whose characters could name another
// folder keeps only its letters and digits in that name (the others become "_").
//
// Rights of the running module ("C. X PAGAR" checked as "CAJA"): option 10 to register a document
// (the same as creating or changing a third party), option 12 to delete one; a refused delete
// closes the screen.

#include "items/documentos_pdf.h"
#include "platform/ui/screenbase.h"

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

// The file a document of a third party is shown from.
QString archivo_documento_tercero(const QString &nit, int item);

class Tfdocsterc : public ListaDocumentosPdf {
    Q_OBJECT

public:
    explicit Tfdocsterc(QWidget *parent = nullptr);
    ~Tfdocsterc() override;

    void nuevo() override;   // F5
    void borre() override;   // F3

    const QString &nit() const { return nit_; }

    QLineEdit *EdNit = nullptr, *EdNombre = nullptr;
    db::ClientDataSet *QDoscterc = nullptr;

private:
    QString nit_;
};
