// The period analyses over the generated books for their first whole year: "经营状况分析(时间段)"
// and "资产负债分析(时间段)", each through the window path a clerk takes (the menu item, the period
// on the window, "查询", the rows written and listed) against the same reads stepped bare through
// SQLite's C API: the seventeen aggregates of the operating result, and the stock, accounts and
// debts of the position, each as one statement that gives the rows the window lists. The rows
// must agree; prints both times and, last, `ratio`. `--small` runs on the test-sized books,
// `--cache` takes the books from (or leaves them in) the shared cache.

#include "bench/queries/QueryBench.h"
#include "core/uDMData.h"
#include "core/uMain.h"
#include "ledgers/accounts/partners/PartnerBalances.h"
#include "ledgers/stock/StockAtDate.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "queries/statistics/OperatingAmounts.h"
#include "queries/statistics/periods/uMonAcctStat1.h"
#include "queries/statistics/periods/uMonGainStat1.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

using Shown = std::function<void(const bench::ShownRows&)>;

template <typename W> W* search(core::TFrmMain& main, const char* item, const QDate& from, const QDate& to)
{
    main.Item(QString::fromLatin1(item))->trigger();
    auto* w = dynamic_cast<W*>(main.MdiArea->activeSubWindow()->widget());
    w->DateFrom->setDate(from);
    w->DateTo->setDate(to);
    w->BitBtn1->click();
    return w;
}

// The twenty rows from the seventeen aggregates, each a scalar sub-select of one statement.
QString operatingSql()
{
    const QStringList amounts = queries::OperatingAmountStatements();
    const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "p", "q", "r"};
    QStringList columns;
    for (int i = 0; i < amounts.size(); ++i) columns << QStringLiteral("(%1) AS %2").arg(amounts[i], QLatin1String(names[i]));
    const char* rows[][2] = {
        {"【收入类】", "(b - d) + (f + j + k + l + n + r) + h + p"},
        {"     [销售收入]", "b - d"},
        {"     [商品类其他收入]", "f + j + k + l + n + r"},
        {"        其他入库收入", "f"},
        {"        库存调价收入", "j"},
        {"        库存盘点收入", "k"},
        {"        调拨差价收入", "l"},
        {"        产品入仓收入", "n"},
        {"        组拆差价收入", "r"},
        {"     [其他收入]", "h"},
        {"     [调帐收入]", "p"},
        {"【支出类】", "(a - c) + (e + m) + g + i + q"},
        {"     [销售成本]", "a - c"},
        {"     [商品类其他支出]", "e + m"},
        {"        其他出库支出", "e"},
        {"        领料出库支出", "m"},
        {"     [费用支出]", "g"},
        {"     [其他支出]", "i"},
        {"     [调帐支出]", "q"},
        {"【利润】", "((b - d) + (f + j + k + l + n + r) + h + p) - ((a - c) + (e + m) + g + i + q)"},
    };
    QStringList selects;
    for (const auto& r : rows)
        selects << QStringLiteral("SELECT '%1' AS ItemName, %2 AS ItemSum FROM x").arg(QString::fromUtf8(r[0]), QLatin1String(r[1]));
    return QStringLiteral("WITH x AS (SELECT %1) %2").arg(columns.join(QStringLiteral(", ")), selects.join(QStringLiteral(" UNION ALL ")));
}

void operatingResult(core::TFrmMain& main, const QDate& from, const QDate& to, const Shown& shown)
{
    auto* w = search<queries::TFrmMonGainStat1>(main, "NMonGainStat", from, to);
    shown({&w->ADOQueryBill, w->DBGridEh1, {operatingSql(), ledgers::StockPeriodParams(from, to)}});
}

// The position's rows: stock, spacer, accounts' total, each account, spacer, receivables, spacer,
// payables.
QString positionSql()
{
    db::Params unused;
    const QDate any(2000, 1, 1);
    const QString clients = ledgers::PartnerSummarySql(ledgers::DebtSide::Client, db::Condition(), any, any, &unused);
    const QString suppliers = ledgers::PartnerSummarySql(ledgers::DebtSide::Supplier, db::Condition(), any, any, &unused);
    const QString accounts =
        db::Query::savedQuerySql(core::DMData()->ADOConnection1, QStringLiteral("StkGetPayTotal"));
    return QStringLiteral(
               "WITH s AS (SELECT (SELECT COALESCE(SUM(CostSum), 0) FROM GoodsStock) "
               "  - (SELECT COALESCE(SUM(InCostSum), 0) - COALESCE(SUM(OutCostSum), 0) FROM GsInOutDlt WHERE Dates >= :AfterEnd) AS EndSum, "
               "  (SELECT COALESCE(SUM(InCostSum), 0) - COALESCE(SUM(OutCostSum), 0) FROM GsInOutDlt "
               "   WHERE Dates >= :StartDate AND Dates < :AfterEnd) AS Moved), "
               "a AS (%1), "
               "r AS (SELECT COALESCE(SUM(LastNotpay), 0) AS F, COALESCE(SUM(Thisnotpay), 0) AS L FROM (%2) c), "
               "p AS (SELECT COALESCE(SUM(LastNotpay), 0) AS F, COALESCE(SUM(Thisnotpay), 0) AS L FROM (%3) c) "
               "SELECT ItemName, ItemSum, TotalSum FROM ("
               "SELECT 1 AS Part, '' AS Seq, '【库存商品总值】' AS ItemName, EndSum - Moved AS ItemSum, EndSum AS TotalSum FROM s "
               "UNION ALL SELECT 2, '', '', NULL, NULL "
               "UNION ALL SELECT 3, '', '【现金银行余额】', COALESCE(SUM(FirstSum), 0), COALESCE(SUM(LastSum), 0) FROM a "
               "UNION ALL SELECT 4, AccountNo, AccountNo, FirstSum, LastSum FROM a "
               "UNION ALL SELECT 5, '', '', NULL, NULL "
               "UNION ALL SELECT 6, '', '【期末欠收款】', F, L FROM r "
               "UNION ALL SELECT 7, '', '', NULL, NULL "
               "UNION ALL SELECT 8, '', '【期末欠付款】', F, L FROM p) t ORDER BY Part, Seq")
        .arg(accounts, clients, suppliers);
}

void position(core::TFrmMain& main, const QDate& from, const QDate& to, const Shown& shown)
{
    auto* w = search<queries::TFrmMonAcctStat1>(main, "NMonAcctStat", from, to);
    shown({&w->ADOQueryBill, w->DBGridEh1, {positionSql(), ledgers::StockPeriodParams(from, to)}});
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunQueryBench(argc, argv,
                                {{"operating_result_year", "NMonGainStat", true, {}, false, {}, operatingResult},
                                 {"assets_liabilities_year", "NMonAcctStat", true, {}, false, {}, position}});
}
