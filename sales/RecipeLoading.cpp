/*
 * Copies recipe lines into a data set one after another, posting each before the next begins, and
 * leaves quantity and pricing to the callbacks in RecipeLoad.
 */
#include "sales/RecipeLoading.h"

#include "platform/db/DataSet.h"

namespace sales {

namespace {

// Skips a column the data set does not have, so bills with different columns can share this
// loader.
void setField(db::DataSet& ds, const char* name, const QVariant& value)
{
    if (db::Field* f = ds.findField(QString::fromLatin1(name))) f->setValue(value);
}

} // namespace

void LoadRecipeLines(db::DataSet& ds, const QList<bills::BillRecord>& recipe, const RecipeLoad& how)
{
    const QString quantity = QStringLiteral("Quantity");
    for (const bills::BillRecord& l : recipe) {
        const db::Field* goods = ds.findField(QStringLiteral("GoodsId"));
        if ((goods && !goods->asString().isEmpty()) || ds.isEmpty()) {
            // A pending edit is posted before the new line is appended.
            if (ds.isEditing()) ds.post();
            ds.append();
        } else if (!ds.isEditing()) {
            ds.edit();
        }
        for (const char* f : {"GoodsId", "GoodsName", "Unit", "Standard", "Model", "Barcode"})
            setField(ds, f, l.value(QString::fromLatin1(f)));
        ds.fieldByName(quantity).setValue(how.Quantity(l.number(quantity)));
        how.FillDefaultPrice();
        for (const char* f : {"Factory", "Brand", "Unit1", "QtyRate"}) setField(ds, f, l.value(QString::fromLatin1(f)));
        // Runs last, once the quantity, default price and QtyRate are on the line.
        how.QuantityText(ds.fieldByName(quantity), ds.fieldByName(quantity).asString());
        ds.post();
    }
}

} // namespace sales
