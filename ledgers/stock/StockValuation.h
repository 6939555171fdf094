#pragma once
// The statements of the stock windows over QueryStock, by price basis: basis 0 shows the stock
// cost, the others a reference price of the goods item with the amount rounded to exactly two
// decimals (RoundEven), per stock row in the per-storage window and per goods item over all
// storages, whatever the account's amount decimals.

#include "framework/bases/QueryDescription.h"

namespace ledgers {

constexpr int PriceBasisCount = 7;

// The per-storage list: "select *" as opened (basis -1), or the listed columns at a basis.
const framework::QueryDescription& StockListStatement(int basis);
// The all-storage list at a basis.
const framework::QueryDescription& StockZongStatement(int basis);

} // namespace ledgers
