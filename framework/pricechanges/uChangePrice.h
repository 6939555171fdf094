#pragma once
// The price list "商品调价" (menu "物价调整"): the goods with their five reference prices, a filter
// by code, name or category, and the two changes: "个别调整" of the current item and "批量调整" of
// every item of the filter of the last "查询". The filter boxes exclude each other.

#include "core/uBaseD.h"
#include "framework/pricechanges/GoodsPrices.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace qv
{
class TDBGridEh;
}

namespace framework
{

class TFrmChangePrice : public core::TFrmBaseD
{
    Q_OBJECT
public:
    explicit TFrmChangePrice(QWidget* parent = nullptr);

    void SetupForm() override;
    // The category button: the goods categories as a picker; the name goes into the box, the key
    // into its hint.
    void SpeedButton1Click();
    // "查询": the filter from the boxes, then the list.
    void BitBtn4Click();
    // "个别调整": the current item's prices, then the list again.
    void BitBtn1Click();
    // "批量调整": the items of the filter, then the list again.
    void BitBtn2Click();
    // "退出".
    void BitBtn3Click();

    // The filter of the last "查询".
    const PriceListFilter& Filter() const { return m_filter; }

    QWidget* Panel1;
    QLineEdit* EditCode;
    QLineEdit* EditName;
    QLineEdit* EditSort;
    QToolButton* SpeedButton1;
    QPushButton* BitBtn4;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    qv::TDBGridEh* DBGrid1;
    db::Query ADOQuery1;
    db::DataSource DataSource1;

private:
    void RunList();
    // A text in one box clears the other two.
    void KeepOnlyBox(QLineEdit* box);
    PriceListFilter m_filter;
};

} // namespace framework
