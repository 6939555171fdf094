#pragma once
// The text export filter: the character boxes the labels give in text mode are laid on a page
// of text lines, lines of dashes meeting bars become box-drawing characters, and the pages are
// written as a GBK text file. The page holds as many lines as its texts need; characters are
// never cut in two, and a bar or dash inside a Chinese character is no line.

#include "platform/report/ExportFilter.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace qv {

class TsQRAsciiExportFilter : public report::ExportFilter {
public:
    explicit TsQRAsciiExportFilter(const QString& fileName);
    ~TsQRAsciiExportFilter() override;

    // "文本输出过滤", extension "TXT", "文本文件".
    static report::ExportFilterEntry Entry();

    void start(double paperWidth, double paperHeight, const QFont& font) override;
    void newPage() override;
    void textOut(double x, double y, Qt::Alignment alignment, const QString& text) override;
    void endPage() override;
    void finish() override;

    // The junction and edge passes over one page of lines (GBK bytes), as endPage runs them.
    static QList<QByteArray> DrawBoxes(QList<QByteArray> lines);

private:
    QString m_fileName;
    QFile m_file;
    // One slot per text line of the page, each possibly several physical lines (CR LF).
    QList<QByteArray> m_slots;
    int m_linesPerPage = 0;
    double m_lineHeight = 0; // tenths of a millimetre
    double m_columnBase = 0;
};

} // namespace qv
