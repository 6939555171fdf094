/*
 * Turns a settlement bill down before anything is saved. Both public checks begin with the shared
 * date and counterpart test and end with the account rule; the one for ordinary bills also tests
 * the amount in between. Every refusal goes through one helper that shows its text and returns
 * false, so the user sees at most one refusal per attempt and the later steps do not run. The
 * settings and the business date are read from the session at each call.
 */
#include "money/FundChecks.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "sales/SalesChecks.h"

namespace money {

namespace {

bool refuse(const QString& text)
{
    core::ShowInfo(text);
    return false;
}

} // namespace

double AmountOf(const QString& text)
{
    // Text that is not a number also gives 0, so a caller that must tell "abc" from "0" has to
    // parse the text itself, as CheckFundBill does.
    return text.trimmed().toDouble();
}

namespace {

// The date against the start of the accounts, the closed months and the business date, then
// the counterpart: what every settlement bill asks first.
bool checkDateAndPartner(const FundKind& kind, const FundCheckInput& in,
                         const std::function<bool(const QString&)>& question)
{
    const core::TSession& session = core::Session();
    const core::TAcctSettings& s = session.AcctSettings;
    // Without a valid StartDate this test is skipped; a bill dated on the start day itself passes.
    if (s.StartDate.isValid() && in.Dates < s.StartDate) return refuse(QStringLiteral("录单日期小于建帐日期,请重新输入!"));
    if (!core::IsMonthOpen(in.Dates)) return refuse(QStringLiteral("此月数据已经月结,请将录单日期修改正确!"));
    // A date after the business date is a question, not a refusal: a no ends the check without a
    // further message.
    if (in.Dates > session.BusinessDate && !question(sales::FutureDateQuestion(in.Dates, session.BusinessDate)))
        return false;
    if (in.Partner.trimmed().isEmpty()) return refuse(kind.PartnerMissing);
    return true;
}

} // namespace

bool CheckFundBill(const FundKind& kind, const FundCheckInput& in, const std::function<bool(const QString&)>& question)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    if (!checkDateAndPartner(kind, in, question)) return false;
    bool ok = false;
    const double amount = in.AmountText.trimmed().toDouble(&ok);
    // Empty or unreadable text and a plain 0 get the same refusal; a negative amount passes.
    if (!ok || amount == 0) return refuse(kind.AmountMissing);
    // With isselacct on, a receipt of 100 with Allocated 0 passes without an account, while a
    // payment of 100 needs one either way.
    const bool needsAccount = kind.AccountOnlyWhenSettling ? in.Allocated != 0 : true;
    if (s.isselacct && needsAccount && in.AccountNo.trimmed().isEmpty()) return refuse(kind.AccountMissing);
    return true;
}

bool CheckAdvanceSettlement(const FundKind& kind, const FundCheckInput& in,
                            const std::function<bool(const QString&)>& question)
{
    if (!checkDateAndPartner(kind, in, question)) return false;
    // The receipt's advance needs an account once it settles something, the payment's always.
    const bool needsAccount = kind.AccountOnlyWhenSettling ? in.Allocated != 0 : AmountOf(in.AmountText) != 0;
    if (core::Session().AcctSettings.isselacct && needsAccount && in.AccountNo.trimmed().isEmpty())
        return refuse(kind.AccountMissing);
    return true;
}

} // namespace money
