#pragma once
// The red reversal ("红冲") of a stored money bill, as the money-bill browser runs it and a test
// calls it without a window: a red copy of the bill under a new number with its amounts negated
// (and its lines, every kind but the bank bill), the money-ledger rows that take back what the
// bill wrote, each account's balance moved back by the same amount, and the two bills linked
// through ChongNo both ways.
//
// What it keeps true:
// - One transaction (RunBrowserWrite) that reads the bill again: a bill reversed (or being a red
//   copy) since the listing is refused as any reversed bill is, and nothing is written. The new
//   number is drawn inside it, so two workstations never draw the same one (FundBillNo is the
//   key: a clash would fail the reversal, never double a number).
// - Every ledger row stands on the other side of the row the bill wrote when it was saved, dated
//   with the business date, and each account moves back by what the save moved it: a bill and
//   its copy cancel in every balance, in the money ledger and in the open-bill lists (the copy's
//   allocation lines negate the bill's). The settlement discounts a receipt or payment booked
//   are taken back as well.
// - Which side a kind stands on and whether it moves an account come from its money kind
//   (money::FundKind, money::OtherBillKind), the tables the bill's own save uses.

#include "bills/base/BillRecord.h"
#include "ledgers/browsers/BrowserWrite.h"
#include "ledgers/browsers/MoneyBillTypes.h"

#include <memory>

namespace bills {
class TVLExportStock;
}
namespace db {
class Connection;
}

namespace ledgers {

class MoneyBillReversal {
public:
    // `poster`: the browser's own posting component; without one the reversal makes its own.
    MoneyBillReversal(db::Connection& connection, const MoneyBillType& type, bills::TVLExportStock* poster = nullptr);
    ~MoneyBillReversal();

    // Refused: "此单已经红冲过了,不能再冲!" (plain box); failed: "存盘失败！".
    WriteResult Reverse(const QString& number);
    // The red copy's number after a reversal that was done.
    const QString& NewFundBillNo() const { return m_newNumber; }

    // The refusal of reversing `master` as listed, empty when it may be reversed.
    static QString RefusalOf(const bills::BillRecord& master);
    // The stored master row with the names the listing joins; empty when the bill is gone.
    static bills::BillRecord StoredMaster(db::Connection& connection, const MoneyBillType& type, const QString& number);
    // The stored lines of the bill in their order (none for the bank bill).
    static QList<bills::BillRecord> StoredLines(db::Connection& connection, const MoneyBillType& type,
                                                const QString& number);

private:
    // The ledger rows and balances of the reversal, by kind.
    void PostFundReversal(const bills::BillRecord& master, const QList<bills::BillRecord>& lines);
    void postFund(const bills::BillRecord& master);
    void postItems(const bills::BillRecord& master, const QList<bills::BillRecord>& lines);
    void postBank(const bills::BillRecord& master);
    void postAdjustment(const bills::BillRecord& master);
    void moveBack(bool moneyIn, const QString& account, double amount);

    db::Connection& m_connection;
    const MoneyBillType& m_type;
    std::unique_ptr<bills::TVLExportStock> m_ownPoster;
    bills::TVLExportStock* m_poster;
    QString m_newNumber;
};

} // namespace ledgers
