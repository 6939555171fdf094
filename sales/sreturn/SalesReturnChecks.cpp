#include "sales/sreturn/SalesReturnChecks.h"

#include "bills/base/ReturnPosting.h"
#include "bills/posting/ExportStock.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"
#include "platform/ui/Handlers.h"
#include "sales/sreturn/SalesReturnRules.h"

#include <QHash>
#include <QList>

namespace sales {

namespace {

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

} // namespace

bool CheckSalesReturn(db::Connection& c, const SalesReturnCheckInput& in, const SalesCheckPrompts& prompts,
                      PendingCostPrices& costPrices)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    costPrices.clear();
    if (!CheckBillDate(in.Dates, prompts)) return false;
    if (in.Client.trimmed().isEmpty()) return refuse(QStringLiteral("请输入客户编码,否则不能保存!"));
    if (in.Lines.isEmpty()) return refuse(QStringLiteral("请输入业务明细数据,否则不能保存!"));
    const QString pay = in.PayText.trimmed();
    if (s.isselacct && !pay.isEmpty() && pay.toDouble() != 0 && in.AccountNo.trimmed().isEmpty())
        return refuse(QStringLiteral("请先选择退款帐号,否则不能保存!"));

    // Everything the checks read is read first, on one read transaction, because the line checks
    // below may ask the clerk for a cost price, which must not wait while the file is held.
    // What the stored return brought into stock, per goods item and storage: the save takes it
    // out again before it brings the lines in.
    const bool editing = !in.StoredBillNo.isEmpty();
    QHash<QString, double> stored;
    LineReads reads;
    bills::ReturnSourcing sourcing;     // the source sales line of each line and what is left of it
    {
        db::ReadTransaction reading(c);
        if (editing && !s.Ischeck &&
            c.scalar(QStringLiteral("SELECT isRk FROM GoodsOutT WHERE BillNo = :b"), {{QStringLiteral(":b"), in.StoredBillNo}})
                .toBool()) {
            db::Statement st(c, QStringLiteral("SELECT GoodsId, StorageNo, SUM(Quantity) FROM DetailGsOutT WHERE BillNo = :b "
                                               "GROUP BY GoodsId, StorageNo"));
            st.bind(QStringLiteral(":b"), in.StoredBillNo);
            while (st.step()) stored[StockKey(st.value(0).toString(), st.value(1).toString())] += st.value(2).toDouble();
        }
        for (const bills::BillRecord& line : in.Lines) reads.read(c, line);
        sourcing = bills::SourceLinesOf(c, bills::SalesReturnSource(), in.SourceBill, in.StoredBillNo, in.Lines);
    }

    QHash<QString, double> brought; // per goods item and storage, over the lines so far
    for (const bills::BillRecord& line : in.Lines) {
        const QString goods = line.text(QStringLiteral("GoodsId"));
        const double qty = line.number(QStringLiteral("Quantity"));
        if (qty == 0) return refuseWithError(goods + QStringLiteral("数量为零,不能存盘!"));
        if (reads.goodsProps.value(goods) == bills::TVLExportStock::ServiceGoods) continue;
        const QString storage = line.text(QStringLiteral("StorageNo"));
        if (storage.trimmed().isEmpty()) return refuseWithError(goods + QStringLiteral("仓库编码为空,不能存盘!"));
        if (s.Ischeck) continue;
        const StockRow row = reads.row(goods, storage);
        if (!CheckStockCost(c, goods, storage, row, prompts, costPrices)) return false;
        if (s.IfExcess) continue;
        const QString key = StockKey(goods, storage);
        brought[key] += qty;
        if (!editing && !row.exists && brought[key] < 0) return refuseWithError(goods + QStringLiteral(" 没有库存数量!"));
        const double have = row.exists ? row.quantity : 0;
        const double after = have - stored.value(key) + brought[key];
        if (after < -1e-9) return refuseWithError(ShortageText(goods, have, -after));
    }

    // Last, what is left of the source sales lines: the lines of one sales line together.
    const QString tooMuch =
        bills::ReturnCapRefusal(sourcing, in.Lines, QStringLiteral(" 退货数量超过销售单可退数量!\n可退数量为:"));
    if (!tooMuch.isEmpty()) return refuseWithError(tooMuch);
    return true;
}

} // namespace sales
