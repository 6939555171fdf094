#pragma once
// The money-bill browser "财务单据" (module FrmQryFundBill), a modal window released on close: the
// stored money bills of one of twelve kinds (MoneyBillTypes) over a period and conditions, the
// lines of the bill under the cursor, and the audit, un-audit and red reversal of that bill,
// which it hands to MoneyBillAudit and MoneyBillReversal (their transaction, their refusals)
// after checking the rights on the bill's own module. It prints and exports the list and keeps
// the column layouts of both grids, each under its own code. It never opens a bill's window.
//
// What it keeps true:
// - The lists are empty until a condition dialog is confirmed; a kind change empties them and
//   rebuilds both grids from the new kind's layouts (the bank bill keeps the line layout shown
//   before, and its line grid stays empty); a cancelled dialog changes nothing.
// - The line list follows the master row; a write changes the listed row in place (its marks as
//   the write left them) and lists nothing anew: a red copy shows from the next find on.
// - With no bill listed, audit, un-audit and reversal do nothing.
// - Printing and exporting need RPrint, saving and choosing columns RFace on FrmQryFundBill.

#include "core/uBaseD.h"
#include "ledgers/browsers/MoneyBillTypes.h"
#include "platform/db/Condition.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;

namespace bills {
class TVLExportStock;
}
namespace qv {
class TDBGridEh;
class TQvColumn;
} // namespace qv
namespace report {
class FormReport;
}

namespace ledgers {

class TFrmQryFundBill : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmQryFundBill(QWidget* parent = nullptr);
    ~TFrmQryFundBill() override;

    static const QString ModuleCode; // "FrmQryFundBill"

    void SetupForm() override;
    void FormShow() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;

    void CmbTypeClick(int item);
    void BtFindClick();
    void AdoqBillMastAfterScroll();
    void SbtCheckClick();
    void SbtChecktClick();
    void BtChongClick();
    void DBGridEh1TitleClick(qv::TQvColumn* column);
    void DBGridEh2TitleClick(qv::TQvColumn* column);
    void N1Click(); // "打印报表"
    void N4Click(); // "打印预览"
    void N7Click(); // "导入Excel"
    void N2Click(); // "界面保存"
    void N3Click(); // "上表格控制"
    void MDIBaseQueryN5Click(); // "下表格控制"
    void BtHelpClick();
    void BtExitClick();

    const MoneyBillType& Type() const { return *m_type; }
    QString MasterLayoutCode;
    QString DetailLayoutCode;
    QString MasterTable;
    QString DetailTable;
    QString BillModule;
    db::WhereText WhereText;
    QString DateCaption;
    QString NewFundBillNo;
    QString PrintTitle;
    std::unique_ptr<bills::TVLExportStock> StockPoster;

    QWidget* Panel1;
    QComboBox* CmbType;
    QPushButton* BtFind;
    QPushButton* SbtCheck;
    QPushButton* SbtCheckt;
    QPushButton* BtChong;
    QLabel* LbCaption;
    QLabel* LbBillQty;
    QToolBar* ToolBar1;
    QToolButton* BtPrint;
    QMenu* PopupMenu2;
    QAction* N1;
    QAction* N4;
    QAction* N7;
    QToolButton* BtInterface;
    QMenu* PopupMenu1;
    QAction* N2;
    QAction* N3;
    QAction* N5;
    QAction* BtExit;
    QAction* BtHelp;
    qv::TDBGridEh* DBGridEh1;
    qv::TDBGridEh* DBGridEh2;
    db::Query AdoqBillMast;
    db::Query AdoqBillDlt;
    db::DataSource DataSource1;
    db::DataSource DataSource2;
    // The grid printer of the master list.
    std::unique_ptr<report::FormReport> PrintDBGridEh1;

protected:
    void FormClose() override;

private:
    bool billListed() const;
    QString listedNumber() const;
    // The marks a write left, into the listed row (held in memory, never written back).
    void markListedRow(const QString& column, const QVariant& value);
    void requireRight(const char* right);

    const MoneyBillType* m_type = nullptr;
    bool m_setUp = false;
};

} // namespace ledgers
