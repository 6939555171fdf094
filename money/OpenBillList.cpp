#include "money/OpenBillList.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace money {

QList<AllocationRow> OpenBillList::Load(db::Connection& c, const FundKind& kind, const QString& partner)
{
    QList<AllocationRow> out;
    if (partner.isEmpty()) return out;
    db::Statement st(c, QStringLiteral("SELECT BillNo, Dates, TotalSum, DecSum, PaySum FROM %1 WHERE %2 = :p "
                                       "AND round(TotalSum - DecSum - PaySum, 4) <> 0 ORDER BY Dates, BillNo")
                            .arg(db::quoteIdentifier(c.checkedTable(kind.OpenBillView)),
                                 db::quoteIdentifier(kind.PartnerColumn)));
    st.bind(QStringLiteral(":p"), partner);
    while (st.step()) {
        AllocationRow r;
        r.BillNo = st.value(0).toString();
        r.Dates = st.value(1).toString().left(10);
        r.TotalSum = st.value(2).toDouble();
        r.DecSum = st.value(3).toDouble();
        if (r.BillNo == kind.OpeningBillNo && r.TotalSum < 0) continue; // an opening credit
        r.BePay = st.value(4).toDouble();
        r.NotPay = FundAllocation::FromUnits(FundAllocation::Units(r.TotalSum) - FundAllocation::Units(r.DecSum) -
                                             FundAllocation::Units(r.BePay));
        out.append(r);
    }
    return out;
}

QList<AllocationRow> OpenBillList::StoredLines(db::Connection& c, const FundKind& kind, const QString& number)
{
    QList<AllocationRow> out;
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
        r.NotPay = st.value(5).toDouble();
        r.ThisPay = st.value(6).toDouble();
        r.ThisDecSum = st.value(7).toDouble();
        out.append(r);
    }
    return out;
}

} // namespace money
