#pragma once
// The Excel export of a grid: what the grid shows goes into a new workbook under fixed cell rules
// (grey, bold, centred header with the grid's widths; two-decimal numbers, text kept as text,
// dates as "yyyy-mm-dd"; rows marked by "MarstenID" bold or highlighted), optionally with a
// title row above and a footer row below. The workbook is then handed to the desktop's
// spreadsheet program, which stands in for the visible Excel window.

#include "platform/office/GridSnapshot.h"

#include <QString>

namespace office {

class ExcelGridExport {
public:
    // Writes the workbook (raises sys::Error when it cannot be written). With withTitleAndFooter
    // the title row and the footer row are laid out as the grid-pack export does.
    static void writeWorkbook(const QString& path, const GridSnapshot& grid, const QString& title,
                              const QString& footer, bool withTitleAndFooter);

    // The two exports of the grid component: write a new workbook into the temporary folder
    // and show it. A failure shows "没有发现Excel!" and returns false.
    static bool exportGrid(const GridSnapshot& grid);
    static bool exportGridEh(const QString& title, const QString& footer, const GridSnapshot& grid);

    // Excel's letters of a column counted from 1: "A".."Z", "AA".."EZ" (27 to 156); empty above.
    static QString columnLetter(int n);

    // The file a new export goes to: a fresh name in the temporary folder.
    static QString newWorkbookPath();
};

} // namespace office
