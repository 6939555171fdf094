/*
 * Edits a storage directly in the caller's data set, with the inputs bound to its fields through
 * DSEdit. FormShow prepares the record, EditCodeExit and CheckBeforeSave judge the code,
 * SaveRecord posts and reloads, and BtSaveAddClick sets up the next new record. OldCode ties them
 * together: it is empty for a new record and otherwise holds the code as loaded, which is what a
 * refused entry returns to and what UpdateRelated replaces elsewhere.
 */
#include "framework/uStorageDataEdit.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/BaseDataCodes.h"
#include "framework/BaseDataNewRecord.h"
#include "framework/CodeCascade.h"
#include "framework/FieldGrid.h"
#include "framework/IncrementCode.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Handlers.h"

#include <QVBoxLayout>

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

TFrmStorageDataEdit::TFrmStorageDataEdit(QWidget* parent) : TFrmBaseDataEdit(parent)
{
    setObjectName(QStringLiteral("FrmStorageDataEdit"));
    setWindowTitle(QStringLiteral("仓库"));
    EditCode = new ui::DBEdit(Panel1);
    EditCode->setDataField(&DSEdit, QStringLiteral("Id"));
    EditCode->setAttribute(Qt::WA_InputMethodEnabled, false);
    EditName = new ui::DBEdit(Panel1);
    EditName->setDataField(&DSEdit, QStringLiteral("Name"));
    EditRemarks = new ui::DBMemo(Panel1);
    EditRemarks->setDataField(&DSEdit, QStringLiteral("Remarks"));
    EditRemarks->setFixedHeight(60);
    // Tab leaves the memo for the next control instead of typing a tab character, which keeps the
    // tab order below usable.
    EditRemarks->setTabChangesFocus(true);
    ChkStop = new ui::DBCheckBox(QStringLiteral("停用"), Panel1);
    ChkStop->setDataField(&DSEdit, QStringLiteral("IsStop"));
    FieldGrid g(Panel1, 1);
    g.add(QStringLiteral("仓库编码:"), EditCode);
    g.add(QStringLiteral("仓库名称:"), EditName);
    g.add(QStringLiteral("备注:"), EditRemarks);
    g.add(QString(), ChkStop);
    resize(420, 240);
    ChainTabOrder({EditCode, EditName, EditRemarks, ChkStop, BtSaveAdd, BtSaveExit, BtCancelExit});
    EditCode->onExit = [this] { EditCodeExit(); };
}

// Needs an attached data set, as the pointer is used without a test.
db::Field& TFrmStorageDataEdit::Field(const char* name) const
{
    return EditDataSet()->fieldByName(QString::fromLatin1(name));
}

void TFrmStorageDataEdit::FormShow()
{
    TFrmBaseDataEdit::FormShow();
    db::DataSet* ds = EditDataSet();
    if (!ds) return;
    if (Adding()) {
        OldCode.clear();
        // Defaults first, then the proposed code, so that the proposal is not overwritten.
        ApplyFieldValues(NewRecordDefaults(BaseDataKind::Storage, NewRecordMoment::DialogOpened),
                         *ds);
        if (Session().AcctSettings.Isckadd) {
            const QString code =
                BaseDataCodes(business(), BaseDataKind::Storage).proposeFirstCode();
            if (!code.isEmpty()) Field("Id").setAsString(code);
        }
    } else {
        // Keeps the code as stored, before the user can change it.
        OldCode = Field("Id").asString();
    }
    EditCode->setFocus();
}

// Acts only while the record is being edited. A refused code is replaced by an empty one when
// adding, or by OldCode when editing, so the refused text does not stay in the field.
void TFrmStorageDataEdit::EditCodeExit()
{
    db::DataSet* ds = EditDataSet();
    if (!ds || !ds->isEditing()) return;
    const qint64 autoId = Adding() ? 0 : Field("AutoId").asLargeInt();
    const QString message = BaseDataCodes(business(), BaseDataKind::Storage)
                                .checkCodeOnExit(Field("Id").asString(), Adding(), autoId);
    if (message.isEmpty()) return;
    core::ShowInfo(message);
    Field("Id").setAsString(Adding() ? QString() : OldCode);
}

// Blocks the save by returning false after showing the reason. New records are checked with id 0,
// existing ones with their own AutoId.
bool TFrmStorageDataEdit::CheckBeforeSave()
{
    const qint64 autoId = Adding() ? 0 : Field("AutoId").asLargeInt();
    const BaseDataCheck check =
        BaseDataCodes(business(), BaseDataKind::Storage)
            .checkBeforeSave(Field("Id").asString(), Field("Name").asString(), Adding(), autoId);
    if (check.passed()) return true;
    if (check.plainBox)
        core::ShowMessage(check.message);
    else
        core::ShowInfo(check.message);
    // A duplicate code is cleared and gets the focus, ready for another; after other problems the
    // input is kept.
    if (check.problem == BaseDataCheck::Problem::Duplicate) {
        Field("Id").setAsString(QString());
        EditCode->setFocus();
    }
    return false;
}

// With OldCode 01 and a new code 02, the rows that store 01 are changed to 02. An unchanged code,
// or a new record with its empty OldCode, cascades nothing.
void TFrmStorageDataEdit::UpdateRelated()
{
    const QString code = Field("Id").asString();
    if (!OldCode.isEmpty() && OldCode != code) CascadeStorageCode(business(), OldCode, code);
}

void TFrmStorageDataEdit::SaveRecord()
{
    TFrmBaseDataEdit::SaveRecord();
    // Code and AutoId are taken before the requery, which can move the cursor away from the saved
    // row.
    LastSavedCode = Field("Id").asString();
    const qint64 autoId = Field("AutoId").asLargeInt();
    if (auto* query = dynamic_cast<db::Query*>(EditDataSet())) {
        query->requery();
        query->locate(QStringLiteral("AutoId"), autoId);
    }
}

// Relies on LastSavedCode from SaveRecord to number the next storage. Clearing OldCode marks the
// record as new, so that saving it cascades nothing.
void TFrmStorageDataEdit::BtSaveAddClick()
{
    TFrmBaseDataEdit::BtSaveAddClick();
    OldCode.clear();
    ApplyFieldValues(NewRecordDefaults(BaseDataKind::Storage, NewRecordMoment::AfterSaveAdd),
                     *EditDataSet());
    Field("Id").setAsString(Session().AcctSettings.Isckadd ? IncrementCode(LastSavedCode)
                                                           : QString());
    EditCode->setFocus();
}

void TFrmStorageDataEdit::DBNavigator1Click()
{
    TFrmBaseDataEdit::DBNavigator1Click();
    // Without this, OldCode would still belong to the record left behind, and saving the one now
    // shown would rewrite that other storage's rows.
    OldCode = Field("Id").asString();
}

} // namespace framework
