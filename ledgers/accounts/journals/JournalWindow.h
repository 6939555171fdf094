#pragma once
// The windows that show one report of the money journals (MoneyJournal.h): the cash and bank
// journal and the client and supplier statements. Their conditions sit on the window (group
// "查询条件"): the period and one account or partner with its picker button, "查询确定" and
// "清理数据". The grid shows the window's own rows in the order built: a title click does not
// sort, and "查看单据" or the double click opens the bill behind a movement read-only.
//
// What it keeps true:
// - A build that fails leaves the rows shown before, after "统计失败,请重新统计！".
// - "清理数据" empties the window's rows, the party edit and puts the period back to the business
//   month.

#include "framework/bases/DescribedQuery.h"
#include "ledgers/accounts/journals/MoneyJournal.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class DateEdit;
}

namespace ledgers {

class TJournalWindow : public framework::TDescribedQuery {
    Q_OBJECT
public:
    TJournalWindow(const framework::QueryDescription& description, const QString& dateLabel,
                   const QString& partyLabel, const QString& lookCaption, framework::BillOpening opening,
                   QWidget* parent);

    // "清理数据".
    void BtClearClick();
    // "查看单据" and the double click: the bill of the current row, when the window opens it.
    void BtLookClick();
    // The period of the window as the printed report heads it.
    QString PeriodCaption() const;
    // The account or partner edit.
    QLineEdit* Party() const { return PartyEdit; }

    ui::DateEdit* DateFrom;
    ui::DateEdit* DateTo;
    QToolButton* PickerButton;
    QPushButton* BitBtn1;
    QPushButton* BtClear;
    QPushButton* Caculate;

    MoneyJournalTable Journal;

protected:
    // The account or partner edit, made by the window's kind (a plain or a picker-backed edit).
    QLineEdit* PartyEdit;
    // Runs `build` into the window's rows and shows them; a failure keeps the previous rows.
    void Build(const std::function<void()>& build);
    void ResetPeriod();
    // Whether the current row's bill opens (a window's exceptions); the kinds come from the opening.
    virtual bool RowOpensBill() { return true; }

private:
    void openGrid();

    framework::BillOpening m_opening;
};

} // namespace ledgers
