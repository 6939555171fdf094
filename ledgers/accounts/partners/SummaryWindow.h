#pragma once
// The receivables and payables summaries ("客户应收款汇总", "供应商应付款汇总"): for every client
// (supplier) what it owed before a period, what the period added and settled and what it owes at
// its end (PartnerBalances.h), the conditions on the window: the period, one partner or one
// partner category (entering one edit empties the other), and the radio filter over the fetched
// rows. "查看明细" and the double click open the row's statement for the same period; a statement
// the summary opened closes with it.

#include "core/uMain.h"
#include "framework/bases/DescribedQuery.h"
#include "ledgers/accounts/partners/PartnerBalances.h"
#include "ledgers/accounts/partners/StatementWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ui {
class DateEdit;
}

namespace ledgers {


class TPartnerSummary : public framework::TDescribedQuery {
    Q_OBJECT
public:
    TPartnerSummary(const framework::QueryDescription& description, DebtSide side, QWidget* parent);

    void SetupForm() override;
    // The menu's opening: the year so far over every partner of the side, the radio's filter.
    void OpenFromMenu();
    // "查询确定": the partner or category condition, the captions, the summary.
    void BtFindClick() override;
    // "清理数据".
    void BtClearClick();
    // Either radio button: the filter of the selected one over the fetched rows.
    void Rb1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    // "查看明细" and the double click: the current partner's statement for the window's period.
    void BtLookClick();

    ui::DateEdit* DateFrom;
    ui::DateEdit* DateTo;
    QLineEdit* EditPartner;
    QToolButton* SpeedButton1;
    QLineEdit* EditSort;
    QToolButton* SpeedButton2;
    QRadioButton* Rb1;
    QRadioButton* Rb2;
    QPushButton* BitBtn1;
    QPushButton* BtClear;
    const DebtSide Side;

    // The statement window this summary opened (null when none or closed).
    TStatementWindow* OwnedStatement() const { return m_statement; }

protected:
    void FormClose() override;
    // The statement window of the side: the open one, or a new one (owned by this summary).
    virtual TStatementWindow* StatementWindow() = 0;
    QPointer<TStatementWindow> m_statement;

private:
    void runSummary(const db::Condition& partners);
    void applyFilter();
    QString periodCaption() const;
};

// The open statement window of class W, or a new one recorded in `owned` (closed with the summary).
template <typename W> TStatementWindow* OpenStatementWindow(QPointer<TStatementWindow>& owned)
{
    for (QMdiSubWindow* sub : core::FrmMain()->MdiArea->subWindowList())
        if (W* open = dynamic_cast<W*>(sub->widget())) return open;
    W* made = core::ShowMdiChild<W>();
    owned = made;
    return made;
}

} // namespace ledgers
