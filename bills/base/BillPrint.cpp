/*
 * Builds the SELECT that prints a bill's lines, passes bill queries on to the report manager, a
 * preview or the designer, and stores or changes the grid layout. LinePrintQuery reads the layout
 * and the view's columns but not the bill's rows; it returns SQL text with bound values, the same
 * pair RunReportManager copies out of each query it is given. The preview instead reopens the
 * query objects themselves and registers them with the report. The two grid commands share one
 * right, which is checked before anything is changed.
 */
#include "bills/base/BillPrint.h"

#include "bills/reports/uReport.h"
#include "core/uFunction.h"
#include "core/uDMData.h"
#include "framework/layouts/GridLayout.h"
#include "framework/layouts/ModuleMetadata.h"
#include "framework/layouts/uSetInterface.h"
#include "platform/sys/Errors.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/sys/Format.h"
#include "platform/ui/DialogService.h"

#include <QDateTime>

#include <QSet>

namespace bills {

PrintQuery LinePrintQuery(db::Connection& connection, const QString& detailTable, const QString& printView,
                          const QString& billNo, const QList<PrintColumn>& leading)
{
    const QString view = connection.checkedTable(printView);
    QHash<QString, QString> viewColumns; // lower-case name -> the view's spelling
    for (const db::ColumnInfo& c : connection.columnsOf(view)) viewColumns.insert(c.name.toLower(), c.name);
    QStringList select;
    QSet<QString> aliases;
    // Leading expressions bring their own bound values, so their parameter names must differ from
    // :BillNo.
    db::Params params{{QStringLiteral(":BillNo"), billNo}};
    for (const PrintColumn& c : leading) {
        aliases.insert(c.alias);
        select.append(c.expression + QStringLiteral(" AS ") + db::quoteIdentifier(c.alias));
        params += c.params;
    }
    // A column is skipped when the view lacks it, when its alias is empty or when the alias is
    // taken, so the earlier source wins: if a layout column already prints as 条形码, the Barcode
    // added at the end is dropped.
    auto add = [&](const QString& column, const QString& alias) {
        const QString name = viewColumns.value(column.toLower());
        if (name.isEmpty() || alias.isEmpty() || aliases.contains(alias)) return;
        aliases.insert(alias);
        select.append(db::quoteIdentifier(name) + QStringLiteral(" AS ") + db::quoteIdentifier(alias));
    };
    for (const framework::LayoutColumn& c : framework::LayoutColumns(connection, detailTable, framework::LayoutFilter::Shown))
        add(c.code, c.printAlias.isEmpty() ? c.title : c.printAlias);
    const bool order = printView.compare(QLatin1String("QueryInOrder"), Qt::CaseInsensitive) == 0 ||
                       printView.compare(QLatin1String("QueryOutOrder"), Qt::CaseInsensitive) == 0;
    if (printView.compare(QLatin1String("QueryMove"), Qt::CaseInsensitive) == 0) {
        add(QStringLiteral("StorageName1"), QStringLiteral("转出仓名称"));
        add(QStringLiteral("StorageName2"), QStringLiteral("转入仓名称"));
    } else if (!order) {
        add(QStringLiteral("StorageName"), QStringLiteral("仓库名称"));
    }
    add(QStringLiteral("Barcode"), QStringLiteral("条形码"));
    // With no usable column the whole row is selected, since an empty select list would not be
    // valid SQL.
    if (select.isEmpty()) select.append(QStringLiteral("*"));
    const QString billColumn = viewColumns.value(QStringLiteral("billno"), QStringLiteral("BillNo"));
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :BillNo")
                      .arg(select.join(QStringLiteral(", ")), db::quoteIdentifier(view), db::quoteIdentifier(billColumn));
    // Without an ItemIndex column there is no ORDER BY, and the row order is left to the database.
    if (viewColumns.contains(QStringLiteral("itemindex")))
        sql += QStringLiteral(" ORDER BY ") + db::quoteIdentifier(viewColumns.value(QStringLiteral("itemindex")));
    return PrintQuery{sql, params};
}

void RunReportManager(QWidget* owner, const QString& reportClass, const QString& moduleCode, const db::Query& master,
                      const db::Query& lines, const QList<QPair<QString, db::Query*>>& more)
{
    TFrmReport dialog(owner);
    dialog.ReportClass = reportClass;
    dialog.ModuleCode = moduleCode;
    dialog.MasterSql = PrintQuery{master.sql(), master.params()};
    dialog.LineSql = PrintQuery{lines.sql(), lines.params()};
    for (const auto& [name, q] : more) dialog.MoreSql.append({name, PrintQuery{q->sql(), q->params()}});
    ui::DialogService::exec(&dialog);
}

void PreviewReportFile(report::Report& report, QWidget* owner, const QString& reportFile, db::Query& master,
                       db::Query& lines, db::Query& title, const QList<QPair<QString, db::Query*>>& more)
{
    // The folder name is appended directly, so ProgramPath has to end with a separator.
    report.loadFromFile(core::Session().ProgramPath + QStringLiteral("report/") + reportFile);
    QList<QPair<QString, db::Query*>> sets{{QStringLiteral("RPrintmst"), &master}, {QStringLiteral("Rprintdlt"), &lines}};
    sets += more;
    report.clearDataSets();
    // Each query is closed and reopened so that the preview reads current rows. One without SQL
    // stays closed but is still registered under its name.
    for (const auto& [name, q] : sets) {
        q->close();
        if (!q->sql().isEmpty()) q->open();
        report.setDataSet(name, q);
    }
    // The title query is reused for AcctInfo; any SQL it held before is replaced.
    title.close();
    title.setSql(QStringLiteral("SELECT * FROM AcctInfo"));
    title.open();
    report.setDataSet(QStringLiteral("RTitle"), &title);
    report.setVariable(QStringLiteral("PrintTime"), sys::dateTimeToStr(QDateTime::currentDateTime()));
    if (report.prepareReport()) report.showPreparedReport(owner);
}

// Opens the same file the preview loads, but attaches no data sets or variables to it.
void DesignReportFile(report::Report& report, QWidget* owner, const QString& reportFile)
{
    report.loadFromFile(core::Session().ProgramPath + QStringLiteral("report/") + reportFile);
    report.designReport(owner);
}

void SaveGridLayoutCommand(const QString& moduleCode, const qv::TQvDBGrid& grid, const QString& tableCode)
{
    // Abort leaves by an exception, so the layout rows are not touched and the caller's remaining
    // steps are skipped too.
    if (!core::CheckRight(moduleCode, QStringLiteral("RFace"), true)) sys::Abort();
    framework::SaveLayout(core::DMData()->ADOConnection1, tableCode, framework::ShownColumnsOf(grid));
}

void ChooseGridColumnsCommand(const QString& moduleCode)
{
    if (!core::CheckRight(moduleCode, QStringLiteral("RFace"), true)) sys::Abort();
    if (!framework::ChooseModuleColumns(moduleCode)) sys::Abort();
}

} // namespace bills
