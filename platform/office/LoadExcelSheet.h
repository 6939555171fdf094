#pragma once
// Loads a rectangle of a worksheet into a data set for the import wizards: the header row names
// one text field per non-empty header cell, the rows below it become records. The file is read
// completely before the data set is touched, and the workbook is then shown on the desktop as
// the spreadsheet program would show it.

#include <QString>

namespace db {
class DataSet;
}

namespace office {

// firstRow and firstCol count from 1; the header is read in colCount + 1 columns from firstCol,
// the records from the rowCount rows below the header. A file that cannot be read raises
// sys::Error and leaves the data set closed without field definitions.
void LoadExcelSheet(const QString& fileName, int firstRow, int firstCol, db::DataSet& table, int rowCount,
                    int colCount);

} // namespace office
