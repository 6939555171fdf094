#pragma once
// The base window of the nine item-line money bills (expense, other income, other expenditure and
// the six adjustments): a header whose fields follow the bill's kind, a grid of item lines
// (item, summary text, amount) with the footer total, the browse/add/edit cycle, paging through
// the month's bills, the finder, the column layout and printing. What a save or a delete writes is
// OtherBillStore's; the window collects the header and lines and shows the result.
//
// What it keeps true:
// - The lines are a work set in memory: they reach the database only through the save, and a line
//   without an item is never kept.
// - A failed save keeps the entries on screen; a failed delete says "删除出错！" and keeps the bill
//   shown.
// - An adjustment window lists, finds, pages through and writes only the numbers of its prefix.

#include "framework/bases/ReadOnlyOptions.h"
#include "money/other/OtherBillKind.h"
#include "money/other/OtherBillStore.h"
#include "money/uMDIBaseMoney.h"
#include "platform/db/Condition.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLineEdit;
class QToolButton;

namespace bills {
class TMyEdit;
}

namespace ui {
class DateEdit;
}

namespace money {

class TFrmBaseOther : public TMDIBaseMoney {
    Q_OBJECT
public:
    TFrmBaseOther(const OtherBillKind& kind, QWidget* parent = nullptr);
    ~TFrmBaseOther() override;

    const OtherBillKind& Kind;
    QString LineLayout;
    QString ItemWord;
    QString FinderPrefix;

    // Header.
    ui::DateEdit* DateTime;
    bills::TMyEdit* EditClient; // the partner (item bills, receivable and payable adjustments)
    bills::TMyEdit* EditClerk;
    QLineEdit* EditDept;
    QLineEdit* EditAccount;  // item bills and funds adjustments
    QLineEdit* EditFareSum;  // funds adjustments: the header total
    QLineEdit* EditOriginal;
    QLineEdit* EditRemarks;
    QCheckBox* Chknotpay;    // item bills: the partner box
    QCheckBox* ChkCalcu;     // other income and expenditure: "非经营核算项目"
    QToolButton* SbtClient;
    QToolButton* SbtClerk;
    QToolButton* SbtDept;
    QToolButton* SbtAccount;
    // Footer.
    QLineEdit* Edit2;
    QAction* N1;
    QAction* N2;

    db::Query ADOqBillDlt;
    db::DataSource DSBillDlt;

    // Hooks of the frame.
    void SetupForm() override;
    void CheckEditable() override;
    void ResetToBrowse() override;
    void BeginEdit() override;
    // Hooks of the item-line bill.
    virtual void WriteMaster(OtherHeader& header) const; // the header the save writes
    virtual void PreparePrint();
    virtual void ShowMaster();
    virtual bool CheckBeforeSave(const OtherHeader& header);

    // Handlers.
    void BtAddClick() override;
    void BtEditClick() override;
    void BtSaveClick() override;
    void BtDeleteClick() override;
    void BtFindClick() override;
    void BtPriorClick() override;
    void BtNextClick() override;
    void BtInterfaceClick() override;
    void N1Click();
    void N2Click();
    void DBGrid1DblClick();
    void SbtClientClick();
    void SbtClerkClick();
    void SbtDeptClick();
    void SbtAccountClick();
    void EditAccountExit();

    // The lines as the save sees them (lines without an item left out), and back into the grid.
    QList<OtherLine> Lines() const;
    void SetLines(const QList<OtherLine>& lines);
    // Opens a stored bill read-only, as the browsers and queries do, with the opener's options
    // (by default nothing to add, change, copy or delete, printing allowed). Entries under way
    // are left only after the window's own question; on No nothing is loaded and false returned.
    bool ShowReadOnly(const QString& number, const framework::ReadOnlyOptions& options = framework::ReadOnlyOptions());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormClose() override;
    void clearHeader() override;
    void OpenMasterList(const db::Condition& range, const QString& number = QString());
    void OpenMonthList(const QString& number = QString());
    void RecomputeSum();

private:
    void buildColumns();
    void openLines(const QString& number);
    bool leaveUnsaved();
    void page(int step);
    void gridKeyDown(int& key, Qt::KeyboardModifiers shift);
    void gridEnter();
    void gridExit();
    QString currentColumn() const;
    void focusColumn(const char* field);
    bool currentHasItem() const;
    int lineCount() const;
    bool underLineLimit() const;
    void appendLine();
    OtherBillStore& store();
    std::unique_ptr<OtherBillStore> m_store;
    bool m_listed = false;
    db::Condition m_range; // the date range of the bill list
};

} // namespace money
