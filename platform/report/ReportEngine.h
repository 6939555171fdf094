#pragma once
// The band engine: lays a template's bands out on pages over the named data sets. Title on the
// first page; page header and footer on every page; the master band once per record of its data
// set, with its groups (a header where a group's value changes, a footer where it ends) and its
// detail band per master record; headers of data bands repeated on each new page; summary at the
// end. Bands grow with their text, a band that does not fit starts a new page, and sums follow
// the rows actually placed, so a group, page or report total is always what was printed.

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportTemplate.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace db {
class DataSet;
}

namespace report {

using NamedDataSets = QList<std::pair<QString, db::DataSet*>>;
using NamedValues = QList<std::pair<QString, QVariant>>;

class ReportEngine {
public:
    // Reads the data sets without moving their cursors. Raises sys::Error when the template
    // names a data band's data set that was not given, or holds a faulty expression.
    static PreparedReport prepare(const ReportTemplate& t, const NamedDataSets& dataSets,
                                  const NamedValues& variables);

    // The text of a value as a report prints it, with an item's number mask or date pattern.
    static QString formatValue(const QVariant& value, const QString& format);
};

} // namespace report
