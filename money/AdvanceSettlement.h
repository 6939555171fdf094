#pragma once
// The allocation grid of an advance settlement: an unsettled receipt or payment distributed over
// its counterpart's open bills. The grid starts with the bill's stored lines and goes on with the
// other open bills; re-settling starts again from the open bills alone.
//
// What it keeps true:
// - Every bill is listed once. A bill the advance already settles in part is its stored line,
//   carrying the bill's open amount as it would be without this advance (its current open amount
//   plus what this advance settled on it), so "自动分配" over all rows never settles a bill twice.
// - The open amounts never count this advance's own lines, which the save replaces; a bill it
//   settled in full is offered again when re-settling.
// - The opening row is offered whatever its sign.

#include "money/FundAllocation.h"
#include "money/FundKind.h"

namespace db {
class Connection;
}

namespace money {

class AdvanceSettlement {
public:
    // The stored lines of `number`, then the other open bills of `partner`, oldest first.
    static QList<AllocationRow> Rows(db::Connection& connection, const FundKind& kind, const QString& number,
                                     const QString& partner);
    // The open bills of `partner` without the lines of `number` (empty: of no bill), nothing settled.
    static QList<AllocationRow> OpenRows(db::Connection& connection, const FundKind& kind, const QString& number,
                                         const QString& partner);
};

} // namespace money
