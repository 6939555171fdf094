/*
 * Ties the combo box to a data link through callbacks: data changes reach the shown text by
 * showField, and a typed or chosen value is marked modified here and put into the field by
 * onUpdateData. Typing and choosing first ask link.edit(), and a refusal brings the field's text
 * back. m_loading is set while the code itself changes the items or the value, so that the change
 * handlers ignore it. Leaving the box runs link.updateRecord(), and onExit follows if that
 * succeeds.
 */
#include "library/pads/QvDBComboBox.h"

#include "platform/db/Field.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace qv {

TQvDBComboBox::TQvDBComboBox(QWidget* parent) : TQvComboBox(parent)
{
    SetStyle(TComboBoxStyle::csDropDown);
    setMaxVisibleItems(8);
    link.onDataChange = [this] {
        // An open list keeps its current item when data changes; hidePopup catches up unless an
        // edit is under way.
        if (!view()->isVisible()) showField();
    };
    link.onEditingChange = [this] {
        if (lineEdit()) lineEdit()->setReadOnly(!link.editing());
    };
    link.onUpdateData = [this] {
        if (db::Field* f = field()) f->setText(Value());
    };
    connect(this, &QComboBox::activated, this, [this] {
        if (m_loading) return;
        ui::runHandler([this] {
            // A choice the data set cannot take is taken back.
            if (!link.edit()) return showField();
            link.modified();
        });
    });
}

void TQvDBComboBox::SetStyle(TComboBoxStyle value)
{
    m_style = value;
    setEditable(editable());
    if (lineEdit()) {
        lineEdit()->setReadOnly(!link.editing());
        // Turning editable on makes a new line edit, which needs its own connection; the unique
        // flag stops a second SetStyle from connecting the same one twice.
        connect(lineEdit(), &QLineEdit::textEdited, this, &TQvDBComboBox::textTyped, Qt::UniqueConnection);
    }
    showField();
}

void TQvDBComboBox::textTyped(const QString& typed)
{
    if (m_loading) return;
    ui::runHandler([&] {
        if (!link.edit()) return showField();
        // link.edit() may load the field's text over the typed text, so that is put back; setText
        // does not emit textEdited, so this does not run again.
        if (lineEdit()->text() != typed) lineEdit()->setText(typed);
        link.modified();
    });
}

void TQvDBComboBox::SetDataField(const QString& name)
{
    link.fieldName = name;
    link.reset();
}

void TQvDBComboBox::SetReadOnly(bool value)
{
    link.readOnly = value;
    showField();
}

void TQvDBComboBox::SetItems(const QStringList& items)
{
    m_loading = true;
    clear();
    addItems(items);
    m_loading = false;
    // Adding to an empty combo box can select its first item, so the field's value is set again.
    showField();
}

QString TQvDBComboBox::Value() const
{
    if (editable()) return currentText();
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void TQvDBComboBox::setValue(const QString& value)
{
    if (value == Value()) return;
    m_loading = true;
    if (editable()) {
        setEditText(value);
    } else {
        // For the list styles a value that is not among the items gives -1 and shows nothing.
        setCurrentIndex(value.isEmpty() ? -1 : findText(value));
    }
    m_loading = false;
}

void TQvDBComboBox::showField()
{
    const db::Field* f = field();
    setValue(f ? f->text() : QString());
}

void TQvDBComboBox::showPopup()
{
    // Opening the list starts editing.
    ui::runHandler([this] { link.edit(); });
    TQvComboBox::showPopup();
}

void TQvDBComboBox::hidePopup()
{
    TQvComboBox::hidePopup();
    // Closed without editing: the field's value again.
    if (!link.editing()) showField();
}

bool TQvDBComboBox::fieldTakes(QChar ch) const
{
    const db::Field* f = field();
    if (!f || !f->isNumeric()) return true;
    return ch.isDigit() || ch == u'+' || ch == u'-' || ch == u'.' || ch == u'e' || ch == u'E';
}

void TQvDBComboBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const QString typed = event->text();
    // Keys without exactly one character give a null QChar, code 0, which passes by the checks for
    // codes from 32 up.
    const QChar ch = typed.size() == 1 ? typed[0] : QChar();
    if (key == Qt::Key_Escape) {
        link.reset();
        if (lineEdit()) lineEdit()->selectAll();
        event->accept();
        return;
    }
    if (ch.unicode() >= 32 && ch != u'+' && !fieldTakes(ch)) {
        QApplication::beep();
        event->accept();
        return;
    }
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down;
    if (key == Qt::Key_Backspace || arrow || ch.unicode() >= 32) {
        bool editing = false;
        ui::runHandler([&] { editing = link.edit(); });
        // The arrows would change a value the data set cannot take.
        if (!editing && arrow) {
            event->accept();
            return;
        }
    }
    TQvComboBox::keyPressEvent(event);
    if (arrow && link.editing()) link.modified();
}

void TQvDBComboBox::focusInEvent(QFocusEvent* event)
{
    TQvComboBox::focusInEvent(event);
    // Input methods type without keys: a field that can change is writable at once.
    if (lineEdit() && link.canModify()) lineEdit()->setReadOnly(false);
}

void TQvDBComboBox::focusOutEvent(QFocusEvent* event)
{
    TQvComboBox::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason) return;
    const bool written = ui::runHandler([this] { link.updateRecord(); });
    if (!written) {
        if (lineEdit()) lineEdit()->selectAll();
        // Queued because the focus change is still in progress; onExit is skipped until the value
        // is taken.
        QMetaObject::invokeMethod(this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        return;
    }
    if (onExit) ui::runHandler(onExit);
}

} // namespace qv
