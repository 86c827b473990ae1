#pragma once

// Tfcrucesdoc ("Cruces de documentos"): the documents crossed with a document (the ones it gave
// rise to and the ones it came from), read from CRUCES_DOCUMENTOS for the document in
// tipo_documento_consulta / id_documento_consulta of the main data module. F4 or Enter opens the
// consultation screen of the current row: its id goes into the found-id slot of its type (the one
// the area's data module registered) and the screen is opened through the screen registry; a type
// whose screen is not part of the program does nothing.

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

class QPushButton;

namespace ui {
class DataGrid;
}

class Tfcrucesdoc : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfcrucesdoc(QWidget *parent = nullptr);
    ~Tfcrucesdoc() override;

    bool functionKey(int key) override;

    void lea_cruces();
    // F4 / Enter: the consultation screen of the current row; null when none opened.
    QWidget *consulte();
    // The consultation screen of a document type; empty when the type has none.
    static QString pantalla_consulta(int tipo);

    int tipo() const { return tipo_; }
    int id() const { return id_; }

    db::ClientDataSet *QCrucesdoc = nullptr;
    ui::DataGrid *GrCruces = nullptr;
    QPushButton *BtConsultar = nullptr, *BtSalir = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *event) override;

private:
    int tipo_ = 0;
    int id_ = 0;
    bool centrada_ = false;
};
