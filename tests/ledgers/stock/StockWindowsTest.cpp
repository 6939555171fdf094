// The stock windows of 库存报表 through their menu items: the condition dialog's pieces, the
// category tree, re-valuation, the guarded deletion of an empty stock row, the drills into the
// per-storage rows and into the ledger, and the modal stock value per storage.

#include "core/uFunction.h"
#include "core/uMain.h"
#include "framework/categories/CategoryTreeView.h"
#include "ledgers/LedgersMenu.h"
#include "ledgers/stock/uPriceType.h"
#include "ledgers/stock/uStock.h"
#include "ledgers/stock/uStockCang.h"
#include "ledgers/stock/uStockCond.h"
#include "ledgers/stock/uStockDlt.h"
#include "ledgers/stock/uStockZong.h"
#include "tests/ledgers/stock/StockLedgerBooks.h"
#include "tests/support/DialogScript.h"
#include "tests/support/MdiWindows.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace test {
namespace {

// Opens the stock windows by their menu items, answering the condition dialog by script, and
// compares their rows as joined strings. The books have no ledger rows, so the stock rows equal
// their openings and need no settling.
class StockWindowsTest : public ::testing::Test, public SessionFixture {
protected:
    void SetUp() override
    {
        InstallLedgerBase(db());
        // A category's key begins with its parent's key. A sits in 0001, B below it in 000101 and
        // XA apart in 0002, so a filter on 0001 must find A and B but not XA.
        db().execute(QStringLiteral("INSERT INTO GoodsSort (sKey, SortName, ParentKey) VALUES ('0001', '五金', '00'), "
                                    "('000101', '螺母类', '0001'), ('0002', '工具', '00')"));
        db().execute(QStringLiteral("INSERT INTO Goods (Id, Name, SortCode, Barcode, Supplier, SupplierName) VALUES "
                                    "('XA', '扳手', '0002', '6901', 'K1', '供应商甲')"));
        Opening(db(), QStringLiteral("A"), QStringLiteral("S1"), 10, 50);
        Opening(db(), QStringLiteral("A"), QStringLiteral("S2"), 3, 15);
        // No quantity but a tiny amount: enough to keep the row from being deleted and to show
        // whether a total was rounded.
        Opening(db(), QStringLiteral("B"), QStringLiteral("S1"), 0, 0.005);
        // Zero in both quantity and amount, which makes it the row that may be deleted. Its code
        // also contains an A, which separates a contained match from an exact one.
        Opening(db(), QStringLiteral("XA"), QStringLiteral("S2"), 0, 0);
        main.MarkSessionStarted();
        main.show();
        ledgers::WireMainWindow(main);
    }
    void TearDown() override { CloseMdiWindows(main); }

    // Fills and confirms the condition dialog, then returns the window it led to. The script has
    // to be queued before the trigger, because the dialog is answered while the trigger is still
    // running. An empty fill confirms the dialog untouched.
    template <typename W> W* open(const char* item, const std::function<void(ledgers::TFrmStockCond&)>& fill = {})
    {
        script.dialog<ledgers::TFrmStockCond>([fill](ledgers::TFrmStockCond& d) {
            if (fill) fill(d);
            d.BtConfirm->click();
        });
        main.Item(QString::fromLatin1(item))->trigger();
        return FindMdiWindow<W>(main);
    }
    // Reads the window's own dataset and leaves its cursor past the last row, so tests that act on
    // a current row must locate or move to it afterwards.
    static QStringList rows(framework::TMDIBaseQuery* w, const QStringList& columns)
    {
        QStringList out;
        db::DataSet& ds = w->ADOQueryBill;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (const QString& c : columns) cells << ds.fieldByName(c).asString();
            out << cells.join(u'|');
        }
        return out;
    }
    static QStringList keys(framework::TMDIBaseQuery* w) { return rows(w, {QStringLiteral("GoodsId"), QStringLiteral("StorageNo")}); }

    core::TFrmMain main;
    DialogScript script;
};

TEST_F(StockWindowsTest, TheConditionDialogsPiecesSelectTheirRows)
{
    // One condition set and the goods and storage pairs it must leave, in list order.
    struct Case {
        const char* name;
        std::function<void(ledgers::TFrmStockCond&)> fill;
        QStringList expected;
    };
    const QStringList all = {"A|S1", "A|S2", "B|S1", "XA|S2"};
    // The pieces match in different ways. Codes and names match on a contained part, a barcode
    // only as a whole, and model and standard by a part whatever the case, so m4 finds M4. A
    // supplier goes by the key in the tool tip, so typed text alone finds nothing.
    const std::vector<Case> cases = {
        {"nothing filled", {}, all},
        {"a contained code", [](auto& d) { d.EditGoods->setText("A"); }, {"A|S1", "A|S2", "XA|S2"}},
        {"an exact barcode", [](auto& d) { d.EditGoods->setText("6901"); }, {"XA|S2"}},
        {"a part of a barcode", [](auto& d) { d.EditGoods->setText("690"); }, {}},
        {"a category with its sub-categories",
         [](auto& d) {
             d.Radio2->click();
             d.EditGoods->setText("五金");
             // The tool tip holds the category key; 0001 takes in 000101, so B comes along with A.
             d.EditGoods->setToolTip("0001");
         },
         {"A|S1", "A|S2", "B|S1"}},
        {"by name", [](auto& d) { d.Radio3->click(); d.EditGoods->setText("螺"); }, {"A|S1", "A|S2", "B|S1"}},
        {"a storage by name", [](auto& d) { d.EditStorage->setText("二号仓"); }, {"A|S2", "XA|S2"}},
        {"two comparisons, each with its own sign and value",
         [](auto& d) {
             // Both comparisons must hold. The first asks for at least 0, which all rows meet; the
             // second drops just A in S2, whose quantity is 3, so its sign works as not equal.
             d.CmbSign->setCurrentIndex(0);
             d.EditQty->setText("0");
             d.CmbSign1->setCurrentIndex(2);
             d.EditQty1->setText("3");
         },
         {"A|S1", "B|S1", "XA|S2"}},
        {"a sign typed that is no entry adds nothing",
         [](auto& d) {
             // With a sign that is not in the list the whole comparison is left out, even though a
             // quantity of 3 is filled in.
             d.CmbSign->setEditText("约等于");
             d.EditQty->setText("3");
         },
         all},
        {"a supplier typed without a pick matches nothing", [](auto& d) { d.EditSupplier->setText("供应商甲"); }, {}},
        {"a picked supplier", [](auto& d) { d.EditSupplier->setText("供应商甲"); d.EditSupplier->setToolTip("K1"); }, {"XA|S2"}},
        {"model and standard", [](auto& d) { d.EditModel->setText("m4"); d.EditStd->setText("10"); }, {"A|S1", "A|S2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the last case's window first, so that the lookup in open cannot return it in
        // place of the new one.
        CloseMdiWindows(main);
        ledgers::TFrmStock* w = open<ledgers::TFrmStock>("NQryStockQuick", c.fill);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(keys(w), c.expected);
    }
}

TEST_F(StockWindowsTest, TheSummaryNamesTheFilledPiecesInOrder)
{
    ledgers::TFrmStock* w = open<ledgers::TFrmStock>("NQryStockQuick", [](ledgers::TFrmStockCond& d) {
        d.EditGoods->setText("A");
        d.EditStorage->setText("一号仓");
        d.CmbSign->setCurrentIndex(0);
        d.EditQty->setText("1");
        d.EditBrand->setText("牌");
    });
    // The text is compared exactly, spacing included: four spaces follow the goods and the
    // storage, but two follow the quantity. Entry 0 of the sign list reads as 大于等于.
    EXPECT_EQ(w->CaptionText, QStringLiteral("  商品:A    仓库:一号仓    库存数量:大于等于1  品牌:牌"));
}

TEST_F(StockWindowsTest, TheTreeFiltersByCategoryAndAllListsEverything)
{
    // Starts from a barcode that finds XA alone, so the rows after the tree clicks show that the
    // tree replaces the dialog's condition instead of narrowing it.
    ledgers::TFrmStock* w = open<ledgers::TFrmStock>("NQryStockQuick", [](auto& d) { d.EditGoods->setText("6901"); });
    QTreeWidgetItem* tools = framework::FindSortNode(*w->Tvtemp, QStringLiteral("000101"));
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->text(0), QStringLiteral("螺母类"));
    // The handler works on the current node, so the node has to be set before the click is run.
    w->Tvtemp->setCurrentItem(framework::FindSortNode(*w->Tvtemp, QStringLiteral("0001")));
    w->TvtempClick();
    EXPECT_EQ(keys(w), (QStringList{"A|S1", "A|S2", "B|S1"}));
    // The first top-level node stands for all goods and lifts the category filter, bringing back
    // all four stock rows.
    w->Tvtemp->setCurrentItem(w->Tvtemp->topLevelItem(0));
    w->TvtempClick();
    EXPECT_EQ(keys(w).size(), 4);
}

TEST_F(StockWindowsTest, PriceBasesRoundToTwoDecimalsWhateverTheAmountDecimals)
{
    // Three decimals for amounts would give 12.345 for A in S1; the two decimals expected below
    // show that the re-valuation does not follow this setting.
    core::Session().AcctSettings.SumDeci = 3;
    db().execute(QStringLiteral("UPDATE Goods SET BatchPrice = 1.2345 WHERE Id = 'A'"));
    ledgers::TFrmStock* w = open<ledgers::TFrmStock>("NQryStockQuick", [](auto& d) { d.EditGoods->setText("A"); });
    script.dialog<ledgers::TFrmPriceType>([](ledgers::TFrmPriceType& p) {
        EXPECT_TRUE(p.Radios[0]->isChecked());
        // The index of the chosen radio button becomes PriceBasis, and 3 values the stock at
        // BatchPrice.
        p.Radios[3]->setChecked(true);
        p.BtOk->click();
    });
    w->BtPrice->trigger();
    EXPECT_EQ(w->PriceBasis, 3);
    // The price stays unrounded and the amount is cut to two decimals: 3 times 1.2345 is 3.7035,
    // shown as 3.7. XA has no batch price and comes to 0.
    EXPECT_EQ(rows(w, {"GoodsId", "CostPrice", "CostSum"}), (QStringList{"A|1.2345|12.34", "A|1.2345|3.7", "XA|0|0"}));

    ledgers::TFrmStockZong* z = open<ledgers::TFrmStockZong>("NQryStockZong", [](auto& d) { d.EditGoods->setText("A"); });
    script.dialog<ledgers::TFrmPriceType>([](ledgers::TFrmPriceType& p) {
        p.Radios[3]->setChecked(true);
        p.BtOk->click();
    });
    z->BtPrice->trigger();
    // The summary multiplies the total quantity and rounds once: 13 times 1.2345 is 16.0485, so
    // 16.05. Adding the rounded storage rows, 12.34 and 3.7, would give 16.04.
    EXPECT_EQ(rows(z, {"GoodsId", "Quantity", "Sums"}), (QStringList{"A|13|16.05", "XA|0|0"}));
}

TEST_F(StockWindowsTest, OnlyAnEmptyStockRowIsDeleted)
{
    ledgers::TFrmStock* w = open<ledgers::TFrmStock>("NQryStockQuick");
    w->ADOQueryBill.locate(QStringLiteral("GoodsId"), QStringLiteral("B"));
    // Drops the texts recorded so far, so the list compared below holds just what this deletion
    // shows.
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtDelete->trigger();
    // An amount of 0.005 is enough to refuse. The refusal is the single message, so the user is
    // not asked to confirm first.
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("库存数量或金额不为零,不能删除!")});
    EXPECT_EQ(keys(w).size(), 4);

    w->ADOQueryBill.locate(QStringLiteral("GoodsId"), QStringLiteral("XA"));
    script.clear();
    script.answer(QMessageBox::Cancel);
    w->BtDelete->trigger();
    EXPECT_EQ(keys(w).size(), 4);
    // Counting the rows moved the cursor to the end, so XA has to be located again before the
    // second attempt.
    w->ADOQueryBill.locate(QStringLiteral("GoodsId"), QStringLiteral("XA"));
    script.answer(QMessageBox::Ok);
    w->BtDelete->trigger();
    // The texts were not cleared after the cancelled attempt, so the question is looked for as the
    // last one.
    EXPECT_EQ(script.texts().last(), QStringLiteral("是否删除此记录？"));
    EXPECT_EQ(keys(w), (QStringList{"A|S1", "A|S2", "B|S1"}));
}

TEST_F(StockWindowsTest, DrillsLeadIntoTheStorageRowsAndTheLedger)
{
    ledgers::TFrmStockZong* z = open<ledgers::TFrmStockZong>("NQryStockZong");
    // The summary adds up the storages: 10 and 3 make 13, and 50 and 15 make 65.
    EXPECT_EQ(rows(z, {"GoodsId", "Quantity", "Sums"}).first(), QStringLiteral("A|13|65"));
    z->ADOQueryBill.first();
    z->BtLookStock->trigger();
    ledgers::TFrmStock* w = FindMdiWindow<ledgers::TFrmStock>(main);
    ASSERT_NE(w, nullptr);
    // The drill takes the exact code: XA, which the dialog's contained match would find too, is
    // not listed.
    EXPECT_EQ(keys(w), (QStringList{"A|S1", "A|S2"}));
    // Moves to A in S2, so the ledger must take its storage from the current row and not from the
    // first.
    w->ADOQueryBill.last();
    w->BtLookLedger->trigger();
    ledgers::TFrmStockDlt* ledger = FindMdiWindow<ledgers::TFrmStockDlt>(main);
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->EditStorage->toolTip(), QStringLiteral("S2"));
    EXPECT_EQ(ledger->EditGoods->text(), QStringLiteral("螺丝"));
    ledger->ADOQueryBill.first();
    // The ledger's first row is a heading that carries name, code, model and standard in the
    // OpType column.
    EXPECT_EQ(ledger->ADOQueryBill.fieldByName(QStringLiteral("OpType")).asString(), QStringLiteral("螺丝 /A /M4 /10mm"));
    // Without movements the ledger is just the heading, the opening and the closing row.
    EXPECT_EQ(ledger->ADOQueryBill.recordCount(), 3);
}

TEST_F(StockWindowsTest, TheStockValuePerStorageIsModal)
{
    // The rows are checked inside the script because the dialog is open only while the trigger
    // runs. S1 adds 50 for A and 0.005 for B, so the sum is shown unrounded as 50.005.
    script.dialog<ledgers::TFrmStockCang>([this](ledgers::TFrmStockCang& c) {
        EXPECT_EQ(rows(&c, {"StorageNo", "Quantity", "Sums"}), (QStringList{"S1|10|50.005", "S2|3|15"}));
    });
    main.Item(QStringLiteral("N35"))->trigger();
    // The value window ran as a dialog and left no child window in the main window.
    EXPECT_EQ(main.MdiArea->subWindowList().size(), 0);
}

} // namespace
} // namespace test
