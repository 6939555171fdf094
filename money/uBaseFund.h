#pragma once
// The base window of the bills that settle a counterpart's open goods bills (receipts and
// payments): a header of number, date, counterpart, amount, account, clerk, department, ticket
// number and remarks, the allocation grid with one row per open bill of the counterpart and the
// part settled now, the footer sums, the month's bills to page through (passing over the rows
// goods bills and orders made), the finder, the column layout and printing. The receipt and the
// payment differ only by their FundKind and their captions; saving and deleting run through
// FundBillStore, the allocation through FundAllocation and the open bills through OpenBillList.
//
// What it keeps true:
// - The grid is a work set in memory: it reaches the database only through the save, which
//   stores its rows whose ThisPay is not 0.
// - A failed save keeps the entries on screen; a failed delete says "删除出错！" and keeps the
//   bill shown.
// - The header and footer are locked in browse state; in edit state the counterpart never
//   changes, an order's advance keeps its amount, and an advance an order still points to keeps
//   its whole counterpart block.

#include "framework/bases/ReadOnlyOptions.h"
#include "money/FundAllocation.h"
#include "money/FundBillStore.h"
#include "money/FundKind.h"
#include "money/uMDIBaseMoney.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

#include <QMap>
#include <functional>
#include <memory>

class QLineEdit;
class QToolButton;
class QAction;

namespace bills {
class TMyEdit;
}

namespace ui {
class DateEdit;
}

namespace money {

class TMDIBaseFund : public TMDIBaseMoney {
    Q_OBJECT
public:
    TMDIBaseFund(const FundKind& kind, QWidget* parent = nullptr);
    ~TMDIBaseFund() override;

    const FundKind& Kind;
    QString FoundBillNo;

    // Header.
    ui::DateEdit* DateTime;
    bills::TMyEdit* EditClient; // the counterpart: the client of a receipt, the supplier of a payment
    bills::TMyEdit* EditClerk;
    QLineEdit* EditDept;
    QLineEdit* EditPay;
    QLineEdit* EditAccount;
    QLineEdit* EditOriginal;
    QLineEdit* EditRemarks;
    QToolButton* SpeedButton1; // counterpart
    QToolButton* SpeedButton2; // department
    QToolButton* SpeedButton3; // account
    QToolButton* SpeedButton4; // clerk
    QLabel* LbDate;
    QLabel* LbPartner;
    QLabel* LbPay;
    QLabel* LbAccount;
    QLabel* LbNote;
    // Footer.
    QLineEdit* EditTotal;
    QLineEdit* EditBepay;
    QLineEdit* EditNotPay;
    QLineEdit* EditThisPay;
    QLabel* LbTotal;
    QLabel* LbBepay;
    QLabel* LbNotPay;
    QLabel* LbThisPay;
    QPushButton* BtSelectBill;
    QPushButton* BtPay;
    QPushButton* BtLook;
    QAction* N2;

    db::Query AdoqTempDlt;
    db::DataSource DsTempDlt;

    // Hooks of the frame.
    void SetupForm() override;
    void CheckEditable() override;
    void BeginSave() override;
    void ResetToBrowse() override;
    void BeginEdit() override;
    void BeginAdd() override;
    // Hooks of the settlement bill.
    virtual void PreparePrint();
    virtual void ShowMaster();
    virtual bool CheckBeforeSave();
    virtual bool CheckBeforeDelete();
    virtual void LockColumns();
    // Writes the bill in its one transaction; false when it was refused or failed (the user has
    // been told). The number written is then the store's SavedNumber.
    virtual bool WriteMaster(const FundHeader& header);
    // The counterpart's open bills into the emptied grid.
    virtual void LoadOpenBills();

    // Handlers.
    void BtAddClick() override;
    void BtEditClick() override;
    void BtSaveClick() override;
    void BtDeleteClick() override;
    void BtFindClick() override;
    void BtPriorClick() override;
    void BtNextClick() override;
    void BtFirstClick() override;
    void BtLastClick() override;
    void BtPayClick();
    void BtSelectBillClick();
    void BtLookClick();
    void N2Click();
    void NbgsaveClick();
    void NbgshowClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void EditAccountExit();
    // Enter in the counterpart edit: the typed code or name, else the picker; the open bills.
    void EditClientEnter();

    // The grid's rows as the allocation and the save see them, and back.
    QList<AllocationRow> GridRows() const;
    void SetGridRows(const QList<AllocationRow>& rows);
    // Opens a stored bill read-only, as the browsers and queries do, with the opener's options
    // (by default nothing to add, change, copy or delete, printing allowed). Entries under way
    // are left only after the window's own question; on No nothing is loaded and false returned.
    bool ShowReadOnly(const QString& number, const framework::ReadOnlyOptions& options = framework::ReadOnlyOptions());

    // How "查看单据" opens a settled bill, by the first two characters of its number.
    struct BillOpener {
        QString Module; // the window whose browse right is asked
        std::function<void(const QString& billNo)> Open;
    };
    QMap<QString, BillOpener> BillOpeners;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormClose() override;
    void RecomputeSums();
    void OpenMasterList(const QString& number = QString());
    // The bills of the finder's date range (and the one found), the cursor on the one found.
    void OpenFoundList(const db::Condition& range, const QString& number);
    FundBillStore& store();
    void clearHeader() override;
    void emptyGrid();
    QString partnerPickerCaption() const;

private:
    // 首单/末单/前单/后单 over the rows without a PayType; false when none was found.
    bool pageTo(int step);
    void showListBill();
    bool leaveUnsaved();
    void buildColumns();
    std::unique_ptr<FundBillStore> m_store;
};

} // namespace money
