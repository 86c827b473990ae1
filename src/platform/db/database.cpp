/*
 * Connects the program to a Firebird server through the engine's object interface and turns its
 * errors, text and values into Qt types. A `Connection` holds the attachment, a `Transaction`
 * works on it, and a `Statement` prepares SQL in that transaction, packs bound values into a
 * message buffer and decodes rows out of another. Text crosses through the connection's `Codec`,
 * and engine failures leave as `DbError`. Open transactions are listed in their connection, so
 * closing it rolls them back; a `Connection` must outlive its transactions. `CachedQuery` keeps
 * one prepared statement between calls, and the parsers at the end prepare SQL text for the rest.
 */
#include "platform/db/database.h"
#include "platform/db/statementcount.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace Firebird;

namespace db {

namespace {

// Counts attempts, as it goes up before the engine is called: a statement that fails is counted
// too, while preparing one is not. Relaxed order is enough because no other data is published
// through it.
std::atomic<qint64> executedStatements{0};

// The engine's own character set numbers, as they appear in message metadata. They are compared
// with what a column reports and written into the parameter message, so they cannot be renumbered.
constexpr unsigned CharsetNone = 0;
constexpr unsigned CharsetOctets = 1;
constexpr unsigned CharsetUnicodeFss = 3;
constexpr unsigned CharsetUtf8 = 4;
constexpr unsigned CharsetIso8859_1 = 21;
constexpr unsigned CharsetWin1252 = 53;
constexpr int JulianOfEpoch = 2400001;   // QDate's Julian day of 1858-11-17, day 0 of ISC_DATE
constexpr qsizetype MaxTextBytes = 32765;   // the longest CHAR / VARCHAR value a message carries

// The static local is set up once, on first use, even when several threads arrive together. The
// provider and the utility interface below follow the same pattern and depend on this one.
IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

IProvider *provider()
{
    static IProvider *p = master()->getDispatcher();
    return p;
}

IUtil *util()
{
    static IUtil *u = master()->getUtilInterface();
    return u;
}

// A status wrapper that is disposed when it goes out of scope.
struct Status : ThrowStatusWrapper {
    // Each block that calls the engine makes its own, so an error or warning from one call is not
    // carried into an unrelated one.
    Status() : ThrowStatusWrapper(master()->getStatus()) {}
    ~Status() { dispose(); }
};

// ---------------------------------------------------------------------------------------------
// Character sets. Text goes to the engine in the connection's character set and comes back in the
// one the engine describes; a character the set cannot hold is refused, never replaced.

// What WIN1252 puts at 0x80-0x9F; 0 where it leaves the byte undefined.
constexpr char16_t Win1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Gives the WIN1252 byte of a character, or -1 when the set has none. U+0041 is returned as it is;
// U+201C is found at index 19 of the table and becomes 0x80 + 19 = 0x93.
int win1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    if (c < 0x100)
        return -1;   // the C1 controls: WIN1252 has other characters there
    // What reaches this loop is 0x100 or above, so the zeros that mark undefined bytes in the
    // table cannot match by accident.
    for (int i = 0; i < 32; ++i)
        if (Win1252High[i] == c)
            return 0x80 + i;
    return -1;
}

// Below 0x80 the character sets handled here agree, so such text needs no table and no trial
// decoding. An empty text counts as ASCII.
bool isAscii(const char *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// Plain ASCII takes the short way; otherwise one character is written for each byte, which is why
// the string can be sized before the loop. Byte 0x80 becomes U+20AC, while 0x81, undefined in the
// table, becomes U+0081.
QString decodeWin1252(const char *p, qsizetype n)
{
    if (isAscii(p, n))
        return QString::fromLatin1(p, n);
    QString s(n, Qt::Uninitialized);
    QChar *out = s.data();
    for (qsizetype i = 0; i < n; ++i) {
        auto b = static_cast<unsigned char>(p[i]);
        // An undefined byte keeps its own code, as Windows reads it.
        out[i] = QChar(b >= 0x80 && b < 0xA0 && Win1252High[b - 0x80] ? Win1252High[b - 0x80] : char16_t(b));
    }
    return s;
}

// The engine gives text lengths in bytes, reserving the widest character of the set. Dividing by
// this yields characters: 40 bytes in UTF8 hold 10 characters, and 40 bytes in WIN1252 hold 40.
unsigned bytesPerChar(unsigned charset)
{
    switch (charset) {
    case CharsetUtf8: return 4;
    case CharsetUnicodeFss: return 3;
    default: return 1;
    }
}

// Pairs the conversion to use with the engine's number for the same set. The private constructor
// sets both together, so they cannot disagree, and a default-constructed codec is WIN1252.
class Codec {
public:
    enum Kind { Win1252, Latin1, Utf8 };

    // The name is trimmed and upper-cased first, so " win1252" is accepted. A new set needs a
    // branch here, one in `encode` and one in `decode`, besides its width in `bytesPerChar`.
    static std::optional<Codec> forName(const QString &name)
    {
        QString n = name.trimmed().toUpper();
        if (n == QLatin1String("WIN1252"))
            return Codec(Win1252, CharsetWin1252);
        if (n == QLatin1String("ISO8859_1"))
            return Codec(Latin1, CharsetIso8859_1);
        if (n == QLatin1String("UTF8"))
            return Codec(Utf8, CharsetUtf8);
        return std::nullopt;
    }
    static Codec forNameOrThrow(const QString &name)
    {
        if (auto c = forName(name))
            return *c;
        throw DbError(QStringLiteral("El juego de caracteres %1 no está soportado.").arg(name), {});
    }

    Codec() = default;
    unsigned id() const { return id_; }

    // The bytes of `s` in this set. Each character it cannot hold goes once to `bad`, and then the
    // bytes are not to be used.
    QByteArray encode(QStringView s, QString *bad) const
    {
        // Well-formed UTF-16 fits UTF-8 whole. Broken text goes on to the loop, which for this set
        // just looks for the offending surrogates and builds no usable bytes.
        if (kind_ == Utf8 && s.isValidUtf16())
            return s.toUtf8();
        QByteArray out;
        out.reserve(s.size());
        for (qsizetype i = 0; i < s.size(); ++i) {
            char32_t c = s[i].unicode();
            // The two halves of a pair are joined before the lookup, so a character outside the
            // basic plane is judged and reported once, as itself. A half without its partner stays
            // a surrogate and is refused below.
            if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(s[i], s[i + 1]);
                ++i;
            }
            int b = -1;
            if (kind_ == Win1252)
                b = win1252Byte(c);
            else if (kind_ == Latin1)
                b = c <= 0xFF ? int(c) : -1;
            else if (!QChar::isSurrogate(c))
                continue;   // UTF-8 holds it: only its lone surrogates are looked for here
            if (b >= 0) {
                out += char(b);
            } else if (bad) {
                // A lone surrogate cannot be shown, so it is named by its code, such as "U+D83D".
                // Other characters are shown as they are.
                QString ch = QChar::isSurrogate(c) ? QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()
                                                   : QString::fromUcs4(&c, 1);
                // Repeats are left out and the list stops growing at about 40 units, so a long
                // text in the wrong script still gives a readable message. The list stays
                // non-empty, which is what `encodeStrict` tests.
                if (!bad->contains(ch) && bad->size() < 40)
                    *bad += (bad->isEmpty() ? QString() : QStringLiteral(" ")) + ch;
            }
        }
        return out;
    }

    QString decode(const char *p, qsizetype n) const
    {
        switch (kind_) {
        case Win1252: return decodeWin1252(p, n);
        case Latin1: return QString::fromLatin1(p, n);
        case Utf8: return QString::fromUtf8(p, n);
        }
        return {};
    }

    // Text the engine describes in `charset`; NONE and unknown sets are read as this codec's.
    QString decodeAs(unsigned charset, const char *p, qsizetype n) const
    {
        switch (charset) {
        case CharsetWin1252: return decodeWin1252(p, n);
        case CharsetIso8859_1: return QString::fromLatin1(p, n);
        // UNICODE_FSS is an older encoding of at most three bytes per character that follows the
        // UTF-8 scheme, so one decoder serves both.
        case CharsetUtf8:
        case CharsetUnicodeFss: return QString::fromUtf8(p, n);
        default: return decode(p, n);
        }
    }

private:
    Codec(Kind k, unsigned id) : kind_(k), id_(id) {}
    Kind kind_ = Win1252;
    unsigned id_ = CharsetWin1252;
};

// The codec a connection holds until it is opened. The lookup can be dereferenced without a test
// because `forName` knows this name.
const Codec &defaultCodec()
{
    static const Codec c = *Codec::forName(QStringLiteral("WIN1252"));
    return c;
}

DbError notStorable(const QString &bad, const QString &field = {})
{
    QString m = QStringLiteral("El texto contiene caracteres que la base de datos no puede guardar: ") + bad;
    if (!field.isEmpty())
        m += QStringLiteral(" (campo %1)").arg(field);
    return DbError(m, {code::TextNotStorable});
}

// The single gate for text on its way to the engine: the caller gets complete bytes or an
// exception. With WIN1252, "5 Ω" for the field NOMBRE throws a message that lists "Ω" and names
// the field.
QByteArray encodeStrict(const Codec &codec, QStringView text, const QString &field = {})
{
    QString bad;
    QByteArray bytes = codec.encode(text, &bad);
    if (!bad.isEmpty())
        throw notStorable(bad, field);
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// Errors

// A string argument of a status vector as text: paths come in the system's UTF-8, data (an
// exception's message, a value) in the connection's character set.
QString argumentText(const QByteArray &raw, const Codec &codec)
{
    if (isAscii(raw.constData(), raw.size()))
        return QString::fromLatin1(raw);
    // UTF-8 is tried first because text in a single-byte set rarely passes as valid UTF-8: "ñ" in
    // WIN1252 is the lone byte 0xF1, which fails and sends the text to the codec. Stateless
    // decoding makes a sequence cut off at the end count as an error as well.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(raw);
    return utf8.hasError() ? codec.decode(raw.constData(), raw.size()) : s;
}

// Translates a system error number into one of the program's own codes, so callers can react to a
// missing file without knowing the server's platform. The tag decides which numbering applies. An
// unlisted number adds nothing, and a code already in the list is not added twice.
void addOsCodes(QList<int> &codes, intptr_t tag, int error)
{
    int kind = 0;
    if (tag == isc_arg_unix) {
        switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: kind = code::FileMissing; break;
        case EACCES:
        case EPERM:
        case EROFS: kind = code::FileDenied; break;
        case ENOSPC:
        case EDQUOT: kind = code::DiskFull; break;
        default: break;
        }
    } else if (tag == isc_arg_win32) {
        // A Windows server: ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_INVALID_NAME,
        // ERROR_ACCESS_DENIED, ERROR_WRITE_PROTECT, ERROR_SHARING_VIOLATION, ERROR_HANDLE_DISK_FULL,
        // ERROR_DISK_FULL.
        switch (error) {
        case 2:
        case 3:
        case 123: kind = code::FileMissing; break;
        case 5:
        case 19:
        case 32: kind = code::FileDenied; break;
        case 39:
        case 112: kind = code::DiskFull; break;
        default: break;
        }
    }
    if (kind && !codes.contains(kind))
        codes << kind;
}

// Walks the engine's status vector once, collecting the error codes and building a second vector
// with its strings recoded to UTF-8. The engine formats that copy into text, and the entries are
// then searched for cases that deserve a clearer code or message.
DbError toDbError(IStatus *status, const Codec &codec)
{
    // One engine error code with the string arguments that came after it, up to the next code.
    struct Entry {
        intptr_t code;
        QList<QByteArray> args;
    };
    std::vector<Entry> entries;
    std::vector<intptr_t> vector;
    // The rebuilt vector stores raw pointers into these arrays, so they have to live until the
    // formatter has run. Adding to a deque does not move the elements already stored.
    std::deque<QByteArray> texts;   // UTF-8 copies of the string arguments, for the formatter
    QList<int> codes;
    int osError = 0;
    qsizetype argBytes = 0;
    // Files a string under the latest error code and adds it to the rebuilt vector. A counted
    // string is retagged as a plain one, since the copy in `texts` ends in a NUL. The SQL state
    // keeps its own tag and bytes, because it is a code and not a text.
    auto addString = [&](intptr_t tag, const QByteArray &raw) {
        if (!entries.empty())
            entries.back().args << raw;
        if (tag == isc_arg_sql_state) {
            texts.push_back(raw);
        } else {
            texts.push_back(argumentText(raw, codec).toUtf8());
            tag = isc_arg_string;
        }
        argBytes += texts.back().size();
        vector.push_back(tag);
        vector.push_back(reinterpret_cast<intptr_t>(texts.back().constData()));
    };

    const intptr_t *v = status->getErrors();
    // The vector is a run of tagged items: a counted string takes three slots and the other tags
    // two, so a wrong step would read a value as a tag. The limit of 400 ends the walk if no end
    // marker turns up.
    for (int i = 0; v && v[i] != isc_arg_end && i < 400;) {
        intptr_t tag = v[i];
        if (tag == isc_arg_gds) {
            codes << int(v[i + 1]);
            entries.push_back({v[i + 1], {}});
            vector.push_back(tag);
            vector.push_back(v[i + 1]);
            i += 2;
        } else if (tag == isc_arg_cstring) {
            // A counted string brings its length in the second slot and its address in the third,
            // and need not end in a NUL.
            auto len = qsizetype(v[i + 1]);
            const char *p = reinterpret_cast<const char *>(v[i + 2]);
            addString(tag, p ? QByteArray(p, len) : QByteArray());
            i += 3;
        } else if (tag == isc_arg_string || tag == isc_arg_interpreted || tag == isc_arg_sql_state) {
            const char *p = reinterpret_cast<const char *>(v[i + 1]);
            // The search for the closing NUL gives up after 1 MiB (1 << 20 bytes).
            addString(tag, p ? QByteArray(p, qsizetype(qstrnlen(p, 1 << 20))) : QByteArray());
            i += 2;
        } else {
            if (tag == isc_arg_unix || tag == isc_arg_win32) {
                // Each system error contributes its code, but with several of them `osError` keeps
                // the number of the last.
                osError = int(v[i + 1]);
                addOsCodes(codes, tag, osError);
            }
            // Numbers are passed along unchanged, so the formatter can still fill the places in
            // the message that refer to them.
            vector.push_back(tag);
            vector.push_back(v[i + 1]);
            i += 2;
        }
    }
    vector.push_back(isc_arg_end);

    // The engine's text, formatted into a buffer that always ends in a NUL and read no further.
    QString text;
    {
        IStatus *copy = master()->getStatus();
        copy->setErrors2(unsigned(vector.size()), vector.data());
        // The room grows with the arguments: 100 bytes of them give 8192 + 200 + 1 = 8393 bytes,
        // of which the formatter is told 8392. The last byte stays reserved for the NUL.
        std::vector<char> buffer(size_t(8192 + 2 * argBytes) + 1, '\0');
        unsigned capacity = unsigned(buffer.size() - 1);
        util()->formatStatus(buffer.data(), capacity, copy);
        buffer[capacity] = '\0';
        copy->dispose();
        text = QString::fromUtf8(buffer.data(), qsizetype(qstrnlen(buffer.data(), capacity))).trimmed();
    }

    // The file cannot be opened for writing: read-only, or the system refused it.
    for (const Entry &e : entries) {
        // The engine reports this case as a missing privilege, with the kind of access and the
        // kind of object as its first two arguments. Both are compared, so an ordinary refusal on
        // a table is not taken for a file problem.
        if (e.code == isc_no_priv && e.args.size() >= 2 && e.args[0] == "read-write" && e.args[1] == "database" &&
            !codes.contains(code::FileDenied))
            codes << code::FileDenied;
    }

    // A user exception: its own message is what the user is told. The vector carries the
    // exception's name and then its message (plain, or formatted with its parameters), then where
    // it was raised.
    for (size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].code != isc_except)
            continue;
        QList<QByteArray> found;
        // The search stops at the stack trace or at the next exception, so a text belonging to
        // something else is not picked up.
        for (size_t j = k + 1; j < entries.size(); ++j) {
            if (entries[j].code == isc_stack_trace || entries[j].code == isc_except)
                break;
            if ((entries[j].code == isc_random || entries[j].code == isc_formatted_exception) &&
                !entries[j].args.isEmpty())
                found << entries[j].args.first();
        }
        if (!found.isEmpty()) {
            // With two texts the first is the exception's name and the second its message: from
            // "E_SALDO" and "Saldo insuficiente" the user sees the latter. A single text is used
            // as it is. The engine's full text goes along as the detail.
            QString own = argumentText(found.size() >= 2 ? found[1] : found[0], codec).trimmed();
            if (!own.isEmpty())
                return DbError(own, codes, text, osError);
        }
        // The first user exception decides. If it brought no text, the engine's formatted message
        // is used below.
        break;
    }
    return DbError(text, codes, {}, osError);
}

DbError toDbError(const FbException &e, const Codec &codec) { return toDbError(e.getStatus(), codec); }

// Runs a block of engine calls and turns an engine exception into a `DbError`, reading its strings
// with the given codec. A `DbError` thrown inside the block passes through untouched, which the
// blocks below use for their own checks.
template <typename F>
auto guarded(const Codec &codec, F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const FbException &e) {
        throw toDbError(e, codec);
    }
}

template <typename F>
auto guarded(F &&f) -> decltype(f())
{
    return guarded(defaultCodec(), std::forward<F>(f));
}

// Dates travel as days from 1858-11-17: that day is 0, the next is 1, and 2000-01-01 is 2451545 -
// 2400001 = 51544.
ISC_DATE encodeDate(const QDate &d) { return ISC_DATE(d.toJulianDay() - JulianOfEpoch); }
QDate decodeDate(ISC_DATE v) { return QDate::fromJulianDay(qint64(v) + JulianOfEpoch); }
// The engine counts ten-thousandths of a second and Qt milliseconds: 1.5 seconds is 1500 ms and is
// sent as 15000. On the way back the division drops the last digit, so 15007 also reads as 1500
// ms.
ISC_TIME encodeTime(const QTime &t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }
QTime decodeTime(ISC_TIME v) { return QTime::fromMSecsSinceStartOfDay(int(v / 10)); }

// Expects the type without its nullable bit. Exact numbers arrive as scaled integers, so the scale
// tells them apart: a 64-bit column with scale -2 is a Decimal, with scale 0 a BigInt. A blob is
// text when its subtype is 1.
FieldType fieldTypeOf(unsigned type, int scale, int subType)
{
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING: return FieldType::Text;
    case SQL_SHORT:
    case SQL_LONG: return scale < 0 ? FieldType::Decimal : FieldType::Integer;
    case SQL_INT64: return scale < 0 ? FieldType::Decimal : FieldType::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return FieldType::Double;
    case SQL_TYPE_DATE: return FieldType::Date;
    case SQL_TYPE_TIME: return FieldType::Time;
    case SQL_TIMESTAMP: return FieldType::Timestamp;
    case SQL_BLOB: return subType == 1 ? FieldType::TextBlob : FieldType::Blob;
    case SQL_BOOLEAN: return FieldType::Boolean;
    default: return FieldType::Unknown;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

DbError::DbError(QString message, QList<int> codes, QString detail, int osError)
    : std::runtime_error(message.toStdString()), message_(std::move(message)), detail_(std::move(detail)),
      codes_(std::move(codes)), osError_(osError)
{
}

// Rows of one statement share its column list instead of copying it, and the shared pointer lets a
// row outlive the statement that produced it.
Row::Row(std::shared_ptr<const ColumnList> columns, QVariantList values)
    : columns_(std::move(columns)), values_(std::move(values))
{
}

const ColumnList &Row::columns() const
{
    // A default-constructed row has no column list. The static empty one gives such a row
    // something to return by reference.
    static const ColumnList empty;
    return columns_ ? *columns_ : empty;
}

// Ignores case and returns the first match, so when a join yields two columns of the same name the
// later one can be reached by position alone. The answer is -1 for an unknown name or an empty
// row.
int Row::indexOf(const QString &name) const
{
    if (!columns_)
        return -1;
    for (int i = 0; i < columns_->size(); ++i)
        if (columns_->at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An unknown name throws `std::out_of_range`, not `DbError`, so code that catches database errors
// does not swallow a misspelt column. On a row without columns any name is unknown.
QVariant Row::value(const QString &name) const
{
    int i = indexOf(name);
    if (i < 0)
        throw std::out_of_range("unknown column " + name.toStdString());
    return values_.at(i);
}

QString Row::text(int i) const { return variantToText(value(i)); }
QString Row::text(const QString &name) const { return variantToText(value(name)); }

// Gives the text shown for a value; a null gives an empty string. `Statement` uses it as well when
// a value that is not a string goes into a text blob, so these formats are also what gets stored:
// a date is written as 2024/03/05.
QString variantToText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toPlainString();
    if (v.userType() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // A time is shown to the second: the engine keeps ten-thousandths, a clerk reads none of them.
    if (v.userType() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    // One character per byte, so no byte is lost or replaced, whatever the array holds.
    if (v.userType() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray());
    return v.toString();
}

// ---------------------------------------------------------------------------------------------

struct Transaction::Impl {
    // A null `tra` means the transaction is over, by its own commit or rollback or because its
    // connection was closed.
    Connection *conn = nullptr;
    ITransaction *tra = nullptr;
};

struct Connection::Impl {
    IAttachment *att = nullptr;
    // The transactions now running, not owned. They enter when started and leave when finished,
    // and `close` needs them to roll back what is still open.
    std::set<Transaction::Impl *> active;
    Codec codec = defaultCodec();
};

Connection::Connection(QString name) : name_(std::move(name)), d(std::make_unique<Impl>()) {}

Connection::~Connection()
{
    // A destructor must not let an exception out, so a failure while closing is dropped here. Call
    // `close` directly where the outcome matters.
    try {
        close();
    } catch (...) {
    }
}

// Builds the parameter block for attaching or creating a database. The caller owns the builder and
// has to dispose of it after the call that reads its buffer.
static IXpbBuilder *buildDpb(Status &st, const ConnectionParams &p, const Codec &codec, bool create, int pageSize)
{
    // Names go in the connection's character set; the password in UTF-8, the bytes the server's
    // account was given them in (service.cpp), so any character a user types in it works.
    QByteArray user = encodeStrict(codec, p.user);
    QByteArray role = encodeStrict(codec, p.role);
    QByteArray password = p.password.toUtf8();
    // Normalized in the same way as in `Codec::forName`, so the set announced to the server is the
    // one the codec converts to.
    QByteArray charset = p.charset.trimmed().toUpper().toLatin1();
    IXpbBuilder *dpb = util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    if (!user.isEmpty())
        dpb->insertString(&st, isc_dpb_user_name, user.constData());
    if (!password.isEmpty())
        dpb->insertString(&st, isc_dpb_password, password.constData());
    if (!role.isEmpty())
        dpb->insertString(&st, isc_dpb_sql_role_name, role.constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, charset.constData());
    // The same dialect is passed when statements are prepared and executed. In it double quotes
    // enclose names, not texts.
    dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
    // A server that takes the connection and never answers fails after this long instead of the
    // client library's minutes. (The keep-alive of an idle connection is the server's business:
    // its DummyPacketInterval / the system's TCP keep-alive.)
    if (p.connectTimeout > 0)
        dpb->insertInt(&st, isc_dpb_connect_timeout, p.connectTimeout);
    // An unset option is left out, so the database keeps its own setting. A set one is sent as 1
    // or 0.
    if (p.forcedWrites)
        dpb->insertInt(&st, isc_dpb_force_write, *p.forcedWrites ? 1 : 0);
    if (p.pageBuffers > 0)
        dpb->insertInt(&st, isc_dpb_num_buffers, p.pageBuffers);
    // This count is stored in the database, while `pageBuffers` above applies to the attachment.
    // Zero is a value of its own here and is sent; a negative number is skipped.
    if (p.storedPageBuffers && *p.storedPageBuffers >= 0)
        dpb->insertInt(&st, isc_dpb_set_page_buffers, *p.storedPageBuffers);
    if (p.sweep)
        dpb->insertInt(&st, isc_dpb_sweep, isc_dpb_records);
    if (create) {
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb->insertString(&st, isc_dpb_set_db_charset, charset.constData());
    }
    return dpb;
}

// An attach or create that failed: a server that took the connection and let the time-out pass
// answers only "connection rejected"; say what happened.
static DbError attachError(const DbError &e, const ConnectionParams &p, qint64 elapsedMs)
{
    // The margin of 250 ms allows for a wait that ends slightly early: with a limit of 10 seconds,
    // a rejection after 9750 ms counts as a time-out. A quicker one keeps its original error. The
    // new code joins the old ones, so tests for the rejection still hold.
    if (p.connectTimeout > 0 && e.has(code::ConnectReject) && elapsedMs >= qint64(p.connectTimeout) * 1000 - 250) {
        QList<int> codes = e.codes();
        codes << code::ConnectTimeout;
        return DbError(QStringLiteral("El servidor no respondió en %1 segundos: %2").arg(p.connectTimeout).arg(p.database),
                       codes, e.detail(), e.osError());
    }
    return e;
}

// Does nothing when already open. An unsupported character set is refused before the server is
// contacted, and the connection's state changes only once the attachment exists.
void Connection::open()
{
    if (d->att)
        return;
    Codec codec = Codec::forNameOrThrow(params_.charset);
    QElapsedTimer clock;
    clock.start();
    try {
        guarded(codec, [&] {
            Status st;
            IXpbBuilder *dpb = buildDpb(st, params_, codec, false, 0);
            QByteArray path = params_.database.toLocal8Bit();
            try {
                d->att = provider()->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                                    dpb->getBuffer(&st));
            } catch (...) {
                // The parameter block is disposed of on both ways out, and the exception goes on
                // to `guarded`, which translates it.
                dpb->dispose();
                throw;
            }
            dpb->dispose();
        });
    } catch (const DbError &e) {
        throw attachError(e, params_, clock.elapsed());
    }
    // From here on, text is converted in the set that this attachment announced. It is stored
    // before the callback below, which may already run statements.
    d->codec = codec;
    // Marks a new attachment. A `CachedQuery` compares this number and drops a statement prepared
    // on an earlier one.
    ++generation_;
    if (afterConnect)
        afterConnect(*this);
}

// Works with the parameters it is given and leaves this object's own attachment alone. The
// attachment to the new database is detached at once, so a connection has to be opened to use it.
void Connection::createDatabase(const ConnectionParams &params, int pageSize)
{
    Codec codec = Codec::forNameOrThrow(params.charset);
    QElapsedTimer clock;
    clock.start();
    try {
        guarded(codec, [&] {
            Status st;
            IXpbBuilder *dpb = buildDpb(st, params, codec, true, pageSize);
            QByteArray path = params.database.toLocal8Bit();
            IAttachment *att = nullptr;
            try {
                att = provider()->createDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                                 dpb->getBuffer(&st));
            } catch (...) {
                dpb->dispose();
                throw;
            }
            dpb->dispose();
            att->detach(&st);
        });
    } catch (const DbError &e) {
        throw attachError(e, params, clock.elapsed());
    }
}

// Ends open transactions first and the attachment after them. The `Transaction` objects themselves
// survive, now inactive: a later rollback does nothing and a later commit throws.
void Connection::close()
{
    if (!d->att)
        return;
    for (Transaction::Impl *t : std::set<Transaction::Impl *>(d->active)) {
        if (t->tra) {
            try {
                Status st;
                t->tra->rollback(&st);
            } catch (...) {
                // A rollback that succeeds gives up the interface by itself. After a failure, such
                // as a lost server, the reference is still held and is released here.
                t->tra->release();
            }
            t->tra = nullptr;
        }
    }
    d->active.clear();
    IAttachment *att = d->att;
    // Cleared before the detach, so `isOpen` answers false whatever the server says. A refused
    // detach is followed by a plain release, as with the transactions above.
    d->att = nullptr;
    try {
        Status st;
        att->detach(&st);
    } catch (const FbException &) {
        att->release();
    }
}

bool Connection::isOpen() const { return d->att != nullptr; }

// Runs one statement in a transaction of its own. If anything throws before the commit, the
// destructor of `tr` rolls the work back.
void Connection::execute(const QString &sql, const QVariantList &params)
{
    Transaction tr(*this);
    Statement s(tr, sql);
    s.bindAll(params);
    s.execute();
    // A selectable procedure does its work as its rows are fetched, so they are read to the end
    // and thrown away before the commit.
    while (s.isSelect() && s.fetch()) {
    }
    tr.commit();
}

// Uses the caller's transaction and leaves it open. A statement with output but no cursor has its
// one row ready after `execute`, and it is returned as a list of one; a statement without output
// gives an empty list.
QList<Row> selectRows(Transaction &tr, const QString &sql, const QVariantList &params)
{
    Statement s(tr, sql);
    s.bindAll(params);
    s.execute();
    QList<Row> rows;
    if (s.isSelect()) {
        while (s.fetch())
            rows << s.row();
    } else if (!s.row().isEmpty()) {
        rows << s.row();
    }
    return rows;
}

QList<Row> Connection::select(const QString &sql, const QVariantList &params)
{
    Transaction tr(*this);
    // Values, blobs included, are decoded while fetching, so the rows stay usable after the
    // commit.
    QList<Row> rows = selectRows(tr, sql, params);
    tr.commit();
    return rows;
}

Row Connection::selectOne(const QString &sql, const QVariantList &params)
{
    Transaction tr(*this);
    Statement s(tr, sql);
    s.bindAll(params);
    s.execute();
    Row r;
    if (s.isSelect()) {
        if (s.fetch())
            r = s.row();
        // Rows after the first are left unread, so the cursor is closed before its transaction is
        // committed.
        s.closeCursor();
    } else {
        r = s.row();
    }
    tr.commit();
    return r;
}

QVariant Connection::selectValue(const QString &sql, const QVariantList &params)
{
    return selectOne(sql, params).value(0);
}

// Each statement gets its own transaction and commit, so a table created by one is there for the
// next. When one fails, those before it stay committed and those after it are not run.
void Connection::runScript(const QString &script)
{
    if (!d->att)
        throw DbError(QStringLiteral("Connection is not open"), {});
    for (const QString &stmt : splitScript(script)) {
        // Spaces and line breaks are collapsed for the comparison, so "commit\n  work" is
        // recognized. These are directives for a script tool: the commits happen anyway, and the
        // character set and dialect were settled when connecting.
        QString upper = stmt.simplified().toUpper();
        if (upper.startsWith(QLatin1String("SET TERM")) || upper == QLatin1String("COMMIT") ||
            upper == QLatin1String("COMMIT WORK") || upper.startsWith(QLatin1String("SET AUTODDL")) ||
            upper.startsWith(QLatin1String("SET SQL DIALECT")) || upper.startsWith(QLatin1String("SET NAMES")))
            continue;
        executeImmediate(stmt);
    }
}

void Connection::executeImmediate(const QString &stmt)
{
    if (!d->att)
        throw DbError(QStringLiteral("Connection is not open"), {});
    Transaction tr(*this);
    executeImmediate(tr, stmt);
    tr.commit();
}

// Sends the text as it stands, without looking for parameters, so the :variables in the body of a
// trigger or procedure arrive intact. The caller decides on the commit.
void Connection::executeImmediate(Transaction &tr, const QString &stmt)
{
    if (!d->att || !tr.isActive())
        throw DbError(QStringLiteral("Connection is not open"), {});
    executedStatements.fetch_add(1, std::memory_order_relaxed);
    try {
        // Inside the try block, so a character that cannot be stored is also reported with the
        // statement it came from.
        QByteArray text = encodeStrict(d->codec, stmt);
        guarded(d->codec, [&] {
            Status st;
            d->att->execute(&st, tr.impl()->tra, 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
        });
    } catch (const DbError &e) {
        // The start of the statement, up to 400 characters, joins both the message and the detail;
        // the codes are kept, so callers can still tell the errors apart.
        throw DbError(e.message() + QStringLiteral("\nIn statement:\n") + stmt.left(400), e.codes(),
                      e.detail() + QStringLiteral("\nIn statement:\n") + stmt.left(400), e.osError());
    }
}

// ---------------------------------------------------------------------------------------------

Transaction::Transaction(Connection &connection, Mode mode) : conn_(connection), d(std::make_unique<Impl>())
{
    d->conn = &connection;
    if (!connection.isOpen())
        throw DbError(QStringLiteral("Connection %1 is not open").arg(connection.name()), {});
    guarded(connection.impl()->codec, [&] {
        Status st;
        IXpbBuilder *tpb = util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        // Read committed with record versions: a reader gets the last committed version of a row
        // without waiting for a writer. With `wait`, a conflicting write waits for the other
        // transaction to end and does not fail at once.
        tpb->insertTag(&st, mode == ReadOnly ? isc_tpb_read : isc_tpb_write);
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_wait);
        try {
            d->tra = connection.impl()->att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
    });
    // Registered after a successful start, so `close` finds nothing here that it cannot roll back.
    // If the start throws, the destructor does not run and there is nothing to remove.
    connection.impl()->active.insert(d.get());
}

// Leaving the scope without a commit undoes the work. An error from that rollback is dropped, as a
// destructor may run while another exception is on its way.
Transaction::~Transaction()
{
    if (d->tra) {
        try {
            rollback();
        } catch (...) {
        }
    }
    // Reaches into the connection, which therefore must still exist. Erasing an entry that commit,
    // rollback or `close` already removed has no effect.
    if (d->conn)
        d->conn->impl()->active.erase(d.get());
}

void Transaction::commit()
{
    if (!d->tra)
        throw DbError(QStringLiteral("Transaction is not active"), {});
    // If the engine refuses the commit, the exception leaves before the handle is cleared. The
    // transaction stays active and can still be rolled back, by the caller or by the destructor.
    guarded(conn_.impl()->codec, [&] {
        Status st;
        d->tra->commit(&st);
    });
    d->tra = nullptr;
    conn_.impl()->active.erase(d.get());
}

void Transaction::rollback()
{
    if (!d->tra)
        return;
    // Unlike in `commit`, the handle is forgotten before the call, so after an error the
    // transaction counts as finished and is not rolled back a second time.
    ITransaction *t = d->tra;
    d->tra = nullptr;
    conn_.impl()->active.erase(d.get());
    guarded(conn_.impl()->codec, [&] {
        Status st;
        t->rollback(&st);
    });
}

bool Transaction::isActive() const { return d->tra != nullptr; }

// ---------------------------------------------------------------------------------------------

namespace {

// The forms in which a bound value can travel. `prepareSend` describes the message by them and
// `fillSend` writes by them, so both switches must cover a new one.
enum class Kind : uint8_t { Null, Text, Int, Bool, Dec, Dbl, Date, Time, Stamp, Bytes };

// The value's own type decides here, not the column's: the engine converts between the two. A type
// that is not listed is sent as text.
Kind kindOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return Kind::Null;
    int t = v.userType();
    if (t == qMetaTypeId<Decimal>())
        return Kind::Dec;
    switch (t) {
    case QMetaType::QString:
    case QMetaType::QChar: return Kind::Text;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort: return Kind::Int;
    case QMetaType::Bool: return Kind::Bool;
    case QMetaType::Double:
    case QMetaType::Float: return Kind::Dbl;
    case QMetaType::QDate: return Kind::Date;
    case QMetaType::QTime: return Kind::Time;
    case QMetaType::QDateTime: return Kind::Stamp;
    case QMetaType::QByteArray: return Kind::Bytes;
    default: return Kind::Text;
    }
}

// What a parameter needs in the message. While the shapes are equal between two executions, the
// message description and its buffer are used again.
struct ParamShape {
    Kind kind;
    unsigned length;
    bool operator==(const ParamShape &) const = default;
};

// Rounds a length up to 32, 64, 128 and so on, so texts of similar length share one shape: 33
// bytes ask for 64. Past 16384 the doubled value is cut to the longest length a message carries.
unsigned bucket(unsigned n)
{
    unsigned b = 32;
    while (b < n)
        b *= 2;
    return std::min<unsigned>(b, MaxTextBytes);
}

// Characters of a text as the engine counts them against a column's length: trailing blanks do
// not count (the engine drops them rather than report a truncation).
qsizetype significantLength(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    qsizetype chars = 0;
    // The second half of a surrogate pair is not counted, so a character made of two units is one.
    // "Ana" followed by two blanks gives 3.
    for (qsizetype i = 0; i < n; ++i)
        if (!s[i].isLowSurrogate())
            ++chars;
    return chars;
}

// The values of "insert into T (A, B) values (...)" split at the commas of the list itself (not those
// inside quotes or a call's parentheses); empty when the statement is no such insert or its list is
// not closed. `columns` gets the column list.
QStringList insertValues(const QString &engineSql, QStringList *columns)
{
    static const QRegularExpression insert(
        QStringLiteral("^\\s*(?:update\\s+or\\s+)?insert\\s+into\\s+[\\w$\"]+\\s*\\(([^)]*)\\)\\s*values\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = insert.match(engineSql);
    if (!m.hasMatch())
        return {};
    QStringList values;
    QString current;
    // The pattern has already consumed the opening parenthesis of the list, so the scan begins one
    // level deep.
    int depth = 1;
    const int n = int(engineSql.size());
    for (int i = int(m.capturedEnd()); i < n; ++i) {
        const QChar c = engineSql[i];
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            // A doubled quote is stepped over as a pair, so in 'O''Hara, S.' neither the quote nor
            // the comma ends anything. Without a closing quote the scan runs off the end and the
            // result is empty.
            while (j < n && !(engineSql[j] == c && !(j + 1 < n && engineSql[j + 1] == c)))
                j += engineSql[j] == c ? 2 : 1;
            current += engineSql.mid(i, j - i + 1);
            i = j;
            continue;
        }
        // Commas split at depth 1 and nowhere deeper: "?, coalesce(?, 0))" gives the two values
        // "?" and " coalesce(?, 0)". The parenthesis that brings the depth to 0 closes the list.
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth == 0) {
            values << current;
            if (columns)
                *columns = m.captured(1).split(u',');
            return values;
        } else if (c == u',' && depth == 1) {
            values << current;
            current.clear();
            continue;
        }
        current += c;
    }
    return {};
}

// The column each parameter stands for, to name it in a message: its own name (":NOMBRE"), the
// column of "insert into T (A, B) values (?, ?)" whose value it is, the column of "COLUMN = ?", or the
// column of an insert's value it is part of ("values (?, coalesce(?, 0))").
QStringList parameterLabels(const QString &engineSql, const QStringList &names)
{
    QStringList labels;
    struct InsertParameter {
        QString column;
        bool whole = false;   // the parameter is the whole value, not part of an expression
    };
    QList<InsertParameter> insertParameters;   // each '?' of the values list, in order
    QStringList columns;
    const QStringList values = insertValues(engineSql, &columns);
    // Names and values are matched by position, so with unequal counts none of the columns is
    // used.
    if (!values.isEmpty() && columns.size() == values.size()) {
        for (int i = 0; i < values.size(); ++i) {
            const QString column = columns[i].trimmed().remove(u'"').toUpper();
            const QString value = values[i].trimmed();
            // The '?' of the value outside its quoted texts.
            int marks = 0;
            for (int j = 0; j < value.size(); ++j) {
                if (value[j] == u'\'' || value[j] == u'"') {
                    const int close = int(value.indexOf(value[j], j + 1));
                    j = close < 0 ? int(value.size()) : close;
                } else if (value[j] == u'?') {
                    ++marks;
                }
            }
            // One entry for each mark, so this list can be indexed by the parameter's number. A
            // value that is a bare "?" is marked as whole, which ranks it higher below.
            for (int j = 0; j < marks; ++j)
                insertParameters.append({column, value == QLatin1String("?")});
        }
    }
    int n = int(engineSql.size());
    int k = 0;
    // Quoted texts and comments are skipped, as a "?" inside them is no parameter. The k-th mark
    // found here therefore lines up with the k-th name from `translateParameters`.
    for (int i = 0; i < n; ++i) {
        QChar c = engineSql[i];
        if (c == u'\'' || c == u'"') {
            int j = engineSql.indexOf(c, i + 1);
            i = j < 0 ? n : j;
            continue;
        }
        if (c == u'-' && i + 1 < n && engineSql[i + 1] == u'-') {
            int j = engineSql.indexOf(u'\n', i);
            i = j < 0 ? n : j;
            continue;
        }
        if (c == u'/' && i + 1 < n && engineSql[i + 1] == u'*') {
            int j = engineSql.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 1;
            continue;
        }
        if (c != u'?')
            continue;
        QString label = names.value(k).toUpper();
        // Past the end of the list this gives an empty entry, so parameters of any other statement
        // simply go on to the next rule.
        const InsertParameter inserted = insertParameters.value(k);
        if (label.isEmpty() && inserted.whole)
            label = inserted.column;
        if (label.isEmpty()) {
            // "COLUMN <operator> ?": a comparison, "is [not] distinct from", "[not] like",
            // "starting with" or "containing".
            static const QRegularExpression compared(
                QStringLiteral("(?<![A-Za-z0-9_$])([A-Za-z_$][A-Za-z0-9_$]*)\\s*(?:=|<>|!=|<=|>=|<|>|\\s(?:is\\s+(?:not\\s+)?distinct\\s+from|(?:not\\s+)?like|"
                               "starting(?:\\s+with)?|containing))\\s*$"),
                QRegularExpression::CaseInsensitiveOption);
            // Looking back 96 characters is enough for a name and its operator, and keeps the work
            // per parameter small in a long statement. In "where CODIGO = ?" the part before the
            // mark ends in "CODIGO = ", which gives CODIGO.
            const qsizetype from = std::max<qsizetype>(0, i - 96);
            const auto m = compared.match(QStringView(engineSql).mid(from, i - from));
            if (m.hasMatch())
                label = m.captured(1).toUpper();
        }
        // The last resort: in "coalesce(?, 0)" no operator stands before the mark, so the column
        // that receives the whole expression is named.
        if (label.isEmpty())
            label = inserted.column;
        labels << label;
        ++k;
    }
    return labels;
}

}  // namespace

// Holds the engine's objects for one statement and the buffers they read and write. It owns the
// statement, the cursor and the three descriptions, but borrows the attachment and the
// transactions.
struct Statement::Impl {
    Transaction *tr = nullptr;              // the transaction of preparation and the default one
    ITransaction *cursorTra = nullptr;      // where the open cursor reads blobs
    IAttachment *att = nullptr;
    Codec codec;                            // the connection's character set
    QStringList labels;                     // how messages name each parameter: its column, else empty
    IStatement *stmt = nullptr;
    IMessageMetadata *inMeta = nullptr;     // the engine's description of the parameters
    IMessageMetadata *sendMeta = nullptr;   // what we send: the parameters as our values are typed
    IMessageMetadata *outMeta = nullptr;
    IResultSet *rs = nullptr;
    std::vector<ParamShape> sentShape;
    std::vector<QByteArray> encoded;        // text and blob values, encoded before anything is sent
    std::vector<unsigned char> inBuf, outBuf;
    QVariantList params;
    unsigned flags = 0;
    // One output column. The seven fields without a default are filled by position in the
    // constructor of `Statement`, so their order matters.
    struct OutCol {
        unsigned type, length, offset, nullOffset, charset;
        int scale, subType;
        // A blob column's last value read in this execution, by its blob id: a print procedure
        // repeats the document's observations (one blob id) on every line, and a blob never changes
        // under its id while the cursor is open, so it is read from the engine once.
        bool lastBlobKept = false;
        ISC_QUAD lastBlobId{};
        QVariant lastBlobValue;
        // A text column's last bytes and their decoded value: the header columns a print procedure
        // repeats on every line decode once and the rows share the one string.
        bool lastTextKept = false;
        std::string lastText;
        QVariant lastTextValue;
    };
    std::vector<OutCol> out;
    struct InCol {
        unsigned type, length, charset;
        int scale, subType;
    };
    std::vector<InCol> in;

    // The cursor is let go first and the statement it came from last. Pointers that were never
    // set, as after a failed preparation, are skipped.
    ~Impl()
    {
        if (rs)
            rs->release();
        if (sendMeta)
            sendMeta->release();
        if (inMeta)
            inMeta->release();
        if (outMeta)
            outMeta->release();
        if (stmt)
            stmt->release();
    }

    // How the messages name parameter i: its name, else its position.
    QString fieldName(unsigned i) const { return labels.value(int(i)); }

    DbError tooLong(unsigned i, qsizetype chars, qsizetype room) const
    {
        QString name = fieldName(i);
        QString where = name.isEmpty() ? QStringLiteral("el parámetro %1").arg(i + 1) : QStringLiteral("el campo ") + name;
        return DbError(QStringLiteral("El texto es demasiado largo para %1: tiene %2 caracteres y caben %3.")
                           .arg(where)
                           .arg(chars)
                           .arg(room),
                       {code::TextTooLong});
    }

    // Stores the bytes as a new blob of the given transaction and returns its id, which is all the
    // message carries. It goes in pieces: 70000 bytes become 32768, 32768 and 4464. Empty data
    // still makes a blob, with no segments, which is not the same as NULL.
    ISC_QUAD writeBlob(Status &st, ITransaction *tra, const QByteArray &data)
    {
        ISC_QUAD id;
        IBlob *blob = att->createBlob(&st, tra, &id, 0, nullptr);
        for (qsizetype pos = 0; pos < data.size(); pos += 32768) {
            qsizetype n = std::min<qsizetype>(32768, data.size() - pos);
            blob->putSegment(&st, unsigned(n), data.constData() + pos);
        }
        blob->close(&st);
        return id;
    }

    QByteArray readBlob(Status &st, ISC_QUAD id)
    {
        QByteArray data;
        IBlob *blob = att->openBlob(&st, cursorTra, &id, 0, nullptr);
        char chunk[32768];
        for (;;) {
            unsigned len = 0;
            int r = blob->getSegment(&st, sizeof chunk, chunk, &len);
            // A segment longer than the buffer comes in parts: RESULT_SEGMENT means this one has
            // more to give, so the data is kept and the loop goes on. Any other result ends it.
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                data.append(chunk, len);
            else
                break;
        }
        blob->close(&st);
        return data;
    }

    // Encodes every value (text in the connection's character set) and checks what a parameter can
    // take before anything is sent; then describes the message when its shape changed.
    void prepareSend(Status &st)
    {
        unsigned n = unsigned(in.size());
        std::vector<ParamShape> shape(n);
        encoded.assign(n, QByteArray());
        for (unsigned i = 0; i < n; ++i) {
            const QVariant &v = params.value(int(i));
            Kind k = kindOf(v);
            unsigned len = 0;
            // A blob has no length to check. A byte array goes in as it is, and anything else as
            // its text in the connection's character set.
            if (in[i].type == SQL_BLOB) {
                if (k != Kind::Null) {
                    encoded[i] = v.userType() == QMetaType::QByteArray ? v.toByteArray()
                                                                        : encodeStrict(codec, textOf(v), fieldName(i));
                    k = Kind::Bytes;   // every value goes in as blob contents
                }
            } else if (k == Kind::Text || k == Kind::Bytes) {
                bool textParam = in[i].type == SQL_TEXT || in[i].type == SQL_VARYING;
                QString text;
                if (k == Kind::Text) {
                    text = textOf(v);
                    encoded[i] = encodeStrict(codec, text, fieldName(i));
                } else {
                    encoded[i] = v.toByteArray();
                }
                qsizetype bytes = encoded[i].size();
                if (k == Kind::Text && textParam) {
                    // The check counts characters, since the column's limit is in characters: 40
                    // bytes in UTF8 are room for 10, however many bytes the text itself takes.
                    qsizetype room = in[i].length / bytesPerChar(in[i].charset);
                    qsizetype chars = significantLength(text);
                    if (chars > room)
                        throw tooLong(i, chars, room);
                }
                // A separate limit in bytes, for what the column check does not cover: raw bytes,
                // parameters of another type, and text kept long by trailing blanks.
                if (bytes > MaxTextBytes) {
                    if (k == Kind::Text)
                        throw tooLong(i, significantLength(text), MaxTextBytes / bytesPerChar(codec.id()));
                    throw DbError(QStringLiteral("El valor es demasiado largo para %1: tiene %2 bytes y caben %3.")
                                      .arg(fieldName(i).isEmpty() ? QStringLiteral("el parámetro %1").arg(i + 1)
                                                                  : QStringLiteral("el campo ") + fieldName(i))
                                      .arg(bytes)
                                      .arg(MaxTextBytes),
                                  {code::TextTooLong});
                }
                // The column's own length is preferred because it stays the same whatever the
                // value. With a length of 40, a value of 12 bytes asks for 40, while one of 45
                // bytes, perhaps with trailing blanks, asks for a bucket of 64. At least 1 is
                // asked for, even if the column says 0.
                len = (textParam && unsigned(bytes) <= in[i].length) ? std::max(in[i].length, 1u) : bucket(unsigned(bytes));
                len = std::max(len, unsigned(bytes));
            }
            shape[i] = {k, len};
        }
        // The usual case when a statement is repeated with new values: the description and the
        // buffer stay, and just the contents change.
        if (sendMeta && shape == sentShape)
            return;
        // The builder starts from the engine's own description, so what is not set below, such as
        // the type of a NULL parameter, stays as the engine wants it.
        IMetadataBuilder *b = inMeta->getBuilder(&st);
        try {
            for (unsigned i = 0; i < n; ++i) {
                switch (shape[i].kind) {
                case Kind::Null:
                case Kind::Bytes:
                    if (in[i].type == SQL_BLOB) {
                        // The engine's own blob type; a text blob receives the connection's set.
                        if (in[i].subType == 1)
                            b->setCharSet(&st, i, codec.id());
                        break;
                    }
                    if (shape[i].kind == Kind::Null)
                        break;
                    // Raw bytes are labelled OCTETS so the engine does not convert them between
                    // character sets.
                    b->setType(&st, i, SQL_VARYING);
                    b->setLength(&st, i, shape[i].length);
                    b->setCharSet(&st, i, CharsetOctets);
                    b->setScale(&st, i, 0);
                    b->setSubType(&st, i, 0);
                    break;
                case Kind::Text:
                    b->setType(&st, i, SQL_VARYING);
                    b->setLength(&st, i, shape[i].length);
                    b->setCharSet(&st, i, codec.id());
                    b->setScale(&st, i, 0);
                    b->setSubType(&st, i, 0);
                    break;
                case Kind::Int:
                    // Integers of every size travel as 64 bits, and the engine converts them to
                    // the column's type. The shape therefore does not depend on the size of the
                    // number.
                    b->setType(&st, i, SQL_INT64);
                    b->setLength(&st, i, 8);
                    b->setScale(&st, i, 0);
                    b->setSubType(&st, i, 0);
                    break;
                case Kind::Dec:
                    b->setType(&st, i, SQL_INT64);
                    b->setLength(&st, i, 8);
                    // The scale has to match the raw integer that `fillSend` takes from the
                    // Decimal; changing one without the other would move the decimal point.
                    b->setScale(&st, i, -Decimal::Scale);
                    b->setSubType(&st, i, 0);
                    break;
                case Kind::Bool:
                    b->setType(&st, i, SQL_BOOLEAN);
                    b->setLength(&st, i, 1);
                    b->setScale(&st, i, 0);
                    break;
                case Kind::Dbl:
                    b->setType(&st, i, SQL_DOUBLE);
                    b->setLength(&st, i, 8);
                    b->setScale(&st, i, 0);
                    break;
                case Kind::Date:
                    b->setType(&st, i, SQL_TYPE_DATE);
                    b->setLength(&st, i, 4);
                    b->setScale(&st, i, 0);
                    break;
                case Kind::Time:
                    b->setType(&st, i, SQL_TYPE_TIME);
                    b->setLength(&st, i, 4);
                    b->setScale(&st, i, 0);
                    break;
                case Kind::Stamp:
                    b->setType(&st, i, SQL_TIMESTAMP);
                    b->setLength(&st, i, 8);
                    b->setScale(&st, i, 0);
                    break;
                }
            }
            IMessageMetadata *m = b->getMetadata(&st);
            b->release();
            // Tells the handler below that the builder is already released. The new description is
            // fetched before the old one is let go, so a failure up to here leaves the old one
            // usable.
            b = nullptr;
            if (sendMeta)
                sendMeta->release();
            sendMeta = m;
        } catch (...) {
            if (b)
                b->release();
            throw;
        }
        // Stored after the description was built, so a failed attempt is not mistaken for a match
        // next time. The buffer is sized anew because the offsets may have moved.
        sentShape = shape;
        inBuf.assign(sendMeta->getMessageLength(&st), 0);
    }

    // Writes the values at the offsets of the message, so it has to follow `prepareSend`, which
    // encoded the texts and fixed the layout. The null flag is set for every parameter, since the
    // buffer still holds the previous execution's.
    void fillSend(Status &st, ITransaction *tra)
    {
        unsigned n = unsigned(in.size());
        for (unsigned i = 0; i < n; ++i) {
            unsigned char *buf = inBuf.data();
            unsigned off = sendMeta->getOffset(&st, i);
            unsigned nullOff = sendMeta->getNullOffset(&st, i);
            const QVariant &v = params.value(int(i));
            Kind k = sentShape[i].kind;
            *reinterpret_cast<short *>(buf + nullOff) = k == Kind::Null ? -1 : 0;
            unsigned char *p = buf + off;
            switch (k) {
            case Kind::Null: break;
            case Kind::Text:
            case Kind::Bytes: {
                const QByteArray &bytes = encoded[i];
                if (in[i].type == SQL_BLOB) {
                    // The blob is created in the transaction that runs the statement, as its id is
                    // a temporary one there until a row takes it.
                    ISC_QUAD id = writeBlob(st, tra, bytes);
                    std::memcpy(p, &id, sizeof id);
                } else {
                    // prepareSend made the room: a value never leaves shortened.
                    Q_ASSERT(bytes.size() <= qsizetype(sentShape[i].length));
                    // A VARYING value is a two-byte length followed by the bytes, which is why the
                    // text starts at `p + 2`. The limit of 32765 keeps the length within those two
                    // bytes.
                    auto len = static_cast<unsigned short>(bytes.size());
                    std::memcpy(p, &len, 2);
                    std::memcpy(p + 2, bytes.constData(), len);
                }
                break;
            }
            case Kind::Int: {
                int64_t x = v.toLongLong();
                std::memcpy(p, &x, 8);
                break;
            }
            case Kind::Dec: {
                int64_t x = v.value<Decimal>().raw();
                std::memcpy(p, &x, 8);
                break;
            }
            case Kind::Bool: *p = v.toBool() ? 1 : 0; break;
            case Kind::Dbl: {
                double x = v.toDouble();
                std::memcpy(p, &x, 8);
                break;
            }
            case Kind::Date: {
                ISC_DATE x = encodeDate(v.toDate());
                std::memcpy(p, &x, 4);
                break;
            }
            case Kind::Time: {
                ISC_TIME x = encodeTime(v.toTime());
                std::memcpy(p, &x, 4);
                break;
            }
            case Kind::Stamp: {
                QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP x{encodeDate(dt.date()), encodeTime(dt.time())};
                std::memcpy(p, &x, sizeof x);
                break;
            }
            }
        }
    }

    static QString textOf(const QVariant &v)
    {
        if (v.userType() == QMetaType::QString)
            return v.toString();
        return variantToText(v);
    }

    // A text the engine handed over: never longer than its column says, never cut short here.
    QVariant textValue(OutCol &c, const unsigned char *p, unsigned len) const
    {
        // Checked before a byte is read, so a wrong length cannot lead the decoder past the
        // column's part of the buffer.
        if (len > c.length)
            throw DbError(QStringLiteral("El motor entregó un texto de %1 bytes para una columna de %2.").arg(len).arg(c.length),
                          {code::TextTooLong});
        const char *bytes = reinterpret_cast<const char *>(p);
        // The raw bytes are compared, which costs less than decoding. Length and contents must
        // both match, so a text that is merely a prefix of the last one is decoded anew.
        if (c.lastTextKept && c.lastText.size() == len && std::memcmp(c.lastText.data(), bytes, len) == 0)
            return c.lastTextValue;
        c.lastTextValue = codec.decodeAs(c.charset, bytes, len);
        c.lastText.assign(bytes, len);
        c.lastTextKept = true;
        return c.lastTextValue;
    }

    // Turns the row now in the output buffer into values, in column order. They are copies, so the
    // next fetch can overwrite the buffer. Blobs are read from the server here, so the transaction
    // has to be active still.
    QVariantList decodeRow(Status &st)
    {
        QVariantList values;
        values.reserve(int(out.size()));
        const unsigned char *buf = outBuf.data();
        for (OutCol &c : out) {
            if (*reinterpret_cast<const short *>(buf + c.nullOffset)) {
                values << QVariant();
                continue;
            }
            const unsigned char *p = buf + c.offset;
            switch (c.type) {
            case SQL_TEXT: {
                if (c.charset == CharsetOctets) {
                    // Binary CHAR data keeps its full length, because a trailing byte equal to a
                    // blank may be part of the value.
                    values << QByteArray(reinterpret_cast<const char *>(p), c.length);
                } else {
                    unsigned len = c.length;
                    // The engine pads a CHAR with blanks to its full length; they are removed, so
                    // "ABC" in a column of 10 comes back as "ABC". VARCHAR text below keeps its
                    // blanks.
                    while (len > 0 && p[len - 1] == ' ')
                        --len;
                    values << textValue(c, p, len);
                }
                break;
            }
            case SQL_VARYING: {
                unsigned short len;
                std::memcpy(&len, p, 2);
                if (c.charset == CharsetOctets) {
                    if (len > c.length)
                        throw DbError(QStringLiteral("El motor entregó un valor de %1 bytes para una columna de %2.")
                                          .arg(len)
                                          .arg(c.length),
                                      {code::TextTooLong});
                    values << QByteArray(reinterpret_cast<const char *>(p + 2), len);
                } else {
                    values << textValue(c, p + 2, len);
                }
                break;
            }
            case SQL_SHORT: {
                int16_t x;
                std::memcpy(&x, p, 2);
                // A negative scale is the number of decimals: the stored integer 12345 with scale
                // -2 stands for 123.45. The wider integer types below follow the same rule.
                values << (c.scale < 0 ? QVariant::fromValue(Decimal::fromScaled(x, -c.scale)) : QVariant(int(x)));
                break;
            }
            case SQL_LONG: {
                int32_t x;
                std::memcpy(&x, p, 4);
                values << (c.scale < 0 ? QVariant::fromValue(Decimal::fromScaled(x, -c.scale)) : QVariant(int(x)));
                break;
            }
            case SQL_INT64: {
                int64_t x;
                std::memcpy(&x, p, 8);
                values << (c.scale < 0 ? QVariant::fromValue(Decimal::fromScaled(x, -c.scale))
                                       : QVariant(qlonglong(x)));
                break;
            }
            case SQL_FLOAT: {
                float x;
                std::memcpy(&x, p, 4);
                values << double(x);
                break;
            }
            case SQL_DOUBLE:
            case SQL_D_FLOAT: {
                double x;
                std::memcpy(&x, p, 8);
                values << x;
                break;
            }
            case SQL_TYPE_DATE: {
                ISC_DATE x;
                std::memcpy(&x, p, 4);
                values << decodeDate(x);
                break;
            }
            case SQL_TYPE_TIME: {
                ISC_TIME x;
                std::memcpy(&x, p, 4);
                values << decodeTime(x);
                break;
            }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP x;
                std::memcpy(&x, p, sizeof x);
                values << QDateTime(decodeDate(x.timestamp_date), decodeTime(x.timestamp_time));
                break;
            }
            case SQL_BLOB: {
                ISC_QUAD id;
                std::memcpy(&id, p, sizeof id);
                // The id is compared in both halves. A hit saves a round trip to the server, and
                // `execute` empties this memory, so it does not reach from one execution into the
                // next.
                if (c.lastBlobKept && c.lastBlobId.gds_quad_high == id.gds_quad_high && c.lastBlobId.gds_quad_low == id.gds_quad_low) {
                    values << c.lastBlobValue;
                    break;
                }
                QByteArray data = readBlob(st, id);
                if (c.subType == 1)
                    c.lastBlobValue = codec.decodeAs(c.charset, data.constData(), data.size());
                else
                    c.lastBlobValue = data;
                c.lastBlobId = id;
                c.lastBlobKept = true;
                values << c.lastBlobValue;
                break;
            }
            case SQL_BOOLEAN: values << bool(*p); break;
            // A type not handled above reads as null, so the other columns keep their positions.
            default: values << QVariant(); break;
            }
        }
        return values;
    }
};

Statement::Statement(Transaction &tr, const QString &sql)
    : sql_(sql), columns_(std::make_shared<ColumnList>()), d(std::make_unique<Impl>())
{
    // Order matters from here: the translation fills the parameter names, the labels are worked
    // out from them and from the translated text, and that text is what the engine prepares. If
    // any step throws, the members release what was already obtained.
    d->tr = &tr;
    d->att = tr.connection().impl()->att;
    d->codec = tr.connection().impl()->codec;
    QString engineSql = translateParameters(sql, &paramNames_);
    d->labels = parameterLabels(engineSql, paramNames_);
    QByteArray text = encodeStrict(d->codec, engineSql);
    guarded(d->codec, [&] {
        Status st;
        d->stmt = d->att->prepare(&st, tr.impl()->tra, 0, text.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        d->flags = d->stmt->getFlags(&st);
        d->inMeta = d->stmt->getInputMetadata(&st);
        unsigned n = d->inMeta->getCount(&st);
        for (unsigned i = 0; i < n; ++i) {
            // The lowest bit of the type just says whether NULL is allowed: 449 is a nullable 448,
            // SQL_VARYING. Cleared, the type can be compared with the constants.
            d->in.push_back({d->inMeta->getType(&st, i) & ~1u, d->inMeta->getLength(&st, i),
                             d->inMeta->getCharSet(&st, i), d->inMeta->getScale(&st, i),
                             d->inMeta->getSubType(&st, i)});
        }
        d->outMeta = d->stmt->getOutputMetadata(&st);
        unsigned m = d->outMeta->getCount(&st);
        auto name = [&](const char *s) { return s ? d->codec.decode(s, qsizetype(qstrnlen(s, 1024))) : QString(); };
        for (unsigned i = 0; i < m; ++i) {
            Impl::OutCol c{d->outMeta->getType(&st, i) & ~1u, d->outMeta->getLength(&st, i),
                           d->outMeta->getOffset(&st, i),   d->outMeta->getNullOffset(&st, i),
                           d->outMeta->getCharSet(&st, i),  d->outMeta->getScale(&st, i),
                           d->outMeta->getSubType(&st, i)};
            d->out.push_back(c);
            ColumnInfo info;
            info.name = name(d->outMeta->getAlias(&st, i));
            info.field = name(d->outMeta->getField(&st, i));
            info.relation = name(d->outMeta->getRelation(&st, i));
            info.type = fieldTypeOf(c.type, c.scale, c.subType);
            // Given in characters, not bytes: a UTF8 column of 40 bytes has size 10. Types other
            // than text have size 0.
            info.size = (c.type == SQL_TEXT || c.type == SQL_VARYING) ? int(c.length / bytesPerChar(c.charset)) : 0;
            // The sign is turned round, so callers read a scale of 2 where the engine says -2.
            info.scale = -c.scale;
            info.nullable = d->outMeta->isNullable(&st, i);
            columns_->append(info);
        }
        d->outBuf.assign(d->outMeta->getMessageLength(&st), 0);
    });
    // The names are padded up to the engine's count, so every parameter has a slot to bind even
    // where the translation found no mark for it. Unbound slots hold an empty QVariant, which is
    // sent as NULL.
    while (paramNames_.size() < int(d->in.size()))
        paramNames_ << QString();
    d->params.resize(paramNames_.size());
}

Statement::~Statement() = default;

int Statement::paramCount() const { return int(d->in.size()); }

// The value is merely kept; whether it fits the column is checked when the statement is executed.
// It stays for later executions until it is bound again or cleared.
void Statement::bind(int index, const QVariant &value)
{
    if (index < 0 || index >= d->params.size())
        throw std::out_of_range("parameter index out of range");
    d->params[index] = value;
}

void Statement::bind(const QString &name, const QVariant &value)
{
    bool found = false;
    for (int i = 0; i < paramNames_.size(); ++i) {
        // The search goes on after a match, because a name used twice in the SQL is two parameters
        // for the engine and both need the value.
        if (paramNames_[i].compare(name, Qt::CaseInsensitive) == 0) {
            d->params[i] = value;
            found = true;
        }
    }
    if (!found)
        throw std::out_of_range("unknown parameter " + name.toStdString());
}

void Statement::bindAll(const QVariantList &values)
{
    // A missing value is a mistake of the caller, never a NULL: an explicit QVariant() is one.
    if (values.size() != paramCount())
        throw DbError(QStringLiteral("La instrucción tiene %1 parámetros y recibió %2 valores: %3")
                          .arg(paramCount())
                          .arg(values.size())
                          .arg(sql_.simplified().left(200)),
                      {code::ParameterCount});
    for (int i = 0; i < values.size(); ++i)
        d->params[i] = values[i];
}

void Statement::clearBindings()
{
    for (QVariant &v : d->params)
        v = QVariant();
}

// True when rows come through a cursor and have to be fetched. When it is false, a statement with
// output leaves its single row in `row` right after `execute`.
bool Statement::isSelect() const { return d->flags & IStatement::FLAG_HAS_CURSOR; }

qint64 statementsExecuted()
{
    return executedStatements.load(std::memory_order_relaxed);
}

// Runs the statement with the values bound so far, in the given transaction or in the one it was
// prepared in. It can be called again and again; each call discards the previous cursor and row.
void Statement::execute(Transaction *tr)
{
    executedStatements.fetch_add(1, std::memory_order_relaxed);
    Transaction *t = tr ? tr : d->tr;
    closeCursor();
    row_ = Row();
    // A blob id is reliable while one cursor is open and may mean something else in another
    // execution, so remembered values are dropped.
    for (Impl::OutCol &c : d->out) {
        c.lastBlobKept = false;
        c.lastBlobValue.clear();
        c.lastTextKept = false;
        c.lastTextValue.clear();
    }
    guarded(d->codec, [&] {
        Status st;
        ITransaction *tra = t->impl()->tra;
        if (!tra)
            throw DbError(QStringLiteral("Transaction is not active"), {});
        IMessageMetadata *meta = nullptr;
        void *buf = nullptr;
        if (!d->in.empty()) {
            d->prepareSend(st);
            d->fillSend(st, tra);
            meta = d->sendMeta;
            buf = d->inBuf.data();
        }
        // Set before anything is decoded, because reading a blob column needs the transaction its
        // row came from.
        d->cursorTra = tra;
        if (isSelect()) {
            // Opening the cursor delivers no row yet: the first `fetch` does. Without parameters,
            // `meta` and `buf` stay null.
            d->rs = d->stmt->openCursor(&st, tra, meta, buf, d->outMeta, 0);
        } else {
            bool hasOut = !d->out.empty();
            d->stmt->execute(&st, tra, meta, buf, hasOut ? d->outMeta : nullptr, hasOut ? d->outBuf.data() : nullptr);
            if (hasOut)
                row_ = Row(columns_, d->decodeRow(st));
        }
    });
}

// Moves to the next row and decodes it. At the end the cursor is closed and forgotten, so further
// calls return false without asking the engine, and `row` still gives the last row read.
bool Statement::fetch()
{
    if (!d->rs)
        return false;
    return guarded(d->codec, [&] {
        Status st;
        if (d->rs->fetchNext(&st, d->outBuf.data()) == IStatus::RESULT_OK) {
            row_ = Row(columns_, d->decodeRow(st));
            return true;
        }
        d->rs->close(&st);
        d->rs = nullptr;
        return false;
    });
}

void Statement::closeCursor()
{
    if (!d->rs)
        return;
    IResultSet *rs = d->rs;
    // Forgotten before the call, so the statement counts as having no cursor even if closing
    // fails. Such a failure is not reported; the reference is released.
    d->rs = nullptr;
    try {
        Status st;
        rs->close(&st);
    } catch (const FbException &) {
        rs->release();
    }
}

int Statement::affectedRows() const
{
    return guarded(d->codec, [&] {
        Status st;
        return int(d->stmt->getAffectedRecords(&st));
    });
}

// ---------------------------------------------------------------------------------------------

CachedQuery::~CachedQuery() = default;

// Returns the first row, or an empty one when there is none. The statement and its transaction
// stay ready afterwards, so the next call with other values skips the preparation.
Row CachedQuery::first(const QVariantList &params)
{
    // The statement is prepared again when there is none yet, when the connection was reopened
    // since, or when its transaction has ended, for example through `close`.
    if (!stmt_ || generation_ != conn_.generation() || !tr_ || !tr_->isActive()) {
        // The statement goes before the transaction, since it keeps a pointer to it and may have a
        // cursor open in it.
        stmt_.reset();
        tr_.reset();
        // Kept open between calls. As it reads committed data, each execution still sees what
        // others have committed in the meantime.
        tr_ = std::make_unique<Transaction>(conn_, Transaction::ReadOnly);
        stmt_ = std::make_unique<Statement>(*tr_, sql_);
        generation_ = conn_.generation();
    }
    try {
        stmt_->bindAll(params);
        stmt_->execute(tr_.get());
        Row r;
        if (stmt_->fetch())
            r = stmt_->row();
        stmt_->closeCursor();
        return r;
    } catch (...) {
        // After an error nothing is reused: the next call starts with a new transaction and a new
        // preparation.
        stmt_.reset();
        tr_.reset();
        throw;
    }
}

// ---------------------------------------------------------------------------------------------

namespace {
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }
}  // namespace

// Replaces each :name by the "?" the engine understands and lists the names in order: "A = :A or B
// = ?" becomes "A = ? or B = ?" with the names "A" and "". Quoted texts and comments are copied
// untouched.
QString translateParameters(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    QStringList found;
    // In EXECUTE BLOCK a colon in the body marks a local variable, so parameters are looked for
    // only up to the word AS.
    bool executeBlock = sql.trimmed().startsWith(QLatin1String("EXECUTE BLOCK"), Qt::CaseInsensitive);
    int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // A doubled quote is part of the text, so the scan goes on behind it; a single
                    // one ends the text.
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            int j = sql.indexOf(u'\n', i);
            // A comment on the last line has no line break to end it, so it runs to the last
            // character.
            if (j < 0)
                j = n - 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (executeBlock && isIdentStart(c) && (i == 0 || !isIdentChar(sql[i - 1]))) {
            // Whole words are read, so the AS inside a name such as CLASE or AS_1 does not end the
            // header.
            int j = i;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            QString word = sql.mid(i, j - i);
            out += word;
            i = j - 1;
            if (word.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0) {
                out += sql.mid(j);   // the block's body keeps its :variables
                break;
            }
        } else if (c == u'?') {
            // The empty name holds the place, so positions in the list match the engine's
            // parameter numbers. `bindAll` fills such a parameter by that position.
            found << QString();
            out += u'?';
        } else if (c == u':' && i + 1 < n && isIdentStart(sql[i + 1])) {
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            // The name is taken without its colon. A colon with no letter or underscore behind it
            // is not a parameter and is copied as it is.
            found << sql.mid(i + 1, j - i - 1);
            out += u'?';
            i = j - 1;
        } else {
            out += c;
        }
    }
    if (names)
        *names = found;
    return out;
}

// Cuts a script into statements at the current terminator, dropping comments. Terminators inside
// quotes do not count, and SET TERM is carried out here and not returned.
QStringList splitScript(const QString &script)
{
    QStringList result;
    QString term = QStringLiteral(";");
    QString current;
    int n = int(script.size());
    auto flush = [&] {
        QString s = current.trimmed();
        // Empty pieces, as left by a doubled terminator or a comment between two statements, are
        // not returned.
        if (!s.isEmpty())
            result << s;
        current.clear();
    };
    for (int i = 0; i < n; ++i) {
        QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            // A doubled quote needs no special case here: 'O''Hara' is read as two texts side by
            // side, and both are copied in full.
            while (j < n && script[j] != c)
                ++j;
            current += script.mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            int j = script.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            i = j;
            // The comment leaves a line break, as a block comment leaves a blank, so the words on
            // either side do not run together.
            current += u'\n';
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            int j = script.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 1;
            current += u' ';
            continue;
        }
        if (script.mid(i, term.size()) == term) {
            QString s = current.trimmed();
            // Measured before the terminator may change. In "SET TERM ^ ;" the old ";" is what has
            // to be skipped, and "^" applies from the next character on.
            int consumed = int(term.size());
            // "SET TERM ^ ;" changes the terminator for what follows.
            static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                    QRegularExpression::CaseInsensitiveOption);
            auto m = setTerm.match(s);
            if (m.hasMatch()) {
                term = m.captured(1);
                current.clear();
            } else {
                flush();
            }
            // One less than the length, because the loop itself moves on by one.
            i += consumed - 1;
            continue;
        }
        current += c;
    }
    // The last statement may come without a terminator.
    flush();
    return result;
}

}  // namespace db
