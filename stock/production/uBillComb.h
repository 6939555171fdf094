#pragma once
// The assembly and disassembly bill "组 拆 单" (module FrmBillComb): goods taken out of stock in
// the upper grid (out-lines, DetailComb1) and goods put into stock in the lower grid (in-lines,
// DetailComb2, the base's own grid), in one bill; parts consumed and the product made of them,
// or a product taken apart into its parts. The upper grid is a second line grid with its own
// entry, keys, menu, footer and layout commands; "调配料单(&O)" fills both grids from a recipe.
//
// What it keeps true:
// - The save posts at every save whatever Ischeck says: CheckCombBill before the base's
//   transaction, CombBillRules inside it, the out-lines saved with the bill as its second line
//   table; a cost price asked for goods without stock is written by the save itself.
// - Both grids belong to the shown bill: they open, close and change state together, and lines
//   change only while the bill is being added or edited.
// - Lines without a storage take the header's storage of their grid.

#include "bills/base/uMDIBaseBill.h"
#include "stock/production/CombBillRules.h"

class QDateEdit;
class QToolButton;

namespace qv {
class TDBGridEh;
class TDBSumList;
} // namespace qv

namespace stock {

class TFrmBillComb : public bills::TMDIBaseBill {
    Q_OBJECT
public:
    explicit TFrmBillComb(QWidget* parent = nullptr);
    ~TFrmBillComb() override;

    // Header.
    QDateEdit* DateTime;
    bills::TMyEdit* EditStorageOut; // "出货仓:"
    bills::TMyEdit* EditStorageIn;  // "入货仓:"
    QLineEdit* EditOriginal;        // "票  号:"
    bills::TMyEdit* EditClerk;      // "经办人:"
    QLineEdit* EditDept;            // "部  门:"
    QLineEdit* EditRemark;          // "备  注:"
    QToolButton* SpeedButton1;      // out storage
    QToolButton* SpeedButton3;      // in storage
    QToolButton* SpeedButton4;      // person in charge
    QToolButton* SpeedButton2;      // department

    // The upper grid of out-lines with its footer.
    qv::TDBGridEh* DBGrid2;
    db::Query AdoqBillDlt1;
    db::DataSource DsBillDlt1;
    std::unique_ptr<qv::TDBSumList> DBSumList2;
    bills::BillLineEntry* LineEntry2;
    QWidget* Panel6;
    QLineEdit* Edit3;               // "数量合计:" of the out-lines
    QLineEdit* Edit4;               // "金额合计:" of the out-lines
    QAction* Nbgsave1;              // "上表格保存"
    QAction* Nbgshow1;              // "上表格控制"
    db::Query ADOqPrintDlt1;        // the out-lines for "GoodsComb.rmf"

    CombBillRules Rules;

    // Hooks.
    void SetupForm() override;
    void SetBrowseControls() override;
    void ResetToBrowse() override;
    void ShowMaster() override;
    void PreparePrint() override;
    void FillDefaultPrice() override;
    void FillOutLinePrice();
    void BindLineFields() override;
    bool CheckBeforeSave() override;
    bool CheckBeforeDelete() override;
    QList<QList<bills::BillRecord>> LinesToSave() const override;

    // Handlers.
    void BtAddClick() override;
    void BtEditClick() override;
    void BtCopyClick() override;
    void BtSaveClick() override;
    void BtFindClick() override;
    void BtOrderClick();
    QList<QPair<QString, db::Query*>> ExtraPrintSets() override;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void EditStorageInExit();
    void Nbgsave1Click();
    void Nbgshow1Click();
    void DBSumList2SumListChanged();
    void AdoqBillDlt1QuantitySetText(db::Field& field, const QString& text);
    void AdoqBillDlt1QtyUnitSetText(db::Field& field, const QString& text);
    void AdoqBillDlt1StorageNoSetText(db::Field& field, const QString& text);

    // The out-lines on screen as the save hands them over.
    QList<bills::BillRecord> OutLines() const;

protected:
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearHeader();
    QList<QWidget*> headerOrder() const;
    void openOutLines();
    void buildOutColumns(bool rebuilt);
    void focusOutGoods();
};

} // namespace stock
