/*
 * Lists stock by goods item and storage, with the rows chosen by the condition dialog, a click in
 * the category tree or a drill from another window. The tree and the drill set WhereText first and
 * then call Show, which runs the statement, so the order of these two steps matters. Deletion and
 * the ledger drill work on the current row of ADOQueryBill.
 */
#include "ledgers/stock/uStock.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/QueryConditions.h"
#include "framework/categories/CategoryTree.h"
#include "framework/categories/CategoryTreeView.h"
#include "ledgers/stock/StockValuation.h"
#include "ledgers/stock/uStockCond.h"
#include "ledgers/stock/uStockDlt.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ledgers {

const framework::QueryDescription& TFrmStock::Description()
{
    static const framework::QueryDescription d = [] {
        // Works on a copy of the shared "select *" description, so the dialog and the extra sum
        // added here do not reach StockListStatement's own entry.
        framework::QueryDescription q = StockListStatement(-1);
        q.dialog = &framework::MakeConditionDialog<TFrmStockCond>;
        q.handOver = core::QueryVariant::E;
        q.moreSums = {QStringLiteral("CostSum")};
        return q;
    }();
    return d;
}

TFrmStock::TFrmStock(QWidget* parent) : StockValueQuery(Description(), parent)
{
    // The new actions go before the third one of the base toolbar; with fewer than three, value
    // gives null and insertActions appends them.
    QAction* before = ToolBar1->actions().value(2);
    BtLookLedger = new QAction(QStringLiteral("查看明细(&L)"), ToolBar1);
    BtPrice = new QAction(QStringLiteral("价格方式(&J)"), ToolBar1);
    BtDelete = new QAction(QStringLiteral(" 删除(&D)"), ToolBar1);
    ToolBar1->insertActions(before, {BtLookLedger, BtPrice, BtDelete});
    DBGridEh1->setToolTip(QStringLiteral("双击查看明细(Alt+L)"));
    // The grid calls a function member instead of emitting a signal, so the handler is wrapped in
    // ui::runHandler here, while the actions go through ui::onEvent.
    DBGridEh1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtLookClick(); }); };

    Tvtemp = new QTreeWidget(this);
    Tvtemp->setHeaderHidden(true);
    Tvtemp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* splitter = new QSplitter(this);
    // Relies on the base window having a QVBoxLayout; the cast does not check it.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // The position is read before the grid is taken out, since indexOf would give -1 afterwards;
    // the splitter then goes into the same place.
    const int at = layout->indexOf(DBGridEh1);
    layout->removeWidget(DBGridEh1);
    splitter->addWidget(Tvtemp);
    splitter->addWidget(DBGridEh1);
    // Only the grid, at index 1, has a stretch factor, so it takes the extra width when the window
    // grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({160, 620});
    layout->insertWidget(at, splitter, 1);

    ui::onEvent(BtLookLedger, &QAction::triggered, this, &TFrmStock::BtLookClick);
    ui::onEvent(BtPrice, &QAction::triggered, this, [this] { BtPriceClick(); });
    ui::onEvent(BtDelete, &QAction::triggered, this, &TFrmStock::BtDeleteClick);
    ui::onEvent(Tvtemp, &QTreeWidget::itemClicked, this, [this] { TvtempClick(); });
    resize(900, 520);
}

const framework::QueryDescription& TFrmStock::Statement(int shown) const
{
    return StockListStatement(shown);
}

void TFrmStock::SetupForm()
{
    TDescribedQuery::SetupForm();
    buildTree();
}

void TFrmStock::buildTree()
{
    Tvtemp->clear();
    QTreeWidgetItem* root = framework::AddCategoryNode(
        *Tvtemp, nullptr, {framework::CategoryTree::rootKey(), framework::CategoryTree::rootName(), QString()});
    // Ordering by sKey matters: FindSortNode searches only the nodes added so far, so a parent's
    // key has to sort before those of its children.
    db::Statement st(core::DMData()->ADOConnection1,
                     QStringLiteral("SELECT sKey, COALESCE(SortName, ''), COALESCE(ParentKey, '') FROM GoodsSort ORDER BY sKey"));
    while (st.step()) {
        // A category whose parent is missing stands under the root.
        QTreeWidgetItem* parent = framework::FindSortNode(*Tvtemp, st.value(2).toString());
        framework::AddCategoryNode(*Tvtemp, parent ? parent : root,
                                   {st.value(0).toString(), st.value(1).toString(), st.value(2).toString()});
    }
    root->setExpanded(true);
}

void TFrmStock::TvtempClick()
{
    if (!core::CheckRight(ModuleCode, QStringLiteral("RBrow"), true)) return;
    // The category replaces the previous condition instead of narrowing it.
    WhereText = framework::conditions::InCategory(QStringLiteral("SortCode"), framework::SelectedCategoryKey(*Tvtemp));
    // State -1 goes back to the first statement, so a price basis shown before the click gives way
    // to the stock cost.
    Show(-1);
}

void TFrmStock::BtDeleteClick()
{
    RequireRight("RDelete");
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    // At a price basis CostSum is quantity times that price, so a row of quantity 0 shows 0 here
    // even while a cost amount is still stored. The delete statement tests the stored columns
    // themselves and keeps such a row.
    if (ADOQueryBill.fieldByName(QStringLiteral("Quantity")).asFloat() != 0 ||
        ADOQueryBill.fieldByName(QStringLiteral("CostSum")).asFloat() != 0) {
        core::ShowMessage(QStringLiteral("库存数量或金额不为零,不能删除!"));
        return;
    }
    if (ui::DialogService::messageBox(QStringLiteral("询问"), QStringLiteral("是否删除此记录？"), QMessageBox::Question,
                                      QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok) {
        // The emptiness is tested again inside the delete: a row another workstation filled
        // meanwhile stays.
        core::DMData()->ADOConnection1.execute(
            QStringLiteral("DELETE FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s AND COALESCE(Quantity, 0) = 0 "
                           "AND COALESCE(CostSum, 0) = 0"),
            {{QStringLiteral(":g"), ADOQueryBill.fieldByName(QStringLiteral("GoodsId")).asString()},
             {QStringLiteral(":s"), ADOQueryBill.fieldByName(QStringLiteral("StorageNo")).asString()}});
    }
    // Runs after Cancel as well, and keeps the current condition and shown state.
    RunFirstStatement();
}

void TFrmStock::BtLookClick()
{
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    auto text = [this](const char* column) { return ADOQueryBill.fieldByName(QString::fromLatin1(column)).asString(); };
    // The ledger opens on the business month up to the business date, the same period
    // PeriodConditionBox::ResetPeriod sets.
    const QDate today = core::Session().BusinessDate;
    OpenStockLedger({text("GoodsId"), text("GoodsName"), text("Model"), text("Standard")}, text("StorageName"),
                    text("StorageNo"), QDate(today.year(), today.month(), 1), today);
}

void TFrmStock::ShowGoods(const QString& goodsId)
{
    WhereText = db::Condition::equals(QStringLiteral("GoodsId"), goodsId);
    // The old caption described another condition, so it is emptied before the item's rows appear.
    DateCaption.clear();
    LbCaption->clear();
    Show(-1);
}

} // namespace ledgers
