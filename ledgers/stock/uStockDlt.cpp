/*
 * Shows the stock ledger of goods items over a period, in rows that Ledger prepares and the grid
 * then reads back. There are two ways in, BtFindClick from the inputs and ShowLedgerOf from a row
 * of another window. Both close ADOQueryBill, fill the rows inside Ledger.Refill and finish with
 * openGrid, and that order has to be kept. The cost repair works on the same inputs and runs the
 * search again when it succeeds.
 */
#include "ledgers/stock/uStockDlt.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/layouts/GridLayout.h"
#include "framework/pickers/uFindGoods.h"
#include "ledgers/browsers/BillOpenings.h"
#include "ledgers/stock/CostRepair.h"
#include "ledgers/stock/PeriodConditionBox.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace ledgers {

const framework::QueryDescription& TFrmStockDlt::Description()
{
    static const framework::QueryDescription d = [] {
        // No select is given here; openGrid takes the SQL and its parameters from Ledger.
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmStockDlt");
        q.handOver = core::QueryVariant::N;
        q.bills = OpeningOf(OpeningWindow::StockDlt);
        return q;
    }();
    return d;
}

TFrmStockDlt::TFrmStockDlt(QWidget* parent)
    : TDescribedQuery(Description(), parent), Ledger(core::DMData()->ADOConnection1)
{
    Conditions = new PeriodConditionBox(QStringLiteral("商  品:"), Panel1);
    // These members point to the box's own widgets, so a change through either is seen by both.
    DateFrom = Conditions->DateFrom;
    DateTo = Conditions->DateTo;
    EditStorage = Conditions->EditStorage;
    EditGoods = Conditions->EditGoods;
    BtStorage = Conditions->BtStorage;
    BtGoods = Conditions->BtGoods;
    BtQuery = new QPushButton(QStringLiteral("查询确定"), Conditions);
    BtClear = new QPushButton(QStringLiteral("清理数据"), Conditions);
    SbtXfCost = new QPushButton(QStringLiteral("按时间顺序重新修复成本价"), Conditions);
    Conditions->Grid->addWidget(BtQuery, 1, 4);
    Conditions->Grid->addWidget(BtClear, 1, 5);
    Conditions->Grid->addWidget(SbtXfCost, 1, 6);
    // Relies on Panel1 having a QHBoxLayout; the cast does not check it.
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, Conditions);
    LbCaption->hide();
    // BtQuery inside the box takes the place of the base window's find button and calls the same
    // BtFindClick.
    BtFind->setVisible(false);
    // The ledger reads in its own order: no footer line and no sorting by a title.
    DBGridEh1->SetFooterRowCount(0);
    DBGridEh1->OnTitleClick = nullptr;
    ui::onEvent(BtQuery, &QPushButton::clicked, this, [this] { BtFindClick(); });
    ui::onEvent(BtClear, &QPushButton::clicked, this, &TFrmStockDlt::BtClearClick);
    ui::onEvent(SbtXfCost, &QPushButton::clicked, this, &TFrmStockDlt::SbtXfCostClick);
    ui::onEvent(BtStorage, &QToolButton::clicked, this, &TFrmStockDlt::BtStorageClick);
    ui::onEvent(BtGoods, &QToolButton::clicked, this, &TFrmStockDlt::BtGoodsClick);
    resize(900, 520);
}

void TFrmStockDlt::SetupForm()
{
    TDescribedQuery::SetupForm();
    // Set once more after the base setup, so that no footer line remains whatever that step did.
    DBGridEh1->SetFooterRowCount(0);
    // Keeps the width OpType has after setup. openGrid passes it to each fit, so that the fit
    // starts from this width and not from the one an earlier, longer title left behind.
    qv::TDBGridColumnsEh* columns = DBGridEh1->Columns();
    for (int i = 0; i < columns->Count(); ++i)
        if (columns->GetColumn(i)->FieldName().compare(QStringLiteral("OpType"), Qt::CaseInsensitive) == 0)
            m_typeWidth = columns->GetColumn(i)->Width();
}

void TFrmStockDlt::FormShow()
{
    TDescribedQuery::FormShow();
    Conditions->ResetPeriod();
    DateCaption = Conditions->DateCaption();
    // The window opens without rows until a search or a drill fills it.
    ADOQueryBill.close();
    EditGoods->setFocus();
}

bool TFrmStockDlt::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // Enter is tried as a move first; the base handler gets the key only if the focus did not
    // move, for example because it is on a button.
    return PeriodConditionBox::FocusNextOnEnter(this, key) || TDescribedQuery::FormKeyDown(key, shift);
}

void TFrmStockDlt::openGrid()
{
    // Closed before the SQL is replaced, and opened again so that the rows just prepared are read.
    ADOQueryBill.close();
    ADOQueryBill.setSql(Ledger.SelectSql(), Ledger.SelectParams());
    ADOQueryBill.open();
    // A block's title row names the goods item in full: its column is widened to show it.
    framework::FitColumnToTexts(*DBGridEh1, QStringLiteral("OpType"), Ledger.Titles(), m_typeWidth);
}

void TFrmStockDlt::BtFindClick()
{
    TMDIBaseQuery::BtFindClick();
    const QString goodsText = EditGoods->text();
    // A goods item is required, while an empty storage means all storages.
    if (goodsText.isEmpty()) {
        core::ShowInfo(QStringLiteral("请选择商品!"));
        return;
    }
    const QString goodsHint = PeriodConditionBox::Hint(EditGoods);
    // The edit holds either a typed code or the name of a picked item, so Id is compared with both
    // text and hint. A pick showing "Pen" with the hint "0007" is found by the second comparison.
    WhereText = db::Condition(QStringLiteral("(Id = ? OR Id = ?)"), {goodsText, goodsHint});
    DateCaption = Conditions->DateCaption();
    CaptionText = QStringLiteral("商品:") + goodsText;
    if (!EditStorage->text().isEmpty()) CaptionText += QStringLiteral(" 仓库:") + EditStorage->text();
    // The text decides: once the edit is emptied all storages are meant, even though its hint
    // still holds the earlier Id.
    const QString storage = EditStorage->text().isEmpty() ? QString() : PeriodConditionBox::Hint(EditStorage);
    const QDate from = DateFrom->date(), to = DateTo->date();
    // The grid lets go of its rows before Refill replaces them.
    ADOQueryBill.close();
    db::Connection& connection = core::DMData()->ADOConnection1;
    // The callback captures the local variables by reference, and openGrid needs its rows, so
    // Refill has to run it before returning.
    Ledger.Refill([&] {
        QString sql = QStringLiteral("SELECT Id, COALESCE(Name, ''), COALESCE(Model, ''), COALESCE(Standard, '') FROM Goods");
        db::Params params;
        // Adds the condition to the SQL and its values to params together; ORDER BY has to follow
        // it, so it is appended afterwards.
        db::Condition::appendWhere(&sql, &params, WhereText);
        db::Statement goods(connection, sql + QStringLiteral(" ORDER BY Id"));
        goods.bindAll(params);
        // More than one item may match, and each fills its own part of the ledger, in the order of
        // Id.
        while (goods.step())
            Ledger.FillGoodsLedger({goods.value(0).toString(), goods.value(1).toString(), goods.value(2).toString(),
                                    goods.value(3).toString()},
                                   storage, from, to);
    });
    openGrid();
}

void TFrmStockDlt::BtClearClick()
{
    TMDIBaseQuery::BtClearClick();
    Conditions->ResetPeriod();
    EditGoods->clear();
    EditStorage->clear();
    // The ledger is emptied first, so openGrid then shows the grid without movements.
    Ledger.Clear();
    openGrid();
}

void TFrmStockDlt::ShowLedgerOf(const LedgerGoods& goods, const QString& storageText, const QString& storageId,
                                const QDate& from, const QDate& to)
{
    DateFrom->setDate(from);
    DateTo->setDate(to);
    // Built from the two date edits, so it has to come after both are set.
    DateCaption = Conditions->DateCaption();
    // Filling text and hint as a picker would lets a later search or cost repair work on this same
    // item and storage.
    PeriodConditionBox::SetPicked(EditGoods, goods.name, goods.id);
    PeriodConditionBox::SetPicked(EditStorage, storageText, storageId);
    ADOQueryBill.close();
    const QString storage = storageText.isEmpty() ? QString() : storageId;
    // The caller supplies name, model and standard, so no lookup in Goods is needed here.
    Ledger.Refill([&] { Ledger.FillGoodsLedger(goods, storage, from, to); });
    openGrid();
}

void TFrmStockDlt::BtStorageClick()
{
    Conditions->PickStorage();
    EditStorage->setFocus();
}

void TFrmStockDlt::BtGoodsClick()
{
    framework::TFrmFindGoods picker(this);
    ui::DialogService::exec(&picker);
    if (!picker.SelectedId.isEmpty()) PeriodConditionBox::SetPicked(EditGoods, picker.SelectedName, picker.SelectedId);
}

void TFrmStockDlt::SbtXfCostClick()
{
    // The search is repeated only after a successful repair, to show the new costs; otherwise the
    // rows stay as they are.
    if (RepairCost()) BtFindClick();
}

bool TFrmStockDlt::RepairCost()
{
    db::Connection& connection = core::DMData()->ADOConnection1;
    // These tests come before the repair call, and each one that fails leaves with false. A closed
    // month is tested first, as it stops the repair for every item.
    if (AnyMonthClosed(connection)) {
        core::ShowInfo(QStringLiteral("已经月结了,请先全部反月结,否则不能进行!"));
        return false;
    }
    // The right asked for is RAdd of FrmBillChgPrice, not one of this window's own.
    if (!core::CheckRight(QStringLiteral("FrmBillChgPrice"), QStringLiteral("RAdd"), true)) return false;
    if (EditGoods->text().isEmpty()) {
        core::ShowInfo(QStringLiteral("请先选择商品,否则不能进行!"));
        return false;
    }
    // Unlike the search, the repair does not take an empty storage as all storages.
    if (EditStorage->text().isEmpty()) {
        core::ShowInfo(QStringLiteral("请先选择仓库,否则不能进行!"));
        return false;
    }
    const core::TAcctSettings& s = core::Session().AcctSettings;
    CostRepairResult result;
    try {
        // Goods and storage go in as the Ids kept in the hints, and the price and amount decimals
        // come from the account settings.
        result = RepairCostInDateOrder(connection, PeriodConditionBox::Hint(EditGoods),
                                       PeriodConditionBox::Hint(EditStorage), s.PriceDeci, s.SumDeci);
    } catch (const db::DbError&) {
        core::ShowInfo(QStringLiteral("存盘失败！"));
        return false;
    }
    // The two Ids did not lead to exactly one stock row, so the user is asked to pick both again.
    if (result == CostRepairResult::NotOneStockRow) {
        core::ShowInfo(QStringLiteral("请重新选择商品和仓库,请选择一个商品,否则不能进行!"));
        return false;
    }
    return true;
}

TFrmStockDlt* OpenStockLedger(const LedgerGoods& goods, const QString& storageText, const QString& storageId,
                              const QDate& from, const QDate& to)
{
    // Without the browse right no window is opened and the result is null, which a caller has to
    // allow for.
    if (!core::CheckRight(QStringLiteral("FrmStockDlt"), QStringLiteral("RBrow"), true)) return nullptr;
    TFrmStockDlt* ledger = core::ShowMdiChild<TFrmStockDlt>();
    // Filled only after the window is shown: FormShow resets the period and closes the query,
    // which would undo a fill made earlier.
    ledger->ShowLedgerOf(goods, storageText, storageId, from, to);
    return ledger;
}

} // namespace ledgers
