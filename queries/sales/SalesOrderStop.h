#pragma once
// Stopping a sales order ("中止执行"): the order and every line of it are marked stopped, each
// line keeps the quantity that will no longer be delivered (what was ordered less what was
// delivered), and the stock row of the line's goods and storage reserves that much less for
// sales orders. The open-sales-order query runs it; a test calls it without a window.
//
// What it keeps true:
// - One transaction (RunBrowserWrite) that reads the order's stop mark again: an order stopped
//   by another workstation since the listing is refused, and nothing is written; a failure at
//   any statement leaves the order running and shows the error's own text.
// - A line delivered in full or beyond its quantity gives up nothing: its stopped quantity is 0
//   and its reservation stays; a stop never raises a reservation.
// - A line without a stock row for its goods and storage changes no stock row.

#include "ledgers/browsers/BrowserWrite.h"

namespace db {
class Connection;
}

namespace queries {

// "此商品已经中止执行过了" when the order is stopped already.
ledgers::WriteResult StopSalesOrder(db::Connection& connection, const QString& billNo);

} // namespace queries
