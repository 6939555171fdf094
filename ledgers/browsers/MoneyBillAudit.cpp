/*
 * Flips the audit mark of one stored money bill, taking the table and the mark's column from the
 * bill's MoneyBillType. Audit and Unaudit share one path: storedMark reads the present mark, the
 * action refuses if it is the wrong one, and writeMark stores the new one.
 */
#include "ledgers/browsers/MoneyBillAudit.h"

#include "ledgers/browsers/GoodsBillAudit.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"

namespace ledgers {

MoneyBillAudit::MoneyBillAudit(db::Connection& connection, const MoneyBillType& type)
    : m_connection(connection), m_type(type)
{
}

QString MoneyBillAudit::storedMark(const QString& number)
{
    const QString table = db::quoteIdentifier(m_connection.checkedTable(m_type.MasterTable));
    // A NULL mark comes back as an empty text, so an invalid value is left to mean that no row has
    // this number.
    const QVariant mark = m_connection.scalar(
        QStringLiteral("SELECT COALESCE(%1, '') FROM %2 WHERE FundBillNo = :n").arg(m_type.CheckColumn(), table),
        {{QStringLiteral(":n"), number}});
    if (!mark.isValid()) RefuseInfo(QStringLiteral("单据 %1 已不存在,请重新查询!").arg(number));
    return mark.toString();
}

void MoneyBillAudit::writeMark(const QString& number, const QString& mark)
{
    const QString table = db::quoteIdentifier(m_connection.checkedTable(m_type.MasterTable));
    m_connection.execute(QStringLiteral("UPDATE %1 SET %2 = :c WHERE FundBillNo = :n").arg(table, m_type.CheckColumn()),
                         {{QStringLiteral(":c"), mark}, {QStringLiteral(":n"), number}});
    m_checkStr = mark;
}

WriteResult MoneyBillAudit::Audit(const QString& number)
{
    return RunBrowserWrite(m_connection, QStringLiteral("存盘失败！"), [&] {
        if (storedMark(number) == GoodsBillAudit::Audited) RefuseError(QStringLiteral("此单据已经审核了,不能再审!"));
        writeMark(number, GoodsBillAudit::Audited);
    });
}

WriteResult MoneyBillAudit::Unaudit(const QString& number)
{
    return RunBrowserWrite(m_connection, QStringLiteral("存盘失败!"), [&] {
        // Audit refuses the Audited mark alone, whereas this test refuses everything else, an
        // empty or NULL mark included.
        if (storedMark(number) != GoodsBillAudit::Audited) RefuseError(QStringLiteral("此单据未审核,不能反审!"));
        writeMark(number, GoodsBillAudit::NotAudited);
    });
}

} // namespace ledgers
