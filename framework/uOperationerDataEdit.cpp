/*
 * Binds each input to a field of the caller's data set through DSEdit, so typing changes the
 * current record directly and saving posts that record. OldCode is the state the methods share:
 * empty while adding, otherwise the code the record had when it was shown. FormShow,
 * BtSaveAddClick and DBNavigator1Click each reset it when the record under the dialog changes.
 * EditCodeExit restores it after a refused code, and UpdateRelated compares it with the new code
 * to decide whether bills must be rewritten. SaveRecord leaves LastSavedAutoId and LastSavedCode
 * behind for the next record of a save-and-add run.
 */
#include "framework/uOperationerDataEdit.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/BaseDataCodes.h"
#include "framework/BaseDataNewRecord.h"
#include "framework/CodeCascade.h"
#include "framework/FieldGrid.h"
#include "framework/IncrementCode.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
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

TFrmOperationerDataEdit::TFrmOperationerDataEdit(QWidget* parent) : TFrmBaseDataEdit(parent)
{
    setObjectName(QStringLiteral("FrmOperationerDataEdit"));
    setWindowTitle(QStringLiteral("员工资料"));
    auto edit = [this](const char* field) {
        auto* e = new ui::DBEdit(Panel1);
        e->setDataField(&DSEdit, QString::fromLatin1(field));
        return e;
    };
    EditCode = edit("Id");
    EditName = edit("Name");
    EditDepartment = edit("Department");
    EditYearmonth = edit("Yearmonth");
    // Input methods are switched off for these two, so that a Chinese input method does not hold
    // back or convert the characters typed into them.
    for (ui::DBEdit* e : {EditCode, EditYearmonth})
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
    EditTel = edit("Tel");
    EditHtel = edit("Htel");
    EditPosi = edit("Posi");
    EditAddr = edit("Addr");
    EditCardId = edit("CardId");
    CbxSax = new ui::DBComboBox(Panel1, false);
    CbxSax->addItems({QStringLiteral("男"), QStringLiteral("女")});
    CbxSax->setDataField(&DSEdit, QStringLiteral("Sax"));
    CbxType = new ui::DBComboBox(Panel1, false);
    CbxType->addItems({QStringLiteral("业务员"), QStringLiteral("财务人员"),
                       QStringLiteral("管理人员"), QStringLiteral("其他人员")});
    CbxType->setDataField(&DSEdit, QStringLiteral("Type"));
    DateIn = new ui::DBDateEdit(Panel1);
    DateIn->setDataField(&DSEdit, QStringLiteral("InDate"));
    DateContract = new ui::DBDateEdit(Panel1);
    DateContract->setDataField(&DSEdit, QStringLiteral("ContractDate"));
    SpeedButton2 = new QToolButton(Panel1);
    SpeedButton2->setText(QStringLiteral("..."));
    SpeedButton2->setToolTip(QStringLiteral("点击按钮或按+/F5键选择设定数据"));
    // The department picker comes with the pickers; until then the button stays disabled.
    SpeedButton2->setEnabled(false);
    ChkStop = new ui::DBCheckBox(QStringLiteral("停用"), Panel1);
    ChkStop->setDataField(&DSEdit, QStringLiteral("IsStop"));
    ChkCopy = new QCheckBox(QStringLiteral("新增时复制上一记录信息"), Panel1);

    auto* basic = new QGroupBox(QStringLiteral("基本信息"), Panel1);
    FieldGrid g(basic, 2);
    g.add(QStringLiteral("员工编码:"), EditCode);
    g.add(QStringLiteral("姓名:"), EditName);
    g.add(QStringLiteral("性别:"), CbxSax);
    auto* departmentRow = new QHBoxLayout;
    departmentRow->setSpacing(1);
    departmentRow->addWidget(EditDepartment, 1);
    departmentRow->addWidget(SpeedButton2);
    g.add(QStringLiteral("部门:"), departmentRow);
    g.add(QStringLiteral("出生年月:"), EditYearmonth);
    g.add(QStringLiteral("职位:"), EditPosi);
    g.add(QStringLiteral("电话:"), EditTel);
    g.add(QStringLiteral("手机:"), EditHtel);
    g.add(QStringLiteral("住址:"), EditAddr, 2);
    g.add(QStringLiteral("身份证号码:"), EditCardId);
    g.add(QStringLiteral("业务类型:"), CbxType);
    g.add(QStringLiteral("入职日期:"), DateIn);
    g.add(QStringLiteral("合同日期:"), DateContract);
    g.newRow();
    g.addWide(ChkStop, 1);

    auto* fields = new QVBoxLayout(Panel1);
    fields->addWidget(basic);
    fields->addWidget(ChkCopy);
    resize(560, 360);
    ChainTabOrder({EditCode, EditName, CbxSax, EditDepartment, SpeedButton2, EditYearmonth,
                   EditPosi, EditTel, EditHtel, EditAddr, EditCardId, CbxType, DateIn, DateContract,
                   ChkStop, ChkCopy, BtSaveAdd, BtSaveExit, BtCancelExit});
    // The code is checked as soon as the focus leaves the box; CheckBeforeSave checks it again
    // together with the name.
    EditCode->onExit = [this] { EditCodeExit(); };
}

// Looks the field up on the current record at each call. It dereferences the data set unchecked,
// so callers need one attached, which is why FormShow and EditCodeExit test for null first.
db::Field& TFrmOperationerDataEdit::Field(const char* name) const
{
    return EditDataSet()->fieldByName(QString::fromLatin1(name));
}

// Expects EditMode and the data set to be set by the caller before the dialog is shown, because
// both decide which branch runs here.
void TFrmOperationerDataEdit::FormShow()
{
    TFrmBaseDataEdit::FormShow();
    db::DataSet* ds = EditDataSet();
    if (!ds) return;
    if (Adding()) {
        OldCode.clear();
        // The defaults go in before the code, so that a proposed code is written last and stands.
        ApplyFieldValues(
            NewRecordDefaults(BaseDataKind::Operationer, NewRecordMoment::DialogOpened), *ds);
        if (Session().AcctSettings.Isygadd) {
            const QString code =
                BaseDataCodes(business(), BaseDataKind::Operationer).proposeFirstCode();
            // An empty proposal leaves the field as the defaults set it, and the user types the
            // code.
            if (!code.isEmpty()) Field("Id").setAsString(code);
        }
    } else {
        OldCode = Field("Id").asString();
    }
    EditCode->setFocus();
}

// A record that is not being edited is left alone, so merely tabbing through the box raises no
// message and changes nothing.
void TFrmOperationerDataEdit::EditCodeExit()
{
    db::DataSet* ds = EditDataSet();
    if (!ds || !ds->isEditing()) return;
    // A new record passes 0 as its id; an existing one passes its own AutoId, which tells the
    // check which row is being edited.
    const qint64 autoId = Adding() ? 0 : Field("AutoId").asLargeInt();
    const QString message = BaseDataCodes(business(), BaseDataKind::Operationer)
                                .checkCodeOnExit(Field("Id").asString(), Adding(), autoId);
    if (message.isEmpty()) return;
    core::ShowInfo(message);
    // A refused code is taken back rather than left in the box: to empty for a new record, to the
    // code it was opened with for an existing one.
    Field("Id").setAsString(Adding() ? QString() : OldCode);
}

// Returns true only when the check passed. Otherwise it shows the message, in the box that the
// check asks for, and returns false.
bool TFrmOperationerDataEdit::CheckBeforeSave()
{
    const qint64 autoId = Adding() ? 0 : Field("AutoId").asLargeInt();
    const BaseDataCheck check =
        BaseDataCodes(business(), BaseDataKind::Operationer)
            .checkBeforeSave(Field("Id").asString(), Field("Name").asString(), Adding(), autoId);
    if (check.passed()) return true;
    if (check.plainBox)
        core::ShowMessage(check.message);
    else
        core::ShowInfo(check.message);
    // Only a duplicate empties the code and moves the focus there; after other problems the input
    // stays as typed. Unlike EditCodeExit, this clears the code of an existing record too, instead
    // of restoring OldCode.
    if (check.problem == BaseDataCheck::Problem::Duplicate) {
        Field("Id").setAsString(QString());
        EditCode->setFocus();
    }
    return false;
}

// Rewrites bills only for a real change of code. With OldCode A01 and the field now B01 it
// cascades A01 to B01; a new record has an empty OldCode and is skipped.
void TFrmOperationerDataEdit::UpdateRelated()
{
    const QString code = Field("Id").asString();
    if (!OldCode.isEmpty() && OldCode != code) CascadeStaffCode(business(), OldCode, code);
}

void TFrmOperationerDataEdit::SaveRecord()
{
    TFrmBaseDataEdit::SaveRecord();
    // Both values are read before the requery below, while the cursor still stands on the saved
    // record.
    LastSavedAutoId = Field("AutoId").asLargeInt();
    LastSavedCode = Field("Id").asString();
    // Only a db::Query can be requeried. AutoId brings the cursor back afterwards, since it still
    // identifies the row when the code was changed.
    if (auto* query = dynamic_cast<db::Query*>(EditDataSet())) {
        query->requery();
        query->locate(QStringLiteral("AutoId"), LastSavedAutoId);
    }
}

void TFrmOperationerDataEdit::BtSaveAddClick()
{
    TFrmBaseDataEdit::BtSaveAddClick();
    db::DataSet& ds = *EditDataSet();
    // The next record is new, so the code of the previous one must not reach UpdateRelated as an
    // old code to be replaced.
    OldCode.clear();
    ApplyFieldValues(NewRecordDefaults(BaseDataKind::Operationer, NewRecordMoment::AfterSaveAdd),
                     ds);
    // Counts on from the code just saved, where FormShow asks for a first proposal; with automatic
    // codes off the box starts empty.
    Field("Id").setAsString(Session().AcctSettings.Isygadd ? IncrementCode(LastSavedCode)
                                                           : QString());
    // The copy comes after the defaults, so that copied values replace them. Its source is found
    // by the AutoId that SaveRecord kept.
    if (ChkCopy->isChecked())
        ApplyFieldValues(
            CopiedFromLastSaved(business(), BaseDataKind::Operationer, LastSavedAutoId), ds);
    EditCode->setFocus();
}

void TFrmOperationerDataEdit::DBNavigator1Click()
{
    TFrmBaseDataEdit::DBNavigator1Click();
    // OldCode has to follow the cursor. If it stayed A01 after moving to A02, saving A02 would
    // rewrite the bills of A01 to A02.
    OldCode = Field("Id").asString();
}

} // namespace framework
