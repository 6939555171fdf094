#pragma once
// The values a new record starts with in the goods, partner, storage and staff edit dialogs:
// the defaults of a new row, and with "新增时复制上一记录信息" the fields copied from the row
// saved last. The code is never copied; neither are the fields each dialog keeps per record
// (a goods item's second unit, ratio and last purchase price, a partner's mobile and QQ).

#include "framework/basedata/BaseDataKind.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace db
{
class Connection;
class DataSet;
} // namespace db

namespace framework
{

using FieldValues = QList<std::pair<QString, QVariant>>;

enum class NewRecordMoment {
    DialogOpened, // the dialog opened in add mode
    AfterSaveAdd  // "保存增加" appended the next row
};

// The defaults of a new row (a partner added after "保存增加" starts as a client; the first
// one starts as neither client nor supplier).
FieldValues NewRecordDefaults(BaseDataKind kind, NewRecordMoment moment);

// The fields that the row with lastSavedAutoId gives the next new row; empty when the kind
// copies nothing or the row is gone. Goods take the bar code only when it has one; goods and
// staff always start not stopped.
FieldValues CopiedFromLastSaved(db::Connection& connection, BaseDataKind kind,
                                qint64 lastSavedAutoId);

// Sets the fields of the data set's current record (in insert or edit state).
void ApplyFieldValues(const FieldValues& values, db::DataSet& dataSet);

} // namespace framework
