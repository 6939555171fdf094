#pragma once
// Which figure a grid column holds, told by its field name as the template names its columns,
// and the display mask the account set's settings give that figure: amounts (…Sum, …Sums, the
// running Balance of the journals) with SumDeci decimals, quantities (…Qty, Quantity…, QtyUnit)
// with QuantDeci, prices (…Price, …PriceN) with PriceDeci. Rates, ratios and counts are none of
// them and keep their own text.
// A column summed in its footer whose name says nothing (an income beside an expense, the
// department columns of a cross table) holds an amount: every quantity the books sum is named so.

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
// with the settings' decimals. Runs after the footers are set.
void ShowFiguresWithSetDecimals(qv::TDBGridEh& grid);

} // namespace framework
