#pragma once
// The text export of a data grid: one line per record of the grid's data set, an item per
// visible column, every item between double quotes (a quote inside doubled) and the items
// separated by the exporter's delimiter (tab unless set). The contents of memo and binary
// fields go one after another into a side file "name.mem"; their item is the number of bytes.
// The lines are GBK text ending in CR LF, with no title line.
//
// What it keeps true: the side file is written only when a memo or binary field held bytes, and
// it always lies beside the text file under the same name with ".mem".

#include "platform/sys/Errors.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace db
{
class DataSet;
} // namespace db

namespace qv
{

class TQvDBGrid;

// The text export's refusals.
class TQvDBToTextError : public sys::Error
{
public:
    using sys::Error::Error;
};

class TQvDatasetToText
{
public:
    db::DataSet* Dataset = nullptr;
    QChar Delimiter = u'\t';
};

// The items, each between quote characters with the quotes inside doubled, joined by delimiter.
QString JoinQuoted(const QStringList& list, QChar delimiter, QChar quote);

// Writes the grid's rows as delimited text; a file name without an extension gets ".txt".
// Raises TQvDBToTextError "网格参数不存在" without a grid and "Dataset is not active" for a
// closed data set; file errors as sys::Error. The data set is left after its last record.
void ExportGridToText(TQvDatasetToText& exporter, TQvDBGrid* grid, const QString& fileName);

// The side file of a text file: its name with the part from the last "." replaced by ".mem".
QString MemoFileName(const QString& textFile);

} // namespace qv
