#include "bills/base/ReturnPosting.h"

#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace bills {

namespace {

const QString kFundBillNo = QStringLiteral("FundBillNo");
const QString kAccountNo = QStringLiteral("AccountNo");
const QString kPaySum = QStringLiteral("PaySum");

int undoMode(const RefundBook& book)
{
    return book.SaveBalanceMode == TVLExportStock::BalanceAdd ? TVLExportStock::BalanceSubtract
                                                              : TVLExportStock::BalanceAdd;
}

void deleteLedger(BillWrite& w, const QString& number)
{
    FundLedgerEntry gone;
    gone.FundBillNo = number;
    w.Poster->WriteFundLedger(TVLExportStock::FundDelete, gone);
}

} // namespace

QString WriteRefund(BillWrite& w, const RefundBook& book, const RefundEntry& e)
{
    db::Connection& c = w.Connection;
    const QString storedFund = w.Stored.text(kFundBillNo).trimmed();
    QString refundNo;
    if (!w.IsNew) {
        if (!storedFund.isEmpty()) {
            if (e.Refund != 0) {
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
        const QString storedAccount = w.Stored.text(kAccountNo);
        if (!storedAccount.isEmpty()) w.Poster->AdjustAccountBalance(undoMode(book), storedAccount, w.Stored.number(kPaySum));
    }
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
    if (refundNo != storedFund) deleteLedger(w, refundNo);
    deleteLedger(w, w.BillNo);
    return refundNo;
}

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

void MarkReturned(db::Connection& c, const ReturnSource& source, const QVariant& id, double sign, double qty, double sums,
                  double cost)
{
    c.execute(QStringLiteral("UPDATE %1 SET BackQty = RoundEven(COALESCE(BackQty, 0) + :q, 6), "
                             "BackSum = RoundEven(COALESCE(BackSum, 0) + :s, 4), "
                             "BCostsum = RoundEven(COALESCE(BCostsum, 0) + :c, 4) WHERE Id = :id")
                  .arg(source.SourceTable),
              {{QStringLiteral(":q"), sign * qty},
               {QStringLiteral(":s"), sign * sums},
               {QStringLiteral(":c"), sign * cost},
               {QStringLiteral(":id"), id}});
}

double QuantityLeft(db::Connection& c, const ReturnSource& source, qint64 lineId, const QString& exceptBill)
{
    const QVariant sold =
        c.scalar(QStringLiteral("SELECT Quantity - COALESCE(BackQty, 0) FROM %1 WHERE Id = :id").arg(source.SourceTable),
                 {{QStringLiteral(":id"), lineId}});
    if (sold.isNull()) return 0;
    double left = sold.toDouble();
    if (!exceptBill.isEmpty())
        left += c.scalar(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM %1 WHERE BillNo = :b AND %2 = :id")
                             .arg(source.ReturnTable, source.LinkColumn),
                         {{QStringLiteral(":b"), exceptBill}, {QStringLiteral(":id"), lineId}})
                    .toDouble();
    return left;
}

QHash<qint64, double> QuantitiesLeft(db::Connection& c, const ReturnSource& source, const QString& bill,
                                     const QString& exceptBill)
{
    QHash<qint64, double> left;
    if (bill.isEmpty()) return left;
    db::Statement sold(c, QStringLiteral("SELECT Id, Quantity - COALESCE(BackQty, 0) FROM %1 WHERE BillNo = :b")
                              .arg(source.SourceTable));
    sold.bind(QStringLiteral(":b"), bill);
    while (sold.step())
        if (!sold.value(1).isNull()) left.insert(sold.value(0).toLongLong(), sold.value(1).toDouble());
    if (exceptBill.isEmpty() || left.isEmpty()) return left;
    db::Statement back(c, QStringLiteral("SELECT %2, SUM(Quantity) FROM %1 WHERE BillNo = :b AND %2 IS NOT NULL "
                                         "GROUP BY %2")
                              .arg(source.ReturnTable, source.LinkColumn));
    back.bind(QStringLiteral(":b"), exceptBill);
    while (back.step()) {
        const auto line = left.find(back.value(0).toLongLong());
        if (line != left.end()) *line += back.value(1).toDouble();
    }
    return left;
}

qint64 FirstOpenLine(db::Connection& c, const ReturnSource& source, const QString& bill, const QString& goods)
{
    if (bill.isEmpty()) return 0;
    return c.scalar(QStringLiteral("SELECT Id FROM %1 WHERE BillNo = :b AND GoodsId = :g "
                                   "ORDER BY Quantity - COALESCE(BackQty, 0) <= 0, ItemIndex, Id LIMIT 1")
                        .arg(source.SourceTable),
                    {{QStringLiteral(":b"), bill}, {QStringLiteral(":g"), goods}})
        .toLongLong();
}

} // namespace bills
