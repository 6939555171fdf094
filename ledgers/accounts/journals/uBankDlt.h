#pragma once
// "现金银行日记帐": the journal of one cash or bank account over a period (MoneyJournal.h): the
// opening balance, every movement with the balance after it, the closing balance; a movement
// opens its money bill read-only. The balances window and the assets analysis open it already
// filled for an account through ShowJournalOf.

#include "ledgers/accounts/journals/JournalWindow.h"

namespace ledgers {

class TFrmBankDlt : public TJournalWindow {
    Q_OBJECT
public:
    explicit TFrmBankDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    void SetupForm() override;
    void FormShow() override;

    // "查询确定".
    void BtFindClick() override;
    // The journal of the window's period and account.
    void BuildCashJournal();
    void SpeedButton3Click();
    // The journal of `account` over the business month, as the balances window opens it.
    void ShowJournalOf(const QString& account);

    QLineEdit* EditAccount;
    QToolButton* SpeedButton3;

protected:
    // A receipt or payment row of a return is written by the return: it opens nothing here.
    bool RowOpensBill() override;
};

} // namespace ledgers
