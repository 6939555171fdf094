/*
 * Ties the out-lines of a stored assembly bill to its products for printing. It reads both line
 * lists and the recipes' materials, walks the out-lines once, and writes the outcome as a CASE
 * over ItemIndex that is passed to bills::LinePrintQuery as an added column. Goods codes are
 * lower-cased on reading, so the lookups between the three sets match whatever case they were
 * stored in.
 */
#include "stock/production/CombPrint.h"

#include "bills/base/BillPrint.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "stock/production/CombBillRules.h"

#include <QHash>

namespace stock {

namespace {

struct StoredLine {
    int itemIndex = 0;
    QString goods; // lower case: codes compare without case
};

QList<StoredLine> storedLines(db::Connection& c, const QString& table, const QString& billNo)
{
    // A table name cannot be bound as a parameter, so it is joined into the text by way of
    // checkedTable. The sort order is what the walk over the out-lines depends on.
    db::Statement st(c, QStringLiteral("SELECT ItemIndex, GoodsId FROM ") + c.checkedTable(table) +
                            QStringLiteral(" WHERE BillNo = :b ORDER BY ItemIndex, Id"));
    st.bind(QStringLiteral(":b"), billNo);
    QList<StoredLine> out;
    while (st.step()) out.append({st.value(0).toInt(), st.value(1).toString().toLower()});
    return out;
}

// How many lines of each material a recipe of each of the bill's products has (the most of any
// of its recipes), by product.
QHash<QString, QHash<QString, int>> recipeMaterials(db::Connection& c, const QString& billNo)
{
    db::Statement st(c, QStringLiteral("SELECT m.ProcGoodsId, m.BillNo, d.GoodsId, COUNT(*) FROM GoodsMix m "
                                       "JOIN DetailGsMix d ON d.BillNo = m.BillNo "
                                       "WHERE m.ProcGoodsId IN (SELECT p.GoodsId FROM DetailComb2 p WHERE p.BillNo = :b) "
                                       "GROUP BY m.ProcGoodsId, m.BillNo, d.GoodsId"));
    st.bind(QStringLiteral(":b"), billNo);
    QHash<QString, QHash<QString, int>> out;
    while (st.step()) {
        int& lines = out[st.value(0).toString().toLower()][st.value(2).toString().toLower()];
        // The GROUP BY gives one row per recipe and material, and the highest count wins: a
        // product with two recipes that have 2 and 3 lines of a material leaves room for 3.
        lines = qMax(lines, st.value(3).toInt());
    }
    return out;
}

} // namespace

bills::PrintQuery CombOutLinePrintQuery(db::Connection& connection, const QString& billNo)
{
    const QList<StoredLine> products = storedLines(connection, kCombInTable, billNo);
    const QList<StoredLine> outLines = storedLines(connection, kCombOutTable, billNo);
    const QHash<QString, QHash<QString, int>> materials = recipeMaterials(connection, billNo);
    QList<QHash<QString, int>> taken(products.size()); // out-lines of each goods under each product
    // value() yields 0 for a missing entry, so goods that no recipe of the product lists have no
    // room: 0 < 0 is false.
    auto hasRoom = [&](int product, const QString& goods) {
        return taken[product].value(goods) < materials.value(products[product].goods).value(goods);
    };

    // "CASE ItemIndex WHEN <out-line> THEN <its product> ... END" with every number bound.
    QString expression = QStringLiteral("CASE ItemIndex");
    db::Params params;
    int at = 0;
    for (int n = 0; n < outLines.size() && !products.isEmpty(); ++n) {
        const QString& goods = outLines[n].goods;
        // With two products whose recipes each list A and B once, the out-lines A, B, A, B go to
        // products 1, 1, 2, 2: the third finds A used up under product 1. The position moves
        // forward and not back.
        if (!hasRoom(at, goods))
            for (int later = at + 1; later < products.size(); ++later)
                if (hasRoom(later, goods)) {
                    at = later;
                    break;
                }
        ++taken[at][goods];
        const QString line = QStringLiteral(":outLine%1").arg(n);
        const QString product = QStringLiteral(":product%1").arg(n);
        expression += QStringLiteral(" WHEN %1 THEN %2").arg(line, product);
        params.append({line, outLines[n].itemIndex});
        params.append({product, products[at].itemIndex});
    }
    expression += QStringLiteral(" ELSE :firstProduct END");
    params.append({QStringLiteral(":firstProduct"), products.isEmpty() ? 1 : products.first().itemIndex});
    return bills::LinePrintQuery(connection, kCombOutTable, QStringLiteral("QueryCombOut"), billNo,
                                 {{expression, QStringLiteral("入仓序号"), params}});
}

} // namespace stock
