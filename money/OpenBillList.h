#pragma once
// The open bills of one client (receipts) or supplier (payments), oldest first, as the
// allocation grid starts from: every sales bill and return (purchase bill and return) whose
// amount less discount differs from what has been settled on it, and the opening debt when the
// partner owes one (an opening credit is not offered). Also the stored lines of a bill.
//
// An advance settlement asks for the list as it would stand without its own lines: a bill it
// settles counts as open by what it settled there (so that bill is listed once and the advance
// can settle it again in full, never twice), and the opening row is offered whatever its sign.

#include "money/FundAllocation.h"
#include "money/FundKind.h"

namespace db {
class Connection;
}

namespace money {

struct OpenBillOptions {
    QString LeaveOut;                // a money bill of the partner whose lines count as not written
    bool OfferOpeningCredit = false; // the opening row also when it is a credit
};

class OpenBillList {
public:
    static QList<AllocationRow> Load(db::Connection& connection, const FundKind& kind, const QString& partner,
                                     const OpenBillOptions& options = {});
    // The allocation lines stored with a money bill, in the order they were written.
    static QList<AllocationRow> StoredLines(db::Connection& connection, const FundKind& kind, const QString& number);
};

} // namespace money
