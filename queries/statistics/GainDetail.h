#pragma once
// The movements behind one item of the operating result (OperatingAmounts.h): per bill and day
// what raises the item (AddSum) and what lowers it (DecSum), as "损益明细" lists them.
//
// What it keeps true:
// - An item is found by the first text of the table that its label contains, so the label's
//   indentation does not matter; the totals ("收入类", "支出类", "利润" and the two subtotals)
//   have no statement.
// - Over a list, Σ(AddSum − DecSum) is the item's amount, except where the list shows more than
//   the item counts: other income and expenditure list the NoCalcu bills too, the cost of sales
//   leaves out the retail returns the item subtracts, and the adjustment lists show the funds
//   increases and decreases under DecSum as the money ledger books them.
// - Each statement reads one table for the days of the period (:StartDate, :AfterEnd), its rows
//   ordered by date and then a unique key.

#include <QString>
#include <QStringList>

namespace queries {

// The five totals of the operating result, which list no movements of their own.
const QStringList& GainTotalItems();
bool IsGainTotal(const QString& itemName);

// The statement of the item (columns Dates, BillNo, Optype, AddSum, DecSum); empty when the label
// names no listed item.
QString GainDetailSql(const QString& itemName);

} // namespace queries
