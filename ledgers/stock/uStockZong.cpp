/*
 * Shows stock per goods item summed over the storages, using the base query's re-valuation with a
 * grouped statement for each price basis. Statement supplies that grouped query, and BtLookClick
 * leads from a row to the stock window with the same item.
 */
#include "ledgers/stock/uStockZong.h"

#include "core/uDMData.h"
#include "ledgers/stock/StockValuation.h"
#include "ledgers/stock/uStock.h"
#include "ledgers/stock/uStockCond.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

namespace ledgers {

const framework::QueryDescription& TFrmStockZong::Description()
{
    static const framework::QueryDescription d = [] {
        // Starts from a copy of the statement for basis 0, so the dialog and hand-over set here do
        // not alter what StockZongStatement returns elsewhere.
        framework::QueryDescription q = StockZongStatement(0);
        q.dialog = &framework::MakeConditionDialog<TFrmStockCond>;
        q.handOver = core::QueryVariant::E;
        return q;
    }();
    return d;
}

TFrmStockZong::TFrmStockZong(QWidget* parent) : StockValueQuery(Description(), parent)
{
    // Taken before anything is inserted, so both actions land in front of it in the order given.
    QAction* before = ToolBar1->actions().value(2);
    BtLookStock = new QAction(QStringLiteral("查看明细(&L)"), ToolBar1);
    BtPrice = new QAction(QStringLiteral("价格方式(&J)"), ToolBar1);
    ToolBar1->insertActions(before, {BtLookStock, BtPrice});
    DBGridEh1->setToolTip(QStringLiteral("双击查看明细(Alt+L)"));
    DBGridEh1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtLookClick(); }); };
    ui::onEvent(BtLookStock, &QAction::triggered, this, &TFrmStockZong::BtLookClick);
    ui::onEvent(BtPrice, &QAction::triggered, this, [this] { BtPriceClick(); });
}

const framework::QueryDescription& TFrmStockZong::Statement(int shown) const
{
    // The grouped statement is the same at the opening and at the stock cost.
    return StockZongStatement(std::max(shown, 0));
}

void TFrmStockZong::BtLookClick()
{
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    // The browse right on the stock window is checked before that window is brought up; a refusal
    // ends the drill here.
    if (!core::CheckRight(QStringLiteral("FrmStock"), QStringLiteral("RBrow"), true)) return;
    const QString goods = ADOQueryBill.fieldByName(QStringLiteral("GoodsId")).asString();
    core::ShowMdiChild<TFrmStock>()->ShowGoods(goods);
}

} // namespace ledgers
