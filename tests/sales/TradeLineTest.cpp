// The trade-line arithmetic in both tax modes and the default sales price of a new line.

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "sales/TradeLine.h"
#include "tests/sales/support/SalesData.h"

#include <gtest/gtest.h>

using sales::TradeLineMath;

namespace {

// Covers the amounts of a single trade line and the price a new line starts with. The arithmetic
// needs no database and runs as a plain test, while the default price is looked up from the
// client, the goods, the price memory and the session settings, which this fixture prepares.
class TradeLineTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override { test::InstallSalesData(db()); }
};

} // namespace

TEST(TradeLineMathTest, AmountsTaxPricesAndSecondUnitsInBothTaxModes)
{
    // 2 x 10 x 0.9 = 18. Without tax in the price, 3.06 is added to make 21.06; with it, 18 stays
    // and 18 - 18 / 1.17 = 2.62 is the tax inside. A rebate of 0 counts as none, not as free
    // goods.
    const struct {
        const char* name;
        bool taxInPrice;
        double q, p, r, t;
        double sums, tax;
    } rows[] = {
        {"discounted, price without tax", false, 2, 10, 0.9, 0.17, 21.06, 3.06},
        {"discounted, price with tax", true, 2, 10, 0.9, 0.17, 18.00, 2.62},
        {"price with tax, no discount", true, 2, 117, 0, 0.17, 234.00, 34.00},
        {"no discount, no tax", false, 2, 10, 0, 0, 20.00, 0},
        {"rebate 0 is no discount", false, 3, 10, 0, 0.17, 35.10, 5.10},
        {"discount without tax", false, 2, 10, 0.5, 0, 10.00, 0},
    };
    for (const auto& r : rows) {
        TradeLineMath m;
        m.TaxInPrice = r.taxInPrice;
        const sales::LineAmounts a = m.Amounts(r.q, r.p, r.r, r.t);
        EXPECT_DOUBLE_EQ(a.Sums, r.sums) << r.name;
        // The comparison is all but exact, so the amounts must already be rounded to two places:
        // 2.6154 would not pass as 2.62.
        EXPECT_DOUBLE_EQ(a.TaxSums, r.tax) << r.name;
    }
    TradeLineMath m;
    // Works backwards: 23.40 / 1.17 / 2 = 10.
    EXPECT_DOUBLE_EQ(*m.PriceFromAmount(23.40, 2, 0, 0.17), 10.00);
    EXPECT_DOUBLE_EQ(*m.PriceFromAmount(18, 2, 0.9, 0), 10.00);
    // A quantity of 0 gives no price instead of a division by zero; a unit rate of 0 is treated
    // alike below.
    EXPECT_FALSE(m.PriceFromAmount(10, 0, 0, 0).has_value());
    m.TaxInPrice = true;
    // With tax in the price nothing is taken out for it: 18 / 2 / 0.9 = 10.
    EXPECT_DOUBLE_EQ(*m.PriceFromAmount(18, 2, 0.9, 0.17), 10.00);
    EXPECT_DOUBLE_EQ(m.QuantityOfQtyUnit(2, 12), 24);
    EXPECT_DOUBLE_EQ(*m.QtyUnitOf(24, 12), 2);
    EXPECT_FALSE(m.QtyUnitOf(24, 0).has_value());
}

TEST_F(TradeLineTest, DefaultPricesByClientRuleSettingsAndWholeBillDiscount)
{
    core::TAcctSettings& s = core::Session().AcctSettings;
    s.TaxRate = 0.17;
    s.SelPrice = QStringLiteral("零售参考价");
    // These settings apply to the client without a rule: 80 percent of a retail price of 30 gives
    // 24.
    s.OutPricexs = 80;
    db().execute("insert into ClientPrice (Goodsid, Client, Price, Rebate) values ('A1', 'C1', 20, 0.95)");
    // The percentage scales the price found: the remembered 20 at 90 percent gives 18. A
    // whole-bill discount of 80 changes only the rebate, to 0.80, and leaves the price at 22.
    const struct {
        const char* name;
        const char* rule; // the client's SelPrice
        double percent;   // the client's OutPricexs
        const char* client;
        const char* goods;
        double wholeBill;
        bool priced;
        double price, rebate;
    } rows[] = {
        {"last sale price with its memory", "上次销售价", 90, "C1", "A1", 0, true, 18.00, 0.95},
        {"last sale price without memory", "上次销售价", 90, "C1", "A2", 0, true, 9.00, 0},
        {"wholesale price", "批发参考价", 100, "C1", "A1", 0, true, 22.00, 0},
        {"sales price 2", "销售参考价2", 50, "C1", "A1", 0, true, 13.00, 0},
        {"client without a rule: the settings'", "无", 90, "C1", "A1", 0, true, 24.00, 0},
        {"percentage 0", "批发参考价", 0, "C1", "A1", 0, true, 0, 0},
        {"no client: price kept", "批发参考价", 100, "", "A1", 0, false, 0, 0},
        {"whole-bill discount", "上次销售价", 90, "C1", "A1", 95, true, 18.00, 0.95},
        {"whole-bill discount overrides", "批发参考价", 100, "C1", "A1", 80, true, 22.00, 0.80},
        {"an unknown rule sets no price", "", 100, "C1", "A1", 0, false, 0, 0},
    };
    for (const auto& r : rows) {
        // The rule is read from the client's row, so it is rewritten before each case.
        db().execute("update Client set SelPrice = :r, OutPricexs = :p where Id = 'C1'",
                     {{":r", QString::fromUtf8(r.rule)}, {":p", r.percent}});
        const sales::DefaultPrice d = sales::SalesDefaultPrice(db(), r.client, r.goods, r.wholeBill);
        // A price of 0 and no price are different results: percentage 0 sets 0, while an unknown
        // rule or a missing client leaves the optional empty.
        EXPECT_EQ(d.Price.has_value(), r.priced) << r.name;
        if (d.Price) EXPECT_DOUBLE_EQ(*d.Price, r.price) << r.name;
        EXPECT_DOUBLE_EQ(d.Rebate, r.rebate) << r.name;
        EXPECT_DOUBLE_EQ(d.TaxRate, 0.17) << r.name;
    }
}
