#pragma once
// "选择条件" of the opening stock's bulk entry: the storage the goods are entered for and,
// optionally, a goods code, a part of the name, a category (with its sub-categories) and a
// supplier. The result is a condition over the columns of Goods with every typed value bound,
// the picked storage's code, and whether OK built a result.

#include "framework/bases/uBaseCond.h"

class QLineEdit;
class QToolButton;

namespace stock {

class TFrmStockFirstCond : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    explicit TFrmStockFirstCond(QWidget* parent = nullptr);

    QLineEdit* EditStorage;  // "仓   库："
    QToolButton* SpeedButton4;
    QLineEdit* EditCode;     // "商品编码："
    QLineEdit* EditName;     // "商品名称："
    QLineEdit* EditGoods;    // "商品类别："
    QToolButton* SpeedButton2;
    QLineEdit* EditSupplier; // "供应商："
    QToolButton* SpeedButton3;

    QString StorageId;
    QString SortKey;
    bool Confirmed = false;

    void FormShow() override;
    void SpeedButton4Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void BtConfirmClick() override;

private:
    QString m_pickedStorage;
    QString m_pickedSupplier;
    bool m_picking = false;
};

} // namespace stock
