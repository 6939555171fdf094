#include "stock/StockBillChecks.h"

#include "bills/preturn/ReturnStockWarning.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "sales/SalesChecks.h"
#include "stock/StockReader.h"

#include <QHash>
#include <algorithm>

namespace stock {

using bills::BillRecord;

namespace {

// The stock rows of the bill's goods and storages, read before any question is asked.
class StockRows {
public:
    void read(StockReader& reader, const QString& goods, const QString& storage)
    {
        const QString k = goods + QChar(0x1f) + storage;
        if (!m_rows.contains(k)) m_rows.insert(k, reader(goods, storage));
    }
    StockRow operator()(const QString& goods, const QString& storage) const
    {
        return m_rows.value(goods + QChar(0x1f) + storage);
    }

private:
    QHash<QString, StockRow> m_rows;
};

// One side of the bill's effect on one goods item in one storage.
struct Side {
    QString goods;
    QString storage;
    int sign = 1;       // +1 the lines bring stock in, -1 they take it out
    double lines = 0;   // the sum of the bill's line quantities
    double stored = 0;  // the sum of the stored bill's line quantities that the save gives back
};

QString keyOf(const QString& goods, const QString& storage, int sign)
{
    return goods.toUpper() + QChar(1) + storage.toUpper() + QChar(1) + QString::number(sign);
}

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

// The sides a line moves: (storage, sign) pairs.
QList<QPair<QString, int>> sidesOf(const StockBillKind& kind, const BillRecord& line, const QString& out,
                                   const QString& in)
{
    switch (kind.Move) {
    case StockMove::Transfer:
        return {{out, -1}, {in, 1}};
    case StockMove::Out:
        return {{line.text(QStringLiteral("StorageNo")), -1}};
    case StockMove::In:
        return {{line.text(QStringLiteral("StorageNo")), 1}};
    }
    return {};
}

bool storedPosted(db::Connection& c, const StockBillKind& kind, const QString& billNo)
{
    return c.scalar(QStringLiteral("SELECT IsRk FROM %1 WHERE BillNo = :b").arg(db::quoteIdentifier(c.checkedTable(kind.MasterTable))),
                    {{QStringLiteral(":b"), billNo}})
        .toBool();
}

} // namespace

bool CheckStockBillDate(const QDate& dates)
{
    const core::TSession& session = core::Session();
    const core::TAcctSettings& s = session.AcctSettings;
    if (s.StartDate.isValid() && dates < s.StartDate) return refuse(QStringLiteral("录单日期小于建帐日期,请重新输入!"));
    if (!core::IsMonthOpen(dates)) return refuse(QStringLiteral("此月数据已经月结,请将录单日期修改正确!"));
    if (dates > session.BusinessDate &&
        ui::DialogService::messageBox(QStringLiteral("提示！"), sales::FutureDateQuestion(dates, session.BusinessDate),
                                      QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::No) != QMessageBox::Yes)
        return false;
    return true;
}

bool CheckStockBill(db::Connection& c, const StockBillKind& kind, const StockBillCheckInput& in,
                    const AskCostPrice& askCost, QList<PendingStockRow>& pending)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    pending.clear();
    if (!CheckStockBillDate(in.Dates)) return false;
    if (kind.isTransfer() && (in.StorageText.trimmed().isEmpty() || in.StorageText2.trimmed().isEmpty()))
        return refuse(QStringLiteral("请输入调出仓和调入仓,否则不能保存!"));
    if (in.Lines.isEmpty()) return refuse(QStringLiteral("请输入业务明细数据,否则不能保存!"));

    // Everything the checks read is read first, on one read transaction, because the line checks
    // below may ask the clerk, which must not wait while the file is held.
    const bool editing = !in.StoredBillNo.isEmpty();
    StockRows readStock;
    QList<BillRecord> stored;
    if (!s.Ischeck) {
        db::ReadTransaction reading(c);
        StockReader reader(c);
        for (const BillRecord& line : in.Lines) {
            const QString goods = line.text(QStringLiteral("GoodsId"));
            const QString storage = kind.isTransfer() ? in.StorageNo : line.text(QStringLiteral("StorageNo"));
            if (!storage.isEmpty()) readStock.read(reader, goods, storage);
            if (s.IfExcess) continue;
            for (const auto& [side, sign] : sidesOf(kind, line, in.StorageNo, in.StorageNo2))
                readStock.read(reader, goods, side);
        }
        if (!s.IfExcess && editing && storedPosted(c, kind, in.StoredBillNo))
            stored = StoredLines(c, kind.DetailTable, in.StoredBillNo);
    }

    // Per line: its quantity, its storage and the cost it will move at.
    QHash<QString, bool> asked;
    for (const BillRecord& line : in.Lines) {
        const QString goods = line.text(QStringLiteral("GoodsId"));
        if (line.number(QStringLiteral("Quantity")) == 0) return error(goods + QStringLiteral("数量为零,不能存盘!"));
        const QString storage = kind.isTransfer() ? in.StorageNo : line.text(QStringLiteral("StorageNo"));
        if (!kind.isTransfer() && storage.isEmpty()) return error(goods + QStringLiteral("仓库编码为空,不能存盘!"));
        // A storage typed into a line and never confirmed would post stock nowhere a clerk can see.
        if (!kind.isTransfer() &&
            c.scalar(QStringLiteral("SELECT count(*) FROM Storage WHERE Id = :s"), {{QStringLiteral(":s"), storage}}).toInt() == 0)
            return error(goods + QStringLiteral("仓库编码[") + storage + QStringLiteral("]不存在,不能存盘!"));
        // A kind that posts at the line's own cost needs no stock cost.
        if (s.Ischeck || kind.PostsAtLineAmount) continue;
        const StockRow row = readStock(goods, storage);
        const QString k = keyOf(goods, storage, 0);
        if (!row.exists && !asked.value(k)) {
            asked[k] = true;
            if (kind.isTransfer()) {
                // The transfer then leaves at the line's price, taken from the goods' purchase price.
                if (ui::DialogService::messageBox(QStringLiteral("提示！"),
                                                  goods + QStringLiteral("没有库存成本价,是否将\"进货参考价\"做成本价(否则先商品入库)?"),
                                                  QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                                  QMessageBox::Yes) != QMessageBox::Yes)
                    return false;
            } else {
                const std::optional<double> price = askCost(goods + u'/' + line.text(QStringLiteral("GoodsName")),
                                                            storage + u'/' + line.text(QStringLiteral("StorageName")));
                if (!price) return false;
                pending.append({goods, storage, *price});
            }
        } else if (row.exists && !s.IsNoHint && row.costPrice < 0) {
            return refuse(goods + QStringLiteral("库存成本价(") + sys::floatToStr(row.costPrice) +
                          QStringLiteral(")小于0不能保存,请先到\"库存调价(成本)\"调整成本价?"));
        }
    }
    if (s.Ischeck || s.IfExcess) return true;

    // The stock each goods item and storage holds after the save must not fall below zero where
    // the bill takes stock away: the stored bill's quantities come back first.
    QList<Side> sides;
    QHash<QString, int> at;
    auto add = [&](const QString& goods, const QString& storage, int sign, double lines, double stored) {
        const QString k = keyOf(goods, storage, sign);
        if (!at.contains(k)) {
            at.insert(k, int(sides.size()));
            sides.append(Side{goods, storage, sign});
        }
        Side& side = sides[at.value(k)];
        side.lines += lines;
        side.stored += stored;
    };
    for (const BillRecord& line : in.Lines)
        for (const auto& [storage, sign] : sidesOf(kind, line, in.StorageNo, in.StorageNo2))
            add(line.text(QStringLiteral("GoodsId")), storage, sign, line.number(QStringLiteral("Quantity")), 0);
    for (const BillRecord& line : stored)
            for (const auto& [storage, sign] :
                 sidesOf(kind, line, line.text(QStringLiteral("StorageNo1")), line.text(QStringLiteral("StorageNo2"))))
                if (at.contains(keyOf(line.text(QStringLiteral("GoodsId")), storage, sign)))
                    add(line.text(QStringLiteral("GoodsId")), storage, sign, 0, line.number(QStringLiteral("Quantity")));
    for (const Side& side : sides) {
        const double change = side.sign * (side.lines - side.stored);
        if (change >= -1e-9) continue;
        const StockRow row = readStock(side.goods, side.storage);
        const bool known = row.exists || std::any_of(pending.begin(), pending.end(), [&](const PendingStockRow& p) {
                               return keyOf(p.GoodsId, p.StorageNo, 0) == keyOf(side.goods, side.storage, 0);
                           });
        if (!editing && !known) return error(side.goods + QStringLiteral(" 没有库存数量!"));
        if (row.quantity + change < -1e-9) return error(bills::StockShortText(side.goods, row.quantity, -change - row.quantity));
    }
    return true;
}

bool CheckStockBillDelete(db::Connection& c, const StockBillKind& kind, const QString& billNo)
{
    if (kind.Move == StockMove::Out || core::Session().AcctSettings.IfExcess || !storedPosted(c, kind, billNo)) return true;
    // What the bill brought in leaves again with the delete.
    StockReader readStock(c);
    QList<QPair<QString, QString>> order;
    QHash<QString, double> brought;
    for (const BillRecord& line : StoredLines(c, kind.DetailTable, billNo)) {
        const QString goods = line.text(QStringLiteral("GoodsId"));
        const QString storage = line.text(kind.isTransfer() ? QStringLiteral("StorageNo2") : QStringLiteral("StorageNo"));
        const QString k = keyOf(goods, storage, 1);
        if (!brought.contains(k)) order.append({goods, storage});
        brought[k] += line.number(QStringLiteral("Quantity"));
    }
    for (const auto& [goods, storage] : order) {
        const double qty = brought.value(keyOf(goods, storage, 1));
        if (qty <= 1e-9) continue;
        const StockRow row = readStock(goods, storage);
        if (!row.exists) return error(goods + QStringLiteral(" 没有库存数量,不能删除!!"));
        if (row.quantity < qty - 1e-9)
            return error(goods + QStringLiteral(" 库存数量不足,不能删除!\n库存为:") + sys::floatToStr(row.quantity) +
                         QStringLiteral(",少了") + sys::floatToStr(qty - row.quantity));
    }
    return true;
}

} // namespace stock
