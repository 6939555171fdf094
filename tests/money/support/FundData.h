#pragma once
// The account set the money tests settle: the sales test data (client C1 客户甲, C2 客户乙,
// accounts 现金 1000 and 银行 500), supplier S1 供应商甲, clerk Y1 王五, three sales bills of 100
// for C1 dated 1, 5 and 10 March 2024 and two purchase bills of 100 for S1; business date
// 2024-03-15, accounts started 2024-01-01.

#include "money/FundBillStore.h"
#include "tests/sales/support/SalesData.h"

namespace test {

void InstallFundData(db::Connection& connection);

// A receipt or payment header for C1 (or S1) on the business date by Y1.
money::FundHeader FundHeaderFor(const money::FundKind& kind, double amount, const QString& account = "现金");

// Saves through the store as the window does; returns the number saved (empty when not done).
QString SaveFund(db::Connection& connection, const money::FundKind& kind, const QString& shown,
                 const money::FundHeader& header, const QList<money::AllocationRow>& rows);

} // namespace test
