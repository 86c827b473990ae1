#include "platform/db/rowstore.h"

#include <algorithm>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23   // Linux 5.14; older C libraries do not name it
#endif
#endif

namespace db {

namespace {

// The fixed-size slot of a text or bytes field holds where its bytes end (counted from the start of
// the row's variable area), with the form of those bytes in its two highest bits.
constexpr std::uint32_t StoreLatin1 = 0;            // a text of characters up to U+00FF, one byte each
constexpr std::uint32_t StoreUtf16 = 1u << 30;      // any other text, two bytes a character
constexpr std::uint32_t StoreBytes = 2u << 30;      // a QByteArray (a blob, an OCTETS column)
constexpr std::uint32_t StoreFormMask = 3u << 30;
constexpr std::uint32_t StoreEndMask = ~StoreFormMask;

// Blocks grow from small (a set of a few rows takes little) to this size; a row larger than a
// quarter of it gets a block of its own.
constexpr std::size_t StoreFirstBlock = 2048;
constexpr std::size_t StoreLargestBlock = 64 * 1024;

template <typename T>
void storeWrite(unsigned char *p, T x)
{
    std::memcpy(p, &x, sizeof x);
}

template <typename T>
T storeRead(const unsigned char *p)
{
    T x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// Copies a text as Latin-1 and tells whether every character fitted.
bool storeLatin1(const char16_t *s, qsizetype n, unsigned char *out)
{
    unsigned all = 0;
    for (qsizetype i = 0; i < n; ++i) {
        all |= s[i];
        out[i] = static_cast<unsigned char>(s[i]);
    }
    return all < 0x100;
}

bool storeFitsLatin1(const char16_t *s, qsizetype n)
{
    unsigned all = 0;
    for (qsizetype i = 0; i < n; ++i)
        all |= s[i];
    return all < 0x100;
}

// A full-size block is filled row after row right away: its pages are made in one call instead of
// one page fault each (Linux 5.14 and later; elsewhere, or when refused, they fault in as written).
void storePrefault(unsigned char *block, std::size_t size)
{
#ifdef __linux__
    const std::uintptr_t page = 4096;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(page - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)block;
    (void)size;
#endif
}

template <typename T>
const T &storeGet(const QVariant &v)
{
    return *static_cast<const T *>(v.constData());
}

// Whether a value is of type T, and whether it is NULL (a variant without a type): both look at the
// variant's type interface first, without a call into QtCore when it is the one expected.
template <typename T>
bool storeIs(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<T>();
}

bool storeIsNull(const QVariant &v) { return v.metaType().iface() == nullptr; }

}  // namespace

void RowStore::reset(const std::vector<FieldType> &types)
{
    clear();
    fields_.clear();
    variable_.clear();
    fields_.reserve(types.size());
    nullBytes_ = std::uint32_t((types.size() + 7) / 8);
    std::uint32_t offset = Header + nullBytes_;
    int previousVariable = -1;
    for (std::size_t i = 0; i < types.size(); ++i) {
        Slot s{Kind::Nothing, offset, previousVariable};
        std::uint32_t size = 0;
        switch (types[i]) {
        case FieldType::Integer: s.kind = Kind::Int32; size = 4; break;
        case FieldType::BigInt: s.kind = Kind::Int64; size = 8; break;
        case FieldType::Decimal: s.kind = Kind::Decimal; size = 8; break;
        case FieldType::Double: s.kind = Kind::Double; size = 8; break;
        case FieldType::Date: s.kind = Kind::Date; size = 4; break;
        case FieldType::Time: s.kind = Kind::Time; size = 4; break;
        case FieldType::Timestamp: s.kind = Kind::Timestamp; size = 4; break;
        case FieldType::Boolean: s.kind = Kind::Boolean; size = 1; break;
        case FieldType::Text:
        case FieldType::TextBlob:
        case FieldType::Blob:
            s.kind = Kind::Bytes;
            size = 4;
            previousVariable = int(i);
            variable_.push_back(int(i));
            break;
        case FieldType::Unknown: s.kind = Kind::Nothing; break;
        }
        fields_.push_back(s);
        offset += size;
    }
    fixedEnd_ = offset;
}

void RowStore::clear()
{
    blocks_.clear();
    stamps_.clear();
    free_ = nullptr;
    left_ = 0;
    nextBlock_ = StoreFirstBlock;
    capacity_ = 0;
    rows_ = 0;
}

unsigned char *RowStore::reserve(std::size_t bytes)
{
    bytes = (bytes + 1) & ~std::size_t(1);   // rows start at even addresses
    ownBlock_ = bytes > StoreLargestBlock / 4;
    if (ownBlock_) {
        // A large row: a block of its own, the current one stays open for the rows after it.
        blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(bytes));
        capacity_ += bytes;
        return blocks_.back().get();
    }
    if (bytes <= left_)
        return free_;
    // The next block grows by doubling, and is never smaller than the row that opens it.
    const std::size_t size = std::max(nextBlock_, bytes);
    nextBlock_ = std::min(nextBlock_ * 2, StoreLargestBlock);
    blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(size));
    capacity_ += size;
    free_ = blocks_.back().get();
    left_ = size;
    if (size == StoreLargestBlock)
        storePrefault(free_, size);
    return free_;
}

void RowStore::commit(std::size_t bytes)
{
    ++rows_;
    if (ownBlock_)
        return;
    bytes = (bytes + 1) & ~std::size_t(1);
    free_ += bytes;
    left_ -= bytes;
}

std::uint32_t RowStore::order(const unsigned char *row) { return storeRead<std::uint32_t>(row); }

const unsigned char *RowStore::add(const QVariantList &values, std::uint32_t order)
{
    const qsizetype n = values.size();
    const int width = int(fields_.size());
    if (n > width)
        return nullptr;

    // The most the texts can take: two bytes a character, before knowing they fit in one.
    std::size_t variable = 0;
    for (int i : variable_) {
        if (i >= n)
            break;
        const QVariant &v = values[i];
        if (storeIsNull(v))
            continue;
        if (storeIs<QString>(v))
            variable += std::size_t(storeGet<QString>(v).size()) * 2;
        else if (storeIs<QByteArray>(v))
            variable += std::size_t(storeGet<QByteArray>(v).size());
        else
            return nullptr;
    }
    if (variable > StoreEndMask)
        return nullptr;
    if (fixedEnd_ + variable > StoreLargestBlock / 4) {
        // A row that takes a block of its own gets one of its exact size.
        variable = 0;
        for (int i : variable_) {
            if (i >= n)
                break;
            const QVariant &v = values[i];
            if (storeIsNull(v))
                continue;
            if (storeIs<QString>(v)) {
                const QString &text = storeGet<QString>(v);
                const auto len = std::size_t(text.size());
                variable += storeFitsLatin1(reinterpret_cast<const char16_t *>(text.constData()), text.size()) ? len
                                                                                                             : len * 2;
            } else {
                variable += std::size_t(storeGet<QByteArray>(v).size());
            }
        }
    }

    unsigned char *row = reserve(fixedEnd_ + variable);
    storeWrite<std::uint32_t>(row, order);
    unsigned char *nulls = row + Header;
    for (std::uint32_t b = 0; b < nullBytes_; ++b)
        nulls[b] = 0;
    unsigned char *var = row + fixedEnd_;
    std::uint32_t used = 0;
    std::size_t stamps = 0;   // added to stamps_ by this row, taken back when it does not pack
    auto refuse = [&]() -> const unsigned char * {
        stamps_.resize(stamps_.size() - stamps);
        return nullptr;
    };
    for (int i = 0; i < width; ++i) {
        const Slot &s = fields_[size_t(i)];
        unsigned char *p = row + s.offset;
        const QVariant *v = i < n ? &values[i] : nullptr;
        if (!v || storeIsNull(*v)) {
            nulls[i >> 3] |= static_cast<unsigned char>(1u << (i & 7));
            if (s.kind == Kind::Bytes)
                storeWrite<std::uint32_t>(p, used);
            continue;
        }
        switch (s.kind) {
        case Kind::Int32:
            if (!storeIs<int>(*v))
                return refuse();
            storeWrite<std::int32_t>(p, storeGet<int>(*v));
            break;
        case Kind::Int64:
            if (!storeIs<qlonglong>(*v))
                return refuse();
            storeWrite<std::int64_t>(p, storeGet<qlonglong>(*v));
            break;
        case Kind::Decimal:
            if (!storeIs<Decimal>(*v))
                return refuse();
            storeWrite<std::int64_t>(p, storeGet<Decimal>(*v).raw());
            break;
        case Kind::Double:
            if (!storeIs<double>(*v))
                return refuse();
            storeWrite<double>(p, storeGet<double>(*v));
            break;
        case Kind::Date: {
            if (!storeIs<QDate>(*v))
                return refuse();
            const QDate &d = storeGet<QDate>(*v);
            const qint64 day = d.toJulianDay();
            if (!d.isValid() || day < INT32_MIN || day > INT32_MAX)
                return refuse();
            storeWrite<std::int32_t>(p, std::int32_t(day));
            break;
        }
        case Kind::Time: {
            if (!storeIs<QTime>(*v))
                return refuse();
            const QTime &t = storeGet<QTime>(*v);
            if (!t.isValid())
                return refuse();
            storeWrite<std::int32_t>(p, t.msecsSinceStartOfDay());
            break;
        }
        case Kind::Timestamp:
            // Kept as the cursor made it: making one again from its date and time asks the system
            // for the local time zone's offset every time.
            if (!storeIs<QDateTime>(*v) || stamps_.size() >= StoreEndMask)
                return refuse();
            storeWrite<std::uint32_t>(p, std::uint32_t(stamps_.size()));
            stamps_.push_back(storeGet<QDateTime>(*v));
            ++stamps;
            break;
        case Kind::Boolean:
            if (!storeIs<bool>(*v))
                return refuse();
            *p = storeGet<bool>(*v) ? 1 : 0;
            break;
        case Kind::Bytes: {
            std::uint32_t form = StoreBytes;
            if (storeIs<QString>(*v)) {
                const QString &text = storeGet<QString>(*v);
                const qsizetype len = text.size();
                const char16_t *chars = reinterpret_cast<const char16_t *>(text.constData());
                if (storeLatin1(chars, len, var + used)) {
                    form = StoreLatin1;
                    used += std::uint32_t(len);
                } else {
                    form = StoreUtf16;
                    std::memcpy(var + used, chars, std::size_t(len) * 2);
                    used += std::uint32_t(len) * 2;
                }
            } else {
                const QByteArray &bytes = storeGet<QByteArray>(*v);
                if (!bytes.isEmpty())
                    std::memcpy(var + used, bytes.constData(), std::size_t(bytes.size()));
                used += std::uint32_t(bytes.size());
            }
            storeWrite<std::uint32_t>(p, used | form);
            break;
        }
        case Kind::Nothing: return refuse();
        }
    }
    commit(fixedEnd_ + used);
    return row;
}

bool RowStore::isNull(const unsigned char *row, int field) const
{
    return field < 0 || field >= int(fields_.size()) || (row[Header + (field >> 3)] & (1u << (field & 7)));
}

QVariant RowStore::value(const unsigned char *row, int field) const
{
    if (isNull(row, field))
        return {};
    const Slot &s = fields_[size_t(field)];
    const unsigned char *p = row + s.offset;
    switch (s.kind) {
    case Kind::Int32: return QVariant(int(storeRead<std::int32_t>(p)));
    case Kind::Int64: return QVariant(qlonglong(storeRead<std::int64_t>(p)));
    case Kind::Decimal: return QVariant::fromValue(Decimal::fromRaw(storeRead<std::int64_t>(p)));
    case Kind::Double: return QVariant(storeRead<double>(p));
    case Kind::Date: return QVariant(QDate::fromJulianDay(storeRead<std::int32_t>(p)));
    case Kind::Time: return QVariant(QTime::fromMSecsSinceStartOfDay(storeRead<std::int32_t>(p)));
    case Kind::Timestamp: return QVariant(stamps_[storeRead<std::uint32_t>(p)]);
    case Kind::Boolean: return QVariant(*p != 0);
    case Kind::Bytes: {
        const std::uint32_t slot = storeRead<std::uint32_t>(p);
        const std::uint32_t end = slot & StoreEndMask;
        const std::uint32_t start =
            s.previousVariable < 0
                ? 0
                : storeRead<std::uint32_t>(row + fields_[size_t(s.previousVariable)].offset) & StoreEndMask;
        const char *bytes = reinterpret_cast<const char *>(row + fixedEnd_ + start);
        const qsizetype len = qsizetype(end - start);
        switch (slot & StoreFormMask) {
        case StoreLatin1: return QVariant(QString::fromLatin1(bytes, len));
        case StoreUtf16: {
            QString text(len / 2, Qt::Uninitialized);
            std::memcpy(text.data(), bytes, std::size_t(len));
            return QVariant(text);
        }
        default: return QVariant(QByteArray(bytes, len));
        }
    }
    case Kind::Nothing: break;
    }
    return {};
}

QVariantList RowStore::values(const unsigned char *row) const
{
    QVariantList list;
    const int width = int(fields_.size());
    list.reserve(width);
    for (int i = 0; i < width; ++i)
        list.append(value(row, i));
    return list;
}

}  // namespace db
