#pragma once

// ClientDataSet: the program's one in-memory record set. It reads a select in packets, keeps the
// rows in memory (packed as fetched, see RowStore) with a change log on top, writes the log back to
// one table with generated statements, carries nested detail sets with their master, and is the Qt
// model the grids show.

#include "platform/db/database.h"
#include "platform/db/rowstore.h"

#include <exception>
#include <stdexcept>

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace db {

class ClientDataSet;

// Thrown from a write hook of ClientDataSet::applyUpdates (beforeApply, beforeCommit) to refuse the
// write for a reason of the business, not of the database: the transaction is rolled back, the write
// is not tried again and no error handler hears it; the caller reads the text (lastApplyRefusal) and
// shows it as its own message.
class ApplyRefusal : public std::runtime_error {
public:
    explicit ApplyRefusal(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

// A field of the record set: built from the cursor's columns on open, or defined by hand.
struct Field {
    QString name;          // as the select names it (the alias), or as defined by hand
    FieldType type = FieldType::Text;
    int size = 0;          // characters of a text field
    int scale = 0;         // decimals of an exact number
    // post() refuses the row while it is empty. From the cursor: the not-null columns of the update
    // table (as set before open), or of any table when none is set.
    bool required = false;
    QString displayName;   // the grid's header caption
    bool visible = true;   // shown as a column of the model
    bool readOnly = false; // not editable through the grid (code may still set it)
    bool updatable = true; // written by applyUpdates (false for computed or joined columns)
    // Where the value comes from: the table and column behind a cursor column (no table for an
    // expression), or the field's own name for a field defined by hand.
    QString relation;
    QString origin;
    bool fromCursor = false;
    bool persistent = false;   // defined or adjusted in code: kept when the set is opened again
    // The place addField gave it among the fields the code defines (-1: a column only the cursor gave,
    // or one the code only adjusted). The model shows the fields the code defined in this order, in the
    // places their columns take among the cursor's, whatever order the select names them in.
    int definedOrder = -1;
};

// What a beforePost hook throws to refuse a row whose checks have told the user why already: post()
// answers false and keeps the row being edited, and nothing reaches the error handler.
struct RowRejected : std::exception {
    const char *what() const noexcept override { return "row rejected by its checks"; }
};

// What went wrong, as the error handler receives it.
struct DataSetError {
    enum Kind { Apply, Post, Edit, Delete, Fetch };
    enum Change { None, Inserted, Modified, Deleted };
    // Why the record set refused or failed: the handler words its message from this, never from
    // the text (which stays in English, for the error log).
    enum class Reason {
        Other,                    // an exception of the program's own hooks, anything not below
        Database,                 // the database refused a statement or a read (codes are Firebird's)
        RequiredFieldEmpty,       // post(): `involved` holds every required field left empty
        KeyViolation,             // post(): another row of the set has the same key (`involved`)
        DeleteMasterWithDetails,  // remove(): the row has detail rows and they do not go with it
        RecordChanged,            // applyUpdates(): the row to update or delete is no longer there
        InvalidValue,             // setValue(): the value is not one of the field's type
        ReadOnly,                 // edit, insert or delete of a read-only set
        Closed,                   // the set (or, for a detail, its master) is not open
        EmptyDataSet,             // edit or delete without a current row
        NotEditing,               // a value set while the set can not be put in edit state
        NoMasterRow,              // a detail row typed in without a row of the master
        PendingUpdates,           // refresh() while changes wait to be applied
        NoUpdateTarget,           // applyUpdates() without an update table or without key fields
        TextTooLong,              // setValue(): a text longer than its column of the update table takes
                                  // (`involved` the field, `length` and `limit` the characters)
    };

    Kind kind = Apply;
    Reason reason = Reason::Other;
    QStringList involved;     // the fields the reason names (required fields, key fields)
    QString dataSet;     // the data set's objectName ("CBodega")
    QString provider;    // its provider name ("TBodega")
    QString message;
    QList<int> codes;    // Firebird error codes; empty for errors that do not come from the database
    Change change = None;     // for Apply: what the failing row was trying to do
    QStringList fields;       // the failing row: field names and its values
    QVariantList values;
    int length = 0;           // TextTooLong: the characters of the text refused (trailing blanks left out)
    int limit = 0;            // ... and those its column takes

    // The provider name without its first letter, as the messages name the table ("Bodega").
    QString providerTable() const { return provider.mid(1); }
    bool has(int code) const { return codes.contains(code); }
    QVariant value(const QString &field) const;
};

using ErrorHandler = std::function<void(const DataSetError &)>;
using DisplayNameLookup = std::function<QString(const QString &column)>;

class ClientDataSet : public QAbstractTableModel {
    Q_OBJECT

public:
    enum State { Inactive, Browse, Edit, Insert };
    enum LocateOption { NoLocateOptions = 0, CaseInsensitive = 1, PartialKey = 2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)
    enum { RawValueRole = Qt::UserRole + 1 };   // the stored QVariant of a cell

    explicit ClientDataSet(Connection &connection, const QString &name = {}, QObject *parent = nullptr);
    ~ClientDataSet() override;

    Connection &connection() const { return *conn_; }

    // --- source --------------------------------------------------------------------------
    void setCommandText(const QString &sql);
    const QString &commandText() const { return commandText_; }
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void clearParams();
    void setPacketSize(int rows);   // rows per fetch request; 0 or less fetches everything at once
    int packetSize() const { return packetSize_; }
    void setProviderName(const QString &name) { providerName_ = name; }
    const QString &providerName() const { return providerName_; }

    // Opens the command text and fetches the first packet. Returns false when it failed and the
    // error handler was told (without a handler the error is thrown).
    bool open();
    // Opens empty over the fields defined by hand, without touching the database.
    void createDataSet();
    void close();
    // Runs the select again and comes back to the same key when it is still there. Refused while
    // changes are pending.
    bool refresh();
    bool isActive() const { return state_ != Inactive; }
    State state() const { return state_; }

    bool canFetchMoreRows() const { return cursorOpen(); }
    bool fetchPacket();    // one more packet; false when there was nothing more to read
    void fetchAll();

    // Ad-hoc statement: runs the command text with the parameters in a transaction of its own and
    // commits. Returns the affected rows (-1 when it failed and the handler was told); the outputs
    // of an executable procedure are left in commandResult().
    int executeCommand();
    const Row &commandResult() const { return commandResult_; }

    // Hooks around every fetch request (open, each further packet, fetchAll): the main data module
    // shows "Solicitando información. Espere un momento..." with them. The data set's own hooks
    // win over the defaults set for every data set.
    std::function<void()> onFetchStarted;
    std::function<void()> onFetchEnded;
    static void setDefaultFetchHooks(std::function<void()> started, std::function<void()> ended);

    // Header captions: the data set's lookup, else the default one, else the column name.
    void setDisplayNameLookup(DisplayNameLookup lookup) { displayNameLookup_ = std::move(lookup); }
    static void setDefaultDisplayNameLookup(DisplayNameLookup lookup);

    // Errors of applying, posting, editing, deleting and fetching go to the data set's handler, else
    // to the default handler; without either they are thrown (DbError or std::runtime_error).
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
    const ErrorHandler &errorHandler() const { return errorHandler_; }
    static void setDefaultErrorHandler(ErrorHandler handler);

    // Called with the data set in Insert state after a new row was made (defaults go here; the
    // row does not count as modified by them) and before every post (throwing refuses the post).
    std::function<void(ClientDataSet &)> onNewRecord;
    std::function<void(ClientDataSet &)> beforePost;

    // --- fields --------------------------------------------------------------------------
    // Defined before open: an empty set made with createDataSet(), or settings the cursor's
    // columns of the same name take on open; a field the cursor lacks stays an in-memory field.
    Field &addField(const QString &name, FieldType type, int size = 0, bool required = false);
    void clearFields();
    int fieldCount() const { return int(fields_.size()); }
    const Field &field(int index) const { return fields_.at(index); }
    const QList<Field> &fields() const { return fields_; }
    int fieldIndex(const QString &name) const;   // -1 when unknown
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    QStringList fieldNames() const;
    void setRequired(const QString &field, bool required = true);
    void setDisplayName(const QString &field, const QString &caption);
    void setFieldVisible(const QString &field, bool visible);
    // Many fields shown or hidden at once: while a batch lives, the columns stay as they were and the
    // views are reset once, when the outermost batch ends, rather than at every field (each reset has
    // every view and listener of the set lay out and read its rows again).
    class ColumnBatch {
    public:
        explicit ColumnBatch(ClientDataSet *set);
        ~ColumnBatch();
        ColumnBatch(const ColumnBatch &) = delete;
        ColumnBatch &operator=(const ColumnBatch &) = delete;

    private:
        QPointer<ClientDataSet> set_;
    };
    void setFieldReadOnly(const QString &field, bool readOnly = true);
    void setUpdatable(const QString &field, bool updatable);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }

    // --- update target -------------------------------------------------------------------
    void setUpdateTable(const QString &table)
    {
        updateTable_ = table;
        pkFields_.clear();
        tableColumns_.clear();
    }
    const QString &updateTable() const { return updateTable_; }
    // Without key fields the table's primary key is read from the system tables when needed.
    void setKeyFields(const QStringList &fields) { keyFields_ = fields; }
    QStringList keyFields() const { return keyFields_; }
    // With a unique key, post() refuses a row whose key fields (as above) hold the values of another
    // row of the set (DataSetError::Reason::KeyViolation). Off by default: the database's keys decide
    // when the changes are applied.
    void setUniqueKey(bool unique) { uniqueKey_ = unique; }
    bool uniqueKey() const { return uniqueKey_; }

    // --- rows and navigation -------------------------------------------------------------
    int recordCount() const;    // rows in memory (fetched plus inserted)
    bool isEmpty() const { return recordCount() == 0; }
    int currentRow() const { return current_; }   // 0-based, -1 without rows
    int recNo() const { return current_ + 1; }    // 1-based as the screens count
    bool setCurrentRow(int row);   // posts a row being edited first; false when that failed
    bool first();
    bool last();    // fetches everything first
    bool next();    // past the last fetched row it fetches the next packet; at the end sets eof
    bool prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool locate(const QStringList &fields, const QVariantList &values, LocateOptions options = NoLocateOptions);
    bool locate(const QString &field, const QVariant &value, LocateOptions options = NoLocateOptions);

    // Values of the current row (the edit buffer while editing). An unknown field name throws
    // std::out_of_range.
    QVariant value(const QString &field) const;
    QVariant value(int fieldIndex) const;
    QString text(const QString &field) const { return variantToText(value(field)); }
    bool isNull(const QString &field) const;
    QVariant oldValue(const QString &field) const;   // as fetched (or as last applied)
    QVariantList rowValues(int row) const;            // a row as the grid shows it
    QVariant rowValue(int row, int fieldIndex) const;  // one value of it, the row left unread
    // Converts to the field's type ("12.5" into a Decimal, "2024/01/31" into a date); puts the row
    // in Edit state when it was browsing. False when refused (the handler was told): a value that is not
    // of the field's type, or a text longer than the field's column of the update table takes
    // (DataSetError::Reason::TextTooLong, the row keeps what it held), whatever sets it: a grid's cell,
    // a screen's box written to the row, the code.
    bool setValue(const QString &field, const QVariant &value);
    bool setValue(int fieldIndex, const QVariant &value);
    // The characters a text field takes: its column's size when the field is a column of the update
    // table the set writes (0: no limit known, a field the set does not write).
    int textLimit(const QString &field) const;

    // --- editing -------------------------------------------------------------------------
    bool edit();
    bool insert();   // a new row before the current one
    bool append();   // a new row after the last fetched one
    bool post();     // false when refused (required field empty, beforePost threw)
    void cancel();
    bool remove();   // deletes the current row
    bool isModified() const { return modified_; }   // the edit buffer was changed
    // Whether the row being edited holds a value other than the row as it stands (a row put in edit
    // and left as it was answers false), or a row being inserted was given a value after its defaults
    // (onNewRecord). False while browsing.
    bool hasChangedValues() const;

    // --- change log ----------------------------------------------------------------------
    int changeCount() const { return int(log_.size()); }
    int totalChangeCount() const;   // with the nested detail sets
    DataSetError::Change rowChange(int row) const;
    void cancelUpdates();   // every change of this set and its details is dropped
    void revertRecord();    // the current row's change is dropped
    // Writes the change log (and the details') to the update table. maxErrors 0: everything in one
    // transaction, the first failing row rolls it all back and the log stays whole. maxErrors -1:
    // every change is tried and the ones that succeed are committed and leave the log. maxErrors
    // n > 0: like -1 while no more than n rows fail, all rolled back past that. Returns the number
    // of failed rows; each one went to the error handler (without a handler the first error is
    // thrown once the work is over).
    // A row inserted or updated is then held as the database stored it: the statement returns the
    // update table's columns of the row, so a key a trigger trimmed, a default or a computed column
    // is what the set shows and what the next update looks the row up by. (What an after trigger or
    // a later statement changes in the row is seen after a refresh().)
    int applyUpdates(int maxErrors = 0);
    // All or nothing (maxErrors 0) against other users: when a change meets another transaction's
    // write of the same row (an update conflict, a deadlock or a lock conflict, see retry.h), the
    // attempt is rolled back, the log is still whole, and the whole log is written again in a new
    // transaction after a short pause, up to `attempts` times in all; only the last attempt's error
    // reaches the handler. 1 (the default) tries once. The other modes never retry: what they
    // committed has already left the log.
    void setConflictAttempts(int attempts) { conflictAttempts_ = attempts < 1 ? 1 : attempts; }
    int conflictAttempts() const { return conflictAttempts_; }
    // How many attempts the last applyUpdates() made (1 without a conflict).
    int lastApplyAttempts() const { return lastApplyAttempts_; }
    // Runs at the start of every attempt of applyUpdates(), inside its transaction and before any
    // change is written: work that must commit with the changes (a number taken under its row's
    // lock, a mark written with the rows). It may change values of rows of the log (edit, setValue,
    // post in browse mode); each attempt starts it again, so it must start from nothing. A conflict
    // it meets is retried like the changes' own; any other error fails the attempt.
    std::function<void(Transaction &)> beforeApply;
    // Runs in every attempt of applyUpdates(), inside its transaction once every change is written
    // and before the commit: a check that must see the rows written (a stock that may not fall below
    // zero once a document's rows are in). A conflict it meets is retried like the changes' own; any
    // other database error fails the attempt. Either hook may throw ApplyRefusal: the attempt is
    // rolled back, not tried again, nothing reaches the error handler, applyUpdates() answers 1 and
    // lastApplyRefusal() holds the refusal's text (empty after a write that was not refused).
    std::function<void(Transaction &)> beforeCommit;
    const QString &lastApplyRefusal() const { return lastApplyRefusal_; }
    // The order in which applyUpdates() writes this set's rows (deletes, then inserts and updates):
    // by the values of these fields, in turn, text compared as text (null as empty), then in the
    // order the changes were made. Empty: the order of the changes. Writers that take the same rows
    // in one order queue for each other instead of each holding what the other waits for.
    void setApplyOrder(const QStringList &fields) { applyOrder_ = fields; }
    const QStringList &applyOrder() const { return applyOrder_; }

    // --- nested details ------------------------------------------------------------------
    // The detail's command text takes parameters named like the master's fields; the detail's link
    // fields (same names as the master's unless given) are filled in its new rows. The detail then
    // shows the rows of the master's current row, and travels with it: the master's applyUpdates
    // writes both in the same transaction, cancelUpdates drops both, deleting a master row deletes
    // its detail rows.
    void addDetail(ClientDataSet *detail, const QStringList &masterFields, const QStringList &detailFields = {});
    // Deleting a master row deletes its detail rows (the default). Without cascading, remove()
    // refuses a row that still has detail rows (DataSetError::Reason::DeleteMasterWithDetails): they
    // are deleted first, one by one.
    void setCascadeDeletes(bool cascade) { cascadeDeletes_ = cascade; }
    bool cascadeDeletes() const { return cascadeDeletes_; }
    const QList<ClientDataSet *> &details() const { return details_; }
    // A detail's rows for master row `masterRow` as they stand (the row being edited with its
    // buffer), read without moving either cursor: false when that master row's rows were never
    // read here, and then they are the database's as stored.
    bool rowsOfMaster(int masterRow, QList<QVariantList> &rows) const;
    ClientDataSet *master() const { return master_; }

    // --- model ---------------------------------------------------------------------------
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    int fieldOfColumn(int column) const;   // the field shown in a model column
    int columnOfField(const QString &field) const;   // -1 when hidden or unknown

signals:
    void currentRowChanged(int current, int previous);
    void stateChanged(db::ClientDataSet::State state);

private:
    struct Record;
    class RowEntry;
    class RowList;
    struct RowSet;
    struct ApplyItem;
    struct ApplyContext;

    // fetching
    void prepareSelect(Transaction *in = nullptr);
    void buildFields(const ColumnList &columns);
    std::unique_ptr<Transaction> readTransaction();
    void startCursor(std::unique_ptr<Transaction> tr, const QVariantList *masterValues);
    bool fetchRows(int limit, bool notify);
    void fetchRowsInto(RowSet &set);
    void appendFetched(RowList &list, RowSet *owner);
    void resetStore();
    void endCursor();
    bool cursorOpen() const;
    bool runFetch(const std::function<void()> &work, DataSetError *error, bool hooks = true);

    // rows
    RowList &rows() const;
    RowEntry entry(int row) const;   // a null entry past the rows
    QVariant cell(RowEntry e, int field) const;
    QVariantList rowOf(RowEntry e) const;
    QVariantList originalOf(RowEntry e) const;
    static DataSetError::Change changeOf(RowEntry e);
    static double orderOf(RowEntry e);
    static std::size_t placeFor(const RowList &list, double order);
    Record *materialize(RowList &list, std::size_t i, RowSet *owner);
    void resetRows();
    void moveTo(int row, bool notify = true);
    bool checkBrowseMode();
    bool beginNewRow(int row);
    void setChange(Record *rec, DataSetError::Change change);
    void dropFromLog(Record *rec);
    void discardRecord(int row);
    QVariant coerce(const Field &f, const QVariant &v, QString *error) const;
    int textLimitOf(const Field &f) const;
    bool isBlank(const QVariant &v) const;
    bool fail(DataSetError::Kind kind, DataSetError::Reason reason, const QString &message,
              const QList<int> &codes = {}, const QVariantList *values = nullptr,
              DataSetError::Change change = DataSetError::None, const QStringList &involved = {});
    void report(const DataSetError &error) const;
    DataSetError makeError(DataSetError::Kind kind, DataSetError::Reason reason, const QString &message,
                           const QList<int> &codes, const QVariantList *values, DataSetError::Change change) const;
    bool keyTaken(const QStringList &keys, int self) const;
    void rebuildColumns();
    void emitRowChanged(int row);

    // details
    QString masterKeyOf(const QVariantList &values) const;
    void syncDetails();
    void syncToMaster();
    void rekeyDetails(const QVariantList &oldValues, const QVariantList &newValues);
    void rekeyFromMaster(const QVariantList &oldMaster, const QVariantList &newMaster);
    void removeDetailRows(const QVariantList &masterValues, bool masterInDatabase);
    RowSet *detailRowsOf(const QVariantList &masterValues, bool masterInDatabase, bool *ok);
    QVariantList linkValues(const QVariantList &masterValues) const;

    // applying
    void collectDeletes(std::vector<ApplyItem> &items);
    void collectOthers(std::vector<ApplyItem> &items);
    void orderForApply(std::vector<ApplyItem> &items, size_t from) const;
    bool applyItem(ApplyContext &ctx, const ApplyItem &item, DataSetError *error);
    static void mergeRecord(Record *rec);
    void takeStoredValues(Record *rec, const QVariantList &stored);
    QStringList resolvedKeyFields();
    const QStringList &tableColumns();
    void resolveWritableFields(std::vector<int> &writable, std::vector<int> &keys, std::vector<int> &stored);

    Connection *conn_;
    QString commandText_;
    QHash<QString, QVariant> params_;   // by upper-case name
    int packetSize_ = 1000;
    QString providerName_;
    QString updateTable_;
    QStringList keyFields_;
    QStringList pkFields_;
    QStringList tableColumns_;   // of the update table, read when first needed
    bool readOnly_ = false;
    int columnBatches_ = 0;          // ColumnBatch objects alive
    bool columnsPending_ = false;    // a field was shown or hidden inside them
    bool uniqueKey_ = false;
    bool cascadeDeletes_ = true;
    int conflictAttempts_ = 1;
    int lastApplyAttempts_ = 0;
    QString lastApplyRefusal_;

    QList<Field> fields_;
    QHash<QString, int> fieldIndex_;   // upper-case name -> index
    std::vector<int> columns_;         // model column -> field index

    State state_ = Inactive;
    RowStore store_;   // the fetched rows of every set of rows, packed
    std::unordered_map<QString, std::unique_ptr<RowSet>> sets_;   // by master key ("" for a plain set)
    RowSet *cur_ = nullptr;
    std::vector<std::unique_ptr<Record>> deleted_;   // deleted rows waiting to be applied
    std::vector<Record *> log_;                      // changed rows in the order of their first change
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    QVariantList buffer_;     // the row being edited or inserted
    bool modified_ = false;
    quint64 nextFetchNo_ = 0;

    // The select stays prepared while the command text is the same; its cursor stays open between
    // packets only inside readTr_ (see startCursor).
    std::unique_ptr<Transaction> readTr_;
    std::unique_ptr<Statement> select_;
    QString preparedText_;
    Row commandResult_;

    ClientDataSet *master_ = nullptr;
    QStringList masterFields_;
    QStringList linkFields_;
    QList<ClientDataSet *> details_;

    ErrorHandler errorHandler_;
    DisplayNameLookup displayNameLookup_;
    QStringList applyOrder_;
};

class Decimal;
// The sum of a field over the set's rows as they stand (the row being edited with what it holds now);
// 0 for a closed set or a field it lacks. Empty values count 0.
Decimal columnSum(const ClientDataSet &set, const QString &field);

}  // namespace db

Q_DECLARE_OPERATORS_FOR_FLAGS(db::ClientDataSet::LocateOptions)
