// Shows the purchase return as a clerk meets it, over a throw-away account set holding one stored
// purchase bill: the window opened from the menu item "进货退货", then "调进货单" with the finder
// on screen, then (after a few seconds) every line of the purchase bill ticked and taken over,
// the first quantity changed to what goes back. Run from the staging or installation folder.

#include "bills/BillsMenu.h"
#include "bills/base/MyEdit.h"
#include "bills/preturn/uBillInT.h"
#include "bills/preturn/uFindInbill.h"
#include "bills/purchase/PurchaseBillRules.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "tools/demosupport/DemoBills.h"
#include "tools/demosupport/DemoSession.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

void fill(db::Connection& c)
{
    const char* statements[] = {
        "insert into Goods (Id, Name, Unit, Standard, Model, InPrice) values "
        "('A001', '不锈钢螺丝', '盒', 'M6×20', 'A型', 12), ('A002', '六角螺母', '盒', 'M8', '', 8.5), "
        "('A003', '平垫片', '包', 'Φ10', '', 3.2)",
        "insert into Storage (Id, Name) values ('01', '总仓库'), ('02', '门市仓')",
        "insert into Client (Id, Name, IsSupplier, Contact, Tel) values ('GYS001', '华东五金批发公司', 1, '李经理', '021-55501234')",
        "insert into Operationer (Id, Name, Department) values ('001', '王五', '采购部')",
        "insert into AccountSet (Id, BalanceSum) values ('现金', 5000), ('工商银行', 20000)",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
    bills::PurchaseBillRules purchase;
    bills::PurchaseHeader& h = purchase.Header;
    h.Dates = core::Session().BusinessDate.isValid() ? core::Session().BusinessDate : QDate::currentDate();
    h.Supplier = QStringLiteral("GYS001");
    h.SupplierName = QStringLiteral("华东五金批发公司");
    h.Clerk = QStringLiteral("001");
    h.ClerkName = QStringLiteral("王五");
    h.StorageNo = QStringLiteral("01");
    h.FormType = QStringLiteral("发票");
    demo::SaveStoredBill(c, purchase, QStringLiteral("GoodsIn"), QStringLiteral("DetailGsIn"), QStringLiteral("01"),
                         {{"A001", 50, 12}, {"A002", 80, 8.5}, {"A003", 200, 3.2}});
}

void open(core::TFrmMain& main, const QString&)
{
    auto* bill = demo::OpenFromMenu<bills::TFrmBillInT>(main, QStringLiteral("NInT"));
    bill->EditSupplier->SetCodeAndName(QStringLiteral("GYS001"), QStringLiteral("华东五金批发公司"));
    bill->EditStorage->SetCodeAndName(QStringLiteral("01"), QStringLiteral("总仓库"));
    bill->CurStorageNo = QStringLiteral("01");
    bill->EditOperationer->SetCodeAndName(QStringLiteral("001"), QStringLiteral("王五"));
    bill->EditDept->setText(QStringLiteral("采购部"));
    bill->EditRemark->setText(QStringLiteral("包装破损退回"));
    QTimer::singleShot(500, bill, [bill] {
        // While the finder is open: after a moment tick every line and confirm.
        QTimer::singleShot(4000, bill, [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<bills::TFrmFindInBill*>(top); f && f->isVisible()) {
                    f->BtAllClick();
                    f->bt_okClick();
                }
        });
        bill->BtOrder->click();
        bill->AdoqBillDlt.first();
        bill->AdoqBillDlt.edit();
        bill->AdoqBillDlt.fieldByName(QStringLiteral("Quantity")).setText(QStringLiteral("5"));
        bill->AdoqBillDlt.post();
        bill->CmbPiao->setEditText(QStringLiteral("发票"));
        bill->BtAllPay->click();
        bill->EditAccount->setText(QStringLiteral("现金"));
    });
}

} // namespace

int main(int argc, char** argv)
{
    // The purchase is saved under the session's business date once the session exists.
    return demo::RunDemo(
        argc, argv,
        {.fillAfterLogin = fill, .wire = bills::WireMainWindow, .monthOpen = true, .open = open});
}
