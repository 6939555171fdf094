#pragma once
// The condition dialog of the purchase price analysis: the purchase prices remembered up to a
// closing date, optionally of one supplier, of goods by code or by category, of a model and a
// standard.

#include "framework/bases/uBaseCond.h"

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace queries {

class TFrmInPriceCond : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    explicit TFrmInPriceCond(QWidget* parent = nullptr);

    QLineEdit* EditSupplier;
    QToolButton* SpeedButton1;
    QRadioButton* Radio1; // "按商品编码"
    QRadioButton* Radio2; // "按商品类别"
    QLineEdit* EditGoods;
    QToolButton* SpeedButton2;
    QLineEdit* EditModel;
    QLineEdit* EditStd;

    void SpeedButton1Click();
    void SpeedButton2Click();
    // Either switch empties the goods edit and its Id.
    void Radio1Click();
    void Radio2Click();
    void BtConfirmClick() override;
};

} // namespace queries
