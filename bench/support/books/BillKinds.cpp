/*
 * Holds the table that ties a bill kind to its database tables, its frequency and its plan and
 * write functions, so that callers can treat the kinds alike through function pointers. The
 * opening stock is kept apart from that table, because it is not part of a day's mix, yet
 * KindNamed finds it too. Both live in function-local statics, so references and pointers to them
 * stay valid while the program runs, and a kind can be recognised by its address.
 */
#include "bench/support/books/BillKinds.h"

namespace bench::books {

bool BillKind::isMoneyBill() const
{
    // The opening stock is no goods bill either, so it has to be excluded by address. A copy of
    // that object would have another address and count as a money bill.
    return !GoodsBill && this != &OpeningStock();
}

const QVector<BillKind>& BillKinds()
{
    using namespace tradebills;
    using namespace stockbills;
    using namespace moneybills;
    // The goods bills' shares add up to 1000, so a new goods kind has to take its share from
    // others to keep that sum. The money bills come on top with 389 per thousand goods bills.
    // KindNamed returns addresses of these elements, which is one reason the vector is const.
    static const QVector<BillKind> kinds{
        // name, master, lines, more lines, goods bill, per thousand, ledger storages, posting lines, plan, write
        {"purchase", "GoodsIn", "DetailGsIn", "", true, 140, "StorageNo", "", PlanPurchase, WritePurchase},
        {"purchase return", "GoodsInT", "DetailGsInT", "", true, 15, "StorageNo", "", PlanPurchaseReturn, WritePurchaseReturn},
        {"sale", "GoodsOut", "DetailGsO", "", true, 430, "StorageNo", "", PlanSale, WriteSale},
        {"sales return", "GoodsOutT", "DetailGsOutT", "", true, 25, "StorageNo", "", PlanSalesReturn, WriteSalesReturn},
        {"purchase order", "GoodsInOrder", "DetailInOrder", "", true, 40, "", "", PlanOrder, WriteOrder},
        {"sales order", "GoodsOutOrder", "DetailOutOrder", "", true, 60, "", "", PlanOrder, WriteOrder},
        {"transfer", "GoodsMove", "DetailGsM", "", true, 60, "StorageNo1,StorageNo2", "", PlanTransfer, WriteTransfer},
        {"other receipt", "GoodsOtherIn", "DetailOtherIn", "", true, 30, "StorageNo", "", PlanStockBill, WriteStockBill},
        {"other issue", "GoodsOtherOut", "DetailOtherOut", "", true, 30, "StorageNo", "", PlanStockBill, WriteStockBill},
        {"stock count", "GoodsCheck", "DetailGsC", "", true, 20, "StorageNo", "d.Quantity <> 0", PlanCount, WriteCount},
        {"cost adjustment", "GoodsChgPrice", "DetailChgPrice", "", true, 10, "StorageNo", "", PlanCostAdjustment,
         WriteCostAdjustment},
        {"material issue", "GoodsMatOut", "DetailMatOut", "", true, 45, "StorageNo", "", PlanStockBill, WriteStockBill},
        {"material return", "GoodsMatIn", "DetailMatIn", "", true, 10, "StorageNo", "", PlanStockBill, WriteStockBill},
        {"product receipt", "GoodsProdIn", "DetailProdIn", "", true, 45, "StorageNo", "", PlanStockBill, WriteStockBill},
        {"assembly", "GoodsComb", "DetailComb2", "DetailComb1", true, 40, "StorageNo", "", PlanAssembly, WriteAssembly},
        {"receipt", "GoodsGet", "DetailGet", "", false, 120, "", "", PlanSettlement, WriteSettlement},
        {"payment", "GoodsPay", "DetailPay", "", false, 45, "", "", PlanSettlement, WriteSettlement},
        {"expense", "GoodsFare", "DetailFare", "", false, 200, "", "", PlanItemBill, WriteItemBill},
        {"other income", "GoodsIncome", "DetailIncome", "", false, 8, "", "", PlanItemBill, WriteItemBill},
        {"other expenditure", "GoodsOutcome", "DetailOutcome", "", false, 8, "", "", PlanItemBill, WriteItemBill},
        {"bank transfer", "GoodsBank", "", "", false, 8, "", "", PlanBankTransfer, WriteBankTransfer},
    };
    return kinds;
}

const BillKind& OpeningStock()
{
    // A share of 0 and a place outside BillKinds() keep it out of loops over the daily kinds.
    static const BillKind k{"opening stock", "FirstStock", "", "", false, 0, "", "", stockbills::PlanOpeningStock,
                            stockbills::WriteOpeningStock};
    return k;
}

const BillKind* KindNamed(const QString& name)
{
    // Checked separately because the loop below would not meet it.
    if (name == QLatin1String(OpeningStock().Name)) return &OpeningStock();
    // The comparison is exact, case included; an unknown name falls through to nullptr, which
    // callers have to expect.
    for (const BillKind& k : BillKinds())
        if (name == QLatin1String(k.Name)) return &k;
    return nullptr;
}

} // namespace bench::books
