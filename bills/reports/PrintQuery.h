#pragma once
// A print query as the bill windows hand it to the report-format manager: SQL with its bound
// values, never values spliced into the text.

#include "platform/db/SqlValue.h"

#include <QString>

namespace bills {

struct PrintQuery {
    QString Sql;
    db::Params Params;
    bool isEmpty() const { return Sql.trimmed().isEmpty(); }
};

} // namespace bills
