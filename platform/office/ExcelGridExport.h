#pragma once
// The Excel export of a grid: what the grid shows goes into a new workbook under fixed cell rules
// (grey, bold, centred header with the grid's widths; numbers with two decimals, or with those a
// column's mask fixes; text kept as text, dates as "yyyy-mm-dd"; rows marked by "MarstenID" bold
// or highlighted), optionally with a title row above and a footer row below. The workbook is then
// handed to the desktop's spreadsheet program, which stands in for the visible Excel window.

#include "platform/office/GridSnapshot.h"

#include <QString>

namespace office {

class ExcelGridExport {
public:
    // Writes the workbook (raises sys::Error when it cannot be written). With withTitleAndFooter
    // the title row and the footer row are laid out as the grid-pack export does; framed draws
    // lines round and between every cell of the table (header and data) in a 12-point font.
    static void writeWorkbook(const QString& path, const GridSnapshot& grid, const QString& title,
                              const QString& footer, bool withTitleAndFooter, bool framed = false);

    // The two exports of the grid component: write a new workbook into the export folder and
    // show it; name (the window's caption) starts the file's name. When the workbook cannot be
    // written, or the desktop has no program for it, "没有发现Excel!" is shown (followed by
    // where the workbook was saved, when it was) and the result is false.
    static bool exportGrid(const GridSnapshot& grid, const QString& name = QString());
    static bool exportGridEh(const QString& title, const QString& footer, const GridSnapshot& grid,
                             const QString& name = QString());
    // The export dialog's workbook: the table framed, with the title and footer rows, written to
    // path (a new file of the export folder named after name when path is empty) and shown.
    static bool exportFramed(const QString& title, const QString& footer, const GridSnapshot& grid,
                             const QString& path, const QString& name = QString());

    // Excel's letters of a column counted from 1: "A".."Z", "AA".."ZZ", "AAA"...; empty below 1.
    static QString columnLetter(int n);

    // Where the exports go: the folder "Excel" of the program folder, where the clerk finds
    // them again; the program's data root lives there too, so it is writable.
    static QString exportFolder();
    static void setExportFolder(const QString& folder);
    // The file a new export goes to: name (or "Book") with the time, a fresh name in the
    // export folder, which is created when missing.
    static QString newWorkbookPath(const QString& name = QString());
    // The same for another kind of file (the Word documents of the grids: suffix "rtf").
    static QString newExportPath(const QString& name, const QString& suffix);
};

} // namespace office
