// Shows the purchase, sales and material queries as a clerk meets them, over a throw-away account
// set holding a month of purchase and sales bills, a sales return and material issues saved through
// the bill store: "商品进货汇总" opened from its menu item (its condition dialog comes first; the
// steps confirm it) with the footer of its sums; with the argument "bill" the last line of
// "商品进货明细" opened as its purchase bill, read-only; with "sales" "商品销售汇总" with its footer
// and, a little later, "商品销售排行榜" from its menu item, whose " 图形(&C)" the steps press for its
// pie chart; with "materials" "部门领料汇总", and a few seconds later the lines of its department
// 生产部 drilled from it; with "statistics" "月销售报表统计" of this month (its dialog first), whose
// chart the demo draws as bars a few seconds later, and after it "月商品销售分析" under its two-level
// titles; with "periods" "经营状况分析(时间段)" of this month in its twenty rows, and a few seconds
// later the movements behind its "销售收入". Run from the staging or installation folder.

#include "bills/purchase/PurchaseBillRules.h"
#include "core/uMain.h"
#include "ledgers/LedgersMenu.h"
#include "queries/QueriesMenu.h"
#include "queries/purchase/uQryInGoods.h"
#include "queries/purchase/uQryInGoodsDlt.h"
#include "queries/common/uGoodsStatChart.h"
#include "queries/sales/statistics/uMonGsSale.h"
#include "queries/statistics/periods/uMonGainStat1.h"
#include "queries/sales/statistics/uMonSaleStat.h"
#include "queries/sales/uQryOutGoods.h"
#include "queries/stock/uQryMatOutDeptZ.h"
#include "sales/SalesBillRules.h"
#include "sales/sreturn/SalesReturnRules.h"
#include "stock/StockBillKind.h"
#include "stock/StockBillRules.h"
#include "tools/demosupport/DemoBills.h"
#include "tools/demosupport/DemoSession.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>

namespace {

void fill(db::Connection& c)
{
    const char* statements[] = {
        "insert into GoodsSort (sKey, SortName, ParentKey) values ('0001', '五金', '00'), ('0002', '建材', '00')",
        "insert into Goods (Id, Name, Unit, Model, Standard, Brand, SortCode, InPrice, SinglePrice) values "
        "('WJ001', '六角螺丝', '盒', 'A型', 'M6×20', '华牌', '0001', 12, 18), "
        "('WJ002', '六角螺母', '盒', 'A型', 'M6', '华牌', '0001', 8, 12), "
        "('WJ010', '角钢', '根', 'Q235', '50×5', '', '0001', 45, 60), "
        "('JC001', '胶合板', '张', '', '1220×2440', '大亚', '0002', 68, 95), "
        "('JC005', '防锈漆', '桶', '', '5L', '立邦', '0002', 120, 168)",
        "insert into Client (Id, Name, IsSupplier, Tel, Contact) values ('S01', '华东五金批发部', 1, '021-55501234', '李明'), "
        "('S02', '南方建材有限公司', 1, '020-88806655', '陈芳'), ('S03', '立邦涂料经销处', 1, '', '')",
        "insert into Client (Id, Name, IsClient, Tel, Contact) values ('C01', '宏达装饰工程公司', 1, '021-62345678', '周强'), "
        "('C02', '家家乐建材超市', 1, '021-58887777', '吴敏'), ('C03', '个体客户', 1, '', '')",
        "insert into Storage (Id, Name) values ('01', '总仓'), ('02', '门市仓')",
        "insert into Operationer (Id, Name, Department) values ('Y01', '王五', '采购部'), ('Y02', '赵六', '工程部')",
        "insert into Department (Id) values ('采购部'), ('工程部'), ('生产部'), ('装配车间')",
        "update AcctInfo set StartDate = date('now', 'start of year')",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

// A purchase bill of this month on day `day` (today at the latest), saved as the window saves it.
void purchase(db::Connection& c, int day, const char* supplier, const char* clerk, const char* department,
              const char* storage, std::initializer_list<demo::StoredLine> lines)
{
    const QDate today = QDate::currentDate();
    bills::PurchaseBillRules rules;
    bills::PurchaseHeader& h = rules.Header;
    h.Dates = QDate(today.year(), today.month(), std::min(day, today.day()));
    h.Supplier = QString::fromLatin1(supplier);
    h.Clerk = QString::fromLatin1(clerk);
    h.Department = QString::fromUtf8(department);
    h.StorageNo = QString::fromLatin1(storage);
    h.FormType = QStringLiteral("发票");
    demo::SaveStoredBill(c, rules, QStringLiteral("GoodsIn"), QStringLiteral("DetailGsIn"), h.StorageNo, lines);
}

// A sales bill of this month on day `day` (today at the latest), saved as the window saves it.
void sale(db::Connection& c, int day, const char* client, const char* clerk, const char* department,
          std::initializer_list<demo::StoredLine> lines)
{
    const QDate today = QDate::currentDate();
    sales::SalesBillRules rules;
    sales::SalesHeader& h = rules.Header;
    h.Dates = QDate(today.year(), today.month(), std::min(day, today.day()));
    h.Client = QString::fromLatin1(client);
    h.Clerk = QString::fromLatin1(clerk);
    h.Department = QString::fromUtf8(department);
    h.StorageNo = QStringLiteral("01");
    h.FormType = QStringLiteral("发票");
    demo::SaveStoredBill(c, rules, QStringLiteral("GoodsOut"), QStringLiteral("DetailGsO"), h.StorageNo, lines);
}

// A material issue of this month on day `day` (today at the latest), saved as the window saves it.
void materialIssue(db::Connection& c, int day, const char* clerk, const char* department, const char* storage,
                   std::initializer_list<demo::StoredLine> lines)
{
    const QDate today = QDate::currentDate();
    stock::StockBillRules rules(stock::kinds::MatOut());
    stock::StockBillHeader& h = rules.Header;
    h.Dates = QDate(today.year(), today.month(), std::min(day, today.day()));
    h.Clerk = QString::fromLatin1(clerk);
    h.Department = QString::fromUtf8(department);
    h.StorageNo = QString::fromLatin1(storage);
    demo::SaveStoredBill(c, rules, rules.Kind.MasterTable, rules.Kind.DetailTable, h.StorageNo, lines);
}

void fillAfterLogin(db::Connection& c)
{
    purchase(c, 1, "S01", "Y01", "采购部", "01", {{"WJ001", 40, 12}, {"WJ002", 40, 8}, {"WJ010", 20, 45}});
    purchase(c, 2, "S02", "Y02", "工程部", "01", {{"JC001", 60, 68}});
    purchase(c, 3, "S03", "Y01", "采购部", "02", {{"JC005", 10, 120}});
    purchase(c, 5, "S01", "Y01", "采购部", "02", {{"WJ001", 25, 11.5}, {"WJ010", 12, 46}});
    purchase(c, 8, "S02", "Y02", "工程部", "01", {{"JC001", 30, 66}, {"JC005", 4, 118}});

    sale(c, 3, "C01", "Y01", "采购部", {{"WJ001", 12, 18}, {"WJ002", 12, 12}, {"JC001", 20, 95}});
    sale(c, 4, "C02", "Y02", "工程部", {{"JC005", 6, 168}, {"WJ010", 8, 60}});
    sale(c, 6, "C03", "Y01", "采购部", {{"WJ001", 3, 20}});
    sale(c, 9, "C01", "Y02", "工程部", {{"JC001", 25, 92}, {"WJ010", 6, 58}});
    // Two tins of paint taken back.
    const QDate today = QDate::currentDate();
    sales::SalesReturnRules back;
    back.Header.Dates = QDate(today.year(), today.month(), std::min(10, today.day()));
    back.Header.Client = QStringLiteral("C02");
    back.Header.Clerk = QStringLiteral("Y02");
    back.Header.StorageNo = QStringLiteral("01");
    back.Header.FormType = QStringLiteral("发票");
    back.Header.BillOutNo = c.scalar(QStringLiteral("SELECT BillNo FROM GoodsOut WHERE Client = 'C02'")).toString();
    demo::SaveStoredBill(c, back, QStringLiteral("GoodsOutT"), QStringLiteral("DetailGsOutT"), back.Header.StorageNo,
                         {{"JC005", 2, 168}});

    materialIssue(c, 4, "Y02", "生产部", "01", {{"WJ001", 10, 12}, {"WJ010", 5, 45}});
    materialIssue(c, 6, "Y02", "装配车间", "01", {{"WJ002", 12, 8}, {"JC001", 8, 68}});
    materialIssue(c, 7, "Y01", "", "02", {{"JC005", 2, 120}});
    materialIssue(c, 9, "Y02", "生产部", "01", {{"JC001", 6, 67}, {"WJ001", 5, 12}});
}

void wire(core::TFrmMain& main)
{
    ledgers::WireMainWindow(main);
    queries::WireMainWindow(main);
}

void open(core::TFrmMain& main, const QString& screen)
{
    if (screen == QLatin1String("bill")) {
        auto* lines = demo::OpenFromMenu<queries::TFrmINGoodsDlt>(main, QStringLiteral("NQryInGoodsDlt"));
        lines->SubWindow()->resize(900, 420);
        // As the clerk's double click on the last line, once the confirmed dialog has given the
        // window back its focus.
        QTimer::singleShot(500, lines, [lines] {
            lines->ADOQueryBill.last();
            lines->BtLookClick();
        });
        return;
    }
    if (screen == QLatin1String("sales")) {
        auto* goods = demo::OpenFromMenu<queries::TFrmOutGoods>(main, QStringLiteral("NQryOutGoods"));
        goods->SubWindow()->resize(960, 420);
        // The ranking is a window of its own over the main window: opened once the summary has
        // been looked at.
        QTimer::singleShot(8000, &main, [&main] { main.Item(QStringLiteral("NOutGoodsList"))->trigger(); });
        return;
    }
    if (screen == QLatin1String("statistics")) {
        auto* days = demo::OpenFromMenu<queries::TFrmMonSaleStat>(main, QStringLiteral("NQryMonSale"));
        days->SubWindow()->resize(960, 420);
        // The chart as the clerk draws it: " 图形(&C)", then the bars; closed after the steps'
        // picture, and the goods analysis opened.
        QTimer::singleShot(5000, days, [days, &main] {
            QTimer::singleShot(800, [] {
                if (auto* chart = qobject_cast<queries::TFrmGoodsStatChart*>(QApplication::activeModalWidget()))
                    chart->SbtType2Click();
            });
            QTimer::singleShot(5000, [] {
                if (auto* chart = qobject_cast<queries::TFrmGoodsStatChart*>(QApplication::activeModalWidget()))
                    chart->BtExitClick();
            });
            days->BtChartClick();
            auto* goods = demo::OpenFromMenu<queries::TFrmMonGsSale>(main, QStringLiteral("NQryMonGsSale"));
            goods->SubWindow()->resize(1040, 420);
        });
        return;
    }
    if (screen == QLatin1String("periods")) {
        auto* result = demo::OpenFromMenu<queries::TFrmMonGainStat1>(main, QStringLiteral("NMonGainStat"));
        result->SubWindow()->resize(640, 640);
        // As the clerk's double click on "销售收入", once the steps have pictured the twenty rows.
        QTimer::singleShot(8000, result, [result] {
            result->ADOQueryBill.locate(QStringLiteral("ItemName"), QStringLiteral("     [销售收入]"));
            result->BtLook->trigger();
            if (QMdiSubWindow* detail = result->SubWindow()->mdiArea()->activeSubWindow()) {
                detail->move(260, 160);
                detail->resize(760, 360);
            }
        });
        return;
    }
    if (screen == QLatin1String("materials")) {
        auto* departments = demo::OpenFromMenu<queries::TFrmMatOutDeptZ>(main, QStringLiteral("N54"));
        departments->SubWindow()->resize(560, 300);
        // As the clerk's double click on the department's row, once the steps have pictured the
        // summary.
        QTimer::singleShot(4000, departments, [departments] {
            departments->ADOQueryBill.locate(QStringLiteral("Department"), QStringLiteral("生产部"));
            departments->BtLook->trigger();
            if (QMdiSubWindow* lines = departments->SubWindow()->mdiArea()->activeSubWindow()) {
                lines->move(60, 190);
                lines->resize(1000, 360);
            }
        });
        return;
    }
    auto* goods = demo::OpenFromMenu<queries::TFrmINGoods>(main, QStringLiteral("NQryInGoods"));
    goods->SubWindow()->resize(960, 420);
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv,
                         {.fill = fill, .fillAfterLogin = fillAfterLogin, .wire = wire, .monthOpen = true, .open = open});
}
