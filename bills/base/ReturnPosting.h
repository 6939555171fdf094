#pragma once
// What the purchase return and the sales return post alike: the refund, a money bill of the
// partner with a negative amount ("退货") and its one allocation line, moving the chosen account;
// and the returned quantity, amount and cost that each return line adds to the source line it
// answers. Both run inside the goods-bill save's transaction (BillWrite) and raise on any error.
//
// What it keeps true:
// - An edit takes back exactly what the stored return posted (its stored refund and account,
//   never the screen's) before the return is posted as it now stands; a refund that is dropped
//   deletes its rows, so a later refund makes new ones instead of updating rows that are gone.
// - The returned figures of a source line are sums over every return of it; a save adds a line's
//   own share and an undo takes back exactly that share, rounded in the statement so that adding
//   and taking back leaves the source line exactly as it was.
// - A source line that returns name is never taken away or lowered below what they took back,
//   and a source bill they name is never deleted: a return is deleted first.
// - A line typed by hand answers the first line of its goods with something left to return.
// - Nothing is left to return of a bill that a red copy reverses (or of the red copy itself):
//   the goods came back with the reversal.
// - Values reach SQL only as bound parameters; table and column names are the program's own.

#include "bills/base/BillHooks.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace bills {

// Where one kind of return keeps its refund.
struct RefundBook {
    QString MoneyTable;    // GoodsPay (purchase return) or GoodsGet (sales return)
    QString LineTable;     // DetailPay or DetailGet
    QString PartnerColumn; // Supplier or Client
    QString Prefix;        // the fixed number prefix: "FK" or "SK"
    QString RemarkPrefix;  // the money bill's remark before the return's number
    int SaveBalanceMode = 0; // what the refund does to the account at the save (TVLExportStock mode)
};

struct RefundEntry {
    QDate Dates;
    QString Partner;
    QString Clerk;
    QString AccountNo;
    double Refund = 0;
};

// The refund of a save: the stored refund taken back (edit), the money rows updated, deleted or
// made, the account moved, and the money-ledger rows of the return and of its stored and new
// refund removed (the caller writes them again). Returns the refund's number, empty without one.
QString WriteRefund(BillWrite& w, const RefundBook& book, const RefundEntry& entry);
// The delete: the stored refund's rows and ledger rows removed, its account given back, and the
// return's own ledger rows removed.
void DeleteRefund(BillWrite& w, const RefundBook& book);

// The lines a return answers and the column of a return line holding the source line's Id.
struct ReturnSource {
    QString SourceTable; // DetailGsIn or DetailGsO
    QString ReturnTable; // DetailGsInT or DetailGsOutT
    QString LinkColumn;  // InLineId or OutLineId
    QString SourceMaster; // GoodsIn or GoodsOut
};

// Adds sign × the figures to BackQty, BackSum and BCostsum of the source line `id`.
void MarkReturned(db::Connection& connection, const ReturnSource& source, const QVariant& id, double sign, double qty,
                  double sums, double cost);
// What is left to return of a source line: its quantity less every return of it, the stored
// return `exceptBill` left out (its quantities come back when it is saved again); nothing when
// the line is gone (a return of older data whose source was removed).
std::optional<double> QuantityLeft(db::Connection& connection, const ReturnSource& source, qint64 lineId,
                                   const QString& exceptBill);
// The source line of a line typed by hand: the first line of `goods` on `bill` with something left
// to return (the first line of it when every one is returned in full); 0 when there is none.
// Both returns tie a typed line by this rule, at the save and in the checks alike.
qint64 FirstOpenLine(db::Connection& connection, const ReturnSource& source, const QString& bill, const QString& goods);

// The checks' view of the save: the source line each line of a return will answer (the line it
// names, else FirstOpenLine as the lines before it in the return have left the source bill),
// and what is left of each of those lines before this return; a line whose source is gone has
// no entry in `left`. `exceptBill` is the stored return being edited.
struct ReturnSourcing {
    QList<qint64> Sources;       // per line of the return, 0 for none
    QHash<qint64, double> Left;  // by source line
};
ReturnSourcing SourceLinesOf(db::Connection& connection, const ReturnSource& source, const QString& bill,
                             const QString& exceptBill, const QList<BillRecord>& lines);
// The first line of the return that takes back more than is left of its source line (the lines
// of one source line together), as the refusal text: goods code + `tooMuch` + what is left,
// rounded to the set's quantity decimals; empty when every line fits. Lines whose source line is
// gone are not capped.
QString ReturnCapRefusal(const ReturnSourcing& sourcing, const QList<BillRecord>& lines, const QString& tooMuch);

// A source bill's save that would take from its lines what returns took back: a stored line that
// returns name is gone from `lines` (or carries other goods), or is lowered below the quantity
// returned. The refusal text naming the goods and the returned quantity; empty when the save may
// go on. `lines` are the bill's lines as they will be saved, stored lines with their Id.
QString ReturnedLineRefusal(db::Connection& connection, const ReturnSource& source, const QString& bill,
                            const QList<BillRecord>& lines);
// The refusal of deleting a source bill that returns name (empty when none does).
QString ReturnedBillRefusal(db::Connection& connection, const ReturnSource& source, const QString& bill);
// The first step of a source bill's delete, inside its transaction: while returns name a line of
// the bill, the clerk is told and the delete stops (silently aborted, nothing written).
void RefuseDeletingReturnedBill(BillWrite& w, const ReturnSource& source);

// The purchase lines and their returns; the sales lines and theirs.
ReturnSource PurchaseReturnSource();
ReturnSource SalesReturnSource();

} // namespace bills
