// Shows the goods-bill browser "业务单据" as the accountant meets it, over a throw-away account set
// holding a month of sales bills saved through the bill store, one of them reversed by its red
// copy through the browser's own reversal: the browser opened from its menu item on the sales
// bills (their condition dialog comes first; the steps confirm it), the lines of the bill under
// the cursor below. Run from the staging or installation folder.

#include "core/uFunction.h"
#include "core/uMain.h"
#include "ledgers/LedgersMenu.h"
#include "ledgers/browsers/GoodsBillReversal.h"
#include "ledgers/browsers/uQryBill.h"
#include "sales/SalesBillRules.h"
#include "tools/demosupport/DemoBills.h"
#include "tools/demosupport/DemoSession.h"

#include <QComboBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace {

void fill(db::Connection& c)
{
    const char* statements[] = {
        "insert into Goods (Id, Name, Unit, Model, Standard, Brand, InPrice, SinglePrice) values "
        "('WJ001', '六角螺丝', '盒', 'A型', 'M6×20', '华牌', 12, 18), "
        "('WJ002', '六角螺母', '盒', 'A型', 'M6', '华牌', 8, 12), "
        "('JC001', '胶合板', '张', '', '1220×2440', '大亚', 68, 95)",
        "insert into Client (Id, Name, IsClient, Tel, Contact) values ('C01', '城东装饰工程队', 1, '021-55501234', '李明'), "
        "('C02', '明达家具厂', 1, '020-88806655', '陈芳')",
        "insert into Storage (Id, Name) values ('01', '总仓')",
        "insert into Operationer (Id, Name, Department) values ('Y01', '王五', '销售部'), ('Y02', '赵六', '销售部')",
        "insert into Department (Id) values ('销售部')",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) values "
        "('WJ001', '01', 500, 12, 6000), ('WJ002', '01', 500, 8, 4000), ('JC001', '01', 200, 68, 13600)",
        "update AcctInfo set StartDate = date('now', 'start of year')",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

// A sales bill of this month on day `day` (today at the latest), saved as the window saves it.
void sale(db::Connection& c, int day, const char* client, const char* clerk, std::initializer_list<demo::StoredLine> lines)
{
    const QDate today = QDate::currentDate();
    sales::SalesBillRules rules;
    sales::SalesHeader& h = rules.Header;
    h.Dates = QDate(today.year(), today.month(), std::min(day, today.day()));
    h.Client = QString::fromLatin1(client);
    h.Clerk = QString::fromLatin1(clerk);
    h.Department = QStringLiteral("销售部");
    h.FormType = QStringLiteral("发票");
    h.LimitDay = QStringLiteral("0");
    demo::SaveStoredBill(c, rules, QStringLiteral("GoodsOut"), QStringLiteral("DetailGsO"), QStringLiteral("01"), lines);
}

void fillAfterLogin(db::Connection& c)
{
    sale(c, 1, "C01", "Y01", {{"WJ001", 40, 18}, {"WJ002", 40, 12}, {"JC001", 5, 95}});
    sale(c, 2, "C02", "Y02", {{"JC001", 12, 92}});
    sale(c, 3, "C01", "Y01", {{"WJ001", 10, 18}, {"WJ002", 10, 12}});
    // The second bill was sold to the wrong client: its red copy takes it back.
    const QString wrong = c.scalar(QStringLiteral("SELECT BillNo FROM GoodsOut WHERE Client = 'C02'")).toString();
    ledgers::GoodsBillReversal(c, ledgers::GoodsBillTypeOf(ledgers::GoodsBillKind::Sale)).Reverse(wrong);
}

void open(core::TFrmMain& main, const QString&)
{
    auto* browser = demo::OpenFromMenu<ledgers::TFrmQryBill>(main, QStringLiteral("N48"));
    browser->SubWindow()->resize(1000, 560);
    browser->CmbType->setCurrentIndex(int(ledgers::GoodsBillKind::Sale));
    browser->CmbTypeClick(int(ledgers::GoodsBillKind::Sale));
    // As the accountant's click on "查询", once the window is up.
    QTimer::singleShot(500, browser, [browser] { browser->BtFind->click(); });
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv,
                         {.fill = fill, .fillAfterLogin = fillAfterLogin, .wire = ledgers::WireMainWindow,
                          .monthOpen = true, .open = open});
}
