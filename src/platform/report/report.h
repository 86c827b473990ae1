#pragma once

// The banded report engine: range reports and fixed reports are described by a small text file (a
// report definition, see docs/reportes.md) or built in code, filled with rows and parameters, and drawn
// on a print canvas (preview, printer, PDF). Its rows export like a grid's.
//
// Bands, in the order a run draws them:
//   page header     at the top of every page
//   title           once, on the first page, under the page header
//   column header   under the title on the first page and under the page header on the others
//   group header    before the rows of each group: a run of rows with the same values in the group's
//                   columns (the rows come sorted so; a change starts the next group)
//   detail          once per row; a text marked `wrap` grows the band to the lines it needs
//   group footer    after the rows of each group
//   summary         once, after the last row
//   page footer     at the bottom of every page
// A report may have several group headers and footers, each with a name and its own columns (its
// key), nested in the order they are written: before a row, the headers whose key changes, and every
// header written after one of them, in the order written (family, group, subgroup); after a row, the
// footers whose key changes, and every footer written before one of them, in the order written (so
// the inner ones are written first: subgroup, group, family totals). A named band whose key is
// cleared (Report::clearBandKey) never breaks and is never drawn. The bands without a name take the
// columns of the definition's `group` line (no line: the whole report is their one group).
// A text never runs over its box: a `wrap` text breaks between words, and a word or a text that does
// not fit is cut with "…". A figure is never cut: a text that prints one figure and nothing else (a
// field with decimals "|N", a sum, a count) and is wider than its box is drawn whole in a smaller size
// that fits, on the same baseline.
//
// A report is laid out into pages by a Layout (a print::Pages): it keeps the rows and where each
// page starts, and draws a page again when it is asked for, so a report of thousands of pages can be
// shown while its rows are still being read (Layout::advance after each packet of rows).
//
// Texts hold fields in brackets: [NAME] is a parameter when the report has one of that name (found
// without regard to case), else the column of the current row; [Page] the page number, [TotalPages]
// the number of pages of the report ("Pág: [Page]/[TotalPages]": known once the layout is complete, so
// a layout still reading its rows shows the pages laid out so far), [Today] the clock's date (yyyy/MM/dd), [Count] the rows of the band's own group (a group header or footer: the
// run of rows it stands for), of the `group` line's group (detail) or of the report (summary and the
// page bands), [Sum:COL] the sum of a column over the same rows. A field may end in "|N": a number
// with N decimals and the thousands separator. "[[" stands for a bracket.
//
//     auto def = report::Definition::load(report::findDefinition(folder, "minymax"));
//     report::Report r(*def);
//     r.setParameter("Tit", "Mínimos y máximos");
//     r.setBandKey("Grupo", {"CODFAMI", "CODGRUPO"});   // named bands and texts: before the layout
//     r.clearBandKey("SubGrupo");
//     r.setText("DataText4", {});
//     r.setRows(columns, rows);
//     print::RecordingCanvas canvas(r.definition().pageSize);
//     r.render(canvas);
//
//     auto layout = std::make_shared<report::Layout>(std::make_shared<report::Report>(*def));
//     layout->report().setColumns(statement.columns());
//     while (statement.fetch()) { layout->report().addRow(statement.row().values()); ... layout->advance(); }
//     layout->advance(true);   // every row is there: the last pages

#include "platform/db/database.h"
#include "platform/print/document.h"
#include "platform/ui/gridexport.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace db {
class RowStore;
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
    QString name{};      // by which the text is rebound at run time (Report::setText); may repeat
};

// A line of a band (from the left margin and the band's top); `double` draws a second one under it.
struct LineItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.5;
    bool doubled = false;
};

// A picture of a band: the bytes of a column of the current row (a blob holding a PNG, JPEG, BMP or
// GIF image), fitted into the box (from the left margin and the band's top) keeping its proportions and
// centred in it. Nothing is drawn for a null or empty value, or bytes that are no picture.
struct ImageItem {
    double x = 0, y = 0, width = 0, height = 0;
    QString field;
};

struct Band {
    BandKind kind = BandKind::Detail;
    double height = 0.2;
    QList<TextItem> texts;
    QList<LineItem> lines;
    QList<ImageItem> images{};
    // A group band's name, unique in the definition without regard to case; empty: the band takes
    // the definition's groupFields.
    QString name{};
    // A named group band's key: the columns whose change starts its next group. Empty: the band is
    // switched off (never breaks, never drawn).
    QStringList key{};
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
    // The columns whose change starts a group of the group bands without a name; empty: those bands
    // have the whole report as their one group.
    QStringList groupFields;
    QList<Band> bands;
    QList<ExportColumn> columns;

    double usableWidth() const { return pageSize.width - marginLeft - marginRight; }
    // The first band of a kind; nullptr when none.
    const Band *band(BandKind kind) const;
    // The band of a name (without regard to case); nullptr when none.
    const Band *band(const QString &name) const;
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

class Layout;

class Report {
public:
    explicit Report(Definition definition);
    Report(Report &&) noexcept;
    Report &operator=(Report &&) noexcept;
    ~Report();

    const Definition &definition() const { return def_; }
    void setParameter(const QString &name, const QVariant &value);
    QVariant parameter(const QString &name) const;

    // Named bands and texts, found without regard to case. Keys and texts are set before the rows
    // are laid out (render, or a Layout's first advance with rows); a name the report lacks changes
    // nothing (the answer is false), so a caller may name the bands of several reports alike.
    bool hasBand(const QString &name) const;
    // The band's key becomes `fields` (blank entries dropped; none at all switches the band off).
    bool setBandKey(const QString &bandName, const QStringList &fields);
    // Switches the band off: it never breaks and is never drawn.
    bool clearBandKey(const QString &bandName);
    bool hasText(const QString &name) const;
    // Every text of that name shows `content` (with its fields, as the definition's texts); an empty
    // content blanks it.
    bool setText(const QString &name, const QString &content);

    void setRows(const QStringList &columns, const QList<QVariantList> &rows);
    void setRows(const QList<db::Row> &rows);
    // Rows that come one at a time (a cursor's): the columns first, then each row as it is read. The
    // rows of a cursor's columns are kept packed (db::RowStore), a few bytes a value.
    void setColumns(const db::ColumnList &columns);
    void setColumns(const QStringList &columns);
    void addRow(const QVariantList &values);
    // A row read before its turn (a later group's): kept as addRow keeps it, packed, but not yet
    // among the rows; releaseRow(handle) adds it then, in the order the releases come.
    int holdRow(const QVariantList &values);
    void releaseRow(int handle);
    int rowCount() const { return rowCount_; }
    QStringList columns() const { return columns_; }
    int columnIndex(const QString &name) const;   // -1 when no column has that name
    QVariant value(int row, int column) const;

    // Lays out every row and draws every page on the canvas, starting pages as they fill; the canvas
    // gets the job's title.
    void render(print::Canvas &canvas) const;

    // The rows as a grid exports them: the definition's columns (every column when it names none).
    ui::ExportTable exportTable() const;
    bool exportTo(const QString &fileName, ui::ExportFormat format, QString *error = nullptr) const;

    // A text with its fields filled for one row (-1: none) over the rows [first, last), on page `page`
    // of `pages` (0: not known, [TotalPages] then shows `page`).
    QString expand(const QString &text, int row, int first, int last, int page, int pages = 0) const;

    // A number as the reports show it: `decimals` decimals, thousands separated.
    static QString formatNumber(const QVariant &value, int decimals);
    // The lines of a text broken between words within a width; a word wider than the box is cut
    // with "…" (never broken in two).
    static QStringList wrapText(const print::Font &font, const QString &text, double width);

    struct Compiled;

private:
    friend class Layout;
    const Compiled &compiled(const QString &text) const;
    QString evaluate(const Compiled &text, int row, int first, int last, int page, int pages) const;
    void clearRows();

    Definition def_;
    QHash<QString, QVariant> params_;   // by upper-case name
    QStringList columns_;
    int rowCount_ = 0;
    // Rows packed in the store (a null entry: a row whose values did not pack, kept in loose_), or
    // all in loose_ when the columns came without types.
    std::unique_ptr<db::RowStore> store_;
    std::vector<const unsigned char *> packed_;
    QHash<int, QVariantList> loose_;
    QList<QVariantList> plain_;
    // Rows held for later (holdRow): packed, or null with the values in heldLoose_.
    std::vector<const unsigned char *> held_;
    QHash<int, QVariantList> heldLoose_;
    mutable QHash<QString, std::shared_ptr<Compiled>> compiled_;
};

// The pages of a report. The layout reads the rows the report has so far and notes where each page
// starts; a page is drawn by running the bands again from there. Pages whose rows are all read are
// final: later rows only add pages after them.
class Layout : public print::Pages {
public:
    // Over a report that outlives the layout.
    explicit Layout(const Report &report);
    // Over a report the layout keeps (the rows may still be added through report()).
    explicit Layout(std::shared_ptr<Report> report);
    ~Layout() override;

    Report &report() const;

    // Lays out the rows added since the last call, as far as they allow (a group header that sums
    // its group waits for the group's last row). With `last` every row is there: the last group's
    // footer, the summary and the last page are laid out and the layout is complete.
    void advance(bool last = false);
    // Ends the layout where it stands: the page in progress is the last one, and complete() is true.
    void stop();
    bool stopped() const { return stopped_; }
    // The rows laid out so far.
    int rowsLaidOut() const { return position_.row; }

    QString title() const override;
    print::PageSize pageSize() const override;
    int pageCount() const override;
    bool complete() const override { return complete_; }
    void drawPage(int page, print::Canvas &canvas) const override;

    // Where a run of the bands stands: before the row `row`, the group footers of the previous row
    // (steps 0 to F-1, F the group footers of the definition), the group headers (F to F+H-1) and the
    // detail (F+H); after the last row, the group footers (0 to F-1) and the summary (F).
    struct Position {
        int row = 0;
        int step = 0;
        bool operator==(const Position &) const = default;
    };

private:
    class Flow;
    // The runs of rows of a group band (or of the definition's `group` line, for the detail).
    struct Group {
        int band = -1;               // in the definition's bands; -1: the `group` line's
        bool active = false;         // switched on: it has a key, or is one of the unnamed bands
        std::vector<int> columns;    // of its key
        std::vector<int> starts;     // the rows where its runs start, from 0
    };
    void resolveGroups();
    void scanGroups();
    // Whether the row starts a run of the group; `compared` keeps, by column, what this row's
    // comparisons found (-1: not compared yet).
    bool changes(const Group &group, int row, std::vector<signed char> &compared) const;
    static bool startsAt(const Group &group, int row);
    static int runStart(const Group &group, int row);
    int runEnd(const Group &group, int row) const;   // -1 while the run may still grow

    std::shared_ptr<Report> owned_;
    const Report *r_;
    std::vector<Group> headers_, footers_;   // in the order of the definition
    Group rows_;                             // the detail's: the `group` line's runs
    int scanned_ = 0;
    bool final_ = false;
    bool complete_ = false;
    bool stopped_ = false;
    QList<Position> pageStarts_;   // where the body of each page starts
    // The page being laid out.
    Position position_;
    int page_ = 1;
    bool pageOpen_ = false;
    double y_ = 0, firstY_ = 0;
};

}  // namespace report
