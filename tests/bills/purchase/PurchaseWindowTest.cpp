// The purchase bill window as a clerk uses it, opened from "进货入库": header, lines by code and
// barcode, payment at once, save, the stored bill shown and printed, its payments, an edit that
// takes the payment away, the delete; the refusals of red-reversal bills; the order import and
// the dialogs of the bill (open orders, payments, supplier card, reference prices, account).

#include "bills/purchase/uAboutPrice.h"
#include "bills/purchase/uPayProc.h"
#include "bills/purchase/uSelectInOrder.h"
#include "bills/purchase/uSupplierDetail.h"
#include "framework/pickers/uFindAccount.h"
#include "framework/pickers/uFindGoodsA.h"
#include "library/grids/DBGridEh.h"
#include "tests/bills/purchase/PurchaseWindow.h"
#include "tests/bills/support/BillChecks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include "tests/library/grids/GridTestSupport.h"

using namespace bills;

namespace {

// Runs each test on its own main window and data. Modal dialogs are scripted before the click that
// opens them, because the click returns only after the dialog has closed.
class PurchaseBillWindowTest : public test::PurchaseWindowTest {
protected:
    // The cash account's balance, which the paid bill below moves from 1000 to 900 and back.
    double balance() { return db().scalar("select BalanceSum from AccountSet where Id = '现金'").toDouble(); }
    // Rows of a data set as text, one field list per row.
    static QStringList listed(db::DataSet& ds, const QStringList& fields)
    {
        QStringList out;
        // Walks the cursor to the end of the data set, so a caller that needs a current row
        // afterwards has to position it again with first or last.
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (const QString& f : fields) cells << ds.fieldByName(f).asString();
            out << cells.join(u'|');
        }
        return out;
    }
    // A purchase order of K1 dated in the business month: G1 20 ordered, 5 received; G2 8 open;
    // SV received in full.
    void installOrder(const QString& number = "JD24030100001", const QString& supplier = "K1")
    {
        // The number and supplier vary so that a test can store several orders side by side; the
        // date and the lines stay the same for each.
        db().execute("insert into GoodsInOrder (BillNo, Dates, Supplier, GiveDate, OriginalNo) values (:n, "
                     "'2024-03-01', :s, '2024-03-20', 'PO-7')",
                     {{":n", number}, {":s", supplier}});
        // The stored sums are for the whole ordered quantity: 20 × 3.5 × 0.9 × 1.13 = 71.19,
        // although only 15 of G1 are still open. The third line has nothing open and must not be
        // offered.
        db().execute("insert into DetailInOrder (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, BeQuantity, Price, "
                     "Rebate, TaxRate, Sums) values (:n, 1, 'G1', 'S2', 20, 5, 3.5, 0.9, 0.13, 71.19), "
                     "(:n, 2, 'G2', '', 8, 0, 2, 0, 0, 16), (:n, 3, 'SV', '', 1, 1, 50, 0, 0, 50)",
                     {{":n", number}});
    }
};

} // namespace

// Follows one bill through its whole life, each step building on the rows the previous one left,
// so the order of the blocks matters.
TEST_F(PurchaseBillWindowTest, APaidBillIsEnteredSavedShownPrintedEditedAndDeleted)
{
    TFrmBillIn* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("采购入仓单"));
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->EditNo->text(), QStringLiteral("新单"));
    EXPECT_EQ(w->ReportFile, "GoodsIn.rmf");

    header(w);
    // The exit handler is called directly because header sets the supplier without moving the
    // focus out of the edit.
    w->EditSupplierExit(); // what the firm owed K1 before: its opening 300
    EXPECT_TRUE(w->lbqk->isVisibleTo(w));
    EXPECT_EQ(w->lbqk->text(), QStringLiteral("供应商欠付：300"));
    w->EditOriginal->setText("P-1");
    w->CmbPiao->setCurrentText(QStringLiteral("增值税发票"));
    w->EditRemark->setText(QStringLiteral("首批"));
    // Set before the lines are entered, since they take their tax rate from it.
    core::Session().AcctSettings.TaxRate = 0.17;
    enterLine(w, "G1", "10");      // by its code: 10 × 4 × 1.17 = 46.8
    enterLine(w, "690002", "20");  // by its barcode: 20 × 2.5 × 1.17 = 58.5
    // Edit1 adds the quantities, 10 + 20; Edit2 the sums with tax, 46.8 + 58.5 = 105.3; Edit3 the
    // tax alone, 6.8 + 8.5 = 15.3.
    EXPECT_EQ(w->Edit1->text(), "30");
    EXPECT_EQ(w->Edit2->text(), "105.3");
    EXPECT_EQ(w->Edit3->text(), "15.3");
    // The discount goes in before the button is clicked, because the full payment is what remains
    // after it: 105.3 − 5.3 = 100.
    w->EditDecSum->setText("5.3");
    w->BtAllPay->click();
    EXPECT_EQ(w->EditPay->text(), "100");
    w->EditAccount->setText(QStringLiteral("现金"));

    w->BtSave->click();
    // A refused save shows its reason in a message, so the texts of the dialogs are printed when
    // the state is not 0.
    ASSERT_EQ(w->State, 0) << script.texts().join(" ").toStdString();
    EXPECT_EQ(w->EditNo->text(), "JH24031500001");
    // Checks the head as stored: the payment got its own fund bill number, and the last column
    // keeps the 300 owed before this bill, without the bill's own sum.
    EXPECT_EQ(rows("select Supplier, Operationer, OriginalNo, FormType, DecSum, TotalSum, PaySum, AccountNo, FundBillNo, "
                   "Remark, IsRk, Lastnotpay from GoodsIn"),
              QStringList{QStringLiteral("K1|Y1|P-1|增值税发票|5.3|105.3|100|现金|FK24031500001|首批|1|300")});
    // A VAT invoice leaves the tax out of the cost.
    EXPECT_EQ(rows("select GoodsId, StorageNo, Quantity, CostPrice, CostSum from GoodsStock order by GoodsId"),
              (QStringList{"G1|S1|10|4|40", "G2|S1|20|2.5|50"}));
    // The 100 paid left the cash account at once: 1000 − 100.
    EXPECT_EQ(balance(), 900);
    EXPECT_EQ(w->LbCheck->text(), QStringLiteral("未审核"));
    // The edit shows the name and keeps the code in Hint, so both sides of the pair are checked,
    // one on the storage and one on the supplier.
    EXPECT_EQ(w->EditStorage->Hint, "S1");
    EXPECT_EQ(w->EditSupplier->text(), QStringLiteral("华东五金"));

    // The print queries: one row for the bill with the supplier's data.
    w->ADOqPrint.open();
    w->ADOqPrintDlt.open();
    EXPECT_EQ(listed(w->ADOqPrint, {"单号", "供应商", "业务员", "票号", "付款额", "付款帐号", "总数量", "总金额", "电话",
                                    "优惠金额", "联系人", "供应商欠付"}),
              QStringList{QStringLiteral("JH24031500001|华东五金|王五|P-1|100|现金|30|105.3|021-5555|5.3|李四|300")});
    // The first field is checked by position as well, which the lookups by name above would not
    // notice.
    EXPECT_EQ(w->ADOqPrint.field(0)->fieldName(), QStringLiteral("单号"));
    EXPECT_EQ(w->ADOqPrintDlt.recordCount(), 2);

    // The payments of the bill.
    script.dialog<TFrmPayProc>([](TFrmPayProc& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("付款过程"));
        EXPECT_EQ(d.EditBillNo->text(), "JH24031500001");
        EXPECT_EQ(d.EditSupplier->text(), QStringLiteral("华东五金"));
        // Due is the total less the discount, 105.3 − 5.3, so the payment made with the save
        // covers it and nothing is left.
        EXPECT_EQ(d.EditDue->text(), "100.00");
        EXPECT_EQ(d.EditPaid->text(), "100.00");
        EXPECT_EQ(d.EditNotPaid->text(), "0.00");
        EXPECT_EQ(listed(d.AdoqPays, {"Dates", "FundBillNo", "AccountNo", "ThisPay"}),
                  QStringList{QStringLiteral("2024-03-15|FK24031500001|现金|100")});
        d.BtExitClick();
    });
    // Opens the dialog scripted just above; its expectations run inside this call.
    w->BtPayProc->click();

    // Edited: nothing paid now, one line fewer.
    w->BtEdit->click();
    ASSERT_EQ(w->State, 2);
    // Focus can be checked only while the window is active, which a test run without a real
    // desktop may not give.
    EXPECT_TRUE(w->EditSupplier->hasFocus() || !w->isActiveWindow());
    // Only the payment is cleared; the discount of 5.3 stays on the bill and still counts in the
    // amount owed below.
    w->EditPay->clear();
    // The last line is G2, so the bill keeps 10 of G1 at 46.8.
    w->AdoqBillDlt.last();
    w->AdoqBillDlt.deleteRecord();
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    // Saving the edit takes back the earlier payment, so the cash account returns to 1000 and the
    // payment row disappears with it.
    EXPECT_EQ(balance(), 1000);
    // IFNULL lets the check accept a fund bill number stored either as null or as empty text.
    EXPECT_EQ(rows("select PaySum, IFNULL(FundBillNo, ''), TotalSum from GoodsIn"), QStringList{"0||46.8"});
    EXPECT_EQ(rows("select count(*) from GoodsPay"), QStringList{"0"});
    // G2's stock row stays with zeros after its line is gone; stock rows are emptied here, not
    // removed.
    EXPECT_EQ(rows("select GoodsId, Quantity, CostSum from GoodsStock order by GoodsId"),
              (QStringList{"G1|10|40", "G2|0|0"}));
    // What is owed for the bill is its new total less the discount: 46.8 − 5.3 = 41.5, with
    // nothing paid against it.
    EXPECT_EQ(rows("select Optype, GetSum, PaySum from FundGetPayDlt"), QStringList{QStringLiteral("采购进货|41.5|0")});

    script.answer(QMessageBox::Ok); // "是否确定删除此单据？"
    w->BtDelete->click();
    // The delete has to clear the head, the lines, the supplier's account and the goods ledger
    // together, and bring G1's stock back to 0.
    EXPECT_EQ(rows("select count(*) from GoodsIn"), QStringList{"0"});
    EXPECT_EQ(rows("select count(*) from DetailGsIn"), QStringList{"0"});
    EXPECT_EQ(rows("select count(*) from FundGetPayDlt"), QStringList{"0"});
    EXPECT_EQ(rows("select count(*) from GsInOutDlt"), QStringList{"0"});
    EXPECT_EQ(rows("select GoodsId, Quantity, CostSum from GoodsStock order by GoodsId"),
              (QStringList{"G1|0|0", "G2|0|0"}));
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}

// Each of the three buttons must answer with its own message and leave both the window and the
// database as they were.
TEST_F(PurchaseBillWindowTest, ARedReversalBillCanBeNeitherCopiedEditedNorDeleted)
{
    TFrmBillIn* w = open();
    header(w);
    enterLine(w, "G1", "2");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    // The mark is written straight into the table, which the open window does not see; hence it is
    // closed and the bill loaded again in a new one.
    db().execute("update GoodsIn set isRed = 1");
    closeWindows();
    w = open();
    w->BtPrior->click(); // the stored bill, read again
    ASSERT_EQ(w->EditNo->text(), "JH24031500001");
    // Taken after the bill is marked and loaded, so that any difference found later comes from the
    // three clicks.
    const auto before = test::SnapshotTables(db());
    struct Case {
        QPushButton* button;
        QString message;
    } cases[] = {{w->BtCopy, QStringLiteral("此单是红冲单,无法复制!")},
                 {w->BtEdit, QStringLiteral("此单是红冲单,不能修改!")},
                 {w->BtDelete, QStringLiteral("此单是红冲单,不能删除!")}};
    for (const Case& c : cases) {
        // Empties the recorded texts, so the comparison below sees only the message of this
        // button.
        script.clear();
        script.answer(QMessageBox::Ok);
        c.button->click();
        EXPECT_EQ(script.texts(), QStringList{c.message});
        // State 0 shows that the refusal came before the window switched to entry or editing,
        // where it would be 1 or 2.
        EXPECT_EQ(w->State, 0) << c.message.toStdString();
    }
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
    // A reversal bill is also recognised on screen by the red text of its lines.
    EXPECT_EQ(w->DBGrid1->palette().color(QPalette::Text), QColor(Qt::red));
}

// The bill is new and header is not called, so there is neither a stored number nor a supplier for
// the two buttons to work with.
TEST_F(PurchaseBillWindowTest, PaymentsOfAnUnsavedBillAndOrdersWithoutASupplierAreRefused)
{
    TFrmBillIn* w = open();
    script.answer(QMessageBox::Ok);
    w->BtPayProc->click();
    script.answer(QMessageBox::Ok);
    w->BtOrder->click();
    // The texts gather over both clicks, so the list also proves which button gave which message.
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("请首先选择进货单!"), QStringLiteral("请首先选择供应商!")}));
}

TEST_F(PurchaseBillWindowTest, TickedOpenOrderLinesBecomeBillLinesAndCountAsReceived)
{
    installOrder();
    // The same order for K2 is there to be left out, since the bill's supplier is K1.
    installOrder("JD24030100002", "K2");
    // Limits the bill to one line, which the G2 line entered by hand uses up; lines taken from an
    // order are still added beyond it.
    core::Session().AcctSettings.BillLen = 1;
    TFrmBillIn* w = open();
    header(w);
    enterLine(w, "G2", "1");

    // Cancelled: nothing is added, even with lines ticked.
    script.dialog<TFrmSelectInOrder>([](TFrmSelectInOrder& d) {
        // Ticks every line before cancelling, so that a dialog which passed on its ticks
        // regardless would be noticed by the line count.
        d.BtSelectAllClick();
        d.BtCancelClick();
    });
    w->BtOrder->click();
    EXPECT_EQ(w->AdoqBillDlt.recordCount(), 1);

    script.dialog<TFrmSelectInOrder>([](TFrmSelectInOrder& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择进货订单"));
        // The range begins with the first day of the business month, just early enough to include
        // the order dated that day.
        EXPECT_EQ(d.Date1->date(), QDate(2024, 3, 1));
        // Only K1's order, with what is still open: 15 × 3.5 and 8 × 2.
        EXPECT_EQ(listed(d.AdoqOrders, {"BillNo", "Sums", "GiveDate", "OriginalNo"}),
                  QStringList{"JD24030100001|87.19|2024-03-20|PO-7"});
        // listed left the orders at their end; the cursor goes back to the first order because the
        // lines shown belong to the current one.
        d.AdoqOrders.first();
        EXPECT_EQ(listed(d.AdoqLines, {"GoodsId", "GoodsName", "Quantity", "NotQty", "Price"}),
                  (QStringList{QStringLiteral("G1|螺丝|20|15|3.5"), QStringLiteral("G2|螺母|8|8|2")}));
        // Ticks only G1, the first line. G2 stays open and shows further down that an unticked
        // line is not received.
        d.AdoqLines.first();
        d.AdoqLines.edit();
        d.AdoqLines.fieldByName("isSelect").setValue(1);
        d.AdoqLines.post();
        d.BtOkClick();
    });
    w->BtOrder->click();
    ASSERT_EQ(w->AdoqBillDlt.recordCount(), 2); // past the line limit of 1
    w->AdoqBillDlt.last();
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("GoodsId").asString(), "G1");
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("OrderNo").asString(), "JD24030100001");
    // The order line names storage S2, but it is not carried over: the cell stays empty, and the
    // save stores the head's S1 for the line.
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("StorageNo").asString(), "");
    // The quantity taken is the 15 still open, not the 20 ordered.
    EXPECT_DOUBLE_EQ(cell(w, "Quantity"), 15);
    EXPECT_DOUBLE_EQ(cell(w, "Rebate"), 0.9);
    EXPECT_DOUBLE_EQ(cell(w, "Sums"), 53.39); // 15 × 3.5 × 0.9 × 1.13

    w->BtSave->click();
    ASSERT_EQ(w->State, 0) << script.texts().join(" ").toStdString();
    // The line entered by hand keeps its place before the imported one and has no order number.
    EXPECT_EQ(rows("select GoodsId, StorageNo, OrderNo from DetailGsIn order by ItemIndex"),
              (QStringList{"G2|S1|", "G1|S1|JD24030100001"}));
    // G1 goes from 5 to 5 + 15 = 20 received. The bill's own G2 line carries no order number, so
    // the order's G2 stays at 0, and SV keeps its 1.
    EXPECT_EQ(rows("select GoodsId, BeQuantity from DetailInOrder where BillNo = 'JD24030100001' order by ItemIndex"),
              (QStringList{"G1|20", "G2|0", "SV|1"}));
}

// The code 01 is found within 101 as well as in 01 itself, but not in 02.
TEST_F(PurchaseBillWindowTest, TheOrderDialogMatchesSupplierCodesThatContainTheCode)
{
    installOrder("JD24030100001", "101");
    installOrder("JD24030100002", "01");
    installOrder("JD24030100003", "02");
    // Receives the third order in full, so it stays hidden for a second reason once the supplier
    // filter is removed.
    db().execute("update DetailInOrder set BeQuantity = Quantity where BillNo = 'JD24030100003'");
    script.dialog<TFrmSelectInOrder>([](TFrmSelectInOrder& d) {
        EXPECT_EQ(listed(d.AdoqOrders, {"BillNo"}), (QStringList{"JD24030100001", "JD24030100002"}));
        d.SupplierCode.clear(); // all suppliers; the fully received order still does not show
        d.BtQueryClick();
        EXPECT_EQ(listed(d.AdoqOrders, {"BillNo"}), (QStringList{"JD24030100001", "JD24030100002"}));
        // All the orders are dated 2024-03-01, so a start one day later leaves the list empty.
        d.Date1->setDate(QDate(2024, 3, 2));
        d.BtQueryClick();
        EXPECT_EQ(listed(d.AdoqOrders, {"BillNo"}), QStringList());
        // Confirming an empty list must work and leave no order chosen.
        d.BtOkClick();
    });
    TFrmSelectInOrder dialog;
    dialog.SupplierCode = "01";
    ui::DialogService::exec(&dialog);
    EXPECT_EQ(dialog.ChosenOrderNo, "");
}

TEST_F(PurchaseBillWindowTest, ThePaymentsDialogAddsUpEveryPaymentOfTheBill)
{
    // The bill's own PaySum of 30 is the same money as payment FK1; the total of 50 below shows
    // that it is not counted a second time.
    db().execute("insert into GoodsIn (BillNo, Dates, Supplier, DecSum, PaySum, FundBillNo) values ('JH1', "
                 "'2024-03-10', 'K1', 5, 30, 'FK1')");
    db().execute("insert into DetailGsIn (BillNo, ItemIndex, GoodsId, Quantity, Sums) values ('JH1', 1, 'G1', 10, 60), "
                 "('JH1', 2, 'G2', 10, 40)");
    db().execute("insert into GoodsPay (FundBillNo, Dates, Supplier, PayType, AccountNo, PaySum) values ('FK1', "
                 "'2024-03-10', 'K1', '应付款', '现金', 30), ('FK2', '2024-03-12', 'K1', '', '工行', 20)");
    // Two payments on different accounts are linked to the bill here, and the dialog has to list
    // and add both.
    db().execute("insert into DetailPay (FundBillNo, BillNo, ThisPay) values ('FK1', 'JH1', 30), ('FK2', 'JH1', 20)");
    script.dialog<TFrmPayProc>([](TFrmPayProc& d) {
        EXPECT_EQ(d.SupplierCode, "K1");
        // Due is the sum of the lines less the discount, 60 + 40 − 5 = 95; paid is 30 + 20 = 50,
        // which leaves 45.
        EXPECT_EQ(d.Due, 95);
        EXPECT_EQ(d.Paid, 50);
        EXPECT_EQ(d.NotPaid, 45);
        EXPECT_EQ(listed(d.AdoqPays, {"FundBillNo", "AccountNo", "ThisPay"}),
                  (QStringList{QStringLiteral("FK1|现金|30"), QStringLiteral("FK2|工行|20")}));
        d.BtExitClick();
    });
    TFrmPayProc dialog;
    dialog.BillNo = "JH1";
    // A wrong supplier on purpose: the dialog replaces it with K1, read from the bill.
    dialog.SupplierCode = "X";
    ui::DialogService::exec(&dialog);
}

// The histories are laid out so that the right row differs from the nearest wrong one, by date or
// by partner.
TEST_F(PurchaseBillWindowTest, TheReferencePriceOfTheCurrentLineIsChosenFromTheDialog)
{
    // Without tax the line's sum is simply quantity × price, 10 × 8 = 80 after the choice.
    core::Session().AcctSettings.TaxRate = 0;
    db().execute("insert into GoodsIn (BillNo, Dates, Supplier) values ('JH1', '2024-03-01', 'K1'), "
                 "('JH2', '2024-03-05', 'K2'), ('JH3', '2024-03-03', 'K1')");
    // JH2 is the newest purchase but comes from K2, so the price for K1 must be 3.3 from JH3, not
    // 3.2.
    db().execute("insert into DetailGsIn (BillNo, ItemIndex, GoodsId, Quantity, Price) values ('JH1', 1, 'G1', 1, 3.1), "
                 "('JH2', 1, 'G1', 1, 3.2), ('JH3', 1, 'G1', 1, 3.3)");
    db().execute("insert into Client (Id, Name, IsClient) values ('C1', '客户甲', 1), ('C2', '客户乙', 1)");
    db().execute("insert into GoodsOut (BillNo, Dates, Client) values ('XS1', '2024-03-02', 'C1'), "
                 "('XS2', '2024-03-04', 'C2'), ('XS3', '2024-03-01', 'C1')");
    // XS2 is the newest sale at 8.5 and also the lowest; XS3 is the oldest and the highest at
    // 10.5, so the latest and the extreme prices can be told apart.
    db().execute("insert into DetailGsO (BillNo, ItemIndex, GoodsId, Quantity, Price) values ('XS1', 1, 'G1', 1, 9.5), "
                 "('XS2', 1, 'G1', 1, 8.5), ('XS3', 1, 'G1', 1, 10.5)");
    const QStringList fields{"Title", "Price", "Billno", "Dates"};

    TFrmBillIn* w = open();
    header(w);
    enterLine(w, "G1", "10");
    script.dialog<TFrmAboutPrice>([&](TFrmAboutPrice& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择单价"));
        EXPECT_EQ(d.EditCode->text(), "G1");
        EXPECT_EQ(d.EditName->text(), QStringLiteral("螺丝"));
        EXPECT_EQ(d.EditStandard->text(), "M6");
        EXPECT_EQ(d.EditPartner->text(), QStringLiteral("华东五金"));
        // The latest purchase from this supplier; the latest sale to anyone.
        EXPECT_EQ(listed(d.TblPrice, fields),
                  (QStringList{QStringLiteral("零售参考价|9||"), QStringLiteral("销售参考价1|7||"),
                               QStringLiteral("销售参考价2|6||"), QStringLiteral("批发参考价|8||"),
                               QStringLiteral("最近一次进货价格|3.3|JH3|2024-03-03"),
                               QStringLiteral("最近一次销售价格|8.5|XS2|2024-03-04")}));
        // The cursor stands at the end after listed; three steps from the first row reach the
        // fourth, whose price OK hands to the line.
        d.TblPrice.first();
        d.TblPrice.next();
        d.TblPrice.next();
        d.TblPrice.next(); // 批发参考价
        d.BtOkClick();
    });
    w->Btprice->click();
    EXPECT_DOUBLE_EQ(cell(w, "Price"), 8);
    EXPECT_DOUBLE_EQ(cell(w, "Sums"), 80);

    // Cancelled: the line keeps its price.
    script.dialog<TFrmAboutPrice>([](TFrmAboutPrice& d) { d.BtCancelClick(); });
    w->Btprice->click();
    EXPECT_DOUBLE_EQ(cell(w, "Price"), 8);

    // Without the right to see cost prices there is no purchase row.
    db().execute("update UserModule set RRun = 'ㄨ' where UseCode = 'Admin' and ModuleId = 'SysCostPrice'");
    script.dialog<TFrmAboutPrice>([&](TFrmAboutPrice& d) {
        // One row fewer than the six above; the last row is still the latest sale.
        EXPECT_EQ(d.TblPrice.recordCount(), 5);
        d.TblPrice.last();
        EXPECT_EQ(d.TblPrice.fieldByName("Title").asString(), QStringLiteral("最近一次销售价格"));
        d.BtCancelClick();
    });
    w->Btprice->click();

    // The sales side (still without the right to see cost prices): this client's latest sale, the lowest and highest of all clients; a goods
    // item without history lists its rows at 0.
    TFrmAboutPrice sales;
    // The dialog is run on its own here, so the mode, goods item and partner that the bill window
    // would supply are set by hand.
    sales.PriceMode = TFrmAboutPrice::SalesMode;
    sales.GoodsCode = "G1";
    sales.PartnerCode = "C1";
    script.dialog<TFrmAboutPrice>([&](TFrmAboutPrice& d) {
        // Skips the four reference prices, already checked above. C1's latest sale is 9.5 of
        // 2024-03-02, although C2 bought later, while the lowest and highest are taken over both
        // clients.
        EXPECT_EQ(listed(d.TblPrice, fields).mid(4),
                  (QStringList{QStringLiteral("最近一次销售价格|9.5|XS1|2024-03-02"),
                               QStringLiteral("历史最低售价|8.5|XS2|2024-03-04"),
                               QStringLiteral("历史最高售价|10.5|XS3|2024-03-01")}));
        d.BtCancelClick();
    });
    ui::DialogService::exec(&sales);
    TFrmAboutPrice none;
    // Only the goods code is given, so this runs in the dialog's default mode, and an unknown item
    // with no partner must still open the list.
    none.GoodsCode = "NONE";
    script.dialog<TFrmAboutPrice>([&](TFrmAboutPrice& d) {
        EXPECT_EQ(listed(d.TblPrice, {"Title", "Price"}),
                  (QStringList{QStringLiteral("零售参考价|0"), QStringLiteral("销售参考价1|0"),
                               QStringLiteral("销售参考价2|0"), QStringLiteral("批发参考价|0"),
                               QStringLiteral("最近一次销售价格|0")}));
        d.BtCancelClick();
    });
    ui::DialogService::exec(&none);
}

TEST_F(PurchaseBillWindowTest, TheSupplierCardChangesOnlyTheRemarks)
{
    TFrmBillIn* w = open();
    header(w);
    // The remark is selected last so that the text behind the final separator can be exchanged
    // below, and IFNULL turns a missing remark into empty text.
    const QString others = "select Id, Name, Contact, Tel, Addr, Fax, Bank, BankNo, TaxNo, IFNULL(Remarks, '') from Client "
                           "order by Id";
    QStringList expected = rows(others);
    // K1 is the first row by Id. Everything up to its last separator is kept and the new remark
    // put behind it, so a change to another column or another supplier fails the comparison.
    expected[0] = expected[0].left(expected[0].lastIndexOf(u'|') + 1) + QStringLiteral("月结30天");
    script.dialog<TFrmSupplierDetail>([](TFrmSupplierDetail& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("供应商资料"));
        EXPECT_EQ(d.SupplierCode, "K1");
        EXPECT_EQ(d.EditName->text(), QStringLiteral("华东五金"));
        EXPECT_EQ(d.EditTel->text(), "021-5555");
        EXPECT_EQ(d.EditBankNo->text(), "6222");
        d.Memo1->setPlainText(QStringLiteral("月结30天"));
        // Saving leaves the dialog open, so it is closed by a separate step.
        d.BtSaveClick();
        d.BtExitClick();
    });
    w->BtData->click();
    EXPECT_EQ(rows(others), expected);
}

TEST_F(PurchaseBillWindowTest, TheAccountComesFromThePickerAndAnUnknownOneIsEmptied)
{
    TFrmBillIn* w = open();
    w->EditAccount->setText(QStringLiteral("不存在"));
    // Leaving the edit checks the name against the accounts; one that is not found is emptied
    // rather than kept for the save.
    w->EditAccountExit();
    EXPECT_EQ(w->EditAccount->text(), "");
    // Only the beginning of an account name, which the picker has to complete to the full one.
    w->EditAccount->setText(QStringLiteral("工"));
    script.dialog<framework::TFrmFindAccount>([](framework::TFrmFindAccount& d) {
        d.Edit1->setText(QStringLiteral("工"));
        d.BtConfirmClick();
    });
    w->SpeedButton4->click();
    EXPECT_EQ(w->EditAccount->text(), QStringLiteral("工行"));
    // The same check as above must leave a name that exists untouched.
    w->EditAccountExit();
    EXPECT_EQ(w->EditAccount->text(), QStringLiteral("工行"));
}

// Enters one line in each of the three ways the goods cell offers, with real key events instead of
// the field setters that enterLine uses.
TEST_F(PurchaseBillWindowTest, ThreeLinesAreTypedThroughTheKeyboardAndSaved)
{
    TFrmBillIn* w = open();
    header(w);
    // The grid must be shown and active first, because the keys go to whatever has the focus.
    gridtest::showActive(main, w->DBGrid1);
    // Finds the goods column by its field name, so the test does not depend on the order of the
    // columns.
    for (int i = 0; i < w->DBGrid1->Columns()->Count(); ++i)
        if (w->DBGrid1->Columns()->GetColumn(i)->FieldName() == QLatin1String("GoodsId"))
            w->DBGrid1->SetSelectedIndex(i);
    const auto column = [w] { return w->DBGrid1->SelectedField()->fieldName(); };
    // The quantity typed, then Enter through price, rebate and tax rate, the last entry column,
    // which finishes the line.
    const auto finishLine = [](const char* quantity) {
        gridtest::type(quantity);
        // Four Enters: one each to leave quantity, price, rebate and tax rate.
        for (int i = 0; i < 4; ++i) gridtest::key(Qt::Key_Return);
    };

    // By its code: Enter takes the goods item and moves on to the quantity.
    gridtest::type("G1");
    // No picker is scripted for this line: an exact code is taken directly.
    gridtest::key(Qt::Key_Return);
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("GoodsId").asString(), "G1");
    EXPECT_EQ(column(), "Quantity");
    finishLine("10");
    // The finished line and the empty one begun after it.
    EXPECT_EQ(w->AdoqBillDlt.rowCount(), 2);
    EXPECT_EQ(column(), "GoodsId") << "the next line begins in its goods cell";

    // By its search code: the picker opens on the text.
    script.dialog<framework::TFrmFindGoodsA>([](framework::TFrmFindGoodsA& d) {
        EXPECT_EQ(d.Edit1->text(), "LM");
        ASSERT_TRUE(d.ADOQuery1.locate("Id", "G2"));
        d.BtOkClick();
    });
    gridtest::type("LM");
    gridtest::key(Qt::Key_Return);
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("GoodsId").asString(), "G2");
    EXPECT_EQ(column(), "Quantity");
    finishLine("20");

    // By the picker alone: F5 in the empty goods cell.
    script.dialog<framework::TFrmFindGoodsA>([](framework::TFrmFindGoodsA& d) {
        ASSERT_TRUE(d.ADOQuery1.locate("Id", "SV"));
        d.BtOkClick();
    });
    gridtest::key(Qt::Key_F5);
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("GoodsId").asString(), "SV");
    // Nothing left in the queue means that both scripted pickers were really opened.
    EXPECT_EQ(ui::DialogService::pendingAnswers(), 0);

    // The SV line was not finished with Enter, so the save must also take a line still being
    // entered, with the quantity 1 that the goods item brought.
    w->BtSave->click();
    EXPECT_EQ(rows("select GoodsId, Quantity from DetailGsIn order by ItemIndex"),
              QStringList({"G1|10", "G2|20", "SV|1"}));
}

// A clerk typed by code and taken with Enter brings the clerk's department, unless one is entered.
TEST_F(PurchaseBillWindowTest, AClerkTypedByCodeBringsTheDepartmentIntoAnEmptyDepartment)
{
    // The department has to be in the clerk's record before the code is typed, since that is where
    // the edit takes it from.
    db().execute("update Operationer set Department = '采购部' where Id = 'Y1'");
    TFrmBillIn* w = open();
    gridtest::showActive(main, w->EditOperationer);
    const struct {
        const char* typedDepartment;
        QString expected;
    } cases[] = {{"", QStringLiteral("采购部")}, {"仓储部", QStringLiteral("仓储部")}};
    // Both cases run in the same window: with an empty department the clerk's own is filled in,
    // and with one already entered it stays.
    for (const auto& c : cases) {
        w->EditDept->setText(QString::fromUtf8(c.typedDepartment));
        // Removes the clerk of the previous pass, so that typing Y1 is a new choice each time.
        w->EditOperationer->SetCodeAndName(QString(), QString());
        w->EditOperationer->setFocus();
        gridtest::type("Y1");
        gridtest::key(Qt::Key_Return);
        // Hint holds the code once Enter has accepted the clerk, which shows that the department
        // was checked after a real match.
        EXPECT_EQ(w->EditOperationer->Hint, "Y1") << c.typedDepartment;
        EXPECT_EQ(w->EditDept->text(), c.expected) << c.typedDepartment;
    }
}
