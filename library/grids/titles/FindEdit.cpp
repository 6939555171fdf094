/*
 * The box turns typing into a search in the data set and ends itself through the keyboard focus.
 * Start keeps a bookmark and clears both end flags, and each user edit then runs TextChanged,
 * which locates a record. Enter and Esc only set a flag and hand the focus to the grid. The focus
 * loss that follows runs Leave, the one place that restores the record and hides the box.
 */
#include "library/grids/titles/FindEdit.h"

#include "library/grids/QvDBGrid.h"
#include "platform/db/Field.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Handlers.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace qv
{

TFindEdit::TFindEdit(TQvDBGrid* grid, QWidget* parent) : QLineEdit(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("FindEdit"));
    setFont(grid->TitleFont());
    setFrame(true);
    hide();
    // textEdited fires for the user's edits only, so the clear() in Start runs no search.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        ui::runHandler([&] { TextChanged(text); });
    });
}

void TFindEdit::Start()
{
    if (!m_grid) return;
    db::DataSet* ds = m_grid->DataSet();
    const QRect title = m_grid->CellRect(m_grid->Col(), 0);
    const QPoint at = m_grid->viewport()->mapTo(parentWidget(), title.topLeft());
    const int height = sizeHint().height();
    // The box sits on the title's bottom edge: in a title 40 high, a box 22 high starts 18 pixels
    // down.
    setGeometry(at.x(), at.y() + title.height() - height, title.width(), height);
    m_kept = ds ? ds->bookmark() : db::Bookmark{};
    m_accepted = m_cancelled = false;
    clear();
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1)); // the tooltip yellow of the find box
    setPalette(pal);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void TFindEdit::TextChanged(const QString& text)
{
    // Emptying the box searches for nothing and leaves the record last found as the current one.
    if (!m_grid || text.isEmpty()) return;
    db::DataSet* ds = m_grid->DataSet();
    db::Field* field = m_grid->SelectedField();
    if (!ds || !field) return;
    bool found = false;
    try {
        found = ds->locate(field->fieldName(), text,
                           db::LocateOptions(db::LocateOption::CaseInsensitive) | db::LocateOption::PartialKey);
    } catch (const std::exception&) {
        found = false;
    }
    if (!found) ui::beep();
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
}

void TFindEdit::keyPressEvent(QKeyEvent* event)
{
    if (!m_grid) return QLineEdit::keyPressEvent(event);
    const int key = event->key();
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return QLineEdit::keyPressEvent(event);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_accepted = true;
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    case Qt::Key_Escape:
        // The flag must be set before the focus moves, because losing the focus runs Leave, which
        // reads it.
        m_cancelled = true;
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    default:
        break;
    }
    // Other keys move the grid first: Up and Down, and whatever the grid took, end there.
    int gridKey = key;
    bool handled = ui::runHandler([&] { m_grid->KeyDown(gridKey, event->modifiers()); });
    if (!handled || gridKey == 0 || key == Qt::Key_Up || key == Qt::Key_Down) return;
    if (!isVisible()) return; // the grid's key ended the find
    const QString typed = event->text();
    // Only characters from code 32 up are tested against the field; control characters pass on to
    // the edit.
    if (!typed.isEmpty() && typed[0].unicode() >= 32 && !m_grid->CanEditAcceptKey(typed[0])) {
        ui::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TFindEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window taking the keyboard does not end the find; another control does.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    ui::runHandler([this] { Leave(); });
}

void TFindEdit::Leave()
{
    // Hiding the box or focusing the grid can take the focus away again, and this stops a second
    // run inside the first.
    if (m_leaving) return;
    m_leaving = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_leaving};
    db::DataSet* ds = m_grid ? m_grid->DataSet() : nullptr;
    // The kept record may have been deleted or the data set closed meanwhile, so both are tested
    // before going back.
    if (ds && ds->isActive() && m_cancelled && ds->bookmarkValid(m_kept)) ds->gotoBookmark(m_kept);
    m_kept = db::Bookmark{};
    hide();
    selectAll();
    if (!m_grid) return;
    m_grid->viewport()->update();
    if (m_grid->isVisible() && !m_grid->hasFocus()) m_grid->setFocus(Qt::OtherFocusReason);
}

} // namespace qv
