#pragma once
// The read-only opening of a stored goods bill by another window (money bills, browsers,
// queries): the bill window in browse state on that one bill with its lines and footer sums,
// its buttons as the opener's options say (by default nothing to add, change, copy or delete,
// printing allowed). The caller has checked the browse right.

#include "framework/bases/ReadOnlyOptions.h"

#include <QString>

namespace bills {

class TMDIBaseBill;

// A bill being added or edited on the window is left only after the window's own question
// "数据未存盘，是否继续？"; on No the window stays as it was and false is returned.
bool OpenReadOnly(TMDIBaseBill& window, const QString& billNo,
                  const framework::ReadOnlyOptions& options = framework::ReadOnlyOptions());

} // namespace bills
