/*
 * Copies a data set into a freshly created server table and reads single rows back from the
 * library's databases. The copy maps each field to a column type, creates the table, then appends
 * record by record through the module's temporary business query. Both routines take connections,
 * dialect and statement preparation from dmDatabase and return at once when it is null.
 */
#include "library/data/QvADODB.h"

#include "library/data/DmDatabase.h"
#include "library/data/QvADOQuery.h"
#include "library/data/QvCustomMemTable.h"
#include "platform/db/DataSet.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QStringList>

namespace qv {

namespace {

// The server's column type for a field; empty for a field that gets no column.
QString serverType(db::DataSet& table, int index)
{
    const db::Field* f = table.field(index);
    auto* mem = dynamic_cast<TQvCustomMemTable*>(&table);
    switch (f->dataType()) {
    case db::FieldType::String:
        // A size of 0 is raised to 1, since varchar(0) is not a valid column type.
        return QStringLiteral("varchar(%1)").arg(std::max(1, f->size()));
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
    case db::FieldType::Float:
    case db::FieldType::Currency:
        return QStringLiteral("money");
    case db::FieldType::Boolean:
        return QStringLiteral("bit");
    case db::FieldType::DateTime:
        return QStringLiteral("datetime");
    case db::FieldType::Memo:
        return QStringLiteral("text");
    case db::FieldType::Blob:
        // Only pictures have a server type; other binary fields stay behind.
        return mem && mem->fieldType(index) == TFieldType::ftGraphic ? QStringLiteral("image") : QString();
    }
    return QString();
}

} // namespace

bool CopyTableToSqlServer(db::DataSet& table, const QString& tableName)
{
    if (!dmDatabase) return false;
    TdmDatabase& module = *dmDatabase;
    db::Connection& connection = module.BusinessConnection();
    const QString name = module.Dialect().QuoteName(tableName);
    QStringList columns;
    QStringList copied;
    for (int i = 0; i < table.fieldCount(); ++i) {
        const QString type = serverType(table, i);
        // A field without a type is left out of both lists, so the copy loop asks only for columns
        // that the CREATE TABLE made.
        if (type.isEmpty()) continue;
        columns << module.Dialect().QuoteName(table.field(i)->fieldName()) + u' ' + type;
        copied << table.field(i)->fieldName();
    }
    // Inside a caller's transaction this routine neither commits nor rolls back; the caller then
    // decides what becomes of the new table.
    const bool own = !connection.inTransaction();
    if (own) connection.beginTrans();
    try {
        // The existence check takes the plain name, the statements the quoted one.
        if (connection.tableExists(tableName)) connection.execute(module.Sql(QStringLiteral("DROP TABLE ") + name));
        connection.execute(module.Sql(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, columns.join(QStringLiteral(", ")))));
        db::Query& work = module.QryBusinessTemp();
        // The query belongs to the module and may still be open from an earlier use, so it is
        // closed before it gets a new statement.
        work.close();
        work.setSql(module.Sql(QStringLiteral("SELECT * FROM ") + name));
        work.open();
        const db::Bookmark place = table.bookmark();
        table.disableControls();
        // The destructor pairs disableControls with enableControls on each way out; after an
        // exception it runs before the catch block below rolls back.
        struct Restore {
            db::DataSet& t;
            ~Restore() { t.enableControls(); }
        } restore{table};
        for (table.first(); !table.eof(); table.next()) {
            work.append();
            for (const QString& field : copied)
                if (db::Field* target = work.findField(field)) target->setValue(table.fieldByName(field).value());
            work.post();
        }
        work.close();
        // The loop leaves the source at its end, so the cursor is put back on the row where it
        // stood.
        if (place.isValid() && table.bookmarkValid(place)) table.gotoBookmark(place);
        if (own) connection.commitTrans();
    } catch (...) {
        if (own && connection.inTransaction()) connection.rollbackTrans();
        throw;
    }
    return false;
}

int RunLibraryQuery(const QString& sql, const db::Params& params, QVariant& values,
                    bool useSystemDatabase)
{
    if (!dmDatabase) return 0;
    TQvADOQuery query(useSystemDatabase ? &dmDatabase->SysDBConnection() : &dmDatabase->BusinessConnection());
    query.setSql(dmDatabase->Sql(sql), params);
    query.open();
    if (query.isEmpty()) return 0;
    try {
        query.first();
        const int n = query.fieldCount();
        if (n == 1) {
            values = query.field(0)->value();
        } else {
            QVariantList row;
            for (int i = 0; i < n; ++i)
                row << query.field(i)->value();
            // The result is assigned after the last field was read, so an error on the way leaves
            // the caller's value as it was.
            values = row;
        }
        return n;
    } catch (const std::exception& e) {
        ui::DialogService::messageBox(ui::applicationTitle(), QString::fromUtf8(e.what()) + u' ' + sql,
                                      QMessageBox::NoIcon);
        return 0;
    }
}

} // namespace qv
