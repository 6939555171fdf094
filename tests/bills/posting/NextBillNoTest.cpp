/*
 * Checks how NextBillNo builds the next number from a prefix, a date part and the highest number
 * stored so far. A table of cases passes date and format directly; draw() takes both from the
 * session. A number is thirteen characters long, and the shorter the date part, the more digits
 * the sequence has. Drawing needs an open transaction and stores nothing, so a number counts as
 * taken once a bill with it is saved.
 */
#include "bills/posting/NextBillNo.h"

#include "platform/sys/Errors.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using bills::NextBillNo;

namespace {

class NextBillNoTest : public ::testing::Test, public test::SessionFixture {
protected:
    NextBillNoTest() : test::SessionFixture(QDate(2007, 3, 25)) {}

    // Names cannot be bound, so table and column go into the text; the number is bound.
    void store(const QString& table, const QString& column, const QStringList& numbers)
    {
        for (const QString& n : numbers)
            db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (:n)").arg(table, column), {{":n", n}});
    }

    // Sets the format in the session, where the short call of NextBillNo reads it. Nothing is
    // stored, so repeated draws start from the same rows.
    QString draw(const QString& table, const QString& column, const QString& prefix, int billfmt)
    {
        db::Transaction tx(db());
        core::Session().AcctSettings.Billfmt = billfmt;
        return NextBillNo(db(), table, column, prefix);
    }
};

struct NumberCase {
    const char* name;
    // 0 puts year, month and day behind the prefix, 1 year and month, 2 the year, 3 no date. That
    // leaves 5, 7, 9 or 11 digits for the sequence.
    int billfmt;
    QDate businessDate;
    const char* table;
    const char* column;
    QString prefix;
    QStringList stored;
    QString expected;
};

const QDate March25(2007, 3, 25);

// Some stored numbers lie just beside the prefix. In ASCII { follows z, so X{ comes right after a
// range for XZ taken without regard to case. As a LIKE wildcard, the _ of J_ would let in JA and
// its 9, giving 10 where 3 is expected.
const NumberCase numberCases[] = {
    {"first of a day", 0, March25, "GoodsIn", "BillNo", "JH", {}, "JH07032500001"},
    {"first of a month", 1, March25, "GoodsIn", "BillNo", "JH", {}, "JH07030000001"},
    {"first of a year", 2, March25, "GoodsIn", "BillNo", "JH", {}, "JH07000000001"},
    {"first without a date part", 3, March25, "GoodsIn", "BillNo", "JH", {}, "JH00000000001"},
    {"next of a day", 0, March25, "GoodsIn", "BillNo", "JH", {"JH07032500040", "JH07032500041"}, "JH07032500042"},
    {"...09 becomes ...10", 0, March25, "GoodsIn", "BillNo", "JH", {"JH07032500009"}, "JH07032500010"},
    {"...99 becomes ...100", 3, March25, "GoodsIn", "BillNo", "JH", {"JH00000000099"}, "JH00000000100"},
    {"other days do not count", 0, March25, "GoodsIn", "BillNo", "JH", {"JH07032400007", "JH07032600003"},
     "JH07032500001"},
    {"a month runs over all its days", 1, QDate(2007, 3, 2), "GoodsOut", "BillNo", "XS", {"XS07030000041"},
     "XS07030000042"},
    {"other prefixes do not count", 0, March25, "GoodsIn", "BillNo", "JH", {"JT07032500009", "JI07032500009"},
     "JH07032500001"},
    {"numbers compare without regard to case", 0, March25, "GoodsIn", "BillNo", "JH", {"jh07032500005"},
     "JH07032500006"},
    {"a prefix ending in z", 3, March25, "GoodsIn", "BillNo", "XZ", {"XZ00000000004", "Xz00000000002", "X{00000000009"},
     "XZ00000000005"},
    {"a prefix with a wildcard character", 0, March25, "GoodsIn", "BillNo", "J_", {"J_07032500002", "JA07032500009"},
     "J_07032500003"},
    {"payment numbers with the fixed prefix", 0, March25, "GoodsPay", "FundBillNo", "FK", {"FK07032500001"},
     "FK07032500002"},
    {"receipt numbers with the fixed prefix", 2, March25, "GoodsGet", "FundBillNo", "SK", {}, "SK07000000001"},
};

} // namespace

TEST_F(NextBillNoTest, NumbersFollowTheFormatAndTheHighestStoredNumber)
{
    for (const NumberCase& c : numberCases) {
        // Numbers left by an earlier case would count as the highest.
        db().execute(QStringLiteral("DELETE FROM %1").arg(c.table));
        store(c.table, c.column, c.stored);
        db::Transaction tx(db());
        const QString number = NextBillNo(db(), c.table, c.column, c.prefix, c.businessDate, c.billfmt);
        EXPECT_EQ(number, c.expected) << c.name;
        EXPECT_EQ(number.size(), 13) << c.name;
    }
}

TEST_F(NextBillNoTest, TheDatePartIsTheSessionsBusinessDate)
{
    // a bill dated the day before still takes the business date's part
    store("GoodsIn", "BillNo", {"JH07032400003"});
    EXPECT_EQ(draw("GoodsIn", "BillNo", "JH", 0), "JH07032500001");
    core::Session().BusinessDate = QDate(2007, 3, 24);
    EXPECT_EQ(draw("GoodsIn", "BillNo", "JH", 0), "JH07032400004");
    // The month format sees the same number as JH0703 followed by 2400003, and goes on with
    // 2400004.
    EXPECT_EQ(draw("GoodsIn", "BillNo", "JH", 1), "JH07032400004");
}

TEST_F(NextBillNoTest, PrefixesOfGoodsBillsComeFromTheirMasterTable)
{
    EXPECT_EQ(bills::BillPrefix(db(), "GoodsIn"), "JH");
    // The table name is found in any case.
    EXPECT_EQ(bills::BillPrefix(db(), "goodsoutt"), "XT");
    EXPECT_EQ(bills::BillPrefix(db(), "GoodsProdIn"), "CR");
    EXPECT_EQ(bills::BillPrefix(db(), "GoodsMix"), "PL");
    // GoodsStock is no master table of bills, so it has no prefix.
    EXPECT_THROW(bills::BillPrefix(db(), "GoodsStock"), sys::Error);
}

TEST_F(NextBillNoTest, NumbersThatCannotGoOnFailTheSave)
{
    struct Case {
        const char* name;
        int billfmt;
        QString stored;
        QString prefix;
    };
    // After 99999 the sequence would need a sixth digit. Numbers with letters or another length
    // give no sequence to continue, so the draw throws instead of starting again at 1.
    const Case cases[] = {
        {"last sequence of a day", 0, "JH07032599999", "JH"},
        {"last sequence without a date part", 3, "JH99999999999", "JH"},
        {"letters in the digits", 0, "JH0703250000X", "JH"},
        {"a longer number", 0, "JH070325000011", "JH"},
        {"a short number", 0, "JH070325", "JH"},
    };
    for (const Case& c : cases) {
        db().execute("DELETE FROM GoodsIn");
        store("GoodsIn", "BillNo", {c.stored});
        EXPECT_THROW(draw("GoodsIn", "BillNo", c.prefix, c.billfmt), sys::Error) << c.name;
    }
    // Formats run from 0 to 3; the values on either side are refused.
    EXPECT_THROW(draw("GoodsIn", "BillNo", "JH", 4), sys::Error);
    EXPECT_THROW(draw("GoodsIn", "BillNo", "JH", -1), sys::Error);
    EXPECT_THROW(draw("NoSuchTable", "BillNo", "JH", 0), sys::Error);
    EXPECT_THROW(draw("GoodsIn", "NoSuchColumn", "JH", 0), sys::Error);
    // A name that is not a table's must fail without being run as SQL, so the table is still there
    // afterwards.
    EXPECT_THROW(draw("GoodsIn; DROP TABLE GoodsIn", "BillNo", "JH", 0), sys::Error);
    EXPECT_TRUE(db().tableExists("GoodsIn"));
}

TEST_F(NextBillNoTest, NumbersAreDrawnOnlyInsideTheSaveTransaction)
{
    try {
        // No transaction is open here, so two savers could draw the same number; the call must
        // throw.
        NextBillNo(db(), "GoodsIn", "BillNo", "JH");
        ADD_FAILURE() << "a number was drawn outside a transaction";
    } catch (const sys::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("事务")));
    }
}

TEST_F(NextBillNoTest, ASavedNumberIsFollowedByTheNext)
{
    for (int i = 1; i <= 3; ++i) {
        db::Transaction tx(db());
        const QString number = NextBillNo(db(), "GoodsIn", "BillNo", "JH");
        // Stored in the transaction that drew the number. Without this row the next round would
        // draw the same number again.
        db().execute("INSERT INTO GoodsIn (BillNo) VALUES (:n)", {{":n", number}});
        tx.commit();
        EXPECT_EQ(number, QStringLiteral("JH0703250000%1").arg(i));
    }
}
