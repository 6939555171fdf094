/*
 * Draws a data set as a paged listing with QPainter. PrintTo measures the device and the columns,
 * then walks the records and calls the head and foot routines at each page change. These share the
 * painter, the font metrics and the vertical position m_y through members, so they work only while
 * PrintTo is running. The data set's cursor is moved by the walk and is not restored.
 */
#include "library/print/export/QvDatasetToPrinter.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/ProgramPrinter.h"
#include "platform/sys/Errors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace qv
{

namespace
{

constexpr double kBottomMarginMm = 10;

} // namespace

TQvDatasetToPrinter::TQvDatasetToPrinter()
    : BodyFont(QStringLiteral("Arial"), 10), TitleFont(QStringLiteral("Arial"), 16, QFont::Bold)
{
}

void TQvDatasetToPrinter::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    report::ApplyProgramPrinter(printer);
    PrintTo(printer);
}

void TQvDatasetToPrinter::PrintTo(QPagedPaintDevice& device)
{
    if (!DataSet || !DataSet->isActive()) throw sys::Error(QStringLiteral("Dataset is not active"));
    QPainter painter;
    if (!painter.begin(&device)) throw sys::Error(QStringLiteral("无法打印：打印机不可用。"));
    m_canvas = &painter;
    m_device = &device;
    // The painter is local to this call, so the members pointing to it and to the device are
    // cleared on every way out, exceptions included.
    struct Release {
        TQvDatasetToPrinter* p;
        ~Release() { p->m_canvas = nullptr; p->m_device = nullptr; }
    } release{this};

    // Pixels per millimetre: at 600 dpi this is about 23.6, which makes the 10 mm bottom margin
    // 236 pixels.
    m_unitX = device.logicalDpiX() / 25.4;
    m_unitY = device.logicalDpiY() / 25.4;
    m_pageWidth = device.width();
    m_pageHeight = device.height();
    m_bottomMargin = int(kBottomMarginMm * m_unitY);
    painter.setFont(BodyFont);
    const QFontMetrics body(BodyFont, &device);
    // A quarter of the line spacing is added between lines: 40 pixels become 50.
    m_lineHeight = body.lineSpacing() + body.lineSpacing() / 4;
    m_pages = 1;

    // Every visible field, as wide as its label or its display width, whichever is more.
    db::DataSet& ds = *DataSet;
    // The labels are measured in bold because PrintPageHead draws them in bold.
    QFont bold = BodyFont;
    bold.setBold(true);
    const QFontMetrics labels(bold, &device);
    m_columns.clear();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const db::Field* f = ds.field(i);
        if (!f->visible()) continue;
        // The display width counts for at most 40 digits, so a field declared 200 wide takes the
        // room of 40 unless its label is longer. Two spaces separate it from the next column.
        const int width = qMax(labels.horizontalAdvance(f->displayLabel()),
                               body.horizontalAdvance(QLatin1Char('0')) * qMin(f->displayWidth(), 40)) +
                          body.horizontalAdvance(QStringLiteral("  "));
        m_columns.append({f->fieldName(), width});
    }

    ds.disableControls();
    // Enables the controls again on a normal end, on a cancelled print and on an exception.
    struct Enable {
        db::DataSet& ds;
        ~Enable() { ds.enableControls(); }
    } enable{ds};
    PrintPageHead();
    for (ds.first(); !ds.eof();) {
        int x = int(LeftMargin * m_unitX);
        for (const PrintedColumn& c : m_columns) {
            painter.drawText(x, m_y + body.ascent(), ds.fieldByName(c.fieldName).displayText());
            x += c.width;
        }
        m_y += m_lineHeight;
        ds.next();
        // The test comes after a record is drawn and next() is called, so each page takes at least
        // one record and a tall page head can't stall the loop.
        if (m_y + m_lineHeight > m_pageHeight - m_bottomMargin) {
            // A print the user cancelled at the printer stops here.
            if (auto* printer = dynamic_cast<QPrinter*>(&device); printer && printer->printerState() == QPrinter::Aborted)
                return;
            PrintFooter();
            device.newPage();
            ++m_pages;
            PrintPageHead();
        }
    }
    PrintFooter();
}

// Uses the painter's current font, so the caller sets it first. m_y stays unchanged, and the
// caller moves it on. On a page 4000 pixels wide, a text of 1000 starts at 1500.
void TQvDatasetToPrinter::CenterLine(const QString& text)
{
    const QFontMetrics fm(m_canvas->font(), m_device);
    m_canvas->drawText((m_pageWidth - fm.horizontalAdvance(text)) / 2, m_y + fm.ascent(), text);
}

// Leaves m_y at the first record line and the painter in BodyFont, and the record loop relies on
// both. With two header lines and a title, the records start 7 line heights below the top margin:
// 2 + 2 + 2 + 1.
void TQvDatasetToPrinter::PrintPageHead()
{
    QPainter& p = *m_canvas;
    m_y = int(TopMargin * m_unitY);
    p.setFont(BodyFont);
    for (const QString& line : Header) {
        CenterLine(line);
        m_y += m_lineHeight;
    }
    m_y += 2 * m_lineHeight;
    if (!Title.isEmpty()) {
        p.setFont(TitleFont);
        CenterLine(Title);
        p.setFont(BodyFont);
        m_y += 2 * m_lineHeight;
    }
    QFont bold = BodyFont;
    bold.setBold(true);
    p.setFont(bold);
    const QFontMetrics fm(bold, m_device);
    int x = int(LeftMargin * m_unitX);
    for (const PrintedColumn& c : m_columns) {
        p.drawText(x, m_y + fm.ascent(), DataSet->fieldByName(c.fieldName).displayLabel());
        x += c.width;
    }
    m_y += m_lineHeight;
    p.setFont(BodyFont);
}

// m_y is set from the page's bottom edge, so the footer has the same place on a page with few
// records.
void TQvDatasetToPrinter::PrintFooter()
{
    m_y = m_pageHeight - m_bottomMargin - 10;
    for (const QString& line : Footer) {
        CenterLine(line);
        m_y += m_lineHeight;
    }
}

} // namespace qv
