/*
 * Gives the base kinds::OtherOut(), kept by reference for the window's life.
 */
#include "stock/uBillOtherOut.h"

namespace stock {

TFrmBillOtherOut::TFrmBillOtherOut(QWidget* parent) : TFrmStockBill(kinds::OtherOut(), parent) {}

} // namespace stock
