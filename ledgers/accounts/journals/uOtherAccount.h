#pragma once
// "现金银行余额": every cash and bank account with its balance now (StkGetPayTotal3, in Id order),
// the total of the balances in the footer; "查日记帐" and the double click open the journal of
// the chosen account for the business month.

#include "framework/bases/DescribedQuery.h"

namespace ledgers {

class TFrmOtherAccount : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOtherAccount(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    // "查日记帐": the journal window brought forward (or made) with the current account's month.
    void BtLookClick();
};

} // namespace ledgers
