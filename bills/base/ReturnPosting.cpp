/*
 * Books what a goods return changes outside its own rows: the refund's money bill, the account
 * balance and the returned figures on the source lines. WriteRefund takes the stored amount off
 * the account before it books the new one, and DeleteRefund takes it off and removes the money
 * bill, so both need the bill as stored in w.Stored. For the lines, SourceLinesOf pairs each
 * return line with a source line and ReturnCapRefusal checks those pairs against what is left. The
 * remaining refusals protect a source bill whose lines have returns pointing at them.
 */
#include "bills/base/ReturnPosting.h"

#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"

namespace bills {

namespace {

const QString kFundBillNo = QStringLiteral("FundBillNo");
const QString kAccountNo = QStringLiteral("AccountNo");
const QString kPaySum = QStringLiteral("PaySum");

// The opposite of the direction used on save: an amount that was added is subtracted again, and
// the other way round.
int undoMode(const RefundBook& book)
{
    return book.SaveBalanceMode == TVLExportStock::BalanceAdd ? TVLExportStock::BalanceSubtract
                                                              : TVLExportStock::BalanceAdd;
}

// Only the number is filled in, so it alone tells the poster which ledger entries are meant.
void deleteLedger(BillWrite& w, const QString& number)
{
    FundLedgerEntry gone;
    gone.FundBillNo = number;
    w.Poster->WriteFundLedger(TVLExportStock::FundDelete, gone);
}

// What is left to return of the source line s: its quantity less every return of it, the stored
// return :e left out; nothing of a reversed bill or a red copy.
QString leftOf(const ReturnSource& source)
{
    // With 10 sold, BackQty 4 and 3 of those on the stored return :e, the result is 10 - 4 + 3 =
    // 9. Without adding the 3 back, a return being edited would be blocked by its own earlier
    // quantity.
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1 m WHERE m.BillNo = s.BillNo AND COALESCE(m.ChongNo, '') <> '') "
                          "THEN 0 ELSE s.Quantity - COALESCE(s.BackQty, 0) + COALESCE((SELECT SUM(t.Quantity) FROM %2 t "
                          "WHERE t.BillNo = :e AND t.%3 = s.Id), 0) END")
        .arg(source.SourceMaster, source.ReturnTable, source.LinkColumn);
}

} // namespace

// Brings the money bill in line with the refund now entered and returns its number, empty when
// nothing is refunded. An edit reuses the stored money bill, removes it when the refund became 0,
// or makes one when there was none. Money rows carry the refund negated (50 is stored as -50),
// while the account is adjusted by the positive amount in the direction of the book.
QString WriteRefund(BillWrite& w, const RefundBook& book, const RefundEntry& e)
{
    db::Connection& c = w.Connection;
    const QString storedFund = w.Stored.text(kFundBillNo).trimmed();
    QString refundNo;
    if (!w.IsNew) {
        if (!storedFund.isEmpty()) {
            if (e.Refund != 0) {
                // The count of changed rows shows whether the money bill still exists; 0 leaves
                // refundNo empty, which leads to the insert below.
                const int changed = c.execute(
                    QStringLiteral("UPDATE %1 SET Dates = :d, %2 = :s, PaySum = :p, Operator = :o, AccountNo = :a, "
                                   "Clerk = :c WHERE FundBillNo = :n")
                        .arg(book.MoneyTable, book.PartnerColumn),
                    {{QStringLiteral(":d"), e.Dates},
                     {QStringLiteral(":s"), e.Partner},
                     {QStringLiteral(":p"), -e.Refund},
                     {QStringLiteral(":o"), core::Session().CurUserName},
                     {QStringLiteral(":a"), e.AccountNo},
                     {QStringLiteral(":c"), e.Clerk},
                     {QStringLiteral(":n"), storedFund}});
                c.execute(QStringLiteral("UPDATE %1 SET ThisPay = :p WHERE FundBillNo = :n").arg(book.LineTable),
                          {{QStringLiteral(":p"), -e.Refund}, {QStringLiteral(":n"), storedFund}});
                // Rows that are gone are made again under a new number below.
                if (changed > 0) refundNo = storedFund;
            } else {
                c.execute(QStringLiteral("DELETE FROM %1 WHERE FundBillNo = :n").arg(book.MoneyTable),
                          {{QStringLiteral(":n"), storedFund}});
                c.execute(QStringLiteral("DELETE FROM %1 WHERE FundBillNo = :n").arg(book.LineTable),
                          {{QStringLiteral(":n"), storedFund}});
            }
        }
        // The undo uses the account and amount as stored, not as entered now. Going from 50 on one
        // account to 70 on another gives the first its 50 back and books 70 on the second; on the
        // same account the net change is 20.
        const QString storedAccount = w.Stored.text(kAccountNo);
        if (!storedAccount.isEmpty()) w.Poster->AdjustAccountBalance(undoMode(book), storedAccount, w.Stored.number(kPaySum));
    }
    // Reached by a new bill with a refund, by an edit that had no money bill, and by an edit whose
    // money row was gone.
    if (refundNo.isEmpty() && e.Refund != 0) {
        refundNo = NextBillNo(c, book.MoneyTable, kFundBillNo, book.Prefix);
        c.execute(QStringLiteral("INSERT INTO %1 (FundBillNo, Dates, %2, PayType, PaySum, AccountNo, Operator, Clerk, "
                                 "Remarks) VALUES (:n, :d, :s, :t, :p, :a, :o, :c, :r)")
                      .arg(book.MoneyTable, book.PartnerColumn),
                  {{QStringLiteral(":n"), refundNo},
                   {QStringLiteral(":d"), e.Dates},
                   {QStringLiteral(":s"), e.Partner},
                   {QStringLiteral(":t"), QStringLiteral("退货")},
                   {QStringLiteral(":p"), -e.Refund},
                   {QStringLiteral(":a"), e.AccountNo},
                   {QStringLiteral(":o"), core::Session().CurUserName},
                   {QStringLiteral(":c"), e.Clerk},
                   {QStringLiteral(":r"), book.RemarkPrefix + w.BillNo}});
        c.execute(QStringLiteral("INSERT INTO %1 (FundBillNo, BillNo, ThisPay, Settle) VALUES (:n, :b, :p, 1)")
                      .arg(book.LineTable),
                  {{QStringLiteral(":n"), refundNo}, {QStringLiteral(":b"), w.BillNo}, {QStringLiteral(":p"), -e.Refund}});
    }
    if (!e.AccountNo.isEmpty() && e.Refund != 0) w.Poster->AdjustAccountBalance(book.SaveBalanceMode, e.AccountNo, e.Refund);

    deleteLedger(w, storedFund);
    // After an update in place both numbers are the same, and one call is enough.
    if (refundNo != storedFund) deleteLedger(w, refundNo);
    deleteLedger(w, w.BillNo);
    return refundNo;
}

// Works from w.Stored alone, so the amount taken back is the one that was booked, whatever the
// screen shows. The account is handled outside the money bill's condition because a stored bill
// can name an account without having a money bill number.
void DeleteRefund(BillWrite& w, const RefundBook& book)
{
    db::Connection& c = w.Connection;
    const QString fund = w.Stored.text(kFundBillNo).trimmed();
    if (!fund.isEmpty()) {
        c.execute(QStringLiteral("DELETE FROM %1 WHERE FundBillNo = :n").arg(book.LineTable), {{QStringLiteral(":n"), fund}});
        c.execute(QStringLiteral("DELETE FROM %1 WHERE FundBillNo = :n").arg(book.MoneyTable), {{QStringLiteral(":n"), fund}});
        deleteLedger(w, fund);
    }
    const QString account = w.Stored.text(kAccountNo);
    if (!account.isEmpty()) w.Poster->AdjustAccountBalance(undoMode(book), account, w.Stored.number(kPaySum));
    deleteLedger(w, w.BillNo);
}

// Adds one return line to its source line with sign 1 and takes it back with sign -1: BackQty 5
// with a quantity of 3 and sign -1 becomes 2. An undo must pass the same figures that were added,
// or the totals drift.
void MarkReturned(db::Connection& c, const ReturnSource& source, const QVariant& id, double sign, double qty, double sums,
                  double cost)
{
    // Empty columns count as 0. Rounding at every step, 6 decimals for the quantity and 4 for the
    // sums, keeps remainders of binary fractions from building up over repeated edits.
    c.execute(QStringLiteral("UPDATE %1 SET BackQty = RoundEven(COALESCE(BackQty, 0) + :q, 6), "
                             "BackSum = RoundEven(COALESCE(BackSum, 0) + :s, 4), "
                             "BCostsum = RoundEven(COALESCE(BCostsum, 0) + :c, 4) WHERE Id = :id")
                  .arg(source.SourceTable),
              {{QStringLiteral(":q"), sign * qty},
               {QStringLiteral(":s"), sign * sums},
               {QStringLiteral(":c"), sign * cost},
               {QStringLiteral(":id"), id}});
}

// No value means that the source line does not exist; 0 means that it exists but has nothing left
// or belongs to a reversed bill. Callers must keep the two apart.
std::optional<double> QuantityLeft(db::Connection& c, const ReturnSource& source, qint64 lineId,
                                   const QString& exceptBill)
{
    db::Statement st(c, QStringLiteral("SELECT %1 FROM %2 s WHERE s.Id = :id").arg(leftOf(source), source.SourceTable));
    st.bind(QStringLiteral(":e"), exceptBill);
    st.bind(QStringLiteral(":id"), lineId);
    if (!st.step()) return std::nullopt;
    return st.value(0).toDouble();
}

qint64 FirstOpenLine(db::Connection& c, const ReturnSource& source, const QString& bill, const QString& goods)
{
    if (bill.isEmpty()) return 0;
    return c.scalar(QStringLiteral("SELECT Id FROM %1 WHERE BillNo = :b AND GoodsId = :g "
                                   "ORDER BY CASE WHEN Quantity - COALESCE(BackQty, 0) > 0 THEN 0 ELSE 1 END, "
                                   "ItemIndex, Id LIMIT 1")
                        .arg(source.SourceTable),
                    {{QStringLiteral(":b"), bill}, {QStringLiteral(":g"), goods}})
        .toLongLong();
}

namespace {

const QString kQuantity = QStringLiteral("Quantity");
const QString kGoodsId = QStringLiteral("GoodsId");

bool named(const QVariant& id)
{
    return !id.isNull() && !id.toString().isEmpty();
}

QString quantityText(double quantity)
{
    // Rounded to the account's quantity decimals for messages only; the checks compare unrounded
    // figures.
    return sys::floatToStr(core::RoundHalfAway(core::Session().AcctSettings.QuantDeci, quantity));
}

} // namespace

// Sources gets one entry per line in the same order, 0 where no source was found, and Left holds
// what each source line has to give. A line that names its source keeps it; the others are matched
// by goods within the bill.
ReturnSourcing SourceLinesOf(db::Connection& c, const ReturnSource& source, const QString& bill,
                             const QString& exceptBill, const QList<BillRecord>& lines)
{
    struct OpenLine {
        qint64 id;
        QString goods;
    };
    ReturnSourcing out;
    QList<OpenLine> onBill; // the source bill's lines in the order FirstOpenLine walks them
    if (!bill.isEmpty()) {
        // One query loads every line of the bill with its remainder, so matching by goods needs no
        // further SQL.
        db::Statement st(c, QStringLiteral("SELECT s.Id, s.GoodsId, %1 FROM %2 s WHERE s.BillNo = :b ORDER BY s.ItemIndex, s.Id")
                                .arg(leftOf(source), source.SourceTable));
        st.bind(QStringLiteral(":e"), exceptBill);
        st.bind(QStringLiteral(":b"), bill);
        while (st.step()) {
            const qint64 id = st.value(0).toLongLong();
            onBill.append({id, st.value(1).toString()});
            out.Left.insert(id, st.value(2).toDouble());
        }
    }
    // With two source lines of the same goods having 5 and 3 left, return lines of 5 and 2 go to
    // the first and the second, because the first is used up by then. Without this tally both
    // would land on the first.
    QHash<qint64, double> claimed; // by the lines before, as the save marks them one by one
    for (const BillRecord& line : lines) {
        const QVariant id = line.value(source.LinkColumn);
        qint64 sourceLine = 0;
        if (named(id)) {
            sourceLine = id.toLongLong();
            // A linked line may belong to a bill other than the one given, so its remainder is
            // fetched when not loaded yet. If the line is gone, Left gets no entry and the cap
            // check passes over it.
            if (!out.Left.contains(sourceLine))
                if (const std::optional<double> left = QuantityLeft(c, source, sourceLine, exceptBill))
                    out.Left.insert(sourceLine, *left);
        } else {
            const QString goods = line.text(kGoodsId);
            for (const OpenLine& l : onBill) {
                if (l.goods.compare(goods, Qt::CaseInsensitive) != 0) continue;
                if (!sourceLine) sourceLine = l.id; // every line of the goods returned: the first
                // Any remainder is enough. A return line is never split: 7 against source lines
                // with 5 and 3 left goes whole to the first, and ReturnCapRefusal then refuses it.
                if (out.Left.value(l.id) - claimed.value(l.id) > 0) {
                    sourceLine = l.id;
                    break;
                }
            }
        }
        out.Sources.append(sourceLine);
        // Linked lines count here too, so a later line matched by goods sees what they took.
        if (sourceLine) claimed[sourceLine] += line.number(kQuantity);
    }
    return out;
}

// Must be given the same lines, in the same order, that SourceLinesOf was given, since Sources is
// read by position. Returns the text for the first line over the cap, or an empty string.
QString ReturnCapRefusal(const ReturnSourcing& sourcing, const QList<BillRecord>& lines, const QString& tooMuch)
{
    QHash<qint64, double> returned;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qint64 source = sourcing.Sources.value(i);
        const auto left = sourcing.Left.constFind(source);
        if (!source || left == sourcing.Left.constEnd()) continue; // no source, or one that is gone
        // Lines on one source are added together: 3 and then 4 against 5 left pass at 3 and are
        // refused at 7, with the goods of the second line in the message.
        returned[source] += lines.at(i).number(kQuantity);
        // The small margin absorbs binary fractions: 0.1 + 0.2 comes out slightly above 0.3 and
        // must still fit a remainder of 0.3.
        if (returned[source] > *left + 1e-9) return lines.at(i).text(kGoodsId) + tooMuch + quantityText(*left);
    }
    return QString();
}

// Checks an edited source bill against the returns made of it: a returned line must stay, with the
// same goods and at least the returned quantity. An empty bill number has no stored lines to
// check.
QString ReturnedLineRefusal(db::Connection& c, const ReturnSource& source, const QString& bill,
                            const QList<BillRecord>& lines)
{
    if (bill.isEmpty()) return QString();
    struct Returned {
        qint64 id;
        QString goods;
        double quantity;
    };
    QList<Returned> returned;
    {
        // The quantities are summed from the return lines themselves, not read from BackQty. The
        // inner join leaves out source lines without a return, which may be changed freely.
        db::Statement st(c, QStringLiteral("SELECT s.Id, s.GoodsId, SUM(t.Quantity) FROM %1 s JOIN %2 t ON t.%3 = s.Id "
                                           "WHERE s.BillNo = :b GROUP BY s.Id, s.GoodsId ORDER BY s.Id")
                                .arg(source.SourceTable, source.ReturnTable, source.LinkColumn));
        st.bind(QStringLiteral(":b"), bill);
        while (st.step()) returned.append({st.value(0).toLongLong(), st.value(1).toString(), st.value(2).toDouble()});
    }
    for (const Returned& r : returned) {
        // The line that keeps the stored line's Id is the first that carries it (as the save keeps it).
        const BillRecord* kept = nullptr;
        for (const BillRecord& line : lines) {
            const QVariant id = line.value(QStringLiteral("Id"));
            if (named(id) && id.toLongLong() == r.id) {
                kept = &line;
                break;
            }
        }
        const QString back = QStringLiteral(" 已退货 ") + quantityText(r.quantity);
        // Changing the goods counts as removing the line, since the returns would then point at
        // other goods. This holds whatever quantity was returned.
        if (!kept || kept->text(kGoodsId).compare(r.goods, Qt::CaseInsensitive) != 0)
            return r.goods + back + QStringLiteral("，不能删除该明细!");
        // With 4 returned, a line lowered to 3 is refused and one lowered to 4 passes.
        if (r.quantity > 0 && kept->number(kQuantity) < r.quantity - 1e-9)
            return kept->text(kGoodsId) + back + QStringLiteral("，数量不能小于已退货数量!");
    }
    return QString();
}

QString ReturnedBillRefusal(db::Connection& c, const ReturnSource& source, const QString& bill)
{
    // One linked return line is enough, whatever its quantity; the query stops at the first and
    // only its existence matters.
    const bool returned = c.scalar(QStringLiteral("SELECT 1 FROM %1 s JOIN %2 t ON t.%3 = s.Id WHERE s.BillNo = :b LIMIT 1")
                                       .arg(source.SourceTable, source.ReturnTable, source.LinkColumn),
                                   {{QStringLiteral(":b"), bill}})
                              .isValid();
    return returned ? QStringLiteral("该单据已有退货，不能删除!") : QString();
}

// Does nothing for a bill without returns; otherwise the user sees the reason before the abort.
void RefuseDeletingReturnedBill(BillWrite& w, const ReturnSource& source)
{
    const QString refusal = ReturnedBillRefusal(w.Connection, source, w.BillNo);
    if (refusal.isEmpty()) return;
    core::ShowInfo(refusal);
    sys::Abort();
}

ReturnSource PurchaseReturnSource()
{
    // The values go in by position and must follow the member order of ReturnSource. A line of
    // DetailGsInT points through InLineId to the Id of a line in DetailGsIn.
    return {QStringLiteral("DetailGsIn"), QStringLiteral("DetailGsInT"), QStringLiteral("InLineId"), QStringLiteral("GoodsIn")};
}

ReturnSource SalesReturnSource()
{
    // The same pairing for sales; the source lines are in DetailGsO, although the return table is
    // spelled DetailGsOutT.
    return {QStringLiteral("DetailGsO"), QStringLiteral("DetailGsOutT"), QStringLiteral("OutLineId"), QStringLiteral("GoodsOut")};
}

} // namespace bills
