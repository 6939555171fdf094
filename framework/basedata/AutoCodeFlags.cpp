/*
 * Reads and writes the automatic-code switches, in AcctInfo and in the session's settings. Both
 * sides go through switchOf, the one table that ties a kind to its column and its settings field,
 * so a new switch is added there alone.
 */
#include "framework/basedata/AutoCodeFlags.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"

namespace framework
{

namespace
{

struct AutoCodeSwitch {
    const char* column; // null for departments
    // A pointer to member, so that one expression can read or set whichever field belongs to the
    // kind; null when there is no switch.
    bool core::TAcctSettings::*setting;
};

AutoCodeSwitch switchOf(BaseDataKind kind)
{
    switch (kind) {
    case BaseDataKind::Goods:
        return {"isspadd", &core::TAcctSettings::isspadd};
    case BaseDataKind::Client:
        return {"isdwadd", &core::TAcctSettings::isdwadd};
    case BaseDataKind::Operationer:
        return {"Isygadd", &core::TAcctSettings::Isygadd};
    case BaseDataKind::Storage:
        return {"Isckadd", &core::TAcctSettings::Isckadd};
    case BaseDataKind::Department:
        break;
    }
    return {nullptr, nullptr};
}

} // namespace

QString autoCodeColumn(BaseDataKind kind)
{
    const AutoCodeSwitch s = switchOf(kind);
    return s.column ? QString::fromLatin1(s.column) : QString();
}

bool hasAutoCodeFlag(BaseDataKind kind)
{
    return switchOf(kind).column != nullptr;
}

bool readAutoCodeFlag(db::Connection& connection, BaseDataKind kind)
{
    const QString column = autoCodeColumn(kind);
    if (column.isEmpty()) return false;
    return connection
        .scalar(QStringLiteral("SELECT ") + db::quoteIdentifier(column) +
                QStringLiteral(" FROM AcctInfo"))
        .toBool();
}

void storeAutoCodeFlag(db::Connection& connection, BaseDataKind kind, bool on)
{
    const QString column = autoCodeColumn(kind);
    if (column.isEmpty()) return;
    connection.execute(QStringLiteral("UPDATE AcctInfo SET ") + db::quoteIdentifier(column) +
                           QStringLiteral(" = :on"),
                       {{QStringLiteral(":on"), on}});
    // The session follows only after the update has run; if the statement throws, the copy keeps
    // its old value.
    setSessionAutoCodeFlag(kind, on);
}

bool sessionAutoCodeFlag(BaseDataKind kind)
{
    const AutoCodeSwitch s = switchOf(kind);
    // The null test has to come first, because a null member pointer must not be applied to the
    // settings.
    return s.setting && core::Session().AcctSettings.*s.setting;
}

void setSessionAutoCodeFlag(BaseDataKind kind, bool on)
{
    if (const AutoCodeSwitch s = switchOf(kind); s.setting)
        core::Session().AcctSettings.*s.setting = on;
}

} // namespace framework
