/*
 * Runs the goods list, its edit dialog and the helpers they open against a seeded account set, and
 * checks both the screen state and the stored rows. Tests seed categories and goods, call open(),
 * then press a button of the list. The scripted lambda runs while that button's handler is waiting
 * for the modal dialog, so it has to be registered first. Database checks after the call see what
 * the dialog saved or left alone.
 */
#include "framework/categories/CategoryTree.h"
#include "framework/categories/CategoryTreeView.h"
#include "framework/basedata/CodeCascade.h"
#include "framework/basedata/uGoodsData.h"
#include "framework/basedata/uGoodsDataEdit.h"
#include "framework/basedata/uGoodsMemo.h"
#include "framework/categories/uGoodsSort.h"
#include "library/grids/QvBookmarkList.h"
#include "library/grids/QvDBGrid.h"
#include "platform/db/FaultInjection.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Handlers.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"
#include "tests/support/SessionFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace framework;

namespace
{

// Owns the list under test and the script that answers its dialogs. The helpers work on the
// current list, so open() must have been called before them.
class GoodsDataTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void TearDown() override
    {
        // Faults are cleared before the list closes, because closing writes to the database too.
        // The list is null in tests that never opened it or have already destroyed it.
        db::faults::reset();
        if (list) list->Close();
    }
    // The list as the menu opens it; categories and goods are seeded first.
    TFrmGoodsData& open()
    {
        // Seeding has to be finished by now, because the tests expect the freshly shown list to
        // hold the rows already.
        list = std::make_unique<TFrmGoodsData>();
        list->show();
        return *list;
    }
    void selectNode(const QString& key)
    {
        QTreeWidgetItem* node = FindCategoryNode(*list->Tvtemp, key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        // Only makes the node current. The rows are filtered later, by TvtempClick() or by the
        // search box. A missing node ends this helper but not the calling test.
        list->Tvtemp->setCurrentItem(node);
    }
    QString value(const QString& sql) { return db().scalar(sql).toString(); }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    // Works on the dialog's dataset rather than its widgets, so values can be set and read
    // whichever control shows them.
    static db::Field& field(TFrmGoodsDataEdit& d, const char* name)
    {
        return d.EditDataSet()->fieldByName(QString::fromLatin1(name));
    }
    QStringList listedCodes()
    {
        QStringList codes;
        // Reads by row number and leaves the current record where it is, so a check cannot disturb
        // the test that follows it.
        db::Query& q = list->ADOqData;
        for (int r = 0; r < q.rowCount(); ++r)
            codes << q.rowValue(r, q.fieldByName("Id").index()).toString();
        return codes;
    }

    test::DialogScript script;
    // Declared after script and therefore destroyed before it. Null until open() and again after a
    // test resets it.
    std::unique_ptr<TFrmGoodsData> list;
};

} // namespace

TEST_F(GoodsDataTest, TheListOpensOnTheFirstGoodsWithItsTreeAndCountsRows)
{
    db().execute("update AcctInfo set GoodsQty=2");
    // The row limit was changed directly in the table, so the session's settings have to be loaded
    // again before the list opens.
    core::LoadAcctSettings();
    CategoryTree tree(db(), CategoryKind::Goods);
    tree.add("00", QStringLiteral("饮料"));
    tree.add("0001", QStringLiteral("碳酸"));
    db().execute("insert into Goods (Id, Name) values ('C', 'c'), ('A', 'a'), ('B', 'b')");
    open();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("商品资料"));
    // The limit of 2 applies after sorting by code: C was inserted first and is the one left out.
    // The label counts the rows listed, not those in the table.
    EXPECT_EQ(listedCodes(), QStringList({"A", "B"}));
    EXPECT_EQ(list->Lbreco->text(), QStringLiteral("记录数:2"));
    EXPECT_TRUE(list->ChkAdd->isChecked());
    ASSERT_EQ(list->Tvtemp->topLevelItemCount(), 1);
    QTreeWidgetItem* root = list->Tvtemp->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("全部"));
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->child(0)->text(0), QStringLiteral("碳酸"));
    EXPECT_EQ(count("select count(*) from SystemLog where ModuleCode='商品资料' and Type='进入'"),
              1);
    list->Close();
    // With the pointer empty, TearDown does not close the list a second time.
    list.reset();
    EXPECT_EQ(count("select count(*) from SystemLog where ModuleCode='商品资料' and Type='退出'"),
              1);
}

// Checks that the scroll bar and the current record stay in step in both directions: keys move the
// record and the bar follows, then the thumb is dragged and the record follows.
TEST_F(GoodsDataTest, AllGoodsShowAVerticalBarThatFollowsAndMovesTheCurrentRecord)
{
    // Adding 100000 and dropping the first digit pads the number: 1 becomes G00001 and 3000
    // becomes G03000. With equal lengths, order by text is also order by number.
    db().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                 "INSERT INTO Goods (Id, Name) SELECT 'G' || substr(CAST(100000 + i AS TEXT), 2), 'g' || i FROM n");
    open();
    list->resize(900, 560);
    // Key presses and focus need an active window, and the fixed size above gives the grid and its
    // bar a definite geometry.
    QApplication::setActiveWindow(list.get());
    // "全部" in the category tree
    QTreeWidgetItem* root = list->Tvtemp->topLevelItem(0);
    QTest::mouseClick(list->Tvtemp->viewport(), Qt::LeftButton, {},
                      list->Tvtemp->visualItemRect(root).center());
    ASSERT_EQ(list->ADOqData.recordCount(), 3000);
    // Lets pending layout and paint events run before the bar is examined.
    QApplication::processEvents();
    qv::TQvDBGrid* grid = list->DBGrid1;
    QScrollBar* bar = grid->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    // The bar counts records from 1, while currentRow() counts from 0; hence the + 1 in the
    // comparisons below.
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 3000);
    EXPECT_EQ(bar->value(), 1);

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_PageDown);
    // The rows on a page depend on font and style, so only a lower bound is checked.
    EXPECT_GT(list->ADOqData.currentRow(), 5);
    EXPECT_EQ(bar->value(), list->ADOqData.currentRow() + 1);
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(list->ADOqData.currentRow(), 2999);
    EXPECT_EQ(bar->value(), 3000);
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 1);

    // Dragging the thumb half way down moves the current record half way through the goods.
    struct Bar : QScrollBar {
        using QScrollBar::initStyleOption;
    };
    QStyleOptionSlider option;
    static_cast<Bar*>(bar)->initStyleOption(&option);
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                     QStyle::SC_ScrollBarSlider, bar);
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarGroove, bar);
    // The target is the middle of the groove, at the thumb's own horizontal position, so the drag
    // is purely vertical.
    const QPoint to(thumb.center().x(), groove.center().y());
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
    QTest::mouseMove(bar, to);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
    // The groove has far fewer pixels than there are records, so the drag cannot hit one exact
    // row. The tolerance of 150 is five percent of 3000.
    EXPECT_NEAR(list->ADOqData.currentRow(), 1500, 150);
    EXPECT_EQ(bar->value(), list->ADOqData.currentRow() + 1);
}

// Saves two new items from one opening of the dialog. The proposed code counts up from the
// greatest one and keeps its width, so SP0099 leads to SP0100 and then SP0101.
TEST_F(GoodsDataTest, AddingProposesCodesAndFillsCategoryAndSearchCodes)
{
    CategoryTree(db(), CategoryKind::Goods).add("00", QStringLiteral("办公"));
    db().execute("insert into Goods (Id, Name) values ('SP0099', '旧品')");
    open();
    // The category selected in the tree becomes the preset of each new item.
    selectNode("0001");
    script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("商品信息"));
        EXPECT_EQ(field(d, "Id").asString(), "SP0100");
        EXPECT_EQ(d.EditSort->text(), QStringLiteral("办公"));
        EXPECT_EQ(field(d, "GsProp").asString(), QStringLiteral("库存商品"));
        EXPECT_TRUE(d.CbxGsProp->isEnabled());
        field(d, "Name").setAsString(QStringLiteral("采购入库"));
        field(d, "InPrice").setAsFloat(2.5);
        d.BtSaveAdd->click(); // the button, as the user presses it
        EXPECT_EQ(field(d, "Id").asString(), "SP0101");
        EXPECT_EQ(d.EditSort->text(), QStringLiteral("办公")); // the preset again, not copied
        // Copying is off, so the price of the item just saved does not carry over.
        EXPECT_DOUBLE_EQ(field(d, "InPrice").asFloat(), 0);
        field(d, "Name").setAsString(QStringLiteral("服务费"));
        field(d, "GsProp").setAsString(QStringLiteral("服务/劳务"));
        d.BtSaveExit->click();
    });
    list->BtAddClick();
    // PY is filled at the save with the initials of the pinyin: 采购入库, cai gou ru ku, gives CGRK.
    EXPECT_EQ(value("select PY from Goods where Id='SP0100'"), "CGRK");
    EXPECT_EQ(value("select SortCode || '/' || SortName from Goods where Id='SP0100'"),
              QStringLiteral("0001/办公"));
    // Nobody entered a last purchase price; a new item takes it from InPrice.
    EXPECT_EQ(value("select LastInPrice from Goods where Id='SP0100'").toDouble(), 2.5);
    EXPECT_EQ(value("select GsProp from Goods where Id='SP0101'"), QStringLiteral("服务/劳务"));
    EXPECT_EQ(listedCodes(), QStringList({"SP0099", "SP0100", "SP0101"}));
}

TEST_F(GoodsDataTest, WithoutTheSwitchOrOnTheRootNewItemsStartWithoutCodeAndCategory)
{
    CategoryTree(db(), CategoryKind::Goods).add("00", QStringLiteral("办公"));
    db().execute("insert into Goods (Id, Name) values ('9', 'x'), ('10', 'y')");
    open();
    // The root stands for all goods and is no category of its own, so the new item starts without
    // one.
    selectNode("00");
    script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& d) {
        // the greatest code by text is 9: 10 is offered, and refused by the check
        EXPECT_EQ(field(d, "Id").asString(), "10");
        EXPECT_TRUE(d.EditSort->text().isEmpty());
        d.BtCancelExitClick();
    });
    list->BtAddClick();
    list->ChkAdd->setChecked(false);
    script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& d) {
        EXPECT_TRUE(field(d, "Id").asString().isEmpty());
        d.BtCancelExitClick();
    });
    list->BtAddClick();
    EXPECT_EQ(count("select count(*) from Goods"), 2);
    // Both inserts were cancelled, and the list's dataset must not be left in insert state.
    EXPECT_EQ(list->ADOqData.state(), db::DataSetState::Browse);
}

// With copying on, the next item starts from the values just saved, except for the fields that
// belong to the one item: the code moves on from G1 to G2, the second unit and its rate start
// empty, and the stop mark is off.
TEST_F(GoodsDataTest, SaveAddWithCopyingTakesTheLastRowButNotItsCodeSecondUnitOrLastPrice)
{
    open();
    script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& d) {
        d.ChkCopy->setChecked(true);
        field(d, "Id").setAsString("G1");
        field(d, "Name").setAsString(QStringLiteral("打印纸"));
        field(d, "Barcode").setAsString("6901");
        field(d, "Unit").setAsString(QStringLiteral("包"));
        field(d, "Unit1").setAsString(QStringLiteral("箱"));
        field(d, "QtyRate").setAsFloat(10);
        field(d, "InPrice").setAsFloat(20);
        field(d, "IsStop").setAsBoolean(true);
        d.BtSaveAddClick();
        EXPECT_EQ(field(d, "Id").asString(), "G2");
        EXPECT_EQ(field(d, "Name").asString(), QStringLiteral("打印纸"));
        EXPECT_EQ(field(d, "Barcode").asString(), "6901");
        EXPECT_EQ(field(d, "Unit").asString(), QStringLiteral("包"));
        EXPECT_TRUE(field(d, "Unit1").isNull());
        EXPECT_FALSE(field(d, "IsStop").asBoolean());
        EXPECT_DOUBLE_EQ(field(d, "InPrice").asFloat(), 20);
        d.BtSaveExitClick();
    });
    list->BtAddClick();
    // The last price of G2 comes from its own InPrice, which was copied as 20.
    EXPECT_EQ(value("select LastInPrice from Goods where Id='G2'").toDouble(), 20);
    EXPECT_EQ(value("select ifnull(QtyRate, 0) from Goods where Id='G2'").toDouble(), 0);
}

// Covers the checks at save first, one case at a time, and then what leaving the code box does for
// a new and for an edited item.
TEST_F(GoodsDataTest, TheCodeIsCheckedWhenTheBoxIsLeftAndAtSave)
{
    db().execute("insert into Goods (Id, Name) values ('A01', 'a'), ('B01', 'b')");
    open();
    // The limit of 30 counts two for a Chinese character. Fifteen of them make exactly 30 and are
    // saved; one more makes 32 and is refused, as are 31 digits.
    const QString fifteen = QString(15, QChar(0x5546)); // 商 x 15: 30 bytes
    struct Case {
        QString code;
        QString name;
        QString message; // empty: saved
    } cases[] = {
        {"", QStringLiteral("无编码"), QStringLiteral("商品编码和名称必须填写！")},
        {"X1", "", QStringLiteral("商品编码和名称必须填写！")},
        {QString(31, u'9'), "n", QStringLiteral("商品编码不能超过30位！")},
        {fifteen + u'品', "n", QStringLiteral("商品编码不能超过30位！")},
        {"a01", "n", QStringLiteral("该商品已有重码！请重新录入")},
        {fifteen, QStringLiteral("三十字节"), QString()},
    };
    for (const Case& c : cases) {
        script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& d) {
            field(d, "Id").setAsString(c.code);
            field(d, "Name").setAsString(c.name);
            // The answer is queued before the save, since the message box would otherwise have
            // nobody to close it. The case that saves queues none.
            if (!c.message.isEmpty()) script.answer(QMessageBox::Ok);
            ui::runHandler([&] { d.BtSaveExitClick(); });
            if (!c.message.isEmpty()) {
                // A refused save leaves the dialog open with the insert still pending, so it has
                // to be cancelled for BtAddClick() to return.
                EXPECT_EQ(d.EditDataSet()->state(), db::DataSetState::Insert)
                    << c.code.toStdString();
                EXPECT_EQ(field(d, "Name").asString(), c.name); // the entries stay
                d.BtCancelExitClick();
            }
        });
        // Forgets the texts of the previous case, so that position 1 below refers to this one.
        script.clear();
        list->BtAddClick();
        // value(1) gives an empty string if there is no second text, which is what the saved case
        // expects.
        EXPECT_EQ(script.texts().value(1), c.message) << c.code.toStdString();
    }
    // The two seeded goods and the one case without a message.
    EXPECT_EQ(count("select count(*) from Goods"), 3);

    // Leaving the code box: a new item's duplicate is cleared; an edited item gets its own back.
    script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& d) {
        field(d, "Id").setAsString("B01");
        script.answer(QMessageBox::Ok);
        d.EditCodeExit();
        EXPECT_TRUE(field(d, "Id").asString().isEmpty());
        d.BtCancelExitClick();
    });
    list->BtAddClick();
    list->ADOqData.locate("Id", "A01");
    script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& d) {
        EXPECT_EQ(d.OldCode, "A01");
        EXPECT_FALSE(d.CbxGsProp->isEnabled());
        // The check compares with other items only, so an unchanged code passes and no answer is
        // queued for it.
        field(d, "Id").setAsString("A01"); // its own code is no duplicate
        d.EditCodeExit();
        field(d, "Id").setAsString("b01");
        script.answer(QMessageBox::Ok);
        d.EditCodeExit();
        // On leaving the box an edited item falls back to OldCode. The same duplicate found at
        // save clears the box instead, as the next steps show.
        EXPECT_EQ(field(d, "Id").asString(), "A01");
        field(d, "Id").setAsString("B01");
        script.answer(QMessageBox::Ok);
        ui::runHandler([&] { d.BtSaveExitClick(); });
        EXPECT_TRUE(field(d, "Id").asString().isEmpty()); // cleared at save
        d.BtCancelExitClick();
    });
    list->BtEditClick();
    // The last clear() ran before the final case of the loop, so only the three duplicates since
    // then are counted: one for the new item and two for the edited one.
    EXPECT_EQ(script.texts().filter(QStringLiteral("该商品已有重码！请重新录入")).size(), 3);
    EXPECT_EQ(count("select count(*) from Goods where Id='A01'"), 1);
}

// The edit dialog saves the goods row and runs the cascade in one transaction. The test lets the
// commit fail, then each write statement in turn, and finally saves undisturbed.
TEST_F(GoodsDataTest, AChangedCodeIsRewrittenInTheSaveAndAFailureAnywhereLeavesEverything)
{
    db().execute("insert into Goods (Id, Name) values ('A01', 'a')");
    db().execute("insert into DetailGsIn (BillNo, GoodsId) values ('J1', 'A01')");
    db().execute("insert into DetailProdIn (BillNo, GoodsId) values ('P1', 'A01')");
    db().execute("insert into GoodsStock (GoodsId, StorageNo, Quantity) values ('A01', '01', 5)");
    open();
    // The codes in the three referring tables, a bar, then the codes in Goods. A half-finished
    // rename would show A01 and A02 mixed.
    auto snapshot = [&] {
        return test::listed(db(), "select GoodsId from DetailGsIn union all select GoodsId from DetailProdIn union all "
                                  "select GoodsId from GoodsStock order by GoodsId") +
               u'|' + test::listed(db(), "select Id from Goods order by Id");
    };
    const QString before = snapshot();
    // A failed commit first, which also counts the save's write statements (the cascade's, one
    // per column, and the row's); then a failure at each of them.
    int steps = 0;
    script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& d) {
        field(d, "Id").setAsString("A02");
        db::faults::reset();
        db::faults::failCommit();
        script.answer(QMessageBox::Ok);
        ui::runHandler([&] { d.BtSaveExitClick(); });
        // Read before the reset, which clears the count. Since only the commit failed, the save
        // got through its write statements and the number is complete.
        steps = db::faults::writeStatementsSeen();
        db::faults::reset();
        d.BtCancelExitClick();
    });
    list->BtEditClick();
    EXPECT_EQ(snapshot(), before);
    // Strictly more than the cascade's columns, because the goods row itself is written as well.
    EXPECT_GT(steps, int(codeCascadeColumns(BaseDataKind::Goods).size()));
    for (int step = 1; step <= steps; ++step) {
        script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& d) {
            field(d, "Id").setAsString("A02");
            db::faults::reset();
            db::faults::failWriteStatement(step);
            script.answer(QMessageBox::Ok);
            ui::runHandler([&] { d.BtSaveExitClick(); });
            // The fault is cleared before the dialog is cancelled, so it can strike only within
            // the save.
            db::faults::reset();
            // After a failure the dialog is still editing and keeps the new code, so the user can
            // simply save again.
            EXPECT_EQ(d.EditDataSet()->state(), db::DataSetState::Edit) << step;
            EXPECT_EQ(field(d, "Id").asString(), "A02") << step;
            d.BtCancelExitClick();
        });
        list->BtEditClick();
        EXPECT_EQ(script.texts().last(), QStringLiteral("存盘失败！")) << step;
        EXPECT_EQ(snapshot(), before) << step;
    }
    script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& d) {
        field(d, "Id").setAsString("A02");
        d.BtSaveExitClick();
    });
    list->BtEditClick();
    EXPECT_EQ(snapshot(), "A02,A02,A02|A02");
    // The list stays on the renamed item instead of looking for the old code.
    EXPECT_EQ(list->CurrentCode(), "A02");
}

// Moving with the navigator is also a save. The dialog then has to take over the reached row
// completely, including OldCode, which later decides whether a code was changed.
TEST_F(GoodsDataTest, TheNavigatorSavesBeforeMovingAndShowsTheReachedRowsCategory)
{
    CategoryTree(db(), CategoryKind::Goods).add("00", QStringLiteral("办公"));
    db().execute(
        "insert into Goods (Id, Name, SortCode, SortName) values ('A', 'a', '0001', '办公'), "
        "('B', 'b', NULL, NULL)");
    open();
    script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& d) {
        EXPECT_EQ(d.EditSort->text(), QStringLiteral("办公"));
        field(d, "Name").setAsString(QStringLiteral("改名"));
        d.DBNavigator1->click(ui::DBNavigator::Next);
        EXPECT_EQ(d.OldCode, "B");
        // B has no category. If the text of A stayed in the box, the next save could store it with
        // B.
        EXPECT_TRUE(d.EditSort->text().isEmpty());
        // The mode is still that of editing after the move.
        EXPECT_EQ(d.EditMode, 2);
        d.BtSaveExitClick();
    });
    list->BtEditClick();
    EXPECT_EQ(value("select Name from Goods where Id='A'"), QStringLiteral("改名"));
    EXPECT_EQ(value("select ifnull(SortCode, '') from Goods where Id='B'"), "");
    EXPECT_EQ(value("select SortCode from Goods where Id='A'"), "0001");
}

TEST_F(GoodsDataTest, TheCategoryButtonAndTheRemarksEditor)
{
    CategoryTree(db(), CategoryKind::Goods).add("00", QStringLiteral("办公"));
    open();
    script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& d) {
        EXPECT_TRUE(d.SpeedButton2->isEnabled()); // the supplier picker
        // Registered from inside the outer dialog's script, because the picker opens on top of the
        // edit dialog while that one is still running.
        script.dialog<TFrmGoodsSort>([](TFrmGoodsSort& s) {
            EXPECT_EQ(s.PickOnly, 1);
            // In pick-only mode the tree cannot be changed.
            EXPECT_FALSE(s.TbtAdd->isEnabled());
            s.Tvtemp->setCurrentItem(FindCategoryNode(*s.Tvtemp, "0001"));
            s.TbtOkClick();
        });
        d.SpeedButton1Click();
        EXPECT_EQ(d.EditSort->text(), QStringLiteral("办公"));
        script.dialog<TFrmGoodsMemo>([](TFrmGoodsMemo& m) {
            EXPECT_EQ(m.windowTitle(), QStringLiteral("商品备注"));
            m.Memo1->setPlainText(QStringLiteral("第一行\n第二行"));
            m.BtOkClick();
        });
        d.EditRemarksDblClick();
        // The second visit to the editor is cancelled, so the text of the first must survive into
        // the saved row.
        script.dialog<TFrmGoodsMemo>([](TFrmGoodsMemo& m) {
            m.Memo1->setPlainText(QStringLiteral("不要"));
            m.BtCancelClick();
        });
        d.EditRemarksDblClick();
        field(d, "Id").setAsString("R1");
        field(d, "Name").setAsString("r");
        field(d, "MaxQuantity").clear();
        // Leaving an emptied quantity box stores 0 instead of NULL.
        d.EditMaxQuantity->setText(QString());
        d.EditMaxQuantityExit();
        d.BtSaveExitClick();
    });
    list->BtAddClick();
    EXPECT_EQ(value("select SortCode || Remarks from Goods"), QStringLiteral("0001第一行\n第二行"));
    EXPECT_EQ(value("select MaxQuantity from Goods").toDouble(), 0);
    EXPECT_FALSE(db().scalar("select MaxQuantity from Goods").isNull());
}

TEST_F(GoodsDataTest, ClicksInTheRemarksLeaveTheDialogTakingInput)
{
    // Clicks, a double click that opens the remarks editor and clicks again, all with the mouse
    // on the remarks box: no text drag may start (it would hold the keyboard and the mouse), and
    // the box and the dialog still take typing.
    open();
    bool dragged = false;
    QTimer watch;
    // The timer keeps firing inside the drag's own event loop, the only place from which a running
    // drag can be noticed and ended. Without it the test would hang instead of failing.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // A drag runs a loop of its own until the button is released; the watch ends it.
        for (QWidget* w : QApplication::allWidgets())
            if (w->findChild<QDrag*>(QString(), Qt::FindDirectChildrenOnly)) {
                dragged = true;
                QDrag::cancel();
            }
    });
    watch.start(50);
    script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        QWidget* box = d.EditRemarks->viewport();
        const QPoint at = box->rect().center();
        QTest::mouseClick(box, Qt::LeftButton, {}, at);
        QTest::mouseClick(box, Qt::LeftButton, {}, at + QPoint(12, 0));
        // Registered before the double click, which opens the editor and returns only after it is
        // closed.
        script.dialog<TFrmGoodsMemo>([](TFrmGoodsMemo& m) {
            m.Memo1->setPlainText(QStringLiteral("易碎 轻放"));
            m.BtOkClick();
        });
        QTest::mouseDClick(box, Qt::LeftButton, {}, at);
        EXPECT_EQ(d.EditRemarks->toPlainText(), QStringLiteral("易碎 轻放"));
        for (const QPoint& p : {at, at + QPoint(-20, 0), at + QPoint(5, 0)}) {
            QTest::mouseClick(box, Qt::LeftButton, {}, p);
            // The button is already up. The long move would begin a drag only if the box still
            // believed it was pressed, for instance because the editor had swallowed the release.
            QTest::mouseMove(box, p + QPoint(30, 2));
        }
        // The clicks have placed the cursor somewhere in the text; at the end, the typed mark has
        // a definite position.
        d.EditRemarks->moveCursor(QTextCursor::End);
        QTest::keyClicks(d.EditRemarks, "!");
        EXPECT_FALSE(dragged);
        field(d, "Id").setAsString("M1");
        field(d, "Name").setAsString("m");
        // Saving with a real click shows that the dialog still receives the mouse.
        QTest::mouseClick(d.BtSaveExit, Qt::LeftButton);
    });
    QTest::mouseClick(list->BtAdd, Qt::LeftButton);
    EXPECT_FALSE(dragged);
    EXPECT_EQ(value("select Remarks from Goods where Id='M1'"), QStringLiteral("易碎 轻放!"));
}

// The search box and the tree node are combined by AND. Name and model are searched for the text
// anywhere, so 50 finds both 50% and 500, while a barcode must match whole: 222 finds G2 and 22
// finds nothing.
TEST_F(GoodsDataTest, TheSearchBoxAndTheTreeSelectExactlyTheExpectedRows)
{
    CategoryTree tree(db(), CategoryKind::Goods);
    tree.add("00", QStringLiteral("饮料"));
    tree.add("0001", QStringLiteral("碳酸"));
    db().execute(
        "insert into Goods (Id, Name, Model, Barcode, SortCode) values "
        "('G1', 'O''Brien', '50%', '111', '0001'), ('G2', '雪碧', 'A_1', '222', '000101'), "
        "('G3', '其他', '500', '333', NULL)");
    open();
    struct Case {
        const char* text;
        const char* node; // "" none
        QStringList codes;
    } cases[] = {
        {"", "", {"G1", "G2", "G3"}},
        {"'", "", {"G1"}},
        {"50%", "", {"G1"}},
        {"%", "", {"G1"}},
        {"_", "", {"G2"}},
        {"50", "", {"G1", "G3"}},
        {"", "0001", {"G1", "G2"}},
        {"222", "0001", {"G2"}},
        {"22", "0001", {}},
        {"", "000101", {"G2"}},
        {"", "00", {"G1", "G2", "G3"}},
    };
    for (const Case& c : cases) {
        list->Tvtemp->clearSelection();
        // The root is treated as no restriction, so G3 appears under 00 although it has no
        // category.
        if (*c.node) selectNode(c.node);
        list->EditFind->setText(QString::fromUtf8(c.text));
        // Calls the search handler directly; setting the text alone does not refresh the list.
        list->EditFindKeyPress();
        EXPECT_EQ(listedCodes(), c.codes) << c.text << " / " << c.node;
        EXPECT_EQ(list->Lbreco->text(), QStringLiteral("记录数:%1").arg(c.codes.size()));
    }
    selectNode("0001");
    list->TvtempClick();
    EXPECT_EQ(listedCodes(), QStringList({"G1", "G2"}));
    // A click on a category leaves its condition in WhereText; a click on the root empties it
    // again.
    EXPECT_FALSE(list->WhereText.isEmpty());
    selectNode("00");
    list->TvtempClick();
    EXPECT_EQ(listedCodes().size(), 3);
    EXPECT_TRUE(list->WhereText.isEmpty());
}

// The order of the steps matters: two refusals, then a question answered with cancel, then one
// answered with OK. Only the last may change anything.
TEST_F(GoodsDataTest, DeleteRefusesWhileStockOrBillsNameTheItemAndTakesEmptyStockRowsAlong)
{
    // S1 has stock in one of its two stores, B1 has no stock rows but a bill line, and Z1 has
    // stock rows that are all zero.
    db().execute("insert into Goods (Id, Name) values ('S1', 'a'), ('B1', 'b'), ('Z1', 'c')");
    db().execute("insert into GoodsStock (GoodsId, StorageNo, Quantity) values ('S1', '01', 0), "
                 "('S1', '02', 5), ('Z1', '01', 0), ('Z1', '02', 0)");
    db().execute("insert into DetailGsO (BillNo, GoodsId) values ('L1', 'B1')");
    open();
    struct Case {
        const char* code;
        const char* refusal;
    } cases[] = {{"S1", "该商品还有库存数量,不能删除!"}, {"B1", "该商品还有业务数据,不能删除!"}};
    for (const Case& c : cases) {
        list->ADOqData.locate("Id", c.code);
        // A refusal is a single message, so one answer is enough.
        script.answer(QMessageBox::Ok);
        ui::runHandler([&] { list->BtDeleteClick(); });
        EXPECT_EQ(script.texts().last(), QString::fromUtf8(c.refusal));
    }
    list->ADOqData.locate("Id", "Z1");
    script.answer(QMessageBox::Cancel);
    list->BtDeleteClick();
    EXPECT_EQ(count("select count(*) from Goods"), 3);
    script.answer(QMessageBox::Ok);
    list->BtDeleteClick();
    EXPECT_EQ(count("select count(*) from Goods where Id='Z1'"), 0);
    // The zero rows of Z1 go with the item, as they would otherwise name goods that no longer
    // exist.
    EXPECT_EQ(count("select count(*) from GoodsStock where GoodsId='Z1'"), 0);
    EXPECT_EQ(count("select count(*) from GoodsStock where GoodsId='S1'"), 2);
    EXPECT_EQ(list->Lbreco->text(), QStringLiteral("记录数:2"));
    EXPECT_EQ(script.shown().last().caption, QStringLiteral("询问"));
}

TEST_F(GoodsDataTest, ACategoryIsGivenToEverySelectedRowAndNothingHappensWithoutSelection)
{
    CategoryTree(db(), CategoryKind::Goods).add("00", QStringLiteral("办公"));
    db().execute("insert into Goods (Id, Name) values ('A', 'a'), ('B', 'b'), ('C', 'c')");
    open();
    list->SbtMutiSortSetClick(); // no row selected: no picker either
    qv::TBookmarkList* rows = list->DBGrid1->SelectedRows();
    list->ADOqData.locate("Id", "A");
    // Marks whichever record is current, so each row has to be located first. B is left out to
    // show that a row between two selected ones is not touched.
    rows->SetCurrentRowSelected(true);
    list->ADOqData.locate("Id", "C");
    rows->SetCurrentRowSelected(true);
    script.dialog<TFrmGoodsSort>([](TFrmGoodsSort& s) { s.TbtExitClick(); });
    // A cancelled picker writes nothing and keeps the selection, which the second attempt relies
    // on.
    list->SbtMutiSortSetClick(); // the picker cancelled
    EXPECT_EQ(count("select count(*) from Goods where SortCode is not null"), 0);
    script.dialog<TFrmGoodsSort>([](TFrmGoodsSort& s) {
        s.Tvtemp->setCurrentItem(FindCategoryNode(*s.Tvtemp, "0001"));
        s.TbtOkClick();
    });
    list->SbtMutiSortSetClick();
    EXPECT_EQ(test::listed(db(), "select Id from Goods where SortCode='0001' and SortName='办公' order by Id"),
              "A,C");
}

// The switch is written when the list closes, both to the table and to the running session, so the
// next list opens with it off without reloading the settings.
TEST_F(GoodsDataTest, ClosingTheListStoresTheAutoCodeSwitch)
{
    open();
    list->ChkAdd->setChecked(false);
    list->Close();
    list.reset();
    EXPECT_EQ(count("select isspadd from AcctInfo"), 0);
    EXPECT_FALSE(core::Session().AcctSettings.isspadd);
}
