/*
 * Lists the goods beside a category tree and reopens the list whenever a category is clicked or a
 * search is run. The current condition is kept in WhereText, which each of these paths replaces
 * before calling OpenList. Adding and editing run the goods dialog on the list's own data set. The
 * automatic-code checkbox is loaded from the session settings, copied back before each dialog and
 * stored when the form closes.
 */
#include "framework/uGoodsData.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/AutoCodeFlags.h"
#include "framework/BaseDataDeleteGuard.h"
#include "framework/BaseDataSearch.h"
#include "framework/CategoryPicker.h"
#include "framework/CategoryTreeView.h"
#include "framework/uGoodsDataEdit.h"
#include "framework/uGoodsSort.h"
#include "library/grids/QvDBGrid.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace framework
{

using core::DMData;
using core::Session;

namespace
{

db::Connection& business()
{
    return DMData()->ADOConnection1;
}

} // namespace

TFrmGoodsData::TFrmGoodsData(QWidget* parent) : TMDIBaseData(parent)
{
    setObjectName(QStringLiteral("FrmGoodsData"));
    setWindowTitle(QStringLiteral("商品资料"));
    LbFind->setText(QStringLiteral("商品编码/名称/型号/规格:"));
    Tvtemp = new QTreeWidget(this);
    Tvtemp->setHeaderHidden(true);
    Tvtemp->setFixedWidth(180);
    AddLeftPane(Tvtemp);
    SbtMutiSortSet = new QPushButton(QStringLiteral("定义类别(多选)"), Panel3);
    FooterRow()->insertWidget(0, SbtMutiSortSet);
    BtSort = new QPushButton(QStringLiteral("分类编辑(&S)"));
    AddBarButton(BtSort);
    BtExcel = new QPushButton(QStringLiteral("从Excel导入"));
    AddBarButton(BtExcel);
    Excel2 = PopupMenu2->addAction(QStringLiteral("从Excel导入"));
    // The import wizard comes with its own piece of work; until then both stay disabled.
    BtExcel->setEnabled(false);
    Excel2->setEnabled(false);
    // Multi-select is needed by SbtMutiSortSetClick, which assigns a category to the selected
    // rows.
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect | qv::dgMultiSelect);

    ui::onEvent(SbtFind, &QPushButton::clicked, this, &TFrmGoodsData::SbtFindClick);
    ui::onEvent(EditFind, &QLineEdit::returnPressed, this, &TFrmGoodsData::EditFindKeyPress);
    ui::onEvent(Tvtemp, &QTreeWidget::itemClicked, this, &TFrmGoodsData::TvtempClick);
    ui::onEvent(BtSort, &QPushButton::clicked, this, &TFrmGoodsData::BtSortClick);
    ui::onEvent(SbtMutiSortSet, &QPushButton::clicked, this, &TFrmGoodsData::SbtMutiSortSetClick);
}

void TFrmGoodsData::SetupForm()
{
    TMDIBaseData::SetupForm();
    ChkAdd->setChecked(Session().AcctSettings.isspadd);
    // A GoodsQty of 200 gives " order by Id limit 200"; zero or a negative number adds no limit,
    // so the opening list is complete.
    const int first = Session().AcctSettings.GoodsQty;
    OpenList(db::Condition(),
             QStringLiteral(" order by Id") +
                 (first > 0 ? QStringLiteral(" limit ") + QString::number(first) : QString()));
    ReportFile = QStringLiteral("GoodsData.rmf");
    WhereText = db::WhereText();
    BuildTree();
    ShowRecordCount();
}

// Decides from the SQL of the list now open, not from a flag, so the answer follows the list: 1000
// after a limited opening, 0 when the statement has no limit clause.
int TFrmGoodsData::PrintRowLimit() const
{
    // The list opens on the first goods only; its print stops at a thousand rows as well.
    return ADOqData.sql().contains(QStringLiteral(" limit "), Qt::CaseInsensitive) ? 1000 : 0;
}

void TFrmGoodsData::BuildTree()
{
    // Disabled during the refill so that the user cannot click nodes that are being replaced.
    Tvtemp->setEnabled(false);
    FillCategoryTree(*Tvtemp, business(), CategoryKind::Goods);
    Tvtemp->setEnabled(true);
}

bool TFrmGoodsData::CheckBeforeDelete()
{
    const QString refusal = baseDataDeleteRefusal(business(), BaseDataKind::Goods, CurrentCode());
    if (refusal.isEmpty()) return true;
    core::ShowInfo(refusal);
    return false;
}

void TFrmGoodsData::DeleteRelated()
{
    deleteBaseDataRelated(business(), BaseDataKind::Goods, CurrentCode());
}

void TFrmGoodsData::TvtempClick()
{
    if (!core::CheckRight(ModuleCode, QStringLiteral("RBrow"), true)) sys::Abort();
    // A tree click filters by category alone and ignores text left in the search box, whereas
    // SbtFindClick combines the text with the selected category.
    WhereText = CategoryCondition(SelectedCategoryKey(*Tvtemp));
    OpenList(WhereText);
    ShowRecordCount();
}

void TFrmGoodsData::SbtFindClick()
{
    if (!core::CheckRight(ModuleCode, QStringLiteral("RBrow"), true)) sys::Abort();
    WhereText = GoodsSearchCondition(EditFind->text(), SelectedCategoryKey(*Tvtemp));
    OpenList(WhereText);
    ShowRecordCount();
}

void TFrmGoodsData::EditFindKeyPress()
{
    SbtFindClick();
}

void TFrmGoodsData::OpenDialog(int editMode)
{
    // The row is remembered by AutoId because the dialog can change its code. Zero stands for an
    // empty list and skips the locate below. After adding, the cursor goes back to the row that
    // was current before.
    const qint64 remembered =
        ADOqData.isEmpty() ? 0 : ADOqData.fieldByName(QStringLiteral("AutoId")).asLargeInt();
    TFrmGoodsDataEdit dialog(this);
    dialog.EditMode = editMode;
    dialog.DSEdit.setDataSet(&ADOqData);
    // The dialog reads this setting to decide whether to propose codes, so the checkbox must be
    // copied before it runs.
    Session().AcctSettings.isspadd = ChkAdd->isChecked();
    if (editMode == 1) {
        QTreeWidgetItem* node = SelectedCategoryNode(*Tvtemp);
        const QString key = CategoryNodeKey(node);
        // With no node or the root selected the presets stay empty, and the new item starts
        // without a category.
        if (node && key != CategoryTree::rootKey()) {
            dialog.PresetSortKey = key;
            dialog.PresetSortName = node->text(0);
        }
    }
    ui::DialogService::exec(&dialog);
    if (ADOqData.isActive() && remembered > 0)
        ADOqData.locate(QStringLiteral("AutoId"), remembered);
}

void TFrmGoodsData::BtAddClick()
{
    TMDIBaseData::BtAddClick();
    OpenDialog(1);
}

void TFrmGoodsData::BtEditClick()
{
    TMDIBaseData::BtEditClick();
    if (!ADOqData.isActive() || ADOqData.isEmpty()) return;
    OpenDialog(2);
}

void TFrmGoodsData::BtSortClick()
{
    TFrmGoodsSort dialog(this);
    ui::DialogService::exec(&dialog);
    // Rebuilt however the dialog was closed, so the tree shows any category changes made there.
    BuildTree();
}

void TFrmGoodsData::SbtMutiSortSetClick()
{
    SetCategoryOfSelectedRows(*DBGrid1, CategoryKind::Goods, this);
}

void TFrmGoodsData::FormClose()
{
    TMDIBaseData::FormClose();
    storeAutoCodeFlag(business(), BaseDataKind::Goods, ChkAdd->isChecked());
}

} // namespace framework
