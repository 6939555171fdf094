#pragma once
// The bill kinds of the generated books, one description each: its tables, how many of it a
// thousand goods bills bring, how it is planned against the books and how it is written. The
// generator, the self-check and the figures read this table and nothing else, so a further bill
// type is one more row (see README.md of bench/support/books).

#include "bench/support/books/BillPlan.h"
#include "bench/support/books/Books.h"

#include <QVector>

namespace bench::books {

class Writer;

struct BillKind {
    const char* Name;      // the figures' and the tests' name: "purchase"
    const char* Master;    // master table; its number column is BillNo, or FundBillNo for money bills
    const char* Lines;     // line table, "" for none
    const char* MoreLines; // a second line table (the assembly's out-lines), "" for none
    bool GoodsBill;        // counted among the goods bills
    int PerThousand;       // bills per thousand goods bills
    // The line columns a goods-ledger row's storage is one of; "" when the kind writes no
    // goods-ledger row.
    const char* LedgerStorages;
    // Which of its lines (alias d) write goods-ledger rows besides service goods, which never do:
    // "" for every line.
    const char* PostingLines;
    // Plans one bill of the day against the books; false when there is nothing to make (a return
    // with no bill to answer), and nothing was drawn that the books keep.
    bool (*Plan)(Books& books, BillPlan& bill);
    // Writes the planned bill and moves the books as its save would; sets bill.Number.
    void (*Write)(Books& books, Writer& writer, BillPlan& bill);

    bool isMoneyBill() const;
};

// Every kind, goods bills first, in the order a day's schedule is drawn.
const QVector<BillKind>& BillKinds();
// The opening stock, planned and written once before the first day.
const BillKind& OpeningStock();
const BillKind* KindNamed(const QString& name);

// The kinds' plan and write functions, by family.
namespace tradebills {
bool PlanPurchase(Books&, BillPlan&);
void WritePurchase(Books&, Writer&, BillPlan&);
bool PlanPurchaseReturn(Books&, BillPlan&);
void WritePurchaseReturn(Books&, Writer&, BillPlan&);
bool PlanSale(Books&, BillPlan&);
void WriteSale(Books&, Writer&, BillPlan&);
bool PlanSalesReturn(Books&, BillPlan&);
void WriteSalesReturn(Books&, Writer&, BillPlan&);
bool PlanOrder(Books&, BillPlan&);
void WriteOrder(Books&, Writer&, BillPlan&);
// The delivered quantities of the orders still open, written once after the last day.
void WriteOpenOrders(Books&, Writer&);
} // namespace tradebills

namespace stockbills {
bool PlanOpeningStock(Books&, BillPlan&);
void WriteOpeningStock(Books&, Writer&, BillPlan&);
bool PlanTransfer(Books&, BillPlan&);
void WriteTransfer(Books&, Writer&, BillPlan&);
// Issues, receipts and product receipts: the program's stock-bill kind of the master says which.
bool PlanStockBill(Books&, BillPlan&);
void WriteStockBill(Books&, Writer&, BillPlan&);
bool PlanCount(Books&, BillPlan&);
void WriteCount(Books&, Writer&, BillPlan&);
bool PlanCostAdjustment(Books&, BillPlan&);
void WriteCostAdjustment(Books&, Writer&, BillPlan&);
bool PlanAssembly(Books&, BillPlan&);
void WriteAssembly(Books&, Writer&, BillPlan&);
} // namespace stockbills

namespace moneybills {
// Receipts and payments settling open bills: the program's fund kind of the master says which.
bool PlanSettlement(Books&, BillPlan&);
void WriteSettlement(Books&, Writer&, BillPlan&);
// Expense, other income and other expenditure: the program's item-bill kind of the master.
bool PlanItemBill(Books&, BillPlan&);
void WriteItemBill(Books&, Writer&, BillPlan&);
bool PlanBankTransfer(Books&, BillPlan&);
void WriteBankTransfer(Books&, Writer&, BillPlan&);
} // namespace moneybills

} // namespace bench::books
