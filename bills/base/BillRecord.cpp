#include "bills/base/BillRecord.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace bills {

bool IsEmptyValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return true;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return false; // spelled out, a number is never empty
    default:
        return v.toString().isEmpty();
    }
}

int BillRecord::indexOf(const QString& name) const
{
    // Case folding maps one code unit to one, so names of another length never match: most
    // names are passed over without comparing a character.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].size() == name.size() && m_names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant BillRecord::value(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? QVariant() : m_values[i];
}

bool BillRecord::flag(const QString& name) const
{
    const QVariant v = value(name);
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        return !t.isEmpty() && t != QLatin1String("0") && t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    return v.toBool();
}

void BillRecord::set(const QString& name, const QVariant& value)
{
    const int i = indexOf(name);
    if (i >= 0) {
        m_values[i] = value;
    } else {
        m_names.append(name);
        m_values.append(value);
    }
}

void BillRecord::remove(const QString& name)
{
    const int i = indexOf(name);
    if (i < 0) return;
    m_names.removeAt(i);
    m_values.removeAt(i);
}

BillRecord BillRecord::fromCurrent(const db::DataSet& dataSet)
{
    BillRecord r;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const db::Field* f = dataSet.field(i);
        // A later field of the same name (a joined column) does not hide the table's own.
        if (!r.has(f->fieldName())) r.set(f->fieldName(), f->value());
    }
    return r;
}

BillRecord BillRecord::fromStatement(const db::Statement& statement)
{
    BillRecord r;
    for (int i = 0; i < statement.columnCount(); ++i)
        if (!r.has(statement.columnName(i))) r.set(statement.columnName(i), statement.value(i));
    return r;
}

} // namespace bills
