#pragma once
// Data clearing (清理数据) in its three modes, each one transaction on the business connection:
// everything (base data and business data), all business data, or the business data up to a
// closed month, whose end-of-month balances become the openings so that what is left still adds
// up: each partner's debt, each account's balance and the stock stay what they were.
//
// What it keeps true:
// - Cost-price adjustments and assembly bills go with the bills and ledgers they posted to (all
//   of them, or those up to the month): one left behind would reverse postings that are gone.
// - A partner that is both client and supplier has its debt carried once, as a client.
// - A refusal of the third mode is given before anything is written; a failure at any statement
//   or at the commit leaves every table as it was.

#include "periods/ClosedMonths.h"
#include "periods/PeriodSteps.h"

namespace periods
{

class DataClearing
{
public:
    explicit DataClearing(db::Connection& connection);

    // Mode 1: every business and base-data table emptied.
    void ClearAll(const Progress& progress = {});
    // Mode 2: the business data emptied; goods, partners (with their openings), staff, storages
    // and the other base lists stay.
    void ClearBusiness(const Progress& progress = {});
    // Mode 3: the bills and ledger rows up to `month` deleted after its balances became the
    // openings; `priceDeci` the decimals of the opening stock's prices.
    void ClearUpTo(const YearMonth& month, int priceDeci, const Progress& progress = {});

    // The refusal of the third mode's entry as the user typed it ("输入数据不完整!",
    // "输入数据不合法!", "此年月还没有月结,不能清理!"), or empty with `month` set.
    QString CheckCutOff(const QString& yearText, const QString& monthText, YearMonth& month) const;

    // The statements of modes 1 and 2, in the order they run.
    static PeriodSteps AllSteps();
    static PeriodSteps BusinessSteps();

private:
    void runDeletes(const PeriodSteps& steps, int startPercent, const Progress& progress);
    void carryStock(const YearMonth& month, int priceDeci);

    db::Connection& m_connection;
};

// StkSum / StkQty (both to four decimals) to `decimals` places, a tie going to the even
// neighbour; 0 for no quantity.
double OpeningPrice(double stkSum, double stkQty, int decimals);

} // namespace periods
