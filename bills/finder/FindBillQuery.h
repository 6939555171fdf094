#pragma once
// The bill finder's list: the bills of one kind with at least one line, in a date range and
// narrowed by the finder's filters, newest number first. Every typed value is bound; table and
// column names come from the program or are checked against the schema.

#include "bills/reports/PrintQuery.h"

#include <QDate>

namespace db {
class Connection;
}

namespace bills {

// Which partner a bill kind has: suppliers on the purchase side, clients on the sales side, none
// on the stock bills.
enum class BillSide { Purchase, Sales, Stock };
BillSide SideOfBill(const QString& masterTable);

struct FindBillFilter {
    QDate from;
    QDate to;
    QString billNo;      // part of the bill number or of the paper number
    QString goodsText;   // goods: the typed text and the picked code
    QString goodsCode;
    QString partnerText; // partner: the typed text (part of the name) and the picked code
    QString partnerCode;
    QString department;
    QString clerkText;   // staff: the typed text and the picked code
    QString clerkCode;
    QString remark;      // part of the remark
    // An operator who may only browse his own bills (IsBrow): his name.
    QString onlyOperator;
};

// `firstList`: the list on opening (dates only, with the audit column); otherwise the search.
PrintQuery FindBillListQuery(db::Connection& connection, const QString& masterTable, const QString& detailTable,
                             const FindBillFilter& filter, bool firstList);

} // namespace bills
