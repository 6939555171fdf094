#pragma once
// The allocation of a receipt or payment over the counterpart's open bills: one row per open
// bill (or the opening debt) with what is still open and the part settled now, and the automatic
// distribution "自动分配" that settles the rows oldest first until the amount is used up.
//
// What it keeps true:
// - The distribution counts in units of 0.0001, so no amount is lost or made up by binary
//   fractions; a row is never given more than it has open, a return (negative open amount)
//   takes its whole amount and so leaves more for the bills after it.
// - Rows after the point where the amount ran out keep what they had.

#include <QList>
#include <QString>

namespace money {

struct AllocationRow {
    QString BillNo;
    QString Dates; // "yyyy-mm-dd", as stored
    double TotalSum = 0;
    double DecSum = 0;
    double BePay = 0;   // settled before
    double NotPay = 0;  // open before: TotalSum - DecSum - BePay
    double ThisPay = 0; // settled now
    double ThisDecSum = 0;
};

class FundAllocation {
public:
    // Distributes `amount` over the rows from the first; returns nothing, the rows carry it.
    static void AutoAllocate(QList<AllocationRow>& rows, double amount);
    static double SumThisPay(const QList<AllocationRow>& rows);
    static double SumNotPay(const QList<AllocationRow>& rows);
    // Amounts held to four decimals, as the money columns keep them.
    static qint64 Units(double amount);
    static double FromUnits(qint64 units);
};

} // namespace money
