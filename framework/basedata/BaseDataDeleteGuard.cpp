/*
 * Answers whether a record's code is still in use by asking the database, and turns a hit into the
 * message for its kind. Kinds with a code walk the same column list the code cascade rewrites,
 * less the exceptions in keepsRecord, so a column added there also blocks deletes; departments are
 * looked up through the schema. checkBaseDataDelete throws the message, and deleteBaseDataRelated
 * belongs after a passed check, in the same transaction as the delete.
 */
#include "framework/basedata/BaseDataDeleteGuard.h"

#include "framework/basedata/CodeCascade.h"
#include "platform/db/Connection.h"
#include "platform/sys/Errors.h"

namespace framework
{

namespace
{

// Price memories and the goods' default supplier only remember a code; they do not keep a
// record alive. The stock rows of goods have their own test.
bool keepsRecord(BaseDataKind kind, const CodeColumn& c)
{
    if (c.table == u"ClientPrice" || c.table == u"SupplierPrice") return false;
    // This is the Supplier column of Goods, which the partner list carries so that renames reach
    // it.
    if (kind == BaseDataKind::Client && c.table == u"Goods") return false;
    // Without this exception a stock row of quantity zero would refuse the delete. For a storage
    // the same table is not excepted.
    if (kind == BaseDataKind::Goods && c.table == u"GoodsStock") return false;
    return true;
}

bool namedAnywhere(db::Connection& connection, BaseDataKind kind, const QString& code)
{
    // One query runs per column and the first hit ends the walk. Table and column names cannot be
    // bound as parameters, so they are quoted into the text; the code itself is bound.
    for (const CodeColumn& c : codeCascadeColumns(kind)) {
        if (!keepsRecord(kind, c)) continue;
        const QString column = db::quoteIdentifier(c.column);
        if (connection
                .scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM ") +
                            db::quoteIdentifier(c.table) + QStringLiteral(" WHERE ") + column +
                            QStringLiteral(" = :code)"),
                        {{QStringLiteral(":code"), code}})
                .toBool())
            return true;
    }
    return false;
}

// A department has no code that a cascade rewrites: staff and bills store its name in columns
// called Department, in tables that later subsystems keep adding, so the schema says where.
bool departmentNamed(db::Connection& connection, const QString& name)
{
    for (const QString& table : connection.tableNames()) {
        // The department's own table is not a reference to it.
        if (table.compare(u"Department", Qt::CaseInsensitive) == 0) continue;
        for (const db::ColumnInfo& c : connection.columnsOf(table)) {
            if (c.name.compare(u"Department", Qt::CaseInsensitive) != 0) continue;
            if (connection
                    .scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM ") +
                                db::quoteIdentifier(table) + QStringLiteral(" WHERE ") +
                                db::quoteIdentifier(c.name) + QStringLiteral(" = :name)"),
                            {{QStringLiteral(":name"), name}})
                    .toBool())
                return true;
        }
    }
    return false;
}

bool exists(db::Connection& connection, const QString& sql, const QString& code)
{
    return connection.scalar(sql, {{QStringLiteral(":code"), code}}).toBool();
}

} // namespace

QString baseDataDeleteRefusal(db::Connection& connection, BaseDataKind kind, const QString& code)
{
    switch (kind) {
    case BaseDataKind::Goods:
        // Each stock row is tested alone, not the total: 5 in one storage and -5 in another still
        // refuse. A null quantity counts as zero.
        if (exists(connection,
                   QStringLiteral("SELECT EXISTS(SELECT 1 FROM GoodsStock WHERE GoodsId = :code "
                                  "AND COALESCE(Quantity, 0) <> 0)"),
                   code))
            return QStringLiteral("该商品还有库存数量,不能删除!");
        if (namedAnywhere(connection, kind, code))
            return QStringLiteral("该商品还有业务数据,不能删除!");
        return QString();
    case BaseDataKind::Client:
        if (namedAnywhere(connection, kind, code))
            return QStringLiteral("该单位还有业务数据,不能删除!");
        return QString();
    case BaseDataKind::Storage:
        // Stock rows are among the storage's columns: any row counts, whatever its quantity.
        if (namedAnywhere(connection, kind, code))
            return QStringLiteral("该仓库还有数据,不能删除!");
        return QString();
    case BaseDataKind::Operationer:
        if (namedAnywhere(connection, kind, code))
            return QStringLiteral("该员工还有业务数据,不能删除!");
        return QString();
    case BaseDataKind::Department:
        if (departmentNamed(connection, code))
            return QStringLiteral("该部门还有业务数据,不能删除!");
        return QString();
    }
    return QString();
}

void checkBaseDataDelete(db::Connection& connection, BaseDataKind kind, const QString& code)
{
    const QString refusal = baseDataDeleteRefusal(connection, kind, code);
    if (!refusal.isEmpty()) throw sys::Error(refusal);
}

void deleteBaseDataRelated(db::Connection& connection, BaseDataKind kind, const QString& code)
{
    if (kind != BaseDataKind::Goods) return;
    // The condition is the exact opposite of the refusal's test, so after a passed check it takes
    // every stock row of the item, and a row with a quantity is left standing.
    connection.execute(
        QStringLiteral("DELETE FROM GoodsStock WHERE GoodsId = :code AND COALESCE(Quantity, 0) = 0"),
        {{QStringLiteral(":code"), code}});
}

} // namespace framework
