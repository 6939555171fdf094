#include "framework/imports/BillLineImport.h"

#include "platform/db/DataSet.h"
#include "platform/sys/Errors.h"

namespace framework
{

namespace
{

// Fills the line just appended from the current source row.
void fillLine(db::DataSet& lines, db::DataSet& source, const QList<ImportField>& mapping)
{
    for (const ImportField& m : mapping) {
        db::Field* field = lines.findField(m.FieldName);
        if (!field) continue;
        const QString value = MappedValue(m, SourceText(source, m.SFieldName));
        if (value.isEmpty()) continue;
        // A handler (the goods lookup) may have posted the line already.
        if (!lines.isEditing()) lines.edit();
        field->setValue(value);
        if (field->onSetText) {
            field->onSetText(*field, field->text());
            // A goods code that found no goods leaves the cell empty once its picker is given up.
            if (field->asString().isEmpty()) sys::Abort();
        }
    }
    if (lines.isEditing()) lines.post();
}

} // namespace

int AppendImportedLines(db::DataSet& lines, db::DataSet& source, const QList<ImportField>& mapping,
                        const std::function<void(int, int)>& progress)
{
    if (!source.isActive()) return 0;
    source.checkBrowseMode();
    const int count = source.recordCount();
    int appended = 0;
    int row = 0;
    for (source.first(); !source.eof(); source.next()) {
        if (progress) progress(++row, count);
        if (BlankSourceRow(source)) continue;
        if (!lines.isActive()) lines.open();
        const int before = lines.rowCount();
        lines.append();
        try {
            fillLine(lines, source, mapping);
        } catch (...) {
            if (lines.isEditing()) lines.cancel();
            if (lines.rowCount() > before) {
                lines.last();
                lines.deleteRecord();
            }
            throw;
        }
        ++appended;
    }
    return appended;
}

} // namespace framework
