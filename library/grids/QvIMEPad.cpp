/*
 * Paints a short list of candidates in a popup and follows the mouse over it. The owner fills
 * Candidates and calls PopupAt, which fits the width, finds a place on the screen and shows the
 * pad. Mouse moves set Selected, which the next paint shows in red; a press hides the pad and
 * calls OnMouseDown, whose handler can read Selected. LastIndex bounds both the painting and the
 * line the mouse can select.
 */
#include "library/grids/QvIMEPad.h"

#include "library/controls/Frame3D.h"
#include "library/controls/SystemColors.h"
#include "library/dialogs/LibraryDrawing.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Handlers.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

namespace qv {

namespace {

void etchedLine(QPainter& p, int x1, int x2, int y)
{
    p.fillRect(QRect(x1, y, x2 - x1, 1), clr::BtnShadow);
    p.fillRect(QRect(x1, y + 1, x2 - x1, 1), clr::BtnHighlight);
}

void etchedRect(QPainter& p, QRect r)
{
    Frame3D(p, r, clr::BtnShadow, clr::BtnHighlight);
    Frame3D(p, r, clr::BtnHighlight, clr::BtnShadow);
}

} // namespace

// A tip-like window: on top, without a taskbar button, and never the active window, so the
// keyboard stays in the field being typed.
TQvIMEPad::TQvIMEPad(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves would arrive only while a button is held, and the selection could
    // not follow the pointer.
    setMouseTracking(true);
    // The height stays as set here, since FitWidth changes only the width. It holds all eight
    // lines: they start at y = 27 and end at 27 + 8 * 20 = 187.
    resize(200, 190);
    setFont(ui::songTi(9));
    hide();
}

void TQvIMEPad::SetCaption(const QString& value)
{
    m_caption = value;
    update();
}

int TQvIMEPad::LastIndex() const
{
    // Gives -1 for an empty list, so the paint loop does not run at all.
    return Candidates.size() > MaxLines ? MaxLines - 1 : int(Candidates.size()) - 1;
}

void TQvIMEPad::FitWidth()
{
    if (Candidates.isEmpty()) return;
    const QFontMetrics fm(font());
    int widest = 0;
    // Candidates past the eighth are measured too, although they are not painted.
    for (const QString& c : Candidates) widest = std::max(widest, TextWidthGBK(fm, c));
    resize(widest + 50, height());
}

void TQvIMEPad::PopupAt(int x, int y)
{
    FitWidth();
    update();
    // A shown pad has been refitted and repainted above; it is not placed again, so it does not
    // jump about during typing.
    if (isVisible()) return;
    if (Candidates.isEmpty()) {
        hide();
        return;
    }
    QWidget* origin = parentWidget();
    // The pad is a window of its own, so move() needs screen coordinates. Without a parent, x and
    // y are taken as such already.
    QPoint at = origin ? origin->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
    const QScreen* screen = origin ? origin->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // bottom() is the last pixel row, hence the + 1 below. On a screen 1080 high, a pad 190
        // high at y = 1000 would end at 1190; with an edit 24 high it moves up by 214 to 786 and
        // ends at 976, the top of the edit.
        const QRect area = screen->geometry();
        // No room below: above the edit.
        if (at.y() + height() > area.bottom() + 1)
            at.ry() -= (m_editControl ? m_editControl->height() : 0) + height();
        if (at.x() + width() > area.right() + 1) at.setX(area.width() - width());
    }
    move(at);
    show();
}

void TQvIMEPad::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, clr::BtnFace);
    Frame3D(p, r, clr::BtnHighlight, clr::BtnShadow);
    Frame3D(p, r, clr::Light3D, QColor(105, 105, 105));
    etchedRect(p, rect().adjusted(2, 2, -2, -2));

    // Both corner points are inclusive, so the caption covers rows 5 to 24. The etched line takes
    // rows 25 and 26, and the first candidate starts at 27.
    const QRect caption(QPoint(Margin + 2, Margin + 2), QPoint(width() - Margin - 3, Margin + 21));
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    etchedLine(p, caption.left(), caption.right() + 1, caption.bottom() + 1);

    p.setFont(font());
    const QFontMetrics fm(font());
    for (int i = 0; i <= LastIndex(); ++i) {
        const QRect line(caption.left(), caption.bottom() + 3 + i * LineHeight, caption.width(), LineHeight);
        const QString text = QStringLiteral("·%1: %2").arg(i + 1).arg(Candidates[i]);
        p.setPen(i + 1 == Selected ? Qt::red : Qt::black);
        p.drawText(line.adjusted(0, 0, 0, -2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fm.elidedText(text, Qt::ElideRight, line.width()));
        // The etching fills the last two rows of the line, which the text rectangle above leaves
        // free.
        etchedLine(p, line.left(), line.right() + 1, line.bottom() - 1);
    }
}

void TQvIMEPad::mouseMoveEvent(QMouseEvent* event)
{
    const int y = int(event->position().y());
    // With three candidates LastIndex() is 2, so moves below y = 80 are ignored; y = 80 itself
    // divides to 4 and is held at 3.
    if (y > LastIndex() * LineHeight + 40) return;
    // Never a line that is not painted.
    const int line = std::min(y / LineHeight, LastIndex() + 1);
    if (line == Selected) return;
    Selected = line;
    update();
}

void TQvIMEPad::mousePressEvent(QMouseEvent*)
{
    hide();
    if (OnMouseDown) ui::runHandler([this] { OnMouseDown(this); });
}

bool IsInputHelpKey(const QKeyEvent* event)
{
    const int key = event->key();
    // Qt gives keypad digits the same key codes as the main row, and only this flag tells them
    // apart. With Num Lock off the pad sends navigation keys, which are not in this list, so its
    // Insert and Delete give false.
    if (event->modifiers() & Qt::KeypadModifier) {
        // The numeric pad's digits and operations, 96 to 111.
        return (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Asterisk || key == Qt::Key_Plus ||
               key == Qt::Key_Minus || key == Qt::Key_Period || key == Qt::Key_Comma || key == Qt::Key_Slash;
    }
    return key == Qt::Key_Insert || key == Qt::Key_Delete || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
           (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_F1 && key <= Qt::Key_F11);
}

} // namespace qv
