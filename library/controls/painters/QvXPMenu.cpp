/*
 * Gives the menus, tool bars and controls below an owner widget their custom drawing, and takes it
 * away again. SetActive walks the owner's children through HookOwnerComponents, which assigns draw
 * and measure handlers, hands widgets to the shared style and makes a TControlSubClass for each
 * control it takes up. The sets of served controls and containers decide what that walk touches,
 * so they may change only between a releasing and an installing walk. Handlers carry this painter
 * as their assigner, by which release finds its own and spares the application's.
 * RefreshDerivedColors works out the colours for a given depth.
 */
#include "library/controls/painters/QvXPMenu.h"

#include "library/controls/painters/ControlSubClass.h"
#include "library/controls/painters/QvXPStyle.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <cmath>

namespace qv {

namespace {

// A menu, item or control with this Tag is passed over when handlers or hooks are installed; for a
// control, the Tag of its parent counts as well.
constexpr int OwnTag = 999;

} // namespace

// The owner is also the QObject parent, so it deletes the painter with itself. The style receives
// this painter before the body has loaded the menu font and button colours. Nothing is hooked
// until SetActive is called.
TQvXPMenu::TQvXPMenu(QWidget* owner) : QObject(owner), m_owner(owner), m_style(std::make_unique<TQvXPStyle>(*this))
{
    LoadSystemMenuFont();
    SetControlUseTrueXPStyle(true);
}

TQvXPMenu::~TQvXPMenu()
{
    // Turned off first, so that an item drawn or measured while the rest is let go is ignored by
    // its handler.
    m_active = false;
    // The painter may go with its owner, which has then let go of some of its children already:
    // only what the painter served and what is still there is let go, with no walk over the owner.
    for (QWidget* served : m_style->Adopted()) {
        if (auto* bar = qobject_cast<QToolBar*>(served)) HookToolBar(bar, false, false);
        else if (qobject_cast<QMenu*>(served) || qobject_cast<QMenuBar*>(served)) HookMenu(served, false);
    }
    // The event belongs to the window and its handler captures this painter, so it must not stay
    // behind when the painter goes first.
    if (m_controlBar)
        if (TEvent<TBandDrawEvent>& draw = BandDraw(m_controlBar); draw.IsFrom(this)) draw.Clear();
    // No control may keep a hook or a style that is about to go.
    const QList<TControlSubClass*> hooks = Hooks();
    for (TControlSubClass* hook : hooks) {
        hook->Detach(false);
        delete hook;
    }
}

// Holds only while system colours are off; otherwise RefreshDerivedColors loads the system menu
// font and text colour over it.
void TQvXPMenu::SetFont(const QFont& font, TColor color)
{
    m_font = font;
    m_fontColor = color;
    RedrawMenuBar();
}

void TQvXPMenu::SetMenuBarColor(TColor value)
{
    m_menuBarColor = value;
    RedrawMenuBar();
}

// The derived colours are not worked out here; RefreshDerivedColors reads the flag when it next
// runs.
void TQvXPMenu::SetUseSystemColors(bool value)
{
    m_useSystemColors = value;
    RedrawMenuBar();
}

void TQvXPMenu::SetOverrideOwnerDraw(bool value)
{
    m_overrideOwnerDraw = value;
    if (m_active) SetActive(true);
}

void TQvXPMenu::SetXPContainers(TXPContainers value)
{
    ChangeWhatIsServed(m_containers, value);
}

void TQvXPMenu::SetXPControls(TXPControls value)
{
    ChangeWhatIsServed(m_controls, value);
}

// set is m_containers or m_controls itself, which the walks below read. That is why it may change
// only between them: a kind dropped from the set would otherwise be skipped by the releasing walk
// and keep its handlers. While the painter is inactive nothing is hooked through the set, and
// storing the value is enough.
void TQvXPMenu::ChangeWhatIsServed(quint16& set, quint16 value)
{
    if (value == set || !m_active) {
        set = value;
        return;
    }
    // Served components are let go under the old set and taken anew under the new one.
    m_active = false;
    HookOwnerComponents(m_owner, false, true);
    m_active = true;
    set = value;
    HookOwnerComponents(m_owner, true, true);
}

void TQvXPMenu::SetActive(bool value)
{
    if (value == m_active) return;
    // Set before the walk, because the measure and draw handlers do nothing while it is false.
    m_active = value;
    if (m_owner) {
        if (value) m_owner->installEventFilter(this);
        else m_owner->removeEventFilter(this);
        HookOwnerComponents(m_owner, value, true);
    }
    RedrawMenuBar();
}

// Turning the style on overwrites the button, check and combo box colours, so colours of the
// caller's own must be assigned afterwards. Turning it off leaves the present values as they are.
void TQvXPMenu::SetControlUseTrueXPStyle(bool value)
{
    m_trueXPStyle = value;
    if (!value) return;
    BtnRoundArc = 5;
    BtnOutLineBorderColor = 7552000;
    BtnInnerBorderMoveColor = 3257087;
    BtnInnerBorderFocusColor = 15183500;
    BtnSurfaceNormalColor = 16251903;
    BtnSurfaceDownColor = 14608359;
    BtnSurfaceBottomLineColor = 14608359;
    BtnSurfaceDownBottomLineColor = 15199215;
    RdoChkControlChkColor = 41472;
    ComboBoxChkColor = 9201994;
    ComboboxSurfaceMoveColor = 16771030;
    ControlDisabledBorderColor = 11913158;
    ComboDroppedDownColor = 16229004;
}

// Asks for the font registered for the QMenu class, which falls back to the application's font
// when there is none.
void TQvXPMenu::LoadSystemMenuFont()
{
    m_font = QApplication::font("QMenu");
    m_fontColor = tc::clMenuText;
}

// Fills m_derived for a device of the given depth. With more than 15 bits the fills are tints of a
// base colour; below that they are plain colours, as a tint would be too coarse. The percentages
// set the order of strength: a channel of 100 becomes 224 at 80 % for a checked item, 205 at 68 %
// for the highlight and 178 at 50 % for both together.
void TQvXPMenu::RefreshDerivedColors(int colorDepth)
{
    m_highColor = IsHighColor(colorDepth);
    const bool high = m_highColor;
    auto light = [colorDepth](TColor c, int p) { return Lighten(ColorToRGB(c), p, colorDepth); };
    TXPDerivedColors& d = m_derived;
    if (!m_useSystemColors) {
        d.MenuFace = ColorToRGB(Color);
        d.IconColumn = ColorToRGB(IconBackColor);
        d.HighlightFill = high ? light(SelectColor, 68) : ColorToRGB(SelectColor);
        d.HighlightFrame = ColorToRGB(SelectBorderColor);
        d.HighlightText = ColorToRGB(SelectFontColor);
        d.CheckedFill = high ? light(SelectColor, 80) : QColor(Qt::white);
        d.CheckedHighlightFill = high ? light(SelectColor, 50) : QColor(0xC0, 0xC0, 0xC0);
        d.CheckColor = ColorToRGB(CheckedColor);
        d.BarColor = ColorToRGB(m_menuBarColor);
        d.DisabledText = ColorToRGB(DisabledColor);
        d.Separator = ColorToRGB(SeparatorColor);
    } else {
        // Must come before HighlightText is set, which reads the m_fontColor loaded here.
        LoadSystemMenuFont();
        const QColor white(Qt::white);
        d.MenuFace = high ? light(tc::clBtnFace, 86) : white;
        d.IconColumn = high ? light(tc::clBtnFace, 16) : ColorToRGB(tc::clBtnFace);
        d.HighlightFill = high ? light(tc::clHighlight, 68) : white;
        d.HighlightFrame = ColorToRGB(tc::clHighlight);
        d.HighlightText = ColorToRGB(m_fontColor);
        d.CheckedFill = high ? light(tc::clHighlight, 80) : white;
        d.CheckedHighlightFill = high ? light(tc::clHighlight, 50) : white;
        d.CheckColor = ColorToRGB(tc::clHighlight);
        d.BarColor = ColorToRGB(tc::clBtnFace);
        d.DisabledText = high ? light(tc::clBtnShadow, 10) : ColorToRGB(tc::clBtnShadow);
        d.Separator = high ? light(tc::clBtnShadow, 25) : ColorToRGB(tc::clBtnShadow);
    }
    // Frame and shadow come from the button colours in both modes. A face of 240 gives a frame
    // near 150 and a lighter shadow near 164.
    d.MenuFrame = high ? Darken(ColorToRGB(tc::clBtnFace), 90) : ColorToRGB(tc::clBtnShadow);
    d.MenuShadow = high ? Darken(ColorToRGB(tc::clBtnFace), 76) : ColorToRGB(tc::clBtnShadow);
}

// In a QMainWindow only the bar set as its menu widget counts; in any other owner, a bar at any
// depth whose window is the owner. Null is accepted and gives false, which callers rely on when
// they pass the result of a failed cast.
bool TQvXPMenu::IsOwnerMainMenu(const QWidget* menu) const
{
    auto* bar = qobject_cast<const QMenuBar*>(menu);
    if (!bar || !m_owner) return false;
    if (auto* window = qobject_cast<QMainWindow*>(m_owner)) return window->menuWidget() == bar;
    return bar->window() == m_owner;
}

QSize TQvXPMenu::ItemImageSize(QAction* item) const
{
    if (item->icon().isNull()) return QSize(0, 0);
    const QList<QSize> sizes = item->icon().availableSizes();
    // An icon may list no sizes, as scalable ones can; 16 by 16 is assumed then.
    QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.first();
    bool onMainMenu = false;
    for (QObject* o : item->associatedObjects())
        if (IsOwnerMainMenu(qobject_cast<QWidget*>(o))) onMainMenu = true;
    // Outside the main menu small icons are widened to IconWidth, so that captions start at the
    // same place. An item that is also on the main menu keeps its icon's own width.
    if (!onMainMenu) size.setWidth(std::max(size.width(), IconWidth));
    return size;
}

// Works out the size from caption, shortcut and icon, and only ever raises the width that came in.
// While the painter is inactive both values stay as they were.
void TQvXPMenu::HandleMeasureItem(QAction* item, int& width, int& height)
{
    if (!m_active) return;
    const bool separator = item->isSeparator();
    QString text = separator ? QString() : MenuItemCaption(item);
    const QString shortcut = separator ? QString() : MenuItemShortcut(item);
    // The three letters reserve the gap between caption and shortcut.
    if (!shortcut.trimmed().isEmpty()) text = text + shortcut + QStringLiteral("WWW");
    const QFontMetrics metrics(m_font);
    int w = metrics.horizontalAdvance(text) + 5;
    // The mnemonic mark is not drawn as a character; one is taken off, however many the text has.
    if (text.contains(u'&')) w -= metrics.horizontalAdvance(QStringLiteral("&"));
    const QSize image = ItemImageSize(item);
    if (image.width() > 0) w += image.width();
    bool onMainMenu = false;
    for (QObject* o : item->associatedObjects())
        if (IsOwnerMainMenu(qobject_cast<QWidget*>(o))) onMainMenu = true;
    if (onMainMenu) w += 8;
    width = std::max(width, w);
    if (separator) {
        // A separator replaces the height that came in, even a greater one.
        height = 4;
        return;
    }
    const int textHeight = metrics.height();
    // With a text height of 16 this gives 16 + 12 = 28; an icon 24 pixels high then needs 30 and
    // wins.
    const int h = textHeight + int(std::nearbyint(0.75 * textHeight));
    height = std::max(height, std::max(h, image.height() + 6));
}

void TQvXPMenu::HandleDrawItem(QAction* item, QPainter& canvas, const QRect& rect, bool selected)
{
    if (m_active) RenderMenuItem(item, canvas, rect, selected);
}

// Returns true only if a handler was newly assigned, which HookNewItems takes as the sign that the
// menu must be measured again. A handler of the application is replaced only under
// m_overrideOwnerDraw. The IsFrom test keeps the painter from replacing its own handler and
// reporting a change on each call.
bool TQvXPMenu::InstallItemHandlers(QAction* item)
{
    if (Tag(item) == OwnTag) return false;
    TMenuItemEvents& events = MenuItemEvents(item);
    bool changed = false;
    if (!events.OnDrawItem.IsFrom(this) && (!events.OnDrawItem || m_overrideOwnerDraw)) {
        events.OnDrawItem.Assign([this](QAction* a, QPainter& p, const QRect& r, bool s) { HandleDrawItem(a, p, r, s); }, this);
        changed = true;
    }
    if (!events.OnMeasureItem.IsFrom(this) && (!events.OnMeasureItem || m_overrideOwnerDraw)) {
        events.OnMeasureItem.Assign([this](QAction* a, int& w, int& h) { HandleMeasureItem(a, w, h); }, this);
        changed = true;
    }
    return changed;
}

// Goes down through all sub-menus. An item with OwnTag gets no handlers, but its sub-menu is still
// walked.
void TQvXPMenu::HookMenuItems(QAction* item, bool install)
{
    if (install) {
        InstallItemHandlers(item);
    } else if (const TMenuItemEvents* found = FindMenuItemEvents(item)) {
        // The events were found above, so this call makes none; it only gives write access to
        // them.
        TMenuItemEvents& events = MenuItemEvents(item);
        if (found->OnDrawItem.IsFrom(this)) events.OnDrawItem.Clear();
        if (found->OnMeasureItem.IsFrom(this)) events.OnMeasureItem.Clear();
    }
    if (QMenu* sub = item->menu()) {
        if (install) m_style->Adopt(sub);
        else m_style->Release(sub);
        for (QAction* a : sub->actions()) HookMenuItems(a, install);
    }
}

void TQvXPMenu::HookMenu(QWidget* menu, bool install)
{
    SetMenuOwnerDraw(menu, install);
    for (QAction* item : menu->actions()) HookMenuItems(item, install);
    if (install) m_style->Adopt(menu);
    else m_style->Release(menu);
}

// Serves the item together with its siblings and their sub-menus, and asks for a new layout if
// anything was new. Once all are served a further call finds no change, so the repaint after a
// layout does not ask for another one. An item in no menu is served alone.
bool TQvXPMenu::HookNewItems(QAction* item)
{
    // The menu that holds the item: its siblings are served with it.
    QWidget* holder = nullptr;
    for (QObject* o : item->associatedObjects())
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) holder = static_cast<QWidget*>(o);
    QList<QAction*> items = holder ? holder->actions() : QList<QAction*>{item};
    bool changed = false;
    // A std::function because the lambda calls itself for sub-menus.
    std::function<void(QAction*)> serve = [&](QAction* a) {
        if (InstallItemHandlers(a)) changed = true;
        if (QMenu* sub = a->menu()) {
            if (sub->style() != m_style.get()) {
                m_style->Adopt(sub);
                changed = true;
            }
            for (QAction* s : sub->actions()) serve(s);
        }
    };
    for (QAction* a : items) serve(a);
    if (changed && holder) RelayoutMenuLater(holder);
    return changed;
}

void TQvXPMenu::RelayoutMenuLater(QWidget* menu)
{
    // New items are measured anew, but not in the middle of the paint that found them.
    QPointer<QWidget> target(menu);
    QTimer::singleShot(0, this, [target] {
        if (!target) return;
        // On a style change QMenu and QMenuBar discard the item sizes they hold and ask for them
        // again.
        QEvent change(QEvent::StyleChange);
        QApplication::sendEvent(target, &change);
        target->update();
    });
}

// Serves the bar and its direct child widgets, its buttons among them. A bar without actions gets
// no draw handler but is still adopted and watched, so eventFilter can take up buttons added
// later.
void TQvXPMenu::HookToolBar(QToolBar* bar, bool install, bool invalidate)
{
    TEvent<TToolBarCustomDrawButtonEvent>& draw = ToolBarCustomDraw(bar);
    QList<QWidget*> parts = bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (install) {
        if (!bar->actions().isEmpty() && !draw.IsFrom(this) && (!draw || m_overrideOwnerDraw))
            draw.Assign([this](QToolBar* b, QAction* a, QPainter& p, const QRect& r, const TToolButtonState& s,
                               bool& d) { RenderToolButton(b, a, p, r, s, d); },
                        this);
        m_style->Adopt(bar);
        for (QWidget* part : parts) m_style->Adopt(part);
        bar->installEventFilter(this);
    } else {
        if (draw.IsFrom(this)) draw.Clear();
        // Removed before the parts are released, so that the filter cannot adopt one of them again
        // meanwhile.
        bar->removeEventFilter(this);
        for (QWidget* part : parts) m_style->Release(part);
        m_style->Release(bar);
    }
    if (invalidate) {
        bar->update();
        for (QWidget* part : parts) part->update();
    }
}

void TQvXPMenu::HookControlBar(QMainWindow* window, bool install, bool invalidate)
{
    TEvent<TBandDrawEvent>& draw = BandDraw(window);
    // Kept so that the destructor can clear the draw event without walking the owner.
    m_controlBar = window;
    QList<QToolBar*> bands;
    // Only a movable bar has a grip to draw; a window without one gets no band handler.
    for (QToolBar* bar : window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (bar->isMovable()) bands << bar;
    if (install) {
        if (!bands.isEmpty() && !draw.IsFrom(this) && (!draw || m_overrideOwnerDraw))
            draw.Assign([this](QMainWindow* w, QToolBar* b, QPainter& p, QRect& r, bool& d) { RenderControlBand(w, b, p, r, d); },
                        this);
        for (QToolBar* bar : bands) m_style->Adopt(bar);
    } else if (draw.IsFrom(this)) {
        draw.Clear();
    }
    if (invalidate)
        for (QToolBar* bar : bands) bar->update();
}

// Takes up a control only if its own kind and the kind of its parent are both known and both in
// the served sets.
void TQvXPMenu::HookControl(QWidget* control, bool install, bool invalidate)
{
    if (!install || Tag(control) == OwnTag || Tag(control->parentWidget()) == OwnTag) return;
    const std::optional<TXPControl> kind = TControlSubClass::KindOf(control);
    const std::optional<TXPContainer> container = TControlSubClass::ContainerOf(control->parentWidget());
    if (!kind || !container || !(m_controls & SetBit(*kind)) || !(m_containers & SetBit(*container))) return;
    // Walks can come by the same control again; a second hook would replace the first in the map
    // and leave it out of the destructor's reach.
    if (m_hooks.contains(control)) return;
    m_hooks.insert(control, new TControlSubClass(this, control));
    if (invalidate) control->update();
}

// Visits the children depth first, sorting each into menu bar, menu, tool bar, main window or
// other control.
void TQvXPMenu::HookOwnerComponents(QObject* container, bool install, bool invalidate)
{
    // Only the owner is handled here; a nested main window has already been served by the loop
    // below before the walk enters it.
    if (auto* window = qobject_cast<QMainWindow*>(container); window && window == m_owner && (m_controls & SetBit(TXPControl::xcControlbar)))
        HookControlBar(window, install, invalidate);
    for (QObject* component : container->children()) {
        if (auto* bar = qobject_cast<QMenuBar*>(component)) {
            if ((m_controls & SetBit(TXPControl::xcMainMenu)) && Tag(bar) != OwnTag) HookMenu(bar, install);
            continue;
        }
        // Menus are sorted out before the window test further down, since a pop-up menu is a
        // window itself and would be passed over there.
        if (auto* menu = qobject_cast<QMenu*>(component)) {
            // Sub-menus are served with the menu they belong to.
            if (TopMenuOf(menu) == menu && (m_controls & SetBit(TXPControl::xcPopupMenu)) && Tag(menu) != OwnTag)
                HookMenu(menu, install);
            continue;
        }
        auto* widget = qobject_cast<QWidget*>(component);
        if (!widget) continue;
        // Other windows (dialogs, document windows) are forms of their own.
        if (widget->isWindow() || qobject_cast<QMdiSubWindow*>(widget)) continue;
        if (auto* bar = qobject_cast<QToolBar*>(widget)) {
            if (m_controls & SetBit(TXPControl::xcToolbar)) HookToolBar(bar, install, invalidate);
        } else if (auto* window = qobject_cast<QMainWindow*>(widget)) {
            if (m_controls & SetBit(TXPControl::xcControlbar)) HookControlBar(window, install, invalidate);
        } else {
            HookControl(widget, install, invalidate);
        }
        // Goes on into widgets whose own kind is not served, as they may hold controls that are.
        HookOwnerComponents(widget, install, invalidate);
    }
}

TControlSubClass* TQvXPMenu::HookOf(const QWidget* control) const
{
    return m_hooks.value(control, nullptr);
}

// The list is separate from m_hooks, so the destructor can go through it while entries are being
// forgotten.
QList<TControlSubClass*> TQvXPMenu::Hooks() const
{
    return m_hooks.values();
}

// Searches by hook, so the control's pointer is not needed. The hook itself is not deleted.
void TQvXPMenu::ForgetHook(TControlSubClass* hook)
{
    for (auto it = m_hooks.begin(); it != m_hooks.end();) {
        // erase returns the next entry, so the iterator must not be advanced again.
        if (it.value() == hook) it = m_hooks.erase(it);
        else ++it;
    }
}

void TQvXPMenu::RedrawMenuBar()
{
    if (!m_owner) return;
    if (auto* window = qobject_cast<QMainWindow*>(m_owner)) {
        if (QWidget* bar = window->menuWidget()) bar->update();
    } else if (auto* bar = m_owner->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        bar->update();
    }
}

// Watches the owner and the served tool bars. A button is taken up at ChildPolished because at
// ChildAdded the child may still be under construction. The style test leaves out a bar that this
// painter no longer serves.
bool TQvXPMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_owner && event->type() == QEvent::ChildAdded) {
        // Taking up new components again changes nothing while the painter is active.
        if (AutoDetect && m_active) SetActive(true);
    } else if (auto* bar = qobject_cast<QToolBar*>(watched); bar && event->type() == QEvent::ChildPolished) {
        // A button added to a served tool bar is drawn like the others.
        if (auto* part = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            if (m_active && bar->style() == m_style.get()) m_style->Adopt(part);
    }
    // Events are only observed; the base class lets them through to their target.
    return QObject::eventFilter(watched, event);
}

} // namespace qv
