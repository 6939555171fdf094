/*
 * Keeps the fields of a trade line consistent when one of them is typed. Each typed-text handler
 * opens the row for editing, stores the text and then derives the rest: quantity, price, discount
 * factor and tax rate lead forward to amount and tax, while an amount leads back to the price. A
 * second-unit quantity is converted and then re-enters through the quantity handler, so it ends in
 * the same recomputation. The arithmetic itself comes from TradeLineMath, built anew from the
 * session for each entry.
 */
#include "sales/TradeLineFields.h"

#include "platform/db/DataSet.h"
#include "platform/sys/Format.h"

namespace sales {

namespace {

const QString kQuantity = QStringLiteral("Quantity");
const QString kPrice = QStringLiteral("Price");
const QString kRebate = QStringLiteral("Rebate");
const QString kTaxRate = QStringLiteral("TaxRate");
const QString kSums = QStringLiteral("Sums");
const QString kTaxSums = QStringLiteral("TaxSums");
const QString kQtyUnit = QStringLiteral("QtyUnit");
const QString kQtyRate = QStringLiteral("QtyRate");

void setField(db::DataSet& ds, const QString& name, const QVariant& value)
{
    if (db::Field* f = ds.findField(name)) f->setValue(value);
}

// The field must belong to a record set, since its owner is used unchecked. A row already in edit
// state is left alone.
db::DataSet& editing(db::Field& field)
{
    db::DataSet& ds = *field.dataSet();
    if (!ds.isEditing()) ds.edit();
    return ds;
}

// Blank text becomes null rather than 0, which lets TradeSumsSetText tell an emptied amount from a
// typed 0.
void storeTyped(db::Field& field, const QString& text)
{
    if (text.trimmed().isEmpty())
        field.clear();
    else
        field.setAsString(text.trimmed());
}

} // namespace

void RecomputeTradeLine(db::DataSet& ds, bool quantityEntered)
{
    for (const QString& name : {kQuantity, kPrice, kRebate, kTaxRate})
        if (ds.fieldByName(name).isNull()) ds.fieldByName(name).setValue(0);
    const TradeLineMath m = TradeLineMath::FromSession();
    const double q = ds.fieldByName(kQuantity).asFloat();
    const LineAmounts a =
        m.Amounts(q, ds.fieldByName(kPrice).asFloat(), ds.fieldByName(kRebate).asFloat(), ds.fieldByName(kTaxRate).asFloat());
    ds.fieldByName(kSums).setValue(a.Sums);
    ds.fieldByName(kTaxSums).setValue(a.TaxSums);
    // Price, discount factor and tax rate do not change the second-unit quantity, so it is
    // refreshed after a quantity entry alone.
    if (!quantityEntered || !ds.findField(kQtyRate)) return;
    if (const auto unit = m.QtyUnitOf(q, ds.fieldByName(kQtyRate).asFloat())) setField(ds, kQtyUnit, *unit);
}

void TradeAmountFieldSetText(db::Field& field, const QString& text)
{
    db::DataSet& ds = editing(field);
    storeTyped(field, text);
    RecomputeTradeLine(ds, field.fieldName().compare(kQuantity, Qt::CaseInsensitive) == 0);
}

void TradeSumsSetText(db::Field& field, const QString& text)
{
    db::DataSet& ds = editing(field);
    storeTyped(field, text);
    // Without a quantity there is nothing to divide the amount by; the amount stays as typed and
    // the price is untouched.
    if (ds.fieldByName(kQuantity).isNull() || ds.fieldByName(kQuantity).asFloat() == 0 || field.isNull()) return;
    const auto price = TradeLineMath::FromSession().PriceFromAmount(
        field.asFloat(), ds.fieldByName(kQuantity).asFloat(), ds.fieldByName(kRebate).asFloat(),
        ds.fieldByName(kTaxRate).asFloat());
    if (price) ds.fieldByName(kPrice).setValue(*price);
}

void TradeQtyUnitSetText(db::Field& field, const QString& text)
{
    db::DataSet& ds = editing(field);
    storeTyped(field, text);
    if (ds.fieldByName(QStringLiteral("GoodsId")).asString().isEmpty()) return;
    if (field.isNull()) field.setValue(0);
    const double rate = ds.findField(kQtyRate) ? ds.fieldByName(kQtyRate).asFloat() : 0.0;
    // Ending in the quantity handler also recomputes QtyUnit from the converted quantity, so the
    // typed figure may be rewritten.
    TradeAmountFieldSetText(ds.fieldByName(kQuantity),
                            sys::floatToStr(TradeLineMath::FromSession().QuantityOfQtyUnit(field.asFloat(), rate)));
}

void PutDefaultPrice(db::DataSet& ds, const DefaultPrice& d, const QString& storageNo, const QString& storageName)
{
    if (d.Price) ds.fieldByName(kPrice).setValue(*d.Price);
    ds.fieldByName(kRebate).setValue(d.Rebate);
    ds.fieldByName(kTaxRate).setValue(d.TaxRate);
    setField(ds, QStringLiteral("CostPrice"), 0);
    setField(ds, QStringLiteral("StorageNo"), storageNo);
    setField(ds, QStringLiteral("StorageName"), storageName);
}

} // namespace sales
