#pragma once
// What a grid shows, taken as plain values: its visible columns (field, title, width, alignment,
// display format, type), the rows of cell values in grid order and the footer rows. The form
// report and the Excel export work from this snapshot, so neither needs to know any grid class;
// a grid adapter fills it once and hands it on.

#include "platform/db/Field.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class DataSet;
}

namespace office {

struct GridColumn {
    QString fieldName;
    QString title;
    int width = 64; // pixels on screen
    Qt::Alignment alignment = Qt::AlignLeft;
    Qt::Alignment titleAlignment = Qt::AlignHCenter;
    QString displayFormat; // number mask such as "0.00", or a date pattern
    db::FieldType type = db::FieldType::String;
};

struct GridSnapshot {
    QList<GridColumn> columns;
    // One list of values per row, one value per column; dates as QDate/QDateTime or stored text.
    QList<QVariantList> rows;
    // Per row the value of the data set's "MarstenID" field; empty when the data set has none.
    QVariantList marstenIds;
    // Footer rows under the grid, one value per column: a text ("合计:") or a sum.
    QList<QVariantList> footerRows;
    QFont font;

    // The text a grid shows for a value of a column: numbers through the display mask, dates as
    // "yyyy-MM-dd" (or the column's pattern), flags as the check the grid draws ("√" or nothing).
    static QString displayText(const GridColumn& column, const QVariant& value);
    QString cellText(int row, int column) const { return displayText(columns[column], rows[row].value(column)); }
    QString footerText(int footerRow, int column) const
    {
        return displayText(columns[column], footerRows[footerRow].value(column));
    }

    // Every row of an open data set for the given columns, in the data set's current order,
    // without moving its cursor; fills marstenIds when the data set has that field. Each column
    // takes the type of its field.
    static GridSnapshot fromDataSet(const db::DataSet& dataSet, const QList<GridColumn>& columns);
};

} // namespace office
