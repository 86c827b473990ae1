#pragma once

// HistoriaArticulo: what the price history (Tfhistprecios) and the cost history (Tfhistcostos) of
// an item share. Read only: the item with its description, a "Desde:" date, the rows as a table with
// a filter row ("Habilitar filtros"), and a line chart of the rows over the whole window, hidden at
// first: "Histórico" shows it (its caption becomes "F5:Tabla") and hides it again ("F5:Gráfico").
// The chart has its own menu: "3D/2D", "Configurar impresora" (the print options) and "Imprimir"
// (the chart alone on one page). Each row is plotted at its date (x) and its `Neto` (y), which each
// screen works out from its row. Esc closes.

#include "platform/db/clientdataset.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/ui/screenbase.h"
#include "shell/listaconsulta.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>

#include <initializer_list>

class QCheckBox;
class QChart;
class QChartView;
class QLineEdit;
class QLineSeries;
class QMenu;
class QPushButton;
class QStackedWidget;
class QHBoxLayout;
class OrdenRejilla;
class FilaFiltros;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DateBox;
}  // namespace ui

class HistoriaArticulo : public ui::ScreenBase {
    Q_OBJECT
public:
    ~HistoriaArticulo() override;

    const QString &articulo() const { return articulo_; }
    QDate desde() const;

    // Reads the rows again (from "Desde:") and draws the chart anew. False on a database error (the
    // handler told the user); the table is then empty.
    bool lea();
    // The chart's points, by date: x the date's day number (QDate::toJulianDay), y the row's Neto.
    QList<QPointF> puntos() const;
    bool grafico_visible() const;
    // "Histórico": the chart over the table, or the table again.
    void alterne_grafico();
    // "3D/2D".
    void alterne_vista();
    bool vista_3d() const { return vista3d_; }
    // The page "Imprimir" prints: the chart alone, in the box from a tenth of the width and a third
    // of the height to nine tenths of both.
    print::Document pagina_grafico() const;
    // "Configurar impresora" and "Imprimir".
    void configure_impresora();
    bool imprima_grafico();
    print::ReportJob &trabajo() { return trabajo_; }

    QLineEdit *EdArticulo = nullptr, *EdDescripcion = nullptr;
    ui::DateBox *DtDesde = nullptr;
    QCheckBox *CbFiltros = nullptr;
    db::ClientDataSet *Datos = nullptr;
    OrdenRejilla *Orden = nullptr;
    FilaFiltros *Filtros = nullptr;
    ui::DataGrid *Rejilla = nullptr;
    QChart *Grafico = nullptr;
    QChartView *VistaGrafico = nullptr;
    QLineSeries *Serie = nullptr;
    QMenu *MenuGrafico = nullptr;
    QPushButton *BtHistorico = nullptr, *BtSalir = nullptr;

protected:
    // `fecha` and `valor` name the rows' date and value columns; the rows' command text and fields
    // are the screen's (set before lea()).
    HistoriaArticulo(const QString &clase, const QString &titulo, const QString &fecha, const QString &valor,
                     QWidget *parent);
    // The row's Neto: what the chart plots for the value.
    virtual double neto(const QVariant &valor) const = 0;
    // Sets the rows' parameters before they are read.
    virtual void prepare_consulta() = 0;
    // Builds the screen: the header line gets `extra` widgets after "Desde:", the button line gets
    // `botones` before "Histórico". Called by the screen's constructor after its fields are defined.
    void construya(const QList<QWidget *> &extra, const QList<QPushButton *> &botones);
    // Takes the item from articulo_existencias and shows its description.
    void tome_articulo();
    // The rows: `consulta` (parameters ARTI, DESDE and the screen's own) and their read-only fields;
    // a column without a title is kept but not shown.
    using Columna = ColumnaConsulta;
    void defina_filas(const QString &consulta, std::initializer_list<Columna> columnas);
    // The end of the screen's constructor: the item taken, "Desde:" at `desde`, the rows read, and read
    // again whenever the date changes; each activation puts the focus on the table (unless the chart
    // shows).
    void empiece(const QDate &desde);

    QString articulo_;
    QString campo_fecha_;
    QString campo_valor_;
    QStackedWidget *Paginas = nullptr;

private:
    void dibuje_grafico();

    bool vista3d_ = false;
    print::ReportJob trabajo_;
};
