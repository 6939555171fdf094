/*
 * Counts up the trailing ASCII digits of a code and leaves everything before them unchanged.
 */
#include "framework/basedata/IncrementCode.h"

#include <limits>

namespace framework
{

QString IncrementCode(const QString& code)
{
    qsizetype start = code.size();
    while (start > 0 && code[start - 1] >= u'0' && code[start - 1] <= u'9')
        --start;
    const qsizetype width = code.size() - start;
    if (width == 0) return QString();

    bool ok = false;
    const qint32 ending = code.mid(start).toInt(&ok);
    if (!ok || ending == std::numeric_limits<qint32>::max()) return QString();

    QString number = QString::number(ending + 1);
    // Pads short results only: "A099" gives "100" at width 3, "A007" gives "8" padded to "008",
    // and "A99" grows to "A100".
    if (number.size() < width) number.prepend(QString(width - number.size(), u'0'));
    return code.left(start) + number;
}

} // namespace framework
