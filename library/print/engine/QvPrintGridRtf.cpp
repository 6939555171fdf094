// The grid as an RTF document, written by the print engine itself (not through the report):
// one table per span of columns that fit the page's width, the head and title lines above each
// table, and the rows in pages of a fixed count with the foot lines between them.

#include "library/grids/QvDBGrid.h"
#include "library/print/export/GridSnapshots.h"
#include "library/print/engine/QvPrintGrid.h"
#include "library/print/export/RtfWriter.h"
#include "platform/db/DataSet.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Gbk.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace qv {

namespace {

// Converts through inches, so 25.4 mm gives exactly kDpi pixels. Paper and margins come in
// millimetres while columns and fonts are measured in pixels, so the layout below is reckoned in
// pixels.
int pixels(double mm)
{
    return int(std::lround(mm / 25.4 * ScreenMetrics::kDpi));
}

int lineHeight(const QFont& font, double factor)
{
    return int(std::lround(ScreenMetrics::textHeight(font) * factor));
}

// Blanks in front of a right-aligned or centred text, by the characters its cell holds.
QString aligned(const QString& text, Qt::Alignment alignment, int cellWidth, const QFont& font)
{
    // The cell's room is counted in widths of "X" plus one pixel, which also keeps the divisor
    // above zero. With a 100 pixel cell and an X of 7 pixels, chars is 100 / 8 = 12; a text of 4
    // bytes then gets 12 - 4 - 1 = 7 blanks when right-aligned and (12 - 4) / 2 = 4 when centred.
    // Length is in GBK bytes, so a Chinese character counts as two.
    const int chars = cellWidth / (int(std::lround(ScreenMetrics::textWidth(QStringLiteral("X"), font))) + 1);
    const int length = gbk::byteLength(text);
    if (length >= chars) return text;
    if (alignment & Qt::AlignRight) return QString(qMax(0, chars - length - 1), u' ') + text;
    if (alignment & Qt::AlignHCenter) return QString((chars - length) / 2, u' ') + text;
    return text;
}

// One table of the document. columns holds grid column indexes and widths runs parallel to it;
// cells collects the RTF cell definitions in the same order, so the three must grow together, as
// add() does.
struct Definition {
    QList<int> columns;
    QList<int> widths; // pixels, as placed
    QByteArray cells;
};

} // namespace

// Works out the row count and the split into tables first, then walks the data set once per table.
// Returns without creating a file when there is no grid or its data set is not active, and raises
// sys::Error when the file can't be opened or flushed.
void TQvPrintGrid::ExportToRtf(const QString& fileName)
{
    if (!m_grid) return;
    db::DataSet* ds = m_grid->DataSet();
    if (!ds || !ds->isActive()) return;
    TQvDBGridColumns* columns = m_grid->Columns();
    const int count = columns->Count();
    // More fixed columns than the grid has means none, not all: FixedCols 5 on 3 columns gives 0.
    const int fixedCount = FixedCols > count ? 0 : FixedCols;

    // The paper of the table, or the page's own for Default and Custom (no paper size is written).
    double paperWidth = 0, paperLength = 0;
    const bool tableSize = TPGPage::PaperDimensions(Page.PaperSize(), &paperWidth, &paperLength);
    const report::PageSettings settings = Page.Settings();
    if (!tableSize) {
        paperWidth = settings.width;
        paperLength = settings.height;
    }
    auto heads = [](const QStringList& lines, const QFont& font, double factor) {
        return int(lines.size()) * lineHeight(font, factor);
    };
    int head = heads(PageHeadExpr, PageHeadFont, 1.25) + heads(PageFootExpr, PageFootFont, 1.25) +
               heads(GridHeadExpr, GridHeadExprFont, 1.5) + heads(GridFootExpr, GridFootExprFont, 1.5);
    if (!PageTitle1.trimmed().isEmpty()) head += lineHeight(PageTitle1Font, 1.25);
    if (!PageTitle2.trimmed().isEmpty()) head += lineHeight(PageTitle2Font, 1.25);
    // What the heads, feet, title row and margins leave of the paper, divided by the height of a
    // data row. With 1000 pixels of paper, 100 of heads, a 24 pixel title row and two margins of
    // 80, 716 remain, and rows of 30 give 23 per page. The inner qMax avoids dividing by zero; the
    // outer one keeps the modulo in the row loop valid.
    const int rowsPerPage =
        qMax(1, (pixels(paperLength) - head - lineHeight(GridHeadFont, 1.5) - pixels(Page.TopMargin()) -
                 pixels(Page.BottomMargin())) /
                    qMax(1, lineHeight(DataFont, 1.8)));
    const int available = pixels(paperWidth) - pixels(Page.LeftMargin() + 1) - pixels(Page.RightMargin() + 1);

    m_fontList.clear();
    const QList<RtfFont> fonts = RtfWriter::FontListWith(
        RtfWriter::InstalledFonts(), {PageTitle1Font, PageTitle2Font, PageHeadFont, PageFootFont, GridHeadExprFont,
                                      GridFootExprFont, GridHeadFont, DataFont});
    for (const RtfFont& f : fonts) m_fontList.append({f.face, f.family});

    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw sys::Error(QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    RtfWriter rtf(file);
    RtfPage page;
    if (tableSize) {
        page.paperWidth = paperWidth;
        page.paperLength = paperLength;
        page.paperSizeCode = int(Page.PaperSize());
    }
    page.left = Page.LeftMargin();
    page.right = Page.RightMargin();
    page.top = Page.TopMargin();
    page.bottom = Page.BottomMargin();
    page.landscape = Page.Orientation() == TPrinterOrientation::poLandscape;
    rtf.WriteHeader(page, fonts);

    // The zoom of the columns from `from` on: those that fit are stretched to the width.
    int fixedWidth = 0;
    for (int i = 0; i < fixedCount; ++i) fixedWidth += columns->GetColumn(i)->Width();
    // Sums widths until a column overflows, then returns the factor that spreads the non-fixed
    // columns before it over the space beside the fixed ones. With 600 available, 100 fixed and
    // three columns of 200, the third overflows and the factor is 500 / 400 = 1.25. A first column
    // too wide by itself is shrunk instead. A later span starts its sum at fixedWidth because the
    // fixed columns are repeated there.
    auto zoomFrom = [&](int from) {
        int sum = from == 0 ? 0 : fixedWidth;
        int nonFixed = 0;
        for (int i = from; i < count; ++i) {
            const int w = columns->GetColumn(i)->Width();
            if (sum + w > available)
                return nonFixed > 0 ? double(available - fixedWidth) / nonFixed : double(available - fixedWidth) / w;
            sum += w;
            if (i >= fixedCount) nonFixed += w;
        }
        return 1.0;
    };
    QList<Definition> definitions;
    Definition current;
    int right = 0;
    double zoom = zoomFrom(0);
    bool hasColumn = false;
    auto add = [&](int i) {
        const int w = columns->GetColumn(i)->Width();
        // Subtracting 0.49 makes the rounding drop nearly every fraction, so stretched columns
        // don't creep past the available width: 150.9 becomes 150, while a whole 80 stays 80.
        // Fixed columns are not zoomed.
        const int placed = i < fixedCount ? w : int(std::lround(w * zoom - 0.49));
        right += placed;
        current.columns.append(i);
        current.widths.append(placed);
        // RTF places a cell by its right edge, so the running total is passed, not the column's
        // own width.
        current.cells += RtfWriter::CellDefinition(RtfWriter::Twips(right, ScreenMetrics::kDpi));
    };
    for (int i = 0; i < count; ++i) {
        TQvColumn* c = columns->GetColumn(i);
        if (!c->Visible()) continue;
        const bool fixed = i < fixedCount;
        // The test uses the unzoomed width. In the example above the first table holds 100 + 250 +
        // 250 = 600, so the third column opens a second table, led by the fixed columns again.
        // hasColumn stops a break before the first non-fixed column, which would leave a table of
        // fixed columns alone.
        if (!fixed && hasColumn && right + c->Width() > available) {
            definitions.append(current);
            current = Definition();
            right = 0;
            zoom = zoomFrom(i);
            for (int k = 0; k < fixedCount; ++k)
                if (columns->GetColumn(k)->Visible()) add(k);
        }
        add(i);
        hasColumn = hasColumn || !fixed;
    }
    if (!current.columns.isEmpty()) definitions.append(current);

    if (!definitions.isEmpty()) {
        GridHeadPanelToLines();
        GridFootPanelToLines();
        ds->disableControls();
        // Restores the data set on leaving the block, also when a write or a field raises. The
        // cursor goes back to the first record before the controls are enabled, so they don't show
        // the end of the walk.
        struct Enable {
            db::DataSet* ds;
            ~Enable()
            {
                ds->first();
                ds->enableControls();
            }
        } enable{ds};
        auto headBlock = [&] {
            for (const QString& line : PageHeadExpr) rtf.WriteParagraph(line, PageHeadFont);
            rtf.WriteParagraph(PageTitle1, PageTitle1Font);
            rtf.WriteParagraph(PageTitle2, PageTitle2Font);
            rtf.WriteBlock(GridHeadExpr, GridHeadExprFont);
        };
        for (const Definition& d : definitions) {
            // \trowd resets the row properties, so the gap, left edge and cell edges must follow
            // it. The left edge of -108 twips offsets the cell gap of 108, which lines the cell
            // text up with the margin.
            const QByteArray definitionLine = "\\trowd\\trgaph108\\trleft-108\r\n" + d.cells;
            QByteArray titles = rtf.FontSpec(GridHeadFont) + "\\intbl";
            for (qsizetype k = 0; k < d.columns.size(); ++k) {
                TQvColumn* c = columns->GetColumn(d.columns[k]);
                titles += RtfWriter::Cell(aligned(PrintedTitle(*c), c->Title()->Alignment(), d.widths[k], GridHeadFont));
            }
            titles += "\\row";
            const QByteArray dataFont = "\\i0\\b0\\ul0\\strike0" + rtf.FontSpec(DataFont);
            headBlock();
            rtf.WriteControl(definitionLine);
            // Every table prints the same records, so the cursor is rewound for each span.
            ds->first();
            rtf.WriteControl("\\pard\\nowidctlpar\\cf0\\lang2052\\i0\\b0\\ul0\\strike0" + titles);
            rtf.WriteControl(dataFont);
            for (int rows = 0; !ds->eof(); ++rows) {
                // Breaks before a row, not after one, so a full last page adds no empty one. With
                // 23 rows per page and 46 records there is a single break here, before record 24;
                // the grid's last foot lines come after the loop.
                if (rows > 0 && rows % rowsPerPage == 0) {
                    rtf.WriteBlock(GridFootExpr, GridFootExprFont);
                    for (const QString& line : PageFootExpr) rtf.WriteParagraph(line, PageFootFont);
                    rtf.WriteControl("{\\page}");
                    headBlock();
                    rtf.WriteControl(definitionLine);
                    rtf.WriteControl("\\pard\\nowidctlpar\\cf0\\lang2052" + titles);
                    rtf.WriteControl(dataFont);
                }
                QByteArray row = "\\intbl";
                for (qsizetype k = 0; k < d.columns.size(); ++k) {
                    TQvColumn* c = columns->GetColumn(d.columns[k]);
                    // A column whose field is not found still writes an empty cell, because the
                    // row needs as many cells as its definition.
                    const db::Field* f = ds->findField(c->FieldName());
                    const QString text = f ? f->displayText() : QString();
                    row += RtfWriter::Cell(aligned(text, c->Alignment(), d.widths[k], DataFont));
                }
                rtf.WriteControl(row + "\\row");
                ds->next();
            }
            rtf.WriteBlock(GridFootExpr, GridFootExprFont);
            rtf.WriteControl("{\\page}");
        }
    }
    rtf.Finish();
    // Writes are buffered, so a full disk may show up no earlier than this flush.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw sys::Error(QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

} // namespace qv
