#pragma once
// The base of the lists of goods, partners, storages, departments and staff: each adds and edits
// its rows through the edit dialog of its kind and comes back to the row it stood on, hands the
// dialog the switch "新增时编码自动增加" and stores the switch when it closes, and deletes no
// record that bills, stock or ledgers still name.

#include "framework/basedata/BaseDataKind.h"
#include "framework/bases/uMDIBaseData.h"

#include <memory>
#include <utility>

class QTreeWidget;

namespace framework
{

class CodedDataEdit;

class CodedDataList : public TMDIBaseData
{
    Q_OBJECT
public:
    void SetupForm() override;
    bool CheckBeforeDelete() override;
    void DeleteRelated() override;
    void BtAddClick() override;
    void BtEditClick() override;
    // "从Excel导入" (button and print menu item): the import wizard over the list, after the
    // right to add.
    void BtExcelClick();

protected:
    CodedDataList(BaseDataKind kind, QWidget* parent);

    void FormClose() override;
    // The dialog of the kind, with what a record added from the list starts with.
    virtual std::unique_ptr<CodedDataEdit> CreateEditDialog(int editMode) = 0;
    // Runs the dialog on the list's own rows (1 add, 2 edit).
    void OpenDialog(int editMode);
    // The category tree at the left of the grid.
    QTreeWidget* AddCategoryPane();
    // The import commands "从Excel导入": the bar's button and the print menu's item.
    std::pair<QPushButton*, QAction*> AddExcelImport();
    // After the import wizard has closed, whether it imported or not.
    virtual void AfterExcelImport() {}

private:
    BaseDataKind m_kind;
};

} // namespace framework
