// The sales statistics over the generated books, each through its window path against the same
// statement stepped through SQLite's C API (QueryBench.h): "年销售报表统计" for a year and
// "月销售报表统计" for a month (their dialogs answered with the year and month of the period),
// "客户/员工利润分析" by client for a year (its panel set to the period and queried) and "月商品销售分析"
// (the clock's year, no conditions). Prints every time, each ratio and, last, the largest ratio.
// `--small` runs on the test-sized books, `--cache` takes the books from (or leaves them in) the
// shared cache.

#include "bench/queries/QueryBench.h"
#include "core/uMain.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "queries/sales/statistics/uMonGsSale.h"
#include "queries/sales/statistics/uOutGainStat.h"
#include "queries/sales/statistics/uOutSaleDateCond.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

using bench::ShownRows;
using Shown = std::function<void(const ShownRows&)>;

template <typename W> W* Active(core::TFrmMain& main)
{
    return dynamic_cast<W*>(main.MdiArea->activeSubWindow()->widget());
}

// The report's dialog answered with the period's year (and month) as the clerk types them.
template <typename Dialog>
void calendarReport(core::TFrmMain& main, const char* item, const QDate& from, const Shown& shown)
{
    ui::DialogService::answerDialog<Dialog>([from](Dialog& d) {
        d.EditYear->setText(QString::number(from.year()));
        if (d.EditMonth) d.EditMonth->setText(QString::number(from.month()));
        d.BtConfirm->click();
    });
    main.Item(QString::fromLatin1(item))->trigger();
    auto* w = Active<framework::TDescribedQuery>(main);
    shown({&w->ADOQueryBill, w->DBGridEh1, {w->ADOQueryBill.sql(), w->ADOQueryBill.params()}});
}

void yearReport(core::TFrmMain& main, const QDate& from, const QDate&, const Shown& shown)
{
    calendarReport<queries::TFrmOutSaleYearCond>(main, "NQryYearSale", from, shown);
}

void monthReport(core::TFrmMain& main, const QDate& from, const QDate&, const Shown& shown)
{
    calendarReport<queries::TFrmOutSaleDateCond>(main, "NQryMonSale", from, shown);
}

void profitByClient(core::TFrmMain& main, const QDate& from, const QDate& to, const Shown& shown)
{
    main.Item(QStringLiteral("NOutOprGain"))->trigger();
    auto* w = Active<queries::TFrmOutGainStat>(main);
    w->DateFrom->setDate(from);
    w->DateTo->setDate(to);
    w->BtFind1->click();
    shown({&w->ADOQueryBill, w->DBGridEh1, {w->ADOQueryBill.sql(), w->ADOQueryBill.params()}});
}

void goodsByMonth(core::TFrmMain& main, const QDate&, const QDate&, const Shown& shown)
{
    main.Item(QStringLiteral("NQryMonGsSale"))->trigger();
    auto* w = Active<queries::TFrmMonGsSale>(main);
    shown({&w->ADOQueryBill, w->DBGridEh1, {w->ADOQueryBill.sql(), w->ADOQueryBill.params()}});
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList calendar = {"Sums", "BackSum", "CostSum", "BCostsum", "GainSum", "NetSum"};
    const QStringList profit = {"OutSum", "CostSum", "FareSum", "OtherGetSum", "OtherPaysum", "tzGetSum", "GainSum"};
    return bench::RunQueryBench(argc, argv,
                                {{"year_sales_year", "NQryYearSale", true, calendar, false, {}, yearReport},
                                 {"month_sales_month", "NQryMonSale", false, calendar, false, {}, monthReport},
                                 {"profit_by_client_year", "NOutOprGain", true, profit, false, {}, profitByClient},
                                 {"goods_by_month", "NQryMonGsSale", true, {"OutSumhj", "OutQtyhj"}, false, {}, goodsByMonth}});
}
