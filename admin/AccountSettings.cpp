/*
 * Supplies the bill-number format lists, finds bills still waiting to move stock, and fills in
 * missing search codes. The two lists are built once and share an index, so an item and its sample
 * must stay at the same position. The other functions work on the caller's connection: the bill
 * check only reads and stops at its first hit, while code generation reads the whole table into
 * memory before it writes.
 */
#include "admin/AccountSettings.h"

#include "core/uFunction.h"
#include "platform/db/KeyedUpdate.h"
#include "platform/db/Statement.h"

#include <vector>

namespace admin {

const QStringList& BillFormatItems()
{
    static const QStringList items = {QStringLiteral("前缀+年+月+日+流水号"), QStringLiteral("前缀+年+月+流水号"),
                                      QStringLiteral("前缀+年+流水号"), QStringLiteral("前缀+流水号")};
    return items;
}

const QStringList& BillFormatSamples()
{
    // Each sample has 13 characters, so the serial widens as the date shrinks: XS07032500001 is
    // XS, 070325 and a five-digit serial, while XS07030000001 is XS, 0703 and a seven-digit one.
    static const QStringList samples = {QStringLiteral("样式一:XS07032500001"), QStringLiteral("样式二:XS07030000001"),
                                        QStringLiteral("样式三:XS07000000001"), QStringLiteral("样式四:XS00000000001")};
    return samples;
}

QString UnpostedBillMessage(db::Connection& connection)
{
    static const struct {
        const char* table;
        const char* message;
    } masters[] = {
        {"GoodsIn", "进货单还有没入库的,先审核入库后才能改设置!"},
        {"GoodsOut", "销售单还有没出库的,先审核出库后才能改设置!"},
        {"GoodsInT", "进货退货单还有没出库的,先审核出库后才能改设置!"},
        {"GoodsOutT", "销售退货单还有没入库的,先审核入库后才能改设置!"},
        {"GoodsCheck", "盘点单还有没入库的,先审核入库后才能改设置!"},
        {"GoodsMatIn", "退料单还有没入库的,先审核入库后才能改设置!"},
        {"GoodsMatOut", "领料单还有没出库的,先审核出库后才能改设置!"},
        {"GoodsMove", "调拨单还有没出入库的,先审核出入库后才能改设置!"},
        {"GoodsOtherIn", "其他入库单还有没入库的,先审核入库后才能改设置!"},
        {"GoodsOtherOut", "其他出库单还有没出库的,先审核出库后才能改设置!"},
        {"GoodsProdIn", "产品入库单还有没入库的,先审核入库后才能改设置!"},
    };
    for (const auto& m : masters) {
        // A flag never written counts as not yet moved.
        const QString sql = QStringLiteral("SELECT 1 FROM ") + db::quoteIdentifier(QString::fromLatin1(m.table))
                            + QStringLiteral(" WHERE isRk = 0 OR isRk IS NULL LIMIT 1");
        // SELECT 1 cannot yield NULL from a found row, so a null result means the table has no
        // such bill.
        if (!connection.scalar(sql).isNull()) return QString::fromUtf8(m.message);
    }
    return QString();
}

int GenerateSearchCodes(db::Connection& connection, SearchCodeTable table,
                        const std::function<void(int, int)>& progress)
{
    const QString name = table == SearchCodeTable::Goods    ? QStringLiteral("Goods")
                         : table == SearchCodeTable::Client ? QStringLiteral("Client")
                                                            : QStringLiteral("Supplier");
    struct Row {
        QVariant key;
        QString name;
        bool needsCodes;
    };
    std::vector<Row> rows;
    {
        // The inner block ends this statement before the transaction and its writes begin.
        db::Statement read(connection, QStringLiteral("SELECT AutoId, Name, PY FROM ") + name + QStringLiteral(" ORDER BY Id, AutoId"));
        // A NULL PY turns into an empty string, so NULL and empty both ask for codes.
        while (read.step())
            rows.push_back({read.value(0), read.value(1).toString(), read.value(2).toString().isEmpty()});
    }
    const int count = int(rows.size());
    int written = 0;
    db::Transaction tx(connection);
    // The codes go a batch of rows per statement: on a server each statement is a round trip.
    using Kind = db::KeyedUpdate::Kind;
    db::KeyedUpdate write(connection, name, {QStringLiteral("AutoId"), Kind::Integer},
                          {{QStringLiteral("PY"), Kind::Text}, {QStringLiteral("WBH"), Kind::Text}, {QStringLiteral("WB"), Kind::Text}});
    for (int i = 0; i < count; ++i) {
        if (progress) progress(i, count);
        const Row& r = rows[size_t(i)];
        // Skipped rows still advance the progress but are not in the returned count.
        if (r.name.isEmpty() || !r.needsCodes) continue;
        QString py, wbh, wb;
        core::ImeInitials(r.name, py, wbh, wb);
        write.add(r.key, {py, wbh, wb});
        ++written;
    }
    // Rows still waiting in the last batch must go out before the commit.
    write.finish();
    tx.commit();
    // Three rows report 0, 1, 2 and finally 3 of 3; an empty table reports 0 of 0, so a callback
    // must not divide by the count unchecked.
    if (progress) progress(count, count);
    return written;
}

} // namespace admin
