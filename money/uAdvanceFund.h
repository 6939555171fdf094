#pragma once
// The advance settlement window shared by "预收款对单结算" and "预付款对单结算": an unsettled receipt
// or payment is chosen through the finder in advance mode (新增) and its amount is distributed
// over the counterpart's open bills. No money moves: the save replaces only the bill's allocation
// lines and its Isover; its amount, account, ledger row and header stay as they are.
//
// What it keeps true:
// - The grid lists every bill once (AdvanceSettlement): the stored lines first, then the other
//   open bills, so "自动分配" never settles a bill twice.
// - A refused choice or edit leaves the loaded grid read-only in browse state and writes nothing.
// - Choosing needs the edit right of the receipt (payment) window as well as this window's own.

#include "money/uBaseFund.h"

namespace money {

class TMDIAdvanceFund : public TMDIBaseFund {
    Q_OBJECT
public:
    // `moneyModule`: the receipt or payment window whose edit right a choice asks.
    TMDIAdvanceFund(const FundKind& kind, const QString& moneyModule, QWidget* parent = nullptr);

    void SetupForm() override;
    void SetBrowseControls() override;
    bool CheckBeforeSave() override;
    bool WriteMaster(const FundHeader& header) override;
    // The counterpart picked or entered in browse state: its open bills as they stand.
    void LoadOpenBills() override;

    // 新增: the finder in advance mode, then the chosen bill in edit state.
    void BtAddClick() override;
    void BtEditClick() override;
    void BtSaveClick() override;
    // "重新对单结算": the open bills as they would stand without the bill's lines, in edit state.
    void ResettleClick();

private:
    QString m_moneyModule;
};

} // namespace money
