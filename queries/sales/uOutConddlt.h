#pragma once
// The condition dialog of the sales queries, the gains and the rankings: the period (whole days:
// a sale with a time of day on the last day counts) and optional filters on bill number, client
// (by code or by category), goods (by code, name or category), salesman, storage, the goods'
// supplier, model, standard and brand, turned into a condition over the sales saved queries
// (values bound, typed text taken literally) and a readable summary.
//
// Clients, salesmen, storages and suppliers are matched by code only: the picked Id or the typed
// text against the code column, so a typed name finds nothing. A switch of either mode keeps the
// edit's text and its Id.

#include "framework/bases/uBaseCond.h"

class QButtonGroup;
class QLineEdit;
class QToolButton;

namespace queries {

class TFrmOutCondDlt : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    explicit TFrmOutCondDlt(QWidget* parent = nullptr);

    enum ClientMode { ClientByCode = 0, ClientByCategory = 1 };
    enum GoodsMode { GoodsByCode = 0, GoodsByName = 1, GoodsByCategory = 2 };

    QLineEdit* EditBillNo;
    QButtonGroup* Rg2; // "按客户编号", "按客户类别"
    QLineEdit* EditClient;
    QToolButton* SpeedButton1;
    QButtonGroup* Rg1; // "按编号", "按名称", "按类别"
    QLineEdit* EditGoods;
    QToolButton* SpeedButton2;
    QLineEdit* EditOperationer;
    QToolButton* SpeedButton3;
    QLineEdit* EditStorage;
    QToolButton* SpeedButton4;
    QLineEdit* EditSupplier;
    QToolButton* SpeedButton5;
    QLineEdit* EditModel;
    QLineEdit* EditStd;
    QLineEdit* EditBrand;

    // The client picker or the client category tree, by the client mode.
    void SpeedButton1Click();
    // The goods picker (its code or its name shown, by the goods mode) or the goods category tree.
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void BtConfirmClick() override;
};

} // namespace queries
