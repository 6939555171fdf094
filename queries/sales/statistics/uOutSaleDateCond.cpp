/*
 * Opens the yearly sales dialog with the month added, through its protected constructor.
 */
#include "queries/sales/statistics/uOutSaleDateCond.h"

namespace queries {

TFrmOutSaleDateCond::TFrmOutSaleDateCond(QWidget* parent) : TFrmOutSaleYearCond(parent, true)
{
    setObjectName(QStringLiteral("FrmOutSaleDateCond"));
}

} // namespace queries
