#pragma once
// "客户应收款明细": the statement of one client (StatementWindow.h): sales and refunds raise the
// balance (GetSum), receipts and returns lower it (PaySum).

#include "ledgers/accounts/partners/StatementWindow.h"

namespace ledgers {

class TFrmGetClientDlt : public TStatementWindow {
    Q_OBJECT
public:
    explicit TFrmGetClientDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    QLineEdit* EditClient;
};

} // namespace ledgers
