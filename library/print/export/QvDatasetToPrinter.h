#pragma once
// A plain printed listing of a data set on the program's printer (or into its PDF file): at the
// head of every page the header lines centred, the title in the title font and the column
// labels in bold; then one line per record, the columns side by side; at the foot of every page
// the footer lines centred. Margins count in millimetres.
//
// What it keeps true: a page ends before a record line would run into the bottom margin, and
// every page, the last included, carries the head and the footer lines.

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;

namespace db
{
class DataSet;
} // namespace db

namespace qv
{

class TQvDatasetToPrinter
{
public:
    TQvDatasetToPrinter();
    virtual ~TQvDatasetToPrinter() = default;

    db::DataSet* DataSet = nullptr;
    QString Title;
    QStringList Header;
    QStringList Footer;
    int LeftMargin = 10;
    int TopMargin = 5;
    QFont BodyFont;
    QFont TitleFont;

    // Prints on the program's printer; raises sys::Error when nothing can be printed.
    virtual void Print();
    // Prints onto a paged device (a printer, a PDF writer).
    void PrintTo(QPagedPaintDevice& device);

    // The columns of the last print: field and width in pixels of the device.
    struct PrintedColumn {
        QString fieldName;
        int width = 0;
    };
    const QList<PrintedColumn>& Columns() const { return m_columns; }
    // Pages of the last print.
    int PageCount() const { return m_pages; }

private:
    void PrintPageHead();
    void PrintFooter();
    void CenterLine(const QString& text);

    // The print state, prepared before each print.
    QPainter* m_canvas = nullptr;
    QPagedPaintDevice* m_device = nullptr;
    double m_unitX = 0, m_unitY = 0; // device pixels per millimetre
    int m_pageWidth = 0, m_pageHeight = 0, m_bottomMargin = 0, m_lineHeight = 0;
    int m_y = 0;
    int m_pages = 0;
    QList<PrintedColumn> m_columns;
};

} // namespace qv
