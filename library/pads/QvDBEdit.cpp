/*
 * Keeps the text of an edit and one database field in step through the callbacks of its link.
 * Field changes arrive in showField, typing starts an edit and marks it modified, and losing the
 * focus writes the text with link.updateRecord(). With the lookup on, switchField changes the
 * bound field at entry and exit. KeyDown filters characters by the field's type before they reach
 * the text.
 */
#include "library/pads/QvDBEdit.h"

#include "platform/db/Field.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace qv {

namespace {

// Equals QLineEdit's default maximum length, so a limit still at this value is taken to mean that
// none was set.
constexpr int NoLimit = 32767;

} // namespace

std::function<void(TQvDBEDIT*)> TQvDBEDIT::FieldLookup;

TQvDBEDIT::TQvDBEDIT(QWidget* parent) : TQvEdit(parent)
{
    link.onDataChange = [this] { showField(); };
    link.onEditingChange = [this] { setReadOnly(!link.canModify()); };
    link.onActiveChange = [this] { setReadOnly(!link.canModify()); };
    link.onUpdateData = [this] {
        if (db::Field* f = field()) f->setText(text());
    };
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (m_loading) return;
        // Starting the edit may bring the field's own text back (a new record): keep what was typed.
        if (!link.edit()) return showField();
        if (text() != typed) setText(typed);
        link.modified();
    });
}

void TQvDBEDIT::SetDataSource(db::DataSource* source)
{
    bind(source, link.fieldName);
}

void TQvDBEDIT::SetDataField(const QString& name)
{
    switchField(name);
}

void TQvDBEDIT::SetReadOnly(bool value)
{
    link.readOnly = value;
    showField();
}

void TQvDBEDIT::SetLookupField(const TQvLookupField& value)
{
    m_lookup = value;
    if (m_lookup.Enabled && !hasFocus()) switchField(m_lookup.NameField);
}

void TQvDBEDIT::showField()
{
    m_loading = true;
    db::Field* f = field();
    // The field's size becomes the limit where no other limit stands, so one set by the form is
    // kept.
    if (f && f->dataType() == db::FieldType::String && maxLength() == NoLimit && f->size() > 0)
        setMaxLength(f->size());
    const QString shown = f ? f->displayText() : QString();
    // Setting equal text would still move the caret and drop the selection.
    if (shown != text()) setText(shown);
    setReadOnly(!link.canModify());
    m_loading = false;
}

void TQvDBEDIT::switchField(const QString& name)
{
    if (name == link.fieldName) return;
    // The old field's length limit must not hold for the new one.
    const db::Field* old = field();
    // A 10 character field leaves a limit of 10, which would cut a 40 character name; at NoLimit,
    // showField can take the new size. A limit set by the form that equals the old size is dropped
    // too.
    if (old && old->dataType() == db::FieldType::String && maxLength() == old->size()) setMaxLength(NoLimit);
    link.fieldName = name;
    link.reset();
}

bool TQvDBEDIT::CanEdit()
{
    return link.edit();
}

void TQvDBEDIT::ButtonClick()
{
    TQvEdit::ButtonClick();
    if (!link.readOnly && DataType() == TEditDataType::edtText && Button()->Visible() && FieldLookup) FieldLookup(this);
}

bool TQvDBEDIT::fieldTakes(QChar ch) const
{
    const db::Field* f = field();
    if (!f) return true;
    switch (f->dataType()) {
    case db::FieldType::Integer:
    case db::FieldType::AutoInc: return ch.isDigit() || ch == u'+' || ch == u'-';
    case db::FieldType::Float:
    case db::FieldType::Currency:
        return ch.isDigit() || ch == u'+' || ch == u'-' || ch == u'.' || ch == u'e' || ch == u'E';
    default: return true;
    }
}

bool TQvDBEDIT::KeyDown(QKeyEvent* event)
{
    if (TQvEdit::KeyDown(event)) return true;
    const QString typed = event->text();
    if (typed.size() == 1 && typed[0].unicode() > 31 && !fieldTakes(typed[0])) {
        QApplication::beep();
        return true;
    }
    return false;
}

void TQvDBEDIT::focusInEvent(QFocusEvent* event)
{
    TQvEdit::focusInEvent(event);
    if (m_lookup.Enabled) {
        // Coming back after a refused write finds the code field still bound, so switchField
        // returns at once and the typed text survives.
        switchField(m_lookup.CodeField);
        selectAll();
    }
}

void TQvDBEDIT::focusOutEvent(QFocusEvent* event)
{
    TQvEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason) return;
    bool written = true;
    try {
        link.updateRecord();
    } catch (...) {
        written = false;
    }
    if (!written) {
        // The exit does not complete: the keyboard comes back, without a message.
        selectAll();
        QMetaObject::invokeMethod(this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        return;
    }
    if (onExit) ui::runHandler(onExit);
    // Comes after updateRecord, or the typed code would meet the name field.
    if (m_lookup.Enabled) switchField(m_lookup.NameField);
}

} // namespace qv
