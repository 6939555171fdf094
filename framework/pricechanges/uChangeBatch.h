#pragma once
// "批量调价": any of the five reference prices of every goods item of the price list's filter set
// to one of its prices times a factor, rounded to the account's price decimals. A row counts
// when its base is chosen and its factor box is not empty; without such a row nothing is written.

#include "core/uBaseD.h"
#include "framework/pricechanges/GoodsPrices.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace framework
{

class TFrmChangeBatch : public core::TFrmBaseD
{
    Q_OBJECT
public:
    explicit TFrmChangeBatch(QWidget* parent = nullptr);

    // The filter of the price list's last "查询".
    PriceListFilter Filter;

    void SetupForm() override;
    // "确定": one update with every complete row, then close (also when no row is complete).
    void BtOkClick();
    void BtCancelClick();

    // One row per target price in the order InPrice, SinglePrice, BatchPrice, SalePrice1,
    // SalePrice2: the base price list and the factor box.
    QComboBox* CbxBase[5];
    QLineEdit* EditFactor[5];
    QPushButton* BtOk;
    QPushButton* BtCancel;
};

// Shows the dialog modally for the goods of the filter and frees it.
void RunBatchPriceDialog(const PriceListFilter& filter, QWidget* owner = nullptr);

} // namespace framework
