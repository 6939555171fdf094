#pragma once
// The one place where a receipt or payment reaches the database: saving a new or edited bill
// (number, master row, allocation lines, ledger row, account balance) and deleting one, each in
// one transaction on the connection it is given, and the refusals that keep the rows goods bills
// and orders made out of this path.
//
// What it keeps true:
// - Everything of a save or a delete is written or nothing is: a failure at any statement or at
//   the commit rolls the whole transaction back and tells the user ("存盘失败！", "删除出错！").
// - A new bill draws its number inside the save's write transaction (FundBillNo is the key, so a
//   clash fails the save instead of doubling a number); an edited bill keeps its number.
// - An edit first takes the stored amount back from the stored account and drops the stored
//   lines and ledger rows, so editing and deleting give back exactly what the save moved. Only
//   lines with ThisPay not 0 are stored; Isover says the amount is allocated in full.
// - The settlement discounts of the stored lines (ThisDecSum) close the bills they settle in the
//   open-bill list, so the money ledger books them too: one row per bill with discounts
//   ("收款优惠" / "付款优惠", the partner's, no account, no balance moved), written, replaced and
//   deleted with the bill's other ledger rows.
// - Rows made by goods bills (a PayType other than the order's advance) are never edited, and no
//   row with a PayType is deleted here; an advance edited here keeps its PayType, its amount and
//   its counterpart, so it stays the order's. Audited, month-closed and reversed rows are never
//   written. Settled goods bills themselves are never written by a save (their open amounts come
//   from the allocation lines), and a delete never touches their discounts.

#include "money/FundAllocation.h"
#include "money/FundKind.h"
#include "money/StorePlans.h"
#include "money/StoreWrite.h"

#include <QDate>
#include <memory>

namespace bills {
class BillRecord;
class TVLExportStock;
} // namespace bills

namespace db {
class Connection;
class Statement;
} // namespace db

namespace money {

// The header as the window holds it when the save starts.
struct FundHeader {
    QDate Dates;
    QString Partner;
    QString PartnerName;
    QString AccountNo;
    QString Clerk;
    QString ClerkName;
    QString Department;
    QString OriginalNo;
    QString Remarks;
    double Amount = 0;
};

// Why a stored bill may not change here; empty Text: it may. Info: shown as the information box,
// else as a plain message box.
struct FundRefusal {
    QString Text;
    bool Info = true;
    bool refused() const { return !Text.isEmpty(); }
};

class FundBillStore {
public:
    FundBillStore(db::Connection& connection, const FundKind& kind, bills::TVLExportStock* poster = nullptr);
    ~FundBillStore();

    using Result = WriteResult;

    // Saves the bill shown under `shownNumber` (empty or "新单": a new bill).
    Result Save(const QString& shownNumber, const FundHeader& header, const QList<AllocationRow>& rows);
    const QString& SavedNumber() const { return m_savedNumber; }
    Result Delete(const QString& number);
    // An advance settlement: replaces the stored bill's allocation lines by the rows with ThisPay
    // not 0 and sets its Isover; its amount, account and ledger row stay as they are.
    Result SaveAllocation(const QString& number, const QList<AllocationRow>& rows);

    // The refusals of editing and deleting the stored bill, in the order the window asks them:
    // the kind of row (made by a goods bill, an order's advance, reversed) before the rights and
    // the question, then the stored row's state and the goods bill that made it.
    static FundRefusal EditTypeRefusal(db::Connection& connection, const FundKind& kind, const QString& number);
    static FundRefusal EditStateRefusal(db::Connection& connection, const FundKind& kind, const QString& number);
    static FundRefusal DeleteTypeRefusal(db::Connection& connection, const FundKind& kind, const QString& number);
    static FundRefusal DeleteStateRefusal(db::Connection& connection, const FundKind& kind, const QString& number);
    // What an advance settlement refuses to settle: a reversed bill, a row a goods bill made.
    static FundRefusal SettleTypeRefusal(db::Connection& connection, const FundKind& kind, const QString& number);
    // The bill is an order's advance (its counterpart block stays as the order wrote it).
    static bool BelongsToOrder(db::Connection& connection, const FundKind& kind, const QString& number);

private:
    bool readStored(const QString& number, bills::BillRecord& stored);
    // The header of a stored bill, with the partner's and the clerk's names.
    FundHeader storedHeader(const bills::BillRecord& stored);
    void takeBackStored(const bills::BillRecord& stored);
    void writeLedger(const QString& number, const FundHeader& header, double amount);
    // The discount row of the lines with ThisPay not 0; none when their discounts add up to 0.
    void writeDiscount(const QString& number, const FundHeader& header, const QList<AllocationRow>& rows);
    void writeLines(const QString& number, const QList<AllocationRow>& rows);
    void deleteRows(const QString& name, const QString& number);
    // Shows the refusal; Refused.
    static Result told(const FundRefusal& refusal);

    db::Connection& m_connection;
    const FundKind& m_kind;
    bills::TVLExportStock* m_poster;
    std::unique_ptr<bills::TVLExportStock> m_ownPoster;
    QString m_savedNumber;
    StorePlans m_plans;
};

} // namespace money
