/*
 * Walks a prepared report and feeds its texts to a filter, and keeps the list of filters that save
 * dialogs offer. The filter gets start(), then newPage(), its texts and endPage() for each page,
 * and finish() last; an exception on the way leaves finish() uncalled.
 */
#include "platform/report/ExportFilter.h"

namespace report {

namespace {

QList<ExportFilterEntry>& entries()
{
    // Built on first use, so a filter may enter itself even while other static objects are still
    // being constructed.
    static QList<ExportFilterEntry> list;
    return list;
}

} // namespace

void ExportFilter::exportReport(const PreparedReport& report, ExportFilter& filter)
{
    QFont font(report.fontFamily);
    font.setPointSizeF(report.fontSize);
    const QSizeF paper = report.page.size();
    filter.start(paper.width() * 10, paper.height() * 10, font);
    // Across, a text stands where it stands within its band: the page's left margin is no part
    // of the text; down, it stands on the page.
    const double left = report.page.left;
    for (const PreparedPage& page : report.pages) {
        filter.newPage();
        for (const PreparedItem& item : page.items) {
            if (item.kind != ItemKind::Text) continue;
            // Export texts replace the lines, so no text goes out twice. With a left margin of 10
            // mm, a text at x = 25 mm is sent as 150.
            if (!item.textOuts.isEmpty()) {
                for (const PreparedItem::TextOut& t : item.textOuts)
                    filter.textOut((t.pos.x() - left) * 10, t.pos.y() * 10, Qt::AlignLeft, t.text);
                continue;
            }
            // Unplaced text starts one padding below the item's top.
            const double top = item.rect.top() + (item.placedText ? item.textTop : TextMeasure::kPadY);
            for (int n = 0; n < item.lines.size(); ++n)
                filter.textOut((item.rect.left() - left) * 10, (top + n * item.lineHeight) * 10, Qt::AlignLeft,
                               item.lines[n]);
        }
        filter.endPage();
    }
    filter.finish();
}

QString ExportFilterEntry::dialogFilter() const
{
    return QStringLiteral("%1 (*.%2)").arg(extensionDescription, extension);
}

void ExportFilterLibrary::add(const ExportFilterEntry& entry)
{
    for (const ExportFilterEntry& e : entries())
        if (e.description == entry.description) return;
    entries().append(entry);
}

QList<ExportFilterEntry> ExportFilterLibrary::all()
{
    // The caller gets a copy and cannot change the library through it.
    return entries();
}

} // namespace report
