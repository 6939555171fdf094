#pragma once
// A dBASE table read whole into memory: its field definitions mapped to the data set's types
// and every record that is not marked deleted, with texts decoded from GBK. Reading checks the
// header against the file's size first, so a truncated or foreign file is refused with a
// message instead of yielding half a table.

#include "platform/db/Field.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace dbase {

struct DbfField {
    QString name;
    db::FieldType type = db::FieldType::String;
    int width = 0;
    int decimals = 0;
};

class DbfTable {
public:
    // Raises sys::Error naming the file when it cannot be read.
    static DbfTable read(const QString& path);

    QList<DbfField> fields;
    QList<QVariantList> records;
};

} // namespace dbase
