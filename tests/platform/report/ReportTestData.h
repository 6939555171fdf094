#pragma once
// Small data sets and templates shared by the report tests: bills with lines, built in memory.

#include "platform/db/DataSet.h"
#include "platform/report/ReportTemplate.h"

#include <memory>
#include <ostream>

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace reporttest {

// A data set the test fills: fields as (name, type), rows of values.
std::unique_ptr<db::DataSet> makeDataSet(const QString& name, const QList<std::pair<QString, db::FieldType>>& fields,
                                         const QList<QVariantList>& rows);

// Bills (BillNo, Supplier) and their lines (BillNo, GoodsName, Storage, Quantity, Sums), `lines`
// lines per bill, storages alternating in blocks so that groups form.
std::unique_ptr<db::DataSet> bills(int count);
std::unique_ptr<db::DataSet> lines(int billCount, int perBill);

report::ReportItem text(const QString& content, double x, double y, double w, double h = 5);
report::ReportBand band(report::BandType type, const QString& name, double height, const QString& dataSet = {});

} // namespace reporttest
