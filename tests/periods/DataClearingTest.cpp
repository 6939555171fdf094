// Data clearing as the user runs it from 【系统】 数据清理: what the first two modes leave, the
// refusals of the third, the openings it carries and that the set still adds up afterwards, and
// the fault seam of each mode.

#include "periods/DataClearing.h"
#include "admin/StockRepair.h"
#include "core/uFunction.h"
#include "periods/MonthClosing.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/periods/support/ClosingBooks.h"
#include "tests/periods/support/PeriodsFixture.h"

namespace
{

using test::ClearMode;
using test::PeriodsTest;

// Adds readings of debts, stock and monthly statistics as text lists, which a test takes before a
// clearing and compares with the same reading afterwards.
class DataClearingTest : public PeriodsTest
{
protected:
    // A failed ASSERT here leaves only this helper, not the test that called it; the failure is
    // still recorded.
    void closeJanuaryAndFebruary()
    {
        ASSERT_TRUE(closeMonth());
        ASSERT_TRUE(closeMonth());
    }
    int rowsOf(const QString& table) { return int(number("SELECT count(*) FROM " + table)); }
    // Each partner's debt (receivable positive): its openings and all its ledger rows.
    QStringList debts()
    {
        // Ledger rows are matched through Client for suppliers as well, and the supplier opening
        // SFirstOwe is subtracted, so K1 with 50 owed to it counts as -50. Missing openings and
        // partners without ledger rows count as 0. Rounding to four decimals keeps floating-point
        // noise out of the text comparison.
        return rows("SELECT c.Id, RoundEven(COALESCE(c.FirstOwe, 0) - COALESCE(c.SFirstOwe, 0)"
                    " + COALESCE((SELECT SUM(COALESCE(f.PaySum, 0) - COALESCE(f.GetSum, 0)) FROM "
                    "FundGetPayDlt f"
                    " WHERE f.Client = c.Id), 0), 4) FROM Client c ORDER BY c.Id");
    }
    QStringList stockRows()
    {
        // Leaves out FirstQty, FirstPrice and FirstSum on purpose: clearing up to a month rewrites
        // these openings, while today's quantity and cost must stay the same.
        return rows("SELECT GoodsId, StorageNo, Quantity, CostPrice, CostSum FROM GoodsStock ORDER "
                    "BY GoodsId, StorageNo");
    }
    QStringList statistics(int month)
    {
        // The year is fixed, so the argument is a month of 2024.
        const QList<std::pair<QString, QVariant>> p{{":y", 2024}, {":m", month}};
        QStringList out;
        for (const char* table : {"Monstat", "MonSale", "MonAcctStat", "MonGainStat"})
            out << rows(
                QStringLiteral("SELECT * FROM %1 WHERE Years = :y AND Months = :m").arg(table), p);
        out << rows("SELECT * FROM MonBalance WHERE years = :y AND months = :m ORDER BY Id", p);
        // Id only orders these rows and is not among the compared columns.
        out << rows("SELECT years, months, dates, Client, Supplier, firNotpay, TotalPay, BePay, "
                    "NotPay FROM MonAccount"
                    " WHERE years = :y AND months = :m ORDER BY Id",
                    p);
        return out;
    }
};

TEST_F(DataClearingTest, TheFirstTwoModesEmptyTheirTablesAdjustmentsAndAssembliesWithThem)
{
    // Tables that must be empty after either mode: bills with their details, both ledgers, stock,
    // openings, accounts and the monthly statistics.
    const QStringList business{"GoodsIn",        "DetailGsIn",   "GoodsOut",      "DetailGsO",
                               "GoodsOutT",      "GoodsCheck",   "GoodsMove",     "GoodsPay",
                               "GoodsGet",       "GoodsFare",    "GoodsIncome",   "GoodsOutcome",
                               "GoodsBank",      "GoodstzAcct",  "GoodsMatOut",   "GoodsMatIn",
                               "GoodsProdIn",    "GoodsOtherIn", "GoodsOtherOut", "GsInOutDlt",
                               "FundGetPayDlt",  "GoodsStock",   "FirstStock",    "AccountSet",
                               "FirstAccount",   "Monstat",      "MonSale",       "MonBalance",
                               "MonAccount",     "MonGainStat",  "MonAcctStat",   "GoodsChgPrice",
                               "DetailChgPrice", "GoodsComb",    "DetailComb1",   "DetailComb2"};
    // Master data, the only group here on which the two modes differ: Business keeps it and All
    // empties it.
    const QStringList base{"Goods", "Client",    "Storage",   "Operationer",
                           "Fare",  "OtherType", "Department"};
    const struct {
        ClearMode mode;
        bool keepsBase;
    } cases[] = {{ClearMode::Business, true}, {ClearMode::All, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keepsBase ? "business data" : "everything");
        // Each mode gets an account set of its own, because the first clearing would leave the
        // second nothing to remove.
        dm->OpenFolder(installation.createAccountSet(c.keepsBase ? "002" : "003"));
        test::InstallClosingBooks(db());
        // Closing a month first fills the statistics tables and marks a month as closed, so that
        // their being empty and the session flag being off afterwards mean something.
        ASSERT_TRUE(closeMonth());
        const QStringList openings = rows("SELECT Id, FirstOwe, SFirstOwe FROM Client ORDER BY Id");
        ASSERT_TRUE(clearData(c.mode));
        EXPECT_EQ(script.texts().last(), QStringLiteral("清理成功!"));
        for (const QString& table : business)
            EXPECT_EQ(rowsOf(table), 0) << table.toStdString();
        // Compares two truth values: the table must have rows when the mode keeps master data and
        // none when it does not.
        for (const QString& table : base)
            EXPECT_EQ(rowsOf(table) > 0, c.keepsBase) << table.toStdString();
        // The partners' opening debts are stored in Client itself, so they survive with the master
        // data although the ledgers are emptied.
        if (c.keepsBase)
            EXPECT_EQ(rows("SELECT Id, FirstOwe, SFirstOwe FROM Client ORDER BY Id"), openings);
        // Users, their module rights and the single AcctInfo row outlast both modes, even the one
        // that removes the master data.
        EXPECT_GT(rowsOf("SystemUser"), 0);
        EXPECT_GT(rowsOf("UserModule"), 0);
        EXPECT_EQ(rowsOf("AcctInfo"), 1);
        // With no closed month left in the tables, the running session has to know it at once.
        EXPECT_FALSE(core::Session().AnyMonthClosed);
    }
}

TEST_F(DataClearingTest, TheThirdModeRefusesAnIncompleteIllegalOrUnclosedMonthAndWritesNothing)
{
    // With January closed, 2024/1 would be accepted, so each case below fails for the one field it
    // spoils: a blank field is incomplete, a two-digit year or month 0 or 13 is illegal, and
    // February is valid but not closed.
    ASSERT_TRUE(closeMonth()); // January only
    const struct {
        const char* year;
        const char* month;
        const char* message;
    } cases[] = {
        {"", "1", "输入数据不完整!"},     {"2024", "", "输入数据不完整!"},
        {"24", "1", "输入数据不合法!"},   {"2024", "13", "输入数据不合法!"},
        {"2024", "0", "输入数据不合法!"}, {"2024", "2", "此年月还没有月结,不能清理!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.year) + "/" + c.month);
        // Taken anew for each case, so a stray write is reported under the input that caused it.
        const auto before = test::SnapshotTables(db());
        EXPECT_FALSE(clearData(ClearMode::UpTo, c.year, c.month, true));
        EXPECT_EQ(script.texts().last(), QString::fromUtf8(c.message));
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
    }
}

TEST_F(DataClearingTest, TheThirdModeCarriesTheEndOfTheMonthIntoTheOpeningsAndTheSetStillAddsUp)
{
    closeJanuaryAndFebruary();
    // An account opened in February, after January was closed, has no row of January and keeps
    // its opening; February is closed again with it.
    db().execute("INSERT INTO AccountSet (Id, BalanceSum, FirstSum) VALUES ('备用', 77, 77)");
    db().execute("INSERT INTO FirstAccount (Id, BalanceSum) VALUES ('备用', 77)");
    ASSERT_TRUE(undoMonth());
    ASSERT_TRUE(closeMonth());
    // The statistics of January are read before the clearing and serve as the source of the
    // expected openings.
    const QStringList january = rows("SELECT Client, Supplier, NotPay FROM MonAccount WHERE years "
                                     "= 2024 AND months = 1 ORDER BY Id");
    const QStringList balances = rows("SELECT AccountNo, LastSum FROM MonBalance WHERE years = "
                                      "2024 AND months = 1 ORDER BY AccountNo");
    // These readings describe today's position and February's statistics, none of which may change
    // when January is removed.
    const QStringList debtsBefore = debts();
    const QStringList stock = stockRows();
    const QStringList february = statistics(2);
    const int februaryBills =
        int(number("SELECT count(*) FROM GoodsOut WHERE Dates >= '2024-02-01'"));
    ASSERT_TRUE(clearData(ClearMode::UpTo, "2024", "1"));
    EXPECT_EQ(script.texts().last(), QStringLiteral("清理成功!"));

    // The partners: a client (C1 is a supplier too) carries its whole debt as a client, a supplier
    // what it is owed; openings dated the first day after the month.
    EXPECT_EQ(january, (QStringList{"C1|null|119", "C2|null|30", "null|C1|-119", "null|K1|50"}));
    // C1 appears in January as a client with 119 and as a supplier with -119, two views of one
    // debt. Only the client side is carried; taking both would give 119 - (-119) = 238.
    EXPECT_EQ(rows("SELECT Id, FirstOwe, SFirstOwe, Firstdate FROM Client ORDER BY Id"),
              (QStringList{"C1|119|0|2024-02-01", "C2|30|0|2024-02-01", "K1|0|50|2024-02-01"}));
    // The new openings have to absorb exactly the ledger rows that were removed, so each total
    // stays the same.
    EXPECT_EQ(debts(), debtsBefore);

    // The accounts: January's closing balance, or the opening kept.
    QStringList expectedAccounts = balances;
    expectedAccounts << QStringLiteral("备用|77");
    // The spare account was appended at the end, while the queries return the accounts in order of
    // Id.
    expectedAccounts.sort();
    // An account's opening is kept in two tables, and both must receive the same figure.
    EXPECT_EQ(rows("SELECT Id, BalanceSum FROM FirstAccount ORDER BY Id"), expectedAccounts);
    EXPECT_EQ(rows("SELECT Id, FirstSum FROM AccountSet ORDER BY Id"), expectedAccounts);
    EXPECT_EQ(test::AccountsAgainstLedger(db()), QStringList());

    // The stock: the openings are the stock at the end of January; what is left of the goods ledger
    // leads from them to today's stock, which the repair leaves as it is.
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
    // The stock openings are stored twice as well, in FirstStock and in the First columns of
    // GoodsStock.
    EXPECT_EQ(rows("SELECT GoodsId, StorageNo, Quantity, Sums FROM FirstStock ORDER BY GoodsId, "
                   "StorageNo"),
              rows("SELECT GoodsId, StorageNo, FirstQty, FirstSum FROM GoodsStock ORDER BY "
                   "GoodsId, StorageNo"));
    // The rebuild derives stock from openings plus remaining ledger rows, so a wrong opening would
    // show here as a changed quantity or cost.
    admin::RebuildGoodsStock(db(), core::Session().AcctSettings.PriceDeci);
    EXPECT_EQ(stockRows(), stock);

    // January's bills, ledger rows, adjustments and assemblies are gone; February's stay.
    for (const char* table : {"GoodsIn", "GoodsOut", "GoodsOtherIn", "GoodsGet", "GoodsFare",
                              "GoodstzAcct", "GoodsChgPrice"})
        EXPECT_EQ(
            number(QStringLiteral("SELECT count(*) FROM %1 WHERE Dates < '2024-02-01'").arg(table)),
            0)
            << table;
    EXPECT_EQ(number("SELECT count(*) FROM GsInOutDlt WHERE Dates < '2024-02-01'"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM FundGetPayDlt WHERE Dates < '2024-02-01'"), 0);
    // Details are checked through their bill number: none may be left behind without its master.
    EXPECT_EQ(
        number("SELECT count(*) FROM DetailGsO WHERE BillNo NOT IN (SELECT BillNo FROM GoodsOut)"),
        0);
    EXPECT_EQ(number("SELECT count(*) FROM GoodsOut"), februaryBills);
    EXPECT_EQ(number("SELECT count(*) FROM GoodsComb"), 1);
    // Clearing removes the bills of January but not the record that it was closed, so the month
    // still refuses new ones.
    EXPECT_EQ(number("SELECT count(*) FROM Monstat"), 2);
    EXPECT_FALSE(core::IsMonthOpen(QDate(2024, 1, 15)));

    // Undoing February and closing it again writes the rows it had.
    ASSERT_TRUE(undoMonth());
    // February is computed afresh from the carried openings and its own bills, so equal rows prove
    // that the openings match the end of January.
    ASSERT_TRUE(closeMonth());
    EXPECT_EQ(statistics(2), february);
}

TEST_F(DataClearingTest, TheThirdModeUpToADecemberOpensOnTheFirstOfJanuaryWithEveryPriceRoundedOnce)
{
    // This row alone marks December 2023 as closed; no other statistics are written for it.
    db().execute("INSERT INTO Monstat (Years, Months) VALUES (2023, 12)");
    // Stock at the end of 2023 is today's stock less this year's movements: give one row nothing
    // left and one a price with a tie.
    db().execute("INSERT INTO Goods (Id, Name) VALUES ('G3', '垫片'), ('G4', '弹簧')");
    // Neither article has movements in 2024, so its stock at the end of 2023 equals today's. G4
    // costs 1 / 8 = 0.125, exactly halfway between 0.12 and 0.13.
    db().execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) VALUES "
                 "('G3', 'S1', 0, 0, 0),"
                 " ('G4', 'S1', 8, 0.125, 1)");
    ASSERT_TRUE(clearData(ClearMode::UpTo, "2023", "12"));
    // The month after December is January of the next year, not month 13.
    EXPECT_EQ(rows("SELECT DISTINCT Firstdate FROM Client"), QStringList{"2024-01-01"});
    // G3 has no quantity to divide by and gets price 0. G4 rounds to the even 0.12 but keeps its
    // sum of 1, which is not recomputed as 8 x 0.12 = 0.96.
    EXPECT_EQ(rows("SELECT GoodsId, Quantity, Price, Sums FROM FirstStock WHERE GoodsId IN ('G3', "
                   "'G4') ORDER BY GoodsId"),
              (QStringList{"G3|0|0|0", "G4|8|0.12|1"}));
    EXPECT_EQ(rows("SELECT FirstQty, FirstPrice, FirstSum FROM GoodsStock WHERE GoodsId = 'G4'"),
              QStringList{"8|0.12|1"});
}

// Ties go to the even digit: 1/8 = 0.125 gives 0.12, 3/8 = 0.375 gives 0.38, and with no decimals
// 2.5 gives 2 but 3.5 gives 4. Negative sums mirror the positive ones, and a zero quantity gives
// 0. The comparison is exact, so the result must be the very double of the written decimal.
TEST_F(DataClearingTest, AnOpeningPriceIsTheExactQuotientRoundedOnceWithTiesToEven)
{
    const struct {
        double sum, qty;
        int decimals;
        double price;
    } cases[] = {{1, 8, 2, 0.12},  {3, 8, 2, 0.38},        {0.5, 4, 2, 0.12},      {10, 3, 2, 3.33},
                 {20, 3, 2, 6.67}, {5, 0, 2, 0},           {-1, 8, 2, -0.12},      {2.5, 1, 0, 2},
                 {3.5, 1, 0, 4},   {1.0001, 1, 4, 1.0001}, {0.0005, 0.01, 2, 0.05}};
    for (const auto& c : cases)
        EXPECT_EQ(periods::OpeningPrice(c.sum, c.qty, c.decimals), c.price)
            << c.sum << "/" << c.qty << " to " << c.decimals;
}

TEST_F(DataClearingTest, AFailureAtAnyStatementOfEachModeLeavesNoTraceAndKeepsTheWindowOpen)
{
    // Two months are closed so that clearing up to January leaves February to be kept.
    closeJanuaryAndFebruary();
    test::ExpectEveryFaultShownWithoutTrace(
        db(), "up to a month", [this] { return clearData(ClearMode::UpTo, "2024", "1"); }, 20);
    for (const ClearMode mode : {ClearMode::Business, ClearMode::All}) {
        // Each mode is tried on a newly created set with its own books and closed month,
        // independent of what the earlier runs left.
        dm->OpenFolder(installation.createAccountSet(mode == ClearMode::All ? "002" : "003"));
        test::InstallClosingBooks(db());
        ASSERT_TRUE(closeMonth());
        // The last argument comes from the mode's own step list, so it follows when a step is
        // added or removed.
        test::ExpectEveryFaultShownWithoutTrace(
            db(), mode == ClearMode::All ? "everything" : "business data",
            [&] { return clearData(mode); },
            int((mode == ClearMode::All ? periods::DataClearing::AllSteps()
                                        : periods::DataClearing::BusinessSteps())
                    .size()));
    }
}

} // namespace
