#pragma once
// What the money bill windows with a header and a grid share (receipts and payments, the
// item-line bills): the bill number in the title row, the white header panel, the master and
// detail tables the module names (the bill kind's otherwise), the bill list, the printing queries
// with their print and report menu, the once-only start and the locked browse state.
//
// What it keeps true:
// - Showing the window again never starts a new bill over the entries.
// - In browse state the header, the footer and the grid are locked, printing waits for a bill
//   shown, and the header is empty.

#include "framework/bases/uMDIBase.h"
#include "platform/db/Query.h"

#include <memory>

class QLineEdit;

namespace bills {
class TVLExportStock;
}

namespace report {
class Report;
}

namespace money {

class TMDIBaseMoney : public framework::TMDIBase {
    Q_OBJECT
public:
    ~TMDIBaseMoney() override;

    QString MasterTable;
    QString KeyColumn;
    QString DetailTable;
    QString CurBillNo;
    QString ReportFile;
    QString ReportClass;
    std::unique_ptr<bills::TVLExportStock> StockPoster;

    QLineEdit* EditNo;
    QWidget* Panel2; // the header's fields

    db::Query AdoqBillMast;
    db::Query ADOqPrint;
    db::Query ADOqPrintDlt;
    db::Query ADOqTemp;
    std::unique_ptr<report::Report> RMReport1;

    void FormShow() override;
    void SetBrowseControls() override;
    void BtPrintClick() override;
    // The report menu: preview and design of the report file.
    void N4Click();
    void N5Click();

protected:
    // `numberLabel` stands before the bill number in the title row.
    TMDIBaseMoney(const QString& numberLabel, QWidget* parent);
    // The module's master and detail tables, else these; the master's key column.
    void ResolveTables(const QString& master, const QString& detail);
    // After a save: the bill shown in browse state, ready to print, page, find, edit or delete.
    void LockSavedBill();
    // Empties the header for the next bill.
    virtual void clearHeader() = 0;

private:
    bool m_shown = false;
};

} // namespace money
