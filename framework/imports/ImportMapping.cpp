/*
 * Turns the rows of a mapping table into ImportField records and derives target values from them.
 * ReadImportMapping loads the records; SourceText then fetches a source cell as text, and
 * MappedValue combines it with the record's PreValue and DefaultValue.
 */
#include "framework/imports/ImportMapping.h"

#include "platform/db/DataSet.h"

namespace framework
{

namespace
{

QString textOf(const db::DataSet& table, const char* name)
{
    const db::Field* f = table.findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

} // namespace

bool NeverMapped(const QString& fieldName)
{
    return fieldName.compare(QLatin1String("ItemIndex"), Qt::CaseInsensitive) == 0
           || fieldName.compare(QLatin1String("StockIndex"), Qt::CaseInsensitive) == 0;
}

QList<ImportField> ReadImportMapping(db::DataSet& table)
{
    QList<ImportField> rows;
    if (!table.isActive()) return rows;
    table.checkBrowseMode();
    // The loop moves the table's own cursor, so the current row is remembered and restored
    // afterwards.
    const int keep = table.currentRow();
    for (table.first(); !table.eof(); table.next()) {
        rows.append({textOf(table, "FieldName"), textOf(table, "CFieldName"), textOf(table, "PreValue"),
                     textOf(table, "SFieldName"), textOf(table, "DefaultValue")});
    }
    if (keep >= 0 && keep < table.rowCount()) table.moveToRow(keep);
    return rows;
}

QString MappedValue(const ImportField& field, const QString& sourceValue)
{
    // PreValue "A-" with source "12" gives "A-12". The default applies only when the joined text
    // is blank, so a non-blank PreValue keeps it from being used.
    QString value = field.PreValue + sourceValue;
    if (value.trimmed().isEmpty()) value = field.DefaultValue;
    return value.trimmed().isEmpty() ? QString() : value;
}

QString SourceText(const db::DataSet& source, const QString& sourceField)
{
    if (sourceField.isEmpty()) return QString();
    const db::Field* f = source.findField(sourceField);
    return f ? f->asString() : QString();
}

bool BlankSourceRow(const db::DataSet& source)
{
    // Whitespace counts as blank, and a source without fields is blank too.
    for (int i = 0; i < source.fieldCount(); ++i)
        if (!source.field(i)->asString().trimmed().isEmpty()) return false;
    return true;
}

} // namespace framework
