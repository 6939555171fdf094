// Shows the sales return as a clerk meets it, over a throw-away account set holding one stored
// sales bill: the window opened from the menu item "销售退货", then "调销售单(&O)" with the finder on
// screen, then (after a few seconds) two lines of the sales bill ticked and taken over, the first
// quantity lowered to what comes back, a refund from "现金", and the return saved. Run from the
// staging or installation folder.

#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "sales/SalesBillRules.h"
#include "sales/SalesMenu.h"
#include "sales/sreturn/uBillOutT.h"
#include "sales/sreturn/uFindOutBill.h"
#include "tools/demosupport/DemoBills.h"
#include "tools/demosupport/DemoSession.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

void fill(db::Connection& c)
{
    const char* statements[] = {
        "insert into Goods (Id, Name, Unit, Standard, Model, SinglePrice) values "
        "('B001', '节能台灯', '台', '12W', 'LED', 88), ('B002', '插线板', '个', '6位', '', 45), "
        "('B003', '灯泡', '只', 'E27', '', 12)",
        "insert into Storage (Id, Name) values ('01', '总仓库'), ('02', '门市仓')",
        "insert into Client (Id, Name, IsClient, Contact, Tel, Addr) values "
        "('KH001', '城南百货商店', 1, '赵经理', '025-55506789', '中山路18号')",
        "insert into Operationer (Id, Name, Department) values ('002', '孙七', '销售部')",
        "insert into AccountSet (Id, BalanceSum) values ('现金', 5000), ('工商银行', 20000)",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) values "
        "('B001', '01', 100, 60, 6000), ('B002', '01', 100, 30, 3000), ('B003', '01', 500, 7, 3500)",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
    sales::SalesBillRules sale;
    sales::SalesHeader& h = sale.Header;
    h.Dates = core::Session().BusinessDate.isValid() ? core::Session().BusinessDate : QDate::currentDate();
    h.Client = QStringLiteral("KH001");
    h.ClientName = QStringLiteral("城南百货商店");
    h.Clerk = QStringLiteral("002");
    h.ClerkName = QStringLiteral("孙七");
    h.StorageNo = QStringLiteral("01");
    demo::SaveStoredBill(c, sale, QStringLiteral("GoodsOut"), QStringLiteral("DetailGsO"), QStringLiteral("01"),
                         {{"B001", 20, 88}, {"B002", 30, 45}, {"B003", 100, 12}});
}

void open(core::TFrmMain& main, const QString&)
{
    auto* bill = demo::OpenFromMenu<sales::TFrmBillOutT>(main, QStringLiteral("NOutT"));
    bill->EditStorage->SetCodeAndName(QStringLiteral("01"), QStringLiteral("总仓库"));
    bill->CurStorageNo = QStringLiteral("01");
    bill->EditOperationer->SetCodeAndName(QStringLiteral("002"), QStringLiteral("孙七"));
    bill->EditDept->setText(QStringLiteral("销售部"));
    bill->EditRemark->setText(QStringLiteral("质量问题退回"));
    QTimer::singleShot(500, bill, [bill] {
        // While the finder is open: after a moment tick the first two lines and confirm.
        QTimer::singleShot(4000, bill, [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<sales::TFrmFindOutBill*>(top); f && f->isVisible()) {
                    for (int row = 0; row < 2; ++row) {
                        f->AdoqLines.moveToRow(row);
                        f->AdoqLines.edit();
                        f->AdoqLines.fieldByName(QStringLiteral("IsSelect")).setValue(1);
                        f->AdoqLines.post();
                    }
                    f->bt_okClick();
                }
        });
        bill->BtOrder->click();
        bill->AdoqBillDlt.first();
        bill->AdoqBillDlt.edit();
        bill->AdoqBillDlt.fieldByName(QStringLiteral("Quantity")).setText(QStringLiteral("2"));
        bill->AdoqBillDlt.post();
        bill->EditAccount->setText(QStringLiteral("现金"));
        bill->BtAllPay->click();
        // The saved return a moment later.
        QTimer::singleShot(4000, bill, [bill] { bill->BtSave->click(); });
    });
}

} // namespace

int main(int argc, char** argv)
{
    // The sale is saved under the session's business date once the session exists.
    return demo::RunDemo(
        argc, argv,
        {.fillAfterLogin = fill, .wire = sales::WireMainWindow, .monthOpen = true, .open = open});
}
