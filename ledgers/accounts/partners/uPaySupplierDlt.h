#pragma once
// "供应商应付款明细": the statement of one supplier (StatementWindow.h): purchases and refunds
// received raise what is owed (PaySum), payments and returns lower it (GetSum).

#include "ledgers/accounts/partners/StatementWindow.h"

namespace ledgers {

class TFrmPaySupplierDlt : public TStatementWindow {
    Q_OBJECT
public:
    explicit TFrmPaySupplierDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    QLineEdit* EditSupplier;
};

} // namespace ledgers
