/*
 * Builds the grid of an advance from two lists, the lines stored for the bill and the partner's
 * open bills. OpenRows supplies the second list alone. Rows walks the stored lines, joins each to
 * its open bill by BillNo and takes that bill out of the open list, so the rest can be appended
 * without listing it again.
 */
#include "money/AdvanceSettlement.h"

#include "money/OpenBillList.h"

namespace money {

QList<AllocationRow> AdvanceSettlement::OpenRows(db::Connection& c, const FundKind& kind, const QString& number,
                                                 const QString& partner)
{
    OpenBillOptions options;
    options.LeaveOut = number;
    options.OfferOpeningCredit = true;
    return OpenBillList::Load(c, kind, partner, options);
}

QList<AllocationRow> AdvanceSettlement::Rows(db::Connection& c, const FundKind& kind, const QString& number,
                                             const QString& partner)
{
    QList<AllocationRow> open = OpenRows(c, kind, number, partner);
    QList<AllocationRow> out;
    for (const AllocationRow& line : OpenBillList::StoredLines(c, kind, number)) {
        auto same = [&line](const AllocationRow& r) { return r.BillNo == line.BillNo; };
        // Two stored lines of one bill (written elsewhere) are one row, as the save would store them.
        const auto listed = std::find_if(out.begin(), out.end(), same);
        // This test must come before the search in open: the first line already took the bill's
        // row out, so a second would pass for one whose bill is gone.
        if (listed != out.end()) {
            listed->ThisPay = FundAllocation::FromUnits(FundAllocation::Units(listed->ThisPay) +
                                                        FundAllocation::Units(line.ThisPay));
            listed->ThisDecSum += line.ThisDecSum;
            continue;
        }
        const auto current = std::find_if(open.begin(), open.end(), same);
        if (current == open.end()) {
            out.append(line); // its goods bill is gone: the line stays as it was stored
            continue;
        }
        // What is still open comes from the current row, only the part settled now from the stored
        // line.
        AllocationRow row = *current;
        row.ThisPay = line.ThisPay;
        row.ThisDecSum = line.ThisDecSum;
        open.erase(current);
        out.append(row);
    }
    out.append(open);
    return out;
}

} // namespace money
