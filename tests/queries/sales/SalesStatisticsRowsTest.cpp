// The template rows and saved queries of the sales statistics: each window's caption is its menu
// item's text, its layouts show only columns its statement selects (the profit analysis has one
// per grouping, the goods analysis heads its months in two levels), the template users may browse,
// print and lay out each window; the movements are never NULL where a bill leaves a value out, a
// reversed bill and its red copy cancel in every column, and "非经营核算项目" stays out.

#include "core/MainMenuItems.h"
#include "queries/sales/statistics/uDaySaleStat2.h"
#include "queries/sales/statistics/uMonGsSale.h"
#include "queries/sales/statistics/uMonSaleStat.h"
#include "queries/sales/statistics/uMonSaleStat2.h"
#include "queries/sales/statistics/uOutGainStat.h"
#include "queries/sales/statistics/uOutGainStatDlt.h"
#include "queries/sales/statistics/uYearSaleStat.h"
#include "tests/queries/support/QueryWindowRows.h"
#include "tests/support/Rows.h"

namespace {

class SalesStatisticsRowsTest : public test::QueryWindowRowsFixture {};

} // namespace

TEST_F(SalesStatisticsRowsTest, EachWindowHasItsCaptionLayoutAndRights)
{
    using namespace queries;
    const struct {
        const char* item;
        const framework::QueryDescription& description;
        const char* group;
    } windows[] = {
        {"NQryMonGsSale", TFrmMonGsSale::Description(), "销售报表"},
        {"NQryMonSale", TFrmMonSaleStat::Description(), "销售报表"},
        {"NQryYearSale", TFrmYearSaleStat::Description(), "销售报表"},
        {"NQryDayOutStat", TFrmDaySaleStat2::Description(), "统计报表"},
        {"NQryMonthOutStat", TFrmMonSaleStat2::Description(), "统计报表"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.item);
        const core::MenuEntry* item = core::FindMenuEntry(QString::fromLatin1(w.item));
        ASSERT_TRUE(item);
        expectWindowRows(w.description, item->caption, QString::fromUtf8(w.group));
        const QString checked = item->windowModule.isEmpty() ? item->moduleId : item->windowModule;
        EXPECT_EQ(checked.toLower(), w.description.module.toLower()) << "the item checks the window's own module";
    }

    // The profit analysis: its two layouts in order, each over the columns of its grouping.
    EXPECT_EQ(rows("SELECT TableCode FROM ModuleTable WHERE ModuleCode = 'FrmOutGainStat' ORDER BY Id"),
              (QStringList{"QryOutGainStat", "QryOutGainStat2"}));
    const struct {
        const char* layout;
        const framework::QueryDescription& description;
    } layouts[] = {{"QryOutGainStat", TFrmOutGainStat::Description()},
                   {"QryOutGainStat2", TFrmOutGainStat::StaffDescription()},
                   {"QryOutGainStatDlt", TFrmOutGainStatDlt::Description()}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.layout);
        db::Params none;
        const QSet<QString> selected =
            columnsOf(framework::QueryStatement(l.description, db::Condition(QStringLiteral("0 = 1")), &none));
        const QStringList columns =
            rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t ORDER BY TableOrder", {{":t", l.layout}});
        EXPECT_GE(columns.size(), 9);
        for (const QString& c : columns) EXPECT_TRUE(selected.contains(c.toLower())) << c.toStdString();
    }
    for (const char* module : {"FrmOutGainStat", "FrmOutGainStatDlt"})
        EXPECT_EQ(rows("SELECT UseCode || ':' || RBrow || RPrint || RFace || ':' || Sortdlt FROM UserModule "
                       "WHERE ModuleId = :m ORDER BY UseCode",
                       {{":m", module}}),
                  (QStringList{"000000:√√√:销售报表", "Admin:√√√:销售报表"}))
            << module;
    EXPECT_EQ(rows("SELECT ColumnsName FROM TableStructure WHERE TableCode = 'QryMonGsSale' AND ColumnsCode = 'OutQty12'"),
              QStringList{"12月|数量"});
}

TEST_F(SalesStatisticsRowsTest, MovementsAreNeverNullAndARedCopyCancelsItsBill)
{
    // Bills that leave every amount and name out, a reversed sales bill with its red copy, and
    // adjustments and other income the result does not count.
    for (const char* sql : {
             "INSERT INTO GoodsOut (BillNo, Dates) VALUES ('XS24031500009', '2024-03-09')",
             "INSERT INTO DetailGsO (BillNo, ItemIndex, GoodsId, Sums, CostSum) VALUES ('XS24031500009', 1, 'GX', NULL, NULL)",
             "INSERT INTO GoodsOut (BillNo, Dates, Client, DecSum, ChongNo) VALUES ('XS24031500010', '2024-03-09', 'CX', 2, 'XS24031500011')",
             "INSERT INTO DetailGsO (BillNo, ItemIndex, GoodsId, Sums, CostSum) VALUES ('XS24031500010', 1, 'GX', 10, 6)",
             "INSERT INTO GoodsOut (BillNo, Dates, Client, DecSum, isRed) VALUES ('XS24031500011', '2024-03-10', 'CX', -2, 1)",
             "INSERT INTO DetailGsO (BillNo, ItemIndex, GoodsId, Sums, CostSum) VALUES ('XS24031500011', 1, 'GX', -10, -6)",
             "INSERT INTO GoodsOutT (BillNo, Dates) VALUES ('XT24031500009', '2024-03-09')",
             "INSERT INTO GoodsFare (FundBillNo, Dates, FareSum) VALUES ('FY24031500009', '2024-03-09', NULL)",
             "INSERT INTO GoodsIncome (FundBillNo, Dates, FareSum, NoCalcu) VALUES ('QS24031500009', '2024-03-09', 9, 1)",
             "INSERT INTO GoodsOutcome (FundBillNo, Dates, FareSum) VALUES ('QZ24031500009', '2024-03-09', NULL)",
             "INSERT INTO GoodstzAcct (FundBillNo, Dates, tztype, FareSum) VALUES ('GA24031500009', '2024-03-09', '其他', 4)",
             "INSERT INTO GoodsGet (FundBillNo, Dates) VALUES ('SK24031500009', '2024-03-09')",
             "INSERT INTO GoodsPay (FundBillNo, Dates) VALUES ('FK24031500009', '2024-03-09')",
         })
        db().execute(QString::fromUtf8(sql));
    const QString amounts = "OutSum1 OutTsum1 CostSum1 FareSum1 OtherGetSum1 OtherPaySum1 tzGetSum1 GetSum1 PaySum1 "
                            "GetDecSum1 PayDecSum1 BillQty1";
    for (const QString& column : (amounts + " Client ClientName Clerk ClerkName").split(u' '))
        EXPECT_EQ(rows("SELECT count(*) FROM QuerySaletj WHERE " + column + " IS NULL"), QStringList{"0"}) << column.toStdString();
    EXPECT_EQ(rows("SELECT FundBillNo FROM QuerySaletj ORDER BY FundBillNo"),
              (QStringList{"FK24031500009", "FY24031500009", "QZ24031500009", "SK24031500009", "XS24031500009",
                           "XS24031500010", "XS24031500011", "XT24031500009"}))
        << "the flagged income and the adjustment of no counted kind are no movement";
    EXPECT_EQ(test::joined(db(), "SELECT sum(OutSum1), sum(CostSum1), sum(BillQty1) FROM QuerySaletj WHERE Client = 'CX'"),
              "0/0/0");
    for (const char* column : {"AddSum", "DecSum"})
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM QueryOutGainstat WHERE %1 IS NULL").arg(column)),
                  QStringList{"0"});
}
