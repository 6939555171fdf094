#pragma once
// The storage dialog "仓库": adds and edits storages on the data set its caller hands over,
// proposes codes, refuses a missing, too long or duplicate code, and when a code is changed
// rewrites it on every bill line, stock row, opening stock and ledger row that stores it,
// inside the save's transaction.

#include "framework/basedata/CodedDataEdit.h"

namespace framework
{

class TFrmStorageDataEdit : public CodedDataEdit
{
    Q_OBJECT
public:
    explicit TFrmStorageDataEdit(QWidget* parent = nullptr);

    void FormShow() override;

    ui::DBEdit* EditCode;
    ui::DBEdit* EditName;
    ui::DBMemo* EditRemarks;
    ui::DBCheckBox* ChkStop;
};

} // namespace framework
