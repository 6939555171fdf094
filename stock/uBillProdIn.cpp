/*
 * Selects kinds::ProdIn() for the base; adds no behaviour here.
 */
#include "stock/uBillProdIn.h"

namespace stock {

TFrmBillProdIn::TFrmBillProdIn(QWidget* parent) : TFrmStockBill(kinds::ProdIn(), parent) {}

} // namespace stock
