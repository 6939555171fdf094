#pragma once
// The bank deposit and withdrawal window "银行存取款": one amount moved from an out account to an
// in account, entered, saved (BankBillStore), found, printed and deleted; a saved bill is never
// changed. The cash/bank journal opens a stored bill here read-only by filling the named controls.
//
// What it keeps true:
// - What was typed stays on screen until it is saved: "新增(&A)" over a pending bill whose save is
//   refused starts nothing.
// - Every action checks the user's right on the module first, printing too.
// - A bill saved or found is shown in browse state: nothing to save, so it is never stored twice.

#include "core/uBaseD.h"
#include "platform/db/Query.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace bills {
class TMyEdit;
class TVLExportStock;
} // namespace bills

namespace ui {
class DateEdit;
}

namespace money {

class BankBillStore;

class TFrmOtherBank : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmOtherBank(QWidget* parent = nullptr);
    ~TFrmOtherBank() override;

    int State = 2; // 1 while a new bill is entered
    QString CurBillNo;
    QString ModuleCode = QStringLiteral("FrmOtherBank");
    std::unique_ptr<bills::TVLExportStock> StockPoster;

    QLabel* LbCaption;
    QLineEdit* EditNo;
    ui::DateEdit* DateTime;
    QWidget* Panel2; // the entry panel
    QLineEdit* EditSum;
    QLineEdit* EditAccount1;
    QLineEdit* EditAccount2;
    bills::TMyEdit* EditClerk;
    QLineEdit* EditOriginal;
    QLineEdit* EditRemarks;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QPushButton* BtAdd;
    QPushButton* BtSave;
    QPushButton* BtDelete;
    QPushButton* BtFind;
    QPushButton* BtPrint;
    QPushButton* BtExit;
    db::Query AdoqBillMast;
    db::Query ADOqPrint;
    db::Query ADOqPrintDlt; // no lines: stays empty

    void SetupForm() override;
    void FormShow() override;
    void BtAddClick();
    void BtSaveClick();
    void BtDeleteClick();
    void BtFindClick();
    void BtPrintClick();
    void BtExitClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void EditAccount1Exit();
    void EditAccount2Exit();
    // What the cash/bank journal does to show a stored bill read-only: its header filled, nothing
    // to add, delete or save, the window in browse state. A transfer being typed is left only
    // after "数据未存盘，是否继续？"; on No nothing is loaded and false returned.
    bool ShowReadOnly(const QString& number);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose() override;

private:
    // The stored bill's header on screen; false when it is gone.
    bool showRow(const QString& number);
    // The stored bill shown in browse state, after the question when a transfer is being typed;
    // false when nothing was loaded.
    bool showStored(const QString& number);
    void clearEntry();
    void requireRight(const char* right);
    BankBillStore& store();
    std::unique_ptr<BankBillStore> m_store;
    bool m_shown = false;
    QString m_moduleName;
};

} // namespace money
