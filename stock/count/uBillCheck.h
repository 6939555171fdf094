#pragma once
// The stock count "盘  点  单" (module FrmBillCheck): for one storage, the book quantity of each
// goods item is read when its line is filled, the counted quantity is typed, and the save posts
// each difference, gain or loss, into the storage as "调整库存". Goods are entered one by one
// (code, name, picker, barcode) or in bulk from the stock rows chosen in TFrmStockCheckCond.
//
// What it keeps true:
// - A saved count is never edited or copied: a wrong count is deleted and entered again.
// - One goods item has one line: entering it again returns to its first line.
// - The checks run before the save's transaction; the header reaches the rules only after them.
// - The value of the differences is shown only to users allowed to see costs.

#include "bills/base/uMDIBaseBill.h"
#include "stock/count/StockCountRules.h"

class QDateEdit;
class QToolButton;

namespace bills {
class TMyEdit;
}

namespace stock {

class TFrmBillCheck : public bills::TMDIBaseBill {
    Q_OBJECT
public:
    explicit TFrmBillCheck(QWidget* parent = nullptr);
    ~TFrmBillCheck() override;

    QDateEdit* DateTime;          // "盘点日期:"
    bills::TMyEdit* EditStorage;  // "盘点仓:"
    bills::TMyEdit* EditClerk;    // "盘点人:"
    QLineEdit* EditRemark;        // "备  注:"
    QToolButton* SpeedButton3;    // storage
    QToolButton* SpeedButton1;    // staff
    QPushButton* BtFindGoods;     // "批量录入商品(&F)"
    QLabel* Label9;               // "盈亏金额:"
    QLineEdit* Edit3;             // "帐面数量:"
    QLineEdit* Edit4;             // "盘点数量:"

    StockCountRules Rules;

    // Hooks.
    void SetupForm() override;
    void SetBrowseControls() override;
    void ShowMaster() override;
    void PreparePrint() override;
    void FillDefaultPrice() override;
    void BindLineFields() override;
    void LockColumns() override;
    bool CheckBeforeSave() override;
    bool CheckBeforeDelete() override;

    // Handlers.
    void BtAddClick() override;
    void BtFindGoodsClick();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void EditStorageExit();
    void EditCodeKeyPress();
    void AdoqBillDltGoodsIdSetText(db::Field& field, const QString& text);
    void AdoqBillDltQuantity2SetText(db::Field& field, const QString& text);
    // Enter, F5 and the other keys of the line grid.
    void DBGrid1KeyDown(int& key, Qt::KeyboardModifiers shift);
    void DBSumList1SumListChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearHeader();
    // Goods are entered only once the counted storage is chosen: "请先输入仓库编码!" otherwise.
    void RequireStorage() const;
    void focusColumn(const QString& field);
    // The first line (other than `except`) holding the goods item; -1 when none.
    int lineOfGoods(const QString& goods, int except = -1) const;
    QList<QWidget*> headerOrder() const;
};

} // namespace stock
