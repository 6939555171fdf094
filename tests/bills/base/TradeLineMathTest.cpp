// The line arithmetic every goods bill shares, over lines whose exact amount or tax falls on half
// a cent: the extended product decides, rounded once, in both tax modes, with and without a
// discount and freight; the purchase pricing gives the same figures as the shared routine.

#include "bills/base/TradeLineMath.h"
#include "bills/purchase/PurchasePricing.h"
#include "core/uFunction.h"

#include <gtest/gtest.h>

using bills::TradeLineMath;

TEST(TradeLineMathTest, HalfCentLinesRoundAsTheExtendedProductSaysInBothTaxModes)
{
    const struct {
        const char* name;
        bool taxInPrice;
        double q, p, r, t, freight;
        double sums, tax;
        double priceBack; // the price worked back from the amount
    } rows[] = {
        // 30 × 3.85 × 1.13 is 130.515; a chain of doubles lands on 130.51.
        {"30 x 3.85 at 13%", false, 30, 3.85, 0, 0.13, 0, 130.52, 15.02, 3.85},
        // 231.5 × 0.17 is 39.355: the tax 39.35, the amount 270.85, so the net cost is 231.50.
        {"10 x 23.15 at 17%", false, 10, 23.15, 0, 0.17, 0, 270.85, 39.35, 23.15},
        {"1 x 1.5 at 13%", false, 1, 1.5, 0, 0.13, 0, 1.70, 0.20, 1.5},
        {"30 x 3.85 at 13%, freight 2", false, 30, 3.85, 0, 0.13, 2, 132.52, 15.02, 3.85},
        {"30 x 3.85 without tax", false, 30, 3.85, 0, 0, 0, 115.50, 0, 3.85},
        // Tax in the price: the tax within 9.945 at 17 % is 1.445.
        {"2 x 5.85, 15% off, tax in the price", true, 2, 5.85, 0.85, 0.17, 0, 9.94, 1.45, 5.85},
        {"1 x 11.7, 15% off, tax in the price", true, 1, 11.7, 0.85, 0.17, 0, 9.94, 1.45, 11.69},
        {"tax in the price, off and freight", true, 2, 5.85, 0.85, 0.17, 3, 12.94, 1.45, 5.85},
        // Without a discount the freight is rounded with the goods amount.
        {"tax in the price, freight rounded with the goods", true, 10, 5.85, 0, 0.17, 3.004, 61.5,
         8.5, 5.85},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TradeLineMath m;
        m.TaxInPrice = r.taxInPrice;
        const bills::LineAmounts a = m.Amounts(r.q, r.p, r.r, r.t, r.freight);
        EXPECT_DOUBLE_EQ(a.Sums, r.sums);
        EXPECT_DOUBLE_EQ(a.TaxSums, r.tax);
        // The purchase side computes its lines through the same routine.
        core::TAcctSettings s;
        s.IfTaxPrice = r.taxInPrice;
        s.SumDeci = 2;
        s.PriceDeci = 2;
        s.QuantDeci = 2;
        bills::PurchaseLineAmounts l;
        l.Quantity = r.q;
        l.Price = r.p;
        l.Rebate = r.r;
        l.TaxRate = r.t;
        l.ysFare = r.freight;
        bills::ComputeLineAmounts(l, s);
        EXPECT_DOUBLE_EQ(l.Sums, r.sums);
        EXPECT_DOUBLE_EQ(l.TaxSums, r.tax);
        // And the amount gives the price back (to the cent the amount still holds).
        l.Price = 0;
        ASSERT_TRUE(bills::PriceFromAmount(l, s));
        EXPECT_DOUBLE_EQ(l.Price, r.priceBack);
    }
}
