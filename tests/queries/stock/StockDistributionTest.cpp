// "库存状况分布" through its menu item: a pair of columns per storage under two-level titles,
// zeros where an item has no stock, the totals over all storages (a storage added after the
// window was shown counts there only), distinct fields for storages named alike, and the drill
// into the ledger over all storages, a 规格 shown whole.

#include "core/uMain.h"
#include "ledgers/LedgersMenu.h"
#include "ledgers/stock/uStockDlt.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/titles/HeadTreeNode.h"
#include "queries/QueriesMenu.h"
#include "queries/stock/uStockfb.h"
#include "queries/stock/uStockfbCond.h"
#include "tests/support/DialogScript.h"
#include "tests/support/MdiWindows.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QSet>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace test {
namespace {

// SetUp puts the rows in place and wires the menus. Each test then opens the window through
// open(), which answers the condition dialog by way of script, and reads rows back with record().
class StockDistributionTest : public ::testing::Test, public SessionFixture {
protected:
    void SetUp() override
    {
        db().execute(QStringLiteral("INSERT INTO Goods (Id, Name, Unit) VALUES ('A', '螺丝', '个'), ('B', '螺母', '个')"));
        // S1 and S5 share a name, S4's name holds a space, and S3 gets no stock row below, so its
        // columns can only show zeros.
        db().execute(QStringLiteral("INSERT INTO Storage (Id, Name) VALUES ('S1', '一号仓'), ('S2', '二号仓'), "
                                    "('S3', '三号仓'), ('S4', '四 号'), ('S5', '一号仓')"));
        // A has 3 for 30 in S2 and 2 for 24 in S4, together 5 for 54. B has only a row of zeros,
        // and still gets a record.
        db().execute(QStringLiteral("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostSum) VALUES "
                                    "('A', 'S2', 3, 30), ('A', 'S4', 2, 24), ('B', 'S5', 0, 0)"));
        main.MarkSessionStarted();
        main.show();
        ledgers::WireMainWindow(main);
        queries::WireMainWindow(main);
    }
    // This runs before the members are destroyed, so the child windows are closed while main still
    // exists.
    void TearDown() override { CloseMdiWindows(main); }
    queries::TFrmStockfb* open(const char* goods = "")
    {
        // The answer is set before the menu item is triggered, because the condition dialog comes
        // up during the trigger. The lambda keeps only the pointer to goods; callers pass
        // literals, which outlive it.
        script.dialog<queries::TFrmStockfbCond>([goods](queries::TFrmStockfbCond& d) {
            d.EditGoods->setText(QString::fromUtf8(goods));
            d.BtConfirm->click();
        });
        main.Item(QStringLiteral("NQryStockfb"))->trigger();
        return FindMdiWindow<queries::TFrmStockfb>(main);
    }
    // Reads the current row in field order without moving the cursor, so the caller must position
    // the table first.
    static QStringList record(queries::TFrmStockfb* w)
    {
        QStringList out;
        for (int i = 0; i < w->TblMain.fieldCount(); ++i) out << w->TblMain.field(i)->asString();
        return out;
    }
    core::TFrmMain main;
    DialogScript script;
};

TEST_F(StockDistributionTest, EachStorageHasItsPairAndTheTotalsFollow)
{
    queries::TFrmStockfb* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->TblMain.recordCount(), 2);
    w->TblMain.first();
    // Five fields describe the goods, then come a quantity and a sum for each of S1 to S5 and the
    // two totals: 5 + 5 * 2 + 2 = 17 values.
    EXPECT_EQ(record(w), (QStringList{"A", "螺丝", "", "", "个", "0", "0", "3", "30", "0", "0", "2", "24", "0", "0", "5", "54"}));
    w->TblMain.next();
    EXPECT_EQ(record(w).mid(5), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));

    // The storages named alike, and the one whose name is no field name, have fields of their own;
    // the titles show the names on two levels.
    QStringList fields, titles;
    for (int i = 0; i < w->TblMain.fieldCount(); ++i) fields << w->TblMain.field(i)->fieldName();
    // A set drops duplicates, so equal sizes mean that no field name occurs twice.
    EXPECT_EQ(QSet<QString>(fields.begin(), fields.end()).size(), fields.size());
    EXPECT_EQ(fields.mid(5, 2), (QStringList{"一号仓Qty", "一号仓Sum"}));
    qv::TDBGridColumnsEh* columns = w->DBGridEh1->Columns();
    for (int i = 0; i < columns->Count(); ++i) titles << columns->GetColumn(i)->Title()->GetCaption();
    EXPECT_EQ(titles.mid(0, 2), (QStringList{"商品|编码", "商品|名称"}));
    // S4 is the fourth storage, so its pair starts at 5 + 3 * 2 = 11, and S5's follows under the
    // same name as S1's.
    EXPECT_EQ(titles.mid(11, 4), (QStringList{"四 号|数量", "四 号|金额", "一号仓|数量", "一号仓|金额"}));
    EXPECT_EQ(titles.last(), QStringLiteral("合计|金额"));
    const qv::THeadTreeNode* leaf = w->DBGridEh1->TitleLeaf(0);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->Text, QStringLiteral("编码"));
    ASSERT_NE(leaf->Host, nullptr);
    EXPECT_EQ(leaf->Host->Text, QStringLiteral("商品"));
    // Comparing the node and not its text shows that columns 0 and 4 hang under one shared
    // heading.
    EXPECT_EQ(w->DBGridEh1->TitleLeaf(4)->Host, leaf->Host);
}

TEST_F(StockDistributionTest, AStorageAddedLaterCountsInTheTotalsOnly)
{
    // The window must be open before S6 exists, so that its columns are those of the first five
    // storages.
    queries::TFrmStockfb* w = open("螺丝");
    db().execute(QStringLiteral("INSERT INTO Storage (Id, Name) VALUES ('S6', '新仓')"));
    db().execute(QStringLiteral("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostSum) VALUES ('A', 'S6', 1, 7)"));
    const int fields = w->TblMain.fieldCount();
    script.dialog<queries::TFrmStockfbCond>([](queries::TFrmStockfbCond& d) {
        d.EditGoods->setText(QStringLiteral("螺丝"));
        d.BtConfirm->click();
    });
    w->BtFind->trigger();
    EXPECT_EQ(w->TblMain.fieldCount(), fields);
    w->TblMain.first();
    // The last two fields are the totals: 5 + 1 = 6 and 54 + 7 = 61.
    EXPECT_EQ(record(w).mid(fields - 2), (QStringList{"6", "61"}));
}

TEST_F(StockDistributionTest, TheDrillListsTheLedgerOverAllStorages)
{
    queries::TFrmStockfb* w = open();
    w->TblMain.first();
    w->BtLookClick();
    ledgers::TFrmStockDlt* ledger = FindMdiWindow<ledgers::TFrmStockDlt>(main);
    ASSERT_NE(ledger, nullptr);
    EXPECT_TRUE(ledger->EditStorage->text().isEmpty());
    EXPECT_EQ(ledger->EditGoods->toolTip(), QStringLiteral("A"));
    ledger->ADOQueryBill.last();
    // The last row's balance is A's stock in S2 and S4 together, 3 + 2.
    EXPECT_EQ(ledger->ADOQueryBill.fieldByName(QStringLiteral("StkQty")).asString(), QStringLiteral("5"));
}

TEST_F(StockDistributionTest, ALongSizeIsShownWhole)
{
    db().execute(QStringLiteral("UPDATE Goods SET Standard = '1220×2440' WHERE Id = 'A'"));
    queries::TFrmStockfb* w = open();
    ASSERT_NE(w, nullptr);
    qv::TDBGridColumnsEh* columns = w->DBGridEh1->Columns();
    qv::TColumnEh* standard = nullptr;
    for (int i = 0; i < columns->Count(); ++i)
        if (columns->GetColumn(i)->FieldName() == u"Standard") standard = columns->GetColumn(i);
    ASSERT_NE(standard, nullptr);
    // The text is measured in the grid's own font, and the column must be strictly wider than it.
    EXPECT_GT(standard->Width(), w->DBGridEh1->fontMetrics().horizontalAdvance(QStringLiteral("1220×2440")));
}

TEST_F(StockDistributionTest, TheWindowOpensAsWideAsItsColumnsWithinTheMainWindow)
{
    auto columnsWidth = [](const qv::TDBGridEh& grid) {
        int width = 0;
        // Each column takes its own width plus one grid line.
        for (int i = 0; i < grid.ColCount(); ++i) width += grid.ColWidths(i) + grid.GridLineWidth();
        return width;
    };
    main.resize(1800, 900);
    queries::TFrmStockfb* w = open();
    ASSERT_NE(w, nullptr);
    // With a viewport at least this wide, all columns show without scrolling sideways.
    EXPECT_GE(w->DBGridEh1->viewport()->width(), columnsWidth(*w->DBGridEh1));
    CloseMdiWindows(main);

    // Where the main window is narrower, the window takes the room there is and no more.
    main.resize(1100, 700);
    w = open();
    ASSERT_NE(w, nullptr);
    const QRect inArea = w->SubWindow()->geometry();
    EXPECT_GE(inArea.left(), 0);
    EXPECT_LE(inArea.right(), main.MdiArea->viewport()->width());
    // The lower bound rules out a window that fits merely because it opened small.
    EXPECT_GT(inArea.width(), 900);
    EXPECT_LT(w->DBGridEh1->viewport()->width(), columnsWidth(*w->DBGridEh1));
}

} // namespace
} // namespace test
