/*
 * Maps the label of an operating result row to the SQL that lists the movements behind it.
 * GainDetailSql first rules out the totals and then searches a fixed table of text and statement
 * pairs, which three small builders and one handwritten statement fill on first use. Nothing is
 * run here: the caller gets text in which :StartDate and :AfterEnd are still to be bound.
 */
#include "queries/statistics/GainDetail.h"

#include <QList>

namespace queries {
namespace {

// The end is exclusive: :AfterEnd is the day after the last one, so rows that carry a time on the
// last day are still included.
const QString kPeriod = QStringLiteral("Dates >= :StartDate AND Dates < :AfterEnd");

// Goods-ledger rows of the types, summed per day, bill and type.
QString goodsRows(const char* types, bool raisesOnIn)
{
    // raisesOnIn decides which side counts as an increase. For the cost of sales it is false:
    // goods issued at 80 appear under AddSum and goods returned at 20 under DecSum, which leaves
    // 60.
    const QString in = QStringLiteral("SUM(COALESCE(InCostSum, 0))");
    const QString out = QStringLiteral("SUM(COALESCE(OutCostSum, 0))");
    return QStringLiteral("SELECT Dates, BillNo, COALESCE(OpType, '') AS Optype, %1 AS AddSum, %2 AS DecSum "
                          "FROM GsInOutDlt WHERE %3 AND OpType IN (%4) GROUP BY Dates, BillNo, OpType "
                          "ORDER BY Dates, BillNo, Optype")
        .arg(raisesOnIn ? in : out, raisesOnIn ? out : in, kPeriod, QString::fromUtf8(types));
}

// The headers of a money bill table, one row per bill.
QString billRows(const char* table, const char* label)
{
    // These bills hold a single amount, so it always goes to AddSum and DecSum is a constant 0.
    // The label is written into the rows as their type, as it is not read from the table.
    return QStringLiteral("SELECT Dates, FundBillNo AS BillNo, '%1' AS Optype, COALESCE(FareSum, 0) AS AddSum, "
                          "0 AS DecSum FROM %2 WHERE %3 ORDER BY Dates, FundBillNo")
        .arg(QString::fromUtf8(label), QString::fromLatin1(table), kPeriod);
}

// Money-ledger rows of the adjustment types, one row each.
QString adjustmentRows(const char* types, bool raisesOnPay)
{
    // The same swap as in goodsRows, but on the money ledger and without grouping, so a bill with
    // several adjustment rows shows each of them. Id settles the order within a date.
    const QString pay = QStringLiteral("COALESCE(PaySum, 0)");
    const QString get = QStringLiteral("COALESCE(GetSum, 0)");
    return QStringLiteral("SELECT Dates, FundBillNo AS BillNo, COALESCE(Optype, '') AS Optype, %1 AS AddSum, %2 AS DecSum "
                          "FROM FundGetPayDlt WHERE %3 AND Optype IN (%4) ORDER BY Dates, Id")
        .arg(raisesOnPay ? pay : get, raisesOnPay ? get : pay, kPeriod, QString::fromUtf8(types));
}

struct DetailItem {
    QString text;
    QString sql;
};

// In the order the label is tested: the first text contained wins.
const QList<DetailItem>& detailItems()
{
    // A new text must not be contained in the label of a later entry, or that label would get the
    // wrong statement.
    static const QList<DetailItem> items = {
        // A reversed sale or sales return books "红冲销售": it belongs to the sales it cancels.
        {QStringLiteral("销售收入"),
         QStringLiteral("SELECT Dates, FundBillNo AS BillNo, COALESCE(Optype, '') AS Optype, SUM(COALESCE(PaySum, 0)) "
                        "AS AddSum, SUM(COALESCE(GetSum, 0)) AS DecSum FROM FundGetPayDlt WHERE %1 AND Optype IN "
                        "('销售出仓', '销售退货', '红冲销售') GROUP BY Dates, FundBillNo, Optype "
                        "ORDER BY Dates, BillNo, Optype")
             .arg(kPeriod)},
        {QStringLiteral("其他入库收入"), goodsRows("'其他入仓'", true)},
        {QStringLiteral("库存盘点收入"), goodsRows("'调整库存'", true)},
        {QStringLiteral("库存调价收入"), goodsRows("'成本调价'", true)},
        {QStringLiteral("调拨差价收入"), goodsRows("'调拨出仓', '调拨入仓'", true)},
        {QStringLiteral("销售成本"), goodsRows("'销售出仓', '销售退货'", false)},
        {QStringLiteral("其他出库支出"), goodsRows("'其他出仓'", false)},
        {QStringLiteral("领料出库支出"), goodsRows("'领料出仓', '退料入仓'", false)},
        {QStringLiteral("产品入仓收入"), goodsRows("'产品入仓'", true)},
        {QStringLiteral("组拆差价收入"), goodsRows("'组拆出仓', '组拆入仓'", true)},
        {QStringLiteral("其他收入"), billRows("GoodsIncome", "其他收入")},
        {QStringLiteral("其他支出"), billRows("GoodsOutcome", "其他支出")},
        {QStringLiteral("费用支出"), billRows("GoodsFare", "费用支出")},
        {QStringLiteral("调帐收入"), adjustmentRows("'调帐:应收款增加', '调帐:应付款减少', '调帐:资金增加'", true)},
        {QStringLiteral("调帐支出"), adjustmentRows("'调帐:应收款减少', '调帐:应付款增加', '调帐:资金减少'", false)},
    };
    return items;
}

} // namespace

const QStringList& GainTotalItems()
{
    static const QStringList totals = {QStringLiteral("收入类"), QStringLiteral("支出类"), QStringLiteral("利润"),
                                       QStringLiteral("商品类其他收入"), QStringLiteral("商品类其他支出")};
    return totals;
}

bool IsGainTotal(const QString& itemName)
{
    for (const QString& t : GainTotalItems())
        if (itemName.contains(t)) return true;
    return false;
}

QString GainDetailSql(const QString& itemName)
{
    // The totals have to be ruled out first: "[商品类其他收入]" contains "其他收入", so without this test the
    // subtotal would list the other income bills.
    if (IsGainTotal(itemName)) return QString();
    for (const DetailItem& item : detailItems())
        if (itemName.contains(item.text)) return item.sql;
    // Reached by a label that matches no entry; callers must check for the empty text before they
    // prepare a statement.
    return QString();
}

} // namespace queries
