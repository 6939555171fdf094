/*
 * Shows the partner list and narrows it in two ways: a click in the category tree selects by
 * category alone, while a search combines the text, the selected category and the type box. Both
 * build a condition and pass it to ShowSelection. The tree also supplies the category that a new
 * partner starts with, and it is rebuilt after the category editor closes. Adding, editing,
 * deleting and the import command itself come from CodedDataList.
 */
#include "framework/basedata/uClientData.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/basedata/BaseDataSearch.h"
#include "framework/categories/CategoryPicker.h"
#include "framework/categories/CategoryTreeView.h"
#include "framework/basedata/uClientDataEdit.h"
#include "framework/categories/uClientSort.h"
#include "library/grids/QvDBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <tuple>

namespace framework
{

using core::DMData;

TFrmClientData::TFrmClientData(QWidget* parent) : CodedDataList(BaseDataKind::Client, parent)
{
    setObjectName(QStringLiteral("FrmClientData"));
    setWindowTitle(QStringLiteral("往来单位"));
    LbFind->setText(QStringLiteral("编码/名称/类别:"));
    CbxType = new QComboBox(Panel1);
    // The order matters: SbtFindClick casts the index of the chosen item straight to PartnerType,
    // so items and enumerators have to stay in step.
    CbxType->addItems({QStringLiteral("全部"), QStringLiteral("客户"), QStringLiteral("供应商"),
                       QStringLiteral("两者"), QStringLiteral("两者都不")});
    SearchRow()->insertWidget(3, CbxType);
    Tvtemp = AddCategoryPane();
    SbtMutiSortSet = new QPushButton(QStringLiteral("定义类别(多选)"), Panel3);
    FooterRow()->insertWidget(0, SbtMutiSortSet);
    BtSort = new QPushButton(QStringLiteral("分类编辑(&S)"));
    AddBarButton(BtSort);
    std::tie(BtExcel, Excel2) = AddExcelImport();
    // Several rows can be marked at once, which SbtMutiSortSetClick needs to give them all one
    // category.
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect | qv::dgMultiSelect);

    // Connected after the type box is filled: adding the first items to an empty combo box changes
    // its current index, which would otherwise start a search during construction.
    ui::onEvent(SbtFind, &QPushButton::clicked, this, &TFrmClientData::SbtFindClick);
    ui::onEvent(EditFind, &QLineEdit::returnPressed, this, &TFrmClientData::EditFindKeyPress);
    ui::onEvent(CbxType, &QComboBox::currentIndexChanged, this, &TFrmClientData::SbtFindClick);
    ui::onEvent(Tvtemp, &QTreeWidget::itemClicked, this, &TFrmClientData::TvtempClick);
    ui::onEvent(BtSort, &QPushButton::clicked, this, &TFrmClientData::BtSortClick);
    ui::onEvent(SbtMutiSortSet, &QPushButton::clicked, this, &TFrmClientData::SbtMutiSortSetClick);
}

void TFrmClientData::SetupForm()
{
    CodedDataList::SetupForm();
    // An empty condition sets no restriction, so the list opens on all partners.
    OpenList(db::Condition());
    ReportFile = QStringLiteral("ClientData.rmf");
    WhereText = db::WhereText();
    BuildTree();
    ShowRecordCount();
}

void TFrmClientData::BuildTree()
{
    // Disabled while it is refilled, so that the user cannot click into a half-built tree.
    Tvtemp->setEnabled(false);
    FillCategoryTree(*Tvtemp, DMData()->ADOConnection1, CategoryKind::Client);
    Tvtemp->setEnabled(true);
}

void TFrmClientData::TvtempClick()
{
    RequireRight("RBrow");
    // The search text and the type box play no part here, even when they are filled in.
    ShowSelection(CategoryCondition(SelectedCategoryKey(*Tvtemp)));
}

void TFrmClientData::SbtFindClick()
{
    RequireRight("RBrow");
    // A combo box without a selection reports -1; qMax turns that into 0, the entry for all types.
    ShowSelection(PartnerSearchCondition(EditFind->text(), SelectedCategoryKey(*Tvtemp),
                                         PartnerType(qMax(0, CbxType->currentIndex()))));
}

void TFrmClientData::EditFindKeyPress()
{
    SbtFindClick();
}

std::unique_ptr<CodedDataEdit> TFrmClientData::CreateEditDialog(int editMode)
{
    auto dialog = std::make_unique<TFrmClientDataEdit>(this);
    // Only a new partner takes the category selected in the tree; an edited one shows the category
    // stored in its row.
    if (editMode == 1)
        SelectedPresetCategory(*Tvtemp, dialog->PresetSortKey, dialog->PresetSortName);
    return dialog;
}

void TFrmClientData::AfterExcelImport()
{
    const QDate start = core::Session().AcctSettings.StartDate;
    // There is no WHERE clause, so partners that existed before the import get the date as well.
    // An invalid start date is written as NULL.
    DMData()->ADOConnection1.execute(QStringLiteral("update Client set Firstdate = :d"),
                                     {{QStringLiteral(":d"), start.isValid() ? QVariant(start) : QVariant()}});
}

void TFrmClientData::BtSortClick()
{
    TFrmClientSort dialog(this);
    ui::DialogService::exec(&dialog);
    // The editor may have added, renamed or removed categories, so the tree is read again however
    // the dialog was closed.
    BuildTree();
}

void TFrmClientData::SbtMutiSortSetClick()
{
    SetCategoryOfSelectedRows(*DBGrid1, CategoryKind::Client, this);
}

} // namespace framework
