// Shows the bill browsers as the accountant meets them, over a throw-away account set holding a
// month of sales bills saved through the bill store, one of them reversed by its red copy through
// the browser's own reversal, receipts settling them and expense bills of two departments: by
// default "业务单据" opened from its menu item on the sales bills (their condition dialog comes
// first; the steps confirm it), the lines of the bill under the cursor below; with the argument
// `money` "财务单据" on the receipts with the allocation lines of the one under the cursor; with
// `expenses` "部门费用汇总" of the month; with `stock` the stock reports one after the other, each
// from its menu item: "进销存明细帐" of 胶合板 over all storages (a sale, the wrongly sold bill and
// its red copy between the opening and closing rows), "进销存汇总帐" of the month under its
// two-level titles and "库存状况分布" over three storages (its condition dialog comes first; the
// steps confirm it); with `receivables` "客户应收款汇总" of the year so far with the statement of
// its first client drilled from it. Run from the staging or installation folder.

#include "core/uFunction.h"
#include "core/uMain.h"
#include "ledgers/accounts/partners/uQryGet.h"
#include "ledgers/browsers/GoodsBillReversal.h"
#include "ledgers/browsers/uQryBill.h"
#include "ledgers/browsers/uQryFundBill.h"
#include "ledgers/LedgersMenu.h"
#include "ledgers/stock/PeriodConditionBox.h"
#include "ledgers/stock/uStockDlt.h"
#include "ledgers/stock/uStockTotal.h"
#include "money/FundBillStore.h"
#include "money/FundKind.h"
#include "money/other/OtherBillStore.h"
#include "platform/db/Statement.h"
#include "queries/QueriesMenu.h"
#include "sales/SalesBillRules.h"
#include "tools/demosupport/DemoBills.h"
#include "tools/demosupport/DemoSession.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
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
        "insert into Storage (Id, Name) values ('01', '总仓'), ('02', '门市部'), ('03', '城西仓')",
        "insert into Operationer (Id, Name, Department) values ('Y01', '王五', '销售部'), ('Y02', '赵六', '销售部')",
        "insert into Department (Id) values ('销售部'), ('财务部'), ('仓储部')",
        "insert into AccountSet (Id, BalanceSum, FirstSum) values ('现金', 5000, 5000), ('工商银行', 20000, 20000)",
        "insert into FirstAccount (Id, BalanceSum) values ('现金', 5000), ('工商银行', 20000)",
        "insert into Fare (Id, Type) values ('房租', '支出'), ('水电费', '支出'), ('运输费', '支出'), ('办公费', '支出'), "
        "('差旅费', '支出')",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) values "
        "('WJ001', '01', 500, 12, 6000), ('WJ002', '01', 500, 8, 4000), ('JC001', '01', 200, 68, 13600), "
        "('WJ001', '02', 60, 12, 720), ('JC001', '03', 35, 68, 2380)",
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

// A receipt of `amount` from the client, settling its open sales bills oldest first.
void receipt(db::Connection& c, const char* client, const char* account, double amount)
{
    money::FundHeader h;
    h.Dates = QDate::currentDate();
    h.Partner = QString::fromLatin1(client);
    h.PartnerName = c.scalar(QStringLiteral("SELECT Name FROM Client WHERE Id = :c"), {{QStringLiteral(":c"), h.Partner}})
                        .toString();
    h.AccountNo = QString::fromUtf8(account);
    h.Clerk = QStringLiteral("Y01");
    h.ClerkName = QStringLiteral("王五");
    h.Department = QStringLiteral("销售部");
    h.Amount = amount;
    QList<money::AllocationRow> rows;
    db::Statement open(c, QStringLiteral("SELECT BillNo, Dates, TotalSum, DecSum, PaySum FROM QueryGetNot WHERE Client = "
                                         ":c AND TotalSum - DecSum - PaySum > 0 AND BillNo <> '期初欠收' ORDER BY Dates, BillNo"));
    open.bind(QStringLiteral(":c"), h.Partner);
    while (open.step()) {
        money::AllocationRow r;
        r.BillNo = open.value(0).toString();
        r.Dates = open.value(1).toString();
        r.TotalSum = open.value(2).toDouble();
        r.DecSum = open.value(3).toDouble();
        r.BePay = open.value(4).toDouble();
        r.NotPay = r.TotalSum - r.DecSum - r.BePay;
        rows.append(r);
    }
    money::FundAllocation::AutoAllocate(rows, amount);
    money::FundBillStore(c, money::FundKind::Receipt()).Save(QStringLiteral("新单"), h, rows);
}

// An expense bill of today paid from 现金.
void expense(db::Connection& c, const char* department, const char* clerk,
             std::initializer_list<std::pair<const char*, double>> lines)
{
    money::OtherHeader h;
    h.Dates = QDate::currentDate();
    h.AccountNo = QStringLiteral("现金");
    h.Clerk = QString::fromLatin1(clerk);
    h.Department = QString::fromUtf8(department);
    QList<money::OtherLine> items;
    for (const auto& [item, amount] : lines) items.append({QString::fromUtf8(item), QString(), amount});
    money::OtherBillStore(c, money::OtherBillKind::Fare()).Save(QStringLiteral("新单"), h, items);
}

void fillAfterLogin(db::Connection& c)
{
    sale(c, 1, "C01", "Y01", {{"WJ001", 40, 18}, {"WJ002", 40, 12}, {"JC001", 5, 95}});
    sale(c, 2, "C02", "Y02", {{"JC001", 12, 92}});
    sale(c, 3, "C01", "Y01", {{"WJ001", 10, 18}, {"WJ002", 10, 12}});
    // The second bill was sold to the wrong client: its red copy takes it back.
    const QString wrong = c.scalar(QStringLiteral("SELECT BillNo FROM GoodsOut WHERE Client = 'C02'")).toString();
    ledgers::GoodsBillReversal(c, ledgers::GoodsBillTypeOf(ledgers::GoodsBillKind::Sale)).Reverse(wrong);
    receipt(c, "C01", "工商银行", 1000);
    receipt(c, "C01", "现金", 300);
    expense(c, "销售部", "Y01", {{"运输费", 260}, {"差旅费", 1350}});
    expense(c, "财务部", "Y02", {{"房租", 4800}, {"水电费", 612.5}, {"办公费", 186}});
    expense(c, "仓储部", "Y02", {{"水电费", 230}, {"运输费", 75}});
    expense(c, "", "Y01", {{"办公费", 58}});
}

// The stock reports, each from its menu item a few seconds after the last.
void openStockReports(core::TFrmMain& main)
{
    QTimer::singleShot(0, &main, [&main] {
        auto* ledger = demo::OpenFromMenu<ledgers::TFrmStockDlt>(main, QStringLiteral("NQryStockDlt"));
        ledger->SubWindow()->resize(1000, 560);
        // As the clerk picks the goods item and presses "查询确定".
        ledgers::PeriodConditionBox::SetPicked(ledger->EditGoods, QStringLiteral("胶合板"), QStringLiteral("JC001"));
        ledger->BtQuery->click();
    });
    QTimer::singleShot(8000, &main, [&main] {
        auto* totals = demo::OpenFromMenu<ledgers::TFrmStockTotal>(main, QStringLiteral("NQryStockTotal"));
        totals->SubWindow()->resize(1100, 560);
    });
    QTimer::singleShot(16000, &main, [&main] { main.Item(QStringLiteral("NQryStockfb"))->trigger(); });
}

void open(core::TFrmMain& main, const QString& screen)
{
    if (screen == u"stock") return openStockReports(main);
    if (screen == u"receivables") {
        QTimer::singleShot(0, &main, [&main] {
            main.Item(QStringLiteral("NQryGetTotal"))->trigger();
            // As the accountant's double click on the first client, once the summary is up.
            QTimer::singleShot(500, &main, [&main] {
                for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
                    if (auto* summary = qobject_cast<ledgers::TFrmGet*>(sub->widget())) {
                        summary->ADOQueryBill.first();
                        summary->BtLook->trigger();
                    }
            });
        });
        return;
    }
    if (screen == u"expenses") {
        // The expense dialog comes first; the steps confirm it.
        QTimer::singleShot(0, &main, [&main] { main.Item(QStringLiteral("N66"))->trigger(); });
        return;
    }
    if (screen == u"money") {
        QTimer::singleShot(0, &main, [&main] {
            // As the accountant's click on "查询条件", once the modal browser is up.
            QTimer::singleShot(500, &main, [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* browser = qobject_cast<ledgers::TFrmQryFundBill*>(w)) {
                        browser->resize(1000, 560);
                        browser->BtFind->click();
                        // The receipt that settled most: its allocation lines below.
                        browser->AdoqBillMast.first();
                    }
            });
            main.Item(QStringLiteral("N49"))->trigger();
        });
        return;
    }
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
                         {.fill = fill,
                          .fillAfterLogin = fillAfterLogin,
                          .wire =
                              [](core::TFrmMain& main) {
                                  ledgers::WireMainWindow(main);
                                  queries::WireMainWindow(main);
                              },
                          .monthOpen = true, .open = open});
}
