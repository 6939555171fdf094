/*
 * Maps a kind of base data to its switch column in AcctInfo, and reads or stores that switch.
 * Storing updates the database and then the matching field of the session's settings.
 */
#include "framework/AutoCodeFlags.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"

namespace framework
{

QString autoCodeColumn(BaseDataKind kind)
{
    switch (kind) {
    case BaseDataKind::Goods:
        return QStringLiteral("isspadd");
    case BaseDataKind::Client:
        return QStringLiteral("isdwadd");
    case BaseDataKind::Operationer:
        return QStringLiteral("Isygadd");
    case BaseDataKind::Storage:
        return QStringLiteral("Isckadd");
    case BaseDataKind::Department:
        break;
    }
    // The empty name is the sign for "no switch" that reading and storing test before they build
    // any SQL.
    return QString();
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
    // A column name cannot be a bound parameter, so it is quoted into the text; only the value is
    // bound.
    connection.execute(QStringLiteral("UPDATE AcctInfo SET ") + db::quoteIdentifier(column) +
                           QStringLiteral(" = :on"),
                       {{QStringLiteral(":on"), on}});
    // Comes after the update, so an exception from the statement leaves the session's copy as it
    // was.
    core::TAcctSettings& s = core::Session().AcctSettings;
    switch (kind) {
    case BaseDataKind::Goods:
        s.isspadd = on;
        break;
    case BaseDataKind::Client:
        s.isdwadd = on;
        break;
    case BaseDataKind::Operationer:
        s.Isygadd = on;
        break;
    case BaseDataKind::Storage:
        s.Isckadd = on;
        break;
    case BaseDataKind::Department:
        break;
    }
}

} // namespace framework
