/*
 * Holds the one shared print state and registers the functions through which report expressions
 * read page numbers from it. They look at the state at the moment an expression is evaluated, so
 * the counters have to be up to date by then. Registration does its work once, however often it is
 * called.
 */
#include "library/print/engine/PrintGridState.h"

#include "library/print/reports/QvQryExpr.h"
#include "library/print/reports/SQRAsciiExportFilter.h"
#include "platform/report/ReportEngine.h"

namespace qv {

namespace {

int currentPage()
{
    // CurrentReport is a plain pointer, so it has to be null or point to a live report whenever a
    // page number is asked for.
    return PrintGrid().CurrentReport ? PrintGrid().CurrentReport->pageNumber() : 0;
}

// Each gives an integer and takes no arguments.
QVariant pageFunction(const QVariantList& args, int (*value)())
{
    if (!args.isEmpty()) return report::errorValue();
    return qlonglong(value());
}

int pageNum()
{
    const PrintGridState& s = PrintGrid();
    if (s.ReportHasDataSet && s.ExtraSpans > 0) return (currentPage() + 1) / (s.ExtraSpans + 1);
    // Without a data set the page count of the current span serves; while that is still 0, the
    // running page stands in.
    if (!s.ReportHasDataSet && s.ExtraSpans > 0 && s.SpanPageNo != 0) return s.SpanPageNo;
    return currentPage();
}

int pageCount()
{
    const PrintGridState& s = PrintGrid();
    // Six pre-pass pages with ExtraSpans 1 make 3.
    const int pages = s.ExtraSpans > 0 ? s.PrePassPages / (s.ExtraSpans + 1) : s.PrePassPages;
    return qMax(1, pages);
}

int spanPageNum()
{
    return PrintGrid().CurrentSpan + 1;
}

int spanPageCount()
{
    return PrintGrid().ExtraSpans + 1;
}

} // namespace

PrintGridState& PrintGrid()
{
    static PrintGridState state;
    return state;
}

void RegisterGridPrintFunctions()
{
    static const bool registered = [] {
        const QString vendor = QStringLiteral("QryRpt");
        const struct {
            const char* name;
            const char* description;
            int (*value)();
        } pages[] = {
            {"PAGENUM", "PageNum|取当前正确的页码(主要是拼页时使用)", &pageNum},
            {"PAGECOUNT", "PageCount|总页数", &pageCount},
            {"SPANPAGENUM", "SpanPageNum|当前属于第几个拼页", &spanPageNum},
            {"SPANPAGECOUNT", "SpanPageCount|共有多少个拼页", &spanPageCount},
        };
        for (const auto& p : pages) {
            // The lambda keeps its own copy of the function pointer, since the table is gone once
            // this block ends.
            const auto value = p.value;
            RegisterReportFunction([value](const QVariantList& args, report::EvalContext&) { return pageFunction(args, value); },
                                   QString::fromLatin1(p.name), QString::fromUtf8(p.description), vendor,
                                   QStringLiteral("3"));
        }
        RegisterQryRptFunctions();
        report::ExportFilterLibrary::add(TsQRAsciiExportFilter::Entry());
        PrintGrid().PrintBusy = false;
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace qv
