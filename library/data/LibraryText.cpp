/*
 * Replaces, translates and searches plain strings, keeping no state between calls. The error
 * translation hands its result to the general replacement as its last step.
 */
#include "library/data/LibraryText.h"

#include <QStringList>

namespace qv {

QString ReplaceAllText(const QString& text, const QString& oldText, const QString& newText)
{
    // An empty text is found at every position, so the loop below would never end.
    if (oldText.isEmpty()) return text;
    QString result = text;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = result.indexOf(oldText, from, Qt::CaseInsensitive);
        if (at < 0) return result;
        result.replace(at, oldText.size(), newText);
        from = at + newText.size();
    }
}

QString TranslateDbError(const QString& text)
{
    struct Phrase {
        const char* english;
        const char* chinese;
        bool whole; // the whole text becomes the Chinese one
    };
    static const Phrase phrases[] = {
        {"must have a value", "值不能为空", false},
        {"duplicate key", "主键字段不得重复!", true},
        {"not a valid float", "您输入的数字不合法", false},
        {"Key violation", "主键字段不得重复", false},
        {"is not a valid date and time", "您输入的日期不合法", false},
        {"Dataset not in edit or insert mode", "非编辑状态不能编辑", false},
    };
    QString result = text;
    // The order of the rows decides when a text holds several phrases. With one match, "Field
    // 'Code' must have a value" becomes "Field 'Code' 值不能为空", and the last step then turns "Field"
    // into "字段".
    for (const Phrase& p : phrases) {
        const QString english = QString::fromLatin1(p.english);
        if (!text.contains(english, Qt::CaseSensitive)) continue;
        const QString chinese = QString::fromUtf8(p.chinese);
        result = p.whole ? chinese : QString(text).replace(english, chinese, Qt::CaseSensitive);
        break;
    }
    return ReplaceAllText(result, QStringLiteral("Field"), QStringLiteral("字段"));
}

bool InCommaList(const QString& list, const QString& name)
{
    if (list.isEmpty()) return false;
    // Empty items are kept by the split, so an empty name is found in "A,,B", though not in an
    // empty list.
    const QStringList items = list.split(u',');
    for (const QString& item : items)
        if (item.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace qv
