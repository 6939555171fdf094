/*
 * Switches a header edit between code and name as the focus comes and goes. Focus-in puts Hint,
 * the code, into the text; focus-out runs Lookup, which sets Hint and text from the matching row,
 * and then emits Exited. The border is a child frame placed again at every resize.
 */
#include "bills/base/MyEdit.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QFocusEvent>
#include <QFrame>

namespace bills {

TMyEdit::TMyEdit(QWidget* parent) : QLineEdit(parent)
{
    Shape1 = new QFrame(this);
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->setGeometry(0, height(), 0, 0);
}

void TMyEdit::SetBorderType(TBorderType value)
{
    m_borderType = value;
    placeBorder();
}

void TMyEdit::placeBorder()
{
    switch (m_borderType) {
    case TBorderType::btUnder:
        setFrame(false);
        Shape1->setFrameStyle(QFrame::NoFrame);
        Shape1->setAutoFillBackground(true);
        Shape1->setStyleSheet(QStringLiteral("background: black;"));
        Shape1->setGeometry(1, height() - 1, width() - 1, 1);
        break;
    case TBorderType::btSingle:
        setFrame(false);
        Shape1->setAutoFillBackground(false);
        Shape1->setStyleSheet(QStringLiteral("border: 1px solid rgb(192,192,192); background: transparent;"));
        Shape1->setGeometry(1, 1, width() - 2, height() - 2);
        break;
    case TBorderType::btNone:
        Shape1->setGeometry(Shape1->x(), Shape1->y(), 0, 0);
        break;
    }
}

void TMyEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeBorder();
}

void TMyEdit::SetCodeAndName(const QString& code, const QString& name)
{
    Hint = code;
    setText(name);
}

namespace {

// A menu popping up or another window becoming active does not move the user out of the edit.
bool leavesTheControl(const QFocusEvent* event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

void TMyEdit::focusInEvent(QFocusEvent* event)
{
    // Coming back from a menu or another window must not replace half-typed text with the old
    // code. The text is set before the base handler, which selects everything on Tab, so the code
    // ends up selected.
    if (!m_tableName.isEmpty() && leavesTheControl(event)) setText(Hint);
    QLineEdit::focusInEvent(event);
}

void TMyEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!leavesTheControl(event)) return;
    Lookup();
    emit Exited();
}

void TMyEdit::Lookup()
{
    // Without a table or a connection the text stays as typed and Hint is not touched.
    if (m_tableName.isEmpty() || !m_connection) return;
    try {
        db::Statement st(*m_connection, QStringLiteral("SELECT Id, Name FROM %1 WHERE Id = :t OR Name = :t")
                                            .arg(db::quoteIdentifier(m_connection->checkedTable(m_tableName))));
        st.bind(QStringLiteral(":t"), text());
        if (st.step()) {
            Hint = st.value(0).toString();
            setText(st.value(1).toString());
        } else {
            Hint.clear();
            clear();
        }
    } catch (const std::exception&) {
        // A lookup that cannot run leaves what the user typed.
    }
}

} // namespace bills
