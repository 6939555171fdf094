#pragma once
// The base of the edit dialogs of goods, partners, storages, departments and staff, whose records
// carry a code that bills, stock and ledgers refer to. It refuses a duplicate code when the code
// box is left and a missing, too long or duplicate one at the save, offers codes to new records,
// and keeps the code a record had when editing began, so that a save which changed it rewrites
// the old code everywhere inside the save's transaction. A department's code is its name, which
// cannot change once saved: for it the bookkeeping of a changed code finds nothing to do.

#include "framework/basedata/BaseDataKind.h"
#include "framework/bases/uBaseDataEdit.h"

class QCheckBox;

namespace framework
{

class TFrmGoodsMemo;

class CodedDataEdit : public TFrmBaseDataEdit
{
    Q_OBJECT
public:
    // The code of the row when editing it began; empty in add mode.
    QString OldCode;
    // The row saved last: "保存增加" counts its code on and copies its fields.
    qint64 LastSavedAutoId = 0;
    QString LastSavedCode;

    void FormShow() override;
    bool CheckBeforeSave() override;
    void SaveRecord() override;
    void UpdateRelated() override;
    void BtSaveAddClick() override;
    void DBNavigator1Click() override;
    // Leaving the code box (the name box of a department).
    void EditCodeExit();

protected:
    CodedDataEdit(BaseDataKind kind, QWidget* parent);

    bool Adding() const { return EditMode == 1; }
    db::Field& Field(const char* name) const;
    // The code box: leaving it runs EditCodeExit, and a refused duplicate puts the focus back.
    void SetCodeEdit(ui::DBEdit* edit);
    void FocusCode();
    // The box "新增时复制上一记录信息": while it is ticked, the row that "保存增加" appends
    // takes the fields of the row saved last.
    QCheckBox* NewCopySwitch();
    // Stores the search codes of the name (PY, WBH, WB), by which lists and pickers find it.
    void StoreSearchCodes();
    // Edits the remarks in the larger editor; OK writes them into the row.
    void EditRemarksIn(TFrmGoodsMemo& editor, const ui::DBMemo& remarks);

    // Goods and partners keep a duplicate code typed for a new record when the save refuses
    // it; the other dialogs clear it. The duplicate code of an edited record is always cleared.
    bool KeepDuplicateWhileAdding = false;

private:
    // The AutoId of the edited row; 0 while adding and for departments.
    qint64 EditedAutoId() const;

    BaseDataKind m_kind;
    ui::DBEdit* m_codeEdit = nullptr;
    QCheckBox* m_copySwitch = nullptr;
};

} // namespace framework
