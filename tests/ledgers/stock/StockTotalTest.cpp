// "进销存汇总帐" through its menu item: the first list hides goods without any quantity, the
// window's own query shows them unless asked not to, the goods filters apply to the fetched rows
// and the footers total what is shown; a row drills into the ledger of the window's storage.

#include "core/uMain.h"
#include "ledgers/LedgersMenu.h"
#include "ledgers/stock/uStockDlt.h"
#include "ledgers/stock/uStockTotal.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "tests/ledgers/stock/StockLedgerBooks.h"
#include "tests/support/DialogScript.h"
#include "tests/support/MdiWindows.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace test {
namespace {

// Opens the totals window through the main menu over three goods: A with a movement, B without
// one, and Z with an amount but no quantity. The tests then press the window's own controls and
// read back its dataset.
class StockTotalTest : public ::testing::Test, public SessionFixture {
protected:
    void SetUp() override
    {
        InstallLedgerBase(db());
        db().execute(QStringLiteral("INSERT INTO Goods (Id, Name, SortCode) VALUES ('Z', '空货', '0002')"));
        Opening(db(), QStringLiteral("A"), QStringLiteral("S1"), 10, 50);
        Opening(db(), QStringLiteral("B"), QStringLiteral("S2"), 4, 8);
        Opening(db(), QStringLiteral("Z"), QStringLiteral("S1"), 0, 2); // an amount without quantity
        Post(db(), {"销售出仓", "2024-03-05", 0, 0, 2, 10});
        // Settles A in S1, the one pair with a ledger row; the other stock rows still equal their
        // openings. A goes from 10 to 8.
        SettleStock(db());
        main.MarkSessionStarted();
        main.show();
        ledgers::WireMainWindow(main);
        // The menu wiring has to be in place before the trigger, and the window can be looked up
        // only afterwards.
        main.Item(QStringLiteral("NQryStockTotal"))->trigger();
        w = FindMdiWindow<ledgers::TFrmStockTotal>(main);
    }
    void TearDown() override { CloseMdiWindows(main); }
    // Walks the window's own dataset, so the cursor is left past the last row. A caller that needs
    // a current row must move it again.
    QStringList shown()
    {
        QStringList out;
        db::DataSet& q = w->ADOQueryBill;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(q.fieldByName("GoodsId").asString(), q.fieldByName("FirstQty").asString(),
                            q.fieldByName("InQty").asString(), q.fieldByName("OutQty").asString(),
                            q.fieldByName("StkQty").asString());
        return out;
    }
    // Finds the column by field name whatever its case. A field without a column gives an empty
    // string, which then fails the comparison.
    QString footer(const QString& field)
    {
        qv::TDBGridColumnsEh* columns = w->DBGridEh1->Columns();
        for (int i = 0; i < columns->Count(); ++i)
            if (columns->GetColumn(i)->FieldName().compare(field, Qt::CaseInsensitive) == 0)
                return w->DBGridEh1->GetFooterValue(0, columns->GetColumn(i));
        return QString();
    }
    core::TFrmMain main;
    DialogScript script;
    ledgers::TFrmStockTotal* w = nullptr;
};

TEST_F(StockTotalTest, TheMenuListHidesGoodsWithoutAnyQuantity)
{
    ASSERT_NE(w, nullptr);
    // The sale of 5 March lies inside this period, so it shows as 2 out and the opening stays at
    // 10.
    EXPECT_EQ(w->DateCaption, QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
    EXPECT_EQ(shown(), (QStringList{"A|10|0|2|8", "B|4|0|0|4"}));
    // The footer adds the closing quantities of the shown rows: 8 for A and 4 for B.
    EXPECT_EQ(footer("StkQty"), QStringLiteral("12.00"));
    w->BtQuery->click();
    EXPECT_EQ(shown(), (QStringList{"A|10|0|2|8", "B|4|0|0|4", "Z|0|0|0|0"}));
    // The check box brings back the rule of the first list: Z drops out because its quantities are
    // all zero, though it has an amount of 2.
    w->ChkSelect->setChecked(true);
    w->BtQuery->click();
    EXPECT_EQ(shown(), (QStringList{"A|10|0|2|8", "B|4|0|0|4"}));
}

TEST_F(StockTotalTest, GoodsFiltersApplyToTheFetchedRows)
{
    w->EditGoods->setText(QStringLiteral("螺丝"));
    w->BtQuery->click();
    EXPECT_EQ(shown(), QStringList{"A|10|0|2|8"});
    EXPECT_EQ(footer("OutQty"), QStringLiteral("2.00"));
    // The name has to match as a whole here: this single character begins the names of both A and
    // B, yet finds neither.
    w->EditGoods->setText(QStringLiteral("螺"));
    w->BtQuery->click();
    EXPECT_EQ(shown(), QStringList());
    // Switching the kind of filter empties the box, so the text must be entered after the click.
    w->Radio2->click();
    EXPECT_TRUE(w->EditGoods->text().isEmpty());
    w->EditGoods->setText(QStringLiteral("类"));
    // The category is taken from the key in the tool tip, not from the shown text. Z has the key
    // 0002 and stays out.
    w->EditGoods->setToolTip(QStringLiteral("0001"));
    w->BtQuery->click();
    EXPECT_EQ(shown(), (QStringList{"A|10|0|2|8", "B|4|0|0|4"})); // 000101 lies under 0001
}

TEST_F(StockTotalTest, OneStorageAndTheDrillIntoItsLedger)
{
    w->EditStorage->setText(QStringLiteral("一号仓"));
    // The tool tip carries the storage number that the window filters by and hands on to the
    // ledger. B lies in S2 and drops out.
    w->EditStorage->setToolTip(QStringLiteral("S1"));
    w->BtQuery->click();
    EXPECT_EQ(shown(), (QStringList{"A|10|0|2|8", "Z|0|0|0|0"}));
    // shown() left the cursor at the end; the drill needs A as the current row.
    w->ADOQueryBill.first();
    w->BtLookLedger->trigger();
    ledgers::TFrmStockDlt* ledger = FindMdiWindow<ledgers::TFrmStockDlt>(main);
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->EditStorage->toolTip(), QStringLiteral("S1"));
    // The heading, the opening, the one sale and the closing row.
    EXPECT_EQ(ledger->ADOQueryBill.recordCount(), 4);

    w->BtClear->click();
    EXPECT_FALSE(w->ADOQueryBill.isActive());
    EXPECT_TRUE(w->EditStorage->text().isEmpty());
    // Clearing empties the visible text but keeps the storage key, so a filled tool tip does not
    // mean that a storage is shown.
    EXPECT_EQ(w->EditStorage->toolTip(), QStringLiteral("S1"));
}

} // namespace
} // namespace test
