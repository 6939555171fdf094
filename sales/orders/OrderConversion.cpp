/*
 * Fills a fresh bill from a stored order by working the target window's own controls and line
 * record set. It presses the add button, reads the order's master row and sets the header edits,
 * then reads the lines from the side's view and gives each line taken a row of its own. The
 * quantity goes in last, through the target's rule, because the amounts need the price, discount
 * factor and tax rate already in the row.
 */
#include "sales/orders/OrderConversion.h"

#include "bills/base/BillRecord.h"
#include "bills/base/HeaderEntry.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/MyEdit.h"
#include "bills/base/uMDIBaseBill.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"
#include "sales/orders/OrderRules.h"

#include <QLineEdit>
#include <QPushButton>

namespace sales {

using bills::BillRecord;
using bills::nameOf;
using bills::setField;

namespace {

// The SQL must contain :n, which takes the order number. Rows are copied into a list, so the
// statement is finished before the caller touches the window.
QList<BillRecord> readRows(const QString& sql, const QString& number)
{
    db::Statement st(core::DMData()->ADOConnection1, sql);
    st.bind(QStringLiteral(":n"), number);
    QList<BillRecord> out;
    while (st.step()) out.append(BillRecord::fromStatement(st));
    return out;
}

} // namespace

bool FillFromOrder(const OrderSide& side, const QString& orderNo, const ConversionTarget& t)
{
    bills::TMDIBaseBill& bill = *t.Window;
    bill.BtAdd->click();
    if (bill.State != 1) return false;

    const QList<BillRecord> masters =
        readRows(QStringLiteral("SELECT * FROM %1 WHERE BillNo = :n").arg(db::quoteIdentifier(side.MasterTable)), orderNo);
    // The target has already started its new bill here, so an unknown order number leaves that
    // bill blank and still returns true.
    if (masters.isEmpty()) return true;
    const BillRecord& m = masters.first();
    t.Original->setText(m.text(QStringLiteral("OriginalNo")));
    if (t.Partner) {
        const QString partner = m.text(side.PartnerColumn);
        t.Partner->SetCodeAndName(partner, nameOf("Client", partner));
    }
    const QString clerk = m.text(QStringLiteral("Operationer"));
    t.Clerk->SetCodeAndName(clerk, nameOf("Operationer", clerk));
    if (t.DeliveryAddress) t.DeliveryAddress->setText(m.text(QStringLiteral("GivePlace")));

    const QString view = side.Receives ? QStringLiteral("QueryOutOrder") : QStringLiteral("QueryInOrder");
    const QList<BillRecord> lines =
        readRows(QStringLiteral("SELECT * FROM %1 WHERE BillNo = :n ORDER BY ItemIndex, Id").arg(view), orderNo);
    if (!lines.isEmpty()) {
        // The header storage comes from the first line of the order, even when the loop below
        // skips that line as delivered.
        const QString storage = lines.first().text(QStringLiteral("StorageNo"));
        t.Storage->SetCodeAndName(storage, lines.first().text(QStringLiteral("StorageName")));
        bill.CurStorageNo = storage;
    }
    db::DataSet& ds = bill.AdoqBillDlt;
    const core::TAcctSettings& s = core::Session().AcctSettings;
    for (const BillRecord& l : lines) {
        const double ordered = l.number(QStringLiteral("Quantity"));
        const double delivered = l.number(QStringLiteral("BeQuantity"));
        // With OpenPartOnly, a line of 10 with 10 or 12 delivered is skipped, while one of 10 with
        // 4 delivered goes on with 6.
        if (t.OpenPartOnly && delivered >= ordered) continue;
        const bool hasGoods = ds.isActive() && !ds.isEmpty() && !ds.fieldByName(QStringLiteral("GoodsId")).asString().isEmpty();
        // A current row without goods is reused, so the blank row of a new bill does not stay
        // behind. Otherwise a pending row is posted before the next one is appended.
        if (hasGoods || ds.isEmpty()) {
            if (ds.isEditing()) ds.post();
            ds.append();
        } else if (!ds.isEditing()) {
            ds.edit();
        }
        QStringList fields{QStringLiteral("GoodsId"), QStringLiteral("GoodsName"), QStringLiteral("Unit"),
                           QStringLiteral("Standard"), QStringLiteral("Model"),   QStringLiteral("StorageNo"),
                           QStringLiteral("StorageName"), QStringLiteral("TaxRate"), QStringLiteral("Rebate"),
                           QStringLiteral("ReMarks"),  QStringLiteral("Factory"), QStringLiteral("Brand")};
        if (t.WithSecondUnit) fields << QStringLiteral("Unit1") << QStringLiteral("QtyRate");
        for (const QString& f : fields) setField(ds, f, l.value(f));
        if (t.WithOrderNo) setField(ds, QStringLiteral("OrderNo"), orderNo);
        setField(ds, QStringLiteral("Price"), core::RoundHalfAway(s.PriceDeci, l.number(QStringLiteral("Price"))));
        const double quantity = core::RoundHalfAway(s.QuantDeci, ordered - delivered);
        db::Field& q = ds.fieldByName(QStringLiteral("Quantity"));
        q.setValue(quantity);
        // The rule receives the rounded quantity as text, just as if it had been typed, and works
        // out what depends on it.
        t.QuantityRule(q, sys::floatToStr(quantity));
        ds.post();
    }
    return true;
}

} // namespace sales
