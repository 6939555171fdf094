// The template rows and saved queries of the sales query windows: each module's caption is its
// menu item's text, its layout shows only columns its statement selects, the template users may
// browse, print and lay out each window under "查帐" / "销售报表"; every stored sales bill and
// return counts (a reversed bill and its red copy cancel), amounts and names are never NULL; and a
// month of any window over QueryOutDlt or QueryOutGain is read through the bills' date indexes.
// The columns each saved query carries are in the table of tests/queries/SavedQueriesTest.

#include "core/MainMenuItems.h"
#include "framework/bases/DescribedQuery.h"
#include "framework/bases/uBaseCond.h"
#include "platform/db/Statement.h"
#include "queries/sales/uQryOutBack.h"
#include "queries/sales/uQryOutClient.h"
#include "queries/sales/uQryOutClientDec.h"
#include "queries/sales/uQryOutClientDlt.h"
#include "queries/sales/uQryOutClientGain.h"
#include "queries/sales/uQryOutClientList.h"
#include "queries/sales/uQryOutDept.h"
#include "queries/sales/uQryOutGain.h"
#include "queries/sales/uQryOutGainDlt.h"
#include "queries/sales/uQryOutGoods.h"
#include "queries/sales/uQryOutGoodsDlt.h"
#include "queries/sales/uQryOutGoodsList.h"
#include "queries/sales/uQryOutOperationerDlt.h"
#include "queries/sales/uQryOutOperationerList.h"
#include "queries/sales/uQryOutOperationerSale.h"
#include "queries/sales/uQryOutOrder.h"
#include "queries/sales/uQrySaleBackClient.h"
#include "queries/sales/uQrySaleBackGoods.h"
#include "tests/queries/support/QueryWindowRows.h"
#include "tests/support/TestServer.h"

namespace {

// The tests add their own bills through db() and then read the saved queries back. A number comes
// back through number(), a list of texts through rows(), so each expectation is on what the
// queries return and not on the stored tables.
class SalesTemplateRowsTest : public test::QueryWindowRowsFixture {
protected:
    // A NULL result turns into 0 here, so a sum over no rows looks the same as a sum that cancels,
    // and a missing row the same as a zero. Where that difference matters, check a row count or a
    // value other than 0 as well.
    double number(const QString& sql) { return db().scalar(sql).toDouble(); }
};

// One window of the caption test. The description is held by reference and not copied, so it must
// outlive the row; the windows' static Description() functions hand out such lasting objects.
struct WindowRows {
    const char* item; // the menu item (its module and caption are the window's); empty: none
    const framework::QueryDescription& description;
};

} // namespace

TEST_F(SalesTemplateRowsTest, EachWindowHasItsCaptionLayoutAndRights)
{
    using namespace queries;
    // Each menu item stands beside the window it is expected to open. The last row has an empty
    // item, which is what sends it down the path without a menu entry in the loop below.
    const WindowRows windows[] = {
        {"NOutGoodsList", TFrmOutGoodsList::Description()},   {"NOutClientList", TFrmOutClientList::Description()},
        {"NOutOperationerList", TFrmOutOperationerList::Description()},
        {"NQryOutClient", TFrmOutClient::Description()},      {"NQryOutGoods", TFrmOutGoods::Description()},
        {"NQryOutDept", TFrmOutDept::Description()},          {"NQryOutClientDlt", TFrmOutClientDlt::Description()},
        {"NQryOutGoodsDlt", TFrmOutGoodsDlt::Description()},  {"NQryOutyh", TFrmOutClientDec::Description()},
        {"N45", TFrmOutGainDlt::Description()},               {"NQryOutGain", TFrmOutGain::Description()},
        {"NOutClientGain", TFrmOutClientGain::Description()}, {"NQryOutOperationer", TFrmOutOperationersa::Description()},
        {"NQryOutOrder", TFrmOutOrder::Description()},        {"NQrySaleBack", TFrmSaleBackGoods::Description()},
        {"NQrySaleBackClient", TFrmSaleBackClient::Description()}, {"NQryOutBack", TFrmOutBack::Description()},
        {"", TFrmOutOperationerDlt::Description()},
    };
    for (const WindowRows& w : windows) {
        const QString module = w.description.module;
        SCOPED_TRACE(module.toStdString());
        // The caption is the menu's text (the discount window's own caption is set by the window;
        // the salesman's lines, reached by a drill only, have one of their own).
        const core::MenuEntry* item = *w.item ? core::FindMenuEntry(QString::fromLatin1(w.item)) : nullptr;
        // A null entry selects the salesman's caption. An item name that gave no entry would
        // therefore be held against that caption too, and show up here as a wrong caption.
        expectWindowRows(w.description, item ? item->caption : QStringLiteral("业务员销售明细"), QStringLiteral("销售报表"));
        if (item) {
            // An item may name the window's module apart from its own moduleId; windowModule wins
            // when it is filled, and moduleId stands in when it is empty. Both sides are lowered
            // before comparing, so a difference in letter case alone does not fail.
            const QString checked = item->windowModule.isEmpty() ? item->moduleId : item->windowModule;
            EXPECT_EQ(checked.toLower(), module.toLower()) << "the item checks the window's own module";
        }
    }
    // The chart is not among the windows above, so its module row is checked by itself: exactly
    // one row, with this name.
    EXPECT_EQ(rows("SELECT ModuleName FROM SystemModule WHERE ModuleCode = 'FrmGoodsStatChart'"), QStringList{"统计图"});
}

TEST_F(SalesTemplateRowsTest, AmountsAreNeverNullAndNamesAreEmptyWhereNothingIsNamed)
{
    // Lines of bills that name no client, salesman or department, of goods and a storage the set
    // does not know, with their amounts left NULL.
    db().execute("INSERT INTO GoodsOut (BillNo, Dates, Client) VALUES ('XS24031500009', '2024-03-09', 'CX')");
    // CX, GX and SX are given no master rows here. The line must survive the lookups of client,
    // goods and storage all the same, with names that are not NULL; a lookup that dropped
    // unmatched lines would lose the sale from the query.
    db().execute("INSERT INTO DetailGsO (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Sums, TaxSums, CostSum, BackQty, "
                 "BackSum, BCostsum) VALUES ('XS24031500009', 1, 'GX', 'SX', NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    db().execute("INSERT INTO GoodsOutT (BillNo, Dates, Client) VALUES ('XT24031500009', '2024-03-09', 'CX')");
    db().execute("INSERT INTO DetailGsOutT (BillNo, ItemIndex, GoodsId, Quantity, Sums, CostSum) "
                 "VALUES ('XT24031500009', 1, 'GX', NULL, NULL, NULL)");
    // The order names no client at all, unlike the two bills above, which name one that is
    // unknown.
    db().execute("INSERT INTO GoodsOutOrder (BillNo, Dates) VALUES ('XD24031500009', '2024-03-09')");
    db().execute("INSERT INTO DetailOutOrder (BillNo, ItemIndex, GoodsId, Quantity, BeQuantity) "
                 "VALUES ('XD24031500009', 1, 'GX', 4, NULL)");
    // Column names are split at single spaces, so a list continued on a second literal needs the
    // space at the end of the first; without it "Department" and "GoodsName" would be read as one
    // column.
    const struct {
        const char* view;
        const char* columns;
    } cases[] = {
        {"QueryOutDlt", "Quantity Sums TaxSums CostSum BackQty BackSum BCostsum ClientName OperationerName Department "
                        "GoodsName Unit Model Standard Factory Brand StorageName NotBackQty NotBackSum"},
        {"QueryOutBack", "Quantity Sums TaxSums CostSum ClientName OperationerName Department GoodsName StorageName"},
        {"QueryOutOrder", "Quantity BeQuantity Notqty ClientName OperationerName Department GoodsName"},
        {"QuerySaleBack", "OutQty OutSum BackQty BackSum DecSum TotalSum ClientName Tel Contact PostCode TaxNo BankNo "
                          "OperationerName Department GoodsName Unit Model Standard Factory"},
        {"QueryOperationer", "SaleSum PaySum NotPaySum BackSum CostSum GraspSum ClientName OperationerName Department"},
        {"QueryOutGain", "Quantity Sums CostSum BackQty BackSum BCostsum ClientName OperationerName Department GoodsName "
                         "Unit Model Standard Factory Brand StorageName"},
    };
    for (const auto& c : cases)
        for (const QString& column : QString::fromLatin1(c.columns).split(u' ')) {
            // A view that returned no rows would also count 0 here, so this check proves something
            // only together with the two expectations after the loop, which show that lines do
            // come through.
            const QStringList values = rows(QStringLiteral("SELECT count(*) FROM %2 WHERE %1 IS NULL").arg(column, QString::fromLatin1(c.view)));
            EXPECT_EQ(values, QStringList{"0"}) << c.view << "." << column.toStdString();
        }
    EXPECT_EQ(number("SELECT count(*) FROM QueryOutGain"), 2) << "the sales line and the return line";
    // The order line has Quantity 4 and BeQuantity NULL, which must count as 0: 4 - 0 = 4. A plain
    // subtraction would give NULL, which number() reads as 0.
    EXPECT_EQ(number("SELECT Notqty FROM QueryOutOrder"), 4);
}

TEST_F(SalesTemplateRowsTest, EveryStoredBillCountsSoAReversedBillAndItsRedCopyCancel)
{
    db().execute("INSERT INTO Goods (Id, Name) VALUES ('G1', '螺丝')");
    // The two bills point at each other through ChongNo and carry opposite amounts: TotalSum 20
    // and -20, DecSum 2 and -2.
    db().execute("INSERT INTO GoodsOut (BillNo, Dates, Client, TotalSum, DecSum, ChongNo) VALUES "
                 "('XS24030100001', '2024-03-01', 'C1', 20, 2, 'XS24030200001'), "
                 "('XS24030200001', '2024-03-02', 'C1', -20, -2, 'XS24030100001')");
    db().execute("UPDATE GoodsOut SET isRed = 1 WHERE BillNo = 'XS24030200001'");
    // Each amount of the first line returns negated in the second, for example Quantity 5 and -5,
    // CostSum 12 and -12. A query that left out only the red bill would sum Quantity to 5, and one
    // that left out only the reversed bill to -5.
    db().execute("INSERT INTO DetailGsO (BillNo, ItemIndex, GoodsId, Quantity, Sums, TaxSums, CostSum) VALUES "
                 "('XS24030100001', 1, 'G1', 5, 20, 1, 12), ('XS24030200001', 1, 'G1', -5, -20, -1, -12)");
    db().execute("INSERT INTO GoodsOutT (BillNo, Dates, Client, ChongNo) VALUES "
                 "('XT24030300001', '2024-03-03', 'C1', 'XT24030400001'), ('XT24030400001', '2024-03-04', 'C1', 'XT24030300001')");
    db().execute("UPDATE GoodsOutT SET isRed = 1 WHERE BillNo = 'XT24030400001'");
    db().execute("INSERT INTO DetailGsOutT (BillNo, ItemIndex, GoodsId, Quantity, Sums, CostSum) VALUES "
                 "('XT24030300001', 1, 'G1', 1, 4, 2), ('XT24030400001', 1, 'G1', -1, -4, -2)");
    // Two sales lines and two return lines. The count is needed beside the sums: leaving out both
    // bills of a pair would also bring every sum to 0.
    EXPECT_EQ(number("SELECT count(*) FROM QueryOutGain"), 4);
    // The amounts are small whole numbers, which a double holds exactly, so the sums can be
    // compared with 0 without a tolerance.
    for (const auto& [view, sums] :
         {std::pair{"QueryOutDlt", "Quantity Sums TaxSums CostSum"}, std::pair{"QueryOutBack", "Quantity Sums CostSum"},
          std::pair{"QuerySaleBack", "OutQty OutSum DecSum"}, std::pair{"QueryOperationer", "SaleSum NotPaySum CostSum GraspSum"},
          std::pair{"QueryOutGain", "Quantity Sums CostSum BackQty BackSum BCostsum"}})
        for (const QString& sum : QString::fromLatin1(sums).split(u' '))
            EXPECT_EQ(number(QStringLiteral("SELECT sum(%1) FROM %2").arg(sum, QString::fromLatin1(view))), 0)
                << view << "." << sum.toStdString();
}

TEST_F(SalesTemplateRowsTest, AMonthOfEveryWindowIsReadThroughTheBillsDateIndexes)
{
    // EXPLAIN QUERY PLAN and the wording of its steps belong to SQLite, so the checks below have
    // no meaning on another database.
    SKIP_QUERY_PLAN_ON_SERVER();
    // The condition the sales dialog builds for a month: whole days.
    const db::Condition month = framework::TFrmBaseCond::PeriodCondition(QDate(2024, 3, 1), QDate(2024, 3, 31));
    using namespace queries;
    // Windows that join sales and returns list two indexes, since one branch could use its index
    // while the other reads its whole table.
    const struct {
        const framework::QueryDescription* description;
        QStringList indexes; // every one searched, one per branch of the saved query
    } cases[] = {
        {&TFrmOutGoodsDlt::Description(), {"GoodsOut_Dates"}},
        {&TFrmOutGoods::Description(), {"GoodsOut_Dates"}},
        {&TFrmOutClient::Description(), {"GoodsOut_Dates"}},
        {&TFrmSaleBackGoods::Description(), {"GoodsOut_Dates"}},
        {&TFrmOutBack::Description(), {"GoodsOutT_Dates"}},
        {&TFrmOutOrder::Description(), {"GoodsOutOrder_Dates"}},
        {&TFrmOutOperationersa::Description(), {"GoodsOut_Dates"}},
        {&TFrmOutGainDlt::Description(), {"GoodsOut_Dates", "GoodsOutT_Dates"}},
        {&TFrmOutGain::Description(), {"GoodsOut_Dates", "GoodsOutT_Dates"}},
        {&TFrmOutClientGain::Description(), {"GoodsOut_Dates", "GoodsOutT_Dates"}},
        {&TFrmOutGoodsList::Description(), {"GoodsOut_Dates", "GoodsOutT_Dates"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description->module.toStdString());
        db::Params params;
        // QueryStatement writes the condition's values into params while it builds the text, so it
        // has to run before bindAll, and the same params must go to the statement.
        const QString sql = framework::QueryStatement(*c.description, month, &params);
        db::Statement plan(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        plan.bindAll(params);
        // Column 3 of a plan row is the text of the step, such as "SEARCH m USING INDEX
        // GoodsOut_Dates (Dates>? AND Dates<?)".
        QStringList steps;
        while (plan.step()) steps << plan.value(3).toString();
        // The whole plan is searched for the indexes and also printed on failure. The scan check
        // takes single steps instead and compares their first two words exactly; SQLite names a
        // table by its alias where it has one, so the list there holds aliases as well as table
        // names.
        const QString all = steps.join(u'\n');
        // The space after the name keeps a longer index name with the same beginning from
        // matching.
        for (const QString& index : c.indexes)
            EXPECT_TRUE(all.contains(QStringLiteral("USING INDEX ") + index + u' ')) << all.toStdString();
        // Only the co-routines and the sorting are scanned; no table is read whole.
        for (const QString& step : steps)
            for (const char* table : {"GoodsOut", "DetailGsO", "GoodsOutT", "DetailGsOutT", "GoodsOutOrder", "DetailOutOrder",
                                      "DetailGet", "m", "d", "r", "t", "p"})
                EXPECT_NE(step.section(u' ', 0, 1), QStringLiteral("SCAN ") + QString::fromLatin1(table)) << all.toStdString();
    }
}
