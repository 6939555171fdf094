// The red reversal of money bills without a window: a table over the twelve kinds reverses a
// fixture bill and checks the copy (number, negated amounts and lines, links), every ledger row it
// writes and each account's balance; numbering by Billfmt; the settled bills a reversed receipt
// reopens; the refusals of reversing, editing and deleting a reversed bill or its copy; a failure
// at every statement leaving every table as it was; the audit changing the mark alone.

#include "core/uFunction.h"
#include "ledgers/browsers/MoneyBillAudit.h"
#include "ledgers/browsers/MoneyBillReversal.h"
#include "money/FundBillStore.h"
#include "money/FundKind.h"
#include "money/other/BankBillStore.h"
#include "money/other/OtherBillStore.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/ledgers/support/BrowserFixture.h"
#include "tests/ledgers/support/MoneyBooks.h"

using ledgers::MoneyBillKind;
using ledgers::WriteResult;
using K = MoneyBillKind;

namespace {

// Runs the money-bill reversal and audit straight on the database, without a browser window. Each
// test starts from the same small books, saves sample bills by kind, reverses them through
// reverse() and reads the result back with master(), ledger() and balance(). Boxes are answered
// from the script, which has to be filled before the call that shows them.
class MoneyBillReversalTest : public test::BrowserFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the money books are installed into the database it
        // provides.
        BrowserFixture::SetUp();
        test::InstallMoneyBooks(db());
    }
    const ledgers::MoneyBillType& type(K kind) { return ledgers::MoneyBillTypeOf(kind); }
    QString save(K kind) { return test::SaveMoneyBill(db(), test::MoneyBillOf(kind)); }
    double balance(const char* account)
    {
        return db().scalar("SELECT BalanceSum FROM AccountSet WHERE Id = :a", {{":a", QString::fromUtf8(account)}})
            .toDouble();
    }
    // The reversal with its boxes answered; the copy's number when done.
    QString reverse(K kind, const QString& number, WriteResult expected = WriteResult::Done)
    {
        // A refusal shows one box, and its answer has to be queued before Reverse runs; a reversal
        // that succeeds shows none.
        if (expected != WriteResult::Done) script.answer(QMessageBox::Ok);
        ledgers::MoneyBillReversal reversal(db(), type(kind));
        EXPECT_EQ(reversal.Reverse(number), expected) << number.toStdString();
        return reversal.NewFundBillNo();
    }
    // The money-ledger rows of a bill in the order written, ten cells to a row. NULL sums read as
    // 0 and NULL names as empty, so the expected rows can leave cells blank.
    QStringList ledger(const QString& number)
    {
        return test::Rows(db(),
                          "SELECT Optype, RoundEven(COALESCE(GetSum, 0), 4), RoundEven(COALESCE(PaySum, 0), 4), "
                          "COALESCE(AccountNo, ''), COALESCE(Name, ''), COALESCE(Client, ''), COALESCE(ClientName, ''), "
                          "Brief, Dates, Operator FROM FundGetPayDlt WHERE FundBillNo = :b ORDER BY Id",
                          {{":b", number}});
    }
    // `column` goes into the SQL as it stands, so an expression such as COALESCE(OriginalNo, '')
    // works as well as a plain name.
    QString master(K kind, const QString& number, const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE FundBillNo = :n").arg(column, type(kind).MasterTable),
                           {{":n", number}})
            .toString();
    }
};

// What the reversal of one kind must write and move. Figures left out are 0, which is a claim too:
// the kinds that adjust what a client or supplier owes must leave both accounts alone.
struct ReversalCase {
    K kind;
    // Each ledger row: Optype|GetSum|PaySum|AccountNo|Name|Client|ClientName|Brief (the date and
    // operator follow).
    QStringList rows;
    double cash = 0; // how 现金 and 银行 move
    double bank = 0;
};

// On an account, a copy's GetSum raises the balance and its PaySum lowers it. A reversed receipt
// has 0|100 and moves 现金 by -100; the fare's three rows of 60, 30 and 10 give back 100 together.
// The bank bill writes one row per account, 50 into 现金 and 50 out of 银行.
const ReversalCase Cases[] = {
    {K::Receipt, {"收款单冲红|0|100|现金|客户甲|C1|客户甲|【现金】从【客户甲】收款 :王五"}, -100},
    {K::Payment, {"付款单冲红|100|0|现金|供应商甲|K1|供应商甲|【现金】付款给【供应商甲】:王五"}, 100},
    {K::Fare,
     {"费用支出冲红|60|0|现金|王五|||【房租】:摘要房租:经办人【王五】",
      "费用支出冲红|30|0|现金|王五|||【水电费】:摘要水电费:经办人【王五】",
      "费用支出冲红|10|0|现金|王五|||【运输费】:摘要运输费:经办人【王五】"},
     100},
    {K::Income, {"其他收入冲红|0|100|现金|王五|||【利息收入】:摘要利息收入:经办人【王五】"}, -100},
    {K::Outcome, {"其他支出冲红|100|0|现金|王五|||【罚款支出】:摘要罚款支出:经办人【王五】"}, 100},
    {K::Bank,
     {"银行存取款|50|0|现金|王五|||红冲:转入【银行】:备注:王五", "银行存取款|0|50|银行|王五|||红冲:从【现金】转出:备注:王五"},
     50, -50},
    {K::AddYs, {"调帐:应收款增加冲红|100|0||C1|C1|客户甲|冲红:对客户【客户甲】增加应收款,经办人:【王五】"}},
    {K::DecYs, {"调帐:应收款减少冲红|0|100||C1|C1|客户甲|冲红:对客户【客户甲】减少应收款,经办人:【王五】"}},
    {K::AddYf, {"调帐:应付款增加冲红|0|100||K1|K1|供应商甲|冲红:对供应商【供应商甲】增加应付款,经办人:【王五】"}},
    {K::DecYf, {"调帐:应付款减少冲红|100|0||K1|K1|供应商甲|冲红:对供应商【供应商甲】减少应付款,经办人:【王五】"}},
    {K::AddZj, {"调帐:资金增加冲红|0|100|现金||||冲红:资金增加,经办人:【王五】"}, -100},
    {K::DecZj, {"调帐:资金减少冲红|100|0|现金||||冲红:资金减少,经办人:【王五】"}, 100},
};

} // namespace

TEST_F(MoneyBillReversalTest, EachKindGetsItsNegatedCopyItsLedgerRowsAndItsBalancesBack)
{
    for (const ReversalCase& c : Cases) {
        const ledgers::MoneyBillType& t = type(c.kind);
        SCOPED_TRACE(t.Item.toStdString());
        const QString number = save(c.kind);
        // Read after the save, so that the differences below come from the reversal alone. The
        // books are shared by the twelve kinds, and earlier ones may have left other balances.
        const double cash = balance("现金");
        const double bank = balance("银行");
        const QStringList lines =
            t.Other ? test::Rows(db(), QStringLiteral("SELECT FareId, Brief, ItemSum FROM %1 WHERE FundBillNo = :n "
                                                           "ORDER BY Id").arg(t.DetailTable), {{":n", number}})
                         : QStringList();

        const QString red = reverse(c.kind, number);
        // The copy: the bill's prefix, the business date, the next number of the day.
        EXPECT_EQ(red, number.left(2) + QStringLiteral("24031500002"));
        // The link runs both ways: the bill names its copy and the copy names the bill. isRed
        // tells them apart, as it is set on the copy alone.
        EXPECT_EQ(master(c.kind, number, "ChongNo"), red);
        EXPECT_EQ(master(c.kind, red, "ChongNo"), number);
        EXPECT_EQ(master(c.kind, red, "isRed"), "1");
        EXPECT_EQ(master(c.kind, number, "isRed"), "0");
        EXPECT_EQ(master(c.kind, red, t.AmountColumn()).toDouble(), -master(c.kind, number, t.AmountColumn()).toDouble());
        // The copy keeps the bill's date, clerk and remark; what the bill left empty stays empty.
        EXPECT_EQ(master(c.kind, red, "Dates"), "2024-03-10");
        EXPECT_EQ(master(c.kind, red, "Clerk"), "Y1");
        EXPECT_EQ(master(c.kind, red, "Remarks"), "备注");
        EXPECT_EQ(master(c.kind, red, "COALESCE(OriginalNo, '')"), "");
        if (t.Other) {
            QStringList negated;
            for (const QString& l : lines) {
                QStringList cells = l.split(u'|');
                // The third cell is ItemSum, the one value that changes sign: 60 becomes "-60",
                // while FareId and Brief must come back as they were.
                cells[2] = QString::number(-cells[2].toDouble());
                negated << cells.join(u'|');
            }
            EXPECT_EQ(test::Rows(db(), QStringLiteral("SELECT FareId, Brief, ItemSum FROM %1 WHERE FundBillNo = :n "
                                                      "ORDER BY Id").arg(t.DetailTable), {{":n", red}}),
                      negated);
        }
        QStringList expected;
        // The ledger rows carry the business date, 2024-03-15, although the copy itself keeps the
        // bill's 2024-03-10.
        for (const QString& row : c.rows)
            expected << row + QStringLiteral("|2024-03-15|") + core::Session().CurUserName;
        EXPECT_EQ(ledger(red), expected);
        EXPECT_DOUBLE_EQ(balance("现金") - cash, c.cash);
        EXPECT_DOUBLE_EQ(balance("银行") - bank, c.bank);
        EXPECT_EQ(test::AccountsAgainstLedger(db()), QStringList());
    }
}

TEST_F(MoneyBillReversalTest, TheCopysNumberFollowsTheNumberFormat)
{
    // Formats 0 to 3 put zeros in place of more and more of the date: none, the day, the month and
    // day, then the whole date. The counter ends in 2 because the receipt itself took 1.
    const char* expected[] = {"SK24031500002", "SK24030000002", "SK24000000002", "SK00000000002"};
    for (int format = 0; format < 4; ++format) {
        SCOPED_TRACE(format);
        // New books for each format, so that the counter starts again and the copy gets 00002 each
        // time.
        freshBooks(QStringLiteral("F%1").arg(format));
        test::InstallMoneyBooks(db());
        // Set before the save, so that the bill and its copy are numbered in the same format.
        core::Session().AcctSettings.Billfmt = format;
        const QString number = save(K::Receipt);
        EXPECT_EQ(reverse(K::Receipt, number), QString::fromLatin1(expected[format]));
    }
    // The session is not part of the books, so the format is put back for whatever runs next.
    core::Session().AcctSettings.Billfmt = 0;
}

TEST_F(MoneyBillReversalTest, AReceiptWithoutAnAccountMovesNoBalance)
{
    test::MoneyFixture bill = test::MoneyBillOf(K::Receipt);
    bill.account.clear();
    const QString number = test::SaveMoneyBill(db(), bill);
    const double cash = balance("现金");
    const QString red = reverse(K::Receipt, number);
    EXPECT_DOUBLE_EQ(balance("现金"), cash);
    // The ledger row is still written, since the client's debt changes even when no account does.
    EXPECT_EQ(ledger(red).size(), 1);
    EXPECT_EQ(test::AccountsAgainstLedger(db()), QStringList());
}

TEST_F(MoneyBillReversalTest, AReversedReceiptReopensTheBillsItSettledAndTakesBackItsDiscount)
{
    const QString sale = test::SaveBill(db(), test::TwoLineBill(ledgers::GoodsBillKind::Sale), false);
    // What is still open on the sale: its total less discounts and payments.
    const auto open = [&] {
        return db().scalar("SELECT RoundEven(TotalSum - DecSum - PaySum, 4) FROM QueryGetNot WHERE BillNo = :b", {{":b", sale}})
            .toDouble();
    };
    // What C1 owes by the money ledger, found without the open-bill query, so that the two views
    // of the debt check each other.
    const auto owed = [&] {
        return db().scalar("SELECT RoundEven(SUM(COALESCE(PaySum, 0) - COALESCE(GetSum, 0)), 4) FROM FundGetPayDlt "
                           "WHERE Client = 'C1'")
            .toDouble();
    };
    const double openBefore = open();
    const double owedBefore = owed();
    test::MoneyFixture bill = test::MoneyBillOf(K::Receipt);
    bill.amount = 30;
    bill.discount = 2;
    bill.settles = sale;
    const QString number = test::SaveMoneyBill(db(), bill);
    // Money and discount both settle the sale: 30 + 2 = 32 off the open amount and off the debt.
    EXPECT_DOUBLE_EQ(open(), openBefore - 32);
    EXPECT_DOUBLE_EQ(owed(), owedBefore - 32);

    const QString red = reverse(K::Receipt, number);
    EXPECT_DOUBLE_EQ(open(), openBefore);
    EXPECT_DOUBLE_EQ(owed(), owedBefore);
    // The copy settles the same sale with -30 and -2; these lines cancel the receipt's own, and
    // that is what opens the sale again.
    EXPECT_EQ(test::Rows(db(), "SELECT BillNo, ThisPay, ThisDecSum FROM DetailGet WHERE FundBillNo = :n", {{":n", red}}),
              QStringList{sale + QStringLiteral("|-30|-2")});
}

TEST_F(MoneyBillReversalTest, ABillReversedOrACopyIsNeitherReversedAgainNorEditedNorDeleted)
{
    for (const ledgers::MoneyBillType& t : ledgers::MoneyBillTypes()) {
        SCOPED_TRACE(t.Item.toStdString());
        const QString number = save(t.Kind);
        const QString red = reverse(t.Kind, number);
        // Bill and copy are tried alike, because each has a ChongNo. The snapshot is taken anew
        // for each, so a refusal that wrote something is pinned to its bill.
        for (const QString& n : {number, red}) {
            const auto before = test::SnapshotTables(db());
            script.clear();
            reverse(t.Kind, n, WriteResult::Refused);
            EXPECT_EQ(script.texts(), QStringList{"此单已经红冲过了,不能再冲!"});
            EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
        }
        // The bill windows' stores refuse the reversed bill (its copy has refusals of its own).
        QString edit, remove;
        // The kinds are divided among three stores, and each has its own way of giving a refusal:
        // a result with a Text for fund and other bills, a plain string for a bank bill.
        if (t.Fund) {
            edit = money::FundBillStore::EditStateRefusal(db(), *t.Fund, number).Text;
            remove = money::FundBillStore::DeleteStateRefusal(db(), *t.Fund, number).Text;
        } else if (t.isBank()) {
            remove = money::BankBillStore::DeleteRefusal(db(), number);
            edit = QStringLiteral("此单已经红冲过了,不能修改!"); // a bank bill is never edited
        } else {
            edit = money::OtherBillStore::EditRefusal(db(), *t.Other, number).Text;
            remove = money::OtherBillStore::DeleteRefusal(db(), *t.Other, number).Text;
        }
        EXPECT_EQ(edit, QStringLiteral("此单已经红冲过了,不能修改!"));
        EXPECT_EQ(remove, QStringLiteral("此单已经红冲过了,不能删除!"));
    }
}

TEST_F(MoneyBillReversalTest, ADeleteOfAReversedBillInItsStoreChangesNothing)
{
    const QString receipt = save(K::Receipt);
    const QString fare = save(K::Fare);
    const QString bank = save(K::Bank);
    reverse(K::Receipt, receipt);
    reverse(K::Fare, fare);
    reverse(K::Bank, bank);
    const auto before = test::SnapshotTables(db());
    // One answer for each of the three deletes. At this level the refusal is the one box shown;
    // the question whether to delete is not asked here.
    script.answer(QMessageBox::Ok).answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    // The stores return money::WriteResult, a different type from the ledgers::WriteResult named
    // at the top of the file, so it is written out in full.
    EXPECT_EQ(money::FundBillStore(db(), money::FundKind::Receipt()).Delete(receipt), money::WriteResult::Refused);
    EXPECT_EQ(money::OtherBillStore(db(), money::OtherBillKind::Fare()).Delete(fare), money::WriteResult::Refused);
    EXPECT_EQ(money::BankBillStore(db()).Delete(bank), money::WriteResult::Refused);
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
    EXPECT_EQ(test::AccountsAgainstLedger(db()), QStringList());
}

TEST_F(MoneyBillReversalTest, AFailureAtAnyStatementLeavesEveryTableAndBalanceAsItWas)
{
    for (const ledgers::MoneyBillType& t : ledgers::MoneyBillTypes()) {
        const QString number = save(t.Kind);
        // Each kind gets a bill of its own, and the reversal object is built inside the callback,
        // so that a repeated attempt starts without a copy number left from the one before.
        test::ExpectEveryFailureLeavesNoTrace(
            db(), t.Item.toUtf8().constData(),
            [&] {
                ledgers::MoneyBillReversal reversal(db(), t);
                return reversal.Reverse(number) == WriteResult::Done;
            },
            "存盘失败！", 4);
    }
    EXPECT_EQ(test::AccountsAgainstLedger(db()), QStringList());
}

TEST_F(MoneyBillReversalTest, AuditAndUnAuditChangeTheMarkAloneForEveryKind)
{
    for (const ledgers::MoneyBillType& t : ledgers::MoneyBillTypes()) {
        SCOPED_TRACE(t.Item.toStdString());
        const QString number = save(t.Kind);
        const QString column = t.CheckColumn();
        auto before = test::SnapshotTables(db());
        EXPECT_EQ(ledgers::MoneyBillAudit(db(), t).Audit(number), WriteResult::Done);
        EXPECT_EQ(master(t.Kind, number, column), "已审核");
        // Takes the mark back to NULL by SQL, after which the tables must equal the snapshot from
        // before the audit. Anything else the audit had touched would remain as a difference.
        db().execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE FundBillNo = :n").arg(t.MasterTable, column),
                     {{":n", number}});
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "") << "nothing but the mark";

        script.clear();
        script.answer(QMessageBox::Ok);
        // The mark is NULL again here, and an un-audit treats that like a bill not audited.
        EXPECT_EQ(ledgers::MoneyBillAudit(db(), t).Unaudit(number), WriteResult::Refused);
        EXPECT_EQ(script.texts(), QStringList{"此单据未审核,不能反审!"});
        EXPECT_EQ(ledgers::MoneyBillAudit(db(), t).Audit(number), WriteResult::Done);
        script.clear();
        script.answer(QMessageBox::Ok);
        EXPECT_EQ(ledgers::MoneyBillAudit(db(), t).Audit(number), WriteResult::Refused);
        EXPECT_EQ(script.texts(), QStringList{"此单据已经审核了,不能再审!"});
        // Taken again because the bill is now audited. The un-audit writes 未审核, not NULL, so the
        // mark is set to 已审核 by hand before comparing.
        before = test::SnapshotTables(db());
        EXPECT_EQ(ledgers::MoneyBillAudit(db(), t).Unaudit(number), WriteResult::Done);
        EXPECT_EQ(master(t.Kind, number, column), "未审核");
        db().execute(QStringLiteral("UPDATE %1 SET %2 = '已审核' WHERE FundBillNo = :n").arg(t.MasterTable, column),
                     {{":n", number}});
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
    }
}

TEST_F(MoneyBillReversalTest, TwoWorkstationsReversingBillsOfOnePrefixDrawDistinctNumbers)
{
    QStringList bills;
    for (int i = 0; i < 10; ++i) bills.append(save(K::Fare));
    // The bills are of one kind and so draw their copies' numbers from one series, which is where
    // two workstations could meet.
    const QStringList reversed = runWorkers("reverse-money", int(K::Fare), bills);
    QStringList done, copies;
    for (const QString& r : reversed) {
        done.append(r.section(u' ', 0, 0));
        copies.append(r.section(u' ', 1, 1));
    }
    done.sort();
    EXPECT_EQ(done, bills) << "each bill reversed by one workstation, refused to the other";
    EXPECT_EQ(QSet<QString>(copies.begin(), copies.end()).size(), bills.size()) << "every red copy its own number";
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM GoodsFare WHERE isRed = 1").toInt(), bills.size());
    // Each fare took 100 from 现金, so the ten saves brought it from 1000 to 0, and ten reversals
    // bring it back. A bill reversed twice would push it above 1000.
    EXPECT_DOUBLE_EQ(balance("现金"), 1000);
    EXPECT_EQ(test::AccountsAgainstLedger(db()), QStringList());
}
