/*
 * Translates a search mode into SQL conditions and column names for the partner pickers. The mode
 * number links the captions, the conditions and both column tables, so a new mode must be added to
 * each of them and to PartnerSearchModeCount.
 */
#include "framework/pickers/PartnerPickerQuery.h"

namespace framework
{

namespace
{

// Guards the array lookups below: -1 and 4 both become 0.
int knownMode(int mode)
{
    return mode >= 0 && mode < PartnerSearchModeCount ? mode : 0;
}

db::Condition match(const char* column, const QString& text, bool beginsWith)
{
    const QString c = QString::fromLatin1(column);
    return beginsWith ? db::Condition::startsWith(c, text) : db::Condition::contains(c, text);
}

} // namespace

QStringList PartnerSearchModeCaptions()
{
    return {QStringLiteral("按编码名称查"), QStringLiteral("按联系人查"), QStringLiteral("按电话查"),
            QStringLiteral("按地址查")};
}

db::Condition PartnerRowsCondition(PartnerRows rows)
{
    // A flag never written reads as not set.
    db::Condition where(QStringLiteral("COALESCE(IsStop, 0) = 0"));
    switch (rows) {
    case PartnerRows::Clients:
        return where && db::Condition(QStringLiteral("COALESCE(IsClient, 0) <> 0"));
    case PartnerRows::Suppliers:
        return where && db::Condition(QStringLiteral("COALESCE(IsSupplier, 0) <> 0"));
    case PartnerRows::All:
        break;
    }
    return where;
}

db::Condition PartnerModeCondition(int mode, const QString& text, PartnerMatch how)
{
    if (text.isEmpty()) return db::Condition();
    switch (knownMode(mode)) {
    case 1:
        return match("Contact", text, false);
    case 2:
        return match("Tel", text, how.telBeginsWith);
    case 3:
        return match("Addr", text, true);
    default:
        // One matching column is enough. Only the code obeys codeBeginsWith: with it set, "12"
        // finds code "1205" but not code "0123", unless another column contains "12".
        return match("Id", text, how.codeBeginsWith) || match("Name", text, false) || match("PY", text, false) ||
               match("WB", text, false);
    }
}

QString PartnerModeOrderColumn(int mode)
{
    static const char* const columns[] = {"Id", "Contact", "Tel", "Addr"};
    return QString::fromLatin1(columns[knownMode(mode)]);
}

QString PartnerF6Column(int mode)
{
    // Differs from the query order after mode 0: mode 3 queries by Addr, but F6 sorts by Tel.
    static const char* const columns[] = {"Id", "SortName", "Contact", "Tel"};
    return QString::fromLatin1(columns[knownMode(mode)]);
}

} // namespace framework
