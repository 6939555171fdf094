// "部门费用汇总" over the generated books: a year of 200,000 expense lines over 100 expense items and
// 20 departments laid out as the cross table through the window path (the menu item, its dialog,
// the memory table filled and painted with its footers), against one raw GROUP BY FareId,
// Department of the same lines stepped through SQLite's C API (QueryBench.h). The totals must
// agree; prints both times and, last, `ratio`. `--small` runs on the test-sized books, `--cache`
// takes the books from (or leaves them in) the shared cache.

#include "bench/queries/QueryBench.h"
#include "core/uMain.h"
#include "ledgers/accounts/lines/uMoneyLineCond.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "queries/statistics/uQryFareDept.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

void departmentTable(core::TFrmMain& main, const QDate& from, const QDate& to,
                     const std::function<void(const bench::ShownRows&)>& shown)
{
    ui::DialogService::answerDialog<ledgers::TFrmFareCondDlt>([from, to](ledgers::TFrmFareCondDlt& d) {
        d.DateFrom->setDate(from);
        d.DateTo->setDate(to);
        d.BtConfirm->click();
    });
    main.Item(QStringLiteral("N66"))->trigger();
    auto* w = dynamic_cast<queries::TFrmFareDept*>(main.MdiArea->activeSubWindow()->widget());
    shown({&w->TblMain, w->DBGridEh1, {}});
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunQueryBench(
        argc, argv,
        {{"expense_departments_year", "N66", true, {"合计"}, false, {}, departmentTable,
          QStringLiteral("SELECT FareId, Department, sum(ItemSum) AS 合计 FROM QueryFare "
                         "WHERE Dates >= :from AND Dates <= :to GROUP BY FareId, Department")}});
}
