// The money ledgers over the generated books: "客户应收款汇总" opened from its menu item (the year
// so far over every client), the statement of the busiest client for the books' first whole year
// and the journal of the busiest account for their last whole month, each through the window
// path a clerk takes (the menu item, the conditions on the window, "查询确定", the report's rows
// written and painted with their footers) against the same work as raw SQL stepped through
// SQLite's C API: the summary's own statement, and for the two reports one statement that gives
// the opening, every movement with its running balance and the closing. The rows and sums must
// agree; prints both times and, last, `ratio`. `--small` runs on the test-sized books, `--cache`
// takes the books from (or leaves them in) the shared cache.

#include "bench/queries/QueryBench.h"
#include "core/uDMData.h"
#include "core/uMain.h"
#include "framework/bases/PickedEdits.h"
#include "ledgers/accounts/journals/MoneyJournal.h"
#include "ledgers/accounts/journals/uBankDlt.h"
#include "ledgers/accounts/partners/uGetClientDlt.h"
#include "ledgers/accounts/partners/uQryGet.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

template <typename W> W* window(core::TFrmMain& main)
{
    return dynamic_cast<W*>(main.MdiArea->activeSubWindow()->widget());
}

// The value of `column` with the most ledger rows. Choosing it is the benchmark's business, not the
// clerk's: a scan of the whole ledger, so it is looked up once, in the untimed first run of the
// case, and remembered in `found`.
const QString& busiest(const char* column, QString& found)
{
    if (found.isEmpty())
        found = core::DMData()
                    ->ADOConnection1
                    .scalar(QStringLiteral("SELECT %1 FROM FundGetPayDlt WHERE COALESCE(%1, '') <> '' GROUP BY %1 "
                                           "ORDER BY COUNT(*) DESC, %1 LIMIT 1")
                                .arg(QLatin1String(column)))
                    .toString();
    return found;
}

// The report as one statement: the opening and closing of `balances` (a statement of one row),
// every ledger row `where` selects in the period with its running balance between them.
QString reportSql(const QString& balances, const QString& first, const QString& last, const QString& where,
                  bool swapped, int direction)
{
    const QString get = swapped ? QStringLiteral("COALESCE(PaySum, 0)") : QStringLiteral("COALESCE(GetSum, 0)");
    const QString pay = swapped ? QStringLiteral("COALESCE(GetSum, 0)") : QStringLiteral("COALESCE(PaySum, 0)");
    return QStringLiteral(
               "WITH b AS (%1) SELECT Dates, GetSum, PaySum, Balance FROM ("
               "SELECT 0 AS Part, 0 AS Id, :StartDate AS Dates, 0 AS GetSum, 0 AS PaySum, (SELECT %2 FROM b) AS Balance "
               "UNION ALL SELECT 1, Id, Dates, %5, %6, "
               "(SELECT %2 FROM b) + %7 * SUM(%5 - %6) OVER (ORDER BY Dates, Id) "
               "FROM FundGetPayDlt WHERE %4 AND Dates >= :StartDate AND Dates < :AfterEnd "
               "UNION ALL SELECT 2, 0, :AfterEnd, 0, 0, (SELECT %3 FROM b)) r ORDER BY Part, Dates, Id")
        .arg(balances, first, last, where, get, pay, QString::number(direction));
}

void receivables(core::TFrmMain& main, const QDate&, const QDate&, const std::function<void(const bench::ShownRows&)>& shown)
{
    main.Item(QStringLiteral("NQryGetTotal"))->trigger();
    auto* w = window<ledgers::TFrmGet>(main);
    db::Params params;
    const QString sql = ledgers::PartnerSummarySql(ledgers::DebtSide::Client, db::Condition(), w->DateFrom->date(),
                                                   w->DateTo->date(), &params);
    // The window shows the partners with any figure ("全  部").
    shown({&w->ADOQueryBill, w->DBGridEh1,
           {QStringLiteral("SELECT * FROM (%1) s WHERE TotalSum <> 0 OR BePay <> 0 OR Thisnotpay <> 0 OR LastNotpay <> 0")
                .arg(sql),
            params}});
}

void clientStatement(core::TFrmMain& main, const QDate& from, const QDate& to,
                     const std::function<void(const bench::ShownRows&)>& shown)
{
    static QString found;
    const QString client = busiest("Client", found);
    main.Item(QStringLiteral("NQryGetClientdlt"))->trigger();
    auto* w = window<ledgers::TFrmGetClientDlt>(main);
    w->DateFrom->setDate(from);
    w->DateTo->setDate(to);
    framework::ShowPicked(w->EditClient, client, client);
    w->BitBtn1->click();
    db::Params params;
    const QString balances = ledgers::PartnerSummarySql(ledgers::DebtSide::Client,
                                                        db::Condition(QStringLiteral("Id = ?"), {client}), from, to, &params);
    params.append({QStringLiteral(":ClientPara"), client});
    shown({&w->ADOQueryBill, w->DBGridEh1,
           {reportSql(balances, QStringLiteral("LastNotpay"), QStringLiteral("Thisnotpay"),
                      QStringLiteral("Client = :ClientPara"), true, 1),
            params}});
}

void accountJournal(core::TFrmMain& main, const QDate& from, const QDate& to,
                    const std::function<void(const bench::ShownRows&)>& shown)
{
    static QString found;
    const QString account = busiest("AccountNo", found);
    main.Item(QStringLiteral("NOtherBank"))->trigger();
    auto* w = window<ledgers::TFrmBankDlt>(main);
    w->DateFrom->setDate(from);
    w->DateTo->setDate(to);
    w->EditAccount->setText(account);
    w->BitBtn1->click();
    db::Params params = ledgers::JournalPeriodParams(from, to);
    params.append({QStringLiteral(":AccountPara"), account});
    const QString balances =
        db::Query::savedQuerySql(core::DMData()->ADOConnection1, QStringLiteral("StkGetPayTotal1"));
    shown({&w->ADOQueryBill, w->DBGridEh1,
           {reportSql(balances, QStringLiteral("FirstSum"), QStringLiteral("LastSum"),
                      QStringLiteral("AccountNo = :AccountPara"), false, 1),
            params}});
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunQueryBench(
        argc, argv,
        {{"receivables_year", "NQryGetTotal", true, {"LastNotpay", "TotalSum", "BePay", "Thisnotpay"}, false, {},
          receivables},
         {"client_statement_year", "NQryGetClientdlt", true, {"GetSum", "PaySum"}, false, {}, clientStatement},
         {"account_journal_month", "NOtherBank", false, {"GetSum", "PaySum"}, false, {}, accountJournal}});
}
