/*
 * Checks and quotes names and steers transactions for the library's data module, over connections
 * and a dialect that a derived module supplies. A name passes the connection's schema check first
 * and the dialect's quoting last. The file also defines the global module pointer, null at start,
 * and the table of what routines do without it.
 */
#include "library/data/DmDatabase.h"

namespace qv {

TdmDatabase* dmDatabase = nullptr;

int TQvSysControl::EffectiveRowLimit()
{
    // The default is written back, so a later direct read of RowLimit sees it as well: 0 or 29
    // becomes 100, while 30 stays.
    if (RowLimit < 30) RowLimit = 100;
    return RowLimit;
}

bool TQvRight::IsProtected(const QString& fieldName) const
{
    return ProtectedFields.contains(fieldName, Qt::CaseInsensitive);
}

QString LibrarySqlDialect::QuoteName(const QString& name) const
{
    // The replacement works on a copy and comes before the outer brackets are added, which must
    // stay single: a]b becomes [a]]b].
    return u'[' + QString(name).replace(u']', QStringLiteral("]]")) + u']';
}

QString TdmDatabase::CheckedTable(const QString& table, bool systemDatabase)
{
    db::Connection& c = systemDatabase ? SysDBConnection() : BusinessConnection();
    // Quoting is applied to the name the check returns, not to the caller's text, so a name that
    // fails the check never gets as far as a statement.
    return Dialect().QuoteName(c.checkedTable(table.trimmed()));
}

QString TdmDatabase::CheckedColumn(const QString& table, const QString& column, bool systemDatabase)
{
    db::Connection& c = systemDatabase ? SysDBConnection() : BusinessConnection();
    // The table is checked before the column, and the column is looked up under the table name
    // that this first check returned.
    return Dialect().QuoteName(c.checkedColumn(c.checkedTable(table.trimmed()), column.trimmed()));
}

bool TdmDatabase::StartLibraryTransaction()
{
    db::Connection& c = BusinessConnection();
    // A transaction left open is ended here, by commit or else by rollback, before beginTrans is
    // called. An error from the rollback or from beginTrans itself is not caught and reaches the
    // caller.
    if (c.inTransaction()) {
        try {
            c.commitTrans();
        } catch (const db::DbError&) {
            c.rollbackTrans();
        }
    }
    c.beginTrans();
    return false;
}

void TdmDatabase::CommitLibraryTransaction()
{
    BusinessConnection().commitTrans();
}

void TdmDatabase::RollbackLibraryTransaction()
{
    db::Connection& c = BusinessConnection();
    // The test lets error handling call this even when no transaction was begun or it has already
    // ended.
    if (c.inTransaction()) c.rollbackTrans();
}

const std::vector<AbsentModuleBehaviour>& AbsentModuleTable()
{
    // Each routine added here gets its check in the module's test, which walks this table.
    static const std::vector<AbsentModuleBehaviour> table = {
        {"GetMsgBox", "gives the library-wide message dialog"},
        {"LocaliseForm", "passes the captions through ConvertCaption and leaves every colour as it is"},
        {"ShowImeLookup", "shows no dialog and leaves ImeLookupResult as it was"},
        {"NextImeType", "leaves the input-helper mode and the main window's BtnIme caption as they are"},
        {"TFrmIME.EdtIMEChange", "searches nothing: the lookup query stays closed"},
        {"TQvRctStr.LoadLayout", "loads an empty layout (the code is still remembered)"},
        {"TQvRctStr.SaveLayout", "writes nothing"},
        {"TQvRctStr.PrepareTable", "shows \"RctStr 不能为空\" for an empty code, then builds no fields"},
        {"TQvRctStr.WriteBack", "writes nothing and returns false"},
        {"TQvRctStr.ApplyLookup", "reads nothing: the field takes the text"},
        {"RunFieldLookup", "shows \"请先设置数据浏览结构!!\" for a layout table's field (its layout is empty); "
                           "nothing for any other control"},
        {"ShowSelectDialog", "shows no dialog, leaves the value and returns false"},
        {"TFrmSelect", "opens nothing: RunFieldLookup and ShowSelectDialog stop before it"},
        {"SelectItemName", "empties the field for an empty text; otherwise searches nothing"},
        {"NewMaterialDialog", "shows no dialog"},
        {"TQvADOQuery.RefreshField", "applies no dictionary"},
        {"CopyTableToSqlServer", "copies nothing and returns false"},
        {"RunLibraryQuery", "runs nothing and returns 0, the values untouched"},
        {"TranslateDbcsText", "works: it needs only the code table it is given"},
    };
    return table;
}

} // namespace qv
