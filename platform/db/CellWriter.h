#pragma once
// Where an engine hands over the current row of a result, a cell per column in order, each in
// its storage form, so that a record set keeps it without building a value per cell.

#include <QtGlobal>

class QVariant;

namespace db {

class CellWriter {
public:
    virtual ~CellWriter() = default;
    virtual void null() = 0;
    virtual void integer(qint64 value) = 0;
    virtual void real(double value) = 0;
    virtual void text(const char* utf8, qsizetype size) = 0;
    virtual void bytes(const char* data, qsizetype size) = 0;
};

// Hands `value` (null, qlonglong, double, QString or QByteArray: EngineStatement::value) over.
void writeCell(CellWriter& writer, const QVariant& value);

} // namespace db
