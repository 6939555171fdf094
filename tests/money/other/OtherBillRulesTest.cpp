// The rules of the item-line money bills and of the bank bill against a real account set:
// numbering by kind, what a save writes into the master, lines, ledger and balances, what an
// edit and a delete give back, the checks, the refusals of stored bills, the finder's conditions
// and a failure at every step of each save and delete.

#include "bills/base/BillStore.h"
#include "money/OpenBillList.h"
#include "money/other/BankBillStore.h"
#include "money/other/FindOtherBillQuery.h"
#include "money/other/OtherBillStore.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/money/support/FundData.h"
#include "tests/support/DialogScript.h"

#include <gtest/gtest.h>

using money::BankBill;
using money::BankBillStore;
using money::OtherBillKind;
using money::OtherBillStore;
using money::OtherHeader;
using money::OtherLine;

namespace {

// The stores are called directly, without any bill window. Expected amounts are read back from the
// tables by SQL, and the script answers the message boxes that the stores and checks show.
class OtherBillRulesTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallFundData(db());
        // Three accounts with the same round balance make each effect readable: after an expense
        // of 150 from A, 850 must be left.
        db().execute(QStringLiteral("insert into AccountSet (Id, BalanceSum) values ('A', 1000), ('B', 1000), ('C', 1000)"));
        db().execute(QStringLiteral("insert into Client (Id, Name, IsClient) values ('K', '客户K', 1)"));
    }
    QVariant one(const QString& sql, const db::Params& p = {}) { return db().scalar(sql, p); }
    // An account that is not found reads as 0, because an invalid value converts to 0, so a
    // mistyped code shows up as a wrong balance and not as an error.
    double balance(const QString& account)
    {
        return one(QStringLiteral("select BalanceSum from AccountSet where Id = :a"), {{":a", account}}).toDouble();
    }
    // Turns each result row into one text with '|' between the cells, so a whole row can be
    // compared with one literal. The order is whatever the query asks for, so queries that can
    // return different rows carry an ORDER BY.
    QStringList rows(const QString& sql, const db::Params& p = {})
    {
        db::Statement st(db(), sql);
        st.bindAll(p);
        QStringList out;
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i) cells << st.value(i).toString();
            out << cells.join('|');
        }
        return out;
    }
    // A header that passes the checks for most kinds: it is dated on the business date, and an
    // empty client also empties the client's name. HeaderTotal stays unset, so tests of the funds
    // kinds must fill it in.
    OtherHeader header(const QString& account = "A", const QString& client = "K")
    {
        OtherHeader h;
        h.Dates = core::Session().BusinessDate;
        h.Client = client;
        h.ClientName = client.isEmpty() ? QString() : QStringLiteral("客户K");
        h.AccountNo = account;
        h.Clerk = "Y1";
        h.ClerkName = QStringLiteral("王五");
        h.Remarks = QStringLiteral("备注");
        return h;
    }
    // Gives the stored number, or an empty text when the save did not end with Done. An empty
    // shown number means a new bill; the number of a stored bill means an edit of it.
    QString save(const OtherBillKind& kind, const OtherHeader& h, const QList<OtherLine>& lines,
                 const QString& shown = QString())
    {
        OtherBillStore store(db(), kind);
        return store.Save(shown, h, lines) == OtherBillStore::Result::Done ? store.SavedNumber() : QString();
    }
    // By default the money goes from 现金 to 银行. The amount is passed as text, as typed, so an empty
    // amount can be tried too.
    BankBill bank(const QString& sum, const QString& out = QStringLiteral("现金"), const QString& in = QStringLiteral("银行"))
    {
        BankBill b;
        b.Dates = core::Session().BusinessDate;
        b.SumText = sum;
        b.AccountOut = out;
        b.AccountIn = in;
        b.Clerk = "Y1";
        b.ClerkName = QStringLiteral("王五");
        b.Remarks = QStringLiteral("存现");
        return b;
    }
    test::DialogScript script;
    // The two lines add up to 150, the figure behind most expected totals and balances. The second
    // has no brief, so texts built from an empty one are covered as well.
    const QList<OtherLine> twoLines{{QStringLiteral("办公费"), QStringLiteral("纸"), 100}, {QStringLiteral("差旅费"), QString(), 50}};
};

} // namespace

// A number is the prefix, the business date as yymmdd and a five-digit count: FY, 240315 and 00001
// for the first expense bill of 15 March 2024.
TEST_F(OtherBillRulesTest, EachKindNumbersWithItsPrefixFromTheBusinessDate)
{
    const struct {
        const OtherBillKind* kind;
        const char* first;
    } cases[] = {{&OtherBillKind::Fare(), "FY24031500001"},   {&OtherBillKind::Income(), "QS24031500001"},
                 {&OtherBillKind::Outcome(), "QZ24031500001"}, {&OtherBillKind::AddYs(), "GA24031500001"},
                 {&OtherBillKind::DecYs(), "GC24031500001"},   {&OtherBillKind::AddYf(), "PA24031500001"},
                 {&OtherBillKind::DecYf(), "PC24031500001"},   {&OtherBillKind::AddZj(), "JA24031500001"},
                 {&OtherBillKind::DecZj(), "JC24031500001"}};
    for (const auto& c : cases) {
        OtherHeader h = header();
        // Equal to the sum of the two lines, as the funds kinds require; the same header is used
        // for all nine kinds.
        h.HeaderTotal = "150";
        h.Dates = QDate(2024, 3, 2); // the bill's own date does not number it
        EXPECT_EQ(save(*c.kind, h, twoLines), c.first) << c.kind->ModuleCode.toStdString();
    }
    // The adjustments share one table and still count each prefix on its own.
    EXPECT_EQ(save(OtherBillKind::AddYs(), header(), twoLines), "GA24031500002");
    // The expense bills have a table of their own and continue at 2 as well. In the shared table
    // six adjustments are already stored, so a common count would have given the second GA bill
    // 00007.
    EXPECT_EQ(save(OtherBillKind::Fare(), header(), twoLines), "FY24031500002");
}

TEST_F(OtherBillRulesTest, AnExpenseBillPaysFromItsAccountWithOneLedgerRowPerLineAndAnEditReplacesAll)
{
    const QString n = save(OtherBillKind::Fare(), header("A"), twoLines);
    ASSERT_FALSE(n.isEmpty());
    // The header total was left unset, so the stored 150 comes from the lines, 100 + 50.
    EXPECT_EQ(one("select FareSum from GoodsFare where FundBillNo = :n", {{":n", n}}).toDouble(), 150);
    EXPECT_EQ(balance("A"), 850);
    EXPECT_EQ(rows("select FareId, Brief, ItemSum from DetailFare where FundBillNo = :n order by Id", {{":n", n}}),
              (QStringList{QStringLiteral("办公费|纸|100"), QStringLiteral("差旅费||50")}));
    // The brief is built from the line's item, its own brief and the clerk. An empty line brief
    // leaves two colons in a row. The header's remarks do not appear here, unlike in the other
    // income bill.
    EXPECT_EQ(rows("select AccountNo, Optype, GetSum, PaySum, Client, ClientName, Brief, Name from FundGetPayDlt "
                   "where FundBillNo = :n order by Id",
                   {{":n", n}}),
              (QStringList{QStringLiteral("A|费用支出|0|100|K|客户K|【办公费】:纸:经办人【王五】|王五"),
                           QStringLiteral("A|费用支出|0|50|K|客户K|【差旅费】::经办人【王五】|王五")}));

    // Edited to 120 from B: A gets its 150 back, B pays 120, the rows are replaced.
    const QString e = save(OtherBillKind::Fare(), header("B"), {{QStringLiteral("房租"), QString(), 120}}, n);
    // An edit keeps the bill's number, so the queries below can look for the old and the new rows
    // under the same key.
    EXPECT_EQ(e, n);
    EXPECT_EQ(balance("A"), 1000);
    EXPECT_EQ(balance("B"), 880);
    EXPECT_EQ(rows("select AccountNo, PaySum from FundGetPayDlt where FundBillNo = :n", {{":n", n}}),
              QStringList{QStringLiteral("B|120")});
    EXPECT_EQ(rows("select FareId from DetailFare where FundBillNo = :n", {{":n", n}}), QStringList{QStringLiteral("房租")});

    // Unticked partner box: the rows move only the account.
    OtherHeader h = header("A");
    // With IsPayGet off the ledger rows carry no client, while the bill is still saved and its
    // account still pays.
    h.IsPayGet = false;
    const QString u = save(OtherBillKind::Fare(), h, twoLines);
    EXPECT_EQ(rows("select coalesce(Client, '') || '/' || coalesce(ClientName, '') from FundGetPayDlt where FundBillNo = :n",
                   {{":n", u}}),
              (QStringList{"/", "/"}));
    EXPECT_EQ(one("select IsPayGet from GoodsFare where FundBillNo = :n", {{":n", u}}).toInt(), 0);

    // Without an account nothing but the ledger moves.
    const double before = balance("A") + balance("B") + balance("C");
    const QString noAccount = save(OtherBillKind::Fare(), header(""), twoLines);
    EXPECT_EQ(balance("A") + balance("B") + balance("C"), before);
    // Both lines still get their ledger row, with an empty account.
    EXPECT_EQ(rows("select coalesce(AccountNo, '') from FundGetPayDlt where FundBillNo = :n", {{":n", noAccount}}),
              (QStringList{"", ""}));
}

// Income fills GetSum and raises the balance, outcome fills PaySum and lowers it. Both start from
// account C at 1000, because the delete in between restores it.
TEST_F(OtherBillRulesTest, OtherIncomeAddsToItsAccountAndItsDeleteTakesItBack)
{
    OtherHeader h = header("C");
    h.NoCalcu = true;
    const QString n = save(OtherBillKind::Income(), h, {{QStringLiteral("利息"), QStringLiteral("三月"), 80}});
    EXPECT_EQ(balance("C"), 1080);
    // Here the header's remarks close the brief, after the clerk.
    EXPECT_EQ(rows("select Optype, GetSum, PaySum, Brief from FundGetPayDlt where FundBillNo = :n", {{":n", n}}),
              QStringList{QStringLiteral("其他收入|80|0|【利息】:三月:经办人【王五】:备注")});
    EXPECT_EQ(one("select NoCalcu from GoodsIncome where FundBillNo = :n", {{":n", n}}).toInt(), 1);
    EXPECT_EQ(OtherBillStore(db(), OtherBillKind::Income()).Delete(n), OtherBillStore::Result::Done);
    EXPECT_EQ(balance("C"), 1000);
    EXPECT_EQ(one("select count(*) from FundGetPayDlt where FundBillNo = :n", {{":n", n}}).toInt(), 0);
    // Counted without a condition, since this was the one income bill in the account set: the
    // lines and the master must both be gone.
    EXPECT_EQ(one("select count(*) from DetailIncome").toInt(), 0);
    EXPECT_EQ(one("select count(*) from GoodsIncome").toInt(), 0);

    const QString out = save(OtherBillKind::Outcome(), header("C"), {{QStringLiteral("罚款"), QString(), 30}});
    EXPECT_EQ(balance("C"), 970);
    EXPECT_EQ(rows("select Optype, GetSum, PaySum from FundGetPayDlt where FundBillNo = :n", {{":n", out}}),
              QStringList{QStringLiteral("其他支出|0|30")});
}

// Covers the six kinds that share GoodstzAcct. Two lines of 100 and 50 lead to two detail rows but
// one ledger row of 150, in contrast to the expense bill with one ledger row per line.
TEST_F(OtherBillRulesTest, EachAdjustmentWritesItsTypeOneLedgerRowAndItsAccountEffect)
{
    const struct {
        const OtherBillKind* kind;
        const char* client;
        const char* account;
        const char* tztype;
        const char* ledger; // GetSum|PaySum|Optype|Client|AccountNo|Brief
        // The four partner kinds leave the account at 1000. The two funds kinds move it by 150, up
        // to 1150 or down to 850.
        double accountA;
    } cases[] = {
        {&OtherBillKind::AddYs(), "K", "", "应收款增加", "0|150|调帐:应收款增加|K||对客户【客户K】增加应收款,经办人:【王五】:备注", 1000},
        {&OtherBillKind::DecYs(), "K", "", "应收款减少", "150|0|调帐:应收款减少|K||对客户【客户K】减少应收款,经办人:【王五】:备注", 1000},
        {&OtherBillKind::AddYf(), "K", "", "应付款增加", "150|0|调帐:应付款增加|K||对供应商【客户K】增加应付款,经办人:【王五】:备注", 1000},
        {&OtherBillKind::DecYf(), "K", "", "应付款减少", "0|150|调帐:应付款减少|K||对供应商【客户K】减少应付款,经办人:【王五】:备注", 1000},
        {&OtherBillKind::AddZj(), "", "A", "资金增加", "150|0|调帐:资金增加||A|资金增加,经办人:【王五】备注", 1150},
        {&OtherBillKind::DecZj(), "", "A", "资金减少", "0|150|调帐:资金减少||A|资金减少,经办人:【王五】备注", 850},
    };
    for (const auto& c : cases) {
        // Puts the balances back before each case, so the expected figure does not depend on the
        // cases run earlier.
        db().execute("update AccountSet set BalanceSum = 1000");
        OtherHeader h = header(c.account, c.client);
        h.HeaderTotal = "150";
        const QString n = save(*c.kind, h, twoLines);
        // An unsaved bill gives an empty number, which cannot start with the prefix, so this also
        // stops the test when the save fails.
        ASSERT_TRUE(n.startsWith(c.kind->Prefix)) << c.tztype;
        EXPECT_EQ(rows("select tztype, FareSum, coalesce(Client, ''), coalesce(AccountNo, '') from GoodstzAcct "
                       "where FundBillNo = :n",
                       {{":n", n}}),
                  QStringList{QString::fromUtf8(c.tztype) + "|150|" + c.client + "|" + c.account})
            << c.tztype;
        // The side of the ledger depends on the kind: a receivable increase stands in PaySum, a
        // payable increase in GetSum, and each decrease on the opposite side. A changed sign here
        // would turn the partner's balance around.
        EXPECT_EQ(rows("select GetSum, PaySum, Optype, coalesce(Client, ''), coalesce(AccountNo, ''), Brief "
                       "from FundGetPayDlt where FundBillNo = :n",
                       {{":n", n}}),
                  QStringList{QString::fromUtf8(c.ledger)})
            << c.tztype;
        EXPECT_EQ(balance("A"), c.accountA) << c.tztype;
        EXPECT_EQ(one("select count(*) from DetailtzAcct where FundBillNo = :n", {{":n", n}}).toInt(), 2) << c.tztype;
    }
}

// Follows one bill from A to B: A goes to 1500, the edit takes the 500 back and gives B 400, and
// the delete brings B back to 1000.
TEST_F(OtherBillRulesTest, AFundsIncreaseMovesItsAccountThroughEditAndDelete)
{
    OtherHeader h = header("A", "");
    h.HeaderTotal = "500";
    const QString n = save(OtherBillKind::AddZj(), h, {{QStringLiteral("投资"), QString(), 500}});
    EXPECT_EQ(balance("A"), 1500);
    h.AccountNo = "B";
    // The header total is changed together with the line, because a funds bill carries its total
    // twice and both must agree.
    h.HeaderTotal = "400";
    EXPECT_EQ(save(OtherBillKind::AddZj(), h, {{QStringLiteral("投资"), QString(), 400}}, n), n);
    EXPECT_EQ(balance("A"), 1000);
    EXPECT_EQ(balance("B"), 1400);
    EXPECT_EQ(OtherBillStore(db(), OtherBillKind::AddZj()).Delete(n), OtherBillStore::Result::Done);
    EXPECT_EQ(balance("B"), 1000);
    EXPECT_EQ(one("select count(*) from GoodstzAcct").toInt(), 0);
    EXPECT_EQ(one("select count(*) from FundGetPayDlt").toInt(), 0);
}

// Starts from one valid header and changes one thing per case, so the expected message points to
// the rule that refused. Check itself stores nothing; it returns the verdict and shows the
// message.
TEST_F(OtherBillRulesTest, TheChecksRefuseInTheirOrder)
{
    // The cases without an account expect a refusal with this setting on. A receivable adjustment
    // without an account passes even so.
    core::Session().AcctSettings.isselacct = true;
    // These answer the question asked for a date after the business date. With 20 March against 15
    // March, a yes lets the bill pass and a no refuses it.
    auto yes = [](const QString&) { return true; };
    auto no = [](const QString&) { return false; };
    OtherHeader fine = header();
    fine.HeaderTotal = "150";
    const struct {
        const char* name;
        const OtherBillKind* kind;
        // Works on copies of the valid header and lines, so a change does not carry over into the
        // next case.
        std::function<void(OtherHeader&, QList<OtherLine>&)> change;
        const char* message; // empty: passes, "-": refused without a message
        bool answer = true;
    } cases[] = {
        {"fine", &OtherBillKind::Fare(), [](OtherHeader&, QList<OtherLine>&) {}, ""},
        {"before start", &OtherBillKind::Fare(), [](OtherHeader& h, QList<OtherLine>&) { h.Dates = QDate(2023, 12, 31); },
         "录单日期小于建帐日期,请重新输入!"},
        {"no line", &OtherBillKind::Income(), [](OtherHeader&, QList<OtherLine>& l) { l.clear(); },
         "请输入业务明细数据,否则不能保存!"},
        {"no account", &OtherBillKind::Income(), [](OtherHeader& h, QList<OtherLine>&) { h.AccountNo.clear(); },
         "请先选择收款帐号,否则不能保存!"},
        {"no pay account", &OtherBillKind::Outcome(), [](OtherHeader& h, QList<OtherLine>&) { h.AccountNo.clear(); },
         "请先选择付款帐号,否则不能保存!"},
        {"expense without partner", &OtherBillKind::Fare(), [](OtherHeader& h, QList<OtherLine>&) { h.Client.clear(); }, ""},
        {"future, no", &OtherBillKind::Fare(), [](OtherHeader& h, QList<OtherLine>&) { h.Dates = QDate(2024, 3, 20); }, "-",
         false},
        {"future, yes", &OtherBillKind::Fare(), [](OtherHeader& h, QList<OtherLine>&) { h.Dates = QDate(2024, 3, 20); }, ""},
        {"no client", &OtherBillKind::AddYs(), [](OtherHeader& h, QList<OtherLine>&) { h.Client.clear(); },
         "请先选择客户,否则不能保存!"},
        {"no supplier", &OtherBillKind::DecYf(), [](OtherHeader& h, QList<OtherLine>&) { h.Client.clear(); },
         "请先选择供应商,否则不能保存!"},
        {"receivable without account", &OtherBillKind::AddYs(), [](OtherHeader& h, QList<OtherLine>&) { h.AccountNo.clear(); },
         ""},
        {"funds total 0", &OtherBillKind::DecZj(), [](OtherHeader& h, QList<OtherLine>&) { h.HeaderTotal = "0"; },
         "请输入收入总额,否则不能保存!"},
        {"funds total empty", &OtherBillKind::AddZj(), [](OtherHeader& h, QList<OtherLine>&) { h.HeaderTotal.clear(); },
         "请输入收入总额,否则不能保存!"},
        {"funds 500 against 450", &OtherBillKind::AddZj(),
         [](OtherHeader& h, QList<OtherLine>& l) {
             // The total and the sum of the lines differ by 50, which is refused for the funds
             // kinds; both figures are valid on their own.
             h.HeaderTotal = "500";
             l = {{"x", "", 450}};
         },
         "总金额和明细累计金额不等!"},
        {"funds no account", &OtherBillKind::AddZj(), [](OtherHeader& h, QList<OtherLine>&) { h.AccountNo.clear(); },
         "请先选择收款帐号,否则不能保存!"},
        {"funds negative", &OtherBillKind::AddZj(),
         [](OtherHeader& h, QList<OtherLine>& l) {
             // A negative total is accepted when the lines add up to the same amount. The check
             // for a missing total turns down 0 and empty, not values below 0.
             h.HeaderTotal = "-5";
             l = {{"x", "", -5}};
         },
         ""},
    };
    for (const auto& c : cases) {
        OtherHeader h = fine;
        QList<OtherLine> lines = twoLines;
        c.change(h, lines);
        // Drops the texts of the previous case, so the comparison below sees just the messages of
        // this one.
        script.clear();
        const QString m = QString::fromUtf8(c.message);
        if (!m.isEmpty() && m != "-") script.answer(QMessageBox::Ok);
        // The two lambdas have different types and could not stand in one conditional expression.
        // Wrapping the first in std::function gives both sides a common type.
        const bool ok = OtherBillStore::Check(*c.kind, h, lines, c.answer ? std::function<bool(const QString&)>(yes) : no);
        EXPECT_EQ(ok, m.isEmpty()) << c.name;
        // A no to the date question must refuse quietly: the result is false and no message box
        // was shown.
        if (m == "-") EXPECT_TRUE(script.texts().isEmpty()) << c.name;
        else if (!m.isEmpty()) EXPECT_EQ(script.texts(), QStringList{m}) << c.name;
    }
}

TEST_F(OtherBillRulesTest, StoredBillsThatAreClosedAuditedReversedOrOfAnotherKindAreNotWritten)
{
    const QString ga = save(OtherBillKind::AddYs(), header(), twoLines);
    // The bill is stored in the table that both kinds share, so the prefix or kind has to be part
    // of the lookup. Asked as a decrease, the increase counts as not existing.
    EXPECT_EQ(OtherBillStore::EditRefusal(db(), OtherBillKind::DecYs(), ga).Text, QStringLiteral("单据不存在!"));
    // The text 新单 is what an unsaved bill shows in place of a number. It gets its own message,
    // asking the user to find a bill first.
    EXPECT_EQ(OtherBillStore::EditRefusal(db(), OtherBillKind::AddYs(), "新单").Text, QStringLiteral("请先查找单据,再修改!"));
    const struct {
        const char* set;
        const char* edit;
        const char* remove;
        // True for the reversed bill and false for the two others; both refusals come with a text
        // either way.
        bool plain;
    } cases[] = {
        {"Confirms = 1", "单据已经月结,不能修改!", "单据已经月结,不能删除!", false},
        {"CheckStr = '已审核'", "单据已经审核,不能修改!", "单据已经审核,不能删除!", false},
        {"isRed = 1", "此单是红冲单,不能修改!", "此单是红冲单,不能删除!", true},
    };
    for (const auto& c : cases) {
        const QString n = save(OtherBillKind::Fare(), header(), twoLines);
        // The state is written straight into the master row, so the test needs no closing, audit
        // or reversal routine to reach it.
        db().execute(QStringLiteral("update GoodsFare set %1 where FundBillNo = '%2'").arg(c.set, n));
        const auto e = OtherBillStore::EditRefusal(db(), OtherBillKind::Fare(), n);
        EXPECT_EQ(e.Text, QString::fromUtf8(c.edit)) << c.set;
        EXPECT_EQ(e.Plain, c.plain) << c.set;
        EXPECT_EQ(OtherBillStore::DeleteRefusal(db(), OtherBillKind::Fare(), n).Text, QString::fromUtf8(c.remove)) << c.set;
        // Taken after the state was set, so the later comparison shows just what the refused calls
        // did.
        const auto before = test::SnapshotTables(db());
        script.clear();
        // Two answers, one for the delete and one for the save, in the order in which the calls
        // below show their messages.
        script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        EXPECT_EQ(OtherBillStore(db(), OtherBillKind::Fare()).Delete(n), OtherBillStore::Result::Refused) << c.set;
        // The save names account B instead of A. Had it gone through, both balances and the ledger
        // would differ in the snapshot.
        EXPECT_EQ(OtherBillStore(db(), OtherBillKind::Fare()).Save(n, header("B"), twoLines),
                  OtherBillStore::Result::Refused)
            << c.set;
        EXPECT_EQ(script.texts(), (QStringList{c.remove, c.edit})) << c.set;
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "") << c.set;
    }
}

TEST_F(OtherBillRulesTest, EverySaveAndDeleteFailingAtAnyStepLeavesNoTrace)
{
    // One kind of each shape: the expense with a ledger row per line, the partner adjustment
    // without an account effect, and the funds adjustment with one.
    for (const OtherBillKind* kind : {&OtherBillKind::Fare(), &OtherBillKind::AddYs(), &OtherBillKind::DecZj()}) {
        SCOPED_TRACE(kind->ModuleCode.toStdString());
        OtherHeader h = header(kind->Kind == OtherBillKind::Shape::Partner ? "" : "A");
        h.HeaderTotal = "150";
        // Set inside the first action, and needed by the edit and the delete that follow. The
        // three steps therefore have to stay in this order.
        QString saved;
        test::ExpectEveryFailureLeavesNoTrace(
            db(), "new bill", [&] { return !(saved = save(*kind, h, twoLines)).isEmpty(); }, "存盘失败！", 4);
        ASSERT_FALSE(saved.isEmpty());
        // Moving the bill to B makes the edit touch two accounts, so a failure between giving back
        // and paying would leave a visible difference. The partner shape stays without an account.
        h.AccountNo = kind->Kind == OtherBillKind::Shape::Partner ? "" : "B";
        h.HeaderTotal = "50";
        test::ExpectEveryFailureLeavesNoTrace(
            db(), "edit", [&] { return !save(*kind, h, {{"x", "", 50}}, saved).isEmpty(); }, "存盘失败！", 5);
        test::ExpectEveryFailureLeavesNoTrace(
            db(), "delete",
            [&] { return OtherBillStore(db(), *kind).Delete(saved) == OtherBillStore::Result::Done; }, "删除出错！", 3);
    }
}

TEST_F(OtherBillRulesTest, ABankBillMovesBothAccountsWithTwoLedgerRowsAndItsDeleteGivesThemBack)
{
    BankBillStore store(db());
    // 现金 goes from 1000 to 500 and 银行 from 500 to 1000, so both opening balances can be told apart
    // in the checks below.
    ASSERT_EQ(store.Save(bank("500")), BankBillStore::Result::Done);
    const QString n = store.SavedNumber();
    EXPECT_EQ(n, "YH24031500001");
    EXPECT_EQ(rows("select Sums, AccountNo1, AccountNo2, Clerk, Operator from GoodsBank"),
              QStringList{"500|现金|银行|Y1|" + core::Session().CurUserName});
    EXPECT_EQ(balance("现金"), 500);
    EXPECT_EQ(balance("银行"), 1000);
    // The paying account's row comes first, and each brief names the opposite account, so either
    // ledger row can be read without the other.
    EXPECT_EQ(rows("select AccountNo, GetSum, PaySum, Optype, Brief, Name from FundGetPayDlt order by Id"),
              (QStringList{QStringLiteral("现金|0|500|银行存取款|转入【银行】:存现:王五|王五"),
                           QStringLiteral("银行|500|0|银行存取款|从【现金】转出:存现:王五|王五")}));

    // One account on both sides: balances stay, two rows.
    ASSERT_EQ(store.Save(bank("70", "A", "A")), BankBillStore::Result::Done);
    // The 70 leaves A and returns to it. The result would be wrong if both new balances were
    // worked out from the same old value.
    EXPECT_EQ(balance("A"), 1000);
    EXPECT_EQ(one("select count(*) from FundGetPayDlt where FundBillNo = :n", {{":n", store.SavedNumber()}}).toInt(), 2);

    // Deletes the first bill by its kept number; the store's SavedNumber() already belongs to the
    // second one.
    EXPECT_EQ(store.Delete(n), BankBillStore::Result::Done);
    EXPECT_EQ(balance("现金"), 1000);
    EXPECT_EQ(balance("银行"), 500);
    EXPECT_EQ(one("select count(*) from FundGetPayDlt where FundBillNo = :n", {{":n", n}}).toInt(), 0);
    EXPECT_EQ(one("select count(*) from GoodsBank where FundBillNo = :n", {{":n", n}}).toInt(), 0);
}

// First the checks before a save, with a refusal code and a message each, then the deletes of
// bills in a state that forbids them.
TEST_F(OtherBillRulesTest, BankBillRefusals)
{
    BankBillStore store(db());
    const struct {
        BankBill bill;
        BankBillStore::Refusal refusal;
        const char* message;
    } saves[] = {
        {bank("500"), BankBillStore::Refusal::None, ""},
        {[this] { BankBill b = bank("500"); b.Dates = QDate(2024, 2, 29); return b; }(), BankBillStore::Refusal::Date,
         "超出业务日期范围,不能保存!"},
        {bank(""), BankBillStore::Refusal::Missing, "请输入转入、转出帐号及金额，否则不能保存!"},
        {bank("5", ""), BankBillStore::Refusal::Missing, "请输入转入、转出帐号及金额，否则不能保存!"},
        {bank("5", "A", ""), BankBillStore::Refusal::Missing, "请输入转入、转出帐号及金额，否则不能保存!"},
    };
    for (const auto& s : saves) {
        script.clear();
        if (*s.message) script.answer(QMessageBox::Ok);
        // Check reports the reason as its result and also shows the message, so both are compared.
        // The three incomplete bills share one code and one text.
        EXPECT_EQ(BankBillStore::Check(s.bill), s.refusal) << s.message;
        if (*s.message) EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(s.message)});
    }
    const struct {
        const char* set;
        const char* message;
    } deletes[] = {{"Confirms = 1", "单据已经月结,不能删除!"},
                   {"Checkstr = '已审核'", "单据已经审核,不能删除!"},
                   {"IsRed = 1", "此单是红冲单,不能删除!"}};
    for (const auto& d : deletes) {
        // Each case stores a bill of its own, because the refused delete leaves the earlier one in
        // place with its changed state.
        ASSERT_EQ(store.Save(bank("10")), BankBillStore::Result::Done);
        const QString n = store.SavedNumber();
        db().execute(QStringLiteral("update GoodsBank set %1 where FundBillNo = '%2'").arg(d.set, n));
        // The snapshot is taken between setting the state and trying the delete, so a balance
        // given back by a refused delete would show up as a difference.
        const auto before = test::SnapshotTables(db());
        script.clear();
        script.answer(QMessageBox::Ok);
        EXPECT_EQ(store.Delete(n), BankBillStore::Result::Refused) << d.set;
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(d.message)}) << d.set;
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "") << d.set;
    }
}

TEST_F(OtherBillRulesTest, ABankSaveOrDeleteFailingAtAnyStepLeavesNoTrace)
{
    QString saved;
    test::ExpectEveryFailureLeavesNoTrace(
        db(), "bank save",
        [&] {
            // Each attempt starts with a new store, so nothing remembered from a failed run can
            // help the next one.
            BankBillStore store(db());
            if (store.Save(bank("500")) != BankBillStore::Result::Done) return false;
            // Kept only after a completed save. The delete below relies on it, so it must run
            // second.
            saved = store.SavedNumber();
            return true;
        },
        "存盘失败！", 5);
    test::ExpectEveryFailureLeavesNoTrace(
        db(), "bank delete", [&] { return BankBillStore(db()).Delete(saved) == BankBillStore::Result::Done; },
        "删除出错！", 4);
}

// Three bills of one day in the shared table: GA and GC for client K, and JA without a client.
// Each search is narrowed by one or two inputs and must return the right ones, newest prefix order
// aside, sorted by number downwards.
TEST_F(OtherBillRulesTest, TheFinderMatchesNumberVoucherCounterpartAndPrefix)
{
    OtherHeader h = header("A");
    // T-15 begins with T-1, so the pair can tell a whole match from a partial one.
    h.OriginalNo = "T-15";
    const QString ga = save(OtherBillKind::AddYs(), h, twoLines);
    h.OriginalNo = "T-1";
    const QString gc = save(OtherBillKind::DecYs(), h, twoLines);
    OtherHeader z = header("A", "");
    z.HeaderTotal = "150";
    const QString ja = save(OtherBillKind::AddZj(), z, twoLines);
    // Takes the input by value and adds the table and the dates, so each call names just the
    // condition it is about. The last day equals the bills' date, which shows that the upper limit
    // is included.
    auto find = [&](money::OtherFinderInput in) {
        in.MasterTable = "GoodstzAcct";
        in.From = QDate(2024, 3, 1);
        in.To = QDate(2024, 3, 15);
        QString sql = money::OtherFinderSql(in.MasterTable);
        db::Params p;
        db::Condition::appendWhere(&sql, &p, money::OtherFinderCondition(in));
        QStringList out;
        // The bill number is the first column of the finder's query, so the part before the first
        // '|' is kept.
        for (const QString& r : rows(sql + " ORDER BY FundBillNo DESC", p)) out << r.section('|', 0, 0);
        return out;
    };
    EXPECT_EQ(find({}), (QStringList{ja, gc, ga}));
    EXPECT_EQ(find({.Prefix = "GA"}), QStringList{ga});
    // A part of the bill number is enough: GA24031500001 ends in 1500001, and so do the other two.
    EXPECT_EQ(find({.Number = "1500001"}), (QStringList{ja, gc, ga}));
    EXPECT_EQ(find({.Number = "T-1"}), QStringList{gc}) << "a voucher matches only whole";
    EXPECT_EQ(find({.ObjectCode = "K"}), (QStringList{gc, ga}));
    // The counterpart's name also matches in the middle, as 户K is found in 客户K. The funds bill has
    // no client and stays out.
    EXPECT_EQ(find({.ObjectText = QStringLiteral("户K")}), (QStringList{gc, ga}));
    // ByPerson turns the same two inputs to the clerk instead of the client, so the funds bill is
    // found as well.
    EXPECT_EQ(find({.ByPerson = true, .ObjectText = QStringLiteral("王")}), (QStringList{ja, gc, ga}));
    EXPECT_EQ(find({.ByPerson = true, .ObjectCode = "Y1"}), (QStringList{ja, gc, ga}));
    EXPECT_EQ(find({.ClerkText = "Y1"}), (QStringList{ja, gc, ga}));
    EXPECT_EQ(find({.Remarks = QStringLiteral("没有")}), QStringList{});
    money::OtherFinderInput late;
    late.MasterTable = "GoodstzAcct";
    // The range begins the day after the bills' date, so the date condition alone must exclude
    // them.
    late.From = QDate(2024, 3, 16);
    late.To = QDate(2024, 3, 31);
    QString sql = money::OtherFinderSql(late.MasterTable);
    db::Params p;
    db::Condition::appendWhere(&sql, &p, money::OtherFinderCondition(late));
    EXPECT_TRUE(rows(sql, p).isEmpty());
}

// Adjustments made here must turn up as open items where receipts and payments are allocated:
// receivable ones for the client, payable ones for the supplier.
TEST_F(OtherBillRulesTest, ReceiptsAndPaymentsSettleTheReceivableAndPayableAdjustments)
{
    OtherHeader h = header("", "C1");
    const QString ga = save(OtherBillKind::AddYs(), h, {{"x", "", 300}});
    const QString gc = save(OtherBillKind::DecYs(), h, {{"x", "", 40}});
    h.Client = "S1";
    const QString pa = save(OtherBillKind::AddYf(), h, {{"x", "", 70}});
    // Collects number and open amount. The filter on G and P keeps the adjustment bills and passes
    // over other open bills that the partner may have.
    auto open = [&](const money::FundKind& kind, const QString& partner) {
        QStringList out;
        for (const money::AllocationRow& r : money::OpenBillList::Load(db(), kind, partner))
            if (r.BillNo.startsWith("G") || r.BillNo.startsWith("P")) out << r.BillNo + ":" + QString::number(r.NotPay);
        return out;
    };
    // The decrease is listed with a negative amount, so 300 and -40 leave 260 to be received in
    // total.
    EXPECT_EQ(open(money::FundKind::Receipt(), "C1"), (QStringList{ga + ":300", gc + ":-40"}));
    EXPECT_EQ(open(money::FundKind::Payment(), "S1"), QStringList{pa + ":70"});
    // The client's receivable adjustments must not be offered when a payment is allocated,
    // although they stand in the same table as the payable ones.
    EXPECT_TRUE(open(money::FundKind::Payment(), "C1").isEmpty());
}
