/*
 * Reads the dBASE file completely before touching the data set, then rebuilds it: field
 * definitions first, since open needs them, and records after. A failure in either half empties
 * the data set and passes the exception on.
 */
#include "platform/dbase/LoadDbfTable.h"

#include "platform/db/DataSet.h"
#include "platform/dbase/DbfTable.h"
#include "platform/sys/Errors.h"

namespace dbase {

void LoadDbfTable(const QString& fileName, db::DataSet& table)
{
    auto clear = [&table] {
        table.close();
        table.fieldDefs().clear();
    };
    DbfTable dbf;
    try {
        dbf = DbfTable::read(fileName);
    } catch (...) {
        clear();
        throw;
    }
    clear();
    try {
        // Only a text field hands on its width; the other types pass 0.
        for (const DbfField& f : dbf.fields)
            table.addFieldDef(f.name, f.type, f.type == db::FieldType::String ? f.width : 0);
        table.open();
        for (const QVariantList& r : dbf.records) table.appendRecord(r);
        table.first();
    } catch (...) {
        clear();
        throw;
    }
}

} // namespace dbase
