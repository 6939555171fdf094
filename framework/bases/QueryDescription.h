#pragma once
// What one query window is, as data: its module, its condition dialog and hand-over, its
// statement over a saved query (select, fixed condition, grouping, order), where its rows lead
// (drill-downs into detail windows, the stored bill of a line) and the few set-up choices in
// which windows differ. A window of the pattern is a thin class that hands its description to
// TDescribedQuery; everything else is done there, so a new window is one description.
//
// Adding a window:
// 1. its condition dialog (if it has its own): a TFrmBaseCond child whose confirm builds WhereText
//    from the pieces of QueryConditions.h and CaptionText with AddCaption;
// 2. the window: a class deriving TDescribedQuery whose static Description() names the module,
//    the dialog (MakeConditionDialog<Dialog>), the statement, drills into detail windows
//    (OpenQueryWindow<Detail>) and the bills it opens (ledgers::OpeningOf); a switch of its own
//    overrides OwnCondition (or, choosing another saved query, StatementDescription) and calls
//    RunFirstStatement;
// 3. its template rows: SystemModule (the menu's text), ModuleTable, a TableStructure layout over
//    the statement's columns, UserModule rows of the template users;
// 4. its menu row names the window (target) and the subsystem's WireMainWindow calls
//    framework::WireQueryItem<Window>(main, item); the row's variant says how the dialog's result
//    is handed over.

#include "core/MainMenuItems.h"
#include "framework/bases/ReadOnlyOptions.h"
#include "platform/db/Condition.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace framework {

class TFrmBaseCond;
class TDescribedQuery;

// Makes the window's condition dialog, owned by `owner` (the main window or the query window).
using ConditionDialogMaker = std::unique_ptr<TFrmBaseCond> (*)(QWidget* owner);
template <typename Dialog> std::unique_ptr<TFrmBaseCond> MakeConditionDialog(QWidget* owner)
{
    return std::make_unique<Dialog>(owner);
}

// Opens a query window (or brings the open one forward) as an MDI child.
using QueryOpener = TDescribedQuery* (*)();

// A drill-down from a summary row into a detail window: the detail window's condition is this
// window's condition and the grouping column equal to the row's value.
struct QueryDrill {
    QString caption;            // the button's text, e.g. "查看明细"
    QString column;             // the grouping column, e.g. "GoodsId"
    QString module;             // the detail window's module, whose browse right is checked
    QueryOpener open = nullptr; // the detail window
    bool onDoubleClick = true;  // the grid's double click does the same
};

struct QueryDescription {
    QString module;                        // component name of the window, e.g. "FrmINGoods"
    ConditionDialogMaker dialog = nullptr; // " 查询(&F)" asks it again (none: no re-query dialog)
    core::QueryVariant handOver = core::QueryVariant::A; // how the re-query takes the dialog's result

    // The statement: select, then WHERE the fixed condition, the window's own and the dialog's,
    // then GROUP BY and ORDER BY when given. The order names a unique key of the rows.
    QString select;
    db::Condition fixed;
    QString groupBy;
    QString orderBy;

    QList<QueryDrill> drills;
    // "查看单据" and the double click of a line window (none when empty).
    BillOpening bills;
    QString billButton = QStringLiteral("查看单据");
    QString billColumn = QStringLiteral("BillNo");

    // Set-up choices: footers summed besides the common ones, a caption (and print title) of its
    // own in place of the module's, the layout button hidden, the bottom panel in the button-bar
    // colour, and the column the rows are sorted by again after "打印报表".
    QStringList moreSums;
    QString ownCaption;
    bool hideLayoutButton = false;
    bool buttonBarBottom = false;
    QString sortAfterPrint;
};

} // namespace framework
