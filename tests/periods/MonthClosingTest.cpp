// Month closing and its undo as the user runs them from 【系统】: the month proposed, the six
// statistics tables of two closed months against figures worked out by hand from the bills, the
// flags and what they refuse, closing and undo as exact inverses, the fault seam and a second
// workstation that closed or reopened a month meanwhile.

#include "periods/MonthClosing.h"
#include "bills/base/BillStore.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "ledgers/browsers/GoodsBillTypes.h"
#include "money/other/OtherBillStore.h"
#include "periods/MonthClosingUndo.h"
#include "periods/uMonthStat.h"
#include "periods/uMonthStatRe.h"
#include "platform/db/Query.h"
#include "sales/SalesBillRules.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/periods/support/ClosingBooks.h"
#include "tests/periods/support/PeriodsFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace
{

using periods::YearMonth;
using test::PeriodsTest;

class MonthClosingTest : public PeriodsTest
{
protected:
    // What the 月结 (or 反月结) window shows when it opens: "year/month", and whether "确定" is on.
    QString proposed(bool undo = false)
    {
        QString shown;
        auto read = [&](auto& w) {
            shown = w.EditYear->text() + u'/' + w.EditMonth->text() +
                    (w.BitBtn1->isEnabled() ? "" : " off");
            return 0;
        };
        if (undo)
            script.dialog<periods::TFrmMonthStatRe>([&](periods::TFrmMonthStatRe& w) { read(w); });
        else
            script.dialog<periods::TFrmMonthStat>([&](periods::TFrmMonthStat& w) { read(w); });
        main.Item(undo ? "NMonstatT" : "NMonStat")->trigger();
        return shown;
    }
};

TEST_F(MonthClosingTest, TheWindowProposesTheMonthAfterTheLastClosedOneAndTheUndoTheLastClosed)
{
    const struct {
        const char* closed; // Monstat rows "year-month,..."
        const char* close;
        const char* undo;
    } cases[] = {
        {"", "2024/1", "/ off"},
        {"2024-1", "2024/2", "2024/1"},
        {"2023-11,2023-12", "2024/1", "2023/12"},
        {"2024-12,2024-11", "2025/1", "2024/12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closed);
        db().execute("DELETE FROM Monstat");
        for (const QString& ym : QString::fromLatin1(c.closed).split(u',', Qt::SkipEmptyParts))
            db().execute(
                "INSERT INTO Monstat (Years, Months) VALUES (:y, :m)",
                {{":y", ym.section(u'-', 0, 0).toInt()}, {":m", ym.section(u'-', 1, 1).toInt()}});
        EXPECT_EQ(proposed(), QString::fromLatin1(c.close));
        EXPECT_EQ(proposed(true), QString::fromLatin1(c.undo));
    }
}

// January and February closed from the menu, every column of their rows against the bills:
// - January: the purchase (54 less 4 discount), the sale (54, cost 14.07 + 24, 20 taken at once),
//   the other receipt (54), the receipt of 30, the expense of 100, the receivable raised by 100
//   and the cost adjustment of G1 in S2 (+10). Stock at its end: 368.5 opening + 54 − 38.07 +
//   38.07 + 10 = 432.5; 现金 1000 + 50 − 100.
// - February: the purchase return (54 less 1), the sale and its return (54 each, 2 discount, cost
//   37.11 each), the other issue (54), the transfer (out at cost 37.11, in at 54), the count
//   (8.74 + 6), material issue and return and the finished goods (54 each), the payment of 40,
//   other income and expenditure (100 each), 50 to the bank, payables lowered and funds raised by
//   100 each; 现金 950 + 200 − 190.
// - The partners: C1 is client and supplier with openings 20 and 5 (its supplier row reads the same
//   ledger rows the other way round), C2 a client owing 30 without bills, K1 a supplier.
TEST_F(MonthClosingTest, TwoClosedMonthsHoldTheFiguresWorkedOutByHandFromTheirBills)
{
    ASSERT_TRUE(closeMonth());
    ASSERT_TRUE(closeMonth());
    const struct {
        const char* table;
        const char* sql;
        QStringList january, february;
    } cases[] = {
        {"Monstat",
         "SELECT Dates, InSum, InTSum, OutSum, OutTSum, OtherOutSum, OtherInSum, GraspSum, GetSum, "
         "PaySum, OtherSum,"
         " FareSum, CostSum, ChgCostSum, OtherOutCome, CheckSum, StockSum, MoveCostSum, MatInSum, "
         "MatOutSum, ProdInSum,"
         " TzAdd, TzDec FROM Monstat WHERE Years = :y AND Months = :m",
         {"2024-03-15|50|0|54|0|0|54|15.93|50|0|0|100|38.07|10|0|0|432.5|0|0|0|0|100|0"},
         {"2024-03-15|0|53|54|52|54|0|2|0|40|100|0|0|0|100|14.74|426.34|16.89|54|54|54|200|0"}},
        {"MonSale",
         "SELECT Dates, Quantity, OutSum, BackQty, BackSum, NetQty, NetSum, CostSum, GainSum FROM "
         "MonSale"
         " WHERE Years = :y AND Months = :m",
         {"2024-03-15|7|54|0|0|7|54|38.07|15.93"},
         {"2024-03-15|7|54|7|54|0|0|0|0"}},
        {"MonBalance",
         "SELECT AccountNo, FirstSum, GetSum, PaySum, LastSum FROM MonBalance WHERE years = :y AND "
         "months = :m ORDER BY Id",
         {"现金|1000|50|100|950", "银行|500|0|0|500"},
         {"现金|950|200|190|960", "银行|500|50|0|550"}},
        {"MonAccount",
         "SELECT dates, Client, Supplier, firNotpay, TotalPay, BePay, NotPay FROM MonAccount"
         " WHERE years = :y AND months = :m ORDER BY Id",
         {"2024-03-15|C1|null|15|154|50|119", "2024-03-15|C2|null|30|0|0|30",
          "2024-03-15|null|C1|-15|50|154|-119", "2024-03-15|null|K1|0|50|0|50"},
         {"2024-03-15|C1|null|119|54|52|121", "2024-03-15|C2|null|30|0|0|30",
          "2024-03-15|null|C1|-119|52|54|-121", "2024-03-15|null|K1|50|0|193|-143"}},
        {"MonAcctStat",
         "SELECT Dates, StockSum, Balance, NotGet, NotPay FROM MonAcctStat WHERE Years = :y AND "
         "Months = :m",
         {"2024-03-15|432.5|1450|149|-69"},
         {"2024-03-15|426.34|1510|151|-264"}},
        // January: sales 54 at cost 38.07, other receipts 38.07 and the adjustment 10, receivables
        // raised 100, expenses 100. February: sales 54 less returns 52 at cost 37.11 each way, the
        // count 14.74, the transfer 16.89, finished goods 54, the assembly -0.68, other issues
        // 37.11, material issued and returned 0, other income and expenditure 100 each,
        // adjustments up 200.
        {"MonGainStat",
         "SELECT Dates, InSum, OtherInSum, OtherGetSum, GetSum, OutSum, OtherOutSum, OtherPaySum, "
         "OtherFareSum, PaySum,"
         " GainSum, MoveSum, MatOutSum, ProdInsum, tzAdd, tzDec FROM MonGainStat WHERE Years = :y "
         "AND Months = :m",
         {"2024-03-15|54|48.07|100|202.07|38.07|0|0|100|138.07|64|0|0|0|100|0"},
         {"2024-03-15|2|84.95|300|386.95|0|37.11|100|0|137.11|249.84|16.89|0|54|200|0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rows(c.sql, {{":y", 2024}, {":m", 1}}), c.january) << c.table << " January";
        EXPECT_EQ(rows(c.sql, {{":y", 2024}, {":m", 2}}), c.february) << c.table << " February";
    }
}

TEST_F(MonthClosingTest, EachMonthIsFlaggedAndItsBillsAndBillWindowsAreRefusedUntilItIsReopened)
{
    core::Session().BusinessDate = QDate(2024, 1, 31);
    core::Session().BusinessMonthOpen = true;
    ASSERT_TRUE(closeMonth());
    EXPECT_EQ(script.texts().last(), QStringLiteral("月结成功!"));
    // The bills of January are flagged, those of February not, in every master a closing flags.
    for (const QString& master : periods::ClosedMasters()) {
        SCOPED_TRACE(master.toStdString());
        EXPECT_EQ(number("SELECT count(*) FROM " + master +
                         " WHERE Dates < '2024-02-01' AND COALESCE(Confirms, 0) = 0"),
                  0);
        EXPECT_EQ(number("SELECT count(*) FROM " + master +
                         " WHERE Dates >= '2024-02-01' AND COALESCE(Confirms, 0) <> 0"),
                  0);
    }
    EXPECT_GT(number("SELECT count(*) FROM GoodsChgPrice WHERE Confirms <> 0"), 0);
    EXPECT_FALSE(core::IsMonthOpen(QDate(2024, 1, 31)));
    EXPECT_TRUE(core::Session().AnyMonthClosed);
    EXPECT_FALSE(core::Session().BusinessMonthOpen);

    // Editing or deleting a flagged bill through its store is refused.
    const QString sale =
        db().scalar("SELECT BillNo FROM GoodsOut WHERE Dates < '2024-02-01'").toString();
    sales::SalesBillRules rules;
    bills::BillStore store(db(), rules);
    store.MasterTable = "GoodsOut";
    store.DetailTable = "DetailGsO";
    script.answer(QMessageBox::Ok);
    EXPECT_EQ(store.Delete(sale), bills::BillStore::Result::Refused);
    EXPECT_EQ(script.texts().last(), QStringLiteral("单据已经月结,不能删除!"));
    const QString fare =
        db().scalar("SELECT FundBillNo FROM GoodsFare WHERE Dates < '2024-02-01'").toString();
    EXPECT_EQ(money::OtherBillStore::DeleteRefusal(db(), money::OtherBillKind::Fare(), fare).Text,
              QStringLiteral("单据已经月结,不能删除!"));

    // Reopened, the month takes bills again in the same session.
    ASSERT_TRUE(undoMonth());
    EXPECT_TRUE(core::Session().BusinessMonthOpen);
    EXPECT_FALSE(core::Session().AnyMonthClosed);
    EXPECT_EQ(number("SELECT count(*) FROM GoodsOut WHERE Confirms <> 0"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM GoodsChgPrice WHERE Confirms <> 0"), 0);
}

TEST_F(MonthClosingTest, AMonthWithoutBillsWritesEveryRowWithZerosAndAnEmptySalesRow)
{
    db().execute("DELETE FROM Monstat");
    db().execute("INSERT INTO Monstat (Years, Months) VALUES (2024, 2)");
    ASSERT_TRUE(closeMonth()); // March: no bills
    const QList<std::pair<QString, QVariant>> march{{":y", 2024}, {":m", 3}};
    EXPECT_EQ(rows("SELECT Quantity, OutSum, BackQty, BackSum, NetQty, NetSum, CostSum, GainSum "
                   "FROM MonSale WHERE Years = :y AND Months = :m",
                   march),
              QStringList{"null|null|null|null|null|null|null|null"});
    EXPECT_EQ(rows("SELECT InSum + InTSum + OutSum + OutTSum + OtherOutSum + OtherInSum + GraspSum "
                   "+ GetSum + PaySum + OtherSum"
                   " + FareSum + CostSum + ChgCostSum + OtherOutCome + CheckSum + MoveCostSum + "
                   "MatInSum + MatOutSum"
                   " + ProdInSum + TzAdd + TzDec FROM Monstat WHERE Years = :y AND Months = :m",
                   march),
              QStringList{"0"});
    EXPECT_EQ(number("SELECT count(*) FROM MonBalance WHERE years = 2024 AND months = 3"), 2);
    EXPECT_EQ(number("SELECT count(*) FROM MonAccount WHERE years = 2024 AND months = 3"),
              4); // C1 twice, C2, K1
    EXPECT_EQ(number("SELECT GetSum + PaySum FROM MonBalance WHERE years = 2024 AND months = 3 AND "
                     "AccountNo = '现金'"),
              0);
    EXPECT_EQ(number("SELECT count(*) FROM MonAcctStat WHERE Years = 2024 AND Months = 3"), 1);
}

TEST_F(MonthClosingTest, TheClosedMonthsAddUpWithTheLedgersAndEachOther)
{
    ASSERT_TRUE(closeMonth());
    ASSERT_TRUE(closeMonth());
    for (int month : {1, 2}) {
        SCOPED_TRACE(month);
        const QList<std::pair<QString, QVariant>> p{{":y", 2024}, {":m", month}};
        EXPECT_EQ(
            rows("SELECT s.OutSum, s.CostSum FROM MonSale s WHERE Years = :y AND Months = :m", p),
            rows("SELECT OutSum, CostSum FROM Monstat WHERE Years = :y AND Months = :m", p));
        double stock = 0;
        db::Query q(&db());
        q.openSaved("StkPrdStock", {{":cYear", 2024}, {":cMonth", month}});
        for (q.first(); !q.eof(); q.next())
            stock += q.fieldByName("StkSum").asFloat();
        EXPECT_NEAR(stock,
                    number("SELECT StockSum FROM Monstat WHERE Years = :y AND Months = :m", p),
                    1e-9);
        EXPECT_NEAR(
            number("SELECT Balance FROM MonAcctStat WHERE Years = :y AND Months = :m", p),
            number("SELECT sum(LastSum) FROM MonBalance WHERE years = :y AND months = :m", p),
            1e-9);
        EXPECT_EQ(number("SELECT StockSum FROM MonAcctStat WHERE Years = :y AND Months = :m", p),
                  number("SELECT StockSum FROM Monstat WHERE Years = :y AND Months = :m", p));
        // Each MonBalance row is the saved query's row for its account.
        for (const QString& account : {QStringLiteral("现金"), QStringLiteral("银行")}) {
            db::Query b(&db());
            b.openSaved("StkGetPayTotal2",
                        {{":YearPara", 2024}, {":MonthPara", month}, {":AccountPara", account}});
            for (const char* column : {"FirstSum", "GetSum", "PaySum", "LastSum"})
                EXPECT_EQ(number(QStringLiteral("SELECT %1 FROM MonBalance WHERE years = :y AND "
                                                "months = :m AND AccountNo = :a")
                                     .arg(column),
                                 {{":y", 2024}, {":m", month}, {":a", account}}),
                          b.fieldByName(QString::fromLatin1(column)).asFloat())
                    << column;
        }
    }
    // Before the first bill the saved queries give the openings, after the last today's figures,
    // whatever month of the year it is.
    const struct {
        int year, month;
        double cash, stock;
    } ends[] = {{2023, 12, 1000, 368.5}, {2024, 9, 960, 426.34}, {2024, 10, 960, 426.34}, {2024, 12, 960, 426.34}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.month);
        db::Query b(&db());
        b.openSaved("StkGetPayTotal2", {{":YearPara", e.year}, {":MonthPara", e.month}, {":AccountPara", "现金"}});
        EXPECT_EQ(b.fieldByName("LastSum").asFloat(), e.cash);
        EXPECT_EQ(b.fieldByName("FirstSum").asFloat(), e.cash);
        double stock = 0;
        db::Query q(&db());
        q.openSaved("StkPrdStock", {{":cYear", e.year}, {":cMonth", e.month}});
        for (q.first(); !q.eof(); q.next()) stock += q.fieldByName("StkSum").asFloat();
        EXPECT_NEAR(stock, e.stock, 1e-9);
    }
    // The first month starts from the openings, the last ends at today's balances.
    EXPECT_EQ(rows("SELECT b.AccountNo, b.FirstSum FROM MonBalance b WHERE years = 2024 AND months "
                   "= 1 ORDER BY b.AccountNo"),
              rows("SELECT Id, BalanceSum FROM FirstAccount ORDER BY Id"));
    EXPECT_EQ(rows("SELECT b.AccountNo, b.LastSum FROM MonBalance b WHERE years = 2024 AND months "
                   "= 2 ORDER BY b.AccountNo"),
              rows("SELECT Id, BalanceSum FROM AccountSet ORDER BY Id"));
    // A client's debt goes on from the month before.
    EXPECT_EQ(
        rows(
            "SELECT firNotpay FROM MonAccount WHERE years = 2024 AND months = 2 AND Client = 'C1'"),
        rows("SELECT NotPay FROM MonAccount WHERE years = 2024 AND months = 1 AND Client = 'C1'"));
}

TEST_F(MonthClosingTest, ClosingAndUndoingLeaveEveryTableAsItWasAndClosingAgainWritesTheSameRows)
{
    const struct {
        const char* name;
        const char* closedBefore; // the month closed before the one tried
    } cases[] = {{"a busy month", ""}, {"an empty month", "2024-2"}, {"a December", "2023-11"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM Monstat");
        if (*c.closedBefore)
            db().execute("INSERT INTO Monstat (Years, Months) VALUES (:y, :m)",
                         {{":y", QString::fromLatin1(c.closedBefore).section(u'-', 0, 0).toInt()},
                          {":m", QString::fromLatin1(c.closedBefore).section(u'-', 1, 1).toInt()}});
        if (QByteArray(c.name) == "a December") {
            // A bill of December 2023 after the accounts started then.
            core::Session().AcctSettings.StartDate = QDate(2023, 11, 1);
            db().execute("INSERT INTO GoodsIn (BillNo, Dates, Supplier, TotalSum, DecSum) VALUES "
                         "('JH23121000001', '2023-12-10', 'K1', 40, 0)");
        }
        const auto before = test::SnapshotTables(db());
        ASSERT_TRUE(closeMonth());
        const auto closed = test::SnapshotTables(db());
        ASSERT_TRUE(undoMonth());
        EXPECT_EQ(script.texts().last(), QStringLiteral("反月结成功!"));
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
        ASSERT_TRUE(closeMonth());
        EXPECT_EQ(test::SnapshotDifference(closed, test::SnapshotTables(db())), "");
        ASSERT_TRUE(undoMonth());
    }
}

TEST_F(MonthClosingTest, AFailureAtAnyStatementLeavesNoTraceShowsItsTextAndKeepsTheWindowOpen)
{
    test::ExpectEveryFaultShownWithoutTrace(
        db(), "closing", [this] { return closeMonth(); }, periods::ClosedMasters().size() + 7);
    test::ExpectEveryFaultShownWithoutTrace(
        db(), "undo", [this] { return undoMonth(); }, periods::ClosedMasters().size() + 8);
}

TEST_F(MonthClosingTest, AMonthAnotherWorkstationClosedOrReopenedMeanwhileIsRefused)
{
    std::unique_ptr<db::Connection> other = installation.openBusiness();
    const QString changed = QStringLiteral("月结状态已改变,请重新打开窗口!");

    // The window proposes January; the other workstation closes January first.
    script.dialog<periods::TFrmMonthStat>([&](periods::TFrmMonthStat& w) {
        EXPECT_EQ(w.EditMonth->text(), "1");
        periods::MonthClosing(*other, QDate(2024, 1, 1)).Run({2024, 1}, QDate(2024, 3, 15));
        const auto before = test::SnapshotTables(db());
        w.BitBtn1->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
    });
    script.answer(QMessageBox::Ok);
    main.Item("NMonStat")->trigger();
    EXPECT_EQ(script.texts().last(), changed);

    // The undo window shows January; the other workstation closes February meanwhile.
    script.dialog<periods::TFrmMonthStatRe>([&](periods::TFrmMonthStatRe& w) {
        EXPECT_EQ(w.EditMonth->text(), "1");
        periods::MonthClosing(*other, QDate(2024, 1, 1)).Run({2024, 2}, QDate(2024, 3, 15));
        const auto before = test::SnapshotTables(db());
        w.BitBtn1->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
    });
    script.answer(QMessageBox::Ok);
    main.Item("NMonstatT")->trigger();
    EXPECT_EQ(script.texts().last(), changed);
    EXPECT_EQ(rows("SELECT Years, Months FROM Monstat ORDER BY Years, Months"),
              (QStringList{"2024|1", "2024|2"}));
}

} // namespace
