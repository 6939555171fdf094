#pragma once
// The few rows the purchase-return tests need: goods with and without stock, a service, a
// supplier, a clerk, an account and a stored purchase bill whose lines a return answers.

#include "bills/base/BillRecord.h"
#include "bills/preturn/PurchaseReturnRules.h"

namespace db {
class Connection;
}

namespace test {

// Goods G1 螺丝 (S1: 10 units, CostSum 80), G2 安装费 (a service), G3 垫片 (no stock anywhere);
// storages S1 一号仓, S2 二号仓; supplier K1 华东五金; clerk Y1 李四; account A holding 1000;
// purchase bill "JH24031000001" of K1 with the lines G1 10 × 9, G2 1 × 50, G1 5 × 9.
void InstallReturnData(db::Connection& connection);
// The settings the return tests start from: accounts from 2024-01-01, two decimals, stock moving
// at the save and never below zero, prices without tax and no tax rate, no account required,
// every hint shown.
void UseReturnSettings();

inline const QString SourceBill = QStringLiteral("JH24031000001");
// The Id of the purchase line at position `itemIndex` of the source bill.
qint64 SourceLineId(db::Connection& connection, int itemIndex);

// A return header of K1 from S1 answering the source bill, dated 2024-03-15.
bills::PurchaseReturnHeader ReturnHeader();

// A return line as the grid hands it over; `sourceLine` is the purchase line's Id (0: none).
bills::BillRecord ReturnLine(const QString& goods, double quantity, double price, qint64 sourceLine = 0,
                             const QVariant& id = QVariant());

} // namespace test
