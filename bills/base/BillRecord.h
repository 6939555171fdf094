#pragma once
// One row of a bill as its rules see it: the header being written, a stored master row, a line
// of the grid or a stored line. Values are found by name without regard to case (the tables
// and the grid spell names differently) and keep the order in which they were first set.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {
class DataSet;
class Statement;
} // namespace db

namespace bills {

// A value that stands for nothing entered: NULL or an empty text. A number, 0 included, is
// always a value.
bool IsEmptyValue(const QVariant& value);

class BillRecord {
public:
    bool has(const QString& name) const { return indexOf(name) >= 0; }
    QVariant value(const QString& name) const;
    QString text(const QString& name) const { return value(name).toString(); }
    double number(const QString& name) const { return value(name).toDouble(); }
    bool flag(const QString& name) const;
    // Sets a value, adding the name when it is new.
    void set(const QString& name, const QVariant& value);
    void remove(const QString& name);
    QStringList names() const { return m_names; }
    bool isEmpty() const { return m_names.isEmpty(); }
    // Position-wise access, in the order names were first set: for walking every value once.
    int size() const { return int(m_names.size()); }
    const QString& nameAt(int i) const { return m_names[i]; }
    const QVariant& valueAt(int i) const { return m_values[i]; }

    // The current record of a data set, every field.
    static BillRecord fromCurrent(const db::DataSet& dataSet);
    // The current row of a statement that has just stepped.
    static BillRecord fromStatement(const db::Statement& statement);

private:
    int indexOf(const QString& name) const;
    QStringList m_names;
    QVector<QVariant> m_values;
};

} // namespace bills
