#pragma once
// The client and supplier statements ("客户应收款明细", "供应商应付款明细"): the statement of one
// picked partner over a period (MoneyJournal.h, BuildStatement), its movements opening their
// bills read-only. The menu opens a statement with the accounts' start up to the business date
// and an empty grid; the summaries open it filled for a row's partner (ShowStatementOf).

#include "ledgers/accounts/journals/JournalWindow.h"
#include "ledgers/accounts/partners/PartnerBalances.h"

namespace ledgers {

class TStatementWindow : public TJournalWindow {
    Q_OBJECT
public:
    TStatementWindow(const framework::QueryDescription& description, DebtSide side, QWidget* parent);

    // The menu's period: the accounts' start to the business date, the grid closed.
    void TakePeriod(const QDate& from, const QDate& to) override;
    // "查询确定": the statement of the picked partner, or "请先选择客户!" ("请先选择供应商!").
    void BtFindClick() override;
    // The statement of the picked partner for the window's period, with its captions.
    void BuildStatement();
    // The partner picker.
    void SpeedButton1Click();
    // A summary's drill: the period and the partner (its name shown, its Id picked) set, the
    // statement built.
    void ShowStatementOf(const QString& partner, const QString& name, const QDate& from, const QDate& to);

    QToolButton* SpeedButton1;
    const DebtSide Side;
};

} // namespace ledgers
