/*
 * Checks how search conditions typed by a user become a WHERE clause. A FindDataConditions object
 * is built for a table, takes its offered columns from the stored layout, collects conditions
 * through add() and turns them into SQL with where(). The fixture runs that clause against four
 * goods, so the tests judge it mainly by the rows it selects.
 */
#include "framework/basedata/FindDataConditions.h"
#include "platform/db/Statement.h"
#include "tests/support/TestInstallation.h"

#include <gtest/gtest.h>

using namespace framework;

namespace
{

// Supplies the account set with its sample goods and a helper that runs the collected conditions
// as a real query.
class FindDataConditionsTest : public ::testing::Test, public test::AccountSetFixture
{
protected:
    void SetUp() override
    {
        // The rows are picked to tell near misses apart: models differing only in case, a category
        // 000101 below 0001, a name with a quote, a percent sign and an underscore, and a code
        // XA01 that contains A01 and has no category.
        db->execute("INSERT INTO Goods (Id, Name, Model, SortCode, SortName) VALUES "
                    "('A01', '可乐', 'X-1', '0001', '饮料'), "
                    "('A02', '雪碧', 'x-1', '000101', '汽水'), "
                    "('B01', 'O''Neil 100%_纯', 'Y', '0002', '食品'), "
                    "('XA01', '可乐大瓶', 'Z', NULL, NULL)");
    }

    // The codes of the goods the conditions select, in code order.
    QStringList select(const FindDataConditions& find)
    {
        QString sql = QStringLiteral("SELECT Id FROM Goods");
        db::Params params;
        // Adds the clause to the text and its values to params. With no conditions the query stays
        // as it is and returns all goods.
        db::Condition::appendWhere(&sql, &params, find.where());
        db::Statement st(*db, sql + QStringLiteral(" ORDER BY Id"));
        st.bindAll(params);
        QStringList ids;
        while (st.step())
            ids << st.value(0).toString();
        return ids;
    }
};

} // namespace

TEST_F(FindDataConditionsTest, OffersTheLayoutColumnsThatNameAnInputKind)
{
    FindDataConditions find(*db, "Goods");
    ASSERT_FALSE(find.columns().isEmpty());
    EXPECT_EQ(find.columns().first().code, QStringLiteral("Id"));
    EXPECT_EQ(find.columns().first().name, QStringLiteral("商品编码"));
    for (const FindColumn& c : find.columns())
        EXPECT_FALSE(c.inputKind.isEmpty()) << c.code.toStdString();
    // Looks for at least one column with the category picker as its input; Goods has a category
    // tree to pick from, Storage has none.
    bool offersCategory = false;
    for (const FindColumn& c : find.columns())
        offersCategory = offersCategory || c.inputKind == u"SpeedEdit";
    EXPECT_TRUE(offersCategory);
    EXPECT_EQ(find.categoryKind(), CategoryKind::Goods);
    EXPECT_EQ(FindDataConditions(*db, "Storage").categoryKind(), std::nullopt);
}

// The kind of input attached to a column decides the comparison: contains, equal, or starts with
// the category key. Together the four conditions leave one row: the code keeps A01, B01 and XA01,
// and the model then drops the last two.
TEST_F(FindDataConditionsTest, EachInputKindMakesItsOperator)
{
    FindDataConditions find(*db, "Goods");
    EXPECT_TRUE(find.add("Id", "01"));
    EXPECT_TRUE(find.add("Model", "x-1"));
    EXPECT_TRUE(find.add("Name", "可乐"));
    EXPECT_TRUE(find.add("SortCode", "饮料", "0001"));
    ASSERT_EQ(find.conditions().size(), 4);
    EXPECT_EQ(find.conditions()[0].op, QStringLiteral("%")); // an Edit on the code: contains
    EXPECT_EQ(find.conditions()[1].op, QStringLiteral("="));
    EXPECT_EQ(find.conditions()[2].op, QStringLiteral("%"));
    EXPECT_EQ(find.conditions()[3].op, QStringLiteral("r%"));
    EXPECT_EQ(find.conditions()[3].value, QStringLiteral("饮料"));
    EXPECT_EQ(find.conditions()[3].categoryKey, QStringLiteral("0001"));
    EXPECT_EQ(select(find), QStringList({"A01"}));
}

TEST_F(FindDataConditionsTest, SelectsExactlyTheMatchingRows)
{
    // The key is filled only for a category, where the text is what the user sees and the key is
    // what is compared.
    struct Case {
        const char* column;
        const char* text;
        const char* key;
        QStringList ids;
    } cases[] = {
        {"Id", "01", "", {"A01", "B01", "XA01"}},
        {"Id", "a0", "", {"A01", "A02", "XA01"}},
        {"Model", "X-1", "", {"A01", "A02"}}, // equal without regard to case
        {"Model", "X", "", {}},               // equal, not contains
        {"Name", "可乐", "", {"A01", "XA01"}},
        {"Name", "'", "", {"B01"}},
        {"Name", "100%", "", {"B01"}},
        {"Name", "%", "", {"B01"}},
        {"Name", "_", "", {"B01"}},
        {"Name", "0%_", "", {"B01"}},
        {"Name", "O'Neil 100%_纯", "", {"B01"}},
        {"SortCode", "饮料", "0001", {"A01", "A02"}}, // the category and those below it
        {"SortCode", "全部", "00", {"A01", "A02", "B01"}},
    };
    // A fresh object per case, since a second condition on the same column would be refused. Key
    // 0001 finds 0001 and 000101 but not 0002; key 00 finds all three categories yet leaves out
    // XA01, whose category is NULL.
    for (const Case& c : cases) {
        FindDataConditions find(*db, "Goods");
        ASSERT_TRUE(find.add(QString::fromUtf8(c.column), QString::fromUtf8(c.text),
                             QString::fromUtf8(c.key)))
            << c.column << " " << c.text;
        EXPECT_EQ(select(find), c.ids) << c.column << " " << c.text;
    }
}

TEST_F(FindDataConditionsTest, ASecondConditionOnAColumnAnEmptyTextOrAnUnofferedColumnAddNothing)
{
    FindDataConditions find(*db, "Goods");
    EXPECT_TRUE(find.add("Name", "可乐"));
    // Column names are compared without regard to case, so this is a second condition on Name and
    // the first one stays.
    EXPECT_FALSE(find.add("name", "雪碧"));
    EXPECT_FALSE(find.add("Model", ""));
    EXPECT_FALSE(find.add("InPrice", "1")); // shown, but offered no input
    EXPECT_FALSE(find.add("Nosuch", "1"));
    EXPECT_EQ(find.conditions().size(), 1);
    EXPECT_EQ(select(find), QStringList({"A01", "XA01"}));

    find.reset();
    EXPECT_TRUE(find.conditions().isEmpty());
    EXPECT_TRUE(find.where().isEmpty());
    EXPECT_EQ(select(find).size(), 4);
}

// Two objects on the same table share no conditions, so two open dialogs cannot narrow each
// other's search.
TEST_F(FindDataConditionsTest, EachDialogKeepsItsOwnConditions)
{
    FindDataConditions first(*db, "Goods");
    FindDataConditions second(*db, "Goods");
    first.add("Name", "可乐");
    second.add("Id", "B");
    EXPECT_EQ(select(first), QStringList({"A01", "XA01"}));
    EXPECT_EQ(select(second), QStringList({"B01"}));
}

// add() accepts whatever the layout offers, so the odd name gets in. where() is the step that
// refuses it, because Goods has no column of that name; joined into the SQL as it stands, its text
// would change the meaning of the clause.
TEST_F(FindDataConditionsTest, ALayoutColumnTheTableLacksIsRefused)
{
    db->execute("INSERT INTO TableStructure (TableCode, ColumnsCode, ColumnsName, ColumnsType) "
                "VALUES ('Goods', 'Name) OR (1=1', '坏列', 'Edit')");
    FindDataConditions find(*db, "Goods");
    ASSERT_TRUE(find.add("Name) OR (1=1", "x"));
    EXPECT_THROW(find.where(), db::DbError);
}

TEST_F(FindDataConditionsTest, TheComboOffersTheTablesNames)
{
    // Inserted in reverse, to show that the names do not come back in the order of insertion.
    db->execute("INSERT INTO Storage (Id, Name) VALUES ('02', '二号库'), ('01', '一号库')");
    EXPECT_EQ(FindDataConditions(*db, "Storage").comboNames(), QStringList({"一号库", "二号库"}));
    EXPECT_TRUE(FindDataConditions(*db, "Department").comboNames().isEmpty());
}
