#include "platform/report/report.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/db/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
        return v.toDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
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
            def.groupField = w.value(1);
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

Report::Report(Definition definition) : def_(std::move(definition)) {}

void Report::setParameter(const QString &name, const QVariant &value)
{
    params_.insert(name.toUpper(), value);
}

QVariant Report::parameter(const QString &name) const
{
    return params_.value(name.toUpper());
}

void Report::setRows(const QStringList &columns, const QList<QVariantList> &rows)
{
    columns_ = columns;
    rows_ = rows;
}

void Report::setRows(const QList<db::Row> &rows)
{
    columns_.clear();
    rows_.clear();
    if (!rows.isEmpty())
        for (const db::ColumnInfo &c : rows.first().columns())
            columns_ << c.name;
    for (const db::Row &r : rows)
        rows_.append(r.values());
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

QVariant Report::field(const QString &name, int row, int first, int last, int page) const
{
    const QString upper = name.toUpper();
    if (upper == u"PAGE")
        return page;
    if (upper == u"TODAY")
        return db::Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    if (upper == u"COUNT")
        return last - first;
    if (upper.startsWith(QStringLiteral("SUM:"))) {
        const int c = columnIndex(name.mid(4).trimmed());
        db::Decimal total;
        if (c >= 0)
            for (int r = first; r < last; ++r)
                total += db::toDecimalOrZero(rows_[r].value(c));
        return QVariant::fromValue(total);
    }
    if (params_.contains(upper))
        return params_.value(upper);
    const int c = columnIndex(name);
    if (c >= 0 && row >= 0 && row < rows_.size())
        return rows_[row].value(c);
    return {};
}

QString Report::expand(const QString &text, int row, int first, int last, int page) const
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch != u'[') {
            out += ch;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'[') {
            out += u'[';
            ++i;
            continue;
        }
        const int end = text.indexOf(u']', i);
        if (end < 0) {
            out += text.mid(i);
            break;
        }
        QString spec = text.mid(i + 1, end - i - 1);
        int decimals = -1;
        const int bar = spec.lastIndexOf(u'|');
        if (bar >= 0) {
            bool ok = false;
            decimals = spec.mid(bar + 1).trimmed().toInt(&ok);
            if (!ok)
                decimals = -1;
            spec = spec.left(bar);
        }
        const QVariant v = field(spec.trimmed(), row, first, last, page);
        out += decimals >= 0 && (isNumeric(v) || !plainText(v).isEmpty()) ? formatNumber(v, decimals) : plainText(v);
        i = end;
    }
    return out;
}

QStringList Report::wrapText(const print::Font &font, const QString &text, double width)
{
    QStringList result;
    for (const QString &paragraph : text.split(u'\n')) {
        QString line;
        for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (line.isEmpty() || print::textWidth(font, candidate) <= width) {
                line = candidate;
                continue;
            }
            result << line;
            line = word;
        }
        // A single word wider than the box is cut where it no longer fits.
        while (print::textWidth(font, line) > width && line.size() > 1) {
            int n = line.size() - 1;
            while (n > 1 && print::textWidth(font, line.left(n)) > width)
                --n;
            result << line.left(n);
            line = line.mid(n);
        }
        result << line;
    }
    return result;
}

namespace {

// Draws the bands of one run and keeps the page's position.
class Renderer {
public:
    Renderer(const Report &report, print::Canvas &canvas) : r(report), def(report.definition()), c(canvas) {}

    void run()
    {
        c.setTitle(def.title);
        y = def.marginTop;
        startPage(true);
        const Band *detail = def.band(BandKind::Detail);
        const Band *gh = def.band(BandKind::GroupHeader);
        const Band *gf = def.band(BandKind::GroupFooter);
        const int n = r.rowCount();
        int groupStart = 0;
        QString currentKey;
        for (int row = 0; row < n; ++row) {
            const QString key = groupKey(row);
            const bool newGroup = row == 0 || key != currentKey;
            if (newGroup && row > 0 && gf)
                draw(*gf, row - 1, groupStart, row);
            if (newGroup) {
                groupStart = row;
                currentKey = key;
                if (gh)
                    draw(*gh, row, row, groupEnd(row), detail ? height(*detail, row) : 0);
            }
            if (detail)
                draw(*detail, row, groupStart, groupEnd(row));
        }
        if (n > 0 && gf)
            draw(*gf, n - 1, groupStart, n);
        if (const Band *s = def.band(BandKind::Summary))
            draw(*s, n - 1, 0, n);
        endPage();
    }

private:
    QString groupKey(int row) const
    {
        return def.groupField.isEmpty() ? QString() : r.expand(u'[' + def.groupField + u']', row, 0, 0, 0);
    }
    int groupEnd(int row) const
    {
        const QString key = groupKey(row);
        int end = row;
        while (end < r.rowCount() && groupKey(end) == key)
            ++end;
        return end;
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
            const int lines = int(Report::wrapText(t.font, r.expand(t.text, row, 0, r.rowCount(), c.page()), t.width).size());
            h = std::max(h, t.y + lines * print::lineHeight(t.font));
        }
        return h;
    }

    // Draws a band where the page has room for it (and for `keepWith` more inches), else on a new page.
    void draw(const Band &band, int row, int first, int last, double keepWith = 0)
    {
        const double h = height(band, row);
        const bool pageBand = band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter;
        if (!pageBand && y + h + keepWith > bottom() + 1e-9 && y > firstY + 1e-9) {
            endPage();
            c.newPage();
            y = def.marginTop;
            startPage(false);
        }
        paint(band, row, first, last, y);
        y += h;
    }

    void paint(const Band &band, int row, int first, int last, double top)
    {
        const double left = def.marginLeft;
        for (const LineItem &l : band.lines) {
            c.setPen(print::Pen{l.width});
            c.drawLine(left + l.x1, top + l.y1, left + l.x2, top + l.y2);
            if (l.doubled) {
                const double gap = 0.03;
                c.drawLine(left + l.x1, top + l.y1 + gap, left + l.x2, top + l.y2 + gap);
            }
        }
        for (const TextItem &t : band.texts) {
            c.setFont(t.font);
            const QString text = r.expand(t.text, row, first, last, c.page());
            const QStringList lines = t.wrap ? Report::wrapText(t.font, text, t.width) : QStringList{text};
            double x = left + t.x;
            if (t.align == print::Align::Right)
                x += t.width;
            else if (t.align == print::Align::Center)
                x += t.width / 2;
            double ty = top + t.y;
            for (const QString &line : lines) {
                if (!line.isEmpty())
                    c.drawText(x, ty, line, t.align);
                ty += print::lineHeight(t.font);
            }
        }
    }

    void startPage(bool first)
    {
        if (const Band *ph = def.band(BandKind::PageHeader))
            draw(*ph, -1, 0, r.rowCount());
        if (first)
            if (const Band *t = def.band(BandKind::Title))
                draw(*t, r.rowCount() ? 0 : -1, 0, r.rowCount());
        if (const Band *ch = def.band(BandKind::ColumnHeader))
            draw(*ch, -1, 0, r.rowCount());
        firstY = y;
    }

    void endPage()
    {
        if (const Band *pf = def.band(BandKind::PageFooter))
            paint(*pf, -1, 0, r.rowCount(), def.pageSize.height - def.marginBottom - pf->height);
    }

    const Report &r;
    const Definition &def;
    print::Canvas &c;
    double y = 0;
    double firstY = 0;
};

}  // namespace

void Report::render(print::Canvas &canvas) const
{
    Renderer(*this, canvas).run();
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
    for (const QVariantList &row : rows_) {
        QVariantList values;
        for (int i : indexes)
            values << (i >= 0 ? row.value(i) : QVariant());
        table.rows << values;
    }
    return table;
}

bool Report::exportTo(const QString &fileName, ui::ExportFormat format, QString *error) const
{
    return ui::writeExport(exportTable(), format, fileName, error, def_.title);
}

}  // namespace report
