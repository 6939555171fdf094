// The goods price changes: the price list with its filter, "个别调整" and "批量调整" with their
// rounding and their refusals, opened from the main menu item "物价调整".

#include "core/uMain.h"
#include "framework/FrameworkMenu.h"
#include "framework/categories/CategoryTree.h"
#include "framework/categories/uGoodsSort.h"
#include "framework/pricechanges/GoodsPrices.h"
#include "framework/pricechanges/uChangeBatch.h"
#include "framework/pricechanges/uChangePrice.h"
#include "framework/pricechanges/uChangeSingle.h"
#include "tests/framework/pickers/PickerTesting.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace framework;
using test::listed;

namespace
{

// Fixture for the price list, the single and batch change dialogs and their menu item. SetUp
// creates two categories and four items and fixes the rounding at two decimals, on which the
// expected prices depend. Tests queue dialog handlers and message answers in script before the
// action that needs them, then compare an item's five prices as one text read from the database.
class GoodsPriceChangeTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void SetUp() override
    {
        CategoryTree tree(db(), CategoryKind::Goods);
        tree.add("00", QStringLiteral("饮料")); // 0001
        tree.add("00", QStringLiteral("文具")); // 0002
        // The purchase prices 2.125 and 2.375 are exact in binary and lie halfway between two
        // cents, so they show how halves are rounded. P01 has no purchase price and X01 no
        // category, for the cases where a null decides the result.
        db().execute(
            "INSERT INTO Goods (Id, Name, SortCode, InPrice, SinglePrice, BatchPrice, SalePrice1, SalePrice2) VALUES "
            "('G01', '红茶', '0001', 2.125, 10, 8, 9, 9.5),"
            "('G02', '绿茶', '0001', 2.375, 20, 16, 18, 19),"
            "('P01', '铅笔', '0002', NULL, 1, 0.8, 0.9, 0.95),"
            "('X01', '散货', NULL, 1, 2, 3, 4, 5)");
        // Must be set before a batch runs: with two decimals 3.1875 becomes 3.19.
        core::Session().AcctSettings.PriceDeci = 2;
    }
    // Returns the prices in the order of GoodsPriceColumn, joined by slashes, for example
    // "2.125/10/8/9/9.5" for G01.
    QString prices(const char* id)
    {
        QStringList out;
        for (int i = 0; i < GoodsPriceCount; ++i) {
            // The column name is joined into the statement because SQL parameters can stand only
            // for values; the item code is bound.
            const QVariant price = db().scalar("SELECT " + GoodsPriceColumn(i) + " FROM Goods WHERE Id=:id", {{":id", id}});
            // A null is written out as a word so that an empty price cannot pass for 0; the single
            // change writes 0 and the batch can leave null.
            out << (price.isNull() ? QStringLiteral("null") : test::shown(price));
        }
        return out.join('/');
    }
    test::DialogScript script;
};

// Fills one batch row: base item and factor text.
void setRow(TFrmChangeBatch& d, int row, int base, const char* factor)
{
    // The base counts the prices from 0 in the order that prices() lists them: 0 is InPrice, 1 is
    // SinglePrice, up to 4 for SalePrice2. The row counts the prices to be changed in the same
    // way.
    d.CbxBase[row]->setCurrentIndex(base);
    d.EditFactor[row]->setText(QString::fromLatin1(factor));
}

} // namespace

TEST_F(GoodsPriceChangeTest, TheMenuItemNeedsTheRunRightAndOpensThePriceList)
{
    core::TFrmMain main;
    WireMainWindow(main);
    db().execute("UPDATE UserModule SET RRun='ㄨ' WHERE UseCode='Admin' AND ModuleId='FrmChangePrice'");
    // The answer is queued before the trigger, since the refusal's message box waits for it.
    script.answer(QMessageBox::Ok);
    main.Item("NChangePrice")->trigger();
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有运行权限!"));

    // The window is not wired again after this update, so the second trigger passes only if the
    // right is read anew at each use.
    db().execute("UPDATE UserModule SET RRun='√' WHERE UseCode='Admin' AND ModuleId='FrmChangePrice'");
    script.dialog<TFrmChangePrice>([&](TFrmChangePrice& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("商品调价"));
        EXPECT_EQ(d.parentWidget(), &main);
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"G01", "G02", "P01", "X01"}));
        d.BitBtn3Click();
    });
    main.Item("NChangePrice")->trigger();
    EXPECT_EQ(db().scalar("SELECT ModuleName FROM SystemModule WHERE ModuleCode='FrmChangePrice'").toString(),
              QStringLiteral("商品调价"));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM UserModule WHERE ModuleId='FrmChangePrice' AND RRun='√' AND "
                          "RBrow='⊙' AND RAdd='⊙' AND RPrint='⊙'")
                  .toInt(),
              2);
}

TEST_F(GoodsPriceChangeTest, TheFilterBoxesExcludeEachOtherAndQueryKeepsTheFilter)
{
    TFrmChangePrice list;
    list.show();
    // Each case is run through the same window. "0" lists all four items although no code begins
    // with it, so the code is searched anywhere; the quote is taken literally and finds nothing.
    struct Case {
        const char* code;
        const char* name;
        bool pickCategory; // through the button: 饮料
        const char* typedCategory;
        QStringList ids;
    } cases[] = {
        {"0", "", false, "", {"G01", "G02", "P01", "X01"}},
        {"", "茶", false, "", {"G01", "G02"}},
        {"", "", true, "", {"G01", "G02"}},
        // A category typed by hand has no key: every item that has a category.
        {"", "", false, "饮", {"G01", "G02", "P01"}},
        {"", "", false, "", {"G01", "G02", "P01", "X01"}},
        {"'", "", false, "", {}},
    };
    for (const Case& c : cases) {
        // Empties what the previous case left. Clearing the category must also drop its key: the
        // case after the picked 饮料 lists P01, which that key would exclude.
        list.EditCode->clear();
        list.EditName->clear();
        list.EditSort->clear();
        if (c.pickCategory) {
            script.dialog<TFrmGoodsSort>([](TFrmGoodsSort& s) {
                test::selectNode(*s.Tvtemp, "0001");
                s.TbtOkClick();
            });
            list.SpeedButton1->click();
            EXPECT_EQ(list.EditSort->text(), QStringLiteral("饮料"));
            // The box shows the category's name and keeps its key in the tool tip.
            EXPECT_EQ(list.EditSort->toolTip(), "0001");
        }
        if (*c.typedCategory) list.EditSort->setText(QString::fromUtf8(c.typedCategory));
        // Set after the category. Setting an empty text must not clear the other boxes, or the two
        // category cases would lose their filter here and list X01 too.
        list.EditCode->setText(QString::fromUtf8(c.code));
        list.EditName->setText(QString::fromUtf8(c.name));
        // Typing alone does not query; the list follows the boxes when this button is pressed.
        list.BitBtn4->click();
        EXPECT_EQ(listed(list.ADOQuery1), c.ids) << c.code << "/" << c.name << "/" << c.typedCategory;
    }
    // A text in one box clears the others.
    list.EditSort->setText(QStringLiteral("饮料"));
    list.EditName->setText(QStringLiteral("茶"));
    EXPECT_TRUE(list.EditSort->text().isEmpty());
    list.EditCode->setText("G");
    EXPECT_TRUE(list.EditName->text().isEmpty());
    list.Close();
}

TEST_F(GoodsPriceChangeTest, TheSingleChangeWritesTheFivePrices)
{
    TFrmChangePrice list;
    list.show();
    // The single change works on the list's current row, so G02 is made current first.
    list.ADOQuery1.locate("Id", "G02");
    script.dialog<TFrmChangeSingle>([](TFrmChangeSingle& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("个别调价"));
        // The boxes show four decimals whatever PriceDeci says, so 2.375 is visible in full.
        EXPECT_EQ(d.EditPrice[0]->text(), "2.3750");
        EXPECT_EQ(d.EditPrice[1]->text(), "20.0000");
        d.EditPrice[0]->setText("3.5");
        d.EditPrice[4]->clear(); // an empty box writes 0
        d.BtOkClick();
    });
    list.BitBtn1->click();
    // The three untouched boxes write back the values they showed, so 20, 16 and 18 stay.
    EXPECT_EQ(prices("G02"), "3.5/20/16/18/0");
    // The list shows the new prices and stays on the item.
    EXPECT_EQ(list.ADOQuery1.fieldByName("Id").asString(), "G02");
    EXPECT_DOUBLE_EQ(list.ADOQuery1.fieldByName("InPrice").asFloat(), 3.5);

    // "取消" writes nothing; a box that holds no number is refused before anything is written.
    script.dialog<TFrmChangeSingle>([&](TFrmChangeSingle& d) {
        // A lone minus sign is text but no number. The dialog remains open after the message,
        // which is why it is cancelled separately.
        d.EditPrice[1]->setText("-");
        script.answer(QMessageBox::Ok);
        d.BtOkClick();
        EXPECT_EQ(script.texts().last(), QStringLiteral("请输入正确的数字!"));
        d.BtCancelClick();
    });
    list.BitBtn1->click();
    EXPECT_EQ(prices("G02"), "3.5/20/16/18/0");

    // On an empty list nothing opens, and the list is refreshed anyway.
    list.EditCode->setText("none");
    list.BitBtn4->click();
    // Changes the table behind the list's back: none1 matches the filter "none", so its appearance
    // proves that the list was queried again. No dialog handler is queued, as none should open.
    db().execute("UPDATE Goods SET Id='none1' WHERE Id='X01'");
    list.BitBtn1->click();
    EXPECT_EQ(listed(list.ADOQuery1), QStringList({"none1"}));
    list.Close();
}

TEST_F(GoodsPriceChangeTest, TheBatchChangeRoundsHalvesToEvenWithinTheFilter)
{
    TFrmChangePrice list;
    list.show();
    list.EditName->setText(QStringLiteral("茶"));
    list.BitBtn4->click();
    // A text typed after "查询" does not change the batch's filter.
    list.EditName->setText(QStringLiteral("铅笔"));
    script.dialog<TFrmChangeBatch>([](TFrmChangeBatch& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("批量调价"));
        EXPECT_EQ(d.CbxBase[0]->count(), 5);
        // No base is preselected, so the fifth row, which the handler leaves alone, has neither
        // base nor factor and SalePrice2 stays as it was.
        EXPECT_EQ(d.CbxBase[0]->currentIndex(), -1);
        setRow(d, 0, 0, "1");   // 进货价 = 进货价 * 1: 2.125 -> 2.12, 2.375 -> 2.38
        setRow(d, 1, 1, "1.1"); // 零售价 = 零售价 * 1.1
        setRow(d, 2, 0, "2");   // 批发价 = 进货价 * 2, from the price before this change
        setRow(d, 3, 2, "");    // no factor: not changed
        d.BtOkClick();
    });
    list.BitBtn2->click();
    // Halves go to the even digit: 2.125 gives 2.12, where rounding up would give 2.13. 4.25 is
    // twice the old 2.125; calculated from the new 2.12 it would be 4.24.
    EXPECT_EQ(prices("G01"), "2.12/11/4.25/9/9.5");
    EXPECT_EQ(prices("G02"), "2.38/22/4.75/18/19");
    // P01 is untouched, which shows that the batch used the filter 茶 from the last query and not
    // the 铅笔 typed afterwards; otherwise its second price would be 1.1.
    EXPECT_EQ(prices("P01"), "null/1/0.8/0.9/0.95");
    // The list has been queried again after the batch, so its current row G01 already carries the
    // new price.
    EXPECT_DOUBLE_EQ(list.ADOQuery1.fieldByName("InPrice").asFloat(), 2.12);
    list.Close();
}

TEST_F(GoodsPriceChangeTest, ABatchWithoutFilterChangesEveryItemAndWithoutCompleteRowsNothing)
{
    const QString before = test::joined(db(), "SELECT Id, InPrice, SalePrice2 FROM Goods ORDER BY Id");
    script.dialog<TFrmChangeBatch>([](TFrmChangeBatch& d) {
        d.EditFactor[0]->setText("2"); // factor without a base
        setRow(d, 1, 3, "");           // base without a factor
        d.BtOkClick();
    });
    // Called without the list window. A default filter restricts nothing, so the batch reaches X01
    // too, which has no category.
    RunBatchPriceDialog(PriceListFilter());
    EXPECT_EQ(test::joined(db(), "SELECT Id, InPrice, SalePrice2 FROM Goods ORDER BY Id"), before);

    // An empty base price stays empty.
    script.dialog<TFrmChangeBatch>([](TFrmChangeBatch& d) { setRow(d, 4, 0, "1.5"); d.BtOkClick(); });
    RunBatchPriceDialog(PriceListFilter());
    // 2.125 * 1.5 = 3.1875, rounded to 3.19.
    EXPECT_EQ(prices("G01"), "2.125/10/8/9/3.19");
    // The base InPrice is null, so the product is null and replaces the former 0.95 instead of
    // leaving it.
    EXPECT_EQ(prices("P01"), "null/1/0.8/0.9/null");
    EXPECT_EQ(prices("X01"), "1/2/3/4/1.5");
}

// Needs no session or database, because fromBoxes works on the four texts alone. The order is
// code, name, category: the first filled box decides and the later ones are ignored.
TEST(GoodsPrices, TheFilterFollowsTheFirstFilledBox)
{
    using Kind = PriceListFilter::Kind;
    // For a category the value is the key, not the typed text. A text without a key still gives
    // Kind::Category with an empty value, and a key without a text gives Kind::None.
    struct Case {
        const char *code, *name, *sort, *key;
        Kind kind;
        const char* value;
    } cases[] = {
        {"a", "b", "c", "00", Kind::Code, "a"},  {"", "b", "c", "00", Kind::Name, "b"},
        {"", "", "c", "0001", Kind::Category, "0001"}, {"", "", "c", "", Kind::Category, ""},
        {"", "", "", "0001", Kind::None, ""},
    };
    for (const Case& c : cases) {
        const PriceListFilter f = PriceListFilter::fromBoxes(c.code, c.name, c.sort, c.key);
        EXPECT_EQ(f.kind, c.kind) << c.code << c.name << c.sort;
        EXPECT_EQ(f.value, QString::fromLatin1(c.value));
    }
}
