#include "platform/db/clientdataset.h"

#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/db/retry.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace db {

namespace {

std::function<void()> g_fetchStarted;
std::function<void()> g_fetchEnded;
DisplayNameLookup g_displayNameLookup;
ErrorHandler g_errorHandler;

const QString kEmptyDataSet = QStringLiteral("Cannot perform this operation on an empty dataset");
const QString kReadOnly = QStringLiteral("Cannot modify a read-only dataset");
const QString kNotFound = QStringLiteral("Record not found or changed by another user");

// Names set in code ("bodega") are plain identifiers the engine keeps in upper case; a name that
// is not plain is taken as it is written. Either way it goes into the statement quoted.
QString normalizeIdent(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return plain.match(name).hasMatch() ? name.toUpper() : name;
}

QString quoteIdent(const QString &name)
{
    QString s = name;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

bool isNumeric(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::BigInt || t == FieldType::Decimal || t == FieldType::Double;
}

bool isNullValue(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Text of a value as the grids show it and take it back.
QString displayText(const QVariant &v)
{
    if (isNullValue(v))
        return {};
    return variantToText(v);
}

// The characters of a text as its column counts them: trailing blanks left out, a character outside
// the basic plane once.
int significantChars(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    int chars = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (!s[i].isLowSurrogate())
            ++chars;
    return chars;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    bool an = isNullValue(a), bn = isNullValue(b);
    if (an || bn)
        return an == bn;
    return a == b;
}

bool sameValues(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameValue(a[i], b[i]))
            return false;
    return true;
}

}  // namespace

QVariant DataSetError::value(const QString &field) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return values.value(i);
    return {};
}

// A row held as QVariants: one typed in, one changed, deleted or written since it was fetched, and
// one whose values the row store does not pack. `original` holds the values as fetched from the
// first change on (empty while the row is unchanged and for inserted rows). `order` keeps the rows
// of a set sorted the way they arrived or were typed in, so a deleted row goes back to its place
// when the changes are dropped.
struct ClientDataSet::Record {
    QVariantList values;
    QVariantList original;
    double order = 0;
    RowSet *owner = nullptr;
    DataSetError::Change change = DataSetError::None;

    const QVariantList &originals() const { return original.isEmpty() ? values : original; }
};

// A row of a set: the packed values it was fetched with (in the set's RowStore) while it stays as
// fetched; a Record from its first change on, and for the rows that never were packed. The packed
// values of a row taken into a Record stay unused in the store until the set is read again. One
// word: the address of the packed row (always even), or of the Record with the lowest bit set.
class ClientDataSet::RowEntry {
public:
    RowEntry() = default;
    static RowEntry packed(const unsigned char *row)
    {
        RowEntry e;
        e.bits_ = reinterpret_cast<quintptr>(row);
        return e;
    }
    static RowEntry of(Record *rec)
    {
        RowEntry e;
        e.bits_ = reinterpret_cast<quintptr>(rec) | 1;
        return e;
    }
    bool isNull() const { return bits_ == 0; }
    Record *rec() const { return bits_ & 1 ? reinterpret_cast<Record *>(bits_ & ~quintptr(1)) : nullptr; }
    const unsigned char *packed() const { return bits_ & 1 ? nullptr : reinterpret_cast<const unsigned char *>(bits_); }

private:
    quintptr bits_ = 0;
};

// The rows of a set in their order. It owns the Records its entries point at. The entries are one
// word each and grow with realloc, which for a large list moves pages instead of copying them.
class ClientDataSet::RowList {
public:
    RowList() = default;
    RowList(const RowList &) = delete;
    RowList &operator=(const RowList &) = delete;
    RowList(RowList &&other) noexcept { swap(other); }
    RowList &operator=(RowList &&other) noexcept
    {
        RowList gone(std::move(*this));
        swap(other);
        return *this;
    }
    ~RowList()
    {
        clear();
        std::free(data_);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    RowEntry operator[](std::size_t i) const { return data_[i]; }
    RowEntry front() const { return data_[0]; }
    RowEntry back() const { return data_[size_ - 1]; }

    void append(RowEntry e)
    {
        reserve(size_ + 1);
        data_[size_++] = e;
    }
    void append(std::unique_ptr<Record> rec) { append(RowEntry::of(rec.release())); }
    // Every entry of `other`, which is left empty.
    void appendAll(RowList &other)
    {
        reserve(size_ + other.size_);
        std::memcpy(static_cast<void *>(data_ + size_), other.data_, other.size_ * sizeof(RowEntry));
        size_ += other.size_;
        other.size_ = 0;
    }
    void insert(std::size_t i, std::unique_ptr<Record> rec)
    {
        reserve(size_ + 1);
        std::memmove(static_cast<void *>(data_ + i + 1), data_ + i, (size_ - i) * sizeof(RowEntry));
        data_[i] = RowEntry::of(rec.release());
        ++size_;
    }
    // The entry leaves the list; its Record (null for a packed row) goes to the caller.
    std::unique_ptr<Record> take(std::size_t i)
    {
        std::unique_ptr<Record> rec(data_[i].rec());
        std::memmove(static_cast<void *>(data_ + i), data_ + i + 1, (size_ - i - 1) * sizeof(RowEntry));
        --size_;
        return rec;
    }
    // The entry stays, empty; its Record goes to the caller. For lists about to be dropped.
    std::unique_ptr<Record> release(std::size_t i)
    {
        std::unique_ptr<Record> rec(data_[i].rec());
        data_[i] = RowEntry();
        return rec;
    }
    // A packed row becomes a Record.
    void replace(std::size_t i, std::unique_ptr<Record> rec)
    {
        delete data_[i].rec();
        data_[i] = RowEntry::of(rec.release());
    }
    std::ptrdiff_t indexOf(const Record *rec) const
    {
        for (std::size_t i = 0; i < size_; ++i)
            if (data_[i].rec() == rec)
                return std::ptrdiff_t(i);
        return -1;
    }
    void clear()
    {
        for (std::size_t i = 0; i < size_; ++i)
            delete data_[i].rec();
        size_ = 0;
    }
    void reserve(std::size_t n)
    {
        if (n <= capacity_)
            return;
        std::size_t grown = std::max<std::size_t>({n, capacity_ * 2, 16});
        void *p = std::realloc(data_, grown * sizeof(RowEntry));
        if (!p)
            throw std::bad_alloc();
        data_ = static_cast<RowEntry *>(p);
        capacity_ = grown;
    }

private:
    void swap(RowList &other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    static_assert(std::is_trivially_copyable_v<RowEntry>, "entries move with realloc and memmove");
    RowEntry *data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// The rows shown together: all of them for a plain set, those of one master row for a detail.
struct ClientDataSet::RowSet {
    QString key;
    RowList rows;
    int current = 0;
};

struct ClientDataSet::ApplyItem {
    ClientDataSet *ds;
    Record *rec;
};

// What one applyUpdates call prepares once: the target of each data set and the generated
// statements, each prepared on first use and then only bound and executed again.
struct ClientDataSet::ApplyContext {
    struct Target {
        QString table;                 // quoted
        std::vector<int> writable;     // fields written by insert and update
        std::vector<int> keys;         // fields of the where clause
        std::vector<int> stored;       // fields read back from the row written (the table's columns)
        QString returning;             // " returning ..." of those fields, empty without any
        QStringList columns;           // quoted column name per field
        QString error;                 // why this set cannot be written
        DataSetError::Reason reason = DataSetError::Reason::NoUpdateTarget;
    };
    Transaction *tr = nullptr;
    QHash<const ClientDataSet *, Target> targets;
    QHash<QByteArray, std::shared_ptr<Statement>> statements;
    QHash<const Record *, QVariantList> stored;   // each row written, as the database stored it
    QByteArray key;            // reused for every row
    std::vector<int> columns;  // reused for every row
};

// ---------------------------------------------------------------------------------------------

ClientDataSet::ClientDataSet(Connection &connection, const QString &name, QObject *parent)
    : QAbstractTableModel(parent), conn_(&connection)
{
    setObjectName(name);
}

ClientDataSet::~ClientDataSet()
{
    if (master_)
        master_->details_.removeAll(this);
    for (ClientDataSet *d : std::as_const(details_))
        d->master_ = nullptr;
    try {
        endCursor();
    } catch (...) {
    }
}

void ClientDataSet::setDefaultFetchHooks(std::function<void()> started, std::function<void()> ended)
{
    g_fetchStarted = std::move(started);
    g_fetchEnded = std::move(ended);
}

void ClientDataSet::setDefaultDisplayNameLookup(DisplayNameLookup lookup) { g_displayNameLookup = std::move(lookup); }

void ClientDataSet::setDefaultErrorHandler(ErrorHandler handler) { g_errorHandler = std::move(handler); }

void ClientDataSet::setCommandText(const QString &sql)
{
    if (sql == commandText_)
        return;
    commandText_ = sql;
}

void ClientDataSet::setParam(const QString &name, const QVariant &value) { params_.insert(name.toUpper(), value); }

QVariant ClientDataSet::param(const QString &name) const { return params_.value(name.toUpper()); }

void ClientDataSet::clearParams() { params_.clear(); }

void ClientDataSet::setPacketSize(int rows) { packetSize_ = rows; }

// ---------------------------------------------------------------------------------------------
// Errors

DataSetError ClientDataSet::makeError(DataSetError::Kind kind, DataSetError::Reason reason, const QString &message,
                                      const QList<int> &codes, const QVariantList *values,
                                      DataSetError::Change change) const
{
    DataSetError e;
    e.kind = kind;
    e.reason = reason;
    e.dataSet = objectName();
    e.provider = providerName_;
    e.message = message;
    e.codes = codes;
    e.change = change;
    if (values) {
        e.fields = fieldNames();
        e.values = *values;
    }
    return e;
}

void ClientDataSet::report(const DataSetError &error) const
{
    if (errorHandler_) {
        errorHandler_(error);
        return;
    }
    if (g_errorHandler) {
        g_errorHandler(error);
        return;
    }
    if (!error.codes.isEmpty())
        throw DbError(error.message, error.codes);
    throw std::runtime_error(error.message.toStdString());
}

bool ClientDataSet::fail(DataSetError::Kind kind, DataSetError::Reason reason, const QString &message,
                         const QList<int> &codes, const QVariantList *values, DataSetError::Change change,
                         const QStringList &involved)
{
    DataSetError e = makeError(kind, reason, message, codes, values, change);
    e.involved = involved;
    report(e);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Fields

Field &ClientDataSet::addField(const QString &name, FieldType type, int size, bool required)
{
    int i = fieldIndex(name);
    if (i < 0) {
        fields_.append(Field());
        i = int(fields_.size()) - 1;
    }
    Field &f = fields_[i];
    f.name = name;
    f.type = type;
    f.size = size;
    f.scale = type == FieldType::Decimal ? Decimal::Scale : 0;
    f.required = required;
    f.origin = normalizeIdent(name);
    f.fromCursor = false;
    f.persistent = true;
    // Defined again, a field keeps its place; a new one comes after every field defined so far.
    if (f.definedOrder < 0) {
        int last = -1;
        for (const Field &other : std::as_const(fields_))
            last = std::max(last, other.definedOrder);
        f.definedOrder = last + 1;
    }
    fieldIndex_.insert(name.toUpper(), i);
    return f;
}

void ClientDataSet::clearFields()
{
    fields_.clear();
    fieldIndex_.clear();
    columns_.clear();
}

int ClientDataSet::fieldIndex(const QString &name) const { return fieldIndex_.value(name.toUpper(), -1); }

QStringList ClientDataSet::fieldNames() const
{
    QStringList names;
    names.reserve(fields_.size());
    for (const Field &f : fields_)
        names << f.name;
    return names;
}

static int requireField(const ClientDataSet &ds, const QString &name)
{
    int i = ds.fieldIndex(name);
    if (i < 0)
        throw std::out_of_range(QStringLiteral("Field '%1' not found in %2").arg(name, ds.objectName()).toStdString());
    return i;
}

void ClientDataSet::setRequired(const QString &field, bool required)
{
    Field &f = fields_[requireField(*this, field)];
    f.required = required;
    f.persistent = true;
}

void ClientDataSet::setDisplayName(const QString &field, const QString &caption)
{
    int i = requireField(*this, field);
    fields_[i].displayName = caption;
    fields_[i].persistent = true;
    // A set not open shows no columns: a view over it (a sorting proxy) has no such section to redraw.
    int col = columnOfField(field);
    if (col >= 0 && col < columnCount())
        emit headerDataChanged(Qt::Horizontal, col, col);
}

void ClientDataSet::setFieldVisible(const QString &field, bool visible)
{
    Field &f = fields_[requireField(*this, field)];
    if (f.visible == visible)
        return;
    f.visible = visible;
    f.persistent = true;
    if (columnBatches_ > 0) {
        columnsPending_ = true;
        return;
    }
    beginResetModel();
    rebuildColumns();
    endResetModel();
}

ClientDataSet::ColumnBatch::ColumnBatch(ClientDataSet *set) : set_(set)
{
    if (set_)
        ++set_->columnBatches_;
}

ClientDataSet::ColumnBatch::~ColumnBatch()
{
    if (!set_ || --set_->columnBatches_ > 0 || !set_->columnsPending_)
        return;
    set_->columnsPending_ = false;
    set_->beginResetModel();
    set_->rebuildColumns();
    set_->endResetModel();
}

void ClientDataSet::setFieldReadOnly(const QString &field, bool readOnly)
{
    Field &f = fields_[requireField(*this, field)];
    f.readOnly = readOnly;
    f.persistent = true;
}

void ClientDataSet::setUpdatable(const QString &field, bool updatable)
{
    Field &f = fields_[requireField(*this, field)];
    f.updatable = updatable;
    f.persistent = true;
}

void ClientDataSet::setReadOnly(bool readOnly) { readOnly_ = readOnly; }

// The cursor's columns make the fields; a field defined or adjusted in code keeps its settings
// (caption, required, visible, read-only, updatable) and one the cursor lacks stays an in-memory
// field after the cursor's ones.
void ClientDataSet::buildFields(const ColumnList &columns)
{
    QList<Field> previous = fields_;
    QList<Field> result;
    result.reserve(columns.size());
    QList<bool> used(previous.size(), false);
    DisplayNameLookup lookup = displayNameLookup_ ? displayNameLookup_ : g_displayNameLookup;
    for (const ColumnInfo &c : columns) {
        Field f;
        f.name = c.name;
        f.type = c.type;
        f.size = c.size;
        f.scale = c.scale;
        f.relation = c.relation;
        f.origin = c.field;
        f.fromCursor = true;
        // A not-null column of the table being written must be typed in; one of another table (a
        // join) or an expression is only shown.
        f.required = !c.nullable && !c.relation.isEmpty() &&
                     (updateTable_.isEmpty() || c.relation.compare(normalizeIdent(updateTable_), Qt::CaseInsensitive) == 0);
        for (int i = 0; i < previous.size(); ++i) {
            const Field &p = previous[i];
            if (p.persistent && !used[i] && p.name.compare(c.name, Qt::CaseInsensitive) == 0) {
                used[i] = true;
                f.required = p.required;
                f.displayName = p.displayName;
                f.visible = p.visible;
                f.readOnly = p.readOnly;
                f.updatable = p.updatable;
                f.persistent = true;
                f.definedOrder = p.definedOrder;
                break;
            }
        }
        if (f.displayName.isEmpty() && lookup)
            f.displayName = lookup(c.name);
        result.append(f);
    }
    for (int i = 0; i < previous.size(); ++i) {
        if (previous[i].persistent && !used[i]) {
            Field f = previous[i];
            f.fromCursor = false;
            result.append(f);
        }
    }
    fields_ = result;
    fieldIndex_.clear();
    for (int i = 0; i < fields_.size(); ++i)
        fieldIndex_.insert(fields_[i].name.toUpper(), i);
    rebuildColumns();
}

void ClientDataSet::rebuildColumns()
{
    columns_.clear();
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].visible)
            columns_.push_back(i);
    // The fields the code defined keep the order it defined them in: they take, in that order, the
    // places their columns hold among the visible ones (the select may name them in another order, a
    // procedure's "select *" in its own); a column the code did not define stays where the select put it.
    std::vector<size_t> places;
    std::vector<int> defined;
    for (size_t c = 0; c < columns_.size(); ++c)
        if (fields_[columns_[c]].definedOrder >= 0) {
            places.push_back(c);
            defined.push_back(columns_[c]);
        }
    std::stable_sort(defined.begin(), defined.end(),
                     [this](int a, int b) { return fields_[a].definedOrder < fields_[b].definedOrder; });
    for (size_t k = 0; k < places.size(); ++k)
        columns_[places[k]] = defined[k];
}

// ---------------------------------------------------------------------------------------------
// Fetching
//
// The cursor stays open between packets, so the transaction it reads in stays open too. That
// transaction is read-only and read committed: Firebird starts such a transaction as already
// committed, so it holds back neither the oldest active transaction nor garbage collection, and
// it takes no locks. It still ends as soon as it is not needed: when the last row has been read,
// on fetchAll(), close(), refresh() and when the set is destroyed. Nothing else ever stays open:
// writes run in their own read-write transaction, committed or rolled back before returning.

bool ClientDataSet::cursorOpen() const { return readTr_ != nullptr; }

void ClientDataSet::endCursor()
{
    if (!readTr_)
        return;
    std::unique_ptr<Transaction> tr = std::move(readTr_);
    if (select_)
        select_->closeCursor();
    if (tr->isActive())
        tr->commit();
}

// The select prepared once per command text, in `in` when given (the transaction its cursor is about
// to read in: a transaction less to start), else in one of its own.
void ClientDataSet::prepareSelect(Transaction *in)
{
    if (select_ && preparedText_ == commandText_)
        return;
    select_.reset();
    preparedText_.clear();
    if (commandText_.trimmed().isEmpty())
        throw std::runtime_error(QStringLiteral("%1: no command text").arg(objectName()).toStdString());
    if (in) {
        select_ = std::make_unique<Statement>(*in, commandText_);
    } else {
        Transaction tr(*conn_, Transaction::ReadOnly);
        select_ = std::make_unique<Statement>(tr, commandText_);
        tr.commit();
    }
    preparedText_ = commandText_;
}

// The transaction a new cursor reads in, the select prepared in it when it was not yet.
std::unique_ptr<Transaction> ClientDataSet::readTransaction()
{
    endCursor();
    auto tr = std::make_unique<Transaction>(*conn_, Transaction::ReadOnly);
    prepareSelect(tr.get());
    return tr;
}

void ClientDataSet::startCursor(std::unique_ptr<Transaction> tr, const QVariantList *masterValues)
{
    endCursor();
    const QStringList &names = select_->paramNames();
    for (int i = 0; i < names.size(); ++i) {
        QVariant v;
        int mf = masterValues && master_ ? master_->fieldIndex(names[i]) : -1;
        if (mf >= 0)
            v = masterValues->value(mf);
        else
            v = params_.value(names[i].toUpper());
        select_->bind(i, v);
    }
    select_->execute(tr.get());
    readTr_ = std::move(tr);
}

// Runs one fetch request between the fetch hooks. A failure ends the cursor and comes back in
// `error`: the caller reports it once its views are consistent again.
bool ClientDataSet::runFetch(const std::function<void()> &work, DataSetError *error, bool hooks)
{
    std::function<void()> started, ended;
    if (hooks) {
        started = onFetchStarted ? onFetchStarted : g_fetchStarted;
        ended = onFetchEnded ? onFetchEnded : g_fetchEnded;
    }
    if (started)
        started();
    struct EndHook {
        std::function<void()> &f;
        ~EndHook()
        {
            if (f)
                f();
        }
    } endHook{ended};
    QString message;
    QList<int> codes;
    try {
        work();
        return true;
    } catch (const DbError &e) {
        message = e.message();
        codes = e.codes();
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    }
    try {
        endCursor();
    } catch (...) {
    }
    *error = makeError(DataSetError::Fetch, codes.isEmpty() ? DataSetError::Reason::Other : DataSetError::Reason::Database,
                       message, codes, nullptr, DataSetError::None);
    return false;
}

// Reads up to `limit` rows (every row when limit <= 0) into the current set; `notify` tells the
// views about the new rows (not inside a reset). Rows go in by blocks of at most a packet, so
// reading everything never builds one huge batch beside the rows.
bool ClientDataSet::fetchRows(int limit, bool notify)
{
    if (!readTr_ || !select_ || !cur_)
        return false;
    constexpr int Block = 1000;
    RowSet *owner = cur_;
    RowList &target = owner->rows;
    RowList batch;
    batch.reserve(size_t(limit > 0 ? std::min(limit, Block) : Block));
    int total = 0;
    bool atEnd = false;
    while (!atEnd && (limit <= 0 || total < limit)) {
        const int want = limit > 0 ? std::min(Block, limit - total) : Block;
        while (int(batch.size()) < want) {
            if (!select_->fetch()) {
                atEnd = true;
                break;
            }
            appendFetched(batch, owner);
        }
        if (batch.empty())
            break;
        const int first = int(target.size());
        const int count = int(batch.size());
        if (notify)
            beginInsertRows({}, first, first + count - 1);
        target.appendAll(batch);
        if (notify)
            endInsertRows();
        total += count;
    }
    if (atEnd)
        endCursor();
    return total > 0;
}

// The cursor's current row into `list` as the set keeps it: packed, or as a Record when its values
// do not pack.
void ClientDataSet::appendFetched(RowList &list, RowSet *owner)
{
    const quint64 fetchNo = nextFetchNo_++;
    const QVariantList &values = select_->row().values();
    if (fetchNo <= UINT32_MAX) {
        if (const unsigned char *packed = store_.add(values, std::uint32_t(fetchNo))) {
            list.append(RowEntry::packed(packed));
            return;
        }
    }
    const double order = double(fetchNo);
    auto rec = std::make_unique<Record>();
    rec->values = values;
    if (rec->values.size() < fields_.size())
        rec->values.resize(fields_.size());
    rec->order = order;
    rec->owner = owner;
    list.append(std::move(rec));
}

// The store lays out the fields as they are now; every packed row goes with the old layout.
void ClientDataSet::resetStore()
{
    std::vector<FieldType> types;
    types.reserve(size_t(fields_.size()));
    for (const Field &f : fields_)
        types.push_back(f.type);
    store_.reset(types);
}

bool ClientDataSet::open()
{
    if (isActive())
        close();
    DataSetError error;
    if (master_) {
        if (!master_->isActive())
            return fail(DataSetError::Fetch, DataSetError::Reason::Closed,
                        QStringLiteral("%1: the master data set is not open").arg(objectName()));
        // Only the fields now: the rows are read per master row (syncToMaster). A detail without a
        // command text is made of the fields defined in code and never reads.
        beginResetModel();
        bool ok = true;
        if (commandText_.trimmed().isEmpty()) {
            for (Field &f : fields_)
                f.fromCursor = false;
            rebuildColumns();
        } else {
            ok = runFetch([&] {
                prepareSelect();
                buildFields(select_->columns());
            }, &error, false);
        }
        if (ok) {
            sets_.clear();
            deleted_.clear();
            log_.clear();
            resetStore();
            cur_ = nullptr;
            current_ = -1;
            state_ = Browse;
        }
        endResetModel();
        if (!ok) {
            report(error);
            return false;
        }
        emit stateChanged(state_);
        syncToMaster();
        return true;
    }
    beginResetModel();
    bool ok = runFetch([&] {
        std::unique_ptr<Transaction> tr = readTransaction();
        buildFields(select_->columns());
        resetRows();
        state_ = Browse;
        startCursor(std::move(tr), nullptr);
        fetchRows(packetSize_ > 0 ? packetSize_ : 0, false);
    }, &error);
    if (!ok) {
        sets_.clear();
        cur_ = nullptr;
        state_ = Inactive;
    }
    current_ = recordCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = current_ < 0;
    endResetModel();
    if (!ok) {
        report(error);
        return false;
    }
    emit stateChanged(state_);
    emit currentRowChanged(current_, -1);
    for (ClientDataSet *d : std::as_const(details_))
        d->open();
    return true;
}

void ClientDataSet::createDataSet()
{
    if (isActive())
        close();
    beginResetModel();
    for (Field &f : fields_) {
        f.fromCursor = false;
        f.persistent = true;
    }
    rebuildColumns();
    resetRows();
    state_ = Browse;
    current_ = -1;
    bof_ = eof_ = true;
    endResetModel();
    emit stateChanged(state_);
    for (ClientDataSet *d : std::as_const(details_))
        d->open();
}

void ClientDataSet::resetRows()
{
    log_.clear();
    deleted_.clear();
    sets_.clear();
    resetStore();
    auto set = std::make_unique<RowSet>();
    cur_ = set.get();
    sets_.emplace(QString(), std::move(set));
    buffer_.clear();
    modified_ = false;
    current_ = -1;
    nextFetchNo_ = 0;
}

void ClientDataSet::close()
{
    for (ClientDataSet *d : std::as_const(details_))
        d->close();
    try {
        endCursor();
    } catch (...) {
    }
    if (state_ == Inactive && !cur_)
        return;
    beginResetModel();
    select_.reset();
    preparedText_.clear();
    log_.clear();
    deleted_.clear();
    sets_.clear();
    store_.clear();
    cur_ = nullptr;
    buffer_.clear();
    modified_ = false;
    current_ = -1;
    bof_ = eof_ = true;
    state_ = Inactive;
    endResetModel();
    emit stateChanged(state_);
}

bool ClientDataSet::fetchPacket()
{
    if (!cursorOpen())
        return false;
    bool got = false;
    DataSetError error;
    if (!runFetch([&] { got = fetchRows(packetSize_ > 0 ? packetSize_ : 0, true); }, &error))
        report(error);
    return got;
}

void ClientDataSet::fetchAll()
{
    if (!cursorOpen())
        return;
    DataSetError error;
    if (!runFetch([&] { fetchRows(0, true); }, &error))
        report(error);
}

bool ClientDataSet::refresh()
{
    if (!isActive())
        return open();
    if (!checkBrowseMode())
        return false;
    if (totalChangeCount() > 0)
        return fail(DataSetError::Fetch, DataSetError::Reason::PendingUpdates,
                    QStringLiteral("Must apply updates before refreshing data"));
    if (master_) {
        beginResetModel();
        sets_.clear();
        store_.clear();
        cur_ = nullptr;
        current_ = -1;
        endResetModel();
        syncToMaster();
        return true;
    }
    // Come back to the same row: by its key when the key is known, else by its position.
    QStringList keys;
    QVariantList keyValues;
    int oldRow = current_;
    try {
        if (!updateTable_.isEmpty() || !keyFields_.isEmpty())
            keys = resolvedKeyFields();
    } catch (...) {
        keys.clear();
    }
    for (const QString &k : keys) {
        if (!hasField(k)) {
            keys.clear();
            keyValues.clear();
            break;
        }
        keyValues << value(k);
    }
    if (!open())
        return false;
    if (!keys.isEmpty() && oldRow >= 0) {
        auto &rs = rows();
        for (int r = 0; r < int(rs.size()); ++r) {
            bool same = true;
            for (int k = 0; k < keys.size() && same; ++k)
                same = sameValue(cell(rs[size_t(r)], fieldIndex(keys[k])), keyValues[k]);
            if (same) {
                moveTo(r);
                bof_ = eof_ = false;
                return true;
            }
        }
    }
    if (oldRow >= 0 && recordCount() > 0) {
        moveTo(std::min(oldRow, recordCount() - 1));
        bof_ = eof_ = false;
    }
    return true;
}

int ClientDataSet::executeCommand()
{
    try {
        Transaction tr(*conn_);
        Statement s(tr, commandText_);
        const QStringList &names = s.paramNames();
        for (int i = 0; i < names.size(); ++i)
            s.bind(i, params_.value(names[i].toUpper()));
        s.execute();
        commandResult_ = Row();
        if (s.isSelect()) {
            if (s.fetch())
                commandResult_ = s.row();
            s.closeCursor();
        } else {
            commandResult_ = s.row();
        }
        int n = s.affectedRows();
        tr.commit();
        return n;
    } catch (const DbError &e) {
        fail(DataSetError::Apply, DataSetError::Reason::Database, e.message(), e.codes());
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Rows and navigation

ClientDataSet::RowList &ClientDataSet::rows() const
{
    static RowList none;
    return cur_ ? cur_->rows : none;
}

ClientDataSet::RowEntry ClientDataSet::entry(int row) const
{
    const RowList &rs = rows();
    return row >= 0 && row < int(rs.size()) ? rs[size_t(row)] : RowEntry();
}

QVariant ClientDataSet::cell(RowEntry e, int field) const
{
    if (const Record *rec = e.rec())
        return rec->values.value(field);
    return store_.value(e.packed(), field);
}

QVariantList ClientDataSet::rowOf(RowEntry e) const
{
    if (const Record *rec = e.rec())
        return rec->values;
    return store_.values(e.packed());
}

QVariantList ClientDataSet::originalOf(RowEntry e) const
{
    if (const Record *rec = e.rec())
        return rec->originals();
    return store_.values(e.packed());
}

DataSetError::Change ClientDataSet::changeOf(RowEntry e)
{
    const Record *rec = e.rec();
    return rec ? rec->change : DataSetError::None;
}

double ClientDataSet::orderOf(RowEntry e)
{
    const Record *rec = e.rec();
    return rec ? rec->order : double(RowStore::order(e.packed()));
}

// Where a row of the given place goes among the rows of `list`.
std::size_t ClientDataSet::placeFor(const RowList &list, double order)
{
    std::size_t lo = 0, hi = list.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (orderOf(list[mid]) < order)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The row as a Record, to be changed: a packed row is unpacked into one the first time.
ClientDataSet::Record *ClientDataSet::materialize(RowList &list, std::size_t i, RowSet *owner)
{
    const RowEntry e = list[i];
    if (Record *rec = e.rec())
        return rec;
    auto rec = std::make_unique<Record>();
    rec->values = store_.values(e.packed());
    rec->order = double(RowStore::order(e.packed()));
    rec->owner = owner;
    Record *made = rec.get();
    list.replace(i, std::move(rec));
    return made;
}

int ClientDataSet::recordCount() const { return cur_ ? int(cur_->rows.size()) : 0; }

void ClientDataSet::moveTo(int row, bool notify)
{
    int n = recordCount();
    row = n == 0 ? -1 : std::clamp(row, 0, n - 1);
    int previous = current_;
    current_ = row;
    if (cur_)
        cur_->current = row;
    if (notify && previous != row)
        emit currentRowChanged(row, previous);
    syncDetails();
}

// Before moving away from a row being edited: post it when it was changed, drop it when not.
bool ClientDataSet::checkBrowseMode()
{
    for (ClientDataSet *d : std::as_const(details_))
        if (!d->checkBrowseMode())
            return false;
    if (state_ != Edit && state_ != Insert)
        return true;
    if (modified_)
        return post();
    cancel();
    return true;
}

bool ClientDataSet::setCurrentRow(int row)
{
    if (!isActive())
        return false;
    if (row == current_ && state_ == Browse)
        return true;
    if (state_ == Insert && row == current_)
        return true;
    if (state_ == Edit && row == current_)
        return true;
    // An untouched new row is dropped on leaving it: the rows after it move up one.
    int insertedRow = state_ == Insert && !modified_ ? current_ : -1;
    if (!checkBrowseMode())
        return false;
    if (insertedRow >= 0 && row > insertedRow)
        --row;
    moveTo(row);
    bof_ = eof_ = recordCount() == 0;
    return true;
}

bool ClientDataSet::first()
{
    if (!isActive() || !checkBrowseMode())
        return false;
    moveTo(0);
    bof_ = true;
    eof_ = recordCount() == 0;
    return current_ >= 0;
}

bool ClientDataSet::last()
{
    if (!isActive() || !checkBrowseMode())
        return false;
    fetchAll();
    moveTo(recordCount() - 1);
    eof_ = true;
    bof_ = recordCount() == 0;
    return current_ >= 0;
}

bool ClientDataSet::next()
{
    if (!isActive() || !checkBrowseMode())
        return false;
    if (current_ + 1 >= recordCount() && cursorOpen())
        fetchPacket();
    if (current_ + 1 < recordCount()) {
        moveTo(current_ + 1);
        bof_ = eof_ = false;
        return true;
    }
    eof_ = true;
    return false;
}

bool ClientDataSet::prior()
{
    if (!isActive() || !checkBrowseMode())
        return false;
    if (current_ > 0) {
        moveTo(current_ - 1);
        bof_ = eof_ = false;
        return true;
    }
    bof_ = true;
    return false;
}

bool ClientDataSet::locate(const QString &field, const QVariant &value, LocateOptions options)
{
    return locate(QStringList{field}, QVariantList{value}, options);
}

bool ClientDataSet::locate(const QStringList &fieldList, const QVariantList &values, LocateOptions options)
{
    if (!isActive() || !checkBrowseMode())
        return false;
    std::vector<int> idx;
    QVariantList wanted;
    for (int i = 0; i < fieldList.size(); ++i) {
        int f = requireField(*this, fieldList[i]);
        idx.push_back(f);
        QString error;
        QVariant v = coerce(fields_[f], values.value(i), &error);
        wanted << (error.isEmpty() ? v : values.value(i));
    }
    auto matches = [&](RowEntry e) {
        for (size_t i = 0; i < idx.size(); ++i) {
            const QVariant have = cell(e, idx[i]);
            const QVariant &want = wanted[qsizetype(i)];
            const Field &f = fields_[idx[i]];
            bool text = f.type == FieldType::Text || f.type == FieldType::TextBlob;
            if (text && !isNullValue(want) && !isNullValue(have)) {
                Qt::CaseSensitivity cs = options & CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                QString h = have.toString(), w = want.toString();
                bool ok = options & PartialKey ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
                if (!ok)
                    return false;
            } else if (!sameValue(have, want)) {
                return false;
            }
        }
        return true;
    };
    int from = 0;
    for (;;) {
        auto &rs = rows();
        for (int r = from; r < int(rs.size()); ++r) {
            if (matches(rs[size_t(r)])) {
                moveTo(r);
                bof_ = eof_ = false;
                return true;
            }
        }
        from = int(rs.size());
        if (!cursorOpen() || !fetchPacket())
            return false;
    }
}

QVariant ClientDataSet::value(int f) const
{
    if (f < 0 || f >= fields_.size())
        throw std::out_of_range("field index out of range");
    if ((state_ == Edit || state_ == Insert) && f < buffer_.size())
        return buffer_[f];
    const RowEntry e = entry(current_);
    return e.isNull() ? QVariant() : cell(e, f);
}

QVariant ClientDataSet::value(const QString &field) const { return value(requireField(*this, field)); }

bool ClientDataSet::isNull(const QString &field) const { return isNullValue(value(field)); }

QVariant ClientDataSet::oldValue(const QString &field) const
{
    int f = requireField(*this, field);
    const RowEntry e = entry(current_);
    if (e.isNull())
        return {};
    if (const Record *rec = e.rec())
        return rec->originals().value(f);
    return store_.value(e.packed(), f);
}

QVariant ClientDataSet::rowValue(int row, int fieldIndex) const
{
    if ((state_ == Edit || state_ == Insert) && row == current_)
        return buffer_.value(fieldIndex);
    const RowEntry e = entry(row);
    return e.isNull() ? QVariant() : cell(e, fieldIndex);
}

QVariantList ClientDataSet::rowValues(int row) const
{
    if ((state_ == Edit || state_ == Insert) && row == current_)
        return buffer_;
    const RowEntry e = entry(row);
    return e.isNull() ? QVariantList() : rowOf(e);
}

DataSetError::Change ClientDataSet::rowChange(int row) const
{
    const RowEntry e = entry(row);
    return e.isNull() ? DataSetError::None : changeOf(e);
}

bool ClientDataSet::isBlank(const QVariant &v) const
{
    if (isNullValue(v))
        return true;
    if (v.userType() == QMetaType::QString)
        return v.toString().trimmed().isEmpty();
    return false;
}

// A value as the field keeps it: grids and screens hand in text, the database hands in its own
// types. An empty text is NULL for every field but a text one.
QVariant ClientDataSet::coerce(const Field &f, const QVariant &v, QString *error) const
{
    if (isNullValue(v))
        return {};
    const int t = v.userType();
    const bool isText = t == QMetaType::QString;
    const QString s = isText ? v.toString().trimmed() : QString();
    if (isText && s.isEmpty() && f.type != FieldType::Text && f.type != FieldType::TextBlob)
        return {};
    auto bad = [&](const char *what) {
        *error = QStringLiteral("'%1' is not a valid %2 value").arg(v.toString(), QLatin1String(what));
        return QVariant();
    };
    switch (f.type) {
    case FieldType::Text:
    case FieldType::TextBlob:
        return isText ? v : QVariant(variantToText(v));
    case FieldType::Integer:
    case FieldType::BigInt: {
        qlonglong n = 0;
        bool ok = true;
        if (isText)
            n = s.toLongLong(&ok);
        else if (t == qMetaTypeId<Decimal>()) {
            Decimal d = v.value<Decimal>();
            ok = d.raw() % Decimal::One == 0;
            n = d.raw() / Decimal::One;
        } else if (t == QMetaType::Double || t == QMetaType::Float) {
            double x = v.toDouble();
            ok = x == double(qlonglong(x));
            n = qlonglong(x);
        } else
            n = v.toLongLong(&ok);
        if (!ok)
            return bad("integer");
        if (f.type == FieldType::Integer)
            return n >= INT_MIN && n <= INT_MAX ? QVariant(int(n)) : bad("integer");
        return QVariant(n);
    }
    case FieldType::Decimal: {
        if (t == qMetaTypeId<Decimal>())
            return v;
        try {
            const std::optional<Decimal> d = toDecimal(isText ? QVariant(s) : v);
            return d ? QVariant::fromValue(*d) : bad("number");
        } catch (const std::exception &e) {
            *error = QString::fromUtf8(e.what());   // too large: the Spanish text of the overflow
            return {};
        }
    }
    case FieldType::Double: {
        if (t == qMetaTypeId<Decimal>())
            return v.value<Decimal>().toDouble();
        bool ok = false;
        double x = isText ? s.toDouble(&ok) : v.toDouble(&ok);
        return ok ? QVariant(x) : bad("number");
    }
    case FieldType::Date: {
        if (t == QMetaType::QDate)
            return v;
        if (t == QMetaType::QDateTime)
            return v.toDateTime().date();
        QDate d = QDate::fromString(s, QStringLiteral("yyyy/MM/dd"));
        if (!d.isValid())
            d = QDate::fromString(s, Qt::ISODate);
        return d.isValid() ? QVariant(d) : bad("date");
    }
    case FieldType::Time: {
        if (t == QMetaType::QTime)
            return v;
        if (t == QMetaType::QDateTime)
            return v.toDateTime().time();
        QTime tm = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
        if (!tm.isValid())
            tm = QTime::fromString(s, QStringLiteral("HH:mm"));
        return tm.isValid() ? QVariant(tm) : bad("time");
    }
    case FieldType::Timestamp: {
        if (t == QMetaType::QDateTime)
            return v;
        if (t == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(s, QStringLiteral("yyyy/MM/dd HH:mm"));
        if (!dt.isValid()) {
            QDate d = QDate::fromString(s, QStringLiteral("yyyy/MM/dd"));
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
        }
        return dt.isValid() ? QVariant(dt) : bad("date and time");
    }
    case FieldType::Blob:
        return t == QMetaType::QByteArray ? v : QVariant(v.toString().toLatin1());
    case FieldType::Boolean:
        return QVariant(v.toBool());
    case FieldType::Unknown:
        return v;
    }
    return v;
}

bool ClientDataSet::setValue(const QString &field, const QVariant &v) { return setValue(requireField(*this, field), v); }

bool ClientDataSet::setValue(int f, const QVariant &v)
{
    if (f < 0 || f >= fields_.size())
        throw std::out_of_range("field index out of range");
    if (state_ == Browse && !edit())
        return false;
    if (state_ != Edit && state_ != Insert)
        return fail(DataSetError::Edit, DataSetError::Reason::NotEditing, QStringLiteral("Dataset not in edit or insert mode"));
    QString error;
    QVariant converted = coerce(fields_[f], v, &error);
    if (!error.isEmpty())
        return fail(DataSetError::Edit, DataSetError::Reason::InvalidValue, error, {}, &buffer_, DataSetError::None,
                    {fields_[f].name});
    // A text its column cannot take is refused here, by the field, rather than by the database when the
    // row is written (where only the column's name would be known).
    if (const int limit = textLimitOf(fields_[f]); limit > 0 && converted.userType() == QMetaType::QString) {
        const int length = significantChars(converted.toString());
        if (length > limit) {
            DataSetError e = makeError(DataSetError::Edit, DataSetError::Reason::TextTooLong,
                                       QStringLiteral("Text too long for field %1: %2 characters, %3 fit")
                                           .arg(fields_[f].name)
                                           .arg(length)
                                           .arg(limit),
                                       {}, &buffer_, DataSetError::None);
            e.involved = QStringList{fields_[f].name};
            e.length = length;
            e.limit = limit;
            report(e);
            return false;
        }
    }
    if (buffer_.size() < fields_.size())
        buffer_.resize(fields_.size());
    buffer_[f] = converted;
    modified_ = true;
    emitRowChanged(current_);
    return true;
}

int ClientDataSet::textLimitOf(const Field &f) const
{
    if (f.type != FieldType::Text || f.size <= 0 || !f.fromCursor || !f.updatable || f.relation.isEmpty() ||
        updateTable_.isEmpty())
        return 0;
    return f.relation.compare(normalizeIdent(updateTable_), Qt::CaseInsensitive) == 0 ? f.size : 0;
}

int ClientDataSet::textLimit(const QString &field) const
{
    const int i = fieldIndex(field);
    return i < 0 ? 0 : textLimitOf(fields_[i]);
}

void ClientDataSet::emitRowChanged(int row)
{
    if (row >= 0 && row < recordCount() && !columns_.empty())
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

// ---------------------------------------------------------------------------------------------
// Editing

bool ClientDataSet::edit()
{
    if (state_ == Edit || state_ == Insert)
        return true;
    if (!isActive())
        return fail(DataSetError::Edit, DataSetError::Reason::Closed,
                    QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (readOnly_)
        return fail(DataSetError::Edit, DataSetError::Reason::ReadOnly, kReadOnly);
    if (master_ && master_->state_ != Browse && !master_->post())
        return false;
    const RowEntry e = entry(current_);
    if (e.isNull())
        return fail(DataSetError::Edit, DataSetError::Reason::EmptyDataSet, kEmptyDataSet);
    buffer_ = rowOf(e);
    modified_ = false;
    state_ = Edit;
    emit stateChanged(state_);
    return true;
}

bool ClientDataSet::insert() { return beginNewRow(current_ < 0 ? 0 : current_); }

bool ClientDataSet::append() { return beginNewRow(recordCount()); }

bool ClientDataSet::beginNewRow(int row)
{
    if (!isActive())
        return fail(DataSetError::Edit, DataSetError::Reason::Closed,
                    QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (readOnly_)
        return fail(DataSetError::Edit, DataSetError::Reason::ReadOnly, kReadOnly);
    if (state_ == Insert && !modified_ && row > current_)
        --row;   // the untouched new row is dropped below
    if (!checkBrowseMode())
        return false;
    if (master_) {
        if (master_->state_ != Browse && !master_->post())
            return false;
        if (master_->current_ < 0 || !cur_)
            return fail(DataSetError::Edit, DataSetError::Reason::NoMasterRow,
                        QStringLiteral("Cannot insert a detail row without a master row"));
    }
    auto &rs = rows();
    row = std::clamp(row, 0, int(rs.size()));
    auto rec = std::make_unique<Record>();
    rec->values.resize(fields_.size());
    rec->owner = cur_;
    // Its place among the others: between its neighbours, after the last one when appended.
    if (rs.empty())
        rec->order = double(nextFetchNo_++);
    else if (row == int(rs.size())) {
        rec->order = orderOf(rs.back()) + 1;
        nextFetchNo_ = std::max<quint64>(nextFetchNo_, quint64(rec->order) + 1);
    } else if (row == 0)
        rec->order = orderOf(rs.front()) - 1;
    else
        rec->order = (orderOf(rs[size_t(row) - 1]) + orderOf(rs[size_t(row)])) / 2;
    beginInsertRows({}, row, row);
    rs.insert(size_t(row), std::move(rec));
    endInsertRows();
    buffer_ = QVariantList(fields_.size());
    if (master_) {
        const QVariantList master = master_->rowValues(master_->current_);
        for (int i = 0; i < masterFields_.size(); ++i) {
            int mf = master_->fieldIndex(masterFields_[i]);
            int df = fieldIndex(linkFields_[i]);
            if (mf >= 0 && df >= 0)
                buffer_[df] = master.value(mf);
        }
    }
    state_ = Insert;
    int previous = current_;
    current_ = row;
    cur_->current = row;
    bof_ = eof_ = false;
    emit stateChanged(state_);
    emit currentRowChanged(current_, previous);
    syncDetails();
    if (onNewRecord)
        onNewRecord(*this);
    modified_ = false;
    emitRowChanged(current_);
    return true;
}

bool ClientDataSet::post()
{
    if (state_ != Edit && state_ != Insert)
        return true;
    if (beforePost) {
        try {
            beforePost(*this);
        } catch (const RowRejected &) {
            return false;
        } catch (const DbError &e) {
            return fail(DataSetError::Post, DataSetError::Reason::Database, e.message(), e.codes(), &buffer_);
        } catch (const std::exception &e) {
            return fail(DataSetError::Post, DataSetError::Reason::Other, QString::fromUtf8(e.what()), {}, &buffer_);
        }
    }
    // The message names the first required field left empty; the error lists every one of them.
    QStringList empty;
    for (int i = 0; i < fields_.size(); ++i) {
        const Field &f = fields_[i];
        if (f.required && isBlank(buffer_.value(i)))
            empty << f.name;
    }
    if (!empty.isEmpty()) {
        const Field &f = fields_[fieldIndex(empty.first())];
        const QString name = f.displayName.isEmpty() ? f.name : f.displayName;
        return fail(DataSetError::Post, DataSetError::Reason::RequiredFieldEmpty,
                    QStringLiteral("Field '%1' must have a value").arg(name), {}, &buffer_, DataSetError::None, empty);
    }
    if (uniqueKey_) {
        QStringList keys;
        try {
            keys = resolvedKeyFields();
        } catch (const DbError &) {
            keys.clear();   // the key is not known: the database decides when applying
        }
        if (keyTaken(keys, current_))
            return fail(DataSetError::Post, DataSetError::Reason::KeyViolation, QStringLiteral("Key violation"), {},
                        &buffer_, DataSetError::None, keys);
    }
    const QVariantList before = rowOf(entry(current_));
    Record *rec = nullptr;
    if (state_ == Insert) {
        rec = entry(current_).rec();
        rec->values = buffer_;
        setChange(rec, DataSetError::Inserted);
    } else if (!sameValues(buffer_, before)) {
        rec = materialize(rows(), size_t(current_), cur_);
        if (rec->change == DataSetError::None)
            rec->original = rec->values;
        rec->values = buffer_;
        if (rec->change == DataSetError::Modified && sameValues(rec->values, rec->original)) {
            rec->original.clear();
            dropFromLog(rec);
        } else if (rec->change == DataSetError::None) {
            setChange(rec, DataSetError::Modified);
        }
    }
    state_ = Browse;
    buffer_.clear();
    modified_ = false;
    emitRowChanged(current_);
    emit stateChanged(state_);
    if (!details_.isEmpty() && rec && !sameValues(before, rec->values))
        rekeyDetails(before, rec->values);
    return true;
}

// Whether the row being posted would repeat the key of another row of its set. A row being edited
// whose key did not change repeats nothing new.
bool ClientDataSet::keyTaken(const QStringList &keys, int self) const
{
    std::vector<int> idx;
    for (const QString &k : keys) {
        int i = fieldIndex(k);
        if (i < 0)
            return false;
        idx.push_back(i);
    }
    const auto &rs = rows();
    if (idx.empty() || self < 0 || self >= int(rs.size()))
        return false;
    auto sameKey = [&](RowEntry e) {
        for (int i : idx)
            if (!sameValue(cell(e, i), buffer_.value(i)))
                return false;
        return true;
    };
    if (state_ == Edit && sameKey(rs[size_t(self)]))
        return false;
    for (int r = 0; r < int(rs.size()); ++r)
        if (r != self && sameKey(rs[size_t(r)]))
            return true;
    return false;
}

bool ClientDataSet::hasChangedValues() const
{
    if (state_ == Insert)
        return modified_;
    if (state_ != Edit)
        return false;
    const QVariantList stored = rowOf(entry(current_));
    for (qsizetype i = 0; i < qMax(stored.size(), buffer_.size()); ++i)
        if (!sameValue(buffer_.value(i), stored.value(i)))
            return true;
    return false;
}

void ClientDataSet::cancel()
{
    if (state_ == Insert) {
        state_ = Browse;
        buffer_.clear();
        modified_ = false;
        int row = current_;
        discardRecord(row);
        emit stateChanged(state_);
        int previous = current_;
        current_ = -1;
        moveTo(std::min(row, recordCount() - 1), false);
        emit currentRowChanged(current_, previous);
    } else if (state_ == Edit) {
        state_ = Browse;
        buffer_.clear();
        modified_ = false;
        emitRowChanged(current_);
        emit stateChanged(state_);
    }
}

void ClientDataSet::setChange(Record *rec, DataSetError::Change change)
{
    if (change == DataSetError::None) {
        dropFromLog(rec);
        return;
    }
    if (rec->change == DataSetError::None)
        log_.push_back(rec);
    rec->change = change;
}

void ClientDataSet::dropFromLog(Record *rec)
{
    if (rec->change != DataSetError::None)
        std::erase(log_, rec);
    rec->change = DataSetError::None;
}

// Takes a row out of the current set for good (a new row cancelled or deleted before applying).
void ClientDataSet::discardRecord(int row)
{
    auto &rs = rows();
    if (row < 0 || row >= int(rs.size()))
        return;
    beginRemoveRows({}, row, row);
    std::unique_ptr<Record> gone = rs.take(size_t(row));
    if (gone)
        dropFromLog(gone.get());
    endRemoveRows();
}

bool ClientDataSet::remove()
{
    if (!isActive())
        return fail(DataSetError::Delete, DataSetError::Reason::Closed,
                    QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (readOnly_)
        return fail(DataSetError::Delete, DataSetError::Reason::ReadOnly, kReadOnly);
    if (state_ == Insert) {
        cancel();
        return true;
    }
    if (state_ == Edit)
        cancel();
    for (ClientDataSet *d : std::as_const(details_))
        if (!d->checkBrowseMode())
            return false;
    if (master_ && master_->state_ != Browse && !master_->post())
        return false;
    const RowEntry e = entry(current_);
    if (e.isNull())
        return fail(DataSetError::Delete, DataSetError::Reason::EmptyDataSet, kEmptyDataSet);
    const QVariantList values = rowOf(e);
    const bool inDatabase = changeOf(e) != DataSetError::Inserted;
    if (!cascadeDeletes_) {
        for (ClientDataSet *d : std::as_const(details_)) {
            if (d->state_ == Inactive)
                continue;
            bool read = true;
            const RowSet *set = d->detailRowsOf(values, inDatabase, &read);
            if (!read)
                return false;
            if (!set->rows.empty())
                return fail(DataSetError::Delete, DataSetError::Reason::DeleteMasterWithDetails,
                            QStringLiteral("Cannot delete master record with details"), {}, &values);
        }
    }
    // Its detail rows go with it (and are deleted before it when applying).
    for (ClientDataSet *d : std::as_const(details_))
        d->removeDetailRows(values, inDatabase);
    int row = current_;
    auto &rs = rows();
    materialize(rs, size_t(row), cur_);
    beginRemoveRows({}, row, row);
    std::unique_ptr<Record> owned = rs.take(size_t(row));
    if (owned->change == DataSetError::Inserted) {
        dropFromLog(owned.get());
    } else {
        if (owned->change == DataSetError::None)
            owned->original = owned->values;
        setChange(owned.get(), DataSetError::Deleted);
        deleted_.push_back(std::move(owned));
    }
    endRemoveRows();
    int previous = current_;
    current_ = -1;
    moveTo(std::min(row, recordCount() - 1), false);
    emit currentRowChanged(current_, previous);
    eof_ = recordCount() == 0;
    bof_ = recordCount() == 0;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Change log

int ClientDataSet::totalChangeCount() const
{
    int n = changeCount();
    for (const ClientDataSet *d : details_)
        n += d->totalChangeCount();
    return n;
}

void ClientDataSet::cancelUpdates()
{
    for (ClientDataSet *d : std::as_const(details_))
        d->cancelUpdates();
    if (!isActive())
        return;
    if (state_ == Edit || state_ == Insert)
        cancel();
    if (log_.empty())
        return;
    beginResetModel();
    std::vector<Record *> log = std::move(log_);
    log_.clear();
    std::vector<RowSet *> touched;
    for (Record *rec : log) {
        switch (rec->change) {
        case DataSetError::Inserted: {
            RowList &rs = rec->owner->rows;
            rec->change = DataSetError::None;
            const std::ptrdiff_t at = rs.indexOf(rec);
            if (at >= 0)
                rs.take(size_t(at));   // the Record goes with it
            break;
        }
        case DataSetError::Modified:
            rec->values = rec->original;
            rec->original.clear();
            rec->change = DataSetError::None;
            break;
        case DataSetError::Deleted: {
            rec->values = rec->original;
            rec->original.clear();
            rec->change = DataSetError::None;
            auto it = std::find_if(deleted_.begin(), deleted_.end(),
                                   [rec](const std::unique_ptr<Record> &p) { return p.get() == rec; });
            if (it != deleted_.end()) {
                RowList &rs = rec->owner->rows;
                rs.insert(placeFor(rs, rec->order), std::move(*it));
                deleted_.erase(it);
            }
            break;
        }
        case DataSetError::None: break;
        }
    }
    current_ = std::min(std::max(current_, 0), recordCount() - 1);
    if (cur_)
        cur_->current = current_;
    endResetModel();
    emit currentRowChanged(current_, -1);
    syncDetails();
}

void ClientDataSet::revertRecord()
{
    if (state_ == Edit || state_ == Insert) {
        cancel();
        return;
    }
    Record *rec = entry(current_).rec();
    if (!rec)
        return;   // a row as fetched (or none) has nothing to revert
    if (rec->change == DataSetError::Inserted) {
        for (ClientDataSet *d : std::as_const(details_))
            d->removeDetailRows(rec->values, false);
        int row = current_;
        discardRecord(row);
        int previous = current_;
        current_ = -1;
        moveTo(std::min(row, recordCount() - 1), false);
        emit currentRowChanged(current_, previous);
    } else if (rec->change == DataSetError::Modified) {
        QVariantList before = rec->values;
        rec->values = rec->original;
        rec->original.clear();
        dropFromLog(rec);
        emitRowChanged(current_);
        if (!details_.isEmpty())
            rekeyDetails(before, rec->values);
    }
}

// ---------------------------------------------------------------------------------------------
// Nested details

void ClientDataSet::addDetail(ClientDataSet *detail, const QStringList &masterFields, const QStringList &detailFields)
{
    if (!detail || detail == this)
        return;
    if (detail->master_)
        detail->master_->details_.removeAll(detail);
    detail->master_ = this;
    detail->masterFields_ = masterFields;
    detail->linkFields_ = detailFields.isEmpty() ? masterFields : detailFields;
    if (!details_.contains(detail))
        details_.append(detail);
    if (isActive())
        detail->open();
}

QVariantList ClientDataSet::linkValues(const QVariantList &masterValues) const
{
    QVariantList key;
    for (const QString &mf : masterFields_) {
        int i = master_ ? master_->fieldIndex(mf) : -1;
        key << (i >= 0 ? masterValues.value(i) : QVariant());
    }
    return key;
}

QString ClientDataSet::masterKeyOf(const QVariantList &link) const
{
    QString key;
    for (const QVariant &v : link) {
        if (isNullValue(v))
            key += QChar(2);
        else
            key += variantToText(v);
        key += QChar(31);
    }
    return key;
}

bool ClientDataSet::rowsOfMaster(int masterRow, QList<QVariantList> &out) const
{
    out.clear();
    if (!master_ || state_ == Inactive)
        return false;
    const RowEntry m = master_->entry(masterRow);
    if (m.isNull())
        return false;
    QVariantList link;
    for (const QString &mf : std::as_const(masterFields_)) {
        const int i = master_->fieldIndex(mf);
        link << (i >= 0 ? master_->cell(m, i) : QVariant());
    }
    const auto it = sets_.find(masterKeyOf(link));
    if (it == sets_.end())
        return false;
    const RowSet *set = it->second.get();
    for (size_t k = 0; k < set->rows.size(); ++k) {
        if (set == cur_ && (state_ == Edit || state_ == Insert) && int(k) == current_)
            out << buffer_;
        else
            out << rowOf(set->rows[k]);
    }
    return true;
}

void ClientDataSet::syncDetails()
{
    for (ClientDataSet *d : std::as_const(details_))
        d->syncToMaster();
}

// Shows the rows of the master's current row, reading them the first time that row is shown. A
// master row typed in and not applied yet has nothing in the database to read.
void ClientDataSet::syncToMaster()
{
    if (!master_ || state_ == Inactive)
        return;
    const int mrow = master_->current_;
    const RowEntry m = master_->entry(mrow);
    QString key = QStringLiteral("\x01");
    if (!m.isNull()) {
        // Only the link fields of the master row, not the whole row.
        QVariantList link;
        for (const QString &mf : std::as_const(masterFields_)) {
            const int i = master_->fieldIndex(mf);
            link << (i >= 0 ? master_->cell(m, i) : QVariant());
        }
        key = masterKeyOf(link);
    }
    auto it = sets_.find(key);
    if (cur_ && it != sets_.end() && it->second.get() == cur_)
        return;
    if (state_ == Edit || state_ == Insert)
        cancel();
    beginResetModel();
    bool ok = true;
    DataSetError error;
    if (it == sets_.end()) {
        auto set = std::make_unique<RowSet>();
        set->key = key;
        cur_ = set.get();
        sets_.emplace(key, std::move(set));
        bool fresh = m.isNull() || changeOf(m) == DataSetError::Inserted || (master_->state_ == Insert && mrow >= 0) ||
                     commandText_.trimmed().isEmpty();
        if (!fresh) {
            QVariantList masterValues = master_->originalOf(m);
            ok = runFetch([&] {
                startCursor(readTransaction(), &masterValues);
                fetchRowsInto(*cur_);
            }, &error);
        }
    } else {
        cur_ = it->second.get();
    }
    int previous = current_;
    current_ = recordCount() > 0 ? std::clamp(cur_->current, 0, recordCount() - 1) : -1;
    bof_ = true;
    eof_ = current_ < 0;
    endResetModel();
    emit currentRowChanged(current_, previous);
    if (!ok)
        report(error);
    syncDetails();
}

// Every row of the open cursor into `set`, without telling the views (the caller resets them).
void ClientDataSet::fetchRowsInto(RowSet &set)
{
    while (select_->fetch())
        appendFetched(set.rows, &set);
    endCursor();
}

// The master row's link values changed from `oldValues` to `newValues` (a new master row got its
// key, or a key was typed over): its detail rows follow. New detail rows take the new values; rows
// already in the database take them as their original values too, since the database carries the
// change to them itself (ON UPDATE CASCADE) when the master row is written.
void ClientDataSet::rekeyDetails(const QVariantList &oldValues, const QVariantList &newValues)
{
    for (ClientDataSet *d : std::as_const(details_))
        d->rekeyFromMaster(oldValues, newValues);
    syncDetails();
}

void ClientDataSet::rekeyFromMaster(const QVariantList &oldMaster, const QVariantList &newMaster)
{
    if (state_ == Inactive)
        return;
    QVariantList oldLink = linkValues(oldMaster), newLink = linkValues(newMaster);
    QString oldKey = masterKeyOf(oldLink), newKey = masterKeyOf(newLink);
    if (oldKey == newKey)
        return;
    auto it = sets_.find(oldKey);
    if (it == sets_.end())
        return;
    bool showing = cur_ == it->second.get();
    if (showing)
        beginResetModel();
    std::unique_ptr<RowSet> moved = std::move(it->second);
    sets_.erase(it);
    auto setLinks = [&](Record *rec) {
        for (int i = 0; i < linkFields_.size(); ++i) {
            int f = fieldIndex(linkFields_[i]);
            if (f < 0)
                continue;
            rec->values[f] = newLink.value(i);
            if (!rec->original.isEmpty())
                rec->original[f] = newLink.value(i);
        }
    };
    for (std::size_t i = 0; i < moved->rows.size(); ++i)
        setLinks(materialize(moved->rows, i, moved.get()));
    for (auto &r : deleted_)
        if (r->owner == moved.get())
            setLinks(r.get());
    auto target = sets_.find(newKey);
    RowSet *dest = nullptr;
    if (target == sets_.end()) {
        moved->key = newKey;
        dest = moved.get();
        sets_.emplace(newKey, std::move(moved));
    } else {
        dest = target->second.get();
        for (std::size_t i = 0; i < moved->rows.size(); ++i) {
            std::unique_ptr<Record> r = moved->rows.release(i);
            r->owner = dest;
            const double order = r->order;
            dest->rows.insert(placeFor(dest->rows, order), std::move(r));
        }
        for (auto &r : deleted_)
            if (r->owner == moved.get())
                r->owner = dest;
    }
    if (showing) {
        cur_ = dest;
        current_ = recordCount() > 0 ? std::clamp(current_, 0, recordCount() - 1) : -1;
        endResetModel();
    }
}

// The detail rows of a master row, read the first time they are asked for. Only a master row that
// is in the database can have detail rows there. A failed read is reported, leaves the set empty
// and clears `ok`.
ClientDataSet::RowSet *ClientDataSet::detailRowsOf(const QVariantList &masterValues, bool masterInDatabase, bool *ok)
{
    if (ok)
        *ok = true;
    QString key = masterKeyOf(linkValues(masterValues));
    auto it = sets_.find(key);
    if (it != sets_.end())
        return it->second.get();
    auto fresh = std::make_unique<RowSet>();
    fresh->key = key;
    RowSet *set = fresh.get();
    sets_.emplace(key, std::move(fresh));
    if (masterInDatabase && !commandText_.trimmed().isEmpty()) {
        QVariantList values = masterValues;
        DataSetError error;
        if (!runFetch([&] {
                startCursor(readTransaction(), &values);
                fetchRowsInto(*set);
            }, &error)) {
            if (ok)
                *ok = false;
            report(error);
        }
    }
    return set;
}

// Deletes the detail rows of a master row that is being deleted, reading them first when they were
// never shown, so the database gets their deletes before the master's.
void ClientDataSet::removeDetailRows(const QVariantList &masterValues, bool masterInDatabase)
{
    if (state_ == Inactive)
        return;
    if (state_ == Edit || state_ == Insert)
        cancel();
    RowSet *set = detailRowsOf(masterValues, masterInDatabase, nullptr);
    bool showing = set == cur_;
    if (showing)
        beginResetModel();
    RowList taken = std::move(set->rows);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        Record *rec = materialize(taken, i, set);
        for (ClientDataSet *d : std::as_const(details_))
            d->removeDetailRows(rec->values, rec->change != DataSetError::Inserted);
        if (rec->change == DataSetError::Inserted) {
            dropFromLog(rec);
        } else {
            if (rec->change == DataSetError::None)
                rec->original = rec->values;
            setChange(rec, DataSetError::Deleted);
            deleted_.push_back(taken.release(i));
        }
    }
    if (showing) {
        current_ = -1;
        bof_ = eof_ = true;
        endResetModel();
        emit currentRowChanged(-1, -1);
    }
}

// ---------------------------------------------------------------------------------------------
// Applying

QStringList ClientDataSet::resolvedKeyFields()
{
    if (!keyFields_.isEmpty())
        return keyFields_;
    if (!pkFields_.isEmpty())
        return pkFields_;
    if (updateTable_.isEmpty())
        return {};
    const QList<Row> found = conn_->select(
        QStringLiteral("select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c "
                       "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                       "where c.RDB$RELATION_NAME = ? and c.RDB$CONSTRAINT_TYPE = ? "
                       "order by s.RDB$FIELD_POSITION"),
        {normalizeIdent(updateTable_), QStringLiteral("PRIMARY KEY")});
    for (const Row &r : found)
        pkFields_ << r.value(0).toString().trimmed();
    return pkFields_;
}

const QStringList &ClientDataSet::tableColumns()
{
    if (tableColumns_.isEmpty() && !updateTable_.isEmpty()) {
        const QList<Row> found = conn_->select(
            QStringLiteral("select RDB$FIELD_NAME from RDB$RELATION_FIELDS where RDB$RELATION_NAME = ?"),
            {normalizeIdent(updateTable_)});
        for (const Row &r : found)
            tableColumns_ << r.value(0).toString().trimmed();
    }
    return tableColumns_;
}

// Which fields insert and update write, and which ones find the row again. A column read from
// another table than the update table (a join) or computed by the select is not written; when no
// column comes from the update table at all (a view, a procedure) every column with a name is.
void ClientDataSet::resolveWritableFields(std::vector<int> &writable, std::vector<int> &keys, std::vector<int> &stored)
{
    const QString table = normalizeIdent(updateTable_);
    bool anyFromTable = false, anyFromCursor = false;
    for (const Field &f : fields_) {
        anyFromCursor = anyFromCursor || f.fromCursor;
        anyFromTable = anyFromTable || (f.fromCursor && f.relation.compare(table, Qt::CaseInsensitive) == 0);
    }
    // Read back after writing: every column of the update table the set shows, written or not (a
    // computed column, one marked not updatable); without such columns, the ones written that are
    // columns of the table (a view's own expressions are not).
    for (int i = 0; i < fields_.size(); ++i) {
        const Field &f = fields_[i];
        if (anyFromTable && f.fromCursor && !f.origin.isEmpty() && f.relation.compare(table, Qt::CaseInsensitive) == 0)
            stored.push_back(i);
    }
    for (int i = 0; i < fields_.size(); ++i) {
        const Field &f = fields_[i];
        if (!f.updatable)
            continue;
        if (f.fromCursor) {
            if (f.relation.isEmpty())
                continue;   // an expression
            if (anyFromTable && f.relation.compare(table, Qt::CaseInsensitive) != 0)
                continue;
        } else if (anyFromCursor) {
            continue;   // an in-memory field of a set read from the database
        }
        writable.push_back(i);
    }
    if (!anyFromTable) {
        const QStringList &columns = tableColumns();
        for (int i : writable) {
            const Field &f = fields_[i];
            if (columns.contains(f.fromCursor ? f.origin : normalizeIdent(f.name)))
                stored.push_back(i);
        }
    }
    for (const QString &k : resolvedKeyFields()) {
        int i = fieldIndex(k);
        if (i < 0) {
            for (int j = 0; j < fields_.size(); ++j) {
                const Field &f = fields_[j];
                if (f.fromCursor && f.origin.compare(k, Qt::CaseInsensitive) == 0 &&
                    (!anyFromTable || f.relation.compare(table, Qt::CaseInsensitive) == 0)) {
                    i = j;
                    break;
                }
            }
        }
        if (i < 0)
            throw std::runtime_error(
                QStringLiteral("Key field '%1' not found in %2").arg(k, objectName()).toStdString());
        keys.push_back(i);
    }
}

// Detail deletes go first, deepest level first; then this set's own changes in the order they were
// made; then the details' inserts and updates, so a master row is in place before its details.
void ClientDataSet::collectDeletes(std::vector<ApplyItem> &items)
{
    for (ClientDataSet *d : std::as_const(details_)) {
        d->collectDeletes(items);
        const size_t from = items.size();
        for (Record *rec : d->log_)
            if (rec->change == DataSetError::Deleted)
                items.push_back({d, rec});
        d->orderForApply(items, from);
    }
}

void ClientDataSet::collectOthers(std::vector<ApplyItem> &items)
{
    for (ClientDataSet *d : std::as_const(details_)) {
        const size_t from = items.size();
        for (Record *rec : d->log_)
            if (rec->change != DataSetError::Deleted)
                items.push_back({d, rec});
        d->orderForApply(items, from);
        d->collectOthers(items);
    }
}

// The set's own rows from `from` on, sorted by its apply order (stable: equal keys keep the order of
// their changes). Text is compared as text and null as an empty text, so every writer of the same
// rows takes them in the same order.
void ClientDataSet::orderForApply(std::vector<ApplyItem> &items, size_t from) const
{
    if (applyOrder_.isEmpty() || items.size() - from < 2)
        return;
    std::vector<int> idx;
    for (const QString &name : applyOrder_) {
        const int f = fieldIndex(name);
        if (f >= 0)
            idx.push_back(f);
    }
    if (idx.empty())
        return;
    auto compare = [](const QVariant &a, const QVariant &b) -> int {
        const bool nullA = isNullValue(a), nullB = isNullValue(b);
        const bool textA = nullA || a.typeId() == QMetaType::QString, textB = nullB || b.typeId() == QMetaType::QString;
        if (textA || textB) {
            const QString x = nullA ? QString() : a.toString(), y = nullB ? QString() : b.toString();
            return x.compare(y);
        }
        const QPartialOrdering o = QVariant::compare(a, b);
        if (o == QPartialOrdering::Less)
            return -1;
        if (o == QPartialOrdering::Greater)
            return 1;
        return 0;
    };
    std::stable_sort(items.begin() + std::ptrdiff_t(from), items.end(), [&](const ApplyItem &l, const ApplyItem &r) {
        for (int f : idx) {
            const int c = compare(l.rec->values.value(f), r.rec->values.value(f));
            if (c != 0)
                return c < 0;
        }
        return false;
    });
}

bool ClientDataSet::applyItem(ApplyContext &ctx, const ApplyItem &item, DataSetError *error)
{
    Record *rec = item.rec;
    auto failWith = [&](DataSetError::Reason reason, const QString &message, const QList<int> &codes) {
        *error = makeError(DataSetError::Apply, reason, message, codes, &rec->values, rec->change);
        return false;
    };
    auto targetIt = ctx.targets.find(this);
    if (targetIt == ctx.targets.end()) {
        ApplyContext::Target t;
        try {
            if (updateTable_.isEmpty())
                throw std::runtime_error(QStringLiteral("%1: no update table").arg(objectName()).toStdString());
            t.table = quoteIdent(normalizeIdent(updateTable_));
            resolveWritableFields(t.writable, t.keys, t.stored);
            for (const Field &f : fields_)
                t.columns << quoteIdent(f.fromCursor && !f.relation.isEmpty() ? f.origin : normalizeIdent(f.name));
            QStringList back;
            for (int f : t.stored)
                back << t.columns[f];
            if (!back.isEmpty())
                t.returning = QStringLiteral(" returning ") + back.join(QStringLiteral(", "));
        } catch (const DbError &e) {
            t.error = e.message();
            t.reason = DataSetError::Reason::Database;
        } catch (const std::exception &e) {
            t.error = QString::fromUtf8(e.what());
        }
        targetIt = ctx.targets.insert(this, t);
    }
    const ApplyContext::Target &t = *targetIt;
    if (!t.error.isEmpty())
        return failWith(t.reason, t.error, {});
    if (rec->change != DataSetError::Inserted && t.keys.empty())
        return failWith(DataSetError::Reason::NoUpdateTarget,
                        QStringLiteral("%1: no key fields for table %2").arg(objectName(), updateTable_), {});

    // The columns this row writes: the non-null ones of a new row (the database fills the rest with
    // its defaults), the changed ones of an updated row.
    std::vector<int> &cols = ctx.columns;
    cols.clear();
    const QVariantList &orig = rec->originals();
    if (rec->change == DataSetError::Inserted) {
        for (int f : t.writable)
            if (!isNullValue(rec->values[f]))
                cols.push_back(f);
    } else if (rec->change == DataSetError::Modified) {
        for (int f : t.writable)
            if (!sameValue(rec->values[f], orig[f]))
                cols.push_back(f);
        if (cols.empty())
            return true;   // only in-memory fields changed
    }

    QByteArray &key = ctx.key;
    key.resize(0);
    key.append(char(rec->change));
    const ClientDataSet *self = this;
    key.append(reinterpret_cast<const char *>(&self), sizeof self);
    for (int f : cols) {
        uint16_t x = uint16_t(f);
        key.append(reinterpret_cast<const char *>(&x), sizeof x);
    }
    std::shared_ptr<Statement> &stmt = ctx.statements[key];
    try {
        if (!stmt) {
            QString sql;
            auto where = [&] {
                QString w = QStringLiteral(" where ");
                for (size_t i = 0; i < t.keys.size(); ++i) {
                    if (i)
                        w += QStringLiteral(" and ");
                    w += t.columns[t.keys[i]] + QStringLiteral(" = ?");
                }
                return w;
            };
            if (rec->change == DataSetError::Inserted) {
                if (cols.empty()) {
                    sql = QStringLiteral("insert into %1 default values").arg(t.table);
                } else {
                    QStringList names, marks;
                    for (int f : cols) {
                        names << t.columns[f];
                        marks << QStringLiteral("?");
                    }
                    sql = QStringLiteral("insert into %1 (%2) values (%3)")
                              .arg(t.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
                }
                sql += t.returning;
            } else if (rec->change == DataSetError::Modified) {
                QStringList sets;
                for (int f : cols)
                    sets << t.columns[f] + QStringLiteral(" = ?");
                sql = QStringLiteral("update %1 set %2").arg(t.table, sets.join(QStringLiteral(", "))) + where() +
                      t.returning;
            } else {
                sql = QStringLiteral("delete from %1").arg(t.table) + where();
            }
            stmt = std::make_shared<Statement>(*ctx.tr, sql);
        }
        int p = 0;
        for (int f : cols)
            stmt->bind(p++, rec->values[f]);
        if (rec->change != DataSetError::Inserted)
            for (int f : t.keys)
                stmt->bind(p++, orig[f]);
        stmt->execute(ctx.tr);
        if (rec->change != DataSetError::Inserted && stmt->affectedRows() == 0)
            return failWith(DataSetError::Reason::RecordChanged, kNotFound, {});
        // The row as the database stored it, taken into the set once the transaction commits.
        if (rec->change != DataSetError::Deleted && !t.returning.isEmpty()) {
            const QVariantList &back = stmt->row().values();
            QVariantList values = rec->values;
            for (size_t i = 0; i < t.stored.size() && qsizetype(i) < back.size(); ++i) {
                const int f = t.stored[i];
                const Field &field = fields_[f];
                if (field.fromCursor) {
                    values[f] = back[qsizetype(i)];
                } else {
                    QString wrong;
                    QVariant v = coerce(field, back[qsizetype(i)], &wrong);
                    if (wrong.isEmpty())
                        values[f] = v;
                }
            }
            ctx.stored.insert(rec, values);
        }
    } catch (const DbError &e) {
        return failWith(DataSetError::Reason::Database, e.message(), e.codes());
    } catch (const std::exception &e) {
        return failWith(DataSetError::Reason::Other, QString::fromUtf8(e.what()), {});
    }
    return true;
}

// The change is in the database: the row is now an ordinary fetched row (or gone, when deleted).
void ClientDataSet::mergeRecord(Record *rec)
{
    rec->original.clear();
    rec->change = DataSetError::None;
}

// A row written takes the values the database stored; when a trigger changed the master's link
// values (a trimmed key), its detail rows follow them.
void ClientDataSet::takeStoredValues(Record *rec, const QVariantList &stored)
{
    QVariantList before = std::move(rec->values);
    rec->values = stored;
    if (!details_.isEmpty())
        rekeyDetails(before, rec->values);
}

int ClientDataSet::applyUpdates(int maxErrors)
{
    if (!isActive())
        return 0;
    if (!checkBrowseMode())
        return 1;

    // Every change of the log travels in one read-write transaction. A change is one statement, and
    // Firebird undoes a failed statement by itself (each statement runs under its own savepoint), so
    // after a failure the transaction stays usable: all or nothing rolls it back, keep what succeeds
    // goes on with the next change and commits the ones that worked.
    std::vector<ApplyItem> items;
    collectDeletes(items);
    const size_t own = items.size();
    for (Record *rec : log_)
        items.push_back({this, rec});
    orderForApply(items, own);
    collectOthers(items);
    if (items.empty())
        return 0;

    std::vector<DataSetError> errors;
    std::vector<ApplyItem> failed;
    std::vector<ApplyItem> done;
    done.reserve(items.size());
    QHash<const Record *, QVariantList> stored;
    // A conflict with another transaction: the codes of an update conflict, a deadlock or a lock
    // conflict (retry.h).
    auto conflict = [](const QList<int> &codes) { return isConflict(DbError(QString(), codes)); };
    const int attempts = maxErrors == 0 ? conflictAttempts_ : 1;
    lastApplyRefusal_.clear();
    bool refused = false;
    for (int attempt = 1;; ++attempt) {
        lastApplyAttempts_ = attempt;
        if (attempt > 1) {
            pauseBeforeRetry(attempt);
            errors.clear();
            failed.clear();
            done.clear();
            stored.clear();
        }
        bool conflicted = false;
        try {
            Transaction tr(*conn_);
            ApplyContext ctx;
            ctx.tr = &tr;
            bool abandoned = false;
            // The caller's hooks before the writes and before the commit: a refusal of theirs ends the
            // attempt without retry, a conflict is retried as the writes' own.
            auto runHook = [&](const std::function<void(Transaction &)> &hook) {
                if (!hook || abandoned)
                    return;
                try {
                    hook(tr);
                } catch (const ApplyRefusal &e) {
                    lastApplyRefusal_ = e.text();
                    refused = true;
                    abandoned = true;
                } catch (const DbError &e) {
                    conflicted = conflict(e.codes());
                    errors.push_back(makeError(DataSetError::Apply, DataSetError::Reason::Database, e.message(), e.codes(),
                                               nullptr, DataSetError::None));
                    failed.push_back({this, nullptr});
                    abandoned = true;
                } catch (const std::exception &e) {
                    errors.push_back(makeError(DataSetError::Apply, DataSetError::Reason::Other,
                                               QString::fromUtf8(e.what()), {}, nullptr, DataSetError::None));
                    failed.push_back({this, nullptr});
                    abandoned = true;
                }
            };
            runHook(beforeApply);
            for (const ApplyItem &item : items) {
                if (abandoned)
                    break;
                DataSetError error;
                if (item.ds->applyItem(ctx, item, &error)) {
                    done.push_back(item);
                    continue;
                }
                conflicted = conflicted || conflict(error.codes);
                errors.push_back(error);
                failed.push_back(item);
                if (maxErrors >= 0 && int(errors.size()) > maxErrors) {
                    abandoned = true;
                    break;
                }
            }
            runHook(beforeCommit);
            ctx.statements.clear();
            if (abandoned) {
                tr.rollback();
                done.clear();
            } else {
                tr.commit();
                stored = std::move(ctx.stored);
            }
        } catch (const DbError &e) {
            // The transaction itself failed (start or commit): nothing was written.
            done.clear();
            conflicted = conflict(e.codes());
            errors.push_back(makeError(DataSetError::Apply, DataSetError::Reason::Database, e.message(), e.codes(),
                                       nullptr, DataSetError::None));
            failed.push_back({this, nullptr});
        }
        // Nothing of this attempt stayed (all or nothing), so the same log can be written again; a
        // refusal stands as it is.
        if (refused || !(conflicted && done.empty() && attempt < attempts))
            break;
    }

    if (!done.empty()) {
        QSet<ClientDataSet *> touched;
        for (const ApplyItem &item : done) {
            item.ds->mergeRecord(item.rec);
            touched.insert(item.ds);
        }
        for (ClientDataSet *ds : touched) {
            std::erase_if(ds->log_, [](const Record *r) { return r->change == DataSetError::None; });
            std::erase_if(ds->deleted_,
                          [](const std::unique_ptr<Record> &r) { return r->change == DataSetError::None; });
        }
        // The rows written now hold what the database stored.
        QSet<ClientDataSet *> changed;
        for (const ApplyItem &item : done) {
            auto it = stored.constFind(item.rec);
            if (it == stored.constEnd() || sameValues(item.rec->values, *it))
                continue;
            item.ds->takeStoredValues(item.rec, *it);
            changed.insert(item.ds);
        }
        for (ClientDataSet *ds : changed)
            if (ds->recordCount() > 0 && !ds->columns_.empty())
                emit ds->dataChanged(ds->index(0, 0), ds->index(ds->recordCount() - 1, int(ds->columns_.size()) - 1));
    }
    if (refused)
        return 1;
    for (size_t i = 0; i < errors.size(); ++i) {
        ClientDataSet *ds = failed[i].ds;
        ds->report(errors[i]);
    }
    return int(errors.size());
}

// ---------------------------------------------------------------------------------------------
// The model

int ClientDataSet::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : recordCount(); }

int ClientDataSet::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || state_ == Inactive ? 0 : int(columns_.size());
}

int ClientDataSet::fieldOfColumn(int column) const
{
    return column >= 0 && column < int(columns_.size()) ? columns_[size_t(column)] : -1;
}

int ClientDataSet::columnOfField(const QString &field) const
{
    int f = fieldIndex(field);
    auto it = std::find(columns_.begin(), columns_.end(), f);
    return f < 0 || it == columns_.end() ? -1 : int(it - columns_.begin());
}

QVariant ClientDataSet::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= recordCount())
        return {};
    int f = fieldOfColumn(index.column());
    if (f < 0)
        return {};
    const bool editing = (state_ == Edit || state_ == Insert) && index.row() == current_;
    const QVariant v = editing ? buffer_.value(f) : cell(rows()[size_t(index.row())], f);
    switch (role) {
    case Qt::DisplayRole:
        return isNullValue(v) ? QVariant() : QVariant(displayText(v));
    case Qt::EditRole:
        return displayText(v);
    case Qt::TextAlignmentRole:
        return isNumeric(fields_[f].type) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                          : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    case RawValueRole:
        return v;
    default:
        return {};
    }
}

// A grid's edit: the row becomes the current one (posting the one left behind), takes the value
// and is posted at once when it is a row already there. A new row is posted when the grid leaves
// it (or on post()), since its other required fields are usually still to be typed.
bool ClientDataSet::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    if (!(flags(index) & Qt::ItemIsEditable))
        return false;
    int f = fieldOfColumn(index.column());
    if (!setCurrentRow(index.row()) || current_ != index.row())
        return false;
    if (!setValue(f, value))
        return false;
    if (state_ == Edit)
        return post();
    return true;
}

QVariant ClientDataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        int f = fieldOfColumn(section);
        if (f < 0)
            return {};
        return fields_[f].displayName.isEmpty() ? fields_[f].name : fields_[f].displayName;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ClientDataSet::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    int f = fieldOfColumn(index.column());
    if (!readOnly_ && f >= 0 && !fields_[f].readOnly)
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool ClientDataSet::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count != 1 || row < 0 || row > recordCount())
        return false;
    return beginNewRow(row);
}

bool ClientDataSet::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count < 1 || row < 0 || row + count > recordCount())
        return false;
    for (int i = 0; i < count; ++i) {
        if (!setCurrentRow(row) || current_ != row || !remove())
            return false;
    }
    return true;
}

bool ClientDataSet::canFetchMore(const QModelIndex &parent) const { return !parent.isValid() && cursorOpen(); }

void ClientDataSet::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        fetchPacket();
}

Decimal columnSum(const ClientDataSet &set, const QString &field)
{
    Decimal s;
    const int f = set.fieldIndex(field);
    if (!set.isActive() || f < 0)
        return s;
    for (int r = 0; r < set.recordCount(); ++r)
        s += toDecimalOrZero(set.rowValue(r, f));
    return s;
}

}  // namespace db
