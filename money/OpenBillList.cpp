/*
 * Reads allocation rows from two sources: a partner's open bills, worked out afresh from the
 * open-bill view, and the lines already stored with a money bill. For the open bills the query
 * first takes out what one given money bill settled and then drops rows with nothing left, while
 * the loop holds back an opening credit and computes the open amount. Stored lines come back with
 * the figures they were saved with. Nothing is written here.
 */
#include "money/OpenBillList.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace money {

QList<AllocationRow> OpenBillList::Load(db::Connection& c, const FundKind& kind, const QString& partner,
                                       const OpenBillOptions& options)
{
    QList<AllocationRow> out;
    if (partner.isEmpty()) return out;
    // `own`: what the left-out money bill settled on the row, counted only when that bill is the
    // partner's (every partner's opening row has the same number).
    const QString partnerColumn = db::quoteIdentifier(kind.PartnerColumn);
    // Take TotalSum 100, DecSum 10 and PaySum 90, of which the left-out bill settled 30. Then own
    // is 30, the settled sum becomes 60 and the row is listed with 30 open; without the left-out
    // bill the rest is 0 and the row drops out. COALESCE turns a sum over no lines into 0, and
    // rounding to 4 places keeps tiny floating-point remainders from listing a settled bill.
    db::Statement st(
        c, QStringLiteral("SELECT BillNo, Dates, TotalSum, DecSum, PaySum - own FROM (SELECT q.*, "
                          "COALESCE((SELECT SUM(COALESCE(d.ThisPay, 0) + COALESCE(d.ThisDecSum, 0)) FROM %3 d "
                          "JOIN %4 g ON g.FundBillNo = d.FundBillNo WHERE d.FundBillNo = :n AND d.BillNo = q.BillNo "
                          "AND g.%2 = q.%2), 0) AS own FROM %1 q WHERE q.%2 = :p) AS o "
                          "WHERE RoundEven(TotalSum - DecSum - (PaySum - own), 4) <> 0 OR own <> 0 ORDER BY Dates, BillNo")
               .arg(db::quoteIdentifier(c.checkedTable(kind.OpenBillView)), partnerColumn,
                    db::quoteIdentifier(c.checkedTable(kind.DetailTable)),
                    db::quoteIdentifier(c.checkedTable(kind.MasterTable))));
    st.bind(QStringLiteral(":p"), partner);
    st.bind(QStringLiteral(":n"), options.LeaveOut);
    while (st.step()) {
        AllocationRow r;
        r.BillNo = st.value(0).toString();
        // Keeps the first ten characters, the length of a yyyy-MM-dd date, and so cuts off a time
        // part.
        r.Dates = st.value(1).toString().left(10);
        r.TotalSum = st.value(2).toDouble();
        r.DecSum = st.value(3).toDouble();
        // An opening row of -50 is skipped here unless the caller asks for it; returns with a
        // negative total have another number and stay.
        if (r.BillNo == kind.OpeningBillNo && r.TotalSum < 0 && !options.OfferOpeningCredit) continue;
        r.BePay = st.value(4).toDouble();
        // Uses the settled sum already reduced by own, so NotPay agrees with the filter in the
        // query: 100 - 10 - 60 gives 30.
        r.NotPay = FundAllocation::FromUnits(FundAllocation::Units(r.TotalSum) - FundAllocation::Units(r.DecSum) -
                                             FundAllocation::Units(r.BePay));
        out.append(r);
    }
    return out;
}

QList<AllocationRow> OpenBillList::StoredLines(db::Connection& c, const FundKind& kind, const QString& number)
{
    QList<AllocationRow> out;
    // The loop reads these columns by position, so the order here and the indexes 0 to 7 below
    // must change together.
    db::Statement st(c, QStringLiteral("SELECT BillNo, Dates, TotalSum, DecSum, BePay, NotPay, ThisPay, ThisDecSum "
                                       "FROM %1 WHERE FundBillNo = :n ORDER BY Id")
                            .arg(db::quoteIdentifier(c.checkedTable(kind.DetailTable))));
    st.bind(QStringLiteral(":n"), number);
    while (st.step()) {
        AllocationRow r;
        r.BillNo = st.value(0).toString();
        r.Dates = st.value(1).toString().left(10);
        r.TotalSum = st.value(2).toDouble();
        r.DecSum = st.value(3).toDouble();
        r.BePay = st.value(4).toDouble();
        // Taken as stored, not recomputed, so payments made on the bill since then do not show in
        // this figure.
        r.NotPay = st.value(5).toDouble();
        r.ThisPay = st.value(6).toDouble();
        r.ThisDecSum = st.value(7).toDouble();
        out.append(r);
    }
    return out;
}

} // namespace money
