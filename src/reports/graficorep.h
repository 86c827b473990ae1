#pragma once

// Tfgraficorep: the pie chart of a report's rows ("ABC del inventario", 870 by 500, modal, owned by
// the report screen that opens it). One slice per row handed to it, its size the row's value and its
// label the row's text, from the largest slice down; each slice shows its label and its share of the
// whole. No legend, no axes; a background fading to sky blue. The ABC report hands it its rows
// (NOMBRE and valor) with the title "ABC del inventario:" + the report's title (muestre_abc).
//
// The chart's context menu: "&Copiar" puts the chart, drawn on white, on the clipboard as a picture;
// "&Exportar" writes it to a file as SVG or PNG, as chosen in the save dialog (a name ending in
// ".svg" or ".png" is written in that format; any other name gets the extension of the type chosen);
// "&Imprimir" asks for the print options and prints the chart alone on a landscape page. Esc closes.
//
// A row of a value below 0 gets a slice of size 0 (a pie cannot draw it): it is still there, with
// its label. Up to MaxPorciones rows each has its slice; past that the largest MaxPorciones - 1 rows
// have theirs and the rest share the last one, "Otros artículos (N)" with the N rows' sum: a pie of
// Qt Charts takes time that grows with the square of its slices (the whole catalogue of 20,000 items
// took minutes to open and to close), and thousands of slivers with their labels read as nothing.

#include "platform/db/decimal.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/ui/screenbase.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class QChart;
class QChartView;
class QMenu;
class QPieSeries;
class QWidget;

class Tfgraficorep : public ui::DialogBase {
    Q_OBJECT

public:
    explicit Tfgraficorep(QWidget *parent = nullptr);
    ~Tfgraficorep() override;

    static constexpr int Ancho = 870;
    static constexpr int Alto = 500;
    static constexpr int MaxPorciones = 500;

    // One row of the report: the slice's label and its size.
    struct Porcion {
        QString etiqueta;
        db::Decimal valor;
    };

    // Draws the chart anew: `titulo` as its one title line, one slice per row.
    void dibuje(const QString &titulo, const QList<Porcion> &filas);
    // What the ABC report's "F5:Gráfico" opens: the chart of `filas` titled "ABC del inventario:" +
    // `titulo_reporte`, shown modally over `dueno` until it is closed.
    static void muestre_abc(QWidget *dueno, const QString &titulo_reporte, const QList<Porcion> &filas);

    // The chart drawn on white, at the size of its view (the window's size before it is first shown).
    QImage imagen() const;

    // The format a chosen name and the type chosen in the save dialog give, and the name written.
    enum class Formato { Svg, Png };
    struct Destino {
        Formato formato = Formato::Svg;
        QString archivo;
    };
    // `tipo`: the position of the chosen type in the save dialog's filter (0 SVG, 1 PNG).
    static Destino destino(const QString &elegido, int tipo);
    // The save dialog's filter.
    static QString filtro_exportacion();

    // Writes the chart to `archivo` in `formato`. False, having told the user why, when the file
    // cannot be written.
    bool exporte(const QString &archivo, Formato formato);
    // The landscape page "&Imprimir" prints: the chart over the sheet within half-inch margins.
    print::Document pagina() const;
    print::ReportJob &trabajo() { return trabajo_; }

    // The menu's entries.
    void ppmCopyClick();            // "&Copiar"
    bool ppmSaveSelectionClick();   // "&Exportar"; false when nothing was written
    bool ppmSelectAllClick();       // "&Imprimir"; false when nothing was printed

    QChart *DBChart1 = nullptr;
    QChartView *VistaGrafico = nullptr;
    QPieSeries *Series1 = nullptr;
    QMenu *PopupMenu1 = nullptr;

private:
    QSize tamano_imagen() const;

    print::ReportJob trabajo_;
};
