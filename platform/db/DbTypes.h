#pragma once
// Plain types that a connection and its engines share: how a database is opened and what the
// catalog tells of a table.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// ReadOnly opens a database that must not change (an older set read for an upgrade): nothing is
// written to it, and it is held shared like DenyNone.
enum class ShareMode { DenyNone, Exclusive, ReadOnly };

struct ColumnInfo {
    QString name;
    QString declaredType;
    bool notNull = false;
    QVariant defaultValue;   // the default's SQL text, null when the column has none
    int primaryKeyIndex = 0; // 1-based position in the primary key, 0 when not part of it
    bool autoNumbered = false; // the engine numbers new rows itself
};

struct IndexInfo {
    QString name;
    bool unique = false;
    QStringList columns; // in the index's order
};

} // namespace db
