#pragma once
// "选择条件" of the opening-stock list: storage, goods, goods category (with its sub-categories)
// and origin, each optional; the result is a condition over the columns of QueryFirstStock with
// every typed value bound.

#include "framework/bases/uBaseCond.h"

class QLineEdit;
class QToolButton;

namespace stock {

class TFrmStockFirstCond1 : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    explicit TFrmStockFirstCond1(QWidget* parent = nullptr);

    QLineEdit* EditStorage; // "仓   库："
    QToolButton* SpeedButton4;
    QLineEdit* EditCode;    // "商   品："
    QToolButton* SpeedButton1;
    QLineEdit* EditGoods;   // "商品类别："
    QToolButton* SpeedButton2;
    QLineEdit* EditFactory; // "产  地："

    QString SortKey;

    void SpeedButton4Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BtConfirmClick() override;

private:
    QString m_pickedStorage;
    QString m_pickedGoods;
    bool m_picking = false;
};

} // namespace stock
