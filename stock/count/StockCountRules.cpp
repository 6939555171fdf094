/*
 * Writes a stock count to the database and moves the stock by its differences. The entry window
 * fills Header first; WriteMaster and WriteLine copy it into the records, and a line of a posting
 * bill goes on to PostLineStock, which changes the stock and writes the ledger row. ReverseLine
 * and UndoLineStock take the same path backwards from stored values. AfterLines reads the stored
 * lines back, so it must run after they are written. StockRowsToCount stands apart and only reads.
 */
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
    // A first value only: AfterLines overwrites it in GoodsCheck.
    m.set(QStringLiteral("TotalSum"), 0);
}

void StockCountRules::WriteLine(BillWrite& w, BillRecord& line)
{
    // Storage and index must be set before PostLineStock, which reads both back from the line for
    // the posting and the ledger row.
    line.set(kStorageNo, Header.StorageNo);
    line.set(kItemIndex, w.LineNumber);
    if (w.PostsNow) PostLineStock(w, line);
}

bool StockCountRules::PostLineStock(BillWrite& w, BillRecord& line)
{
    const double qty = line.number(kQuantity);
    // Leaving here also keeps the division by qty below away from zero.
    if (qty == 0) return false;
    const core::TAcctSettings& s = core::Session().AcctSettings;
    const QString goods = line.text(kGoodsId);
    const QString storage = line.text(kStorageNo);
    double cost = 0;
    const double amount =
        w.Poster->PostAtStockCost(TVLExportStock::ModeIn, goods, storage, qty, line.number(kSums), &cost);
    line.set(kPrice, cost);
    line.set(kSums, amount);

    bills::GoodsLedgerEntry e;
    e.OpType = QStringLiteral("调整库存");
    e.Dates = Header.Dates;
    e.BillNo = w.BillNo;
    e.GoodsId = goods;
    e.StorageNo = storage;
    e.Qty = qty;
    // A loss still gives a positive price because the signs cancel: qty -3 with amount -12 gives
    // 4.
    e.Price = core::RoundHalfAway(s.PriceDeci, amount / qty);
    e.CostSum = amount;
    e.Brief = QStringLiteral("调整【") + line.text(QStringLiteral("GoodsName")) + QStringLiteral("】 仓库:") +
              Header.StorageName + u':' + Header.ClerkName;
    e.ItemIndex = line.value(kItemIndex).toInt();
    e.Sum = amount;
    e.Clerk = Header.Clerk;
    e.ClerkName = Header.ClerkName;
    w.Poster->WriteGoodsLedger(TVLExportStock::ModeIn, e);
    return true;
}

void StockCountRules::AfterLines(BillWrite& w)
{
    // The total is the sum of the amounts as stored, known only once every line has posted (at
    // the save, or at the audit that posts a count saved without posting).
    const double stored = w.Connection
                              .scalar(QStringLiteral("SELECT COALESCE(SUM(Sums), 0) FROM DetailGsC WHERE BillNo = :b"),
                                      {{QStringLiteral(":b"), w.BillNo}})
                              .toDouble();
    const double total = core::RoundHalfAway(core::Session().AcctSettings.SumDeci, stored);
    w.Connection.execute(QStringLiteral("UPDATE GoodsCheck SET TotalSum = :t WHERE BillNo = :b"),
                         {{QStringLiteral(":t"), total}, {QStringLiteral(":b"), w.BillNo}});
}

void StockCountRules::ReverseLine(BillWrite& w, const BillRecord& stored)
{
    if (!w.StoredPosted || !UndoLineStock(w, stored)) return;
    // The key repeats the bill number, goods, storage and item index that PostLineStock put into
    // the entry, so the row of this one line goes.
    w.Poster->DeleteGoodsLedgerRow(w.BillNo, stored.text(kGoodsId), stored.text(kStorageNo),
                                   stored.value(kItemIndex).toInt());
}

bool StockCountRules::UndoLineStock(BillWrite& w, const BillRecord& stored)
{
    const double qty = stored.number(kQuantity);
    if (qty == 0) return false;
    // The stored sign is kept: a loss stored as -3 goes out as -3, which puts 3 back into the
    // stock.
    w.Poster->PostAtGivenCost(TVLExportStock::ModeOut, stored.text(kGoodsId), stored.text(kStorageNo), qty,
                              stored.number(kSums));
    return true;
}

QList<CountedStock> StockRowsToCount(db::Connection& c, const db::Condition& where)
{
    QString sql = QStringLiteral("SELECT GoodsId, GoodsName, Unit, Model, Standard, Factory, Quantity, CostPrice FROM QueryStock");
    db::Params params;
    // Extends the SQL text and the parameters together, so it must come before ORDER BY is added
    // and before bindAll.
    db::Condition::appendWhere(&sql, &params, where);
    sql += QStringLiteral(" ORDER BY GoodsId, StorageNo, Id");
    db::Statement st(c, sql);
    st.bindAll(params);
    QList<CountedStock> out;
    // Columns are read by position, so the indexes 0 to 7 must follow the order of the SELECT
    // list.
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
