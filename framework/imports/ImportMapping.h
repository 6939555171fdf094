#pragma once
// The mapping of the import wizards: which source column feeds which target column, with a prefix
// put before every imported value and a default used when the result is empty. One rule turns a
// source value into the value written, so the list import and the bill-line import agree on
// prefixes, defaults and what counts as "nothing to write".

#include <QList>
#include <QString>

namespace db {
class DataSet;
}

namespace framework
{

struct ImportField {
    QString FieldName;    // target column
    QString CFieldName;   // its title
    QString PreValue;     // put before every imported value
    QString SFieldName;   // source column; empty when the column takes its default only
    QString DefaultValue; // used when the result is empty
};

// The line-numbering fields (ItemIndex, StockIndex) are never mapped.
bool NeverMapped(const QString& fieldName);

// The mapping rows of the wizard's mapping table, in its order; missing fields read as empty.
QList<ImportField> ReadImportMapping(db::DataSet& table);

// The value a mapping row gives for a source value: prefix and value, or the default when that
// is blank. An empty (blank) result means the target keeps what it holds.
QString MappedValue(const ImportField& field, const QString& sourceValue);

// The current source record's value of a source column; empty when the column is not named or
// does not exist.
QString SourceText(const db::DataSet& source, const QString& sourceField);

// True when every field of the current source record is blank: the rows an estimated row count
// reads past the end of a sheet.
bool BlankSourceRow(const db::DataSet& source);

} // namespace framework
