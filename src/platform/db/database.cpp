#include "platform/db/database.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QRegularExpression>
#include <QStringDecoder>

#include <cstring>
#include <set>
#include <vector>

using namespace Firebird;

namespace db {

namespace {

constexpr unsigned CharsetNone = 0;
constexpr unsigned CharsetOctets = 1;
constexpr unsigned CharsetIso8859_1 = 21;
constexpr int JulianOfEpoch = 2400001;   // QDate's Julian day of 1858-11-17, day 0 of ISC_DATE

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
    Status() : ThrowStatusWrapper(master()->getStatus()) {}
    ~Status() { dispose(); }
};

QString decodeMessage(const char *text)
{
    QByteArray bytes(text);
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    QString s = decoder(bytes);
    if (decoder.hasError())
        s = QString::fromLatin1(bytes);
    return s;
}

DbError toDbError(const FbException &e)
{
    IStatus *status = e.getStatus();
    char buffer[2048];
    util()->formatStatus(buffer, sizeof buffer, status);
    QList<int> codes;
    const intptr_t *v = status->getErrors();
    for (int i = 0; v && v[i] != isc_arg_end && i < 60;) {
        intptr_t tag = v[i];
        if (tag == isc_arg_gds) {
            codes << int(v[i + 1]);
            i += 2;
        } else if (tag == isc_arg_cstring) {
            i += 3;
        } else {
            i += 2;
        }
    }
    return DbError(decodeMessage(buffer).trimmed(), codes);
}

template <typename F>
auto guarded(F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const FbException &e) {
        throw toDbError(e);
    }
}

// Bytes of a text value as the connection character set (ISO8859_1) wants them.
QByteArray toLatin1(const QString &s) { return s.toLatin1(); }

ISC_DATE encodeDate(const QDate &d) { return ISC_DATE(d.toJulianDay() - JulianOfEpoch); }
QDate decodeDate(ISC_DATE v) { return QDate::fromJulianDay(qint64(v) + JulianOfEpoch); }
ISC_TIME encodeTime(const QTime &t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }
QTime decodeTime(ISC_TIME v) { return QTime::fromMSecsSinceStartOfDay(int(v / 10)); }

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

DbError::DbError(QString message, QList<int> codes)
    : std::runtime_error(message.toStdString()), message_(std::move(message)), codes_(std::move(codes))
{
}

Row::Row(std::shared_ptr<const ColumnList> columns, QVariantList values)
    : columns_(std::move(columns)), values_(std::move(values))
{
}

const ColumnList &Row::columns() const
{
    static const ColumnList empty;
    return columns_ ? *columns_ : empty;
}

int Row::indexOf(const QString &name) const
{
    if (!columns_)
        return -1;
    for (int i = 0; i < columns_->size(); ++i)
        if (columns_->at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Row::value(const QString &name) const
{
    int i = indexOf(name);
    if (i < 0)
        throw std::out_of_range("unknown column " + name.toStdString());
    return values_.at(i);
}

QString Row::text(int i) const { return variantToText(value(i)); }
QString Row::text(const QString &name) const { return variantToText(value(name)); }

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
    if (v.userType() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray());
    return v.toString();
}

// ---------------------------------------------------------------------------------------------

struct Transaction::Impl {
    Connection *conn = nullptr;
    ITransaction *tra = nullptr;
};

struct Connection::Impl {
    IAttachment *att = nullptr;
    std::set<Transaction::Impl *> active;
};

Connection::Connection(QString name) : name_(std::move(name)), d(std::make_unique<Impl>()) {}

Connection::~Connection()
{
    try {
        close();
    } catch (...) {
    }
}

static IXpbBuilder *buildDpb(Status &st, const ConnectionParams &p, bool create, int pageSize)
{
    IXpbBuilder *dpb = util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    if (!p.user.isEmpty())
        dpb->insertString(&st, isc_dpb_user_name, p.user.toLatin1().constData());
    if (!p.password.isEmpty())
        dpb->insertString(&st, isc_dpb_password, p.password.toLatin1().constData());
    if (!p.role.isEmpty())
        dpb->insertString(&st, isc_dpb_sql_role_name, p.role.toLatin1().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, p.charset.toLatin1().constData());
    dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
    if (create) {
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb->insertString(&st, isc_dpb_set_db_charset, p.charset.toLatin1().constData());
    }
    return dpb;
}

void Connection::open()
{
    if (d->att)
        return;
    guarded([&] {
        Status st;
        IXpbBuilder *dpb = buildDpb(st, params_, false, 0);
        QByteArray path = params_.database.toLocal8Bit();
        try {
            d->att = provider()->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                                dpb->getBuffer(&st));
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
    });
    ++generation_;
    if (afterConnect)
        afterConnect(*this);
}

void Connection::createDatabase(const ConnectionParams &params, int pageSize)
{
    guarded([&] {
        Status st;
        IXpbBuilder *dpb = buildDpb(st, params, true, pageSize);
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
}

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
                t->tra->release();
            }
            t->tra = nullptr;
        }
    }
    d->active.clear();
    IAttachment *att = d->att;
    d->att = nullptr;
    try {
        Status st;
        att->detach(&st);
    } catch (const FbException &) {
        att->release();
    }
}

bool Connection::isOpen() const { return d->att != nullptr; }

void Connection::execute(const QString &sql, const QVariantList &params)
{
    Transaction tr(*this);
    Statement s(tr, sql);
    s.bindAll(params);
    s.execute();
    while (s.isSelect() && s.fetch()) {
    }
    tr.commit();
}

QList<Row> Connection::select(const QString &sql, const QVariantList &params)
{
    Transaction tr(*this);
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

void Connection::runScript(const QString &script)
{
    if (!d->att)
        throw DbError(QStringLiteral("Connection is not open"), {});
    for (const QString &stmt : splitScript(script)) {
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
    try {
        guarded([&] {
            Status st;
            QByteArray text = toLatin1(stmt);
            d->att->execute(&st, tr.impl()->tra, 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
        });
    } catch (const DbError &e) {
        throw DbError(e.message() + QStringLiteral("\nIn statement:\n") + stmt.left(400), e.codes());
    }
    tr.commit();
}

// ---------------------------------------------------------------------------------------------

Transaction::Transaction(Connection &connection, Mode mode) : conn_(connection), d(std::make_unique<Impl>())
{
    d->conn = &connection;
    if (!connection.isOpen())
        throw DbError(QStringLiteral("Connection %1 is not open").arg(connection.name()), {});
    guarded([&] {
        Status st;
        IXpbBuilder *tpb = util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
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
    connection.impl()->active.insert(d.get());
}

Transaction::~Transaction()
{
    if (d->tra) {
        try {
            rollback();
        } catch (...) {
        }
    }
    if (d->conn)
        d->conn->impl()->active.erase(d.get());
}

void Transaction::commit()
{
    if (!d->tra)
        throw DbError(QStringLiteral("Transaction is not active"), {});
    guarded([&] {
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
    ITransaction *t = d->tra;
    d->tra = nullptr;
    conn_.impl()->active.erase(d.get());
    guarded([&] {
        Status st;
        t->rollback(&st);
    });
}

bool Transaction::isActive() const { return d->tra != nullptr; }

// ---------------------------------------------------------------------------------------------

namespace {

enum class Kind : uint8_t { Null, Text, Int, Bool, Dec, Dbl, Date, Time, Stamp, Bytes };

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

struct ParamShape {
    Kind kind;
    unsigned length;
    bool operator==(const ParamShape &) const = default;
};

unsigned bucket(unsigned n)
{
    unsigned b = 32;
    while (b < n)
        b *= 2;
    return b;
}

}  // namespace

struct Statement::Impl {
    Transaction *tr = nullptr;              // the transaction of preparation and the default one
    ITransaction *cursorTra = nullptr;      // where the open cursor reads blobs
    IAttachment *att = nullptr;
    IStatement *stmt = nullptr;
    IMessageMetadata *inMeta = nullptr;     // the engine's description of the parameters
    IMessageMetadata *sendMeta = nullptr;   // what we send: the parameters as our values are typed
    IMessageMetadata *outMeta = nullptr;
    IResultSet *rs = nullptr;
    std::vector<ParamShape> sentShape;
    std::vector<unsigned char> inBuf, outBuf;
    QVariantList params;
    unsigned flags = 0;
    struct OutCol {
        unsigned type, length, offset, nullOffset, charset;
        int scale, subType;
    };
    std::vector<OutCol> out;
    struct InCol {
        unsigned type, length, charset;
        int scale, subType;
    };
    std::vector<InCol> in;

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
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                data.append(chunk, len);
            else
                break;
        }
        blob->close(&st);
        return data;
    }

    void prepareSend(Status &st)
    {
        unsigned n = unsigned(in.size());
        std::vector<ParamShape> shape(n);
        for (unsigned i = 0; i < n; ++i) {
            const QVariant &v = params.value(int(i));
            Kind k = kindOf(v);
            unsigned len = 0;
            if (in[i].type == SQL_BLOB) {
                k = k == Kind::Null ? Kind::Null : Kind::Bytes;   // every value goes in as blob contents
            } else if (k == Kind::Text || k == Kind::Bytes) {
                unsigned bytes = unsigned(k == Kind::Text ? v.toString().size() : v.toByteArray().size());
                bool textParam = in[i].type == SQL_TEXT || in[i].type == SQL_VARYING;
                len = (textParam && bytes <= in[i].length) ? std::max(in[i].length, 1u) : bucket(bytes);
            }
            shape[i] = {k, len};
        }
        if (sendMeta && shape == sentShape)
            return;
        IMetadataBuilder *b = inMeta->getBuilder(&st);
        try {
            for (unsigned i = 0; i < n; ++i) {
                switch (shape[i].kind) {
                case Kind::Null:
                case Kind::Bytes:
                    if (in[i].type == SQL_BLOB)
                        break;   // keep the engine's own type
                    if (shape[i].kind == Kind::Null)
                        break;
                    b->setType(&st, i, SQL_VARYING);
                    b->setLength(&st, i, shape[i].length);
                    b->setCharSet(&st, i, CharsetOctets);
                    b->setScale(&st, i, 0);
                    b->setSubType(&st, i, 0);
                    break;
                case Kind::Text:
                    b->setType(&st, i, SQL_VARYING);
                    b->setLength(&st, i, shape[i].length);
                    b->setCharSet(&st, i, (in[i].type == SQL_TEXT || in[i].type == SQL_VARYING) &&
                                                  in[i].charset != CharsetOctets
                                              ? in[i].charset
                                              : CharsetIso8859_1);
                    b->setScale(&st, i, 0);
                    b->setSubType(&st, i, 0);
                    break;
                case Kind::Int:
                    b->setType(&st, i, SQL_INT64);
                    b->setLength(&st, i, 8);
                    b->setScale(&st, i, 0);
                    b->setSubType(&st, i, 0);
                    break;
                case Kind::Dec:
                    b->setType(&st, i, SQL_INT64);
                    b->setLength(&st, i, 8);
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
            b = nullptr;
            if (sendMeta)
                sendMeta->release();
            sendMeta = m;
        } catch (...) {
            if (b)
                b->release();
            throw;
        }
        sentShape = shape;
        inBuf.assign(sendMeta->getMessageLength(&st), 0);
    }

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
                QByteArray bytes;
                if (v.userType() == QMetaType::QByteArray)
                    bytes = v.toByteArray();
                else
                    bytes = toLatin1(variantToTextForParam(v));
                if (in[i].type == SQL_BLOB) {
                    ISC_QUAD id = writeBlob(st, tra, bytes);
                    std::memcpy(p, &id, sizeof id);
                } else {
                    unsigned short len = (unsigned short)std::min<qsizetype>(bytes.size(), sentShape[i].length);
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

    static QString variantToTextForParam(const QVariant &v)
    {
        if (v.userType() == QMetaType::QString)
            return v.toString();
        return variantToText(v);
    }

    QVariantList decodeRow(Status &st)
    {
        QVariantList values;
        values.reserve(int(out.size()));
        const unsigned char *buf = outBuf.data();
        for (const OutCol &c : out) {
            if (*reinterpret_cast<const short *>(buf + c.nullOffset)) {
                values << QVariant();
                continue;
            }
            const unsigned char *p = buf + c.offset;
            switch (c.type) {
            case SQL_TEXT: {
                if (c.charset == CharsetOctets) {
                    values << QByteArray(reinterpret_cast<const char *>(p), c.length);
                } else {
                    unsigned len = c.length;
                    while (len > 0 && p[len - 1] == ' ')
                        --len;
                    values << QString::fromLatin1(reinterpret_cast<const char *>(p), len);
                }
                break;
            }
            case SQL_VARYING: {
                unsigned short len;
                std::memcpy(&len, p, 2);
                if (c.charset == CharsetOctets)
                    values << QByteArray(reinterpret_cast<const char *>(p + 2), len);
                else
                    values << QString::fromLatin1(reinterpret_cast<const char *>(p + 2), len);
                break;
            }
            case SQL_SHORT: {
                int16_t x;
                std::memcpy(&x, p, 2);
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
                QByteArray data = readBlob(st, id);
                if (c.subType == 1)
                    values << QString::fromLatin1(data);
                else
                    values << data;
                break;
            }
            case SQL_BOOLEAN: values << bool(*p); break;
            default: values << QVariant(); break;
            }
        }
        return values;
    }
};

Statement::Statement(Transaction &tr, const QString &sql)
    : sql_(sql), columns_(std::make_shared<ColumnList>()), d(std::make_unique<Impl>())
{
    d->tr = &tr;
    d->att = tr.connection().impl()->att;
    QString engineSql = translateParameters(sql, &paramNames_);
    guarded([&] {
        Status st;
        QByteArray text = toLatin1(engineSql);
        d->stmt = d->att->prepare(&st, tr.impl()->tra, 0, text.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        d->flags = d->stmt->getFlags(&st);
        d->inMeta = d->stmt->getInputMetadata(&st);
        unsigned n = d->inMeta->getCount(&st);
        for (unsigned i = 0; i < n; ++i) {
            d->in.push_back({d->inMeta->getType(&st, i) & ~1u, d->inMeta->getLength(&st, i),
                             d->inMeta->getCharSet(&st, i), d->inMeta->getScale(&st, i),
                             d->inMeta->getSubType(&st, i)});
        }
        d->outMeta = d->stmt->getOutputMetadata(&st);
        unsigned m = d->outMeta->getCount(&st);
        for (unsigned i = 0; i < m; ++i) {
            Impl::OutCol c{d->outMeta->getType(&st, i) & ~1u, d->outMeta->getLength(&st, i),
                           d->outMeta->getOffset(&st, i),   d->outMeta->getNullOffset(&st, i),
                           d->outMeta->getCharSet(&st, i),  d->outMeta->getScale(&st, i),
                           d->outMeta->getSubType(&st, i)};
            d->out.push_back(c);
            ColumnInfo info;
            info.name = QString::fromLatin1(d->outMeta->getAlias(&st, i));
            info.field = QString::fromLatin1(d->outMeta->getField(&st, i));
            info.relation = QString::fromLatin1(d->outMeta->getRelation(&st, i));
            info.type = fieldTypeOf(c.type, c.scale, c.subType);
            info.size = (c.type == SQL_TEXT || c.type == SQL_VARYING) ? int(c.length) : 0;
            info.scale = -c.scale;
            info.nullable = d->outMeta->isNullable(&st, i);
            columns_->append(info);
        }
        d->outBuf.assign(d->outMeta->getMessageLength(&st), 0);
    });
    while (paramNames_.size() < int(d->in.size()))
        paramNames_ << QString();
    d->params.resize(paramNames_.size());
}

Statement::~Statement() = default;

int Statement::paramCount() const { return int(d->in.size()); }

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
    for (int i = 0; i < values.size() && i < d->params.size(); ++i)
        d->params[i] = values[i];
}

void Statement::clearBindings()
{
    for (QVariant &v : d->params)
        v = QVariant();
}

bool Statement::isSelect() const { return d->flags & IStatement::FLAG_HAS_CURSOR; }

void Statement::execute(Transaction *tr)
{
    Transaction *t = tr ? tr : d->tr;
    closeCursor();
    row_ = Row();
    guarded([&] {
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
        d->cursorTra = tra;
        if (isSelect()) {
            d->rs = d->stmt->openCursor(&st, tra, meta, buf, d->outMeta, 0);
        } else {
            bool hasOut = !d->out.empty();
            d->stmt->execute(&st, tra, meta, buf, hasOut ? d->outMeta : nullptr, hasOut ? d->outBuf.data() : nullptr);
            if (hasOut)
                row_ = Row(columns_, d->decodeRow(st));
        }
    });
}

bool Statement::fetch()
{
    if (!d->rs)
        return false;
    return guarded([&] {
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
    return guarded([&] {
        Status st;
        return int(d->stmt->getAffectedRecords(&st));
    });
}

// ---------------------------------------------------------------------------------------------

CachedQuery::~CachedQuery() = default;

Row CachedQuery::first(const QVariantList &params)
{
    if (!stmt_ || generation_ != conn_.generation() || !tr_ || !tr_->isActive()) {
        stmt_.reset();
        tr_.reset();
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

QString translateParameters(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    QStringList found;
    bool executeBlock = sql.trimmed().startsWith(QLatin1String("EXECUTE BLOCK"), Qt::CaseInsensitive);
    int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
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
            found << QString();
            out += u'?';
        } else if (c == u':' && i + 1 < n && isIdentStart(sql[i + 1])) {
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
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

QStringList splitScript(const QString &script)
{
    QStringList result;
    QString term = QStringLiteral(";");
    QString current;
    int n = int(script.size());
    auto flush = [&] {
        QString s = current.trimmed();
        if (!s.isEmpty())
            result << s;
        current.clear();
    };
    for (int i = 0; i < n; ++i) {
        QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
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
            i += consumed - 1;
            continue;
        }
        current += c;
    }
    flush();
    return result;
}

}  // namespace db
