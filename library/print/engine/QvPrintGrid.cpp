/*
 * Turns the columns of a grid or data set into a banded report and runs it for preview, printing
 * or text export. BuildReport collects the columns, cuts them into spans where they are wider than
 * the page, and fills the bands of a span through OpenSpan, PlaceColumn and FinishSpan.
 * InstallHooks then adds the callbacks that steer the run, and Run hands the finished m_template
 * with these hooks to the report engine. The build and the hooks share the PrintGrid() state and a
 * few row counters, which are reset when a run begins, so one build can be run twice.
 * SetPrepared(true) must succeed before Bind, Generate or Run; PreviewOrPrint and ExportToText do
 * this themselves and drop the report at the end.
 */
#include "library/print/engine/QvPrintGrid.h"

#include "library/dialogs/QvMessageBoxes.h"
#include "library/grids/QvDBGrid.h"
#include "library/print/export/GridSnapshots.h"
#include "library/print/engine/PanelTexts.h"
#include "library/print/engine/PrintGridState.h"
#include "library/print/preview/PrintProgressForm.h"
#include "library/print/preview/QRPrinter.h"
#include "library/print/preview/QvRptPrev.h"
#include "library/print/reports/SQRAsciiExportFilter.h"
#include "platform/db/DataSet.h"
#include "platform/report/Expression.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <cmath>

namespace qv {

namespace {

// White stands for "no background": titles, sums and fixed cells with this colour are left
// transparent.
const QColor kWhite(Qt::white);

QFont songTi(int points)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(points);
    return f;
}

// The height of an AutoSize label in the font: its text and one pixel.
int labelHeight(const QFont& font)
{
    return int(std::lround(ScreenMetrics::textHeight(font))) + 1;
}

// The three parts of an expression line: the text after "<<", "||" and ">>" up to the next
// marker; anything outside a marked stretch goes to the left part.
struct LineParts {
    QString left, centre, right;
};

// Scans once from left to right and switches the target part at a marker. "<<A||B>>C" gives A, B
// and C; in "A||B" the unmarked A goes to the left part. The scan knows nothing of quotes, so a
// marker inside a quoted text splits the line too.
LineParts parseLine(const QString& source)
{
    const QString line = source.trimmed();
    LineParts parts;
    QString* target = nullptr;
    for (qsizetype i = 0; i < line.size();) {
        const QStringView rest = QStringView(line).mid(i);
        if (rest.startsWith(u"<<") || rest.startsWith(u"||") || rest.startsWith(u">>")) {
            target = rest.startsWith(u"<<") ? &parts.left : rest.startsWith(u"||") ? &parts.centre : &parts.right;
            // A marker that comes again starts its part afresh, so the last stretch of a kind
            // wins. This also drops unmarked text that stood before a "<<".
            target->clear();
            i += 2;
            continue;
        }
        if (target) *target += line[i];
        else parts.left += line[i];
        ++i;
    }
    parts.left = parts.left.trimmed();
    parts.centre = parts.centre.trimmed();
    parts.right = parts.right.trimmed();
    // A blank line becomes the expression of one space, so that PlaceExpressionLine still places a
    // label and the line keeps its height.
    if (parts.left.isEmpty() && parts.centre.isEmpty() && parts.right.isEmpty()) parts.left = QStringLiteral("' '");
    return parts;
}

// The line of a "field, text" list whose field names the column; empty when none does.
bool findColumnLine(const QStringList& lines, const QString& field, QString* text)
{
    for (const QString& line : lines) {
        // Only the first comma separates, so the text itself may hold commas, as in an expression
        // with several arguments.
        const qsizetype comma = line.indexOf(u',');
        if (comma < 0) continue;
        if (line.left(comma).trimmed().toUpper() == field.toUpper()) {
            *text = line.mid(comma + 1).trimmed();
            return true;
        }
    }
    // *text is left as it was when no line matches; the callers pass an empty string and rely on
    // that.
    return false;
}

// Where each line of the expression lists may ask for the page count ("PAGECOUNT", but not
// "SPANPAGECOUNT").
bool asksPageCount(const QString& text)
{
    const QString upper = text.toUpper();
    const qsizetype at = upper.indexOf(QStringLiteral("PAGECOUNT"));
    // In "SPANPAGECOUNT" the match is at index 4 and the character before it is the N of "SPAN",
    // which rules it out.
    return at == 0 || (at > 0 && upper[at - 1] != u'N');
}

void showError(const QString& text)
{
    ui::DialogService::messageBox(ConvertCaption(QStringLiteral("错误")), ConvertCaption(text), QMessageBox::Critical,
                                  QMessageBox::Ok);
}

} // namespace

// The bands of one span pass: its column titles, the data rows and their footer, and either a
// group or the filler rows with their footer.
struct TQvPrintGrid::Span {
    // The number of the pass, 0 for the first. The hooks compare it with m_spanPass to decide
    // whether the titles of this span print.
    int tag = 0;
    // Holds the column titles when there is neither a group title nor a master data set; it is
    // created in the other cases too, because the next span's child hangs from it.
    GridBand* child = nullptr;
    GridBand* a = nullptr;
    GridBand* aHeader = nullptr;
    GridBand* aFooter = nullptr;
    // Null together with cFooter when GroupExpr is set; group and groupFooter are null when it is
    // not.
    GridBand* c = nullptr;
    GridBand* cFooter = nullptr;
    GridBand* group = nullptr;
    GridBand* groupFooter = nullptr;
    // Where the column titles start inside aHeader or group, below the grid header or the group
    // title already placed there.
    int titleTop = 0;
};

// --- TPrintCustomGrid ---

TPrintCustomGrid::TPrintCustomGrid(QObject* owner) : QObject(owner)
{
    RegisterGridPrintFunctions();
    PageTitle1Font = PageTitle2Font = songTi(12);
    PageHeadFont = PageFootFont = GridHeadExprFont = GridFootExprFont = GridHeadFont = DataFont = songTi(9);
    // The default foot line is itself an expression: the page number, followed by a continuation
    // mark when SPANPAGENUM is above 1.
    GridFootExpr = QStringList{QStringLiteral("'第 '+PAGENUM+' 页'+IF(SPANPAGENUM>1,' (续页)',' ')")};
}

TPrintCustomGrid::~TPrintCustomGrid() = default;

void TPrintCustomGrid::SetPrepared(bool active)
{
    // Asking for the present state does nothing, so a report that is already prepared is not
    // rebuilt after a property change; it must be set to false first.
    if (active == m_prepared) return;
    if (active && BuildReport()) {
        m_prepared = true;
        return;
    }
    // Reached when switching off and also when BuildReport returns false, so a refused build
    // leaves no report behind. An exception from BuildReport passes this line by, and the caller
    // has to clean up.
    m_report.reset();
    m_prepared = false;
}

void TPrintCustomGrid::CreateReport()
{
    if (m_report) return;
    m_report = std::make_unique<GridReport>();
    GridReport& r = *m_report;
    r.textMode = m_textMode;
    // The page settings go in before BuildPageHeader, whose labels take their band width from
    // printableWidth().
    r.page = Page.Settings();
    r.title = PageTitle2.isEmpty() ? PageTitle1 : PageTitle2;
    r.font = DataFont;
    r.lastPageFooter = PrintLastPageFooter;
    BuildPageHeader();
    r.detail = r.addBand(report::BandType::MasterData);
}

// Places up to three labels at the same top, one for each part that is not empty, and returns the
// height of one line. parseLine leaves at least one part filled, so the result comes from a real
// label.
int TPrintCustomGrid::PlaceExpressionLine(GridBand* band, const QString& line, const QFont& font, int top,
                                          bool transparent)
{
    const LineParts parts = parseLine(line);
    int height = 0;
    const std::pair<const QString*, Qt::Alignment> placed[] = {
        {&parts.left, Qt::AlignLeft}, {&parts.centre, Qt::AlignHCenter}, {&parts.right, Qt::AlignRight}};
    for (const auto& [text, alignment] : placed) {
        if (text->isEmpty()) continue;
        TsQRExpr* label = m_report->addLabel<TsQRExpr>(band);
        label->Expression = *text;
        label->AutoSize = true;
        label->WordWrap = false;
        label->AlignToBand = true;
        label->BandWidth = m_report->printableWidth();
        label->Alignment = alignment;
        label->Font = font;
        label->Transparent = transparent;
        height = labelHeight(font);
        label->Rect = QRectF(0, top, 0, height);
    }
    return height;
}

void TPrintCustomGrid::BuildPageHeader()
{
    GridReport& r = *m_report;
    // The band is made even without any lines, because the spans, the page height sum and the
    // hooks use it without a check.
    if (!r.pageHeader) r.pageHeader = r.addBand(report::BandType::PageHeader);
    int top = 0;
    for (const QString& line : PageHeadExpr) top += PlaceExpressionLine(r.pageHeader, line, PageHeadFont, top, true);
    if (!PageHeadExpr.isEmpty()) r.pageHeader->height = top + 5;
}

void TPrintCustomGrid::BuildPageFooter()
{
    GridReport& r = *m_report;
    if (!r.pageFooter) r.pageFooter = r.addBand(report::BandType::PageFooter);
    // Starts below what the band already holds: FinishSpan may have put the grid footer there
    // first.
    int top = r.pageFooter->height;
    for (const QString& line : PageFootExpr) top += PlaceExpressionLine(r.pageFooter, line, PageFootFont, top, true);
    r.pageFooter->height = top;
}

// Places the lines below the present content of the band. The quarter line of space shifts a label
// down but is not added to the running height: on an empty band with labels 16 high, two lines
// start at 4 and 20 and the band becomes 35 high.
void TPrintCustomGrid::PlaceLines(GridBand* band, const QStringList& lines, const QFont& font)
{
    int running = band->height;
    for (const QString& line : lines) {
        const int height = labelHeight(font);
        running += PlaceExpressionLine(band, line, font, running + int(std::lround(height * 0.25)), true);
    }
    band->height = running + 3;
}

void TPrintCustomGrid::BuildGridHeader(GridBand* band)
{
    GridReport& r = *m_report;
    for (const auto& [title, font] : {std::pair{&PageTitle1, &PageTitle1Font}, std::pair{&PageTitle2, &PageTitle2Font}}) {
        if (title->trimmed().isEmpty()) continue;
        TsQRLabel* label = r.addLabel<TsQRLabel>(band);
        label->SetCaption(*title);
        label->Font = *font;
        label->Alignment = Qt::AlignHCenter;
        label->AlignToBand = true;
        label->BandWidth = r.printableWidth();
        label->Transparent = true;
        label->AutoSize = true;
        const int height = labelHeight(*font);
        label->Rect = QRectF(0, band->height, 0, height);
        // Moves on by a quarter more than the label height, which leaves space below the title: a
        // label of 16 takes 20.
        band->height += int(std::lround(height * 1.25));
    }
    // A panel takes precedence; the expression lines are used only when no panel is set. The
    // footer follows the same rule.
    if (GridHeadPanel) PanelToBand(GridHeadPanel, GridHeadPanelStartY, band, GridHeadPanelEndY);
    else if (!GridHeadExpr.isEmpty()) PlaceLines(band, GridHeadExpr, GridHeadExprFont);
}

void TPrintCustomGrid::BuildGridFooter(GridBand* band)
{
    if (GridFootPanel) PanelToBand(GridFootPanel, GridFootPanelStartY, band, GridFootPanelEndY);
    else if (!GridFootExpr.isEmpty()) PlaceLines(band, GridFootExpr, GridFootExprFont);
}

// Copies the strip of the panel from startY to endY to the end of the band. With a strip from 20
// to 60 and a band already 30 high, the band grows to 70 and a text at 25 in the panel lands at
// 35.
void TPrintCustomGrid::PanelToBand(QWidget* panel, int startY, GridBand* band, int endY)
{
    if (!panel || endY < startY) return;
    const int oldHeight = band->height;
    // Both limits at 0 mean the whole panel, not an empty strip.
    band->height += (startY == 0 && endY == 0) ? panel->height() : endY - startY;
    for (const PanelText& t : PanelTexts(panel, startY, endY, false)) {
        const int top = oldHeight + t.top - startY;
        if (t.kind == PanelText::Text) {
            TsQRLabel* label = m_report->addLabel<TsQRLabel>(band);
            label->SetCaption(t.text);
            label->Font = t.font;
            label->Transparent = true;
            label->AutoSize = true;
            label->Rect = QRectF(t.left, top, t.width, labelHeight(t.font));
            continue;
        }
        report::ReportItem shape = t.shape;
        shape.rect.moveTo(t.left, top);
        band->shapes.prepend(shape); // sent to the back
    }
}

void TPrintCustomGrid::PanelToLines(QWidget* panel, int startY, QStringList& lines, int endY)
{
    if (!panel || endY < startY) return;
    lines = PanelTextLines(panel, startY, endY);
}

// Replaces GridHeadExpr with the text of the panel strip. The panel stays set, so BuildGridHeader
// goes on using it until GridHeadPanel is cleared.
void TPrintCustomGrid::GridHeadPanelToLines()
{
    if (GridHeadPanel) PanelToLines(GridHeadPanel, GridHeadPanelStartY, GridHeadExpr, GridHeadPanelEndY);
}

void TPrintCustomGrid::GridFootPanelToLines()
{
    if (GridFootPanel) PanelToLines(GridFootPanel, GridFootPanelStartY, GridFootExpr, GridFootPanelEndY);
}

// Every expression of the built report parses, so that a faulty one stops the building and not
// the printing halfway.
static void CheckExpressions(const report::ReportTemplate& t)
{
    for (const report::ReportBand& b : t.bands) {
        // The parsed result is thrown away; the call is made for the exception a faulty expression
        // raises, which PreviewOrPrint reports as a failed build.
        if (!b.condition.isEmpty()) report::Expression::parse(b.condition);
        for (const report::ReportItem& i : b.items)
            if (i.kind == report::ItemKind::Text) report::parseTextTemplate(i.text);
    }
}

// --- TQvPrintGrid ---

TQvPrintGrid::TQvPrintGrid(QObject* owner) : TPrintCustomGrid(owner)
{
    GroupFont = SumFont = songTi(9);
}

// Defined here because m_spans owns Span objects, and their deletion needs the full Span type,
// which is declared in this file.
TQvPrintGrid::~TQvPrintGrid() = default;

QString TQvPrintGrid::ColumnsLayoutHint()
{
    return QStringLiteral("ColumnsLayout属性主要用于手工设置字段的显示顺序和宽度\r"
                          "格式为：字段名,显示宽度 ;如果定义此值，则打印时将按照此顺序和宽度打印\r"
                          "如果不定义，则按DBGird实际显示,动态设置字段顺序和宽度");
}

void TQvPrintGrid::SetDBGrid(TQvDBGrid* grid)
{
    m_grid = grid;
    // Grid and data set exclude each other: setting one clears the other. Passing null clears just
    // its own side.
    if (grid) m_dataSet = nullptr;
}

void TQvPrintGrid::SetDataSet(db::DataSet* dataSet)
{
    m_dataSet = dataSet;
    if (dataSet) m_grid = nullptr;
}

db::DataSet* TQvPrintGrid::PrintDataSet() const
{
    return m_grid ? m_grid->DataSet() : m_dataSet;
}

// Lists the columns to print, in order, with their widths in pixels before any zoom. Without
// ColumnsLayout these are the visible grid columns or fields; with it, its lines alone decide, and
// visibility is not looked at.
QList<TQvPrintGrid::Column> TQvPrintGrid::Columns() const
{
    QList<Column> out;
    db::DataSet* ds = PrintDataSet();
    if (!ds) return out;
    // A field's display width is counted in characters, so it is multiplied by the width of an "X"
    // plus one pixel: 10 characters with an X of 6 pixels give 70.
    const double charWidth = ScreenMetrics::textWidth(QStringLiteral("X"), DataFont) + 1;
    auto fromField = [&](const db::Field& f, int width) {
        Column c;
        c.fieldName = f.fieldName();
        c.width = width;
        c.title = f.displayLabel();
        c.titleAlignment = Qt::AlignHCenter;
        c.alignment = f.alignment();
        return c;
    };
    auto fromGrid = [&](TQvColumn* col, int width) {
        Column c;
        c.fieldName = col->FieldName();
        c.width = width;
        c.title = PrintedTitle(*col);
        c.titleAlignment = col->Title()->Alignment();
        c.alignment = col->Alignment();
        return c;
    };
    if (ColumnsLayout.isEmpty()) {
        if (m_grid) {
            TQvDBGridColumns* columns = m_grid->Columns();
            for (int i = 0; i < columns->Count(); ++i) {
                TQvColumn* col = columns->GetColumn(i);
                if (col->Visible()) out.append(fromGrid(col, col->Width()));
            }
        } else {
            for (int i = 0; i < ds->fieldCount(); ++i) {
                const db::Field& f = *ds->field(i);
                if (f.visible()) out.append(fromField(f, int(std::lround(f.displayWidth() * charWidth))));
            }
        }
        return out;
    }
    for (const QString& line : ColumnsLayout) {
        const qsizetype comma = line.indexOf(u',');
        if (comma < 0) continue;
        const QString name = line.left(comma).trimmed();
        bool ok = false;
        const int width = line.mid(comma + 1).trimmed().toInt(&ok);
        // A line without a comma, with a width that is no whole number, or with a width of 0 or
        // less is passed over without a message.
        if (!ok || width <= 0) continue;
        TQvColumn* col = nullptr;
        if (m_grid)
            for (int i = 0; i < m_grid->Columns()->Count() && !col; ++i)
                if (m_grid->Columns()->GetColumn(i)->FieldName() == name) col = m_grid->Columns()->GetColumn(i);
        if (col) {
            out.append(fromGrid(col, width));
            continue;
        }
        // A name the grid does not have is looked up among the fields, so a layout can print a
        // field that has no grid column. A name found in neither place is skipped.
        for (int i = 0; i < ds->fieldCount(); ++i)
            if (ds->field(i)->fieldName() == name) {
                out.append(fromField(*ds->field(i), width));
                break;
            }
    }
    return out;
}

bool TQvPrintGrid::NeedsPageCount() const
{
    // Collects the texts that are printed as expressions. The page titles and TitleGroup are
    // missing on purpose of the build: they are placed as plain captions.
    QStringList texts = GridFootExpr + GridHeadExpr + GroupSumExpr;
    texts << GroupTitleExpr;
    texts += PageHeadExpr + PageFootExpr + SumPageColumn + SumTotalColumn;
    for (const QString& t : texts)
        if (asksPageCount(t)) return true;
    return false;
}

// The zoom of a span from column `from` on: the columns that fit are stretched to the width;
// a first column wider than the page alone is scaled down to it.
double TQvPrintGrid::SpanZoom(const QList<Column>& cols, int from, bool firstSpan, int available, int* fixedWidth)
{
    double zoom = 1.0;
    // Later spans repeat the fixed columns, so their width is taken off at once; in the first span
    // the loop meets these columns itself.
    int sum = firstSpan ? 0 : *fixedWidth;
    int nonFixed = 0;
    bool overflow = false;
    for (int i = from; i < cols.size(); ++i) {
        const bool fixed = firstSpan && i < m_fixedCount;
        if (sum + cols[i].width > available) {
            overflow = true;
            if (firstSpan && fixed) {
                // The fixed columns alone are too wide: they print as ordinary columns.
                m_fixedCount = 0;
                *fixedWidth = 0;
                nonFixed = 0;
                for (int k = 0; k < i; ++k) nonFixed += cols[k].width;
            }
            // With 700 available and widths of 100 (fixed), 200, 200 and 300, the last one does
            // not fit, and the zoom is (700 - 100) / 400 = 1.5. If the very first free column is
            // 1200 wide, nonFixed is 0 and the zoom is 600 / 1200 = 0.5.
            zoom = nonFixed > 0 ? double(available - *fixedWidth) / nonFixed
                                : double(available - *fixedWidth) / cols[i].width;
            break;
        }
        sum += cols[i].width;
        if (!fixed) nonFixed += cols[i].width;
    }
    // When all remaining columns fit, they are stretched only on request. A span cut off by the
    // page width is stretched in any case.
    if (!overflow && ZoomToPageWidth && nonFixed > 0) zoom = double(available - *fixedWidth) / nonFixed;
    return zoom;
}

// Builds bands, labels and hooks from the current properties. False means that there is nothing to
// print: no source, a closed data set, no columns, or no rows.
bool TQvPrintGrid::BuildReport()
{
    db::DataSet* ds = PrintDataSet();
    if (!m_grid && !m_dataSet) return false;
    if (!ds || !ds->isActive()) return false;
    // An empty data set is accepted when there is a master, since its rows may depend on the
    // current master record.
    if (ds->isEmpty() && !MasterDataSet) return false;
    if (MasterDataSet && !MasterDataSet->isActive()) return false;
    const QList<Column> cols = Columns();
    if (cols.isEmpty()) return false;

    PrintGridState& state = PrintGrid();
    ds->first();
    try {
        state.RecordTotal = ds->recordCount();
    } catch (const std::exception&) {
        // -1 marks an unknown count; the row hook then reports no progress, as it divides by this
        // total.
        state.RecordTotal = -1;
    }
    const TPrinterOrientation savedOrientation = Page.Orientation();
    const int savedFixed = FixedCols;
    // Asking for more fixed columns than there are turns them off. The working copy is separate
    // from FixedCols because SpanZoom may set it to 0 for this build.
    m_fixedCount = FixedCols > cols.size() ? 0 : FixedCols;
    state.SpanWidth = 0;
    state.ExtraSpans = 0;
    m_rowsOnPage = m_fillerRows = 0;
    m_groupLabel = nullptr;
    m_totalLabel = m_pageSumLabel = nullptr;
    m_spans.clear();
    CreateReport();
    GridReport& r = *m_report;
    // Set again here because CreateReport returns at once when a report object already exists.
    r.textMode = m_textMode;

    const QString dataName = ds->name.isEmpty() ? QStringLiteral("DataSet") : ds->name;
    // The printed data set must be the first entry: OpenSpan and PlaceColumn take its name from
    // dataSets.first().
    r.dataSets.append({dataName, ds});
    if (MasterDataSet) {
        QString masterName = MasterDataSet->name.isEmpty() ? QStringLiteral("MasterDataSet") : MasterDataSet->name;
        // Bands refer to their data sets by name, so the two names must differ, ignoring case. If
        // both are called "Query1", the master is entered as "MasterDataSet".
        if (masterName.compare(dataName, Qt::CaseInsensitive) == 0) masterName = QStringLiteral("MasterDataSet");
        r.dataSets.append({masterName, MasterDataSet});
        r.detail->band.dataSet = masterName;
    } else {
        // Without a master the titles and the grid header stand in the page header. With one,
        // OpenSpan puts them in the header of the data band instead.
        BuildGridHeader(r.pageHeader);
    }

    int available = r.printableWidth();
    // Turns the page when the plain widths, before any zoom, add up to more than the portrait
    // width. Default paper is left as it is.
    if (AutoPageVertToHorz && !r.page.landscape && Page.PaperSize() != TQRPaperSize::Default) {
        int sum = 0;
        for (const Column& c : cols) {
            sum += c.width;
            if (sum > available) {
                r.page.landscape = true;
                break;
            }
        }
    }
    // Read again, because the page may just have been turned.
    available = r.printableWidth();
    // For text export the width is given in characters: 80 columns with an X of 6 pixels make 480.
    if (m_textMode && ExportTxtColsPerRow > 0)
        available = int(std::lround(ScreenMetrics::textWidth(QStringLiteral("X"), DataFont) * ExportTxtColsPerRow));

    int fixedWidth = 0;
    for (int i = 0; i < m_fixedCount; ++i) fixedWidth += cols[i].width;
    OpenSpan(0, nullptr);
    double zoom = SpanZoom(cols, 0, true, available, &fixedWidth);
    int x = 0;
    // A span always takes its first column, however wide: it is scaled down to the page.
    bool spanHasColumn = false;
    for (int i = 0; i < cols.size(); ++i) {
        const bool fixed = i < m_fixedCount;
        // Compares the unzoomed width of the column, as SpanZoom did, so that both cut the span at
        // the same column.
        if (x + cols[i].width <= available || fixed || !spanHasColumn) {
            PlaceColumn(cols[i], x, fixed, zoom);
            // Taking off 0.49 before rounding nearly always rounds down (133.7 becomes 133), so
            // that the stretched columns do not add up to more than the page width.
            x += fixed ? cols[i].width : int(std::lround(cols[i].width * zoom - 0.49));
            spanHasColumn = spanHasColumn || !fixed;
            continue;
        }
        // Without span pages, the columns that do not fit are left out of the print.
        if (!AllowSpanPage) break;
        // The order matters: FinishSpan draws its line with the SpanWidth of the old span, so it
        // must run before SpanWidth is set to 0 and before OpenSpan replaces m_span.
        FinishSpan();
        ++state.ExtraSpans;
        OpenSpan(state.ExtraSpans, m_span->child);
        zoom = SpanZoom(cols, i, false, available, &fixedWidth);
        state.SpanWidth = 0;
        x = 0;
        // The fixed columns are printed again at the left of the new span, at their own width,
        // without the zoom.
        for (int k = 0; k < m_fixedCount; ++k) {
            PlaceColumn(cols[k], x, true, zoom);
            x += cols[k].width;
        }
        PlaceColumn(cols[i], x, false, zoom);
        x += int(std::lround(cols[i].width * zoom - 0.49));
    }
    FinishSpan();
    // Comes after the last span, because the hooks are entered under the names of the bands of all
    // spans.
    InstallHooks();
    // Lets a label draw itself. An item that has no label object in the report is answered with
    // false.
    r.hooks.printItem = [this](report::ItemPrint& p) {
        TsQRCustomLabel* label = m_report ? m_report->label(p.item) : nullptr;
        if (!label) return false;
        label->Print(p, m_report->textMode);
        return true;
    };
    m_template = r.toTemplate();
    CheckExpressions(m_template);
    FixedCols = savedFixed;
    Page.SetOrientation(savedOrientation);
    return true;
}

// Creates the bands of a span and makes it the current one for PlaceColumn and FinishSpan. The
// child bands form a chain: the first hangs from the master band or the page header, each later
// one from the child before it.
void TQvPrintGrid::OpenSpan(int tag, GridBand* previousChild)
{
    GridReport& r = *m_report;
    auto span = std::make_unique<Span>();
    span->tag = tag;
    const QString childParent = previousChild ? previousChild->band.name
                                : MasterDataSet ? r.detail->band.name
                                                : r.pageHeader->band.name;
    span->child = r.addBand(report::BandType::Child, childParent);
    span->child->tag = tag;
    span->a = r.addBand(report::BandType::SubDetail, r.detail->band.name);
    span->a->band.dataSet = r.dataSets.first().first;
    // Later spans need this header even without a master and with no content, because its hook
    // forces the new page on which the span starts.
    if (MasterDataSet || tag > 0) {
        span->aHeader = r.addBand(report::BandType::SubDetailHeader, span->a->band.name);
        if (MasterDataSet) {
            BuildGridHeader(span->aHeader);
            span->titleTop = span->aHeader->height;
        }
    }
    span->aFooter = r.addBand(report::BandType::SubDetailFooter, span->a->band.name);
    if (!GroupExpr.isEmpty()) {
        span->group = r.addBand(report::BandType::SubDetailGroupHeader, span->a->band.name);
        span->group->band.condition = GroupExpr;
        if (!GroupTitleExpr.trimmed().isEmpty()) {
            TsQRExpr* title = r.addLabel<TsQRExpr>(span->group);
            title->Expression = GroupTitleExpr;
            title->Font = GroupFont;
            title->Transparent = true;
            const int height = labelHeight(GroupFont);
            // Leaves half a label of space, split above and below: a label of 16 gives a height of
            // 24 and a top of 4.
            m_groupTitleHeight = int(std::lround(height * 1.5));
            title->Rect = QRectF(0, (m_groupTitleHeight - height) / 2, 0, height);
            span->group->height = m_groupTitleHeight;
            span->titleTop = m_groupTitleHeight;
        }
        span->groupFooter = r.addBand(report::BandType::SubDetailGroupFooter, span->group->band.name);
        int running = 0;
        // These sums stand in the footer of the whole data band and take the place of
        // SumTotalColumn there. The group footer receives the SumPageColumn sums from PlaceColumn.
        for (const QString& line : GroupSumExpr) {
            TsQRExpr* sum = r.addLabel<TsQRExpr>(span->aFooter);
            sum->Expression = line;
            sum->Master = span->a->band.name;
            sum->Font = GroupFont;
            sum->Transparent = true;
            const int height = labelHeight(GroupFont);
            sum->Rect = QRectF(0, running + int(std::lround(height * 0.25)), 0, height);
            running += int(std::lround(height * 1.25));
        }
        span->aFooter->height = running;
    } else {
        span->c = r.addBand(report::BandType::SubDetail, span->a->band.name);
        // While a page is still filling up, the needData hook of this band answers false after a
        // row, and the band must then print nothing.
        span->c->band.printIfEmpty = false;
        span->cFooter = r.addBand(report::BandType::SubDetailFooter, span->c->band.name);
    }
    // Forgets the last labels, so that a column of the new span is not merged into a caption or
    // sum of the previous one.
    m_groupLabel = nullptr;
    m_totalLabel = m_pageSumLabel = nullptr;
    m_groupCaption.clear();
    m_totalExpr.clear();
    m_pageSumExpr.clear();
    m_span = span.get();
    m_spans.push_back(std::move(span));
}

int TQvPrintGrid::SumLabelHeight() const
{
    // RowSpace is a share of the text height: with text 12 high and a RowSpace of 0.5, the label
    // is 18 high.
    return int(std::lround((1 + RowSpace) * ScreenMetrics::textHeight(SumFont)));
}

void TQvPrintGrid::PlaceColumn(const Column& col, int x, bool fixed, double zoom)
{
    GridReport& r = *m_report;
    Span& s = *m_span;
    const bool grid = PrintGridLine;
    const bool text = r.textMode;
    const int titleHeight = int(std::lround((1 + RowSpace) * ScreenMetrics::textHeight(GridHeadFont)));
    // One pixel wider than the step to the next column, so that neighbours overlap by a pixel and
    // share one frame line.
    const int width = fixed ? col.width + 1 : int(std::lround(col.width * zoom - 0.49)) + 1;
    const bool groupTitle = !GroupExpr.isEmpty() && !GroupTitleExpr.trimmed().isEmpty();
    // The titles go where they must be repeated: over each group if it has a title, in the data
    // header with a master, and otherwise in the child band.
    GridBand* holder = groupTitle ? s.group : MasterDataSet ? s.aHeader : s.child;
    const int top = groupTitle || MasterDataSet ? s.titleTop : 0;

    TsQRLabel* title = r.addLabel<TsQRLabel>(holder);
    title->SetCaption(col.title);
    title->Alignment = col.titleAlignment;
    title->Font = GridHeadFont;
    title->AutoSize = false;
    title->Transparent = GridHeadBColor == kWhite;
    title->Color = GridHeadBColor;
    title->Frame.DrawLeft = title->Frame.DrawRight = grid;
    title->Frame.DrawTop = title->Frame.DrawBottom = true;
    title->Rect = QRectF(x, top, width, titleHeight);
    const bool titleGroups = !TitleGroup.isEmpty() && !text;
    // One pixel less than the labels, so that the first row, which starts at -1, lies on the
    // bottom line of the titles.
    holder->height = top + (titleGroups ? 2 * titleHeight : titleHeight) - 1;

    if (titleGroups) {
        QString caption;
        if (!findColumnLine(TitleGroup, col.fieldName, &caption)) {
            // A column outside any title group gets a title over both title rows. It also ends the
            // running group, so an equal caption further right starts a new label.
            title->Rect.setHeight(2 * titleHeight);
            m_groupLabel = nullptr;
        } else if (m_groupLabel && caption == m_groupCaption) {
            // The overlapping pixel counts once: a label of 101 joined by a column of 81 becomes
            // 181 wide.
            m_groupLabel->Rect.setWidth(m_groupLabel->Rect.width() + width - 1);
            title->Rect.moveTop(top + titleHeight);
            if (!grid) title->Frame.DrawTop = false;
        } else {
            TsQRLabel* group = r.addLabel<TsQRLabel>(holder);
            group->SetCaption(caption);
            group->Alignment = Qt::AlignHCenter;
            group->Font = GridHeadFont;
            group->AutoSize = false;
            group->Rect = QRectF(x, top, width, titleHeight);
            group->Color = title->Color;
            group->Transparent = title->Transparent;
            group->Frame.DrawLeft = group->Frame.DrawRight = grid;
            group->Frame.DrawTop = true;
            title->Rect.moveTop(top + titleHeight);
            m_groupLabel = group;
            m_groupCaption = caption;
        }
    }

    const int cellHeight = int(std::lround((1 + RowSpace) * ScreenMetrics::textHeight(DataFont)));
    TsQRDBText* cell = r.addLabel<TsQRDBText>(s.a);
    cell->DataSet = PrintDataSet();
    cell->DataSetName = r.dataSets.first().first;
    cell->DataField = col.fieldName;
    cell->Font = DataFont;
    cell->AutoSize = false;
    cell->Rect = QRectF(x, -1, width, cellHeight);
    cell->Transparent = true;
    cell->Alignment = col.alignment;
    cell->Frame.DrawLeft = cell->Frame.DrawRight = cell->Frame.DrawBottom = grid;
    cell->Frame.DrawTop = grid && !text;
    if (fixed && FixedColor != kWhite) {
        cell->Color = FixedColor;
        cell->Transparent = false;
    }
    s.a->height = cellHeight - 1;
    // Adds up the width without the overlaps; FinishSpan draws its closing line from this sum.
    PrintGrid().SpanWidth += width - 1;

    if (s.c) {
        // The blank cell copies place, colour and frame of the data cell, so that filler rows
        // continue the table down the page.
        TsQRLabel* filler = r.addLabel<TsQRLabel>(s.c);
        filler->SetCaption(QStringLiteral(" "));
        filler->Font = DataFont;
        filler->AutoSize = false;
        filler->Rect = cell->Rect;
        filler->Color = cell->Color;
        filler->Transparent = cell->Transparent;
        filler->Frame.DrawLeft = cell->Frame.DrawLeft;
        filler->Frame.DrawRight = cell->Frame.DrawRight;
        filler->Frame.DrawTop = cell->Frame.DrawTop;
        filler->Frame.DrawBottom = grid;
        s.c->height = cellHeight - 1;
    }

    // A sum under the column; neighbours with the same expression share one wider label.
    auto sumLabel = [&](const QStringList& lines, GridBand* band, TsQRExpr*& remembered, QString& rememberedExpr,
                        bool pageSum) {
        // Stays empty when the column has no line in the list. Neighbours without a sum therefore
        // merge as well, into one blank label that carries the frame on.
        QString expr;
        findColumnLine(lines, col.fieldName, &expr);
        if (remembered && expr == rememberedExpr) {
            remembered->Rect.setWidth(remembered->Rect.width() + width - 1);
            return;
        }
        TsQRExpr* sum = r.addLabel<TsQRExpr>(band);
        Qt::Alignment alignment = col.alignment;
        QString source = expr;
        const std::pair<const char16_t*, Qt::Alignment> marks[] = {
            {u"<<", Qt::AlignLeft}, {u"||", Qt::AlignHCenter}, {u">>", Qt::AlignRight}};
        // A mark at the very start overrides the alignment of the column, so ">>" before an
        // expression sets it to the right. Marks further on are left in the text.
        for (const auto& [mark, markAlignment] : marks)
            if (source.startsWith(QStringView(mark))) {
                alignment = markAlignment;
                source = source.mid(2);
                break;
            }
        // An empty text cannot serve as an expression, so one space is printed in its place.
        sum->Expression = source.trimmed().isEmpty() ? QStringLiteral("' '") : source;
        sum->Alignment = alignment;
        sum->Font = SumFont;
        sum->AutoSize = false;
        sum->Rect = QRectF(x, -1, width, SumLabelHeight());
        sum->Transparent = SumBColor == kWhite;
        sum->Color = SumBColor;
        sum->Master = s.a->band.name;
        sum->ResetAfterPrint = true;
        if (pageSum) {
            sum->Frame.DrawLeft = sum->Frame.DrawRight = grid;
            sum->Frame.DrawTop = sum->Frame.DrawBottom = true;
            band->height = SumLabelHeight() - 1;
        } else {
            sum->Frame.DrawLeft = sum->Frame.DrawRight = grid;
            sum->Frame.DrawBottom = true;
            sum->Frame.DrawTop = !grid || !text;
            // Like the rows, the total overlaps the line above it by a pixel, so that it fits in
            // the row the last page keeps free for it.
            band->height = SumLabelHeight() - 1;
        }
        remembered = sum;
        rememberedExpr = expr;
    };
    // Totals go in the data footer unless the GroupSumExpr lines already fill it.
    if (!SumTotalColumn.isEmpty() && (GroupExpr.isEmpty() || GroupSumExpr.isEmpty()))
        sumLabel(SumTotalColumn, s.aFooter, m_totalLabel, m_totalExpr, false);
    if ((SumOnEachPage || !GroupExpr.trimmed().isEmpty()) && !SumPageColumn.isEmpty())
        sumLabel(SumPageColumn, s.group ? s.groupFooter : s.cFooter, m_pageSumLabel, m_pageSumExpr, true);
}

void TQvPrintGrid::FinishSpan()
{
    GridReport& r = *m_report;
    Span& s = *m_span;
    // Here the table ends wherever its last row falls, so the grid footer follows the rows. In the
    // other case the number of rows on a page is fixed, and the grid footer moves to the page
    // footer.
    if (!GroupExpr.isEmpty() || (!SumOnEachPage && RowsPerPage < 1)) {
        BuildGridFooter(s.aFooter);
        s.aFooter->height += 20;
        if (PrintGridLine) {
            report::ReportItem line;
            line.kind = report::ItemKind::Line;
            // Lies one pixel above the footer, on the bottom line of the last row, and is as wide
            // as this span.
            line.rect = QRectF(0, -1, PrintGrid().SpanWidth + 1, 0);
            line.color = QColor(0x80, 0x80, 0x80);
            line.lineWidth = ScreenMetrics::toMm(1);
            s.aFooter->shapes.append(line);
        }
        if (!r.pageFooter) BuildPageFooter();
        return;
    }
    // Built with the first span and shared by the later ones. The grid footer goes in first, as
    // BuildPageFooter adds its lines below what is there.
    if (!r.pageFooter) {
        r.pageFooter = r.addBand(report::BandType::PageFooter);
        BuildGridFooter(r.pageFooter);
        BuildPageFooter();
    }
    const int marginPx = ScreenMetrics::toPixels(r.page.top) + ScreenMetrics::toPixels(r.page.bottom);
    const int h = r.pageHeight() - marginPx - r.pageHeader->height - r.pageFooter->height;
    int b = h - s.child->height - (s.cFooter ? s.cFooter->height : 0);
    const int rowHeight = qMax(1, s.a->height);
    // With b at 863 and rows of 17, 50 rows fit and 49 are taken, one less than the room allows.
    // This overwrites the property, so that later spans use the same number; the print and export
    // methods save and restore it.
    if (RowsPerPage < 1) RowsPerPage = qMax(0, b / rowHeight - 1);
    b -= RowsPerPage * rowHeight;
    // The rest, here 863 - 833 = 30, goes to the page footer. A later span of the same heights
    // then finds a rest of 0 and adds nothing.
    if (b >= 0) r.pageFooter->height += b;
}

// The events of the run (see the class comment): the span passes print their titles only in
// their own pass, the page counter of each pass, the rows on a page and the blank rows that
// fill the last page, the page sums and the forced pages between spans.
void TQvPrintGrid::InstallHooks()
{
    GridReport& r = *m_report;
    report::ReportHooks& h = r.hooks;
    const bool master = MasterDataSet != nullptr;
    // Runs before each run, so the pre-pass that counts the pages leaves nothing behind for the
    // real one.
    h.beforeReport = [this, master](report::ReportControl& ctl) {
        PrintGridState& st = PrintGrid();
        st.SpanPageNo = 0;
        st.CurrentSpan = 0;
        st.PrintedRecords = 0;
        st.CurrentReport = &ctl;
        st.ReportHasDataSet = master;
        m_spanPass = 0;
        m_fillerHeight = 0;
        m_rowsOnPage = 0;
        m_fillerRows = 0;
    };
    // A new span pass starts its own page count.
    h.beforePrint.insert(r.pageHeader->band.name, [this](report::BandPrint&, report::ReportControl&) {
        PrintGridState& st = PrintGrid();
        // The data footer has already moved m_spanPass on, and the next page header notices it
        // here. A first span of three pages counts 1, 2, 3, and the page after it starts at 1
        // again.
        if (m_spanPass != st.CurrentSpan) {
            st.CurrentSpan = m_spanPass;
            st.SpanPageNo = 0;
        }
        ++st.SpanPageNo;
    });
    if (master)
        h.beforePrint.insert(r.detail->band.name, [this](report::BandPrint&, report::ReportControl& ctl) {
            PrintGrid().CurrentSpan = 0;
            // Each master record runs through all spans again, starting with the first.
            m_spanPass = 0;
            if (PrintGrid().ExtraSpans > 0 || MasterForceNewPage) ctl.forceNewPage();
        });
    for (const auto& span : m_spans) {
        // The hooks keep this raw pointer, so m_spans must stay unchanged as long as they may run.
        const Span* s = span.get();
        const QString a = s->a->band.name;
        h.beforePrint.insert(s->child->band.name,
                             [this, s](report::BandPrint& p, report::ReportControl&) { p.print = m_spanPass == s->tag; });
        h.afterPrint.insert(a, [this, a, master](const report::BandPrint&, report::ReportControl& ctl) {
            PrintGridState& st = PrintGrid();
            ++m_rowsOnPage;
            // Only the last record knows how many blank rows are needed: with 30 rows to a page
            // and 12 printed, 18 remain.
            if (ctl.atLastRecord(a)) m_fillerRows = RowsPerPage - m_rowsOnPage;
            else m_fillerRows = 0;
            ++st.PrintedRecords;
            // The rows are printed once for every span: with one extra span and 200 records, 100
            // printed rows are 100 * 100 / (2 * 200) = 25 percent. With a master, the count for
            // one record set says nothing about the whole.
            if (!master && st.RecordTotal > 0)
                ctl.setProgress(st.PrintedRecords * 100 / ((st.ExtraSpans + 1) * st.RecordTotal));
        });
        // The footer closes the pass of its span, so the titles of the next span may print from
        // here on.
        h.beforePrint.insert(s->aFooter->band.name, [this](report::BandPrint&, report::ReportControl&) { ++m_spanPass; });
        if (s->tag > 0 && s->aHeader)
            h.beforePrint.insert(s->aHeader->band.name,
                                 [](report::BandPrint&, report::ReportControl& ctl) { ctl.forceNewPage(); });
        if (!s->c) continue;
        const QString cFooter = s->cFooter->band.name;
        h.needData.insert(s->c->band.name, [this](report::ReportControl&) {
            // The second condition starts the band on a full page as well, where no blank row is
            // needed but its footer must print the page sums and turn the page.
            return m_fillerRows > 0 || m_rowsOnPage == RowsPerPage;
        });
        h.beforePrint.insert(s->c->band.name, [this, a, cFooter](report::BandPrint& p, report::ReportControl& ctl) {
            if (m_rowsOnPage == RowsPerPage) {
                // Remembered before the height is set to 0, because the blank rows further on take
                // their height from here.
                if (p.height > 0) m_fillerHeight = p.height;
                p.height = 0;
                // Makes this empty row the only one: the hook after it counts down to 0 and clears
                // m_rowsOnPage, and needData then answers false.
                m_fillerRows = 1;
                // When the last page is exactly full, the page sum band gives up its height so
                // that the total has room.
                if (!SumTotalColumn.isEmpty() && ctl.atLastRecord(a)) ctl.setBandHeight(cFooter, 0);
                return;
            }
            p.print = m_fillerRows > 0;
            p.height = m_fillerHeight;
        });
        h.afterPrint.insert(s->c->band.name, [this, a](const report::BandPrint&, report::ReportControl& ctl) {
            if (m_fillerRows > 0) --m_fillerRows;
            if (m_rowsOnPage == RowsPerPage) m_rowsOnPage = 0;
            // Drops the last blank row in favour of the total: with 30 rows to a page and 12
            // printed, 17 blank rows follow and the total takes the place of the 30th.
            if (!SumTotalColumn.isEmpty() && m_fillerRows == 1 && ctl.atLastRecord(a)) m_fillerRows = 0;
        });
        h.beforePrint.insert(cFooter, [this](report::BandPrint& p, report::ReportControl&) {
            // The band loses its height but is not switched off, because its hook after printing
            // turns the page.
            if (!SumOnEachPage) p.height = 0;
        });
        h.afterPrint.insert(cFooter, [this, a](const report::BandPrint&, report::ReportControl& ctl) {
            m_rowsOnPage = 0;
            if (!ctl.atLastRecord(a)) ctl.forceNewPage();
        });
    }
}

report::PreparedReport TQvPrintGrid::Run(const report::ReportHooks& extra)
{
    // Works on a copy, so that the caller's progress, cancel and page hooks last for this run only
    // and the built hooks stay as they are. The report must be prepared.
    report::ReportHooks hooks = m_report->hooks;
    hooks.pageFinished = extra.pageFinished;
    hooks.progress = extra.progress;
    hooks.cancelled = extra.cancelled;
    // CurrentReport points to a control object of the engine, so it is cleared on every way out,
    // an exception included.
    struct Clear {
        ~Clear() { PrintGrid().CurrentReport = nullptr; }
    } clear;
    return report::ReportEngine::prepare(m_template, m_report->dataSets, {}, hooks);
}

void TQvPrintGrid::Bind(TQRPrinter& printer)
{
    printer.Title = m_template.title;
    // The generator holds this object and calls Run later, so the grid must stay alive and
    // prepared until the printer has finished generating.
    printer.SetGenerator([this](const report::ReportHooks& hooks) { return Run(hooks); });
}

void TQvPrintGrid::Generate(TQRPrinter& printer)
{
    Bind(printer);
    printer.Generate();
}

void TQvPrintGrid::PreviewOrPrint(bool preview)
{
    PrintGridState& state = PrintGrid();
    // The print state is shared by all grids, and the event handling below could start a second
    // print, so a call during a running one is ignored.
    if (state.PrintBusy) return;
    m_textMode = false;
    const int savedRows = RowsPerPage;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor exactly once, either early, before an error message, or at the end of
    // the method.
    struct Cursor {
        bool on = true;
        void restore()
        {
            if (on) QApplication::restoreOverrideCursor();
            on = false;
        }
        ~Cursor() { restore(); }
    } cursor;
    try {
        SetPrepared(true);
    } catch (const std::exception&) {
        cursor.restore();
        // SetPrepared(false) would do nothing here, as m_prepared is still false after a failed
        // build, so the half-built report is dropped by hand.
        m_report.reset();
        m_prepared = false;
        RowsPerPage = savedRows;
        showError(QStringLiteral("建立报表时，发生错误！"));
        return;
    }
    state.PrintBusy = true;
    // BuildReport found nothing to print; this ends without a message.
    if (!Prepared()) {
        state.PrintBusy = false;
        return;
    }
    db::DataSet* ds = PrintDataSet();
    // Keeps attached controls from following the cursor through all records. finish() goes back to
    // the first record before it turns them on again.
    ds->disableControls();
    auto finish = [&] {
        SetPrepared(false);
        ds->first();
        ds->enableControls();
        cursor.restore();
        RowsPerPage = savedRows;
        state.PrintBusy = false;
    };
    // The value that stands when no pre-pass is needed.
    state.PrePassPages = 1;
    TwoPassReport = NeedsPageCount();
    // The total number of pages is known only after a full run, so a text that asks for it costs a
    // complete first run, of which just the page count is kept.
    if (TwoPassReport) {
        QDialog info(qobject_cast<QWidget*>(parent()));
        info.setWindowTitle(QStringLiteral("信息"));
        info.setFont(songTi(9));
        info.setFixedSize(180, 70);
        auto* label = new QLabel(QStringLiteral("正在预处理报表..."), &info);
        label->move(35, 13);
        if (!ui::DialogService::scripting()) {
            if (QScreen* screen = QGuiApplication::primaryScreen())
                info.move(screen->geometry().center() - QPoint(90, 35));
            info.show();
            // Lets the notice appear on the screen before the run below blocks the event loop.
            QCoreApplication::processEvents();
        }
        try {
            state.PrePassPages = Run({}).pageCount();
        } catch (const std::exception&) {
            info.hide();
            showError(QStringLiteral("预处理报表时，发生错误！"));
            finish();
            return;
        }
    }
    try {
        QWidget* owner = qobject_cast<QWidget*>(parent());
        if (preview) {
            const bool disable = owner && owner->isVisible();
            if (disable) owner->setEnabled(false);
            TQRPrinter printer;
            Bind(printer);
            // The printer is a local object and finish() drops the report, so the preview has to
            // be over when this call returns.
            TQRMDIPreviewInterface::Show(printer);
            if (disable) {
                owner->setEnabled(true);
                owner->setFocus();
            }
        } else {
            TQRPrinter printer;
            Bind(printer);
            PrintWithProgress(&printer);
        }
    } catch (...) {
        // Releases the report, the controls and the busy flag before the exception goes on;
        // otherwise no further print could start.
        finish();
        throw;
    }
    finish();
}

void TQvPrintGrid::ExportToText(const QString& fileName)
{
    if (fileName.trimmed().isEmpty()) return;
    const int savedRows = RowsPerPage;
    // Must be set before the build, which uses it for the page width, the title groups and the
    // frames. The guard below resets it on every way out, since later prints need the graphic
    // mode.
    m_textMode = true;
    struct Mode {
        bool& flag;
        ~Mode() { flag = false; }
    } mode{m_textMode};
    SetPrepared(true);
    if (!Prepared()) return;
    PrintGridState& state = PrintGrid();
    state.SpanPageNo = state.CurrentSpan = 0;
    m_spanPass = 0;
    db::DataSet* ds = PrintDataSet();
    ds->disableControls();
    try {
        // The whole report is laid out in memory first; the export filter then works through the
        // finished pages.
        const report::PreparedReport pages = Run({});
        TsQRAsciiExportFilter filter(fileName);
        report::ExportFilter::exportReport(pages, filter);
    } catch (...) {
        SetPrepared(false);
        ds->first();
        ds->enableControls();
        RowsPerPage = savedRows;
        throw;
    }
    SetPrepared(false);
    ds->first();
    ds->enableControls();
    RowsPerPage = savedRows;
}

} // namespace qv
