#pragma once
// The open bills per client and supplier ("客户应收款(对单)", "供应商应付款(对单)"): the rows of
// QueryGetNot (QueryPayNot) falling due in a period with what was settled against each and what
// is still open. The conditions sit on the window: the period, a partner or a partner category
// (entering one edit empties the other), a salesman, and three radio choices (all, still open,
// settled) that re-run the last condition. A bill row opens its bill read-only; the opening-debt
// row opens nothing.
//
// What it keeps true:
// - A bill is settled when its amount less its discount less what was settled, rounded to the
//   set's amount decimals, is 0: a residue of the float sums never keeps a paid bill open.
// - The radio choices list only bills with an amount; the first query of a new window lists
//   every bill still open, whatever its amount.

#include "framework/bases/DescribedQuery.h"
#include "ledgers/accounts/partners/PartnerBalances.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ui {
class DateEdit;
}

namespace ledgers {

class TOpenBillsWindow : public framework::TDescribedQuery {
    Q_OBJECT
public:
    TOpenBillsWindow(const framework::QueryDescription& description, DebtSide side, QWidget* parent);

    // The period from the accounts' start to the business date and the first query.
    void SetupForm() override;
    // "查询": the partner, category and salesman conditions, the captions, the chosen query.
    void BtFindClick() override;
    // A radio choice: its query with the last condition.
    void RadioClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    // "查看单据" and the double click.
    void BtLookClick();

    ui::DateEdit* DateFrom;
    ui::DateEdit* DateTo;
    QLineEdit* EditPartner;
    QToolButton* SpeedButton1;
    QLineEdit* EditSort;
    QToolButton* SpeedButton2;
    QLineEdit* EditOperationer;
    QToolButton* SpeedButton3;
    QRadioButton* Radio1;
    QRadioButton* Radio2;
    QRadioButton* Radio3;
    QPushButton* BitBtn1;
    const DebtSide Side;

private:
    enum class Choice { FirstQuery, All, Open, Settled };
    void runQuery(Choice choice);
    Choice chosen() const;
    QString dateCaption() const;

    framework::BillOpening m_opening;
};

} // namespace ledgers
