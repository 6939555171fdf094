/*
 * Carries out the add, edit, delete and import commands of a list whose rows are known by a code,
 * leaving the dialog itself to the derived class through CreateEditDialog. Adding and editing both
 * end in OpenDialog, which runs the dialog on the list's own data set and then returns to the row
 * it came from. The automatic-code switch travels with it: SetupForm reads the session's flag into
 * ChkAdd, OpenDialog writes it back before the dialog runs, and FormClose stores it through the
 * business connection.
 */
#include "framework/basedata/CodedDataList.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/basedata/AutoCodeFlags.h"
#include "framework/basedata/BaseDataDeleteGuard.h"
#include "framework/basedata/CodedDataEdit.h"
#include "framework/imports/uImportData.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace framework
{

namespace
{

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

CodedDataList::CodedDataList(BaseDataKind kind, QWidget* parent)
    : TMDIBaseData(parent), m_kind(kind)
{
}

void CodedDataList::SetupForm()
{
    TMDIBaseData::SetupForm();
    ChkAdd->setChecked(sessionAutoCodeFlag(m_kind));
}

bool CodedDataList::CheckBeforeDelete()
{
    // The guard answers with the text to show the user; an empty text means the record may go.
    const QString refusal = baseDataDeleteRefusal(business(), m_kind, CurrentCode());
    if (refusal.isEmpty()) return true;
    core::ShowInfo(refusal);
    return false;
}

void CodedDataList::DeleteRelated()
{
    deleteBaseDataRelated(business(), m_kind, CurrentCode());
}

void CodedDataList::OpenDialog(int editMode)
{
    // The row to come back to: its AutoId, which a changed code keeps; a department has only
    // its code, which cannot change.
    const bool byAutoId = hasAutoId(m_kind);
    // Read before the dialog runs, because the dialog works on this same data set and can move its
    // cursor. On an empty list the value stays 0, and no row is looked for afterwards.
    const qint64 rememberedId = byAutoId && !ADOqData.isEmpty()
                                    ? ADOqData.fieldByName(QStringLiteral("AutoId")).asLargeInt()
                                    : 0;
    const QString rememberedCode = byAutoId ? QString() : CurrentCode();
    std::unique_ptr<CodedDataEdit> dialog = CreateEditDialog(editMode);
    dialog->EditMode = editMode;
    dialog->DSEdit.setDataSet(&ADOqData);
    // Must come before exec, so that a tick changed since the list opened already counts for this
    // dialog.
    setSessionAutoCodeFlag(m_kind, ChkAdd->isChecked());
    ui::DialogService::exec(dialog.get());
    // After an add, too, the cursor goes back to the row it stood on before, not to the new one.
    if (!byAutoId)
        LocateCode(rememberedCode);
    else if (ADOqData.isActive() && rememberedId > 0)
        ADOqData.locate(QStringLiteral("AutoId"), rememberedId);
}

QTreeWidget* CodedDataList::AddCategoryPane()
{
    auto* tree = new QTreeWidget(this);
    tree->setHeaderHidden(true);
    tree->setFixedWidth(180);
    AddLeftPane(tree);
    return tree;
}

std::pair<QPushButton*, QAction*> CodedDataList::AddExcelImport()
{
    auto* button = new QPushButton(QStringLiteral("从Excel导入"));
    AddBarButton(button);
    QAction* item = PopupMenu2->addAction(QStringLiteral("从Excel导入"));
    ui::onEvent(button, &QPushButton::clicked, this, &CodedDataList::BtExcelClick);
    ui::onEvent(item, &QAction::triggered, this, &CodedDataList::BtExcelClick);
    // Handed back so that the derived form can keep both pointers in its own members.
    return {button, item};
}

void CodedDataList::BtExcelClick()
{
    RequireRight("RAdd");
    RunListImportDialog(DBGrid1, QStringLiteral("Share"), baseDataTable(m_kind));
    AfterExcelImport();
}

void CodedDataList::BtAddClick()
{
    TMDIBaseData::BtAddClick();
    OpenDialog(1);
}

void CodedDataList::BtEditClick()
{
    TMDIBaseData::BtEditClick();
    // On an empty list there is no record to edit.
    if (!ADOqData.isActive() || ADOqData.isEmpty()) return;
    OpenDialog(2);
}

void CodedDataList::FormClose()
{
    TMDIBaseData::FormClose();
    storeAutoCodeFlag(business(), m_kind, ChkAdd->isChecked());
}

} // namespace framework
