/*
 * Lists goods with stock figures and lets the user take one row or, where the caller allows it,
 * several ticked rows. SetupForm reads the caller's PickMode once and ApplyPickMode shapes the
 * grid and the confirm button to match. Ticks live in the rows of ADOQuery1 in memory. Both ways
 * out write PickMode again as the result, so the caller must set it before each run and read it
 * after the dialog is accepted.
 */
#include "framework/pickers/uFindGoodsA.h"

#include "framework/basedata/uGoodsDataEdit.h"
#include "framework/categories/uGoodsSort.h"
#include "framework/pickers/PickerAdd.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace framework
{

namespace
{

const QString TickColumn = QStringLiteral("IsSelect");

} // namespace

TFrmFindGoodsA::TFrmFindGoodsA(QWidget* parent) : GoodsPicker(QStringLiteral("FindGoodsA"), parent)
{
    setObjectName(QStringLiteral("FrmFindGoodsA"));
    DBGridEh1 = DBGrid1;
    // Ticks stay in the rows held in memory; nothing is ever written back from this list.
    ADOQuery1.setBatchMode(true);
    BtAdd->setText(QStringLiteral("新增商品(&A)"));
    BtConfirm->setText(QStringLiteral("多选加入(F2)"));
    BtOk = new QPushButton(QStringLiteral("选择(&C)"), this);
    BtStock = new QPushButton(QStringLiteral("查库存(&K)"), this);
    BtSort = new QPushButton(QStringLiteral("分类编辑(&K)"), this);
    for (QPushButton* b : {BtOk, BtStock, BtSort}) b->setAutoDefault(false);
    ButtonRow()->insertWidget(1, BtSort);
    ButtonRow()->insertWidget(2, BtStock);
    // Placed by the position of BtCancel rather than a fixed index, because the two inserts above
    // have already shifted the row.
    ButtonRow()->insertWidget(ButtonRow()->indexOf(BtCancel), BtOk);
    DBGrid1->setToolTip(QStringLiteral("双击选定记录"));

    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmFindGoodsA::BtOkClick);
    ui::onEvent(BtAdd, &QPushButton::clicked, this, &TFrmFindGoodsA::BtAddClick);
    ui::onEvent(BtStock, &QPushButton::clicked, this, &TFrmFindGoodsA::BtStockClick);
    ui::onEvent(BtSort, &QPushButton::clicked, this, &TFrmFindGoodsA::BtSortClick);
    DBGrid1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtOkClick(); }); };
    // The key is bound once here, but the pick mode is known only in SetupForm, so the test is
    // made at each press.
    OnListKey(Qt::Key_F2, [this] {
        if (m_multiPick) BtConfirmClick();
    });
}

void TFrmFindGoodsA::SetupForm()
{
    // Kept apart from PickMode, which the confirm handlers overwrite with 1 or 2. It is read
    // before the base setup, so the mode is settled whatever that calls.
    m_multiPick = PickMode == 0;
    GoodsPicker::SetupForm();
    ApplyPickMode();
}

void TFrmFindGoodsA::ApplyPickMode()
{
    // Ticking needs a current column, so the list selects cells while ticks are allowed.
    DBGrid1->SetReadOnly(!m_multiPick);
    // Clears or sets just the row-select bit; the grid's other options stay as they are.
    DBGrid1->SetOptions(m_multiPick ? DBGrid1->Options() & ~qv::TQvDBGridOptions(qv::dgRowSelect)
                                    : DBGrid1->Options() | qv::dgRowSelect);
    qv::TDBGridColumnsEh* columns = DBGrid1->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        qv::TColumnEh* c = columns->GetColumn(i);
        const bool tick = c->FieldName().compare(TickColumn, Qt::CaseInsensitive) == 0;
        // While ticking is allowed the grid as a whole is editable, so every column except the
        // tick column is locked one by one.
        c->SetReadOnly(!tick);
        if (!tick) continue;
        c->SetCheckboxes(true);
        c->SetVisible(m_multiPick);
    }
    BtConfirm->setVisible(m_multiPick);
    BtConfirm->setEnabled(m_multiPick);
}

GoodsPickerQuery TFrmFindGoodsA::ListHead() const
{
    GoodsPickerQuery head;
    head.withStock = true;
    head.storageNo = StorageNo;
    head.hideServiceGoods = !CallerMayCarryServiceGoods(CallerModule);
    return head;
}

QStringList TFrmFindGoodsA::TickedIds() const
{
    QStringList out;
    // A list that was never opened gives no codes. The two column positions are looked up once,
    // before the walk over the rows, which reads by row number and does not move the current row.
    if (!ADOQuery1.isActive()) return out;
    const int tick = ADOQuery1.fieldByName(TickColumn).index();
    const int id = ADOQuery1.fieldByName(QStringLiteral("Id")).index();
    for (int r = 0; r < ADOQuery1.rowCount(); ++r)
        if (ADOQuery1.rowValue(r, tick).toInt() != 0) out << ADOQuery1.rowValue(r, id).toString();
    return out;
}

void TFrmFindGoodsA::Cbx1Change()
{
    GoodsPicker::Cbx1Change();
    StoreSearchMode(QString::fromLatin1(GoodsPickerModeRow), SearchMode);
}

void TFrmFindGoodsA::SortByF6()
{
    GoodsPicker::SortByF6();
    SetOrderColumn(GoodsF6Column(SearchMode));
}

void TFrmFindGoodsA::BtConfirmClick()
{
    if (!m_multiPick) return;
    // Settles an edit still open in the grid, so that the last tick counts when the rows are read.
    if (ADOQuery1.isActive()) ADOQuery1.checkBrowseMode();
    // An empty SelectedId beside PickMode 1 tells the caller to look at the ticks and not at a
    // single code.
    SelectedId.clear();
    PickMode = 1;
    SetModalResult(QDialog::Accepted);
}

void TFrmFindGoodsA::BtOkClick()
{
    // With no row to take, the button, Enter and double click do nothing and the dialog stays
    // open.
    if (!ADOQuery1.isActive() || ADOQuery1.isEmpty()) return;
    ADOQuery1.checkBrowseMode();
    PickMode = 2;
    ChooseCurrentRow();
}

void TFrmFindGoodsA::DBGrid1KeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) BtOkClick();
}

void TFrmFindGoodsA::DBGrid1TitleClick(qv::TQvColumn* column)
{
    // A click on the tick title is swallowed here and does not reach the base's title handling.
    if (column && column->FieldName().compare(TickColumn, Qt::CaseInsensitive) == 0) return;
    GoodsPicker::DBGrid1TitleClick(column);
}

void TFrmFindGoodsA::SbtinterfaceClick()
{
    GoodsPicker::SbtinterfaceClick();
    // The read-only flags, check boxes and visibility belong to the columns, so they are set again
    // once the base handler has run.
    ApplyPickMode();
}

void TFrmFindGoodsA::BtAddClick()
{
    AddRecordThroughDialog(QStringLiteral("FrmGoodsData"), QStringLiteral("Goods"),
                           [this] { return std::make_unique<TFrmGoodsDataEdit>(this); });
    Edit1Change();
}

void TFrmFindGoodsA::BtStockClick()
{
    ShowStockOfCurrentRow();
}

void TFrmFindGoodsA::BtSortClick()
{
    TFrmGoodsSort dialog(this);
    ui::DialogService::exec(&dialog);
}

} // namespace framework
