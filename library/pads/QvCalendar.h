#pragma once
// The library's self-drawn month calendar: a title with the month and year between two arrows,
// the weekday header (一 … 日 from Monday), six weeks of day cells with optional week numbers
// and a today button. Keys and clicks move the date; Enter or a click on a day accepts it, Esc
// abandons the choice. TQvCalendar is placed on forms; the date pad (QvDatePad.h) drops down
// from a date edit.
//
// What it keeps true: the page shown is always the date object's page, and the selection mark
// sits on the cell of the date (none when the date is not on the page).

#include "library/pads/QvCalendarParts.h"
#include "library/pads/QvDate.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace qv {

class TQvYearSpin;

// The library's transparent-looking control base: fills with its colour and draws the frame
// primitives the calendar uses.
class TQvTransControl : public QWidget {
    Q_OBJECT
public:
    explicit TQvTransControl(QWidget* parent = nullptr);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& value);

    // n + 1 one-pixel rings in Color.
    void Erase(QPainter& p, QRect rect, int n) const;
    // A one-pixel clBtnShadow rectangle, then a clHighlightText line along the left and top
    // edges (raised) or the bottom and right edges (sunken).
    static void RaisedFrame(QPainter& p, const QRect& rect);
    static void SunkenFrame(QPainter& p, const QRect& rect);

private:
    QColor m_color;
};

class TQvCustomCalendar : public TQvTransControl {
    Q_OBJECT
public:
    explicit TQvCustomCalendar(QWidget* parent = nullptr);
    ~TQvCustomCalendar() override;

    // --- published ---
    TWeekDay BeginingOfWeek() const { return m_date.StartOfWeek(); }
    void SetBeginingOfWeek(TWeekDay day);
    TCalendarBevelStyle Bevel() const { return m_bevel; }
    void SetBevel(TCalendarBevelStyle value);
    TCalendarBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TCalendarBorderStyle value);
    const TQvCalendarColors& Colors() const { return m_colors; }
    void SetColors(const TQvCalendarColors& value);
    THilightStyle HilightStyle() const { return m_hilightStyle; }
    void SetHilightStyle(THilightStyle value) { m_hilightStyle = value; }
    TSelectStyle SelectStyle() const { return m_selectStyle; }
    void SetSelectStyle(TSelectStyle value);
    TCalendarOptions Options() const { return m_options; }
    void SetOptions(TCalendarOptions value);
    TWeekEnds WeekEnds() const { return m_weekEnds; }
    void SetWeekEnds(TWeekEnds value);

    std::function<void(TQvCustomCalendar*)> OnAccept;
    std::function<void(TQvCustomCalendar*)> OnCancel;
    std::function<void(TQvCustomCalendar*)> OnValueChange;
    std::function<void(TQvCustomCalendar*)> OnMouseEnter;
    std::function<void(TQvCustomCalendar*)> OnMouseLeave;

    // The date shown; an invalid QDate for none.
    QDate Date() const { return m_date.GetDate(); }
    void SetDate(const QDate& date) { m_date.SetDate(date); }
    TQvCalendarDate& CalendarDate() { return m_date; }

    virtual void Cancel();
    virtual void Accept();

    // --- layout, in the calendar's coordinates ---
    int RowHeight() const { return m_rowHeight; }
    int UnitWidth() const { return m_unit; }
    QRect CellRect(int cell) const;
    // The cell under a point of the day grid; 0 outside it.
    int CellAt(const QPoint& point) const;
    QRect PrevArrowRect() const;
    QRect NextArrowRect() const;
    QRect TitleRect() const;
    QString TitleText() const;
    QRect MonthPartRect() const;
    QRect YearPartRect() const;
    QRect TodayButtonRect() const;
    QRect WeekNumberRect(int row) const;
    // The header's text of column 1..7.
    QString HeaderText(int column) const;
    // The year editor, once it was needed.
    TQvYearSpin* YearSpin() const { return m_yearSpin; }
    void ShowYearEditor();
    void SetYearFromEditor(int year);
    // Whether a press on the calendar while the year editor is open takes the edited year.
    virtual bool PressTakesYear() const { return false; }
    // Pending mouse clicks after the month pop-up closed are dropped.
    void ChooseMonth(int month);

    // The picture of today's mark.
    static QImage TodayPicture();

protected:
    // Computes row height, unit, margins from the size (the size itself stays).
    virtual void AdjustCalendarSize(int& height, int& width);
    virtual void MouseEntered();
    virtual void MouseLeft();
    void Relayout();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

    int m_rowHeight = 0;
    int m_unit = 0;
    int m_leftMargin = 0;
    int m_weekWidth = 0;
    int m_topOffset = 0;

private:
    enum Part { NoPart, PrevPart, NextPart, TodayPart, MonthPart, YearPart };

    void dateChanged();
    int borderWidth() const { return m_borderStyle == TCalendarBorderStyle::bsSingle ? 2 : 0; }
    QFont drawingFont(bool bold = false) const;
    QColor normalColor() const;
    QRect partRect(Part part) const;
    Part partAt(const QPoint& point) const;
    bool partHovers(Part part) const;
    bool cellShowsNumber(int cell) const;
    void setHoverPart(Part part);
    void setHoverCell(int cell);
    void releaseInGrid(const QPoint& point);

    void paintTitle(QPainter& p);
    void paintArrow(QPainter& p, const QRect& r, bool left);
    void paintHeader(QPainter& p);
    void paintWeeks(QPainter& p);
    void paintCells(QPainter& p);
    void paintTodayButton(QPainter& p);
    void paintTodayMark(QPainter& p, const QRect& cell);

    TQvCalendarDate m_date;
    TQvCalendarColors m_colors;
    TCalendarBevelStyle m_bevel = TCalendarBevelStyle::bsRaised;
    TCalendarBorderStyle m_borderStyle = TCalendarBorderStyle::bsNone;
    THilightStyle m_hilightStyle = THilightStyle::hsFrame;
    TSelectStyle m_selectStyle = TSelectStyle::ssFrame;
    TCalendarOptions m_options = coShowPopups;
    TWeekEnds m_weekEnds;
    TQvYearSpin* m_yearSpin = nullptr;

    Part m_hoverPart = NoPart;
    int m_hoverCell = 0;
    // 0 none, 1 previous arrow, 2 next arrow, 3 today button, 4 day grid.
    int m_captureMode = 0;
    bool m_inside = false;
    int m_cellAtDown = -1;
};

// The calendar placed on forms: 155 x 141, takes the focus on a press.
class TQvCalendar : public TQvCustomCalendar {
    Q_OBJECT
public:
    explicit TQvCalendar(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace qv
