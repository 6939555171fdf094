// The money-bill browser "财务单据" as the user reaches it: a modal window from its menu item, each
// kind listed through its condition dialog (only the adjustment of its prefix, receipts of every
// kind of payment), a cancelled dialog keeping the list, the bank bill without lines, the audit
// and the reversal from its buttons, its rights on printing and layouts, and the statements'
// plans on the masters' date indexes.

#include "ledgers/browsers/MoneyBillReversal.h"
#include "ledgers/browsers/uQryFundBill.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Statement.h"
#include "platform/report/FormReport.h"
#include "platform/report/PreviewDialog.h"
#include "platform/ui/Handlers.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/ledgers/support/BrowserFixture.h"
#include "tests/ledgers/support/MoneyBooks.h"
#include "tests/support/Rows.h"
#include "tests/support/TestServer.h"

#include <QFile>
#include <QLabel>
#include <QUrl>

using ledgers::MoneyBillKind;
using ledgers::TFrmQryFundBill;
using K = MoneyBillKind;

namespace {

// Fixture for the money-bill browser. The window is modal, so a test hands its steps to browse()
// as a function that runs while the window is up. Inside it, listKind() fills the list, listed()
// reads it and select() places the cursor for the buttons.
class QryFundBillWindowTest : public test::BrowserFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the money books are stored through the session's database
        // that it prepares.
        BrowserFixture::SetUp();
        test::InstallMoneyBooks(db());
    }
    // "财务单据" pressed, `use` run on the browser shown, the browser closed.
    void browse(const std::function<void(TFrmQryFundBill&)>& use)
    {
        // Tells whether the window came up at all. Without this flag a menu item that opened
        // nothing would skip all checks in `use` and the test would pass.
        bool shown = false;
        // Has to be registered before the menu item is triggered, since that call returns after
        // the modal window is closed.
        script.dialog<TFrmQryFundBill>([&](TFrmQryFundBill& w) {
            shown = true;
            // A failed ASSERT inside `use` returns from that function alone, so the exit below
            // still runs and the modal loop ends.
            use(w);
            w.BtExitClick();
        });
        main.Item(QStringLiteral("N49"))->trigger();
        EXPECT_TRUE(shown);
    }
    // The kind chosen (unless shown) and its bills of March listed through its dialog.
    void listKind(TFrmQryFundBill& w, K kind, bool confirm = true)
    {
        // The kind is left alone when it is already shown, because a kind change empties the
        // lists. The cancel check depends on this: it calls in with the same kind and expects the
        // list to stay.
        if (w.CmbType->currentIndex() != int(kind)) {
            w.CmbType->setCurrentIndex(int(kind));
            w.CmbTypeClick(int(kind));
        }
        // The dates are filled in before either button, so a cancelled dialog is one with a
        // complete condition in it. `confirm` is captured by value and belongs to this one dialog.
        script.dialog<ledgers::TFrmBillListCond>([confirm](ledgers::TFrmBillListCond& d) {
            d.DateFrom->setDate(QDate(2024, 3, 1));
            d.DateTo->setDate(QDate(2024, 3, 15));
            if (confirm) d.BtConfirm->click();
            else d.BtCancel->click();
        });
        // Opens the dialog prepared above; the click returns when that dialog has been answered.
        w.BtFind->click();
    }
    // Leaves the cursor at the end of the rows and does not put it back. A test that needs a
    // certain bill afterwards has to call select() after this, not before.
    static QStringList listed(db::Query& q, const char* column = "FundBillNo")
    {
        QStringList out;
        if (!q.isActive()) return out;
        for (q.first(); !q.eof(); q.next()) out << q.fieldByName(QString::fromLatin1(column)).asString();
        return out;
    }
    static void select(TFrmQryFundBill& w, const QString& number)
    {
        db::Query& q = w.AdoqBillMast;
        // Returns with the cursor on the row found, where the buttons and the line grid then act.
        // A number not in the list is reported as a failure, but the test goes on.
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName(QStringLiteral("FundBillNo")).asString() == number) return;
        ADD_FAILURE() << "not listed: " << number.toStdString();
    }
    // Takes the module as well, since reversal asks for the right of the bill's own module and
    // printing for that of the browser. The module is a bound value; the right is a column name
    // and cannot be one.
    void refuse(const char* module, const char* right)
    {
        db().execute(QStringLiteral("UPDATE UserModule SET %1 = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = :m")
                         .arg(QString::fromLatin1(right)),
                     {{":m", QString::fromLatin1(module)}});
    }
};

} // namespace

TEST_F(QryFundBillWindowTest, EachKindListsItsOwnBillsAndAKindChangeEmptiesBothGrids)
{
    // Adjustments are told apart by their prefix, whatever their tztype says.
    const QString addZj = test::SaveMoneyBill(db(), test::MoneyBillOf(K::AddZj));
    const QString decZj = test::SaveMoneyBill(db(), test::MoneyBillOf(K::DecZj));
    // The prefix JC says decrease while tztype says increase. A filter on tztype would put this
    // row under AddZj and lose it from DecZj; both lists are checked for it below.
    db().execute("INSERT INTO GoodstzAcct (FundBillNo, Dates, tztype, FareSum) VALUES ('JC24031000009', '2024-03-10', "
                 "'资金增加', 5)");
    // Receipts of every payment type: of a sale, an order's advance and the receipt window's own.
    const QString own = test::SaveMoneyBill(db(), test::MoneyBillOf(K::Receipt));
    db().execute("INSERT INTO GoodsGet (FundBillNo, Dates, Client, PaySum, PayType) VALUES "
                 "('SK24031000008', '2024-03-10', 'C1', 10, '销售收款'), ('SK24031000009', '2024-03-10', 'C1', 20, '预收款')");
    // A receipt of 5 against a stored sale, so it has one allocation line. The sale's number stays
    // in `settles` and is what the line grid must show.
    test::MoneyFixture settling = test::MoneyBillOf(K::Receipt);
    settling.settles = test::SaveBill(db(), test::TwoLineBill(ledgers::GoodsBillKind::Sale), false);
    settling.amount = 5;
    const QString withLine = test::SaveMoneyBill(db(), settling);
    const QString bank = test::SaveMoneyBill(db(), test::MoneyBillOf(K::Bank));

    browse([&](TFrmQryFundBill& w) {
        // The browser starts on receipts, so the first listings below really change the kind.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("单据查询--收款单"));
        EXPECT_FALSE(w.AdoqBillMast.isActive()) << "nothing listed before a condition is confirmed";
        listKind(w, K::DecZj);
        // Two decreases: the row inserted with the contrary tztype and the one saved as a bill.
        EXPECT_EQ(listed(w.AdoqBillMast), (QStringList{"JC24031000009", decZj}));
        EXPECT_EQ(w.LbBillQty->text(), QStringLiteral("单据数量:2"));
        EXPECT_EQ(w.LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("单据查询--资金减少"));
        listKind(w, K::AddZj);
        // The inserted JC row is absent here although its tztype reads "资金增加".
        EXPECT_EQ(listed(w.AdoqBillMast), QStringList{addZj});

        listKind(w, K::Receipt);
        QStringList receipts = listed(w.AdoqBillMast);
        // Two rows inserted with other payment types, the window's own receipt and the one with an
        // allocation: four in all, which the cancel check below counts again.
        EXPECT_EQ(receipts, (QStringList{"SK24031000008", "SK24031000009", own, withLine}));
        // Needed after listed(), which ran to the end of the rows; the line grid shows the bill
        // under the cursor.
        select(w, withLine);
        EXPECT_EQ(listed(w.AdoqBillDlt, "BillNo"), QStringList{settling.settles});
        EXPECT_EQ(w.DetailLayoutCode, QStringLiteral("DetailGet1"));

        // Cancelled, the dialog keeps the list, its date line and its count.
        listKind(w, K::Receipt, false);
        // Four rows are still there although the dialog had its dates set before the cancel.
        EXPECT_EQ(listed(w.AdoqBillMast).size(), 4);
        EXPECT_EQ(w.LbBillQty->text(), QStringLiteral("单据数量:4"));

        // The bank bill has no lines: the line grid stays empty under the layout shown before.
        listKind(w, K::Bank);
        EXPECT_EQ(listed(w.AdoqBillMast), QStringList{bank});
        EXPECT_FALSE(w.AdoqBillDlt.isActive());
        // Still the value of the receipts listed before, because a kind without lines brings no
        // line layout of its own.
        EXPECT_EQ(w.DetailLayoutCode, QStringLiteral("DetailGet1"));
        EXPECT_EQ(w.MasterLayoutCode, QStringLiteral("QryOtherBankDlt"));
        EXPECT_EQ(listed(w.AdoqBillMast, "ClerkName"), QStringList{"王五"});

        // A kind change empties both grids; the date line stays until the next listing.
        w.CmbType->setCurrentIndex(int(K::Fare));
        // Bank to expense: the check of the line layout further down shows that a kind with lines
        // sets the code again, after the bank bill had left it alone.
        w.CmbTypeClick(int(K::Fare));
        EXPECT_FALSE(w.AdoqBillMast.isActive());
        EXPECT_FALSE(w.AdoqBillDlt.isActive());
        EXPECT_EQ(w.LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
        EXPECT_EQ(w.DetailLayoutCode, QStringLiteral("DetailFare"));
    });
}

TEST_F(QryFundBillWindowTest, TheButtonsAuditUnAuditAndReverseTheBillUnderTheCursor)
{
    const QString fare = test::SaveMoneyBill(db(), test::MoneyBillOf(K::Fare));
    browse([&](TFrmQryFundBill& w) {
        listKind(w, K::Fare);
        select(w, fare);
        // Starts the record afresh after the find, so that texts() holds the message of the audit
        // alone.
        script.clear();
        // Each message box needs its answer queued before the click that causes it, as the click
        // does not return until the box is closed.
        script.answer(QMessageBox::Ok);
        w.SbtCheck->click();
        EXPECT_EQ(script.texts(), QStringList{"审核成功!"});
        // Read from the open list without a new find: the audit has to refresh the row and keep
        // the cursor on this bill.
        EXPECT_EQ(w.AdoqBillMast.fieldByName("CheckStr").asString(), QStringLiteral("已审核"));
        script.clear();
        script.answer(QMessageBox::Ok);
        w.SbtCheck->click();
        EXPECT_EQ(script.texts(), QStringList{"此单据已经审核了,不能再审!"});

        // An audited bill is reversed like any other; its copy keeps the audit.
        const double cash = db().scalar("SELECT BalanceSum FROM AccountSet WHERE Id = '现金'").toDouble();
        script.clear();
        script.answer(QMessageBox::Ok);
        w.BtChong->click();
        EXPECT_EQ(script.texts(), QStringList{"红冲成功!"});
        // The original row now names its reversal. NewFundBillNo is the number the window gave to
        // the copy, and the copy is found in GoodsFare under it.
        EXPECT_EQ(w.AdoqBillMast.fieldByName("ChongNo").asString(), w.NewFundBillNo);
        EXPECT_EQ(db().scalar("SELECT CheckStr FROM GoodsFare WHERE FundBillNo = :n", {{":n", w.NewFundBillNo}}).toString(),
                  QStringLiteral("已审核"));
        // The reversal gives the 100 of the expense back to the cash account.
        EXPECT_DOUBLE_EQ(db().scalar("SELECT BalanceSum FROM AccountSet WHERE Id = '现金'").toDouble(), cash + 100);
        script.clear();
        script.answer(QMessageBox::Ok);
        // The same bill once more: it now carries a ChongNo, and the second reversal is refused.
        w.BtChong->click();
        EXPECT_EQ(script.texts(), QStringList{"此单已经红冲过了,不能再冲!"});
    });

    // The bill's own module decides: refused RDelete on the expense bill, no reversal.
    const QString other = test::SaveMoneyBill(db(), test::MoneyBillOf(K::Fare));
    // The module refused is that of the expense bill, while the rights of the browser itself stay
    // as they were; the window still opens and lists.
    refuse("FrmOtherFare", "RDelete");
    // Covers the opening, the listing and the refused click together, so none of them may change a
    // table in the snapshot.
    const auto before = test::SnapshotTables(db());
    browse([&](TFrmQryFundBill& w) {
        listKind(w, K::Fare);
        select(w, other);
        script.clear();
        script.answer(QMessageBox::Ok);
        w.BtChong->click();
        EXPECT_EQ(script.texts(), QStringList{"对不起,你没有删除权限!"});
    });
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
}

TEST_F(QryFundBillWindowTest, PrintingExportAndLayoutsNeedTheirRightsAndKeepEachGridsLayout)
{
    test::MoneyFixture receipt = test::MoneyBillOf(K::Receipt);
    // The receipt settles a sale so that the line grid has a row and the layout DetailGet1 is in
    // use.
    receipt.settles = test::SaveBill(db(), test::TwoLineBill(ledgers::GoodsBillKind::Sale), false);
    test::SaveMoneyBill(db(), receipt);
    core::Session().AcctSettings.ReportTitle = QStringLiteral("测试商贸有限公司");
    browse([&](TFrmQryFundBill& w) {
        listKind(w, K::Receipt);
        QStringList texts;
        // The report is prepared a second time inside the preview to read its page texts. The
        // dialog must be closed here, or N4Click would not return.
        script.dialog<report::PreviewDialog>([&](report::PreviewDialog& preview) {
            texts = w.PrintDBGridEh1->prepare().pages.first().texts();
            preview.CloseClick();
        });
        w.N4Click();
        for (const char* expected : {"测试商贸有限公司", "单据查询--收款单", "日期: 从2024-03-01 到 2024-03-15", "客户甲"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << texts.join('|').toStdString();
        script.external(true);
        w.N7Click();
        // On failure this leaves the lambda before the text is taken for a file name; browse()
        // still closes the window.
        ASSERT_EQ(script.shown().last().kind, ui::ShownBox::External);
        QFile::remove(QUrl(script.shown().last().text).toLocalFile());

        // A widened line column is saved under the line layout alone.
        const QString masterWidthsSql =
            QStringLiteral("SELECT ColumnsCode, ColumnsLength FROM TableStructure WHERE TableCode = 'GoodsGet' ORDER BY Id");
        // Read before and after with one and the same statement, so a difference means a changed
        // width and not another order of rows.
        const QString masterWidths = test::joined(db(), masterWidthsSql);
        w.DBGridEh2->Columns()->GetColumn(1)->SetWidth(233);
        const QString widened = w.DBGridEh2->Columns()->GetColumn(1)->FieldName();
        w.N2Click();
        // The row is looked up under the layout code DetailGet1, while the lines themselves are
        // stored in a table of another name.
        EXPECT_EQ(db().scalar("SELECT ColumnsLength FROM TableStructure WHERE TableCode = 'DetailGet1' AND ColumnsCode = :c",
                              {{":c", widened}})
                      .toInt(),
                  233);
        EXPECT_EQ(test::joined(db(), masterWidthsSql), masterWidths);

        // Here the browser's own module is refused, not that of the bill: printing and layouts are
        // rights of the window that shows the grids.
        refuse("FrmQryFundBill", "RPrint");
        refuse("FrmQryFundBill", "RFace");
        // After the two updates of the rights, so that the handlers' effect alone is compared.
        const auto before = test::SnapshotTables(db());
        const struct {
            void (TFrmQryFundBill::*handler)();
            const char* text;
        } refused[] = {
            {&TFrmQryFundBill::N1Click, "对不起,你没有打印权限!"},
            {&TFrmQryFundBill::N4Click, "对不起,你没有打印权限!"},
            {&TFrmQryFundBill::N7Click, "对不起,你没有打印权限!"},
            {&TFrmQryFundBill::N2Click, "对不起,你没有表格列权限!"},
            {&TFrmQryFundBill::N3Click, "对不起,你没有表格列权限!"},
            {&TFrmQryFundBill::MDIBaseQueryN5Click, "对不起,你没有表格列权限!"},
        };
        // Changed before the refused calls, so N2Click has an unsaved width in front of it. Were
        // the right ignored, 99 would reach TableStructure and the snapshots would differ.
        w.DBGridEh2->Columns()->GetColumn(1)->SetWidth(99);
        for (const auto& r : refused) {
            script.clear();
            script.answer(QMessageBox::Ok);
            ui::runHandler([&] { (w.*r.handler)(); });
            EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(r.text)});
        }
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
    });
}

TEST_F(QryFundBillWindowTest, AMonthsLinesOfReceiptsExpensesAndBankBillsSearchTheMastersDateIndexes)
{
    // The plan's syntax and step texts are SQLite's, so a database server is left out.
    SKIP_QUERY_PLAN_ON_SERVER();
    // Each view is paired with the index of the master it should be driven by. The views are
    // queried by name, so this also holds for other readers of the same views.
    const struct {
        const char* view;
        const char* index;
    } views[] = {{"QueryGet", "GoodsGet_Dates"}, {"QueryFare", "GoodsFare_Dates"}, {"QueryBank", "GoodsBank_Dates"},
                 {"QueryPay", "GoodsPay_Dates"}};
    // The && joins two conditions into one and is not the logical operator on bools. The column is
    // the views' own Dates; the browser's statements below need the prefix a. for it.
    const db::Condition month = db::Condition::compare("Dates", ">=", "2024-03-01") &&
                                db::Condition::compare("Dates", "<=", "2024-03-31");
    for (const auto& v : views) {
        QString sql = QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(v.view));
        db::Params params;
        // Appends at the end of sql, so the ORDER BY has to follow in the statement and cannot be
        // part of sql yet.
        db::Condition::appendWhere(&sql, &params, month);
        db::Statement plan(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql + QStringLiteral(" ORDER BY Dates, FundBillNo"));
        plan.bindAll(params);
        // Column 3 of a plan row is SQLite's description of the step.
        QStringList steps;
        while (plan.step()) steps << plan.value(3).toString();
        // The first step has to use the index. If the view kept SQLite from pushing the period
        // down to the master, the first step would be a scan and name no such index.
        EXPECT_TRUE(steps.first().contains(QStringLiteral("INDEX %1").arg(QString::fromLatin1(v.index))))
            << v.view << ": " << steps.join(u'\n').toStdString();
    }
    // The browser's own listing of a kind does the same.
    for (const ledgers::MoneyBillType& t : ledgers::MoneyBillTypes()) {
        QString sql = t.MasterSelect();
        db::Params params;
        // The kind's fixed condition is joined with the period because both go into one WHERE. It
        // must not draw the plan away from the date index, for example where two kinds share a
        // master.
        db::Condition::appendWhere(&sql, &params, t.Fixed() && db::Condition::compare("a.Dates", ">=", "2024-03-01") &&
                                                      db::Condition::compare("a.Dates", "<=", "2024-03-31"));
        db::Statement plan(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql + QStringLiteral(" ORDER BY a.FundBillNo"));
        plan.bindAll(params);
        QStringList steps;
        while (plan.step()) steps << plan.value(3).toString();
        // The index name follows from the master table, such as GoodsFare_Dates for GoodsFare, so
        // a new kind needs an index named in this way.
        EXPECT_TRUE(steps.first().contains(QStringLiteral("INDEX %1_Dates").arg(t.MasterTable)))
            << t.Item.toStdString() << ": " << steps.join(u'\n').toStdString();
    }
}
