/*
 * Describes a list of sales orders joined to client and salesman names, and adds a button that
 * stops the current order. The stop goes through StopSalesOrder, after which the list is read
 * again and searched for the same bill number.
 */
#include "queries/sales/uQryOutOrderBill.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "ledgers/browsers/BillOpenings.h"
#include "ledgers/browsers/uBillListCond.h"
#include "platform/ui/Handlers.h"
#include "queries/sales/SalesOrderStop.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace queries {

const framework::QueryDescription& TFrmOutOrderBill::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmOutOrderBill");
        q.dialog = framework::MakeConditionDialog<ledgers::TFrmOutOrderCond1>;
        // Left joins keep an order whose client or salesman has no matching record; COALESCE then
        // shows an empty name instead of null.
        q.select = QStringLiteral("SELECT a.*, COALESCE(b.Name, '') AS ClientName, COALESCE(c.Name, '') AS OperationerName "
                                  "FROM GoodsOutOrder a LEFT JOIN Client b ON a.Client = b.Id "
                                  "LEFT JOIN Operationer c ON a.Operationer = c.Id");
        q.orderBy = QStringLiteral("a.BillNo");
        q.bills = ledgers::OpeningOf(ledgers::OpeningWindow::OutOrderBill);
        q.billButton = QStringLiteral("查看单据(&L)");
        return q;
    }();
    return d;
}

TFrmOutOrderBill::TFrmOutOrderBill(QWidget* parent) : TDescribedQuery(Description(), parent)
{
    BtStop = new QPushButton(QStringLiteral("中止执行"), Panel1);
    // The static cast is unchecked, so Panel1 must keep a QHBoxLayout as its layout.
    static_cast<QHBoxLayout*>(Panel1->layout())->addWidget(BtStop);
    ui::onEvent(BtStop, &QPushButton::clicked, this, &TFrmOutOrderBill::BtStopClick);
}

void TFrmOutOrderBill::BtStopClick()
{
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    // Taken before the write, because the reread below replaces the rows and loses the cursor.
    const QString billNo = ADOQueryBill.fieldByName(QStringLiteral("BillNo")).asString();
    if (ADOQueryBill.fieldByName(QStringLiteral("isstop")).value().toBool()) {
        core::ShowInfo(QStringLiteral("此商品已经中止执行过了"));
        return;
    }
    if (!core::CheckRight(QStringLiteral("FrmOrderOut"), QStringLiteral("REdit"), true)) return;
    // Any result other than Done ends here, without the success message or a reread.
    if (StopSalesOrder(core::DMData()->ADOConnection1, billNo) != ledgers::WriteResult::Done) return;
    core::ShowInfo(billNo + QStringLiteral("订单中止执行成功!"));
    RunFirstStatement();
    // If the order is no longer in the list, the loop runs to the end and the cursor stays there.
    for (ADOQueryBill.first(); !ADOQueryBill.eof(); ADOQueryBill.next())
        if (ADOQueryBill.fieldByName(QStringLiteral("BillNo")).asString() == billNo) break;
}

} // namespace queries
