// Shows the cash and bank accounts as a clerk sees them, over a throw-away account set: the list
// opened from the main menu item "期初现金银行" with three accounts, and the account dialog
// opened over the current one as "修改(&M)" opens it. Run from the staging or installation folder.

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "money/MoneyMenu.h"
#include "money/accounts/uAccountData.h"
#include "tools/demosupport/DemoSession.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace
{

void fill(db::Connection& c)
{
    const char* statements[] = {
        "insert into FirstAccount (Id, BalanceSum) values ('现金', 5000), ('工商银行', 20000), ('建设银行', 8600.5)",
        "insert into AccountSet (Id, BalanceSum, FirstSum) values ('现金', 4380, 5000), ('工商银行', 23500, 20000), "
        "('建设银行', 8600.5, 8600.5)",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

void open(core::TFrmMain& main, const QString&)
{
    auto* list = demo::OpenFromMenu<money::TFrmAccountData>(main, QStringLiteral("NAccountSet"));
    list->SubWindow()->resize(640, 420);
    list->ADOqData.locate(QStringLiteral("Id"), QStringLiteral("工商银行"));
    QTimer::singleShot(500, list, [list] { list->BtEdit->click(); });
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv, {.fill = fill, .wire = money::WireMainWindow, .open = open});
}
