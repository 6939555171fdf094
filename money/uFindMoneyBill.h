#pragma once
// What the money bills' finders "单据查询" share (the receipts' and payments', the item-line
// bills', the bank bill's): the filter panel of number or ticket, date range, counterpart,
// department, clerk and remarks above the list, its pickers, the column layout of the list, and
// the search that lists the bills of the filters and keeps the date range searched. What a finder
// lists, how its counterpart is picked and what it hands back are its own.
//
// What it keeps true:
// - The range kept is the one of the last search (or of the opening list), not what the date
//   pickers show now; a typed date that is no date lists nothing.
// - Typing into a filter forgets the counterpart picked, which then matches by text.

#include "framework/bases/uFindCode.h"

#include <QDate>

class QGridLayout;
class QLabel;

namespace bills {
class TMyEdit;
}

namespace ui {
class DateEdit;
}

namespace money {

class TFrmFindMoneyBill : public framework::TFrmFindCode {
    Q_OBJECT
public:
    QString MasterTable;

    void SetupForm() override;
    void bt_findClick();
    void Bt_okClick();
    virtual void SBtObjClick() = 0;
    void SbtDeptClick();
    void SbtClerkClick();
    void SbtinterfaceClick() override;

    QLineEdit* ed_billno;
    ui::DateEdit* Date1;
    ui::DateEdit* Date2;
    QLabel* LbObj;
    bills::TMyEdit* EditObj;
    QToolButton* SBtObj;
    QLabel* LbDept;
    QLineEdit* EditDept;
    QToolButton* SbtDept;
    bills::TMyEdit* EditClerk;
    QToolButton* SbtClerk;
    QLabel* LbRem;
    QLineEdit* EditRem;
    QPushButton* bt_find;
    QPushButton* Bt_ok;
    QPushButton* bt_cancel;

protected:
    // `layout` names the list's column layout.
    TFrmFindMoneyBill(const QString& layout, QWidget* parent);
    // The first day listed when the finder opens: the first of the business month.
    virtual QDate FirstDate() const;
    // The range of the dates shown, kept as the range searched.
    virtual void TakePeriod() = 0;
    // The bills of the filters into the list.
    virtual void runList() = 0;
    void buildColumns();
    void FormClose() override;

    QGridLayout* FilterGrid; // a finder's own filters go into its free cells
    QString m_layout;
};

} // namespace money
