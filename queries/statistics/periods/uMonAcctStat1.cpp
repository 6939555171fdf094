/*
 * Turns the balances at both ends of the period into report rows, and opens another window for the
 * row the user picks. Compute feeds the refill in TPeriodAnalysis; BtLookClick then works back
 * from the label of the listed row, so the labels serve as keys as well as text. The picked dates
 * are handed on to the window that opens.
 */
#include "queries/statistics/periods/uMonAcctStat1.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "framework/bases/uShowMess.h"
#include "ledgers/accounts/journals/uBankDlt.h"
#include "ledgers/accounts/partners/uQryGet.h"
#include "ledgers/accounts/partners/uQryPay.h"
#include "ledgers/stock/uStockTotal.h"
#include "platform/ui/DateEdit.h"
#include "queries/statistics/AssetsAndLiabilities.h"

#include <QLabel>

namespace queries {

const framework::QueryDescription& TFrmMonAcctStat1::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmMonAcctStat1");
        q.handOver = core::QueryVariant::N;
        return q;
    }();
    return d;
}

TFrmMonAcctStat1::TFrmMonAcctStat1(QWidget* parent) : TPeriodAnalysis(Description(), QStringLiteral("明细帐本"), parent)
{
}

QList<TPeriodAnalysis::Row> TFrmMonAcctStat1::Compute(const QDate& from, const QDate& to)
{
    QList<Row> rows;
    // The opening balance goes into ItemSum and the closing balance into TotalSum.
    for (const BalanceRow& r : BalanceRows(ReadAssetsAndLiabilities(core::DMData()->ADOConnection1, from, to)))
        rows.append({r.itemName, r.start, r.end});
    return rows;
}

void TFrmMonAcctStat1::BtLookClick()
{
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    const QString item = CurrentItem();
    const QDate from = DateFrom->date();
    const QDate to = DateTo->date();
    // A row without a label has nothing to open; without this test it would fall through to the
    // journal call at the end.
    if (item.isEmpty()) return;
    // The cash row is a total over several accounts, so the user is asked to pick a single account
    // instead.
    if (item == kCashRow) {
        core::ShowInfo(QStringLiteral("请选择明细帐户"));
        return;
    }
    if (item == kStockRow) {
        framework::TFrmShowMess wait(this);
        wait.ShowNow();
        ledgers::TFrmStockTotal* w = core::ShowMdiChild<ledgers::TFrmStockTotal>();
        // The pickers of the opened window are set to the same dates that RunTotals receives, so
        // they agree with its figures.
        w->DateFrom->setDate(from);
        w->DateTo->setDate(to);
        w->RunTotals(from, to, QString(), {});
        w->LbCaption->setText(w->DateCaption);
        return;
    }
    if (item == kReceivableRow || item == kPayableRow) {
        framework::TFrmShowMess wait(this);
        wait.ShowNow();
        // The cast gives both branches of the conditional a common pointer type, since TFrmGet and
        // TFrmPay are different classes.
        ledgers::TPartnerSummary* w = item == kReceivableRow
                                          ? static_cast<ledgers::TPartnerSummary*>(core::ShowMdiChild<ledgers::TFrmGet>())
                                          : core::ShowMdiChild<ledgers::TFrmPay>();
        w->ShowAllPartners(from, to);
        return;
    }
    // Any label not handled above is taken as an account name. A new fixed row in the report
    // therefore needs its own branch before this line.
    core::ShowMdiChild<ledgers::TFrmBankDlt>()->ShowJournalOf(item, from, to);
}

} // namespace queries
