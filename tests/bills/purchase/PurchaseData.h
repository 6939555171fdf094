#pragma once
// The few rows the purchase-bill tests start from, and the rows they compare, as text: each
// row's values joined by '|', numbers without trailing zeros, NULL as empty.

#include "bills/base/BillRecord.h"
#include "platform/db/SqlValue.h"

#include <QStringList>

namespace db {
class Connection;
}

namespace test {

// Goods G1 螺丝 (InPrice 4), G2 螺母 (InPrice 2.5, second unit 箱 of 10), SV 安装费 (a service);
// storages S1 一号仓 and S2 二号仓; suppliers K1 华东五金 (the set's price rule) and K2 南方建材
// (its own rule "批发参考价" at 90 percent); clerk Y1 王五 (部门 采购部); account 现金 holding 1000.
void InstallPurchaseData(db::Connection& connection);

// The rows of a query as text, in the query's order.
QStringList Rows(db::Connection& connection, const QString& sql, const db::Params& params = {});

// A purchase line as the grid hands it to the save.
bills::BillRecord PurchaseLine(const QString& goods, double quantity, double price, double sums, double taxSums = 0,
                               double taxRate = 0, const QString& storage = QString());

} // namespace test
