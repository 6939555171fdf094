#pragma once
// The open bills of one client (receipts) or supplier (payments), oldest first, as the
// allocation grid starts from: every sales bill and return (purchase bill and return) whose
// amount less discount differs from what has been settled on it, and the opening debt when the
// partner owes one (an opening credit is not offered). Also the stored lines of a bill.

#include "money/FundAllocation.h"
#include "money/FundKind.h"

namespace db {
class Connection;
}

namespace money {

class OpenBillList {
public:
    static QList<AllocationRow> Load(db::Connection& connection, const FundKind& kind, const QString& partner);
    // The allocation lines stored with a money bill, in the order they were written.
    static QList<AllocationRow> StoredLines(db::Connection& connection, const FundKind& kind, const QString& number);
};

} // namespace money
