#pragma once
// The recipe "成品配料单" (module FrmBillMix): the materials of one finished product, each with
// its usual storage and reference cost, for the sales bill, the material issue and the assembly
// bill to copy through the recipe picker. A goods-bill window on the bill base; every recipe is
// listed, whatever its date, and a recipe is found through the recipe picker.
//
// What it keeps true:
// - A recipe moves no stock and writes no ledger row: its save writes its own rows only, through
//   MixBillRules inside the base's transaction, after CheckMixBill passed.
// - No two recipes name the same product, also after an edit that switches it.
// - It prints through its own two queries, never the base's line print query.

#include "bills/base/uMDIBaseBill.h"
#include "stock/MixBillRules.h"

class QDateEdit;
class QToolButton;

namespace stock {

class TFrmBillMix : public bills::TMDIBaseBill {
    Q_OBJECT
public:
    explicit TFrmBillMix(QWidget* parent = nullptr);
    ~TFrmBillMix() override;

    QDateEdit* DateTime;
    bills::TMyEdit* EditProcGoods;   // "成品编码:"
    QLineEdit* EditOriginal;         // "自编号:"
    QLineEdit* EditRemark;           // "备  注:"
    bills::TMyEdit* EditClerk;       // "经办人:"
    bills::TMyEdit* EditStorageOut;  // "材料出货仓:"
    QLineEdit* EditProcQty;          // "数 量:"
    QToolButton* SpeedButton3;       // product
    QToolButton* SpeedButton1;       // person in charge
    QToolButton* SpeedButton2;       // material storage

    MixBillRules Rules;

    // Hooks.
    void SetupForm() override;
    void SetBrowseControls() override;
    void ShowMaster() override;
    void PreparePrint() override;
    void FillDefaultPrice() override;
    void BindLineFields() override;
    bool CheckBeforeSave() override;

    // Handlers.
    void BtAddClick() override;
    void BtEditClick() override;
    void BtSaveClick() override;
    void BtFindClick() override;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void AdoqBillDltQuantitySetText(db::Field& field, const QString& text);
    void AdoqBillDltQtyUnitSetText(db::Field& field, const QString& text);
    void AdoqBillDltStorageNoSetText(db::Field& field, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearHeader();
    QList<QWidget*> headerOrder() const;
};

} // namespace stock
