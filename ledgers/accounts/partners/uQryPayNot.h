#pragma once
// "供应商应付款(对单)": the purchase bills, purchase returns and payable adjustments of the
// suppliers dated in a period with what was paid against each (OpenBillsWindow.h).

#include "ledgers/accounts/partners/OpenBillsWindow.h"

namespace ledgers {

class TFrmPayNot : public TOpenBillsWindow {
    Q_OBJECT
public:
    explicit TFrmPayNot(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    QLineEdit* EditSupplier;
    QLineEdit* EditSupplierSort;
};

} // namespace ledgers
