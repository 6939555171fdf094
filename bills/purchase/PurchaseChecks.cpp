/*
 * Decides whether a purchase bill may be saved. CheckPurchaseBill asks first about the header,
 * then whether purchase returns hold the stored lines, then about each line's quantity, storage
 * and stock. Refusals leave through refuse or refuseLine, which show the text and hand back false,
 * so a check and its exit are one statement. The line checks run in two passes: one fills a list
 * of readings from the database, the other judges the lines against that list by the same index.
 */
#include "bills/purchase/PurchaseChecks.h"

#include "bills/base/ReturnPosting.h"
#include "bills/posting/ExportStock.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"
#include "platform/ui/DialogService.h"

namespace bills {

namespace {

bool refuse(const QString& text)
{
    core::ShowInfo(text);
    return false;
}

// The goods code is put directly before the text, so a text that should stand apart begins with a
// space. An empty code shows the text alone, as the refusal about returns does.
bool refuseLine(const QString& goods, const QString& text, QWidget* parent)
{
    ui::DialogService::messageBox(QStringLiteral("错误"), goods + text, QMessageBox::Critical, QMessageBox::Ok,
                                  QMessageBox::NoButton, parent);
    return false;
}

QString number(double value)
{
    return sys::floatToStr(value);
}

// Blank text is settled first, so only text with something in it is turned into a number; "0.00"
// counts as no payment.
bool isEmptyOrZero(const QString& text)
{
    return text.trimmed().isEmpty() || sys::strToFloat(text) == 0;
}

} // namespace

bool CheckPurchaseBill(db::Connection& c, const PurchaseCheckInput& in, QWidget* parent)
{
    const core::TSession& session = core::Session();
    const core::TAcctSettings& s = session.AcctSettings;
    // An invalid StartDate skips this check, so a set without one accepts a date however early, as
    // long as its month is open.
    if (s.StartDate.isValid() && in.BillDate < s.StartDate)
        return refuse(QStringLiteral("录单日期小于建帐日期,请重新输入!"));
    if (!core::IsMonthOpen(in.BillDate)) return refuse(QStringLiteral("此月数据已经月结,请将录单日期修改正确!"));
    if (in.BillDate > session.BusinessDate &&
        ui::DialogService::messageBox(QStringLiteral("提示！"),
                                      QStringLiteral("录单日期:") + sys::dateToStr(in.BillDate) +
                                          QStringLiteral("大于业务日期:") + sys::dateToStr(session.BusinessDate) +
                                          QStringLiteral(",是否保存？"),
                                      QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                                      parent) != QMessageBox::Yes)
        return false;
    if (in.SupplierText.trimmed().isEmpty()) return refuse(QStringLiteral("请输入供应商,否则不能保存!"));
    if (in.Lines.isEmpty()) return refuse(QStringLiteral("请输入业务明细数据,否则不能保存!"));
    if (s.isselacct && !isEmptyOrZero(in.PaymentText) && in.AccountNo.trimmed().isEmpty())
        return refuse(QStringLiteral("请先选择付款帐号,否则不能保存!"));

    // What returns took back stays on the bill, before anything else is asked of the lines.
    if (in.StoredBill) {
        const QString returned = ReturnedLineRefusal(c, PurchaseReturnSource(), in.BillNo, in.Lines);
        if (!returned.isEmpty()) return refuseLine(QString(), returned, parent);
    }

    // Either setting alone lifts the stock test: no stock figures are read, and the second pass
    // stops after the storage check.
    const bool stockMayGoNegative = s.Ischeck || s.IfExcess;
    // What the line checks need is read first, on one read transaction, so the file is not held
    // while a refusal waits for the clerk.
    struct LineReads {
        QString goodsProp;
        bool hasRow = false;
        double onHand = 0;
        double before = 0; // the stored line's quantity in an edit
    };
    QList<LineReads> reads;
    {
        db::ReadTransaction reading(c);
        TVLExportStock goods(&c);
        db::Statement stock(c, QStringLiteral("SELECT Quantity FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s"));
        db::Statement stored(c, QStringLiteral("SELECT Quantity FROM DetailGsIn WHERE Id = :id"));
        QStringList ids;
        for (const BillRecord& line : in.Lines) ids << line.text(QStringLiteral("GoodsId"));
        const QHash<QString, QString> props = goods.ReadGoodsProps(ids);
        for (const BillRecord& line : in.Lines) {
            LineReads r;
            const QString id = line.text(QStringLiteral("GoodsId"));
            r.goodsProp = props.value(id);
            if (!stockMayGoNegative) {
                stock.reset();
                stock.bind(QStringLiteral(":g"), id);
                stock.bind(QStringLiteral(":s"), line.text(QStringLiteral("StorageNo")));
                r.hasRow = stock.step();
                r.onHand = r.hasRow ? stock.value(0).toDouble() : 0.0;
                stock.reset();
                const QVariant lineId = line.value(QStringLiteral("Id"));
                // Only a line that already has an Id has a stored quantity; one added during the
                // edit keeps before at 0.
                if (in.StoredBill && !lineId.isNull() && !lineId.toString().isEmpty()) {
                    stored.reset();
                    stored.bind(QStringLiteral(":id"), lineId);
                    if (stored.step()) r.before = stored.value(0).toDouble();
                    stored.reset();
                }
            }
            reads.append(r);
        }
    }
    for (qsizetype i = 0; i < in.Lines.size(); ++i) {
        const BillRecord& line = in.Lines.at(i);
        const LineReads& r = reads.at(i);
        const QString id = line.text(QStringLiteral("GoodsId"));
        const double qty = line.number(QStringLiteral("Quantity"));
        // Zero is refused ahead of the service exemption, so service lines need a quantity too. A
        // negative quantity passes here and is left to the stock test.
        if (qty == 0) return refuseLine(id, QStringLiteral("数量为零,不能存盘!"), parent);
        if (r.goodsProp == TVLExportStock::ServiceGoods) continue;
        const QString storage = line.text(QStringLiteral("StorageNo"));
        if (storage.isEmpty()) return refuseLine(id, QStringLiteral("仓库编码为空,不能存盘!"), parent);
        if (stockMayGoNegative) continue;
        const bool hasRow = r.hasRow;
        const double onHand = r.onHand;
        if (!in.StoredBill) {
            // A new bill lowers stock only through a negative quantity. With 3 on hand and a
            // quantity of -5 the result would be -2, and the text reports 5 - 3 = 2 short.
            if (!hasRow && qty < 0) return refuseLine(id, QStringLiteral(" 没有库存数量!"), parent);
            if (hasRow && onHand + qty < 0)
                return refuseLine(id,
                                  QStringLiteral(" 库存数量不足!\n库存为:") + number(onHand) + QStringLiteral(",少了") +
                                      number(-qty - onHand),
                                  parent);
            continue;
        }
        const double before = r.before;
        // The edit takes the stored quantity out and puts the new one in, so what must stay
        // non-negative is onHand - before + qty. With 4 on hand, 10 stored and 5 typed, 10 > 9
        // refuses the line, 1 short.
        if (before > onHand + qty)
            return refuseLine(id,
                              QStringLiteral(" 库存数量不足!\n库存为:") + number(onHand) + QStringLiteral(",少了") +
                                  number(before - qty - onHand),
                              parent);
    }
    return true;
}

} // namespace bills
