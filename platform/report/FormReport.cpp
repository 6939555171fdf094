/*
 * Turns a grid snapshot into a report: setGrid() copies the displayed cells into a data set,
 * buildTemplate() lays out bands for a range of columns, and prepare() runs the engine once for
 * each column run and joins the pages. The window functions call refresh() first, so that the
 * inner Report has the current template and rows. Its preparer leads back to prepare(), and m_page
 * carries the page settings between these calls.
 */
#include "platform/report/FormReport.h"

#include "platform/db/DataSet.h"
#include "platform/report/ReportEngine.h"

#include <QFontInfo>

namespace report {

namespace {

const QString kGridSet = QStringLiteral("Grid");

// Doubles each "[" so that text from the grid or the caller is not parsed as an expression: "Price
// [USD]" becomes "Price [[USD]" and prints as it was.
QString literal(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1Char('['), QStringLiteral("[["));
}

double mmOfPixels(int px)
{
    // Takes 96 pixels to the inch, so a column of 96 pixels is 25.4 mm wide.
    return px * 25.4 / 96.0;
}

double lineHeightMm(const QFont& font)
{
    PreparedItem probe;
    probe.fontFamily = font.family();
    // A font sized in pixels reports no positive point size; 9 points stand in for it.
    probe.fontSize = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    return TextMeasure::layout(QStringLiteral("国"), probe.font(), 100, false).lineHeight;
}

ReportItem textItem(const QString& text, const QFont& font, const QRectF& rect, Qt::Alignment align)
{
    ReportItem i;
    i.kind = ItemKind::Text;
    i.text = text;
    i.fontFamily = font.family();
    i.fontSize = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    i.bold = font.bold();
    i.italic = font.italic();
    i.rect = rect;
    i.alignment = align;
    return i;
}

} // namespace

FormReport::FormReport()
{
    m_page.left = m_page.right = m_page.top = m_page.bottom = 10;
    // An empty grid gives m_rows a data set from the start, so it is not null before the caller's
    // first setGrid().
    setGrid(office::GridSnapshot());
    // Only the page is taken from the template passed in; the bands are built again from the grid.
    // The lambda holds this, so the object must stay where it is.
    m_report.setPreparer([this](const ReportTemplate& t) {
        m_page = t.page;
        return prepare();
    });
}

FormReport::~FormReport() = default;

PageSettings& FormReport::page()
{
    return m_page;
}

void FormReport::setGrid(const office::GridSnapshot& grid)
{
    m_grid = grid;
    auto rows = std::make_unique<db::DataSet>();
    rows->name = kGridSet;
    // The fields are named by column index, C0, C1 and so on, and the cells in buildTemplate()
    // refer to these names; both places have to agree.
    for (int c = 0; c < grid.columns.size(); ++c) rows->addFieldDef(QStringLiteral("C%1").arg(c), db::FieldType::String);
    rows->open();
    for (int r = 0; r < grid.rows.size(); ++r) {
        QVariantList values;
        for (int c = 0; c < grid.columns.size(); ++c) values.append(grid.cellText(r, c));
        rows->appendRecord(values);
    }
    // The old rows are destroyed here, while m_report was given a plain pointer to them; refresh()
    // hands it the new one.
    m_rows = std::move(rows);
}

double FormReport::columnWidthMm(int column) const
{
    return mmOfPixels(qMax(1, m_grid.columns[column].width));
}

QList<std::pair<int, int>> FormReport::columnRuns() const
{
    QList<std::pair<int, int>> runs;
    const int count = int(m_grid.columns.size());
    if (count == 0 || fitWidth == FitWidth::Scale) {
        // Without columns this is the run 0 to -1, from which buildTemplate() makes bands without
        // cells.
        runs.append({0, count - 1});
        return runs;
    }
    const double width = m_page.printableWidth();
    int first = 0;
    double used = 0;
    for (int c = 0; c < count; ++c) {
        const double w = columnWidthMm(c);
        // With 190 mm to fill, columns of 80, 80 and 60 mm give the runs 0-1 and 2-2. The test c >
        // first prevents an empty run, so a column wider than the page gets a run of its own; 0.01
        // mm absorbs rounding.
        if (c > first && used + w > width + 0.01) {
            runs.append({first, c - 1});
            first = c;
            used = 0;
        }
        used += w;
    }
    runs.append({first, count - 1});
    return runs;
}

ReportTemplate FormReport::buildTemplate(int first, int last) const
{
    if (last < 0) last = int(m_grid.columns.size()) - 1;
    ReportTemplate t;
    t.page = m_page;
    const double width = m_page.printableWidth();

    double total = 0;
    for (int c = first; c <= last; ++c) total += columnWidthMm(c);
    // Columns too wide are shrunk in any case, narrower ones widened only with stretch: 380 mm on
    // a 190 mm page gives 0.5.
    const double factor = total > 0 && (total > width || stretch) ? width / total : 1.0;

    QFont gridFont = m_grid.font;
    if (gridFont.pointSizeF() <= 0) gridFont.setPointSizeF(9);
    const double rowH = lineHeightMm(gridFont) + 2 * TextMeasure::kPadY + 0.4;
    const int borders = gridLines ? int(AllBorders) : int(NoBorder);

    ReportBand header;
    header.type = BandType::PageHeader;
    header.name = QStringLiteral("PageHeader1");
    double y = 0;
    for (const FormReportLine& line : headerLines) {
        const double h = lineHeightMm(line.font) + 2 * TextMeasure::kPadY;
        header.items.append(textItem(literal(line.text), line.font, QRectF(0, y, width, h), line.alignment | Qt::AlignVCenter));
        y += h;
    }
    // Leaves 1 mm between the header lines and the column titles.
    header.height = y + (headerLines.isEmpty() ? 0 : 1);
    if (!headerLines.isEmpty()) t.bands.append(header);

    ReportBand titles;
    titles.type = BandType::MasterHeader;
    titles.name = QStringLiteral("MasterHeader1");
    titles.height = rowH;
    ReportBand rows;
    rows.type = BandType::MasterData;
    rows.name = QStringLiteral("MasterData1");
    rows.dataSet = kGridSet;
    rows.height = rowH;
    ReportBand footer;
    footer.type = BandType::MasterFooter;
    footer.name = QStringLiteral("MasterFooter1");
    footer.height = rowH * m_grid.footerRows.size();

    double x = 0;
    for (int c = first; c <= last; ++c) {
        const office::GridColumn& col = m_grid.columns[c];
        const double w = columnWidthMm(c) * factor;
        ReportItem title = textItem(literal(col.title), gridFont, QRectF(x, 0, w, rowH),
                                    (col.titleAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        title.borders = borders;
        title.stretch = true;
        title.wordWrap = wordWrap;
        titles.items.append(title);

        // The index c counts over the whole grid, not within the run, so the later runs of a split
        // still find their fields. The brackets are meant as an expression here and must not go
        // through literal().
        ReportItem cell = textItem(QStringLiteral("[%1.\"C%2\"]").arg(kGridSet).arg(c), gridFont, QRectF(x, 0, w, rowH),
                                   (col.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        cell.borders = borders;
        cell.stretch = true;
        cell.wordWrap = wordWrap;
        rows.items.append(cell);

        for (int f = 0; f < m_grid.footerRows.size(); ++f) {
            // Footer rows have a fixed height: row f stands at f * rowH, so these cells do not
            // stretch as the data cells do.
            ReportItem sum = textItem(literal(m_grid.footerText(f, c)), gridFont, QRectF(x, f * rowH, w, rowH),
                                      (col.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
            sum.borders = borders;
            footer.items.append(sum);
        }
        x += w;
    }
    t.bands.append(titles);
    t.bands.append(rows);
    if (!m_grid.footerRows.isEmpty()) t.bands.append(footer);

    if (!footerLines.isEmpty()) {
        ReportBand pageFooter;
        pageFooter.type = BandType::PageFooter;
        pageFooter.name = QStringLiteral("PageFooter1");
        double fy = 1;
        for (const FormReportLine& line : footerLines) {
            const double h = lineHeightMm(line.font) + 2 * TextMeasure::kPadY;
            pageFooter.items.append(
                textItem(literal(line.text), line.font, QRectF(0, fy, width, h), line.alignment | Qt::AlignVCenter));
            fy += h;
        }
        pageFooter.height = fy;
        t.bands.append(pageFooter);
    }
    t.sortBands();
    return t;
}

PreparedReport FormReport::prepare() const
{
    const NamedDataSets sets{{kGridSet, m_rows.get()}};
    PreparedReport out;
    for (const auto& [first, last] : columnRuns()) {
        PreparedReport part = ReportEngine::prepare(buildTemplate(first, last), sets, {});
        // The first part also supplies the settings of the joined report. Pages follow run by run:
        // all rows of the first columns, then all rows of the next.
        if (out.pages.isEmpty()) out = part;
        else out.pages.append(part.pages);
    }
    return out;
}

void FormReport::refresh()
{
    // Covers all columns scaled to one page width, even when splitting; the split is made in
    // prepare(). Bands changed in the designer are replaced here by the next call.
    m_report.setTemplate(buildTemplate());
    m_report.setDataSet(kGridSet, m_rows.get());
}

void FormReport::preview(QWidget* parent)
{
    refresh();
    m_report.prepareReport();
    m_report.showPreparedReport(parent);
}

bool FormReport::print(QWidget* parent, bool showDialog)
{
    refresh();
    m_report.prepareReport();
    return m_report.printPreparedReport(parent, showDialog);
}

bool FormReport::pageSetup(QWidget* parent)
{
    refresh();
    if (!m_report.pageSetup(parent)) return false;
    // Copied back because the next refresh() builds its template from m_page; a cancelled dialog
    // leaves it as it was.
    m_page = m_report.reportTemplate().page;
    return true;
}

void FormReport::design(QWidget* parent)
{
    refresh();
    m_report.designReport(parent);
}

} // namespace report
