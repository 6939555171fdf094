#pragma once
// "客户应收款(对单)": the sales bills, sales returns and receivable adjustments of the clients
// falling due in a period with what was received against each (OpenBillsWindow.h).

#include "ledgers/accounts/partners/OpenBillsWindow.h"

namespace ledgers {

class TFrmGetNot : public TOpenBillsWindow {
    Q_OBJECT
public:
    explicit TFrmGetNot(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    QLineEdit* EditClient;
    QLineEdit* EditClientSort;
};

} // namespace ledgers
