#include "library/data/DmDatabase.h"

namespace qv {

TdmDatabase* dmDatabase = nullptr;

int TQvSysControl::EffectiveRowLimit()
{
    if (RowLimit < 30) RowLimit = 100;
    return RowLimit;
}

bool TQvRight::IsProtected(const QString& fieldName) const
{
    return ProtectedFields.contains(fieldName, Qt::CaseInsensitive);
}

bool TdmDatabase::StartLibraryTransaction()
{
    db::Connection& c = BusinessConnection();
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
    };
    return table;
}

} // namespace qv
