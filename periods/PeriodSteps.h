#pragma once
// A closing, its undo and each clearing mode are a fixed list of statements run in order inside
// one transaction; the list is data so that a benchmark can replay exactly the same statements.

#include "platform/db/SqlValue.h"

#include <QList>
#include <QString>
#include <functional>

namespace db
{
class Connection;
}

namespace periods
{

struct PeriodStep {
    QString Sql;
    db::Params Params;
    int ProgressAfter = -1; // the percent reached once the statement has run; -1: none
};

using PeriodSteps = QList<PeriodStep>;

// The values of `values` that `sql` names: a statement is given only the parameters it uses.
db::Params ParamsOf(const QString& sql, const db::Params& values);

// Runs the steps in order on the connection's open transaction, reporting progress.
void RunSteps(db::Connection& connection, const PeriodSteps& steps,
              const std::function<void(int)>& progress);

} // namespace periods
