#pragma once
// The goods-bill browser "业务单据" (module FrmQryBill): the stored bills of one of thirteen kinds
// (GoodsBillTypes) over a period and conditions, the lines of the bill under the cursor, the bill
// opened read-only in its own window, and the audit, un-audit and red reversal of the bill under
// the cursor, which it hands to GoodsBillAudit and GoodsBillReversal (their transaction, their
// refusals) after checking the rights on the bill's own module. It prints and exports the list
// and keeps the column layouts of both grids, each under its own table.
//
// What it keeps true:
// - The lists are empty until a condition dialog is confirmed; a kind change empties them and
//   rebuilds both grids from the new kind's layouts; a cancelled dialog changes nothing.
// - The line list follows the master row; a write changes the listed row in place (its marks as
//   the write left them) and lists nothing anew: a red copy shows from the next find on.
// - With no bill listed, audit, un-audit, reversal and the read-only view do nothing.
// - Printing and exporting need RPrint, saving and choosing columns RFace on FrmQryBill.

#include "core/uBaseD.h"
#include "ledgers/browsers/GoodsBillTypes.h"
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

class TFrmQryBill : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmQryBill(QWidget* parent = nullptr);
    ~TFrmQryBill() override;

    static const QString ModuleCode; // "FrmQryBill"

    void SetupForm() override;
    void FormShow() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;

    void CmbTypeClick(int item);
    void BtFindClick();
    void AdoqBillMastAfterScroll();
    void DBGridEh1DblClick();
    void SbtLookClick();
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

    const GoodsBillType& Type() const { return *m_type; }
    QString MasterTable;
    QString DetailTable;
    QString BillModule;
    db::WhereText WhereText;
    QString DateCaption;
    QString NewBillNo;
    QString PrintTitle;
    std::unique_ptr<bills::TVLExportStock> StockPoster;

    QWidget* Panel1;
    QComboBox* CmbType;
    QPushButton* BtFind;
    QPushButton* SbtCheck;
    QPushButton* SbtCheckt;
    QPushButton* BtChong;
    QPushButton* SbtLook;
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
    QString listedBillNo() const;
    // The marks a write left, into the listed row (held in memory, never written back).
    void markListedRow(const QString& column, const QVariant& value);
    void buildGrids();

    const GoodsBillType* m_type = nullptr;
    bool m_setUp = false;
};

} // namespace ledgers
