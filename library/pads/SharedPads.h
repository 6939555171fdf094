#pragma once
// The one number pad, date pad and candidate pad that all library edits share. Each is made on
// first need as a child of the edit that asks (so it goes with that edit) and moves under
// whichever edit uses it next. The references clear themselves when a pad is destroyed, so an
// edit never reaches a pad that went with another edit.

#include <QPointer>

namespace qv {

class TQvNumPad;
class TQvDatePad;
class TQvIMEPad;

QPointer<TQvNumPad>& SharedNumPad();
QPointer<TQvDatePad>& SharedDatePad();
QPointer<TQvIMEPad>& SharedImePad();

} // namespace qv
