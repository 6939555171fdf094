#pragma once
// Export filters: prepared pages handed to a filter as texts at their places on the page, in
// tenths of a millimetre as the report pack measures them. A filter lays them into its own
// format (the text filter into lines of characters). Filters enter themselves in a library so
// that save dialogs can offer them by their descriptions.

#include "platform/report/PreparedReport.h"

#include <QFont>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace report {

class ExportFilter {
public:
    virtual ~ExportFilter() = default;
    // Raises sys::Error when the file cannot be opened or created.
    virtual void start(double paperWidth, double paperHeight, const QFont& font) = 0;
    virtual void newPage() = 0;
    virtual void textOut(double x, double y, Qt::Alignment alignment, const QString& text) = 0;
    virtual void endPage() = 0;
    virtual void finish() = 0;

    // Every page of the report, item by item: a text item's export texts, or else its lines,
    // across from the left margin and down from the paper's top.
    static void exportReport(const PreparedReport& report, ExportFilter& filter);
};

struct ExportFilterEntry {
    QString description;          // "文本输出过滤"
    QString extension;            // "TXT"
    QString extensionDescription; // "文本文件"
    std::function<std::unique_ptr<ExportFilter>(const QString& fileName)> create;

    // "文本文件 (*.TXT)", as a file dialog lists it.
    QString dialogFilter() const;
};

class ExportFilterLibrary {
public:
    // A second filter with the same description is ignored.
    static void add(const ExportFilterEntry& entry);
    static QList<ExportFilterEntry> all();
};

} // namespace report
