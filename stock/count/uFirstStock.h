#pragma once
// "期初库存", the list of opening-stock entries (module FrmFirstStock) over QueryFirstStock:
// entries are added in batches (TFrmBillFirstStock), corrected one at a time
// (TFrmFirstStockEdit), deleted, filtered (TFrmStockFirstCond1) and printed ("FirstStock.rmf").
//
// What it keeps true:
// - An entry and the opening columns of its stock row change together in one transaction; a
//   deleted entry takes its opening back out of the current stock.
// - Once a month is closed no entry is edited or deleted; new ones may still be added.

#include "framework/bases/uMDIBaseData.h"

#include <memory>

class QLineEdit;

namespace qv {
class TDBSumList;
}

namespace stock {

class TFrmFirstStock : public framework::TMDIBaseData {
    Q_OBJECT
public:
    explicit TFrmFirstStock(QWidget* parent = nullptr);
    ~TFrmFirstStock() override;

    QLineEdit* EditSum; // "成本金额 ："

    void SetupForm() override;
    bool CheckBeforeDelete() override;
    void DeleteRelated() override;
    void BtAddClick() override;
    void BtEditClick() override;
    void BtFindClick() override;
    // The list's entries, as filtered, shown in "FirstStock.rmf" for a look before printing.
    void BtPrintClick() override;

private:
    std::unique_ptr<qv::TDBSumList> m_sums;
};

} // namespace stock
