/*
 * Stops a sales order in one guarded write: it checks and sets the order's mark, reads the lines
 * with their undelivered rest, then marks each line and lowers the reserved stock by that rest.
 * All steps run inside the function given to RunBrowserWrite, so they succeed or fail together.
 */
#include "queries/sales/SalesOrderStop.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QList>

namespace queries {

namespace {

struct OrderLine {
    QVariant id;
    QString goods;
    QString storage;
    double left = 0; // ordered less delivered, never below 0
};

} // namespace

ledgers::WriteResult StopSalesOrder(db::Connection& c, const QString& billNo)
{
    return ledgers::RunBrowserWrite(c, QString(), [&] {
        const QVariant stopped =
            c.scalar(QStringLiteral("SELECT isstop FROM GoodsOutOrder WHERE BillNo = :n"), {{QStringLiteral(":n"), billNo}});
        // An invalid value means no such order was found. Both refusals must leave the function
        // here, because the updates below have no check of their own.
        if (!stopped.isValid()) ledgers::RefuseInfo(QStringLiteral("单据 %1 已不存在,请重新查询!").arg(billNo));
        if (stopped.toBool()) ledgers::RefuseInfo(QStringLiteral("此商品已经中止执行过了"));
        c.execute(QStringLiteral("UPDATE GoodsOutOrder SET isstop = 1 WHERE BillNo = :n"), {{QStringLiteral(":n"), billNo}});

        // The lines are collected first, and the inner block ends the reading statement before the
        // same table is updated.
        QList<OrderLine> lines;
        {
            db::Statement st(c, QStringLiteral("SELECT ID, GoodsId, StorageNo, COALESCE(Quantity, 0), "
                                               "COALESCE(BeQuantity, 0) FROM DetailOutOrder WHERE BillNo = :n ORDER BY ID"));
            st.bind(QStringLiteral(":n"), billNo);
            while (st.step()) {
                // Quantities are kept to six decimals; a line delivered beyond its quantity gives up nothing.
                const double left = core::RoundHalfAway(6, st.value(3).toDouble() - st.value(4).toDouble());
                lines.append({st.value(0), st.value(1).toString(), st.value(2).toString(), left > 0 ? left : 0.0});
            }
        }
        db::Statement line(c, QStringLiteral("UPDATE DetailOutOrder SET isstop = 1, stopqty = :q WHERE ID = :id"));
        db::Statement stock(c, QStringLiteral("UPDATE GoodsStock SET OrdOutQty = COALESCE(OrdOutQty, 0) - :q "
                                              "WHERE GoodsId = :g AND StorageNo = :s"));
        for (const OrderLine& l : lines) {
            line.reset();
            line.bind(QStringLiteral(":q"), l.left);
            line.bind(QStringLiteral(":id"), l.id);
            line.execute();
            // Such a line is already marked stopped with stopqty 0. Otherwise, with 10 ordered and
            // 4 delivered, stopqty is 6 and a reservation of 20 falls to 14.
            if (l.left == 0) continue;
            stock.reset();
            stock.bind(QStringLiteral(":q"), l.left);
            stock.bind(QStringLiteral(":g"), l.goods);
            stock.bind(QStringLiteral(":s"), l.storage);
            stock.execute();
        }
    });
}

} // namespace queries
