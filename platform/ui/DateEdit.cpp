#include "platform/ui/DateEdit.h"

#include "platform/ui/DialogService.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace ui {

namespace {

const int Widths[3] = {4, 2, 2};

// Set while the events that led to a refusal are still being handled: the press on a button
// that took the focus away goes on to the button's click, whose handler must not take the date
// the edit went back to for the one the clerk typed.
const char* const JustRefused = "dateJustRefused";

bool isSeparator(const QString& text)
{
    return text == u"-" || text == u"/" || text == u"." || text == u" ";
}

} // namespace

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    lineEdit()->installEventFilter(this);
}

bool DateEdit::showsSpecialText() const
{
    return !specialValueText().isEmpty() && date() == minimumDate();
}

QDate DateEdit::baseDate() const
{
    return showsSpecialText() ? QDate::currentDate() : date();
}

DateEdit::Section DateEdit::sectionAtCursor() const
{
    const QLineEdit* edit = lineEdit();
    const int pos = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int separators = int(edit->text().left(pos).count(u'-'));
    return Section(std::min(separators, 2));
}

void DateEdit::selectSection(int section)
{
    section = std::clamp(section, 0, 2);
    if (!m_typing && m_pending.isEmpty() && !showsSpecialText()) {
        // The text is the date's: the edit's own field keeping follows, so the arrow keys and
        // the wheel step the selected field.
        static const QDateTimeEdit::Section sections[3] = {
            QDateTimeEdit::YearSection, QDateTimeEdit::MonthSection, QDateTimeEdit::DaySection};
        setSelectedSection(sections[section]);
        return;
    }
    const QStringList fields = lineEdit()->text().split(u'-');
    if (fields.size() != 3) return;
    int start = 0;
    for (int i = 0; i < section; ++i) start += int(fields[i].size()) + 1;
    // The typed text is no date yet: the edit must not read it (it would correct it).
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setSelection(start, int(fields[section].size()));
}

void DateEdit::showTyped()
{
    QStringList fields;
    for (int i = 0; i < 3; ++i) {
        if (i == m_pendingSection && !m_pending.isEmpty())
            fields << m_pending;
        else
            fields << QStringLiteral("%1").arg(m_parts[i], Widths[i], 10, QLatin1Char('0'));
    }
    // Only the text changes: the date is taken once the fields are complete. The edit's own
    // validator would correct a half-typed date (a day 31 in February becomes 28), so it is
    // set aside until the typing ends.
    if (!m_validatorAside) {
        m_validator = lineEdit()->validator();
        lineEdit()->setValidator(nullptr);
        m_validatorAside = true;
    }
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(fields.join(u'-'));
}

void DateEdit::endTyping()
{
    m_typing = false;
    m_pending.clear();
    m_pendingSection = -1;
    if (m_validatorAside) {
        lineEdit()->setValidator(m_validator);
        m_validatorAside = false;
    }
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(showsSpecialText() ? specialValueText() : textFromDateTime(dateTime()));
}

void DateEdit::typeDigit(int digit)
{
    const Section section = sectionAtCursor();
    if (!m_typing) {
        const QDate base = baseDate();
        m_parts[Year] = base.year();
        m_parts[Month] = base.month();
        m_parts[Day] = base.day();
        m_typing = true;
    }
    if (section != m_pendingSection) m_pending.clear();
    m_pendingSection = section;
    m_pending += QChar(u'0' + digit);
    m_justAdvanced = false;
    const int value = m_pending.toInt();
    // A month above 1 or a day above 3 cannot take a second digit.
    const bool full = m_pending.size() >= Widths[section] || (section == Month && value > 1) ||
                      (section == Day && value > 3);
    if (full) {
        completeField(section);
        return;
    }
    showTyped();
    selectSection(section);
}

bool DateEdit::completeField(Section section)
{
    if (!m_pending.isEmpty()) m_parts[section] = m_pending.toInt();
    m_pending.clear();
    m_pendingSection = -1;
    // A field that no date can hold is refused at once, where it was typed.
    const int value = m_parts[section];
    if ((section == Year && (value < minimumDate().year() || value > maximumDate().year())) ||
        (section == Month && (value < 1 || value > 12)) || (section == Day && (value < 1 || value > 31))) {
        refuse(section, true);
        return false;
    }
    if (section == Day) {
        if (!take(true)) return false;
        selectSection(Day);
        return true;
    }
    showTyped();
    selectSection(section + 1);
    m_justAdvanced = true;
    return true;
}

bool DateEdit::settle()
{
    // Also false, without a second message, while the refusal just shown is being handled.
    if (property(JustRefused).toBool()) return false;
    return take(false);
}

bool DateEdit::take(bool typing)
{
    if (!m_pending.isEmpty() && m_pendingSection >= 0) m_parts[m_pendingSection] = m_pending.toInt();
    const Section last = m_pendingSection >= 0 ? Section(m_pendingSection) : Day;
    m_pending.clear();
    m_pendingSection = -1;
    if (!m_typing) return true;
    const QDate typed(m_parts[Year], m_parts[Month], m_parts[Day]);
    if (!typed.isValid() || typed < minimumDate() || typed > maximumDate()) {
        refuse(last, typing);
        return false;
    }
    if (m_validatorAside) {
        lineEdit()->setValidator(m_validator);
        m_validatorAside = false;
    }
    m_typing = false;
    if (typed != date()) setDate(typed);
    // setDate writes the text only when the date changed; the typed form goes in any case.
    endTyping();
    return true;
}

void DateEdit::refuse(Section section, bool typing)
{
    if (typing) {
        // The clerk is still typing: the fields typed so far stay, the wrong one is selected to
        // be typed again.
        showTyped();
    } else {
        // The edit is being left: it goes back to the date it had, so that leaving again works,
        // and the date is typed again from its year.
        endTyping();
        section = Year;
    }
    m_justAdvanced = false;
    DialogService::messageBox(QStringLiteral("信息"), QStringLiteral("您输入的日期不合法"),
                              QMessageBox::Information, QMessageBox::Ok);
    // Cleared once the events that led here are handled (the box's own loop has run by now).
    setProperty(JustRefused, true);
    QTimer::singleShot(0, this, [this] { setProperty(JustRefused, QVariant()); });
    // The clerk types the date again here, wherever the focus went meanwhile.
    if (!hasFocus() && window()->isVisible()) {
        setFocus(Qt::OtherFocusReason);
        QTimer::singleShot(0, this, [this, section] {
            if (hasFocus() || !window()->isVisible()) return;
            setFocus(Qt::OtherFocusReason);
            selectSection(section);
        });
    }
    selectSection(section);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    setProperty(JustRefused, QVariant()); // the clerk goes on typing
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128) {
        typeDigit(text.at(0).unicode() - u'0');
        event->accept();
        return;
    }
    if (plain && isSeparator(text)) {
        const Section section = sectionAtCursor();
        if (!m_pending.isEmpty()) {
            completeField(section);
        } else if (!m_justAdvanced && section != Day) {
            if (m_typing) showTyped();
            selectSection(section + 1);
        }
        m_justAdvanced = false;
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // A field is typed again, never half erased.
        if (!m_pending.isEmpty()) {
            m_pending.chop(1);
            showTyped();
            selectSection(m_pendingSection);
        }
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Moves between the fields; the date is taken when the edit is left.
        const Section section = sectionAtCursor();
        if (!m_pending.isEmpty()) {
            m_parts[section] = m_pending.toInt();
            m_pending.clear();
            m_pendingSection = -1;
            showTyped();
        }
        selectSection(event->key() == Qt::Key_Left ? section - 1 : section + 1);
        m_justAdvanced = false;
        event->accept();
        return;
    }
    default:
        break;
    }
    if (!text.isEmpty() && text.at(0).isPrint() && plain) {
        event->accept(); // letters have no place in a date
        return;
    }
    // Enter, the arrows that step a field, the calendar: on a taken date only.
    if (!take(false)) return event->accept();
    QDateEdit::keyPressEvent(event);
    m_justAdvanced = false;
    if (hasFocus() && !lineEdit()->hasSelectedText()) selectSection(sectionAtCursor());
}

void DateEdit::focusInEvent(QFocusEvent* event)
{
    QDateEdit::focusInEvent(event);
    m_justAdvanced = false;
    if (!lineEdit()->hasSelectedText()) selectSection(sectionAtCursor());
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    m_justAdvanced = false;
    if (m_typing || !m_pending.isEmpty()) {
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            // Another window came up for a moment; the typing goes on when it is gone, and the
            // edit must not read the half-typed text meanwhile.
            QWidget::focusOutEvent(event);
            return;
        }
        if (!window()->isVisible()) {
            // The window is going: what was typed but not taken is dropped.
            endTyping();
        } else {
            take(false);
        }
    }
    QDateEdit::focusOutEvent(event);
}

void DateEdit::mousePressEvent(QMouseEvent* event)
{
    // The drop-down button and the frame: the calendar opens on a taken date only.
    if (!take(false)) return event->accept();
    QDateEdit::mousePressEvent(event);
}

void DateEdit::wheelEvent(QWheelEvent* event)
{
    if (!take(false)) return event->accept();
    QDateEdit::wheelEvent(event);
}

bool DateEdit::focusNextPrevChild(bool next)
{
    // Tab walks the fields and leaves after the last one, as it does through a typed date.
    const Section section = sectionAtCursor();
    if (!m_pending.isEmpty() && !completeField(section)) return true;
    m_justAdvanced = false;
    const bool leaves = next ? section == Day : section == Year;
    if (!leaves) {
        if (m_typing) showTyped();
        selectSection(next ? section + 1 : section - 1);
        return true;
    }
    if (!take(false)) return true;
    return QAbstractSpinBox::focusNextPrevChild(next);
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_justAdvanced = false;
            if (m_typing || !m_pending.isEmpty()) {
                // Still typing: the click picks the field to type next; the edit must not read
                // the half-typed text, so the click goes no further.
                if (m_pendingSection >= 0 && !m_pending.isEmpty()) {
                    m_parts[m_pendingSection] = m_pending.toInt();
                    m_pending.clear();
                    m_pendingSection = -1;
                    showTyped();
                }
                const int at = lineEdit()->cursorPositionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
                setFocus(Qt::MouseFocusReason);
                selectSection(int(lineEdit()->text().left(at).count(u'-')));
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // A click leaves the cursor inside a field: the field is selected, so the next digit
            // starts it afresh instead of bumping against a full field.
            QTimer::singleShot(0, this, [this] {
                if (!lineEdit()->hasSelectedText()) selectSection(sectionAtCursor());
            });
            break;
        default:
            break;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

} // namespace ui
