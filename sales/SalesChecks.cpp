/*
 * Tests a sales bill in a fixed order, where the first failure shows its message and returns
 * false. Header tests come first, then the returns test of an edit; after that LineReads fills its
 * two maps inside one read transaction, and the line loop works from those maps. The loop adds up
 * demand per goods and storage, so a later line is measured together with what earlier lines asked
 * for. CheckStockCost puts entered prices into the caller's map, which may hold some even when a
 * later test fails, so the map counts only after a true result.
 */
#include "sales/SalesChecks.h"

#include "bills/base/ReturnPosting.h"
#include "bills/posting/ExportStock.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"
#include "platform/ui/Handlers.h"

namespace sales {

namespace {

QString num(double v)
{
    return sys::floatToStr(v);
}

// Gives back false after showing the text, so a check can tell the user and stop in one return
// statement.
bool refuse(const QString& text)
{
    core::ShowInfo(text);
    return false;
}

bool refuseWithError(const QString& text)
{
    ui::showError(text);
    return false;
}

// The table name becomes part of the SQL text, so pass only a literal from the code; the id is
// bound.
QString nameOf(db::Connection& c, const char* table, const QString& id)
{
    return c.scalar(QStringLiteral("SELECT Name FROM %1 WHERE Id = :id").arg(QString::fromLatin1(table)),
                    {{QStringLiteral(":id"), id}})
        .toString();
}

} // namespace

// The keys keep the codes' case, unlike StockKey, so row() needs the spelling the line had. The
// statement stays on the connection of the first call, so one LineReads serves one connection.
void LineReads::read(db::Connection& c, const bills::BillRecord& line)
{
    const QString goods = line.text(QStringLiteral("GoodsId"));
    const QString storage = line.text(QStringLiteral("StorageNo"));
    const QString key = goods + QChar(0x1f) + storage;
    const bool needsProp = !goodsProps.contains(goods);
    // A blank storage, or stock that moves at the audit, leaves no entry; row() then answers with
    // a default row whose exists is false.
    const bool needsStock =
        !core::Session().AcctSettings.Ischeck && !storage.trimmed().isEmpty() && !stockRows.contains(key);
    if (!needsProp && !needsStock) return;
    // The join starts from a one-row subquery, so goods without a stock row still give a result,
    // with 0 in the second column, and their kind is read either way.
    if (!m_lineRead)
        m_lineRead = std::make_shared<db::Statement>(
            c, QStringLiteral("SELECT (SELECT GsProp FROM Goods WHERE Id = :g), CASE WHEN s.GoodsId IS NULL THEN 0 ELSE 1 END, "
                              "s.Quantity, s.CostPrice FROM (SELECT 1) AS one LEFT JOIN GoodsStock s ON s.GoodsId = :g AND s.StorageNo = :s"));
    db::Statement& st = *m_lineRead;
    st.bind(QStringLiteral(":g"), goods);
    st.bind(QStringLiteral(":s"), storage);
    if (st.step()) {
        if (needsProp) goodsProps.insert(goods, st.value(0).toString());
        if (needsStock) {
            StockRow r;
            r.exists = st.value(1).toBool();
            r.quantity = st.value(2).toDouble();
            r.costPrice = st.value(3).toDouble();
            stockRows.insert(key, r);
        }
    }
    st.reset();
}

bool CheckBillDate(const QDate& dates, const SalesCheckPrompts& prompts, bool closedMonthRefused)
{
    const core::TSession& session = core::Session();
    const core::TAcctSettings& s = session.AcctSettings;
    // Without a valid start date this test is skipped.
    if (s.StartDate.isValid() && dates < s.StartDate) return refuse(QStringLiteral("录单日期小于建帐日期,请重新输入!"));
    if (closedMonthRefused && !core::IsMonthOpen(dates)) return refuse(QStringLiteral("此月数据已经月结,请将录单日期修改正确!"));
    // The question is asked only for a date after the business date, so prompts.Question must be
    // set by then.
    return dates <= session.BusinessDate || prompts.Question(FutureDateQuestion(dates, session.BusinessDate));
}

bool CheckStockCost(db::Connection& c, const QString& goods, const QString& storage, const StockRow& row,
                    const SalesCheckPrompts& prompts, PendingCostPrices& costPrices)
{
    if (!row.exists) {
        const QString key = StockKey(goods, storage);
        // A second line of the same goods and storage finds the price entered for the first and
        // asks nothing.
        if (costPrices.contains(key)) return true;
        const std::optional<double> price = prompts.CostPrice(goods + QLatin1Char('/') + nameOf(c, "Goods", goods),
                                                              storage + QLatin1Char('/') + nameOf(c, "Storage", storage));
        // Only an empty optional counts as cancelled; an entered price of 0 is accepted and
        // stored.
        if (!price) return false;
        costPrices.insert(key, *price);
        return true;
    }
    if (!core::Session().AcctSettings.IsNoHint && row.costPrice < 0)
        return refuse(goods + QStringLiteral("库存成本价(") + num(row.costPrice) +
                      QStringLiteral(")小于0不能保存,请先到\"库存调价(成本)\"调整成本价?"));
    return true;
}

QString FutureDateQuestion(const QDate& date, const QDate& businessDate)
{
    return QStringLiteral("录单日期:") + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("大于业务日期:") +
           businessDate.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(",是否保存？");
}

QString ShortageText(const QString& goodsId, double stock, double missing)
{
    // A bare carriage return breaks the line only where a message is not wrapped; "\n" everywhere.
    return goodsId + QStringLiteral(" 库存数量不足!\n库存为:") + num(stock) +
           QStringLiteral(",少了") + num(missing);
}

bool CheckSalesBill(db::Connection& c, const SalesCheckInput& in, const SalesCheckPrompts& prompts,
                    PendingCostPrices& costPrices)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    // Prices from an earlier attempt are dropped, so each check asks for them afresh.
    costPrices.clear();
    if (!CheckBillDate(in.Dates, prompts)) return false;
    if (in.Client.trimmed().isEmpty()) return refuse(QStringLiteral("请输入客户编码,否则不能保存!"));
    if (in.Lines.isEmpty()) return refuse(QStringLiteral("请输入业务明细数据,否则不能保存!"));
    // The account is demanded only when the setting asks for one and the money taken is not zero.
    if (s.isselacct && in.Pay != 0 && in.AccountNo.trimmed().isEmpty())
        return refuse(QStringLiteral("请先选择收款帐号,否则不能保存!"));

    // What returns took back stays on the bill, before anything else is asked of the lines.
    if (in.Editing) {
        const QString returned = bills::ReturnedLineRefusal(c, bills::SalesReturnSource(), in.BillNo, in.Lines);
        if (!returned.isEmpty()) return refuseWithError(returned);
    }

    // Everything the line checks read is read first, on one read transaction, because the checks
    // below may ask the clerk for a cost price, which must not wait while the file is held.
    // What the stored bill took out of stock, by line Id, counts as available in an edit.
    QHash<qint64, double> storedQty;
    LineReads reads;
    {
        db::ReadTransaction reading(c);
        if (in.Editing) {
            // A stored bill that has not moved stock gives nothing back, so storedQty stays empty
            // for it.
            const bool storedPosted =
                c.scalar(QStringLiteral("SELECT isRk FROM GoodsOut WHERE BillNo = :n"), {{QStringLiteral(":n"), in.BillNo}})
                    .toBool();
            if (storedPosted) {
                db::Statement st(c, QStringLiteral("SELECT Id, Quantity FROM DetailGsO WHERE BillNo = :n"));
                st.bind(QStringLiteral(":n"), in.BillNo);
                while (st.step()) storedQty.insert(st.value(0).toLongLong(), st.value(1).toDouble());
            }
        }
        for (const bills::BillRecord& line : in.Lines) reads.read(c, line);
    }

    QHash<QString, double> wanted, released;
    for (const bills::BillRecord& line : in.Lines) {
        const QString goods = line.text(QStringLiteral("GoodsId"));
        const double qty = line.number(QStringLiteral("Quantity"));
        if (qty == 0) return refuseWithError(goods + QStringLiteral("数量为零,不能存盘!"));
        // Service goods leave here, after the zero test but before the storage test, so they may
        // have a blank storage.
        if (reads.goodsProps.value(goods) == bills::TVLExportStock::ServiceGoods) continue;
        const QString storage = line.text(QStringLiteral("StorageNo"));
        if (storage.trimmed().isEmpty()) return refuseWithError(goods + QStringLiteral("仓库编码为空,不能存盘!"));
        // With posting at the audit a line still needs a quantity and a storage, but its stock and
        // cost are not looked at.
        if (s.Ischeck) continue;
        const QString key = StockKey(goods, storage);
        const StockRow row = reads.row(goods, storage);
        if (!CheckStockCost(c, goods, storage, row, prompts, costPrices)) return false;
        // This comes after the cost test because goods that may be oversold still need a cost to
        // leave at.
        if (s.IfExcess) continue;
        wanted[key] += qty;
        const QVariant id = line.value(QStringLiteral("Id"));
        // A line without an Id is new and releases nothing; an Id not in storedQty adds 0.
        if (in.Editing && id.isValid() && !id.isNull()) released[key] += storedQty.value(id.toLongLong());
        const double need = wanted.value(key);
        if (!in.Editing) {
            if (!row.exists) return refuseWithError(goods + QStringLiteral(" 没有库存数量!"));
            // With 10 in stock and two lines of 6, the first passes with need 6; the second raises
            // it to 12 and is refused as 2 short.
            if (row.quantity < need) return refuseWithError(ShortageText(goods, row.quantity, need - row.quantity));
        } else {
            // With 5 left in stock and a stored line of 10, 15 are available: raising that line to
            // 12 passes, while 18 is refused as 3 short, the text still showing the stock as 5.
            const double available = row.quantity + released.value(key);
            if (need > available) return refuseWithError(ShortageText(goods, row.quantity, need - available));
        }
    }
    return true;
}

} // namespace sales
