/*
 * Works the category dialogs through their own click handlers and compares the tree widget, the
 * message boxes and the tables afterwards. Answers are queued in `script` before the click that
 * needs them, because the handler opens its name dialog or message box and waits inside the same
 * call. Rows are prepared and checked through CategoryTree or SQL, so the dialog is judged against
 * the database and not against its own display.
 */
#include "framework/categories/CategoryTree.h"
#include "framework/categories/CategoryTreeView.h"
#include "framework/categories/uClientSort.h"
#include "framework/categories/uGoodsSort.h"
#include "framework/categories/uSortSetEdit.h"
#include "library/grids/QvDBGrid.h"
#include "platform/db/FaultInjection.h"
#include "platform/ui/Handlers.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"
#include "tests/support/SessionFixture.h"

#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace framework;

namespace
{

class SortDataDialogTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void TearDown() override { db::faults::reset(); }
    // Makes a node current by its key. An ASSERT leaves just this helper, so after a missing node
    // the test goes on and its later checks fail as well.
    void select(TFrmSortData& d, const QString& key)
    {
        QTreeWidgetItem* node = FindCategoryNode(*d.Tvtemp, key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        d.Tvtemp->setCurrentItem(node);
    }
    // "新增(&A)" under the selected node with the name typed into the name dialog.
    void add(TFrmSortData& d, const QString& name, bool refused = false)
    {
        // Queued first and run when TbtAddClick opens the name dialog, which must start with an
        // empty name.
        script.dialog<TFrmSortSetEdit>([name](TFrmSortSetEdit& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("分类名称"));
            EXPECT_TRUE(e.EditName->text().isEmpty());
            e.EditName->setText(name);
            e.BtOkClick();
        });
        // A refused add shows its reason in a box after the name is confirmed, so a second answer
        // has to be waiting. runHandler keeps the handler's error from reaching the test.
        if (refused) script.answer(QMessageBox::Ok);
        ui::runHandler([&] { d.TbtAddClick(); });
    }
    QStringList keys(const QString& parent)
    {
        // Read from the table through a fresh CategoryTree, so a node that exists only in the
        // widget would not count.
        QStringList out;
        for (const Category& c : CategoryTree(db(), CategoryKind::Goods).children(parent))
            out << c.key;
        return out;
    }
    test::DialogScript script;
};

} // namespace

TEST_F(SortDataDialogTest, AddingNumbersChildrenUpTo99AndSixLevels)
{
    TFrmGoodsSort d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("商品分类"));
    EXPECT_EQ(d.TableCode, "GoodsSort");
    EXPECT_EQ(d.KeyColumn, "sKey");
    EXPECT_EQ(d.NameColumn, "SortName");
    script.answer(QMessageBox::Ok);
    // Called without runHandler: with nothing selected the handler shows the message itself and
    // throws nothing.
    d.TbtAddClick(); // no node selected
    EXPECT_EQ(script.texts().last(), QStringLiteral("请选择左边父类别名称!"));

    select(d, "00");
    add(d, QStringLiteral("饮料"));
    EXPECT_EQ(keys("00"), QStringList({"0001"}));
    EXPECT_EQ(d.Tvtemp->topLevelItem(0)->child(0)->text(0), QStringLiteral("饮料"));
    EXPECT_EQ(d.AdoqSortList.recordCount(), 1); // the lower grid lists the node's children
    // Fills suffixes 02 to 99 behind the dialog's back, which saves 98 name dialogs. The next add
    // still finds the level full, because the new number comes from the table and not from the
    // nodes on screen.
    for (int i = 2; i <= 99; ++i)
        CategoryTree(db(), CategoryKind::Goods).add("00", QString::number(i));
    add(d, QStringLiteral("第一百"), true);
    EXPECT_EQ(script.texts().last(), QStringLiteral("该分类已用完,请重建分类!"));
    EXPECT_EQ(keys("00").size(), 99);

    // Down to the sixth level (14 characters), and no further.
    QString parent = "0001";
    // `parent` is worked out here independently of the dialog: "0001" becomes "000101" at level 2
    // and reaches 14 characters at level 6. Each round expects exactly that one child under the
    // previous key.
    for (int level = 2; level <= 6; ++level) {
        d.close();
        d.show(); // the tree is built again
        select(d, parent);
        add(d, QStringLiteral("第%1层").arg(level));
        parent += "01";
        EXPECT_EQ(keys(parent.left(parent.size() - 2)), QStringList({parent}));
    }
    EXPECT_EQ(parent.size(), 14);
    d.close();
    d.show();
    select(d, parent);
    add(d, QStringLiteral("第七层"), true);
    EXPECT_EQ(script.texts().last(), QStringLiteral("分类不支持8层以上,请重新建类!"));
    EXPECT_TRUE(keys(parent).isEmpty());

    // A cancelled or empty name adds nothing.
    script.dialog<TFrmSortSetEdit>([](TFrmSortSetEdit& e) { e.BtCancelClick(); });
    d.TbtAddClick();
    EXPECT_TRUE(keys(parent).isEmpty());
}

TEST_F(SortDataDialogTest, RenamingRewritesThatCategorysItemsAndAFailureRollsBack)
{
    CategoryTree tree(db(), CategoryKind::Goods);
    tree.add("00", QStringLiteral("饮料"));
    tree.add("0001", QStringLiteral("碳酸"));
    // One item in the category and one in its child, to show that the rename reaches the first and
    // leaves the second.
    db().execute("insert into Goods (Id, SortCode, SortName) values ('A', '0001', '饮料'), "
                 "('B', '000101', '碳酸')");
    TFrmGoodsSort d;
    d.show();
    select(d, "0001");
    script.dialog<TFrmSortSetEdit>([](TFrmSortSetEdit& e) {
        EXPECT_EQ(e.EditName->text(), QStringLiteral("饮料"));
        e.EditName->setText(QStringLiteral("饮品"));
        e.BtOkClick();
    });
    d.TbtEditClick();
    EXPECT_EQ(FindCategoryNode(*d.Tvtemp, "0001")->text(0), QStringLiteral("饮品"));
    EXPECT_EQ(test::listed(db(), "select SortName from Goods order by Id"),
              QStringLiteral("饮品,碳酸"));

    db::faults::failWriteStatement(2); // the items' names
    script.dialog<TFrmSortSetEdit>([](TFrmSortSetEdit& e) {
        e.EditName->setText(QStringLiteral("坏名"));
        e.BtOkClick();
    });
    script.answer(QMessageBox::Ok);
    // By the time the second write fails, the category row already has the new name. Finding the
    // old one in both the table and the tree shows that the write was rolled back and the node was
    // not relabelled early.
    EXPECT_FALSE(ui::runHandler([&] { d.TbtEditClick(); }));
    EXPECT_EQ(script.texts().last(), QStringLiteral("保存失败！"));
    EXPECT_EQ(db().scalar("select SortName from GoodsSort where sKey='0001'").toString(),
              QStringLiteral("饮品"));
    EXPECT_EQ(FindCategoryNode(*d.Tvtemp, "0001")->text(0), QStringLiteral("饮品"));

    select(d, "00"); // the root is never renamed
    // No name dialog is queued, so the handler has to return before opening one.
    d.TbtEditClick();
}

TEST_F(SortDataDialogTest, DeletingTakesTheSubtreeAfterTheQuestionUnlessItemsUseIt)
{
    CategoryTree tree(db(), CategoryKind::Client);
    tree.add("00", QStringLiteral("华东"));
    tree.add("0001", QStringLiteral("上海"));
    tree.add("00", QStringLiteral("华北"));
    // The client uses "0002", so that category must refuse, while "0001" and its child "000101"
    // stay free to go.
    db().execute("insert into Client (Id, Name, SortCode) values ('K1', 'k', '0002')");
    TFrmClientSort d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("单位分类"));
    select(d, "0002");
    // A single answer is enough because the refusal comes in place of the question, not after it.
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(ui::runHandler([&] { d.TbtDeleteClick(); }));
    EXPECT_EQ(script.texts().last(), QStringLiteral("该类别还有单位数据,不能删除!"));

    select(d, "0001");
    // Cancel is also the default button, so a careless Enter deletes nothing; all three rows must
    // still be there.
    script.answer(QMessageBox::Cancel);
    d.TbtDeleteClick();
    EXPECT_EQ(db().scalar("select count(*) from ClientSort").toInt(), 3);
    const ui::ShownBox question = script.shown().last();
    EXPECT_EQ(question.caption, QStringLiteral("提示！"));
    EXPECT_EQ(question.defaultButton, QMessageBox::Cancel);

    select(d, "0001");
    script.answer(QMessageBox::Ok);
    d.TbtDeleteClick();
    EXPECT_EQ(test::listed(db(), "select sKey from ClientSort order by sKey"), "0002");
    // Both nodes must leave the open tree at once, without the dialog being shown again.
    EXPECT_EQ(FindCategoryNode(*d.Tvtemp, "000101"), nullptr);
    EXPECT_EQ(FindCategoryNode(*d.Tvtemp, "0001"), nullptr);
}

TEST_F(SortDataDialogTest, AsAPickerItReturnsTheChosenNodeOrTheRoot)
{
    CategoryTree(db(), CategoryKind::Goods).add("00", QStringLiteral("饮料"));
    TFrmGoodsSort d;
    // Set before the dialog runs; in this mode the buttons that change the tree are disabled and
    // OK hands back the current node.
    d.PickOnly = 1;
    script.dialog<TFrmGoodsSort>([&](TFrmGoodsSort& s) {
        for (QToolButton* b : {s.TbtAdd, s.TbtEdit, s.TbtDelete})
            EXPECT_FALSE(b->isEnabled());
        s.Tvtemp->setCurrentItem(s.Tvtemp->topLevelItem(0));
        s.TbtOkClick();
    });
    // exec runs the queued callback, and the chosen key and name are read from the dialog after it
    // has closed. The root counts as a valid choice.
    EXPECT_EQ(ui::DialogService::exec(&d), QDialog::Accepted);
    EXPECT_EQ(d.SelectedKey, "00");
    EXPECT_EQ(d.SelectedName, QStringLiteral("全部"));

    TFrmGoodsSort e;
    e.PickOnly = 1;
    // Closing without OK leaves both results empty, which lets a caller tell "nothing chosen" from
    // the root "00".
    script.dialog<TFrmGoodsSort>([&](TFrmGoodsSort& s) { s.Close(); });
    ui::DialogService::exec(&e);
    EXPECT_TRUE(e.SelectedKey.isEmpty());
    EXPECT_TRUE(e.SelectedName.isEmpty());
}
