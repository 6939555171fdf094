#pragma once
// Owner drawing as forms know it, over Qt's menus and tool bars: a menu flagged OwnerDraw has
// its items drawn and measured by their own draw and measure events, a tool bar may draw its
// buttons through a custom-draw event, a main window its tool bars' grips through a band-draw
// event, and every menu, item and control carries a Tag number that the painters read as a marker.
// The events live with the object they belong to and die with it.
//
// What it keeps true: each event remembers who assigned it, so a painter clears only its own
// handlers and never one the application set.

#include <QRect>
#include <QString>
#include <functional>

class QAction;
class QMainWindow;
class QObject;
class QPainter;
class QToolBar;
class QWidget;

namespace qv {

int Tag(const QObject* object);
void SetTag(QObject* object, int tag);

// A handler and who assigned it (null: the application).
template <typename Fn> struct TEvent {
    Fn Handler;
    const QObject* AssignedBy = nullptr;

    explicit operator bool() const { return bool(Handler); }
    void Assign(Fn handler, const QObject* by = nullptr)
    {
        Handler = std::move(handler);
        AssignedBy = by;
    }
    void Clear()
    {
        Handler = nullptr;
        AssignedBy = nullptr;
    }
    bool IsFrom(const QObject* by) const { return Handler && AssignedBy == by; }
};

// item, canvas, item rectangle, selected
using TMenuDrawItemEvent = std::function<void(QAction*, QPainter&, const QRect&, bool)>;
// item, width, height (both start at 0 and come back as the item's size)
using TMenuMeasureItemEvent = std::function<void(QAction*, int&, int&)>;

struct TMenuItemEvents {
    TEvent<TMenuDrawItemEvent> OnDrawItem;
    TEvent<TMenuMeasureItemEvent> OnMeasureItem;
};

// The item's events, made on first use.
TMenuItemEvents& MenuItemEvents(QAction* item);
// The item's events, or null when none were ever made.
const TMenuItemEvents* FindMenuItemEvents(const QAction* item);

// An item's caption (its text before a tab) and its shortcut text (after the tab, else its shortcut).
QString MenuItemCaption(const QAction* item);
QString MenuItemShortcut(const QAction* item);

// A menu bar or a pop-up menu that is no sub-menu of another: the menu its items belong to.
QWidget* TopMenuOf(QWidget* menu);
// OwnerDraw of the top menu of menu.
bool MenuOwnerDraw(const QWidget* menu);
void SetMenuOwnerDraw(QWidget* menu, bool ownerDraw);

// What the platform tells a tool bar's custom draw about a button.
struct TToolButtonState {
    bool Selected = false; // pressed
    bool Disabled = false;
    bool Checked = false;
    bool Hot = false;      // the mouse is over it
    bool Indeterminate = false;
};

// tool bar, button, canvas, button bounds, state, default drawing (set false to draw alone)
using TToolBarCustomDrawButtonEvent =
    std::function<void(QToolBar*, QAction*, QPainter&, const QRect&, const TToolButtonState&, bool&)>;
// the main window holding the bands, the band's tool bar, canvas, the grip's rectangle, default drawing
using TBandDrawEvent = std::function<void(QMainWindow*, QToolBar*, QPainter&, QRect&, bool&)>;

TEvent<TToolBarCustomDrawButtonEvent>& ToolBarCustomDraw(QToolBar* bar);
const TEvent<TToolBarCustomDrawButtonEvent>* FindToolBarCustomDraw(const QToolBar* bar);
TEvent<TBandDrawEvent>& BandDraw(QMainWindow* window);
const TEvent<TBandDrawEvent>* FindBandDraw(const QMainWindow* window);

} // namespace qv
