/*
 * Lists the single movements behind one client or clerk and waits for a caller to supply period,
 * column, code and caption. ShowMovements stores these as condition and captions and then runs the
 * statement.
 */
#include "queries/sales/statistics/uOutGainStatDlt.h"

#include "framework/bases/QueryConditions.h"
#include "ledgers/browsers/BillOpenings.h"

#include <QAction>
#include <QLabel>

namespace queries {

const framework::QueryDescription& TFrmOutGainStatDlt::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription d;
        d.module = QStringLiteral("FrmOutGainStatDlt");
        d.select = QStringLiteral("SELECT Dates, FundBillNo, OrderId, BillType, Client, ClientName, Clerk, ClerkName, "
                                  "AddSum, DecSum FROM QueryOutGainstat");
        d.orderBy = QStringLiteral("Dates, FundBillNo, OrderId");
        d.bills = ledgers::OpeningOf(ledgers::OpeningWindow::OutGainStatDlt);
        d.billButton = QStringLiteral("查看单据(&L)");
        // The bill button names this column, so FundBillNo must stay in the select list.
        d.billColumn = QStringLiteral("FundBillNo");
        d.moreSums = {QStringLiteral("AddSum"), QStringLiteral("DecSum")};
        return d;
    }();
    return d;
}

TFrmOutGainStatDlt::TFrmOutGainStatDlt(QWidget* parent) : TDescribedQuery(Description(), parent)
{
    // Hidden because the condition comes from the caller.
    BtFind->setVisible(false);
}

void TFrmOutGainStatDlt::ShowMovements(const QDate& from, const QDate& to, const QString& column, const QString& code,
                                       const QString& caption)
{
    // column is a field name and code its value: Client with C01 gives the movements of client C01
    // within the dates.
    WhereText = framework::conditions::DateRange(from, to) && db::Condition::equals(column, code);
    // Each call replaces the former condition and captions, so one window can serve row after row.
    DateCaption = caption;
    LbCaption->setText(caption);
    RunFirstStatement();
}

} // namespace queries
