#pragma once

// The program's reports on the banded report engine (platform/report): the minimum and maximum
// report of the main window's panel and the print of every data grid. Both are shown in the preview,
// from which the user prints them or saves them as PDF (with or without printers).
//
// A report over many rows is read a packet at a time on the window thread (LecturaReporte): its
// first pages reach the preview at once, the rest follow while the user looks at them, and the user
// can stop it.

#include "platform/db/database.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/report/report.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class PanelMinYMax;
class QWidget;
namespace ui {
class DataGrid;
}

// One query of a report: its SQL and the values of its parameters.
//
// `grupo`, when set, names a column the report groups by, in ascending order of its values, while the
// query's rows come in the order the report wants only within each value (the stock procedure answers
// item by item, each item's warehouses together; the report goes warehouse by warehouse). The rows
// whose value is `primer_grupo` (the lowest value there can be) go to the report as they are read, so
// its first pages come at once; the others wait in memory, each value's in the order read, and follow
// when the query ends, value by value. The query is read once, whatever the number of groups.
//
// `calculadas`, when given, are columns computed from each row as it is read (a report's values that
// no column of the query holds): they follow the query's columns, and `calculo` fills them in the row
// (the query's values followed by nulls for them) by their positions in `columnas`, the whole list.
struct ConsultaReporte {
    QString sql;
    QVariantList parametros;
    QString grupo = {};
    QVariant primer_grupo = {};
    db::ColumnList calculadas = {};
    std::function<void(QVariantList &fila, const db::ColumnList &columnas)> calculo = {};

    // The row of the query as the report gets it, with its computed columns.
    QVariantList fila(const QVariantList &valores, const db::ColumnList &columnas) const;
};

// The positions of `nombres` in `columnas`, found without regard to case (-1 for a name not there).
QList<int> posiciones_columnas(const db::ColumnList &columnas, const QStringList &nombres);
// A computed column of a report: a number with `decimales` decimals.
db::ColumnInfo columna_decimal(const QString &nombre, int decimales);
// A ConsultaReporte::calculo that finds its columns by name once, at its first row: `calculo` gets
// the row and the positions of `nombres` in that order (-1 for a column the query lacks).
using CalculoPorPosicion = std::function<void(QVariantList &fila, const QList<int> &posiciones)>;
std::function<void(QVariantList &, const db::ColumnList &)> calculo_por_nombre(QStringList nombres, CalculoPorPosicion calculo);

// A report whose rows come from queries, read one after the other (the rows of the first, then those
// of the second...) a packet at a time while the window thread keeps serving the user; each packet's
// rows are laid out into pages at once.
//
//     LecturaReporte lectura(std::move(reporte), fdm->Velquor, {{sql, parametros}});
//     if (!lectura.abra()) ...              // the query failed (the user was told)
//     lectura.empiece();
//     lectura.espere_paginas(1);            // the first page, or the end, or a stop
//     if (lectura.vacia()) ...              // no row
//     preview(lectura.paginas()) ...        // more pages come while it shows (avance())
class LecturaReporte : public QObject {
    Q_OBJECT

public:
    LecturaReporte(report::Report reporte, db::Connection &conexion, QList<ConsultaReporte> consultas,
                   QObject *parent = nullptr);
    ~LecturaReporte() override;

    // Opens the first query; false when it failed (the error went to the main data module's
    // handler).
    bool abra();
    // Every query was read and none had a row.
    bool vacia() const { return layout_->complete() && !detenida_ && filas() == 0; }
    // Reads the rest in packets of at most `milisegundos` of work each, between the window's events.
    void empiece(int milisegundos = 40);
    // Stops reading: the cursor is closed, the pages laid out so far stay and the layout ends.
    void detenga();
    bool detenida() const { return detenida_; }
    bool terminada() const { return layout_->complete(); }
    // Processes the window's events until `paginas` pages are ready or the reading ends.
    void espere_paginas(int paginas);
    // Processes the window's events until the reading ends.
    void espere_fin();

    std::shared_ptr<report::Layout> paginas() const { return layout_; }
    int filas() const { return layout_->report().rowCount(); }
    // Rows read from the queries so far, those waiting for their group included.
    qint64 leidas() const { return leidas_; }

signals:
    // More rows were read and laid out (or the last ones were).
    void avance();

private:
    void lea_paquete();
    // The next row of the queries: one just read (Fila, in `fila`) or one held for its group and
    // now due (Retenida, its handle in `retenida`); a row read that waits for its group (Espera:
    // the report holds it, nothing for the pages yet); at the end of a query the next one is opened
    // (Consulta); Fin after the last row of the last.
    enum class Paso { Fila, Retenida, Espera, Consulta, Fin };
    Paso siguiente(QVariantList &fila, int &retenida);
    void abra_consulta();
    void cierre();

    std::shared_ptr<report::Layout> layout_;
    db::Connection &conexion_;
    QList<ConsultaReporte> consultas_;
    int consulta_ = 0;   // the query being read
    std::unique_ptr<db::Transaction> transaccion_;
    std::unique_ptr<db::Statement> cursor_;
    // The query's grouping (ConsultaReporte::grupo): the column's position (-1: none), the rows of the
    // later groups waiting by value (held packed by the report, report::Report::holdRow), and once
    // the cursor is done, those rows in report order.
    int columna_grupo_ = -1;
    QString primer_grupo_;
    db::ColumnList columnas_;   // the report's: the first query's and its computed ones
    std::map<QString, std::vector<int>> en_espera_;
    std::vector<int> cola_;
    size_t en_cola_ = 0;
    bool agotada_ = false;   // the cursor of the query being read gave its last row
    qint64 leidas_ = 0;
    QTimer reloj_;
    int milisegundos_ = 40;
    bool detenida_ = false;
};

// Where a report run shows its preview. Empty means the preview window (TFormMyPreview::muestre);
// tests pass one that keeps the pages instead of waiting on a window. `detener` stops a report still
// being read; `lectura` is that report's reading (null for a report drawn whole).
using VistaPreviaReporte = std::function<void(print::ReportJob &job, std::shared_ptr<const print::Pages> paginas,
                                              QWidget *owner, LecturaReporte *lectura)>;

// Shows pages in the preview (or hands them to `vista_previa`); `lectura`, when the pages are a report
// still being read, tells the window of new pages and is stopped by its "Cancelar".
void muestre_en_vista_previa(print::ReportJob &job, std::shared_ptr<const print::Pages> paginas, QWidget *owner,
                             LecturaReporte *lectura, const VistaPreviaReporte &vista_previa = {});

// The result of a report run.
enum class ResultadoReporte { Mostrado, SinDatos, Cancelado, Fallido };

// A range report printed: its rows read from `consultas` a packet at a time (the first pages come at
// once). No row: SinDatos, nothing shown (the caller tells the user). Otherwise the print options
// (TdtSetupForm, captioned job.setupTitle), then the preview (the rest of the pages come while it
// shows; closing it stops the reading), the printer or the file the user chose, once every row is
// read. Cancel in the options: Cancelado. A query that fails: Fallido (the error handler told).
ResultadoReporte imprima_reporte(report::Report reporte, const QList<ConsultaReporte> &consultas, print::ReportJob job,
                                 QWidget *owner, const VistaPreviaReporte &vista_previa = {});

// Installs the report of the minimum and maximum panel and the grid print handler; both show their
// reports through `vista_previa`.
void instale_reportes(VistaPreviaReporte vista_previa = {});

// The folder of the inventory reports inside the installation folder.
QString carpeta_reportes_inventario();   // "Inventario/Reportes"

// The definition of a report: the file of the installation folder, else the one shipped with the
// program; nullopt after telling the user when there is none or it cannot be read.
std::optional<report::Definition> cargue_reporte(const QString &carpeta, const QString &nombre);

// A definition opened for editing (the administrator's design button): the installation folder's copy
// of `carpeta`/`nombre`, made from the shipped one the first time, is handed to the program the system
// opens text files with (or to the opener set below). Answers the file opened; empty, after telling the
// user, when there is neither copy nor shipped definition.
QString disene_reporte(const QString &carpeta, const QString &nombre);
// Who opens the definition for editing: the system's program by default (an empty function restores it).
void ponga_editor_reportes(std::function<void(const QString &archivo)> editor);

// The minimum and maximum report with the texts of the panel's last "Calcular" (no rows yet).
std::optional<report::Report> reporte_minymax(const PanelMinYMax &panel);
// Reads the panel's query into the report and shows it in the preview as its pages come; the
// panel's "Cancelar" stops it until the preview opens, the preview's own "Cancelar" after.
ResultadoReporte muestre_reporte_minymax(PanelMinYMax &panel, const VistaPreviaReporte &vista_previa = {});

// A grid as printed: its visible columns as wide as their content (titles and cells never broken
// inside a word; a text column wraps between words when the page is short of room, what still does
// not fit is cut with "…"), numbers on the right, the page turned when the columns need it; the page
// header "Page. n" over a double line, the title centred in bold Arial 14 before the rows and
// "Impreso: yyyy/mm/dd" after them.
report::Report reporte_rejilla(ui::DataGrid &grid, const QString &titulo);
// Lays out the grid's report and shows it in the preview.
void imprima_rejilla(ui::DataGrid &grid, const QString &titulo, const VistaPreviaReporte &vista_previa = {});
