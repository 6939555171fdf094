#pragma once
// What the query tests' small books write bills with: a line as the bill grid hands it to the
// save (no discount, no tax) and the save through the bill store the windows use.

#include "bills/base/BillRecord.h"

#include <QString>

namespace bills {
class BillHooks;
}
namespace db {
class Connection;
}

namespace test {

struct BookLine {
    const char* goods;
    double quantity;
    double price;
    const char* orderNo = "";
};

bills::BillRecord BookLineRecord(const BookLine& line, const QString& storage);
// Saves a new bill of `master` and `detail` through the store; the test fails when it is refused.
QString SaveBookBill(db::Connection& connection, bills::BillHooks& rules, const char* master, const char* detail,
                     const QList<bills::BillRecord>& lines);

} // namespace test
