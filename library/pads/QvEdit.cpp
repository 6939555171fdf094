/*
 * Connects an edit to the number pad and the date pad, which are shared and move from edit to
 * edit. Opening saves the text, takes over the pad and points its handlers at this edit, and
 * ShowPad then shows it. From there the pad's changes are written into the text as they happen,
 * AcceptPad writes the final value and CancelPad puts the saved text back. The handlers hold a
 * plain pointer to the edit, so the destructor has to clear them before the edit goes.
 */
#include "library/pads/QvEdit.h"

#include "library/pads/FrmIME.h"
#include "library/pads/PadArtwork.h"
#include "library/pads/PadWindow.h"
#include "library/pads/QvDatePad.h"
#include "library/pads/QvNumPad.h"
#include "library/pads/SharedPads.h"
#include "platform/sys/Format.h"
#include "platform/ui/Handlers.h"

#include <QMouseEvent>

namespace qv {

std::function<bool(const QString&, const QString&, QString&)> TQvEdit::SelectionLookup;

TQvEdit::TQvEdit(QWidget* parent) : TQvCustomLinkEdit(parent) {}

TQvEdit::~TQvEdit()
{
    releasePads();
}

void TQvEdit::releasePads()
{
    // A pad still under this edit goes now, while the edit it would give the keyboard back to
    // is whole; its events must not reach the edit any more.
    if (TQvNumPad* pad = SharedNumPad(); pad && pad->parentWidget() == this) {
        pad->OnAccept = pad->OnCancel = pad->OnChange = nullptr;
        delete pad;
    }
    if (TQvDatePad* pad = SharedDatePad(); pad && pad->parentWidget() == this) {
        pad->OnAccept = pad->OnCancel = pad->OnValueChange = nullptr;
        delete pad;
    }
}

void TQvEdit::SetDataType(TEditDataType value)
{
    m_dataType = value;
    const char* glyph = nullptr;
    // A text edit hides the button, while a pick list leaves the button's picture and visibility
    // as they were.
    switch (value) {
    case TEditDataType::edtText: Button()->SetVisible(false); return;
    case TEditDataType::edtNumber: glyph = "QVCALBMP"; break;
    case TEditDataType::edtDate: glyph = "QVDATEBMP"; break;
    case TEditDataType::edtFind: glyph = "QVFINDBMP"; break;
    case TEditDataType::edtPickList: return;
    }
    Button()->SetGlyph(PadArtworkImage(QString::fromLatin1(glyph)));
    Button()->SetVisible(true);
}

void TQvEdit::ButtonClick()
{
    // OnButtonClick replaces the built-in action whatever the data type, but an edit that cannot
    // be edited stops even before that handler.
    if (!CanEdit()) return;
    if (OnButtonClick) {
        OnButtonClick(this);
        return;
    }
    switch (m_dataType) {
    case TEditDataType::edtNumber:
        try {
            openNumberPad();
        } catch (...) {
            // The pad is forgotten; the edit keeps its text.
            SharedNumPad() = nullptr;
        }
        break;
    case TEditDataType::edtDate:
        try {
            openDatePad();
        } catch (...) {
            // With the shared pointer empty, the next click builds a new pad instead of reusing
            // the one that failed.
            SharedDatePad() = nullptr;
        }
        break;
    case TEditDataType::edtFind:
        try {
            find();
        } catch (...) {
        }
        break;
    default: break;
    }
}

void TQvEdit::openNumberPad()
{
    // Saved before the pad is touched, because SetValue in ShowPad can already change the text
    // through OnChange.
    m_savedText = text();
    QPointer<TQvNumPad>& pad = SharedNumPad();
    if (!pad) pad = new TQvNumPad(this);
    ReparentPad(pad, this);
    pad->OnAccept = [this](TQvNumPad*) { AcceptPad(); };
    pad->OnCancel = [this](TQvNumPad*) { CancelPad(); };
    pad->OnChange = [this](TQvNumPad* p) { setText(p->Text()); };
    ShowPad(!PadVisible());
}

void TQvEdit::openDatePad()
{
    m_savedText = text();
    QPointer<TQvDatePad>& pad = SharedDatePad();
    if (!pad) pad = new TQvDatePad(this);
    ReparentPad(pad, this);
    pad->Caller = this;
    // Emptied first, so that SetDate below cannot write a reformatted date into this edit, or
    // reach the edit that used the pad before.
    pad->OnAccept = pad->OnCancel = pad->OnValueChange = nullptr;
    // The pad opens on the edit's own date when it holds one.
    const QDate shown = sys::strToDateTime(text().trimmed()).date();
    // Without a valid date here the pad stays on the date it already holds.
    if (shown.isValid()) pad->SetDate(shown);
    pad->OnAccept = [this](TQvCustomCalendar*) { AcceptPad(); };
    pad->OnCancel = [this](TQvCustomCalendar*) { CancelPad(); };
    pad->OnValueChange = [this](TQvCustomCalendar* p) { setText(p->CalendarDate().DateText()); };
    ShowPad(!PadVisible());
}

void TQvEdit::find()
{
    if (InPutType.isEmpty() || InPutField.isEmpty()) return;
    if (InPutType.compare(QStringLiteral("BPYWB"), Qt::CaseInsensitive) == 0) {
        // Only a lookup that ran gives a value; an old pick is no answer.
        if (ShowImeLookup(QStringLiteral("I") + InPutField, QString(), QString()) && !ImeLookupResult.isEmpty())
            setText(ImeLookupResult);
        return;
    }
    if (!SelectionLookup) return;
    QString value;
    // A lookup that returns false empties the edit.
    setText(SelectionLookup(InPutField, InPutType, value) ? value : QString());
}

void TQvEdit::ShowPad(bool show)
{
    if (m_dataType != TEditDataType::edtNumber && m_dataType != TEditDataType::edtDate) return;
    const bool number = m_dataType == TEditDataType::edtNumber;
    if (!show) {
        CancelPad();
        if (number) {
            CancelPad();
            if (TQvNumPad* pad = SharedNumPad()) pad->Cancel();
        } else if (TQvDatePad* pad = SharedDatePad()) {
            pad->Cancel();
        }
        setFocus(Qt::OtherFocusReason);
        return;
    }
    if (number) {
        TQvNumPad* pad = SharedNumPad();
        bool ok = false;
        const double value = text().trimmed().toDouble(&ok);
        // Text that is not a number starts the pad at 0: "12.5" gives 12.5, while "abc" and an
        // empty text give 0.
        pad->SetValue(ok ? value : 0);
        // The number pad hangs from its right edge: under an edit 100 pixels wide that edge is at
        // 98, counting the 1 that PopupAt adds.
        pad->PopupAt(width() - 3, height());
    } else {
        // The calendar hangs from its left edge, two pixels left of the edit: -3 plus the 1 that
        // PopupAt adds.
        SharedDatePad()->PopupAt(-3, height());
    }
    setPadVisible(true);
}

void TQvEdit::AcceptPad()
{
    if (m_dataType == TEditDataType::edtNumber) {
        if (TQvNumPad* pad = SharedNumPad()) setText(sys::floatToStr(pad->Value()));
    } else if (m_dataType == TEditDataType::edtDate) {
        // A date that cannot be formed is no date: the edit stays empty, never 1899-12-30.
        if (TQvDatePad* pad = SharedDatePad()) setText(pad->Date().isValid() ? sys::dateToStr(pad->Date()) : QString());
    }
    // Runs after setText, so the base class's step meets the final text.
    TQvCustomLinkEdit::AcceptPad();
}

void TQvEdit::CancelPad()
{
    setText(m_savedText);
    TQvCustomLinkEdit::CancelPad();
}

void TQvEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    TQvCustomLinkEdit::mouseDoubleClickEvent(event);
    ui::runHandler([this] { ButtonClick(); });
}

} // namespace qv
