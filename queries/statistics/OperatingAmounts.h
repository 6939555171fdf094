#pragma once
// The operating result of a period from the ledgers and bills as they stand: the seventeen base
// amounts (what sales, stock movements, other income and expenditure, expenses and the
// receivable, payable and funds adjustments earned or cost) and the items built from them. The
// period analysis "经营状况分析(时间段)" lists them and the month closing stores them per month.
//
// What it keeps true:
// - Every amount is one aggregate over one table for the days from `from` to `to`, both whole
//   days included (a row stored with a time of day belongs to its day); a start after the end,
//   or a period without rows, gives 0. The seventeen reads see one state of the file.
// - Amounts are four-decimal fixed point (integers of ten-thousandths), each sum rounded once on
//   reading; the items are exact sums and differences of them.
// - Audit and reversal marks are not read: a reversed bill and its red copy cancel. A reversed
//   sale or sales return books its money-ledger row as "红冲销售"; it counts in the sales, so
//   reversing a bill leaves every amount as if it had never been entered.
// - Other income and expenditure bills flagged NoCalcu count nowhere.

#include <QDate>
#include <QList>
#include <QStringList>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

namespace queries {

// Ten-thousandths of a currency unit.
using Units = qint64;

struct OperatingAmounts {
    Units costOfSales = 0;         // a: cost of the goods sold
    Units sales = 0;               // b: sales, less reversed sales and plus reversed returns
    Units returnedCost = 0;        // c: cost of the goods clients returned (sales and retail returns)
    Units salesReturns = 0;        // d: sales returns
    Units otherIssues = 0;         // e: other issues at cost
    Units otherReceipts = 0;       // f: other receipts at cost
    Units expenses = 0;            // g: expense bills
    Units otherIncome = 0;         // h: other income bills
    Units otherExpenditure = 0;    // i: other expenditure bills
    Units costAdjustments = 0;     // j: cost-price adjustments
    Units countDifferences = 0;    // k: stock-count differences
    Units transferDifferences = 0; // l: transfer differences
    Units materialIssued = 0;      // m: material issued less material returned
    Units productReceipts = 0;     // n: finished-product receipts
    Units adjustmentsUp = 0;       // p: receivable up, payable down, funds up
    Units adjustmentsDown = 0;     // q: receivable down, payable up, funds down
    Units assemblyDifferences = 0; // r: assembly and disassembly differences

    Units netSales() const { return sales - salesReturns; }
    Units otherGoodsIncome() const
    {
        return otherReceipts + costAdjustments + countDifferences + transferDifferences + productReceipts +
               assemblyDifferences;
    }
    Units income() const { return netSales() + otherGoodsIncome() + otherIncome + adjustmentsUp; }
    Units costOfNetSales() const { return costOfSales - returnedCost; }
    Units otherGoodsExpenditure() const { return otherIssues + materialIssued; }
    Units expenditure() const
    {
        return costOfNetSales() + otherGoodsExpenditure() + expenses + otherExpenditure + adjustmentsDown;
    }
    Units profit() const { return income() - expenditure(); }
};

// The amounts of the days from `from` to `to`, both included.
OperatingAmounts ReadOperatingAmounts(db::Connection& connection, const QDate& from, const QDate& to);

// One statement per amount, in the order of the struct, with its parameters :StartDate (the first
// day) and :AfterEnd (the day after the last): for query plans and for timing them bare.
QStringList OperatingAmountStatements();

// One row of the operating result as listed: the label with its indentation, the amount, and
// whether it is a total of other rows (a total has no movements of its own behind it).
struct OperatingRow {
    QString itemName;
    Units itemSum = 0;
    bool total = false;
};

// The twenty rows in their order: income, its items, expenditure, its items, profit.
QList<OperatingRow> OperatingRows(const OperatingAmounts& amounts);

// Units as a number and back (the back way rounds half away from zero, once).
double UnitsToAmount(Units units);
Units AmountToUnits(double amount);

} // namespace queries
