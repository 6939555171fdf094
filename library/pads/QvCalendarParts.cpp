/*
 * Offers the title's two ways of changing the date: a menu that sets the month and a small editor
 * that sets the year. The single menu works for whichever calendar its Calendar pointer names, so
 * that pointer has to be set before Popup. The year editor belongs to one calendar: Open places
 * and shows it, then TakeYear or Abandon closes it, on a key or on loss of focus. Both raise
 * m_closing before hiding, since hiding a focused widget itself causes a focus-out event.
 */
#include "library/pads/QvCalendarParts.h"

#include "library/controls/SystemColors.h"
#include "library/dialogs/LibraryDrawing.h"
#include "library/pads/QvCalendar.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace qv {

TQvCalendarColors::TQvCalendarColors()
    : Titles(clr::WindowText), WeekEnd(128, 0, 0), Inactive(clr::Light3D), InactiveWeekEnd(clr::InfoBk),
      Select(clr::Highlight)
{
}

TQvMonthPopup::TQvMonthPopup()
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (int month = 1; month <= 12; ++month) {
        QAction* item = addAction(chinese.monthName(month, QLocale::LongFormat));
        item->setData(month);
        // Calendar is read when the item is chosen, not when the menu is built, so the same
        // actions work for each calendar in turn; its QPointer reads as null once the calendar is
        // destroyed.
        connect(item, &QAction::triggered, this, [this, month] {
            ui::runHandler([&] {
                if (Calendar) Calendar->ChooseMonth(month);
            });
        });
    }
}

TQvMonthPopup& TQvMonthPopup::Shared()
{
    // Made on first need (no widget exists before the application) and kept to the end.
    static TQvMonthPopup* shared = nullptr;
    if (!shared) {
        shared = new TQvMonthPopup;
        // Deletes the menu while the application object still exists, which a widget must not
        // outlive.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete shared;
            shared = nullptr;
        });
    }
    return *shared;
}

void TQvMonthPopup::Popup(int x, int y)
{
    if (!Calendar) return;
    exec(Calendar->mapToGlobal(QPoint(x, y)));
    // The click that closed the menu is not a click on the calendar.
    QCoreApplication::removePostedEvents(Calendar, QEvent::MouseButtonPress);
    QCoreApplication::removePostedEvents(Calendar, QEvent::MouseButtonRelease);
}

TQvYearSpin::TQvYearSpin(TQvCustomCalendar* calendar) : QSpinBox(calendar), m_calendar(calendar)
{
    setRange(0, 3000);
    setFrame(false);
    setGroupSeparatorShown(false);
    lineEdit()->setReadOnly(true);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    hide();
}

void TQvYearSpin::Open(const QRect& yearPart, int year)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, m_calendar->Color());
    pal.setColor(QPalette::Text, m_calendar->Colors().Titles);
    setPalette(pal);
    setFont(m_calendar->font());
    const int lineHeight = FontLineHeight(font());
    const int h = std::min(yearPart.height(), std::max(lineHeight, 16));
    // Five average characters, 6 pixels and the editor's own height: with an average width of 6
    // and h = 16 that is 30 + 6 + 16 = 52.
    const int w = 5 * FontAvgCharWidth(font()) + 6 + h;
    setGeometry(yearPart.left() + 2, yearPart.top() + (yearPart.height() - h) / 2, w, h);
    setValue(year);
    m_closing = false;
    show();
    setFocus(Qt::OtherFocusReason);
}

void TQvYearSpin::TakeYear()
{
    m_closing = true;
    const int year = value();
    hide();
    m_calendar->setFocus(Qt::OtherFocusReason);
    m_calendar->SetYearFromEditor(year);
}

void TQvYearSpin::Abandon()
{
    m_closing = true;
    hide();
}

void TQvYearSpin::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: ui::runHandler([this] { TakeYear(); }); return;
    case Qt::Key_Escape:
        ui::runHandler([this] {
            // Abandon comes before the focus change, so focusOutEvent returns early and does not
            // cancel a second time.
            Abandon();
            m_calendar->setFocus(Qt::OtherFocusReason);
            m_calendar->Cancel();
        });
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Insert: QSpinBox::keyPressEvent(event); return;
    default: event->accept(); return; // typed characters are dropped
    }
}

void TQvYearSpin::focusOutEvent(QFocusEvent* event)
{
    QSpinBox::focusOutEvent(event);
    if (m_closing || !isVisible() || event->reason() == Qt::PopupFocusReason) return;
    ui::runHandler([this] {
        // Where the focus went decides the outcome: outside the calendar the whole choice is
        // cancelled; on the calendar the year is taken if PressTakesYear says so and dropped
        // otherwise.
        if (QApplication::focusWidget() != m_calendar) {
            Abandon();
            m_calendar->Cancel();
        } else if (m_calendar->PressTakesYear()) {
            TakeYear();
        } else {
            Abandon();
        }
    });
}

} // namespace qv
