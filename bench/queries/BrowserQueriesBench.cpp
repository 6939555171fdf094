// The bill browsers, the open sales orders and the money line queries over the generated books,
// each through its window path against the same statement stepped through SQLite's C API
// (QueryBench.h): "业务单据" listing a month of sales bills and "财务单据" a month of receipts
// (each browser asking its conditions from its own button), "销售订单查询" for a month, the receipt
// and payment lines (modal windows), the expense, income and expenditure and bank lines for a month
// and "费用类型汇总" for a year. Prints every time, each ratio and, last, the largest ratio.
// `--small` runs on the test-sized books, `--cache` takes the books from (or leaves them in) the
// shared cache.

#include "bench/queries/QueryBench.h"
#include "core/uMain.h"
#include "ledgers/browsers/uBillListCond.h"
#include "ledgers/browsers/uQryBill.h"
#include "ledgers/browsers/uQryFundBill.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

using bench::ShownRows;
using Shown = std::function<void(const ShownRows&)>;

// The browser's kind chosen and its bills of the period listed through its condition dialog.
template <typename Browser> void listBills(Browser& w, int kind, const QDate& from, const QDate& to)
{
    w.CmbType->setCurrentIndex(kind);
    w.CmbTypeClick(kind);
    ui::DialogService::answerDialog<ledgers::TFrmBillListCond>([from, to](ledgers::TFrmBillListCond& d) {
        d.DateFrom->setDate(from);
        d.DateTo->setDate(to);
        d.BtConfirm->click();
    });
    w.BtFind->click();
}

void goodsBrowser(core::TFrmMain& main, const QDate& from, const QDate& to, const Shown& shown)
{
    main.Item(QStringLiteral("N48"))->trigger();
    auto* w = dynamic_cast<ledgers::TFrmQryBill*>(main.MdiArea->activeSubWindow()->widget());
    listBills(*w, int(ledgers::GoodsBillKind::Sale), from, to);
    shown({&w->AdoqBillMast, w->DBGridEh1, {w->AdoqBillMast.sql(), w->AdoqBillMast.params()}});
}

void moneyBrowser(core::TFrmMain& main, const QDate& from, const QDate& to, const Shown& shown)
{
    ui::DialogService::answerDialog<ledgers::TFrmQryFundBill>([&](ledgers::TFrmQryFundBill& w) {
        listBills(w, int(ledgers::MoneyBillKind::Receipt), from, to);
        shown({&w.AdoqBillMast, w.DBGridEh1, {w.AdoqBillMast.sql(), w.AdoqBillMast.params()}});
        w.BtExitClick();
    });
    main.Item(QStringLiteral("N49"))->trigger();
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunQueryBench(
        argc, argv,
        {{"browser_goods_month", "N48", false, {}, false, {}, goodsBrowser},
         {"browser_money_month", "N49", false, {}, false, {}, moneyBrowser},
         {"open_orders_month", "NQryOrderOut", false, {}},
         {"receipt_lines_month", "NQryGetDlt", false, {"PaySum"}, true},
         {"payment_lines_month", "NQryPayDlt", false, {"PaySum"}, true},
         {"expense_lines_month", "NOtherFare", false, {"ItemSum"}},
         {"income_lines_month", "NOtherInCome", false, {"Itemsum", "Itemsumz"}},
         {"bank_month", "NOtherBankDlt", false, {"Sums"}},
         {"expense_items_year", "NQryFareType", true, {"ItemSum"}}});
}
