/*
 * Sets and clears the started flag in AcctInfo. Both changes pick their row through the same
 * condition, and the undo first looks for entered bills and gives up at the first table that has
 * one.
 */
#include "periods/StartOfAccounts.h"

#include "platform/db/Statement.h"

namespace periods {

namespace {

// Prefers the lowest Id with the given name, else the lowest Id of all: with rows 3 and 5 and the
// name on 5, it picks 5, and for an unknown name 3. Statements using it must bind :name.
const QString settingsRow = QStringLiteral(
    "Id = COALESCE((SELECT Id FROM AcctInfo WHERE Acctname = :name ORDER BY Id LIMIT 1), "
    "(SELECT Id FROM AcctInfo ORDER BY Id LIMIT 1))");

} // namespace

const QStringList& StartLockingBills()
{
    static const QStringList bills{
        QStringLiteral("GoodsIn"),    QStringLiteral("GoodsOut"),   QStringLiteral("GoodsOtherIn"),
        QStringLiteral("GoodsOtherOut"), QStringLiteral("GoodsInT"), QStringLiteral("GoodsOutT"),
        QStringLiteral("GoodsCheck"), QStringLiteral("GoodsMove"),  QStringLiteral("GoodsChgPrice"),
        QStringLiteral("GoodsBank"),  QStringLiteral("GoodsIncome")};
    return bills;
}

void StartAccounts(db::Connection& connection, const QString& acctName, const QDate& businessDate)
{
    db::Transaction tx(connection);
    connection.execute(QStringLiteral("UPDATE AcctInfo SET IsStart = 1, StartDate = :d WHERE ") + settingsRow,
                       {{QStringLiteral(":d"), businessDate}, {QStringLiteral(":name"), acctName}});
    tx.commit();
}

bool UndoStartOfAccounts(db::Connection& connection, const QString& acctName)
{
    // A table name cannot be a bound parameter, so it is quoted into the text.
    for (const QString& table : StartLockingBills())
        if (!connection.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(db::quoteIdentifier(table))).isNull())
            return false;
    db::Transaction tx(connection);
    // Only the flag is cleared; StartDate keeps its value until the next start overwrites it.
    connection.execute(QStringLiteral("UPDATE AcctInfo SET IsStart = 0 WHERE ") + settingsRow,
                       {{QStringLiteral(":name"), acctName}});
    tx.commit();
    return true;
}

} // namespace periods
