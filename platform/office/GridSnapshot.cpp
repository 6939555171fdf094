/*
 * Copies a data set's rows into plain values and renders a single value as the text of its cell.
 * fromDataSet looks up the field positions once and reads each row by them; the type it gives a
 * column from its field later decides which branch of displayText applies.
 */
#include "platform/office/GridSnapshot.h"

#include "platform/db/DataSet.h"
#include "platform/db/SqlValue.h"
#include "platform/sys/Format.h"

namespace office {

QString GridSnapshot::displayText(const GridColumn& column, const QVariant& value)
{
    if (value.isNull()) return QString();
    const int id = value.metaType().id();
    // A stored text passes unchanged even in a number column, without the mask. Date columns go
    // on, because their dates may be stored as text and still need the pattern.
    if (id == QMetaType::QString && column.type != db::FieldType::DateTime) return value.toString();
    switch (column.type) {
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::Integer:
    case db::FieldType::AutoInc: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok) return value.toString();
        if (!column.displayFormat.isEmpty()) return sys::formatFloat(column.displayFormat, d);
        // Whole numbers are read again as 64-bit integers, since a double holds them exactly only
        // up to 2^53.
        if (column.type == db::FieldType::Integer || column.type == db::FieldType::AutoInc)
            return QString::number(value.toLongLong());
        return sys::floatToStr(d);
    }
    case db::FieldType::Boolean:
        // The grid shows a flag as a check box: ticked, or empty.
        return value.toBool() ? QStringLiteral("√") : QString();
    case db::FieldType::DateTime: {
        const QDateTime d = db::dateTimeFromSql(value);
        // What cannot be read as a date is shown as it is stored.
        if (!d.isValid()) return value.toString();
        return column.displayFormat.isEmpty() ? sys::dateTimeToStr(d)
                                              : sys::formatDateTime(column.displayFormat, d);
    }
    default:
        if (id == QMetaType::Double) return sys::floatToStr(value.toDouble());
        return value.toString();
    }
}

GridSnapshot GridSnapshot::fromDataSet(const db::DataSet& dataSet, const QList<GridColumn>& columns)
{
    GridSnapshot s;
    s.columns = columns;
    QList<int> index;
    for (GridColumn& c : s.columns) {
        const db::Field* f = dataSet.findField(c.fieldName);
        // The -1 holds the place of a column without a field, so index stays in step with the
        // columns and its cells become null.
        index.append(f ? f->index() : -1);
        if (f) c.type = f->dataType();
    }
    const db::Field* mark = dataSet.findField(QStringLiteral("MarstenID"));
    for (int r = 0; r < dataSet.rowCount(); ++r) {
        QVariantList row;
        for (int i : index) row.append(i >= 0 ? dataSet.rowValue(r, i) : QVariant());
        s.rows.append(row);
        // Filled once per row or not at all, so position r means the same row here as in rows.
        if (mark) s.marstenIds.append(dataSet.rowValue(r, mark->index()));
    }
    return s;
}

} // namespace office
