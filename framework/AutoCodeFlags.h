#pragma once
// The switches "新增时编码自动增加" of the goods, partner, staff and storage lists: kept in the
// account set's AcctInfo row (isspadd, isdwadd, Isygadd, Isckadd) and in the session's copy of
// the settings, which are always written together. Departments have no switch.

#include "framework/BaseDataKind.h"

#include <QString>

namespace db
{
class Connection;
}

namespace framework
{

// The AcctInfo column of the kind's switch; empty for departments.
QString autoCodeColumn(BaseDataKind kind);
// The stored switch; false for departments.
bool readAutoCodeFlag(db::Connection& connection, BaseDataKind kind);
// Writes the switch into AcctInfo and into the session's AcctSettings (a list does so when it
// closes). Nothing happens for departments.
void storeAutoCodeFlag(db::Connection& connection, BaseDataKind kind, bool on);

} // namespace framework
