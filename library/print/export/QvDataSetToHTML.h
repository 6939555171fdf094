#pragma once
// The HTML export of a data grid: one table of its visible columns, a title row of their
// captions and a row per record, between the exporter's head and foot lines (a bare page when
// it has none). Every caption and cell text is escaped ("&", "<", ">" and '"'), so no value can
// break the page or put markup into it; an empty cell is "&nbsp". A handler may change each
// cell's text and add attributes to its tag before it is written.

#include <QString>
#include <QStringList>
#include <functional>

namespace db
{
class DataSet;
} // namespace db

namespace qv
{

class TQvDBGrid;

// Raised for every title cell (row 1) and data cell (rows 2...) before it is written, with the
// cell's text already escaped.
using THTMLFormatCellEvent = std::function<void(void* sender, int cellRow, int cellColumn, const QString& fieldName,
                                                QString& customAttrs, QString& cellData)>;

class TQvDataSetToHTML
{
public:
    db::DataSet* DataSet = nullptr;
    QStringList Header;
    QStringList Footer;
    THTMLFormatCellEvent OnFormatCell;
};

// Writes the grid as one HTML table to fileName exactly as given (GBK, CR LF); file errors as
// sys::Error. The data set is left after its last record.
void ExportGridToHtml(TQvDataSetToHTML& exporter, TQvDBGrid* grid, const QString& fileName);

// A text made safe for HTML: "&", "<", ">" and '"' as entities.
QString HtmlEscaped(const QString& text);

} // namespace qv
