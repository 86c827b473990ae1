#pragma once

// RowStore: the rows a ClientDataSet fetched, packed one after the other into large blocks, the way
// the engine hands them over rather than as a list of QVariants per row. A packed row is its place
// among the set's rows, its null marks, one fixed-size slot per field (a number, a date, where a
// text ends) and the bytes of its texts; a value is unpacked into the QVariant the cursor gave when
// it is asked for. Date-and-time values are kept as they came, beside the rows.

#include "platform/db/database.h"

#include <QVariant>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace db {

class RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;

    // Drops every row and lays out the fields of the given types for the rows to come.
    void reset(const std::vector<FieldType> &types);
    // Drops every row and keeps the layout.
    void clear();

    // Packs one row (values by field, fewer values than fields leave the rest NULL) with its place
    // among the set's rows. Answers null when a value is not of the type the field's type makes
    // (or there are more values than fields): the caller keeps that row as it is. A packed row stays
    // where it is until the store is cleared; its address is even.
    const unsigned char *add(const QVariantList &values, std::uint32_t order);
    static std::uint32_t order(const unsigned char *row);

    int width() const { return int(fields_.size()); }
    // A value as the cursor gave it; NULL (an invalid QVariant) past the last field.
    QVariant value(const unsigned char *row, int field) const;
    bool isNull(const unsigned char *row, int field) const;
    // Every value of a row, one per field.
    QVariantList values(const unsigned char *row) const;

    int rowCount() const { return rows_; }
    // Bytes taken from the heap for the rows (whole blocks).
    std::size_t capacity() const { return capacity_; }

private:
    enum class Kind : std::uint8_t { Int32, Int64, Decimal, Double, Date, Time, Timestamp, Boolean, Bytes, Nothing };
    static constexpr std::uint32_t Header = sizeof(std::uint32_t);   // the row's place
    struct Slot {
        Kind kind;
        std::uint32_t offset;     // of its fixed-size slot, from the start of the row
        int previousVariable;     // the variable field before it (where its bytes start), -1 for none
    };

    unsigned char *reserve(std::size_t bytes);
    void commit(std::size_t bytes);

    std::vector<Slot> fields_;
    std::vector<int> variable_;      // the fields of kind Bytes
    std::uint32_t nullBytes_ = 0;   // the null marks after the header: one bit per field
    std::uint32_t fixedEnd_ = 0;    // where the bytes of the texts start
    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    unsigned char *free_ = nullptr;  // the unused end of the last block
    std::size_t left_ = 0;
    bool ownBlock_ = false;          // the last reservation was a block of its own
    std::size_t nextBlock_ = 0;
    std::size_t capacity_ = 0;
    int rows_ = 0;
    std::deque<QDateTime> stamps_;   // a Timestamp slot holds its index here
};

}  // namespace db
