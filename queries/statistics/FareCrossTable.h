#pragma once
// The expense cross tables "部门费用汇总" (by department) and "员工费用汇总" (by staff member): one
// row per expense item on file, one column per department (staff name) on file when the window was
// opened, then "其他" for the lines that match no column and "合计" for the row's total, held in a
// memory table the grid shows. Filled from one grouped statement over the period's expense lines
// (item × department or staff name); "查看明细" drills into the row item's lines.
//
// What it keeps true:
// - Every item of Fare has a row, in the order of its Id; a cell without lines holds 0; "合计"
//   is the cells plus "其他", stored unrounded. A run replaces every row.
// - A line counts in the column whose name equals its department (staff name) exactly, letter case
//   included; any other line, and a line without one, counts in "其他". Lines of items no longer
//   on file count nowhere.
// - Staff sharing one name share one column. A column's field name is unique without regard to
//   case and never "费用类型", "其他" or "合计"; its title is the name itself.

#include "core/uMain.h"
#include "framework/MenuWiring.h"
#include "framework/bases/DescribedQuery.h"
#include "library/data/QvMemTable.h"
#include "platform/db/DataLink.h"

class QAction;

namespace queries {

struct CrossTableSide {
    QString columnsFrom; // the statement of the columns' names, in their order
    QString lineColumn;  // the QueryFare column a line is matched by: Department / ClerkName
};

class TFareCrossTable : public framework::TDescribedQuery {
    Q_OBJECT
public:
    TFareCrossTable(const framework::QueryDescription& description, const CrossTableSide& side, QWidget* parent);
    ~TFareCrossTable() override;

    void SetupForm() override;
    void BtFindClick() override;
    // Empties the table and fills it under WhereText.
    void Run();
    // "查看明细": the lines of the current row's item in "费用明细帐".
    void BtLookDetailClick();

    struct Column {
        QString title;
        QString field;
    };
    // The department (staff) columns in their order, without "其他" and "合计".
    const QList<Column>& Columns() const { return m_columns; }

    QAction* BtLookDetail = nullptr;
    qv::TQvMemTable TblMain;
    db::DataSource DataSource2;

private:
    void defineTable();
    void buildGrid();

    const CrossTableSide& m_side;
    QList<Column> m_columns;
    bool m_defined = false;
};

// The item's handler: the browse right, the expense dialog (cancelled: nothing), then the window
// opened or brought forward with the dialog's condition and run.
template <typename W> void OpenCrossTable(core::TFrmMain& main, const core::MenuEntry& row)
{
    framework::CheckItemRight(row);
    std::unique_ptr<framework::TFrmBaseCond> dialog = W::Description().dialog(&main);
    if (ui::DialogService::exec(dialog.get()) != QDialog::Accepted) return;
    W* window = core::ShowMdiChild<W>();
    window->TakeCondition(*dialog, core::QueryVariant::A);
    dialog.reset();
    window->Run();
}

template <typename W> void WireCrossTable(core::TFrmMain& main, const char* item)
{
    const core::MenuEntry& row = framework::MenuRow(item);
    main.SetItemHandler(row.name, [&main, &row] { OpenCrossTable<W>(main, row); });
}

} // namespace queries
