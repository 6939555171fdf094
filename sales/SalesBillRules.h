#pragma once
// What saving, editing and deleting a sales bill writes, as the hooks of the goods-bill save
// (BillStore): the master row, the receipt bill "SK" made for money taken at once (GoodsGet with
// its allocation line in DetailGet), the money-ledger rows "销售出仓" and "销售收款", the account
// balance, the client's price memory, the goods' last sales price, the delivered quantity of
// sales-order lines, and stock out at the moving-average cost with one goods-ledger row
// "销售出仓" per line; and the undo of all of it from what was stored.
//
// What it keeps true:
// - Every write runs inside the store's transaction; any error reaches the store, which rolls
//   everything back. Values reach SQL only as bound parameters.
// - A stored bill is undone from its stored rows (lines, receipt, account), never from the
//   screen, and its stock by its own IsRk; the receipt keeps its number while money is taken.
// - A re-saved stored line leaves stock at the cost it left at before, so an edit that changes
//   nothing changes no cost; a new line leaves at the stock's current cost, and the sale that
//   empties a stock row takes its whole remaining cost.
// - Service goods ("服务/劳务") never touch stock or the goods ledger; while the set posts only at
//   the audit (Ischeck) no line does, and the money effects are written all the same.
// - A cost price entered for a goods item without a stock row becomes that row inside the save.
// - A bill that sales returns name is not deleted (the returns go first), so no return is left
//   answering a line that is gone.
// - A bill that receipts settle is not deleted, keeps its client and is not lowered below what
//   they settled (SettledBill), so no receipt settles a bill that is gone or another client's.

#include "bills/base/BillHooks.h"
#include "sales/SalesChecks.h"

#include <QDate>
#include <QHash>
#include <memory>

namespace db {
class Statement;
}

namespace sales {

// The bill's header as the window holds it when the save starts.
struct SalesHeader {
    QDate Dates;
    QString Client;
    QString ClientName;
    QString Clerk;
    QString ClerkName;
    QString OriginalNo;
    QString LimitDay;    // payment days as typed; empty: 0
    QString FormType;
    QString DeliAddr;
    QString AZhe;        // whole-bill discount in percent as typed
    QString DecSumText;  // amount discount as typed
    QString PayText;     // money taken as typed
    QString AccountNo;
    QString Department;
    QString Remark;
    double TotalSum = 0; // the lines' amount total
    QString StorageNo;   // the header storage: lines without one take it
    QString StorageName;
    double ClientDebt = 0;    // the client's debt before a new bill
    QString LastGoodsName;    // goods of the bill's last line, for the ledger text
};

class SalesBillRules : public bills::BillHooks {
public:
    SalesBillRules();
    ~SalesBillRules() override;

    SalesHeader Header;
    // Cost prices entered by the checks for goods without a stock row.
    PendingCostPrices CostPrices;

    void WriteMaster(bills::BillWrite& w) override;
    void WriteLine(bills::BillWrite& w, bills::BillRecord& line) override;
    void DeleteMoneyRecords(bills::BillWrite& w) override;
    void ReverseLine(bills::BillWrite& w, const bills::BillRecord& storedLine) override;
    bool PostLineStock(bills::BillWrite& w, bills::BillRecord& line) override;
    bool UndoLineStock(bills::BillWrite& w, const bills::BillRecord& storedLine) override;
    void UndoLineBookkeeping(bills::BillWrite& w, const bills::BillRecord& storedLine) override;

    double Payment() const;
    double Discount() const;

    // GoodsGet.PayType of the receipt a sales bill makes for money taken at once.
    static const QString ReceiptType;   // "应收款"
    static const QString SaleOpType;    // "销售出仓"
    static const QString ReceiptOpType; // "销售收款"

private:
    db::Statement& plan(db::Connection& connection, const QString& sql);
    void addOrderQuantity(bills::BillWrite& w, const QString& orderNo, const QString& goodsId, double quantity);
    void rememberPrice(bills::BillWrite& w, const bills::BillRecord& line);
    void writeLedger(bills::BillWrite& w, const QString& receiptNo);

    db::Connection* m_planned = nullptr;
    QHash<QString, std::shared_ptr<db::Statement>> m_plans;
};

} // namespace sales
