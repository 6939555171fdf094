/*
 * Builds the list query and the search condition of the money-bill finders. OtherFinderSql wraps
 * the master table and its joined names in a subselect; the conditions then filter that subselect
 * by plain column names. OtherFinderCondition starts from the period and prefix and adds one part
 * for each filled box, so empty boxes do not narrow the search.
 */
#include "money/other/FindOtherBillQuery.h"

#include "framework/bases/uBaseCond.h"
#include "platform/db/Connection.h"

namespace money {

// The subselect lets a condition use ClientName and ClerkName like stored columns. Left joins keep
// bills without a partner or clerk, and bank bills get a constant empty ClientName so the columns
// stay the same.
QString OtherFinderSql(const QString& masterTable)
{
    const bool bank = masterTable.compare(QLatin1String("GoodsBank"), Qt::CaseInsensitive) == 0;
    return QStringLiteral("SELECT * FROM (SELECT m.*, %1 AS ClientName, o.Name AS ClerkName FROM %2 m %3"
                          "LEFT JOIN Operationer o ON o.Id = m.Clerk) AS f")
        .arg(bank ? QStringLiteral("''") : QStringLiteral("c.Name"), db::quoteIdentifier(masterTable),
             bank ? QString() : QStringLiteral("LEFT JOIN Client c ON c.Id = m.Client "));
}

db::Condition OtherFinderPeriod(const QDate& from, const QDate& to, const QString& prefix)
{
    db::Condition where = framework::TFrmBaseCond::PeriodCondition(from, to);
    if (!prefix.isEmpty()) where &= db::Condition::startsWith(QStringLiteral("FundBillNo"), prefix);
    return where;
}

db::Condition OtherFinderCondition(const OtherFinderInput& in)
{
    using db::Condition;
    Condition where = OtherFinderPeriod(in.From, in.To, in.Prefix);
    const QString number = in.Number.trimmed();
    // Typing 12 finds bill numbers containing 12, but a voucher number only when it is exactly 12.
    if (!number.isEmpty())
        where &= Condition::contains(QStringLiteral("FundBillNo"), number) ||
                 Condition::equals(QStringLiteral("OriginalNo"), number);
    const QString object = in.ObjectText.trimmed();
    if (!in.ObjectCode.isEmpty() || !object.isEmpty()) {
        // Funds adjustments and bank bills have no partner: their counterpart is the person in charge.
        const QString code = in.ByPerson ? QStringLiteral("Clerk") : QStringLiteral("Client");
        const QString name = in.ByPerson ? QStringLiteral("ClerkName") : QStringLiteral("ClientName");
        Condition match;
        // The picked code and the typed name are alternatives: a bill that meets either one is
        // found.
        if (!in.ObjectCode.isEmpty()) match = match || Condition::equals(code, in.ObjectCode);
        if (!object.isEmpty()) match = match || Condition::contains(name, object);
        where &= match;
    }
    if (!in.Department.trimmed().isEmpty())
        where &= Condition::equals(QStringLiteral("Department"), in.Department.trimmed());
    const QString clerk = in.ClerkText.trimmed();
    if (!in.ClerkCode.isEmpty() || !clerk.isEmpty()) {
        Condition match;
        // Both clerk inputs are compared with the whole Clerk code, unlike the counterpart's text,
        // which matches any part of a name.
        if (!clerk.isEmpty()) match = match || Condition::equals(QStringLiteral("Clerk"), clerk);
        if (!in.ClerkCode.isEmpty()) match = match || Condition::equals(QStringLiteral("Clerk"), in.ClerkCode);
        where &= match;
    }
    if (!in.Remarks.trimmed().isEmpty()) where &= Condition::contains(QStringLiteral("Remarks"), in.Remarks.trimmed());
    return where;
}

} // namespace money
