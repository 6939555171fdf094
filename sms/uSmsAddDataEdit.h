#pragma once
// The top-up dialog "短信充值" over the list's rows: number of messages, amount, date, clerk and
// remark. The date is taken from its picker at the save, so an edit that changes only the
// amount keeps the date.

#include "framework/bases/uBaseDataEdit.h"

namespace ui
{
class DateEdit;
class DBEdit;
class DBCheckBox;
} // namespace ui

namespace sms
{

class TFrmSmsAddDataEdit : public framework::TFrmBaseDataEdit
{
    Q_OBJECT
public:
    explicit TFrmSmsAddDataEdit(QWidget* parent = nullptr);

    void FormShow() override;
    bool CheckBeforeSave() override;
    void UpdateRelated() override;
    void SaveRecord() override;
    void BtSaveAddClick() override;

    ui::DBEdit* EditQty;
    ui::DBEdit* EditSum;
    ui::DateEdit* DTPAddDate;
    ui::DBEdit* EditClerk;
    ui::DBEdit* EditRemark;
    ui::DBCheckBox* ChkStop;
};

} // namespace sms
