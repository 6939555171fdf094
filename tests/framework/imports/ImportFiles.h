#pragma once
// Small source files for the import tests, written by the tests themselves: an .xlsx workbook
// (through the program's workbook writer), an .xls workbook (BIFF8 in a compound file, written
// byte by byte) and a dBASE III table with GBK texts. A cell is a text (QString) or a number
// (double); a null QVariant leaves the cell empty.

#include <QList>
#include <QString>
#include <QVariant>

namespace test {

using SheetRows = QList<QVariantList>;

// Rows from the first row and column of the only sheet.
void WriteXlsx(const QString& path, const SheetRows& rows);
void WriteXls(const QString& path, const SheetRows& rows);

struct DbfColumn {
    const char* name;
    char type; // 'C' text, 'N' number, 'D' date (text "yyyymmdd")
    int width;
    int decimals = 0;
};
void WriteDbf(const QString& path, const QList<DbfColumn>& columns, const QList<QStringList>& records);

} // namespace test
