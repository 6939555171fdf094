#include "stock/production/CombBillRules.h"

#include "bills/posting/ExportStock.h"
#include "bills/preturn/ReturnStockWarning.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"
#include "platform/ui/Handlers.h"
#include "stock/LineColumns.h"
#include "stock/StockReader.h"

#include <QHash>

namespace stock {

using bills::BillRecord;
using bills::BillWrite;
using bills::TVLExportStock;

const QString kCombOutTable = QStringLiteral("DetailComb1");
const QString kCombInTable = QStringLiteral("DetailComb2");

namespace {

bool isOutTable(const QString& table)
{
    return table.compare(kCombOutTable, Qt::CaseInsensitive) == 0;
}

} // namespace

// ------------------------------------------------------------------------------- save

void CombBillRules::WriteMaster(BillWrite& w)
{
    // Goods that had no stock row in their out storage get the cost price the clerk gave, here
    // and not at the checks, so that a refused or failed save leaves no row behind.
    WritePendingStockRows(w.Connection, PendingStockRows);
    BillRecord& m = w.Master;
    // The bill always moves its stock: its stock flag keeps its default.
    m.remove(QStringLiteral("IsRk"));
    m.set(QStringLiteral("Dates"), db::dateToSql(Header.Dates));
    m.set(QStringLiteral("Operator"), core::Session().CurUserName);
    m.set(QStringLiteral("Remark"), Header.Remark);
    m.set(QStringLiteral("TotalInSum"), Header.TotalInSum);
    m.set(QStringLiteral("TotalOutSum"), Header.TotalOutSum);
    m.set(QStringLiteral("OriginalNo"), Header.OriginalNo);
    m.set(QStringLiteral("Clerk"), Header.Clerk);
    m.set(QStringLiteral("Department"), Header.Department);
}

void CombBillRules::WriteLine(BillWrite& w, BillRecord& line)
{
    const bool out = isOutTable(w.LineTable);
    if (line.text(kStorageNo).isEmpty()) line.set(kStorageNo, out ? Header.StorageOut : Header.StorageIn);
    line.set(kItemIndex, w.LineNumber);
    if (out)
        postOut(w, line);
    else
        postIn(w, line);
}

void CombBillRules::postIn(BillWrite& w, BillRecord& line)
{
    // The product enters at its own amount, whatever its parts cost.
    line.set(kCostPrice, line.number(kPrice));
    line.set(kCostSum, line.number(kSums));
    m_stock.BringIn(w.Connection, line.text(kGoodsId), line.text(kStorageNo), line.number(kQuantity),
                    line.number(kCostPrice), line.number(kCostSum));
    ledger(w, line, true);
}

void CombBillRules::postOut(BillWrite& w, BillRecord& line)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    TVLExportStock& poster = *w.Poster;
    const QString goods = line.text(kGoodsId);
    const QString storage = line.text(kStorageNo);
    const double qty = line.number(kQuantity);
    if (!w.IsNew && line.number(kCostPrice) != 0) {
        // A stored line keeps the cost it was first posted at.
        const double costSum = core::RoundHalfAway(s.SumDeci, qty * line.number(kCostPrice));
        poster.PostAtGivenCost(TVLExportStock::ModeOut, goods, storage, qty, costSum);
        line.set(kCostSum, costSum);
    } else {
        double costPrice = 0;
        line.set(kCostSum, poster.PostAtStockCost(TVLExportStock::ModeOut, goods, storage, qty, line.number(kSums), &costPrice));
        line.set(kCostPrice, costPrice);
    }
    ledger(w, line, false);
}

void CombBillRules::ledger(BillWrite& w, const BillRecord& line, bool in)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    const double qty = line.number(kQuantity);
    const double costSum = line.number(kCostSum);
    QString storageName = line.text(QStringLiteral("StorageName"));
    if (storageName.isEmpty())
        storageName = w.Connection
                          .scalar(QStringLiteral("SELECT Name FROM Storage WHERE Id = :s"),
                                  {{QStringLiteral(":s"), line.text(kStorageNo)}})
                          .toString();
    bills::GoodsLedgerEntry e;
    e.OpType = in ? QStringLiteral("组拆入仓") : QStringLiteral("组拆出仓");
    e.Dates = Header.Dates;
    e.BillNo = w.BillNo;
    e.GoodsId = line.text(kGoodsId);
    e.StorageNo = line.text(kStorageNo);
    e.Qty = qty;
    e.Price = qty == 0 ? 0 : core::RoundHalfAway(s.PriceDeci, costSum / qty);
    e.CostSum = costSum;
    e.Brief = e.OpType + QStringLiteral("【") + line.text(QStringLiteral("GoodsName")) +
              (in ? QStringLiteral("】 仓库:") : QStringLiteral("】仓库:")) + storageName + u':' + Header.ClerkName + u':' +
              Header.Remark;
    e.ItemIndex = line.value(kItemIndex).toInt();
    e.Sum = line.number(kSums);
    e.Clerk = Header.Clerk;
    e.ClerkName = Header.ClerkName;
    w.Poster->WriteGoodsLedger(in ? TVLExportStock::ModeIn : TVLExportStock::ModeOut, e);
}

// ------------------------------------------------------------------------------- undo

void CombBillRules::putOutLineBack(BillWrite& w, const BillRecord& stored)
{
    const QString goods = stored.text(kGoodsId);
    const QString storage = stored.text(kStorageNo);
    w.Poster->PostAtGivenCost(TVLExportStock::ModeIn, goods, storage, stored.number(kQuantity), stored.number(kCostSum));
    w.Poster->DeleteGoodsLedgerRow(w.BillNo, goods, storage, stored.value(kItemIndex).toInt());
}

void CombBillRules::DeleteMoneyRecords(BillWrite& w)
{
    // A delete gives the parts back before it takes the products out again.
    for (const BillRecord& stored : StoredLines(w.Connection, kCombOutTable, w.BillNo)) putOutLineBack(w, stored);
}

void CombBillRules::ReverseLine(BillWrite& w, const BillRecord& stored)
{
    if (isOutTable(w.LineTable)) {
        if (!w.Deleting) putOutLineBack(w, stored); // a delete has put them back first
        return;
    }
    const QString goods = stored.text(kGoodsId);
    const QString storage = stored.text(kStorageNo);
    const double qty = stored.number(kQuantity);
    if (w.Deleting)
        // At delete the line's amount leaves, and a stock emptied by it takes the mean of the
        // line price and the former cost price.
        m_stock.UndoIn(w.Connection, goods, storage, qty, stored.number(kPrice), stored.number(kSums));
    else
        w.Poster->PostAtGivenCost(TVLExportStock::ModeOut, goods, storage, qty, stored.number(kCostSum));
    w.Poster->DeleteGoodsLedgerRow(w.BillNo, goods, storage, stored.value(kItemIndex).toInt());
}

// ------------------------------------------------------------------------------- checks

namespace {

QString keyOf(const QString& goods, const QString& storage)
{
    return goods.toUpper() + QChar(1) + storage.toUpper();
}

// The stock rows of the bill's goods and storages, read once on one read transaction.
class StockRows {
public:
    explicit StockRows(db::Connection& c) : m_read(c) {}
    void read(const QString& goods, const QString& storage)
    {
        const QString k = keyOf(goods, storage);
        if (!m_rows.contains(k)) m_rows.insert(k, m_read(goods, storage));
    }
    StockRow operator()(const QString& goods, const QString& storage) const { return m_rows.value(keyOf(goods, storage)); }

private:
    StockReader m_read;
    QHash<QString, StockRow> m_rows;
};

// The net change of one goods item in one storage that the save makes.
struct Change {
    QString goods;
    QString storage;
    double lines = 0;  // in-lines less out-lines of the bill
    double stored = 0; // what undoing the stored bill changes first
};

class Changes {
public:
    void add(const QString& goods, const QString& storage, double lines, double stored)
    {
        const QString k = keyOf(goods, storage);
        if (!m_at.contains(k)) {
            m_at.insert(k, int(m_list.size()));
            m_list.append(Change{goods, storage});
        }
        Change& c = m_list[m_at.value(k)];
        c.lines += lines;
        c.stored += stored;
    }
    bool contains(const QString& goods, const QString& storage) const { return m_at.contains(keyOf(goods, storage)); }
    const QList<Change>& list() const { return m_list; }

private:
    QList<Change> m_list;
    QHash<QString, int> m_at;
};

bool refuse(const QString& text)
{
    core::ShowInfo(text);
    return false;
}

bool error(const QString& text)
{
    ui::showError(text);
    return false;
}

// Whether each storage the lines name exists, asked once per storage: lines mostly share one.
class Storages {
public:
    explicit Storages(db::Connection& c) : m_c(c) {}
    bool exist(const QString& storage)
    {
        auto it = m_known.constFind(storage);
        if (it == m_known.cend())
            it = m_known.insert(storage, m_c.scalar(QStringLiteral("SELECT count(*) FROM Storage WHERE Id = :s"),
                                                    {{QStringLiteral(":s"), storage}})
                                                 .toInt() > 0);
        return *it;
    }

private:
    db::Connection& m_c;
    QHash<QString, bool> m_known;
};

// Quantity and storage of one line of either grid; `grid` is "表格1中" or "表格2中".
bool checkLine(Storages& storages, const BillRecord& line, const QString& grid)
{
    const QString goods = line.text(kGoodsId);
    if (line.number(kQuantity) == 0) return error(grid + goods + QStringLiteral("数量为零,不能存盘!"));
    // A storage typed into a line and never confirmed would post stock nowhere a clerk can see.
    const QString storage = line.text(kStorageNo);
    if (storage.isEmpty() || !storages.exist(storage))
        return error(goods + QStringLiteral("仓库编码[") + storage + QStringLiteral("]不存在,不能存盘!"));
    return true;
}

} // namespace

bool CheckCombBill(db::Connection& c, const CombBillCheckInput& in, const AskCostPrice& askCost,
                   QList<PendingStockRow>& pending)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    pending.clear();
    if (!CheckStockBillDate(in.Dates)) return false;
    if (in.StorageOutText.trimmed().isEmpty()) return refuse(QStringLiteral("请输入出货仓,否则不能保存!"));
    if (in.StorageInText.trimmed().isEmpty()) return refuse(QStringLiteral("请输入入货仓,否则不能保存!"));
    // A bill that only takes goods out assembles nothing.
    if (in.InLines.isEmpty()) return refuse(QStringLiteral("请输入业务明细数据,否则不能保存!"));

    // Everything is read first, on one read transaction, because the line checks below may ask
    // the clerk, which must not wait while the file is held.
    const bool editing = !in.StoredBillNo.isEmpty();
    Changes changes;
    for (const BillRecord& l : in.InLines) changes.add(l.text(kGoodsId), l.text(kStorageNo), l.number(kQuantity), 0);
    for (const BillRecord& l : in.OutLines) changes.add(l.text(kGoodsId), l.text(kStorageNo), -l.number(kQuantity), 0);
    StockRows stock(c);
    {
        db::ReadTransaction reading(c);
        for (const Change& ch : changes.list()) stock.read(ch.goods, ch.storage);
        if (editing) {
            // The stored bill always moved its stock: its quantities are undone before the save.
            for (const BillRecord& l : StoredLines(c, kCombInTable, in.StoredBillNo))
                if (changes.contains(l.text(kGoodsId), l.text(kStorageNo)))
                    changes.add(l.text(kGoodsId), l.text(kStorageNo), 0, -l.number(kQuantity));
            for (const BillRecord& l : StoredLines(c, kCombOutTable, in.StoredBillNo))
                if (changes.contains(l.text(kGoodsId), l.text(kStorageNo)))
                    changes.add(l.text(kGoodsId), l.text(kStorageNo), 0, l.number(kQuantity));
        }
    }

    Storages storages(c);
    for (const BillRecord& line : in.InLines)
        if (!checkLine(storages, line, QStringLiteral("表格2中"))) return false;
    QHash<QString, bool> asked;
    for (const BillRecord& line : in.OutLines) {
        if (!checkLine(storages, line, QStringLiteral("表格1中"))) return false;
        const QString goods = line.text(kGoodsId);
        const QString storage = line.text(kStorageNo);
        const StockRow row = stock(goods, storage);
        if (!row.exists) {
            if (asked.value(keyOf(goods, storage))) continue;
            asked[keyOf(goods, storage)] = true;
            const std::optional<double> price = askCost(goods + u'/' + line.text(QStringLiteral("GoodsName")),
                                                        storage + u'/' + line.text(QStringLiteral("StorageName")));
            if (!price) return false;
            pending.append({goods, storage, *price});
        } else if (!s.IsNoHint && row.costPrice <= 0) {
            return refuse(goods + QStringLiteral("库存成本价(") + sys::floatToStr(row.costPrice) +
                          QStringLiteral(")小于等于0不能保存,请先到\"库存调价(成本)\"调整成本价?"));
        }
    }
    if (s.IfExcess) return true;

    // After the save no goods item may hold less than nothing where the bill takes stock away.
    for (const Change& ch : changes.list()) {
        const double change = ch.lines + ch.stored;
        if (change >= -1e-9) continue;
        const StockRow row = stock(ch.goods, ch.storage);
        if (!editing && !row.exists) return error(ch.goods + QStringLiteral(" 没有库存数量!"));
        if (row.quantity + change < -1e-9) return error(bills::StockShortText(ch.goods, row.quantity, -change - row.quantity));
    }
    return true;
}

bool CheckCombBillDelete(db::Connection& c, const QString& billNo)
{
    if (core::Session().AcctSettings.IfExcess) return true;
    // The delete gives the parts back and takes the products out again.
    Changes changes;
    for (const BillRecord& l : StoredLines(c, kCombInTable, billNo))
        changes.add(l.text(kGoodsId), l.text(kStorageNo), -l.number(kQuantity), 0);
    for (const BillRecord& l : StoredLines(c, kCombOutTable, billNo))
        changes.add(l.text(kGoodsId), l.text(kStorageNo), l.number(kQuantity), 0);
    StockRows stock(c);
    for (const Change& ch : changes.list()) {
        if (ch.lines >= -1e-9) continue;
        stock.read(ch.goods, ch.storage);
        const StockRow row = stock(ch.goods, ch.storage);
        if (!row.exists) return error(ch.goods + QStringLiteral(" 没有库存数量,不能删除!!"));
        if (row.quantity + ch.lines < -1e-9)
            return error(ch.goods + QStringLiteral(" 库存数量不足,不能删除!\n库存为:") + sys::floatToStr(row.quantity) +
                         QStringLiteral(",少了") + sys::floatToStr(-ch.lines - row.quantity));
    }
    return true;
}

} // namespace stock
