// One rule for the stock at a date: over books posted through the bill rules (opening stock,
// purchases, sales, returns, a transfer, a count, an audit and a reversal), for every goods item
// and storage the ledger's running balance ends on its closing row, the opening before the
// first movement is the opening stock, and the totals give the same opening, in, out and closing.

#include "ledgers/stock/GoodsLedger.h"
#include "ledgers/stock/StockAtDate.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/ledgers/support/BrowserFixture.h"

namespace test {
namespace {

using K = ledgers::GoodsBillKind;
using ledgers::TFrmQryBill;

// Posts one set of bills through the bill windows' rules, then measures the same stock through the
// goods ledger, StockOverPeriod and the totals query, which have to agree.
class StockRuleTest : public BrowserFixture {
protected:
    // The bills are not saved in date order: the other-out bill of 11 March is written after the
    // sale of the 12th. A running balance that followed the order of writing instead of the dates
    // would show here.
    void post()
    {
        SaveBill(db(), TwoLineBill(K::Purchase), false);
        FixtureBill sale = TwoLineBill(K::Sale);
        sale.date = QDate(2024, 3, 12);
        const QString sold = SaveBill(db(), sale, false);
        FixtureBill back = TwoLineBill(K::SalesReturn);
        back.date = QDate(2024, 3, 14);
        SaveBill(db(), back, false);
        SaveBill(db(), TwoLineBill(K::Transfer), false);
        FixtureBill count = TwoLineBill(K::Count);
        // Later than 15 March, the last day the test asks for, so the count must stay out of the
        // period's figures although it is already posted.
        count.date = QDate(2024, 3, 20);
        SaveBill(db(), count, false);
        FixtureBill audited = TwoLineBill(K::OtherOut);
        audited.date = QDate(2024, 3, 11);
        const QString out = SaveBill(db(), audited, true);
        // Both buttons act on a saved bill found by its number, which is why SaveBill's result was
        // kept for these two.
        press(K::OtherOut, out, &TFrmQryBill::SbtCheck);
        press(K::Sale, sold, &TFrmQryBill::BtChong);
        closeAll();
    }
};

TEST_F(StockRuleTest, LedgerTotalsAndOpeningFollowOneRule)
{
    post();
    // The stock rows must agree with the ledger first; otherwise the comparisons below would start
    // from broken books.
    ASSERT_EQ(StockAgainstLedger(db()), QStringList());
    struct Pair {
        QString goods, storage;
    };
    QList<Pair> pairs;
    {
        db::Statement st(db(), QStringLiteral("SELECT GoodsId, StorageNo FROM GoodsStock ORDER BY GoodsId, StorageNo"));
        while (st.step()) pairs.append({st.value(0).toString(), st.value(1).toString()});
    }
    ASSERT_GE(pairs.size(), 3);
    // The same last day with three first days moves bills between opening and period. From the
    // 11th, the other-out bill lies on the first day and counts as a movement; from the 13th, it
    // and the sale belong to the opening.
    for (const QDate& from : {QDate(2024, 3, 1), QDate(2024, 3, 11), QDate(2024, 3, 13)}) {
        const QDate to(2024, 3, 15);
        for (const Pair& p : pairs) {
            SCOPED_TRACE((p.goods + u'/' + p.storage + u' ' + from.toString(Qt::ISODate)).toStdString());
            ledgers::GoodsLedgerTable t(db());
            t.Refill([&] { t.FillGoodsLedger({p.goods}, p.storage, from, to); });
            db::Statement rows(db(), t.SelectSql());
            rows.bindAll(t.SelectParams());
            // Each row keeps, after column 0, the running quantity [1], running amount [2],
            // quantity in [3] and quantity out [4]; the indexes below rely on this order.
            QList<QVariantList> block;
            while (rows.step()) block.append({rows.value(0), rows.value(12), rows.value(13), rows.value(5), rows.value(8)});
            if (block.isEmpty()) continue;
            // A filled block has at least a heading, an opening and a closing row. Without
            // movements the row before the closing is the opening itself, so the two must be
            // equal.
            ASSERT_GE(block.size(), 3);
            const QVariantList& closing = block.last();
            const QVariantList& lastRun = block.at(block.size() - 2);
            EXPECT_NEAR(lastRun[1].toDouble(), closing[1].toDouble(), 1e-9);
            EXPECT_NEAR(lastRun[2].toDouble(), closing[2].toDouble(), 1e-9);
            double in = 0, out = 0;
            // Starts after the heading and the opening and stops before the closing, so just the
            // movements are added up.
            for (int i = 2; i < block.size() - 1; ++i) {
                in += block[i][3].toDouble();
                out += block[i][4].toDouble();
            }
            // Before the first movement the opening is the opening stock (kept in the stock row too).
            const ledgers::StockBalance first = ledgers::StockOverPeriod(db(), p.goods, p.storage, QDate(2000, 1, 1), to);
            const QVariant opening = db().scalar(
                QStringLiteral("SELECT COALESCE(FirstQty, 0) FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s"),
                {{":g", p.goods}, {":s", p.storage}});
            EXPECT_NEAR(first.firstQty, opening.toDouble(), 1e-9);

            db::Query totals(&db());
            // The query text is chosen by the storage and the parameters are built for it, so both
            // calls must get the same storage.
            totals.setSql(db::Query::savedQuerySql(db(), ledgers::StockTotalQuery(p.storage)),
                          ledgers::StockTotalParams(p.storage, from, to));
            totals.open();
            // The totals list the goods of the whole storage, so the item's row has to be found
            // before its fields are read.
            ASSERT_TRUE(totals.locate(QStringLiteral("GoodsId"), p.goods));
            // Row 1 of the block is the ledger's opening at the first day; the totals must reach
            // the same quantity and amount by their own way.
            EXPECT_NEAR(totals.fieldByName(QStringLiteral("FirstQty")).asFloat(), block[1][1].toDouble(), 1e-9);
            EXPECT_NEAR(totals.fieldByName(QStringLiteral("FirstSum")).asFloat(), block[1][2].toDouble(), 1e-9);
            EXPECT_NEAR(totals.fieldByName(QStringLiteral("InQty")).asFloat(), in, 1e-9);
            EXPECT_NEAR(totals.fieldByName(QStringLiteral("OutQty")).asFloat(), out, 1e-9);
            EXPECT_NEAR(totals.fieldByName(QStringLiteral("StkQty")).asFloat(), closing[1].toDouble(), 1e-9);
            EXPECT_NEAR(totals.fieldByName(QStringLiteral("StkSum")).asFloat(), closing[2].toDouble(), 1e-9);
        }
    }
}

} // namespace
} // namespace test
