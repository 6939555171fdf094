/*
 * Draws a month page of 42 day cells and turns mouse and keyboard input into date changes. The
 * date and the page belong to m_date; its changes come back through OnChange to dateChanged, which
 * repaints and tells the owner. AdjustCalendarSize works out the cell measures, and painting and
 * hit testing share the same rectangle methods, so what is drawn is what can be clicked. A press
 * stores its target in m_captureMode, moves keep m_inside up to date, and only the release acts.
 * Accept and Cancel merely report to the owner, who decides what happens to the window.
 */
#include "library/pads/QvCalendar.h"

#include "library/controls/Frame3D.h"
#include "library/controls/SystemColors.h"
#include "library/dialogs/LibraryDrawing.h"
#include "library/dialogs/SiblingMessages.h"
#include "library/pads/PadArtwork.h"
#include "platform/ui/Handlers.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

const QLocale& chinese()
{
    // The month names in the title are Chinese whatever the system's locale is.
    static const QLocale locale(QLocale::Chinese, QLocale::China);
    return locale;
}

// A two-line groove: shadow above, highlight below.
void etchedLine(QPainter& p, int x1, int x2, int y)
{
    p.fillRect(QRect(x1, y, x2 - x1, 1), clr::BtnShadow);
    p.fillRect(QRect(x1, y + 1, x2 - x1, 1), clr::BtnHighlight);
}

void etchedColumn(QPainter& p, int x, int y1, int y2)
{
    p.fillRect(QRect(x, y1, 1, y2 - y1), clr::BtnShadow);
    p.fillRect(QRect(x + 1, y1, 1, y2 - y1), clr::BtnHighlight);
}

// The two-pixel edges of the bevel styles.
void edge(QPainter& p, QRect r, bool raised)
{
    if (raised) {
        Frame3D(p, r, clr::Light3D, QColor(105, 105, 105));
        Frame3D(p, r, clr::BtnHighlight, clr::BtnShadow);
    } else {
        Frame3D(p, r, clr::BtnShadow, clr::BtnHighlight);
        Frame3D(p, r, QColor(105, 105, 105), clr::Light3D);
    }
}

} // namespace

TQvTransControl::TQvTransControl(QWidget* parent) : QWidget(parent), m_color(clr::BtnFace) {}

void TQvTransControl::SetColor(const QColor& value)
{
    if (value == m_color) return;
    m_color = value;
    update();
}

void TQvTransControl::Erase(QPainter& p, QRect rect, int n) const
{
    Frame3D(p, rect, m_color, m_color, n + 1);
}

void TQvTransControl::RaisedFrame(QPainter& p, const QRect& rect)
{
    p.save();
    p.setPen(clr::BtnShadow);
    p.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than the width and height it is given,
    // so the rectangle is shrunk by one to stay inside. The light lines then paint over the left
    // and top sides.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    p.setPen(clr::HighlightText);
    p.drawLine(rect.left(), rect.bottom() - 1, rect.left(), rect.top());
    p.drawLine(rect.left(), rect.top(), rect.right() - 1, rect.top());
    p.restore();
}

// The reverse of RaisedFrame: the light lines cover the bottom and right sides and leave the
// shadow at the left and top.
void TQvTransControl::SunkenFrame(QPainter& p, const QRect& rect)
{
    p.save();
    p.setPen(clr::BtnShadow);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    p.setPen(clr::HighlightText);
    p.drawLine(rect.left() + 1, rect.bottom(), rect.right(), rect.bottom());
    p.drawLine(rect.right(), rect.bottom(), rect.right(), rect.top() + 1);
    p.restore();
}

TQvCustomCalendar::TQvCustomCalendar(QWidget* parent) : TQvTransControl(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(QFont(QStringLiteral("Times New Roman"), 9));
    m_date.StayOnPage = true;
    // The callback holds a bare this, which is why the destructor takes it away again.
    m_date.OnChange = [this](TqvDate&) { dateChanged(); };
}

TQvCustomCalendar::~TQvCustomCalendar()
{
    // Stops m_date from calling into the calendar while its members are being destroyed.
    m_date.OnChange = nullptr;
}

QImage TQvCustomCalendar::TodayPicture()
{
    // Loaded once and shared by the calendars, as it is needed on each paint.
    static const QImage picture = PadArtworkImage(QStringLiteral("TodayBmp"));
    return picture;
}

void TQvCustomCalendar::SetBeginingOfWeek(TWeekDay day)
{
    m_date.SetStartOfWeek(day);
    update();
}

void TQvCustomCalendar::SetBevel(TCalendarBevelStyle value)
{
    m_bevel = value;
    update();
}

void TQvCustomCalendar::SetBorderStyle(TCalendarBorderStyle value)
{
    m_borderStyle = value;
    // The border width is part of the row height and the margins, so a repaint alone would leave
    // the cells in their old places.
    Relayout();
}

void TQvCustomCalendar::SetColors(const TQvCalendarColors& value)
{
    m_colors = value;
    update();
}

void TQvCustomCalendar::SetSelectStyle(TSelectStyle value)
{
    m_selectStyle = value;
    update();
}

void TQvCustomCalendar::SetOptions(TCalendarOptions value)
{
    m_options = value;
    // Without coMonthSwitch the date is told to stay on its page; the constructor sets the same
    // starting state. The week column and the today button change the room left for the cells,
    // hence the new layout.
    m_date.StayOnPage = !(value & coMonthSwitch);
    Relayout();
}

void TQvCustomCalendar::SetWeekEnds(TWeekEnds value)
{
    m_weekEnds = value;
    update();
}

void TQvCustomCalendar::Cancel()
{
    if (OnCancel) OnCancel(this);
}

void TQvCustomCalendar::Accept()
{
    if (OnAccept) OnAccept(this);
}

void TQvCustomCalendar::MouseEntered()
{
    if (OnMouseEnter) OnMouseEnter(this);
}

void TQvCustomCalendar::MouseLeft()
{
    if (OnMouseLeave) OnMouseLeave(this);
}

// The common way out for date changes, whether they come from the mouse, a key, the month menu or
// the year editor. The repaint is requested before the owner's handler runs.
void TQvCustomCalendar::dateChanged()
{
    update();
    if (OnValueChange) OnValueChange(this);
}

// Divides the window into steps: eight rows (title, day names, six weeks) and units of which a day
// takes three and the week column four, so 21 or 25 in all. For 155 by 141 without border, weeks
// or today button, the row height is (141 - 8) / 8 = 16, the unit (155 - 8) / 21 = 7 and the left
// margin 0. With weeks the unit is 147 / 25 = 5 and the margin (155 - 125 - 8) / 2 = 11.
void TQvCustomCalendar::AdjustCalendarSize(int& height, int& width)
{
    const int b = borderWidth();
    m_rowHeight = (height - 2 * b - (m_options & coShowTodayBtn ? 30 : 8)) / 8;
    const int n = m_options & coShowWeeks ? 25 : 21;
    m_unit = (width - 8) / n;
    m_leftMargin = (width - m_unit * n - (b ? 1 : 0) - 8) / 2;
    m_weekWidth = m_options & coShowWeeks ? 4 * m_unit : 0;
    m_topOffset = b;
}

void TQvCustomCalendar::Relayout()
{
    int h = height(), w = width();
    AdjustCalendarSize(h, w);
    update();
}

void TQvCustomCalendar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

// --- geometry ---

QRect TQvCustomCalendar::CellRect(int cell) const
{
    // Cells count from 1, row by row, below the title and the day names. With a unit of 7, a row
    // height of 16 and no margin, border or weeks, cell 10 has column 9 % 7 = 2 and row 9 / 7 = 1,
    // so it starts at x = 4 + 21 * 2 = 46 and y = 3 * 16 + 6 = 54.
    const int g = m_leftMargin + m_weekWidth + 4;
    return QRect(g + 3 * m_unit * ((cell - 1) % 7), m_topOffset + ((cell - 1) / 7 + 2) * m_rowHeight + 6,
                 3 * m_unit, m_rowHeight);
}

// Returns 0 for a point outside the grid, which is why cell numbers start at 1.
int TQvCustomCalendar::CellAt(const QPoint& point) const
{
    for (int i = 1; i <= 42; ++i)
        if (CellRect(i).contains(point)) return i;
    return 0;
}

QRect TQvCustomCalendar::PrevArrowRect() const
{
    // A QRect made from two points includes both corners, hence the - 1 for a width of exactly one
    // row height.
    return QRect(QPoint(4, 2), QPoint(4 + m_rowHeight - 1, m_rowHeight + 2));
}

QRect TQvCustomCalendar::NextArrowRect() const
{
    const int e = borderWidth();
    return QRect(QPoint(width() - e - 4 - m_rowHeight, 2), QPoint(width() - e - 5, m_rowHeight + 2));
}

QRect TQvCustomCalendar::TitleRect() const
{
    return QRect(QPoint(m_unit + 14, 2), QPoint(width() - m_unit - 15, m_rowHeight + 1));
}

// The long form with the full month name is used while it fits between the arrows, else the short
// one. An invalid date shows January and year 0. The comma must stay: MonthPartRect and
// YearPartRect split the text there.
QString TQvCustomCalendar::TitleText() const
{
    const QDate d = Date().isValid() ? Date() : QDate(1900, 1, 1);
    const QString year = QString::number(Date().isValid() ? d.year() : 0);
    const QString longTitle = QStringLiteral(" %1, %2 ").arg(chinese().monthName(d.month(), QLocale::LongFormat), year);
    const QFontMetrics fm(drawingFont(true));
    const int room = width() - borderWidth() - 2 * m_rowHeight - 8;
    if (fm.horizontalAdvance(longTitle) < room) return longTitle;
    return QStringLiteral("%1, %2").arg(chinese().monthName(d.month(), QLocale::ShortFormat), year);
}

// Repeats the centring that paintTitle gets from Qt::AlignCenter, with the same bold font, to find
// where the month lies on the screen. A change to the title's font or alignment has to be made
// here and in YearPartRect too.
QRect TQvCustomCalendar::MonthPartRect() const
{
    const QString title = TitleText();
    const QFontMetrics fm(drawingFont(true));
    const QRect t = TitleRect();
    const int left = t.left() + (t.width() - fm.horizontalAdvance(title)) / 2;
    const int comma = int(title.indexOf(u','));
    return QRect(left, t.top(), fm.horizontalAdvance(title.left(comma)), t.height());
}

QRect TQvCustomCalendar::YearPartRect() const
{
    const QString title = TitleText();
    const QFontMetrics fm(drawingFont(true));
    const QRect t = TitleRect();
    const int left = t.left() + (t.width() - fm.horizontalAdvance(title)) / 2;
    const int comma = int(title.indexOf(u','));
    // The year begins right after the comma, so the comma belongs to neither part.
    const int start = left + fm.horizontalAdvance(title.left(comma + 1));
    return QRect(start, t.top(), fm.horizontalAdvance(title.mid(comma + 1)), t.height());
}

// Twenty pixels high, inside the 30 that AdjustCalendarSize sets aside at the bottom when the
// button is shown.
QRect TQvCustomCalendar::TodayButtonRect() const
{
    const int e = borderWidth();
    return QRect(QPoint(4, height() - m_topOffset - 22), QPoint(width() - e - 5, height() - m_topOffset - 3));
}

// Rows count from 1 and line up with the cell rows. The text takes three of the column's four
// units; the last one leaves room for the groove.
QRect TQvCustomCalendar::WeekNumberRect(int row) const
{
    return QRect(m_leftMargin + 4, m_topOffset + (row + 1) * m_rowHeight + 6, 3 * m_unit, m_rowHeight);
}

QString TQvCustomCalendar::HeaderText(int column) const
{
    // The short day names 星期一 … 星期日 from their fifth byte on: the last character.
    static const char16_t* names[] = {u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六", u"星期日"};
    // Index 0 is Monday and columns count from 1. If the week starts on day 6, Sunday, column 1
    // gives 6 and column 2 gives 7 % 7 = 0, Monday.
    const int day = (int(BeginingOfWeek()) + column - 1) % 7;
    return QString::fromUtf16(names[day]).mid(2);
}

QRect TQvCustomCalendar::partRect(Part part) const
{
    switch (part) {
    case PrevPart: return PrevArrowRect();
    case NextPart: return NextArrowRect();
    case TodayPart: return TodayButtonRect();
    case MonthPart: return MonthPartRect();
    case YearPart: return YearPartRect();
    default: return QRect();
    }
}

// Tells what lies under the point, whether or not it reacts: the month and year are reported even
// without coShowPopups, so callers test that option themselves.
TQvCustomCalendar::Part TQvCustomCalendar::partAt(const QPoint& point) const
{
    for (Part part : {PrevPart, NextPart, MonthPart, YearPart}) {
        if (partRect(part).contains(point)) return part;
    }
    if ((m_options & coShowTodayBtn) && TodayButtonRect().contains(point)) return TodayPart;
    return NoPart;
}

bool TQvCustomCalendar::partHovers(Part part) const
{
    switch (part) {
    case PrevPart:
    case NextPart: return true;
    case MonthPart:
    case YearPart: return bool(m_options & coShowPopups);
    case TodayPart: return (m_options & coShowTodayBtn) && (m_options & coShowPopups);
    default: return false;
    }
}

// Class 0 is the month on the page, a negative class the month before and a positive one the month
// after. Days of the neighbouring months show only with coFullDisplay.
bool TQvCustomCalendar::cellShowsNumber(int cell) const
{
    return (m_options & coFullDisplay) || m_date.CellClass(cell) == 0;
}

// Takes just italic and bold from the widget's font; family and size are fixed, so setting a
// larger font does not enlarge the text.
QFont TQvCustomCalendar::drawingFont(bool bold) const
{
    QFont f(QStringLiteral("Times New Roman"), 9);
    f.setItalic(font().italic());
    f.setBold(bold || font().bold());
    return f;
}

QColor TQvCustomCalendar::normalColor() const
{
    return palette().color(QPalette::WindowText);
}

// --- painting ---

void TQvCustomCalendar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Color());
    QRect outer = rect();
    if (borderWidth()) {
        edge(p, outer, false);
        // edge works on its own copy of the rectangle, so the two border pixels are taken off here
        // before the bevel goes inside them.
        outer.adjust(2, 2, -2, -2);
    }
    switch (m_bevel) {
    case TCalendarBevelStyle::bsLowered: edge(p, outer, false); break;
    case TCalendarBevelStyle::bsRaised: edge(p, outer, true); break;
    case TCalendarBevelStyle::bsNone: Erase(p, outer, 2); break;
    }
    // A very small window gives steps of 0 or less, for example (20 - 8) / 21 = 0 for a width of
    // 20; then only background and border are drawn.
    if (m_rowHeight <= 0 || m_unit <= 0) return;
    paintHeader(p);
    paintTitle(p);
    if (m_options & coShowTodayBtn) paintTodayButton(p);
    if (m_options & coShowWeeks) paintWeeks(p);
    paintCells(p);
}

void TQvCustomCalendar::paintArrow(QPainter& p, const QRect& r, bool left)
{
    const int cy = r.center().y();
    // A quarter of the height, but at least 2, so the arrow stays visible in low rows.
    const int half = std::max(2, r.height() / 4);
    const int cx = r.center().x();
    QPolygon tri;
    if (left) tri << QPoint(cx - half / 2 - 1, cy) << QPoint(cx + half / 2 + 1, cy - half) << QPoint(cx + half / 2 + 1, cy + half);
    else tri << QPoint(cx + half / 2 + 1, cy) << QPoint(cx - half / 2 - 1, cy - half) << QPoint(cx - half / 2 - 1, cy + half);
    p.save();
    p.setPen(clr::BtnHighlight);
    p.setBrush(isEnabled() ? clr::WindowText : clr::GrayText);
    p.drawPolygon(tri);
    p.restore();
}

void TQvCustomCalendar::paintTitle(QPainter& p)
{
    p.setFont(drawingFont(true));
    p.setPen(isEnabled() ? m_colors.Titles : clr::GrayText);
    p.drawText(TitleRect(), Qt::AlignCenter, TitleText());
    paintArrow(p, PrevArrowRect(), true);
    paintArrow(p, NextArrowRect(), false);
    if (m_hoverPart != NoPart && partHovers(m_hoverPart)) {
        const QRect r = partRect(m_hoverPart);
        // Modes 1 to 3 are the Part values of the two arrows and the today button, so those
        // numbers must not change. A pressed part looks sunken only while the pointer is over it.
        // The second branch serves a part that is pressed but not hovered, such as the today
        // button without coShowPopups.
        const bool down = m_captureMode >= 1 && m_captureMode <= 3 && m_inside;
        down ? SunkenFrame(p, r) : RaisedFrame(p, r);
    } else if (m_captureMode >= 1 && m_captureMode <= 3 && m_inside) {
        SunkenFrame(p, partRect(Part(m_captureMode)));
    }
}

void TQvCustomCalendar::paintHeader(QPainter& p)
{
    const int g = m_leftMargin + m_weekWidth + 4;
    const int top = m_topOffset + m_rowHeight + 2;
    p.setFont(drawingFont());
    p.setPen(isEnabled() ? m_colors.Titles : clr::GrayText);
    for (int c = 1; c <= 7; ++c)
        p.drawText(QRect(g + 3 * m_unit * (c - 1), top, 3 * m_unit, m_rowHeight), Qt::AlignCenter, HeaderText(c));
    etchedLine(p, 4, width() - borderWidth() - 4, top + m_rowHeight + 1);
}

void TQvCustomCalendar::paintWeeks(QPainter& p)
{
    p.setFont(drawingFont());
    for (int row = 1; row <= 6; ++row) {
        // Row 1 belongs wholly to the month before if the first day sits beyond cell 7. Row 6
        // starts at cell 36, so with the last day in cell 33 it belongs wholly to the month after.
        // Such rows are left out or drawn as inactive, like their day cells.
        const bool before = row == 1 && m_date.FirstIndex() > 7;
        const bool after = row == 6 && 35 + 1 > m_date.LastIndex();
        if ((before || after) && !(m_options & coFullDisplay)) continue;
        p.setPen(!isEnabled() ? clr::GrayText : (before || after) ? m_colors.Inactive : normalColor());
        p.drawText(WeekNumberRect(row), Qt::AlignCenter, QString::number(m_date.Weeks(row)));
    }
    const QRect first = WeekNumberRect(1), last = WeekNumberRect(6);
    etchedColumn(p, first.right() + 1, first.top(), last.bottom() + 1);
}

void TQvCustomCalendar::paintCells(QPainter& p)
{
    // While a cell is held down, the cell under the pointer is drawn as selected although the date
    // has not changed yet. Off the grid the current cell shows again.
    const int selected = m_captureMode == 4 && m_hoverCell > 0 && m_inside ? m_hoverCell : m_date.CurrentCell();
    for (int i = 1; i <= 42; ++i) {
        if (!cellShowsNumber(i)) continue;
        const QRect r = CellRect(i);
        const bool other = m_date.CellClass(i) != 0;
        const bool weekend = m_weekEnds.contains(m_date.CellWeekDay(i));
        QColor color = normalColor();
        // The order decides: disabled beats the neighbouring month, which beats the weekend. The
        // oval selection later replaces the result with white.
        if (!isEnabled()) color = clr::GrayText;
        else if (other) color = weekend ? m_colors.InactiveWeekEnd : m_colors.Inactive;
        else if (weekend) color = m_colors.WeekEnd;
        const bool isSelected = i == selected && m_selectStyle != TSelectStyle::ssNone;
        if (isSelected && m_selectStyle == TSelectStyle::ssOval) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(m_colors.Select);
            p.drawEllipse(r.adjusted(0, 1, 0, -1));
            p.restore();
            color = Qt::white;
        } else if (isSelected) {
            SunkenFrame(p, r);
        } else if (i == m_hoverCell && m_captureMode == 0 && m_hilightStyle == THilightStyle::hsFrame) {
            RaisedFrame(p, r);
        }
        p.setFont(drawingFont(isSelected));
        p.setPen(color);
        p.drawText(r, Qt::AlignCenter, QString::number(m_date.Cells(i)));
    }
    // Drawn after the loop, so the mark lies over the number. Today may not be on this page at
    // all, hence the range test before CellRect.
    const int today = m_date.TodayCell();
    if ((m_options & coShowToday) && today >= 1 && today <= 42 &&
        (m_date.CellClass(today) == 0 || (m_options & coFullDisplay)))
        paintTodayMark(p, CellRect(today));
}

void TQvCustomCalendar::paintTodayMark(QPainter& p, const QRect& cell)
{
    const QImage mark = TodayPicture();
    if (mark.isNull()) return;
    const int h = cell.height();
    // Scales the width with the height to keep the proportions: a picture 20 by 10 becomes 32 by
    // 16 in a row of 16. The null test above also keeps the divisor from being 0.
    const int w = mark.width() * h / mark.height();
    StretchBitmapMasked(p, mark, QColor(Qt::white), cell.center().x() - w / 2 + 1, cell.top(), w, h, 0, 0, 0, 0);
}

void TQvCustomCalendar::paintTodayButton(QPainter& p)
{
    const QRect r = TodayButtonRect();
    etchedLine(p, r.left(), r.right() + 1, r.top() - 2);
    int x = r.left() + 2;
    if (m_options & coShowToday) {
        const QImage mark = TodayPicture();
        // Shrinks the picture to fit the button but never enlarges it. A missing picture gives
        // width 0, so the date text simply starts further left.
        const int h = std::min(r.height() - 4, mark.height());
        const int w = mark.isNull() ? 0 : mark.width() * h / mark.height();
        StretchBitmapMasked(p, mark, QColor(Qt::white), x, r.top() + (r.height() - h) / 2, w, h, 0, 0, 0, 0);
        x += w;
    }
    p.setFont(drawingFont(true));
    p.setPen(isEnabled() ? m_colors.Titles : clr::GrayText);
    const QString text = QStringLiteral(" ") + TqvDate::Today().toString(ShortDateFormat);
    p.drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// --- mouse and keys ---

void TQvCustomCalendar::setHoverPart(Part part)
{
    // Parts that do not react count as none, so moving over them neither draws a frame nor causes
    // a repaint.
    if (!partHovers(part)) part = NoPart;
    if (part == m_hoverPart) return;
    m_hoverPart = part;
    update();
}

void TQvCustomCalendar::setHoverCell(int cell)
{
    // Cells without a number and the current cell get no hover frame, as the latter already
    // carries the selection.
    if (cell > 0 && (!cellShowsNumber(cell) || cell == m_date.CurrentCell()) && m_captureMode != 4) cell = 0;
    if (cell == m_hoverCell) return;
    m_hoverCell = cell;
    update();
}

void TQvCustomCalendar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    // An open year editor is settled before the press is looked at, so the title's layout and the
    // cell remembered below already reflect the year it may have set.
    if (m_yearSpin && m_yearSpin->isVisible()) PressTakesYear() ? m_yearSpin->TakeYear() : m_yearSpin->Abandon();
    const QPoint pos = event->position().toPoint();
    const int cell = CellAt(pos);
    ui::runHandler([&] {
        if (cell > 0) {
            m_captureMode = 4;
            m_inside = true;
            // Remembered so that a release outside the grid can go back to the date from before
            // the press.
            m_cellAtDown = m_date.CurrentCell();
            m_hoverCell = cell;
            update();
            return;
        }
        const Part part = partAt(pos);
        if (part == PrevPart || part == NextPart || part == TodayPart) {
            m_captureMode = int(part);
            m_inside = true;
            update();
        } else if (part == MonthPart && (m_options & coShowPopups)) {
            TQvMonthPopup& menu = TQvMonthPopup::Shared();
            // The menu object is shared, so it has to be pointed at this calendar before it opens.
            menu.Calendar = this;
            const QRect r = MonthPartRect();
            menu.Popup(r.right() + 1, r.bottom() + 1);
        } else if (part == YearPart && (m_options & coShowPopups)) {
            ShowYearEditor();
        }
    });
}

void TQvCustomCalendar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // While an arrow or the today button is held, moves only record whether the pointer is still
    // over it. Dragging off and releasing therefore does nothing, and other parts do not light up.
    if (m_captureMode >= 1 && m_captureMode <= 3) {
        const bool inside = partRect(Part(m_captureMode)).contains(pos);
        if (inside != m_inside) {
            m_inside = inside;
            update();
        }
        return;
    }
    if (m_captureMode == 4) {
        const int cell = CellAt(pos);
        m_inside = cell > 0;
        // Off the grid m_hoverCell keeps its last value; paintCells ignores it because m_inside is
        // false.
        if (cell > 0 && cell != m_hoverCell) m_hoverCell = cell;
        update();
        return;
    }
    setHoverPart(partAt(pos));
    setHoverCell(m_hilightStyle == THilightStyle::hsFrame ? CellAt(pos) : 0);
}

// Ends a press that began in the grid, wherever it is released. A numbered cell is selected and
// accepted. A blank cell of a neighbouring month only turns the page, and only with coMonthSwitch,
// without accepting anything.
void TQvCustomCalendar::releaseInGrid(const QPoint& point)
{
    const int cell = CellAt(point);
    if (cell == 0) {
        // Released outside the grid.
        if (m_options & coCancelIfOut) return;
        // Without coCancelIfOut a release outside counts as accepting the date from before the
        // press.
        m_date.SetCurrentCell(m_cellAtDown);
        Accept();
        return;
    }
    const int cls = m_date.CellClass(cell);
    if ((m_options & coFullDisplay) || cls == 0) {
        m_date.SetCurrentCell(cell);
        Accept();
    } else if (m_options & coMonthSwitch) {
        cls < 0 ? m_date.PrevMonth() : m_date.NextMonth();
    }
}

void TQvCustomCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    // The press state is copied and cleared before anything runs, so an owner's handler that
    // repaints or closes the calendar finds no press still under way.
    const int mode = m_captureMode;
    const bool inside = m_inside;
    m_captureMode = 0;
    m_inside = false;
    m_hoverCell = 0;
    update();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    ui::runHandler([&] {
        switch (mode) {
        case 1:
            // With Ctrl the arrows step a whole year instead of a month; the page keys do the
            // same.
            if (inside) ctrl ? m_date.PrevYear() : m_date.PrevMonth();
            break;
        case 2:
            if (inside) ctrl ? m_date.NextYear() : m_date.NextMonth();
            break;
        case 3:
            if (inside) {
                if (!(m_options & coFullDisplay)) m_date.ExplicitMove = true;
                m_date.SetDate(TqvDate::Today());
                Accept();
            }
            break;
        case 4: releaseInGrid(pos); break;
        default: break;
        }
    });
}

void TQvCustomCalendar::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Cleared only by the default case, so keys the calendar does not use go on to the base class
    // and can reach the parent.
    bool taken = true;
    ui::runHandler([&] {
        switch (event->key()) {
        case Qt::Key_PageUp: ctrl ? m_date.PrevYear() : m_date.PrevMonth(); break;
        case Qt::Key_PageDown: ctrl ? m_date.NextYear() : m_date.NextMonth(); break;
        case Qt::Key_Home:
            m_date.ExplicitMove = true;
            m_date.SetDate(TqvDate::Today());
            break;
        case Qt::Key_Left: m_date.PrevDay(); break;
        case Qt::Key_Right: m_date.NextDay(); break;
        case Qt::Key_Up: m_date.PrevWeek(); break;
        case Qt::Key_Down: m_date.NextWeek(); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: Accept(); break;
        case Qt::Key_Escape: Cancel(); break;
        default: taken = false; break;
        }
    });
    if (taken) event->accept();
    else QWidget::keyPressEvent(event);
}

void TQvCustomCalendar::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    ui::runHandler([this] {
        MouseEntered();
        // A disabled calendar still tells its owner that the mouse came in, but not its siblings.
        if (isEnabled()) BroadcastToSiblings(this, QvMsgMouseEntered, 0);
    });
}

void TQvCustomCalendar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // During a press the hovered part is kept, so its frame is still there when the pointer comes
    // back with the button down.
    if (m_captureMode == 0) setHoverPart(NoPart);
    setHoverCell(0);
    ui::runHandler([this] {
        MouseLeft();
        if (isEnabled()) BroadcastToSiblings(this, QvMsgMouseLeft, 0);
    });
}

void TQvCustomCalendar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        update();
        // The value sent along is the new state: 1 for enabled, 0 for disabled.
        BroadcastToSiblings(this, QvMsgEnabledChanged, isEnabled() ? 1 : 0);
    } else if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        Relayout();
    }
}

void TQvCustomCalendar::ShowYearEditor()
{
    // Made on first use and then kept for reuse; as a child of the calendar it is destroyed with
    // it. mousePressEvent therefore tests the pointer before using it.
    if (!m_yearSpin) m_yearSpin = new TQvYearSpin(this);
    m_yearSpin->Open(YearPartRect(), m_date.Year());
}

void TQvCustomCalendar::SetYearFromEditor(int year)
{
    m_date.ExplicitMove = true;
    m_date.SetYear(year);
}

void TQvCustomCalendar::ChooseMonth(int month)
{
    m_date.SetMonth(month);
}

TQvCalendar::TQvCalendar(QWidget* parent) : TQvCustomCalendar(parent)
{
    resize(155, 141);
}

void TQvCalendar::mousePressEvent(QMouseEvent* event)
{
    // Focus is taken before the base class acts on the press, so anything the press opens, such as
    // the year editor, comes after it.
    setFocus(Qt::MouseFocusReason);
    TQvCustomCalendar::mousePressEvent(event);
}

} // namespace qv
