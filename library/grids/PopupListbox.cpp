/*
 * Runs the pick list's type-ahead search and reports mouse releases through the closeUp callback.
 * Printable keys extend a search text and highlight the first item that begins with it, while keys
 * that are neither text nor a reset go to the base list for navigation.
 */
#include "library/grids/PopupListbox.h"

#include "platform/ui/Handlers.h"

#include <QDateTime>
#include <QKeyEvent>

namespace qv
{

TPopupListbox::TPopupListbox(std::function<void(bool accept)> closeUp)
    : QListWidget(nullptr), m_closeUp(std::move(closeUp))
{
    // A tool-tip window never takes the keyboard, so the editor keeps it while the list is open.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int TPopupListbox::ItemHeight() const
{
    // At least 1, because VisibleRows() divides by this. An empty list has no row to measure, so
    // the font height stands in.
    if (count() > 0) return std::max(1, sizeHintForRow(0));
    return fontMetrics().height() + 2;
}

int TPopupListbox::VisibleRows() const
{
    return (height() - 2 * frameWidth()) / ItemHeight();
}

void TPopupListbox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const QChar c = text.isEmpty() ? QChar() : text.at(0);
    // Both keys drop the whole search text, not just its last character, and leave the highlight
    // where it is.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Escape) {
        m_searchText.clear();
        return;
    }
    // Delete is excluded by key because its text can be character 127, which would pass the test
    // for printable characters.
    if (!c.isNull() && c.unicode() >= 32 && event->key() != Qt::Key_Delete) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Typing "d" and then "e" within two seconds searches for "de"; after a longer pause it
        // searches for "e" alone.
        if (now - m_searchTime > 2000) m_searchText.clear();
        m_searchTime = now;
        if (m_searchText.size() < 32) m_searchText.append(c);
        for (int i = 0; i < count(); ++i)
            if (item(i)->text().startsWith(m_searchText, Qt::CaseInsensitive)) {
                setCurrentRow(i);
                break;
            }
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TPopupListbox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    const bool inside = rect().contains(event->position().toPoint());
    ui::runHandler([&] { m_closeUp(inside); });
}

} // namespace qv
