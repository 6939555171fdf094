/*
 * Builds the pop-up calendar on top of the general one: sizes it from its font, places it at a
 * point of its caller and ends a showing through one closing step. Accept and Cancel both go to
 * close(), which raises m_closing while it hides the pad. hideEvent reads that flag to tell such a
 * hide from one caused by a press elsewhere.
 */
#include "library/pads/QvDatePad.h"

#include "library/controls/SystemColors.h"
#include "library/pads/PadWindow.h"
#include "platform/ui/Handlers.h"

#include <QMouseEvent>
#include <cmath>

namespace qv {

TQvDatePad::TQvDatePad(QWidget* parent) : TQvCustomCalendar(nullptr)
{
    MakePadWindow(this, parent);
    SetColor(clr::BtnFace);
    SetBevel(TCalendarBevelStyle::bsRaised);
    Relayout();
}

void TQvDatePad::AdjustCalendarSize(int& height, int& width)
{
    const QFontMetrics fm(font());
    m_unit = int(std::lround(fm.averageCharWidth() * 1.4));
    const double text = fm.height();
    m_rowHeight = int(std::lround((text + text / 8) * 1.2));
    // The week column's 4 units make the step from 21 to 25: with a unit of 8 pixels the pad is
    // 180 pixels wide without it and 212 with it.
    const int n = Options() & coShowWeeks ? 25 : 21;
    m_weekWidth = Options() & coShowWeeks ? 4 * m_unit : 0;
    m_leftMargin = 0;
    m_topOffset = 0;
    height = m_rowHeight * (Options() & coShowTodayBtn ? 9 : 8) + 12;
    width = m_unit * n + 12;
    // The pad takes the size its font gives.
    if (!m_sizing && (height != this->height() || width != this->width())) {
        // Raised so that a call coming back from the resize does not set the size again.
        m_sizing = true;
        setFixedSize(width, height);
        m_sizing = false;
    }
}

void TQvDatePad::PopupAt(int x, int y)
{
    QWidget* origin = Caller ? Caller.data() : parentWidget();
    const QPoint at = origin ? origin->mapToGlobal(QPoint(x + 1, y + 1)) : QPoint(x + 1, y + 1);
    Relayout();
    move(KeepOnScreen(QRect(at, size()), origin));
    m_closing = false;
    show();
    setFocus(Qt::PopupFocusReason);
}

void TQvDatePad::close(bool accept)
{
    // Raised before hide(), or hideEvent would take this hide for an abandoned choice and cancel
    // as well.
    m_closing = true;
    accept ? TQvCustomCalendar::Accept() : TQvCustomCalendar::Cancel();
    hide();
    if (Caller) Caller->setFocus(Qt::OtherFocusReason);
    m_closing = false;
}

void TQvDatePad::Accept()
{
    close(true);
}

void TQvDatePad::Cancel()
{
    close(false);
}

void TQvDatePad::mousePressEvent(QMouseEvent* event)
{
    if (!rect().contains(event->position().toPoint())) {
        CloseByOutsidePress(this, event);
        return;
    }
    TQvCustomCalendar::mousePressEvent(event);
}

void TQvDatePad::hideEvent(QHideEvent* event)
{
    TQvCustomCalendar::hideEvent(event);
    // Closed by a press elsewhere: the choice is abandoned.
    if (!m_closing) ui::runHandler([this] { Cancel(); });
}

} // namespace qv
