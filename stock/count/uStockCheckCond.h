#pragma once
// "选择条件" of the stock count's bulk entry: the storage to count (required) and, optionally,
// a goods category (with its sub-categories), a goods code, a part of the goods name and a
// least stock quantity. The result is a condition over the columns of QueryStock with every
// typed value bound, and the picked storage's code.

#include "framework/bases/uBaseCond.h"

class QLineEdit;
class QToolButton;

namespace stock {

class TFrmStockCheckCond : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    explicit TFrmStockCheckCond(QWidget* parent = nullptr);

    QLineEdit* EditStorage; // "仓   库："
    QToolButton* SpeedButton4;
    QLineEdit* EditGoods;   // "商品类别："
    QToolButton* SpeedButton2;
    QLineEdit* EditCode;    // "商品编码："
    QLineEdit* EditName;    // "商品名称："
    QLineEdit* EditQty;     // "库存数量>="

    // The storage picked (empty when it was typed, not picked) and the category picked.
    QString StorageId;
    QString SortKey;

    void SpeedButton4Click();
    void EditStorageChange();
    void SpeedButton2Click();
    void BtConfirmClick() override;

private:
    QString m_pickedStorage;
    bool m_settingStorage = false;
};

} // namespace stock
