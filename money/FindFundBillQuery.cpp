/*
 * Builds the finder's SELECT and the condition to put on it. Both choose receipts or payments by
 * the table name through isPayment, and so agree on the partner column. FundFinderCondition starts
 * with the period, ANDs a term for each field that is filled in, and ends with the limits that
 * hold for every search.
 */
#include "money/FindFundBillQuery.h"

#include "framework/bases/uBaseCond.h"
#include "platform/db/Connection.h"

namespace money {

namespace {

// Any other name, a misspelt one too, counts as receipts; the name itself never enters the SQL.
bool isPayment(const QString& masterTable)
{
    return masterTable.compare(QLatin1String("GoodsPay"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString FundFinderSql(const QString& masterTable)
{
    // The joins sit inside a derived table, so a condition can name ClientName and ClerkName as
    // plain columns; left joins keep a bill whose partner or clerk is missing.
    const bool pay = isPayment(masterTable);
    return QStringLiteral("SELECT * FROM (SELECT m.*, m.PaySum AS TotalSum, c.Name AS ClientName, o.Name AS ClerkName "
                          "FROM %1 m LEFT JOIN Client c ON c.Id = m.%2 LEFT JOIN Operationer o ON o.Id = m.Clerk) AS f")
        .arg(pay ? QStringLiteral("GoodsPay") : QStringLiteral("GoodsGet"),
             pay ? QStringLiteral("Supplier") : QStringLiteral("Client"));
}

db::Condition FundFinderPeriod(const QDate& from, const QDate& to)
{
    return framework::TFrmBaseCond::PeriodCondition(from, to);
}

db::Condition FundFinderCondition(const FundFinderInput& in)
{
    using db::Condition;
    const bool pay = isPayment(in.MasterTable);
    const QString partner = pay ? QStringLiteral("Supplier") : QStringLiteral("Client");
    Condition where = FundFinderPeriod(in.From, in.To);
    const QString number = in.Number.trimmed();
    if (!number.isEmpty())
        where &= Condition::contains(QStringLiteral("FundBillNo"), number) ||
                 Condition::equals(QStringLiteral("OriginalNo"), number);
    // A picked code outranks typed text: with PartnerCode set, PartnerText is not looked at. The
    // clerk works alike.
    if (!in.PartnerCode.isEmpty()) where &= Condition::equals(partner, in.PartnerCode);
    else if (!in.PartnerText.trimmed().isEmpty())
        where &= Condition::contains(partner, in.PartnerText.trimmed()) ||
                 Condition::contains(QStringLiteral("ClientName"), in.PartnerText.trimmed());
    if (!in.Department.trimmed().isEmpty()) where &= Condition::equals(QStringLiteral("Department"), in.Department.trimmed());
    if (!in.ClerkCode.isEmpty()) where &= Condition::equals(QStringLiteral("Clerk"), in.ClerkCode);
    else if (!in.ClerkText.trimmed().isEmpty())
        where &= Condition::equals(QStringLiteral("Clerk"), in.ClerkText.trimmed()) ||
                 Condition::equals(QStringLiteral("ClerkName"), in.ClerkText.trimmed());
    if (!in.Remarks.trimmed().isEmpty()) where &= Condition::contains(QStringLiteral("Remarks"), in.Remarks.trimmed());
    // A null Isover counts as not settled.
    if (in.NotSettled || in.AdvanceMode) where &= Condition(QStringLiteral("COALESCE(Isover, 0) = 0"));
    const QString advance = pay ? QStringLiteral("预付款") : QStringLiteral("预收款");
    where &= Condition(QStringLiteral("(COALESCE(PayType, '') = '' OR PayType = ?)"), {advance});
    where &= Condition(QStringLiteral("COALESCE(IsRed, 0) = 0"));
    return where;
}

} // namespace money
