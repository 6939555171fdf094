/*
 * Lists the movements behind one item, with item and period handed in by the caller through
 * ShowItem instead of being asked for here. The item name selects the SQL text, the dates become
 * its parameters, and the base class's query and grid show the result.
 */
#include "queries/statistics/periods/uMonGainDlt.h"

#include "ledgers/browsers/BillOpenings.h"
#include "ledgers/stock/StockAtDate.h"
#include "platform/sys/Format.h"
#include "queries/statistics/GainDetail.h"

#include <QLabel>

namespace queries {

const framework::QueryDescription& TFrmMonGainDlt::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmMonGainDlt");
        q.handOver = core::QueryVariant::N;
        q.bills = ledgers::OpeningOf(ledgers::OpeningWindow::MonGainDlt);
        q.billButton = QStringLiteral("查看单据(&L)");
        q.moreSums = {QStringLiteral("AddSum"), QStringLiteral("DecSum")};
        return q;
    }();
    return d;
}

TFrmMonGainDlt::TFrmMonGainDlt(QWidget* parent) : TDescribedQuery(Description(), parent)
{
    // The window has no condition of its own to ask for, so the find button is hidden.
    BtFind->setVisible(false);
    resize(720, 480);
}

void TFrmMonGainDlt::ShowItem(const QString& itemName, const QDate& from, const QDate& to)
{
    DateCaption = QStringLiteral("日期: 从") + sys::dateToStr(from) + QStringLiteral(" 到 ") + sys::dateToStr(to);
    LbCaption->setText(DateCaption);
    const QString sql = GainDetailSql(itemName);
    if (sql.isEmpty()) return;
    ADOQueryBill.close();
    // The text from GainDetailSql and the values from StockPeriodParams must name the same
    // parameters; change them together.
    ADOQueryBill.setSql(sql, ledgers::StockPeriodParams(from, to));
    ADOQueryBill.open();
    SortField.clear();
}

} // namespace queries
