#pragma once
// The records a statement returned, kept as the engine handed them over: one contiguous run of
// small typed cells for the whole set, texts and bytes as UTF-8 / raw bytes in one shared buffer.
// A wide result thus costs a few appends per cell and no object per record or per value; a cell
// becomes a value (a QString, a date) only when something reads it.
//
// An engine fills it through CellWriter (EngineStatement::readCells), one record after the other.

#include "platform/db/CellWriter.h"
#include "platform/db/Field.h"

#include <QByteArray>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <vector>

namespace db {

// A stored value (null, qlonglong, double, QString or QByteArray) as a field of `type` holds it;
// a value already of that type stays as it is, a date that does not read is null.
QVariant fieldValue(QVariant stored, FieldType type);

class RecordCells final : public CellWriter {
public:
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Bytes };

    RecordCells() = default;
    explicit RecordCells(int columns) : m_columns(columns) {}

    int columns() const { return m_columns; }
    int rows() const { return m_columns == 0 ? 0 : int(m_cells.size() / size_t(m_columns)); }
    bool empty() const { return m_cells.empty(); }
    void clear();

    void null() override { m_cells.push_back(Cell{}); }
    void integer(qint64 value) override;
    void real(double value) override;
    void text(const char* utf8, qsizetype size) override { pushBytes(Kind::Text, utf8, size); }
    void bytes(const char* data, qsizetype size) override { pushBytes(Kind::Bytes, data, size); }

    Kind kind(int row, int column) const { return at(row, column).kind; }
    bool isNull(int row, int column) const { return at(row, column).kind == Kind::Null; }
    // The cell as the engine gave it: null, qlonglong, double, QString or QByteArray.
    QVariant storageValue(int row, int column) const;
    // The cell as a field of `type` holds it (what reading it into that field stores); a date
    // that does not read is null.
    QVariant value(int row, int column, FieldType type) const;
    // value(...).toDouble() without building a value where the cell is a number already; false
    // for a null value.
    bool number(int row, int column, FieldType type, double* out) const;

    // The type a column without a declared type takes from all its cells: any text makes it
    // text, bytes make it bytes, any real makes it a float, else integers (text when all null).
    FieldType inferredType(int column) const;

private:
    struct Cell {
        Kind kind = Kind::Null;
        std::uint32_t size = 0; // bytes of a text or blob
        union {
            qint64 integer = 0;
            double real;
            std::uint64_t offset; // into m_bytes
        };
    };
    static_assert(sizeof(Cell) == 16);

    const Cell& at(int row, int column) const { return m_cells[size_t(row) * size_t(m_columns) + size_t(column)]; }
    void pushBytes(Kind kind, const char* data, qsizetype size);
    QString textAt(const Cell& c) const;

    int m_columns = 0;
    std::vector<Cell> m_cells;
    std::vector<char> m_bytes;
};

} // namespace db
