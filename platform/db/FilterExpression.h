#pragma once
// The filter expression of a data set, compiled once against its fields and tested per record.
// Texts compare without regard to case; a literal compared with a field is read as that field's
// type, so '2024-03-01' and #2024-03-01# are dates against a date field.

#include "platform/db/Field.h"

#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

class DataSet;

class FilterExpression {
public:
    // Raises DbError naming the position of a syntax error or an unknown field.
    FilterExpression(const QString& text, const DataSet& dataSet);
    ~FilterExpression();
    bool matches(const QVector<QVariant>& values) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};

} // namespace db
