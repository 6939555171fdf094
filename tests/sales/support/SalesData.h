#pragma once
// The account set the sales tests sell from: goods A1 苹果 (10 units at cost 6 in storage A),
// A2 香蕉 (no stock), S9 安装费 (a service), storages A 一号仓 and B 二号仓, clients C1 客户甲 and
// C2 客户乙, salesman Y1 王五, accounts 现金 (1000) and 银行 (500); amounts, prices and quantities
// to 2 decimals. And the sales bill's rules saved through the same store as the window.

#include "bills/base/BillStore.h"
#include "sales/SalesBillRules.h"
#include "tests/support/SessionFixture.h"

namespace test {

void InstallSalesData(db::Connection& connection);

// A line as the grid hands it to the save (price without tax, no discount, tax 0).
bills::BillRecord SalesLine(const QString& goods, double quantity, double price, const QString& storage = "A");
// The stored lines of a bill, as the window reloads them for an edit.
QList<bills::BillRecord> StoredSalesLines(db::Connection& connection, const QString& number);

// The header of a bill for client C1 by Y1 from storage A on the business date.
sales::SalesHeader SalesHeaderFor(const QList<bills::BillRecord>& lines, double pay = 0, const QString& account = "现金");

// Saves through BillStore; returns the number saved (empty when not done).
QString SaveSalesBill(db::Connection& connection, sales::SalesBillRules& rules, const QString& shown,
                      const QList<bills::BillRecord>& lines, bills::BillStore::Result* result = nullptr);
bills::BillStore::Result DeleteSalesBill(db::Connection& connection, sales::SalesBillRules& rules, const QString& number);

double StockQty(db::Connection& connection, const QString& goods, const QString& storage = "A");
double Balance(db::Connection& connection, const QString& account);

} // namespace test
