#pragma once
// "期初库存", the correction of one opening-stock entry of the list: quantity, cost price,
// amount and remark of the list's current row; goods and storage stay as they are. The stock row
// of the pair takes the changed opening in the same transaction as the entry.

#include "framework/bases/uBaseDataEdit.h"

namespace ui {
class DBEdit;
}

namespace stock {

class TFrmFirstStockEdit : public framework::TFrmBaseDataEdit {
    Q_OBJECT
public:
    explicit TFrmFirstStockEdit(QWidget* parent = nullptr);

    ui::DBEdit* EditGoods;
    ui::DBEdit* EditGoodsName;
    ui::DBEdit* EditStorage;
    ui::DBEdit* EditStorageName;
    ui::DBEdit* EditQuantity;
    ui::DBEdit* EditPrice;
    ui::DBEdit* EditSum;
    ui::DBEdit* DBEdit2; // origin
    ui::DBEdit* EditRemarks;

    void FormShow() override;
    // The stock row of the pair takes the entry's new opening, inside the save's transaction.
    void UpdateRelated() override;
    // The amount from quantity and price as typed (an empty one counts as 0).
    void ComputeSum();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace stock
