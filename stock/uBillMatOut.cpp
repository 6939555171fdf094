/*
 * Starts the shared window on kinds::MatOut(); the base keeps it by reference.
 */
#include "stock/uBillMatOut.h"

namespace stock {

TFrmBillMatOut::TFrmBillMatOut(QWidget* parent) : TFrmStockBill(kinds::MatOut(), parent) {}

} // namespace stock
