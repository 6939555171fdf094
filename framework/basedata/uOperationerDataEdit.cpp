/*
 * Builds the staff dialog and handles its department picker. The constructor first creates the
 * controls, each bound to a field by name, then lays them out, then chains the tab order, so a new
 * field has to be added in all three places. Values pass between the boxes and the data set
 * through the binding, and the picker writes to the field too, not to the box.
 */
#include "framework/basedata/uOperationerDataEdit.h"

#include "framework/bases/FieldGrid.h"
#include "framework/pickers/uFindDepartment.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework
{

TFrmOperationerDataEdit::TFrmOperationerDataEdit(QWidget* parent)
    : CodedDataEdit(BaseDataKind::Operationer, parent)
{
    setObjectName(QStringLiteral("FrmOperationerDataEdit"));
    setWindowTitle(QStringLiteral("员工资料"));
    EditCode = NewFieldEdit("Id");
    EditName = NewFieldEdit("Name");
    EditDepartment = NewFieldEdit("Department");
    EditYearmonth = NewFieldEdit("Yearmonth");
    // Input methods are switched off on these two boxes, so keystrokes go in directly without
    // composition.
    for (ui::DBEdit* e : {EditCode, EditYearmonth})
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
    EditTel = NewFieldEdit("Tel");
    EditHtel = NewFieldEdit("Htel");
    EditPosi = NewFieldEdit("Posi");
    EditAddr = NewFieldEdit("Addr");
    EditCardId = NewFieldEdit("CardId");
    CbxSax = NewFieldComboBox({QStringLiteral("男"), QStringLiteral("女")}, "Sax");
    CbxType = NewFieldComboBox({QStringLiteral("业务员"), QStringLiteral("财务人员"),
                                QStringLiteral("管理人员"), QStringLiteral("其他人员")},
                               "Type");
    DateIn = new ui::DBDateEdit(Panel1);
    DateIn->setDataField(&DSEdit, QStringLiteral("InDate"));
    DateContract = new ui::DBDateEdit(Panel1);
    DateContract->setDataField(&DSEdit, QStringLiteral("ContractDate"));
    SpeedButton2 = NewPickButton();
    ChkStop = NewFieldCheckBox(QStringLiteral("停用"), "IsStop");
    ChkCopy = NewCopySwitch();

    auto* basic = new QGroupBox(QStringLiteral("基本信息"), Panel1);
    // Two label-and-field pairs make a row, so code and name share row 0, and gender and
    // department share row 1. The address asks for both pairs and fills row 4 alone.
    FieldGrid g(basic, 2);
    g.add(QStringLiteral("员工编码:"), EditCode);
    g.add(QStringLiteral("姓名:"), EditName);
    g.add(QStringLiteral("性别:"), CbxSax);
    g.add(QStringLiteral("部门:"), BoxWithButton(EditDepartment, SpeedButton2));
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
    // Tells the base class which of the boxes holds the code; it comes after the box has been
    // created.
    SetCodeEdit(EditCode);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmOperationerDataEdit::SpeedButton2Click);
    OnPickKeys(EditDepartment, [this] { SpeedButton2Click(); });
}

void TFrmOperationerDataEdit::SpeedButton2Click()
{
    TFrmFindDepartment picker(this);
    picker.SelectedId = EditDepartment->text();
    ui::DialogService::exec(&picker);
    // The picker starts from the department already in the box, and its dialog result is not
    // looked at: SelectedId alone decides. If it comes back unchanged, the same value is written
    // again; if it is empty, the field keeps what it had.
    if (!picker.SelectedId.isEmpty()) Field("Department").setAsString(picker.SelectedId);
    EditDepartment->setFocus();
}

void TFrmOperationerDataEdit::FormShow()
{
    CodedDataEdit::FormShow();
    // The code box takes the focus only when a data set has been handed over. The base FormShow
    // runs first.
    if (EditDataSet()) FocusCode();
}

} // namespace framework
