#pragma once
// The goods list "商品资料": the goods with their category tree, the search box, the condition
// builder, adding and editing through the goods dialog, assigning a category to many rows, and
// the delete guard (no item goes while stock, bills, ledgers or opening stock name it). It
// opens on the first goods (the account's list size) and lists every match after a search.

#include "framework/basedata/CodedDataList.h"

class QTreeWidget;

namespace framework
{

class TFrmGoodsData : public CodedDataList
{
    Q_OBJECT
public:
    explicit TFrmGoodsData(QWidget* parent = nullptr);

    void SetupForm() override;
    void SbtFindClick();
    void EditFindKeyPress();
    void TvtempClick();
    void BtSortClick();
    void SbtMutiSortSetClick();

    QTreeWidget* Tvtemp;
    QPushButton* SbtMutiSortSet;
    QPushButton* BtSort;
    QPushButton* BtExcel;
    QAction* Excel2;

protected:
    int PrintRowLimit() const override;
    std::unique_ptr<CodedDataEdit> CreateEditDialog(int editMode) override;

private:
    void BuildTree();
};

} // namespace framework
