/*
 * Maps each kind to its table name, which callers join into SQL text, and tells which kinds have
 * AutoId and Name, so that callers can ask before reading a field that departments lack.
 */
#include "framework/basedata/BaseDataKind.h"

namespace framework
{

QString baseDataTable(BaseDataKind kind)
{
    switch (kind) {
    case BaseDataKind::Goods:
        return QStringLiteral("Goods");
    case BaseDataKind::Client:
        return QStringLiteral("Client");
    case BaseDataKind::Storage:
        return QStringLiteral("Storage");
    case BaseDataKind::Department:
        return QStringLiteral("Department");
    case BaseDataKind::Operationer:
        return QStringLiteral("Operationer");
    }
    return QString();
}

bool hasAutoId(BaseDataKind kind)
{
    return kind != BaseDataKind::Department;
}

bool hasNameColumn(BaseDataKind kind)
{
    return kind != BaseDataKind::Department;
}

} // namespace framework
