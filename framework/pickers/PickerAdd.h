#pragma once
// "增加" of the pickers: a new record through the edit dialog of its list, in add mode on a
// query of its own (the picker's list is not the dialog's), after the right RAdd on the list's
// module. The picker lists its rows again afterwards.

#include <QString>

#include <functional>
#include <memory>

namespace framework
{

class TFrmBaseDataEdit;

// Checks RAdd on listModule (refused: its message, then the silent abort), then runs the dialog
// that makeDialog creates on an empty query over table (a table of the account set).
void AddRecordThroughDialog(const QString& listModule, const QString& table,
                            const std::function<std::unique_ptr<TFrmBaseDataEdit>()>& makeDialog);

} // namespace framework
