#pragma once
// The checks a receipt or payment passes before its save starts: the date against the start of
// the accounts, the closed months and the business date, the counterpart, the amount and, with
// the setting isselacct, the account. The first failure tells the user and stops; nothing is
// written here.

#include "money/FundKind.h"

#include <QDate>
#include <functional>

namespace money {

struct FundCheckInput {
    QDate Dates;
    QString Partner;
    QString AmountText; // as typed
    QString AccountNo;
    double Allocated = 0; // the footer's sum of ThisPay
};

// True when the bill may be saved. `question` asks the Yes/No date question (true: go on).
bool CheckFundBill(const FundKind& kind, const FundCheckInput& input, const std::function<bool(const QString&)>& question);

// The checks of an advance settlement, which moves no money: the same date, counterpart and
// account checks without the amount check.
bool CheckAdvanceSettlement(const FundKind& kind, const FundCheckInput& input,
                            const std::function<bool(const QString&)>& question);

// The amount typed: empty is 0.
double AmountOf(const QString& text);

} // namespace money
