/*
 * Runs a fixed query and narrows its rows through a callback on the dataset, which stays in force
 * when ReloadRows opens the query again.
 */
#include "framework/pickers/RowFilterPicker.h"

namespace framework
{

RowFilterPicker::RowFilterPicker(QWidget* parent) : TFrmFindCode(parent) {}

void RowFilterPicker::OpenRows(const QString& sql)
{
    ADOQuery1.close();
    ADOQuery1.setSql(sql);
    ADOQuery1.open();
}

// The callback is kept after this call returns, so it must own what it captures. An empty one
// switches filtering off.
void RowFilterPicker::FilterRows(std::function<bool(db::DataSet& row)> keep)
{
    ADOQuery1.close();
    ADOQuery1.onFilterRecord = std::move(keep);
    ADOQuery1.setFiltered(bool(ADOQuery1.onFilterRecord));
    ADOQuery1.open();
}

void RowFilterPicker::ReloadRows()
{
    ADOQuery1.close();
    ADOQuery1.open();
}

bool FieldBeginsWith(db::DataSet& row, const char* field, const QString& text)
{
    // An empty text passes every row here and in FieldContains, but in FieldEquals only rows whose
    // field is empty.
    return row.fieldByName(QString::fromLatin1(field)).asString().startsWith(text, Qt::CaseInsensitive);
}

bool FieldContains(db::DataSet& row, const char* field, const QString& text)
{
    return row.fieldByName(QString::fromLatin1(field)).asString().contains(text, Qt::CaseInsensitive);
}

bool FieldEquals(db::DataSet& row, const char* field, const QString& text)
{
    return row.fieldByName(QString::fromLatin1(field)).asString().compare(text, Qt::CaseInsensitive) == 0;
}

} // namespace framework
