#pragma once

#include <optional>

// The program's client layer over Firebird's object API. Nothing outside this folder includes
// Firebird's headers: screens and data modules see Connection, Transaction, Statement and Row.

#include "platform/db/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

namespace db {

// Firebird error codes (gdscodes) the program reacts to.
namespace code {
constexpr int ArithExcept = 335544321;       // arithmetic exception, numeric overflow, or string truncation
constexpr int BadDbFormat = 335544323;
constexpr int IoError = 335544344;           // I/O error during "open" operation for file "..."
constexpr int NoDup = 335544349;             // attempt to store duplicate value in unique index
constexpr int NotValid = 335544347;          // validation error for column
constexpr int ForeignKey = 335544466;        // violation of FOREIGN KEY constraint
constexpr int Login = 335544472;             // Your user name and password are not defined
constexpr int Deadlock = 335544336;
constexpr int LockConflict = 335544345;
constexpr int UpdateConflict = 335544451;
constexpr int UniqueKeyViolation = 335544665;  // violation of PRIMARY or UNIQUE KEY constraint
constexpr int NetworkError = 335544721;      // Unable to complete network request to host "..."
constexpr int NetConnectErr = 335544722;     // Failed to establish a connection (no server listening)
constexpr int NetLookupErr = 335544704;      // Failed to locate host machine
constexpr int IoOpenErr = 335544734;         // Error while trying to open file
constexpr int NetReadErr = 335544726;
constexpr int ConnectReject = 335544421;     // connection rejected by remote interface
constexpr int ConversionError = 335544334;
constexpr int NullViolation = 335544347;
constexpr int Exception = 335544517;         // a user exception raised by a procedure or trigger
constexpr int NoPriv = 335544352;            // no permission for ... access
constexpr int ShutDown = 335544528;
constexpr int Transliteration = 335544565;   // Cannot transliterate character between character sets
constexpr int StringTruncation = 335544914;  // string right truncation
constexpr int ReadOnlyDatabase = 335544765;  // attempted update on read-only database
constexpr int NumericOverflow = 335544779;   // Integer overflow / numeric value is out of range
constexpr int CheckConstraint = 335544558;   // Operation violates CHECK constraint
constexpr int LockTimeout = 335544510;       // lock time-out on wait transaction
constexpr int ConnectionLost = 335544741;    // connection lost to database
constexpr int AttachmentShutdown = 335544856;  // connection shutdown
constexpr int DivideByZero = 335544778;      // Integer divide by zero

// The client layer's own codes. They are negative, so they never meet one of Firebird's; a DbError
// carrying one of them has a Spanish message meant for the user.
constexpr int TextNotStorable = -1001;   // text with characters the connection's character set cannot hold
constexpr int TextTooLong = -1002;       // a text longer than its parameter (or than a text value can be)
constexpr int ParameterCount = -1003;    // a statement given fewer or more values than it has parameters
constexpr int ConnectTimeout = -1004;    // a server took the connection and did not answer in time
// What the operating system said about a database file (added beside Firebird's own codes).
constexpr int FileMissing = -1010;       // no such file or folder, or a path it cannot use
constexpr int FileDenied = -1011;        // permission refused, read-only file or file system
constexpr int DiskFull = -1012;          // no space left on the device
}  // namespace code

// A database error: the message for the user and every error code of its status vector.
// For a user exception (code::Exception) the message is the exception's own text and detail() the
// engine's whole report (exception name, trigger or procedure, line); otherwise both are the same.
class DbError : public std::runtime_error {
public:
    DbError(QString message, QList<int> codes, QString detail = {}, int osError = 0);
    const QString &message() const { return message_; }
    const QString &detail() const { return detail_.isEmpty() ? message_ : detail_; }
    int gdscode() const { return codes_.isEmpty() ? 0 : codes_.first(); }
    const QList<int> &codes() const { return codes_; }
    bool has(int code) const { return codes_.contains(code); }
    // The operating system's error code the engine reported (errno, or a Windows server's code); 0 when none.
    int osError() const { return osError_; }

private:
    QString message_;
    QString detail_;
    QList<int> codes_;
    int osError_ = 0;
};

// The engine's type of a column or parameter, reduced to what the program needs.
enum class FieldType { Text, Integer, BigInt, Decimal, Double, Date, Time, Timestamp, Blob, TextBlob, Boolean, Unknown };

struct ColumnInfo {
    QString name;       // the alias as the select names it, upper case as Firebird keeps it
    QString field;      // the underlying column name
    QString relation;   // the table it comes from, empty for expressions
    FieldType type = FieldType::Unknown;
    int size = 0;       // characters of a text, 0 otherwise
    int scale = 0;      // decimals of an exact number
    bool nullable = true;
};

using ColumnList = QList<ColumnInfo>;

// One fetched row (or the outputs of an executable procedure): values by position and by name.
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const ColumnList> columns, QVariantList values);

    int count() const { return int(values_.size()); }
    bool isEmpty() const { return values_.isEmpty(); }
    const QVariant &operator[](int i) const { return values_.at(i); }
    QVariant value(int i) const { return i >= 0 && i < values_.size() ? values_.at(i) : QVariant(); }
    // By column name, case-insensitive; an unknown name throws std::out_of_range.
    QVariant value(const QString &name) const;
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    int indexOf(const QString &name) const;
    QString text(int i) const;
    QString text(const QString &name) const;
    const QVariantList &values() const { return values_; }
    const ColumnList &columns() const;

private:
    std::shared_ptr<const ColumnList> columns_;
    QVariantList values_;
};

// What the engine needs to reach a database.
struct ConnectionParams {
    QString database;            // a path (embedded engine) or host:path / host/port:path (a server)
    QString user;
    QString password;
    // WIN1252: one byte a character like Latin-1, and it also holds the euro sign, the typographic
    // quotes and dashes, the ellipsis and the rest of what is typed or pasted in Spanish. Text
    // outside it is refused (code::TextNotStorable). ISO8859_1 and UTF8 are understood too.
    QString charset = QStringLiteral("WIN1252");
    QString role;
    // Seconds a server may take to accept and answer the attach (0: the client library's default).
    int connectTimeout = 5;
    // The owner's maintenance: set the database's write mode for good (true: every page write waits
    // for the disk, as the program runs; false: the system writes when it likes, for a bulk load), and
    // the page cache of this attachment (0: the database's own).
    std::optional<bool> forcedWrites;
    int pageBuffers = 0;
    // The owner's maintenance: the page cache kept in the database for every later attachment
    // (unset: unchanged; 0: none, so each attachment gets the one it asks for, else the engine's
    // default). A cache kept in the database wins over what an attachment asks for (Firebird 3
    // takes the database's number whenever it has one), bigger or smaller.
    std::optional<int> storedPageBuffers;
    // The owner's maintenance: attaching first clears the whole database of record versions nobody
    // can see any more (the sweep), after a load that changed many rows.
    bool sweep = false;
};

class Transaction;
class Statement;

class Connection {
public:
    explicit Connection(QString name = {});
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const QString &name() const { return name_; }
    ConnectionParams &params() { return params_; }
    const ConnectionParams &params() const { return params_; }

    void open();     // throws DbError; runs afterConnect when attached
    void close();    // rolls back nothing: every transaction must be finished before
    bool isOpen() const;
    // Grows by one at every attach: statements prepared before a reconnect are stale.
    quint64 generation() const { return generation_; }

    // Called right after each successful attach (session variables, presence marks).
    std::function<void(Connection &)> afterConnect;

    // Creates an empty database file (dialect 3, the default character set of `params`) and leaves it closed.
    static void createDatabase(const ConnectionParams &params, int pageSize = 8192);

    // Single statements in a transaction of their own, committed at once. `params` holds exactly
    // one value per parameter (Statement::bindAll).
    void execute(const QString &sql, const QVariantList &params = {});
    QList<Row> select(const QString &sql, const QVariantList &params = {});
    // The first row, or an empty row when there is none.
    Row selectOne(const QString &sql, const QVariantList &params = {});
    QVariant selectValue(const QString &sql, const QVariantList &params = {});

    // Runs a DDL / DML script ("SET TERM" aware, each statement committed on its own).
    void runScript(const QString &script);
    // Runs one statement without parameters (DDL, a PSQL body) in a transaction of its own.
    void executeImmediate(const QString &statement);
    // The same inside `tr`: several DDL statements committed together.
    void executeImmediate(Transaction &tr, const QString &statement);

    struct Impl;
    Impl *impl() const { return d.get(); }

private:
    QString name_;
    ConnectionParams params_;
    quint64 generation_ = 0;
    std::unique_ptr<Impl> d;
};

// A query that runs often (an access check, a lookup): prepared once per attach and run in a
// read-only read-committed transaction kept for it. Such a transaction sees every commit at once and
// the engine treats it as committed from its start, so it holds back no garbage collection.
class CachedQuery {
public:
    CachedQuery(Connection &connection, QString sql) : conn_(connection), sql_(std::move(sql)) {}
    ~CachedQuery();
    // The first row, or an empty row.
    Row first(const QVariantList &params);

private:
    Connection &conn_;
    QString sql_;
    quint64 generation_ = 0;
    std::unique_ptr<Transaction> tr_;
    std::unique_ptr<Statement> stmt_;
};

// Read committed, record version, wait on locks: the program's one kind of transaction.
class Transaction {
public:
    enum Mode { ReadWrite, ReadOnly };
    explicit Transaction(Connection &connection, Mode mode = ReadWrite);
    ~Transaction();   // rolls back when neither committed nor rolled back
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const;
    Connection &connection() const { return conn_; }

    struct Impl;
    Impl *impl() const { return d.get(); }

private:
    Connection &conn_;
    std::unique_ptr<Impl> d;
};

// A prepared statement: prepared once, executed many times with bound parameters.
// Parameters are '?' or ':name' (a name may stand several times); values are QVariant holding
// QString, integers, bool, db::Decimal, double, QDate, QTime, QDateTime or QByteArray (blob),
// and an invalid QVariant is NULL. A text the connection's character set cannot hold, or longer
// than its parameter, is refused with a DbError before anything is sent.
class Statement {
public:
    Statement(Transaction &tr, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    const QString &sql() const { return sql_; }
    int paramCount() const;
    const QStringList &paramNames() const { return paramNames_; }   // per '?' position, empty for '?'
    void bind(int index, const QVariant &value);
    void bind(const QString &name, const QVariant &value);   // every position with that name
    // One value per parameter position, in order: fewer or more values throw DbError
    // (code::ParameterCount); an invalid QVariant is an explicit NULL.
    void bindAll(const QVariantList &values);
    void clearBindings();

    bool isSelect() const;   // has a cursor (select, selectable procedure)
    // Runs the statement in `tr` (the one it was prepared in when null). A select opens its cursor;
    // an executable procedure or a RETURNING statement makes its outputs the current row.
    void execute(Transaction *tr = nullptr);
    bool fetch();            // next row of the cursor; false at the end (the cursor is then closed)
    void closeCursor();
    const Row &row() const { return row_; }
    QVariant value(int i) const { return row_.value(i); }
    QVariant value(const QString &name) const { return row_.value(name); }
    int affectedRows() const;

    const ColumnList &columns() const { return *columns_; }
    std::shared_ptr<const ColumnList> columnsShared() const { return columns_; }

    struct Impl;

private:
    QString sql_;
    QStringList paramNames_;
    std::shared_ptr<ColumnList> columns_;
    Row row_;
    std::unique_ptr<Impl> d;
};

// The rows of `sql` run in `tr` with `params` bound (an executable procedure's or a RETURNING
// statement's outputs as its one row).
QList<Row> selectRows(Transaction &tr, const QString &sql, const QVariantList &params = {});

// Converts '?' and ':name' parameters to the engine's '?' form (names skipped inside literals,
// quoted identifiers and comments); `names` gets one entry per '?', empty for a plain '?'.
QString translateParameters(const QString &sql, QStringList *names);

// Splits a script on its terminator, honouring "SET TERM x ;" and comments and literals.
QStringList splitScript(const QString &script);

// Text for SQL literals in logs and messages only: never used to build a statement.
QString variantToText(const QVariant &v);

}  // namespace db
