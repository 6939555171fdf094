/*
 * Decides whether a purchase return may be saved, and collects the cost prices to store with it.
 * The tests on the bill's header come first, then one pass over the lines compares running totals
 * with the stock, and last comes the cap of the source purchase lines. Stock totals are kept per
 * goods item and storage under one shared key, so the stored bill's quantities, the lines so far
 * and the prices already asked for refer to the same stock row.
 */
#include "bills/preturn/PurchaseReturnChecks.h"
#include "bills/preturn/ReturnStockWarning.h"

#include "bills/base/ReturnPosting.h"
#include "bills/posting/ExportStock.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QHash>

namespace bills {

namespace {

struct StockRow {
    bool exists = false;
    double quantity = 0;
    double costPrice = 0;
};

// The exists flag tells a missing row from a row whose quantity is 0; only a missing row leads to
// a question about the cost.
StockRow readStock(db::Connection& c, const QString& goods, const QString& storage)
{
    db::Statement st(c, QStringLiteral("SELECT Quantity, CostPrice FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s"));
    st.bind(QStringLiteral(":g"), goods);
    st.bind(QStringLiteral(":s"), storage);
    StockRow r;
    if (st.step()) {
        r.exists = true;
        r.quantity = st.value(0).toDouble();
        r.costPrice = st.value(1).toDouble();
    }
    return r;
}

// Lower case makes codes that differ only in case share one total. The separator keeps pairs
// apart: without it "a1" with "b" and "a" with "1b" would give the same key.
QString key(const QString& goods, const QString& storage)
{
    return goods.toLower() + QChar(1) + storage.toLower();
}

} // namespace

// When there is no quantity to report the result is 0, so a caller cannot tell that case from a
// line returned in full.
double QuantityLeftToReturn(db::Connection& c, qint64 purchaseLineId, const QString& exceptBill)
{
    return QuantityLeft(c, PurchaseReturnSource(), purchaseLineId, exceptBill).value_or(0);
}

// A false result can leave prices already asked for in `pending`, so the list is to be used only
// with a true result. It is emptied at the start, and a repeated check does not add to old
// entries.
bool CheckPurchaseReturn(db::Connection& c, TVLExportStock& poster, const PurchaseReturnCheckInput& in,
                         const AskCostPrice& askCost, QList<PendingStockRow>& pending)
{
    const core::TSession& session = core::Session();
    const core::TAcctSettings& s = session.AcctSettings;
    pending.clear();
    if (in.Dates < s.StartDate) {
        core::ShowInfo(QStringLiteral("录单日期小于建帐日期,请重新输入!"));
        return false;
    }
    if (!core::IsMonthOpen(in.Dates)) {
        core::ShowInfo(QStringLiteral("此月数据已经月结,请将录单日期修改正确!"));
        return false;
    }
    // The question appears only for a date after the business date. No is the default button, and
    // any answer but Yes ends the checks.
    if (in.Dates > session.BusinessDate &&
        ui::DialogService::messageBox(QStringLiteral("提示！"),
                                      QStringLiteral("录单日期:") + sys::dateToStr(in.Dates) + QStringLiteral("大于业务日期:") +
                                          sys::dateToStr(session.BusinessDate) + QStringLiteral(",是否保存？"),
                                      QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::No) != QMessageBox::Yes)
        return false;
    if (in.Supplier.trimmed().isEmpty()) {
        core::ShowInfo(QStringLiteral("请输入供应商,否则不能保存!"));
        return false;
    }
    if (in.Lines.isEmpty()) {
        core::ShowInfo(QStringLiteral("请输入业务明细数据,否则不能保存!"));
        return false;
    }
    const QString pay = in.PayText.trimmed();
    // Text that is empty or not a number counts as no money, so no account is asked for then.
    if (s.isselacct && !pay.isEmpty() && pay.toDouble() != 0 && in.AccountNo.trimmed().isEmpty()) {
        core::ShowInfo(QStringLiteral("请先选择收款帐号,否则不能保存!"));
        return false;
    }

    // What the stored return took out of stock, per goods item and storage: the save gives it
    // back before it takes the lines out again.
    QHash<QString, double> stored;
    if (!in.StoredBillNo.isEmpty() && !s.Ischeck &&
        c.scalar(QStringLiteral("SELECT isRk FROM GoodsInT WHERE BillNo = :b"), {{QStringLiteral(":b"), in.StoredBillNo}}).toBool()) {
        // The sum is added to the map rather than assigned, because groups whose codes differ only
        // in case fall on one key.
        db::Statement st(c, QStringLiteral("SELECT GoodsId, StorageNo, SUM(Quantity) FROM DetailGsInT WHERE BillNo = :b "
                                           "GROUP BY GoodsId, StorageNo"));
        st.bind(QStringLiteral(":b"), in.StoredBillNo);
        while (st.step()) stored[key(st.value(0).toString(), st.value(1).toString())] += st.value(2).toDouble();
    }
    const bool editing = !in.StoredBillNo.isEmpty();
    // With 5 in stock, two lines of 3 pass at 3 and fail at 6, although each alone would fit. If
    // the stored bill had taken 2, the limit is 7 and both pass.
    QHash<QString, double> taken;        // per goods item and storage, over the lines so far
    QHash<QString, bool> prompted;
    for (const BillRecord& line : in.Lines) {
        const QString goods = line.text(QStringLiteral("GoodsId"));
        const double qty = line.number(QStringLiteral("Quantity"));
        if (qty == 0) {
            ui::showError(goods + QStringLiteral("数量为零,不能存盘!"));
            return false;
        }
        // Services have no stock to compare, but their quantity has been tested above and they
        // still go into the cap check after the loop.
        if (poster.GetGoodsProp(goods) == TVLExportStock::ServiceGoods) continue;
        const QString storage = line.text(QStringLiteral("StorageNo"));
        if (storage.isEmpty()) {
            ui::showError(goods + QStringLiteral("仓库编码为空,不能存盘!"));
            return false;
        }
        // With this setting on, the questions about cost and stock are skipped; quantity and
        // storage have already been tested.
        if (s.Ischeck) continue;
        const StockRow row = readStock(c, goods, storage);
        const QString k = key(goods, storage);
        // A second line of the same goods and storage is not asked about again, so `pending` gets
        // one row per pair. Cancelling the question ends the checks without a further message.
        if (!row.exists && !prompted.value(k)) {
            const std::optional<double> price =
                askCost(goods + u'/' + line.text(QStringLiteral("GoodsName")), storage + u'/' + line.text(QStringLiteral("StorageName")));
            if (!price) return false;
            prompted[k] = true;
            pending.append({goods, storage, *price});
        } else if (row.exists && !s.IsNoHint && row.costPrice < 0) {
            core::ShowInfo(goods + QStringLiteral("库存成本价(") + sys::floatToStr(row.costPrice) +
                           QStringLiteral(")小于0不能保存,请先到\"库存调价(成本)\"调整成本价?"));
            return false;
        }
        // Stands after the cost price question, so a missing stock row gets its price even when
        // stock may be exceeded.
        if (s.IfExcess) continue;
        taken[k] += qty;
        if (!editing && !row.exists) {
            ui::showError(goods + QStringLiteral(" 没有库存数量!"));
            return false;
        }
        // On an edit a missing row counts as 0 in stock, and what the stored return took out can
        // still cover the line.
        const double have = row.exists ? row.quantity : 0;
        const double back = stored.value(k);
        // The small allowance absorbs binary rounding: lines of 0.1 and 0.2 add up to slightly
        // more than 0.3 and would otherwise be refused against a stock of 0.3.
        if (taken[k] > have + back + 1e-9) {
            ui::showError(StockShortText(goods, have, taken[k] - have - back));
            return false;
        }
    }
    // Last, what is left of the source purchase lines: the lines of one purchase line together,
    // each typed line tied to its purchase line as the save will tie it.
    const QString tooMuch = ReturnCapRefusal(SourceLinesOf(c, PurchaseReturnSource(), in.SourceBill, in.StoredBillNo, in.Lines),
                                             in.Lines, QStringLiteral(" 退货数量超过进货单可退数量!\n可退数量为:"));
    // An empty text means no cap is exceeded. This test does not depend on Ischeck or IfExcess,
    // and it is given the lines that the loop passed over.
    if (!tooMuch.isEmpty()) {
        ui::showError(tooMuch);
        return false;
    }
    return true;
}

} // namespace bills
