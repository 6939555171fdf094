/*
 * Small independent helpers for the exporters: the column list points at the grid's own columns,
 * and the walk and the save undo themselves on failure.
 */
#include "library/print/export/ExportFiles.h"

#include "library/grids/QvDBGrid.h"
#include "platform/db/DataSet.h"
#include "platform/sys/Errors.h"

#include <QDir>
#include <QSaveFile>

namespace qv
{

QList<TQvColumn*> ShownColumns(const TQvDBGrid& grid)
{
    QList<TQvColumn*> shown;
    TQvDBGridColumns* columns = grid.Columns();
    for (int i = 0; i < columns->Count(); ++i)
        if (TQvColumn* c = columns->GetColumn(i); c->Visible()) shown.append(c);
    return shown;
}

void ForEachRecord(db::DataSet& dataSet, const std::function<void()>& record)
{
    dataSet.disableControls();
    // Turns the controls back on even when the callback raises.
    struct Enable {
        db::DataSet& ds;
        ~Enable() { ds.enableControls(); }
    } enable{dataSet};
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        record();
}

void SaveWhole(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile out(fileName);
    // commit() runs after a complete write; failing earlier, QSaveFile drops its temporary file
    // and the old target stays.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw sys::Error(QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(fileName), out.errorString()));
}

} // namespace qv
