/*
 * Turns stored cells into field values and back. An engine appends cells through the CellWriter
 * calls, row after row, and their position alone says which record and column they belong to.
 * Reading goes the other way: value() and number() answer common pairs of cell kind and field type
 * directly and send the rest through storageValue() and fieldValue(), so both routes must agree on
 * every conversion. writeCell() feeds a plain QVariant into the same writer interface.
 */
#include "platform/db/RecordCells.h"

#include "platform/db/SqlValue.h"

namespace db {

// Converts by the field's type, not the value's: 2.9 read into an Integer field becomes 2, and
// text that is no number becomes 0. Null stays null for every type.
QVariant fieldValue(QVariant v, FieldType type)
{
    if (v.isNull()) return v;
    const int id = v.metaType().id();
    switch (type) {
    case FieldType::DateTime: {
        const QDateTime d = dateTimeFromSql(v);
        // An unreadable date becomes a null value, so that later isNull() tests catch it instead
        // of meeting an invalid QDateTime.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::Boolean:
        return QVariant(v.toLongLong() != 0 || v.toString().compare(u"true", Qt::CaseInsensitive) == 0);
    case FieldType::Integer:
    case FieldType::AutoInc:
        return id == QMetaType::LongLong ? v : QVariant(qlonglong(v.toDouble()));
    case FieldType::Float:
    case FieldType::Currency:
        return id == QMetaType::Double ? v : QVariant(v.toDouble());
    case FieldType::String:
    case FieldType::Memo:
        return id == QMetaType::QString ? v : QVariant(v.toString());
    case FieldType::Blob:
        return v;
    }
    return v;
}

void writeCell(CellWriter& writer, const QVariant& value)
{
    // A null still has to be written as a cell: skipping it would shift every later value one
    // column to the left.
    if (value.isNull()) return writer.null();
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return writer.integer(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return writer.real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        return writer.bytes(b.constData(), b.size());
    }
    default: {
        const QByteArray t = value.toString().toUtf8();
        return writer.text(t.constData(), t.size());
    }
    }
}

// The column count stays, so the same object can be filled again with records of the same width.
void RecordCells::clear()
{
    m_cells.clear();
    m_bytes.clear();
}

void RecordCells::integer(qint64 value)
{
    Cell c;
    c.kind = Kind::Integer;
    c.integer = value;
    m_cells.push_back(c);
}

void RecordCells::real(double value)
{
    Cell c;
    c.kind = Kind::Real;
    c.real = value;
    m_cells.push_back(c);
}

void RecordCells::pushBytes(Kind kind, const char* data, qsizetype size)
{
    Cell c;
    c.kind = kind;
    c.size = std::uint32_t(size);
    // The cell keeps an offset, not a pointer, because m_bytes may move when it grows. After "abc"
    // at offset 0, a following "de" gets offset 3 and size 2.
    c.offset = m_bytes.size();
    // An empty value may come with a null pointer, so nothing is read from data when size is 0.
    if (size > 0) m_bytes.insert(m_bytes.end(), data, data + size);
    m_cells.push_back(c);
}

QString RecordCells::textAt(const Cell& c) const
{
    // An empty text is an empty string, not a null one, as the engine hands it over.
    if (c.size == 0) return QString::fromUtf8("", 0);
    return QString::fromUtf8(m_bytes.data() + c.offset, qsizetype(c.size));
}

// The union member to read depends on kind: integer, real or offset. Reading another one would
// give meaningless bits.
QVariant RecordCells::storageValue(int row, int column) const
{
    const Cell& c = at(row, column);
    switch (c.kind) {
    case Kind::Null:
        return QVariant();
    case Kind::Integer:
        return QVariant(qlonglong(c.integer));
    case Kind::Real:
        return QVariant(c.real);
    case Kind::Text:
        return QVariant(textAt(c));
    case Kind::Bytes:
        return QVariant(c.size == 0 ? QByteArray() : QByteArray(m_bytes.data() + c.offset, qsizetype(c.size)));
    }
    return QVariant();
}

QVariant RecordCells::value(int row, int column, FieldType type) const
{
    const Cell& c = at(row, column);
    // The cells a result mostly holds go straight to their value; the rest take the one
    // conversion every stored value takes.
    switch (c.kind) {
    case Kind::Null:
        return QVariant();
    case Kind::Integer:
        if (type == FieldType::Integer || type == FieldType::AutoInc || type == FieldType::Blob)
            return QVariant(qlonglong(c.integer));
        if (type == FieldType::Float || type == FieldType::Currency) return QVariant(double(c.integer));
        if (type == FieldType::Boolean) return QVariant(c.integer != 0);
        // Dates and text fields leave the switch here and take the general conversion, so an
        // integer 7 in a String field reads as "7".
        break;
    case Kind::Real:
        if (type == FieldType::Float || type == FieldType::Currency || type == FieldType::Blob)
            return QVariant(c.real);
        break;
    case Kind::Text:
        if (type == FieldType::String || type == FieldType::Memo || type == FieldType::Blob)
            return QVariant(textAt(c));
        break;
    case Kind::Bytes:
        break;
    }
    return fieldValue(storageValue(row, column), type);
}

bool RecordCells::number(int row, int column, FieldType type, double* out) const
{
    const Cell& c = at(row, column);
    if (c.kind == Kind::Null) return false;
    // Boolean is left out because its value is 0 or 1, not the stored number: a stored 5 must give
    // 1, which only value() works out.
    if (isNumericType(type) && type != FieldType::Boolean) {
        // The real is cut to a whole number for integer fields to match fieldValue(): 2.9 gives
        // 2.0 here as well.
        if (c.kind == Kind::Real) {
            *out = (type == FieldType::Integer || type == FieldType::AutoInc) ? double(qlonglong(c.real)) : c.real;
            return true;
        }
        if (c.kind == Kind::Integer) {
            *out = double(c.integer);
            return true;
        }
    }
    const QVariant v = value(row, column, type);
    // A cell that is not null can still end up null, such as a text in a DateTime field that does
    // not read as a date.
    if (v.isNull()) return false;
    *out = v.toDouble();
    return true;
}

// Text or bytes settle the type at the first such cell. Numbers are only noted, since a later row
// may still hold text: 1 and 2.5 give Float, while 1, 2.5 and "x" give String.
FieldType RecordCells::inferredType(int column) const
{
    bool anyReal = false, anyInt = false;
    for (int r = 0, n = rows(); r < n; ++r) {
        switch (at(r, column).kind) {
        case Kind::Null:
            break;
        case Kind::Real:
            anyReal = true;
            break;
        case Kind::Integer:
            anyInt = true;
            break;
        case Kind::Bytes:
            return FieldType::Blob;
        case Kind::Text:
            return FieldType::String;
        }
    }
    if (anyReal) return FieldType::Float;
    if (anyInt) return FieldType::Integer;
    return FieldType::String;
}

} // namespace db
