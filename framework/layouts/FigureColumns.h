#pragma once
// Which figure a grid column holds, told by its field name as the template names its columns,
// and the display mask the account set's settings give that figure: amounts (…Sum, …Sums) with
// SumDeci decimals, quantities (…Qty, Quantity…, QtyUnit) with QuantDeci, prices (…Price,
// …PriceN) with PriceDeci. Rates, ratios and counts are none of them and keep their own text.

#include <QString>

namespace qv {
class TDBGridEh;
}

namespace framework {

enum class Figure { None, Amount, Quantity, Price };

Figure FigureOf(const QString& fieldName);
// The mask of the figure under the session's settings ("0.00" for two decimals); empty for None.
QString FigureMask(Figure figure);
// Every column of the grid that holds a figure shows, sums in its footer, prints and exports it
// with the settings' decimals.
void ShowFiguresWithSetDecimals(qv::TDBGridEh& grid);

} // namespace framework
