/*
 * Carries a coded record through its edit dialog: filling a new row, checking the code, saving,
 * rewriting references and preparing the next row. OldCode holds the code as loaded and is what
 * the cascade starts from, so it must follow each change of record. SaveRecord remembers the saved
 * code and row number, from which BtSaveAddClick proposes the next code and copies fields. Checks
 * read the data set's Id field, not the text of the box.
 */
#include "framework/basedata/CodedDataEdit.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/basedata/AutoCodeFlags.h"
#include "framework/basedata/BaseDataCodes.h"
#include "framework/basedata/BaseDataNewRecord.h"
#include "framework/basedata/CodeCascade.h"
#include "framework/basedata/uGoodsMemo.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>

namespace framework
{

namespace
{

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

CodedDataEdit::CodedDataEdit(BaseDataKind kind, QWidget* parent)
    : TFrmBaseDataEdit(parent), m_kind(kind)
{
}

db::Field& CodedDataEdit::Field(const char* name) const
{
    return EditDataSet()->fieldByName(QString::fromLatin1(name));
}

void CodedDataEdit::SetCodeEdit(ui::DBEdit* edit)
{
    m_codeEdit = edit;
    // This replaces an exit handler set earlier. The handler holds this dialog, so the box must
    // not outlive it.
    edit->onExit = [this] { EditCodeExit(); };
}

void CodedDataEdit::FocusCode()
{
    if (m_codeEdit) m_codeEdit->setFocus();
}

QCheckBox* CodedDataEdit::NewCopySwitch()
{
    m_copySwitch = new QCheckBox(QStringLiteral("新增时复制上一记录信息"), Panel1);
    return m_copySwitch;
}

void CodedDataEdit::StoreSearchCodes()
{
    QString py, wbh, wb;
    // One call fills all three codes from the name. The lists search PY and WB, so these must be
    // renewed whenever Name changes or the record is found under its former name.
    core::ImeInitials(Field("Name").asString(), py, wbh, wb);
    Field("PY").setAsString(py);
    Field("WBH").setAsString(wbh);
    Field("WB").setAsString(wb);
}

void CodedDataEdit::EditRemarksIn(TFrmGoodsMemo& editor, const ui::DBMemo& remarks)
{
    // The text comes from the memo control, so typing not yet stored in the field is carried into
    // the editor. Unless the editor is accepted, Remarks stays as it was.
    editor.Memo1->setPlainText(remarks.toPlainText());
    if (ui::DialogService::exec(&editor) != QDialog::Accepted) return;
    Field("Remarks").setAsString(editor.Memo1->toPlainText());
}

qint64 CodedDataEdit::EditedAutoId() const
{
    // Zero tells the code checks that there is no row to leave out. When editing, the real number
    // lets a record keep its own code without being reported as a duplicate.
    if (Adding() || !hasAutoId(m_kind)) return 0;
    return Field("AutoId").asLargeInt();
}

void CodedDataEdit::FormShow()
{
    TFrmBaseDataEdit::FormShow();
    db::DataSet* ds = EditDataSet();
    if (!ds) return;
    if (!Adding()) {
        OldCode = Field("Id").asString();
        return;
    }
    // An empty OldCode marks a new record, for which the cascade does nothing.
    OldCode.clear();
    ApplyFieldValues(NewRecordDefaults(m_kind, NewRecordMoment::DialogOpened), *ds);
    if (!sessionAutoCodeFlag(m_kind)) return;
    const QString code = BaseDataCodes(business(), m_kind).proposeFirstCode();
    // An empty table yields no proposal, and the Id field is then left alone.
    if (!code.isEmpty()) Field("Id").setAsString(code);
}

void CodedDataEdit::EditCodeExit()
{
    db::DataSet* ds = EditDataSet();
    // Leaving the box while only browsing is neither checked nor undone, since a field can be set
    // back only in an editing state.
    if (!ds || !ds->isEditing()) return;
    const QString message = BaseDataCodes(business(), m_kind)
                                .checkCodeOnExit(Field("Id").asString(), Adding(), EditedAutoId());
    if (message.isEmpty()) return;
    core::ShowInfo(message);
    // A refused code is cleared on a new record; an edited one gets back the code it was loaded
    // with.
    Field("Id").setAsString(Adding() ? QString() : OldCode);
}

bool CodedDataEdit::CheckBeforeSave()
{
    const QString name = hasNameColumn(m_kind) ? Field("Name").asString() : QString();
    const BaseDataCheck check =
        BaseDataCodes(business(), m_kind)
            .checkBeforeSave(Field("Id").asString(), name, Adding(), EditedAutoId());
    if (check.passed()) return true;
    if (check.plainBox)
        core::ShowMessage(check.message);
    else
        core::ShowInfo(check.message);
    if (check.problem == BaseDataCheck::Problem::Duplicate) {
        // Only the field is cleared. OldCode keeps the loaded code, so a later save with another
        // code still rewrites the right references.
        if (!Adding() || !KeepDuplicateWhileAdding) Field("Id").setAsString(QString());
        FocusCode();
    }
    return false;
}

void CodedDataEdit::UpdateRelated()
{
    // Nothing is rewritten for a new record or a kept code (OldCode empty or unchanged).
    CascadeCode(business(), m_kind, OldCode, Field("Id").asString());
}

void CodedDataEdit::SaveRecord()
{
    // The base class saves first; code and row number are read from the record afterwards.
    TFrmBaseDataEdit::SaveRecord();
    LastSavedCode = Field("Id").asString();
    if (!hasAutoId(m_kind)) return;
    LastSavedAutoId = Field("AutoId").asLargeInt();
    // The list shows the saved row as the table now holds it, and stays on it.
    if (auto* query = dynamic_cast<db::Query*>(EditDataSet())) {
        // The row number was taken before this because requerying loses the current position.
        query->requery();
        query->locate(QStringLiteral("AutoId"), LastSavedAutoId);
    }
}

void CodedDataEdit::BtSaveAddClick()
{
    // The base step comes first: from here on the data set stands on the appended row, while the
    // LastSaved values still describe the one before.
    TFrmBaseDataEdit::BtSaveAddClick();
    db::DataSet& ds = *EditDataSet();
    OldCode.clear();
    ApplyFieldValues(NewRecordDefaults(m_kind, NewRecordMoment::AfterSaveAdd), ds);
    // A kind without the switch keeps its Id field untouched; with the switch off the code is
    // cleared.
    if (hasAutoCodeFlag(m_kind))
        Field("Id").setAsString(sessionAutoCodeFlag(m_kind)
                                    ? BaseDataCodes::proposeNextCode(LastSavedCode)
                                    : QString());
    // Copied after the defaults so that the saved row's values replace them. The proposed code
    // survives because Id is never among the copied fields.
    if (m_copySwitch && m_copySwitch->isChecked())
        ApplyFieldValues(CopiedFromLastSaved(business(), m_kind, LastSavedAutoId), ds);
    FocusCode();
}

void CodedDataEdit::DBNavigator1Click()
{
    TFrmBaseDataEdit::DBNavigator1Click();
    // OldCode must follow the move. If it stayed at A1 after moving to B1, saving would rewrite
    // every reference to A1 into B1.
    OldCode = Field("Id").asString();
}

} // namespace framework
