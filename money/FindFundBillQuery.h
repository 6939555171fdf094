#pragma once
// What the money-bill finder searches: the receipts or payments of a date range that the
// windows may show (never those goods bills made, never reversed ones), narrowed by number or
// ticket, counterpart, department, clerk, remarks and "未对单结算". Typed text reaches SQL only as
// bound values.

#include "platform/db/Condition.h"

#include <QDate>

namespace money {

struct FundFinderInput {
    QString MasterTable;   // GoodsGet or GoodsPay
    bool AdvanceMode = false;
    QDate From;
    QDate To;
    QString Number;        // any part of FundBillNo, or the whole ticket number
    QString PartnerCode;   // chosen with the picker
    QString PartnerText;   // typed: any part of the code
    QString Department;
    QString ClerkCode;
    QString ClerkText;
    QString Remarks;
    bool NotSettled = false; // "未对单结算"
};

// The list's SQL before its condition: every master column, TotalSum, ClientName, ClerkName.
QString FundFinderSql(const QString& masterTable);
// The date range alone (the finder's WhereText): whole days.
db::Condition FundFinderPeriod(const QDate& from, const QDate& to);
// The whole condition of a search.
db::Condition FundFinderCondition(const FundFinderInput& input);

} // namespace money
