/*
 * Attaches owner-draw events and a few named values to Qt objects that have no members for them.
 * Events live in a holder that is a child of its owner: the accessors returning a reference create
 * it on first use, while the Find functions return null if there is none, so a lookup never adds
 * children. The tag and the owner-draw flag are dynamic properties.
 */
#include "library/controls/painters/OwnerDrawEvents.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVariant>

namespace qv {

namespace {

// The events of one object, kept as its child so they go when it goes.
template <typename Events> class EventHolder : public QObject {
public:
    explicit EventHolder(QObject* owner) : QObject(owner) {}
    Events events;
};

// Searches direct children only. It needs dynamic_cast because a class template cannot carry
// Q_OBJECT, so qobject_cast could not tell the holders apart.
template <typename Events> Events* find(const QObject* owner)
{
    if (!owner) return nullptr;
    for (QObject* child : owner->children())
        if (auto* holder = dynamic_cast<EventHolder<Events>*>(child)) return &holder->events;
    return nullptr;
}

// The reference stays valid as long as the owner keeps its holder.
template <typename Events> Events& make(QObject* owner)
{
    if (Events* events = find<Events>(owner)) return *events;
    return (new EventHolder<Events>(owner))->events;
}

constexpr const char* TagProperty = "Tag";
constexpr const char* OwnerDrawProperty = "OwnerDraw";

} // namespace

int Tag(const QObject* object)
{
    // A null object and a tag that was never set both read as 0.
    return object ? object->property(TagProperty).toInt() : 0;
}

void SetTag(QObject* object, int tag)
{
    object->setProperty(TagProperty, tag);
}

TMenuItemEvents& MenuItemEvents(QAction* item)
{
    return make<TMenuItemEvents>(item);
}

const TMenuItemEvents* FindMenuItemEvents(const QAction* item)
{
    return find<TMenuItemEvents>(item);
}

QString MenuItemCaption(const QAction* item)
{
    const QString text = item->text();
    const qsizetype tab = text.indexOf(u'\t');
    return tab < 0 ? text : text.left(tab);
}

QString MenuItemShortcut(const QAction* item)
{
    const QString text = item->text();
    const qsizetype tab = text.indexOf(u'\t');
    // Text after the tab outranks the action's own shortcut: "Open\tCtrl+O" gives "Ctrl+O".
    if (tab >= 0) return text.mid(tab + 1);
    return item->shortcut().toString(QKeySequence::NativeText);
}

QWidget* TopMenuOf(QWidget* menu)
{
    // A sub-menu's own action sits in the menu above it; menus nest only a few levels.
    for (int depth = 0; depth < 32; ++depth) {
        auto* popup = qobject_cast<QMenu*>(menu);
        if (!popup) return menu;
        QWidget* above = nullptr;
        // If the action sits in several menus, the last one listed is followed.
        for (QObject* o : popup->menuAction()->associatedObjects())
            if (o != popup && (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o))) above = static_cast<QWidget*>(o);
        if (!above) return menu;
        menu = above;
    }
    return menu;
}

bool MenuOwnerDraw(const QWidget* menu)
{
    // A flag set on a sub-menu has no effect while it hangs from another menu. A null menu gives
    // false.
    const QWidget* top = TopMenuOf(const_cast<QWidget*>(menu));
    return top && top->property(OwnerDrawProperty).toBool();
}

void SetMenuOwnerDraw(QWidget* menu, bool ownerDraw)
{
    menu->setProperty(OwnerDrawProperty, ownerDraw);
}

TEvent<TToolBarCustomDrawButtonEvent>& ToolBarCustomDraw(QToolBar* bar)
{
    return make<TEvent<TToolBarCustomDrawButtonEvent>>(bar);
}

const TEvent<TToolBarCustomDrawButtonEvent>* FindToolBarCustomDraw(const QToolBar* bar)
{
    return find<TEvent<TToolBarCustomDrawButtonEvent>>(bar);
}

TEvent<TBandDrawEvent>& BandDraw(QMainWindow* window)
{
    return make<TEvent<TBandDrawEvent>>(window);
}

const TEvent<TBandDrawEvent>* FindBandDraw(const QMainWindow* window)
{
    return find<TEvent<TBandDrawEvent>>(window);
}

} // namespace qv
