/*
 * Reads the GoodsStock row of one goods item in one storage through a kept statement that each
 * call binds, steps once and resets. ReadStockRow builds a reader for a single call, so code that
 * reads many pairs does better to hold a StockReader.
 */
#include "stock/StockReader.h"

#include "platform/db/Connection.h"

namespace stock {

StockReader::StockReader(db::Connection& connection)
    : m_st(connection, QStringLiteral("SELECT Id, Quantity, CostPrice, CostSum, FirstQty, FirstSum FROM GoodsStock "
                                      "WHERE GoodsId = :g AND StorageNo = :s"))
{
}

StockRow StockReader::operator()(const QString& goods, const QString& storage)
{
    m_st.bind(QStringLiteral(":g"), goods);
    m_st.bind(QStringLiteral(":s"), storage);
    StockRow r;
    // Without a row the defaults of StockRow stay: exists is false and the numbers are 0.
    if (m_st.step()) {
        r.exists = true;
        r.id = m_st.value(0).toLongLong();
        r.quantity = m_st.value(1).toDouble();
        r.costPrice = m_st.value(2).toDouble();
        r.costSum = m_st.value(3).toDouble();
        r.firstQty = m_st.value(4).toDouble();
        r.firstSum = m_st.value(5).toDouble();
    }
    m_st.reset();
    return r;
}

StockRow ReadStockRow(db::Connection& connection, const QString& goods, const QString& storage)
{
    return StockReader(connection)(goods, storage);
}

} // namespace stock
