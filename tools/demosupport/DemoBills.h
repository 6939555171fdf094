#pragma once
// The bill lines a demo enters as a clerk types them, and the stored bill a demo starts from
// (a purchase to return, a sale to take back), saved through the program's own bill store so
// that it reads back exactly as a bill saved from its window.

#include "bills/base/BillRecord.h"
#include "bills/base/BillStore.h"
#include "platform/db/DataSet.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

namespace demo
{

// Lines typed into a bill's grid: the goods code into its cell, then the quantity, each line
// posted as the grid posts it.
void EnterLines(db::DataSet& lines, const QList<std::pair<const char*, const char*>>& codeAndQuantity);

struct StoredLine {
    const char* goods;
    double quantity;
    double price;
};

// A line of the given storage with its amount.
bills::BillRecord StoredRecord(const QString& storage, const StoredLine& line);

// Saves a new bill of `rules`, whose header the caller has filled but for its total, with lines
// of one storage into master and detail; the header's total is the lines' amounts.
template <typename Rules>
void SaveStoredBill(db::Connection& c, Rules& rules, const QString& master, const QString& detail,
                    const QString& storage, std::initializer_list<StoredLine> lines)
{
    QList<bills::BillRecord> records;
    for (const StoredLine& l : lines) records << StoredRecord(storage, l);
    for (const bills::BillRecord& l : records) rules.Header.TotalSum += l.number(QStringLiteral("Sums"));
    bills::BillStore store(c, rules);
    store.MasterTable = master;
    store.DetailTable = detail;
    store.Save(QString(), {records});
}

} // namespace demo
