#pragma once
// The partner list "往来单位": clients and suppliers with their category tree, the search box
// and the type box, the condition builder, adding and editing through the partner dialog,
// assigning a category to many rows, and the delete guard (no partner goes while a bill, a
// ledger row or a price memory names it).

#include "framework/basedata/CodedDataList.h"

class QComboBox;
class QTreeWidget;

namespace framework
{

class TFrmClientData : public CodedDataList
{
    Q_OBJECT
public:
    explicit TFrmClientData(QWidget* parent = nullptr);

    void SetupForm() override;
    // "查询": also Enter in the search box and any change of the type box.
    void SbtFindClick();
    void EditFindKeyPress();
    void TvtempClick();
    void BtSortClick();
    void SbtMutiSortSetClick();

    QComboBox* CbxType; // "全部", "客户", "供应商", "两者", "两者都不"
    QTreeWidget* Tvtemp;
    QPushButton* SbtMutiSortSet;
    QPushButton* BtSort;
    QPushButton* BtExcel;
    QAction* Excel2;

protected:
    std::unique_ptr<CodedDataEdit> CreateEditDialog(int editMode) override;
    // Every partner's first date becomes the account's start date, as the dialog sets it.
    void AfterExcelImport() override;

private:
    void BuildTree();
};

} // namespace framework
