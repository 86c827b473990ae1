#pragma once

// The program's reports on the banded report engine (platform/report): the minimum and maximum
// report of the main window's panel and the print of every data grid. Both are shown in the preview,
// from which the user prints or saves them.

#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/report/report.h"

#include <QString>

#include <functional>
#include <optional>

class PanelMinYMax;
class QWidget;
namespace ui {
class DataGrid;
}

// Where a report run shows its preview. Empty means the preview window (TFormMyPreview::muestre);
// tests pass one that keeps the document instead of waiting on a window.
using VistaPreviaReporte = std::function<void(print::ReportJob &job, const print::Document &documento, QWidget *owner)>;

// Installs the report of the minimum and maximum panel and the grid print handler; both show their
// reports through `vista_previa`.
void instale_reportes(VistaPreviaReporte vista_previa = {});

// The folder of the inventory reports inside the installation folder.
QString carpeta_reportes_inventario();   // "Inventario/Reportes"

// The definition of a report: the file of the installation folder, else the one shipped with the
// program; nullopt after telling the user when there is none or it cannot be read.
std::optional<report::Definition> cargue_reporte(const QString &carpeta, const QString &nombre);

// The minimum and maximum report of the panel's last "Calcular", filled with its texts.
std::optional<report::Report> reporte_minymax(const PanelMinYMax &panel);
// Shows it in the preview; false when the definition is missing.
bool muestre_reporte_minymax(PanelMinYMax &panel, const VistaPreviaReporte &vista_previa = {});

// A grid as printed: its visible columns fitted to the page width, every row with its cells wrapped,
// the page header "Page. n" over a double line, the title centred in bold Arial 14 before the rows
// and "Impreso: yyyy/mm/dd" after them.
report::Report reporte_rejilla(ui::DataGrid &grid, const QString &titulo);
// Draws the grid's report and shows it in the preview.
void imprima_rejilla(ui::DataGrid &grid, const QString &titulo, const VistaPreviaReporte &vista_previa = {});
