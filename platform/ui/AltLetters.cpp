/*
 * Watches the application's shortcut events and, when a button's Alt letter is ambiguous, clicks
 * one button instead of letting Qt move the focus. The filter takes the letter from the caption,
 * and ButtonForAltLetter walks the focus chain for the button to press. Both sides limit
 * themselves to one window through letterScope.
 */
#include "platform/ui/AltLetters.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QWidget>

namespace ui
{

namespace
{

// The window whose letters compete: the MDI child holding the widget, else its top-level window.
const QWidget* letterScope(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p->windowType() == Qt::SubWindow || p->isWindow()) return p;
    }
    return w;
}

bool pressable(const QAbstractButton* b)
{
    return b->isVisible() && b->isEnabled();
}

class SharedLetterFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut) return false;
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // Unambiguous shortcuts pass through, so Qt handles them as usual.
        if (!button || !shortcut->isAmbiguous()) return false;
        const QChar letter = AltLetterOf(button->text());
        // The button may have received a different shortcut than its caption's letter; that one is
        // left to Qt.
        if (letter.isNull() || QKeySequence::mnemonic(button->text()) != shortcut->key())
            return false;
        QAbstractButton* first = ButtonForAltLetter(button, letter);
        if (!first) return false;
        first->animateClick();
        // Returning true keeps the event from the button, which would otherwise take the focus.
        return true;
    }
};

} // namespace

QChar AltLetterOf(const QString& caption)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty()) return QChar();
    const int key = mnemonic[0].key();
    // Special keys such as F1 have codes above 0xFFFF and do not fit a QChar.
    if (key < 0x20 || key > 0xFFFF) return QChar();
    return QChar(key).toUpper();
}

QAbstractButton* ButtonForAltLetter(const QWidget* inside, QChar letter)
{
    if (!inside || letter.isNull()) return nullptr;
    const QWidget* scope = letterScope(inside);
    const QChar wanted = letter.toUpper();
    // The tab order is the focus chain, which holds every widget of the window once.
    QWidget* w = const_cast<QWidget*>(scope);
    // The chain is circular, so coming back to the start ends the search. It also runs through
    // widgets of other MDI children, hence the scope test on each button.
    do {
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (b && letterScope(b) == scope && pressable(b) && AltLetterOf(b->text()) == wanted)
            return b;
        w = w->nextInFocusChain();
    } while (w && w != scope);
    return nullptr;
}

void ResolveSharedAltLetters()
{
    static SharedLetterFilter* filter = nullptr;
    // A call before the application object exists leaves the pointer null, so a later call can
    // still install the filter.
    if (filter || !QCoreApplication::instance()) return;
    filter = new SharedLetterFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace ui
