#pragma once
// The base window of every goods bill: a header of bill fields above a grid of goods lines, the
// list of the month's bills, the browse/add/edit states, line entry, and saving, deleting,
// copying, finding, paging and printing. A descendant sets its constants in SetupForm, puts its
// header controls into Panel2, and fills in the hooks: ShowMaster and SetBrowseControls for its
// header, CheckBeforeSave/CheckBeforeDelete for its checks, WriteMaster/WriteLine/ReverseLine/
// DeleteMoneyRecords for what it stores and posts, FillDefaultPrice for new lines and
// PreparePrint for its print queries. Everything else is done here.
//
// What it keeps true:
// - The bill shown is the current row of the master list with its lines; a new bill is a row
//   "新单" in the list's cache that reaches the database only through the save.
// - Saving and deleting run through BillStore (one transaction each); a failed save keeps the
//   entries on screen, a failed delete keeps the bill shown.
// - The lines on screen are changed only while a bill is being added or edited.

#include "bills/base/BillHooks.h"
#include "bills/base/ReadOnlyOpening.h"
#include "bills/reports/PrintQuery.h"
#include "framework/bases/uMDIBase.h"
#include "platform/db/Condition.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

#include <QList>
#include <QPair>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLineEdit;
class QToolButton;

namespace report {
class Report;
}

namespace bills {

class BillLineEntry;
class BillStore;
class TMyEdit;
class TVLExportStock;

class TMDIBaseBill : public framework::TMDIBase, public BillHooks {
    Q_OBJECT
public:
    explicit TMDIBaseBill(QWidget* parent = nullptr);
    ~TMDIBaseBill() override;

    QString MasterTable;
    QString DetailTable;
    QString KeyColumn;
    QString CurBillNo;
    QString FoundBillNo;
    QString ReportFile;
    QString ReportClass;
    QString PrintView;
    QString LastEntryColumn;
    QString CurStorageNo;
    // The window's posting component on the business connection; the hooks post through it.
    std::unique_ptr<TVLExportStock> StockPoster;

    // Controls.
    QLineEdit* EditNo;
    QWidget* Panel2;
    QLineEdit* EditCode;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLabel* lbkcqty;
    QPushButton* BtOrder;
    BillLineEntry* LineEntry;
    QMenu* PopupMenu1;
    QMenu* PopupMenu4;

    // Data sets.
    db::Query AdoqBillMast;
    db::Query AdoqBillDlt;
    db::Query ADOqTemp;
    db::Query ADOqPrint;
    db::Query ADOqPrintDlt;
    db::DataSource DsBillDlt;
    std::unique_ptr<report::Report> RMReport1;

    // Hooks of the frame.
    void SetupForm() override;
    void FormShow() override;
    void SetBrowseControls() override;
    void CheckEditable() override;
    void BeginSave() override;
    void ResetToBrowse() override;
    void BeginEdit() override;
    void BeginAdd() override;
    using framework::TMDIBase::DeleteMoneyRecords;

    // Hooks of the save and the delete: passed on to the kind's posting rules, set with
    // SetPostingRules (none: nothing is posted).
    void SetPostingRules(BillHooks* rules) { m_postingRules = rules; }
    void WriteMaster(BillWrite& w) override;
    void WriteLine(BillWrite& w, BillRecord& line) override;
    void AfterLines(BillWrite& w) override;
    void DeleteMoneyRecords(BillWrite& w) override;
    void ReverseLine(BillWrite& w, const BillRecord& storedLine) override;
    bool AlwaysPostsStock() const override;

    // Hooks of the bill.
    virtual void PreparePrint();
    // The print data sets a bill hands its templates besides its header and its lines, under
    // their names; every print path (the report manager, "报表预览") hands them over.
    virtual QList<QPair<QString, db::Query*>> ExtraPrintSets() { return {}; }
    virtual void ShowMaster();
    virtual void FillDefaultPrice() {}
    virtual void LockColumns();
    virtual bool CheckBeforeDelete() { return true; }
    // After the lines have been opened: the entry rules of their fields. A descendant that adds
    // its own field rules (the quantity's) calls this first.
    virtual void BindLineFields();
    // The SQL of the lines of one bill (parameter :BillNo), joined with the goods and storage
    // names; a descendant whose line table differs gives its own.
    virtual QString LineSql() const;
    // The same for the lines of any line table (a second grid's).
    QString LineSqlFor(const QString& table) const;
    // The SQL of the master list before its condition (a descendant may narrow it).
    virtual QString MasterListSql() const;

    // Handlers.
    void BtAddClick() override;
    void BtSaveClick() override;
    void BtDeleteClick() override;
    void BtCopyClick() override;
    void BtFindClick() override;
    void BtPriorClick() override;
    void BtNextClick() override;
    void BtFirstClick() override;
    void BtLastClick() override;
    void BtPrintClick() override;
    void NbgsaveClick();
    void NbgshowClick();
    virtual void ReportPreviewClick();
    void ReportDesignClick();
    void EditCodeKeyPress();
    // "从Excel导入": the line import wizard for the line grid and DetailTable, while the bill
    // is being added or edited.
    void Excel1Click();

    // The lines on screen as the save hands them over (lines without goods are left out).
    QList<BillRecord> ScreenLines() const;
    // The same for any line data set (a second grid's).
    static QList<BillRecord> LinesOf(const db::DataSet& lines);
    // The line tables and lines the save writes; a bill with a second grid adds its own.
    virtual QList<QList<BillRecord>> LinesToSave() const;
    // Line tables after DetailTable that the save and the delete handle too.
    QStringList ExtraLineTables;

    // The shown master row's values.
    BillRecord ShownMaster() const;

protected:
    // The read-only opening shows a bill as paging does, after the window's own question.
    friend bool OpenReadOnly(TMDIBaseBill&, const QString&, const framework::ReadOnlyOptions&);

    // What the bills with a goods header (client or supplier, storage, money footer) share.
    // A red reversal is refused with `message` and a silent stop.
    void RefuseRedBill(const QString& message) const;
    // Lines entered before a storage was chosen take the header's storage (before the save).
    void FillEmptyLineStorage();
    // A new bill's header storage: the set's default storage (AcctSettings.SelStorage) when it
    // names one; new lines take it too.
    void TakeDefaultStorage(TMyEdit* storage);
    // The shown bill's marks: red lines for a red reversal, the audit label; and the header
    // storage, which is not stored: the storage of the first line.
    void ShowBillMarks(const BillRecord& master, TMyEdit* storageEdit);
    // The storage typed into a line's StorageNo or StorageName: the row of that code, else the
    // storage picker on the text.
    void LineStorageSetText(db::Field& field, const QString& text);
    // The Quantity pop-up's "库存数量:" of the current line (none for services or without a
    // header storage).
    void ShowLineStock(const QLineEdit* headerStorage);
    // A field of the current line as text; empty without lines.
    QString LineText(const QString& field) const;
    // An account code that is not in AccountSet is cleared.
    static void DropUnknownAccount(QLineEdit* edit);
    // Header controls: an edit on a coded table (name shown, code in its Hint), a picker button
    // beside an edit, and the row of the two.
    TMyEdit* HeaderLookup(const char* table);
    static QToolButton* HeaderPickerButton(QWidget* parent);
    static QHBoxLayout* WithButton(QWidget* edit, QToolButton* button);
    // Enter in a header lookup edit: the row `sql` finds for the text (parameter :t; empty: the
    // edit's table by Id or Name) goes into the edit, else `pick` runs the edit's picker. True
    // when the edit names a row afterwards; false for an empty edit.
    bool LookupOrPick(TMyEdit* edit, const QString& sql, const std::function<void()>& pick);
    // The header buttons' pickers, each run on what its edit holds: a client or supplier, a
    // clerk (whose department goes into `dept`), a department, the header storage (also the
    // storage new lines take) and an account.
    void PickClientInto(TMyEdit* edit);
    void PickSupplierInto(TMyEdit* edit);
    void PickStaffInto(TMyEdit* staff, QLineEdit* dept);
    void PickDepartmentInto(QLineEdit* dept);
    void PickStorageInto(TMyEdit* storage);
    void PickAccountInto(QLineEdit* account);

    // The money footer of a bill that takes or pays money on it: the tax total after the base's
    // totals (kept up to date with the lines' TaxSums), and at the left the discount, the money
    // field (F8 in the grid goes there) with its button for the whole amount, and the account
    // with its picker button.
    struct MoneyFooter {
        QLineEdit* TaxTotal;
        QLineEdit* DecSum;
        QLineEdit* Pay;
        QPushButton* AllPay;
        QLineEdit* Account;
        QToolButton* AccountButton;
    };
    // Without `withDiscount` (the orders) there is no discount field and DecSum is null.
    MoneyFooter BuildMoneyFooter(const QString& payLabel, const QString& payHint, const QString& allPayText,
                                 const QString& accountLabel, bool withDiscount = true);
    // "全收"/"全付": the money field takes the amount total less the discount (an empty discount
    // becomes 0), after the line being typed is posted.
    void PayWholeAmount();
    // Enter, Down or Up in the header: the next or previous control of `order`; a null entry ends
    // the header, and the control before it leads forward into the grid's goods column.
    void StepFocus(const QList<QWidget*>& order, QWidget* from, bool forward);
    // The ticked rows (IsSelect) of a finder's line list as new lines: `fields` copied, the
    // storage name looked up, then `quantityRule` run on the copied quantity; the grid goes to
    // its first line.
    void AppendTickedLines(db::DataSet& from, const QStringList& fields,
                           const std::function<void(db::Field&, const QString&)>& quantityRule);

    void FormClose() override;
    // The master list over `condition`, positioned on `number` when given.
    void OpenMasterList(const db::Condition& condition, const QString& number = QString());
    void ReopenMasterList(const QString& number = QString());
    void OpenLines();
    void CloseLines();
    // The columns of the line grid from the layout; `rebuilt` applies the read-only set of
    // "表格控制".
    void BuildLineColumns(bool rebuilt);
    // The same for any line grid over the layout of `table`, with `stockMenu` on its quantity.
    void BuildLineColumnsOf(qv::TDBGridEh& grid, const QString& table, QMenu* stockMenu, bool rebuilt);
    void RecomputeSums();
    // In add or edit state with lines: "数据未存盘，是否继续？"; false when the user said No.
    bool LeaveUnsavedBill();
    // "前单"/"后单" in add or edit state: the question, then browse state; false on No.
    bool LeaveForPaging();
    void ShowListBill();
    // "前单"/"后单"/"首单"/"末单": after the list moved, show the bill it is on.
    void PageTo(int step);
    bool IsOrderOrRecipe() const;
    bool IsStockBill() const;

private:
    // The window's store, kept from save to save (it keeps the tables' column lists); the
    // window's tables are handed to it at each use.
    BillStore& store();
    std::unique_ptr<BillStore> m_store;
    BillHooks* m_postingRules = nullptr;
    MoneyFooter m_money{};
    db::Condition m_listCondition;
    bool m_shown = false;
};

} // namespace bills
