/*
 * Shows the partners in a grid that can be narrowed by category tree, search text and partner
 * type. Each filter action first checks the browse right, then stores a condition in WhereText,
 * reopens the list with it and refreshes the record count. Adding and editing both go through
 * OpenDialog, which lends the edit dialog this window's own dataset, so the dialog's moves and
 * reloads act on the list itself. ChkAdd carries the automatic code setting: it is loaded from the
 * session, copied back before each dialog and stored when the window closes.
 */
#include "framework/uClientData.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/AutoCodeFlags.h"
#include "framework/BaseDataDeleteGuard.h"
#include "framework/BaseDataSearch.h"
#include "framework/CategoryPicker.h"
#include "framework/CategoryTreeView.h"
#include "framework/uClientDataEdit.h"
#include "framework/uClientSort.h"
#include "library/grids/QvDBGrid.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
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

TFrmClientData::TFrmClientData(QWidget* parent) : TMDIBaseData(parent)
{
    setObjectName(QStringLiteral("FrmClientData"));
    setWindowTitle(QStringLiteral("往来单位"));
    LbFind->setText(QStringLiteral("编码/名称/类别:"));
    CbxType = new QComboBox(Panel1);
    // The position of an entry is its meaning: SbtFindClick casts the index to PartnerType, so
    // both orders must stay the same.
    CbxType->addItems({QStringLiteral("全部"), QStringLiteral("客户"), QStringLiteral("供应商"),
                       QStringLiteral("两者"), QStringLiteral("两者都不")});
    SearchRow()->insertWidget(3, CbxType);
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
    // SbtMutiSortSetClick works on the selected rows, which is why several can be marked.
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect | qv::dgMultiSelect);

    ui::onEvent(SbtFind, &QPushButton::clicked, this, &TFrmClientData::SbtFindClick);
    ui::onEvent(EditFind, &QLineEdit::returnPressed, this, &TFrmClientData::EditFindKeyPress);
    // Connected after the entries were added, because filling an empty combo box already changes
    // its index and would start a search during construction.
    ui::onEvent(CbxType, &QComboBox::currentIndexChanged, this, &TFrmClientData::SbtFindClick);
    ui::onEvent(Tvtemp, &QTreeWidget::itemClicked, this, &TFrmClientData::TvtempClick);
    ui::onEvent(BtSort, &QPushButton::clicked, this, &TFrmClientData::BtSortClick);
    ui::onEvent(SbtMutiSortSet, &QPushButton::clicked, this, &TFrmClientData::SbtMutiSortSetClick);
}

void TFrmClientData::SetupForm()
{
    TMDIBaseData::SetupForm();
    ChkAdd->setChecked(Session().AcctSettings.isdwadd);
    OpenList(db::Condition());
    ReportFile = QStringLiteral("ClientData.rmf");
    WhereText = db::WhereText();
    BuildTree();
    ShowRecordCount();
}

void TFrmClientData::BuildTree()
{
    // The tree takes no input while its nodes are replaced.
    Tvtemp->setEnabled(false);
    FillCategoryTree(*Tvtemp, business(), CategoryKind::Client);
    Tvtemp->setEnabled(true);
}

bool TFrmClientData::CheckBeforeDelete()
{
    // An empty text means that the record may be deleted; otherwise the text is the reason shown
    // to the user.
    const QString refusal = baseDataDeleteRefusal(business(), BaseDataKind::Client, CurrentCode());
    if (refusal.isEmpty()) return true;
    core::ShowInfo(refusal);
    return false;
}

void TFrmClientData::TvtempClick()
{
    if (!core::CheckRight(ModuleCode, QStringLiteral("RBrow"), true)) sys::Abort();
    // A click in the tree filters by category alone. The search text and the type stay visible but
    // count again only with the next search.
    WhereText = CategoryCondition(SelectedCategoryKey(*Tvtemp));
    OpenList(WhereText, QString());
    ShowRecordCount();
}

void TFrmClientData::SbtFindClick()
{
    if (!core::CheckRight(ModuleCode, QStringLiteral("RBrow"), true)) sys::Abort();
    // Joins all three filters. Index 2, "供应商", becomes PartnerType(2), and the index -1 of a box
    // without a choice is raised to 0, "全部".
    WhereText = PartnerSearchCondition(EditFind->text(), SelectedCategoryKey(*Tvtemp),
                                       PartnerType(qMax(0, CbxType->currentIndex())));
    OpenList(WhereText, QString());
    ShowRecordCount();
}

void TFrmClientData::EditFindKeyPress()
{
    SbtFindClick();
}

void TFrmClientData::OpenDialog(int editMode)
{
    // The key of the current row, or 0 for an empty list, so the position can be found again after
    // the dialog.
    const qint64 remembered =
        ADOqData.isEmpty() ? 0 : ADOqData.fieldByName(QStringLiteral("AutoId")).asLargeInt();
    TFrmClientDataEdit dialog(this);
    dialog.EditMode = editMode;
    dialog.DSEdit.setDataSet(&ADOqData);
    // The dialog reads this flag from the session when it opens and after each save-and-add, so it
    // has to be set before exec.
    Session().AcctSettings.isdwadd = ChkAdd->isChecked();
    if (editMode == 1) {
        QTreeWidgetItem* node = SelectedCategoryNode(*Tvtemp);
        const QString key = CategoryNodeKey(node);
        // A new partner starts in the category selected in the tree. The root is no category of
        // its own, so it presets nothing.
        if (node && key != CategoryTree::rootKey()) {
            dialog.PresetSortKey = key;
            dialog.PresetSortName = node->text(0);
        }
    }
    ui::DialogService::exec(&dialog);
    // The dialog may have moved or reloaded the shared dataset. The list returns to the row that
    // was current before, even after an addition.
    if (ADOqData.isActive() && remembered > 0)
        ADOqData.locate(QStringLiteral("AutoId"), remembered);
}

void TFrmClientData::BtAddClick()
{
    TMDIBaseData::BtAddClick();
    OpenDialog(1);
}

void TFrmClientData::BtEditClick()
{
    TMDIBaseData::BtEditClick();
    // On an empty list there is no partner to edit.
    if (!ADOqData.isActive() || ADOqData.isEmpty()) return;
    OpenDialog(2);
}

void TFrmClientData::BtSortClick()
{
    TFrmClientSort dialog(this);
    ui::DialogService::exec(&dialog);
    BuildTree();
}

void TFrmClientData::SbtMutiSortSetClick()
{
    SetCategoryOfSelectedRows(*DBGrid1, CategoryKind::Client, this);
}

void TFrmClientData::FormClose()
{
    TMDIBaseData::FormClose();
    // Stores the box as it stands at closing, including a change made after the last dialog.
    storeAutoCodeFlag(business(), BaseDataKind::Client, ChkAdd->isChecked());
}

} // namespace framework
