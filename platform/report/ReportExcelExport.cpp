/*
 * Lays the non-empty text items of all pages into one worksheet; other item kinds are left out.
 * The left edges of every page are gathered first and become the shared columns. Each page then
 * gets its own rows from its top edges, and each item is written to the cell its two edges select.
 */
#include "platform/report/ReportExcelExport.h"

#include "platform/office/Workbook.h"
#include "platform/report/Expression.h"

#include <QMap>
#include <algorithm>

namespace report {

namespace {

constexpr double kSnap = 1.0; // mm: edges closer than this are one row or column

// Keeps a sorted value only when it lies more than kSnap beyond the last one kept: 10, 10.6 and 12
// give 10 and 12.
QList<double> clusters(QList<double> values)
{
    std::sort(values.begin(), values.end());
    QList<double> out;
    for (double v : values)
        if (out.isEmpty() || v - out.last() > kSnap) out.append(v);
    return out;
}

// Takes the last edge that is at most kSnap beyond v, so with edges 10 and 12 the value 10.6 gives
// 0.
int indexOf(const QList<double>& edges, double v)
{
    int best = 0;
    for (int i = 0; i < edges.size(); ++i)
        if (edges[i] <= v + kSnap) best = i;
    return best;
}

QString excelFormat(const QString& mask)
{
    // The masks of the report are Excel's own number formats apart from quoted literals.
    QString out = mask;
    out.replace(QLatin1Char('\''), QLatin1Char('"'));
    return out;
}

} // namespace

void ReportExcelExport::write(const PreparedReport& report, const QString& path)
{
    QList<double> lefts;
    double right = 0;
    for (const PreparedPage& page : report.pages)
        for (const PreparedItem& i : page.items)
            if (i.kind == ItemKind::Text && !i.text.isEmpty()) {
                lefts.append(i.rect.left());
                right = qMax(right, i.rect.right());
            }
    const QList<double> cols = clusters(lefts);

    office::Workbook book(path);
    // Excel allows at most 31 characters in a sheet name.
    book.addSheet(report.title.isEmpty() ? QString() : report.title.left(31));
    for (int c = 0; c < cols.size(); ++c) {
        // The last column has no right neighbour, so it ends at the furthest right edge of any
        // text item.
        const double width = (c + 1 < cols.size() ? cols[c + 1] : right) - cols[c];
        book.setColumnWidth(c, qMax(2.0, width / 1.9));
    }

    int rowBase = 0;
    for (const PreparedPage& page : report.pages) {
        QList<double> tops;
        for (const PreparedItem& i : page.items)
            if (i.kind == ItemKind::Text && !i.text.isEmpty()) tops.append(i.rect.top());
        const QList<double> rows = clusters(tops);
        QMap<std::pair<int, int>, bool> used;
        for (const PreparedItem& i : page.items) {
            if (i.kind != ItemKind::Text || i.text.isEmpty()) continue;
            const int r = rowBase + indexOf(rows, i.rect.top());
            const int c = indexOf(cols, i.rect.left());
            // A cell holds one item: the first in page order wins.
            if (used.contains({r, c})) continue;
            used.insert({r, c}, true);
            office::CellStyle style;
            style.bold = i.bold;
            style.alignment = i.alignment & Qt::AlignHorizontal_Mask;
            if (i.fontSize != 11) style.fontSize = i.fontSize;
            style.border = i.borders == AllBorders;
            if (Expression::isNumber(i.value)) {
                if (!i.format.isEmpty()) style.numberFormat = excelFormat(i.format);
                book.writeNumber(r, c, i.value.toDouble(), style);
            } else if (Expression::isDate(i.value)) {
                style.numberFormat = QStringLiteral("yyyy-mm-dd");
                book.writeDateTime(r, c, i.value.toDateTime(), style);
            } else {
                book.writeText(r, c, i.text, style);
            }
        }
        // Leaves one blank row between pages: after rows 0 to 2 the next page starts at row 4.
        rowBase += int(rows.size()) + 1;
    }
    book.close();
}

} // namespace report
