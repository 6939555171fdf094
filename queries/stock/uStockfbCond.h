#pragma once
// "查询条件" of the stock distribution: a goods item by code (or a part of its name) or a goods
// category with its sub-categories. It builds the condition only; the summary stays empty.

#include "framework/bases/uBaseCond.h"

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace queries {

class TFrmStockfbCond : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    explicit TFrmStockfbCond(QWidget* parent = nullptr);

    void BtConfirmClick() override;
    void Radio1Click();
    void BtGoodsClick();

    QLineEdit* EditGoods;
    QToolButton* BtGoods;
    QRadioButton* Radio1; // "按商品编码"
    QRadioButton* Radio2; // "按商品类别"
};

} // namespace queries
