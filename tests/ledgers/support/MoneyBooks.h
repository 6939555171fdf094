#pragma once
// The money bills the money-bill browser's tests list, audit and reverse, on top of the browser's
// books (BrowserBooks): the account 银行 holding 500 beside 现金 1000 (both their opening
// balance), expense items 房租, 水电费 and 运输费, income and expenditure types 利息收入 and 罚款支出,
// departments 财务部 and 销售部, staff Y2 李四 of 财务部. Bills of every kind are saved through their
// own stores, as their windows save them.

#include "ledgers/browsers/MoneyBillTypes.h"

#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace test {

void InstallMoneyBooks(db::Connection& connection);

struct MoneyLine {
    QString item;
    double amount = 0;
};

struct MoneyFixture {
    ledgers::MoneyBillKind kind;
    double amount = 100;                    // receipts, payments, bank bills and fund adjustments
    QList<MoneyLine> lines;                 // item bills and adjustments
    QString account = QStringLiteral("现金"); // empty: none (the bank bill's out account)
    QString accountIn = QStringLiteral("银行"); // the bank bill's in account
    QString settles;                        // the sales or purchase bill a receipt or payment settles
    double discount = 0;                    // its settlement discount
    QDate date = QDate(2024, 3, 10);
    QString clerk = QStringLiteral("Y1");
    QString department = QStringLiteral("财务部");
    QString remark = QStringLiteral("备注");
};

// A bill of the kind as the tests use it: a receipt or payment of 100 from 现金, an expense of
// three lines (房租 60, 水电费 30, 运输费 10), income and expenditure of one line of 100, a transfer
// of 50 from 现金 to 银行, an adjustment of one line of 100 (the fund adjustments on 现金).
MoneyFixture MoneyBillOf(ledgers::MoneyBillKind kind);

// Saves the bill through its store; the new number.
QString SaveMoneyBill(db::Connection& connection, const MoneyFixture& bill);

} // namespace test
