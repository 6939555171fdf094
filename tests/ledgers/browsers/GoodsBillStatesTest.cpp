// The audit, un-audit and reversal by the state a bill is in, pressed in the browser: the six
// states of the audit mark and the stock flag against the setting, reversed bills and red copies,
// the rights of the bill's own module, the kinds and bills that are not reversed and why, the
// money bill a reversal leaves for the money-bill browser, the window of a reversed bill; a
// failure at every statement of each write; the statements per line; and two workstations at once.

#include "bills/base/ReturnPosting.h"
#include "bills/base/uMDIBaseBill.h"
#include "core/uFunction.h"
#include "ledgers/browsers/GoodsBillAudit.h"
#include "ledgers/browsers/GoodsBillReversal.h"
#include "money/FundBillStore.h"
#include "money/FundKind.h"
#include "money/OpenBillList.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "sales/SalesChecks.h"
#include "sales/sreturn/SalesReturnChecks.h"
#include "sales/uBillOut.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/ledgers/support/BrowserFixture.h"

#include <QSet>

using ledgers::GoodsBillKind;
using ledgers::TFrmQryBill;
using ledgers::WriteResult;
using K = GoodsBillKind;

namespace {

// Drives the audit, un-audit and reversal of goods bills mostly through the browser's buttons and
// compares the texts shown with what the database then holds. The helpers put a sale into a chosen
// state and read back its mark, stock flag and ledger rows; the press itself comes from the base
// fixture. A later step often needs the state an earlier one left, such as a reversal before its
// red copy can be looked up through ChongNo. Where a window would be in the way, the tests call
// the audit and reversal classes directly or through worker processes.
class GoodsBillStatesTest : public test::BrowserFixture {
protected:
    // Clears the injected failures and the statement count before the base teardown, so that
    // nothing a test left armed reaches the teardown's own statements or the next test.
    void TearDown() override
    {
        db::faults::reset();
        BrowserFixture::TearDown();
    }
    const ledgers::GoodsBillType& sales() { return ledgers::GoodsBillTypeOf(K::Sale); }
    // A sale saved with stock moving at once (posted) or at the audit, its mark then set to `checkStr`.
    QString sale(bool posted, const QString& checkStr)
    {
        // The flag passed to SaveBill is the opposite of `posted`: true leaves the stock to be
        // moved by the audit. The mark is then written by plain SQL, because a real audit could
        // move stock as well, and states such as 已审核 with unmoved stock must be reachable.
        const QString number = test::SaveBill(db(), test::TwoLineBill(K::Sale), !posted);
        db().execute("UPDATE GoodsOut SET CheckStr = :c WHERE BillNo = :n", {{":c", checkStr}, {":n", number}});
        return number;
    }
    // The mark and the stock flag in one text, such as "已审核|1". A NULL mark reads as empty, giving
    // "|0" or "|1", and an unknown number gives an empty string.
    QString marks(const QString& number)
    {
        return test::Rows(db(), "SELECT COALESCE(CheckStr, '') || '|' || IsRk FROM GoodsOut WHERE BillNo = :n",
                          {{":n", number}})
            .value(0);
    }
    // Counts the stock-ledger rows under the bill's number: a posted two-line sale has 2, one
    // whose stock has not moved has 0.
    int ledgerRows(const QString& number)
    {
        return db().scalar("SELECT COUNT(*) FROM GsInOutDlt WHERE BillNo = :n", {{":n", number}}).toInt();
    }
    // Takes one right of one module away from Admin. The right is a column name, which SQL cannot
    // bind, so it is put into the text and must come from the test itself. A module without a row
    // changes nothing, and the right then stays as it was.
    void refuseRight(const char* module, const char* right)
    {
        db().execute(QStringLiteral("UPDATE UserModule SET %1 = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = :m")
                         .arg(QString::fromLatin1(right)),
                     {{":m", module}});
    }
};

} // namespace

TEST_F(GoodsBillStatesTest, EachStateOfTheMarkAndTheFlagAuditsAndUnAuditsAsItShould)
{
    const QString refusedAudit = QStringLiteral("此单据已经审核,不能再审!");
    const QString refusedUnaudit = QStringLiteral("此单据未审核,不能反审!");
    // `posted` says whether stock moved at the save, `ischeck` whether the setting lets the audit
    // move it. With "", false and true, the audit takes the flag from 0 to 1 and the ledger from 0
    // to 2 rows; with 未审核, false and false, it changes the mark and leaves 0 rows. Un-auditing a
    // posted bill takes its 2 rows away under the setting and keeps them without it.
    const struct {
        const char* checkStr;
        bool posted;
        bool ischeck;
        const char* audit; // the text shown, the marks after it and the ledger rows of the bill
        const char* afterAudit;
        int rowsAfterAudit;
        const char* unaudit;
        const char* afterUnaudit;
        int rowsAfterUnaudit;
    } states[] = {
        {"", false, true, "审核成功!", "已审核|1", 2, "此单据未审核,不能反审!", "|0", 0},
        {"", true, true, "审核成功!", "已审核|1", 2, "此单据未审核,不能反审!", "|1", 2},
        {"未审核", true, false, "审核成功!", "已审核|1", 2, "此单据未审核,不能反审!", "未审核|1", 2},
        {"已审核", true, true, "此单据已经审核,不能再审!", "已审核|1", 2, "反审核成功!", "未审核|0", 0},
        {"已审核", true, false, "此单据已经审核,不能再审!", "已审核|1", 2, "反审核成功!", "未审核|1", 2},
        {"未审核", false, false, "审核成功!", "已审核|0", 0, "此单据未审核,不能反审!", "未审核|0", 0},
        {"已审核", false, true, "此单据已经审核,不能再审!", "已审核|0", 0, "反审核成功!", "未审核|0", 0},
        {"已审核", false, false, "此单据已经审核,不能再审!", "已审核|0", 0, "反审核成功!", "未审核|0", 0},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(QStringLiteral("%1, posted %2, at the audit %3")
                         .arg(QString::fromUtf8(s.checkStr))
                         .arg(s.posted)
                         .arg(s.ischeck)
                         .toStdString());
        // Two bills in the same starting state, one for each button; on a single bill the audit
        // would change the state that the un-audit is meant to meet.
        const QString audited = sale(s.posted, QString::fromUtf8(s.checkStr));
        const QString unaudited = sale(s.posted, QString::fromUtf8(s.checkStr));
        // Set after both saves, so that stock moved at the save comes from `posted` and the
        // setting bears on the two presses that follow.
        core::Session().AcctSettings.Ischeck = s.ischeck;
        EXPECT_EQ(press(K::Sale, audited, &TFrmQryBill::SbtCheck), QStringList{QString::fromUtf8(s.audit)});
        EXPECT_EQ(marks(audited), QString::fromUtf8(s.afterAudit));
        EXPECT_EQ(ledgerRows(audited), s.rowsAfterAudit);
        EXPECT_EQ(press(K::Sale, unaudited, &TFrmQryBill::SbtCheckt), QStringList{QString::fromUtf8(s.unaudit)});
        // A refused un-audit must leave the bill as it was made, so the expected text is built
        // from the starting state: an empty mark on a posted bill gives "|1". The table's own
        // un-audit columns are compared when the un-audit succeeds.
        if (QString::fromUtf8(s.unaudit) == refusedUnaudit)
            EXPECT_EQ(marks(unaudited), QString::fromUtf8(s.checkStr) + u'|' + QString::number(s.posted));
        else
            EXPECT_EQ(marks(unaudited), QString::fromUtf8(s.afterUnaudit));
        // After a refusal the rows are those of the save, 2 for a posted bill and 0 otherwise.
        EXPECT_EQ(ledgerRows(unaudited), QString::fromUtf8(s.unaudit) == refusedUnaudit ? (s.posted ? 2 : 0)
                                                                                       : s.rowsAfterUnaudit);
        // The list names the differences between stock and ledger, so empty means that the two
        // agree, whichever way the audit or un-audit went.
        EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
        Q_UNUSED(refusedAudit);
    }
}

TEST_F(GoodsBillStatesTest, AReversedBillAndItsRedCopyChangeOnlyTheirMarkWhenAuditedOrUnAudited)
{
    const QString number = sale(true, QString());
    press(K::Sale, number, &TFrmQryBill::BtChong);
    // The reversed sale's ChongNo holds the number of its red copy.
    const QString copy = field("GoodsOut", number, "ChongNo");
    // Taken after the reversal, so its own stock movement is part of the baseline and a later
    // difference can come only from the audits.
    const QStringList stock = test::StockRows(db());
    const QStringList ledger = test::Rows(db(), "SELECT * FROM GsInOutDlt ORDER BY Id");
    // With this setting on, un-auditing an ordinary posted sale takes its stock back, as the table
    // of states above shows. A reversed bill and its copy must be exempt, or the pair would no
    // longer cancel out.
    core::Session().AcctSettings.Ischeck = true;
    for (const QString& bill : {number, copy}) {
        SCOPED_TRACE(bill.toStdString());
        // The audit comes first because the un-audit is refused unless the mark is 已审核.
        EXPECT_EQ(press(K::Sale, bill, &TFrmQryBill::SbtCheck), QStringList{"审核成功!"});
        EXPECT_EQ(marks(bill), QStringLiteral("已审核|1"));
        EXPECT_EQ(press(K::Sale, bill, &TFrmQryBill::SbtCheckt), QStringList{"反审核成功!"});
        EXPECT_EQ(marks(bill), QStringLiteral("未审核|1"));
        EXPECT_EQ(test::StockRows(db()), stock);
        EXPECT_EQ(test::Rows(db(), "SELECT * FROM GsInOutDlt ORDER BY Id"), ledger);
    }
}

TEST_F(GoodsBillStatesTest, TheBillsOwnModuleGrantsTheAuditTheUnAuditAndTheReversal)
{
    const QString number = sale(true, QString());
    refuseRight("FrmBillOut", "RCheck");
    // Without the right the press shows no box at all, which is why the last argument is 0 and the
    // list of texts is empty; the unchanged mark proves that nothing was done.
    EXPECT_EQ(press(K::Sale, number, &TFrmQryBill::SbtCheck, 0), QStringList());
    EXPECT_EQ(marks(number), QStringLiteral("|1"));
    // The mark is written by SQL because the right to audit has just been taken away. Without it
    // the un-audit would meet an unaudited bill and the test would not reach the right in
    // question.
    db().execute("UPDATE GoodsOut SET CheckStr = '已审核' WHERE BillNo = :n", {{":n", number}});
    refuseRight("FrmBillOut", "RReCheck");
    EXPECT_EQ(press(K::Sale, number, &TFrmQryBill::SbtCheckt, 0), QStringList());
    EXPECT_EQ(marks(number), QStringLiteral("已审核|1"));
    // The reversal goes by the right to delete, and unlike the two audits it says so in a box.
    refuseRight("FrmBillOut", "RDelete");
    EXPECT_EQ(press(K::Sale, number, &TFrmQryBill::BtChong), QStringList{"对不起,你没有删除权限!"});
    EXPECT_EQ(field("GoodsOut", number, "ChongNo"), QString());
    // The browser's own module is not asked: another kind's bill is audited as before.
    const QString purchase = test::SaveBill(db(), test::TwoLineBill(K::Purchase), false);
    EXPECT_EQ(press(K::Purchase, purchase, &TFrmQryBill::SbtCheck), QStringList{"审核成功!"});
}

TEST_F(GoodsBillStatesTest, ReversedBillsRedCopiesCountsAndOrdersAreNotReversed)
{
    const QString number = sale(true, QString());
    press(K::Sale, number, &TFrmQryBill::BtChong);
    const QString copy = field("GoodsOut", number, "ChongNo");
    // The bills in this table are saved while it is being built, before the loop starts, so the
    // snapshots inside the loop see the presses alone.
    const struct {
        K kind;
        QString bill;
        const char* text;
    } cases[] = {
        {K::Sale, number, "此单已经红冲过了,不能再冲!"},
        {K::Sale, copy, "此单已经红冲过了,不能再冲!"},
        {K::Count, test::SaveBill(db(), test::TwoLineBill(K::Count), false), "此种单不能红冲!"},
        {K::SalesOrder, test::SaveBill(db(), test::TwoLineBill(K::SalesOrder), false), "此种单不能红冲!"},
        {K::PurchaseOrder, test::SaveBill(db(), test::TwoLineBill(K::PurchaseOrder), false), "此种单不能红冲!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bill.toStdString());
        // Compares whole tables around the press, so that a row written before the refusal would
        // show up wherever it was.
        const auto before = test::SnapshotTables(db());
        EXPECT_EQ(press(c.kind, c.bill, &TFrmQryBill::BtChong), QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(script.shown().last().icon, QMessageBox::NoIcon) << "a plain message box";
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
    }
}

TEST_F(GoodsBillStatesTest, MoneyTakenAtOnceIsNamedAndLeftToTheMoneyBillBrowser)
{
    test::FixtureBill bill = test::TwoLineBill(K::Sale);
    // Paying 30 with the sale makes a receipt, whose number the sale keeps in FundBillNo. The
    // ASSERT stops here if there is none, as the texts below are built from it.
    bill.pay = 30;
    const QString number = test::SaveBill(db(), bill, false);
    const QString receipt = field("GoodsOut", number, "FundBillNo");
    ASSERT_FALSE(receipt.isEmpty());
    // Two boxes in this order: a notice naming the receipt that still has to be reversed, then the
    // success. The reversal goes on after the notice.
    EXPECT_EQ(press(K::Sale, number, &TFrmQryBill::BtChong, 2),
              (QStringList{QStringLiteral("注意:此单有收付款,单号:") + receipt + QStringLiteral("也要同时红冲下!"),
                           QStringLiteral("红冲成功!")}));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM GoodsGet WHERE FundBillNo = :r", {{":r", receipt}}).toInt(), 1);
    const QString copy = field("GoodsOut", number, "ChongNo");
    // The copy names the same receipt and carries the payment negated, 30 becoming -30; no second
    // receipt is made for it.
    EXPECT_EQ(field("GoodsOut", copy, "FundBillNo"), receipt);
    EXPECT_DOUBLE_EQ(field("GoodsOut", copy, "PaySum").toDouble(), -30);
}

TEST_F(GoodsBillStatesTest, NothingIsLeftAnsweringACancelledBill)
{
    // A sale that a return still takes goods back from is not reversed until the return is.
    const QString number = test::SaveBill(db(), {K::Sale, {{"G1", 10, 10}}}, false);
    // The sale has a single line, so this one value is surely its line. The return needs the Id to
    // say which line it takes goods back from.
    const QVariant line = db().scalar("SELECT Id FROM DetailGsO WHERE BillNo = :n", {{":n", number}});
    test::FixtureBill back{K::SalesReturn, {{"G1", 3, 10, "S1", line}}};
    back.source = number;
    const QString returned = test::SaveBill(db(), back, false);
    EXPECT_EQ(press(K::Sale, number, &TFrmQryBill::BtChong), QStringList{"该单据已有退货，不能红冲!"});
    EXPECT_EQ(field("GoodsOut", number, "ChongNo"), QString());
    // The order matters: reversing the return first is what frees the sale, and the same press
    // that was refused above then succeeds.
    EXPECT_EQ(press(K::SalesReturn, returned, &TFrmQryBill::BtChong), QStringList{"红冲成功!"});
    EXPECT_EQ(press(K::Sale, number, &TFrmQryBill::BtChong), QStringList{"红冲成功!"});

    // Nor is a return typed against a reversed sale: nothing is left to return of it.
    sales::SalesReturnCheckInput in;
    in.Dates = QDate(2024, 3, 15);
    in.Client = QStringLiteral("C1");
    in.SourceBill = number;
    bills::BillRecord again;
    again.set("GoodsId", "G1");
    // One piece is typed against a line that sold 10, so the refusal comes from the reversal and
    // not from the quantity sold: what can still be returned is 0.
    again.set("StorageNo", "S1");
    again.set("Quantity", 1.0);
    again.set("OutLineId", line);
    in.Lines = {again};
    sales::PendingCostPrices prices;
    script.clear();
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(sales::CheckSalesReturn(db(), in, sales::SalesCheckPrompts{}, prices));
    // An ASSERT, because the next line reads the first text and must not do so on an empty list.
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts().first().contains(QStringLiteral("可退数量为:0"))) << script.texts().first().toStdString();

    // A sale that a receipt settles is not reversed until the receipt goes.
    const QString settled = test::SaveBill(db(), {K::Sale, {{"G1", 2, 10}}}, false);
    const money::FundKind& kind = money::FundKind::Receipt();
    QList<money::AllocationRow> rows = money::OpenBillList::Load(db(), kind, "C1");
    // The list holds the client's open bills; 5 goes to this sale and 0 to the others, which adds
    // up to the header's Amount of 5.
    for (money::AllocationRow& r : rows) r.ThisPay = r.BillNo == settled ? 5 : 0;
    money::FundHeader h;
    h.Dates = QDate(2024, 3, 15);
    h.Partner = QStringLiteral("C1");
    h.PartnerName = QStringLiteral("客户甲");
    h.AccountNo = QStringLiteral("现金");
    h.Amount = 5;
    money::FundBillStore receipts(db(), kind);
    ASSERT_EQ(receipts.Save(QStringLiteral("新单"), h, rows), money::FundBillStore::Result::Done);
    EXPECT_EQ(press(K::Sale, settled, &TFrmQryBill::BtChong), QStringList{"该单据已有收款，不能红冲!"});
    EXPECT_EQ(field("GoodsOut", settled, "ChongNo"), QString());
}

TEST_F(GoodsBillStatesTest, AReversedBillIsNeitherEditedNorDeletedInItsWindow)
{
    const QString number = sale(true, QString());
    press(K::Sale, number, &TFrmQryBill::BtChong);
    TFrmQryBill* w = find<TFrmQryBill>();
    // The browser is still open from the press, with the reversed bill as its current row, so this
    // button opens that bill in its own window.
    w->SbtLook->click();
    auto* bill = find<sales::TFrmBillOut>();
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->EditNo->text(), number);
    const auto before = test::SnapshotTables(db());
    script.clear();
    script.answer(QMessageBox::Ok);
    bill->BtEdit->click();
    EXPECT_EQ(script.texts(), QStringList{"此单已经红冲过了,不能修改!"});
    script.clear();
    // Two answers, because the delete asks for confirmation before the bill's state is checked;
    // the edit above needs one for its refusal.
    script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    bill->BtDelete->click();
    EXPECT_EQ(script.texts(), (QStringList{"是否确定删除此单据？", "此单已经红冲过了,不能删除!"}));
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
}

TEST_F(GoodsBillStatesTest, AFailureAtAnyStatementOfAnAuditUnAuditOrReversalLeavesNoTrace)
{
    // The writes run in turn on one bill: the audit has to end up done before an un-audit is
    // accepted, and the un-audit takes the stock movement back so that the reversal meets a bill
    // not posted.
    for (const K kind : {K::Sale, K::SalesReturn, K::Transfer, K::Count}) {
        const ledgers::GoodsBillType& type = ledgers::GoodsBillTypeOf(kind);
        SCOPED_TRACE(type.Item.toStdString());
        const QString number = test::SaveBill(db(), test::TwoLineBill(kind), true);
        ledgers::GoodsBillAudit audit(db(), type);
        test::ExpectEveryFailureLeavesNoTrace(db(), "audit", [&] { return audit.Audit(number) == WriteResult::Done; },
                                              "存盘失败！", 6);
        // The failure text of the un-audit ends in a half-width mark, while the audit and the
        // reversal use the full-width one; the texts are not interchangeable.
        test::ExpectEveryFailureLeavesNoTrace(
            db(), "un-audit", [&] { return audit.Unaudit(number) == WriteResult::Done; }, "存盘失败!", 5);
        // A count is audited and un-audited but has no reversal, so its turn ends here.
        if (!type.Reversible) continue;
        ledgers::GoodsBillReversal reversal(db(), type);
        test::ExpectEveryFailureLeavesNoTrace(
            db(), "reversal of a bill not posted", [&] { return reversal.Reverse(number) == WriteResult::Done; },
            "存盘失败！", 4);
        // A new bill with its stock moved at the save. The earlier one has been reversed by now
        // and would be refused.
        const QString posted = test::SaveBill(db(), test::TwoLineBill(kind), false);
        test::ExpectEveryFailureLeavesNoTrace(
            db(), "reversal", [&] { return reversal.Reverse(posted) == WriteResult::Done; }, "存盘失败！", 9);
    }
}

TEST_F(GoodsBillStatesTest, EachLineCostsAFixedNumberOfStatements)
{
    test::FixtureBill bill{K::Sale};
    // The 50 lines alternate between G2 and G1, so the same stock is met again and again within
    // one bill.
    for (int i = 0; i < 50; ++i) bill.lines.append({i % 2 ? "G1" : "G2", 1, 10});
    const QString number = test::SaveBill(db(), bill, true);
    const ledgers::GoodsBillType& type = ledgers::GoodsBillTypeOf(K::Sale);
    // The order of the entries is part of the test: the un-audit needs the bill audited by the
    // first entry, and the reversal comes last because it cannot be repeated.
    const struct {
        const char* what;
        std::function<bool()> run;
        int perLine;
    } writes[] = {
        {"audit", [&] { return ledgers::GoodsBillAudit(db(), type).Audit(number) == WriteResult::Done; }, 3},
        {"un-audit", [&] { return ledgers::GoodsBillAudit(db(), type).Unaudit(number) == WriteResult::Done; }, 2},
        {"reversal", [&] { return ledgers::GoodsBillReversal(db(), type).Reverse(number) == WriteResult::Done; }, 3},
    };
    for (const auto& w : writes) {
        db::faults::reset();
        ASSERT_TRUE(w.run()) << w.what;
        // An upper bound on write statements, with 8 to spare for those that belong to the bill as
        // a whole: 50 * 3 + 8 = 158 for the audit and the reversal, 50 * 2 + 8 = 108 for the
        // un-audit. A further write per line would add 50 and break it.
        EXPECT_LE(db::faults::writeStatementsSeen(), 50 * w.perLine + 8) << w.what;
    }
}

TEST_F(GoodsBillStatesTest, TwoWorkstationsAtOnceAuditAndReverseEachBillOnce)
{
    QStringList bills;
    for (int i = 0; i < 12; ++i) bills.append(test::SaveBill(db(), test::TwoLineBill(K::Sale), true));
    // Read before the audits, as the bills were saved without moving stock; the reversals at the
    // end must lead back to it.
    const QStringList opening = test::StockRows(db());

    QStringList audited = runWorkers("audit", int(K::Sale), bills);
    audited.sort();
    // The workers report the bills they finished, in whatever order they got to them, hence the
    // sort. A bill audited twice would be listed twice and a bill missed by both would be absent,
    // so equality rules out both.
    EXPECT_EQ(audited, bills) << "each bill audited by one workstation, refused to the other";
    // Two rows for two lines; a double posting would give 4.
    for (const QString& bill : bills) EXPECT_EQ(ledgerRows(bill), 2) << bill.toStdString();
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());

    const QStringList reversed = runWorkers("reverse", int(K::Sale), bills);
    QStringList done, copies;
    for (const QString& r : reversed) {
        // A reversal is reported as the bill's number, a space and the copy's number.
        done.append(r.section(u' ', 0, 0));
        copies.append(r.section(u' ', 1, 1));
    }
    done.sort();
    EXPECT_EQ(done, bills);
    // A set drops duplicates, so its size falls below the number of bills as soon as two copies
    // share a number.
    EXPECT_EQ(QSet<QString>(copies.begin(), copies.end()).size(), bills.size()) << "every red copy its own number";
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM GoodsOut WHERE isRed = 1").toInt(), bills.size());
    EXPECT_EQ(test::StockRows(db()), opening);
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}
