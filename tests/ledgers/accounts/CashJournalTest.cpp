// The cash and bank journal "现金银行日记帐" and the balances "现金银行余额" through their menu items,
// over books posted through the money bills: the opening, running and closing balances, the
// period's edges, a reversal, a failed refill, the bills a row opens and the journal per account
// opened from the balances.

#include "ledgers/accounts/journals/MoneyJournal.h"
#include "ledgers/accounts/journals/uBankDlt.h"
#include "ledgers/accounts/journals/uOtherAccount.h"
#include "ledgers/browsers/MoneyBillReversal.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "platform/ui/DateEdit.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/ledgers/support/BrowserFixture.h"
#include "tests/ledgers/support/MoneyBooks.h"
#include "tests/support/TestServer.h"

#include <QLineEdit>

namespace test {
namespace {

using K = ledgers::MoneyBillKind;

// Each test saves money bills first, then calls journal() and compares rows(). The installed books
// open cash at 1000 and bank at 500, and the business date is 15 March 2024; the expected balances
// and the default period rest on these figures. The bill viewer is replaced by a recorder, so a
// double click shows up as a number in opened.
class CashJournalTest : public BrowserFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the books are installed into the database it
        // provides through db().
        BrowserFixture::SetUp();
        InstallMoneyBooks(db());
        framework::SetBillViewer([this](const QString& number, const framework::BillOpening&) { opened << number; });
    }

    // Returns the saved bill's number, which the tests put into the rows they expect. Without an
    // account the money goes to cash.
    QString receipt(double amount, const QDate& date, const QString& account = QStringLiteral("现金"))
    {
        MoneyFixture b = MoneyBillOf(K::Receipt);
        b.amount = amount;
        b.date = date;
        b.account = account;
        return SaveMoneyBill(db(), b);
    }
    QString payment(double amount, const QDate& date)
    {
        MoneyFixture b = MoneyBillOf(K::Payment);
        b.amount = amount;
        b.date = date;
        return SaveMoneyBill(db(), b);
    }
    QString expense(double amount, const QDate& date)
    {
        MoneyFixture b = MoneyBillOf(K::Fare);
        // An expense takes its amount from its lines, not from the amount field that receipt() and
        // payment() set, so one line carries the whole sum.
        b.lines = {{QStringLiteral("房租"), amount}};
        b.date = date;
        return SaveMoneyBill(db(), b);
    }

    // "现金银行日记帐" from the menu, the account typed and the period set, "查询确定" pressed.
    ledgers::TFrmBankDlt* journal(const QString& account, const QDate& from = QDate(2024, 3, 1),
                                  const QDate& to = QDate(2024, 3, 15))
    {
        // The menu item is triggered only when no journal window is open. A second call in the
        // same test therefore queries again in the same window, and a pointer from an earlier call
        // shows the new rows.
        ledgers::TFrmBankDlt* w = find<ledgers::TFrmBankDlt>();
        if (!w) {
            main.Item(QStringLiteral("NOtherBank"))->trigger();
            w = find<ledgers::TFrmBankDlt>();
        }
        w->EditAccount->setText(account);
        w->DateFrom->setDate(from);
        w->DateTo->setDate(to);
        w->BitBtn1->click();
        return w;
    }
    // The rows shown: date, bill, in, out, balance.
    static QStringList rows(framework::TMDIBaseQuery* w)
    {
        QStringList out;
        db::DataSet& ds = w->ADOQueryBill;
        // A closed data set counts as no rows, so a cleared window compares equal to an empty
        // list. The loop leaves the cursor behind the last row; tests that act on a row call
        // moveTo afterwards.
        if (!ds.isActive()) return out;
        for (ds.first(); !ds.eof(); ds.next())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(ds.fieldByName("Dates").asString().left(10), ds.fieldByName("FundBillNo").asString())
                       .arg(ds.fieldByName("GetSum").asFloat())
                       .arg(ds.fieldByName("PaySum").asFloat())
                       .arg(ds.fieldByName("Balance").asFloat());
        return out;
    }
    // Finds the column by its field name and reads its first footer line. When the column is
    // missing, the text "no column" converts to 0, so a comparison with an expected sum such as
    // 300 fails instead of passing unnoticed.
    static QString footer(framework::TMDIBaseQuery* w, const char* field)
    {
        qv::TDBGridColumnsEh* columns = w->DBGridEh1->Columns();
        for (int i = 0; i < columns->Count(); ++i)
            if (columns->GetColumn(i)->FieldName() == QLatin1String(field))
                return w->DBGridEh1->GetFooterValue(0, columns->GetColumn(i));
        return QStringLiteral("no column");
    }
    // Rows count from 0, so 0 is the opening row and 1 the first movement. Going past the end is
    // not checked here.
    static void moveTo(framework::TMDIBaseQuery* w, int row)
    {
        w->ADOQueryBill.first();
        for (int i = 0; i < row; ++i) w->ADOQueryBill.next();
    }

    QStringList opened;
};

TEST_F(CashJournalTest, OpeningMovementsWithRunningBalanceAndClosingAgreeWithTheAccount)
{
    const QString in = receipt(300, QDate(2024, 3, 10));
    const QString out = expense(120, QDate(2024, 3, 12));
    ledgers::TFrmBankDlt* w = journal(QStringLiteral("现金"));
    // The opening 1000 plus 300 gives 1300, less 120 gives 1180. The closing row carries the last
    // day of the period and repeats the last balance, even though nothing moved on that day.
    EXPECT_EQ(rows(w), (QStringList{"2024-03-01||0|0|1000", "2024-03-10|" + in + "|300|0|1300",
                                    "2024-03-12|" + out + "|0|120|1180", "2024-03-15||0|0|1180"}));
    // The opening and closing rows have 0 in both the in and the out column, so the footers add up
    // the movements alone.
    EXPECT_EQ(footer(w, "GetSum").toDouble(), 300);
    EXPECT_EQ(footer(w, "PaySum").toDouble(), 120);
    EXPECT_EQ(w->CaptionText, QStringLiteral("帐户：现金"));
    EXPECT_EQ(w->DateCaption, QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
    EXPECT_EQ(AccountsAgainstLedger(db()), QStringList());

    // A period without movements: the opening and the closing row alone.
    EXPECT_EQ(rows(journal(QStringLiteral("现金"), QDate(2024, 2, 1), QDate(2024, 2, 29))),
              (QStringList{"2024-02-01||0|0|1000", "2024-02-29||0|0|1000"}));
}

TEST_F(CashJournalTest, TheDayBeforeBelongsToTheOpeningAndSameDayMovementsKeepTheirLedgerOrder)
{
    // This receipt lies one day before the period and must show only as part of the opening: 1000
    // + 50 = 1050.
    receipt(50, QDate(2024, 2, 29));
    // The payment is saved before the receipt of the same day. If the journal put receipts first,
    // the balances would run 1060, 1040 instead of the expected 1030, 1040.
    const QString first = payment(20, QDate(2024, 3, 1));
    const QString second = receipt(10, QDate(2024, 3, 1));
    // A movement on the last day of the period still belongs to it and stands before the closing
    // row of the same date.
    const QString last = receipt(5, QDate(2024, 3, 15));
    // The bank receipt falls inside the period but on the other account, so neither a row nor a
    // balance of the cash journal may show it.
    receipt(7, QDate(2024, 3, 1), QStringLiteral("银行"));
    EXPECT_EQ(rows(journal(QStringLiteral("现金"))),
              (QStringList{"2024-03-01||0|0|1050", "2024-03-01|" + first + "|0|20|1030",
                           "2024-03-01|" + second + "|10|0|1040", "2024-03-15|" + last + "|5|0|1045",
                           "2024-03-15||0|0|1045"}));
}

TEST_F(CashJournalTest, AReversedReceiptBringsTheBalanceBack)
{
    const QString in = receipt(300, QDate(2024, 3, 10));
    ledgers::MoneyBillReversal reversal(db(), ledgers::MoneyBillTypeOf(K::Receipt));
    ASSERT_EQ(reversal.Reverse(in), ledgers::WriteResult::Done);
    // The reversal is entered on the business date, 15 March, not on the receipt's 10 March, and
    // as 300 paid out rather than as a negative receipt. The balance therefore stays at 1300
    // between the two and returns to 1000 afterwards.
    EXPECT_EQ(rows(journal(QStringLiteral("现金"))),
              (QStringList{"2024-03-01||0|0|1000", "2024-03-10|" + in + "|300|0|1300",
                           "2024-03-15|" + reversal.NewFundBillNo() + "|0|300|1000", "2024-03-15||0|0|1000"}));
}

TEST_F(CashJournalTest, AFailedRefillKeepsThePreviousRowsAndSaysSo)
{
    receipt(300, QDate(2024, 3, 10));
    expense(120, QDate(2024, 3, 12));
    ledgers::TFrmBankDlt* w = journal(QStringLiteral("现金"));
    const QStringList before = rows(w);
    // This receipt is saved after the rows were taken and before a fault is armed. The ledger now
    // differs from what the window shows, so a refill that got through only in part would be
    // noticed.
    receipt(1, QDate(2024, 3, 13));
    // Each round makes a later write statement of the refill fail: the first, then the second, and
    // so on. The loop ends with the first round that shows no message, because then the refill
    // finished before reaching the armed statement. The bound of 50 stops the loop if that never
    // happens.
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 50);
        db::faults::reset();
        db::faults::failWriteStatement(step);
        script.clear();
        script.answer(QMessageBox::Ok);
        w->BitBtn1->click();
        if (script.texts().isEmpty()) {
            EXPECT_GE(step, 4) << "delete, opening, movements, closing";
            // The Ok queued for this round was not needed, since the refill succeeded. This
            // message box uses it up.
            ui::DialogService::messageBox(QString(), QString(), QMessageBox::NoIcon);
            break;
        }
        EXPECT_EQ(script.texts().last(), QStringLiteral("统计失败,请重新统计！")) << step;
        EXPECT_EQ(rows(w), before) << step;
    }
    // The last armed fault was never reached, so it is disarmed before the window is read again.
    db::faults::reset();
    // Opening, three movements and closing: the successful refill now includes the receipt of 1
    // that the failed rounds left out.
    EXPECT_EQ(rows(w).size(), 5);
}

TEST_F(CashJournalTest, EachWindowAndEachConnectionReadsItsOwnJournal)
{
    receipt(300, QDate(2024, 3, 10));
    receipt(40, QDate(2024, 3, 11), QStringLiteral("银行"));
    ledgers::TFrmBankDlt* w = journal(QStringLiteral("现金"));
    const QStringList mine = rows(w);

    // This second journal is built over the window's own connection, for the other account and the
    // same period. If the two shared their rows, the window would afterwards show the bank.
    ledgers::MoneyJournalTable sameConnection(db());
    sameConnection.BuildCashJournal(QStringLiteral("银行"), QDate(2024, 3, 1), QDate(2024, 3, 15));
    db::Connection other;
    // The second connection opens the same database file, so it reads the same ledger while
    // keeping a journal of its own.
    other.open(db().fileName());
    ledgers::MoneyJournalTable otherConnection(other);
    otherConnection.BuildCashJournal(QStringLiteral("银行"), QDate(2024, 3, 1), QDate(2024, 3, 15));
    for (db::Connection* c : {&db(), &other}) {
        ledgers::MoneyJournalTable& t = c == &db() ? sameConnection : otherConnection;
        db::Statement st(*c, t.SelectSql());
        st.bindAll(t.SelectParams());
        QStringList balances;
        while (st.step()) balances << st.value(6).toString();
        // Bank opening 500, then 540 after the receipt of 40, and 540 again in the closing row.
        // Value 6 of the select is the running balance.
        EXPECT_EQ(balances, (QStringList{"500", "540", "540"}));
    }
    // Closing and opening reads the stored rows again without computing them, so this shows
    // whether the two other builds touched the window's journal.
    w->ADOQueryBill.close();
    w->ADOQueryBill.open();
    EXPECT_EQ(rows(w), mine);
}

TEST_F(CashJournalTest, TheBalanceQueryMeetsTheOpeningBeforeTheFirstMovementAndTheAccountAfterTheLast)
{
    for (K kind : {K::Receipt, K::Payment, K::Fare, K::Income, K::Outcome, K::Bank, K::AddZj, K::DecZj}) {
        MoneyFixture b = MoneyBillOf(kind);
        // The kind's number moves each bill to a day of its own, counted from 5 March. The query
        // below starts on that day, so no movement can fall before its opening.
        b.date = QDate(2024, 3, 5 + int(kind));
        SaveMoneyBill(db(), b);
    }
    ASSERT_EQ(AccountsAgainstLedger(db()), QStringList());
    for (const QString& account : {QStringLiteral("现金"), QStringLiteral("银行")}) {
        SCOPED_TRACE(account.toStdString());
        const ledgers::JournalBalances b =
            ledgers::AccountBalances(db(), account, QDate(2024, 3, 5), QDate(2024, 3, 31));
        // With nothing booked before the period, the opening must equal the account's stored first
        // balance; with nothing after it, the closing must equal the account's current balance.
        EXPECT_DOUBLE_EQ(b.first, db().scalar("SELECT BalanceSum FROM FirstAccount WHERE Id = :a", {{":a", account}}).toDouble());
        EXPECT_DOUBLE_EQ(b.last, db().scalar("SELECT BalanceSum FROM AccountSet WHERE Id = :a", {{":a", account}}).toDouble());
        // Guards against an empty success: if the bills had not moved the account, both
        // comparisons above could pass without testing the movements.
        EXPECT_NE(b.first, b.last);
    }
}

TEST_F(CashJournalTest, AMovementOpensItsMoneyBillAndTheBalanceRowsAndReturnsOpenNothing)
{
    const QString in = receipt(300, QDate(2024, 3, 10));
    const QString out = expense(120, QDate(2024, 3, 12));
    ledgers::TFrmBankDlt* w = journal(QStringLiteral("现金"));
    // Rows 0 and 3 are the opening and closing rows, 1 and 2 the receipt and the expense. All four
    // are double-clicked, and only the middle two may reach the viewer.
    for (int row : {0, 1, 2, 3}) {
        moveTo(w, row);
        w->DBGridEh1->OnDblClick(w->DBGridEh1);
    }
    EXPECT_EQ(opened, (QStringList{in, out}));

    opened.clear();
    // The brief is changed directly in the ledger, which turns the receipt's row into the refund
    // of a return. The journal has to be queried again afterwards, as the rows already shown were
    // filled with the old brief.
    db().execute("UPDATE FundGetPayDlt SET Brief = '销售退货退款' WHERE FundBillNo = :n", {{":n", in}});
    w = journal(QStringLiteral("现金"));
    moveTo(w, 1);
    w->BtLook->trigger();
    EXPECT_EQ(opened, QStringList());
}

TEST_F(CashJournalTest, WithoutAnAccountNothingIsComputedAndClearingEmptiesAndResetsThePeriod)
{
    receipt(300, QDate(2024, 3, 10));
    ledgers::TFrmBankDlt* w = journal(QStringLiteral("现金"), QDate(2024, 1, 1), QDate(2024, 3, 10));
    const QStringList before = rows(w);
    script.answer(QMessageBox::Ok);
    // The missing account is reported before anything is computed, so the rows of the previous
    // query stay as they were.
    w->EditAccount->clear();
    w->BitBtn1->click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("请先选择现金银行帐户!")});
    EXPECT_EQ(rows(w), before);

    w->BtClear->click();
    EXPECT_EQ(rows(w), QStringList());
    // The period was set to 1 January up to 10 March above, so these two dates prove that clearing
    // returns to the start of the business month and the business date.
    EXPECT_EQ(w->DateFrom->date(), QDate(2024, 3, 1));
    EXPECT_EQ(w->DateTo->date(), QDate(2024, 3, 15));
    EXPECT_EQ(w->EditAccount->text(), QString());
}

TEST_F(CashJournalTest, TheBalancesListEveryAccountWithTheirTotalAndOpenTheJournalOfTheMonth)
{
    receipt(300, QDate(2024, 3, 10));
    receipt(40, QDate(2024, 2, 11), QStringLiteral("银行"));
    main.Item(QStringLiteral("NOtherBankTotal"))->trigger();
    ledgers::TFrmOtherAccount* list = find<ledgers::TFrmOtherAccount>();
    ASSERT_NE(list, nullptr);
    QStringList accounts;
    db::DataSet& ds = list->ADOQueryBill;
    for (ds.first(); !ds.eof(); ds.next())
        accounts << ds.fieldByName("Id").asString() + u'|' + QString::number(ds.fieldByName("BalanceSum").asFloat());
    // Cash is 1000 + 300 and bank 500 + 40, together 1840. The February receipt counts too,
    // because the list shows current balances and knows no period.
    EXPECT_EQ(accounts, (QStringList{"现金|1300", "银行|540"}));
    EXPECT_EQ(footer(list, "BalanceSum").toDouble(), 1840);

    // The journal showed another period before: the list opens the business month.
    journal(QStringLiteral("现金"), QDate(2024, 1, 1), QDate(2024, 1, 31));
    moveTo(list, 1);
    list->DBGridEh1->OnDblClick(list->DBGridEh1);
    ledgers::TFrmBankDlt* w = find<ledgers::TFrmBankDlt>();
    EXPECT_EQ(w->EditAccount->text(), QStringLiteral("银行"));
    // The receipt of 40 from February is already in the opening of 540, so March has no movements
    // and only the two balance rows appear.
    EXPECT_EQ(rows(w), (QStringList{"2024-03-01||0|0|540", "2024-03-15||0|0|540"}));
    EXPECT_EQ(w->DateCaption, QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
}

TEST_F(CashJournalTest, AnEmptyBalancesListOpensNoJournal)
{
    // With no accounts left the list has no current row, so the look action has no account to pass
    // on and must not open a journal window.
    db().execute("DELETE FROM AccountSet");
    main.Item(QStringLiteral("NOtherBankTotal"))->trigger();
    ledgers::TFrmOtherAccount* list = find<ledgers::TFrmOtherAccount>();
    list->BtLook->trigger();
    EXPECT_EQ(find<ledgers::TFrmBankDlt>(), nullptr);
}

TEST_F(CashJournalTest, TheJournalAndTheBalanceAfterADateReadTheLedgerThroughItsIndexes)
{
    // EXPLAIN QUERY PLAN and the wording of its steps belong to SQLite, so the check makes no
    // sense against a server.
    SKIP_QUERY_PLAN_ON_SERVER();
    struct Case {
        const char* what;
        QString sql;
        const char* index;
    };
    const QString balances = db().scalar("SELECT SqlText FROM SavedQuery WHERE QueryName = 'StkGetPayTotal'").toString();
    const QString one = db().scalar("SELECT SqlText FROM SavedQuery WHERE QueryName = 'StkGetPayTotal1'").toString();
    // The range is half open: from the start date up to, but not including, the day after the end.
    // For the two saved queries the expected text also names the columns, so the index must be
    // searched by account and date together, not by account alone.
    const std::vector<Case> cases = {
        {"a month's journal of one account",
         "SELECT * FROM FundGetPayDlt WHERE AccountNo = :AccountPara AND Dates >= :StartDate AND Dates < :AfterEnd "
         "ORDER BY Dates, Id",
         "FundGetPayDlt_Account"},
        {"one account's balances", one, "FundGetPayDlt_Account (AccountNo=? AND Dates>?)"},
        {"every account's balance after a date", balances, "FundGetPayDlt_Account (AccountNo=? AND Dates>?)"},
    };
    for (const Case& c : cases) {
        db::Statement plan(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + c.sql);
        // Parameters are numbered from 1. The account parameter gets an account, and the others
        // get a date, which is all these statements take.
        for (int i = 1; i <= plan.parameterCount(); ++i)
            plan.bind(i, plan.parameterName(i) == u":AccountPara" ? QStringLiteral("现金") : QStringLiteral("2024-03-01"));
        QString steps;
        while (plan.step()) steps += plan.value(3).toString() + u'\n';
        EXPECT_TRUE(steps.contains(QString::fromLatin1(c.index))) << c.what << ":\n" << steps.toStdString();
        EXPECT_FALSE(steps.contains(QStringLiteral("SCAN FundGetPayDlt"))) << c.what << ":\n" << steps.toStdString();
    }
}

} // namespace
} // namespace test
