/*
 * Builds the SQL of the stock windows once for each price basis and hands out references into
 * static arrays, so a caller may keep a reference as long as the program runs. Whatever the basis,
 * the amount comes out under the same column name, CostSum in the list and Sums in the totals.
 */
#include "ledgers/stock/StockValuation.h"

#include <array>

namespace ledgers {

namespace {

// The position is the basis number and has to match the order of the radio buttons in
// TFrmPriceType.
const char* const kPrices[PriceBasisCount] = {"CostPrice", "InPrice", "LastInPrice", "BatchPrice",
                                              "SinglePrice", "SalePrice1", "SalePrice2"};

QString listColumns(int basis)
{
    // At cost the stored amount is listed as it is, not worked out again from quantity and price.
    if (basis == 0) return QStringLiteral("CostPrice, CostSum");
    const QString p = QString::fromLatin1(kPrices[basis]);
    // One arg call fills both places: basis 5 gives "SalePrice1 AS CostPrice, RoundEven(Quantity *
    // SalePrice1, 2) AS CostSum".
    return QStringLiteral("%1 AS CostPrice, RoundEven(Quantity * %1, 2) AS CostSum").arg(p);
}

QString zongAmount(int basis)
{
    if (basis == 0) return QStringLiteral("SUM(CostSum) AS Sums");
    // Rounded once, after the sum: two rows of quantity 1 at 0.125 give 0.25, where rounding each
    // row first would give 0.24.
    return QStringLiteral("RoundEven(SUM(Quantity * %1), 2) AS Sums").arg(QString::fromLatin1(kPrices[basis]));
}

} // namespace

const framework::QueryDescription& StockListStatement(int basis)
{
    static const std::array<framework::QueryDescription, PriceBasisCount + 1> statements = [] {
        std::array<framework::QueryDescription, PriceBasisCount + 1> all;
        // Basis b sits in slot b + 1, because the list also has a statement for -1.
        for (int b = -1; b < PriceBasisCount; ++b) {
            framework::QueryDescription& d = all[b + 1];
            d.module = QStringLiteral("FrmStock");
            d.select = b < 0 ? QStringLiteral("SELECT * FROM QueryStock")
                             : QStringLiteral("SELECT GoodsId, StorageNo, GoodsName, Unit, Model, Standard, SortCode, "
                                              "Quantity, Package, Positions, Supplier, SupplierName, StorageName, "
                                              "Factory, ") + listColumns(b) + QStringLiteral(" FROM QueryStock");
            d.orderBy = QStringLiteral("GoodsId, StorageNo");
        }
        return all;
    }();
    // A basis out of range takes the nearest end: 9 becomes 6 and reads slot 7.
    return statements.at(std::clamp(basis, -1, PriceBasisCount - 1) + 1);
}

const framework::QueryDescription& StockZongStatement(int basis)
{
    static const std::array<framework::QueryDescription, PriceBasisCount> statements = [] {
        std::array<framework::QueryDescription, PriceBasisCount> all;
        for (int b = 0; b < PriceBasisCount; ++b) {
            framework::QueryDescription& d = all[b];
            d.module = QStringLiteral("FrmStockZong");
            d.select = QStringLiteral("SELECT GoodsId, GoodsName, Unit, Model, Standard, Factory, Supplier, SupplierName, "
                                      "SUM(Quantity) AS Quantity, ") + zongAmount(b) + QStringLiteral(" FROM QueryStock");
            d.groupBy = QStringLiteral("GoodsId, GoodsName, Unit, Model, Standard, Factory, Supplier, SupplierName");
            d.orderBy = QStringLiteral("GoodsId");
        }
        return all;
    }();
    // There is no slot for -1 here, so -1 gives the cost statement.
    return statements.at(std::clamp(basis, 0, PriceBasisCount - 1));
}

} // namespace ledgers
