#pragma once
// The cells of one worksheet as the texts a user reads in them: numbers in their shortest form,
// dates as "yyyy-MM-dd" (with the time when there is one), Booleans as TRUE/FALSE, formulas as
// their last computed value. Rows and columns count from 1, as in Excel's R1C1 references.

#include <QHash>
#include <QString>

namespace office {

class SheetCells {
public:
    QString text(int row, int col) const { return m_cells.value(key(row, col)); }
    void setText(int row, int col, const QString& text)
    {
        if (!text.isEmpty()) m_cells.insert(key(row, col), text);
    }
    int cellCount() const { return int(m_cells.size()); }
    QString sheetName;

    // Reads the sheet Excel shows first on opening the file: the active sheet of an .xlsx
    // workbook, the first sheet of an .xls one. The kind is taken from the file's content, not
    // its name. Raises sys::Error with a message naming the file when it cannot be read.
    static SheetCells read(const QString& path);

private:
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
    QHash<quint64, QString> m_cells;
};

} // namespace office
