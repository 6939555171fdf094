/*
 * Selects the parameters a statement names and executes step lists in order, leaving the
 * transaction to the caller.
 */
#include "periods/PeriodSteps.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace periods
{

db::Params ParamsOf(const QString& sql, const db::Params& values)
{
    db::Params used;
    // The word boundary keeps a short name from matching a longer one: `:d` is not found in
    // `:date`.
    for (const auto& [name, value] : values)
        if (sql.contains(
                QRegularExpression(QRegularExpression::escape(name) + QStringLiteral("\\b"))))
            used.append({name, value});
    return used;
}

void RunSteps(db::Connection& connection, const PeriodSteps& steps,
              const std::function<void(int)>& progress)
{
    for (const PeriodStep& step : steps) {
        connection.execute(step.Sql, step.Params);
        if (progress && step.ProgressAfter >= 0) progress(step.ProgressAfter);
    }
}

} // namespace periods
