/*
 * Reads report definitions from a line-based text format, finds them on disk, holds the rows of a
 * run, and turns them into printed pages or an export table. Report keeps the definition,
 * parameters and rows, and cuts texts with [FIELD] marks into cached pieces. Layout marks where
 * groups start and lets Flow walk the bands without a canvas to record where pages begin;
 * drawPage() repeats that walk from a recorded position with a canvas. Rows may arrive between
 * calls to advance(), whose last call passes true; keys and parameters belong before the first
 * rows, because pages already laid out are not measured again.
 */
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
#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Keys are in lower case, so a word from a definition has to be lowered before it is looked up
// here, as parse() does.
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

// A band's, a text's or a column's name: a letter or "_", then letters, digits, "_" or "$".
bool isName(const QString &text)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return name.match(text).hasMatch();
}

bool isNumeric(const QVariant &v)
{
    // Decimal is a registered type without a constant id, so it is compared by its meta type and
    // cannot be a case of the switch below.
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

// Text of a value printed without a number of decimals. Nulls give an empty string, and dates and
// times have a fixed year-first form that does not depend on the locale.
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
    // Kinds may repeat in a definition, and the first band of the kind is the one returned; Flow
    // reaches the page, title, detail and summary bands this way, whereas group bands are found by
    // their index.
    for (const Band &b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

const Band *Definition::band(const QString &name) const
{
    // Unnamed bands hold an empty name, so without this test an empty argument would match the
    // first of them.
    if (name.isEmpty())
        return nullptr;
    for (const Band &b : bands)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

// The reference points into the list of bands and holds only until the next band is appended,
// which may move them all.
Band &Definition::addBand(BandKind kind, double height)
{
    bands.append(Band{kind, height, {}, {}});
    return bands.last();
}

// Handles one line at a time, keywords in either case; blank lines and those starting with "#" are
// skipped. The texts, images and lines that follow a band line belong to that band. The first bad
// line ends the parse with nullopt and a message numbered from 1, so a half-read definition is
// never returned. `error` may be null.
std::optional<Definition> Definition::parse(const QString &text, QString *error)
{
    Definition def;
    // Appending a band can move the earlier ones, but this pointer is set again right after each
    // append, so it stays good for the items that follow.
    Band *band = nullptr;
    const QStringList lines = text.split(u'\n');
    auto fail = [&](int line, const QString &why) -> std::optional<Definition> {
        if (error)
            *error = QStringLiteral("línea %1: %2").arg(line).arg(why);
        return std::nullopt;
    };
    for (int n = 0; n < lines.size(); ++n) {
        const QString raw = lines[n];
        // Trimming also drops the "\r" left at the end of a line by files with CRLF line ends.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Only the first bar divides the line. In "text 0 0 2 right Arial 9 bold | [AMOUNT|2]" the
        // words are counted before it, and the content keeps its own bar as "[AMOUNT|2]".
        const int bar = line.indexOf(u'|');
        const QString head = bar < 0 ? line : line.left(bar).trimmed();
        const QString tail = bar < 0 ? QString() : line.mid(bar + 1).trimmed();
        const QStringList w = head.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QString key = w.value(0).toLower();
        if (key == u"report") {
            def.name = w.value(1);
        } else if (key == u"title") {
            // Taken from the whole line after the five letters of the keyword, not from the words,
            // so inner spaces and bars survive: "title Ventas | Norte" gives "Ventas | Norte".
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
            // band CLASE ALTO, or band groupheader|groupfooter ALTO NOMBRE [CAMPO...]
            double h = 0;
            if (w.size() < 3 || !bandNames().contains(w[1].toLower()) || !number(w[2], h))
                return fail(n + 1, QStringLiteral("band CLASE ALTO"));
            const BandKind kind = bandNames().value(w[1].toLower());
            if (w.size() > 3) {
                if (kind != BandKind::GroupHeader && kind != BandKind::GroupFooter)
                    return fail(n + 1, QStringLiteral("sólo groupheader y groupfooter llevan NOMBRE CAMPO..."));
                if (!isName(w[3]))
                    return fail(n + 1, QStringLiteral("nombre de banda no válido \"%1\"").arg(w[3]));
                // Names are unique across both group kinds and without regard to case, so a header
                // and a footer of the same group need two different names. That lets a name given
                // to setBandKey() pick out a single band.
                if (def.band(w[3]))
                    return fail(n + 1, QStringLiteral("la banda \"%1\" ya existe").arg(w[3]));
                for (const QString &field : w.mid(4))
                    if (!isName(field))
                        return fail(n + 1, QStringLiteral("campo no válido \"%1\"").arg(field));
            }
            band = &def.addBand(kind, h);
            if (w.size() > 3) {
                band->name = w[3];
                band->key = w.mid(4);
            }
        } else if (key == u"text") {
            // text X Y ANCHO ALINEACION FUENTE TAMAÑO ESTILO [wrap] [name=NOMBRE] | contenido
            if (!band)
                return fail(n + 1, QStringLiteral("text fuera de una banda"));
            TextItem t;
            // The style word is compulsory even for a plain face, since eight words must stand
            // before the bar. The bar itself is compulsory too, though the content after it may be
            // empty.
            if (w.size() < 8 || bar < 0 || !number(w[1], t.x) || !number(w[2], t.y) || !number(w[3], t.width) ||
                !number(w[6], t.font.pointSize))
                return fail(n + 1, QStringLiteral("text X Y ANCHO ALINEACION FUENTE TAMAÑO ESTILO [wrap] [name=NOMBRE] | contenido"));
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
            // Searched for inside the word, so a single word such as "bolditalic" turns on both,
            // and a word containing neither gives the plain face.
            t.font.bold = style.contains(QStringLiteral("bold"));
            t.font.italic = style.contains(QStringLiteral("italic"));
            for (const QString &option : w.mid(8)) {
                // Options come in any order but once each: a second "wrap" or a second "name="
                // fails its test and ends in the error below.
                if (option.toLower() == u"wrap" && !t.wrap) {
                    t.wrap = true;
                } else if (option.startsWith(QStringLiteral("name="), Qt::CaseInsensitive) && t.name.isEmpty()) {
                    t.name = option.mid(5);
                    if (!isName(t.name))
                        return fail(n + 1, QStringLiteral("nombre de texto no válido \"%1\"").arg(t.name));
                } else {
                    return fail(n + 1, QStringLiteral("no se reconoce \"%1\" en el texto (wrap, name=NOMBRE)").arg(option));
                }
            }
            t.text = line.mid(line.indexOf(u'|') + 1).trimmed();
            band->texts.append(t);
        } else if (key == u"image") {
            // image X Y ANCHO ALTO CAMPO
            if (!band)
                return fail(n + 1, QStringLiteral("image fuera de una banda"));
            ImageItem im;
            if (w.size() != 6 || !number(w[1], im.x) || !number(w[2], im.y) || !number(w[3], im.width) ||
                !number(w[4], im.height) || !isName(w[5]))
                return fail(n + 1, QStringLiteral("image X Y ANCHO ALTO CAMPO"));
            im.field = w[5];
            band->images.append(im);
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
    // An unopened file and a bad line both give nullopt, with different messages; for a bad line
    // the file name is put before the line number that parse() reports.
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
    // With no parts left the folder itself is the match, which ends the recursion; it also means
    // that an empty relative path finds `folder`.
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
    // Each spelling is followed to its end, so a folder that lacks the rest of the path adds
    // nothing and a sibling spelled differently can still supply it.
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
    // An empty list gives an empty string, which callers read as not found.
    return found.value(0);
}

QString findDefinition(const QString &folder, const QString &baseName)
{
    const QString path = findPath(folder, baseName + u'.' + definitionSuffix());
    // A folder that happens to bear the definition's name is turned down here, as is the empty
    // path of a failed search.
    return QFileInfo(path).isFile() ? path : QString();
}

// Tries the environment variable, then the share folder next to the program, then the folder
// beside the schemas. The variable is returned without looking at the disk; locateDefinition()
// skips a root that is not a folder.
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

// The installation's folder is searched before the shipped one, so a definition placed there takes
// the place of the shipped one of the same name. Within a root every spelling of the relative
// folder is tried until one holds the file.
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
    // Nothing stands for a name that is neither a known word, a parameter nor a column; it prints
    // as empty.
    enum Kind { Literal, Parameter, Column, Page, TotalPages, Today, Count, Sum, Nothing };
    struct Piece {
        Kind kind = Literal;
        QString text;      // a literal
        int column = -1;   // Column, Sum
        QVariant value;    // Parameter
        // -1 means that no decimals were asked for and the value is printed by plainText().
        int decimals = -1;
    };
    QList<Piece> pieces;
    bool aggregates = false;   // it counts or sums rows
    // It prints one figure and nothing else: a count, a sum, or a field with decimals ("|N").
    bool figure = false;
};

Report::Report(Definition definition) : def_(std::move(definition)) {}
Report::Report(Report &&) noexcept = default;
Report &Report::operator=(Report &&) noexcept = default;
Report::~Report() = default;

// Names are kept in upper case so that lookups ignore case. Compiled texts hold copies of the
// parameter values, and a name may turn from a column into a parameter, so they are all dropped
// here. References returned by compiled() end with them.
void Report::setParameter(const QString &name, const QVariant &value)
{
    params_.insert(name.toUpper(), value);
    compiled_.clear();
}

QVariant Report::parameter(const QString &name) const
{
    return params_.value(name.toUpper());
}

bool Report::hasBand(const QString &name) const
{
    return def_.band(name) != nullptr;
}

// Replaces the grouping fields of a named band, leaving out blank ones. An empty key switches the
// band off, because Layout::resolveGroups() treats a named band without a key as inactive. The key
// is read when the first rows are scanned; a later change does not regroup them.
bool Report::setBandKey(const QString &bandName, const QStringList &fields)
{
    QStringList key;
    for (const QString &f : fields)
        if (!f.trimmed().isEmpty())
            key << f.trimmed();
    bool found = false;
    for (Band &b : def_.bands) {
        if (!bandName.isEmpty() && b.name.compare(bandName, Qt::CaseInsensitive) == 0) {
            b.key = key;
            found = true;
        }
    }
    return found;
}

bool Report::clearBandKey(const QString &bandName)
{
    return setBandKey(bandName, {});
}

bool Report::hasText(const QString &name) const
{
    if (name.isEmpty())
        return false;
    for (const Band &b : def_.bands)
        for (const TextItem &t : b.texts)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// Changes every text of that name, in whichever band, as names of texts are not checked for
// repeats. Compiled texts need no clearing: they are looked up by content, so the new content
// simply gets an entry of its own.
bool Report::setText(const QString &name, const QString &content)
{
    if (name.isEmpty())
        return false;
    bool found = false;
    for (Band &b : def_.bands) {
        for (TextItem &t : b.texts) {
            if (t.name.compare(name, Qt::CaseInsensitive) == 0) {
                t.text = content;
                found = true;
            }
        }
    }
    return found;
}

// Forgets rows, held rows and columns, but keeps the definition and the parameters. Compiled texts
// go too, since they hold column indexes that mean nothing under other columns.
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

// Keeps the rows as plain lists, without a row store; value() tells the two forms apart by whether
// `store_` is set.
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
    // The first row's columns serve for all the rows, so the rows are expected to share them. With
    // no rows at all the report is left without columns.
    setColumns(rows.first().columns());
    for (const db::Row &r : rows)
        addRow(r.values());
}

// Starts an empty set of rows kept packed in a store, whose field types follow the order of the
// columns. Rows are then given to addRow() or holdRow().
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

// Without field types there is no store, so the rows that follow are kept as plain lists.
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
        // `packed_` gets an entry for every row, null when the store did not take it, so that its
        // index remains the row number. The values of such a row go to `loose_` under that same
        // number.
        packed_.push_back(row);
        if (!row)
            loose_.insert(rowCount_, values);
    }
    ++rowCount_;
}

// Keeps a row aside without counting it as a row of the report. The handle is its place among the
// held rows; its row number is settled only by releaseRow(), so rows can be released in another
// order than they were held.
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
    // A packed row is released by passing on its pointer, without copying its values. A loose one
    // moves from its handle to its row number: handle 5 released when there are 2 rows becomes row
    // 2.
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
    // Row -1 is what bands without a row pass, and column -1 what an unknown name gives; both
    // yield an invalid value that prints as empty. A column past the end of a plain or loose row
    // does the same.
    if (row < 0 || row >= rowCount_ || column < 0)
        return {};
    if (!store_)
        return plain_[row].value(column);
    if (const unsigned char *packed = packed_[size_t(row)])
        return store_->value(packed, column);
    return loose_.value(row).value(column);
}

// Ignores case, and the first of several columns with the same name wins.
int Report::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString Report::formatNumber(const QVariant &value, int decimals)
{
    // A null prints as nothing, not as zero.
    if (value.isNull() || !value.isValid())
        return {};
    return db::formatNumber(db::toDecimalOrZero(value), decimals, db::localeStyle());
}

// Cuts a text into pieces, once for each different content. The entries are held by shared
// pointers, so a returned reference survives later additions to the cache, but not the clearing
// done by setParameter() and clearRows().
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
        // "[[" stands for one bracket as text: "[[x]" prints "[x]", as a closing bracket outside a
        // field is plain text.
        if (i + 1 < text.size() && text[i + 1] == u'[') {
            literal += u'[';
            ++i;
            continue;
        }
        const int end = text.indexOf(u']', i);
        // An opening bracket that is never closed makes the rest of the text literal.
        if (end < 0) {
            literal += text.mid(i);
            break;
        }
        flush();
        QString spec = text.mid(i + 1, end - i - 1);
        Compiled::Piece piece;
        // "[AMOUNT|2]" gives the name AMOUNT and 2 decimals. When what follows the bar is not a
        // whole number, the bar part is dropped and the value prints without number format.
        const int bar = spec.lastIndexOf(u'|');
        if (bar >= 0) {
            bool ok = false;
            piece.decimals = spec.mid(bar + 1).trimmed().toInt(&ok);
            if (!ok)
                piece.decimals = -1;
            spec = spec.left(bar);
        }
        // The order of the tests below decides between equal names: the fixed words come first,
        // then parameters, then columns. A parameter called like a column therefore hides it.
        const QString name = spec.trimmed();
        const QString upper = name.toUpper();
        if (upper == u"PAGE") {
            piece.kind = Compiled::Page;
        } else if (upper == u"TOTALPAGES") {
            piece.kind = Compiled::TotalPages;
        } else if (upper == u"TODAY") {
            piece.kind = Compiled::Today;
        } else if (upper == u"COUNT") {
            piece.kind = Compiled::Count;
            c->aggregates = true;
        } else if (upper.startsWith(QStringLiteral("SUM:"))) {
            piece.kind = Compiled::Sum;
            // An unknown column leaves -1 here, and the sum then prints as zero, whereas an
            // unknown plain field prints as nothing.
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
        // Moves on to the closing bracket; the loop's own step then goes past it.
        i = end;
    }
    flush();
    // Blank literals do not count against a figure: " [SUM:AMOUNT|2] " is one, while "Total
    // [SUM:AMOUNT|2]" and "[PAGE]" are not. Flow::paint() shrinks figures and cuts other texts, so
    // this decides how an overlong text is drawn.
    int figures = 0;
    bool other = false;
    for (const Compiled::Piece &p : c->pieces) {
        if (p.kind == Compiled::Literal)
            other = other || !p.text.trimmed().isEmpty();
        else if (p.kind == Compiled::Count || p.kind == Compiled::Sum ||
                 ((p.kind == Compiled::Column || p.kind == Compiled::Parameter) && p.decimals >= 0))
            ++figures;
        else
            other = true;
    }
    c->figure = figures == 1 && !other;
    return **compiled_.insert(text, c);
}

// Fields are read from `row`, while counts and sums run over the rows from `first` up to but not
// including `last`: 4 and 9 count five rows, 4 to 8.
QString Report::evaluate(const Compiled &text, int row, int first, int last, int page, int pages) const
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
        case Compiled::TotalPages:
            // Falls back on the current page when no total is given, so the printed total is not
            // zero.
            v = pages > 0 ? pages : page;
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
        // Empty text stays empty even when decimals are asked for; without that test a blank value
        // could come out formatted as a number.
        out += p.decimals >= 0 && (isNumeric(v) || !plainText(v).isEmpty()) ? formatNumber(v, p.decimals) : plainText(v);
    }
    return out;
}

QString Report::expand(const QString &text, int row, int first, int last, int page, int pages) const
{
    return evaluate(compiled(text), row, first, last, page, pages);
}

QStringList Report::wrapText(const print::Font &font, const QString &text, double width)
{
    QStringList result;
    for (const QString &paragraph : text.split(u'\n')) {
        // A paragraph that fits is kept as it stands, spaces included. One that has to be broken
        // loses its repeated spaces, since it is rebuilt word by word.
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
            // The line so far is written before the word that did not fit: if "aa bb" fits and "aa
            // bb cc" does not, the result is "aa bb" and then "cc".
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
        // Each paragraph yields at least one line, so a too wide one made only of spaces still
        // takes up a blank line. After a cut word that ends the paragraph, `any` prevents an extra
        // blank line.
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
    // PageFull and NeedRows both leave the position at the band that was not placed, so the next
    // page or the next call starts with that band and nothing is lost or repeated.
    enum class Outcome { PageFull, NeedRows, Finished };

    Flow(const Layout &layout, print::Canvas *canvas, int page)
        : l(layout), r(*layout.r_), def(r.definition()), c(canvas), page(page), texts_(size_t(def.bands.size()))
    {
        // The footer's declared height is set aside on every page, so the body stops above the
        // place where endPage() draws it.
        const Band *pf = def.band(BandKind::PageFooter);
        bottom_ = def.pageSize.height - def.marginBottom - (pf ? pf->height : 0);
    }

    // Draws the page's header, the title on the first page and the column titles; answers where the
    // body starts.
    double startPage()
    {
        // Row -1 leaves the column fields of these bands empty; only the title reads a row, the
        // first one if there is any. Their counts and sums take in all the rows read so far.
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
        // Nothing to do when measuring: the footer's room was already taken off in the
        // constructor, so it does not move the body.
        if (const Band *pf = def.band(BandKind::PageFooter))
            if (c)
                paint(*pf, -1, 0, r.rowCount(), def.pageSize.height - def.marginBottom - pf->height);
    }

    // Goes on from `pos` until a band does not fit on the page, the rows read so far run out, or the
    // report ends (at `stop` when the layout was stopped there).
    Outcome body(Position &pos, double &y, double firstY, int rows, bool last, const std::optional<Position> &stop)
    {
        // For each row the step runs through the footers of the groups ending before it, the
        // headers it opens, then its detail. With one footer and one header these are steps 0, 1
        // and 2, and step 3 becomes step 0 of the next row. After the last row, step 0 is the
        // footer, step 1 the summary, and step 2 finishes the report.
        const Band *detail = def.band(BandKind::Detail);
        const Band *summary = def.band(BandKind::Summary);
        const int footers = int(l.footers_.size());
        const int headers = int(l.headers_.size());
        for (;;) {
            // Tested before a band is chosen, so the band at which a stopped layout stood is not
            // drawn.
            if (stop && pos == *stop)
                return Outcome::Finished;
            const Band *band = nullptr;
            int row = -1, first = 0, end = 0;
            double keepWith = 0;
            if (pos.row < rows) {
                if (pos.step < footers) {
                    // The footers of the groups the previous row ends.
                    const Group &g = l.footers_[size_t(pos.step)];
                    // Every active group starts at row 0, but no group ends before it, hence the
                    // test on the row. The footer reads its fields from the last row of the ended
                    // group, and its counts run from that group's start up to the current row.
                    if (pos.row > 0 && g.active && startsAt(g, pos.row)) {
                        band = &def.bands[g.band];
                        row = pos.row - 1;
                        first = runStart(g, row);
                        end = pos.row;
                    }
                } else if (pos.step < footers + headers) {
                    // The headers of the groups the row starts, kept on the page with the inner
                    // headers and the row itself.
                    const int k = pos.step - footers;
                    const Group &g = l.headers_[size_t(k)];
                    if (g.active && startsAt(g, pos.row)) {
                        band = &def.bands[g.band];
                        row = pos.row;
                        // When the header prints a count or a sum, its group must be complete
                        // first. Returning here, before anything is placed, lets the next call
                        // take up the same header again.
                        if (!run(*band, g, row, rows, last, first, end))
                            return Outcome::NeedRows;
                        for (int inner = k + 1; inner < headers; ++inner) {
                            const Group &h = l.headers_[size_t(inner)];
                            if (!h.active || !startsAt(h, row))
                                continue;
                            int f = 0, e = 0;
                            if (!run(def.bands[h.band], h, row, rows, last, f, e))
                                return Outcome::NeedRows;
                            // With a header of 0.5, an inner header of 0.3 and a detail of 0.2,
                            // the outer header is placed only if 1.0 is left; otherwise all three
                            // go to the next page. Inner headers that do not start on this row are
                            // not counted.
                            keepWith += height(def.bands[h.band], row, f, e);
                        }
                        if (detail) {
                            int f = 0, e = 0;
                            if (!run(*detail, l.rows_, row, rows, last, f, e))
                                return Outcome::NeedRows;
                            keepWith += height(*detail, row, f, e);
                        }
                    }
                } else if (detail) {
                    row = pos.row;
                    if (!run(*detail, l.rows_, row, rows, last, first, end))
                        return Outcome::NeedRows;
                    band = detail;
                }
            } else if (!last) {
                // The rows read so far are used up but more may come, so neither the last footers
                // nor the summary can be placed yet.
                return Outcome::NeedRows;
            } else if (pos.step < footers) {
                // After the last row every group ends.
                const Group &g = l.footers_[size_t(pos.step)];
                if (rows > 0 && g.active) {
                    band = &def.bands[g.band];
                    row = rows - 1;
                    first = runStart(g, row);
                    end = rows;
                }
            } else if (pos.step == footers) {
                if (summary) {
                    band = summary;
                    // Without rows this is -1 and the range is empty: the summary still prints,
                    // with empty fields and a count of 0.
                    row = rows - 1;
                    first = 0;
                    end = rows;
                }
            } else {
                return Outcome::Finished;
            }
            if (band) {
                const double h = height(*band, row, first, end);
                // A band that is first on its page is placed even when it is too tall; otherwise
                // it would fill page after page without ever moving on. The small margin keeps
                // rounding in the added heights from pushing out a band that fits exactly.
                if (y + h + keepWith > bottom() + 1e-9 && y > firstY + 1e-9)
                    return Outcome::PageFull;
                if (c)
                    paint(*band, row, first, end, y);
                y += h;
            }
            // The step is advanced inside the condition, once for each band position passed,
            // whether or not a band was placed there.
            if (pos.row < rows && ++pos.step > footers + headers) {
                pos.step = 0;
                ++pos.row;
            } else if (pos.row >= rows) {
                ++pos.step;
            }
        }
    }

private:
    // The rows [first, end) of the run of `group` that holds `row`, for a band that counts or sums
    // over them; false while that run may still grow and the band needs it.
    bool run(const Band &band, const Group &group, int row, int rows, bool last, int &first, int &end) const
    {
        // While a group is still open, runEnd() gives -1. A band without counts or sums need not
        // wait for its end, as the range does not affect its text; `row + 1` only fills the place.
        // Once the last row is known, the group ends with the rows.
        first = runStart(group, row);
        end = l.runEnd(group, row);
        if (end < 0) {
            if (usesAggregates(band) && !last)
                return false;
            end = last ? rows : row + 1;
        }
        return true;
    }

    bool usesAggregates(const Band &band) const
    {
        return texts(band).aggregates;
    }

    // A band's texts compiled, in the order of its texts; looked up once per band in a run (a run
    // measures every row, and finding a compiled text hashes the whole text).
    struct BandTexts {
        bool ready = false;
        bool aggregates = false;
        std::vector<const Report::Compiled *> compiled;
    };
    const BandTexts &texts(const Band &band) const
    {
        // The index comes from the band's address, so `band` must be the one inside the definition
        // and not a copy. The pointers stored here lead into the report's cache, which must not be
        // cleared while this Flow is in use.
        BandTexts &b = texts_[size_t(&band - def.bands.constData())];
        if (!b.ready) {
            for (const TextItem &t : band.texts) {
                const Report::Compiled &compiled = r.compiled(t.text);
                b.compiled.push_back(&compiled);
                b.aggregates = b.aggregates || compiled.aggregates;
            }
            b.ready = true;
        }
        return b;
    }

    // The report's pages: all of them once the layout is complete, else those laid out so far (the
    // page being laid out included).
    int totalPages() const { return l.complete() ? l.pageCount() : std::max(page, l.pageCount()); }

    double bottom() const { return bottom_; }

    // A band is at least as high as declared, and only wrapped texts make it grow. Declared at 0.5
    // with a text at 0.1 that takes three lines of 0.2, it becomes 0.1 + 0.6 = 0.7.
    double height(const Band &band, int row, int first, int last) const
    {
        double h = band.height;
        const BandTexts *compiled = nullptr;
        for (int i = 0; i < band.texts.size(); ++i) {
            const TextItem &t = band.texts[i];
            if (!t.wrap)
                continue;
            if (!compiled)
                compiled = &texts(band);
            const QString text = r.evaluate(*compiled->compiled[size_t(i)], row, first, last, page, totalPages());
            // Most texts fit on their one line: no need to break them to know it.
            const int lines = !text.contains(u'\n') && print::textWidth(t.font, text) <= t.width
                                  ? 1
                                  : int(Report::wrapText(t.font, text, t.width).size());
            h = std::max(h, t.y + lines * print::lineHeight(t.font));
        }
        return h;
    }

    // A page band: drawn where it stands, whatever room is left.
    void place(const Band &band, int row, int first, int last, double &y)
    {
        if (c)
            paint(band, row, first, last, y);
        y += height(band, row, first, last);
    }

    // Lines go first, then images, then texts, so texts lie on top. Callers check that there is a
    // canvas.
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
        for (const ImageItem &im : band.images)
            paintImage(im, row, left, top);
        const BandTexts &compiledTexts = texts(band);
        for (int i = 0; i < band.texts.size(); ++i) {
            const TextItem &t = band.texts[i];
            c->setFont(t.font);
            const Report::Compiled &compiled = *compiledTexts.compiled[size_t(i)];
            const QString text = r.evaluate(compiled, row, first, last, page, totalPages());
            // A box without width sets no limit, so the figure is then drawn in its own size like
            // any other text.
            if (compiled.figure && !t.wrap && t.width > 0) {
                paintFigure(t, text, left, top);
                continue;
            }
            QStringList lines = t.wrap ? Report::wrapText(t.font, text, t.width) : QStringList{text};
            // The point handed to the canvas depends on the alignment. For a box at 1 with width
            // 2, counted from the left margin, it is 1 for left, 3 for right and 2 for centre.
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

    // A figure is never cut: one wider than its box is drawn in a smaller size that fits, in
    // tenths of a point, where the box puts it.
    void paintFigure(const TextItem &t, const QString &text, double left, double top)
    {
        if (text.isEmpty())
            return;
        print::Font font = t.font;
        const double width = print::textWidth(font, text);
        if (width > t.width + 0.001) {
            // Width grows roughly with size, so this first guess comes close: 10 points, 1.3 wide
            // in a box of 1, gives 7.69 and is rounded down to 7.6. Widths do not scale exactly,
            // so the loop takes off further tenths until the text fits, with 0.1 as the smallest
            // size.
            font.pointSize = std::floor(font.pointSize * t.width / width * 10) / 10;
            while (font.pointSize > 0.1 && print::textWidth(font, text) > t.width)
                font.pointSize -= 0.1;
            font.pointSize = std::max(0.1, font.pointSize);
            c->setFont(font);
        }
        double x = left + t.x;
        if (t.align == print::Align::Right)
            x += t.width;
        else if (t.align == print::Align::Center)
            x += t.width / 2;
        // The smaller figure keeps the line's baseline.
        const double y = top + t.y + print::ascent(t.font) - print::ascent(font);
        // The shift is the difference between the two ascents: with 0.15 for the box's font and
        // 0.11 for the smaller one, the text is placed 0.04 lower.
        c->drawText(x, y, text, t.align);
        c->setFont(t.font);
    }

    // The picture of a column of the row, fitted into its box with its proportions and centred.
    void paintImage(const ImageItem &im, int row, double left, double top)
    {
        // Bands drawn without a row, such as page headers and footers, show no picture.
        if (row < 0 || im.width <= 0 || im.height <= 0)
            return;
        const QVariant v = r.value(row, r.columnIndex(im.field));
        // An unknown column also ends here, since value() gives a null for it. Only raw bytes are
        // taken as a picture, and bytes that QImage cannot read leave the box empty.
        if (v.isNull() || v.userType() != QMetaType::QByteArray)
            return;
        const QByteArray bytes = v.toByteArray();
        if (bytes.isEmpty())
            return;
        const QImage picture = QImage::fromData(bytes);
        if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
            return;
        // The tighter side sets the scale, which may also enlarge. A 400 by 100 picture in a box
        // of 2 by 1 takes 0.005, becomes 2 by 0.5 and starts 0.25 below the top of the box.
        const double scale = std::min(im.width / picture.width(), im.height / picture.height());
        const double w = picture.width() * scale, h = picture.height() * scale;
        c->drawImage(left + im.x + (im.width - w) / 2, top + im.y + (im.height - h) / 2, w, h, picture);
    }

    const Layout &l;
    const Report &r;
    const Definition &def;
    print::Canvas *c;
    int page;
    mutable std::vector<BandTexts> texts_;   // by the band's place in the definition
    double bottom_ = 0;
};

// Keeps only a pointer, so the report has to outlive the layout.
Layout::Layout(const Report &report) : r_(&report)
{
    resolveGroups();
}

// Shares ownership of the report, so the pointer set by the other constructor stays good for as
// long as this layout holds it.
Layout::Layout(std::shared_ptr<Report> report) : Layout(*report)
{
    owned_ = std::move(report);
}

Layout::~Layout() = default;

// Gives the report without const, so rows can still be added between calls to advance(). Rows
// already scanned are not compared again and should stay as they are.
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

// Until the layout is complete, `page_` is the page still being filled and does not count: while
// page 3 is in work the answer is 2.
int Layout::pageCount() const
{
    return complete_ ? page_ : page_ - 1;
}

// Turns the field names of the group bands into column indexes, leaving out names the report does
// not have. Unnamed bands follow the definition's group fields; named ones follow their own key
// and are inactive without one. An active band with no column found has one group for all the
// rows, unless a neighbouring group breaks it.
void Layout::resolveGroups()
{
    const Definition &def = r_->definition();
    const auto columns = [&](const QStringList &fields) {
        std::vector<int> out;
        for (const QString &f : fields)
            if (const int i = r_->columnIndex(f); i >= 0)
                out.push_back(i);
        return out;
    };
    headers_.clear();
    footers_.clear();
    for (int i = 0; i < def.bands.size(); ++i) {
        const Band &b = def.bands[i];
        if (b.kind != BandKind::GroupHeader && b.kind != BandKind::GroupFooter)
            continue;
        Group g;
        g.band = i;
        g.active = b.name.isEmpty() || !b.key.isEmpty();
        g.columns = columns(b.name.isEmpty() ? def.groupFields : b.key);
        (b.kind == BandKind::GroupHeader ? headers_ : footers_).push_back(std::move(g));
    }
    // The detail's own group, which belongs to no group band: counts and sums in a detail run over
    // the rows that share the definition's group fields.
    rows_ = Group{-1, true, columns(def.groupFields), {}};
}

// Compares a row with the one before it, so it must not be called for row 0; callers settle that
// row first. Only neighbours are compared, so rows must come sorted by their keys: A, A, B, A
// makes three groups, starting at rows 0, 2 and 3.
bool Layout::changes(const Group &group, int row, std::vector<signed char> &compared) const
{
    for (const int column : group.columns) {
        // Groups often share their columns (the detail's, a header's and its footer's): each column
        // is compared once a row.
        signed char &c = compared[size_t(column)];
        if (c < 0)
            c = r_->value(row, column) != r_->value(row - 1, column) ? 1 : 0;
        if (c)
            return true;
    }
    return false;
}

void Layout::scanGroups()
{
    // The columns may have come after the layout was made (rows read from a cursor), and the keys
    // may have been set meanwhile: they are read when the first rows are.
    if (scanned_ == 0)
        resolveGroups();
    // Only rows added since the last call are looked at, and each start is appended in rising
    // order, which the binary searches in startsAt(), runStart() and runEnd() rely on.
    const int n = r_->rowCount();
    std::vector<signed char> compared(size_t(r_->columns().size()), -1);   // unknown, same, changed
    for (int row = scanned_; row < n; ++row) {
        std::fill(compared.begin(), compared.end(), -1);
        if (row == 0 || changes(rows_, row, compared))
            rows_.starts.push_back(row);
        // A header breaks when its key changes or a header before it breaks; a footer when its key
        // changes or a footer after it breaks (the inner footers are written first).
        bool outer = row == 0;
        // With headers for region and city, going from (North, Centro) to (South, Centro) starts a
        // new city group too, though the city is the same, because the region before it broke.
        for (Group &g : headers_) {
            if (g.active && (outer || changes(g, row, compared))) {
                g.starts.push_back(row);
                outer = true;
            }
        }
        outer = row == 0;
        for (auto g = footers_.rbegin(); g != footers_.rend(); ++g) {
            if (g->active && (outer || changes(*g, row, compared))) {
                g->starts.push_back(row);
                outer = true;
            }
        }
    }
    scanned_ = n;
}

bool Layout::startsAt(const Group &group, int row)
{
    return std::binary_search(group.starts.begin(), group.starts.end(), row);
}

// With starts at 0, 4 and 9, row 6 belongs to the run that began at 4. Before any start is known
// the answer is 0.
int Layout::runStart(const Group &group, int row)
{
    auto it = std::upper_bound(group.starts.begin(), group.starts.end(), row);
    return it == group.starts.begin() ? 0 : *(it - 1);
}

// With starts at 0, 4 and 9, the run of row 6 ends at 9. The run of row 10 is still open and gives
// -1, until the last rows are in and it ends with them.
int Layout::runEnd(const Group &group, int row) const
{
    auto it = std::upper_bound(group.starts.begin(), group.starts.end(), row);
    if (it != group.starts.end())
        return *it;
    return final_ ? scanned_ : -1;
}

// Lays out as far as the rows allow and may be called again as more arrive, with `last` true once
// there will be no more. The position and height reached are kept between calls, so an unfinished
// page goes on where it stood. Once complete, further calls do nothing.
void Layout::advance(bool last)
{
    if (complete_)
        return;
    scanGroups();
    final_ = last;
    for (;;) {
        // A new Flow for each page, because it holds the page number, and for each call, because
        // the compiled texts it points to may have been dropped since the last one.
        Flow flow(*this, nullptr, page_);
        if (!pageOpen_) {
            // Only the first page is entered here; the later ones are entered when the page before
            // them fills up. Entry n - 1 is thus where page n begins.
            if (pageStarts_.isEmpty())
                pageStarts_.append(position_);
            y_ = firstY_ = flow.startPage();
            pageOpen_ = true;
        }
        switch (flow.body(position_, y_, firstY_, scanned_, final_, std::nullopt)) {
        case Flow::Outcome::PageFull:
            // The position is that of the band that did not fit, which makes it the first band of
            // the next page.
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

// Ends the report where the layout stands, without the remaining rows, footers or summary. The
// page in work now counts as the last one, and `position_` tells drawPage() where to end it.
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
    // A page still being filled is past pageCount(), so it cannot be drawn until it is full or the
    // layout ends.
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
    // The outcome is not needed: the walk ends at the same full page, end of report or stop that
    // the layout met. The position is a copy, so drawing leaves the layout as it was and pages can
    // be drawn in any order.
    flow.body(pos, y, firstY, scanned_, final_, stop);
    flow.endPage();
}

// --- whole reports ---------------------------------------------------------------------------------

void Report::render(print::Canvas &canvas) const
{
    // The rows are all in the report by now, so a single call lays out every page before the first
    // is drawn, and page totals are known from the start.
    Layout layout(*this);
    layout.advance(true);
    print::replay(layout, canvas);
}

ui::ExportTable Report::exportTable() const
{
    ui::ExportTable table;
    QList<int> indexes;
    // Without column lines in the definition, all the report's columns are exported under their
    // own names; with them, only those listed, in that order.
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
        // A listed field the report lacks gives empty cells instead of being left out, which keeps
        // the values under their titles.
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
