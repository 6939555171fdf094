#pragma once
// The sum list of the grid pack: sums and counts of fields over every row of a data set, kept
// current as rows are edited, inserted and deleted. Bill windows read it for their footer
// totals (DBSumList1), and the grid pack's grid uses one for its footer rows.
//
// What it keeps true:
// - While active, SumValue of every item equals the sum (or count) over the data set's rows as
//   they are now, the row being edited or inserted included with its current values.
// - OnSumListChanged runs once for each change that alters any value, and once each time the
//   list is switched on; a change that alters nothing runs nothing.

#include "platform/db/DataLink.h"

#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace qv
{

enum class TGroupOperation { goSum, goCount };

class TSumItem
{
public:
    TSumItem(const QString& fieldName, TGroupOperation operation)
        : m_fieldName(fieldName), m_operation(operation)
    {
    }
    const QString& FieldName() const { return m_fieldName; }
    TGroupOperation GroupOperation() const { return m_operation; }
    double SumValue() const { return m_value; }

private:
    friend class TDBSumList;
    QString m_fieldName;
    TGroupOperation m_operation;
    double m_value = 0;
};

class TDBSumList
{
public:
    TDBSumList();
    ~TDBSumList();
    TDBSumList(const TDBSumList&) = delete;
    TDBSumList& operator=(const TDBSumList&) = delete;

    db::DataSet* DataSet() const;
    void SetDataSet(db::DataSet* dataSet);
    bool Active() const { return m_active; }
    // Switching on counts everything again and runs OnSumListChanged.
    void SetActive(bool value);

    // The items (the sum collection); a field named twice with one operation is one item.
    TSumItem* Add(const QString& fieldName, TGroupOperation operation = TGroupOperation::goSum);
    int Count() const { return int(m_items.size()); }
    TSumItem* Item(int index) const { return m_items[size_t(index)].get(); }
    TSumItem* Find(const QString& fieldName, TGroupOperation operation) const;
    void Clear();
    // The value of a field's item (0 when there is none or the list is off).
    double SumValue(const QString& fieldName,
                    TGroupOperation operation = TGroupOperation::goSum) const;

    // Counts everything again; runs OnAfterRecalcAll, and OnSumListChanged when a value changed.
    void RecalcAll();

    std::function<void(TDBSumList& sender)> OnSumListChanged;
    std::function<void(TDBSumList& sender)> OnAfterRecalcAll;

private:
    class Link;
    // Recomputes the items (all, or those of one field); true when a value changed.
    bool recompute(const db::Field* onlyField);
    void changed(const db::Field* field);

    std::unique_ptr<db::DataSource> m_source;
    std::unique_ptr<Link> m_link;
    std::vector<std::unique_ptr<TSumItem>> m_items;
    bool m_active = true;
};

} // namespace qv
