// A receivable or payable adjustment that a receipt or payment settles, driven through its window
// as the clerk does: while the money bill stands, 删除, a new partner and an amount below what it
// settled are refused and leave every table as it was, while an edit that keeps to what was
// settled goes on; once the money bill is deleted through its own window, the adjustment may be
// deleted and the partner owes nothing in the ledger.

#include "bills/base/MyEdit.h"
#include "money/other/uMDIBaseOther.h"
#include "money/uBaseFund.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/money/support/FundWindowFixture.h"
#include "tests/money/support/SettledBooks.h"
#include "tests/support/Rows.h"

#include <QLineEdit>
#include <functional>

using money::TFrmBaseOther;

namespace {

class SettledAdjustmentWindowTest : public test::FundWindowFixture {
protected:
    void SetUp() override
    {
        test::FundWindowFixture::SetUp();
        db().execute("insert into Client (Id, Name, IsClient, IsSupplier) values "
                     "('P1', '华东五金', 1, 1), ('P2', '华南五金', 1, 1)");
    }
    // The window the menu item opens, a new bill in it.
    template <typename T> T* openNew(const char* item)
    {
        main.Item(QString::fromLatin1(item))->trigger();
        return find<T>();
    }
    void closeWindows()
    {
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<framework::TMDIBase*>(sub->widget())) w->SetState(0);
        main.MdiArea->closeAllSubWindows();
    }
    // The stored adjustment (the only one of its window's month) shown as the clerk pages to it.
    static void showStored(TFrmBaseOther* w)
    {
        w->BtClose->click();
        w->BtPrior->click();
    }
    QString text(const QString& sql) { return one(sql).toString(); }
};

} // namespace

TEST_F(SettledAdjustmentWindowTest, AnAdjustmentAReceiptOrPaymentSettlesKeepsItsPartnerAndWhatWasSettled)
{
    const struct Kind {
        const char* name;
        const char* item;
        const char* moneyItem;
        const char* moneyMaster;
        const char* moneyLines;
        const char* openBills;
        const char* partnerColumn;
        bool moneyIn;
        double sign; // a decrease is settled with negative amounts
        QString money;
        QString partner;
    } kinds[] = {
        {"receivable increase", "NFundyszj", "NFundGet", "GoodsGet", "DetailGet", "QueryGetNot", "Client", true, 1,
         QStringLiteral("收款"), QStringLiteral("客户")},
        {"receivable decrease", "NFundysjs", "NFundGet", "GoodsGet", "DetailGet", "QueryGetNot", "Client", true, -1,
         QStringLiteral("收款"), QStringLiteral("客户")},
        {"payable increase", "NFundyfzj", "NFundPay", "GoodsPay", "DetailPay", "QueryPayNot", "Supplier", false, 1,
         QStringLiteral("付款"), QStringLiteral("供应商")},
        {"payable decrease", "NFundyfjs", "NFundPay", "GoodsPay", "DetailPay", "QueryPayNot", "Supplier", false, -1,
         QStringLiteral("付款"), QStringLiteral("供应商")},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // An adjustment of 50 for P1.
        TFrmBaseOther* w = openNew<TFrmBaseOther>(k.item);
        ASSERT_TRUE(w);
        w->EditClient->SetCodeAndName("P1", QStringLiteral("华东五金"));
        w->SetLines({{QStringLiteral("调整"), QString(), 50}});
        script.clear();
        w->BtSave->click();
        ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
        const QString no = w->EditNo->text();

        // A receipt or payment settles 30 of it.
        auto* m = openNew<money::TMDIBaseFund>(k.moneyItem);
        ASSERT_TRUE(m);
        const QString moneyNo = test::SettleThroughWindow(m, "P1", no, k.sign * 30);
        ASSERT_FALSE(moneyNo.isEmpty()) << script.texts().join(' ').toStdString();
        ASSERT_EQ(test::joined(db(), QStringLiteral("select ThisPay from %1 where BillNo = '%2'").arg(k.moneyLines, no)),
                  QString::number(k.sign * 30));

        const struct {
            const char* name;
            std::function<void(TFrmBaseOther*)> change;
            QString refusal;
        } refused[] = {
            {"given another partner",
             [](TFrmBaseOther* w) { w->EditClient->SetCodeAndName("P2", QStringLiteral("华南五金")); },
             QStringLiteral("该单据已有") + k.money + QStringLiteral("，不能修改") + k.partner + QStringLiteral("!")},
            {"lowered below what was settled",
             [](TFrmBaseOther* w) { w->SetLines({{QStringLiteral("调整"), QString(), 20}}); },
             QStringLiteral("该单据已有") + k.money + QStringLiteral("结算 30，金额不能小于已结算金额!")},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(c.name);
            showStored(w);
            ASSERT_EQ(w->EditNo->text(), no);
            w->BtEdit->click();
            ASSERT_EQ(w->State, 2);
            c.change(w);
            const auto before = test::SnapshotTables(db());
            script.clear();
            script.answer(QMessageBox::Ok);
            w->BtSave->click();
            EXPECT_EQ(w->State, 2);
            EXPECT_EQ(script.texts(), QStringList{c.refusal});
            EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
        }

        // Down to 40 in two lines: what was settled still fits.
        showStored(w);
        w->BtEdit->click();
        w->SetLines({{QStringLiteral("调整"), QString(), 25}, {QStringLiteral("折让"), QString(), 15}});
        script.clear();
        w->BtSave->click();
        ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
        EXPECT_EQ(test::joined(db(), QStringLiteral("select FareSum, Client from GoodstzAcct where FundBillNo = '%1'")
                                        .arg(no)),
                  "40/P1");
        EXPECT_EQ(test::PartnerBooks(db(), "P1", k.openBills, k.partnerColumn, k.moneyIn), k.sign > 0 ? "10.00 / 10.00" : "-10.00 / -10.00");

        // The adjustment stays while the money bill stands.
        const auto before = test::SnapshotTables(db());
        script.clear();
        script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        w->BtDelete->click();
        EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("是否确定删除此单据？"),
                                               QStringLiteral("该单据已有") + k.money + QStringLiteral("，不能删除!")}));
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
        EXPECT_EQ(w->EditNo->text(), no);

        // The money bill deleted through its window, the adjustment goes and P1 owes nothing.
        script.clear();
        script.answer(QMessageBox::Ok);
        m->BtDelete->click();
        ASSERT_EQ(text(QStringLiteral("select count(*) from %1 where FundBillNo = '%2'").arg(k.moneyMaster, moneyNo)),
                  "0");
        script.clear();
        script.answer(QMessageBox::Ok);
        w->BtDelete->click();
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("是否确定删除此单据？")});
        EXPECT_EQ(text("select count(*) from GoodstzAcct"), "0");
        EXPECT_EQ(text("select count(*) from DetailtzAcct"), "0");
        EXPECT_EQ(text(QStringLiteral("select count(*) from %1").arg(k.moneyLines)), "0");
        EXPECT_EQ(test::PartnerBooks(db(), "P1", k.openBills, k.partnerColumn, k.moneyIn), "0.00 / 0.00");
        closeWindows();
    }
}
