// Shows the sales order as a clerk sees it, over a throw-away account set: opened from the main
// menu item "销售订单", an order of three lines with a delivery place and an advance received on
// it, saved; with the argument "convert" the order then turned into a sales bill with
// "生成销售单(&O)". Run from the staging or installation folder.

#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uMain.h"
#include "sales/SalesMenu.h"
#include "sales/orders/uOrderOut.h"
#include "sales/uBillOut.h"
#include "tools/demosupport/DemoBills.h"
#include "tools/demosupport/DemoSession.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

void fill(db::Connection& c)
{
    const char* statements[] = {
        "insert into Goods (Id, Name, Unit, Standard, InPrice, LastInPrice, SinglePrice, BatchPrice) values "
        "('G1', '红富士苹果', '箱', '80#', 45, 45, 68, 60), ('G2', '海南香蕉', '箱', '一级', 30, 30, 48, 42), "
        "('G3', '赣南脐橙', '箱', '特级', 52, 52, 78, 70)",
        "insert into Storage (Id, Name) values ('S1', '一号仓'), ('S2', '二号仓')",
        "insert into Client (Id, Name, IsClient, Addr, Tel, Contact, SelPrice, OutPricexs) values "
        "('C1', '华联超市', 1, '北京市朝阳区建国路88号', '010-65001234', '李经理', '批发参考价', 100)",
        "insert into Operationer (Id, Name) values ('Y1', '王五')",
        "insert into AccountSet (Id, BalanceSum) values ('现金', 5000)",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) values "
        "('G1', 'S1', 100, 45, 4500), ('G1', 'S2', 20, 45, 900), ('G2', 'S1', 80, 30, 2400), "
        "('G3', 'S1', 60, 52, 3120)",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

void open(core::TFrmMain& main, const QString& screen)
{
    auto* order = demo::OpenFromMenu<sales::TFrmOrderOut>(main, QStringLiteral("NOutOrder"));
    order->EditClient->SetCodeAndName(QStringLiteral("C1"), QStringLiteral("华联超市"));
    order->EditOperationer->SetCodeAndName(QStringLiteral("Y1"), QStringLiteral("王五"));
    order->EditStorage->SetCodeAndName(QStringLiteral("S1"), QStringLiteral("一号仓"));
    order->CurStorageNo = QStringLiteral("S1");
    order->DateGive->setDate(core::Session().BusinessDate.addDays(7));
    order->EditPlace->setText(QStringLiteral("北京市朝阳区建国路88号仓库"));
    order->EditRemark->setText(QStringLiteral("节日备货"));
    demo::EnterLines(order->AdoqBillDlt, {{"G1", "30"}, {"G2", "20"}, {"G3", "12"}});
    order->EditPay->setText(QStringLiteral("1000"));
    order->EditAccount->setText(QStringLiteral("现金"));
    order->BtSave->click();
    if (screen == QLatin1String("convert")) {
        order->BtToSale->click();
        if (auto* bill = core::ShowMdiChild<sales::TFrmBillOut>()) bill->SubWindow()->move(10, 10);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(
        argc, argv, {.fill = fill, .wire = sales::WireMainWindow, .monthOpen = true, .open = open});
}
