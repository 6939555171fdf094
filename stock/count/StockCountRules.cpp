#include "stock/count/StockCountRules.h"

#include "bills/posting/ExportStock.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"
#include "stock/LineColumns.h"

namespace stock {

using bills::BillRecord;
using bills::BillWrite;
using bills::TVLExportStock;

void StockCountRules::WriteMaster(BillWrite& w)
{
    BillRecord& m = w.Master;
    m.set(QStringLiteral("Dates"), db::dateToSql(Header.Dates));
    m.set(QStringLiteral("Operator"), core::Session().CurUserName);
    m.set(QStringLiteral("Clerk"), Header.Clerk);
    m.set(QStringLiteral("Remark"), Header.Remark);
    m.set(QStringLiteral("TotalSum"), 0);
    m_total = 0;
}

void StockCountRules::WriteLine(BillWrite& w, BillRecord& line)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    line.set(kStorageNo, Header.StorageNo);
    line.set(kItemIndex, w.LineNumber);
    const double qty = line.number(kQuantity);
    if (w.PostsNow && qty != 0) {
        const QString goods = line.text(kGoodsId);
        double cost = 0;
        const double amount = w.Poster->PostAtStockCost(TVLExportStock::ModeIn, goods, Header.StorageNo, qty,
                                                        line.number(kSums), &cost);
        line.set(kPrice, cost);
        line.set(kSums, amount);

        bills::GoodsLedgerEntry e;
        e.OpType = QStringLiteral("调整库存");
        e.Dates = Header.Dates;
        e.BillNo = w.BillNo;
        e.GoodsId = goods;
        e.StorageNo = Header.StorageNo;
        e.Qty = qty;
        e.Price = core::RoundHalfAway(s.PriceDeci, amount / qty);
        e.CostSum = amount;
        e.Brief = QStringLiteral("调整【") + line.text(QStringLiteral("GoodsName")) + QStringLiteral("】 仓库:") +
                  Header.StorageName + u':' + Header.ClerkName;
        e.ItemIndex = w.LineNumber;
        e.Sum = amount;
        e.Clerk = Header.Clerk;
        e.ClerkName = Header.ClerkName;
        w.Poster->WriteGoodsLedger(TVLExportStock::ModeIn, e);
    }
    m_total += line.number(kSums);
}

void StockCountRules::AfterLines(BillWrite& w)
{
    // The total is the sum of the amounts as saved, known only once every line has posted.
    const double total = core::RoundHalfAway(core::Session().AcctSettings.SumDeci, m_total);
    w.Connection.execute(QStringLiteral("UPDATE GoodsCheck SET TotalSum = :t WHERE BillNo = :b"),
                         {{QStringLiteral(":t"), total}, {QStringLiteral(":b"), w.BillNo}});
}

void StockCountRules::ReverseLine(BillWrite& w, const BillRecord& stored)
{
    const double qty = stored.number(kQuantity);
    if (!w.StoredPosted || qty == 0) return;
    const QString goods = stored.text(kGoodsId);
    const QString storage = stored.text(kStorageNo);
    w.Poster->PostAtGivenCost(TVLExportStock::ModeOut, goods, storage, qty, stored.number(kSums));
    w.Poster->DeleteGoodsLedgerRow(w.BillNo, goods, storage, stored.value(kItemIndex).toInt());
}

QList<CountedStock> StockRowsToCount(db::Connection& c, const db::Condition& where)
{
    QString sql = QStringLiteral("SELECT GoodsId, GoodsName, Unit, Model, Standard, Factory, Quantity, CostPrice FROM QueryStock");
    db::Params params;
    db::Condition::appendWhere(&sql, &params, where);
    sql += QStringLiteral(" ORDER BY GoodsId, StorageNo, Id");
    db::Statement st(c, sql);
    st.bindAll(params);
    QList<CountedStock> out;
    while (st.step()) {
        CountedStock r;
        r.GoodsId = st.value(0).toString();
        r.GoodsName = st.value(1).toString();
        r.Unit = st.value(2).toString();
        r.Model = st.value(3).toString();
        r.Standard = st.value(4).toString();
        r.Factory = st.value(5).toString();
        r.Quantity = st.value(6).toDouble();
        r.CostPrice = st.value(7).toDouble();
        out.append(r);
    }
    return out;
}

} // namespace stock
