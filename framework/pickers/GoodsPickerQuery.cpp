/*
 * Builds the SQL of the goods pickers and the tables that tie a search mode to its caption,
 * condition and sort columns. GoodsModeCondition turns typed text into a condition, which the
 * caller stores in the query's where. sql() then writes an inner select that filters, orders and
 * limits the Goods rows, and an outer one that adds category name and stock. Typed text travels as
 * parameters, while the order column is written into the SQL after a check against ListedColumns.
 */
#include "framework/pickers/GoodsPickerQuery.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace framework
{

namespace
{

// The goods columns both pickers list, in the order of the view.
const char* const ListedColumns[] = {"Id",       "Id1",       "Name",     "Model",    "Standard", "Unit",
                                     "SortCode", "Factory",   "Package",  "Positions", "SortName", "Supplier",
                                     "PY",       "WB",        "WBH",      "Barcode",  "Brand"};

// An unknown mode falls back to 0, which keeps the look-ups in the column arrays below within
// bounds.
int knownMode(int mode)
{
    return mode >= 0 && mode < GoodsSearchModeCount ? mode : 0;
}

db::Condition anyContains(std::initializer_list<const char*> columns, const QString& text)
{
    db::Condition any;
    for (const char* c : columns) any |= db::Condition::contains(QString::fromLatin1(c), text);
    return any;
}

// A column name cannot be bound as a parameter, so only listed names pass, and they come back in
// the list's own spelling: "id1" becomes "Id1". Anything else throws DbError.
QString checkedOrderColumn(const QString& column)
{
    for (const char* c : ListedColumns)
        if (column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return QString::fromLatin1(c);
    throw db::DbError(QStringLiteral("非法的排序列: %1").arg(column));
}

} // namespace

QStringList GoodsSearchModeCaptions()
{
    return {QStringLiteral("按编码名称查"), QStringLiteral("按型号规格查"), QStringLiteral("按简码查"),
            QStringLiteral("按产地查"),     QStringLiteral("按供应商查"),   QStringLiteral("按货位查"),
            QStringLiteral("按备注查")};
}

db::Condition GoodsModeCondition(int mode, const QString& text)
{
    if (text.isEmpty()) return db::Condition();
    switch (GoodsSearchMode(knownMode(mode))) {
    case GoodsSearchMode::CodeName:
        // The barcode must equal the whole text, whereas the other columns need only contain it:
        // typing 690 does not match barcode 6901234 by that column.
        return anyContains({"Id", "Name", "PY", "WB"}, text) ||
               db::Condition::equals(QStringLiteral("Barcode"), text) ||
               anyContains({"Model", "Standard"}, text);
    case GoodsSearchMode::ModelStandard:
        return anyContains({"Model", "Standard"}, text);
    case GoodsSearchMode::ShortCode:
        return anyContains({"Id1"}, text);
    case GoodsSearchMode::Factory:
        return anyContains({"Factory"}, text);
    case GoodsSearchMode::Supplier:
        return anyContains({"SupplierName"}, text);
    case GoodsSearchMode::Positions:
        return anyContains({"Positions"}, text);
    case GoodsSearchMode::Remarks:
        return anyContains({"Remarks"}, text);
    }
    return db::Condition();
}

QString GoodsModeOrderColumn(int mode)
{
    // Indexed by mode. Each entry must also stand in ListedColumns, or sql() throws when the
    // picker opens its list.
    static const char* const columns[] = {"Id", "Model", "Id1", "Factory", "Supplier", "Positions", "Id"};
    return QString::fromLatin1(columns[knownMode(mode)]);
}

QString GoodsF6Column(int mode)
{
    // These differ from the mode's own order: mode 2 is ordered by Id1, but F6 sorts it by Model.
    static const char* const columns[] = {"Id", "Id1", "Model", "Standard", "Brand", "Factory", "Supplier"};
    return QString::fromLatin1(columns[knownMode(mode)]);
}

bool CallerMayCarryServiceGoods(const QString& callerModule)
{
    static const QStringList trade = {QStringLiteral("FrmBillIn"),  QStringLiteral("FrmBillInT"),
                                      QStringLiteral("FrmBillOut"), QStringLiteral("FrmBillOutT"),
                                      QStringLiteral("FrmOrderIn"), QStringLiteral("FrmOrderOut")};
    return trade.contains(callerModule, Qt::CaseInsensitive);
}

// Values are appended to params, so the caller passes an empty list, as applyTo does.
QString GoodsPickerQuery::sql(db::Params* params) const
{
    // The rows of the view QueryGoods: the goods columns as the view names them, and the
    // category name of the goods' category. The row limit is taken over the goods alone; the
    // category name and the stock of the few rows kept are looked up after it, so a search that
    // matches every item costs no more look-ups than one that matches a hundred.
    QStringList inner, outer;
    for (const char* c : ListedColumns) {
        const QString name = QString::fromLatin1(c);
        // SortName comes from GoodsSort, so it can appear in the outer select only.
        if (name == u"SortName") {
            outer << QStringLiteral("s.SortName");
            continue;
        }
        inner << name;
        outer << QStringLiteral("g.") + name;
    }
    const QString order = checkedOrderColumn(orderColumn);
    // SortName passes the check above as a listed column, but the inner select over Goods cannot
    // order by it.
    if (order == u"SortName") throw db::DbError(QStringLiteral("非法的排序列: %1").arg(order));

    // A null IsStop counts as not stopped.
    QString filter = QStringLiteral(" WHERE COALESCE(IsStop, 0) = 0");
    if (hideServiceGoods) {
        // Without COALESCE, goods with a null GsProp would vanish too, because comparing null with
        // <> is not true.
        filter += QStringLiteral(" AND COALESCE(GsProp, '') <> :service");
        params->append({QStringLiteral(":service"), QStringLiteral("服务/劳务")});
    }
    if (!where.isEmpty()) {
        // Both counters start at 0 so that the placeholders in the text and the values appended
        // for them are numbered alike.
        int counter = 0;
        int paramCounter = 0;
        // The parentheses hold an OR condition together; without them, a match on its second part
        // would let stopped goods through.
        filter += QStringLiteral(" AND (") + where.toSql(&counter) + u')';
        where.appendParams(params, &paramCounter);
    }
    // Empty values first here too: the limit keeps the rows the outer order lists first.
    const QString tieBreak = order == u"Id" ? QString() : QStringLiteral(", Id");
    QString rows = QStringLiteral("SELECT ") + inner.join(QStringLiteral(", ")) + QStringLiteral(" FROM Goods") +
                   filter + QStringLiteral(" ORDER BY ") + order + QStringLiteral(" NULLS FIRST") + tieBreak;
    if (limit > 0) rows += QStringLiteral(" LIMIT ") + QString::number(limit);

    QString head = QStringLiteral("SELECT ");
    if (withStock) head += QStringLiteral("0 AS IsSelect, ");
    head += outer.join(QStringLiteral(", "));
    if (withStock) {
        // Goods without stock rows show 0 instead of null. With no storageNo the sum runs over all
        // storages.
        head += QStringLiteral(", COALESCE((SELECT SUM(b.Quantity) FROM GoodsStock b WHERE b.GoodsId = g.Id");
        if (!storageNo.isEmpty()) {
            head += QStringLiteral(" AND b.StorageNo = :storage");
            params->append({QStringLiteral(":storage"), storageNo});
        }
        head += QStringLiteral("), 0) AS Quantity");
    }
    // The order is stated again because a join need not keep the order of its subquery. The left
    // join keeps goods whose SortCode has no category, with a null SortName.
    return head + QStringLiteral(" FROM (") + rows +
           QStringLiteral(") g LEFT JOIN GoodsSort s ON s.sKey = g.SortCode ORDER BY g.") + order +
           QStringLiteral(" NULLS FIRST") + (tieBreak.isEmpty() ? QString() : QStringLiteral(", g.Id")); // empty values first, as ever
}

void GoodsPickerQuery::applyTo(db::Query& query) const
{
    db::Params params;
    const QString text = sql(&params);
    query.setSql(text, params);
}

} // namespace framework
