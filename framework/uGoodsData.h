#pragma once
// The goods list "商品资料": the goods with their category tree, the search box, the condition
// builder, adding and editing through the goods dialog, assigning a category to many rows, and
// the delete guard (no item goes while stock, bills, ledgers or opening stock name it). It
// opens on the first goods (the account's list size) and lists every match after a search.

#include "framework/uMDIBaseData.h"

class QTreeWidget;

namespace framework
{

class TFrmGoodsData : public TMDIBaseData
{
    Q_OBJECT
public:
    explicit TFrmGoodsData(QWidget* parent = nullptr);

    void SetupForm() override;
    bool CheckBeforeDelete() override;
    void DeleteRelated() override;
    void BtAddClick() override;
    void BtEditClick() override;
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
    void FormClose() override;
    int PrintRowLimit() const override;

private:
    void OpenDialog(int editMode);
    void BuildTree();
};

} // namespace framework
