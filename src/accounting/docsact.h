#pragma once

// The documents of a fixed asset: Tfdocsact ("Documentos por activo") lists the PDF files kept with
// one asset (ACTIVOS_DOCUMENTOS) and shows the current one in the viewer below the list; F5 registers
// another (Tfnvodocact, "Registrar documento al activo"), F3 deletes the current one after asking, Esc
// closes. The asset card opens the list with its button "Documento".
//
// Both screens take the asset code from Tfdmcnt::activo_seleccionado and empty it. The list is read
// again on every activation, so a document just registered is listed. The viewer is given the bytes
// of the current document straight from the database: no file of it is written anywhere, so an asset
// code cannot name a path and nothing is left behind.
//
// Rights: deleting a document needs CONTABILIDAD 12; refused, the message is shown and the list
// closes. Only PDF files are registered (the viewer's checker reads them first); a new document takes
// the number after the highest of its asset, given by the database.

#include "items/documentos_pdf.h"

#include <QString>

class QLineEdit;

namespace db {
class ClientDataSet;
}
namespace ui {
}

class Tfdocsact : public ListaDocumentosPdf {
    Q_OBJECT
public:
    explicit Tfdocsact(QWidget *parent = nullptr);
    ~Tfdocsact() override;

    void nuevo() override;   // F5
    void borre() override;   // F3
    const QString &activo() const { return activo_; }

    QLineEdit *EdActivo = nullptr, *EdDescripcion = nullptr;
    db::ClientDataSet *QDocsact = nullptr;

private:
    QString activo_;
};

class Tfnvodocact : public NuevoDocumentoPdf {
    Q_OBJECT
public:
    explicit Tfnvodocact(QWidget *parent = nullptr);
    ~Tfnvodocact() override;

    QLineEdit *EdActivo = nullptr, *EdDescripcion = nullptr;
    db::ClientDataSet *TDocsact = nullptr;

protected:
    bool puede_grabar() override;

private:
    QString activo_;
};
