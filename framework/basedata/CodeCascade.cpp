/*
 * Keeps, for each kind, the list of table columns that store its code, and replaces an old code by
 * a new one with one UPDATE per column. The Cascade functions only choose a list;
 * RewriteCodeColumns does the work, inside the caller's transaction or its own. The delete guard
 * reads the same lists through codeCascadeColumns, so an added entry affects both renaming and
 * deleting. The record's own Id is not changed here; that is left to the caller.
 */
#include "framework/basedata/CodeCascade.h"

#include "platform/db/Connection.h"
#include "platform/sys/Errors.h"

namespace framework
{

namespace
{

// The names are read as Latin-1, so the lists must keep to plain ASCII table and column names.
QList<CodeColumn> columnsOf(std::initializer_list<std::pair<const char*, const char*>> list)
{
    QList<CodeColumn> out;
    for (const auto& [table, column] : list)
        out.append({QString::fromLatin1(table), QString::fromLatin1(column)});
    return out;
}

// Beyond the tables the dialogs have always rewritten, every other table that stores the code
// is rewritten as well (finished products, recipes, assembly lines, order lines, the partner of
// expense and income bills and adjustments, the goods' default supplier, the person in charge
// of cost adjustments, recipes, assemblies and adjustments). The ledgers' Client and Clerk
// columns next to a stored name stay as posted.
const QList<CodeColumn>& goodsColumns()
{
    // Built on the first call and kept for the life of the program, which is what makes it valid
    // to return a reference. The other lists work the same way.
    static const QList<CodeColumn> columns = columnsOf({
        {"DetailGsIn", "GoodsId"},    {"DetailGsInT", "GoodsId"},    {"DetailGsO", "GoodsId"},
        {"DetailGsOutT", "GoodsId"},  {"DetailGsM", "GoodsId"},      {"DetailGsC", "GoodsId"},
        {"DetailOtherIn", "GoodsId"}, {"DetailOtherOut", "GoodsId"}, {"DetailChgPrice", "GoodsId"},
        {"DetailInOrder", "GoodsId"}, {"DetailOutOrder", "GoodsId"}, {"FirstStock", "GoodsId"},
        {"GsInOutDlt", "GoodsId"},    {"GoodsStock", "GoodsId"},     {"ClientPrice", "Goodsid"},
        {"SupplierPrice", "Goodsid"}, {"DetailMatOut", "GoodsId"},   {"DetailMatIn", "GoodsId"},
        {"DetailProdIn", "GoodsId"},  {"DetailGsMix", "GoodsId"},    {"GoodsMix", "ProcGoodsId"},
        {"DetailComb1", "GoodsId"},   {"DetailComb2", "GoodsId"},   {"WorkGoods", "GoodsId"},
        {"WorkProc", "GoodsId"},      {"WorkPrice", "GoodsId"},
    });
    return columns;
}

const QList<CodeColumn>& partnerColumns()
{
    // Clients and suppliers share one code space, so both column names belong here. MonAccount has
    // an entry for each, and a row that names the partner in both columns is rewritten by two
    // statements.
    static const QList<CodeColumn> columns = columnsOf({
        {"GoodsOut", "Client"},
        {"GoodsOutOrder", "Client"},
        {"GoodsOutT", "Client"},
        {"GoodsGet", "Client"},
        {"MonAccount", "Client"},
        {"ClientPrice", "Client"},
        {"FundGetPayDlt", "Client"},
        {"GoodsIn", "Supplier"},
        {"GoodsInOrder", "Supplier"},
        {"GoodsInT", "Supplier"},
        {"GoodsPay", "Supplier"},
        {"MonAccount", "Supplier"},
        {"SupplierPrice", "Supplier"},
        {"GoodsFare", "Client"},
        {"GoodsIncome", "Client"},
        {"GoodsOutcome", "Client"},
        {"GoodstzAcct", "Client"},
        {"Goods", "Supplier"},
    });
    return columns;
}

const QList<CodeColumn>& storageColumns()
{
    // An entry names one column, so DetailGsM appears twice, once for each of its two storages.
    // PosSet also counts for the delete guard: a storage named there cannot be deleted.
    static const QList<CodeColumn> columns = columnsOf({
        {"DetailChgPrice", "StorageNo"}, {"DetailGsC", "StorageNo"},
        {"DetailGsIn", "StorageNo"},     {"DetailGsInT", "StorageNo"},
        {"DetailGsM", "StorageNo1"},     {"DetailGsM", "StorageNo2"},
        {"DetailGsO", "StorageNo"},      {"DetailGsOutT", "StorageNo"},
        {"DetailOtherIn", "StorageNo"},  {"DetailOtherOut", "StorageNo"},
        {"FirstStock", "StorageNo"},     {"GoodsStock", "StorageNo"},
        {"GsInOutDlt", "StorageNo"},     {"DetailMatOut", "StorageNo"},
        {"DetailMatIn", "StorageNo"},    {"DetailProdIn", "StorageNo"},
        {"DetailInOrder", "StorageNo"},  {"DetailOutOrder", "StorageNo"},
        {"DetailGsMix", "StorageNo"},    {"DetailComb1", "StorageNo"},
        {"DetailComb2", "StorageNo"},    {"PosSet", "StorageNo"},
    });
    return columns;
}

const QList<CodeColumn>& staffColumns()
{
    // The column is Operationer in some tables and Clerk in others. The name must fit the table,
    // since one failing UPDATE undoes the whole rename.
    static const QList<CodeColumn> columns = columnsOf({
        {"GoodsBank", "Clerk"},
        {"GoodsCheck", "Clerk"},
        {"GoodsFare", "Clerk"},
        {"GoodsGet", "Clerk"},
        {"GoodsIn", "Operationer"},
        {"GoodsIncome", "Clerk"},
        {"GoodsInOrder", "Operationer"},
        {"GoodsInT", "Operationer"},
        {"GoodsMove", "Clerk"},
        {"GoodsOtherIn", "Clerk"},
        {"GoodsOtherOut", "Clerk"},
        {"GoodsOut", "Operationer"},
        {"GoodsOutOrder", "Operationer"},
        {"GoodsOutT", "Operationer"},
        {"GoodsPay", "Clerk"},
        {"GoodsOutcome", "Clerk"},
        {"GoodsMatIn", "Clerk"},
        {"GoodsMatOut", "Clerk"},
        {"GoodsProdIn", "Clerk"},
        {"GoodsChgPrice", "Clerk"},
        {"GoodsComb", "Clerk"},
        {"GoodsMix", "Operationer"},
        {"GoodstzAcct", "Clerk"},
    });
    return columns;
}

const QList<CodeColumn>& noColumns()
{
    // The callers get a reference, so even the empty list has to be a lasting object.
    static const QList<CodeColumn> columns;
    return columns;
}

} // namespace

void RewriteCodeColumns(db::Connection& connection, const QList<CodeColumn>& columns, const QString& oldCode,
                        const QString& newCode)
{
    // An empty oldCode must stop here, or every row whose column is blank would be given the new
    // code. The comparison is exact, so a change of case alone, ab1 to AB1, is still carried
    // through.
    if (oldCode.isEmpty() || oldCode == newCode) return;
    // A blank code would leave every reference pointing at nothing; the dialogs refuse it first.
    if (newCode.trimmed().isEmpty()) throw sys::Error(QStringLiteral("编码不能为空"));
    // Both ways of running below share this body. newCode is written as given; the trimming above
    // serves only the test for blank.
    auto run = [&] {
        const db::Params params{{QStringLiteral(":newCode"), newCode},
                                {QStringLiteral(":oldCode"), oldCode}};
        for (const CodeColumn& c : columns) {
            const QString column = db::quoteIdentifier(c.column);
            // For the entry GoodsIn, Supplier and a change from S1 to S2, this sets Supplier to S2
            // wherever it is S1. Rows already holding S2 could not be told apart afterwards, so
            // the new code must have been checked as unique before.
            connection.execute(QStringLiteral("UPDATE ") + db::quoteIdentifier(c.table) +
                                   QStringLiteral(" SET ") + column +
                                   QStringLiteral(" = :newCode WHERE ") + column +
                                   QStringLiteral(" = :oldCode"),
                               params);
        }
    };
    // No commit here: the caller's transaction also covers the record itself, and an exception
    // passes through so that the caller can undo both together.
    if (connection.inTransaction()) {
        run();
        return;
    }
    // If a statement throws, commit is not reached and the transaction ends without keeping the
    // earlier updates.
    db::Transaction transaction(connection);
    run();
    transaction.commit();
}

const QList<CodeColumn>& codeCascadeColumns(BaseDataKind kind)
{
    // A new kind needs a case here. Without one it gets the empty list, so its renames would reach
    // no table and the delete guard would find no references.
    switch (kind) {
    case BaseDataKind::Goods:
        return goodsColumns();
    case BaseDataKind::Client:
        return partnerColumns();
    case BaseDataKind::Storage:
        return storageColumns();
    case BaseDataKind::Operationer:
        return staffColumns();
    case BaseDataKind::Department:
        break;
    }
    return noColumns();
}

void CascadeGoodsCode(db::Connection& connection, const QString& oldCode, const QString& newCode)
{
    RewriteCodeColumns(connection, goodsColumns(), oldCode, newCode);
}

void CascadePartnerCode(db::Connection& connection, const QString& oldCode, const QString& newCode)
{
    RewriteCodeColumns(connection, partnerColumns(), oldCode, newCode);
}

void CascadeStorageCode(db::Connection& connection, const QString& oldCode, const QString& newCode)
{
    RewriteCodeColumns(connection, storageColumns(), oldCode, newCode);
}

void CascadeStaffCode(db::Connection& connection, const QString& oldCode, const QString& newCode)
{
    RewriteCodeColumns(connection, staffColumns(), oldCode, newCode);
}

void CascadeCode(db::Connection& connection, BaseDataKind kind, const QString& oldCode,
                 const QString& newCode)
{
    // A department's empty list runs no UPDATE, but the test for a blank new code still applies.
    RewriteCodeColumns(connection, codeCascadeColumns(kind), oldCode, newCode);
}

} // namespace framework
