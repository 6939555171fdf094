#pragma once
// "银行存取款" (FrmOtherBankDlt): the bank deposits and withdrawals of a period and the accounts
// and clerk of the bank condition dialog, their amounts summed.

#include "framework/bases/DescribedQuery.h"

namespace ledgers {

class TFrmOtherBankDlt : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOtherBankDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace ledgers
