/*
 * Keeps an account's running balance row and the columns that store its name in step when the
 * account is added, changed or deleted. One table-and-column list drives both the rename and the
 * deletion check, so a column added there is covered by the two at once. The questions are EXISTS
 * queries with the name bound as a value. The writes open no transaction of their own, so a caller
 * that needs them to succeed or fail with its own row must have one running.
 */
#include "money/accounts/AccountRules.h"

#include "platform/db/Connection.h"

namespace money
{

namespace
{

db::Params nameParam(const QString& name)
{
    return {{QStringLiteral(":name"), name}};
}

// Table and column names cannot be bound as parameters, so they are quoted into the text, while
// the name goes in as a value. EXISTS gives one result row even when the table is empty, so the
// scalar has something to convert.
bool anyRow(db::Connection& c, const QString& table, const QString& column, const QString& name)
{
    return c.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = :name)")
                        .arg(db::quoteIdentifier(table), db::quoteIdentifier(column)),
                    nameParam(name))
        .toBool();
}

} // namespace

// The list is built on the first call and lives as long as the program, so callers may hold the
// reference. FirstAccount is left out because its row is saved through the data set being edited,
// and MonBalance has a check of its own.
const QList<framework::CodeColumn>& accountNameColumns()
{
    // The money bills first, then the balance row and the ledger, then the goods bills and
    // orders that take or pay money on the bill and the adjustments.
    static const QList<framework::CodeColumn> columns = [] {
        QList<framework::CodeColumn> out;
        // GoodsBank stands here twice because one row of it names two accounts, and both columns
        // have to follow a rename.
        for (const auto& [table, column] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"GoodsBank", "AccountNo1"},
                 {"GoodsBank", "AccountNo2"},
                 {"GoodsGet", "AccountNo"},
                 {"GoodsPay", "AccountNo"},
                 {"GoodsIncome", "AccountNo"},
                 {"GoodsOutcome", "AccountNo"},
                 {"GoodsFare", "AccountNo"},
                 {"AccountSet", "Id"},
                 {"FundGetPayDlt", "AccountNo"},
                 {"GoodsIn", "AccountNo"},
                 {"GoodsInT", "AccountNo"},
                 {"GoodsOut", "AccountNo"},
                 {"GoodsOutT", "AccountNo"},
                 {"GoodsInOrder", "AccountNo"},
                 {"GoodsOutOrder", "AccountNo"},
                 {"GoodstzAcct", "AccountNo"},
             })
            out.append({QString::fromLatin1(table), QString::fromLatin1(column)});
        return out;
    }();
    return columns;
}

bool accountNameTaken(db::Connection& connection, const QString& name, const QString& ownName)
{
    for (const char* table : {"FirstAccount", "AccountSet"}) {
        // The clause and its value depend on the same test of ownName, so :own is bound exactly
        // when the text contains it. With ownName "A" the query ends in "Id = :name AND Id <>
        // :own", and an account keeping the name "A" does not collide with itself.
        const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE Id = :name%2)")
                                .arg(QString::fromLatin1(table),
                                     ownName.isEmpty() ? QString() : QStringLiteral(" AND Id <> :own"));
        db::Params params = nameParam(name);
        if (!ownName.isEmpty()) params.append({QStringLiteral(":own"), ownName});
        if (connection.scalar(sql, params).toBool()) return true;
    }
    return false;
}

bool accountHasMonthBalances(db::Connection& connection, const QString& name)
{
    return anyRow(connection, QStringLiteral("MonBalance"), QStringLiteral("AccountNo"), name);
}

void AddAccountBalance(db::Connection& connection, const QString& name, double opening)
{
    // Both sums start at the opening balance, so their difference, the sum of the movements,
    // begins at 0.
    connection.execute(QStringLiteral("INSERT INTO AccountSet (Id, BalanceSum, FirstSum) VALUES (:name, :sum, :sum)"),
                       {{QStringLiteral(":name"), name}, {QStringLiteral(":sum"), opening}});
}

void UpdateAccountBalance(db::Connection& connection, const QString& oldName, const QString& newName,
                          double opening)
{
    // FirstSum on the right-hand side is still the old value, and NULL counts as 0. With a balance
    // of 150, an old opening of 100 and a new one of 120, the result is 150 - 100 + 120 = 170, and
    // the movements stay 50. This has to run before the rename: AccountSet.Id is itself in the
    // rewritten list, so afterwards oldName would match no row.
    connection.execute(QStringLiteral("UPDATE AccountSet SET BalanceSum = COALESCE(BalanceSum, 0) - COALESCE(FirstSum, 0) "
                                      "+ :sum, FirstSum = :sum WHERE Id = :name"),
                       {{QStringLiteral(":name"), oldName}, {QStringLiteral(":sum"), opening}});
    framework::RewriteCodeColumns(connection, accountNameColumns(), oldName, newName);
}

// Looks through the columns in list order and stops at the first one that names the account, so
// the message about business data wins when a closed month holds the account as well.
QString accountDeleteRefusal(db::Connection& connection, const QString& name)
{
    for (const framework::CodeColumn& c : accountNameColumns()) {
        // Without this skip the balance row that AddAccountBalance writes would itself block the
        // deletion.
        if (c.table == u"AccountSet") continue; // the account's own balance row
        if (anyRow(connection, c.table, c.column, name)) return QStringLiteral("该帐户还有业务数据!");
    }
    if (accountHasMonthBalances(connection, name)) return QStringLiteral("该帐户已经有月结数据!");
    return QString();
}

void DeleteAccountBalance(db::Connection& connection, const QString& name)
{
    connection.execute(QStringLiteral("DELETE FROM AccountSet WHERE Id = :name"), nameParam(name));
}

} // namespace money
