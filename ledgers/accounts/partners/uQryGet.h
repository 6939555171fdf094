#pragma once
// "客户应收款汇总": what every client owed before the period, what the period added and settled
// and what it owes at its end (SummaryWindow.h); a row drills into "客户应收款明细".

#include "ledgers/accounts/partners/SummaryWindow.h"

namespace ledgers {

class TFrmGet : public TPartnerSummary {
    Q_OBJECT
public:
    explicit TFrmGet(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    QLineEdit* EditClient;
    QLineEdit* EditClientSort;

protected:
    TStatementWindow* StatementWindow() override;
};

} // namespace ledgers
