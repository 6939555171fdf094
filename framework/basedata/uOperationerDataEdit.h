#pragma once
// The staff dialog "员工资料": adds and edits staff on the data set its caller hands over,
// proposes codes, refuses a missing, too long or duplicate code, and when a code is changed
// rewrites it on every bill that names the person, inside the save's transaction.

#include "framework/basedata/CodedDataEdit.h"

class QToolButton;

namespace ui
{
class DBDateEdit;
}

namespace framework
{

class TFrmOperationerDataEdit : public CodedDataEdit
{
    Q_OBJECT
public:
    explicit TFrmOperationerDataEdit(QWidget* parent = nullptr);

    void FormShow() override;
    // The department button (also "+" or F5 in the department box): the department picker; the
    // chosen department goes into the box.
    void SpeedButton2Click();

    ui::DBEdit* EditCode;
    ui::DBEdit* EditName;
    ui::DBComboBox* CbxSax;
    ui::DBEdit* EditDepartment;
    QToolButton* SpeedButton2;
    ui::DBEdit* EditYearmonth;
    ui::DBEdit* EditTel;
    ui::DBEdit* EditHtel;
    ui::DBEdit* EditPosi;
    ui::DBEdit* EditAddr;
    ui::DBEdit* EditCardId;
    ui::DBComboBox* CbxType;
    ui::DBDateEdit* DateIn;
    ui::DBDateEdit* DateContract;
    ui::DBCheckBox* ChkStop;
    QCheckBox* ChkCopy;
};

} // namespace framework
