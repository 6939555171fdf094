/*
 * Converts literal column specs into layout columns, numbering them from 1 in the order given, so
 * the order of the list is the order value.
 */
#include "sales/DialogColumns.h"

namespace sales {

QList<framework::LayoutColumn> DialogColumns(std::initializer_list<std::tuple<const char*, const char*, int>> specs)
{
    QList<framework::LayoutColumn> out;
    int order = 0;
    for (const auto& [code, title, width] : specs) {
        framework::LayoutColumn c;
        c.code = QString::fromLatin1(code);
        // Titles are read as UTF-8 because they may hold Chinese text, unlike the codes.
        c.title = QString::fromUtf8(title);
        c.width = width;
        c.order = ++order;
        out.append(c);
    }
    return out;
}

} // namespace sales
