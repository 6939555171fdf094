#pragma once
// "查询条件" of the stock windows (实时库存明细, 实时库存查询): goods by code, category or name,
// storage, two comparisons of the stock quantity, supplier, model, standard (规格), origin and
// brand. The condition joins the filled pieces with "and" in that order, every value bound; the
// summary lists them in the same order.

#include "framework/bases/uBaseCond.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace ledgers {

class TFrmStockCond : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    explicit TFrmStockCond(QWidget* parent = nullptr);

    void BtConfirmClick() override;
    void Radio1Click();
    void Radio3Click();
    void BtGoodsClick();
    void BtStorageClick();
    void BtSupplierClick();

    QLineEdit* EditGoods;
    QToolButton* BtGoods;
    QLineEdit* EditModel;
    QLineEdit* EditStd;
    QLineEdit* EditBrand;
    QRadioButton* Radio1; // "按编码"
    QRadioButton* Radio2; // "按类别"
    QRadioButton* Radio3; // "按名称"
    QLineEdit* EditStorage;
    QToolButton* BtStorage;
    QLineEdit* EditSupplier;
    QToolButton* BtSupplier;
    QComboBox* CmbSign;
    QLineEdit* EditQty;
    QComboBox* CmbSign1;
    QLineEdit* EditQty1;
    QLineEdit* EditFactory;

private:
    db::Condition goodsCondition() const;
};

} // namespace ledgers
