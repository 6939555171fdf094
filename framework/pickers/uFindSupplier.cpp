/*
 * Configures the shared partner picker to list suppliers, with all behaviour coming from the base
 * class.
 */
#include "framework/pickers/uFindSupplier.h"

namespace framework
{

TFrmFindSupplier::TFrmFindSupplier(QWidget* parent)
    : PartnerPicker({"选择供应商", "FindSupplier", PartnerRows::Suppliers, "FrmFindSupplier", {true, true}, true, true},
                    parent)
{
    setObjectName(QStringLiteral("FrmFindSupplier"));
}

} // namespace framework
