/*
 * Connects Qt input widgets to fields of a data set through the callbacks of a FieldDataLink.
 * Changes in the data set flow into the widget through onDataChange; user input first asks
 * link.edit(), then marks the link modified, and onUpdateData later stores the widget's content in
 * the field. Most controls store on losing the focus, through leave, while the check box stores at
 * each click. Where a widget's change signal also fires for changes made by the program, m_loading
 * keeps loading a value from counting as input.
 */
#include "platform/ui/DataControls.h"

#include "platform/db/DataSet.h"
#include "platform/db/SqlValue.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace ui {

void FieldBinding::bind(db::DataSource* source, const QString& fieldName)
{
    // The name is set before the source, so that anything the link does on attaching already finds
    // the right field.
    link.fieldName = fieldName;
    link.setDataSource(source);
    if (link.onDataChange) link.onDataChange();
}

namespace {

// Writes the control's pending text into the field; a refusal shows its message and keeps the
// focus in the control.
bool writeBack(QWidget* control, FieldBinding& b)
{
    const bool ok = runHandler([&] { b.link.updateRecord(); });
    // The focus is still moving while this runs, so taking it back is queued until the event loop
    // continues. With the control as context, the call is dropped if the control is destroyed
    // first.
    if (!ok) QMetaObject::invokeMethod(control, [control] { control->setFocus(); }, Qt::QueuedConnection);
    return ok;
}

void leave(QWidget* control, FieldBinding& b)
{
    // The Exit event runs only after the field took the value, so its checks never run on a
    // refused text.
    if (writeBack(control, b) && b.onExit) runHandler(b.onExit);
}

} // namespace

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent)
{
    link.onDataChange = [this] { showField(); };
    link.onEditingChange = [this] { setReadOnly(!link.canModify()); };
    link.onActiveChange = [this] { setReadOnly(!link.canModify()); };
    link.onUpdateData = [this] {
        if (db::Field* f = field()) f->setText(text());
    };
    // textEdited fires for typing but not for setText, so this control needs no loading flag.
    QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // Starting the edit may bring a new empty record (an empty data set): keep what was typed.
        if (!link.edit()) return showField();
        if (text() != typed) setText(typed);
        link.modified();
    });
}

void DBEdit::showField()
{
    db::Field* f = field();
    // While the user edits, the box shows the field's plain text; otherwise it shows the display
    // form.
    const QString t = !f ? QString() : (hasFocus() && link.editing() ? f->text() : f->displayText());
    // Setting an equal text again would still move the cursor and clear the undo history.
    if (t != text()) setText(t);
    setReadOnly(!link.canModify());
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Switches to the plain text on entry, unless input is pending: a refused text must survive
    // the focus coming back.
    if (!link.isModified()) showField();
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    leave(this, *this);
}

void DBEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // setPalette below causes a change event of its own, which this test lets go.
    if (event->type() != QEvent::ReadOnlyChange) return;
    QPalette p = palette();
    // The colours come from the application's palette, because the box's own Base may already be
    // the grey one and could not give white back.
    const QPalette standard = QApplication::palette(this);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::Base,
                   isReadOnly() ? standard.color(g, QPalette::Button) : standard.color(g, QPalette::Base));
    setPalette(p);
}

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    link.onDataChange = [this] {
        // setPlainText fires textChanged, which would otherwise put the data set into edit state
        // just for showing a record.
        m_loading = true;
        db::Field* f = field();
        const QString t = f ? f->asString() : QString();
        if (t != toPlainText()) setPlainText(t);
        m_loading = false;
    };
    link.onUpdateData = [this] {
        if (db::Field* f = field()) f->setText(toPlainText());
    };
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading) return;
        // Copied before link.edit(), which may reload the memo from the field and replace the
        // typed text.
        const QString typed = toPlainText();
        if (!link.edit()) return;
        if (toPlainText() != typed) {
            m_loading = true;
            setPlainText(typed);
            m_loading = false;
        }
        link.modified();
    });
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    leave(this, *this);
}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    link.onDataChange = [this] {
        m_loading = true;
        db::Field* f = field();
        setChecked(f && f->asBoolean());
        m_loading = false;
    };
    link.onUpdateData = [this] {
        if (db::Field* f = field()) f->setAsBoolean(isChecked());
    };
    QObject::connect(this, &QCheckBox::toggled, this, [this] {
        if (m_loading) return;
        if (!link.edit()) {
            m_loading = true;
            // Turns the box back to its former state; the flag keeps this second toggle from
            // asking for an edit again.
            setChecked(!isChecked());
            m_loading = false;
            return;
        }
        link.modified();
        // A click is a complete input, so it is stored at once, and leaving the box has only the
        // Exit event to run.
        runHandler([this] { link.updateRecord(); });
    });
}

void DBCheckBox::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    if (onExit) runHandler(onExit);
}

DBComboBox::DBComboBox(QWidget* parent, bool editable) : QComboBox(parent)
{
    setEditable(editable);
    link.onDataChange = [this] {
        m_loading = true;
        db::Field* f = field();
        const QString t = f ? f->asString() : QString();
        if (isEditable()) setEditText(t);
        else setCurrentIndex(findText(t));
        m_loading = false;
    };
    link.onUpdateData = [this] {
        if (db::Field* f = field()) f->setText(currentText());
    };
    auto changed = [this] {
        if (m_loading) return;
        if (link.edit()) link.modified();
    };
    // This signal covers both picking an item and typing, so one handler serves both kinds of
    // combo box.
    QObject::connect(this, &QComboBox::currentTextChanged, this, changed);
}

void DBComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    leave(this, *this);
}

namespace {
// The lowest date stands for "no date": it shows as a blank and stores nothing.
const QDate NoDate(1752, 9, 14);
} // namespace

DBDateEdit::DBDateEdit(QWidget* parent) : DateEdit(parent)
{
    setMinimumDate(NoDate);
    // Qt shows this text in place of the minimum date. It has to be a blank, since an empty text
    // turns the feature off.
    setSpecialValueText(QStringLiteral(" "));
    link.onDataChange = [this] {
        m_loading = true;
        db::Field* f = field();
        const QDate d = f ? f->asDate() : QDate();
        // A missing field, or one without a valid date, shows as the blank.
        setDate(d.isValid() ? d : NoDate);
        m_loading = false;
    };
    link.onUpdateData = [this] {
        db::Field* f = field();
        if (!f) return;
        // The blank clears the field; a real date is stored with the time 00:00.
        if (date() == NoDate) f->clear();
        else f->setAsDateTime(QDateTime(date(), QTime(0, 0)));
    };
    QObject::connect(this, &QDateEdit::dateChanged, this, [this] {
        if (m_loading) return;
        if (link.edit()) link.modified();
    });
}

void DBDateEdit::focusOutEvent(QFocusEvent* event)
{
    DateEdit::focusOutEvent(event);
    leave(this, *this);
}

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    const char* glyphs[4] = {"|◀", "◀", "▶", "▶|"};
    const char* hints[4] = {"首记录", "前记录", "后记录", "末记录"};
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QToolButton(this);
        m_buttons[i]->setText(QString::fromUtf8(glyphs[i]));
        m_buttons[i]->setToolTip(QString::fromUtf8(hints[i]));
        layout->addWidget(m_buttons[i]);
        // The index doubles as the Button value, so the glyphs and hints must stay in the order of
        // the enum. runHandler surrounds the click here, whereas an exception from a direct call
        // of click goes to its caller.
        QObject::connect(m_buttons[i], &QToolButton::clicked, this, [this, i] { runHandler([&] { click(Button(i)); }); });
    }
}

void DBNavigator::click(Button b)
{
    db::DataSet* ds = m_source ? m_source->dataSet() : nullptr;
    if (!ds || !ds->isActive()) return;
    // An exception raised here skips both the move and afterAction. Without an active data set
    // neither callback runs.
    if (beforeAction) beforeAction(b);
    switch (b) {
    case First:
        ds->first();
        break;
    case Prior:
        ds->prior();
        break;
    case Next:
        ds->next();
        break;
    case Last:
        ds->last();
        break;
    }
    if (afterAction) afterAction(b);
}

} // namespace ui
