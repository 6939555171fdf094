/*
 * Computes the operating rows for the period and opens the movements of a chosen row. Compute
 * feeds the refill in TPeriodAnalysis, and BtLookClick passes the label of the listed row and the
 * pickers' dates to TFrmMonGainDlt.
 */
#include "queries/statistics/periods/uMonGainStat1.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "queries/statistics/GainDetail.h"
#include "queries/statistics/OperatingAmounts.h"
#include "queries/statistics/periods/uMonGainDlt.h"
#include "platform/ui/DateEdit.h"

namespace queries {

const framework::QueryDescription& TFrmMonGainStat1::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmMonGainStat1");
        q.handOver = core::QueryVariant::N;
        return q;
    }();
    return d;
}

TFrmMonGainStat1::TFrmMonGainStat1(QWidget* parent)
    : TPeriodAnalysis(Description(), QStringLiteral("明细帐本(&L)"), parent)
{
}

QList<TPeriodAnalysis::Row> TFrmMonGainStat1::Compute(const QDate& from, const QDate& to)
{
    QList<Row> rows;
    // Each figure is converted from units to an amount before it is stored. TotalSum gets an empty
    // QVariant, because these rows carry a single figure.
    for (const OperatingRow& r : OperatingRows(ReadOperatingAmounts(core::DMData()->ADOConnection1, from, to)))
        rows.append({r.itemName, UnitsToAmount(r.itemSum), QVariant()});
    return rows;
}

void TFrmMonGainStat1::BtLookClick()
{
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    const QString item = CurrentItem();
    // A total has no movements of its own, so it is turned away before a detail window is opened.
    if (IsGainTotal(item)) {
        core::ShowInfo(QStringLiteral("请先选择明细类!"));
        return;
    }
    core::ShowMdiChild<TFrmMonGainDlt>()->ShowItem(item, DateFrom->date(), DateTo->date());
}

} // namespace queries
