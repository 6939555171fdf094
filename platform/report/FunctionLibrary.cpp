/*
 * Keeps one program-wide table of report functions: a list in order of registration, and an index
 * from upper-case name to place in that list. The table enters the engine's functions when it is
 * first used; add then extends both parts together, and find goes through the index to the list.
 * The error helpers wrap a failure in a QVariant of its own type, so it travels as an ordinary
 * value until somebody asks isError.
 */
#include "platform/report/FunctionLibrary.h"

#include <QHash>

namespace report {

namespace {

struct Library {
    QList<FunctionInfo> functions;
    // Holds positions, not pointers, so growth of the list does not disturb it. Entries must
    // therefore only ever be appended.
    QHash<QString, qsizetype> byName; // upper-case name

    Library()
    {
        // The engine's own, evaluated by the expression itself (aggregates and the lazy IIF).
        const struct {
            const char* name;
            const char* description;
            const char* code;
        } own[] = {
            {"SUM", "SUM(<X>[,<带区>])|合计", "2N"},
            {"COUNT", "COUNT([<带区>])|记录数", "2"},
            {"AVG", "AVG(<X>[,<带区>])|平均值", "2N"},
            {"MIN", "MIN(<X>[,<带区>])|最小值", "2N"},
            {"MAX", "MAX(<X>[,<带区>])|最大值", "2N"},
            {"IIF", "IIF(<条件>,<X>,<Y>)|条件成立取<X>，否则取<Y>", "7"},
            {"IF", "IF(<条件>,<X>,<Y>)|条件成立取<X>，否则取<Y>", "7"},
            {"FORMATFLOAT", "FORMATFLOAT(<格式>,<X>)|用格式格式化数字", "2SN"},
            {"FORMATDATETIME", "FORMATDATETIME(<格式>,<D>)|用格式格式化日期与时间", "1SS"},
        };
        for (const auto& f : own) {
            FunctionInfo info;
            info.name = QString::fromLatin1(f.name);
            info.description = QString::fromUtf8(f.description);
            info.argumentCode = QString::fromLatin1(f.code);
            // The size before the append is the new entry's position: SUM gets 0, COUNT 1. These
            // names go in unchanged, so the table above must spell them in upper case or find
            // would miss them.
            byName.insert(info.name, functions.size());
            functions.append(info);
        }
    }
};

Library& library()
{
    static Library lib;
    return lib;
}

} // namespace

QVariant errorValue(const QString& text)
{
    return QVariant::fromValue(EvalError{text});
}

bool isError(const QVariant& value)
{
    // Compares the exact type, so an invalid QVariant or an empty string is not an error.
    return value.metaType() == QMetaType::fromType<EvalError>();
}

QString errorText(const QVariant& value)
{
    return isError(value) ? value.value<EvalError>().text : QString();
}

bool FunctionLibrary::add(const QString& name, const QString& description, const QString& vendor,
                          const QString& argumentCode, ReportFunction call)
{
    Library& lib = library();
    const QString key = name.toUpper();
    // An empty call is refused as well, since builtIn() would take such an entry for one of the
    // engine's.
    if (key.isEmpty() || !call || lib.byName.contains(key)) return false;
    lib.byName.insert(key, lib.functions.size());
    lib.functions.append({name, description, vendor, argumentCode, std::move(call)});
    return true;
}

const FunctionInfo* FunctionLibrary::find(const QString& name)
{
    const Library& lib = library();
    const auto it = lib.byName.constFind(name.toUpper());
    // The pointer leads into the list itself, and a later add may move the list's storage, so use
    // it before registering more.
    return it == lib.byName.constEnd() ? nullptr : &lib.functions[*it];
}

QList<FunctionInfo> FunctionLibrary::all()
{
    return library().functions;
}

} // namespace report
