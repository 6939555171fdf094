/*
 * Shows the goods beside a category tree and reloads them by tree node or search text. SetupForm
 * opens a list that may be cut to a first number of rows and then fills the tree; later clicks and
 * searches check the RBrow right and pass a condition to ShowSelection. PrintRowLimit looks at the
 * SQL text of the current query to tell the shortened list from a full one, so the wording of that
 * SQL matters.
 */
#include "framework/basedata/uGoodsData.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/basedata/BaseDataSearch.h"
#include "framework/categories/CategoryPicker.h"
#include "framework/categories/CategoryTreeView.h"
#include "framework/basedata/uGoodsDataEdit.h"
#include "framework/categories/uGoodsSort.h"
#include "library/grids/QvDBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <tuple>

namespace framework
{

using core::DMData;
using core::Session;

TFrmGoodsData::TFrmGoodsData(QWidget* parent) : CodedDataList(BaseDataKind::Goods, parent)
{
    setObjectName(QStringLiteral("FrmGoodsData"));
    setWindowTitle(QStringLiteral("商品资料"));
    LbFind->setText(QStringLiteral("商品编码/名称/型号/规格:"));
    Tvtemp = AddCategoryPane();
    SbtMutiSortSet = new QPushButton(QStringLiteral("定义类别(多选)"), Panel3);
    FooterRow()->insertWidget(0, SbtMutiSortSet);
    BtSort = new QPushButton(QStringLiteral("分类编辑(&S)"));
    AddBarButton(BtSort);
    std::tie(BtExcel, Excel2) = AddExcelImport();
    // Multiple selection is what lets SbtMutiSortSetClick work on several rows; the OR keeps the
    // options already set.
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect | qv::dgMultiSelect);

    ui::onEvent(SbtFind, &QPushButton::clicked, this, &TFrmGoodsData::SbtFindClick);
    ui::onEvent(EditFind, &QLineEdit::returnPressed, this, &TFrmGoodsData::EditFindKeyPress);
    ui::onEvent(Tvtemp, &QTreeWidget::itemClicked, this, &TFrmGoodsData::TvtempClick);
    ui::onEvent(BtSort, &QPushButton::clicked, this, &TFrmGoodsData::BtSortClick);
    ui::onEvent(SbtMutiSortSet, &QPushButton::clicked, this, &TFrmGoodsData::SbtMutiSortSetClick);
}

void TFrmGoodsData::SetupForm()
{
    CodedDataList::SetupForm();
    const int first = Session().AcctSettings.GoodsQty;
    // With GoodsQty at 50 the query ends in " order by Id limit 50"; zero or a negative number
    // leaves the limit out and loads all goods.
    OpenList(db::Condition(),
             QStringLiteral(" order by Id") +
                 (first > 0 ? QStringLiteral(" limit ") + QString::number(first) : QString()));
    ReportFile = QStringLiteral("GoodsData.rmf");
    WhereText = db::WhereText();
    BuildTree();
    ShowRecordCount();
}

int TFrmGoodsData::PrintRowLimit() const
{
    // The list opens on the first goods only; its print stops at a thousand rows as well.
    return ADOqData.sql().contains(QStringLiteral(" limit "), Qt::CaseInsensitive) ? 1000 : 0;
}

void TFrmGoodsData::BuildTree()
{
    // The tree accepts no clicks while its nodes are being replaced.
    Tvtemp->setEnabled(false);
    FillCategoryTree(*Tvtemp, DMData()->ADOConnection1, CategoryKind::Goods);
    Tvtemp->setEnabled(true);
}

void TFrmGoodsData::TvtempClick()
{
    RequireRight("RBrow");
    ShowSelection(CategoryCondition(SelectedCategoryKey(*Tvtemp)));
}

void TFrmGoodsData::SbtFindClick()
{
    RequireRight("RBrow");
    // The selected category goes into the condition together with the text, whereas a click on the
    // tree ignores what stands in the search box.
    ShowSelection(GoodsSearchCondition(EditFind->text(), SelectedCategoryKey(*Tvtemp)));
}

void TFrmGoodsData::EditFindKeyPress()
{
    SbtFindClick();
}

std::unique_ptr<CodedDataEdit> TFrmGoodsData::CreateEditDialog(int editMode)
{
    auto dialog = std::make_unique<TFrmGoodsDataEdit>(this);
    // Only mode 1 hands over the selected category, which the dialog puts into its category box
    // when a row is being added.
    if (editMode == 1)
        SelectedPresetCategory(*Tvtemp, dialog->PresetSortKey, dialog->PresetSortName);
    return dialog;
}

void TFrmGoodsData::BtSortClick()
{
    TFrmGoodsSort dialog(this);
    ui::DialogService::exec(&dialog);
    // The tree is read again whatever the dialog returned, because it must show the categories as
    // they now stand.
    BuildTree();
}

void TFrmGoodsData::SbtMutiSortSetClick()
{
    SetCategoryOfSelectedRows(*DBGrid1, CategoryKind::Goods, this);
}

} // namespace framework
