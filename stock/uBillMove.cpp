/*
 * Binds kinds::Move() to the base, which then shows two storages.
 */
#include "stock/uBillMove.h"

namespace stock {

TFrmBillMove::TFrmBillMove(QWidget* parent) : TFrmStockBill(kinds::Move(), parent) {}

} // namespace stock
