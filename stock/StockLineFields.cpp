/*
 * Keeps the cells of a stock bill line in step while the clerk types. A quantity drives the amount
 * and the second-unit quantity; a second-unit quantity is converted and sent down that same path.
 * Picking goods brings in a price and, if wanted, the storage, and a dialog supplies the cost
 * price the checks may ask for.
 */
#include "stock/StockLineFields.h"

#include "bills/base/HeaderEntry.h"
#include "bills/preturn/InputCostPrice.h"
#include "bills/purchase/PurchasePricing.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/sys/Format.h"
#include "platform/ui/DialogService.h"
#include "stock/LineColumns.h"

#include <QLineEdit>

namespace stock {

using bills::setField;
using bills::storeTyped;
using core::Session;

namespace {

double rateOf(const db::DataSet& ds)
{
    return ds.findField(kQtyRate) ? ds.fieldByName(kQtyRate).asFloat() : 0.0;
}

} // namespace

void LineQuantitySetText(db::Field& field, const QString& text)
{
    const core::TAcctSettings& s = Session().AcctSettings;
    db::DataSet& ds = *field.dataSet();
    if (!ds.isEditing()) ds.edit();
    storeTyped(field, text);
    db::Field& qty = ds.fieldByName(kQuantity);
    if (qty.isNull()) qty.setValue(0);
    // Without a price the amount stays as it was; 3 at 1.25 gives 3.75, rounded to the set's
    // decimals.
    if (!ds.fieldByName(kPrice).isNull())
        ds.fieldByName(QStringLiteral("Sums"))
            .setValue(core::RoundHalfAway(s.SumDeci, qty.asFloat() * ds.fieldByName(kPrice).asFloat()));
    const double rate = rateOf(ds);
    // The setter also copes with fields other than the quantity, and those leave the second unit
    // alone, as does a zero or absent rate.
    if (field.fieldName().compare(kQuantity, Qt::CaseInsensitive) == 0 && rate != 0)
        setField(ds, QStringLiteral("QtyUnit"), bills::SecondUnitQuantity(qty.asFloat(), rate, s));
}

void LineQtyUnitSetText(db::Field& field, const QString& text)
{
    db::DataSet& ds = *field.dataSet();
    if (!ds.isEditing()) ds.edit();
    storeTyped(field, text);
    if (ds.fieldByName(QStringLiteral("GoodsId")).asString().isEmpty()) return;
    if (field.isNull()) field.setValue(0);
    // This call also rewrites QtyUnit from the rounded quantity, so the typed figure may shift
    // slightly.
    LineQuantitySetText(ds.fieldByName(kQuantity),
                        sys::floatToStr(bills::QuantityFromSecondUnit(field.asFloat(), rateOf(ds), Session().AcctSettings)));
}

void FillLineFromStock(db::DataSet& ds, const QString& storageNo, const QString& storageName, bool setStorage)
{
    db::Connection& c = core::DMData()->ADOConnection1;
    if (!ds.isEditing()) ds.edit();
    const QString goods = ds.fieldByName(QStringLiteral("GoodsId")).asString();
    QVariant cost = c.scalar(QStringLiteral("SELECT CostPrice FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s"),
                             {{QStringLiteral(":g"), goods}, {QStringLiteral(":s"), storageNo}});
    // With no stock cost the goods' purchase price is used; if that is null too, the price becomes
    // 0.
    if (cost.isNull())
        cost = c.scalar(QStringLiteral("SELECT InPrice FROM Goods WHERE Id = :g"), {{QStringLiteral(":g"), goods}});
    ds.fieldByName(kPrice).setValue(core::RoundHalfAway(Session().AcctSettings.PriceDeci, cost.toDouble()));
    // Zero makes the save take the stock's cost instead of one left from earlier goods.
    setField(ds, QStringLiteral("CostPrice"), 0);
    if (!setStorage) return;
    setField(ds, QStringLiteral("StorageNo"), storageNo);
    setField(ds, QStringLiteral("StorageName"), storageNo.isEmpty() ? QString() : storageName);
}

AskCostPrice CostPricePrompt(QWidget* owner)
{
    // The owner is captured as a bare pointer and must outlive the returned function. Cancelling
    // gives no value, which differs from a confirmed price of 0.
    return [owner](const QString& goods, const QString& storage) -> std::optional<double> {
        bills::TFrmInputCostPrice dialog(owner);
        dialog.EditGoods->setText(goods);
        dialog.EditStorage->setText(storage);
        ui::DialogService::exec(&dialog);
        if (!dialog.Confirmed) return std::nullopt;
        return dialog.EnteredPrice;
    };
}

} // namespace stock
