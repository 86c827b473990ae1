#include "platform/report/report.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/db/rowstore.h"
#include "platform/db/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

const QHash<QString, BandKind> &bandNames()
{
    static const QHash<QString, BandKind> names = {
        {QStringLiteral("pageheader"), BandKind::PageHeader},   {QStringLiteral("title"), BandKind::Title},
        {QStringLiteral("columnheader"), BandKind::ColumnHeader}, {QStringLiteral("groupheader"), BandKind::GroupHeader},
        {QStringLiteral("detail"), BandKind::Detail},           {QStringLiteral("groupfooter"), BandKind::GroupFooter},
        {QStringLiteral("summary"), BandKind::Summary},         {QStringLiteral("pagefooter"), BandKind::PageFooter},
    };
    return names;
}

bool number(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

bool isNumeric(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<db::Decimal>())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QString plainText(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType() == QMetaType::fromType<db::Decimal>())
        return v.value<db::Decimal>().toPlainString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    if (v.metaType().id() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    return v.toString();
}

}  // namespace

// --- definitions ---------------------------------------------------------------------------------

const Band *Definition::band(BandKind kind) const
{
    for (const Band &b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

Band &Definition::addBand(BandKind kind, double height)
{
    bands.append(Band{kind, height, {}, {}});
    return bands.last();
}

std::optional<Definition> Definition::parse(const QString &text, QString *error)
{
    Definition def;
    Band *band = nullptr;
    const QStringList lines = text.split(u'\n');
    auto fail = [&](int line, const QString &why) -> std::optional<Definition> {
        if (error)
            *error = QStringLiteral("línea %1: %2").arg(line).arg(why);
        return std::nullopt;
    };
    for (int n = 0; n < lines.size(); ++n) {
        const QString raw = lines[n];
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const int bar = line.indexOf(u'|');
        const QString head = bar < 0 ? line : line.left(bar).trimmed();
        const QString tail = bar < 0 ? QString() : line.mid(bar + 1).trimmed();
        const QStringList w = head.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QString key = w.value(0).toLower();
        if (key == u"report") {
            def.name = w.value(1);
        } else if (key == u"title") {
            def.title = line.mid(5).trimmed();
        } else if (key == u"page") {
            if (w.size() != 3 || !number(w[1], def.pageSize.width) || !number(w[2], def.pageSize.height))
                return fail(n + 1, QStringLiteral("page ANCHO ALTO"));
        } else if (key == u"margins") {
            if (w.size() != 5 || !number(w[1], def.marginLeft) || !number(w[2], def.marginTop) ||
                !number(w[3], def.marginRight) || !number(w[4], def.marginBottom))
                return fail(n + 1, QStringLiteral("margins IZQUIERDA ARRIBA DERECHA ABAJO"));
        } else if (key == u"group") {
            def.groupFields = w.mid(1);
        } else if (key == u"column") {
            if (w.size() != 2)
                return fail(n + 1, QStringLiteral("column CAMPO | Título"));
            def.columns.append({w[1], tail});
        } else if (key == u"band") {
            double h = 0;
            if (w.size() != 3 || !bandNames().contains(w[1].toLower()) || !number(w[2], h))
                return fail(n + 1, QStringLiteral("band CLASE ALTO"));
            band = &def.addBand(bandNames().value(w[1].toLower()), h);
        } else if (key == u"text") {
            // text X Y ANCHO ALINEACION FUENTE TAMAÑO ESTILO [wrap] | contenido
            if (!band)
                return fail(n + 1, QStringLiteral("text fuera de una banda"));
            TextItem t;
            if (w.size() < 8 || bar < 0 || !number(w[1], t.x) || !number(w[2], t.y) || !number(w[3], t.width) ||
                !number(w[6], t.font.pointSize))
                return fail(n + 1, QStringLiteral("text X Y ANCHO ALINEACION FUENTE TAMAÑO ESTILO | contenido"));
            const QString align = w[4].toLower();
            if (align == u"left")
                t.align = print::Align::Left;
            else if (align == u"right")
                t.align = print::Align::Right;
            else if (align == u"center")
                t.align = print::Align::Center;
            else
                return fail(n + 1, QStringLiteral("alineación left, right o center"));
            t.font.family = w[5];
            const QString style = w[7].toLower();
            t.font.bold = style.contains(QStringLiteral("bold"));
            t.font.italic = style.contains(QStringLiteral("italic"));
            t.wrap = w.size() > 8 && w[8].toLower() == u"wrap";
            t.text = line.mid(line.indexOf(u'|') + 1).trimmed();
            band->texts.append(t);
        } else if (key == u"line") {
            if (!band)
                return fail(n + 1, QStringLiteral("line fuera de una banda"));
            LineItem l;
            if (w.size() < 5 || !number(w[1], l.x1) || !number(w[2], l.y1) || !number(w[3], l.x2) ||
                !number(w[4], l.y2) || (w.size() > 5 && !number(w[5], l.width)))
                return fail(n + 1, QStringLiteral("line X1 Y1 X2 Y2 [GROSOR] [double]"));
            l.doubled = w.size() > 6 && w[6].toLower() == u"double";
            band->lines.append(l);
        } else {
            return fail(n + 1, QStringLiteral("no se reconoce \"%1\"").arg(w.value(0)));
        }
    }
    return def;
}

std::optional<Definition> Definition::load(const QString &fileName, QString *error)
{
    QFile f(fileName);
    if (fileName.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("No se encontró el reporte ") + fileName;
        return std::nullopt;
    }
    QString why;
    auto def = parse(QString::fromUtf8(f.readAll()), &why);
    if (!def && error)
        *error = fileName + QStringLiteral(", ") + why;
    return def;
}

QString definitionSuffix()
{
    return QStringLiteral("rep");
}

namespace {

// Every path under `folder` whose parts match `parts` without regard to case (a folder copied from
// another system may hold "Reportes" and "REPORTES" side by side); the exact spelling first.
QStringList findPaths(const QString &folder, const QStringList &parts)
{
    if (parts.isEmpty())
        return {folder};
    QDir dir(folder);
    QStringList candidates;
    if (dir.exists(parts.first()))
        candidates << parts.first();
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (entry != parts.first() && entry.compare(parts.first(), Qt::CaseInsensitive) == 0)
            candidates << entry;
    QStringList result;
    for (const QString &c : candidates)
        result << findPaths(dir.filePath(c), parts.mid(1));
    return result;
}

}  // namespace

QString findPath(const QString &folder, const QString &relative)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    const QStringList found = findPaths(folder, QDir::fromNativeSeparators(relative).split(u'/', Qt::SkipEmptyParts));
    return found.value(0);
}

QString findDefinition(const QString &folder, const QString &baseName)
{
    const QString path = findPath(folder, baseName + u'.' + definitionSuffix());
    return QFileInfo(path).isFile() ? path : QString();
}

QString shippedFolder()
{
    const QString env = qEnvironmentVariable("VELQUOR_REPORTS_DIR");
    if (!env.isEmpty())
        return env;
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/velquor/reports");
        if (QFileInfo(beside).isDir())
            return QDir(beside).absolutePath();
    }
    // The schema folder and the reports are shipped side by side (share/velquor, or the source tree).
    return QDir::cleanPath(db::schemaDirectory() + QStringLiteral("/../reports"));
}

QString locateDefinition(const QString &installationFolder, const QString &relativeFolder, const QString &baseName)
{
    const QStringList parts = QDir::fromNativeSeparators(relativeFolder).split(u'/', Qt::SkipEmptyParts);
    for (const QString &root : {installationFolder, shippedFolder()}) {
        if (root.isEmpty() || !QFileInfo(root).isDir())
            continue;
        for (const QString &folder : findPaths(root, parts)) {
            const QString file = findDefinition(folder, baseName);
            if (!file.isEmpty())
                return file;
        }
    }
    return {};
}

// --- a run ---------------------------------------------------------------------------------------

// A text of a band cut into its pieces once: what stands between the fields, and each field with
// what it refers to.
struct Report::Compiled {
    enum Kind { Literal, Parameter, Column, Page, Today, Count, Sum, Nothing };
    struct Piece {
        Kind kind = Literal;
        QString text;      // a literal
        int column = -1;   // Column, Sum
        QVariant value;    // Parameter
        int decimals = -1;
    };
    QList<Piece> pieces;
    bool aggregates = false;   // it counts or sums rows
};

Report::Report(Definition definition) : def_(std::move(definition)) {}
Report::Report(Report &&) noexcept = default;
Report &Report::operator=(Report &&) noexcept = default;
Report::~Report() = default;

void Report::setParameter(const QString &name, const QVariant &value)
{
    params_.insert(name.toUpper(), value);
    compiled_.clear();
}

QVariant Report::parameter(const QString &name) const
{
    return params_.value(name.toUpper());
}

void Report::clearRows()
{
    columns_.clear();
    rowCount_ = 0;
    store_.reset();
    packed_.clear();
    loose_.clear();
    plain_.clear();
    held_.clear();
    heldLoose_.clear();
    compiled_.clear();
}

void Report::setRows(const QStringList &columns, const QList<QVariantList> &rows)
{
    clearRows();
    columns_ = columns;
    plain_ = rows;
    rowCount_ = int(rows.size());
}

void Report::setRows(const QList<db::Row> &rows)
{
    clearRows();
    if (rows.isEmpty())
        return;
    setColumns(rows.first().columns());
    for (const db::Row &r : rows)
        addRow(r.values());
}

void Report::setColumns(const db::ColumnList &columns)
{
    clearRows();
    std::vector<db::FieldType> types;
    for (const db::ColumnInfo &c : columns) {
        columns_ << c.name;
        types.push_back(c.type);
    }
    store_ = std::make_unique<db::RowStore>();
    store_->reset(types);
}

void Report::setColumns(const QStringList &columns)
{
    clearRows();
    columns_ = columns;
}

void Report::addRow(const QVariantList &values)
{
    if (!store_) {
        plain_.append(values);
    } else {
        const unsigned char *row = store_->add(values, std::uint32_t(rowCount_));
        packed_.push_back(row);
        if (!row)
            loose_.insert(rowCount_, values);
    }
    ++rowCount_;
}

int Report::holdRow(const QVariantList &values)
{
    const int handle = int(held_.size());
    const unsigned char *row = store_ ? store_->add(values, std::uint32_t(handle)) : nullptr;
    held_.push_back(row);
    if (!row)
        heldLoose_.insert(handle, values);
    return handle;
}

void Report::releaseRow(int handle)
{
    if (handle < 0 || size_t(handle) >= held_.size())
        return;
    if (const unsigned char *row = held_[size_t(handle)]) {
        packed_.push_back(row);
    } else {
        const QVariantList values = heldLoose_.take(handle);
        if (store_) {
            packed_.push_back(nullptr);
            loose_.insert(rowCount_, values);
        } else {
            plain_.append(values);
        }
    }
    ++rowCount_;
}

QVariant Report::value(int row, int column) const
{
    if (row < 0 || row >= rowCount_ || column < 0)
        return {};
    if (!store_)
        return plain_[row].value(column);
    if (const unsigned char *packed = packed_[size_t(row)])
        return store_->value(packed, column);
    return loose_.value(row).value(column);
}

int Report::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString Report::formatNumber(const QVariant &value, int decimals)
{
    if (value.isNull() || !value.isValid())
        return {};
    return db::formatNumber(db::toDecimalOrZero(value), decimals, db::localeStyle());
}

const Report::Compiled &Report::compiled(const QString &text) const
{
    auto it = compiled_.constFind(text);
    if (it != compiled_.cend())
        return **it;
    auto c = std::make_shared<Compiled>();
    QString literal;
    const auto flush = [&] {
        if (!literal.isEmpty())
            c->pieces.append({Compiled::Literal, literal, -1, {}, -1});
        literal.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch != u'[') {
            literal += ch;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'[') {
            literal += u'[';
            ++i;
            continue;
        }
        const int end = text.indexOf(u']', i);
        if (end < 0) {
            literal += text.mid(i);
            break;
        }
        flush();
        QString spec = text.mid(i + 1, end - i - 1);
        Compiled::Piece piece;
        const int bar = spec.lastIndexOf(u'|');
        if (bar >= 0) {
            bool ok = false;
            piece.decimals = spec.mid(bar + 1).trimmed().toInt(&ok);
            if (!ok)
                piece.decimals = -1;
            spec = spec.left(bar);
        }
        const QString name = spec.trimmed();
        const QString upper = name.toUpper();
        if (upper == u"PAGE") {
            piece.kind = Compiled::Page;
        } else if (upper == u"TODAY") {
            piece.kind = Compiled::Today;
        } else if (upper == u"COUNT") {
            piece.kind = Compiled::Count;
            c->aggregates = true;
        } else if (upper.startsWith(QStringLiteral("SUM:"))) {
            piece.kind = Compiled::Sum;
            piece.column = columnIndex(name.mid(4).trimmed());
            c->aggregates = true;
        } else if (params_.contains(upper)) {
            piece.kind = Compiled::Parameter;
            piece.value = params_.value(upper);
        } else {
            piece.column = columnIndex(name);
            piece.kind = piece.column >= 0 ? Compiled::Column : Compiled::Nothing;
        }
        c->pieces.append(piece);
        i = end;
    }
    flush();
    return **compiled_.insert(text, c);
}

QString Report::evaluate(const Compiled &text, int row, int first, int last, int page) const
{
    QString out;
    for (const Compiled::Piece &p : text.pieces) {
        QVariant v;
        switch (p.kind) {
        case Compiled::Literal:
            out += p.text;
            continue;
        case Compiled::Parameter:
            v = p.value;
            break;
        case Compiled::Column:
            v = value(row, p.column);
            break;
        case Compiled::Page:
            v = page;
            break;
        case Compiled::Today:
            v = db::Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
            break;
        case Compiled::Count:
            v = last - first;
            break;
        case Compiled::Sum: {
            db::Decimal total;
            if (p.column >= 0)
                for (int r = first; r < last; ++r)
                    total += db::toDecimalOrZero(value(r, p.column));
            v = QVariant::fromValue(total);
            break;
        }
        case Compiled::Nothing:
            continue;
        }
        out += p.decimals >= 0 && (isNumeric(v) || !plainText(v).isEmpty()) ? formatNumber(v, p.decimals) : plainText(v);
    }
    return out;
}

QString Report::expand(const QString &text, int row, int first, int last, int page) const
{
    return evaluate(compiled(text), row, first, last, page);
}

QStringList Report::wrapText(const print::Font &font, const QString &text, double width)
{
    QStringList result;
    for (const QString &paragraph : text.split(u'\n')) {
        if (print::textWidth(font, paragraph) <= width) {
            result << paragraph;
            continue;
        }
        QString line;
        bool any = false;
        for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (print::textWidth(font, candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) {
                result << line;
                any = true;
            }
            line = word;
            // A word wider than the box keeps a line of its own, cut where it no longer fits.
            if (print::textWidth(font, word) > width) {
                result << print::elide(font, word, width);
                any = true;
                line.clear();
            }
        }
        if (!line.isEmpty() || !any)
            result << line;
    }
    return result;
}

// --- the layout ------------------------------------------------------------------------------------

// Runs the bands of a report over its rows from a position on a page: measuring only (no canvas)
// while the layout looks for page ends, drawing when a page is asked for. Both take the same
// decisions, so a page drawn again ends where the layout ended it.
class Layout::Flow {
public:
    enum class Outcome { PageFull, NeedRows, Finished };

    Flow(const Layout &layout, print::Canvas *canvas, int page)
        : l(layout), r(*layout.r_), def(r.definition()), c(canvas), page(page)
    {
    }

    // Draws the page's header, the title on the first page and the column titles; answers where the
    // body starts.
    double startPage()
    {
        double y = def.marginTop;
        const int rows = r.rowCount();
        if (const Band *ph = def.band(BandKind::PageHeader))
            place(*ph, -1, 0, rows, y);
        if (page == 1)
            if (const Band *t = def.band(BandKind::Title))
                place(*t, rows ? 0 : -1, 0, rows, y);
        if (const Band *ch = def.band(BandKind::ColumnHeader))
            place(*ch, -1, 0, rows, y);
        return y;
    }

    void endPage()
    {
        if (const Band *pf = def.band(BandKind::PageFooter))
            if (c)
                paint(*pf, -1, 0, r.rowCount(), def.pageSize.height - def.marginBottom - pf->height);
    }

    // Goes on from `pos` until a band does not fit on the page, the rows read so far run out, or the
    // report ends (at `stop` when the layout was stopped there).
    Outcome body(Position &pos, double &y, double firstY, int rows, bool last, const std::optional<Position> &stop)
    {
        const Band *detail = def.band(BandKind::Detail);
        const Band *gh = def.band(BandKind::GroupHeader);
        const Band *gf = def.band(BandKind::GroupFooter);
        const Band *summary = def.band(BandKind::Summary);
        for (;;) {
            if (stop && pos == *stop)
                return Outcome::Finished;
            const Band *band = nullptr;
            int row = -1, first = 0, end = 0;
            double keepWith = 0;
            if (pos.row < rows) {
                const bool starts = pos.row == 0 || l.groupStartOf(pos.row) == pos.row;
                switch (pos.step) {
                case 0:
                    if (starts && pos.row > 0 && gf) {
                        band = gf;
                        row = pos.row - 1;
                        first = l.groupStartOf(row);
                        end = pos.row;
                    }
                    break;
                case 1:
                case 2: {
                    const Band *b = pos.step == 1 ? (starts ? gh : nullptr) : detail;
                    if (!b)
                        break;
                    first = l.groupStartOf(pos.row);
                    end = l.groupEndOf(pos.row);
                    if (end < 0) {
                        if (usesAggregates(*b) && !last)
                            return Outcome::NeedRows;
                        end = last ? rows : pos.row + 1;
                    }
                    band = b;
                    row = pos.row;
                    if (b == gh && detail)
                        keepWith = height(*detail, row);
                    break;
                }
                }
            } else if (!last) {
                return Outcome::NeedRows;
            } else {
                switch (pos.step) {
                case 0:
                    if (rows > 0 && gf) {
                        band = gf;
                        row = rows - 1;
                        first = l.groupStartOf(row);
                        end = rows;
                    }
                    break;
                case 1:
                    if (summary) {
                        band = summary;
                        row = rows - 1;
                        first = 0;
                        end = rows;
                    }
                    break;
                default:
                    return Outcome::Finished;
                }
            }
            if (band) {
                const double h = height(*band, row);
                if (y + h + keepWith > bottom() + 1e-9 && y > firstY + 1e-9)
                    return Outcome::PageFull;
                if (c)
                    paint(*band, row, first, end, y);
                y += h;
            }
            if (++pos.step > 2) {
                pos.step = 0;
                ++pos.row;
            }
        }
    }

private:
    bool usesAggregates(const Band &band) const
    {
        for (const TextItem &t : band.texts)
            if (r.compiled(t.text).aggregates)
                return true;
        return false;
    }

    double bottom() const
    {
        const Band *pf = def.band(BandKind::PageFooter);
        return def.pageSize.height - def.marginBottom - (pf ? pf->height : 0);
    }

    double height(const Band &band, int row) const
    {
        double h = band.height;
        for (const TextItem &t : band.texts) {
            if (!t.wrap)
                continue;
            const QString text = r.evaluate(r.compiled(t.text), row, 0, r.rowCount(), page);
            const int lines = int(Report::wrapText(t.font, text, t.width).size());
            h = std::max(h, t.y + lines * print::lineHeight(t.font));
        }
        return h;
    }

    // A page band: drawn where it stands, whatever room is left.
    void place(const Band &band, int row, int first, int last, double &y)
    {
        if (c)
            paint(band, row, first, last, y);
        y += height(band, row);
    }

    void paint(const Band &band, int row, int first, int last, double top)
    {
        const double left = def.marginLeft;
        for (const LineItem &line : band.lines) {
            c->setPen(print::Pen{line.width});
            c->drawLine(left + line.x1, top + line.y1, left + line.x2, top + line.y2);
            if (line.doubled) {
                const double gap = 0.03;
                c->drawLine(left + line.x1, top + line.y1 + gap, left + line.x2, top + line.y2 + gap);
            }
        }
        for (const TextItem &t : band.texts) {
            c->setFont(t.font);
            const QString text = r.evaluate(r.compiled(t.text), row, first, last, page);
            QStringList lines = t.wrap ? Report::wrapText(t.font, text, t.width) : QStringList{text};
            double x = left + t.x;
            if (t.align == print::Align::Right)
                x += t.width;
            else if (t.align == print::Align::Center)
                x += t.width / 2;
            double ty = top + t.y;
            for (QString &line : lines) {
                // What does not fit in its box is cut after its last whole word with "…", never
                // drawn over its neighbour.
                if (!t.wrap && t.width > 0)
                    line = print::elideAtWord(t.font, line, t.width);
                if (!line.isEmpty())
                    c->drawText(x, ty, line, t.align);
                ty += print::lineHeight(t.font);
            }
        }
    }

    const Layout &l;
    const Report &r;
    const Definition &def;
    print::Canvas *c;
    int page;
};

Layout::Layout(const Report &report) : r_(&report)
{
    for (const QString &f : r_->definition().groupFields)
        if (const int i = r_->columnIndex(f); i >= 0)
            groupColumns_.push_back(i);
}

Layout::Layout(std::shared_ptr<Report> report) : Layout(*report)
{
    owned_ = std::move(report);
}

Layout::~Layout() = default;

Report &Layout::report() const
{
    return const_cast<Report &>(*r_);
}

QString Layout::title() const
{
    return r_->definition().title;
}

print::PageSize Layout::pageSize() const
{
    return r_->definition().pageSize;
}

int Layout::pageCount() const
{
    return complete_ ? page_ : page_ - 1;
}

void Layout::scanGroups()
{
    // The columns may have come after the layout was made (rows read from a cursor).
    if (groupColumns_.empty() && scanned_ == 0)
        for (const QString &f : r_->definition().groupFields)
            if (const int i = r_->columnIndex(f); i >= 0)
                groupColumns_.push_back(i);
    const int n = r_->rowCount();
    for (int row = scanned_; row < n; ++row) {
        bool starts = row == 0;
        for (size_t k = 0; !starts && k < groupColumns_.size(); ++k)
            starts = r_->value(row, groupColumns_[k]) != r_->value(row - 1, groupColumns_[k]);
        if (starts)
            groupStarts_.push_back(row);
    }
    scanned_ = n;
}

int Layout::groupStartOf(int row) const
{
    auto it = std::upper_bound(groupStarts_.begin(), groupStarts_.end(), row);
    return it == groupStarts_.begin() ? 0 : *(it - 1);
}

int Layout::groupEndOf(int row) const
{
    auto it = std::upper_bound(groupStarts_.begin(), groupStarts_.end(), row);
    if (it != groupStarts_.end())
        return *it;
    return final_ ? scanned_ : -1;
}

void Layout::advance(bool last)
{
    if (complete_)
        return;
    scanGroups();
    final_ = last;
    for (;;) {
        Flow flow(*this, nullptr, page_);
        if (!pageOpen_) {
            if (pageStarts_.isEmpty())
                pageStarts_.append(position_);
            y_ = firstY_ = flow.startPage();
            pageOpen_ = true;
        }
        switch (flow.body(position_, y_, firstY_, scanned_, final_, std::nullopt)) {
        case Flow::Outcome::PageFull:
            pageStarts_.append(position_);
            ++page_;
            pageOpen_ = false;
            continue;
        case Flow::Outcome::Finished:
            complete_ = true;
            return;
        case Flow::Outcome::NeedRows:
            return;
        }
    }
}

void Layout::stop()
{
    if (complete_)
        return;
    stopped_ = true;
    complete_ = true;
    if (pageStarts_.isEmpty())
        pageStarts_.append(position_);
}

void Layout::drawPage(int page, print::Canvas &canvas) const
{
    if (page < 1 || page > pageCount() || page > pageStarts_.size())
        return;
    Flow flow(*this, &canvas, page);
    double y = flow.startPage();
    const double firstY = y;
    Position pos = pageStarts_[page - 1];
    // The last page of a stopped layout ends where the layout stood.
    std::optional<Position> stop;
    if (stopped_ && page == pageCount())
        stop = position_;
    flow.body(pos, y, firstY, scanned_, final_, stop);
    flow.endPage();
}

// --- whole reports ---------------------------------------------------------------------------------

void Report::render(print::Canvas &canvas) const
{
    Layout layout(*this);
    layout.advance(true);
    print::replay(layout, canvas);
}

ui::ExportTable Report::exportTable() const
{
    ui::ExportTable table;
    QList<int> indexes;
    if (def_.columns.isEmpty()) {
        table.titles = columns_;
        for (int i = 0; i < columns_.size(); ++i)
            indexes << i;
    } else {
        for (const ExportColumn &col : def_.columns) {
            table.titles << col.title;
            indexes << columnIndex(col.field);
        }
    }
    for (int row = 0; row < rowCount_; ++row) {
        QVariantList values;
        for (int i : indexes)
            values << (i >= 0 ? value(row, i) : QVariant());
        table.rows << values;
    }
    return table;
}

bool Report::exportTo(const QString &fileName, ui::ExportFormat format, QString *error) const
{
    return ui::writeExport(exportTable(), format, fileName, error, def_.title);
}

}  // namespace report
