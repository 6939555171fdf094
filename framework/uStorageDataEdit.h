#pragma once
// The storage dialog "仓库": adds and edits storages on the data set its caller hands over,
// proposes codes, refuses a missing, too long or duplicate code, and when a code is changed
// rewrites it on every bill line, stock row, opening stock and ledger row that stores it,
// inside the save's transaction.

#include "framework/uBaseDataEdit.h"

namespace ui
{
class DBEdit;
class DBMemo;
class DBCheckBox;
} // namespace ui

namespace framework
{

class TFrmStorageDataEdit : public TFrmBaseDataEdit
{
    Q_OBJECT
public:
    explicit TFrmStorageDataEdit(QWidget* parent = nullptr);

    QString OldCode;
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
    ui::DBMemo* EditRemarks;
    ui::DBCheckBox* ChkStop;

private:
    bool Adding() const { return EditMode == 1; }
    db::Field& Field(const char* name) const;
};

} // namespace framework
