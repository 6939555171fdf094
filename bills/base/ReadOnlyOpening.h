#pragma once
// The read-only opening of a stored goods bill by another window (money bills, browsers,
// queries): the bill window in browse state on that one bill with its lines, nothing to add,
// change, copy or delete, printing allowed. The caller has checked the browse right.

#include <QString>

namespace bills {

class TMDIBaseBill;

void OpenReadOnly(TMDIBaseBill& window, const QString& billNo);

} // namespace bills
