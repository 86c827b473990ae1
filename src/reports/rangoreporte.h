#pragma once

// The frame of the inventory range reports: a child window with the report's parameters (a cut-off
// date or a period; ranges of items, families, groups, subgroups, manufacturers, brands and
// warehouses; a branch; the order and the subtotals; a title) and two runs of one procedure:
// "F2:Imprimir" (the print options, then the preview, a printer or a file, through the banded report
// engine with the report's definition of Inventario/Reportes/<project>/<report>.rep) and "F4:Exportar"
// (the rows to a text, CSV, HTML, RTF or spreadsheet file). After a run the window closes.
//
// Each report is a leaf of TRangoReporte: its options (Marco: caption, size, which parts of the frame
// it has, export name, empty-result message, report project), its own controls in parametros(), and
// the leaves of the run: the query (a fixed statement and its bound values), the report chosen, its
// bands and the export columns. docs/reportes.md.
//
// Bounds. A pair of boxes left empty means the whole range: the boxes and the title show the
// defaults ("0" .. "zz" for items and warehouses), and the procedure receives NULL at both ends, so a
// code that sorts before "0" or after "zz" is listed too. A pair with a value is passed as it stands
// (only "from" typed: "to" takes the same item code; a "to" left empty beside a chosen "from" family
// admits nothing).

#include "platform/ui/screenbase.h"
#include "shell/reportes.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

class CajaRangoArticulos;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace report {
class Report;
}
namespace ui {
class DateBox;
}

namespace reportes {

// A pair of bounds as a procedure receives them: a NULL end is open.
struct Rango {
    QVariant desde, hasta;
    bool abierto() const { return desde.isNull() && hasta.isNull(); }
};

// The warehouse list of a screen.
enum class ListaBodegas {
    Activas,     // the active warehouses, those of the user when the company filters by user
    PorNombre,   // every warehouse by name; the branch filter only
    Todas,       // every warehouse by name, whatever the branch
    Ninguna,     // the screen has no warehouse range
};

// What differs between the screens of the frame.
struct Marco {
    QString clase;            // the screen's class name
    QString titulo;           // the caption
    QSize tamano{381, 450};   // width, height
    bool periodo = false;     // a period (EFecIni .. EFecFin) instead of a cut-off date
    bool fechas = true;       // the date box (the cut-off or the period)
    bool orden = true;        // the order and subtotal choices
    bool agencia = true;      // the branch choice
    ListaBodegas bodegas = ListaBodegas::Activas;
    bool articulos = true;    // the item, family and manufacturer ranges
    QString articulo_desde = QStringLiteral("0");   // the "from" item shown for an empty range
    bool tarifa_iva = false;  // the subtotal choice "Tarifa IVA" (6)
    bool copia_familia = true;     // a "from" family fills an empty "to" family
    bool copia_fabricante = true;  // a "from" manufacturer (or brand) fills an empty "to" manufacturer
    QString antes_del_orden = QStringLiteral(";");   // in the composed title, before the order's text
    QString proyecto;         // the folder of the report's definitions under Inventario/Reportes (empty: that folder)
    QString carpeta;          // the folder of the definitions in the installation folder, for a report of another
                              // module ("Facturacion/Reportes"); empty: Inventario/Reportes and the project
    QString trabajo = QStringLiteral("Reportes de inventario");   // the print job's name
    QString exportacion;      // the export file name proposed
    QString sin_datos = QStringLiteral("No hay datos que cumplan con los rangos indicados.");
    QString boton_imprimir = QStringLiteral("F2:Imprimir");
    QString boton_exportar = QStringLiteral("F4:Exportar");
    QString boton_salir = QStringLiteral("Esc:Salir");
};

// The group columns of a subtotal choice in an order clause ("codfami, codgrupo, "); none for 0.
QString columnas_subtotal(int subtotal);
// The bands whose group key a subtotal choice clears.
QStringList bandas_sin_grupo(int subtotal);

}  // namespace reportes

class TRangoReporte : public ui::ScreenBase {
    Q_OBJECT

public:
    ~TRangoReporte() override;

    const reportes::Marco &marco() const { return marco_; }

    // --- parameters ----------------------------------------------------------------------------
    ui::DateBox *EFecIni = nullptr;   // "Corte:" (or the period's start)
    ui::DateBox *EFecFin = nullptr;   // the period's end (screens with a period)
    CajaRangoArticulos *GbRango = nullptr;
    QLineEdit *ArtIni = nullptr, *ArtFin = nullptr;
    QComboBox *FamIni = nullptr, *FamFin = nullptr, *GrpIni = nullptr, *GrpFin = nullptr;
    QComboBox *SubIni = nullptr, *SubFin = nullptr, *MarIni = nullptr, *MarFin = nullptr;
    QComboBox *SubmIni = nullptr, *SubmFin = nullptr;
    QGroupBox *GbBodegas = nullptr;   // "Rango de bodegas "
    QComboBox *bodini = nullptr, *Bodfin = nullptr;
    QComboBox *CboAgencia = nullptr;  // "Agencia:"
    QComboBox *Ord = nullptr;         // "Código " / "Descripción"
    QComboBox *Subt = nullptr;        // subtotals
    QLineEdit *ETit = nullptr;        // "Título:"
    QPushButton *imprimir = nullptr, *botonExportar = nullptr, *SpeedButton2 = nullptr;
    QLabel *Panel5 = nullptr;         // "Generando informe. espere un momento..."

    // --- state ---------------------------------------------------------------------------------
    bool bodegas_por_usuario = false;
    QString agencia_reporte = QStringLiteral("0");
    bool exportar_grilla = false;
    bool busqueda_desde = false;

    // "F2:Imprimir": the run. "F4:Exportar": the run exporting.
    void imprimirClick();
    void botonExportarClick();
    void SpeedButton2Click();
    // The title from the bounds as they stand (written into ETit) when ETit is empty.
    void compone_titulo();

    // What the last run did, asked and chose.
    ResultadoReporte resultado() const { return resultado_; }
    const ConsultaReporte &consulta_ejecutada() const { return consulta_; }
    QString reporte_elegido() const { return reporte_; }
    QStringList bandas_sin_grupo() const { return sin_grupo_; }
    QString archivo_exportado() const { return archivo_exportado_; }

    bool functionKey(int key) override;

protected:
    TRangoReporte(reportes::Marco marco, QWidget *parent);

    // Where a leaf puts its own controls (two columns: caption, control), under the frame's ranges.
    QGridLayout *parametros() const { return parametros_; }
    // The row of the buttons, for a leaf's own button.
    QHBoxLayout *fila_botones() const { return botones_; }
    // Called at the end of the leaf's constructor.
    void termine_creacion();
    // A "Desde:" / "Hasta:" pair of seller lists under `titulo`, in the first row of parametros():
    // an empty entry, then every seller by name, shown "code name" with the code as its data; with
    // `de_la_agencia`, only those of the user's branch and of every branch.
    struct RangoVendedores {
        QComboBox *desde = nullptr, *hasta = nullptr;
    };
    RangoVendedores cree_rango_vendedores(const QString &titulo, bool de_la_agencia);

    // --- the leaves of the run -----------------------------------------------------------------
    // Before the statement is built, with the frame's bounds in place (defaults written into boxes).
    virtual void antes_de_consulta() {}
    // The statement (fixed text) and its values.
    virtual ConsultaReporte consulta() = 0;
    // The report's name in the project.
    virtual QString reporte() = 0;
    // The report filled (parameters and the frame's band keys set): what the leaf adds.
    virtual void prepare_reporte(report::Report &r) {}
    // The export's columns, in order.
    virtual QStringList columnas_exportacion() const = 0;
    // The export file name proposed (the frame's by default; a leaf with two layouts chooses).
    virtual QString nombre_exportacion() const { return marco_.exportacion; }
    // A run whose rows go somewhere else than the report (a chart): they are read whole and handed to
    // salida_propia. True when the rows were used (nothing printed then).
    virtual bool con_salida_propia() const { return false; }
    virtual bool salida_propia(const QList<db::Row> &filas) { return false; }
    // After a run that found rows, once its reading is closed (the classification of the catalogue).
    virtual void despues_de_correr() {}
    // The bands whose group key the subtotal choice clears (the frame's table by default).
    virtual QStringList bandas_por_subtotal(int subtotal) const { return reportes::bandas_sin_grupo(subtotal); }
    // The composed title (the model's template); a leaf with another head or fragments overrides it.
    virtual QString titulo_compuesto() const;
    // The cut-off shown in the composed title.
    virtual QString texto_corte() const;

    // --- the bounds of the run, for the leaves ---------------------------------------------------
    reportes::Rango rango_articulos() const { return articulos_; }
    // Families (or manufacturers with subtotals 4 and 5), groups (or brands), subgroups, warehouses.
    reportes::Rango rango_familias() const { return familias_; }
    reportes::Rango rango_grupos() const { return grupos_; }
    reportes::Rango rango_subgrupos() const { return subgrupos_; }
    reportes::Rango rango_bodegas() const { return bodegas_; }
    int subtotal() const;
    bool por_fabricante() const { return subtotal() == 4 || subtotal() == 5; }
    // 'C' or 'D'.
    QString orden() const;
    // "codigo" or "nombre".
    QString columna_orden() const;
    // The subgroup condition on the result's CODSUBG, its values appended to `valores`; empty for the
    // whole range.
    QString condicion_subgrupo(QVariantList &valores) const;
    // The code a combo shows (its key), empty when none.
    static QString clave(const QComboBox *caja);
    // The warehouse condition on the result's CODBOD, its values appended; empty for the whole range.
    QString condicion_bodega(QVariantList &valores) const;
    // ";Grp:from..to" for a pair of combos with a value, else nothing.
    static QString fragmento_titulo(const char *cabeza, const QComboBox *desde, const QComboBox *hasta);
    // The bands of `lista` but those of `conservadas`.
    static QStringList menos(const QStringList &lista, const QStringList &conservadas);
    // The report's text, when a leaf needs it (the names of the branch and the order chosen).
    QString texto_agencia() const;
    // The title's fragments of the family, group, subgroup, manufacturer (";Fab:") and brand (";Mar:")
    // ranges chosen, and ";Agrup:" with the subtotal.
    QString fragmentos_titulo() const;
    // The warehouse bounds as the title shows them: "0...zz" for the whole range.
    QString bodegas_titulo() const;

private:
    void cree_controles();
    // The leaf's controls under the ranges, in the Tab order where they stand: before the title.
    void ordene_tabulacion();
    void abra_bodegas();
    void agencia_cambiada();
    void subtotal_cambiado();
    void copie_desde(QComboBox *desde, QComboBox *hasta);
    void busque_articulo(bool desde);
    void tome_articulo();
    void lea_limites();
    void ejecute();
    void termine_corrida();
    bool exporte(const QList<db::Row> &filas);

    reportes::Marco marco_;
    QGridLayout *parametros_ = nullptr;
    QHBoxLayout *botones_ = nullptr;
    QList<QPair<int, QString>> agencias_;   // SUCU_ID, SUCU_NOMBRE
    reportes::Rango articulos_, familias_, grupos_, subgrupos_, bodegas_;
    ResultadoReporte resultado_ = ResultadoReporte::Fallido;
    ConsultaReporte consulta_;
    QString reporte_;
    QStringList sin_grupo_;
    QString archivo_exportado_;
    bool corriendo_ = false;
};
