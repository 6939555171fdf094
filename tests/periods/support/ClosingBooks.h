#pragma once
// The books the closing tests close: the bill browser's books with its money books (BrowserBooks,
// MoneyBooks: goods G1, G2, storages S1, S2, client C1, supplier K1, accounts 现金 1000 and 银行
// 500), where C1 is a supplier too with openings FirstOwe 20 and SFirstOwe 5, and client C2 owes
// 30 from the start and has no bills. The accounts start on 1 January 2024; the business date is
// 15 March 2024. Bills of January and February of every kind a closing sums are saved through
// their own rules and stores, as their windows save them.

#include <QDate>

namespace db
{
class Connection;
}

namespace test
{

// The base lists and openings only.
void InstallClosingBase(db::Connection& connection);
// InstallClosingBase and the bills of January and February 2024.
void InstallClosingBooks(db::Connection& connection);
// The bills of January only (on InstallClosingBase).
void SaveJanuaryBills(db::Connection& connection);
// The bills of February only.
void SaveFebruaryBills(db::Connection& connection);

} // namespace test
