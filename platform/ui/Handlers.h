#pragma once
// The message loop's rule for event handlers: the silent abort (sys::EAbort) ends a handler
// without a word; any other exception shows its text in the default error box and the program
// goes on. Every handler runs through runHandler, so no exception crosses the Qt event loop.

#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>

namespace ui {

// The title of the application; the caption of the default error box.
QString applicationTitle();

// The default error box.
void showError(const QString& text);

// Runs fn under the rule above; returns false when it ended by an exception.
bool runHandler(const std::function<void()>& fn);

// Connects a signal to a handler method without arguments, through runHandler.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection onEvent(Sender* sender, Signal signal, Receiver* receiver,
                                void (Receiver::*handler)())
{
    return QObject::connect(sender, signal, receiver,
                            [receiver, handler] { runHandler([&] { (receiver->*handler)(); }); });
}

// Connects a signal to any callable through runHandler.
template <typename Sender, typename Signal, typename Fn>
QMetaObject::Connection onEvent(Sender* sender, Signal signal, QObject* context, Fn fn)
{
    return QObject::connect(sender, signal, context, [fn](auto&&... args) {
        runHandler([&] {
            if constexpr (std::is_invocable_v<Fn, decltype(args)...>) fn(std::forward<decltype(args)>(args)...);
            else fn();
        });
    });
}

} // namespace ui
