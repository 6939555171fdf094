/*
 * Fills the goods ledger with rows computed from the row index alone, so equal row counts give
 * equal data, all inserted through one prepared statement in one transaction.
 */
#include "bench/support/LedgerRows.h"

#include "platform/db/Statement.h"

namespace bench {

void fillGoodsLedger(db::Connection& db, int rows)
{
    db::Transaction tx(db);
    db::Statement st(db, "INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, InSum, "
                         "OutQty, ItemIndex, Brief) VALUES (:d,:b,'进货入仓',:g,'S1',:q,2.5,:s,0,:i,:r)");
    for (int i = 0; i < rows; ++i) {
        // Days stop at 28 so that the date exists in any month: row 13 gets 2024-02-14.
        st.bind(":d", QStringLiteral("2024-%1-%2")
                          .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                          .arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        st.bind(":b", QStringLiteral("JH2401%1").arg(i, 7, 10, QLatin1Char('0')));
        st.bind(":g", QStringLiteral("G%1").arg(i % 500, 4, 10, QLatin1Char('0')));
        st.bind(":q", double(i % 17 + 1));
        // The amount repeats the quantity times the fixed price 2.5: row 16 has 17 pieces and
        // 42.5.
        st.bind(":s", (i % 17 + 1) * 2.5);
        st.bind(":i", i % 20 + 1);
        st.bind(":r", QStringLiteral("第%1行备注").arg(i));
        st.execute();
    }
    tx.commit();
}

} // namespace bench
