/*
 * Reads the sheet into memory through SheetCells, opens the workbook on the desktop, then rebuilds
 * the table's fields and records from the cells held in memory. Field definitions are added while
 * the table is closed, and open() comes before the first record. A failed read, or a
 * std::exception while filling, leaves the table emptied and reaches the caller as an exception.
 */
#include "platform/office/LoadExcelSheet.h"

#include "platform/db/DataSet.h"
#include "platform/office/SheetCells.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"

#include <QUrl>

namespace office {

namespace {

// Ignores case, so "Qty" and "QTY" count as the same field name.
bool taken(const db::DataSet& table, const QString& name)
{
    for (const db::FieldDef& d : table.fieldDefs())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void clear(db::DataSet& table)
{
    table.close();
    table.fieldDefs().clear();
}

} // namespace

void LoadExcelSheet(const QString& fileName, int firstRow, int firstCol, db::DataSet& table, int rowCount,
                    int colCount)
{
    SheetCells cells;
    try {
        cells = SheetCells::read(fileName);
    } catch (...) {
        clear(table);
        throw;
    }
    ui::DialogService::openExternal(QUrl::fromLocalFile(fileName));
    firstRow = qMax(firstRow, 1);
    firstCol = qMax(firstCol, 1);

    clear(table);
    // Sheet column of each field, in field order; skipped header cells would otherwise shift the
    // values of the later fields.
    QList<int> columns;
    for (int c = firstCol; c <= firstCol + colCount; ++c) {
        const QString name = cells.text(firstRow, c);
        if (name.trimmed().isEmpty()) continue;
        // A repeated header gets "1" appended; a third of the same name counts on, so no two
        // fields ever share a name.
        QString unique = name;
        for (int n = 1; taken(table, unique); ++n) unique = name + QString::number(n);
        table.addFieldDef(unique, db::FieldType::String, 100);
        columns.append(c);
    }
    if (columns.isEmpty()) return;

    try {
        table.open();
        // With firstRow 1 and rowCount 10 this reads rows 2 to 11. A row without any text still
        // becomes a record, with null in each field.
        for (int r = firstRow + 1; r <= firstRow + rowCount; ++r) {
            QVariantList values;
            for (int c : columns) {
                const QString text = cells.text(r, c);
                values.append(text.trimmed().isEmpty() ? QVariant() : QVariant(text));
            }
            table.appendRecord(values);
        }
        table.first();
    } catch (const std::exception& e) {
        clear(table);
        throw sys::Error(QStringLiteral("没有发现Excel,或是设置有误!\n%1").arg(QString::fromStdString(e.what())));
    }
}

} // namespace office
