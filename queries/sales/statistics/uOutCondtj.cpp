/*
 * Reuses the yearly dialog through its protected constructor, with the month switched on.
 */
#include "queries/sales/statistics/uOutCondtj.h"

namespace queries {

TFrmOutCondtj::TFrmOutCondtj(QWidget* parent) : TFrmOutCondtj2(parent, true)
{
    setObjectName(QStringLiteral("FrmOutCondtj"));
}

} // namespace queries
