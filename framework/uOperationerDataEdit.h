#pragma once
// The staff dialog "员工资料": adds and edits staff on the data set its caller hands over,
// proposes codes, refuses a missing, too long or duplicate code, and when a code is changed
// rewrites it on every bill that names the person, inside the save's transaction.

#include "framework/uBaseDataEdit.h"

class QCheckBox;
class QToolButton;

namespace ui
{
class DBEdit;
class DBCheckBox;
class DBComboBox;
class DBDateEdit;
} // namespace ui

namespace framework
{

class TFrmOperationerDataEdit : public TFrmBaseDataEdit
{
    Q_OBJECT
public:
    explicit TFrmOperationerDataEdit(QWidget* parent = nullptr);

    QString OldCode;
    qint64 LastSavedAutoId = 0;
    QString LastSavedCode;

    void FormShow() override;
    bool CheckBeforeSave() override;
    void SaveRecord() override;
    void UpdateRelated() override;
    void BtSaveAddClick() override;
    void DBNavigator1Click() override;
    void EditCodeExit();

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

private:
    bool Adding() const { return EditMode == 1; }
    db::Field& Field(const char* name) const;
};

} // namespace framework
