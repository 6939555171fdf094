/*
 * Routes the drawing and measuring requests of adopted widgets to the painter's handlers. The
 * overrides try a helper or a hook first, and where that declines they fall through to
 * QProxyStyle, which works on a copy of the application's style. Menu items are measured before
 * they are drawn, and the action is found differently in the two stages: by text and order while
 * measuring, by position while drawing. Adopt and Release keep the book of previous styles in
 * m_previous, and the measuring position per menu lives in m_measuredIndex, mutable because style
 * calls are const.
 */
#include "library/controls/painters/QvXPStyle.h"

#include "library/controls/painters/ControlSubClass.h"
#include "library/controls/painters/QvXPMenu.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

namespace qv {

namespace {

// A copy of the application's style to draw everything the painter leaves alone.
QStyle* applicationStyleCopy()
{
    // QProxyStyle takes ownership of its base style, so it gets an instance of its own and not the
    // application's. Without a name, or when the factory doesn't know it, the result is null and
    // QProxyStyle falls back to the platform's default style.
    const QString name = QApplication::style() ? QApplication::style()->name() : QString();
    return name.isEmpty() ? nullptr : QStyleFactory::create(name);
}

// The text a menu gives its item's style option: caption, then the shortcut after a tab.
QString optionTextOf(const QAction* item, const QWidget* menu)
{
    // The result is compared for equality with the option's text in MeasuredItem, so it has to be
    // built just as QMenu builds it.
    QString text = item->text();
    // Menus of a menu bar show every shortcut, context menus only those asked for.
    const bool fromBar = qobject_cast<QMenuBar*>(TopMenuOf(const_cast<QWidget*>(menu))) != nullptr;
    const bool shows = fromBar || item->isShortcutVisibleInContextMenu();
    // A caption that already holds a tab brings its own shortcut text and stays as it is.
    // Otherwise "Open" with Ctrl+O becomes "Open\tCtrl+O".
    if (shows && !text.contains(u'\t') && !item->shortcut().isEmpty())
        text += u'\t' + item->shortcut().toString(QKeySequence::NativeText);
    return text;
}

} // namespace

TQvXPStyle::TQvXPStyle(TQvXPMenu& painter) : QProxyStyle(applicationStyleCopy()), m_painter(painter) {}

void TQvXPStyle::Adopt(QWidget* widget)
{
    // A second Adopt must stop here, or this style would be remembered as the widget's previous
    // one and Release could not take it off.
    if (!widget || widget->style() == this) return;
    // One connection per entry: a widget adopted again after somebody gave it another style still
    // has its entry. The lambda uses the pointer purely as a key, since the widget part is already
    // gone when destroyed is emitted. Removing the key keeps a later widget at the same address
    // from finding stale data.
    if (!m_previous.contains(widget))
        connect(widget, &QObject::destroyed, this, [this, widget] {
            m_previous.remove(widget);
            m_measuredIndex.remove(widget);
        });
    // Null stands for a widget that had no style of its own; setStyle(nullptr) in Release then
    // lets it follow the application again. The QPointer also turns null if the previous style is
    // deleted in the meantime.
    m_previous.insert(widget, widget->testAttribute(Qt::WA_SetStyle) ? widget->style() : nullptr);
    widget->setStyle(this);
}

QList<QWidget*> TQvXPStyle::Adopted() const
{
    QList<QWidget*> widgets;
    // An entry outlives a change of style made elsewhere, so the current style is checked too. The
    // order of the result is that of the hash, which is unspecified.
    for (auto it = m_previous.begin(); it != m_previous.end(); ++it)
        if (it.key()->style() == this) widgets << const_cast<QWidget*>(it.key());
    return widgets;
}

void TQvXPStyle::Release(QWidget* widget)
{
    if (!widget) return;
    const QPointer<QStyle> previous = m_previous.take(widget);
    m_measuredIndex.remove(widget);
    // Without this, a later Adopt would find no entry and connect a second time.
    disconnect(widget, &QObject::destroyed, this, nullptr);
    // A style set by somebody else after Adopt is left in place; just the bookkeeping is dropped.
    if (widget->style() == this) widget->setStyle(previous.data());
}

// Style calls may come without a widget. Both casts then give null and the answer is false before
// MenuOwnerDraw is asked.
bool TQvXPStyle::IsOwnerDrawnMenu(const QWidget* widget) const
{
    return (qobject_cast<const QMenu*>(widget) || qobject_cast<const QMenuBar*>(widget)) && MenuOwnerDraw(widget);
}

// True means the item is finished; false sends the caller on to the platform's drawing, with
// nothing painted yet.
bool TQvXPStyle::DrawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || !IsOwnerDrawnMenu(widget)) return false;
    // These options describe parts of the menu that belong to no action, so there is no handler to
    // look up.
    if (item->menuItemType == QStyleOptionMenuItem::EmptyArea || item->menuItemType == QStyleOptionMenuItem::Scroller
        || item->menuItemType == QStyleOptionMenuItem::TearOff)
        return false;
    // The option doesn't carry its action, so the action is looked up at the centre of the item's
    // rectangle, which is in the menu's coordinates.
    QAction* action = nullptr;
    if (auto* menu = qobject_cast<const QMenu*>(widget)) action = menu->actionAt(option->rect.center());
    else if (auto* bar = qobject_cast<const QMenuBar*>(widget)) action = bar->actionAt(option->rect.center());
    const TMenuItemEvents* events = action ? FindMenuItemEvents(action) : nullptr;
    if (!events || !events->OnDrawItem) return false;
    // An item of a menu bar is reported as sunken while it is pressed or its menu is open, which
    // counts as selected for the handler.
    const bool selected = option->state & (State_Selected | State_Sunken);
    events->OnDrawItem.Handler(action, *painter, option->rect, selected);
    if (action->menu() && qobject_cast<const QMenu*>(widget)) {
        // The arrow of a sub-menu is the platform's, drawn after the item whoever drew it.
        QStyleOption arrow(*option);
        // At most 12 pixels and no taller than the item: a height of 22 gives a 12 pixel arrow set
        // 5 pixels below the top, a height of 10 gives a 10 pixel arrow at the top.
        const int size = std::min(option->rect.height(), 12);
        const bool rtl = option->direction == Qt::RightToLeft;
        arrow.rect = QRect(rtl ? option->rect.left() + 4 : option->rect.right() - 4 - size,
                           option->rect.top() + (option->rect.height() - size) / 2, size, size);
        arrow.state &= ~State_Selected;
        QProxyStyle::drawPrimitive(rtl ? PE_IndicatorArrowLeft : PE_IndicatorArrowRight, &arrow, painter, widget);
    }
    return true;
}

// Finds the action from what the option does tell: its text, or that it is a separator. With
// visible items "A", "B", "A" the calls return indexes 0, 1 and 2; the next "A" finds nothing
// after 2 and wraps round to 0.
QAction* TQvXPStyle::MeasuredItem(const QWidget* menu, const QString& text, bool separator) const
{
    // Qt measures a menu's items in their order, so among items that look alike the next one
    // after the last measured is the one meant; a new round starts from the first.
    const QList<QAction*> items = menu->actions();
    int first = -1;
    // With -1 for a menu not measured before, the first match already counts as coming after the
    // last one.
    const int last = m_measuredIndex.value(menu, -1);
    for (int i = 0; i < items.size(); ++i) {
        QAction* a = items[i];
        // The menu doesn't measure hidden items, so they must not take the place of a visible one
        // with the same text.
        if (!a->isVisible()) continue;
        // Separators are matched by kind alone, whatever text they have.
        const bool match = separator ? a->isSeparator() : (!a->isSeparator() && optionTextOf(a, menu) == text);
        if (!match) continue;
        if (i > last) {
            m_measuredIndex.insert(menu, i);
            return a;
        }
        // Kept for the wrap: the earliest match at or before the last measured index.
        if (first < 0) first = i;
    }
    if (first < 0) return nullptr;
    m_measuredIndex.insert(menu, first);
    return items[first];
}

// Expects the platform's size in size and leaves it untouched when it returns false.
bool TQvXPStyle::MeasureMenuItem(const QStyleOption* option, const QWidget* widget, QSize& size) const
{
    auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || !IsOwnerDrawnMenu(widget)) return false;
    QAction* action = MeasuredItem(widget, item->text, item->menuItemType == QStyleOptionMenuItem::Separator);
    const TMenuItemEvents* events = action ? FindMenuItemEvents(action) : nullptr;
    if (!events || !events->OnMeasureItem) return false;
    // The handler is handed the platform's size and may only widen or heighten it (a separator
    // sets its height).
    int width = size.width();
    int height = size.height();
    if (qobject_cast<const QMenuBar*>(widget)) {
        events->OnMeasureItem.Handler(action, width, height);
        // The bar keeps the platform's height.
        size = QSize(width, size.height());
        return true;
    }
    // The menu adds a column for the widest shortcut itself, which the handler counts in.
    const QString shortcut = item->text.contains(u'\t') ? item->text.mid(item->text.indexOf(u'\t') + 1) : QString();
    // Measured with the option's font metrics, the font the item is laid out in.
    const int shortcutWidth = shortcut.isEmpty() ? 0 : item->fontMetrics.horizontalAdvance(shortcut);
    width += shortcutWidth;
    events->OnMeasureItem.Handler(action, width, height);
    // The column is taken off again because the menu adds it later. A platform width of 100 and a
    // shortcut of 40 show the handler 140; if it answers 160, the item reports 120. An answer
    // below the shortcut's width gives 0, not a negative width.
    size = QSize(std::max(width - shortcutWidth, 0), height);
    return true;
}

bool TQvXPStyle::DrawToolButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    auto* button = qobject_cast<const QToolButton*>(widget);
    auto* bar = button ? qobject_cast<QToolBar*>(button->parentWidget()) : nullptr;
    // Buttons outside a tool bar, or without a default action to name to the handler, are not
    // custom drawn.
    if (!bar || !button->defaultAction()) return false;
    const auto* draw = FindToolBarCustomDraw(bar);
    if (!draw || !*draw) return false;
    TToolButtonState state;
    state.Selected = option->state & State_Sunken;
    state.Disabled = !(option->state & State_Enabled);
    state.Checked = option->state & State_On;
    // A disabled button is not reported as hot even with the mouse over it.
    state.Hot = (option->state & State_MouseOver) && !state.Disabled;
    // A handler that leaves this true gets the normal drawing afterwards, on top of whatever it
    // painted; it has to set false to keep its own picture.
    bool defaultDraw = true;
    draw->Handler(bar, button->defaultAction(), *painter, option->rect, state, defaultDraw);
    return !defaultDraw;
}

bool TQvXPStyle::DrawToolBarSeparator(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The separator paints itself naming its tool bar; the widget painted on is the separator.
    auto* bar = qobject_cast<QToolBar*>(const_cast<QWidget*>(widget));
    // The device is the way to the separator's own widget, and the cast below is valid just
    // because devType has confirmed a widget.
    QPaintDevice* device = painter->device();
    if (!bar || !device || device->devType() != QInternal::Widget) return false;
    const auto* draw = FindToolBarCustomDraw(bar);
    // Goes on only when IsFrom accepts this painter, as the drawing below is done by the painter
    // itself and not through the handler.
    if (!draw || !draw->IsFrom(&m_painter)) return false;
    auto* separatorWidget = static_cast<QWidget*>(device);
    // The geometry is in the tool bar's coordinates, which actionAt expects, whereas option->rect
    // is in the separator's own and suits the painter.
    QAction* separator = bar->actionAt(separatorWidget->geometry().center());
    if (!separator || !separator->isSeparator()) return false;
    m_painter.RenderToolBarSeparator(bar, separator, *painter, option->rect);
    return true;
}

bool TQvXPStyle::DrawToolBarGrip(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    auto* bar = qobject_cast<QToolBar*>(const_cast<QWidget*>(widget));
    // The band draw is held by the main window, so a tool bar with another kind of parent keeps
    // the platform's grip.
    auto* window = bar ? qobject_cast<QMainWindow*>(bar->parentWidget()) : nullptr;
    const auto* draw = window ? FindBandDraw(window) : nullptr;
    if (!draw || !*draw) return false;
    QRect rect = option->rect;
    bool defaultDraw = true;
    draw->Handler(window, bar, *painter, rect, defaultDraw);
    return !defaultDraw;
}

void TQvXPStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    TControlSubClass* hook = m_painter.HookOf(widget);
    const bool paints = hook && hook->PaintsFace();
    switch (element) {
    case CE_MenuItem:
    case CE_MenuBarItem:
        if (DrawMenuItem(option, painter, widget)) return;
        break;
    case CE_PushButton:
        if (paints) {
            hook->DrawButtonFace(*painter);
            return;
        }
        break;
    case CE_CheckBox:
    case CE_RadioButton:
        // The platform draws indicator and label first and the hook paints over the indicator; the
        // other way round its mark would be covered.
        QProxyStyle::drawControl(element, option, painter, widget);
        if (paints) hook->DrawCheckFace(*painter, option->state);
        return;
    case CE_ShapedFrame:
        if (paints) {
            hook->DrawEditFrameFace(*painter);
            return;
        }
        break;
    case CE_MenuEmptyArea:
        if (IsOwnerDrawnMenu(widget)) {
            // The derived colours depend on the depth of the device painted on, so they are
            // refreshed before MenuFace is read.
            m_painter.RefreshDerivedColors(ColorDepthOf(painter->device()));
            painter->fillRect(option->rect, m_painter.Derived().MenuFace);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TQvXPStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case PE_PanelMenu:
        if (IsOwnerDrawnMenu(widget)) {
            m_painter.RefreshDerivedColors(ColorDepthOf(painter->device()));
            painter->fillRect(option->rect, m_painter.Derived().MenuFace);
            return;
        }
        break;
    case PE_FrameMenu:
        // Menu bars and menus that are not flat keep the platform's frame. The room for the flat
        // one comes from PM_MenuPanelWidth in pixelMetric.
        if (IsOwnerDrawnMenu(widget) && qobject_cast<const QMenu*>(widget) && m_painter.FlatMenu) {
            m_painter.RenderFlatMenuFrame(*painter, option->rect, option->direction == Qt::RightToLeft);
            return;
        }
        break;
    case PE_IndicatorToolBarSeparator:
        if (DrawToolBarSeparator(option, painter, widget)) return;
        break;
    case PE_IndicatorToolBarHandle:
        if (DrawToolBarGrip(option, painter, widget)) return;
        break;
    case PE_PanelLineEdit:
        // Line edits ask for their panel here, while framed widgets come through CE_ShapedFrame;
        // both end in the same hook method. Returning skips the platform's whole panel, its
        // background included.
        if (TControlSubClass* hook = m_painter.HookOf(widget); hook && hook->PaintsFace()) {
            hook->DrawEditFrameFace(*painter);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TQvXPStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    TControlSubClass* hook = m_painter.HookOf(widget);
    const bool paints = hook && hook->PaintsFace();
    switch (control) {
    case CC_ToolButton:
        // The tool bar's custom draw goes first; a button it declines can still be painted by its
        // hook.
        if (DrawToolButton(option, painter, widget)) return;
        if (paints) {
            hook->DrawSpeedButtonFace(*painter);
            return;
        }
        break;
    case CC_ComboBox:
        if (paints) {
            // A combo box has State_On while its list is open.
            hook->DrawComboFace(*painter, option->state & State_On);
            return;
        }
        break;
    case CC_GroupBox:
        // A checkable group box stays with the platform, which draws its check box as well.
        if (paints && !qobject_cast<const QGroupBox*>(widget)->isCheckable()) {
            hook->DrawGroupBoxFrame(*painter);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QSize TQvXPStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const
{
    if (type == CT_MenuItem || type == CT_MenuBarItem) {
        QSize measured = QProxyStyle::sizeFromContents(type, option, size, widget);
        // The result can be ignored: when no handler measures the item, measured still holds the
        // platform's size.
        MeasureMenuItem(option, widget, measured);
        return measured;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int TQvXPStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuBarItemSpacing:
        // Without margins and spacing the items reach the edges of the menu, so the handlers'
        // drawing leaves no strips between them.
        if (IsOwnerDrawnMenu(widget)) return 0;
        break;
    case PM_MenuPanelWidth:
        if (IsOwnerDrawnMenu(widget) && m_painter.FlatMenu) return 3;
        break;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // Width and height get the same value, so the indicator is square and the label is laid
        // out beside the mark that DrawCheckFace paints.
        if (TControlSubClass* hook = m_painter.HookOf(widget); hook && hook->PaintsFace()) return TControlSubClass::ThumbWidth;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace qv
