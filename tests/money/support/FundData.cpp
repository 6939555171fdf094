#include "tests/money/support/FundData.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"

namespace test {

void InstallFundData(db::Connection& c)
{
    InstallSalesData(c);
    for (const char* sql : {
             "insert into Client (Id, Name, IsSupplier) values ('S1', '供应商甲', 1)",
             "update AcctInfo set StartDate = '2024-01-01'",
             "insert into GoodsOut (BillNo, Dates, Client, TotalSum, DecSum) values "
             "('XS24030100001', '2024-03-01', 'C1', 100, 0), ('XS24030500001', '2024-03-05', 'C1', 100, 0), "
             "('XS24031000001', '2024-03-10', 'C1', 100, 0)",
             "insert into GoodsIn (BillNo, Dates, Supplier, TotalSum, DecSum) values "
             "('JH24030200001', '2024-03-02', 'S1', 100, 0), ('JH24030600001', '2024-03-06', 'S1', 100, 0)",
         })
        c.execute(QString::fromUtf8(sql));
}

money::FundHeader FundHeaderFor(const money::FundKind& kind, double amount, const QString& account)
{
    money::FundHeader h;
    h.Dates = core::Session().BusinessDate;
    h.Partner = kind.MoneyIn ? QStringLiteral("C1") : QStringLiteral("S1");
    h.PartnerName = kind.MoneyIn ? QStringLiteral("客户甲") : QStringLiteral("供应商甲");
    h.Clerk = QStringLiteral("Y1");
    h.ClerkName = QStringLiteral("王五");
    h.AccountNo = account;
    h.Amount = amount;
    return h;
}

QString SaveFund(db::Connection& c, const money::FundKind& kind, const QString& shown, const money::FundHeader& header,
                 const QList<money::AllocationRow>& rows)
{
    money::FundBillStore store(c, kind);
    return store.Save(shown, header, rows) == money::FundBillStore::Result::Done ? store.SavedNumber() : QString();
}

} // namespace test
