#pragma once
// The engine's own file of prepared pages (the files named "*.QRP"): a 128-byte header that
// begins with the format's mark and gives the page count, then the pages as the renderer draws
// them. A page file read back draws the same pages; the preview opens and saves these files,
// and the print routines merge and cut them page by page.

#include "platform/report/PreparedReport.h"

#include <QString>

namespace report {

class PageFile {
public:
    static constexpr int kHeaderSize = 128;

    // Writes the whole file or, on failure, leaves an old one as it was; raises sys::Error.
    static void write(const PreparedReport& report, const QString& path);
    // Raises sys::Error for a file that is missing, cannot be read or is no page file.
    static PreparedReport read(const QString& path);
    // The page count its header gives; -1 for a file that is missing or no page file.
    static int pageCount(const QString& path);
};

} // namespace report
