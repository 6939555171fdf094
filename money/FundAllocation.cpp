/*
 * Turns amounts into whole units of 0.0001, adds and compares them there, and turns the results
 * back into doubles.
 */
#include "money/FundAllocation.h"

#include <cmath>

namespace money {

qint64 FundAllocation::Units(double amount)
{
    return static_cast<qint64>(std::llround(amount * 10000.0));
}

double FundAllocation::FromUnits(qint64 units)
{
    return static_cast<double>(units) / 10000.0;
}

void FundAllocation::AutoAllocate(QList<AllocationRow>& rows, double amount)
{
    qint64 rest = Units(amount);
    for (AllocationRow& row : rows) {
        if (rest <= 0) break;
        const qint64 open = Units(row.NotPay);
        // A negative open amount is below rest and is taken whole: with 50 to settle, a row of -20
        // raises rest to 70, and a next row of 100 takes those 70.
        const qint64 take = rest > open ? open : rest;
        row.ThisPay = FromUnits(take);
        rest -= take;
    }
}

double FundAllocation::SumThisPay(const QList<AllocationRow>& rows)
{
    qint64 sum = 0;
    for (const AllocationRow& r : rows) sum += Units(r.ThisPay);
    return FromUnits(sum);
}

double FundAllocation::SumNotPay(const QList<AllocationRow>& rows)
{
    qint64 sum = 0;
    for (const AllocationRow& r : rows) sum += Units(r.NotPay);
    return FromUnits(sum);
}

} // namespace money
