#pragma once
// The line arithmetic every stock-side line grid shares (the stock bills, the recipe and both
// grids of the assembly bill): a typed quantity or price gives the amount and the second-unit
// quantity, a typed second-unit quantity gives the quantity, and a goods item just put on a line
// takes the stock's cost price in the line's default storage as its price; and the prompt for the
// cost price of goods that have no stock row yet.
//
// What it keeps true: amounts are rounded to SumDeci, quantities to QuantDeci, prices to
// PriceDeci; an empty quantity counts as 0; nothing is written to the database.

#include "stock/StockBillChecks.h"

#include <QString>

class QWidget;

namespace db {
class DataSet;
class Field;
} // namespace db

namespace stock {

// "Quantity" or "Price" typed on a line.
void LineQuantitySetText(db::Field& field, const QString& text);
// "QtyUnit" typed on a line with goods.
void LineQtyUnitSetText(db::Field& field, const QString& text);
// Price := the cost price of the line's goods in `storageNo`, else its purchase price; CostPrice
// := 0; StorageNo and StorageName := the default storage (nothing when it is empty).
void FillLineFromStock(db::DataSet& lines, const QString& storageNo, const QString& storageName,
                       bool setStorage = true);

// The cost-price prompt of the checks: "输入库存成本价" over `owner`.
AskCostPrice CostPricePrompt(QWidget* owner);

} // namespace stock
