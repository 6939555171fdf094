/*
 * Drives CategoryTree against an account-set database and checks both what it returns and which
 * rows it leaves behind. A category's place is coded in its key: a child takes its parent's key
 * plus two digits, starting from the root "00". A tree is built for one CategoryKind, and that
 * kind decides which category table and which item table its calls touch. Some tests put rows in
 * with plain SQL, so that a rule can be tried on keys with gaps or missing parents. The fault
 * state in db::faults lives outside the fixture and is cleared after each test.
 */
#include "framework/categories/CategoryTree.h"
#include "platform/db/FaultInjection.h"
#include "tests/support/Rows.h"
#include "tests/support/TestInstallation.h"

#include <gtest/gtest.h>

using namespace framework;

namespace
{

// AccountSetFixture supplies `db`, which the helpers query directly, so a check sees the stored
// rows and not what a CategoryTree says about itself.
class CategoryTreeTest : public ::testing::Test, public test::AccountSetFixture
{
protected:
    // Runs even when an ASSERT has left the test early; a fault still armed at that point could
    // otherwise hit a write of the next test.
    void TearDown() override { db::faults::reset(); }

    int count(const QString& sql) { return db->scalar(sql).toInt(); }
    // Gives the message of the sys::Error thrown by the action, or an empty string when nothing is
    // thrown, so one comparison checks both the throw and its wording.
    QString errorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const sys::Error& e) {
            return e.message();
        }
        return QString();
    }
    QStringList keys(const QString& table)
    {
        // Without SkipEmptyParts an empty table would give a list with one empty key instead of an
        // empty list.
        return test::listed(*db, "SELECT sKey FROM " + table + " ORDER BY sKey").split(u',', Qt::SkipEmptyParts);
    }
};

} // namespace

TEST_F(CategoryTreeTest, KeysRunFrom01To99UnderEachNode)
{
    CategoryTree tree(*db, CategoryKind::Goods);
    EXPECT_EQ(tree.nextKey("00"), QStringLiteral("0001"));
    // Uses up every suffix under the root. The probes at 1, 10 and 99 show that it is decimal and
    // padded to two digits, which makes text order equal to numeric order among siblings.
    for (int i = 1; i <= 99; ++i) {
        const Category c = tree.add("00", QStringLiteral("类别%1").arg(i));
        if (i == 1) EXPECT_EQ(c.key, QStringLiteral("0001"));
        if (i == 10) EXPECT_EQ(c.key, QStringLiteral("0010"));
        if (i == 99) EXPECT_EQ(c.key, QStringLiteral("0099"));
        EXPECT_EQ(c.parentKey, QStringLiteral("00"));
    }
    // "0099" took the last suffix, so the hundredth add has to throw, store nothing and leave no
    // transaction open.
    EXPECT_EQ(errorOf([&] { tree.add("00", "第一百个"); }),
              QStringLiteral("该分类已用完,请重建分类!"));
    EXPECT_EQ(count("SELECT count(*) FROM GoodsSort"), 99);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(CategoryTreeTest, TheNextKeyFollowsTheHighestAndGapsAreNotReused)
{
    db->execute("INSERT INTO ClientSort VALUES ('0001', 'a', '00'), ('0002', 'b', '00'), ('0005', "
                "'c', '00')");
    CategoryTree tree(*db, CategoryKind::Client);
    // The highest stored suffix is 05, so 06 comes next although 03 and 04 are free.
    EXPECT_EQ(tree.nextKey("00"), QStringLiteral("0006"));
    // Asking for a key reserves nothing: nextKey and the add after it both give "000101", and the
    // answer moves to "000102" once that row exists.
    EXPECT_EQ(tree.nextKey("0001"), QStringLiteral("000101"));
    EXPECT_EQ(tree.add("0001", "a1").key, QStringLiteral("000101"));
    EXPECT_EQ(tree.nextKey("0001"), QStringLiteral("000102"));
}

TEST_F(CategoryTreeTest, SixLevelsDeepAndNoDeeper)
{
    CategoryTree tree(*db, CategoryKind::Supplier);
    QString parent = CategoryTree::rootKey();
    // Each new key is the parent of the next add, so the key grows from 2 to 2 + 6 * 2 = 14
    // characters.
    for (int level = 1; level <= 6; ++level)
        parent = tree.add(parent, QStringLiteral("第%1层").arg(level)).key;
    EXPECT_EQ(parent, QStringLiteral("00010101010101"));
    EXPECT_EQ(parent.size(), 14);
    EXPECT_EQ(errorOf([&] { tree.add(parent, "第七层"); }),
              QStringLiteral("分类不支持8层以上,请重新建类!"));
    EXPECT_EQ(count("SELECT count(*) FROM SupplierSort"), 6);
    EXPECT_EQ(count("SELECT count(*) FROM GoodsSort"), 0);
}

TEST_F(CategoryTreeTest, NothingIsAddedWithoutAParentOrAName)
{
    CategoryTree tree(*db, CategoryKind::Goods);
    // A missing name ends in EAbort, a missing parent in an error with a text for the user.
    EXPECT_THROW(tree.add("00", QString()), sys::EAbort);
    EXPECT_EQ(errorOf([&] { tree.add(QString(), "饮料"); }),
              QStringLiteral("请选择左边父类别名称!"));
    EXPECT_EQ(count("SELECT count(*) FROM GoodsSort"), 0);
}

TEST_F(CategoryTreeTest, RenamingRewritesOnlyThatCategorysItems)
{
    db->execute("INSERT INTO GoodsSort VALUES ('0001', '饮料', '00'), ('000101', '果汁', '0001')");
    // Items hold a copy of the category name next to its code, so a rename has to update both
    // tables. G2 sits in a subcategory, G3 has no category, and the client below shares the code
    // "0001" but belongs to another tree; none of them may change.
    db->execute("INSERT INTO Goods (Id, SortCode, SortName) VALUES ('G1', '0001', '饮料'), "
                "('G2', '000101', '果汁'), ('G3', NULL, NULL)");
    db->execute("INSERT INTO Client (Id, SortCode, SortName) VALUES ('C1', '0001', '老客户')");
    CategoryTree tree(*db, CategoryKind::Goods);
    tree.rename("0001", "酒水饮料");
    EXPECT_EQ(db->scalar("SELECT SortName FROM GoodsSort WHERE sKey='0001'").toString(),
              QStringLiteral("酒水饮料"));
    EXPECT_EQ(db->scalar("SELECT SortName FROM Goods WHERE Id='G1'").toString(),
              QStringLiteral("酒水饮料"));
    EXPECT_EQ(db->scalar("SELECT SortName FROM Goods WHERE Id='G2'").toString(),
              QStringLiteral("果汁"));
    EXPECT_EQ(db->scalar("SELECT SortName FROM Client WHERE Id='C1'").toString(),
              QStringLiteral("老客户"));

    // The root has no row of its own, and renaming it is a quiet no-op rather than an error.
    tree.rename(CategoryTree::rootKey(), "根");
    EXPECT_EQ(count("SELECT count(*) FROM GoodsSort WHERE SortName='根'"), 0);
}

TEST_F(CategoryTreeTest, AFailedRenameLeavesCategoryAndItemsAsTheyWere)
{
    db->execute("INSERT INTO ClientSort VALUES ('0001', '老客户', '00')");
    db->execute("INSERT INTO Client (Id, SortCode, SortName) VALUES ('C1', '0001', '老客户')");
    CategoryTree tree(*db, CategoryKind::Client);
    // Learn the steps from a rename that changes nothing, and those of an add from another tree.
    db::faults::reset();
    tree.rename("0001", "老客户");
    // Counted since the reset above, so the two setup inserts are not included.
    const int renameSteps = db::faults::writeStatementsSeen();
    // At least the category and its item must be written; with fewer steps the loop below would
    // not prove that the two change together.
    ASSERT_GE(renameSteps, 2);
    for (int step = 1; step <= renameSteps; ++step) {
        db::faults::reset();
        // Fails the first write, then the second, and so on. Whichever one breaks, both tables
        // must still hold the old name.
        db::faults::failWriteStatement(step);
        EXPECT_EQ(errorOf([&] { tree.rename("0001", "新客户"); }), QStringLiteral("保存失败！"))
            << step;
        EXPECT_EQ(count("SELECT count(*) FROM ClientSort WHERE SortName='老客户'"), 1) << step;
        EXPECT_EQ(count("SELECT count(*) FROM Client WHERE SortName='老客户'"), 1) << step;
        EXPECT_FALSE(db->inTransaction());
    }
    db::faults::reset();
    // Measured on the supplier tree so that ClientSort keeps its single row. The last write of an
    // add is then made to fail on the client tree, where the count of 1 proves that earlier writes
    // were undone.
    CategoryTree(*db, CategoryKind::Supplier).add("00", "供应商类");
    const int addSteps = db::faults::writeStatementsSeen();
    db::faults::reset();
    db::faults::failWriteStatement(addSteps);
    EXPECT_EQ(errorOf([&] { tree.add("00", "新类"); }), QStringLiteral("保存失败！"));
    EXPECT_EQ(count("SELECT count(*) FROM ClientSort"), 1);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(CategoryTreeTest, DeletingRemovesTheWholeSubtreeUnlessItemsUseIt)
{
    db->execute("INSERT INTO GoodsSort VALUES ('0001', 'a', '00'), ('000101', 'a1', '0001'), "
                "('00010101', 'a11', '000101'), ('0002', 'b', '00'), ('0100', 'x', '01'), "
                "('010001', 'x1', '0100')");
    CategoryTree tree(*db, CategoryKind::Goods);

    // an item three levels down keeps the whole branch
    db->execute("INSERT INTO Goods (Id, SortCode) VALUES ('G1', '00010101')");
    // deleteRefusal answers without deleting, and removeSubtree throws the same text when asked to
    // go ahead.
    EXPECT_EQ(tree.deleteRefusal("0001"), QStringLiteral("该类别还有商品数据,不能删除!"));
    EXPECT_EQ(errorOf([&] { tree.removeSubtree("0001"); }),
              QStringLiteral("该类别还有商品数据,不能删除!"));
    EXPECT_EQ(keys("GoodsSort").size(), 6);

    // an item in a category whose key merely contains the key elsewhere does not
    db->execute("UPDATE Goods SET SortCode = '010001'");
    // "010001" contains "0001" from its third character but does not start with it. Belonging to a
    // subtree is a matter of prefix, so this item does not protect "0001", and "0100" and its
    // child survive the delete.
    EXPECT_EQ(tree.deleteRefusal("0001"), QString());
    EXPECT_TRUE(tree.removeSubtree("0001"));
    EXPECT_EQ(keys("GoodsSort"), QStringList({"0002", "0100", "010001"}));

    EXPECT_FALSE(tree.removeSubtree(CategoryTree::rootKey()));
    EXPECT_EQ(keys("GoodsSort").size(), 3);
}

TEST_F(CategoryTreeTest, EachTreeGuardsItsOwnItems)
{
    // No category rows are needed here: the refusal depends on the items' codes. Client C1 uses
    // "0001" and blocks the client tree, yet the goods tree is free to delete the same key.
    db->execute("INSERT INTO Client (Id, SortCode) VALUES ('C1', '0001')");
    db->execute("INSERT INTO Supplier (Id, SortCode) VALUES ('S1', '0002')");
    EXPECT_EQ(CategoryTree(*db, CategoryKind::Client).deleteRefusal("0001"),
              QStringLiteral("该类别还有单位数据,不能删除!"));
    EXPECT_EQ(CategoryTree(*db, CategoryKind::Supplier).deleteRefusal("0002"),
              QStringLiteral("该类别还有供应商数据,不能删除!"));
    EXPECT_EQ(CategoryTree(*db, CategoryKind::Goods).deleteRefusal("0001"), QString());
}

TEST_F(CategoryTreeTest, TheTreeHangsEveryRowUnderItsParent)
{
    // The rows go in out of key order, and "000301" names a parent that does not exist. Such a row
    // must still appear, so it is placed at the top level beside the root.
    db->execute(
        "INSERT INTO GoodsSort VALUES ('0002', 'b', '00'), ('0001', 'a', '00'), "
        "('000101', 'a1', '0001'), ('000102', 'a2', '0001'), ('00010201', 'a21', '000102'), "
        "('000301', 'lost', '0003')");
    const QList<CategoryNode> top = CategoryTree(*db, CategoryKind::Goods).tree();
    ASSERT_EQ(top.size(), 2); // the root, then the row whose parent is missing
    EXPECT_EQ(top[0].category.key, QStringLiteral("00"));
    EXPECT_EQ(top[0].category.name, QStringLiteral("全部"));
    EXPECT_EQ(top[1].category.key, QStringLiteral("000301"));
    const CategoryNode& root = top[0];
    // Sizes are asserted before indexing, since reading past the end of a QList is undefined.
    ASSERT_EQ(root.children.size(), 2);
    EXPECT_EQ(root.children[0].category.key, QStringLiteral("0001"));
    EXPECT_EQ(root.children[1].category.key, QStringLiteral("0002"));
    ASSERT_EQ(root.children[0].children.size(), 2);
    ASSERT_EQ(root.children[0].children[1].children.size(), 1);
    EXPECT_EQ(root.children[0].children[1].children[0].category.name, QStringLiteral("a21"));

    const QList<Category> level1 = CategoryTree(*db, CategoryKind::Goods).children("00");
    ASSERT_EQ(level1.size(), 2);
    EXPECT_EQ(level1[0].key, QStringLiteral("0001"));
}
