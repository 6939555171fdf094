#pragma once
// "个别调价": the five reference prices of one goods item, read each time the dialog becomes
// active and written in one update by "确定". An empty box writes 0, as the goods dialog does.

#include "core/uBaseD.h"

class QLineEdit;
class QPushButton;

namespace framework
{

class TFrmChangeSingle : public core::TFrmBaseD
{
    Q_OBJECT
public:
    explicit TFrmChangeSingle(QWidget* parent = nullptr);

    QString GoodsId;

    void SetupForm() override;
    // "确定": the five boxes into the item's prices, then close.
    void BtOkClick();
    void BtCancelClick();

    // The boxes in the order InPrice, SinglePrice, BatchPrice, SalePrice1, SalePrice2.
    QLineEdit* EditPrice[5];
    QPushButton* BtOk;
    QPushButton* BtCancel;
};

// Shows the dialog modally for the goods item and frees it.
void RunSinglePriceDialog(const QString& goodsId, QWidget* owner = nullptr);

} // namespace framework
