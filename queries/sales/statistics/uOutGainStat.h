#pragma once
// "客户/员工利润分析": the profit of a period per client or per staff member (net sales less their
// cost, plus other income and adjustments, less expenses and other expenditure) with its rate on
// the net sales. The conditions sit on the window: the period (whole days), a client and a
// salesman typed and matched exactly against code or name; the switch chooses the grouping and
// its layout. A row drills into the movements behind it.
//
// What it keeps true:
// - The window opens with the accounts' whole period up to the business date, by client.
// - The switch and "查询" run on the panel's dates and texts as they stand at that moment.
// - The drill lists the row's client (or clerk) over the panel's dates, whatever the other filter.

#include "framework/bases/DescribedQuery.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DateEdit;
}

namespace queries {

class TFrmOutGainStat : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutGainStat(QWidget* parent = nullptr);
    // The grouping by client; StaffDescription groups by clerk.
    static const framework::QueryDescription& Description();
    static const framework::QueryDescription& StaffDescription();

    void SetupForm() override;
    // "查询" (the hidden toolbar query): the right, then the panel's condition and captions and
    // the statement of the chosen grouping.
    void BtFindClick() override;
    // The switch: the grouping's layout, then the query.
    void Rb1Click();
    // "查看明细" and the double click: the movements of the current row.
    void DBGridEh1DblClick();

    QGroupBox* GroupBox1;
    ui::DateEdit* DateFrom;
    ui::DateEdit* DateTo;
    QLineEdit* EditClient;
    QLineEdit* EditOperationer;
    QPushButton* BtFind1;
    QRadioButton* Rb1; // "按客户统计"
    QRadioButton* Rb2; // "按员工统计"
    QAction* BtLook;

protected:
    const framework::QueryDescription& StatementDescription() const override;

private:
    // The panel's condition and captions, then the statement.
    void QueryPanel();
};

} // namespace queries
