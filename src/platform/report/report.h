#pragma once

// The banded report engine: range reports and fixed reports are described by a small text file (a
// report definition, see docs/reportes.md) or built in code, filled with rows and parameters, and drawn
// on a print canvas (preview, printer, PDF). Its rows export like a grid's.
//
// Bands, in the order a run draws them:
//   page header     at the top of every page
//   title           once, on the first page, under the page header
//   column header   under the title on the first page and under the page header on the others
//   group header    before the rows of each group (the rows carry the group's column in order)
//   detail          once per row; a text marked `wrap` grows the band to the lines it needs
//   group footer    after the rows of each group
//   summary         once, after the last row
//   page footer     at the bottom of every page
//
// Texts hold fields in brackets: [NAME] is a parameter when the report has one of that name (found
// without regard to case), else the column of the current row; [Page] the page number, [Today] the
// clock's date (yyyy/MM/dd), [Count] the rows of the group (group footer) or of the report, [Sum:COL]
// the sum of a column over the same rows. A field may end in "|N": a number with N decimals and the
// thousands separator. "[[" stands for a bracket.
//
//     auto def = report::Definition::load(report::findDefinition(folder, "minymax"));
//     report::Report r(*def);
//     r.setParameter("Tit", "Mínimos y máximos");
//     r.setRows(columns, rows);
//     print::RecordingCanvas canvas(r.definition().pageSize);
//     r.render(canvas);

#include "platform/print/canvas.h"
#include "platform/ui/gridexport.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace db {
class Row;
}

namespace report {

enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// A text of a band: its box across (from the left margin) and its top within the band.
struct TextItem {
    double x = 0, y = 0, width = 0;
    print::Align align = print::Align::Left;
    print::Font font;
    QString text;
    bool wrap = false;   // breaks into lines within the width; the band grows
};

// A line of a band (from the left margin and the band's top); `double` draws a second one under it.
struct LineItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.5;
    bool doubled = false;
};

struct Band {
    BandKind kind = BandKind::Detail;
    double height = 0.2;
    QList<TextItem> texts;
    QList<LineItem> lines;
};

// A column of the export.
struct ExportColumn {
    QString field;
    QString title;
};

struct Definition {
    QString name;
    QString title;                 // the print job's title
    print::PageSize pageSize;
    double marginLeft = 0.5, marginTop = 0.5, marginRight = 0.5, marginBottom = 0.5;
    QString groupField;            // empty: no groups
    QList<Band> bands;
    QList<ExportColumn> columns;

    double usableWidth() const { return pageSize.width - marginLeft - marginRight; }
    const Band *band(BandKind kind) const;
    // Appends a band; the reference holds until the next band is added.
    Band &addBand(BandKind kind, double height);

    // Reads a definition; nullopt with the reason (and the line) when the text is not one.
    static std::optional<Definition> parse(const QString &text, QString *error = nullptr);
    static std::optional<Definition> load(const QString &fileName, QString *error = nullptr);
};

// The extension of definition files.
QString definitionSuffix();   // "rep"

// A path under `folder` with every part found without regard to case ("Inventario/Reportes" finds
// "INVENTARIO/reportes"); empty when some part does not exist.
QString findPath(const QString &folder, const QString &relative);
// The definition `baseName` ("minymax") in `folder`, found without regard to case; empty when none.
QString findDefinition(const QString &folder, const QString &baseName);
// The folder of the definitions shipped with the program: $VELQUOR_REPORTS_DIR, else
// "share/velquor/reports" beside the program, else the source tree's "reports".
QString shippedFolder();
// The definition `relativeFolder`/`baseName` of the installation folder, else the shipped one; empty
// when neither has it.
QString locateDefinition(const QString &installationFolder, const QString &relativeFolder, const QString &baseName);

class Report {
public:
    explicit Report(Definition definition);

    const Definition &definition() const { return def_; }
    void setParameter(const QString &name, const QVariant &value);
    QVariant parameter(const QString &name) const;

    void setRows(const QStringList &columns, const QList<QVariantList> &rows);
    void setRows(const QList<db::Row> &rows);
    int rowCount() const { return int(rows_.size()); }

    // Draws every band on the canvas, starting pages as they fill; the canvas gets the job's title.
    void render(print::Canvas &canvas) const;

    // The rows as a grid exports them: the definition's columns (every column when it names none).
    ui::ExportTable exportTable() const;
    bool exportTo(const QString &fileName, ui::ExportFormat format, QString *error = nullptr) const;

    // A text with its fields filled for one row (-1: none) over the rows [first, last).
    QString expand(const QString &text, int row, int first, int last, int page) const;

    // A number as the reports show it: `decimals` decimals, thousands separated.
    static QString formatNumber(const QVariant &value, int decimals);
    // The lines of a text broken within a width (words kept whole where they fit).
    static QStringList wrapText(const print::Font &font, const QString &text, double width);

private:
    QVariant field(const QString &name, int row, int first, int last, int page) const;
    int columnIndex(const QString &name) const;

    Definition def_;
    QHash<QString, QVariant> params_;   // by upper-case name
    QStringList columns_;
    QList<QVariantList> rows_;
};

}  // namespace report
