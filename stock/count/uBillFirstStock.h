#pragma once
// "期初库存", the batch entry of opening stock (module FrmBillFirstStock): goods with their
// opening quantity and cost, one storage per batch (a line may name its own), entered one by one
// or in bulk from the goods TFrmStockFirstCond selects, and written by the window's own save in
// one transaction. It is shown modally by the opening-stock list and never shows a saved entry:
// entries are corrected and removed in the list, which also prints them.
//
// What it keeps true:
// - The whole batch is written or nothing is; a failed save keeps the lines on screen.
// - An existing entry of a goods item and storage is replaced only when the clerk says so, and
//   never while a month is closed.
// - Each line enters its own storage; a line without one takes the header's.

#include "bills/base/uMDIBaseBill.h"

class QToolButton;

namespace bills {
class TMyEdit;
}

namespace stock {

class TFrmBillFirstStock : public bills::TMDIBaseBill {
    Q_OBJECT
public:
    explicit TFrmBillFirstStock(QWidget* parent = nullptr);

    bills::TMyEdit* EditStorage; // "仓  库:"
    QLineEdit* EditRemark;       // "备  注:"
    QToolButton* SpeedButton3;
    QPushButton* BtFindGoods;    // "批量录入商品(&F)"
    // Whether an entry of a pair that has one replaces it (asked at each save).
    bool OverwriteExisting = false;

    void SetupForm() override;
    void SetBrowseControls() override;
    void FillDefaultPrice() override;
    void BindLineFields() override;
    QString LineSql() const override;
    bool CheckBeforeSave() override;

    void BtAddClick() override;
    void BtSaveClick() override;
    void BtFindGoodsClick();
    void SpeedButton3Click();
    void EditStorageExit();
    void AdoqStockQuantitySetText(db::Field& field, const QString& text);
    void AdoqStockStorageNoSetText(db::Field& field, const QString& text);
    // The barcode box: a goods item scanned is one piece counted.
    void EditCodeKeyPress();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_scanned = false; // the goods item being put on a line came from the barcode box
};

} // namespace stock
