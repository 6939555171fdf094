#pragma once
// Helpers the memory-table tests share: tables built from a field list, records appended from
// value lists, and the values of one field down the current order.

#include "library/data/QvMemTable.h"

#include <QBuffer>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace memtest {

// The text of the error the call raises.
inline QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(no error)");
}

struct FieldSpec {
    const char* name;
    qv::TFieldType type;
    int size = 0;
};

inline std::unique_ptr<qv::TQvMemTable> makeTable(std::initializer_list<FieldSpec> fields)
{
    auto t = std::make_unique<qv::TQvMemTable>();
    for (const FieldSpec& f : fields) t->addFieldDef(QString::fromLatin1(f.name), f.type, f.size);
    t->open();
    return t;
}

inline void add(qv::TQvCustomMemTable& t, const QVariantList& values)
{
    t.appendRecord(values);
}

// The field's values as text, top to bottom, read through the grid's access.
inline QStringList column(const qv::TQvCustomMemTable& t, const QString& field)
{
    QStringList out;
    const int f = t.fieldByName(field).index();
    for (int r = 0; r < t.rowCount(); ++r) out << t.rowValue(r, f).toString();
    return out;
}

// Everything a table holds, as its own text file writes it (definitions included).
inline QByteArray contents(qv::TQvCustomMemTable& t)
{
    if (!t.isActive()) return "closed";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    using F = qv::TQvMemTableSaveFlag;
    t.SaveToStream(buffer, F::mtfSaveData | F::mtfSaveDef | F::mtfSaveIndexDef | F::mtfSaveBlobs | F::mtfSaveNonVisible);
    return bytes + "|recno " + QByteArray::number(t.recNo()) + "|index " + t.IndexFieldNames().toUtf8();
}

} // namespace memtest
