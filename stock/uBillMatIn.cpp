/*
 * Constructs the window from kinds::MatIn(), a row that must outlive it.
 */
#include "stock/uBillMatIn.h"

namespace stock {

TFrmBillMatIn::TFrmBillMatIn(QWidget* parent) : TFrmStockBill(kinds::MatIn(), parent) {}

} // namespace stock
