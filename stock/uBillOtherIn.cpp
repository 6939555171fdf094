/*
 * Supplies kinds::OtherIn() to the base constructor, where all behaviour lives.
 */
#include "stock/uBillOtherIn.h"

namespace stock {

TFrmBillOtherIn::TFrmBillOtherIn(QWidget* parent) : TFrmStockBill(kinds::OtherIn(), parent) {}

} // namespace stock
