#pragma once
// The buttons of a bill window as one word, for the tests of the read-only opening: C(opy) A(dd)
// E(dit) D(elete) X (cancel) N(avigation panel) P(rint), each upper case when enabled.

#include "framework/bases/uMDIBase.h"

#include <QString>
#include <QWidget>

namespace test {

inline QString BillButtons(framework::TMDIBase* w)
{
    QString out;
    const std::pair<QChar, QWidget*> list[] = {{u'C', w->BtCopy},   {u'A', w->BtAdd},   {u'E', w->BtEdit},
                                               {u'D', w->BtDelete}, {u'X', w->BtClose}, {u'N', w->Panel5},
                                               {u'P', w->BtPrint}};
    for (const auto& [letter, button] : list) out += button->isEnabled() ? letter : letter.toLower();
    return out;
}

} // namespace test
