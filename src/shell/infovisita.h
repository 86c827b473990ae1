#pragma once

// Tfinfovisita ("Informe de visita"): the events of one support visit day, printed on the report
// "infovisita" of the definition "soporte" (installation folder, else the one shipped) or saved to a
// file like a grid. With no event that day it says so and closes. docs/mantenimiento.md.

#include "platform/ui/screenbase.h"
#include "shell/reportes.h"

class QDateEdit;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class Tfinfovisita : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfinfovisita(QWidget *parent = nullptr);

    QDateEdit *DtFecha = nullptr;
    QPushButton *BtImprimir = nullptr;
    QPushButton *BtExportar = nullptr;
    QPushButton *BtSalir = nullptr;
    db::ClientDataSet *RInfovisita = nullptr;   // the events of the day, as the report and the export read them
    ui::DataGrid *DgInfovisita = nullptr;       // not shown: the export writes its rows

    // "F2: Imprimir" and "F4: Exportar". False when nothing was printed or saved.
    bool imprima();
    bool exporte();
    // The name the export proposes: "Visita" + month + "-" + day, without leading zeros.
    static QString nombre_exportacion(const QDate &fecha);

    bool functionKey(int key) override;

    // Where the print shows its pages; tests keep them instead of opening the preview.
    static void setVistaPrevia(VistaPreviaReporte vista);

private:
    // Reads the events of the day; false (after the message and closing) when there is none.
    bool lea();
};
