#pragma once
// "供应商应付款汇总": what was owed to every supplier before the period, what the period added and
// settled and what is owed at its end (SummaryWindow.h); a row drills into "供应商应付款明细".

#include "ledgers/accounts/partners/SummaryWindow.h"

namespace ledgers {

class TFrmPay : public TPartnerSummary {
    Q_OBJECT
public:
    explicit TFrmPay(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    QLineEdit* EditSupplier;
    QLineEdit* EditSupplierSort;

protected:
    TStatementWindow* StatementWindow() override;
};

} // namespace ledgers
