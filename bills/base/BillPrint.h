#pragma once
// Printing a bill: the line print query of a goods bill (the lines of one bill from the bill
// kind's print view, each column under the print alias of the line layout, which is the field
// name the bill's report templates use), and the print button and report menu every bill window
// shares, goods and money bills alike, with the grid layout commands of the "表格列" menu.

#include "bills/reports/PrintQuery.h"

#include <QList>
#include <QPair>

class QWidget;

namespace db {
class Connection;
class Query;
} // namespace db

namespace qv {
class TQvDBGrid;
}

namespace report {
class Report;
}

namespace bills {

// A column of a line print query worked out over the print view's own columns, with its bound
// values.
struct PrintColumn {
    QString expression;
    QString alias;
    db::Params params;
};

// Every layout row of `detailTable` in layout order (shown or not), then the storage name(s) and
// the barcode under their fixed names, for the lines of `billNo` in line order. Columns that the
// view does not have are left out; `leading` columns come first.
PrintQuery LinePrintQuery(db::Connection& connection, const QString& detailTable, const QString& printView,
                          const QString& billNo, const QList<PrintColumn>& leading = {});

// "打印": the report manager of the window's report class over the two print queries (and further
// named data sets of a bill with a second grid).
void RunReportManager(QWidget* owner, const QString& reportClass, const QString& moduleCode, const db::Query& master,
                      const db::Query& lines, const QList<QPair<QString, db::Query*>>& more = {});
// "报表预览" / "报表修改": the window's template of the report folder, previewed with the print
// queries and the firm's title (and further named data sets of a bill with a second grid), or
// opened in the designer.
void PreviewReportFile(report::Report& report, QWidget* owner, const QString& reportFile, db::Query& master,
                       db::Query& lines, db::Query& title, const QList<QPair<QString, db::Query*>>& more = {});
void DesignReportFile(report::Report& report, QWidget* owner, const QString& reportFile);

// "表格保存" (right RFace of the module): the grid's column widths and order into the layout rows
// of `tableCode`. "表格控制" (the same right): the module's column chooser. Both abandon the handler
// when the right is refused; the chooser also when it is not confirmed.
void SaveGridLayoutCommand(const QString& moduleCode, const qv::TQvDBGrid& grid, const QString& tableCode);
void ChooseGridColumnsCommand(const QString& moduleCode);

} // namespace bills
