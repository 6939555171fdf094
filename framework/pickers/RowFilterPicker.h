#pragma once
// The base of the storage, department and staff pickers: one fixed query whose rows are
// filtered by the typed text through a filter callback (the text never becomes filter text),
// run again on every change of the text so that the list shows the current rows that pass.

#include "framework/bases/uFindCode.h"

#include <functional>

namespace framework
{

class RowFilterPicker : public TFrmFindCode
{
    Q_OBJECT
protected:
    explicit RowFilterPicker(QWidget* parent);

    // Opens the fixed query (the program's own SQL, no values).
    void OpenRows(const QString& sql);
    // Filters by keep (none: every row) and runs the query again.
    void FilterRows(std::function<bool(db::DataSet& row)> keep);
    // Runs the query again with the filter in force.
    void ReloadRows();
};

// A row's text field compared as the pickers compare: without regard to case.
bool FieldBeginsWith(db::DataSet& row, const char* field, const QString& text);
bool FieldContains(db::DataSet& row, const char* field, const QString& text);
bool FieldEquals(db::DataSet& row, const char* field, const QString& text);

} // namespace framework
