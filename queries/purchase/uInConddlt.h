#pragma once
// The condition dialog of the purchase queries: the period (range form) and optional filters on
// bill or invoice number, supplier, goods (by code, name or category), salesman, storage, model,
// standard and brand, turned into a condition over the purchase saved queries (values bound) and
// a readable summary.

#include "framework/bases/uBaseCond.h"

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace queries {

class TFrmInCondDlt : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    explicit TFrmInCondDlt(QWidget* parent = nullptr);

    QLineEdit* EditBillNo;
    QLineEdit* EditSupplier;
    QToolButton* SpeedButton1;
    QRadioButton* Radio1; // "按编码"
    QRadioButton* Radio3; // "按名称"
    QRadioButton* Radio2; // "按类别"
    QLineEdit* EditGoods;
    QToolButton* SpeedButton2;
    QLineEdit* EditModel;
    QLineEdit* EditStd;
    QLineEdit* EditBrand;
    QLineEdit* EditOperationer;
    QToolButton* SpeedButton3;
    QLineEdit* EditStorage;
    QToolButton* SpeedButton4;

    void SpeedButton1Click();
    // The goods picker of the chosen mode: the goods' code or name, or a category.
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    // "按编码" and "按名称" empty the goods edit; "按类别" keeps its text.
    void Radio1Click();
    void Radio3Click();
    void Radio2Click();
    void BtConfirmClick() override;
};

} // namespace queries
