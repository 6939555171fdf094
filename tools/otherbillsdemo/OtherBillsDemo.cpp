// Shows the expense bill as a clerk sees it, over a throw-away account set: opened from the main
// menu item "费用单", a partner, a person in charge and a paying account chosen and two item lines
// entered; with the argument "bank" the bank deposit and withdrawal bill with a transfer typed in,
// and with "saved" the expense bill saved. Run from the staging or installation folder.

#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "money/MoneyMenu.h"
#include "money/other/uOtherBank.h"
#include "money/other/uOtherFare.h"
#include "tools/demosupport/DemoSession.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

void fill(db::Connection& c)
{
    const char* statements[] = {
        "insert into Client (Id, Name, IsClient, IsSupplier) values ('K1', '华联超市', 1, 0), ('G1', '宏达物流', 0, 1)",
        "insert into Operationer (Id, Name, Department) values ('Y1', '王五', '财务部')",
        "insert into AccountSet (Id, BalanceSum) values ('现金', 5000), ('工商银行', 20000)",
        "update AcctInfo set StartDate = date('now', 'start of year')",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

void open(core::TFrmMain& main, const QString& screen)
{
    if (screen == QLatin1String("bank")) {
        auto* w = demo::OpenFromMenu<money::TFrmOtherBank>(main, QStringLiteral("NFundBank"));
        w->EditSum->setText(QStringLiteral("3000"));
        w->EditAccount1->setText(QStringLiteral("现金"));
        w->EditAccount2->setText(QStringLiteral("工商银行"));
        w->EditClerk->SetCodeAndName(QStringLiteral("Y1"), QStringLiteral("王五"));
        w->EditOriginal->setText(QStringLiteral("0012345"));
        w->EditRemarks->setText(QStringLiteral("现金存入银行"));
        return;
    }
    auto* w = demo::OpenFromMenu<money::TFrmOtherFare>(main, QStringLiteral("NFundFare"));
    w->EditClient->SetCodeAndName(QStringLiteral("G1"), QStringLiteral("宏达物流"));
    w->EditClerk->SetCodeAndName(QStringLiteral("Y1"), QStringLiteral("王五"));
    w->EditDept->setText(QStringLiteral("财务部"));
    w->EditAccount->setText(QStringLiteral("现金"));
    w->EditOriginal->setText(QStringLiteral("F-0031"));
    w->EditRemarks->setText(QStringLiteral("三月运杂费"));
    w->SetLines({{QStringLiteral("运费"), QStringLiteral("发往华联超市"), 380},
                 {QStringLiteral("装卸费"), QStringLiteral("仓库装卸"), 120}});
    if (screen == QLatin1String("saved")) w->BtSave->click();
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(
        argc, argv, {.fill = fill, .wire = money::WireMainWindow, .monthOpen = true, .open = open});
}
