#pragma once
// Module metadata and grid column layouts: a window's caption and tables from SystemModule and
// ModuleTable, and each grid's columns from TableStructure. The rows come with the template; the
// program changes only widths, order, titles and the user's own choice of visible columns.
//
// Which columns a session may see at all is decided here, per session and in memory: the cost
// columns follow the user's SysCostPrice right and the second-unit columns the set's IsOtherUnit
// setting. The shared layout rows are never rewritten for it, so one user's login does not decide
// what the next user on another workstation sees.

#include "platform/db/Connection.h"

#include <QList>
#include <QString>

namespace framework
{

struct LayoutColumn {
    int id = 0;
    QString code;       // ColumnsCode: the field shown
    QString title;      // ColumnsName
    QString printAlias; // ColumnsNameb
    int width = 80;     // ColumnsLength
    QString inputType;  // ColumnsType: "Edit", "ComboBox", "SpeedEdit" or empty
    int order = 0;      // TableOrder
    bool isKey = false;
    bool isVisible = true; // the user chose to show it
    bool isShow = true;    // it may be shown at all
};

// Which rows a grid family builds its columns from.
enum class LayoutFilter {
    Visible,         // list windows
    VisibleAndShown, // query windows, pickers, bills and bill finders
    Shown,           // the column choosers
};

struct ModuleInfo {
    bool found = false; // a SystemModule row exists
    QString moduleName; // SystemModule.ModuleName (the caption), empty without a row
};

ModuleInfo ResolveModule(db::Connection& connection, const QString& moduleCode);
// The TableCode of the module's first ModuleTable row, or of its first row with IsMaster set
// as asked; empty when there is none.
QString ModuleTableCode(db::Connection& connection, const QString& moduleCode);
QString ModuleTableCode(db::Connection& connection, const QString& moduleCode, bool master);
// The first IsKey column of a layout; empty when none.
QString KeyColumn(db::Connection& connection, const QString& tableCode);

// The layout's rows that pass the filter, ordered by TableOrder, with the session's visibility
// applied.
QList<LayoutColumn> LayoutColumns(db::Connection& connection, const QString& tableCode,
                                  LayoutFilter filter);

// The session's rule: false when the column may not be shown to this session.
bool SessionMayShow(const QString& tableCode, const QString& columnCode);
// The session's rule for the user's own visibility choice (second-unit columns).
bool SessionMayBeVisible(const QString& tableCode, const QString& columnCode);

// A grid column as it stands, left to right, for saving the layout.
struct ShownColumn {
    QString field;
    int width = 0;
};
// "表格保存": widths and order of the shown columns written back in one batch; rows of columns
// the grid does not show keep their order.
void SaveLayout(db::Connection& connection, const QString& tableCode,
                const QList<ShownColumn>& columns);

} // namespace framework
