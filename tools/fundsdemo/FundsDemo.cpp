// Shows the receipt as a clerk sees it, over a throw-away account set: opened from the main menu
// item "收款单", the client chosen, its open sales bills (one partly settled, a return and the
// opening debt among them) allocated by "自动分配"; with the argument "finder" a saved receipt and
// the money-bill finder opened over it; with the argument "advance" the advance settlement
// "预收款结算(对单)" opened over two advances not yet settled, its finder first. Run from the staging
// or installation folder.

#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "money/MoneyMenu.h"
#include "money/uFundGet.h"
#include "platform/db/Connection.h"
#include "tools/demosupport/DemoSession.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace {

void fill(db::Connection& c)
{
    const char* statements[] = {
        "insert into Client (Id, Name, IsClient, FirstOwe) values ('C1', '华联超市', 1, 800), ('C2', '物美超市', 1, 0)",
        "insert into Operationer (Id, Name, Department) values ('Y1', '王五', '销售部')",
        "insert into AccountSet (Id, BalanceSum) values ('现金', 5000), ('工商银行', 20000)",
        "update AcctInfo set StartDate = date('now', 'start of year')",
        "insert into GoodsOut (BillNo, Dates, Client, TotalSum, DecSum) values "
        "('XS' || substr(strftime('%Y%m', 'now'), 3) || '0100001', date('now', 'start of month'), 'C1', 1280, 0), "
        "('XS' || substr(strftime('%Y%m', 'now'), 3) || '0300001', date('now', 'start of month', '+2 days'), 'C1', 2360, 60), "
        "('XS' || substr(strftime('%Y%m', 'now'), 3) || '0500001', date('now', 'start of month', '+4 days'), 'C1', 990, 0), "
        "('XS' || substr(strftime('%Y%m', 'now'), 3) || '0500002', date('now', 'start of month', '+4 days'), 'C2', 500, 0)",
        "insert into GoodsOutT (BillNo, Dates, Client, TotalSum, DecSum) values "
        "('XT' || substr(strftime('%Y%m', 'now'), 3) || '0200001', date('now', 'start of month', '+1 days'), 'C1', 120, 0)",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

void open(core::TFrmMain& main, const QString& screen)
{
    if (screen == QLatin1String("advance")) {
        core::DMData()->ADOConnection1.execute(QStringLiteral(
            "insert into GoodsGet (FundBillNo, Dates, Client, PaySum, AccountNo, Clerk, Department, Remarks, Operator, "
            "Isover, PayType) values "
            "('SK' || substr(strftime('%Y%m', 'now'), 3) || '0200001', date('now', 'start of month', '+1 days'), 'C1', "
            "3000, '工商银行', 'Y1', '销售部', '预收货款', 'Admin', 0, null), "
            "('SK' || substr(strftime('%Y%m', 'now'), 3) || '0400001', date('now', 'start of month', '+3 days'), 'C2', "
            "300, '现金', 'Y1', '销售部', '订单定金', 'Admin', 0, '预收款')"));
        QTimer::singleShot(0, &main, [&main] { main.Item(QStringLiteral("NFundGet1"))->trigger(); });
        // The window opens with its finder over it: place it while the finder waits.
        QTimer::singleShot(500, &main, [&main] {
            for (QMdiSubWindow* sub : main.MdiArea->subWindowList()) sub->move(10, 10);
        });
        return;
    }
    auto* w = demo::OpenFromMenu<money::TFrmFundGet>(main, QStringLiteral("NFundGet"));
    w->EditClient->setText(QStringLiteral("C1"));
    w->EditClientEnter();
    w->EditClerk->SetCodeAndName(QStringLiteral("Y1"), QStringLiteral("王五"));
    w->EditDept->setText(QStringLiteral("销售部"));
    w->EditAccount->setText(QStringLiteral("工商银行"));
    w->EditOriginal->setText(QStringLiteral("0012345"));
    w->EditRemarks->setText(QStringLiteral("本月货款"));
    w->EditPay->setText(QStringLiteral("3500"));
    w->BtPay->click();
    if (screen == QLatin1String("finder")) {
        w->BtSave->click();
        QTimer::singleShot(300, w, [w] { w->BtFind->click(); });
    }
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(
        argc, argv, {.fill = fill, .wire = money::WireMainWindow, .monthOpen = true, .open = open});
}
