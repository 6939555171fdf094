/*
 * Checks that search conditions built from typed text select the intended rows and that their
 * values stay matched to their placeholders. The fixture fills one table with awkward names, and
 * its helper runs a condition as the WHERE of a real query and returns the names found. The last
 * test needs no database: it looks at the checks on names and operators and at the generated SQL
 * itself.
 */
#include "platform/db/Condition.h"
#include "platform/db/Query.h"
#include "tests/support/TestInstallation.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

class ConditionTest : public ::testing::Test, public test::AccountSetFixture {
protected:
    void SetUp() override
    {
        // The names come in near pairs, so that a wildcard taken literally or not shows in the
        // result: an unescaped % or _ would match far more than the one row that holds it.
        const char* names[] = {"O'Neil", "100%纯棉", "1000纯棉", "a_b", "axb", "#2024#", "中文名称", "中文", "x' OR '1'='1"};
        for (const char* n : names)
            db->execute("INSERT INTO AccountSet (Id) VALUES (:n)", {{":n", QString::fromUtf8(n)}});
    }

    QStringList select(const Condition& where)
    {
        // Rows come back in the engine's order of Id; callers that compare without sorting rely on
        // it.
        Query q(db.get());
        q.setSql("SELECT Id FROM AccountSet", where, " ORDER BY Id");
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) out << q.fieldByName("Id").asString();
        return out;
    }
};

} // namespace

TEST_F(ConditionTest, TypedTextSelectsExactlyTheIntendedRows)
{
    struct Case {
        Condition where;
        QStringList expected;
    } cases[] = {
        {Condition::equals("Id", "O'Neil"), {"O'Neil"}},
        {Condition::contains("Id", "%"), {QStringLiteral("100%纯棉")}},
        {Condition::contains("Id", "_"), {"a_b"}},
        {Condition::startsWith("Id", "#2024"), {"#2024#"}},
        {Condition::contains("Id", QStringLiteral("中文")), {QStringLiteral("中文"), QStringLiteral("中文名称")}},
        {Condition::equals("Id", QStringLiteral("中文")), {QStringLiteral("中文")}},
        {Condition::contains("Id", "x' OR '1'='1"), {"x' OR '1'='1"}},
        {Condition::equals("Id", "x' OR '1'='1"), {"x' OR '1'='1"}},
        {Condition::contains("Id", "\\"), {}},
        {Condition::like("Id", "a_b"), {"a_b", "axb"}}, // a program's own pattern keeps its wildcards
    };
    for (const Case& c : cases) {
        QStringList expected = c.expected;
        // Both sides are sorted the same way, so the engine's order of Chinese text does not
        // matter here.
        expected.sort();
        QStringList got = select(c.where);
        got.sort();
        EXPECT_EQ(got, expected) << c.where.sql().toStdString() << " " << c.where.values().value(0).toString().toStdString();
    }
}

TEST_F(ConditionTest, ConditionsCombineAndKeepTheirValuesInOrder)
{
    const Condition a = Condition::contains("Id", QStringLiteral("纯棉"));
    const Condition b = Condition::startsWith("Id", "100");
    const Condition c = Condition::equals("Id", "axb");
    // Both 纯棉 names begin with 100, so a && b gives those two and c adds axb; for the same reason
    // a without b, next, leaves nothing.
    EXPECT_EQ(select((a && b) || c), QStringList({QStringLiteral("100%纯棉"), QStringLiteral("1000纯棉"), "axb"}));
    EXPECT_EQ(select(a && b.negated()), QStringList());
    // An empty condition adds no restriction: joined to c it leaves c as it is, and alone it
    // selects all nine names.
    EXPECT_EQ(select(Condition() && c), QStringList({"axb"}));
    EXPECT_EQ(select(Condition::in("Id", {"axb", "a_b", "none"})), QStringList({"a_b", "axb"}));
    EXPECT_EQ(select(Condition()).size(), 9);
}

TEST_F(ConditionTest, AppendingToAStatementWithItsOwnParameters)
{
    QString sql = "SELECT Id FROM AccountSet WHERE Id <> :skip";
    Params params{{":skip", "axb"}};
    // Two names hold both letters, a_b and axb. One row is left only if :skip keeps its value
    // beside the values appended here.
    Condition::appendWhere(&sql, &params, Condition::contains("Id", "a") && Condition::contains("Id", "b"), true);
    Query q(db.get());
    q.setSql(sql, params);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("Id").asString(), "a_b");
}

TEST(Condition, ColumnsMustBePlainNamesAndPlaceholdersMatchValues)
{
    EXPECT_THROW(Condition::equals("Id = 1 OR 1", 1), DbError);
    EXPECT_THROW(Condition::compare("Id", "LIKE", 1), DbError);
    EXPECT_NO_THROW(Condition::equals("g.GoodsId", 1));
    EXPECT_NO_THROW(Condition::equals("[商品编号]", 1));
    // The counter numbers the generated placeholders, so it is set back to 0 before the next
    // statement for the name to be :w1.
    int n = 0;
    EXPECT_THROW(Condition("a = ? AND b = ?", {1}).toSql(&n), DbError);
    n = 0;
    // A question mark inside quotes is text, not a placeholder, so one value is enough here, while
    // the two real ones above are refused with one.
    EXPECT_EQ(Condition("a = '?' AND b = ?", {1}).toSql(&n), "a = '?' AND b = :w1");
}
