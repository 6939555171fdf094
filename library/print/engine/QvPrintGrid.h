#pragma once
// The grid print engine: prints a data grid (or a plain data set) by building a report band by
// band at run time on the one report engine: page titles, head and foot lines of report
// expressions, one column per grid column (title, data cell, blank filler cell, totals and page
// sums), optional grouping, a fixed number of rows per page filled up with blank ruled rows,
// and span pages for the columns that do not fit the page's width. The built report is
// previewed in the library's preview window, printed through its progress window, exported as
// text through the text filter, or written by the engine itself as RTF.
//
// What it keeps true: one grid report runs at a time (the busy flag keeps a second preview or
// print out); every preview, print or export builds, uses and frees its report within the one
// call; the data set's controls are off while it runs and its cursor is back on the first
// record afterwards; the page settings and fixed columns it changes for one report are restored.

#include "library/print/engine/GridReport.h"
#include "library/grids/QvDBGrid.h"
#include "library/print/engine/PGPage.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

namespace db {
class DataSet;
}

namespace qv {

class TQRPrinter;

class TPrintCustomGrid : public QObject {
public:
    explicit TPrintCustomGrid(QObject* owner = nullptr);
    ~TPrintCustomGrid() override;

    int FixedCols = 0;
    QColor FixedColor = Qt::white;
    bool PrintGridLine = true;
    double RowSpace = 0.5;
    bool ZoomToPageWidth = false;
    bool AllowSpanPage = true;
    bool AutoPageVertToHorz = true;
    bool TwoPassReport = false; // recomputed by every preview or print
    bool PrintLastPageFooter = true;
    bool SumOnEachPage = false;
    int RowsPerPage = 0;
    int ExportTxtColsPerRow = 0;
    TPGPage Page;
    QString PageTitle1, PageTitle2;
    QFont PageTitle1Font, PageTitle2Font;
    QStringList PageHeadExpr, PageFootExpr;
    QFont PageHeadFont, PageFootFont;
    QStringList GridHeadExpr, GridFootExpr;
    QFont GridHeadExprFont, GridFootExprFont;
    QPointer<QWidget> GridHeadPanel, GridFootPanel;
    int GridHeadPanelStartY = 0, GridHeadPanelEndY = 0, GridFootPanelStartY = 0, GridFootPanelEndY = 0;
    QFont GridHeadFont;
    QColor GridHeadBColor = Qt::white;
    QFont DataFont;

    bool Prepared() const { return m_prepared; }
    virtual void SetPrepared(bool active);
    virtual void CreateReport();
    virtual void BuildPageHeader();
    virtual void BuildPageFooter();
    virtual void PanelToBand(QWidget* panel, int startY, GridBand* band, int endY);
    virtual void PanelToLines(QWidget* panel, int startY, QStringList& lines, int endY);
    virtual void PreviewOrPrint(bool preview) = 0;
    virtual bool BuildReport() = 0;
    virtual void BuildGridHeader(GridBand* band);
    virtual void BuildGridFooter(GridBand* band);
    virtual void GridHeadPanelToLines();
    virtual void GridFootPanelToLines();
    virtual void ExportToText(const QString& fileName) = 0;
    virtual void ExportToRtf(const QString& fileName) = 0;

    // The report built by the last SetPrepared(true), while it is prepared.
    GridReport* Report() const { return m_report.get(); }
    // The installed font faces with their RTF family index (0 to 7), sorted; rebuilt by every
    // RTF export.
    const QList<std::pair<QString, int>>& FontList() const { return m_fontList; }

protected:
    // Places one expression line (head and foot lines): up to three labels, left, centre and
    // right; returns the line's height.
    int PlaceExpressionLine(GridBand* band, const QString& line, const QFont& font, int top, bool transparent);
    // The grid's head or foot lines from the band's height on, each a quarter line down.
    void PlaceLines(GridBand* band, const QStringList& lines, const QFont& font);
    void RebuildFontList();

    bool m_prepared = false;
    bool m_textMode = false;
    std::unique_ptr<GridReport> m_report;
    QList<std::pair<QString, int>> m_fontList;
};

class TQvPrintGrid : public TPrintCustomGrid {
public:
    explicit TQvPrintGrid(QObject* owner = nullptr);
    ~TQvPrintGrid() override;

    TQvDBGrid* DBGrid() const { return m_grid; }
    void SetDBGrid(TQvDBGrid* grid);
    db::DataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(db::DataSet* dataSet);
    db::DataSet* MasterDataSet = nullptr;
    bool MasterForceNewPage = true;

    QString GroupExpr;
    QString GroupTitleExpr;
    QStringList GroupSumExpr;
    QFont GroupFont;
    QStringList TitleGroup;
    QStringList SumTotalColumn;
    QStringList SumPageColumn;
    QFont SumFont;
    QColor SumBColor = Qt::white;
    QStringList ColumnsLayout;
    static QString ColumnsLayoutHint();

    void PreviewOrPrint(bool preview) override;
    bool BuildReport() override;
    void ExportToText(const QString& fileName) override;
    void ExportToRtf(const QString& fileName) override;

    // The data set the report prints: the grid's or the given one.
    db::DataSet* PrintDataSet() const;

    // One column as the report prints it.
    struct Column {
        QString fieldName;
        int width = 0; // pixels
        QString title;
        Qt::Alignment titleAlignment = Qt::AlignHCenter;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    QList<Column> Columns() const;

    // Makes the printer object make the built report's pages (the printer's title is the
    // report's); Generate makes them at once.
    void Bind(TQRPrinter& printer);
    void Generate(TQRPrinter& printer);
    // Whether an expression of the report asks for the page count (PAGECOUNT, not
    // SPANPAGECOUNT).
    bool NeedsPageCount() const;

private:
    struct Span;
    void OpenSpan(int tag, GridBand* previousChild);
    void PlaceColumn(const Column& c, int x, bool fixed, double zoom);
    void FinishSpan();
    double SpanZoom(const QList<Column>& cols, int from, bool firstSpan, int available, int* fixedWidth);
    void InstallHooks();
    report::PreparedReport Run(const report::ReportHooks& extra);
    int SumLabelHeight() const;

    report::ReportTemplate m_template;
    QPointer<TQvDBGrid> m_grid;
    db::DataSet* m_dataSet = nullptr;

    // The run's own counters.
    int m_spanPass = 0;
    int m_rowsOnPage = 0;
    int m_fillerRows = 0;
    double m_fillerHeight = 0; // mm

    // The span being built and what the column placement remembers between columns.
    Span* m_span = nullptr;
    std::vector<std::unique_ptr<Span>> m_spans;
    TsQRLabel* m_groupLabel = nullptr;
    QString m_groupCaption;
    TsQRExpr* m_totalLabel = nullptr;
    QString m_totalExpr;
    TsQRExpr* m_pageSumLabel = nullptr;
    QString m_pageSumExpr;
    int m_groupTitleHeight = 0;
    int m_fixedCount = 0;
};

} // namespace qv
