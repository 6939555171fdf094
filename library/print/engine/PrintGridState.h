#pragma once
// What all grid printing shares, one set for the whole program since only one grid report runs
// at a time: the busy flag that keeps a second preview or print out, the report being printed,
// the span and page counters the page functions read, and the record counts of the progress.
// The page functions PAGENUM, PAGECOUNT, SPANPAGENUM and SPANPAGECOUNT are entered in the
// report function library together with the library's other report functions.

namespace report {
class ReportControl;
}

namespace qv {

struct PrintGridState {
    bool PrintBusy = false;
    report::ReportControl* CurrentReport = nullptr;
    bool ReportHasDataSet = false; // the report runs over a master data set
    int CurrentSpan = 0;           // the span pass the page header last started
    int SpanPageNo = 0;            // pages printed in the current span pass
    int ExtraSpans = 0;            // span pages beyond the first
    int PrintedRecords = 0;
    int RecordTotal = -1;          // -1: the data set cannot count
    int PrePassPages = 1;          // the page count of the pre-pass, 1 without one
    double SpanWidth = 0;          // the running width of the current span's cells
};

PrintGridState& PrintGrid();

// The page functions and the library's report functions, entered once.
void RegisterGridPrintFunctions();

} // namespace qv
