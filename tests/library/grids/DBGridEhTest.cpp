// The grid pack's grid over goods-ledger rows of a real account set: footer sums that follow
// edits, inserts and deletes, the sum list's change event, title-click sorting with its marks,
// and check-box columns.

#include "library/grids/DBGridEh.h"
#include "library/grids/GridDataLink.h"
#include "library/grids/QvBookmarkList.h"
#include "library/grids/QvInplaceEdit.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "tests/library/grids/GridTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestInstallation.h"

using namespace qv;

namespace
{

// Each test starts with five ledger rows written by SQL, fetched by the query and passed through
// the source to a visible grid. The tests then act on the grid or the query and read the footers
// and the event counter.
class FooterGrid : public testing::Test
{
protected:
    void SetUp() override
    {
        // The quantities add up to 11 and, at a price of 2.5, the sums to 27.5. Goods and
        // quantities are both out of step with ItemIndex, so sorting by either changes the first
        // row.
        const double qty[] = {3, 1.5, 2, 4, 0.5};
        const char* goods[] = {"G03", "G01", "G05", "G02", "G04"};
        for (int i = 0; i < 5; ++i)
            fx.db->execute(
                "INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, "
                "Inprice, InSum, ItemIndex) VALUES ('2024-03-01', 'JH24030100001', '进货入仓', "
                ":g, 'S1', :q, 2.5, :s, :i)",
                {{":g", QString::fromLatin1(goods[i])},
                 {":q", qty[i]},
                 {":s", qty[i] * 2.5},
                 {":i", i + 1}});
        query.setSql(
            "SELECT Id, ItemIndex, GoodsId, InQty, InSum FROM GsInOutDlt ORDER BY ItemIndex");
        query.open();
        grid.resize(520, 260);
        grid.SetFooterRowCount(1);
        auto add = [&](const char* field, const char* title) {
            TColumnEh* c = grid.Columns()->Add();
            c->SetFieldName(QString::fromLatin1(field));
            c->Title()->SetCaption(QString::fromUtf8(title));
            c->Title()->SetAlignment(Qt::AlignHCenter);
            c->SetWidth(90);
            return c;
        };
        add("ItemIndex", "序号")->Footer()->SetValue(QStringLiteral("合计:"));
        grid.Columns()->GetColumn(0)->Footer()->SetValueType(TFooterValueType::fvtStaticText);
        goodsColumn = add("GoodsId", "商品编码");
        goodsColumn->Footer()->SetValueType(TFooterValueType::fvtCount);
        qtyColumn = add("InQty", "数量");
        qtyColumn->Footer()->SetValueType(TFooterValueType::fvtSum);
        sumColumn = add("InSum", "金额");
        sumColumn->SetDisplayFormat(QStringLiteral("0.00"));
        sumColumn->Footer()->SetValueType(TFooterValueType::fvtSum);
        // Binding can already raise this event, so the counter is cleared as the last step of
        // SetUp and a test counts just the changes it makes itself.
        grid.OnSumListChanged = [this](TDBGridEh&) { ++changes; };
        grid.SetDataSource(&source);
        gridtest::showActive(grid);
        changes = 0;
    }

    QString footer(TColumnEh* c) { return grid.GetFooterValue(0, c); }

    // Members are destroyed in reverse order: the grid goes before the source, the source before
    // the query, the query before its database. Keep this order when adding members.
    test::AccountSetFixture fx;
    test::DialogScript script;
    db::Query query{fx.db.get()};
    db::DataSource source{&query};
    TDBGridEh grid;
    TColumnEh* goodsColumn = nullptr;
    TColumnEh* qtyColumn = nullptr;
    TColumnEh* sumColumn = nullptr;
    int changes = 0;
};

} // namespace

TEST_F(FooterGrid, FootersShowSumsCountsAndTexts)
{
    EXPECT_EQ(grid.GetFooterValue(0, grid.Columns()->GetColumn(0)), QStringLiteral("合计:"));
    EXPECT_EQ(footer(goodsColumn), "5");
    EXPECT_EQ(footer(qtyColumn), "11");
    // The footer follows the column's display format: 27.5 shows as 27.50, while the quantity
    // column, which has none, shows a plain 11.
    EXPECT_EQ(footer(sumColumn), "27.50");
    EXPECT_EQ(grid.RowCount(), 1 + 5 + 1) << "title, five records, one footer";
    // A formatter gets the sum as a number and returns the whole footer text.
    qtyColumn->Footer()->Formatter = [](double v) { return QStringLiteral("共%1").arg(v); };
    EXPECT_EQ(footer(qtyColumn), QStringLiteral("共11"));
}

TEST_F(FooterGrid, SumsFollowEditsInsertsAndDeletesWithOneEventPerChange)
{
    grid.SetSelectedIndex(qtyColumn->Index());
    // The typed 7 replaces the 3 of the first row, and Down leaves that row: 11 - 3 + 7 = 15.
    gridtest::type("7");
    gridtest::key(Qt::Key_Down);
    EXPECT_EQ(footer(qtyColumn), "15") << "3 became 7";
    EXPECT_EQ(changes, 1);

    changes = 0;
    query.append();
    EXPECT_EQ(changes, 1) << "a new row changes the count";
    EXPECT_EQ(footer(goodsColumn), "6");
    // Assignments reach the footers before the post: 15 + 10 = 25. The first row's InSum did not
    // follow its quantity to 7, so the sums below give 27.5 + 25 = 52.5.
    query.fieldByName("InQty").setAsFloat(10);
    EXPECT_EQ(changes, 2);
    query.fieldByName("InSum").setAsFloat(25);
    EXPECT_EQ(changes, 3);
    // The goods footer counts rows, so a new text in GoodsId leaves it at 6 and raises no event.
    query.fieldByName("GoodsId").setAsString("G09");
    EXPECT_EQ(changes, 3) << "a field without a footer changes nothing";
    query.post();
    EXPECT_EQ(changes, 3) << "posting the same values changes nothing";
    EXPECT_EQ(footer(qtyColumn), "25");
    EXPECT_EQ(footer(sumColumn), "52.50");

    changes = 0;
    // The first row now holds quantity 7, so deleting it takes 25 down to 18. The answer is queued
    // before the key, because the key press itself opens the question.
    query.first();
    grid.setFocus();
    script.answer(QMessageBox::Ok);
    gridtest::key(Qt::Key_Delete);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(footer(qtyColumn), "18");
    EXPECT_EQ(footer(goodsColumn), "5");
}

TEST_F(FooterGrid, SortMarksCycleAndMoveToTheClickedColumn)
{
    grid.OnTitleClick = [this](TQvColumn* c) { grid.SortByTitleClick(c); };
    auto clickTitle = [&](TColumnEh* c) {
        // Cell column 0 is the indicator, so a data column sits at its index plus one; row 0 is
        // the title row.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.CellRect(c->Index() + 1, 0).center());
    };
    clickTitle(qtyColumn);
    EXPECT_EQ(qtyColumn->Title()->GetCaption(), QStringLiteral("数量▲"));
    query.first();
    EXPECT_DOUBLE_EQ(query.fieldByName("InQty").asFloat(), 0.5);
    clickTitle(qtyColumn);
    EXPECT_EQ(qtyColumn->Title()->GetCaption(), QStringLiteral("数量▼"));
    query.first();
    EXPECT_DOUBLE_EQ(query.fieldByName("InQty").asFloat(), 4);
    // A third click goes back to ascending; the cycle has no unsorted step.
    clickTitle(qtyColumn);
    EXPECT_EQ(qtyColumn->Title()->GetCaption(), QStringLiteral("数量▲"));
    clickTitle(goodsColumn);
    EXPECT_EQ(qtyColumn->Title()->GetCaption(), QStringLiteral("数量"));
    EXPECT_EQ(goodsColumn->Title()->GetCaption(), QStringLiteral("商品编码▲"));
    EXPECT_EQ(grid.SortField(), "GoodsId");
    query.first();
    EXPECT_EQ(query.fieldByName("GoodsId").asString(), "G01");
    EXPECT_EQ(footer(qtyColumn), "11") << "sorting changes no sum";

    // The new statement takes effect when the query is opened again. It still returns the fields
    // but no rows.
    query.setSql("SELECT Id, ItemIndex, GoodsId, InQty, InSum FROM GsInOutDlt WHERE 1=0");
    query.close();
    query.open();
    clickTitle(sumColumn);
    EXPECT_EQ(sumColumn->Title()->GetCaption(), QStringLiteral("金额"))
        << "an empty list is not sorted";
}

TEST_F(FooterGrid, CheckColumnsToggleByClickAndSpace)
{
    query.close();
    // IsSelect is a constant in the statement, not a column of the table, so a tick lives only in
    // the fetched rows.
    query.setSql(
        "SELECT Id, ItemIndex, GoodsId, InQty, 0 AS IsSelect FROM GsInOutDlt ORDER BY ItemIndex");
    query.open();
    TColumnEh* pick = grid.Columns()->Add();
    pick->SetFieldName("IsSelect");
    pick->SetCheckboxes(true);
    // Grid row 2 below the title is the second record, index 1. One click both moves to it and
    // ticks its box.
    const QRect cell = grid.CellRect(pick->Index() + 1, 2);
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(query.currentRow(), 1);
    EXPECT_EQ(query.fieldByName("IsSelect").asInteger(), 1);
    EXPECT_TRUE(!grid.InplaceEditor() || !grid.InplaceEditor()->isVisible()) << "no text editor";
    gridtest::key(Qt::Key_Space);
    EXPECT_EQ(query.fieldByName("IsSelect").asInteger(), 0);
    gridtest::key(Qt::Key_Space);
    EXPECT_EQ(query.fieldByName("IsSelect").asInteger(), 1);
    gridtest::key(Qt::Key_Down);
    EXPECT_EQ(query.currentRow(), 2);
    query.first();
    query.next();
    EXPECT_EQ(query.fieldByName("IsSelect").asInteger(), 1) << "kept in the fetched rows";
    grid.SetReadOnly(true);
    gridtest::key(Qt::Key_Space);
    EXPECT_EQ(query.fieldByName("IsSelect").asInteger(), 1) << "a read-only grid changes nothing";
}

TEST(SumList, SwitchingOnCountsAgainAndReportsOnce)
{
    test::AccountSetFixture fx;
    for (int i = 1; i <= 3; ++i)
        fx.db->execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostSum) VALUES (:g, "
                       "'S1', :q, :c)",
                       {{":g", QStringLiteral("G%1").arg(i)}, {":q", i}, {":c", i * 10.0}});
    db::Query q(fx.db.get());
    q.setSql("SELECT * FROM GoodsStock");
    q.open();
    TDBSumList sums;
    int changed = 0, recounted = 0;
    sums.OnSumListChanged = [&](TDBSumList&) { ++changed; };
    sums.OnAfterRecalcAll = [&](TDBSumList&) { ++recounted; };
    sums.SetDataSet(&q);
    sums.Add("Quantity");
    // Names match without regard to case: added as costsum, read below as CostSum.
    sums.Add("costsum");
    // One field can be summed and counted side by side: 1 + 2 + 3 = 6 against 3 rows.
    sums.Add("Quantity", TGroupOperation::goCount);
    EXPECT_DOUBLE_EQ(sums.SumValue("Quantity"), 6);
    EXPECT_DOUBLE_EQ(sums.SumValue("CostSum"), 60);
    EXPECT_DOUBLE_EQ(sums.SumValue("Quantity", TGroupOperation::goCount), 3);
    sums.SetActive(false);
    EXPECT_DOUBLE_EQ(sums.SumValue("Quantity"), 0);
    changed = recounted = 0;
    // All three entries are recounted in one pass, so each event comes once and not once per
    // entry.
    sums.SetActive(true);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(recounted, 1);
    q.close();
    EXPECT_EQ(changed, 2);
    EXPECT_DOUBLE_EQ(sums.SumValue("Quantity"), 0);
}
