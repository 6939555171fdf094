#pragma once
// What the finders of the item-line money bills and of the bank bill search: the bills of a date
// range (whole days), narrowed by number or voucher, counterpart, department, person in charge
// and remark, and for an adjustment window only the numbers with its prefix. Typed text reaches
// SQL only as bound values.

#include "platform/db/Condition.h"

#include <QDate>

namespace money {

struct OtherFinderInput {
    QString MasterTable; // GoodsFare, GoodsIncome, GoodsOutcome, GoodstzAcct or GoodsBank
    QString Prefix;      // an adjustment's prefix; empty for the others
    bool ByPerson = false; // the counterpart box filters on the person in charge (funds, bank)
    QDate From;
    QDate To;
    QString Number;      // any part of FundBillNo, or the whole voucher number
    QString ObjectCode;  // the counterpart picked
    QString ObjectText;  // the counterpart typed
    QString Department;
    QString ClerkCode;
    QString ClerkText;
    QString Remarks;
};

// The list's SQL before its condition: every master column with ClientName and ClerkName.
QString OtherFinderSql(const QString& masterTable);
// The whole condition of a search (the date range alone when nothing else is filled).
db::Condition OtherFinderCondition(const OtherFinderInput& input);
// The bills of the date range, and of the prefix when one is given.
db::Condition OtherFinderPeriod(const QDate& from, const QDate& to, const QString& prefix);

} // namespace money
