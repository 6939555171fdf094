#pragma once
// The bill-line goods picker "选择商品": the goods with their stock in the bill's storage (or in
// every storage), one item or any number of ticked items for the lines of a bill.
//
// Contract (the goods-bill windows):
// 1. Create it; set PickMode (0: ticking several goods allowed, 2: single pick only), SelectedId
//    (the first filter, usually the text of the grid cell), CallerModule (the window's component
//    name, "FrmBillIn" ...) and StorageNo (the bill's storage; empty: stock over every storage).
// 2. Run it through ui::DialogService::exec. A result other than QDialog::Accepted: nothing
//    was chosen.
// 3. Accepted with PickMode 1: the ticked rows, in list order, are TickedIds(); the caller may also
//    walk ADOQuery1 from its first row and take the rows whose IsSelect is not 0 (the list stays
//    open after the dialog closed; ticks never reach the database).
// 4. Accepted with PickMode 2 and a non-empty SelectedId: that one goods code (SelectedName is its
//    name).
//
// Service goods ("服务/劳务") are listed only for the purchase and sales bills, their returns and
// orders. A typed search keeps the category of the last tree click. The mode box and F6 both
// remember the mode for the next goods picker.

#include "framework/pickers/GoodsPicker.h"

#include <QStringList>

namespace framework
{

class TFrmFindGoodsA : public GoodsPicker
{
    Q_OBJECT
public:
    explicit TFrmFindGoodsA(QWidget* parent = nullptr);

    // In: 0 ticking allowed, 2 single pick. Out: 1 the ticked rows were confirmed, 2 SelectedId
    // holds the chosen goods.
    int PickMode = 0;
    // In: the storage of the stock column 库存数; empty for every storage.
    QString StorageNo;

    // The codes of the ticked rows in list order.
    QStringList TickedIds() const;

    void SetupForm() override;
    void Cbx1Change() override;
    void SortByF6() override;
    // "多选加入(F2)": the ticked rows.
    void BtConfirmClick() override;
    // "选择(&C)", Enter and a double click in the list: the current row.
    void BtOkClick();
    void DBGrid1KeyPress(int key) override;
    void DBGrid1TitleClick(qv::TQvColumn* column) override;
    void SbtinterfaceClick() override;
    // "新增商品(&A)": a new goods item through the goods dialog (right RAdd on the goods list).
    void BtAddClick();
    // "查库存(&K)".
    void BtStockClick();
    // "分类编辑(&K)": the goods categories, for editing.
    void BtSortClick();

    // The visible list (the base's list serves as it).
    qv::TDBGridEh* DBGridEh1;
    QPushButton* BtOk;
    QPushButton* BtStock;
    QPushButton* BtSort;

protected:
    GoodsPickerQuery ListHead() const override;
    bool TypedSearchKeepsCategory() const override { return true; }

private:
    // The tick column and the buttons as the pick mode allows.
    void ApplyPickMode();
    bool m_multiPick = true;
};

} // namespace framework
