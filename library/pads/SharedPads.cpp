/*
 * Keeps one function-local static pointer per kind of pad and returns it by reference, so callers
 * can fill the shared slot themselves.
 */
#include "library/pads/SharedPads.h"

#include "library/pads/QvDatePad.h"
#include "library/grids/QvIMEPad.h"
#include "library/pads/QvNumPad.h"

namespace qv {

QPointer<TQvNumPad>& SharedNumPad()
{
    static QPointer<TQvNumPad> pad;
    return pad;
}

QPointer<TQvDatePad>& SharedDatePad()
{
    static QPointer<TQvDatePad> pad;
    return pad;
}

QPointer<TQvIMEPad>& SharedImePad()
{
    static QPointer<TQvIMEPad> pad;
    return pad;
}

} // namespace qv
