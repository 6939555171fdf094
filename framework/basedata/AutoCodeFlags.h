#pragma once
// The switches "新增时编码自动增加" of the goods, partner, staff and storage lists: kept in the
// account set's AcctInfo row (isspadd, isdwadd, Isygadd, Isckadd) and in the session's copy of
// the settings. Storing writes both; the session's copy alone follows the list's box while the
// list is open, which is what the edit dialogs read. Departments have no switch.

#include "framework/basedata/BaseDataKind.h"

#include <QString>

namespace db
{
class Connection;
}

namespace framework
{

// The AcctInfo column of the kind's switch; empty for departments.
QString autoCodeColumn(BaseDataKind kind);
// Every kind but the department has the switch.
bool hasAutoCodeFlag(BaseDataKind kind);
// The stored switch; false for departments.
bool readAutoCodeFlag(db::Connection& connection, BaseDataKind kind);
// Writes the switch into AcctInfo and into the session's AcctSettings (a list does so when it
// closes). Nothing happens for departments.
void storeAutoCodeFlag(db::Connection& connection, BaseDataKind kind, bool on);
// The session's copy; false for departments, and setting it does nothing for them.
bool sessionAutoCodeFlag(BaseDataKind kind);
void setSessionAutoCodeFlag(BaseDataKind kind, bool on);

} // namespace framework
