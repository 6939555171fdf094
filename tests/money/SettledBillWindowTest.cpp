// A goods bill of each kind that a receipt or payment settles, driven through its window: while
// the money bill stands, 删除, a new partner and an amount below what it settled are refused and
// leave every table as it was, while an edit that keeps to what was settled and the money paid,
// taken or refunded on the bill itself go on as before; once the money bill is deleted through
// its own window, the goods bill may be deleted and the partner owes nothing in the ledger. An
// order's prepayment allocated over a bill by the advance settlement keeps it likewise.

#include "bills/base/MyEdit.h"
#include "bills/preturn/uBillInT.h"
#include "bills/purchase/uBillIn.h"
#include "money/FundBillStore.h"
#include "money/MoneyMenu.h"
#include "money/OpenBillList.h"
#include "money/uBaseFund.h"
#include "platform/db/Connection.h"
#include "sales/sreturn/uBillOutT.h"
#include "sales/uBillOut.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/money/support/SettledBooks.h"
#include "tests/sales/support/GoodsBillWindows.h"
#include "tests/support/Rows.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using bills::TMDIBaseBill;

namespace
{

class SettledBillWindowTest : public test::GoodsBillWindows
{
protected:
    void SetUp() override
    {
        GoodsBillWindows::SetUp();
        db().execute("insert into Client (Id, Name, IsSupplier, IsClient, SelInPrice, InPricexs, "
                     "SelPrice, OutPricexs) "
                     "values ('K2', '华南五金', 1, 1, '无', 100, '无', 100)");
        money::WireMainWindow(main);
    }
    void TearDown() override
    {
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<framework::TMDIBase*>(sub->widget())) w->SetState(0);
        GoodsBillWindows::TearDown();
    }

    // The partner edit of any of the four windows, set as its picker leaves it.
    static void setPartner(TMDIBaseBill* w, const char* code, const QString& name)
    {
        bills::TMyEdit* edit = nullptr;
        if (auto* in = dynamic_cast<bills::TFrmBillIn*>(w)) edit = in->EditSupplier;
        if (auto* inT = dynamic_cast<bills::TFrmBillInT*>(w)) edit = inT->EditSupplier;
        if (auto* out = dynamic_cast<sales::TFrmBillOut*>(w)) edit = out->EditClient;
        if (auto* outT = dynamic_cast<sales::TFrmBillOutT*>(w)) edit = outT->EditClient;
        ASSERT_TRUE(edit);
        edit->SetCodeAndName(code, name);
    }
    // The pay-at-once (or refund) field of any of the four windows.
    static QLineEdit* payField(TMDIBaseBill* w)
    {
        if (auto* in = dynamic_cast<bills::TFrmBillIn*>(w)) return in->EditPay;
        if (auto* inT = dynamic_cast<bills::TFrmBillInT*>(w)) return inT->EditPay;
        if (auto* out = dynamic_cast<sales::TFrmBillOut*>(w)) return out->EditPay;
        if (auto* outT = dynamic_cast<sales::TFrmBillOutT*>(w)) return outT->EditPay;
        return nullptr;
    }
    // The receipt or payment window the menu item opens, a new bill in it.
    money::TMDIBaseFund* openMoney(const char* item)
    {
        main.Item(QString::fromLatin1(item))->trigger();
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<money::TMDIBaseFund*>(sub->widget())) return w;
        return nullptr;
    }
    QString one(const QString& sql) { return db().scalar(sql).toString(); }
    // What K1 owes (or is owed) in the money ledger against what its open bills add up to.
    QString partnerBooks(const char* openBills, const char* partnerColumn, bool moneyIn)
    {
        return test::PartnerBooks(db(), "K1", QString::fromLatin1(openBills),
                                  QString::fromLatin1(partnerColumn), moneyIn);
    }
};

} // namespace

TEST_F(SettledBillWindowTest,
       ABillAReceiptOrPaymentSettlesKeepsItsPartnerAndWhatWasSettledUntilTheMoneyBillIsGone)
{
    const struct Kind {
        const char* name;
        const char* item;
        const char* master;
        const char* moneyItem;
        const char* moneyMaster;
        const char* moneyLines;
        const char* openBills;
        const char* partnerColumn;
        bool moneyIn;
        double sign;   // a return is settled with negative amounts
        QString money; // the money bill's word in the refusals
        QString partner;
    } kinds[] = {
        {"purchase", "Nin", "GoodsIn", "NFundPay", "GoodsPay", "DetailPay", "QueryPayNot",
         "Supplier", false, 1, QStringLiteral("付款"), QStringLiteral("供应商")},
        {"purchase return", "NInT", "GoodsInT", "NFundPay", "GoodsPay", "DetailPay", "QueryPayNot",
         "Supplier", false, -1, QStringLiteral("付款"), QStringLiteral("供应商")},
        {"sale", "NOut", "GoodsOut", "NFundGet", "GoodsGet", "DetailGet", "QueryGetNot", "Client",
         true, 1, QStringLiteral("收款"), QStringLiteral("客户")},
        {"sales return", "NOutT", "GoodsOutT", "NFundGet", "GoodsGet", "DetailGet", "QueryGetNot",
         "Client", true, -1, QStringLiteral("收款"), QStringLiteral("客户")},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // A bill of 50 with 10 paid, taken or refunded on the bill itself.
        TMDIBaseBill* w = open(k.item);
        ASSERT_TRUE(w);
        enterLine(w, "G1", "10", "5");
        payField(w)->setText("10");
        w->BtSave->click();
        ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
        const QString no = w->EditNo->text();
        const QString ownRecord = one(QStringLiteral("select FundBillNo from %1").arg(k.master));
        ASSERT_FALSE(ownRecord.isEmpty());

        // A receipt or payment settles 30 of the 40 left open.
        money::TMDIBaseFund* m = openMoney(k.moneyItem);
        ASSERT_TRUE(m);
        const QString moneyNo = test::SettleThroughWindow(m, "K1", no, k.sign * 30);
        ASSERT_FALSE(moneyNo.isEmpty()) << script.texts().join(' ').toStdString();
        ASSERT_NE(moneyNo, ownRecord);
        const QString settledLine =
            QStringLiteral("select ThisPay from %1 where FundBillNo = '%2'").arg(k.moneyLines, moneyNo);
        ASSERT_EQ(test::joined(db(), settledLine), QString::number(k.sign * 30));

        const struct {
            const char* name;
            std::function<void(TMDIBaseBill*)> change;
            QString refusal;
        } refused[] = {
            {"given another partner",
             [](TMDIBaseBill* w) { setPartner(w, "K2", QStringLiteral("华南五金")); },
             QStringLiteral("该单据已有") + k.money + QStringLiteral("，不能修改") + k.partner +
                 QStringLiteral("!")},
            {"lowered below what was settled",
             [](TMDIBaseBill* w) {
                 ASSERT_TRUE(w->AdoqBillDlt.locate("GoodsId", "G1"));
                 type(w, "Quantity", "5");
             },
             QStringLiteral("该单据已有") + k.money +
                 QStringLiteral("结算 30，金额不能小于已结算金额!")},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(c.name);
            expectEditRefused(w, no, c.change, c.refusal);
        }

        // Down to 40 and 5 on the bill itself: what was settled still fits, and the bill's own
        // money record follows the edit as before.
        showStored(w);
        w->BtEdit->click();
        ASSERT_TRUE(w->AdoqBillDlt.locate("GoodsId", "G1"));
        type(w, "Quantity", "8");
        payField(w)->setText("5");
        script.clear();
        w->BtSave->click();
        ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
        EXPECT_EQ(test::joined(db(), QStringLiteral("select TotalSum, PaySum, FundBillNo from %1").arg(k.master)),
                  "40/5/" + ownRecord);
        EXPECT_EQ(test::joined(db(), settledLine), QString::number(k.sign * 30));
        EXPECT_EQ(partnerBooks(k.openBills, k.partnerColumn, k.moneyIn),
                  k.sign > 0 ? "5.00 / 5.00" : "-5.00 / -5.00");

        // The bill stays while the money bill stands.
        const auto before = test::SnapshotTables(db());
        script.clear();
        script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        w->BtDelete->click();
        EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("是否确定删除此单据？"),
                                               QStringLiteral("该单据已有") + k.money +
                                                   QStringLiteral("，不能删除!")}));
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
        EXPECT_EQ(w->EditNo->text(), no);

        // The money bill deleted through its window, the goods bill goes with its own record,
        // and the partner owes nothing.
        script.clear();
        script.answer(QMessageBox::Ok);
        m->BtDelete->click();
        ASSERT_EQ(one(QStringLiteral("select count(*) from %1 where FundBillNo = '%2'")
                          .arg(k.moneyMaster, moneyNo)),
                  "0");
        script.clear();
        script.answer(QMessageBox::Ok);
        w->BtDelete->click();
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("是否确定删除此单据？")});
        EXPECT_EQ(one(QStringLiteral("select count(*) from %1").arg(k.master)), "0");
        EXPECT_EQ(one(QStringLiteral("select count(*) from %1").arg(k.moneyMaster)), "0");
        EXPECT_EQ(one(QStringLiteral("select count(*) from %1").arg(k.moneyLines)), "0");
        EXPECT_EQ(partnerBooks(k.openBills, k.partnerColumn, k.moneyIn), "0.00 / 0.00");
        EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
        closeWindows();
    }
}

TEST_F(SettledBillWindowTest,
       AnOrdersPrepaymentSettledOverAPurchaseBillKeepsItUntilTheSettlementIsTakenBack)
{
    TMDIBaseBill* w = open("Nin");
    ASSERT_TRUE(w);
    enterLine(w, "G1", "10", "5");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
    const QString no = w->EditNo->text();

    // The order's prepayment of 150 allocated over the bill, as the advance settlement saves it.
    db().execute(
        "insert into GoodsPay (FundBillNo, Dates, Supplier, PaySum, PayType, Isover) values "
        "('FK24031000001', '2024-03-10', 'K1', 150, '预付款', 0)");
    db().execute("insert into GoodsInOrder (BillNo, Dates, Supplier, PaySum, FundBillNo) values "
                 "('JD24031000001', '2024-03-10', 'K1', 150, 'FK24031000001')");
    const money::FundKind& kind = money::FundKind::Payment();
    money::FundBillStore store(db(), kind);
    QList<money::AllocationRow> rows = money::OpenBillList::Load(db(), kind, "K1");
    ASSERT_EQ(rows.size(), 1);
    rows[0].ThisPay = 50;
    ASSERT_EQ(store.SaveAllocation("FK24031000001", rows), money::FundBillStore::Result::Done);

    const auto before = test::SnapshotTables(db());
    script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    w->BtDelete->click();
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("是否确定删除此单据？"),
                                           QStringLiteral("该单据已有付款，不能删除!")}));
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");

    // The allocation taken back, the bill goes and the prepayment stays the order's.
    ASSERT_EQ(store.SaveAllocation("FK24031000001", {}), money::FundBillStore::Result::Done);
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    EXPECT_EQ(one(QStringLiteral("select count(*) from GoodsIn where BillNo = '%1'").arg(no)), "0");
    EXPECT_EQ(test::joined(db(), "select PayType, PaySum from GoodsPay"),
              QStringLiteral("预付款/150"));
}
