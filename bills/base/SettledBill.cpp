/*
 * Keeps a bill from being deleted or changed against the payments or receipts of other money bills
 * that settle it. A SettlingBook carries the line table, partner column, wording and sign for one
 * kind of bill; SettledOn counts and adds up the allocation lines with it, and the two refusals
 * judge that result. The BillWrite overloads work out the bill's own money records and amounts and
 * hand them to the general forms. A refusal shows its text and leaves through sys::Abort, so
 * nothing after it runs.
 */
#include "bills/base/SettledBill.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"

namespace bills
{

namespace
{

const QString kFundBillNo = QStringLiteral("FundBillNo");

// Money is kept to four decimals; a smaller difference is none.
constexpr double kCent = 1e-6;

// Never returns, which is why the checks below go on without a return after calling it.
[[noreturn]] void refuse(const QString& text)
{
    core::ShowInfo(text);
    sys::Abort();
}

// The stored and the new FundBillNo can differ when an edit replaces the money record, so both are
// kept out of the count. Blanks are dropped and an equal number goes in once, so the list never
// exceeds the two entries that SettledOn binds.
QStringList ownRecordsOf(const BillWrite& w)
{
    QStringList own;
    for (const QString& number :
         {w.Stored.text(kFundBillNo).trimmed(), w.Master.text(kFundBillNo).trimmed()})
        if (!number.isEmpty() && !own.contains(number)) own.append(number);
    return own;
}

// TotalSum 1000 with DecSum 20 gives 980, the figure compared with what was settled.
double amountOf(const BillRecord& bill)
{
    return core::RoundHalfAway(4, bill.number(QStringLiteral("TotalSum")) -
                                      bill.number(QStringLiteral("DecSum")));
}

} // namespace

SettlingBook PurchaseSettling(bool isReturn)
{
    return {QStringLiteral("DetailPay"), QStringLiteral("Supplier"), QStringLiteral("付款"),
            QStringLiteral("供应商"), isReturn ? -1.0 : 1.0};
}

SettlingBook SalesSettling(bool isReturn)
{
    return {QStringLiteral("DetailGet"), QStringLiteral("Client"), QStringLiteral("收款"),
            QStringLiteral("客户"), isReturn ? -1.0 : 1.0};
}

SettlingBook AdjustmentSettling(bool payable, bool decrease)
{
    SettlingBook book = payable ? PurchaseSettling(decrease) : SalesSettling(decrease);
    book.PartnerColumn = QStringLiteral("Client");
    return book;
}

Settlement SettledOn(db::Connection& c, const SettlingBook& book, const QString& bill,
                     const QStringList& ownRecords)
{
    // At most two own records: the stored one and the one this save wrote.
    db::Statement st(
        c, QStringLiteral(
               "SELECT COUNT(*), COALESCE(SUM(COALESCE(ThisPay, 0) + COALESCE(ThisDecSum, 0)), 0) "
               "FROM %1 WHERE BillNo = :b AND COALESCE(FundBillNo, '') <> :o1 "
               "AND COALESCE(FundBillNo, '') <> :o2")
               .arg(book.LineTable));
    st.bind(QStringLiteral(":b"), bill);
    st.bind(QStringLiteral(":o1"), ownRecords.value(0));
    st.bind(QStringLiteral(":o2"), ownRecords.value(1));
    Settlement s;
    if (st.step()) {
        s.Lines = st.value(0).toInt();
        // Allocation lines of a return carry negative money: with a sign of -1, a settled -300
        // becomes 300, and the comparison in RefuseChangingSettledBill works the same in both
        // directions.
        s.Amount = core::RoundHalfAway(4, book.Sign * st.value(1).toDouble());
    }
    return s;
}

void RefuseDeletingSettledBill(db::Connection& c, const SettlingBook& book, const QString& bill,
                               const QStringList& ownRecords)
{
    if (SettledOn(c, book, bill, ownRecords).Lines > 0)
        refuse(QStringLiteral("该单据已有") + book.MoneyWord + QStringLiteral("，不能删除!"));
}

void RefuseChangingSettledBill(db::Connection& c, const SettlingBook& book, const QString& bill,
                               const BillChange& change, const QStringList& ownRecords)
{
    const Settlement settled = SettledOn(c, book, bill, ownRecords);
    if (settled.Lines == 0) return;
    if (change.Partner.trimmed().compare(change.StoredPartner.trimmed(), Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("该单据已有") + book.MoneyWord + QStringLiteral("，不能修改") +
               book.PartnerWord + QStringLiteral("!"));
    // Only a lowering is refused: a stored bill already below what was settled (older data) may
    // still be corrected upwards or edited elsewhere.
    const double amount = core::RoundHalfAway(4, change.Amount);
    // With 800 settled, going from 1000 to 700 is refused, while going from 500 to 600 passes
    // because it does not fall below the stored amount.
    if (settled.Amount > 0 && amount < settled.Amount - kCent &&
        amount < core::RoundHalfAway(4, change.StoredAmount) - kCent)
        refuse(QStringLiteral("该单据已有") + book.MoneyWord + QStringLiteral("结算 ") +
               sys::floatToStr(
                   core::RoundHalfAway(core::Session().AcctSettings.SumDeci, settled.Amount)) +
               QStringLiteral("，金额不能小于已结算金额!"));
}

void RefuseDeletingSettledBill(BillWrite& w, const SettlingBook& book)
{
    RefuseDeletingSettledBill(w.Connection, book, w.BillNo, ownRecordsOf(w));
}

void RefuseChangingSettledBill(BillWrite& w, const SettlingBook& book)
{
    if (w.IsNew) return;
    RefuseChangingSettledBill(w.Connection, book, w.BillNo,
                              {w.Stored.text(book.PartnerColumn), w.Master.text(book.PartnerColumn),
                               amountOf(w.Stored), amountOf(w.Master)},
                              ownRecordsOf(w));
}

} // namespace bills
