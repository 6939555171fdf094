/*
 * Renders a grid's visible columns and records as the lines of an HTML page and writes them out in
 * one go at the end. Title and data cells are built by the same local function, which lets the
 * exporter's handler change them. Text is escaped before that handler sees it.
 */
#include "library/print/export/QvDataSetToHTML.h"

#include "library/grids/QvDBGrid.h"
#include "library/print/export/ExportFiles.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/sys/Gbk.h"


namespace qv
{

namespace
{

// The currency text of the Chinese locale: the yuan sign, thousands and two decimals.
QString currencyText(double value)
{
    // For example, 1234.5 becomes ￥1,234.50.
    return QStringLiteral("￥") + sys::formatFloat(QStringLiteral("#,##0.00"), value);
}

} // namespace

QString HtmlEscaped(const QString& text)
{
    // One pass over the source characters, so the ampersand of an entity just written is not
    // escaped a second time, as it could be with successive replacements.
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

void ExportGridToHtml(TQvDataSetToHTML& exporter, TQvDBGrid* grid, const QString& fileName)
{
    if (!grid) throw sys::Error(QStringLiteral("网格参数不存在"));
    db::DataSet* ds = grid->DataSet();
    if (!ds || !ds->isActive()) throw sys::Error(QStringLiteral("Dataset is not active"));
    const QList<TQvColumn*> shown = ShownColumns(*grid);

    // Header replaces all three default lines and Footer both closing ones, each independently. A
    // caller that sets one of them has to open or close the page itself.
    QStringList lines = exporter.Header.isEmpty()
                            ? QStringList{QStringLiteral("<html>"), QStringLiteral("<head> <title> DataSet </title> </head>"),
                                          QStringLiteral("<body>")}
                            : exporter.Header;
    lines << QStringLiteral("<table border = \"1\" rows = \"%1\" bordercolor=\"#000000\" cellspacing=\"0\" cellpadding=\"2\">")
                 .arg(ds->recordCount());
    // The opening text stops before the closing bracket so that the handler's attributes fit in.
    // What the handler leaves in attrs and data is written unchanged, so it must escape special
    // characters it adds.
    auto cell = [&](int row, int column, const QString& fieldName, QString data, const char* tag, const char* open) {
        QString attrs;
        if (exporter.OnFormatCell) exporter.OnFormatCell(&exporter, row, column, fieldName, attrs, data);
        return QString::fromLatin1(open) + attrs + QStringLiteral(" >") + data + QStringLiteral(" </") +
               QString::fromLatin1(tag) + u'>';
    };
    lines << QStringLiteral("<tr>");
    for (qsizetype k = 0; k < shown.size(); ++k)
        lines << cell(1, int(k) + 1, shown[k]->FieldName(), HtmlEscaped(shown[k]->Title()->GetCaption()), "th", "<th ");
    lines << QStringLiteral("</tr>");

    // Row 1 was the title row, so the handler sees the first record as row 2 and the third as row
    // 4.
    int row = 2;
    ForEachRecord(*ds, [&] {
        lines << QStringLiteral("<tr>");
        for (qsizetype k = 0; k < shown.size(); ++k) {
            const db::Field* f = shown[k]->Field();
            QString data;
            if (f && !f->isNull())
                data = f->dataType() == db::FieldType::Currency ? currencyText(f->asFloat()) : f->asString();
            // The placeholder is chosen after the escaping decision, which keeps its ampersand
            // intact. Null values, empty texts and columns without a field all end up here.
            data = data.isEmpty() ? QStringLiteral("&nbsp") : HtmlEscaped(data);
            lines << cell(row, int(k) + 1, shown[k]->FieldName(), data, "td", "<td nowrap ");
        }
        lines << QStringLiteral("</tr>");
        ++row;
    });
    lines << QStringLiteral("</table>");
    lines << (exporter.Footer.isEmpty() ? QStringList{QStringLiteral("</body>"), QStringLiteral("</html>")}
                                        : exporter.Footer);

    // The page is encoded completely before the file is touched, so an exception from a handler or
    // a record writes nothing.
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += gbk::encode(line) + "\r\n";
    SaveWhole(fileName, bytes);
}

} // namespace qv
