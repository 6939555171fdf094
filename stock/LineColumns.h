#pragma once
// The names of the line columns every stock bill's lines share (the stock bills, the count, the
// cost-price adjustment, the opening stock and both grids of the assembly bill), so that the rules
// and the windows name them alike.

#include <QString>

namespace stock {

inline const QString kGoodsId = QStringLiteral("GoodsId");
inline const QString kStorageNo = QStringLiteral("StorageNo");
inline const QString kStorageName = QStringLiteral("StorageName");
inline const QString kQuantity = QStringLiteral("Quantity");
inline const QString kQtyUnit = QStringLiteral("QtyUnit");
inline const QString kQtyRate = QStringLiteral("QtyRate");
inline const QString kPrice = QStringLiteral("Price");
inline const QString kSums = QStringLiteral("Sums");
inline const QString kCostPrice = QStringLiteral("CostPrice");
inline const QString kCostSum = QStringLiteral("CostSum");
inline const QString kItemIndex = QStringLiteral("ItemIndex");

} // namespace stock
